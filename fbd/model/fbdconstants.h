// The numbers the diagram editor's code gives a meaning, by owner: timer ids,
// command and control ids used in code, frame table indices, model-code
// bits and record offsets. A number only one file uses is named beside it.
#pragma once
#include "platform/core/platform.h"

// Timer ids (each window dispatches its own timers).
// The diagram view's window timers besides those of the link
// (LINK_TIMER_*, link/linkview.h) and of the simulation
// (CDiagramSimulation::TIMER_*, fbd/sim/diagramsim.h).
enum FbdTimerId : UINT {
    TIMER_HMI_BROWSE = 7,             // one-shot: a long press of the edit key starts browsing the text screens
    TIMER_PASSWORD_NOTICE = 8,        // the password notice of a guarded menu entry ends
    TIMER_PANEL_BLINK = 10,           // the LCD blink of Key Pad mode
    TIMER_RELAY_RUN = 13,             // one-shot: the run command to the relay
    TIMER_MONITOR_RESUME = 15,        // one-shot: monitoring goes on after Key Pad came up
    TIMER_MONITOR_REPAINT = 100,      // repaints while monitoring
    TIMER_MONITOR_SLOW_REPAINT = 101, // the slower repaint while monitoring
};
enum : UINT {
    HMI_BROWSE_ONLINE_MS = 20,    // the long press while online
    HMI_BROWSE_OFFLINE_MS = 25,   // the long press otherwise
    PASSWORD_NOTICE_MS = 1000,
    PANEL_BLINK_MS = 400,
    PANEL_BLINK_ONLINE_MS = 700,  // the blink of a panel that comes up online
    RELAY_RUN_DELAY_MS = 400,
    MONITOR_RESUME_MS = 1000,
    MONITOR_REPAINT_MS = 800,
    MONITOR_SLOW_REPAINT_MS = 4000,
};

// Command and control ids used in code.

// Frame length-table indices.
// The link and the diagram's transfer share the exchanges' length tables:
// ModuleCommandIndex of link/modprotocol.h names each index.

// Model-code bits.
// Both editors and the simulation panels they share test the same bits of
// the relay's model code: ModelCodeBit of shell/modelcode.h.

// Record byte offsets.
// The diagram's program image of relays whose firmware is above 2.5: the
// fields of each record past the head its builder and its decoder share
// (BLOCK_NAME to BLOCK_NUMBER and BLOCK_MODE of link/framehead.h). A value
// field is a flag byte ('0' a constant, '1' a source text) and the bytes up
// to its last one; "_END" names the last byte of a field.

// Fields every block record of the groups '1' to '3' shares.
struct BlockFields {
    static constexpr int FIRST_SOURCE = 15;     // source slot of input pin 1, four bytes
    static constexpr int FIRST_SOURCE_END = 18;
    static constexpr int TWO_DIGIT_MODE = 19;   // timer, counter, clock, comparator, MU: '0' and the mode digit
};

// The logic record and the BL truth-table record.
struct LogicFields {
    static constexpr int SOURCES = 13;          // source slots of input pins 1 to 3, four bytes each
    static constexpr int SOURCES_END = 21;
    static constexpr int BL_PIN4_SOURCE = 25;   // BL: source slot of input pin 4
    static constexpr int BL_PIN4_SOURCE_END = 28;
    static constexpr int BL_TRUTH_TABLE = 29;   // BL: the truth table, four hexadecimal digits
};

// The timer record; the two-timer mode has fields of its own.
struct TimerFields {
    static constexpr int TIME_BASE = 21;        // first time base + 1
    static constexpr int PIN2_SOURCE = 22;      // source slot of input pin 2
    static constexpr int PIN2_SOURCE_END = 25;
    static constexpr int PRESET = 26;           // value field of the set value
    static constexpr int PRESET_END = 30;
    static constexpr int TWIN_PRESET_1 = 22;    // two-timer mode: value field of the first set value
    static constexpr int TWIN_PRESET_1_END = 26;
    static constexpr int TWIN_NUMBER_2 = 27;    // two-timer mode: second timer number, two hexadecimal digits
    static constexpr int TWIN_TIME_BASE_2 = 29; // two-timer mode: second time base + 1
    static constexpr int TWIN_PRESET_2 = 30;    // two-timer mode: value field of the second set value
    static constexpr int TWIN_PRESET_2_END = 34;
};

// The counter record; the compare mode has fields of its own.
struct CounterFields {
    static constexpr int SOURCES = 21;          // source slots of the other inputs
    static constexpr int SOURCES_END = 28;
    static constexpr int PRESET = 29;           // value field of the preset
    static constexpr int PRESET_END = 35;
    static constexpr int COMPARE_SOURCES_END = 24; // compare mode: end of the slots from SOURCES
    static constexpr int FIXED_TIME = 25;       // compare mode: value field of the fixed time
    static constexpr int FIXED_TIME_END = 29;
    static constexpr int UPPER = 30;            // compare mode: value field of the upper limit
    static constexpr int UPPER_END = 36;
    static constexpr int LOWER = 37;            // compare mode: value field of the lower limit
    static constexpr int LOWER_END = 43;
};

// The real-time clock record: six two-digit fields whose meaning depends on
// the mode.
struct ClockFields {
    static constexpr int FIELDS = 21;            // the first byte of the mode's fields
    static constexpr int FIELDS_END = 32;
    // Date mode.
    static constexpr int ON_YEAR = 21;
    static constexpr int OFF_YEAR = 23;
    static constexpr int ON_MONTH = 25;
    static constexpr int ON_DAY = 27;
    static constexpr int OFF_MONTH = 29;
    static constexpr int OFF_DAY = 31;
    // Weekly modes: '0' before each weekday digit.
    static constexpr int ON_WEEKDAY_PAD = 21;
    static constexpr int ON_WEEKDAY = 22;
    static constexpr int OFF_WEEKDAY_PAD = 23;
    static constexpr int OFF_WEEKDAY = 24;
    static constexpr int ON_HOUR = 25;
    static constexpr int ON_MINUTE = 27;
    static constexpr int OFF_HOUR = 29;
    static constexpr int OFF_MINUTE = 31;
    // The single-weekday mode: "000" from FIELDS, its weekday where the weekly
    // modes have the off weekday, "00" where they have the off hour, and its
    // seconds where they have the off minute.
    static constexpr int SINGLE_WEEKDAY = 24;
    static constexpr int SINGLE_PAD = 29;
    static constexpr int SINGLE_SECOND = 31;
};

// The analog comparator record.
struct CompareFields {
    static constexpr int MODE_PAD = 21;          // '0' after the mode digit
    static constexpr int AX = 22;                // value field of the Ax constant
    static constexpr int AX_END = 26;
    static constexpr int AY = 27;                // value field of the Ay constant
    static constexpr int AY_END = 31;
    static constexpr int REFERENCE = 32;         // value field of the reference
    static constexpr int REFERENCE_END = 36;
};

// The analog function records (AS, MD, PID, MX, AR, DR): value fields of
// "%.5d" numbers.
struct AnalogFields {
    static constexpr int FIELD_STEP = 7;         // AS, MD, MX: one value field to the next
    static constexpr int ASMD_VALUE_1 = 19;      // AS, MD: the three set values' fields from here
    static constexpr int ASMD_VALUE_1_END = 25;
    static constexpr int MODE = 19;              // PID, MX: the mode digit; AR: the mode - 1
    static constexpr int MX_SOURCES = 20;        // MX, AR: source slots of input pins 2 and 3
    static constexpr int MX_SOURCES_END = 27;
    static constexpr int MX_VALUE_1 = 28;        // MX: the four set values' fields from here
    static constexpr int MX_VALUE_1_END = 34;
    static constexpr int AR_LEVEL_1 = 28;        // AR: value fields, in the order written
    static constexpr int AR_LEVEL_1_END = 34;
    static constexpr int AR_LEVEL_2 = 35;
    static constexpr int AR_LEVEL_2_END = 41;
    static constexpr int AR_MAX_LEVEL = 42;
    static constexpr int AR_MAX_LEVEL_END = 48;
    static constexpr int AR_START_LEVEL = 49;
    static constexpr int AR_START_LEVEL_END = 54;
    static constexpr int AR_RATE = 55;
    static constexpr int AR_RATE_END = 60;
    static constexpr int AR_GAIN = 61;
    static constexpr int AR_GAIN_END = 66;
    static constexpr int AR_OFFSET = 67;
    static constexpr int AR_OFFSET_END = 73;
    static constexpr int DR_PRESET = 19;         // DR: value field of the set value
    static constexpr int DR_PRESET_END = 25;
};

// The MU record.
struct MuFields {
    static constexpr int PAD = 21;               // "00"
    static constexpr int SLAVE_ID = 23;          // three decimal digits
    static constexpr int CONSTANT_FLAG = 26;     // '1': the first operand is a constant, '0' a register
    static constexpr int FIRST_OPERAND = 27;     // four hexadecimal digits
    static constexpr int FIRST_REGISTER = 29;    // a register's number: the last two of them
    static constexpr int SECOND_PAD = 31;        // '0'
    static constexpr int SECOND_OPERAND = 32;    // four hexadecimal digits
    static constexpr int SECOND_REGISTER = 34;   // the register's number: the last two of them
};

// The coil records ("OW" written, "OR" read) and the analog output record
// ("PW" written, "PR" read).
struct CoilFields {
    static constexpr int NAME = 7;               // the item's name, three characters
    static constexpr int SOURCE = 10;            // source slot of input pin 1
    static constexpr int SOURCE_PADS_END = 12;   // spaces up to here before the slots are written
    static constexpr int MODE = 14;              // L: direction + 1; H: display mode + 1; P: PWM mode
    static constexpr int SECOND_SOURCE = 14;     // S: source slot of input pin 2
    static constexpr int LINK_BITS = 15;         // L: number of bits
    static constexpr int LINK_KIND = 16;         // L: operand kind letter
    static constexpr int LINK_FIRST = 17;        // L: start coil, two hexadecimal digits
    static constexpr int LINK_PAD = 19;          // L: '0'
    static constexpr int LINK_MEMORY = 20;       // L: start memory, two decimal digits
    static constexpr int HMI_TEXT = 15;          // H: the screen's character codes
    static constexpr int HMI_TEXT_END = 78;
    static constexpr int PWM_DIGIT = 15;         // P: the PWM digit
    static constexpr int PWM_START_STEP = 16;    // P, eight steps: start step + 1
    static constexpr int PWM_SOURCE_END = 13;    // P, one step: the input's slot ends here
    static constexpr int PWM_WIDTH = 16;         // P, one step: value A, flag and four bytes
    static constexpr int PWM_WIDTH_END = 20;
    static constexpr int PWM_PERIOD = 21;        // P, one step: value B, flag and five bytes
    static constexpr int PWM_PERIOD_END = 26;
    static constexpr int PWM8_SOURCES_END = 28;  // P, eight steps: the inputs' slots end here
    static constexpr int PWM8_STEPS = 29;        // P, eight steps: per step value A then value B
    static constexpr int PWM8_STEP_VALUE = 6;    // bytes of one step value
    static constexpr int SHIFT_SOURCES_END = 17; // S: the inputs' slots end here
    static constexpr int SHIFT_BITS = 18;        // S: number of bits
    static constexpr int SHIFT_COIL = 19;        // S: coil letter
    static constexpr int SHIFT_FIRST = 20;       // S: start coil, two hexadecimal digits
};
struct AqFields {
    static constexpr int NAME = 7;               // the item's name, four characters
    static constexpr int KIND = 11;              // "01"
    static constexpr int VALUE = 13;             // value field of the set value: '0' a constant,
                                                 // '1' and the source text from SOURCE
    static constexpr int SOURCE = 14;
    static constexpr int VALUE_DIGITS = 15;      // the constant's five digits
    static constexpr int VALUE_END = 19;
};

// The program image of relays with firmware 2.5 and older: the block records
// written ("DW") past LEGACY_BLOCK_MODE (link/framehead.h).
struct LegacyBlockFields {
    static constexpr int LOGIC_SOURCES = 12;     // logic: source slots of input pins 1 to 3, three bytes each
    static constexpr int LOGIC_SOURCES_END = 20;
    static constexpr int NUMBER_PAD = 13;        // '0' before the operand number
    static constexpr int NUMBER = 14;            // the operand number, one hexadecimal digit
    static constexpr int SOURCES = 15;           // the source slots of the timer, counter, clock and comparator
    static constexpr int TIMER_SOURCES_END = 20;
    static constexpr int TIMER_TIME_BASE = 21;
    static constexpr int TIMER_PRESET = 22;
    static constexpr int TIMER_PRESET_END = 26;
    static constexpr int TWIN_NUMBER_2_PAD = 15; // two-timer mode: '0' before the second number
    static constexpr int TWIN_NUMBER_2 = 16;
    static constexpr int TWIN_SOURCES = 17;
    static constexpr int TWIN_SOURCES_END = 19;
    static constexpr int TWIN_TIME_BASE_1 = 20;
    static constexpr int TWIN_PRESET_1 = 21;
    static constexpr int TWIN_PRESET_1_END = 25;
    static constexpr int TWIN_TIME_BASE_2 = 26;
    static constexpr int TWIN_PRESET_2 = 27;
    static constexpr int TWIN_PRESET_2_END = 31;
    static constexpr int COUNTER_SOURCES_END = 23;
    static constexpr int COUNTER_PRESET = 24;
    static constexpr int COUNTER_PRESET_END = 29;
    static constexpr int COMPARE_COUNTER_SOURCES_END = 20; // compare mode
    static constexpr int FIXED_TIME = 21;
    static constexpr int FIXED_TIME_END = 25;
    static constexpr int UPPER = 26;
    static constexpr int UPPER_END = 31;
    static constexpr int LOWER = 32;
    static constexpr int LOWER_END = 37;
    static constexpr int CLOCK_SOURCES_END = 17;
    static constexpr int COMPARE_SOURCES_END = 23;
    static constexpr int COMPARE_AX = 18;         // the slot of the first compared value
    static constexpr int COMPARE_AY = 21;         // the slot of the second compared value
    static constexpr int COMPARE_REFERENCE = 24;
    static constexpr int COMPARE_REFERENCE_END = 27;
};

// The clock fields of the same records, written and read alike: six
// two-digit fields whose meaning depends on the mode.
struct LegacyClockFields {
    static constexpr int FIELDS = 18;
    // Date mode.
    static constexpr int ON_YEAR = 18;
    static constexpr int OFF_YEAR = 20;
    static constexpr int ON_MONTH = 22;
    static constexpr int ON_DAY = 24;
    static constexpr int OFF_MONTH = 26;
    static constexpr int OFF_DAY = 28;
    // Weekly modes: '0' before each weekday digit.
    static constexpr int ON_WEEKDAY_PAD = 18;
    static constexpr int ON_WEEKDAY = 19;
    static constexpr int OFF_WEEKDAY_PAD = 20;
    static constexpr int OFF_WEEKDAY = 21;
    static constexpr int ON_HOUR = 22;
    static constexpr int ON_MINUTE = 24;
    static constexpr int OFF_HOUR = 26;
    static constexpr int OFF_MINUTE = 28;
    // The single-weekday mode: "000" from FIELDS, then as the weekly modes
    // with "00" for the off hour and the seconds for the off minute.
    static constexpr int SINGLE_WEEKDAY = 21;
    static constexpr int SINGLE_PAD = 26;
    static constexpr int SINGLE_SECOND = 28;
};

// The block records read back ("DRB" reply) where they differ from the
// written ones.
struct LegacyReplyFields {
    static constexpr int NAME_DIGITS = 8;        // the name's two digits after BLOCK_NAME
    static constexpr int TIMER_TIME_BASE = 23;
    static constexpr int TIMER_PRESET = 24;      // four digits
    static constexpr int TWIN_TIME_BASE_1 = 20;
    static constexpr int TWIN_PRESET_1 = 21;     // four digits
    static constexpr int TWIN_TIME_BASE_2 = 25;
    static constexpr int TWIN_PRESET_2 = 26;     // four digits
};

// The coil records, written ("OW") and read ("OR") alike.
struct LegacyCoilFields {
    static constexpr int NAME = 7;                // the item's name, three characters
    static constexpr int NUMBER = 9;              // the name's number digit
    static constexpr int SOURCE = 10;             // source slot of input pin 1
    static constexpr int SOURCE_PADS_END = 12;
    static constexpr int SECOND_SOURCE = 13;      // S: source slot of input pin 2
    static constexpr int MODE = 13;               // L: direction + 1; H: display mode + 1
    static constexpr int LINK_BITS = 14;
    static constexpr int LINK_KIND = 15;
    static constexpr int LINK_FIRST_PAD = 16;
    static constexpr int LINK_FIRST = 17;         // one hexadecimal digit
    static constexpr int LINK_MEMORY = 18;        // two decimal digits
    static constexpr int HMI_ROWS = 14;           // four rows of HMI_ROW_BYTES
    static constexpr int HMI_ROW_BYTES = 12;
    static constexpr int PWM_SOURCES_END = 21;
    static constexpr int PWM_START_STEP = 22;
    static constexpr int PWM_STEPS = 23;          // per step the width, then the period, five bytes each
    static constexpr int PWM_STEP_VALUE = 5;
    static constexpr int SHIFT_SOURCES_END = 15;
    static constexpr int SHIFT_COIL = 16;
    static constexpr int SHIFT_BITS = 17;
};

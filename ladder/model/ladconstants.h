// The numbers the ladder editor's code gives a meaning, by owner: timer ids,
// command and control ids used in code, frame table indices, model-code
// bits and record offsets. A number only one file uses is named beside it.
#pragma once
#include "platform/core/platform.h"

// Timer ids (each window dispatches its own timers).
// The view's timers its link, monitor, transfer and panel parts arm.
constexpr UINT LAD_TIMER_STATUS_POLL = 6;      // status poll of a linked or monitored relay
constexpr UINT LAD_TIMER_PANEL_BLINK = 10;     // LCD cursor and clock blink of the panel
constexpr UINT LAD_TIMER_PROGRAM_READ = 11;    // one tick runs the whole program read
constexpr UINT LAD_TIMER_PROGRAM_WRITE = 12;   // one tick runs the whole program write
constexpr UINT LAD_TIMER_RUN_AFTER_READ = 13;  // starts the relay once a read is over
constexpr UINT LAD_TIMER_POLL_START = 15;      // brings the polls to their pace
constexpr UINT LAD_TIMER_VALUE_SHOW = 100;     // shows the legacy value reads while monitoring
constexpr UINT LAD_TIMER_VALUE_SHOW_2 = 101;   // the second of the two
// The pace of the status poll: one tick, and at most one poll of a monitored
// relay, every 400 ms (a poll is some thirty frames: on a 19200-baud line the
// wire rests between two polls).
constexpr UINT LAD_STATUS_POLL_MS = 400;

// Command and control ids used in code.

// Frame length-table indices.
// LadderCommandIndex: the ladder editor's own numbering of its exchanges, the
// index into its request and reply length tables. "Legacy" marks the frames
// of relays with firmware 2.5 and older.
enum LadderCommandIndex : int {
    LCI_READ_ID = 0,              // "IR": read the station number
    LCI_WRITE_ID = 1,             // "IW" + two digits
    LCI_READ_STATUS = 3,          // "MR": relay status
    LCI_CLEAR = 4,                // "CL"; "EW", the end of a program write
    LCI_STOP = 5,                 // "ST"
    LCI_RUN = 6,                  // "RU"
    LCI_PASSWORD = 7,             // "PA" + four hex digits
    LCI_LEGACY_TIMER_VALUE = 38,  // "BRT" + two hex digits
    LCI_LEGACY_COUNTER_VALUE = 40,   // "BRC" + two hex digits
    LCI_LEGACY_COUNTER_8_VALUE = 41, // "BRC", a counter in mode 8
    LCI_READ_CLOCK = 42,          // "BRR01"
    LCI_READ_ANALOG_INPUTS = 43,  // "BRG01"
    LCI_WRITE_CLOCK = 44,         // "BWR010" + weekday + twelve digits
    LCI_READ_P_BITS = 46,         // "CRPFF"
    LCI_READ_HTCGR_BITS = 47,     // "CRHFF", "CRTFF", "CRCFF", "CRGFF", "CRRFF"
    LCI_READ_QL_BITS = 48,        // "CRQFF", "CRLFF"
    LCI_READ_IXY_BITS = 49,       // "CRIFF", "CRXFF", "CRYFF"
    LCI_FORCE_COIL = 50,          // "CW" + coil + state
    LCI_PANEL_T_WRITE = 51,       // "PW" + T parameters (front panel)
    LCI_PANEL_C_WRITE = 53,       // "PW" + C parameters
    LCI_PANEL_C_WRITE_LONG = 55,  // "PW" + C parameters, long form
    LCI_PANEL_R4_WRITE = 56,      // "PW" + R parameters, mode 4
    LCI_PANEL_R_WRITE = 57,       // "PW" + R parameters
    LCI_PANEL_G_WRITE = 58,       // "PW" + G parameters
    LCI_READ_SETTINGS = 59,       // "SR"
    LCI_WRITE_SETTINGS = 60,      // "SW" + six hex digits
    LCI_READ_ANALOG = 61,         // "AR" + channel
    LCI_WRITE_ANALOG = 62,        // "AW" + settings
    LCI_LEGACY_READ_PWM = 63,     // "BRP01"
    LCI_READ_GLYPH = 64,          // "UR": a user glyph
    LCI_WRITE_GLYPH = 65,         // "UW" + data
    LCI_READ_EXTRA = 68,          // "XR"
    LCI_WRITE_EXTRA = 69,         // "XW" + two hex digits
    LCI_READ_ERROR = 70,          // "ER": the relay's error code
    LCI_READ_Z_BITS = 71,         // "CRZFF"
    LCI_WRITE_ROWS = 72,          // "LW" + row data
    LCI_WRITE_T = 73,             // "FWT": timer parameters
    LCI_WRITE_C = 74,             // "FWC": counter parameters
    LCI_WRITE_C_LONG = 75,        // "FWC", long form
    LCI_WRITE_G = 76,             // "FWG": comparator parameters
    LCI_WRITE_R = 77,             // "FWR": clock-switch parameters
    LCI_LEGACY_WRITE_R_SHORT = 78, // "FWR", short form
    LCI_WRITE_H = 79,             // "FWH": text-screen parameters
    LCI_WRITE_P = 80,             // "FWP": P parameters
    LCI_WRITE_L = 81,             // "FWL": data-link parameters
    LCI_READ_ROWS = 82,           // "LR": program rows
    LCI_READ_T = 83,              // "FRT": timer parameters
    LCI_READ_C = 84,              // "FRC": counter parameters
    LCI_READ_C_LONG = 85,         // "FRC" long reply, chosen by the exchange routine
    LCI_READ_G = 86,              // "FRG": comparator parameters
    LCI_READ_R = 87,              // "FRR": clock-switch parameters
    LCI_READ_H = 89,              // "FRH": text-screen parameters
    LCI_READ_P = 90,              // "FRP": P parameters
    LCI_READ_L = 91,              // "FRL": data-link parameters
    LCI_WRITE_SWM = 92,           // "SWM"
    LCI_READ_SRM = 93,            // "SRM"
    LCI_WRITE_SWN = 94,           // "SWN": daylight-saving settings
    LCI_READ_SRN = 95,            // "SRN"
    LCI_READ_P_SHORT = 96,        // "FRP" short reply, chosen by the exchange routine
    LCI_READ_S = 97,              // "FRS": shift-register parameters
    LCI_READ_ASMD = 98,           // "GRAS", "GRMD"
    LCI_READ_PI = 99,             // "GRPI"
    LCI_READ_MX = 100,            // "GRMX"
    LCI_READ_AR = 101,            // "GRAR"
    LCI_LEGACY_READ_ROWS = 102,   // "LR"
    LCI_LEGACY_READ_T = 103,      // "FRT"
    LCI_LEGACY_READ_C = 104,      // "FRC"
    LCI_LEGACY_READ_G = 105,      // "FRG"
    LCI_LEGACY_READ_R = 106,      // "FRR"
    LCI_LEGACY_READ_H = 107,      // "FRH"
    LCI_LEGACY_READ_ANALOG = 108, // "AR" + channel
    LCI_LEGACY_READ_P = 109,      // "FRP01"
    LCI_LEGACY_READ_L = 110,      // "FRL"
    LCI_LEGACY_WRITE_ROWS = 111,  // "LW" + row data
    LCI_LEGACY_WRITE_T = 112,     // "FWT"; "FWR" in modes other than 3
    LCI_LEGACY_WRITE_C = 113,     // "FWC"
    LCI_LEGACY_WRITE_P = 114,     // "FWP"
    LCI_LEGACY_WRITE_G = 115,     // "FWG"
    LCI_LEGACY_WRITE_H = 116,     // "FWH"
    LCI_WRITE_P_SHORT = 117,      // "FWP", short form
    LCI_WRITE_S = 118,            // "FWS": shift-register parameters
    LCI_WRITE_ASMD = 119,         // "GWAS", "GWMD"
    LCI_WRITE_PI = 120,           // "GWPI"
    LCI_WRITE_MX = 121,           // "GWMX"
    LCI_WRITE_AR = 122,           // "GWAR"
    LCI_READ_S_BITS = 123,        // "CRSFF"
    LCI_LEGACY_READ_BITS = 124,   // "CRMFF", "CRHFF", "CRTFF", "CRCFF", "CRGFF", "CRRFF"
    LCI_LEGACY_READ_P_BITS = 125, // "CRPFF"
    LCI_READ_MN_BITS = 126,       // "CRMFF", "CRNFF"
    LCI_LEGACY_WRITE_GLYPH = 127, // "UW" + data
    LCI_READ_DR_REGISTERS = 128,  // "PRDR" + two digits + "10"
    LCI_WRITE_DR = 129,           // "GWDR"
    LCI_READ_ANALOG_OUT = 130,    // "PRAQ" + two digits + "04"
    LCI_WRITE_ANALOG_OUT = 131,   // "PWAQ"
    LCI_READ_VALUE = 133,         // "HR" + kind + two hex digits + "01"
    LCI_READ_TIMER_VALUE = 134,   // "BRT" + two hex digits
    LCI_READ_COUNTER_VALUE = 135, // "BRC" + two hex digits
    LCI_READ_COUNTER_LONG = 136,  // "BRC" long reply, chosen by the exchange routine
    LCI_READ_PWM_LONG = 137,      // "BRP" long reply, chosen by the exchange routine
    LCI_READ_PWM = 138,           // "BRP" + two hex digits
    LCI_READ_VALUES_4 = 139,      // "HRAQ0104", "HRAT0104", "HRDR" + two digits + "04"
    LCI_WRITE_DR_VALUES = 140,    // "HWDR" + two digits + "04" + data
    LCI_WRITE_MU = 141,           // "GWMU"
    LCI_READ_MU = 142,            // "GRMU"
    LCI_WRITE_SETTINGS_EX = 143,  // "SW" + parameter character + values
    LCI_READ_LANGUAGE = 144,      // "SRU": LCD language and alphabet
    LCI_READ_VERSION = 145,       // "SRV": firmware version
    LCI_WRITE_ROWS_LONG = 146,    // "lW" + row data
    LCI_READ_ROWS_LONG = 147,     // "lR"
};

// Model-code bits.
// Both editors and the simulation panels they share test the same bits of
// the relay's model code: ModelCodeBit of shell/modelcode.h.

// Record byte offsets.
// The function elements' parameter records (BlockParamTables): byte 0 holds
// the instance number | 0x80, byte 1 the mode in its high nibble where the
// kind has modes. A three-byte value is named by its first byte where its
// bytes lie together, else byte by byte.
constexpr int REC_INSTANCE = 0;
constexpr int REC_MODE = 1;
constexpr int REC_VALUE_BYTES = 3;
// Timer: mode and time base in REC_MODE.
constexpr int REC_T_PRESET = 2;        // the set value's bytes: here, the next, and REC_T_PRESET_3
constexpr int REC_T_INPUT_LETTER = 4;  // the lower input ('L', 'o': tied low)
constexpr int REC_T_INPUT_NUMBER = 5;
constexpr int REC_T_PRESET_3 = 6;
// Counter: mode and, in modes 7 and 8, an input number in REC_MODE.
constexpr int REC_C_PRESET = 2;        // modes 1 to 7: the set value's bytes: here, the next, and REC_C_PRESET_3
constexpr int REC_C_INPUT1_LETTER = 4;
constexpr int REC_C_INPUT1_NUMBER = 5;
constexpr int REC_C_INPUT2_LETTER = 6;
constexpr int REC_C_INPUT2_NUMBER = 7;
constexpr int REC_C_PRESET_3 = 8;
constexpr int REC_C8_A = 2;            // mode 8: value A's bytes: here, the next, and REC_C8_A_3
constexpr int REC_C8_C = 4;            // mode 8: value C's bytes: here, the next, and REC_C8_C_3
constexpr int REC_C8_A_3 = 6;
constexpr int REC_C8_C_3 = 7;
constexpr int REC_C8_B = 8;            // mode 8: value B's bytes: here, the next, and the counter's extra byte
// Analog comparator.
constexpr int REC_G_REFERENCE = 2;     // the reference's bytes: here, the next, and REC_G_REFERENCE_3
constexpr int REC_G_INPUT_NUMBER = 4;  // the first compared value's number; the second's follows
constexpr int REC_G_INPUT_KIND = 6;    // the first compared value's kind; the second's follows
constexpr int REC_G_REFERENCE_3 = 8;
// The values a comparator's mode compares: Ax in every mode but 0; Ay in
// modes 1 to 3 (Ax with Ay, in mode 1 within Ay - Ref and Ay + Ref); the
// reference Ref in mode 1 and in modes 4 to 7 (Ax with Ref).
struct ComparatorOperands {
    bool Ax, Ay, Ref;
};
constexpr ComparatorOperands ComparatorOperandsOf(int mode)
{
    return {mode != 0, mode >= 1 && mode <= 3, mode == 1 || mode >= 4};
}
// Real-time-clock switch.
constexpr int REC_R_ON_DAY = 2;        // a weekday, or a BCD number
constexpr int REC_R_OFF_DAY = 3;
constexpr int REC_R_ON_TIME = 4;       // two BCD bytes
constexpr int REC_R_OFF_TIME = 6;      // two BCD bytes
// Data link: mode in the low nibble of REC_MODE, the count of linked operands in its high nibble.
constexpr int REC_L_FIRST_LETTER = 2;
constexpr int REC_L_FIRST_NUMBER = 3;
constexpr int REC_L_FIRST_WORD = 4;    // BCD
// PWM output: mode and setting number in REC_MODE.
constexpr int REC_P_SETTINGS = 2;      // eight settings: value A, then value B
constexpr int REC_P_SETTING_BYTES = 6;
constexpr int REC_P_SETTING_COUNT = 8;
constexpr int REC_P_SELECTORS = 50;    // three inputs: letter and number each
constexpr int REC_P_CHANNEL = 56;      // the output's channel
// Shift register.
constexpr int REC_S_BITS = 1;
constexpr int REC_S_FIRST_LETTER = 2;
constexpr int REC_S_FIRST_NUMBER = 3;
constexpr int REC_S_INPUT_LETTER = 4;
constexpr int REC_S_INPUT_NUMBER = 5;
// MU block.
constexpr int REC_MU_VALUE = 2;
constexpr int REC_MU_DATA = 5;         // the data as a value whose middle byte is REC_MU_REGISTER
constexpr int REC_MU_REGISTER = 6;     // a data register's number
constexpr int REC_MU_SLAVE_HUNDREDS = 8;
constexpr int REC_MU_SLAVE = 9;        // BCD
// AS and MD blocks.
constexpr int REC_ASMD_VALUES = 1;     // three values
constexpr int REC_ASMD_ERROR_KIND = 10; // error output: 0 none, 1 M, 2 N
constexpr int REC_ASMD_ERROR_NUMBER = 11;
// PI block.
constexpr int REC_PI_VALUES = 2;       // six values
constexpr int REC_PI_ERROR_KIND = 20;
constexpr int REC_PI_ERROR_NUMBER = 21;
// MX block.
constexpr int REC_MX_VALUES = 2;       // four values
constexpr int REC_MX_SELECTOR1_LETTER = 14;
constexpr int REC_MX_SELECTOR1_NUMBER = 15;
constexpr int REC_MX_SELECTOR2_LETTER = 16;
constexpr int REC_MX_SELECTOR2_NUMBER = 17;
// AR block.
constexpr int REC_AR_VALUES = 2;       // seven values
constexpr int REC_AR_INPUT1_LETTER = 23;
constexpr int REC_AR_INPUT1_NUMBER = 24;
constexpr int REC_AR_INPUT2_LETTER = 25;
constexpr int REC_AR_INPUT2_NUMBER = 26;
constexpr int REC_AR_ERROR_KIND = 27;
constexpr int REC_AR_ERROR_NUMBER = 28;
// Data register and analog output: one value.
constexpr int REC_DR_VALUE = 1;
constexpr int REC_AQ_VALUE = 1;
// Analog input channel.
constexpr int REC_AI_GAIN_HUNDREDS = 1;
constexpr int REC_AI_GAIN = 2;         // the gain's last two digits, BCD
constexpr int REC_AI_OFFSET_SIGN = 3;  // 0x10 negative
constexpr int REC_AI_OFFSET = 4;       // BCD

// The function record replies ("FR?", "GR??"): after the letters and the
// instance's two digits, the fields by kind (FRR_<kind>_<field>).
constexpr int FRR_MODE = 11;           // T, C, G, R, PI, MX, AR: the mode digit
constexpr int FRR_T_BASE = 12;
constexpr int FRR_T_INPUT = 13;
constexpr int FRR_T_PRESET = 16;
constexpr int FRR_C_INPUT1 = 12;
constexpr int FRR_C_INPUT_NUMBER = 14; // modes 7 and 8: the counted input's number
constexpr int FRR_C_INPUT2 = 15;
constexpr int FRR_C_PRESET = 18;
constexpr int FRR_C8_B = 15;           // mode 8: value B, then A, then C
constexpr int FRR_C8_A = 20;
constexpr int FRR_C8_C = 27;
constexpr int FRR_G_OPTION = 12;
constexpr int FRR_G_INPUTS = 13;       // two compared values, five bytes each
constexpr int FRR_G_INPUT_BYTES = 5;
constexpr int FRR_G_REFERENCE = 23;
constexpr int FRR_R_FIELDS = 12;       // the clock switch's days and times
constexpr int FRR_H_MODE = 10;
constexpr int FRR_H_TEXT = 11;
constexpr int FRR_P_MODE = 10;         // '2': one setting, else eight
constexpr int FRR_P_CHANNEL = 11;
constexpr int FRR_P_VALUE_A = 12;      // one setting: value A's flag, then value B's
constexpr int FRR_P_VALUE_B = 17;
constexpr int FRR_P_SETTING = 12;      // eight settings: the setting number
constexpr int FRR_P_SELECTORS = 13;    // eight settings: three inputs, three bytes each
constexpr int FRR_P_STEPS = 22;        // eight settings: value B, then value A, six bytes each
constexpr int FRR_P_STEP_VALUE = 6;
constexpr int FRR_L_MODE = 10;
constexpr int FRR_L_COUNT = 11;
constexpr int FRR_L_LETTER = 12;
constexpr int FRR_L_NUMBER = 14;
constexpr int FRR_L_WORD = 15;
constexpr int FRR_MU_MODE = 12;
constexpr int FRR_MU_SLAVE_HUNDREDS = 15;
constexpr int FRR_MU_SLAVE = 16;
constexpr int FRR_MU_CONSTANT_FLAG = 18; // '1': four hexadecimal digits follow, else a register
constexpr int FRR_MU_CONSTANT = 19;
constexpr int FRR_MU_FIRST_REGISTER = 21;
constexpr int FRR_MU_SECOND_REGISTER = 26;
constexpr int FRR_S_INPUT = 10;
constexpr int FRR_S_BITS = 13;
constexpr int FRR_S_FIRST_LETTER = 14;
constexpr int FRR_S_FIRST_NUMBER = 15;
constexpr int FRR_ASMD_VALUES = 11;    // three values of seven bytes
constexpr int FRR_ASMD_ERROR = 32;
constexpr int FRR_W7_BYTES = 7;        // a flag, a sign and five digits
constexpr int FRR_W6_BYTES = 6;        // a flag and five digits
constexpr int FRR_PI_VALUES = 12;      // two values of seven bytes, then four of six
constexpr int FRR_PI_SHORT_VALUES = 26;
constexpr int FRR_PI_ERROR = 50;
constexpr int FRR_MX_SELECTOR1 = 12;
constexpr int FRR_MX_SELECTOR2 = 15;
constexpr int FRR_MX_VALUES = 18;      // four values of seven bytes
constexpr int FRR_AR_INPUT1 = 12;
constexpr int FRR_AR_INPUT2 = 15;
constexpr int FRR_AR_VALUES = 18;      // three values of seven bytes
constexpr int FRR_AR_SHORT_VALUES = 39; // three values of six bytes
constexpr int FRR_AR_LAST_VALUE = 57;  // one value of seven bytes
constexpr int FRR_AR_ERROR = 64;
constexpr int FRR_OPERAND_BYTES = 3;   // a letter and two hexadecimal digits
// The data register and analog output replies ("PRDR", "PRAQ"): after the
// first register's number (REGISTERS_FIRST) and the count, values of seven bytes.
constexpr int FRR_REGISTER_VALUES = 13;
// The same replies of relays with firmware 2.5 and older (LFR_<kind>_<field>);
// their data-link reply is laid out as FRR_L_*.
constexpr int LFR_T_INPUT = 10;
constexpr int LFR_T_BASE = 13;
constexpr int LFR_T_MODE = 15;         // '8' for the mode whose nibble is 0
constexpr int LFR_T_PRESET = 16;
constexpr int LFR_C_INPUT1 = 10;
constexpr int LFR_C_INPUT_NUMBER = 12; // modes 7 and 8: the counted input's number
constexpr int LFR_C_INPUT2 = 13;
constexpr int LFR_C_MODE = 16;
constexpr int LFR_C_PRESET = 17;
constexpr int LFR_C8_B = 17;           // mode 8: value B, then A, then C
constexpr int LFR_C8_A = 22;
constexpr int LFR_C8_C = 28;
constexpr int LFR_G_MODE = 10;
constexpr int LFR_G_INPUT_KIND = 11;   // the first compared value's kind, then '0' and its number
constexpr int LFR_G_INPUT_NUMBER = 13;
constexpr int LFR_G_INPUT_BYTES = 3;
constexpr int LFR_G_REFERENCE = 17;
constexpr int LFR_R_MODE = 10;
constexpr int LFR_R_FIELDS = 11;       // the clock switch's days and times
constexpr int LFR_H_MODE = 10;
constexpr int LFR_H_TEXT = 11;         // four lines
constexpr int LFR_H_LINE_BYTES = 12;
constexpr int LFR_P_SELECTORS = 10;    // three inputs, three bytes each
constexpr int LFR_P_SETTING = 19;
constexpr int LFR_P_STEPS = 20;        // per step value B, then value A
constexpr int LFR_P_STEP_BYTES = 10;
constexpr int LFR_P_STEP_VALUE = 5;
// The monitor replies of one element's values; the forms of a reply differ
// by length, told by where its ETX lies.
constexpr int MVR_TIMER_VALUE = 11;         // "BRT": the current value, four digits
constexpr int LEGACY_MVR_TIMER_VALUE = 8;
constexpr int MVR_VALUES = 10;              // "BRC", "BRP": the first value (the PWM's long form: the step)
constexpr int MVR_COUNTER_ONE_VALUE_ETX = 18; // "BRC": the count alone, six digits
constexpr int MVR_COUNTER_TWO_VALUES_ETX = 22; // "BRC": a four-digit value, then the count
constexpr int LEGACY_MVR_COUNTER_SHORT_ETX = 15;
constexpr int LEGACY_MVR_COUNTER_SHORT_VALUE = 7;
constexpr int LEGACY_MVR_COUNTER_VALUE = 11;
constexpr int LEGACY_MVR_COUNTER8_VALUE = 7; // mode 8: the four-digit value
constexpr int MVR_PWM_SHORT_ETX = 21;       // "BRP": two values, four and five digits
constexpr int MVR_ANALOG_INPUTS = 7;        // "BRG01": the analog inputs, four digits each
constexpr int MVR_ANALOG_INPUT_BYTES = 4;

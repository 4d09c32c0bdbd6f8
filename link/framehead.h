// Byte offsets of the relay frame's head and tail, shared by every builder and
// reader of request and reply frames in both editors.
//
// Request: STX, '?', two station digits, the edition character, the command
// letters, the data, two checksum digits and ETX. Reply: STX, '#' or '%', the
// echoed station digits and edition, the echoed command letters (or the error
// code), the data, two checksum digits and ETX.
#pragma once

// Offsets from the start of a frame.
constexpr int FRAME_STX = 0;          // STX
constexpr int FRAME_MARK = 1;         // '?' in a request; '#' accepted or '%' refused in a reply
constexpr int FRAME_STATION = 2;      // station number, tens digit
constexpr int FRAME_STATION_UNITS = 3; // station number, units digit
constexpr int FRAME_EDITION = 4;      // brand / edition character
constexpr int FRAME_COMMAND = 5;      // first command letter; the error code of a refusal
constexpr int FRAME_COMMAND_2 = 6;    // second command letter
constexpr int FRAME_DATA = 7;         // first byte after the two command letters

// Offsets counted back from the frame's length (frame[length - k]).
constexpr int FRAME_CHECKSUM_FROM_END = 3; // checksum, high digit
constexpr int FRAME_CHECKSUM_LOW_FROM_END = 2; // checksum, low digit
constexpr int FRAME_ETX_FROM_END = 1;      // ETX

// The shortest frame: the head with its two command letters, then the tail.
constexpr int FRAME_SHORTEST = FRAME_DATA + FRAME_CHECKSUM_FROM_END;

// Fields of the "SRN" reply (the daylight-saving settings), read by both
// editors. Bytes 9 to 24 hold the preset rules, which are not read.
constexpr int SRN_MODE = 8;           // rule mode, one digit
constexpr int SRN_SUMMER_MONTH = 25;  // user rule: summer-change month, two digits
constexpr int SRN_SUMMER_VALUE = 27;  // user rule: first one-digit value
constexpr int SRN_WINTER_MONTH = 28;  // user rule: winter-change month, two digits
constexpr int SRN_WINTER_VALUE = 30;  // user rule: second one-digit value
constexpr int SRN_TWO_DIGIT_VALUE = 31; // user rule: the two-digit value

// The "SWN" request that writes the daylight-saving settings: the rule mode
// at SRN_MODE, then three rules laid out alike (two presets, then the user
// rule the "SRN" fields above read).
constexpr int SWN_RULES = 9;          // the first rule
constexpr int SWN_RULE_BYTES = 8;     // one rule to the next
constexpr int SWN_RULE_COUNT = 3;
// Offsets within one rule.
constexpr int RULE_SUMMER_MONTH = 0;  // two digits
constexpr int RULE_SUMMER_VALUE = 2;  // one digit
constexpr int RULE_WINTER_MONTH = 3;  // two digits
constexpr int RULE_WINTER_VALUE = 5;  // one digit
constexpr int RULE_TWO_DIGIT_VALUE = 6;

// Fields of the "MR" status reply.
constexpr int STATUS_RUNNING = 7;     // '1' while the relay runs its program
constexpr int STATUS_FIRMWARE = 8;    // firmware version: the major digit, then the minor digit
constexpr int STATUS_MODEL_CODE = 10; // model code, two hexadecimal digits
constexpr int STATUS_PASSWORD = 12;   // '1' when the relay holds a program password

// The "IR" reply: the relay's station number, two decimal digits.
constexpr int ID_STATION = 7;

// The "PA" request carries the password as four hexadecimal digits from
// FRAME_DATA; its reply tells whether the relay still asks for it.
constexpr int PASSWORD_ASKED = 7;     // '1': the password is asked for, '0': accepted

// The system settings: the "SR" reply reads them, the "SW" request writes
// them (one digit each).
constexpr int SETTINGS_LANGUAGE = 7;  // display language, one hexadecimal digit
constexpr int SETTINGS_EDIT_MODE = 8; // '1' diagram edit mode, anything else ladder mode
constexpr int SETTINGS_MEMORY_KEEP = 9;
constexpr int SETTINGS_REMOTE_IO = 10;
constexpr int SETTINGS_BACKLIGHT = 11;
constexpr int SETTINGS_SWITCH_4 = 12;
constexpr int SETTINGS_REPLY_BYTES = 16; // the whole "SR" reply

// The extended settings: "SR" and "SW" with a parameter character at
// FRAME_DATA; the "SW" request then carries six values of two hexadecimal
// digits each.
constexpr int SETTINGS_EX_VALUES = 8;
constexpr int SRU_LANGUAGE = 8;       // "SR" U reply: two hexadecimal digits each
constexpr int SRU_CHAR_SET = 10;
constexpr int SRU_EDITION = 12;      // the edition flag times 16
constexpr int SRU_EXT_SETTING = 14;
constexpr int SRV_FIRMWARE = 8;       // "SR" V reply: the firmware version, three decimal digits

// The "SRM" reply and the "SWM" request.
constexpr int SWM_SWITCHES = 8;       // values 1 to 4, one digit each
constexpr int SWM_VALUE_5 = 12;       // two digits
constexpr int SWM_VALUE_6 = 14;       // one digit

// The "XR" reply and the "XW" request: the expansion settings.
constexpr int EXTRA_UNITS = 7;        // number of expansion units
constexpr int EXTRA_SETTING = 8;      // the expansion option switches

// The "AR" reply: one analog input channel's settings.
constexpr int ANALOG_GAIN = 7;        // three decimal digits
constexpr int ANALOG_SIGN = 10;       // '+' or '-' before the offset
constexpr int ANALOG_OFFSET = 11;     // two decimal digits
// The "AW" request: the channel, then the fields of the reply one byte on.
constexpr int AW_CHANNEL = 7;
constexpr int AW_GAIN = 8;
constexpr int AW_SIGN = 11;
constexpr int AW_OFFSET = 12;

// The "BRP01" and "BRP02" replies: a PWM channel's settings.
constexpr int PWM_SETTING_STEP = 10;      // the step in use, one digit
constexpr int PWM_SETTING_VALUES = 11;    // two values: four digits each in the short form, five in the long one
constexpr int PWM_SETTING_SHORT_ETX = 21; // ETX of the short form
constexpr int LEGACY_PWM_SETTING_STEP = 7; // firmware 2.5 and older: the step in use

// The monitor replies of the operand states: operand n's state is the
// character at MONITOR_STATES + n - 1.
constexpr int MONITOR_STATES = 7;

// Register frames ("HWDR" written, "HRDR" read): after the four command
// letters the first register's number and the count, two hexadecimal digits
// each, then one field per register: a sign and five digits.
constexpr int REGISTERS_FIRST = 9;
constexpr int REGISTERS_COUNT = 11;
constexpr int REGISTERS_VALUES = 13;
constexpr int REGISTER_VALUE_BYTES = 6;

// Character point frames ("UW" written, "UR" read).
constexpr int GLYPH_CODE = 7;   // the character code, two hexadecimal digits
constexpr int GLYPH_POINTS = 9; // the points as 64 hexadecimal digits

// The "ER" reply: the relay's error state, one digit, then the count of
// error marks the panel's home screen shows.
constexpr int ERROR_STATE = 7;
constexpr int ERROR_MARKS = 8;

// The "DRB" request: the block's number after the third command letter.
constexpr int READ_BLOCK_NUMBER = 8;
// The "OR" request: the coil letter, then the number, two hexadecimal digits.
constexpr int READ_COIL_LETTER = 7;
constexpr int READ_COIL_NUMBER = 8;
// The "PR" request of an analog output: its name, then "01".
constexpr int READ_ANALOG_OUT_NAME = 7;    // "AQ0" and the channel digit
constexpr int READ_ANALOG_OUT_CHANNEL = 10;
constexpr int READ_ANALOG_OUT_KIND = 11;

// Fields of the "BWR010" request that sets the relay's clock, written by both
// editors: the weekday as one hexadecimal digit, the others as two decimal
// digits each.
constexpr int SET_CLOCK_WEEKDAY = 11;
constexpr int SET_CLOCK_HOUR = 12;
constexpr int SET_CLOCK_MINUTE = 14;
constexpr int SET_CLOCK_SECOND = 16;
constexpr int SET_CLOCK_YEAR = 18;
constexpr int SET_CLOCK_MONTH = 20;
constexpr int SET_CLOCK_DAY = 22;

// Fields of a block record: the "DW" request that writes a block and the
// "DRB" reply that reads one back.
constexpr int BLOCK_NAME = 7;   // the block's name, four characters
constexpr int BLOCK_GROUP = 11; // kind group: '0' logic, '1' timer, counter, clock or comparator,
                                // '2' analog function block, '3' MU
constexpr int BLOCK_KIND = 12;  // kind within the group; '0' in group '0' is an empty slot
constexpr int BLOCK_NUMBER = 13; // groups '1' to '3': operand number, two hexadecimal digits
constexpr int BLOCK_MODE = 20;  // group '1' timer or counter: its mode character
constexpr int BLOCK_SHORT_ETX = 23; // ETX of the short form of a group '1' reply
// The same fields of relays with firmware 2.5 and older.
constexpr int LEGACY_BLOCK_GROUP = 10;
constexpr int LEGACY_BLOCK_KIND = 11;
constexpr int LEGACY_BLOCK_MODE = 12;

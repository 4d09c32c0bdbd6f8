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

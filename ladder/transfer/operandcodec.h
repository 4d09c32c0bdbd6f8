// The device operand codec and the small decoders of the ladder program
// image: operand texts ("T050", "DR1F") to and from the packed parameter
// encodings, user glyphs to and from the relay's column form, one link
// pattern digit into the grids, and a three-byte parameter into the kind and
// number it refers to. None of them keeps state; none of them fails.
#pragma once

#include "platform/core/cstring.h"

namespace lad {

// Hexadecimal digit character of 0..15; the byte 0 for anything else.
char HexNibbleChar(int value);
// 'A'..'F' 10..15; a character up to '9' its byte value minus 0x30 (kept to
// eight bits); anything else (lower case included) 0.
BYTE HexNibbleValue(char c);

// Encoding 1 (b0 >= 0xA0 a reference) to its four-character text; "0000"
// when the bytes name no operand.
CString RefCodeToOperandText(BYTE b0, BYTE b1, BYTE b2);
// Four characters (a leading blank is dropped in `text`) to b0 << 16 |
// b1 << 8 | b2 of encoding 1, or -1.
int OperandToRefCode(char* text);
// Encoding 2's kind (2 V .. 13 AR) and number to text; "0000" for another kind.
CString KindCodeToOperandText(int kind, int number);
// Text to kind * 256 + number (no blank dropped), or -1.
int OperandToKindCode8(const char* text);
// Text to kind * 4096 + number (a leading blank dropped in `text`), or -1.
int OperandToKindCode12(char* text);

// A 32-byte glyph (rows of two bytes, leftmost pixel the high bit) to the 64
// page hex characters the relay takes, and back.
void GlyphToPageHex(const BYTE glyph[32], char out[64]);
void TransposeGlyph(const char source[64], BYTE glyph[32]);

// One link pattern digit of a column: the link bytes of the four rows from
// `position` (rows `rowLength` apart) and their vertical-link codes, written
// at `codeOffset` past the position (1 for the current rows, 0 for the
// compact rows of old programs). Bit 3 names the row above the group; a
// group at the top of the grid has none and that code is dropped. A character
// that is no upper-case hex digit writes nothing.
void DecodeLinkDigit(char digit, int position, int rowLength, int codeOffset, BYTE* textGrid, BYTE* linkGrid,
    int gridBytes);

// The three bytes of a function-block parameter: what they refer to (0
// constant, -1 negative constant, 7 T, 8 C, 20 AS, 21 MD, 22 PI, 23 MX,
// 24 AR, 27 V, 28 A, 29 AT, 30 AQ, 31 DR) with the constant or number in
// `out` (unchanged where no value is defined). `encoding` 1 or 2.
int DecodeParamSource(const BYTE* param, int* out, int encoding);

} // namespace lad

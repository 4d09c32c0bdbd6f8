// The bytes of a text screen's rows as the panel reads them: operand digits,
// two-cell glyph pairs, and the inline fields' widths and operand counts.
#pragma once
#include "platform/core/hexdigit.h"
#include "shell/panel/lcdglyphs.h"

#include <algorithm>

namespace textscreenbytes {

// Any other character reads as 0.
inline int HexDigitOr0(BYTE c) { return std::max(0, HexDigitValue(char(c))); }

// A two-cell glyph pair of a text screen: 0xFF b with b below 96 (the font
// glyphs), 0xFE b with b from 5 to 64 (user glyphs 0 to 59).
inline bool ValidGlyphPair(BYTE lead, BYTE b)
{
    return lead == 0xFF ? b < LCD_FONT_GLYPHS : b >= 5 && b < 5 + LCD_USER_GLYPHS;
}

// Columns an inline field takes on the LCD, by kind letter (0: not a field kind).
inline int InlineFieldWidth(BYTE letter)
{
    switch (letter) {
    case 'T': case 'A': return 5;
    case 'C': case 'D': case 'O': return 6;
    case 'W': return 7;
    case 'I': case 'X': case 'Z': case 'M': case 'N': return 4;
    default: return 0;
    }
}

// Operand counts of the bit kinds a field may show.
inline int BitOperandCount(char letter)
{
    switch (letter) {
    case 'I': case 'X': return 12;
    case 'Z': return 4;
    case 'M': case 'N': return 63;
    default: return 0;
    }
}

} // namespace textscreenbytes

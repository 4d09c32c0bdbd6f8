// The classes of LCD cells the arrow keys and the value entry test: the
// blank, the decimal point, a digit, a cell of letter class (':' and beyond:
// the letters and the special glyphs), a constant (a digit, the point or
// the minus, never the blank); the digits of a text screen's field bytes.
// Internal to the panel.
#pragma once
#include "shell/panel/lcdglyphs.h"
#include "platform/core/hexdigit.h"

namespace lcdcell {

inline bool IsBlank(int g) { return g == LCD_GLYPH_BLANK; }
inline bool IsPoint(int g) { return g == LCD_GLYPH_POINT; }
inline bool IsDigit(int g) { return g >= 295 && g <= 304; }
inline bool IsLetterClass(int g) { return g > 304; }
inline bool IsConstant(int g) { return g <= 304 && g != LCD_GLYPH_BLANK; }

// '0'..'9' and 'A'..'Z' (either case) as 0 to 35: the operand digits the
// text-screen editor writes into a field's bytes.
inline int FieldDigit36(unsigned char c) { return CharToDigit36(char(c), true); }

} // namespace lcdcell

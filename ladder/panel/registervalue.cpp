// Up and down on the value of one data register: a row of the DATA
// REGISTER list while it is edited, or a register field of a text screen
// (the same row one column further right). The number's digits step the
// register number, the sign cell turns the value negative, a digit steps
// within the range of an unsigned (0 to 65535) or signed (-32768 to 32767)
// register; an operand in the value steps its number.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"

#include <algorithm>

using namespace elementcells;

void CLadderPanel::StepDataRegisterValue(bool up)
{
    const int cell = std::clamp(m_display.CursorCell(), 0, LCD_CELLS - 1);
    const int base = cell / 16 * 16 + (m_menus.Mode() == LCD_MODE_MENU ? 0 : 1);
    const int c = cell - base;
    const bool isSigned = m_Program.SignedData == 1;
    const CLadderLcdDisplay::CellRun cells = m_display.CellsFrom(base);
    if (base + 10 >= LCD_CELLS)
        return;
    if (c == 2 || c == 3 || !IsDigitGlyph(cells[6])) {
        RestoreCursorGlyph();
        StepOperandDigit(up ? 1 : 0);
        return;
    }
    RestoreCursorGlyph();
    if (isSigned && c == 5) {
        if (cells[5] == LCD_GLYPH_BLANK) {
            cells[5] = LCD_GLYPH_MINUS;
            if (up)
                m_display.FillCells(base + 6, base + 11, LCD_GLYPH_DIGIT0);

        } else {
            cells[5] = LCD_GLYPH_BLANK;
        }
        return;
    }
    if (c < 6 || c > 10)
        return;
    const bool negative = cells[5] != LCD_GLYPH_BLANK && isSigned;
    int magnitude = 0;
    for (int i = 6; i <= 10; ++i)
        magnitude = 10 * magnitude + (IsDigitGlyph(cells[i]) ? cells[i] - LCD_GLYPH_DIGIT0 : 0);
    const int limit = !isSigned ? 65535 : negative ? 32768 : 32767;
    static const int kWeight[5] = {10000, 1000, 100, 10, 1};
    const int weight = kWeight[c - 6];
    const int digit = cells[c] - LCD_GLYPH_DIGIT0;
    const int rest = magnitude - digit * weight;
    if (up) {
        const int next = digit == 9 ? 0 : digit + 1;
        cells[c] = rest + next * weight > limit ? LCD_GLYPH_DIGIT0 : LCD_GLYPH_DIGIT0 + next;
    } else if (digit > 0) {
        cells[c] = LCD_GLYPH_DIGIT0 + digit - 1;
    } else {
        int d = 9;
        while (d > 0 && rest + d * weight > limit)
            --d;
        cells[c] = LCD_GLYPH_DIGIT0 + d;
    }
}

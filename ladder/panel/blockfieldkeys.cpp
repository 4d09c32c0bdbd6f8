// The edit key on a shown function-element screen: during the kind choice of
// the FUN.BLOCK and PARAMETER pages it shows the next element kind; during a
// parameter edit it switches the form of the field under the cursor (an
// operand or "Low", an enable operand or "Nop", a register or a constant).
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "ladder/model/ladconstants.h"

#include <cstring>

using namespace elementcells;

void CLadderPanel::NextBlockKindOnLcd(bool paramPage)
{
    const int labelCell = paramPage ? 12 : 44;
    const char f = GlyphToChar(m_display.Cell(labelCell)), k = GlyphToChar(m_display.Cell(labelCell + 1));
    const bool small = m_Program.SmallProgram == 1;
    const int model = m_Doc.PanelModelCode();
    const bool hasL = (model & 0x20) != 0, hasP = (model & 0x04) != 0;
    char nf = ' ', nk = 0;
    bool blankPageDigit = false;
    const char afterPwm = small ? 'T' : 'S';
    if (paramPage) {
        // T, C, R, G, AS (T on a small model), MD, PI, MX, AR, MU.
        if (k == 'T') nk = 'C';
        else if (k == 'C') nk = 'R';
        else if (k == 'R' && f != 'A') nk = 'G';
        else if (k == 'G') small ? (nk = 'T') : (nf = 'A', nk = 'S');
        else if (k == 'S' && f == 'A') nf = 'M', nk = 'D';
        else if (k == 'D' && f == 'M') nf = 'P', nk = 'I';
        else if (k == 'I') nf = 'M', nk = 'X', blankPageDigit = true;
        else if (k == 'X') nf = 'A', nk = 'R', blankPageDigit = true;
        else if (k == 'R' && f == 'A') nf = 'M', nk = 'U';
        else if (k == 'U') nk = 'T';
    } else {
        if (k == 'T') nk = 'C';
        else if (k == 'C') nk = 'R';
        else if (k == 'R' && f != 'A') nk = 'G';
        else if (k == 'G') nk = 'H';
        else if (k == 'H') nk = hasL ? 'L' : hasP ? 'P' : afterPwm;
        else if (k == 'L') nk = hasP ? 'P' : afterPwm;
        else if (k == 'P') nk = afterPwm;
        else if (k == 'S' && f != 'A') nf = 'A', nk = 'S';
        else if (k == 'S' && f == 'A') nf = 'M', nk = 'D';
        else if (k == 'D' && f == 'M') nf = 'P', nk = 'I', blankPageDigit = true;
        else if (k == 'I') nf = 'M', nk = 'X', blankPageDigit = true;
        else if (k == 'X') nf = 'A', nk = 'R', blankPageDigit = true;
        else if (k == 'R' && f == 'A') nf = 'M', nk = 'U';
        else if (k == 'U') nk = 'T';
    }
    if (!nk)
        return; // another kind: the screen stays
    if (blankPageDigit)
        m_display.PutGlyph(63, LCD_GLYPH_BLANK);
    // Only the PI and AR screens have two pages; their builders set the flag.
    m_element.SetHasPages(0);
    if (paramPage)
        BuildFunctionBlockEditScreen(nf, nk, 1);
    else
        BuildFunctionBlockScreen(nf, nk, 1);
    m_display.SetCursorCell(paramPage ? 13 : 45);
}

void CLadderPanel::ToggleParameterField()
{
    const bool paramPage = m_menus.Page() == MENU_PAGE_PARAMETER;
    const int B = paramPage ? 0 : BlockScreenBase();
    const int labelRow = paramPage ? 0 : 2;
    auto cell = [&](int r, int c) { return m_display.Cell(B + 16 * r + c); };
    auto setCell = [&](int r, int c, int glyph) { m_display.PutGlyph(B + 16 * r + c, glyph); };
    auto ch = [&](int r, int c) { return GlyphToChar(cell(r, c)); };
    auto put = [&](int r, int c, const char* text) {
        for (int i = 0; text[i]; ++i)
            setCell(r, c + i, AsciiGlyph(text[i]));
    };
    const char first = ch(labelRow, 12), kind = ch(labelRow, 13);
    const int p = m_display.CursorCell() - B;
    if (p < 0 || p >= 64)
        return;
    const int r = p / 16, c = p % 16;
    const bool twoLetters = first == 'A' || first == 'M' || first == 'P';
    // An operand field: I01, i01, Low, I01.
    auto operand = [&](int row) {
        const int g = cell(row, 0);
        if (g >= 312 && g <= 337 && ch(row, 0) != 'L') {
            setCell(row, 0, g + 32);
        } else if (ch(row, 0) == 'L') {
            put(row, 0, "I01");
        } else {
            put(row, 0, "Low");
            m_display.SetCursorCell(B + 16 * row + 1);
        }
    };
    // An enable field: Nop, M01, N01, Nop.
    auto enable = [&] {
        if (ch(1, 13) == 'o')
            put(1, 12, "M01");
        else if (ch(1, 12) == 'M')
            put(1, 12, "N01");
        else
            put(1, 12, "Nop");
    };
    // A data-register source: DR01 or 0001.
    auto registerOrConstant = [&](int col) {
        if (ch(2, col) == 'D' && ch(2, col + 1) == 'R') {
            put(2, col, "0001");
        } else {
            put(2, col, "DR01");
            if (c == col || c == col + 1)
                m_display.SetCursorCell(B + 32 + col + 2);
        }
    };
    if (paramPage) {
        if (kind == 'U' && r == 2 && c >= 4 && c <= 7)
            registerOrConstant(4);
        else
            ToggleValueFieldForm(B, r, c, first, kind);
        return;
    }
    const int mode = ch(0, 4) - '0';
    if (c <= 2) {
        const bool field = (kind == 'C' && !twoLetters && ((r == 1 && mode != 7 && mode != 8) || (r == 3 && mode != 8))) ||
                           (kind == 'T' && r == 3) || (kind == 'P' && !twoLetters && r >= 1) ||
                           (kind == 'S' && first != 'A' && r == 2) ||
                           (((kind == 'R' && first == 'A') || kind == 'X') && (r == 1 || r == 2));
        if (field)
            operand(r);
        return;
    }
    if (r == 1 && c >= 12 && c <= 14 && ((kind == 'S' && first == 'A') || kind == 'D' || kind == 'I' || (kind == 'R' && first == 'A'))) {
        enable();
        return;
    }
    if (kind == 'U' && r == 2 && c >= 5 && c <= 8) {
        registerOrConstant(5);
        return;
    }
    ToggleValueFieldForm(B, r, c, first, kind);
}

// A value field of the shown screen turned into its next form: a constant,
// then each operand kind in turn (the field's width decides which fit). The
// element screens (pages 1 and 2) and the PARAMETER list (page 3) place the
// fields one column apart; a field that leaves the operand form gets its
// decimal point back where the element's constant has it.
void CLadderPanel::ToggleValueFieldForm(int B, int r, int c, char first, char kind)
{
    const bool paramPage = m_menus.Page() == MENU_PAGE_PARAMETER;
    const bool small = m_Program.SmallProgram == 1;
    auto cell = [&](int row, int col) { return m_display.Cell(B + 16 * row + col); };
    auto setCell = [&](int row, int col, int glyph) { m_display.PutGlyph(B + 16 * row + col, glyph); };
    auto ch = [&](int row, int col) { return GlyphToChar(cell(row, col)); };
    auto put = [&](int row, int col, const char* text) {
        for (int i = 0; text[i]; ++i)
            setCell(row, col + i, text[i] == ' ' ? LCD_GLYPH_BLANK : AsciiGlyph(text[i]));
    };
    auto cycle = [&](int row, int col, int width) { CycleFieldOperandKind(B + 16 * row + col, width); };
    auto blank = [&](int row, int col) { setCell(row, col, LCD_GLYPH_BLANK); };
    auto showsAR = [&](int row, int col) { return ch(row, col) == 'A' && ch(row, col + 1) == 'R'; };
    auto in = [&](int lo, int hi) { return c >= lo && c <= hi; };
    const bool twoLetters = first == 'A' || first == 'M' || first == 'P';
    const bool secondPage = ch(3, 15) == '2';
    const int arMode = ch(0, 2) - '0';
    // The screens of pages 1 and 2 have their value fields one column right.
    const int o = paramPage ? 0 : 1;

    if (kind == 'C' && !twoLetters) {
        if (r == 1 && in(4 + o, 8 + o)) {
            const bool wasAR = showsAR(1, 4 + o);
            cycle(1, 4 + o, 5);
            if (wasAR) {
                put(1, 6 + o, ".00");
                m_display.SetCursorCell(B + 16 + 4 + o);
            }
        } else if ((r == 2 && in(4 + o, 10 + o)) || (r == 3 && in(4 + o, 9 + o))) {
            cycle(r, 4 + o, 6);
        }
    } else if (kind == 'G') {
        if (r >= 1 && in(4 + o, 8 + o)) {
            cycle(r, 4 + o, 5);
            if (ch(r, 5 + o) == '0') {
                put(r, 6 + o, ".");
                if (small && r <= 2)
                    cycle(r, 4 + o, 5);
            }
        }
    } else if (kind == 'T') {
        if ((r == 2 || (paramPage && r == 3)) && in(4, 8)) {
            const bool wasAR = showsAR(r, 4);
            cycle(r, 4, 5);
            if (wasAR) {
                // The constant's point follows the timer's time base: on the
                // element screen the shown one, on the list the record's.
                int timeBase = 0;
                if (!paramPage) {
                    timeBase = ch(1, 2) - '0';
                } else {
                    const int n = 16 * HexDigitValueOr0(ch(0, 14)) + HexDigitValueOr0(ch(0, 15)) + (r == 3 ? 1 : 0);
                    const BYTE* rec = ElementRecord(m_Program.Params, PT_T, n);
                    timeBase = rec ? rec[REC_MODE] & 15 : 0;
                }
                put(r, 4, timeBase == 1 ? "00.00" : timeBase == 2 ? "000.0" : "0000 ");
                m_display.SetCursorCell(B + 16 * r + 4);
            }
        }
    } else if (first == 'P' && kind == 'I') {
        if (r == 1 && (!paramPage || in(4, 9))) {
            cycle(1, 5, 6);
            if (!paramPage)
                blank(1, 10);
        } else if ((r == 2 || r == 3) && (!paramPage || in(4, 10))) {
            blank(r, 4);
            cycle(r, 5, 6);
            if (!paramPage && r == 2) {
                if (!secondPage)
                    blank(2, 10);
                else if (ch(2, 5) == '0')
                    put(2, 9, ".");
            } else if (!paramPage && r == 3 && ch(3, 5) == '0') {
                put(3, 8, ".");
            }
        }
    } else if ((first == 'A' && kind == 'S') || (first == 'M' && kind == 'D') || (first == 'M' && kind == 'X')) {
        const bool mx = kind == 'X';
        const int lastRow = paramPage && mx ? 2 : 3;
        const int firstRow = !paramPage && mx ? 0 : 1;
        if (r >= firstRow && r <= lastRow && in(4, 9)) {
            // The list blanks the field's first cell on every row; the
            // element screens on row 1 (MX: rows 0 and 1).
            if (paramPage || r == 1 || (mx && r == 0))
                blank(r, 4);
            cycle(r, 5, 5);
        }
    } else if (first == 'A' && kind == 'R') {
        if (r <= 2 && in(4, 9) && (paramPage || r <= 1)) {
            blank(r, 4);
            cycle(r, 5, 5);
            if (paramPage && r == 2 && secondPage && arMode == 1 && ch(2, 5) == '0')
                put(2, 7, ".01");
        } else if (!paramPage && r == 2) {
            blank(2, 4);
            cycle(2, 5, 5);
            if (secondPage && arMode == 1 && ch(2, 5) == '0')
                put(2, 6, ".");
        } else if (r == 3 && (!paramPage || in(4, 10))) {
            blank(3, 4);
            if (paramPage || (secondPage && arMode == 2)) {
                cycle(3, 5, 6);
                if (secondPage && arMode == 2 && ch(3, 5) == '0')
                    put(3, 9, paramPage ? ".1" : ".");
            } else {
                cycle(3, 5, 5);
            }
        }
    } else if (kind == 'P' && !twoLetters && !paramPage) {
        if ((r == 2 || r == 3) && in(5, 9) && !small)
            cycle(r, 5, 5);
    } else if (first == 'D' && kind == 'R' && !paramPage) {
        if (r == 2 && in(5, 10)) {
            blank(2, 5);
            cycle(2, 6, 5);
        }
    }
}

// Operand editing in place on the panel's LCD: the element number after a
// kind letter, one hexadecimal digit of an operand number, the operand
// letter around its ring, and a value field read back into the three bytes
// of a parameter value.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"

#include <algorithm>

using namespace elementcells;

namespace {

// Matches a capital letter or its lower-case form; the letter passed in must be the capital.
bool Is(char c, char letter)
{
    return c == letter || c == letter + ('a' - 'A');
}

} // namespace

// The kind of the operand whose letter is in `cell`.
int CLadderPanel::OperandKindAt(int cell) const
{
    if (cell < 0 || cell >= LCD_CELLS)
        return LK_NONE;
    const int p = cell - 1;
    const char L = GlyphToChar(m_display.Cell(cell));
    const char P = p >= 0 ? GlyphToChar(m_display.Cell(p)) : ' ';
    const bool pBlank = p < 0 || m_display.Cell(p) == LCD_GLYPH_BLANK;
    // A letter counts as a one-letter operand when the cell before it is blank or is not at a
    // multiple of four. With an "A" in cell 4, a "T" in cell 5 is therefore not a bare T and is
    // left to the "AT" test.
    const bool single = pBlank || p % 4 != 0;
    const char after = cell + 1 < LCD_CELLS ? GlyphToChar(m_display.Cell(cell + 1)) : ' ';
    // The first match wins, so the order matters: "AT", "AR" and "DR" are tested before the bare T
    // and R, which could otherwise claim their second letter.
    if (Is(L, 'V') && single) return LK_V;
    if (P == 'M' && L == 'X') return LK_MX;
    if (P == 'A' && L == 'S') return LK_AS;
    if (P == 'M' && L == 'D') return LK_MD;
    if (P == 'P' && L == 'I') return LK_PI;
    if (P == 'A' && L == 'R') return LK_AR;
    if (Is(L, 'A') && single) return LK_A;
    if (Is(L, 'Q') && single) return LK_Q;
    // The "L" of "Low", an input that is not connected, is no operand.
    if (Is(L, 'L') && single && after != 'o') return LK_L;
    if (P == 'A' && L == 'T') return LK_AT;
    if (Is(L, 'T') && single) return LK_T;
    if (Is(L, 'C') && single) return LK_C;
    if (Is(L, 'G') && single) return LK_G;
    if (P == 'D' && L == 'R') return LK_DR;
    if (Is(L, 'R') && single) return LK_R;
    if (Is(L, 'M') && single) return LK_M;
    if (!Is(L, 'N') && !Is(L, 'H') && single) {
        if (Is(L, 'I')) return LK_I;
        if (Is(L, 'Y')) return LK_Y;
        if (Is(L, 'X')) return LK_X;
        if (Is(L, 'Z')) return LK_Z;
    }
    if (Is(L, 'N')) return LK_N;
    if (Is(L, 'H')) return LK_H;
    if (P == 'A' && L == 'Q') return LK_AQ;
    if (pBlank && Is(L, 'P')) return LK_P;
    return LK_NONE;
}

// The cursor stands on the last letter of the element's name, with the number in the two cells
// after it. The letters give the kind, the kind gives the highest number, and the number steps
// inside 1 to that highest with wrapping. A direction other than 0 steps up.
void CLadderPanel::StepBlockNumber(int direction)
{
    const int c = m_display.CursorCell();
    if (c < 1 || c + 2 >= LCD_CELLS)
        return;
    // The column is taken within a 64-cell screen of 16-cell rows: 45 is row 2, column 13, and 13
    // is row 0, column 13. On these two pages the cursor anywhere else changes nothing.
    const int w = c % 64;
    if ((m_menus.Page() == MENU_PAGE_FUN_BLOCK && w != 45) || (m_menus.Page() == MENU_PAGE_PARAMETER && w != 13))
        return;
    const char P = GlyphToChar(m_display.Cell(c - 1));
    const char L = GlyphToChar(m_display.Cell(c));
    const bool pBlank = m_display.Cell(c - 1) == LCD_GLYPH_BLANK;
    int kind = LK_NONE;
    // Two-letter names come first, because the bare-letter tests further down do not look at the
    // cell before; "AT" would otherwise pass as T. DR is told from R in the R test itself.
    if (P == 'A' && L == 'T') kind = LK_AT;
    else if (P == 'A' && L == 'Q') kind = LK_AQ;
    else if (pBlank && Is(L, 'P')) kind = LK_P;
    else if (P == 'A' && L == 'S') kind = LK_AS;
    else if (P == 'M' && L == 'D') kind = LK_MD;
    else if (P == 'M' && L == 'U') kind = LK_MU;
    else if (P == 'P' && L == 'I') kind = LK_PI;
    else if (P == 'M' && L == 'X') kind = LK_MX;
    else if (P == 'A' && L == 'R') kind = LK_AR;
    else if (Is(L, 'V')) kind = LK_V;
    else if (Is(L, 'A')) kind = LK_A;
    else if (Is(L, 'Q')) kind = LK_Q;
    else if (Is(L, 'L') && GlyphToChar(m_display.Cell(c + 1)) != 'o')
        kind = LK_L;
    else if (Is(L, 'T')) kind = LK_T;
    else if (Is(L, 'C')) kind = LK_C;
    else if (Is(L, 'G')) kind = LK_G;
    else if (Is(L, 'R')) kind = P == 'D' ? LK_DR : LK_R;
    else if (Is(L, 'M')) kind = LK_M;
    else if (Is(L, 'N')) kind = LK_N;
    else if (Is(L, 'H')) kind = LK_H;
    else if (Is(L, 'I')) kind = LK_I;
    else if (Is(L, 'Y')) kind = LK_Y;
    else if (Is(L, 'X')) kind = LK_X;

    const bool small = m_Program.SmallProgram == 1;
    int highest = 0;
    switch (kind) {
    case LK_T: case LK_C: case LK_R: case LK_G: case LK_H: case LK_AS: case LK_MD: highest = small ? 15 : 31; break;
    case LK_P: highest = 2; break;
    case LK_L: highest = 8; break;
    case LK_PI: case LK_MX: case LK_AR: case LK_MU: highest = 15; break;
    case LK_DR: highest = 240; break;
    default: return; // no element number to step
    }
    // The number is shown in hexadecimal, so "1F" is read as 31.
    int n = 16 * HexDigitValueOr0(GlyphToChar(m_display.Cell(c + 1))) +
            HexDigitValueOr0(GlyphToChar(m_display.Cell(c + 2)));
    if (direction) {
        n = n + 1 > highest ? 1 : n + 1;
    } else if (kind == LK_P && small) {
        n = 1;
    } else {
        // A number beyond the table (typed on the LCD) comes back to its highest.
        n = n - 1 < 1 || n - 1 > highest ? highest : n - 1;
    }
    PutCellText(c + 1, TwoHex(n));
}

// Works out whether the cursor is on the high or the low digit, steps that digit by the rules of
// the operand's kind, then writes both digits back. A direction other than 0 steps up.
void CLadderPanel::StepOperandDigit(int direction)
{
    const int c = m_display.CursorCell();
    // The test for a data register reads up to three cells to the left of the cursor.
    if (c < 3 || c + 1 >= LCD_CELLS)
        return;
    auto ch = [&](int i) { return GlyphToChar(m_display.Cell(i)); };
    const char before = ch(c - 1);
    // A digit before the cursor means the cursor is on the low digit. A letter A to F counts as a
    // high digit only after "DR", as in "DRF0"; elsewhere it may be the operand's own letter, such
    // as C.
    const bool lowDigit = (before >= '0' && before <= '9') ||
                          (before >= 'A' && before <= 'F' && ch(c - 2) == 'R' && ch(c - 3) == 'D');
    const int first = lowDigit ? c - 1 : c;   // the high digit
    const int letter = first - 1;
    const int v = 16 * HexDigitValueOr0(ch(first)) + HexDigitValueOr0(ch(first + 1));
    const int kind = OperandKindAt(letter);
    const int hi = v & 0xF0, lo = v & 0x0F;
    const bool up = direction != 0;
    int r = v;
    // The low digit within its high digit: F wraps to 0 and back.
    auto lowWithin = [&] {
        // Stepping up takes 1F to 10, and stepping down takes 10 to 1F. From 01 down the result is
        // 0F, since 00 is not an operand number.
        if (up)
            return hi + ((lo + 1) & 15);
        return v == 0x01 || v == 0x00 ? 0x0F : hi + ((lo + 15) & 15);
    };
    // Operands numbered 1 .. top in one hexadecimal digit.
    auto lowRing = [&](int top) { return up ? (v + 1 > top ? 1 : v + 1) : (v - 1 < 1 ? top : v - 1); };
    if (!lowDigit) {
        // A data register stops at 240 before it wraps: E5 goes up to F0, and F0 goes up to 01.
        // Downward, 05 goes to F0 and 10 goes to 01.
        if (kind == LK_DR) {
            if (up)
                r = v + 16 >= 256 ? 1 : std::min(v + 16, 240);
            else
                r = v - 16 < 1 ? (lo != 0 ? 240 : 1) : v - 16;
        } else if (up) {
            int limit = 0x10; // kinds numbered below 16 keep their number
            switch (kind) {
            case LK_NONE: limit = 154; break;
            case LK_M: case LK_N: limit = 64; break;
            case LK_T: case LK_C: case LK_R: case LK_G: case LK_H: case LK_AS: case LK_MD: limit = 32; break;
            default: break;
            }
            // Past the limit the low digit alone remains: M35 goes to M05. M30 would leave 00, so
            // it becomes M10.
            r = v + 16 < limit ? v + 16 : lo;
            if (r == 0)
                r = 16;
        } else {
            switch (kind) {
            // Without an operand kind the high digit runs from 0 to 9, so 05 steps down to 95.
            case LK_NONE: r = v - 16 < 0 ? lo + 144 : v - 16; break;
            // The top high digit is 3 here, so M05 steps down to M35 and M10 to M30.
            case LK_M: case LK_N: r = v - 16 < 1 ? lo + 48 : v - 16; break;
            case LK_T: case LK_C: case LK_R: case LK_G: case LK_H: case LK_AS: case LK_MD:
                r = v - 16 < 1 ? lo + 16 : v - 16;
                break;
            default: r = v - 16 < 1 ? lo : v - 16; break;
            }
        }
    } else {
        switch (kind) {
        case LK_NONE:
            // Without an operand kind the low digit is decimal and wraps inside its high digit: 29
            // goes up to 20.
            r = up ? (lo + 1 <= 9 ? hi + lo + 1 : hi) : (lo - 1 < 0 ? hi + 9 : hi + lo - 1);
            break;
        case LK_I: case LK_X: case LK_Y: r = lowRing(12); break;
        case LK_Z: case LK_AT: case LK_AQ: r = lowRing(4); break;
        case LK_Q: case LK_L: case LK_V: case LK_A: r = lowRing(8); break;
        case LK_P: r = lowRing(2); break;
        case LK_DR:
            // Low digit F goes up to 0 under the same high digit. Downward, F0 stays, because F1
            // to FF lie beyond 240, and 01 goes to 0F instead of 00.
            if (up)
                r = lo == 15 ? hi : hi + lo + 1;
            else if (lo == 0)
                r = hi == 0xF0 ? 0xF0 : hi + 15;
            else
                r = v == 0x01 ? 0x0F : hi + lo - 1;
            break;
        default: r = lowWithin(); break;
        }
    }
    // Catches wraps that end at 00, such as 0F stepped up.
    if (r == 0 && kind != LK_NONE)
        r = 1;
    // Data registers are numbered 1 .. 240.
    if (kind == LK_DR)
        r = std::clamp(r, 1, 240);
    PutCellText(letter + 1, TwoHex(r));
}

void CLadderPanel::StepOperandLetter(int direction)
{
    const int c = m_display.CursorCell();
    if (c < 0 || c + 2 >= LCD_CELLS)
        return;
    static const char kRing[] = "IGRCTNMYQZX";
    const int count = int(sizeof kRing) - 1;
    const char ch = GlyphToChar(m_display.Cell(c));
    const bool lower = ch >= 'a' && ch <= 'z';
    const char upper = lower ? char(ch - 32) : ch;
    int i = 0;
    while (i < count && kRing[i] != upper)
        ++i;
    // Anything but a letter of the ring ("L" of "Low" among them) stays.
    if (i == count)
        return;
    const bool small = m_Program.SmallProgram == 1;
    do
        i = (i + (direction ? 1 : count - 1)) % count;
    while (small && kRing[i] == 'N');
    m_display.PutGlyph(c, CharToGlyph(lower ? char(kRing[i] + 32) : kRing[i]));
    // The number starts again at 01.
    m_display.PutGlyph(c + 1, LCD_GLYPH_DIGIT0);
    m_display.PutGlyph(c + 2, LCD_GLYPH_DIGIT0 + 1);
}

// Packs the text at cell p into three bytes, the first one highest: either decimal digits, two to
// a byte, or a code for an operand. T, C and the two-letter operands also store their number in
// m_element; unrecognised text returns 0.
unsigned CLadderPanel::ParseLcdParamValue(int p, int width)
{
    if (p < 0 || p + 5 >= LCD_CELLS)
        return 0;
    auto digit = [&](int i) { return IsDigitGlyph(m_display.Cell(i)) ? m_display.Cell(i) - LCD_GLYPH_DIGIT0 : 0; };
    auto bcd = [&](int a, int b) { return unsigned(16 * digit(a) + digit(b)); };
    if (IsDigitGlyph(m_display.Cell(p))) {
        // Cell p + 2 holds the separator and is skipped: "12.34" gives 0x123400. With width 6 the
        // digits are adjacent, and "123456" gives 0x123456.
        if (width == 4)
            return bcd(p, p + 1) << 16 | bcd(p + 3, p + 4) << 8;
        if (width == 6)
            return bcd(p, p + 1) << 16 | bcd(p + 2, p + 3) << 8 | bcd(p + 4, p + 5);
        return 0;
    }
    const char first = GlyphToChar(m_display.Cell(p));
    const char L = GlyphToChar(m_display.Cell(p + 1));
    int n = 16 * HexDigitValueOr0(GlyphToChar(m_display.Cell(p + 2))) +
            HexDigitValueOr0(GlyphToChar(m_display.Cell(p + 3)));
    const unsigned last = unsigned(HexDigitValueOr0(GlyphToChar(m_display.Cell(p + 3))));
    if (L == 'V')
        return (0xD0 + last) << 16;
    if (L == 'A')
        return (0xA0 + last) << 16;
    // The blank keeps "AT" out of this case. Numbers from 16 up move to a second code range: T05
    // gives 0xB5 and T1A gives 0xEA in the top byte.
    if (m_display.Cell(p) == LCD_GLYPH_BLANK && L == 'T') {
        m_element.SetOperandNumber(n);
        return unsigned(n < 16 ? 0xB0 + n : 0xE0 + n % 16) << 16;
    }
    if (L == 'C') {
        m_element.SetOperandNumber(n);
        return unsigned(n < 16 ? 0xC0 + n : 0xF0 + n % 16) << 16;
    }
    // The position in this table is part of the stored value, so the order must not change: DR is
    // third, and DR10 gives 0xA00310.
    static const char* const kTwoLetters[8] = {"AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};
    for (int k = 0; k < 8; ++k)
        if (first == kTwoLetters[k][0] && L == kTwoLetters[k][1]) {
            // A data register read back stays within 1 .. 240.
            if (k == 2)
                n = std::clamp(n, 1, 240);
            m_element.SetOperandNumber(n);
            return 0xA0u << 16 | unsigned(k + 1) << 8 | unsigned(n);
        }
    return 0;
}

// The edit key on a shown function-element screen: during the kind choice of
// the FUN.BLOCK and PARAMETER pages it shows the next element kind; during a
// parameter edit it switches the form of the field under the cursor (an
// operand or "Low", an enable operand or "Nop", a register or a constant).
#include "ladderpanel.h"
#include "elementscreencells.h"

#include <cstring>

using namespace elementcells;

void CLadderPanel::NextBlockKindOnLcd(bool paramPage)
{
    const int labelCell = paramPage ? 12 : 44;
    const char f = GlyphToChar(LcdCells[labelCell]), k = GlyphToChar(LcdCells[labelCell + 1]);
    const bool small = m_Program.SmallProgram == 1;
    const int model = m_Host.PanelModelCode();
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
        LcdCells[63] = LCD_GLYPH_BLANK;
    // Only the PI and AR screens have two pages; their builders set the flag.
    BlockScreenHasPages = 0;
    if (paramPage)
        BuildFunctionBlockEditScreen(nf, nk, 1);
    else
        BuildFunctionBlockScreen(nf, nk, 1);
    LcdCursorCell = paramPage ? 13 : 45;
}

void CLadderPanel::ToggleParameterField()
{
    const bool paramPage = LcdMenuPage == 3;
    const int B = paramPage ? 0 : BlockScreenBase();
    const int labelRow = paramPage ? 0 : 2;
    auto cell = [&](int r, int c) -> int& { return LcdCells[B + 16 * r + c]; };
    auto ch = [&](int r, int c) { return GlyphToChar(cell(r, c)); };
    auto put = [&](int r, int c, const char* text) {
        for (int i = 0; text[i]; ++i)
            cell(r, c + i) = AsciiGlyph(text[i]);
    };
    const char first = ch(labelRow, 12), kind = ch(labelRow, 13);
    const int p = LcdCursorCell - B;
    if (p < 0 || p >= 64)
        return;
    const int r = p / 16, c = p % 16;
    const bool twoLetters = first == 'A' || first == 'M' || first == 'P';
    // An operand field: I01, i01, Low, I01.
    auto operand = [&](int row) {
        const int g = cell(row, 0);
        if (g >= 312 && g <= 337 && ch(row, 0) != 'L') {
            cell(row, 0) = g + 32;
        } else if (ch(row, 0) == 'L') {
            put(row, 0, "I01");
        } else {
            put(row, 0, "Low");
            LcdCursorCell = B + 16 * row + 1;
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
                LcdCursorCell = B + 32 + col + 2;
        }
    };
    if (paramPage) {
        if (kind == 'U' && r == 2 && c >= 4 && c <= 7)
            registerOrConstant(4);
        // Not built yet: the value fields' operand kinds on the PARAMETER list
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
    // Not built yet: the value fields' operand kinds (constant or operand reference) on the element screens
}

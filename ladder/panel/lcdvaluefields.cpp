// Value fields on the panel's LCD: the live values of the data-register
// list, the page turn of the two-page element pictures (PI, AR), one digit
// of a sign-and-five-digit field stepped within its range, the cursor
// snapped onto a cell the keys change, and a digit of an analog output
// value.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cmath>

using namespace elementcells;

// Writes the text with a point after its first characters, taking one cell more than the text is
// long: "12345" with 3 before becomes 123.45, with 4 before 1234.5.
void CLadderPanel::PlacePointed(int cell, const CString& t, int before)
{
    PutCellText(cell, t.Left(before));
    m_display.PutGlyph(cell + before, LCD_GLYPH_POINT);
    PutCellText(cell + before + 1, t.Mid(before));
}

void CLadderPanel::RefreshBlockValuesOnLcd()
{
    // Top row 236 is the last that leaves room for four rows within the 240 registers.
    const int top = std::clamp(m_menus.RegisterTopRow(), 0, 236);
    int N = top;
    const int column = m_display.CursorCell() % 16;
    if (m_menus.State() == MENU_STATE_ROW_EDIT && (column == 2 || column == 3) && m_display.CursorCell() >= 0 &&
        m_display.CursorCell() < LCD_CELLS) {
        // The register number being typed in the cursor's row.
        const int row = m_display.CursorCell() - column;
        // The two cells are read as hexadecimal digits, so 1 and F give 31. A cell that is no
        // hexadecimal digit counts as 0.
        N = 16 * HexDigitValueOr0(GlyphToChar(m_display.Cell(row + 2))) +
            HexDigitValueOr0(GlyphToChar(m_display.Cell(row + 3)));
    }
    // The four registers shown stay within 1 .. 240.
    N = std::clamp(N, 0, 236);
    // Without live values the cells keep what they show.
    if (!IsLive())
        return;
    for (int i = 0; i < 4; ++i) {
        CString t = Format("%.5d", LiveRow(m_Live.DR, N + 1 + i)[0]);
        // A negative value already has six characters, such as -00042; the blank brings 00042 to
        // the same width, so the digits line up and an old minus sign is overwritten.
        if (t.GetLength() < 6)
            t = " " + t;
        PutCellText(16 * (top + i) + 5, t.Left(6));
    }
}

// Turns the page at each call: it reads the page digit, writes the other one and draws that page.
// To redraw the page already shown, the digit must first be set to the other page, as
// RefreshBlockScreenAtPaint does. Kinds other than PI and AR are left alone.
void CLadderPanel::RefreshFunctionBlockScreen(int kind)
{
    if (kind != LK_PI && kind != LK_AR)
        return;
    const int B = m_menus.Page() == MENU_PAGE_PARAMETER ? 0 : BlockScreenBase();
    auto at = [&](int r, int c) { return m_display.Cell(B + 16 * r + c); };
    auto setAt = [&](int r, int c, int glyph) { m_display.PutGlyph(B + 16 * r + c, glyph); };
    auto text = [&](int r, int c, const CString& t) { PutCellText(B + 16 * r + c, t); };
    // The element's number is read back from the screen as two hexadecimal digits, so those cells
    // must hold it before the call.
    const int n = 16 * HexDigitValueOr0(GlyphToChar(at(2, 14))) + HexDigitValueOr0(GlyphToChar(at(2, 15)));
    const bool ar = kind == LK_AR;
    const BYTE* rec = ElementRecord(m_Program.Params, ar ? PT_AR : PT_PI, n);
    const int mode = rec[REC_MODE] >> 4;
    if (ar)
        setAt(0, 2, CharToGlyph(NibbleToHex((unsigned char)mode)));
    // The value columns are cleared first because the two pages do not fill the same rows, and a
    // shorter text would leave the end of an older one behind.
    for (int r = 0; r < 4; ++r)
        for (int c = 4; c <= 10; ++c)
            setAt(r, c, LCD_GLYPH_BLANK);
    const bool page2 = at(3, 15) == LCD_GLYPH_DIGIT0 + 1;
    setAt(3, 15, LCD_GLYPH_DIGIT0 + (page2 ? 2 : 1));
    const bool live = IsLive() != FALSE;
    constexpr int V = REC_VALUE_BYTES;
    auto param = [&](int byte, int width) { return ParamText(rec + byte, width, 2); };
    auto cell = [&](int r, int c) { return B + 16 * r + c; };
    // Five characters from column 5, or four and a blank for a reference.
    auto fiveOrFour = [&](int r, const CString& t) {
        // The length tells the two cases apart: a text of five characters is taken as a number,
        // anything else as a reference cut to four.
        if (t.GetLength() == 5) {
            text(r, 5, t);
        } else {
            text(r, 5, t.Left(4));
            setAt(r, 9, LCD_GLYPH_BLANK);
        }
    };

    if (!ar) {
        const std::int32_t* v = LiveRow(m_Live.PI, n);
        if (!page2) {
            if (!live) {
                PlaceF5(B, 1, rec + REC_PI_VALUES, false, false);
                PlaceF5(B, 2, rec + REC_PI_VALUES + V, false, false);
                const CString t = param(REC_PI_VALUES + 2 * V, 5);
                if (t.GetLength() == 5)
                    PlacePointed(cell(3, 5), t, 3);
                else
                    text(3, 5, t.Left(4));
            } else {
                // Live, the first page also fills row 0, from v[0]; without live values that row
                // stays blank. The parameters on rows 1 to 3 correspond to v[3] to v[5].
                PlaceL5(B, 0, v[0]), PlaceL5(B, 1, v[3]), PlaceL5(B, 2, v[4]);
                PlacePointed(cell(3, 5), Format("%.5d", v[5]).Left(5), 3);
            }
        } else if (!live) {
            // The second page goes on with the fourth to sixth parameters, which are v[6] to v[8]
            // when live. Live and stored values must use the same point positions: four digits
            // before it on row 2, three on row 3.
            fiveOrFour(1, param(REC_PI_VALUES + 3 * V, 5));
            const CString t2 = param(REC_PI_VALUES + 4 * V, 5), t3 = param(REC_PI_VALUES + 5 * V, 5);
            if (t2.GetLength() == 5)
                PlacePointed(cell(2, 5), t2, 4);
            else
                text(2, 5, t2.Left(4));
            if (t3.GetLength() == 5)
                PlacePointed(cell(3, 5), t3, 3);
            else
                text(3, 5, t3.Left(4));
        } else {
            PlaceL5(B, 1, v[6]);
            PlacePointed(cell(2, 5), Format("%.5d", v[7]).Left(5), 4);
            PlacePointed(cell(3, 5), Format("%.5d", v[8]).Left(5), 3);
        }
    } else {
        const std::int32_t* v = LiveRow(m_Live.AR, n);
        // Entry 6 of an AR row holds the bits of a floating-point number, while the other entries
        // used here are plain integers.
        const double f = LadderLiveValues::AsFloat(v[6]);
        const int whole = int(std::trunc(f));
        if (!page2) {
            PlaceArFirstPage(B, rec, n);
        } else if (mode == 1) {
            if (!live) {
                fiveOrFour(0, param(REC_AR_VALUES + 3 * V, 5));
                fiveOrFour(1, param(REC_AR_VALUES + 4 * V, 5));
                const CString t = param(REC_AR_VALUES + 5 * V, 4);
                // This field is four characters wide, the same as a reference, so length alone
                // does not settle it and the first character must be a digit too: 1234 becomes
                // 12.34.
                if (t.GetLength() == 4 && t[0] >= '0' && t[0] <= '9')
                    PlacePointed(cell(2, 5), t, 2);
                else
                    text(2, 5, t.Left(4));
                PlaceF5(B, 3, rec + REC_AR_VALUES + 6 * V, false, false);
            } else {
                text(0, 5, Format("%.5d", v[4]).Left(5));
                text(1, 5, Format("%.5d", v[5]).Left(5));
                text(2, 5, Format("%.2d.%.2d", whole, int(std::floor((f - std::floor(f)) * 100))).Left(5));
                PlaceL5(B, 3, v[7]);
            }
        } else {
            if (!live) {
                fiveOrFour(1, param(REC_AR_VALUES + 3 * V, 5));
                fiveOrFour(2, param(REC_AR_VALUES + 4 * V, 5));
                const CString t = param(REC_AR_VALUES + 5 * V, 5);
                if (t.GetLength() == 5 && t[0] >= '0' && t[0] <= '9')
                    PlacePointed(cell(3, 5), t, 4);
                else
                    text(3, 5, t.Left(4));
            } else {
                text(1, 5, Format("%.5d", v[4]).Left(5));
                text(2, 5, Format("%.5d", v[5]).Left(5));
                text(3, 5, Format("%.4d.%.d", whole, int(std::floor((f - std::floor(f)) * 10))).Left(6));
            }
        }
    }
    // The cursor on the first value of the page; the page digit stops it.
    int cursor = B + 52;
    // The scan starts in column 4 of row 3, passes blanks and glyphs from the colon upward, and
    // ends at cell B + 63 at the latest.
    while (cursor < B + 63 && (m_display.Cell(cursor) == LCD_GLYPH_BLANK || m_display.Cell(cursor) >= LCD_GLYPH_COLON))
        ++cursor;
    m_display.SetCursorCell(cursor);
}

// Covers the function-block page and the block screen opened from the ladder page, and returns
// without a change for anything else.
void CLadderPanel::RefreshBlockScreenAtPaint()
{
    if (m_menus.Mode() != LCD_MODE_MENU)
        return;
    const bool fromProgram = m_menus.Page() == MENU_PAGE_LADDER && m_menus.State() == MENU_STATE_BLOCK_SCREEN;
    if (m_menus.Page() != MENU_PAGE_FUN_BLOCK && !fromProgram)
        return;
    const int B = BlockScreenBase();
    auto ch = [&](int i) { return GlyphToChar(m_display.Cell(B + i)); };
    // The real glyph must be back before the cells are read, or the cursor's own glyph could be
    // taken for a letter of the element's name or for the page digit.
    if (m_display.CursorInBuffer())
        m_display.RestoreGlyphUnderCursor();
    if (!m_element.HasPages()) {
        // The cursor cell is kept across the rebuild and set again afterwards, so a repaint does
        // not move it.
        const int cursor = m_display.CursorCell();
        if (fromProgram && m_display.Cell(B + 44) == LCD_GLYPH_BLANK && m_display.Cell(B + 45) == LCD_GLYPH_BLANK)
            BuildFunctionBlockScreen('D', 'R', m_element.ShownNumber()); // "DRnn=" in row 2
        else
            BuildFunctionBlockScreen(ch(44), ch(45), m_element.ShownNumber());
        m_display.SetCursorCell(cursor);
    } else {
        auto page = m_display.At(B + 63);
        // The digit is turned here because RefreshFunctionBlockScreen turns it again: 1 becomes 2
        // and then 1, and the same page is drawn with new values.
        page = page == LCD_GLYPH_DIGIT0 + 1 ? LCD_GLYPH_DIGIT0 + 2 : LCD_GLYPH_DIGIT0 + 1;
        RefreshFunctionBlockScreen(m_element.ShownCode() == LK_AR ? LK_AR : LK_PI);
    }
    if (m_display.CursorInBuffer())
        m_display.SaveGlyphUnderCursor();
}

// Steps one glyph of a field held in C: the sign in C[0], five digits in C[1] to C[5]. The field's
// whole value is worked out first, since whether a digit is allowed depends on the others. The
// result goes into C, not onto the LCD.
void CLadderPanel::StepEditDigit(int* C, int i, int up, int isSigned)
{
    if (!C || i < 0 || i > 5)
        return;
    int v = 0;
    for (int k = 1; k <= 5; ++k)
        v = 10 * v + HexDigitValueOr0(GlyphToChar(C[k])) % 10;
    // Any glyph but the blank counts as a minus sign.
    if (C[0] != LCD_GLYPH_BLANK)
        v = -v;
    static const int kWeight[6] = {0, 10000, 1000, 100, 10, 1};
    const int p = kWeight[i];
    const int d = i == 0 ? 0 : std::abs(v) / p % 10;
    // The value with the chosen digit taken out, sign kept: for -12345 and i = 3 the weight is
    // 100, the digit 3 and the rest -12045.
    const int rest = i == 0 ? 0 : v >= 0 ? v - p * d : v + p * d;

    int lo, hi;
    const int B = m_menus.Page() == MENU_PAGE_PARAMETER ? 0 : BlockScreenBase();
    auto at = [&](int r, int c) { return m_display.Cell(B + 16 * r + c); };
    // The second letter of the element's name tells AR from PI. It stands in row 2 of a block
    // screen but in row 0 on the parameter page.
    const bool arScreen =
        m_element.HasPages() && (((m_menus.Page() == MENU_PAGE_LADDER || m_menus.Page() == MENU_PAGE_FUN_BLOCK) &&
                                  GlyphToChar(at(2, 13)) == 'R') ||
                                 (m_menus.Page() == MENU_PAGE_PARAMETER && GlyphToChar(at(0, 13)) == 'R'));
    if (arScreen) {
        // The cursor's place within the picture selects the range: 4 to 9 is the field on row 0,
        // 20 to 25 row 1, 36 to 41 row 2, and the rest falls to the last range.
        const int q = m_display.CursorCell() - B;
        lo = 0, hi = 32767;
        if (at(0, 2) == LCD_GLYPH_DIGIT0 + 1) {
            const int page = at(3, 15);
            if (page == LCD_GLYPH_DIGIT0 + 1) {
                lo = -10000, hi = 20000;
            } else if (page == LCD_GLYPH_DIGIT0 + 2) {
                if (q >= 4 && q <= 9)
                    lo = 0, hi = 20000;
                else if (q >= 20 && q <= 25)
                    lo = 1, hi = 10000;
                else if (q >= 36 && q <= 41)
                    lo = 0, hi = 1000;
                else
                    lo = -10000, hi = 10000;
            }
        }
    } else if (isSigned) {
        lo = -32768, hi = 32767;
    } else {
        lo = 0, hi = 65535;
    }

    if (i == 0) {
        // The sign cell toggles where the range has negative values; it has
        // no step otherwise.
        if (lo < 0)
            C[0] = C[0] == LCD_GLYPH_BLANK ? LCD_GLYPH_VALUE_MINUS : LCD_GLYPH_BLANK;
        return;
    }
    const bool negative = lo < 0 && v < 0;
    auto value = [&](int digit) { return negative ? rest - p * digit : rest + p * digit; };
    int next;
    if (up) {
        // Stepping up past the limit starts again at 0: the first digit of 65535 would make 75535,
        // so it becomes 0.
        next = (d + 1) % 10;
        if (negative ? value(next) < lo : value(next) > hi)
            next = 0;
    } else {
        next = d == 0 ? 9 : d - 1;
        // Stepping down from 0 looks for the highest digit that fits: the first digit of 05535
        // tries 9, 8 and 7 and settles on 6, as 65535 is the limit. In the range 1 .. 10000 the
        // last digit of 00001 finds none and stays 1.
        while (next >= 0 && (value(next) < lo || value(next) > hi))
            --next;
        // No digit fits when the rest alone lies outside the range: the
        // digit stays.
        if (next < 0)
            next = d;
    }
    C[i] = LCD_GLYPH_DIGIT0 + next;
}

void CLadderPanel::SnapCursorToEditableCell()
{
    // Column 13 of the first row in each group of four is left as it is, as is a cursor outside
    // the buffer.
    if (m_display.CursorCell() < 0 || m_display.CursorCell() >= LCD_CELLS || m_display.CursorCell() % 64 == 13)
        return;
    auto editable = [&](int g) { return g != LCD_GLYPH_BLANK && g != LCD_GLYPH_POINT && g < 366; };
    const int start = m_display.CursorCell();
    int cell = start;
    // Toward the middle of the row; a row without such a cell between the
    // cursor and columns 7 and 8 leaves the cursor where it was.
    for (int steps = 0; steps < 16; ++steps) {
        if (editable(m_display.Cell(cell))) {
            m_display.SetCursorCell(cell);
            return;
        }
        // Columns 0 to 7 step right and 8 to 15 step left, so the search stays in its row. From
        // column 12 it goes down to 7 and then swings between 8 and 7 until the step count ends
        // it.
        const int next = cell % 16 <= 7 ? cell + 1 : cell - 1;
        if (next < 0 || next >= LCD_CELLS)
            break;
        cell = next;
    }
    m_display.SetCursorCell(start);
}

void CLadderPanel::StepAnalogValueDigit(int up)
{
    if (m_display.CursorCell() < 0 || m_display.CursorCell() >= LCD_CELLS)
        return;
    const int row = m_display.CursorCell() - m_display.CursorCell() % 16;
    const int c = m_display.CursorCell() % 16;
    // Without a digit in column 6 the field holds no plain number, and the step is handed to
    // StepOperandDigit.
    if (!IsDigitGlyph(m_display.Cell(row + 6))) {
        StepOperandDigit(up);
        return;
    }
    auto digitAt = [&](int col) {
        return IsDigitGlyph(m_display.Cell(row + col)) ? m_display.Cell(row + col) - LCD_GLYPH_DIGIT0 : 0;
    };
    const int k = digitAt(4);
    // Outputs 1 and 3 of the types are current ranges (20.00 mA); a
    // channel digit outside 1 .. 4 takes the voltage range.
    const int type = k >= 1 && k <= 4 ? m_Program.SettingsBlock[5 + k][0] : 0;
    // The limit is in hundredths, to match V below: 2000 is 20.00 and 1000 is 10.00.
    const int M = type == 1 || type == 3 ? 2000 : 1000;
    // Columns 6, 7, 9 and 10 hold the digits; column 8 between them is passed over. In other
    // columns no digit changes.
    if (c == 6 || c == 7 || c == 9 || c == 10) {
        int d[11] = {};
        d[6] = digitAt(6), d[7] = digitAt(7), d[9] = digitAt(9), d[10] = digitAt(10);
        // Adding 9 and taking the remainder steps down without going negative: 0 becomes 9.
        const int stepped = up ? (d[c] + 1) % 10 : (d[c] + 9) % 10;
        d[c] = stepped;
        const int V = 1000 * d[6] + 100 * d[7] + 10 * d[9] + d[10];
        int digit = stepped;
        if (V > M) {
            digit = 0;
            // A step past the limit gives 0, except when the leading digit is stepped down, which
            // wraps to the highest digit that fits. With limit 2000, 00.00 becomes 20.00 but 05.00
            // becomes 15.00; with limit 1000, 00.00 becomes 10.00 and 05.00 stays.
            if (!up && c == 6) {
                const bool restZero = d[7] == 0 && d[9] == 0 && d[10] == 0;
                digit = M == 2000 ? (restZero ? 2 : 1) : (restZero ? 1 : 0);
            }
        }
        m_display.PutGlyph(m_display.CursorCell(), LCD_GLYPH_DIGIT0 + digit);
    }
    // The new digit was written into the cursor's own cell, so it is saved as the glyph beneath;
    // otherwise a later restore would bring back the old digit.
    m_display.SaveGlyphUnderCursor();
}

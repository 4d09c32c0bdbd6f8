// The up and down keys while a parameter of a shown element is edited: the
// field under the cursor changes in the key's direction, inside the range
// the field allows. Nothing reaches the element's record before OK.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "shell/panel/lcdcalendar.h"
#include "ladder/panel/lcdcellclass.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

using namespace elementcells;
using namespace lcdcell;

namespace {

// Cell offset on a 16-column screen: Pos(2, 5) is 37. The cursor's r and c are taken back out with
// p / 16 and p % 16, so the two must keep the same width.
constexpr int Pos(int r, int c) { return 16 * r + c; }

// Linear search of a short list of cells or columns, for cursor positions that do not form one
// continuous range.
bool OneOf(int v, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), v) != set.end();
}

// One step up or down that runs round at the ends of lo..hi. A value already outside the range
// lands on an end as well: with 1 to 12, up from 12 or from 0 gives 1, and down from 1 or from 15
// gives 12. A blank cell that reads as 0 is therefore brought into range by the first key.
int Wrap(int v, int lo, int hi, bool up)
{
    if (up)
        return v >= hi || v < lo ? lo : v + 1;
    return v <= lo || v > hi ? hi : v - 1;
}

// The days of `month` in a year whose last two digits are `year`.
int MonthLength(int year, int month)
{
    // Asks for day 31 and takes what the clamp leaves as the month's length, so April gives 30.
    return LcdClampDayToMonth(year, month, 31);
}

} // namespace

// A parameter of a shown element being stepped by up or down: the cursor
// on the picture from B, and the steps of its kinds of field.
struct ParamValueStep {
    // Held by reference, so a step is built for one key press and must not outlive the panel. The
    // methods below can be const and still write to the display, because only the panel behind
    // this reference changes.
    CLadderPanel& P;
    const int B;
    const bool up;
    const int p, r, c; // the cursor from B, its row and column
    const int code;    // the kind (LK_*) of the element shown
    const bool small;

    // Offsets count from B, not from the display's first cell. The result is a reference to the
    // cell, so assigning to it changes the display. An offset outside the display is pulled to the
    // first or last cell instead of reaching past the buffer.
    CLadderLcdDisplay::CellRef cell(int x) const
    {
        return P.CellAt(std::clamp(B + x, 0, int(CLadderPanel::LCD_CELLS) - 1));
    }
    char ch(int x) const { return CLadderPanel::GlyphToChar(cell(x)); }
    // A blank, letter or point reads as 0. A caller cannot tell that from a real 0 and has to test
    // the cell itself where the difference matters.
    int digit(int x) const { return IsDigit(cell(x)) ? cell(x) - LCD_GLYPH_DIGIT0 : 0; }
    // The steps of the element's operand routines work on the cursor cell.
    void operandDigit() const { P.StepOperandDigit(up ? 1 : 0); }
    void operandLetter() const { P.StepOperandLetter(up ? 1 : 0); }
    void plainDigit(int x) const { cell(x) = LCD_GLYPH_DIGIT0 + Wrap(digit(x), 0, 9, up); }
    // Like plainDigit but over sixteen values: up from F gives 0, down from 0 gives F. A character
    // that is no hex digit counts as 0.
    void hexDigit(int x) const
    {
        const int v = Wrap(HexDigitValueOr0(ch(x)), 0, 15, up);
        cell(x) = CLadderPanel::AsciiGlyph(CLadderPanel::NibbleToHex(BYTE(v)));
    }
    // `last` is the cell of the units digit, and the tens go in the cell before it. Hundreds are
    // dropped, so callers keep the value within 0 to 99.
    void twoDigits(int last, int value) const
    {
        cell(last - 1) = LCD_GLYPH_DIGIT0 + value / 10 % 10;
        cell(last) = LCD_GLYPH_DIGIT0 + value % 10;
    }
    int twoValue(int last) const { return 10 * digit(last - 1) + digit(last); }
    // A mode digit: the value wraps in its range; the flag asks OK to apply
    // the mode, the reset writes the new mode's placeholders.
    void modeDigit(int x, int lo, int hi, char resetKind, bool flag, bool reset) const
    {
        // The digit is written before the reset runs, and the reset gets the new mode as an
        // argument too. With 0 to 8, up from 8 gives mode 0.
        const int v = Wrap(digit(x), lo, hi, up);
        cell(x) = LCD_GLYPH_DIGIT0 + v;
        if (flag)
            P.Menus().SetModeDigitChanged(1);
        if (reset)
            P.ResetBlockScreenForMode(resetKind, v);
    }
    // The six cells of a value field from column 4 of the cursor's row (a
    // point in column 8 left out, the field then running to column 10).
    void editDigit(int isSigned) const
    {
        // With a point in column 8 the six cells are columns 4, 5, 6, 7, 9 and 10; without one
        // they are columns 4 to 9. `at` remembers where each came from, so the stepped cells go
        // back to the same places and the point is left untouched.
        const int row = Pos(r, 0);
        int cells[6], at[6];
        const bool pointed = IsPoint(cell(row + 8));
        for (int i = 0, col = 4; i < 6; ++col) {
            if (pointed && col == 8)
                continue;
            at[i] = row + col;
            cells[i] = cell(row + col);
            ++i;
        }
        int index = -1;
        for (int i = 0; i < 6; ++i)
            if (at[i] == p)
                index = i;
        // The cursor on the point, or on a column outside the six, matches no entry, and the key
        // does nothing.
        if (index < 0)
            return;
        // The step works on a copy of the whole field and not only on the digit under the cursor,
        // so all six cells are written back.
        P.StepEditDigit(cells, index, up ? 1 : 0, isSigned);
        for (int i = 0; i < 6; ++i)
            cell(at[i]) = cells[i];
    }
    // A digit of a five-digit constant that stays at most `limit`.
    void boundedDigit(int firstCol, int limit) const
    {
        // The cursor must stand within the five columns from firstCol, since c - firstCol indexes
        // the weight table. The callers check the column first.
        const int row = Pos(r, 0);
        int value = 0;
        for (int k = 0; k < 5; ++k)
            value = 10 * value + digit(row + firstCol + k);
        static const int kWeight[5] = {10000, 1000, 100, 10, 1};
        const int w = kWeight[c - firstCol];
        const int d = digit(p), rest = value - d * w;
        int next;
        // Up falls to 0 when the next digit would pass 9 or the limit: with a limit of 32767, the
        // first digit of 30000 goes from 3 to 0, because 40000 is too large. Down from 0 looks for
        // the largest digit that fits: 02767 becomes 32767, but 05000 becomes 25000, as 35000
        // would be too large.
        if (up) {
            next = d + 1;
            if (next > 9 || rest + next * w > limit)
                next = 0;
        } else {
            next = d - 1;
            if (next < 0)
                for (next = 9; next > 0 && rest + next * w > limit; --next) {
                }
        }
        cell(p) = LCD_GLYPH_DIGIT0 + next;
    }
};

// Takes the cursor relative to the element screen's base, then lets the handler for the shown kind
// decide what the cell under it means. A kind without a case, or a cell its handler does not know,
// leaves the display unchanged.
void CLadderPanel::StepBlockParameterValue(bool up)
{
    const int B = BlockScreenBase();
    const int p = m_display.CursorCell() - B;
    // The members are filled by position, so this list and the order of the fields in
    // ParamValueStep have to change together.
    ParamValueStep step{*this, B, up, p, p / 16, p % 16, m_element.ShownCode(), m_Program.SmallProgram == 1};
    if (StepTwoLetterValue(step))
        return;
    switch (step.code) {
    case LK_C:
        StepCounterValue(step);
        break;
    case LK_G:
        StepComparatorValue(step);
        break;
    case LK_H:
        if (p == Pos(0, 4)) {
            // Only two values exist, so up and down do the same: 1 becomes 2, and anything else
            // becomes 1.
            step.cell(p) = LCD_GLYPH_DIGIT0 + (step.digit(p) == 1 ? 2 : 1);
            if (!up)
                m_menus.SetModeDigitChanged(1);
        }
        break;
    case LK_L:
        StepDataLinkValue(step);
        break;
    case LK_P:
        // On a small program the P mode digit cannot be stepped at all.
        if (p == Pos(0, 4) && !step.small)
            step.modeDigit(p, 1, 2, 'P', true, true);
        break;
    case LK_R:
        StepClockValue(step);
        break;
    case LK_SHIFT:
        StepShiftValue(step);
        break;
    case LK_T:
        StepTimerValue(step);
        break;
    default:
        break;
    }
}

// The elements labelled with two letters, and a data register; false for
// another element.
bool CLadderPanel::StepTwoLetterValue(ParamValueStep& e)
{
    // A kind handled here returns true even when the cursor stands on a cell that takes no key.
    // That keeps StepBlockParameterValue from going on to its switch; false means only that the
    // kind belongs to another handler.
    const int p = e.p;
    const int r = e.r;
    const int c = e.c;
    const bool up = e.up;
    const int code = e.code;
    // Column 10 tells the two layouts apart: blank means an operand, whose number sits in columns
    // 8 and 9, and anything else is the last digit of a constant.
    if (code == LK_DR) {
        // The data-register display: sign and five digits, or an operand.
        if (IsBlank(e.cell(Pos(2, 10)))) {
            if (p == Pos(2, 8) || p == Pos(2, 9))
                e.operandDigit();
        } else if (p >= Pos(2, 5) && p <= Pos(2, 10)) {
            // The sign and the five digits are stepped as one value.
            constexpr int kValueCells = 6;
            int cells[kValueCells];
            for (int k = 0; k < kValueCells; ++k)
                cells[k] = e.cell(Pos(2, 5) + k);
            // Index 0 is the sign cell and 1 to 5 are the digits, so the cursor on column 7 passes
            // index 2. Whether the value is treated as signed follows the program's SignedData
            // setting.
            StepEditDigit(cells, p - Pos(2, 5), up ? 1 : 0, m_Program.SignedData == 1);
            for (int k = 0; k < kValueCells; ++k)
                e.cell(Pos(2, 5) + k) = cells[k];
        }
        return true;
    }
    if (code == LK_AR) {
        if (p == Pos(0, 2)) {
            e.cell(p) = LCD_GLYPH_DIGIT0 + (e.digit(p) == 1 ? 2 : 1);
            if (up)
                m_menus.SetModeDigitChanged(1);
            ResetBlockScreenForMode('A', e.digit(p));
        } else if (c >= 4 && c <= 10 && !(c >= 7 && c <= 8 && IsBlank(e.cell(Pos(r, 9))))) {
            // A blank column 9 marks an operand in this row. Columns 7 and 8 are then kept out of
            // this branch, so that the next one can step them as the operand's number.
            e.editDigit(1);
        } else if ((c == 7 || c == 8) && IsBlank(e.cell(Pos(r, 9)))) {
            e.operandDigit();
        } else if (p == Pos(1, 0) || p == Pos(2, 0)) {
            e.operandLetter();
        } else if (OneOf(p, {Pos(1, 1), Pos(1, 2), Pos(2, 1), Pos(2, 2)}) && e.ch(p) != 'w') {
            // A 'w' in the cell is not part of a number, so the key passes over it.
            e.operandDigit();
        }
        return true;
    }
    if (code == LK_PI || code == LK_MX) {
        if (p == Pos(0, 2)) {
            e.cell(p) = LCD_GLYPH_DIGIT0 + Wrap(e.digit(p), 0, 3, up);
        } else if ((c == 7 || c == 8) && IsBlank(e.cell(Pos(r, 9)))) {
            // Tested before the value field below, because columns 7 and 8 lie inside columns 4 to
            // 10 and would otherwise be stepped as digits of a constant.
            e.operandDigit();
        } else if (c >= 4 && c <= 10) {
            // The digit in the last cell of the screen is the page number. Fields on the second PI
            // page are stepped as unsigned; those on the first page, and those of MX, carry a
            // sign.
            const bool secondPage = code == LK_PI && e.ch(Pos(3, 15)) == '2';
            e.editDigit(secondPage ? 0 : 1);
        } else if (p == Pos(1, 0) || p == Pos(2, 0)) {
            e.operandLetter();
        } else if (OneOf(p, {Pos(1, 1), Pos(1, 2), Pos(2, 1), Pos(2, 2)}) && e.ch(p) != 'w') {
            e.operandDigit();
        }
        return true;
    }
    if (code == LK_AS || code == LK_MD) {
        if (r >= 1 && c == 4) {
            // The sign has two states, so either key swaps blank and minus. The digits beside it
            // are bounded on their own, without regard to the sign.
            e.cell(p) = IsBlank(e.cell(p)) ? LCD_GLYPH_VALUE_MINUS : LCD_GLYPH_BLANK;
        } else if (r >= 1 && c >= 5 && c <= 9) {
            // A filled column 9 means a five-digit constant, held to 32767. When it is blank the
            // row shows an operand, and only columns 7 and 8 take the key.
            if (!IsBlank(e.cell(Pos(r, 9))))
                e.boundedDigit(5, 32767);
            else if (c == 7 || c == 8)
                e.operandDigit();
        } else if (p == Pos(1, 13) || p == Pos(1, 14)) {
            e.operandDigit();
        }
        return true;
    }
    if (code == LK_MU) {
        // The mode runs from 1 to 5 and is flagged for OK, but no reset is asked for, so the other
        // fields on the screen keep what they show.
        if (p == Pos(0, 4))
            e.modeDigit(p, 1, 5, 'U', true, false);
        else if (p == Pos(1, 7))
            e.plainDigit(p);
        else if (p == Pos(1, 8))
            e.hexDigit(p);
        else if (p >= Pos(2, 5) && p <= Pos(2, 8) && e.ch(Pos(2, 5)) != 'D')
            e.hexDigit(p);
        else if ((p == Pos(2, 7) || p == Pos(2, 8)) && e.ch(Pos(2, 5)) == 'D')
            e.operandDigit();
        else if (p == Pos(3, 7) || p == Pos(3, 8))
            e.operandDigit();
        return true;
    }
    return false;
}


// A counter: mode, inputs, count direction and presets.
void CLadderPanel::StepCounterValue(ParamValueStep& e)
{
    const int p = e.p;
    const int r = e.r;
    const int c = e.c;
    // Read before any cell changes. The mode decides which cells are fields: in modes 7 and 8 the
    // cell at row 1, column 2 is a choice of 1 or 2 and the letter at the start of that row is not
    // stepped, and mode 8 has no input in row 3.
    const int m = e.digit(Pos(0, 4));
    if (p == Pos(0, 4)) {
        e.modeDigit(p, 0, 8, 'C', true, true);
    } else if ((p == Pos(1, 0) && m != 7 && m != 8) || (p == Pos(3, 0) && m != 8)) {
        e.operandLetter();
    } else if (p == Pos(1, 2) && (m == 7 || m == 8)) {
        e.cell(p) = LCD_GLYPH_DIGIT0 + (e.digit(p) == 1 ? 2 : 1);
    } else if ((p == Pos(1, 1) || p == Pos(1, 2)) && e.ch(Pos(1, 0)) != 'L') {
        // An input whose letter is L keeps its number; the digits beside it do not react.
        e.operandDigit();
    } else if ((p == Pos(3, 1) || p == Pos(3, 2)) && m != 8 && e.ch(Pos(3, 0)) != 'L') {
        e.operandDigit();
    } else if (r >= 1 && c >= 5 && c <= (r == 1 ? 9 : 10)) {
        // A digit in column 5 means the row holds a constant, stepped digit by digit with the
        // point left out. Otherwise it is an operand, with its number in columns 7 and 8.
        if (IsDigit(e.cell(Pos(r, 5)))) {
            if (!IsPoint(e.cell(p)))
                e.plainDigit(p);
        } else if (c == 7 || c == 8) {
            e.operandDigit();
        }
    }
}


// A comparator: mode, inputs and compare value.
void CLadderPanel::StepComparatorValue(ParamValueStep& e)
{
    const int p = e.p;
    const int r = e.r;
    const int c = e.c;
    const bool small = e.small;
    if (p == Pos(0, 4)) {
        // A small program has modes 0 to 5, others 0 to 7.
        e.modeDigit(p, 0, small ? 5 : 7, 'G', true, true);
    } else if (OneOf(p, {Pos(1, 5), Pos(1, 6), Pos(2, 5), Pos(2, 6)}) && IsDigit(e.cell(p))) {
        e.plainDigit(p);
    } else if ((r == 1 || r == 2) && (c == 8 || c == 9) && IsDigit(e.cell(Pos(r, 5)))) {
        // Column 8 is a digit in both layouts, so column 5 decides. With a digit there, columns 8
        // and 9 belong to a constant; without one, columns 7 and 8 are an operand's number.
        e.plainDigit(p);
    } else if ((r == 1 || r == 2) && (c == 7 || c == 8) && !IsDigit(e.cell(Pos(r, 5)))) {
        e.operandDigit();
    } else if (r == 3) {
        if (IsDigit(e.cell(Pos(3, 5))) && OneOf(c, {5, 6, 8, 9}))
            e.plainDigit(p);
        else if ((IsDigit(e.cell(Pos(3, 5))) && c == 7) || (!IsDigit(e.cell(Pos(3, 5))) && (c == 7 || c == 8)))
            e.operandDigit();
    }
}


// L: mode, the first operand, the count and the first word.
void CLadderPanel::StepDataLinkValue(ParamValueStep& e)
{
    const int p = e.p;
    const bool up = e.up;
    const bool small = e.small;
    if (p == Pos(0, 4)) {
        e.modeDigit(p, 1, 2, 'L', true, true);
    } else if (p == Pos(1, 4)) {
        static const char kRing[] = "INMYQX";
        const char* at = std::find(kRing, kRing + 6, e.ch(p));
        int i = at == kRing + 6 ? 0 : int(at - kRing);
        do
            i = (i + (up ? 1 : 5)) % 6;
        while (small && kRing[i] == 'N');
        e.cell(p) = AsciiGlyph(kRing[i]);
        // A new letter goes back to start number 01, since the old start may lie beyond the new
        // letter's last number.
        e.cell(Pos(1, 5)) = LCD_GLYPH_DIGIT0;
        e.cell(Pos(1, 6)) = LCD_GLYPH_DIGIT0 + 1;
        e.cell(Pos(1, 9)) = e.cell(Pos(1, 2));
    } else if (p == Pos(1, 2)) {
        const char letter = e.ch(Pos(1, 4));
        const int start = 16 * HexDigitValueOr0(e.ch(Pos(1, 5))) + HexDigitValueOr0(e.ch(Pos(1, 6)));
        const int lastOf = letter == 'Q' ? 9 : (letter == 'M' || letter == 'N') ? (small ? 16 : 64) : 13;
        const int limit = std::clamp(lastOf - start, 1, 8);
        const int count = Wrap(e.digit(p), 1, limit, up);
        e.cell(p) = LCD_GLYPH_DIGIT0 + count;
        char end[4];
        // Start and end numbers are shown as two hex digits. The mask holds the text to two
        // characters, which fits the buffer with its terminator.
        std::snprintf(end, sizeof end, "%.2X", (start + count - 1) & 0xFF);
        e.cell(Pos(1, 8)) = AsciiGlyph(end[0]), e.cell(Pos(1, 9)) = AsciiGlyph(end[1]);
    } else if ((p == Pos(1, 5) && (e.ch(Pos(1, 4)) == 'M' || e.ch(Pos(1, 4)) == 'N')) || p == Pos(1, 6)) {
        // The start number: the high digit in steps of 16, the low one by
        // one, back to 1 when the range would pass the letter's last.
        const char letter = e.ch(Pos(1, 4));
        const int start = 16 * HexDigitValueOr0(e.ch(Pos(1, 5))) + HexDigitValueOr0(e.ch(Pos(1, 6)));
        const int lastOf = letter == 'Q' ? 9 : (letter == 'M' || letter == 'N') ? (small ? 16 : 64) : 13;
        const int count = std::max(e.digit(Pos(1, 2)), 1);
        const int step = p == Pos(1, 5) ? 16 : 1;
        int next = up ? start + step : start - step;
        // Down stops at 1 instead of running round to the top. Upward, Q with start 5 and count 4
        // would reach 6 + 4 = 10, past 9, so it returns to 1. The end is then rewritten from the
        // new start.
        if (next < 1 || next + count > lastOf)
            next = 1;
        char text[8];
        std::snprintf(text, sizeof text, "%.2X", next & 0xFF);
        e.cell(Pos(1, 5)) = AsciiGlyph(text[0]), e.cell(Pos(1, 6)) = AsciiGlyph(text[1]);
        std::snprintf(text, sizeof text, "%.2X", (next + count - 1) & 0xFF);
        e.cell(Pos(1, 8)) = AsciiGlyph(text[0]), e.cell(Pos(1, 9)) = AsciiGlyph(text[1]);
    } else if (p == Pos(3, 6)) {
        // The first register moves in blocks of eight: 1, 9, 17 and so on up to 57, running round
        // at both ends. The last register follows from the count, so up from 9 with a count of 4
        // shows 17 to 20; even 57 with a count of 8 ends at 64.
        const int firstRegister = 10 * e.digit(Pos(3, 5)) + e.digit(Pos(3, 6));
        int next = up ? firstRegister + 8 : firstRegister - 8;
        if (next > 57)
            next = 1;
        if (next < 1)
            next = 57;
        e.twoDigits(Pos(3, 6), next);
        e.twoDigits(Pos(3, 9), next + std::max(e.digit(Pos(1, 2)), 1) - 1);
    }
}


// A clock switch: mode, days, times and dates.
void CLadderPanel::StepClockValue(ParamValueStep& e)
{
    const int B = e.B;
    const int p = e.p;
    const bool up = e.up;
    const int m = e.digit(Pos(1, 2));
    if (p == Pos(1, 2)) {
        e.modeDigit(p, 0, 4, 'R', true, true);
    } else if (p == Pos(2, 6) || p == Pos(3, 6)) {
        // Rows 2 and 3 share their cells between two meanings: in mode 3 this is a month with its
        // day three columns on, in the other modes an hour with its minute there.
        if (m == 3) {
            const int month = Wrap(e.twoValue(p), 1, 12, up);
            e.twoDigits(p, month);
            const int yearAt = p == Pos(2, 6) ? Pos(0, 4) : Pos(0, 7);
            const int year = e.twoValue(yearAt);
            const int day = e.twoValue(p + 3);
            // A shorter month lowers the day at once, so 31 March stepped up shows 30 April and
            // not a day that does not exist.
            if (day > MonthLength(year, month))
                e.twoDigits(p + 3, MonthLength(year, month));
        } else {
            e.twoDigits(p, Wrap(e.twoValue(p), 0, 23, up));
        }
    } else if (p == Pos(2, 9) || p == Pos(3, 9)) {
        if (m == 3) {
            const int yearAt = p == Pos(2, 9) ? Pos(0, 4) : Pos(0, 7);
            e.twoDigits(p, Wrap(e.twoValue(p), 1, MonthLength(e.twoValue(yearAt), e.twoValue(p - 3)), up));
        } else {
            e.twoDigits(p, Wrap(e.twoValue(p), 0, 59, up));
        }
    } else if ((p == Pos(0, 6) || p == Pos(0, 9)) && (m == 1 || m == 2 || m == 4)) {
        // The weekday fills two cells, with the cursor on the second, and is stepped as a number
        // from 0 to 6. The two weekday helpers take display cells, so B has to be added here,
        // unlike in the calls through `e`.
        const int w = Wrap(ReadLcdWeekday(B + p - 1, B + p), 0, 6, up);
        PutLcdWeekday(w, B + p - 1, B + p);
    } else if (m == 3 && OneOf(p, {Pos(0, 5), Pos(0, 6), Pos(0, 8), Pos(0, 9)})) {
        e.plainDigit(p);
    }
}


// A shift register: bits, input and the first output.
void CLadderPanel::StepShiftValue(ParamValueStep& e)
{
    const int B = e.B;
    const int p = e.p;
    const bool up = e.up;
    static const char kLetters[] = "QNMY";
    const char letter = e.ch(Pos(2, 8));
    // `limit` is one past the letter's last number and bounds the count; `lastNumber` is the last
    // number itself and bounds the range's end. The two tables must stay one apart.
    const int limit = letter == 'Q' ? 9 : letter == 'Y' ? 13 : 64;
    const int lastNumber = letter == 'Q' ? 8 : letter == 'Y' ? 12 : 63;
    auto writeEnd = [&](int start, int count) {
        char end[4];
        std::snprintf(end, sizeof end, "%.2X", (start + count - 1) & 0xFF);
        e.cell(Pos(2, 9)) = AsciiGlyph(end[0]), e.cell(Pos(2, 10)) = AsciiGlyph(end[1]);
    };
    // Reads the display on every call, so a use after the start digits were changed sees the new
    // number.
    auto start = [&] { return 16 * HexDigitValueOr0(e.ch(Pos(2, 5))) + HexDigitValueOr0(e.ch(Pos(2, 6))); };
    if (p == Pos(2, 4)) {
        const char* at = std::find(kLetters, kLetters + 4, e.ch(p));
        const int i = ((at == kLetters + 4 ? 0 : int(at - kLetters)) + (up ? 1 : 3)) % 4;
        e.cell(p) = AsciiGlyph(kLetters[i]);
        // A new letter starts again at 01. With a start of 1 the end equals the count, 1 + count -
        // 1, so the count's digit is simply copied behind a 0.
        PutLcdText(B + Pos(2, 5), "01");
        e.cell(Pos(2, 8)) = e.cell(p);
        e.cell(Pos(2, 9)) = LCD_GLYPH_DIGIT0;
        e.cell(Pos(2, 10)) = e.cell(Pos(1, 2));
    } else if (p == Pos(1, 2)) {
        // From Q06 only 9 - 6 = 3 bits are left, so the count runs 1 to 3.
        const int count = Wrap(e.digit(p), 1, std::clamp(limit - start(), 1, 8), up);
        e.cell(p) = LCD_GLYPH_DIGIT0 + count;
        writeEnd(start(), count);
    } else if (p == Pos(2, 5) || p == Pos(2, 6)) {
        e.operandDigit();
        // Checked after the digit has moved: Y with start 0A and 4 bits would end at 13, past 12,
        // so the start returns to 01 and the end is written as 04. The end must be written last,
        // from whichever start remains.
        if (start() + e.digit(Pos(1, 2)) - 1 > lastNumber)
            PutLcdText(B + Pos(2, 5), "01");
        writeEnd(start(), e.digit(Pos(1, 2)));
    } else if (p == Pos(2, 0)) {
        e.operandLetter();
    } else if ((p == Pos(2, 1) || p == Pos(2, 2)) && e.ch(Pos(2, 2)) != 'w') {
        e.operandDigit();
    }
}


// A timer: mode, time base, preset and input.
void CLadderPanel::StepTimerValue(ParamValueStep& e)
{
    const int B = e.B;
    const int p = e.p;
    const bool up = e.up;
    if (p == Pos(0, 4)) {
        e.modeDigit(p, 0, 6, 'T', true, true);
    } else if (p == Pos(1, 2)) {
        const int timeBase = Wrap(e.digit(p), 1, 4, up);
        e.cell(p) = LCD_GLYPH_DIGIT0 + timeBase;
        const int n = 16 * HexDigitValueOr0(e.ch(Pos(2, 14))) + HexDigitValueOr0(e.ch(Pos(2, 15)));
        // The preset is taken from the timer's stored record and not from the screen. Digits
        // stepped but not yet confirmed with OK are therefore replaced when the time base changes.
        const BYTE* rec = ElementRecord(m_Program.Params, PT_T, n);
        const CString t = ParamText(rec + REC_T_PRESET, 4, 1);
        // The field is cleared first because the new text can be shorter than the old one, which
        // would leave an old digit or point behind.
        for (int x = Pos(2, 4); x <= Pos(2, 8); ++x)
            e.cell(x) = LCD_GLYPH_BLANK;
        // Four characters starting with a digit are a constant: time bases 1 and 2 place a point
        // in it, 3 and 4 show it without one. Any other text keeps only its last three characters.
        if (t.GetLength() == 4 && t[0] >= '0' && t[0] <= '9' && timeBase <= 2)
            PlacePointed(B + Pos(2, 4), t, timeBase == 1 ? 2 : 3);
        else if (t.GetLength() == 4 && t[0] >= '0' && t[0] <= '9')
            PutCellText(B + Pos(2, 4), t);
        else
            PutCellText(B + Pos(2, 4), t.Right(3));
        PutLcdText(B + Pos(2, 9), timeBase == 4 ? "Min" : "Sec");
    } else if (p >= Pos(2, 4) && p <= Pos(2, 8)) {
        // A digit in column 4 marks a constant, whose point is passed over. Otherwise only columns
        // 6 and 7, the operand's number, take the key.
        if (IsDigit(e.cell(Pos(2, 4)))) {
            if (!IsPoint(e.cell(p)))
                e.plainDigit(p);
        } else if (p == Pos(2, 6) || p == Pos(2, 7)) {
            e.operandDigit();
        }
    } else if (p == Pos(3, 0)) {
        e.operandLetter();
    } else if ((p == Pos(3, 1) || p == Pos(3, 2)) && e.ch(Pos(3, 2)) != 'w') {
        e.operandDigit();
    }
}

// The same stepping for the parameter page, which is addressed from the display's first cell and
// not from the element screen's base. The element is identified by cells 12 to 15: two characters
// for the kind and two hex digits for the number. Constants of C and G start in column 4 here, not
// in column 5 as in StepCounterValue and StepComparatorValue, so the column tests cannot be copied
// from one to the other.
void CLadderPanel::StepParamPageValue(bool up)
{
    auto cell = [&](int x) { return m_display.Cell(std::clamp(x, 0, 63)); };
    auto setCell = [&](int x, int glyph) { m_display.PutGlyph(std::clamp(x, 0, 63), glyph); };
    auto ch = [&](int x) { return GlyphToChar(cell(x)); };
    auto digit = [&](int x) { return IsDigit(cell(x)) ? cell(x) - LCD_GLYPH_DIGIT0 : 0; };
    const int p = m_display.CursorCell(), r = p / 16, c = p % 16;
    const char first = ch(12), kind = ch(13);
    const int n = 16 * HexDigitValueOr0(ch(14)) + HexDigitValueOr0(ch(15));
    const ElementKind ek = ElementKindOf(first, kind);
    // The mode comes from the upper half of the record's mode byte, so the clock fields below
    // follow the stored mode. This routine steps no mode digit.
    const int mode = ElementRecord(m_Program.Params, ek.Table, n)[REC_MODE] >> 4;
    auto operandDigit = [&] { StepOperandDigit(up ? 1 : 0); };
    auto plainDigit = [&](int x) { setCell(x, LCD_GLYPH_DIGIT0 + Wrap(digit(x), 0, 9, up)); };
    auto twoValue = [&](int last) { return 10 * digit(last - 1) + digit(last); };
    auto twoDigits = [&](int last, int v) {
        setCell(last - 1, LCD_GLYPH_DIGIT0 + v / 10 % 10);
        setCell(last, LCD_GLYPH_DIGIT0 + v % 10);
    };
    // Works as ParamValueStep::editDigit does: six cells from column 4, leaving out a point in
    // column 8, stepped as a copy and written back. A cursor on none of them changes nothing.
    auto editDigit = [&](int isSigned) {
        const int row = 16 * r;
        int cells[6], at[6];
        const bool pointed = IsPoint(cell(row + 8));
        for (int i = 0, col = 4; i < 6; ++col) {
            if (pointed && col == 8)
                continue;
            at[i] = row + col, cells[i] = cell(row + col), ++i;
        }
        for (int i = 0; i < 6; ++i)
            if (at[i] == p) {
                StepEditDigit(cells, i, up ? 1 : 0, isSigned);
                for (int k = 0; k < 6; ++k)
                    setCell(at[k], cells[k]);
                return;
            }
    };
    switch (ek.Code) {
    case LK_C:
        if (r >= 1 && c >= 4 && c <= (r == 1 ? 8 : 9)) {
            if (IsDigit(cell(16 * r + 4))) {
                if (!IsPoint(cell(p)))
                    plainDigit(p);
            } else if (c == 6 || c == 7) {
                operandDigit();
            }
        }
        break;
    case LK_AS:
    case LK_MD:
        if (r >= 1 && c == 4) {
            setCell(p, IsBlank(cell(p)) ? LCD_GLYPH_VALUE_MINUS : LCD_GLYPH_BLANK);
        } else if (r >= 1 && c >= 5 && c <= 9) {
            if (IsBlank(cell(16 * r + 9))) {
                if (c == 7 || c == 8)
                    operandDigit();
            } else {
                // The same rule as boundedDigit with a limit of 32767: up on the hundreds of 32767
                // would give 32867, so that digit falls to 0 and the value becomes 32067.
                int value = 0;
                for (int k = 5; k <= 9; ++k)
                    value = 10 * value + digit(16 * r + k);
                static const int kWeight[5] = {10000, 1000, 100, 10, 1};
                const int w = kWeight[c - 5], d = digit(p), rest = value - d * w;
                int next = up ? d + 1 : d - 1;
                if (up && (next > 9 || rest + next * w > 32767))
                    next = 0;
                if (!up && next < 0)
                    for (next = 9; next > 0 && rest + next * w > 32767; --next) {
                    }
                setCell(p, LCD_GLYPH_DIGIT0 + next);
            }
        }
        break;
    case LK_G:
        // In a constant the digits are columns 4, 5, 7 and 8; an operand's number is in columns 6
        // and 7. Column 7 occurs in both, so the test of column 4 has to stay in each branch.
        if (OneOf(p, {Pos(1, 4), Pos(1, 5), Pos(2, 4), Pos(2, 5)}) && IsDigit(cell(p)))
            plainDigit(p);
        else if ((r == 1 || r == 2) && (c == 7 || c == 8) && IsDigit(cell(16 * r + 4)))
            plainDigit(p);
        else if ((r == 1 || r == 2) && (c == 6 || c == 7) && !IsDigit(cell(16 * r + 4)))
            operandDigit();
        else if (r == 3 && IsDigit(cell(Pos(3, 4))) && IsDigit(cell(p)))
            plainDigit(p);
        else if (r == 3 && !IsDigit(cell(Pos(3, 4))) && (c == 6 || c == 7))
            operandDigit();
        break;
    case LK_PI:
        // The choice at the end of row 1 runs 0 to 3. For the other fields the page digit in cell
        // 63 decides the sign: signed on page 1, unsigned otherwise.
        if (p == Pos(1, 15))
            setCell(p, LCD_GLYPH_DIGIT0 + Wrap(digit(p), 0, 3, up));
        else if (r >= 1 && c >= 4 && c <= 10)
            editDigit(ch(63) == '1' ? 1 : 0);
        break;
    case LK_AR:
    case LK_MX:
        if (c >= 4 && c <= 10 && p != 13)
            editDigit(1);
        break;
    case LK_R:
        if (mode == 3) {
            if ((r == 2 || r == 3) && (c == 4 || c == 5)) {
                plainDigit(p);
            } else if ((r == 2 || r == 3) && c == 8) {
                twoDigits(p, Wrap(twoValue(p), 1, 12, up));
            } else if ((r == 2 || r == 3) && c == 11) {
                const int year = 10 * digit(Pos(0, 4)) + digit(Pos(0, 5));
                twoDigits(p, Wrap(twoValue(p), 1, MonthLength(year, twoValue(p - 3)), up));
            }
        } else if (mode == 4) {
            // Weekday, hour and two fields of 0 to 59 share row 3. Each reacts only with the
            // cursor on its second cell, and is stepped as a whole: 59 goes up to 00.
            if (p == Pos(3, 3))
                PutLcdWeekday(Wrap(ReadLcdWeekday(p - 1, p), 0, 6, up), p - 1, p);
            else if (p == Pos(3, 6))
                twoDigits(p, Wrap(twoValue(p), 0, 23, up));
            else if (p == Pos(3, 9) || p == Pos(3, 12))
                twoDigits(p, Wrap(twoValue(p), 0, 59, up));
        }
        break;
    case LK_T:
        if ((r == 2 || r == 3) && c >= 4 && c <= 8) {
            if (IsDigit(cell(16 * r + 4))) {
                if (!IsPoint(cell(p)))
                    plainDigit(p);
            } else if (p == Pos(2, 6) || p == Pos(2, 7)) {
                operandDigit();
            }
        }
        break;
    case LK_MU:
        // The first digit stops at 7 and the second is a hex digit, so the pair covers 00 to 7F.
        if (p == Pos(1, 4)) {
            setCell(p, LCD_GLYPH_DIGIT0 + Wrap(digit(p), 0, 7, up));
        } else if (p == Pos(1, 5) || (p >= Pos(2, 4) && p <= Pos(2, 7) && ch(Pos(2, 5)) != 'R')) {
            // An R in row 2, column 5 marks a register, as R is no hex digit. Without it the four
            // cells are hex digits; with it only columns 6 and 7 are stepped, as the register's
            // number.
            const int v = Wrap(HexDigitValueOr0(ch(p)), 0, 15, up);
            setCell(p, AsciiGlyph(NibbleToHex(BYTE(v))));
        } else if ((p == Pos(2, 6) || p == Pos(2, 7)) || p == Pos(3, 6) || p == Pos(3, 7)) {
            operandDigit();
        }
        break;
    default:
        break;
    }
}

// The up and down keys and the select key on the parameter screens of the
// clock, the data register and the analog function blocks: moving the cursor
// between the fields, stepping the value or source under it, and the commit
// of the edited field into the block.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <cstdio>
#include <type_traits>

namespace {

// Steps v by one inside lo..hi and wraps at the ends: with 0..23, up from 23 gives 0 and down from
// 0 gives 23. A value already outside the range enters at an end, so 45 becomes 0 going up and 23
// going down.
int Cycle(int v, int lo, int hi, int up)
{
    if (up)
        return v >= hi || v < lo ? lo : v + 1;
    return v <= lo || v > hi ? hi : v - 1;
}

} // namespace

// `cell` is the ones digit and the tens digit stands in the cell before it, which is why cell 0 is
// refused. Callers take -1 as "does not read whole".
int CFrontPanel::ReadTwoDigitsEndingAt(int cell) const
{
    if (cell < 1 || cell >= 64 || !IsDigitGlyph(m_lcd.Cell(cell - 1)) || !IsDigitGlyph(m_lcd.Cell(cell)))
        return -1;
    return 10 * (m_lcd.Cell(cell - 1) - GLYPH_ZERO) + m_lcd.Cell(cell) - GLYPH_ZERO;
}

// Negative values are written as 00 and larger ones keep their last two digits, so 107 shows as
// 07. Both digits are written, with a leading zero.
void CFrontPanel::PutTwoDigitsEndingAt(int cell, int value)
{
    if (cell < 1 || cell >= 64)
        return;
    value = value < 0 ? 0 : value % 100;
    m_lcd.SetCell(cell - 1, GLYPH_ZERO + value / 10);
    m_lcd.SetCell(cell, GLYPH_ZERO + value % 10);
}

// Matches the two glyphs ending at `cell` with the first two letters of each weekday text. The
// result 0..6 is the index GetWeekdayText takes, and -1 means none fits.
int CFrontPanel::ReadWeekdayText(int cell) const
{
    if (cell < 1 || cell >= 64)
        return -1;
    for (int w = 0; w < 7; ++w) {
        const CString t = GetWeekdayText(w);
        if (m_lcd.Cell(cell - 1) == CharToGlyph(t[0]) && m_lcd.Cell(cell) == CharToGlyph(t[1]))
            return w;
    }
    return -1;
}

// Joins the digits of cells a..b, skipping `point`, into a whole number; the caller does the
// scaling. "12.34" in cells 37..41 with the point in 39 gives 1234. A `point` of -1 skips nothing.
// After a false return `value` may hold the first few digits, so it must not be used.
bool CFrontPanel::ReadLcdDigits(const int* cells, int a, int b, int point, double& value)
{
    value = 0;
    for (int c = a; c <= b; ++c) {
        if (c == point)
            continue;
        if (c < 0 || c >= 64 || !IsDigitGlyph(cells[c]))
            return false;
        value = value * 10 + (cells[c] - GLYPH_ZERO);
    }
    return true;
}

// A glyph other than blank in the sign cell makes the number negative. `value` is written only
// when all the digits read, so a caller's old number survives a failed read.
bool CFrontPanel::ReadSignedField(int signCell, int a, int b, int& value) const
{
    double v = 0;
    if (!ReadLcdDigits(m_lcd.Cells(), a, b, -1, v))
        return false;
    value = m_lcd.Cell(signCell) != LCD_GLYPH_BLANK ? -int(v) : int(v);
    return true;
}

// Clears the source named at the pin and takes its connection out of the diagram, so that a typed
// number replaces a linked source. Without a diagram or a block it does nothing.
void CFrontPanel::UnlinkParameterPin(CItemBase* block, int pin)
{
    CDiagramModel* diagram = Doc.PanelEditDiagram();
    if (!diagram || !block)
        return;
    ClearPinSource(block->m_strName, pin);
    diagram->DisconnectPin(block, pin, 0);
}

// ---------------------------------------------------------------- moving the cursor

void CFrontPanel::MoveFunctionBlockCursor(int up)
{
    // A cell number is 16 * row + column over four rows. `n` starts as the current cell, so a
    // position that no branch handles leaves the cursor where it is.
    const int c = m_lcd.Cursor();
    const int row = c / 16;
    const int type = m_blockScreens.Block()->m_nType;
    // When FromKeypad() holds, the cursor wraps among the value fields and goes to cell n;
    // otherwise it leaves them for cell 0.
    auto K = [&](int n) { return m_blockScreens.FromKeypad() ? n : 0; };
    // The screen is rebuilt for the other page here, while the cursor is set only at the end of
    // the method. `c` and `row` still describe the page on which the key was pressed.
    auto pageSwitch = [&]() {
        if (m_blockScreens.Page() != 1 && m_blockScreens.Page() != 2)
            return;
        m_blockScreens.SetPage(m_blockScreens.Page() == 1 ? 2 : 1);
        BuildFunctionBlockScreen(m_blockScreens.Block(), -1, -1);
    };
    // Read before a page switch can rebuild the screen, so it tells about the old page. The test
    // at the end reads cell 0 again because it needs the new one.
    const bool nameIsB = m_lcd.Cell(0) == GLYPH_B;
    int n = c;
    bool snap = false, switchedDown = false;
    switch (type) {
    case TYPE_RTC: {
        const int mode = m_blockScreens.Block()->GetMode();
        // The two times stand in rows 2 and 3 in the same columns, with the cursor on the last
        // cell of each part: 37, 40, 43 and 53, 56, 59. A step of 16 therefore keeps the part,
        // such as minute 43 to minute 59.
        if (mode == 0 || mode == 1) {
            if (up) n = c == 0 ? 53 : row == 3 ? c - 16 : row == 2 ? K(53) : c;
            else n = c == 0 ? 37 : (c == 37 || c == 40 || c == 43) ? c + 16 : K(37);
        } else if (mode == 2) {
            if (up) n = c == 0 ? 52 : row == 3 ? c - 16 : row == 2 ? K(52) : c;
            else n = c == 0 ? 36 : (c == 36 || c == 37 || c == 40 || c == 43) ? c + 16 : K(36);
        } else if (mode == 3) {
            // The weekday's last cell in row 3, where the screen shows it.
            n = c == 0 ? 50 : K(50);
        }
        break;
    }
    // There is one field, so both keys switch between it and cell 0.
    case TYPE_DR:
        n = c == 0 ? 42 : 0;
        break;
    case TYPE_AS:
    case TYPE_MD:
        // Values stand in rows 1 to 3. A move of 16 keeps the column, which may hold no digit in
        // the new row, hence the snap afterwards.
        if (up) n = c == 0 ? 53 : row == 1 ? K(53) : (row == 2 || row == 3) ? c - 16 : c;
        else n = c == 0 ? 21 : (row == 1 || row == 2) ? c + 16 : row == 3 ? K(21) : c;
        snap = true;
        break;
    case TYPE_PID:
    case TYPE_MX:
        // Up from cell 0 enters the other page at its last field: row 3 for TYPE_PID (53), row 2
        // for TYPE_MX (37), which has one value row fewer.
        if (up) {
            if (c == 0) {
                pageSwitch();
                n = type == TYPE_PID ? 53 : 37;
            } else if (row == 1) {
                n = type == TYPE_MX ? K(37) : m_blockScreens.FromKeypad() ? 53 : nameIsB ? 0 : c;
            } else if (row == 2 || (row == 3 && type == TYPE_PID)) {
                n = c - 16;
            }
        } else {
            // Cell 31 is a single digit at the end of row 1 with no field below it, so down goes
            // to the start of row 2's value instead of to cell 47.
            if (c == 0) n = 21;
            else if (c == 31) n = 37;
            else if (row == 1 || (row == 2 && type == TYPE_PID)) n = c + 16;
            else if (m_blockScreens.FromKeypad())
                n = 21;
            else {
                // Below the last row the other page begins, entered at cell 0.
                pageSwitch();
                n = 0;
            }
        }
        snap = true;
        break;
    case TYPE_AR: {
        // Page 2 can have a value in row 0 instead of the block name. That is why up from row 1
        // there goes to cell 0 only when the name is shown, and otherwise to the same column of
        // row 0.
        const int page = ShownParameterPage();
        if (up) {
            if (page == 1) {
                if (c == 0) { pageSwitch(); n = 53; }
                else if (row == 1) n = 0;
                else if (row >= 2) n = c - 16;
            } else {
                if (row == 0) { pageSwitch(); n = 53; }
                else if (row == 1) n = nameIsB ? 0 : c - 16;
                else n = c - 16;
            }
        } else {
            if (c == 0) n = 21;
            else if (page == 1 && c == 31) n = 37;
            else if (row == 3) { pageSwitch(); n = 0; switchedDown = true; }
            else n = c + 16;
        }
        snap = true;
        break;
    }
    // The fields do not line up, so a step of 16 works for some cells only: 54 goes up to 38, but
    // 38 goes to 21 because 22 is no field. With GLYPH_D in cell 36 the number is in 38 and 39, so
    // down from row 1 goes to 39.
    case TYPE_MU:
        if (up) {
            if (c == 0) n = 55;
            else if (c == 54 || c == 55 || c == 36 || c == 37) n = c - 16;
            else if (c == 38 || c == 39) n = 21;
            else if (c == 20 || c == 21) n = 0;
        } else {
            if (c == 20 || c == 21)
                n = m_lcd.Cell(36) == GLYPH_D ? 39 : c + 16;
            else if (c == 38 || c == 39) n = c + 16;
            else if (c == 36 || c == 37) n = 55;
            else if (c == 54 || c == 55) n = 0;
            else if (c == 0) n = 21;
        }
        break;
    default:
        MoveOutputFunctionCursor(up);
        return;
    }
    m_lcd.SetCursor(n);
    // Cell 0 normally stays as it is. The exception is a downward switch to a page with a value in
    // row 0, where the cursor must be moved on to that value.
    if (snap && (n != 0 || (switchedDown && m_lcd.Cell(0) != GLYPH_B)))
        SnapCursorToDigit();
}

// ---------------------------------------------------------------- stepping a value

void CFrontPanel::StepFieldCells(const int (&cells)[6], int position, int up, int signedField)
{
    // Copies six cells, which need not be neighbours, into one array so that a decimal point
    // between them can be left out of the stepping. `position` is an index into that array, not a
    // cell. A cell outside 0..63 counts as zero and is not written back.
    int field[6];
    for (int i = 0; i < 6; ++i)
        field[i] = cells[i] >= 0 && cells[i] < 64 ? m_lcd.Cell(cells[i]) : int(GLYPH_ZERO);
    StepLcdDigit(field, position, up, signedField);
    for (int i = 0; i < 6; ++i)
        if (cells[i] >= 0 && cells[i] < 64)
            m_lcd.SetCell(cells[i], field[i]);
}

// Changes the cells on the screen; the block's own fields are set by CommitFunctionBlockEdit. The
// cursor cell decides what is stepped, and a cell that belongs to no field is ignored.
void CFrontPanel::StepFunctionBlockValue(int up)
{
    const int c = m_lcd.Cursor();
    const int column = c % 16, rowStart = c - column;
    const int type = m_blockScreens.Block()->m_nType;
    auto blank = [&](int i) { return m_lcd.Cell(i) == LCD_GLYPH_BLANK; };
    auto field = [&](int first, int position, int signedField) {
        StepFieldCells({first, first + 1, first + 2, first + 3, first + 4, first + 5}, position, up, signedField);
    };
    // A glyph that is no digit counts as 0, so up gives 1 and down gives `hi`.
    auto smallDigit = [&](int hi) {
        const int d = IsDigitGlyph(m_lcd.Cell(c)) ? m_lcd.Cell(c) - GLYPH_ZERO : 0;
        m_lcd.SetCell(c, GLYPH_ZERO + Cycle(d, 0, hi, up));
    };
    switch (type) {
    case TYPE_RTC: {
        const int mode = m_blockScreens.Block()->GetMode();
        // The cursor must be on the ones digit. A pair that does not read counts as `lo` before
        // the step.
        auto stepTwo = [&](int lo, int hi) {
            const int v = ReadTwoDigitsEndingAt(c);
            PutTwoDigitsEndingAt(c, Cycle(v < 0 ? lo : v, lo, hi, up));
        };
        // The cursor is on the second letter, so the text is written from the column before it.
        auto stepWeekday = [&]() {
            const int w = ReadWeekdayText(c);
            PutLcdTextAt(c / 16, column - 1, GetWeekdayText(Cycle(w < 0 ? 0 : w, 0, 6, up)), 2);
        };
        if (mode == 0 || mode == 1) {
            if (c == 37 || c == 53) stepWeekday();
            else if (c == 40 || c == 56) stepTwo(0, 23);
            else if (c == 43 || c == 59) stepTwo(0, 59);
        } else if (mode == 2) {
            // Each digit of the year is stepped by itself, without a carry to its neighbour.
            if (c == 36 || c == 37 || c == 52 || c == 53) {
                smallDigit(9);
            } else if (c == 40 || c == 56) {
                stepTwo(1, 12);
            } else if (c == 43 || c == 59) {
                // The month ends three cells before the day and the year ends in column 5 of the
                // same row. In 24-02 the day runs 1..29, in 23-02 1..28. If the year does not
                // read, February has 28 days.
                const int month = ReadTwoDigitsEndingAt(c - 3), year = ReadTwoDigitsEndingAt(rowStart + 5);
                const int last = month == 2 ? (year >= 0 && year % 4 == 0 ? 29 : 28)
                                 : (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
                stepTwo(1, last);
            }
        } else if (mode == 3) {
            if (c == 50) stepWeekday();
            else if (c == 53) stepTwo(0, 23);
            else if (c == 56 || c == 59) stepTwo(0, 59);
        }
        return;
    }
    // A source reference leaves cell 43 blank while a number has its last digit there, so the
    // blank tells the two forms apart.
    case TYPE_DR:
        if (c >= 40 && c <= 42 && blank(43))
            StepLcdSourceRef(up);
        else if (c >= 38 && c <= 43)
            field(38, c - 38, m_settings.SignedRegisters() == 1);
        return;
    case TYPE_AS:
    case TYPE_MD: {
        // A number fills columns 5 to 9 of its row, so a blank column 9 means that the row shows a
        // source reference. This is tested before the digit stepping below.
        if ((c == 23 || c == 24) && blank(25)) { StepLcdSourceRef(up); return; }
        if ((c == 39 || c == 40) && blank(41)) { StepLcdSourceRef(up); return; }
        if ((c == 55 || c == 56) && blank(57)) { StepLcdSourceRef(up); return; }
        if (c == 20 || c == 36 || c == 52) {
            // The sign has two states, so both keys toggle it.
            m_lcd.SetCell(c, blank(c) ? int(GLYPH_MINUS) : int(LCD_GLYPH_BLANK));
            return;
        }
        if (column < 5 || column > 9 || c < 16 || !IsDigitGlyph(m_lcd.Cell(c)))
            return;
        // The five digits of the row stay at or below 32767; the sign is not counted.
        int value = 0;
        for (int i = rowStart + 5; i <= rowStart + 9; ++i)
            value = value * 10 + (IsDigitGlyph(m_lcd.Cell(i)) ? m_lcd.Cell(i) - GLYPH_ZERO : 0);
        int w = 1;
        for (int i = column; i < 9; ++i)
            w *= 10;
        // Finds the largest digit that keeps the row in range with the other digits unchanged. In
        // 12999 with the cursor on the 1, w is 10000 and rest 2999; a 3 would give 32999, so the
        // digit runs 0..2.
        const int d = m_lcd.Cell(c) - GLYPH_ZERO, rest = value - d * w;
        int largest = 9;
        while (largest > 0 && rest + largest * w > 32767)
            --largest;
        m_lcd.SetCell(c, GLYPH_ZERO + Cycle(d, 0, largest, up));
        return;
    }
    case TYPE_PID: {
        const int page = ShownParameterPage();
        if (c == 29 || c == 30) { StepLcdSourceRef(up); return; }
        if (c == 31) { smallDigit(3); return; }
        if ((c == 55 || c == 56) && blank(57)) { StepLcdSourceRef(up); return; }
        if ((c == 23 || c == 24) && blank(25)) { StepLcdSourceRef(up); return; }
        if ((c == 39 || c == 40) && blank(41)) { StepLcdSourceRef(up); return; }
        // Cell 56 is the point and is left out of the array, so positions after it shift by one:
        // cell 55 is position 3 and cell 57 position 4.
        if (c >= 53 && c <= 58) {
            if (c != 56)
                StepFieldCells({52, 53, 54, 55, 57, 58}, c <= 55 ? c - 52 : c - 53, up, 0);
        } else if (c >= 20 && c <= 25) {
            field(20, c - 20, page == 1);
        } else if (page == 1 && c >= 36 && c <= 41) {
            field(36, c - 36, 1);
        } else if (page == 2 && c >= 37 && c <= 42 && c != 41) {
            StepFieldCells({36, 37, 38, 39, 40, 42}, c <= 40 ? c - 36 : c - 37, up, 0);
        }
        return;
    }
    case TYPE_MX:
    case TYPE_AR: {
        // The same blank-cell test for all four rows: the source is in columns 7 and 8, and column
        // 9 is blank.
        for (int s : {7, 23, 39, 55})
            if ((c == s || c == s + 1) && blank(s + 2)) {
                StepLcdSourceRef(up);
                return;
            }
        if (c == 31) { smallDigit(3); return; }
        if (type == TYPE_AR && ShownParameterPage() == 2) {
            const bool levelForm = m_blockScreens.Block()->GetMode() == 1;
            if (levelForm && c >= 36 && c <= 41) {
                // dd.dd in cells 37-41, the point in 39, stepped as a five-digit field.
                int cells[6] = {LCD_GLYPH_BLANK, GLYPH_ZERO,     m_lcd.Cell(37),
                                m_lcd.Cell(38),  m_lcd.Cell(40), m_lcd.Cell(41)};
                // Cell 37 maps to position 2 and cell 40 to position 4; on the point, cell 39, the
                // digit to its left is stepped. Positions 0 and 1 only fill up the six-cell form
                // and are not copied back.
                StepLcdDigit(cells, c <= 38 ? c - 35 : c - 36, up, 0);
                m_lcd.SetCell(37, cells[2]), m_lcd.SetCell(38, cells[3]), m_lcd.SetCell(40, cells[4]),
                    m_lcd.SetCell(41, cells[5]);
                m_lcd.SetCell(36, LCD_GLYPH_BLANK);
                return;
            }
            if (!levelForm && c >= 52 && c <= 58) {
                // dddd.d in cells 53-58, the point in 57.
                StepFieldCells({52, 53, 54, 55, 56, 58}, c <= 56 ? c - 52 : c - 53, up, 0);
                // This value has no sign, so the cell before its digits is kept blank whatever the
                // step left there.
                m_lcd.SetCell(52, LCD_GLYPH_BLANK);
                return;
            }
        }
        if (column >= 4 && column <= 9)
            field(rowStart + 4, column - 4, 1);
        return;
    }
    case TYPE_MU:
        // The first hex digit stops at 7, which keeps the stepped two-digit number at or below 7F,
        // or 127.
        if (c == 20) {
            smallDigit(7);
        } else if (((c == 38 || c == 39) && m_lcd.Cell(36) == GLYPH_D) || c == 54 || c == 55) {
            // With GLYPH_D in cell 36, cells 38 and 39 are a reference. This branch has to come
            // before the next one, which would step them as plain hex digits.
            StepLcdSourceRef(up);
        } else if (c == 21 || (c >= 36 && c <= 39)) {
            const int h = GlyphToHexValue(m_lcd.Cell(c));
            m_lcd.SetCell(c, HexDigitToGlyph(Cycle(h >= 0 && h < 16 ? h : 0, 0, 15, up)));
        }
        return;
    default:
        StepOutputFunctionValue(up);
        return;
    }
}

// ---------------------------------------------------------------- the commit

// The select key on a real-time clock block's screen: the on or off time or
// date under the cursor into the block, when its cells read whole.
void CFrontPanel::CommitClockBlockEdit(CRTC* r)
{
    const int c = m_lcd.Cursor();
    auto in = [&](int a, int b) { return c >= a && c <= b; };
    const int mode = r->m_nMode;
    // Weekday, hour and minute are stored together or not at all, so a half-readable row cannot
    // leave a mixed time in the block.
    auto time = [&](int weekdayCell, int hourCell, int minuteCell, int& weekday, int& hour, int& minute) {
        const int w = ReadWeekdayText(weekdayCell), h = ReadTwoDigitsEndingAt(hourCell), m = ReadTwoDigitsEndingAt(minuteCell);
        if (w < 0 || h < 0 || m < 0)
            return;
        weekday = w, hour = h, minute = m;
    };
    if (mode == 0 || mode == 1) {
        if (in(37, 47))
            time(37, 40, 43, r->m_nOnWeekday, r->m_nOnHour, r->m_nOnMinute);
        else if (in(49, 63))
            time(53, 56, 59, r->m_nOffWeekday, r->m_nOffHour, r->m_nOffMinute);
    } else if (mode == 3) {
        // This form keeps its last number in m_nOffMinute. All four parts are checked first
        // because `time` gives no sign of failure, and the last number must not be stored without
        // the others.
        const int s = ReadTwoDigitsEndingAt(59);
        if (s >= 0 && ReadWeekdayText(50) >= 0 && ReadTwoDigitsEndingAt(53) >= 0 && ReadTwoDigitsEndingAt(56) >= 0) {
            time(50, 53, 56, r->m_nOnWeekday, r->m_nOnHour, r->m_nOnMinute);
            r->m_nOffMinute = s;
        }
    } else if (mode > 1) {
        auto date = [&](int first, CString& year, int& month, int& day) {
            const int y = ReadTwoDigitsEndingAt(first + 1), mo = ReadTwoDigitsEndingAt(first + 4);
            int d = ReadTwoDigitsEndingAt(first + 7);
            if (y < 0 || mo < 0 || d < 0)
                return;
            // Stepping the month or year leaves the day alone, so the day may be too large by now:
            // 31 with month 4 is stored as 30. The lowered day is also written back to the screen.
            const int last = mo == 2 ? (y % 4 == 0 ? 29 : 28) : (mo == 4 || mo == 6 || mo == 9 || mo == 11) ? 30 : 31;
            if (d > last)
                d = last;
            PutTwoDigitsEndingAt(first + 7, d);
            m_lcd.SaveCursorGlyph();
            char text[8];
            std::snprintf(text, sizeof text, "%.2d", y);
            year = text, month = mo, day = d;
        };
        if (in(37, 47))
            date(36, r->m_strOnYear, r->m_nOnMonth, r->m_nOnDay);
        else if (in(49, 63))
            date(52, r->m_strOffYear, r->m_nOffMonth, r->m_nOffDay);
        BuildFunctionBlockScreen(r, -1, -1);
    }
}

// Stores the field under the cursor, either as a link to a source or as a number. False is
// returned only for a TYPE_DR source that does not exist; cells that do not read whole change
// nothing and still return true.
bool CFrontPanel::CommitFunctionBlockEdit()
{
    CItemBase* block = m_blockScreens.Block();
    const int c = m_lcd.Cursor();
    const int row = c / 16;
    auto in = [&](int a, int b) { return c >= a && c <= b; };
    // The source of the cursor's row from `column`: linked to `pin` (none
    // when pin < 1). Returns false when the row holds no source.
    auto linkRowSource = [&](int column, int pin) {
        int kind = 0, number = 0;
        if (ReadSourceField(16 * row + column, kind, number) != 1)
            return false;
        if (pin > 0)
            ConnectPinToSource(block, pin, kind, number);
        return true;
    };
    // A signed five-digit number read whole before it is stored, and the
    // parameter's pin unlinked.
    auto signedInto = [&](int signCell, int& target, int pin) {
        int v = 0;
        if (!ReadSignedField(signCell, signCell + 1, signCell + 5, v))
            return;
        target = v;
        UnlinkParameterPin(block, pin);
    };
    // `scale` puts the skipped point back: "12.34" reads as 1234 and 0.01 makes it 12.34. With a
    // scale of 1.0 the point is dropped, so 123.45 is stored as 12345. The cast follows the type
    // of the target field.
    auto unsignedInto = [&](int a, int b, int point, double scale, auto& target, int pin) {
        double v = 0;
        if (!ReadLcdDigits(m_lcd.Cells(), a, b, point, v))
            return;
        target = static_cast<std::remove_reference_t<decltype(target)>>(v * scale);
        UnlinkParameterPin(block, pin);
    };
    switch (block->m_nType) {
    case TYPE_RTC:
        CommitClockBlockEdit(static_cast<CRTC*>(block));
        return true;
    case TYPE_DR: {
        CDR* d = static_cast<CDR*>(block);
        int kind = 0, number = 0;
        if (ReadSourceField(16 * row + 7, kind, number) == 1) {
            const bool lettered = IsSourceLetterGlyph(m_lcd.Cell(16 * row + 8)) != 0;
            // A source with a letter must exist before it is linked. If it does not, an x appears
            // in the cell left of the source field and the old link stays.
            if (lettered && !SourceExists(kind, number)) {
                m_lcd.SetCell(16 * row + 6, CharToGlyph('x'));
                return false;
            }
            ConnectPinToSource(d, 2, kind, number);
        } else if (in(38, 43)) {
            signedInto(38, d->m_nPreset, 2);
        }
        return true;
    }
    case TYPE_AS:
    case TYPE_MD: {
        // Pointers let the row choose the field for both block types: row 1 is values[0] with pin
        // 2, and row 3 is values[2] with pin 4.
        int* values[3];
        if (block->m_nType == TYPE_AS) {
            CAS* a = static_cast<CAS*>(block);
            values[0] = &a->m_nValue1, values[1] = &a->m_nValue2, values[2] = &a->m_nValue3;
        } else {
            CMD* m = static_cast<CMD*>(block);
            values[0] = &m->m_nValue1, values[1] = &m->m_nValue2, values[2] = &m->m_nValue3;
        }
        if (linkRowSource(5, row >= 1 ? row + 1 : 0))
            return true;
        if (row >= 1 && (c % 16) >= 4 && (c % 16) <= 9)
            signedInto(16 * row + 4, *values[row - 1], row + 1);
        return true;
    }
    case TYPE_PID: {
        CPID* p = static_cast<CPID*>(block);
        // Cell 31 lies in row 1, so it must be handled before linkRowSource, which would take the
        // row's source instead of this digit.
        if (c == 31) {
            if (IsDigitGlyph(m_lcd.Cell(31)))
                p->m_nMode = m_lcd.Cell(31) - GLYPH_ZERO;
            return true;
        }
        const int page = ShownParameterPage();
        // Rows 1 to 3 are pins 2 to 4 on page 1 and 5 to 7 on page 2. The numbers below unlink the
        // same pins, so the two lists must agree.
        if (linkRowSource(5, row >= 1 ? row + (page == 1 ? 1 : 4) : 0))
            return true;
        if (page == 1) {
            if (in(20, 25)) signedInto(20, p->m_nSV, 2);
            else if (in(36, 41)) signedInto(36, p->m_nPV, 3);
            else if (in(53, 58)) unsignedInto(53, 58, 56, 1.0, p->m_nTs, 4);
        } else {
            if (in(20, 25)) unsignedInto(21, 25, -1, 1.0, p->m_nKp, 5);
            else if (in(37, 42)) unsignedInto(37, 42, 41, 1.0, p->m_nTi, 6);
            else if (in(53, 58)) unsignedInto(53, 58, 56, 1.0, p->m_nTd, 7);
        }
        return true;
    }
    case TYPE_MX: {
        CMX* m = static_cast<CMX*>(block);
        const int page = ShownParameterPage();
        // Rows 1 and 2 are pins 4 and 5 on page 1, 6 and 7 on page 2.
        if (linkRowSource(5, row == 1 || row == 2 ? row + (page == 1 ? 3 : 5) : 0))
            return true;
        if (in(20, 25)) signedInto(20, page == 1 ? m->m_nValue1 : m->m_nValue3, page == 1 ? 4 : 6);
        else if (in(36, 41)) signedInto(36, page == 1 ? m->m_nValue2 : m->m_nValue4, page == 1 ? 5 : 7);
        return true;
    }
    case TYPE_AR: {
        CAR* a = static_cast<CAR*>(block);
        if (c == 31) {
            if (IsDigitGlyph(m_lcd.Cell(31)))
                a->m_nChoice = m_lcd.Cell(31) - GLYPH_ZERO;
            return true;
        }
        const int page = ShownParameterPage();
        const bool levelForm = a->m_nMode == 1;
        // The shift makes one parameter keep one pin in both forms: the start level is pin 7 as
        // row 0 with s = 1 (0 + 6 + 1) and as row 1 with s = 0 (1 + 6 + 0).
        const int s = a->m_nMode == 2 ? 0 : 1;
        if (page == 1) {
            if (linkRowSource(5, row >= 1 ? row + 3 : 0))
                return true;
            if (in(20, 25)) signedInto(20, a->m_nLevel1, 4);
            else if (in(36, 41)) signedInto(36, a->m_nLevel2, 5);
            else if (in(52, 58)) signedInto(52, a->m_nMaxLevel, 6);
            return true;
        }
        // Page 2: the level form has a value in row 0; the four-level form
        // starts one row lower, so its pins are one lower for the same row.
        if (linkRowSource(5, row + 6 + s))
            return true;
        if (in(4, 9)) {
            unsignedInto(5, 9, -1, 1.0, a->m_nStartLevel, 6 + s);
        } else if (in(20, 25)) {
            unsignedInto(21, 25, -1, 1.0, levelForm ? a->m_nRate : a->m_nStartLevel, 7 + s);
        } else if (in(36, 41)) {
            // The gain has two decimals in the level form and one in the other, hence 0.01 here
            // and 0.1 in row 3.
            if (levelForm) unsignedInto(37, 41, 39, 0.01, a->m_fGain, 8 + s);
            else unsignedInto(37, 41, -1, 1.0, a->m_nRate, 8 + s);
        } else if (in(52, 58)) {
            if (levelForm) signedInto(52, a->m_nOffset, 9 + s);
            else unsignedInto(53, 58, 57, 0.1, a->m_fGain, 9 + s);
        }
        return true;
    }
    case TYPE_MU: {
        CMU* u = static_cast<CMU*>(block);
        auto h = [&](int cell) {
            const int v = GlyphToHexValue(m_lcd.Cell(cell));
            return v >= 0 && v < 16 ? v : -1;
        };
        if (c == 20 || c == 21) {
            if (h(20) >= 0 && h(21) >= 0)
                u->m_nSlaveId = 16 * h(20) + h(21);
        } else if (in(36, 39)) {
            // The address is either held in a register or given as four hex digits. Storing one
            // sets the other to 0, so that only one is in force; 0A10 gives 2560 + 16 = 2576.
            if (m_lcd.Cell(36) == GLYPH_D) {
                if (h(38) >= 0 && h(39) >= 0)
                    u->m_nAddressReg = 16 * h(38) + h(39), u->m_nAddress = 0;
            } else if (h(36) >= 0 && h(37) >= 0 && h(38) >= 0 && h(39) >= 0) {
                u->m_nAddress = 4096 * h(36) + 256 * h(37) + 16 * h(38) + h(39);
                u->m_nAddressReg = 0;
            }
        } else if (c == 54 || c == 55) {
            if (h(54) >= 0 && h(55) >= 0)
                u->m_nDataReg = 16 * h(54) + h(55);
        }
        return true;
    }
    default:
        CommitOutputFunctionEdit();
        return true;
    }
}

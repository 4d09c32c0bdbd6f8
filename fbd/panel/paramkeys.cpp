// The keys on a block's parameter screen: paging through the PARAMETER list,
// moving the cursor between the fields, entering a value and committing it
// into the block.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

// Works the parameter screen directly on the LCD, whose 16-column cells serve as the edit buffer.
// StepParameterScreen routes an arrow key by edit state and hold: idle it moves the cursor, with
// hold at cell 0 it pages to another block, and during an edit it changes the glyph under the
// cursor. StartParameterEdit opens the edit and loads the field value, and a further press cycles
// the field's source. CommitBlockParameterEdit then reads the cursor's row back into the block as
// a constant or a source link. The glyph under the cursor is saved and restored around these
// steps, because the cell contents are the data.
int CFrontPanel::GetLcdCellValue(const CItemBase* block, int cell) const
{
    if (cell < 0 || cell >= 64)
        return 0;
    // A timer's time bases come from the block, not from the glyphs in cells 41 and 57.
    if (block && block->m_nType == TYPE_TIMER) {
        const CTimer* t = static_cast<const CTimer*>(block);
        if (cell == 41) return t->m_nTimeBase1;
        if (cell == 57) return t->m_nTimeBase2;
    }
    // A cell without a digit counts as 0, so a blank followed by 7 reads as 7.
    auto digit = [&](int i) { return IsDigitGlyph(m_lcd.Cell(i)) ? m_lcd.Cell(i) - GLYPH_ZERO : 0; };
    if (block && block->m_nType == TYPE_LINK) {
        // The data-link screen's kind letter and its two-digit numbers.
        if (cell == 35) {
            static const char kinds[] = "IXQYMN";
            // The result is the letter's place counted from 1: Q gives 2, and a letter outside the
            // list gives 0.
            for (int k = 0; k < 6; ++k)
                if (m_lcd.Cell(cell) == CharToGlyph(kinds[k]))
                    return k + 1;
            return 0;
        }
        // Cell 37 is the units cell of its number while cell 40 is the tens cell of its own: 1 and
        // 2 in cells 36 and 37 give 12.
        if (cell == 37)
            return 10 * digit(36) + digit(37);
        if (cell == 40)
            return 10 * digit(40) + digit(41);
    }
    return digit(cell);
}

void CFrontPanel::SnapCursorToDigit()
{
    if (m_lcd.Cursor() == 13)
        return;
    // At most one row's width of steps, inside the cursor's row; a row
    // without a digit leaves the cursor where it was.
    const int start = m_lcd.Cursor();
    // The walk heads for the middle of the row: columns 0 to 7 step right, 8 to 15 step left. If
    // it finds nothing it swings between columns 7 and 8 until the count runs out, which is why
    // the loop needs its limit.
    for (int i = 0; i < 16; ++i) {
        const int g = m_lcd.CursorGlyph();
        if (!(g == LCD_GLYPH_BLANK || g == GLYPH_POINT || g >= GLYPH_COLON))
            return;
        const int next = m_lcd.Cursor() % 16 < 8 ? m_lcd.Cursor() + 1 : m_lcd.Cursor() - 1;
        if (next < 0 || next >= 64 || next / 16 != start / 16)
            break;
        m_lcd.SetCursor(next);
    }
    m_lcd.SetCursor(start);
}

void CFrontPanel::TimerSnap(int up)
{
    // Going down, a cursor that landed on the decimal point moves on to the cell after it.
    if (!up && m_lcd.CursorGlyph() == GLYPH_POINT && m_lcd.Cursor() + 1 < 64)
        m_lcd.MoveCursor(1);
    // The time base cells are fields of their own, and MoveParameterCursor lands on 41 going up
    // and 57 going down. Without this return the walk below could carry the cursor off them.
    if (m_lcd.Cursor() % 16 == 0 || (up && m_lcd.Cursor() == 41) || (!up && m_lcd.Cursor() == 57))
        return;
    // Unlike SnapCursorToDigit, this walk has no separate test for the point and does not go back
    // to its start when it finds no digit.
    for (int i = 0; i < 16; ++i) {
        const int g = m_lcd.CursorGlyph();
        if (!(g == LCD_GLYPH_BLANK || g >= GLYPH_COLON))
            break;
        const int next = m_lcd.Cursor() % 16 < 8 ? m_lcd.Cursor() + 1 : m_lcd.Cursor() - 1;
        if (next < 0 || next >= 64)
            break;
        m_lcd.SetCursor(next);
    }
}

void CFrontPanel::MoveParameterCursor(int up)
{
    const int c = m_lcd.Cursor();
    const int row = c / 16;
    // A jump that wraps around the fields goes straight to cell n only when FromKeypad() holds;
    // otherwise it passes through cell 0, the place where a held key pages the blocks.
    auto K = [&](int n) { return m_blockScreens.FromKeypad() ? n : 0; };
    auto in = [&](int a, int b) { return c >= a && c <= b; };
    int n = c;
    switch (m_blockScreens.Block()->m_nType) {
    case TYPE_TIMER: {
        const int mode = m_blockScreens.Block()->GetMode();
        if (mode == 7)
            return;
        // Mode 6 has a field in row 2 and another in row 3. Going down, the cursor keeps its
        // column, so 38 leads to 54; from row 3 it wraps to 36 or cell 0.
        if (mode == 6) {
            if (up) n = c == 0 ? 52 : in(36, 40) ? K(c + 16) : in(52, 56) ? 36 : c == 57 ? 41 : c;
            else n = c == 0 ? 36 : in(36, 40) ? c + 16 : c == 41 ? 57 : in(52, 56) ? K(36) : c;
        } else {
            if (up) n = c == 0 ? 36 : in(36, 40) ? K(36) : in(52, 56) ? 36 : c == 57 ? 41 : c;
            else n = c == 0 ? 36 : in(36, 40) ? K(36) : c == 41 ? 57 : in(52, 56) ? K(36) : c;
        }
        m_lcd.SetCursor(n);
        TimerSnap(up);
        return;
    }
    case TYPE_COUNTER: {
        const int mode = m_blockScreens.Block()->GetMode();
        if (mode == 8)
            return;
        // Mode 7 moves between the fields of rows 1 and 2; the other modes that get here have row
        // 2 alone.
        if (mode == 7) {
            if (up) n = c == 0 ? 36 : in(20, 25) ? K(36) : in(36, 41) ? 20 : c;
            else n = c == 0 ? 20 : in(20, 25) ? 36 : in(36, 41) ? K(20) : c;
        } else {
            n = c == 0 ? 36 : in(36, 41) ? K(36) : c;
        }
        m_lcd.SetCursor(n);
        // Cell 0 is not a field. Snapping from it could walk to a digit in row 0 and leave the
        // paging position.
        if (n != 0)
            SnapCursorToDigit();
        return;
    }
    case TYPE_COMPARE: {
        const int mode = m_blockScreens.Block()->GetMode();
        if (mode < 0)
            return;
        // Modes 0 to 2 visit rows 1, 2 and 3 in turn, so down from 22 leads to 38. Higher modes
        // skip row 2 with a step of 32, so down from 22 leads to 54.
        if (mode <= 2) {
            if (up) n = c == 0 ? 52 : row == 1 ? K(52) : (row == 2 || row == 3) ? c - 16 : c;
            else n = c == 0 ? 20 : (row == 1 || row == 2) ? c + 16 : row == 3 ? K(20) : c;
        } else {
            if (up) n = c == 0 ? 52 : row == 3 ? c - 32 : K(52);
            else n = c == 0 ? 20 : row == 1 ? c + 32 : K(20);
        }
        m_lcd.SetCursor(n);
        if (n != 0)
            SnapCursorToDigit();
        return;
    }
    default:
        MoveFunctionBlockCursor(up);
        return;
    }
}

void CFrontPanel::StepParameterValue(int up)
{
    const int c = m_lcd.Cursor();
    const int row = c / 16, column = c % 16;
    auto digitStep = [&]() {
        const int g = m_lcd.Cell(c);
        if (!IsDigitGlyph(g))
            return;
        // Each digit turns on its own without a carry: 9 goes up to 0, and 0 goes down to (0 + 9)
        // % 10 = 9.
        const int d = g - GLYPH_ZERO;
        m_lcd.SetCell(c, GLYPH_ZERO + (up ? (d + 1) % 10 : (d + 9) % 10));
    };
    // The glyph in column 4 tells the two kinds of row apart: a digit means a constant, anything
    // else a reference. With the cursor on a constant's point, the second branch is tried instead.
    auto constantOrSource = [&](int sourceFrom, int sourceTo) {
        if (IsDigitGlyph(m_lcd.Cell(16 * row + 4)) && m_lcd.Cell(c) != GLYPH_POINT)
            digitStep();
        else if (column >= sourceFrom && column <= sourceTo)
            StepLcdSourceRef(up);
    };
    switch (m_blockScreens.Block()->m_nType) {
    case TYPE_TIMER:
        if (c == 41 || c == 57) {
            // The base runs round 0 to 3. It is kept in the menu state and handed to the screen
            // builder, since the block holds the old base until the commit.
            m_menus.SetFieldValue(up ? (m_menus.FieldValue() >= 3 ? 0 : m_menus.FieldValue() + 1)
                                     : (m_menus.FieldValue() <= 0 ? 3 : m_menus.FieldValue() - 1));
            BuildFunctionBlockScreen(m_blockScreens.Block(), c, m_menus.FieldValue());
            return;
        }
        if (up) {
            constantOrSource(6, 7);
            return;
        }
        if ((c >= 36 && c <= 40) || (c >= 52 && c <= 56)) {
            constantOrSource(6, 7);
            if (column != 13)
                TimerSnap(0);
        }
        return;
    case TYPE_COUNTER:
        if (up || (c >= 20 && c <= 24) || (c >= 36 && c <= 41) || (c >= 52 && c <= 57))
            constantOrSource(6, 7);
        return;
    case TYPE_COMPARE: {
        // Rows 1 and 2: dd.dd from column 4 or a reference; row 3 likewise.
        if (row == 1 || row == 2) {
            // In row 1, b is 20: the constant's digits are in cells 20, 21, 23 and 24, with the
            // point in 22.
            const int b = 16 * row + 4;
            const bool constant = IsDigitGlyph(m_lcd.Cell(b));
            if (c == b || c == b + 1 || (constant && (c == b + 3 || c == b + 4)))
                digitStep();
            else if (c == b + 2 || (!constant && c == b + 3))
                StepLcdSourceRef(up);
        } else if (row == 3) {
            if (IsDigitGlyph(m_lcd.Cell(52))) {
                if (c == 52 || c == 53 || c == 55 || c == 56)
                    digitStep();
                else if (c == 54)
                    StepLcdSourceRef(up);
            } else if (c == 54 || c == 55) {
                StepLcdSourceRef(up);
            }
        }
        return;
    }
    default:
        StepFunctionBlockValue(up);
        return;
    }
}

void CFrontPanel::StepParameterScreen(int up)
{
    // On a live panel the only thing left is paging with the key held; cursor and values stay as
    // they are.
    if (PanelLive() && !m_menus.Hold())
        return;
    if (m_menus.Edit() == EDIT_IDLE && m_menus.Hold()) {
        if (m_lcd.Cursor() == 0) {
            PageParameterBlock(up);
            // Paging can end without a block, and then there is no cursor glyph to save.
            if (!m_blockScreens.Block())
                return;
            m_lcd.SaveCursorGlyph();
        }
        Window.PanelRedraw();
        return;
    }
    if (m_menus.Edit() != EDIT_IDLE && m_menus.Hold())
        return;
    if (m_menus.Edit() == EDIT_IDLE) {
        // The cell gets its own glyph back before the cursor leaves it; saving again below takes
        // the glyph at the new position.
        m_lcd.RestoreCursorGlyph();
        if (!m_blockScreens.Block())
            return;
        MoveParameterCursor(up);
    } else {
        if (!m_blockScreens.Block())
            return;
        StepParameterValue(up);
    }
    m_lcd.SaveCursorGlyph();
    Window.PanelRedraw();
}

void CFrontPanel::StartParameterEdit()
{
    if (PanelLive() || !m_blockScreens.Block())
        return;
    // This test stands before the one that starts an edit, so the press that opens a field does
    // not also cycle its source.
    if (m_menus.Edit() == EDIT_PARAM_VALUE && m_lcd.Cursor() != 0) {
        m_lcd.RestoreCursorGlyph();
        CycleParameterFieldSource();
        m_lcd.SaveCursorGlyph();
    }
    if (m_menus.Edit() == EDIT_IDLE && m_lcd.Cursor() != 0) {
        m_menus.SetEdit(EDIT_PARAM_VALUE);
        BuildBlockChoiceLists();
        // The cursor moves from cell 28 to 29 by hand: 28 gets its glyph back and 29's glyph
        // becomes the saved one. Otherwise the restore below would write the glyph of 28 into 29.
        if (m_lcd.Cursor() == 28 && m_blockScreens.Block()->m_nType != BT_LINK) {
            m_lcd.SetCell(28, m_lcd.SavedGlyph());
            m_lcd.SetCursor(29);
            m_lcd.SetSavedGlyph(m_lcd.Cell(29));
        }
        m_lcd.RestoreCursorGlyph();
        // GetLcdCellValue decodes the cell, so the glyph must be restored first. On a timer's base
        // cell this value is where StepParameterValue starts counting.
        m_menus.SetFieldValue(GetLcdCellValue(m_blockScreens.Block(), m_lcd.Cursor()));
    }
    Window.PanelRedraw();
}

namespace {

// A time value on five cells from a in the layout of the time base.
bool ReadTimeValue(const int* cells, int a, int base, float& value)
{
    double v = 0;
    bool ok;
    // The reader returns the digits without the point, so the layout decides the divisor: base 0
    // turns 12.34 into 1234 / 100, base 1 turns 123.4 into 1234 / 10, and the other bases take
    // four whole digits.
    if (base == 0) {
        ok = CFrontPanel::ReadLcdDigits(cells, a, a + 4, a + 2, v);
        v /= 100;
    } else if (base == 1) {
        ok = CFrontPanel::ReadLcdDigits(cells, a, a + 4, a + 3, v);
        v /= 10;
    } else {
        ok = CFrontPanel::ReadLcdDigits(cells, a, a + 3, -1, v);
    }
    // The value is written even when the read fails, so the caller must test the result before
    // using it.
    value = float(v);
    return ok;
}

} // namespace

void CFrontPanel::CommitBlockParameterEdit()
{
    CItemBase* block = m_blockScreens.Block();
    if (!block) {
        m_menus.SetEdit(EDIT_IDLE);
        return;
    }
    const int c = m_lcd.Cursor();
    const int row = c / 16;
    // A constant replaces a source: the link and its wire go.
    auto unlink = [&](int pin) { UnlinkParameterPin(block, pin); };
    // A source reference in the cursor's row starts at column 4 (a letter in
    // column 5, or B/b in column 4).
    auto rowHoldsSource = [&]() {
        int kind = 0, number = 0;
        return ReadSourceField(16 * row + 4, kind, number) == 1;
    };
    // Links `pin` (0: none) to the source of the cursor's row. A source that
    // may not be used is refused with an x in column 6 and the edit goes on.
    auto linkSource = [&](int pin) {
        int kind = 0, number = 0;
        ReadSourceField(16 * row + 4, kind, number);
        // A timer's reference without a source letter in column 5 is linked without the existence
        // test; every other block's reference is tested.
        const bool tested = IsSourceLetterGlyph(m_lcd.Cell(16 * row + 5)) || block->m_nType != TYPE_TIMER;
        if (tested && !SourceExists(kind, number)) {
            m_lcd.SetCell(16 * row + 6, CharToGlyph('x'));
            return false;
        }
        if (pin > 0)
            ConnectPinToSource(block, pin, kind, number);
        return true;
    };
    switch (block->m_nType) {
    case TYPE_TIMER: {
        CTimer* t = static_cast<CTimer*>(block);
        const int mode = t->m_nMode;
        // The pin behind row 2 depends on the mode, while row 3 belongs to pin 3.
        const int pin2 = (mode == 0 || mode == 4 || mode == 6 || mode == 7) ? 2 : 3;
        if (rowHoldsSource()) {
            if (!linkSource(row == 2 ? pin2 : row == 3 ? 3 : 0))
                return;
            break;
        }
        if (c >= 36 && c <= 41) {
            // FieldValue is a time base only when the edit began on cell 41. On a digit cell it
            // holds that digit, so the block's own base must give the layout.
            const int base = c == 41 ? m_menus.FieldValue() : t->m_nTimeBase1;
            float v = 0;
            if (!ReadTimeValue(m_lcd.Cells(), 36, base, v))
                break; // the field does not read as a number: the block keeps its values
            t->m_nTimeBase1 = base;
            t->m_fPreset1 = v;
            unlink(pin2);
        } else if (c >= 52 && c <= 57) {
            const int base = c == 57 ? m_menus.FieldValue() : t->m_nTimeBase2;
            float v = 0;
            if (!ReadTimeValue(m_lcd.Cells(), 52, base, v))
                break;
            t->m_nTimeBase2 = base;
            t->m_fPreset2 = v;
            unlink(3);
        }
        break;
    }
    case TYPE_COUNTER: {
        CCounter* k = static_cast<CCounter*>(block);
        // In these modes rows 1, 2 and 3 are separate limits on pins 3, 4 and 5; in the others
        // there is one preset, on pin 4.
        const bool compare = k->m_nMode == 7 || k->m_nMode > 8;
        if (rowHoldsSource()) {
            if (!linkSource(compare ? (row >= 1 ? row + 2 : 0) : 4))
                return;
            break;
        }
        double v = 0;
        if (!compare) {
            if (c >= 36 && c <= 41 && ReadLcdDigits(m_lcd.Cells(), 36, 41, -1, v)) {
                k->m_nPreset = int(v);
                unlink(4);
            }
        } else if (c >= 20 && c <= 24) {
            if (ReadLcdDigits(m_lcd.Cells(), 20, 24, 22, v)) {
                k->m_fFixedTime = float(v / 100);
                unlink(3);
            }
        } else if (c >= 36 && c <= 41) {
            if (ReadLcdDigits(m_lcd.Cells(), 36, 41, -1, v)) {
                k->m_nUpper = int(v);
                unlink(4);
            }
        } else if (c >= 52 && c <= 57) {
            if (ReadLcdDigits(m_lcd.Cells(), 52, 57, -1, v)) {
                k->m_nLower = int(v);
                unlink(5);
            }
        }
        break;
    }
    case TYPE_COMPARE: {
        CAnalogCompare* g = static_cast<CAnalogCompare*>(block);
        // The reference value's pin is the one its screen row shows: pin 4
        // while Ay is compared, pin 3 in the modes without Ay.
        const int refPin = g->m_nMode >= 0 && g->m_nMode <= 2 ? 4 : 3;
        const int pin = row == 1 ? 2 : row == 2 ? 3 : row == 3 ? refPin : 0;
        if (rowHoldsSource()) {
            if (!linkSource(pin))
                return;
            break;
        }
        // Outside the five cells of the value nothing is stored, but the edit still ends.
        if (pin == 0 || (c % 16) < 4 || (c % 16) > 8)
            break;
        double v = 0;
        // Ay is read from its own row, where the screen shows it.
        if (!ReadLcdDigits(m_lcd.Cells(), 16 * row + 4, 16 * row + 8, 16 * row + 6, v))
            break;
        const float value = float(v / 100);
        if (row == 1) g->m_fAxConst = value;
        else if (row == 2) g->m_fAyConst = value;
        else g->m_fRefValue = value;
        // The link goes only after the number has been read, so an unreadable field keeps its
        // source.
        unlink(pin);
        break;
    }
    default:
        if (!CommitFunctionBlockEdit())
            return; // a refused source: the user stays in the field
        break;
    }
    m_menus.SetEdit(EDIT_IDLE);
}

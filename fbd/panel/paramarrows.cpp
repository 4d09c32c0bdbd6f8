// The left and right keys on a block's parameter screen: with the hold
// modifier they flip the page of a two-page screen; on the block's name they
// step to the previous or next block of the PARAMETER list; elsewhere they
// move the cursor between the digits of the screen's fields.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/funcblocks.h"

namespace {

// A blank cell counts as neither digit nor point, so cursor moves guarded by this test stop at the
// edge of a value. The range test relies on the ten digit glyphs having consecutive codes.
bool IsDigitOrPoint(int g)
{
    return (g >= GLYPH_ZERO && g <= GLYPH_NINE) || g == GLYPH_POINT;
}

} // namespace

// Acts only in the idle edit state and only on a screen whose page is 1 or 2; a one-page screen
// keeps page 0 and is left alone. Both keys toggle the page, so the direction matters only for
// where the cursor lands on the way back to page 1.
void CFrontPanel::FlipParameterPage(int right)
{
    if (m_menus.Edit() != EDIT_IDLE || !m_blockScreens.Block())
        return;
    if (m_blockScreens.Page() != 1 && m_blockScreens.Page() != 2)
        return;
    const bool toPage2 = m_blockScreens.Page() == 1;
    m_blockScreens.SetPage(toPage2 ? 2 : 1);
    BuildFunctionBlockScreen(m_blockScreens.Block(), -1, -1);
    bool snap = true;
    // Cells 0 to 15 are the top row. From there PID and MX enter page 2 at cell 21 (second row,
    // column 5), while other types keep their cell and leave the choice to the snap below. Back on
    // page 1, the left key lands on the name in cell 0, which must not be snapped away to a digit.
    if (m_lcd.Cursor() < 16) {
        if (toPage2) {
            if (m_blockScreens.Block()->m_nType == TYPE_PID || m_blockScreens.Block()->m_nType == TYPE_MX)
                m_lcd.SetCursor(21);
        } else if (right) {
            m_lcd.SetCursor(21);
        } else {
            m_lcd.SetCursor(0);
            snap = false;
        }
    }
    if (snap)
        SnapCursorToDigit();
    // Saved last, after the rebuild and the moves, so that the glyph kept is the one under the
    // cursor's final cell.
    m_lcd.SaveCursorGlyph();
}

// Returns false only when there is no block to show, also after a list step that finds none. A key
// press that moves nothing still returns true.
bool CFrontPanel::MoveParameterCursorSideways(int right)
{
    if (!m_blockScreens.Block())
        return false;
    if (m_lcd.Cursor() == 0 && !m_blockScreens.FromKeypad()) {
        if (m_blockScreens.ListSize() == 0)
            return true;
        m_blockScreens.StepList(right != 0);
        m_blockScreens.SetBlock(ParameterListBlock(m_blockScreens.ListIndex()));
        if (!m_blockScreens.Block())
            return false;
        if (right)
            m_blockScreens.SetPage(0); // the next block opens on its first page
        BuildFunctionBlockScreen(m_blockScreens.Block(), -1, -1);
        if (right)
            return true;
        // The left key's type rules run for the new block; from the name
        // (cell 0) none of them moves the cursor.
    }
    // Read after a possible list step, so type and page belong to the block now shown. c stays at
    // the starting cell for the whole call, whatever SetCursor does later.
    const int c = m_lcd.Cursor();
    const int type = m_blockScreens.Block()->m_nType;
    const int page = ShownParameterPage();
    // The cell next to the cursor, never outside the screen.
    auto cellAt = [&](int i) { return i >= 0 && i < 64 ? m_lcd.Cell(i) : LCD_GLYPH_BLANK; };
    auto stepIfDigit = [&]() {
        const int next = right ? c + 1 : c - 1;
        if (c != 0 && IsDigitOrPoint(cellAt(next)))
            m_lcd.SetCursor(next);
    };
    // Unlike stepIfDigit, this reads the live cursor, so it has to run after the move. With a
    // point in cell 38, a right step from 37 reaches 38 and is carried on to 39.
    auto skipPoint = [&]() {
        const int next = right ? m_lcd.Cursor() + 1 : m_lcd.Cursor() - 1;
        if (m_lcd.Cursor() != 0 && m_lcd.CursorGlyph() == GLYPH_POINT && next >= 0 && next < 64)
            m_lcd.SetCursor(next);
    };
    auto in = [&](int a, int b) { return c >= a && c <= b; };
    switch (type) {
    case TYPE_TIMER:
        if (!right) {
            // Cells 41 and 57 lie just past the digits. Going left from 41 tries 40 and, if that
            // is blank, goes on to 39, which mirrors the right key's jump from 39 over a blank 40
            // to 41.
            if (in(37, 40) || in(52, 56))
                stepIfDigit();
            else if (c == 41 || c == 57) {
                m_lcd.SetCursor(c - 1);
                if (m_lcd.CursorGlyph() == LCD_GLYPH_BLANK)
                    m_lcd.MoveCursor(-1);
            }
        } else {
            if (in(36, 39) || in(51, 55)) {
                if (IsDigitOrPoint(cellAt(c + 1)))
                    m_lcd.SetCursor(c + 1);
                else if ((c == 39 || c == 55) && cellAt(c + 1) == LCD_GLYPH_BLANK)
                    m_lcd.SetCursor(c + 2);
            } else if (c == 40 || c == 56) {
                m_lcd.SetCursor(c + 1);
            }
        }
        skipPoint();
        break;
    case TYPE_COUNTER:
    case TYPE_COMPARE:
        stepIfDigit();
        skipPoint();
        break;
    case TYPE_RTC: {
        // The cursor stands on the last cell of each two-digit field (and on
        // each digit of the year).
        const int mode = m_blockScreens.Block()->GetMode();
        if (mode == 0 || mode == 1) {
            if (!right && (c == 40 || c == 43 || c == 56 || c == 59))
                m_lcd.SetCursor(c - 3);
            if (right && (c == 37 || c == 40 || c == 53 || c == 56))
                m_lcd.SetCursor(c + 3);
        } else if (mode == 3) {
            // Mode 3 has stops in the bottom row only: 50, 53, 56 and 59.
            if (!right && (c == 53 || c == 56 || c == 59))
                m_lcd.SetCursor(c - 3);
            if (right && (c == 50 || c == 53 || c == 56))
                m_lcd.SetCursor(c + 3);
        } else if (mode > 1) {
            // These modes add a stop at 36 and 52 for the extra digit. Because the tests use the
            // fixed c, a right step from 36 ends at 37 and does not run on to 40.
            if (!right && (c == 37 || c == 53))
                m_lcd.SetCursor(c - 1);
            if (!right && (c == 40 || c == 43 || c == 56 || c == 59))
                m_lcd.SetCursor(c - 3);
            if (right && (c == 36 || c == 52))
                m_lcd.SetCursor(c + 1);
            if (right && (c == 37 || c == 40 || c == 53 || c == 56))
                m_lcd.SetCursor(c + 3);
        }
        break;
    }
    case TYPE_AS:
    case TYPE_MD:
        // From column 5 of a row the left key goes to column 4 whatever glyph is there;
        // stepIfDigit would refuse a cell that holds no digit.
        if (!right && (c == 21 || c == 37 || c == 53))
            m_lcd.SetCursor(c - 1);
        else
            stepIfDigit();
        break;
    case TYPE_PID:
    case TYPE_MX:
    case TYPE_AR:
        if (c == 0)
            break;
        if (right) {
            // Cell 31 ends the second row; one more step would enter the third.
            if (c == 31)
                break;
            if (IsDigitOrPoint(cellAt(c + 1)))
                m_lcd.SetCursor(c + 1);
            else if (type == TYPE_AR && page == 1 && (c == 24 || c == 25) && cellAt(c + 1) == LCD_GLYPH_BLANK)
                m_lcd.SetCursor(31);
            else if (type == TYPE_AR && page == 2 && (c == 8 || c == 9) && cellAt(c + 1) == LCD_GLYPH_BLANK)
                m_lcd.SetCursor(13);
            skipPoint();
            break;
        }
        // The order matters: the fixed moves come first, then the plain digit step, and the jump
        // from 31 back to 25 applies only when cell 30 holds no digit or point.
        if (type == TYPE_PID && page == 1 && (c == 21 || c == 37))
            m_lcd.SetCursor(c - 1);
        else if (type == TYPE_AR && page == 1 && (c == 21 || c == 37 || c == 53))
            m_lcd.SetCursor(c - 1);
        else if (type == TYPE_AR && page == 2 && (c == 13 || c == 53))
            m_lcd.SetCursor(c == 13 ? 9 : 52);
        else if (IsDigitOrPoint(cellAt(c - 1)))
            m_lcd.SetCursor(c - 1);
        else if (c == 31 && (page == 1 || type == TYPE_AR))
            m_lcd.SetCursor(25);
        else if (type == TYPE_MX && (c == 21 || c == 37))
            m_lcd.SetCursor(c - 1);
        skipPoint();
        // The jumps back to 25 or 9 can land on a blank when the value is shorter, hence the snap.
        // AR is exempt at 0 and 13, and MX is not snapped at all.
        if (type == TYPE_PID || (type == TYPE_AR && m_lcd.Cursor() != 0 && m_lcd.Cursor() != 13))
            SnapCursorToDigit();
        break;
    case TYPE_MU:
        if (!right) {
            // The stops are fixed cells. Going left from 38 reaches 37 only while cell 36 shows
            // the D glyph; otherwise the cursor stays.
            if (c == 21 || c == 37 || c == 39 || c == 55)
                m_lcd.SetCursor(c - 1);
            else if (c == 38 && m_lcd.Cell(36) == GLYPH_D)
                m_lcd.SetCursor(37);
        } else if (c == 20 || c == 36 || c == 37 || c == 38 || c == 54) {
            m_lcd.SetCursor(c + 1);
        }
        break;
    case TYPE_LINK:
        MoveLinkCursorSideways(right);
        break;
    case TYPE_SHIFT:
        // The kind letter and the first number's two digits.
        if (!right && (c == 39 || c == 40))
            m_lcd.SetCursor(c - 1);
        else if (right && (c == 38 || c == 39))
            m_lcd.SetCursor(c + 1);
        break;
    case TYPE_PWM:
        // Along the five cells of the TP and TT values.
        if (!right && ((c >= 38 && c <= 41) || (c >= 54 && c <= 57))) {
            m_lcd.SetCursor(c - 1);
            const int g = m_lcd.CursorGlyph();
            if (g == LCD_GLYPH_BLANK || g > GLYPH_NINE)
                SnapCursorToDigit();
        } else if (right && ((c >= 36 && c <= 40) || (c >= 52 && c <= 56))) {
            // Moves first and then looks at the glyph, going back to c if the cell is blank, so
            // the right key cannot leave the value.
            m_lcd.SetCursor(c + 1);
            if (m_lcd.CursorGlyph() == LCD_GLYPH_BLANK)
                m_lcd.SetCursor(c);
        }
        break;
    default:
        break;
    }
    // While a value is being edited, the field value is reloaded for the cell the cursor ended on,
    // even if it did not move. The early returns of the list step skip this.
    if (m_menus.Edit() == EDIT_PARAM_VALUE)
        m_menus.SetFieldValue(GetLcdCellValue(m_blockScreens.Block(), m_lcd.Cursor()));
    return true;
}

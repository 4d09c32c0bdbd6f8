// The left and right keys on the status screen and the relay's menu pages:
// the mA and Fahrenheit views of the analog and temperature pages, and the
// cursor moves between the fields of the password, clock, daylight-saving,
// SET and ANALOG SET pages.
#include "fbd/panel/frontpanel.h"

namespace {

// The next cell of a cycle of fields, forwards or backwards; -1 when the
// cell is none of them.
int CycleCell(const int* cells, int n, int cell, int right)
{
    // The first match decides, so a cell may stand only once in the list. Going left adds n - 1
    // instead of subtracting 1, which keeps the index from going negative: with six cells, index 0
    // gives (0 + 5) % 6 = 5. Going right from index 5 gives 0.
    for (int i = 0; i < n; ++i)
        if (cells[i] == cell)
            return cells[right ? (i + 1) % n : (i + n - 1) % n];
    return -1;
}

} // namespace

void CFrontPanel::OnPanelKeyLeft(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    MovePanelCursor(0);
}

void CFrontPanel::OnPanelKeyRight(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    MovePanelCursor(1);
}

// Serves both arrow keys, with right as 0 or 1. Held keys are dealt with first, then the status
// screen, then the menu pages; each of the first two parts returns, so a press acts in one mode.
void CFrontPanel::MovePanelCursor(int right)
{
    if (m_menus.Hold()) {
        if (m_menus.Mode() == LCD_MENU && m_menus.Page() == MENU_PARAMETER) {
            FlipParameterPage(right);
        } else if (m_menus.Mode() == LCD_STATUS && m_settings.ZKeys()) {
            if (m_menus.Status() == STATUS_ANALOG_HIGH && m_menus.Page() == MENU_LIST)
                m_blockScreens.ToggleMaView();
            else if (m_menus.Status() == STATUS_AT)
                m_blockScreens.ToggleFahrenheit();
        }
        return;
    }
    // With ZKeys() at 0 the plain key switches the view. Otherwise the view changes only in the
    // held branch above, with the key pressed during a hold.
    if (m_settings.ZKeys() == 0 && m_menus.Mode() == LCD_STATUS) {
        if (m_menus.Status() == STATUS_ANALOG_HIGH && m_menus.Page() == MENU_LIST)
            m_blockScreens.ToggleMaView();
        else if (m_menus.Status() == STATUS_AT)
            m_blockScreens.ToggleFahrenheit();
    }
    if (m_menus.Mode() == LCD_STATUS) {
        if (m_menus.Prompting()) {
            // The saved glyph belongs to the cell under the cursor, so it is put back before the
            // cursor leaves and taken anew at the cell it reaches. The four password digits are
            // cells 28 to 31, and the cursor stops at either end.
            m_lcd.RestoreCursorGlyph();
            if (!right && m_lcd.Cursor() >= 29 && m_lcd.Cursor() <= 31)
                m_lcd.MoveCursor(-1);
            if (right && m_lcd.Cursor() >= 28 && m_lcd.Cursor() <= 30)
                m_lcd.MoveCursor(1);
            m_lcd.SaveCursorGlyph();
        }
        if (m_textScreens.FieldSelect())
            MoveHmiFieldCursor(right);
        else if (m_menus.Status() == STATUS_ANALOG_HIGH || m_menus.Status() == STATUS_AT)
            BuildStatusScreen();
        Window.PanelRedraw();
        return;
    }
    if (m_menus.Mode() != LCD_MENU) {
        Window.PanelRedraw();
        return;
    }
    m_lcd.RestoreCursorGlyph();
    const int c = m_lcd.Cursor();
    static const int kClock[] = {20, 21, 24, 27, 40, 43};
    static const int kSummer[] = {16, 31, 42, 47, 58, 63};
    switch (m_menus.Page()) {
    case MENU_KEYPAD:
        KeypadArrowKey(right);
        break;
    case MENU_PARAMETER:
        // A false result ends the key press here, without the glyph save and the redraw that the
        // other pages get below.
        if (!MoveParameterCursorSideways(right))
            return;
        break;
    case MENU_DATA_REGISTER:
        MoveDataRegisterCursor(right);
        break;
    case MENU_RUNNING_CLOCK:
        if (m_menus.Running() == 1 && Relay.PanelLinkOpen() && m_menus.Edit() == EDIT_DIGITS) {
            // Without this stop CycleCell would wrap from cell 20 to cell 43, as it does on
            // MENU_CLOCK.
            if (!right && c == 20) break; // the running page stops at the year
            const int next = CycleCell(kClock, 6, c, right);
            if (next >= 0)
                m_lcd.SetCursor(next);
        }
        break;
    case MENU_RUNNING_PASSWORD:
        if (!right && (Relay.PanelOnline() || Doc.PanelSimulating()) && c >= 37 && c <= 39)
            m_lcd.MoveCursor(-1);
        if (right && m_menus.Running() && c >= 36 && c <= 38)
            m_lcd.MoveCursor(1);
        break;
    case MENU_SETUP:
        if (m_menus.Running() == 0 && (m_menus.Setup() == SETUP_STATION || m_menus.Setup() == SETUP_SERIAL)) {
            if (!right && c == 14)
                m_lcd.SetCursor(13);
            if (right && c == 13)
                m_lcd.SetCursor(14);
        }
        break;
    case MENU_CLOCK:
        if (m_menus.Edit() != EDIT_DIGITS)
            break;
        if (m_clock.TimeShown()) {
            const int next = CycleCell(kClock, 6, c, right);
            if (next >= 0)
                m_lcd.SetCursor(next);
        } else if (m_menus.Digit(16) == 3) {
            // Mode 3 is the one mode in which the cursor can leave cell 16; in the others the
            // arrows change nothing here.
            const int next = CycleCell(kSummer, 6, c, right);
            if (next >= 0)
                m_lcd.SetCursor(next);
        }
        break;
    case MENU_ANALOG_SET:
        for (int row = 0; row < 4; ++row) {
            // For rows 0 to 3 this gives cells 11, 27, 43 and 59. The tests use c, read before the
            // loop, so a move made for one row cannot set off another.
            const int first = 16 * row + 11; // gain 11-13; offset sign, tens, units 11-13
            if (!right && c > first && c <= first + 2)
                m_lcd.SetCursor(c - 1);
            if (right && c >= first && c < first + 2)
                m_lcd.SetCursor(c + 1);
        }
        break;
    case MENU_PASSWORD:
        if (!right && c >= 37 && c <= 39)
            m_lcd.MoveCursor(-1);
        if (right && c >= 36 && c <= 38)
            m_lcd.MoveCursor(1);
        break;
    default:
        break;
    }
    m_lcd.SaveCursorGlyph();
    Window.PanelRedraw();
}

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

void CFrontPanel::MovePanelCursor(int right)
{
    if (m_menus.HoldFlag) {
        if (m_menus.LcdMode == LCD_MENU && m_menus.MenuPage == MENU_PARAMETER) {
            FlipParameterPage(right);
        } else if (m_menus.LcdMode == LCD_STATUS && m_settings.ZKeys()) {
            if (m_menus.StatusPage == STATUS_ANALOG_HIGH && m_menus.MenuPage == MENU_LIST)
                m_blockScreens.AnalogMaView = !m_blockScreens.AnalogMaView;
            else if (m_menus.StatusPage == STATUS_AT)
                m_blockScreens.FahrenheitView = !m_blockScreens.FahrenheitView;
        }
        return;
    }
    if (m_settings.ZKeys() == 0 && m_menus.LcdMode == LCD_STATUS) {
        if (m_menus.StatusPage == STATUS_ANALOG_HIGH && m_menus.MenuPage == MENU_LIST)
            m_blockScreens.AnalogMaView = !m_blockScreens.AnalogMaView;
        else if (m_menus.StatusPage == STATUS_AT)
            m_blockScreens.FahrenheitView = !m_blockScreens.FahrenheitView;
    }
    if (m_menus.LcdMode == LCD_STATUS) {
        if (m_menus.PasswordPrompt) {
            m_lcd.LcdCells[m_lcd.CursorCell] = m_lcd.CursorSavedGlyph;
            if (!right && m_lcd.CursorCell >= 29 && m_lcd.CursorCell <= 31)
                --m_lcd.CursorCell;
            if (right && m_lcd.CursorCell >= 28 && m_lcd.CursorCell <= 30)
                ++m_lcd.CursorCell;
            m_lcd.CursorSavedGlyph = m_lcd.LcdCells[m_lcd.CursorCell];
        }
        if (m_textScreens.FieldSelect())
            MoveHmiFieldCursor(right);
        else if (m_menus.StatusPage == STATUS_ANALOG_HIGH || m_menus.StatusPage == STATUS_AT)
            BuildStatusScreen();
        Window.PanelRedraw();
        return;
    }
    if (m_menus.LcdMode != LCD_MENU) {
        Window.PanelRedraw();
        return;
    }
    m_lcd.LcdCells[m_lcd.CursorCell] = m_lcd.CursorSavedGlyph;
    const int c = m_lcd.CursorCell;
    static const int kClock[] = {20, 21, 24, 27, 40, 43};
    static const int kSummer[] = {16, 31, 42, 47, 58, 63};
    switch (m_menus.MenuPage) {
    case MENU_KEYPAD:
        KeypadArrowKey(right);
        break;
    case MENU_PARAMETER:
        if (!MoveParameterCursorSideways(right))
            return;
        break;
    case MENU_DATA_REGISTER:
        MoveDataRegisterCursor(right);
        break;
    case MENU_RUNNING_CLOCK:
        if (m_menus.RunMode == 1 && Relay.PanelLinkOpen() && m_menus.EditState == EDIT_DIGITS) {
            if (!right && c == 20) break; // the running page stops at the year
            const int next = CycleCell(kClock, 6, c, right);
            if (next >= 0)
                m_lcd.CursorCell = next;
        }
        break;
    case MENU_RUNNING_PASSWORD:
        if (!right && (Relay.PanelOnline() || Doc.PanelSimulating()) && c >= 37 && c <= 39)
            --m_lcd.CursorCell;
        if (right && m_menus.RunMode && c >= 36 && c <= 38)
            ++m_lcd.CursorCell;
        break;
    case MENU_SETUP:
        if (m_menus.RunMode == 0 && (m_menus.SetupPage == SETUP_STATION || m_menus.SetupPage == SETUP_SERIAL)) {
            if (!right && c == 14)
                m_lcd.CursorCell = 13;
            if (right && c == 13)
                m_lcd.CursorCell = 14;
        }
        break;
    case MENU_CLOCK:
        if (m_menus.EditState != EDIT_DIGITS)
            break;
        if (m_clock.TimeShown()) {
            const int next = CycleCell(kClock, 6, c, right);
            if (next >= 0)
                m_lcd.CursorCell = next;
        } else if (m_menus.EditDigits[16] == 3) {
            const int next = CycleCell(kSummer, 6, c, right);
            if (next >= 0)
                m_lcd.CursorCell = next;
        }
        break;
    case MENU_ANALOG_SET:
        for (int row = 0; row < 4; ++row) {
            const int first = 16 * row + 11; // gain 11-13; offset sign, tens, units 11-13
            if (!right && c > first && c <= first + 2)
                m_lcd.CursorCell = c - 1;
            if (right && c >= first && c < first + 2)
                m_lcd.CursorCell = c + 1;
        }
        break;
    case MENU_PASSWORD:
        if (!right && c >= 37 && c <= 39)
            --m_lcd.CursorCell;
        if (right && c >= 36 && c <= 38)
            ++m_lcd.CursorCell;
        break;
    default:
        break;
    }
    m_lcd.CursorSavedGlyph = m_lcd.LcdCells[m_lcd.CursorCell];
    Window.PanelRedraw();
}

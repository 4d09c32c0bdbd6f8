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
    if (HoldFlag) {
        if (LcdMode == LCD_MENU && MenuPage == MENU_PARAMETER) {
            FlipParameterPage(right);
        } else if (LcdMode == LCD_STATUS && ZKeysOn) {
            if (StatusPage == STATUS_ANALOG_HIGH && MenuPage == MENU_LIST)
                AnalogMaView = !AnalogMaView;
            else if (StatusPage == STATUS_AT)
                FahrenheitView = !FahrenheitView;
        }
        return;
    }
    if (ZKeysOn == 0 && LcdMode == LCD_STATUS) {
        if (StatusPage == STATUS_ANALOG_HIGH && MenuPage == MENU_LIST)
            AnalogMaView = !AnalogMaView;
        else if (StatusPage == STATUS_AT)
            FahrenheitView = !FahrenheitView;
    }
    if (LcdMode == LCD_STATUS) {
        if (PasswordPrompt) {
            LcdCells[CursorCell] = CursorSavedGlyph;
            if (!right && CursorCell >= 29 && CursorCell <= 31) --CursorCell;
            if (right && CursorCell >= 28 && CursorCell <= 30) ++CursorCell;
            CursorSavedGlyph = LcdCells[CursorCell];
        }
        if (HmiFieldSelect)
            MoveHmiFieldCursor(right);
        else if (StatusPage == STATUS_ANALOG_HIGH || StatusPage == STATUS_AT)
            BuildStatusScreen();
        Window.PanelRedraw();
        return;
    }
    if (LcdMode != LCD_MENU) {
        Window.PanelRedraw();
        return;
    }
    LcdCells[CursorCell] = CursorSavedGlyph;
    const int c = CursorCell;
    static const int kClock[] = {20, 21, 24, 27, 40, 43};
    static const int kSummer[] = {16, 31, 42, 47, 58, 63};
    switch (MenuPage) {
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
        if (RunMode == 1 && Relay.PanelLinkOpen() && EditState == EDIT_DIGITS) {
            if (!right && c == 20) break; // the running page stops at the year
            const int next = CycleCell(kClock, 6, c, right);
            if (next >= 0) CursorCell = next;
        }
        break;
    case MENU_RUNNING_PASSWORD:
        if (!right && (Relay.PanelOnline() || Doc.PanelSimulating()) && c >= 37 && c <= 39) --CursorCell;
        if (right && RunMode && c >= 36 && c <= 38) ++CursorCell;
        break;
    case MENU_SETUP:
        if (RunMode == 0 && (SetupPage == SETUP_STATION || SetupPage == SETUP_SERIAL)) {
            if (!right && c == 14) CursorCell = 13;
            if (right && c == 13) CursorCell = 14;
        }
        break;
    case MENU_CLOCK:
        if (EditState != EDIT_DIGITS)
            break;
        if (ClockTimeShown) {
            const int next = CycleCell(kClock, 6, c, right);
            if (next >= 0) CursorCell = next;
        } else if (EditDigits[16] == 3) {
            const int next = CycleCell(kSummer, 6, c, right);
            if (next >= 0) CursorCell = next;
        }
        break;
    case MENU_ANALOG_SET:
        for (int row = 0; row < 4; ++row) {
            const int first = 16 * row + 11; // gain 11-13; offset sign, tens, units 11-13
            if (!right && c > first && c <= first + 2) CursorCell = c - 1;
            if (right && c >= first && c < first + 2) CursorCell = c + 1;
        }
        break;
    case MENU_PASSWORD:
        if (!right && c >= 37 && c <= 39) --CursorCell;
        if (right && c >= 36 && c <= 38) ++CursorCell;
        break;
    default:
        break;
    }
    CursorSavedGlyph = LcdCells[CursorCell];
    Window.PanelRedraw();
}

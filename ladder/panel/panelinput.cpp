// Key input of the ladder panel: the eight keys pressed with the mouse or
// the numeric keypad (the action happens on release), the input lamps
// toggled and the analog rows stepped while the simulation runs, the Z
// inputs held with the arrow keys, the hold modifier.
#include "ladder/panel/ladderpanel.h"
#include "shell/analogswitch.h"
#include "shell/modelcode.h"

#include <algorithm>
#include <cmath>

namespace {

// Z input of an arrow key: up Z01, left Z02, down Z03, right Z04; 0 for the others.
int ZInputOfKey(int key)
{
    // The numbers are those PressPanelKey dispatches on, where 5 is down and 6 is left, so they do
    // not follow the order of the Z inputs.
    switch (key) {
    case 4: return 1;
    case 6: return 2;
    case 5: return 3;
    case 7: return 4;
    default: return 0;
    }
}

// The keypad point entry of a numeric keypad key; -1 for keys without one.
int KeypadPointEntry(UINT nChar)
{
    // The entry selects a point from the panel geometry, not a key; the hit test at that point
    // then gives the key number.
    switch (nChar) {
    case VK_NUMPAD7: return 0;
    case VK_NUMPAD9: return 1;
    case VK_NUMPAD1: return 2;
    case VK_NUMPAD3: return 3;
    case VK_NUMPAD4: return 4;
    case VK_NUMPAD6: return 5;
    case VK_NUMPAD2: return 6;
    case VK_NUMPAD8: return 7;
    default: return -1;
    }
}

// Returns the index of the first match, or -1 when no rectangle holds the point.
int FirstRectHolding(const std::vector<CRect>& rects, CPoint p)
{
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].PtInRect(p))
            return int(i);
    return -1;
}

} // namespace

// The pointer leads into the simulation's own array while there is one and into the panel's array
// otherwise. Fetch it anew for each use, because it changes when a simulation starts or ends.
float* CLadderPanel::AnalogInputValues()
{
    if (CLadderSimulation* sim = m_Doc.PanelSimulation())
        return sim->AnalogInputValues;
    return m_OfflineAnalog;
}

// A press marks the key for display and leaves its main action to OnPanelLButtonUp. What does act
// at once are the Z inputs, the input lamps, the analog buttons and the edit key of the text
// screens.
void CLadderPanel::OnPanelLButtonDown(UINT nFlags, CPoint point)
{
    m_keys.SetPressedKey(HitTestPanelKey(point));
    // The arrows drive Z inputs only on status page 0, with the Z setting on, without hold and
    // with the relay offline.
    const bool zFollow = !m_keys.Hold() && m_menus.StatusPage() == 0 && m_menus.Mode() == LCD_MODE_STATUS &&
                         m_Program.SystemSettings[LSS_Z_KEYS] == 1 && !m_Relay.PanelOnline();
    if (zFollow) {
        // The input is toggled, not just set, so a second press can drop an input that Ctrl has
        // latched. Without the latch the release clears it.
        if (const int z = ZInputOfKey(m_keys.PressedKey()))
            m_States.Of(LK_Z, z) = m_States.Of(LK_Z, z) ? 0 : 1;
    }
    if (m_keys.PressedKey() >= 0) {
        m_Window.PanelSetCursor(IDC_LAD_PANEL_HAND);
        m_keys.SetKeyPressed(1);
    }
    if (m_Doc.PanelSimulating()) {
        const int lamp = FirstRectHolding(m_geometry.InputLamps(), point);
        const int expansion = FirstRectHolding(m_geometry.ExpansionInputLamps(), point);
        if (lamp >= 0 || expansion >= 0) {
            m_Window.PanelSetCursor(IDC_LAD_PANEL_HAND);
            if (lamp >= 0) {
                // Models 0x48 and 0x4A show I09 and I0A on their last two lamps.
                const int code = m_Doc.PanelModelCode();
                // With ten inputs, lamp 5 is still I06, but lamps 6 and 7 become inputs 9 and 10.
                const int n = HasTenInputs(code) && lamp >= 6 ? lamp + 3 : lamp + 1;
                m_States.Of(LK_I, n) = m_States.Of(LK_I, n) ? 0 : 1;
            } else if (expansion < 4 * m_Doc.PanelExpansionUnits()) {
                // Four lamps belong to each expansion unit. With two units, lamps 0 to 7 switch X
                // inputs 1 to 8 and clicks on later lamps change nothing.
                m_States.Of(LK_X, expansion + 1) = m_States.Of(LK_X, expansion + 1) ? 0 : 1;
            }
            m_Window.PanelRedraw();
        }
        if (!m_Relay.PanelOnline()) {
            // The -1 also steers the search: once a button is stored, the outer loop's condition
            // fails and no further row is tested.
            m_keys.SetAnalogButton(-1);
            for (int j = 0; j < 4 && m_keys.AnalogButton() < 0; ++j)
                for (int b = 0; b < 3; ++b)
                    if (!m_geometry.AnalogButton(j, b).IsRectEmpty() && m_geometry.AnalogButton(j, b).PtInRect(point)) {
                        m_Window.PanelSetCursor(IDC_LAD_PANEL_HAND);
                        // Row and button share one number, three to a row: row 2, button 1 is 7.
                        m_keys.SetAnalogButton(3 * j + b);
                        StepAnalogButton(j, b);
                        break;
                    }
        }
    }
    // Set after the hand cursors above, so the hold cursor wins while hold is on.
    if (m_keys.Hold())
        m_Window.PanelSetCursor(IDC_LAD_PANEL_HOLD);
    // Key 1 on the status display needs its press as well as its release; OnPanelLButtonUp stops
    // the LPT_TEXT_EDIT timer when the button comes up outside edit mode.
    if (m_keys.PressedKey() == 1 && m_menus.Mode() == LCD_MODE_STATUS && !m_menus.PasswordPrompt())
        ClickTextScreenEditKey(nFlags);
    m_Window.PanelRedraw();
}

// Button 0 moves to the next digit, 1 lowers the chosen digit and 2 raises it. Digit 0 is the
// volts, 2 the tenths and 3 the hundredths. The bounds keep the voltage between 0 and 9.99, and a
// step that would leave that range is ignored.
void CLadderPanel::StepAnalogButton(int j, int b)
{
    float* values = AnalogInputValues();
    float& v = values[j];
    const int s = m_keys.AnalogDigitChosen(j);
    // The voltages are the simulation's: the program's file does not keep
    // them, so stepping them leaves the program unmodified.
    if (b == 0) {
        m_keys.ChooseNextAnalogDigit(j);
    } else if (b == 1) {
        // Tenths and hundredths are stepped as whole hundredths, and the 0.1 absorbs float error.
        // A stored 2.30 is slightly less, so 229.99 - 10 would be cut to 219; with the 0.1 it
        // gives 220, which is 2.20.
        if (s == 0 && v >= 1.0f)
            v -= 1.0f;
        else if (s == 2 && v >= 0.1f)
            v = float(std::trunc(100 * double(v) - 10 + 0.1) * 0.01);
        else if (s == 3 && v >= 0.01f)
            v = float(std::trunc(100 * double(v) - 1 + 0.1) * 0.01);
    } else {
        if (s == 0 && v < 9.0f)
            v += 1.0f;
        else if (s == 2 && v < 9.9f)
            v = float(std::trunc(100 * double(v) + 10 + 0.1) * 0.01);
        else if (s == 3 && v < 9.99f)
            v = float(std::trunc(100 * double(v) + 1 + 0.1) * 0.01);
    }
    // The channel's converter value and the digital input it drives (I09..).
    const int n = int(std::trunc((double(v) + 0.001) * 100));
    // Ten volts correspond to 4096 steps: 2.20 V is n = 220 and gives 901, and 9.99 V gives 4091.
    m_keys.SetAnalogRaw(j, n * 4096 / 1000);
    int& input = m_States.Of(LK_I, 9 + j);
    // Row 0 drives I09 and row 3 drives input 12. The present state is passed in together with the
    // new level.
    input = AnalogSwitchState(input, n);
}

// Carries out the key under the pointer at the moment of release. Sliding off the keys before
// letting go therefore runs none, and sliding onto another key runs that one.
void CLadderPanel::OnPanelLButtonUp(UINT nFlags, CPoint point)
{
    // Done before the key's handler runs, so that the handler finds the browsing state and not
    // MENU_STATE_EDIT_PRESS. With the relay online, polling is started again at 400 ms.
    if (m_menus.Mode() == LCD_MODE_STATUS && !m_textScreens.EditMode()) {
        m_Window.PanelKillTimer(LPT_TEXT_EDIT);
        if (m_Relay.PanelOnline() && m_menus.State() == MENU_STATE_EDIT_PRESS) {
            m_Window.PanelSetTimer(LPT_POLL, 400);
            m_menus.SetState(MENU_STATE_BROWSE);
        }
    }
    m_keys.SetKeyPressed(0);
    m_keys.SetAnalogButton(-1);
    const int k = HitTestPanelKey(point);
    if (k >= 0) {
        m_Window.PanelSetCursor(IDC_LAD_PANEL_HAND);
        if (!m_display.MessageHold()) {
            PressPanelKey(k, nFlags, point);
        } else {
            // A key during the one-second notice only ends it.
            m_Window.PanelKillTimer(LPT_NOTICE);
            m_display.SetMessageTicks(0);
            m_display.SetMessageHold(0);
            BuildMainMenu();
        }
    }
    // Without the Ctrl latch an arrow works as a push button: its Z input falls back to 0 on
    // release.
    if (m_menus.Mode() == LCD_MODE_STATUS && m_Program.SystemSettings[LSS_Z_KEYS] == 1 && !m_Relay.PanelOnline() &&
        !m_keys.ZKeyLatched()) {
        if (const int z = ZInputOfKey(k))
            m_States.Of(LK_Z, z) = 0;
    }
    m_Window.PanelRedraw();
}

// Follows the pointer to choose the cursor and the key drawn as pressed; it runs no key action and
// changes no input.
void CLadderPanel::OnPanelMouseMove(UINT nFlags, CPoint point)
{
    m_keys.SetKeyPressed(0);
    // Hold keeps its own cursor everywhere, so no hit test is made and the key marked before stays
    // marked.
    if (m_keys.Hold()) {
        m_Window.PanelSetCursor(IDC_LAD_PANEL_HOLD);
        return;
    }
    m_keys.SetPressedKey(HitTestPanelKey(point));
    if (m_keys.PressedKey() >= 0) {
        m_Window.PanelSetCursor(IDC_LAD_PANEL_HAND);
        // The key is drawn pressed only for a drag with the left button alone; another button,
        // Shift or Ctrl leaves it up.
        if ((nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL)) == MK_LBUTTON)
            m_keys.SetKeyPressed(1);
        return;
    }
    if (m_Doc.PanelSimulating()) {
        // During simulation the hand cursor also marks the lamps and the analog buttons, which
        // OnPanelLButtonDown reacts to.
        bool over = FirstRectHolding(m_geometry.InputLamps(), point) >= 0 ||
                    FirstRectHolding(m_geometry.ExpansionInputLamps(), point) >= 0;
        for (int j = 0; j < 4; ++j)
            for (int b = 0; b < 3; ++b)
                over = over ||
                       (!m_geometry.AnalogButton(j, b).IsRectEmpty() && m_geometry.AnalogButton(j, b).PtInRect(point));
        if (over) {
            m_Window.PanelSetCursor(IDC_LAD_PANEL_HAND);
            return;
        }
    }
    m_Window.PanelSetCursor(0);
}

void CLadderPanel::OnPanelRButtonDown()
{
    // The hold modifier: on the status display, the program display and
    // the FUN.BLOCK and clock pages, the DATA REGISTER list while browsing,
    // a PARAMETER screen.
    // An element edit on the program display ends (as ESC ends it) before the hold.
    if (m_menus.Mode() == LCD_MODE_MENU && m_menus.Page() == MENU_PAGE_LADDER &&
        m_menus.State() == MENU_STATE_ELEMENT_EDIT)
        OnPanelKeyBottomLeft();
    // Worked out after the escape above, so the tests see the page and state it leaves behind.
    // Text edit mode blocks hold on these three pages, but not on the DATA REGISTER or PARAMETER
    // pages.
    const bool holdPage = m_menus.Page() == MENU_PAGE_LADDER || m_menus.Page() == MENU_PAGE_FUN_BLOCK ||
                          m_menus.Page() == MENU_PAGE_STATUS_CLOCK;
    const bool menuHold = m_menus.Mode() == LCD_MODE_MENU &&
                          ((!m_textScreens.EditMode() && holdPage) ||
                           (m_menus.Page() == MENU_PAGE_DATA_REGISTER && m_menus.State() == MENU_STATE_BROWSE) ||
                           (m_menus.Page() == MENU_PAGE_PARAMETER && m_menus.State() == MENU_STATE_BLOCK_SCREEN));
    if (m_menus.Mode() == LCD_MODE_STATUS || menuHold) {
        // A second right click ends the hold again. Stepping the status display with an arrow ends
        // it too.
        m_keys.ToggleHold();
        m_Window.PanelSetCursor(m_keys.Hold() ? IDC_LAD_PANEL_HOLD : IDC_LAD_PANEL_HAND);
        m_Window.PanelRedraw();
    }
}

// Moves the mouse pointer onto the panel key and shows it pressed; the action waits for
// OnPanelNumpadKeyUp. False tells the caller that the key is not one of the eight.
bool CLadderPanel::OnPanelNumpadKeyDown(UINT nChar)
{
    const int entry = KeypadPointEntry(nChar);
    if (entry < 0)
        return false;
    const CPoint p = m_geometry.KeyPoint(entry);
    m_Window.PanelMovePointer(p);
    m_keys.SetPressedKey(HitTestPanelKey(p));
    if (m_keys.PressedKey() >= 0) {
        m_Window.PanelSetCursor(IDC_LAD_PANEL_HAND);
        m_keys.SetKeyPressed(1);
    }
    m_Window.PanelRedraw();
    return true;
}

// Acts like the mouse release, but without Z inputs to clear, since the keypad press sets none.
// There is no mouse event behind it, so the handlers get zero flags and the point 0, 0.
bool CLadderPanel::OnPanelNumpadKeyUp(UINT nChar)
{
    const int entry = KeypadPointEntry(nChar);
    if (entry < 0)
        return false;
    const CPoint p = m_geometry.KeyPoint(entry);
    m_Window.PanelMovePointer(p);
    const int k = HitTestPanelKey(p);
    m_keys.SetKeyPressed(0);
    if (k >= 0) {
        m_Window.PanelSetCursor(IDC_LAD_PANEL_HAND);
        // As with the mouse, a key during a notice ends the notice, goes to the main menu and is
        // not passed on.
        if (!m_display.MessageHold()) {
            PressPanelKey(k, 0, CPoint(0, 0));
        } else {
            m_Window.PanelKillTimer(LPT_NOTICE);
            m_display.SetMessageTicks(0);
            m_display.SetMessageHold(0);
            BuildMainMenu();
        }
    }
    m_Window.PanelRedraw();
    return true;
}

// While the latch is set, OnPanelLButtonUp leaves toggled Z inputs on, so several can be held
// together. OnPanelCtrlUp releases them.
void CLadderPanel::OnPanelCtrlDown()
{
    // Ctrl latches the Z inputs when none is held.
    if (!m_States.Of(LK_Z, 1) && !m_States.Of(LK_Z, 2) && !m_States.Of(LK_Z, 3) && !m_States.Of(LK_Z, 4))
        m_keys.SetZKeyLatched(1);
}

void CLadderPanel::OnPanelCtrlUp()
{
    if (m_menus.StatusPage() == 0 && m_menus.Mode() == LCD_MODE_STATUS && m_Program.SystemSettings[LSS_Z_KEYS] == 1 &&
        !m_Relay.PanelOnline()) {
        // Only a latched set is cleared, so an input still held with the mouse is not dropped when
        // Ctrl comes up without a latch.
        if (m_keys.ZKeyLatched())
            for (int z = 1; z <= 4; ++z)
                m_States.Of(LK_Z, z) = 0;
        m_keys.SetZKeyLatched(0);
        m_Window.PanelRedraw();
    }
}

// The one place where key numbers meet handlers, shared by mouse and keypad. Numbers outside 0 to
// 7 are ignored.
void CLadderPanel::PressPanelKey(int key, UINT nFlags, CPoint point)
{
    switch (key) {
    case 0: OnPanelKeyTopLeft(nFlags, point); break;
    case 1: OnPanelKeyTopRight(nFlags, point); break;
    case 2: OnPanelKeyBottomLeft(); break;
    case 3: OnPanelKeyBottomRight(nFlags, point); break;
    case 4: OnPanelKeyUp(nFlags, point); break;
    case 5: OnPanelKeyDown(nFlags, point); break;
    case 6: OnPanelKeyLeft(nFlags, point); break;
    case 7: OnPanelKeyRight(nFlags, point); break;
    default: break;
    }
}

// ---- The keys on the status display ----

void CLadderPanel::OnPanelKeyUp(UINT, CPoint)
{
    // The lock prompt: the password digit under the cursor.
    if (m_menus.LockPrompt()) {
        if (m_keys.Hold())
            return;
        // The lock prompt steps through sixteen digit values, because the passwords that lock the
        // menu start at A000 and so contain letters.
        if (m_menus.State() == MENU_STATE_VALUE_ENTRY)
            StepPasswordDigit(true, 16);
        m_Window.PanelRedraw();
        return;
    }
    if (m_menus.Mode() == LCD_MODE_MENU &&
        (m_menus.Page() == MENU_PAGE_FUN_BLOCK || m_menus.Page() == MENU_PAGE_PARAMETER))
        return StepFunctionBlockKey(true);
    StepStatusDisplay(true);
}

void CLadderPanel::OnPanelKeyDown(UINT, CPoint)
{
    if (m_menus.Mode() == LCD_MODE_MENU &&
        (m_menus.Page() == MENU_PAGE_FUN_BLOCK || m_menus.Page() == MENU_PAGE_PARAMETER))
        return StepFunctionBlockKey(false);
    StepStatusDisplay(false);
}

// Handles both arrows. Outside the status display the press goes to the menu or just repaints. On
// it, the status page, the password digit, the text screens and the selected field are tried in
// that order, each under its own conditions.
void CLadderPanel::StepStatusDisplay(bool up)
{
    if (m_menus.Mode() != LCD_MODE_STATUS) {
        if (m_menus.Mode() == LCD_MODE_MENU)
            StepMenuPage(up);
        else
            m_Window.PanelRedraw();
        return;
    }
    const int zKeySet = m_Program.SystemSettings[LSS_Z_KEYS];
    // With Z SET the arrows hold the Z inputs on page 0 and do nothing on the others.
    if (zKeySet == 1 && !m_keys.Hold() && m_menus.StatusPage() != 0)
        return;
    // Hold lets the arrows step pages even when the Z setting has given them to the Z inputs.
    const bool stepFree = m_keys.Hold() || zKeySet == 0;
    if (stepFree && !m_textScreens.ActiveCount() && !m_textScreens.EditMode()) {
        // Hidden pages are skipped; page 0 is never hidden.
        const int mask = m_Program.MenuHideMask();
        if (up) {
            // Bit n of the mask hides page n. With page 13 hidden, up from page 12 passes 13,
            // reaches 14 and comes back to 0.
            m_menus.StepStatusPage(1);
            while (m_menus.StatusPage() <= 13 && (mask >> m_menus.StatusPage() & 1))
                m_menus.StepStatusPage(1);
            if (m_menus.StatusPage() > 13)
                m_menus.SetStatusPage(0);
        } else {
            // Down from page 0 goes to 13 and then on past hidden pages; the loop stops at page 0
            // at the latest.
            m_menus.StepStatusPage(-1);
            if (m_menus.StatusPage() < 0)
                m_menus.SetStatusPage(13);
            while (m_menus.StatusPage() > 0 && (mask >> m_menus.StatusPage() & 1))
                m_menus.StepStatusPage(-1);
        }
        BuildStatusScreen();
    }
    if (m_menus.PasswordPrompt()) {
        // The menu's password prompt takes decimal digits.
        if (m_menus.State() == MENU_STATE_VALUE_ENTRY) {
            if (m_keys.Hold())
                return;
            StepPasswordDigit(up, 10);
        }
        m_Window.PanelRedraw();
        return;
    }
    if (!IsLive()) {
        if (m_textScreens.EditMode() && !m_textScreens.FieldSelected() && !m_textScreens.ActiveCount()) {
            if (up)
                StepHmiScreen(std::max(m_textScreens.Current() - 1, 1), 0);
            else if (stepFree)
                StepHmiScreen(m_textScreens.Current() + 1, 1);
        }
    } else if (stepFree) {
        if (m_textScreens.EditMode() && !m_textScreens.FieldSelected() && !m_textScreens.ActiveCount()) {
            // Without active screens the number stops at the ends, 1 going up and 31 going down,
            // instead of wrapping.
            StepHmiScreen(up ? std::max(m_textScreens.Current() - 1, 1) : std::min(m_textScreens.Current() + 1, 31),
                          up ? 0 : 1);
        } else if (!m_textScreens.FieldSelected() && m_textScreens.ActiveCount()) {
            // With several screens active the one stepped to stays against the poll's follow.
            if (m_textScreens.ActiveCount() > 1)
                m_textScreens.SetHold(1);
            // Active screens form a ring from 1 to 45: up from 1 gives 45, and down from 45 gives
            // 1.
            int n = m_textScreens.Current() + (up ? -1 : 1);
            if (n == 0)
                n = 45;
            if (n == 46)
                n = 1;
            StepHmiScreen(n, up ? 0 : 1);
        }
    }
    StepTextFieldKey(up);
    // Hold lasts for one step. It is cleared at the end because the branches above still depend on
    // it.
    if (m_keys.Hold())
        m_keys.SetHold(0);
    m_Window.PanelRedraw();
}

void CLadderPanel::OnPanelKeyTopLeft(UINT, CPoint)
{
    // The range test relies on the page constants from MENU_PAGE_LADDER to MENU_PAGE_PARAMETER
    // being consecutive; a page constant added between them would get program deletion too.
    if (m_menus.Mode() == LCD_MODE_MENU && m_menus.Page() >= MENU_PAGE_LADDER &&
        m_menus.Page() <= MENU_PAGE_PARAMETER) {
        DeleteOnProgramPage();
        return;
    }
    // Elsewhere DEL has nothing to delete: the display is only repainted.
    m_Window.PanelRedraw();
}

void CLadderPanel::OnPanelKeyTopRight(UINT, CPoint)
{
    // During a value entry or a password prompt the key belongs to the digits, so those cases fall
    // through to StartValueEntry even on a program page.
    if (m_menus.Mode() == LCD_MODE_MENU && m_menus.Page() >= MENU_PAGE_LADDER &&
        m_menus.Page() <= MENU_PAGE_PARAMETER && m_menus.State() != MENU_STATE_VALUE_ENTRY &&
        !m_menus.PasswordPrompt()) {
        EditOnProgramPage();
        return;
    }
    // The value entry of the setting pages, the DATA REGISTER list and the
    // password prompts.
    StartValueEntry();
    m_Window.PanelRedraw();
}

// Leaves the innermost thing that is open. The checks run from hold through the clock page, the
// menu and the text screens to the password prompts, and the first that applies ends the press, so
// their order decides what a press closes.
void CLadderPanel::OnPanelKeyBottomLeft()
{
    if (m_keys.Hold() && !(m_menus.Mode() == LCD_MODE_MENU || m_menus.Page() == MENU_PAGE_LADDER))
        return;
    if (m_keys.Hold() && m_menus.Mode() == LCD_MODE_MENU && m_menus.Page() == MENU_PAGE_DATA_REGISTER)
        return;
    // A clock page opened from the status display returns there and not to the menu. While a value
    // is being entered, the press goes on to EscapeMenuPage first.
    if (m_clockEntry.FromStatus() && m_menus.State() != MENU_STATE_VALUE_ENTRY) {
        m_clockEntry.SetFromStatus(0);
        BackToStatusDisplay();
        return;
    }
    if (m_menus.Mode() == LCD_MODE_MENU) {
        EscapeMenuPage();
        m_Window.PanelRedraw();
        return;
    }
    if (m_menus.Mode() != LCD_MODE_STATUS) {
        m_Window.PanelRedraw();
        return;
    }
    // Each press undoes one level: the field entry, then the field selection, then edit mode
    // itself.
    if (m_textScreens.EditMode()) {
        if (m_textScreens.FieldEditing()) {
            m_textScreens.SetFieldEditing(0);
            RenderHmiScreen(m_textScreens.Current());
            RefreshCursorGlyph();
        } else if (m_textScreens.FieldSelected()) {
            RestoreCursorGlyph();
            m_textScreens.SetFieldSelected(0);
        } else {
            m_textScreens.SetEditMode(0);
            if (!m_textScreens.ActiveCount())
                BuildStatusScreen();
            else
                OpenMainMenu();
        }
        m_Window.PanelRedraw();
        return;
    }
    auto passwordPrompt = [this] {
        BuildPasswordScreen();
        m_display.SetCursorCell(39);
        // The cursor glyph shows whether a password is set: "0" without one, "*" with one.
        m_display.SetCursorGlyph(AsciiGlyph(m_Program.Password <= 0 ? '0' : '*'));
    };
    // The digits typed at a prompt are not kept once the prompt ends.
    auto dropDigits = [this] { m_display.ClearEditValues(4, 8); };
    // The entry at the menu's password prompt ends: the prompt shows again.
    auto dropEntry = [this, &dropDigits](int state) {
        // The digits are dropped before the screen is built, so the prompt is drawn without them.
        m_menus.SetState(state);
        dropDigits();
        BuildPasswordScreen();
        RefreshCursorGlyph();
    };
    // The lock is raised only between entries and with no text screen active; otherwise the
    // branches below decide.
    if (m_Program.Password >= 0xA000 && (m_menus.State() == MENU_STATE_NONE || m_menus.State() == MENU_STATE_BROWSE) &&
        !m_textScreens.ActiveCount()) {
        // A password from A000 up locks the menu behind a prompt.
        if (!m_menus.LockPrompt()) {
            m_menus.SetLockPrompt(1);
            m_menus.SetMode(LCD_MODE_MENU);
            m_menus.SetPage(MENU_PAGE_PASSWORD);
            m_menus.SetState(MENU_STATE_BROWSE);
            passwordPrompt();
        } else {
            m_menus.SetLockPrompt(0);
            m_menus.SetMode(LCD_MODE_STATUS);
            m_menus.SetPage(MENU_PAGE_MAIN);
        }
    } else if (!IsLive()) {
        if (m_menus.PasswordPrompt()) {
            // The first press drops the digits typed and keeps the prompt; a press at the idle
            // prompt returns to the status display.
            if (m_menus.State() == MENU_STATE_VALUE_ENTRY) {
                dropEntry(MENU_STATE_BROWSE);
            } else {
                m_menus.SetPasswordPrompt(0);
                dropDigits();
                BuildStatusScreen();
            }
        } else {
            OpenMainMenu();
        }
    } else if (m_textScreens.ActiveCount() > 0) {
        m_textScreens.SetHold(0);
        // A password of 0 means none is set, so the menu opens without asking.
        if (!m_menus.PasswordPrompt() && !m_Program.Password) {
            OpenMainMenu();
        } else if (!m_menus.PasswordPrompt()) {
            m_menus.SetPasswordPrompt(1);
            // The text screen's cells and edit values are cleared first, so nothing of it remains
            // behind the prompt.
            BlankCells(64);
            m_display.ClearEditValues(0, 64);
            passwordPrompt();
        } else if (m_menus.State() == MENU_STATE_VALUE_ENTRY) {
            dropEntry(MENU_STATE_NONE);
        } else {
            m_menus.SetPasswordPrompt(0);
            dropDigits();
        }
    } else {
        OpenMainMenu();
    }
    m_Window.PanelRedraw();
}

void CLadderPanel::OnPanelKeyBottomRight(UINT, CPoint)
{
    // Hold and OK on the status display: the clock page.
    if (m_keys.Hold() && !m_textScreens.ActiveCount() && m_menus.Mode() == LCD_MODE_STATUS) {
        // Remembers where the page was opened from, so that ESC and OK go back to the status
        // display.
        m_clockEntry.SetFromStatus(1);
        m_menus.SetMode(LCD_MODE_MENU);
        m_menus.SetPage(MENU_PAGE_STATUS_CLOCK);
        m_menus.SetState(MENU_STATE_BROWSE);
        BuildRtcScreen();
        m_display.SetCursorCell(17);
        RefreshCursorGlyph();
        return;
    }
    // The clock set there goes to the relay, its day kept inside its month.
    if (m_Relay.PanelLinkOpen() && m_menus.State() == MENU_STATE_VALUE_ENTRY && m_clockEntry.FromStatus()) {
        m_menus.SetState(MENU_STATE_BROWSE);
        // The entered digits must be taken over before the write, and the origin flag is cleared
        // only afterwards. Without an open link the press is handled as an ordinary menu
        // confirmation further down.
        TakeEnteredClock();
        m_Relay.PanelWriteClock();
        m_clockEntry.SetFromStatus(0);
        BackToStatusDisplay();
        return;
    }
    if (m_menus.Mode() == LCD_MODE_STATUS) {
        if (m_textScreens.FieldEditing()) {
            ConfirmTextFieldEntry();
            m_Doc.PanelDocModified();
            return;
        }
        if (m_menus.PasswordPrompt() && m_menus.State() == MENU_STATE_VALUE_ENTRY) {
            // Four digits are joined four bits apiece: 1, 2, 3, 4 become 0x1234, the form in which
            // the program's password is compared.
            const int entered =
                ((m_display.EditValue(4) * 16 + m_display.EditValue(5)) * 16 + m_display.EditValue(6)) * 16 +
                m_display.EditValue(7);
            // The typed digits do not outlive the prompt, right or wrong.
            m_display.ClearEditValues(4, 8);
            if (entered == m_Program.Password) {
                // Page, cursor, top row, state and mode are all set before the menu is built, so
                // it starts from its first row.
                m_menus.SetPasswordPrompt(0);
                m_menus.SetPage(MENU_PAGE_MAIN);
                m_display.SetCursorCell(0);
                m_display.SetTopRow(0);
                m_menus.SetState(MENU_STATE_BROWSE);
                m_display.SetCursorGlyph(LCD_GLYPH_SELECT);
                m_menus.SetMode(LCD_MODE_MENU);
                BuildMainMenu();
            } else {
                // After a wrong password the prompt flag stays set, so another attempt can begin
                // at once.
                m_menus.SetState(MENU_STATE_NONE);
                BuildPasswordScreen();
                RefreshCursorGlyph();
            }
        }
        m_Window.PanelRedraw();
        return;
    }
    if (m_menus.Mode() == LCD_MODE_MENU)
        ConfirmMenuPage();
    m_Window.PanelRedraw();
}

void CLadderPanel::OnPanelKeyLeft(UINT nFlags, CPoint point)
{
    // Left and right share one routine; false means left and true means right.
    PressSideKey(false, nFlags, point);
}

void CLadderPanel::OnPanelKeyRight(UINT nFlags, CPoint point)
{
    PressSideKey(true, nFlags, point);
}

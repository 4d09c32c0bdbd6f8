// The front panel's state, the screens and keys that later work fills in, and
// the mouse: key presses, the hold modifier, the key inputs Z01 to Z04, and
// the input lamps and analog buttons of the live picture.
#include "fbd/panel/frontpanel.h"
#include "fbd/model/fbdconstants.h"
#include "shell/analogswitch.h"
#include "link/linkview.h"

#include "fbd/model/blocks.h"

#include <algorithm>
#include <cmath>

CFrontPanel::CFrontPanel(CPanelWindow& window, CPanelLink& relay, CPanelDocument& doc)
    : Window(window), Relay(relay), Doc(doc)
{
    BuildLcdCharMap();
    // The analog displays read 0.00 until they are first drawn.
    m_picture.ResetAnalogGlyphs(CharToGlyph('0'), CharToGlyph('.'));
}

CFrontPanel::~CFrontPanel()
{
    m_keypad.FreeLoose();
}

// ---------------------------------------------------------------- mouse

namespace {

// The key input of an arrow key: up Z01, left Z02, down Z03, right Z04.
int ZIndexOfKey(int key)
{
    switch (key) {
    case PANEL_KEY_UP: return 0;
    case PANEL_KEY_LEFT: return 1;
    case PANEL_KEY_DOWN: return 2;
    case PANEL_KEY_RIGHT: return 3;
    default: return -1;
    }
}

} // namespace

BOOL CFrontPanel::PointOnLamp(int x, int y) const
{
    return HitTestLamp(m_picture.InputLamps(), x, y, 0) >= 0 || HitTestLamp(m_picture.ExpInputLamps(), x, y, 1) >= 0;
}

int CFrontPanel::AnalogButtonAt(int x, int y) const
{
    for (int c = 0; c < 4; ++c)
        for (int b = 0; b < 3; ++b) {
            const CRect& r = m_picture.AnalogButtonRect(c, b);
            if (!r.IsRectEmpty() && x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                return 3 * c + b;
        }
    return -1;
}

void CFrontPanel::DispatchPanelKey(int key, UINT nFlags, CPoint point)
{
    switch (key) {
    case PANEL_KEY_TOP_LEFT: OnPanelKeyTopLeft(nFlags, point); break;
    case PANEL_KEY_TOP_RIGHT: OnPanelKeyTopRight(nFlags, point); break;
    case PANEL_KEY_BOTTOM_LEFT: OnPanelKeyBottomLeft(); break;
    case PANEL_KEY_BOTTOM_RIGHT: OnPanelKeyBottomRight(nFlags, point); break;
    case PANEL_KEY_UP: OnPanelKeyUp(nFlags, point); break;
    case PANEL_KEY_DOWN: OnPanelKeyDown(nFlags, point); break;
    case PANEL_KEY_LEFT: OnPanelKeyLeft(nFlags, point); break;
    case PANEL_KEY_RIGHT: OnPanelKeyRight(nFlags, point); break;
    default: break;
    }
}

void CFrontPanel::OnPanelLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    const CPoint scroll = Window.PanelScrollPosition();
    const int x = point.x + scroll.x, y = point.y + scroll.y;
    m_picture.SetPressed(HitTestPanelKey(x, y));
    m_picture.SetPressedAt(m_picture.Pressed());

    // The arrow keys as the key inputs Z01 to Z04: on at the press.
    const int z = ZIndexOfKey(m_picture.Pressed());
    if (!m_menus.Hold() && m_menus.Mode() == LCD_STATUS && m_settings.ZKeys() == 1 && !Relay.PanelOnline() && z >= 0) {
        m_live.SetZ(z, !m_live.Z(z));
        Doc.PanelSwitchInput('Z', z, m_live.Z(z));
    }
    if (m_picture.Pressed() >= 0) {
        Window.PanelSetCursor(IDC_PANEL_HAND);
        m_picture.SetPressedShown(1);
    }
    if (Doc.PanelSimulating()) {
        if (PointOnLamp(x, y))
            Window.PanelSetCursor(IDC_PANEL_HAND);
        const int button = AnalogButtonAt(x, y);
        if (button >= 0) {
            Window.PanelSetCursor(IDC_PANEL_HAND);
            m_picture.SetPressedAnalog(button);
        }
    }
    if (m_menus.Hold())
        Window.PanelSetCursor(IDC_PANEL_HOLD);
    if (m_picture.KeyRegion(PANEL_KEY_TOP_RIGHT).GetSafeHandle() &&
        m_picture.KeyRegion(PANEL_KEY_TOP_RIGHT).PtInRegion(x, y) && m_menus.Mode() == LCD_STATUS &&
        !m_menus.Prompting())
        OnPanelEditKeyPress(nFlags);
}

void CFrontPanel::OnPanelLButtonUp(UINT nFlags, CPoint point)
{
    const CPoint scroll = Window.PanelScrollPosition();
    const int x = point.x + scroll.x, y = point.y + scroll.y;
    if (m_menus.Mode() == LCD_STATUS && !m_textScreens.Browsing()) {
        Window.PanelKillTimer(TIMER_HMI_BROWSE);
        if (Relay.PanelOnline() && m_menus.Edit() == EDIT_HMI_PRESS_HELD) {
            Window.PanelSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
            m_menus.SetEdit(EDIT_IDLE);
        }
    }
    m_picture.SetPressedShown(0);
    const int k = HitTestPanelKey(x, y);
    // A press that began on another key and slid onto this one is no press
    // of this key.
    const bool slid = m_picture.PressedAt() >= 0 && m_picture.PressedAt() != k;
    m_picture.SetPressedAt(PANEL_KEY_NONE);
    if (k >= 0 && !slid) {
        Window.PanelSetCursor(IDC_PANEL_HAND);
        if (m_menus.LockNotice()) {
            // A click while the password notice shows only closes it.
            Window.PanelKillTimer(TIMER_PASSWORD_NOTICE);
            m_menus.SetLockTicks(0);
            m_menus.SetLockNotice(0);
            BuildMainMenu();
        } else {
            DispatchPanelKey(k, nFlags, point);
        }
    }

    bool inputs = true;
    if (m_menus.Mode() == LCD_STATUS && m_settings.ZKeys() == 1) {
        if (Relay.PanelOnline()) {
            inputs = false;
        } else {
            if (m_picture.ZHeld())
                return;
            const int z = ZIndexOfKey(k);
            if (z >= 0) {
                m_live.SetZ(z, 0);
                Doc.PanelSwitchInput('Z', z, 0);
            }
        }
    }
    if (inputs && !Relay.PanelOnline()) {
        int i = HitTestLamp(m_picture.InputLamps(), x, y, 0);
        if (i >= 0) {
            const int code = Doc.PanelModelCode();
            if ((code == 72 || code == 74) && (i == 6 || i == 7))
                i += 2; // the last two lamps of these models are I09 and I0A
            Window.PanelSetCursor(IDC_PANEL_HAND);
            m_live.SetInput(i, !m_live.Input(i));
            Doc.PanelSwitchInput('I', i, m_live.Input(i));
        }
        i = HitTestLamp(m_picture.ExpInputLamps(), x, y, 1);
        if (i >= 0) {
            Window.PanelSetCursor(IDC_PANEL_HAND);
            m_live.SetExpInput(i, !m_live.ExpInput(i));
            Doc.PanelSwitchInput('X', i, m_live.ExpInput(i));
        }
        m_picture.SetPressedAnalog(-1);
        const int button = AnalogButtonAt(x, y);
        if (button >= 0) {
            Window.PanelSetCursor(IDC_PANEL_HAND);
            StepAnalogChannel(button / 3, button % 3);
        }
    }
    if (m_menus.Hold())
        Window.PanelSetCursor(IDC_PANEL_HOLD);
    Window.PanelRedraw();
}

BOOL CFrontPanel::ZKeysOnHomePage() const
{
    return m_menus.Mode() == LCD_STATUS && m_menus.Status() == 0 && m_settings.ZKeys() == 1 && !Relay.PanelOnline();
}

void CFrontPanel::OnPanelCtrlDown()
{
    if (!ZKeysOnHomePage())
        return;
    for (int z = 0; z < CPanelLiveImage::Z_KEYS; ++z)
        if (m_live.Z(z))
            return;
    m_picture.SetZHeld(1);
}

void CFrontPanel::OnPanelCtrlUp()
{
    // The Z blocks themselves are turned off by the simulation, which keeps
    // the scan's images of them.
    if (ZKeysOnHomePage() && m_picture.ZHeld())
        for (int z = 0; z < CPanelLiveImage::Z_KEYS; ++z)
            m_live.SetZ(z, 0);
    // Ctrl up always ends the hold: one left on would keep every later click
    // of an arrow on.
    m_picture.SetZHeld(0);
}

void CFrontPanel::StepAnalogChannel(int c, int button)
{
    if (c < 0 || c > 3)
        return;
    float v = m_live.AnalogIn(c);
    const int step = m_picture.StepDigit(c);
    auto steps = [&v](float hundredths) { return float(int(v * 100.0f + hundredths + 0.1f)) * 0.01f; };
    switch (button) {
    case 0: m_picture.SetStepDigit(c, step == 0 ? 2 : step == 2 ? 3 : 0); break;
    case 1:
        if (step == 0 && v >= 1.0f)
            v -= 1.0f;
        else if (step == 2 && v >= 0.1f)
            v = steps(-10.0f);
        else if (step == 3 && v >= 0.01f)
            v = steps(-1.0f);
        break;
    case 2:
        if (step == 0 && v < 9.0f)
            v += 1.0f;
        else if (step == 2 && v < 9.9f)
            v = steps(10.0f);
        else if (step == 3 && v < 9.99f)
            v = steps(1.0f);
        break;
    default: return;
    }
    // The digital input the channel drives follows with its hysteresis.
    m_live.SetInput(8 + c, AnalogSwitchState(m_live.Input(8 + c), int(std::lround(double(v) * 100.0))));
    m_live.SetAnalogIn(c, v);
    m_live.SetAnalogCount(c, int(v * 409.6f));
    // The channel's value and the digital input it drives (I09 to I0C) go to
    // the owner, whose scan and analog input panel read the same value; the
    // owner marks the diagram modified when the value its file keeps changed.
    Doc.PanelStoreAnalogInput(c, v, m_live.Input(8 + c));
}

void CFrontPanel::OnPanelMouseMove(UINT nFlags, CPoint point)
{
    m_picture.SetPressedShown(0);
    if (m_menus.Hold()) {
        Window.PanelSetCursor(IDC_PANEL_HOLD);
        return;
    }
    const CPoint scroll = Window.PanelScrollPosition();
    const int x = point.x + scroll.x, y = point.y + scroll.y;
    m_picture.SetPressed(HitTestPanelKey(x, y));
    bool over = false;
    if (m_picture.Pressed() >= 0) {
        over = true;
        if ((nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL)) == MK_LBUTTON)
            m_picture.SetPressedShown(1);
    }
    if (Doc.PanelSimulating() && (PointOnLamp(x, y) || AnalogButtonAt(x, y) >= 0))
        over = true;
    Window.PanelSetCursor(over ? UINT(IDC_PANEL_HAND) : 0u);
}

void CFrontPanel::OnPanelRButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    bool toggle = false;
    if (m_menus.Mode() == LCD_STATUS) {
        toggle = m_settings.ZKeys() || !m_textScreens.Browsing();
    } else {
        toggle = (!m_textScreens.Browsing() && m_lcd.Cursor() == 0 && m_menus.Page() == MENU_PARAMETER &&
                  m_blockScreens.Page() == 0) ||
                 (m_menus.Page() == MENU_DATA_REGISTER && m_menus.Edit() == EDIT_IDLE) ||
                 (m_menus.Page() == MENU_PARAMETER && m_menus.Edit() == EDIT_IDLE && m_blockScreens.Page() != 0);
    }
    if (toggle)
        m_menus.SetHold(!m_menus.Hold());
    if (m_menus.Hold())
        Window.PanelSetCursor(IDC_PANEL_HOLD);
}

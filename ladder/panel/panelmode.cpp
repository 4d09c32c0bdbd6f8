// The panel's life in the view: the initial screen state, entering and
// leaving panel mode, and the panel's timer ticks.
#include "ladder/panel/ladderpanel.h"

#include <algorithm>

void CLadderPanel::ResetPanelState()
{
    m_display.Reset();
    m_menus.Reset();
    m_element.Reset();
    m_clockEntry.Reset();
    m_textScreens.Reset();
    m_keys.Reset();
}

void CLadderPanel::EnterPanelMode()
{
    LayoutPanel(1, 0, 0);
    BuildStatusScreen();
    m_Window.PanelSetTimer(LPT_BLINK, 400);
}

void CLadderPanel::LeavePanelMode()
{
    m_Window.PanelKillTimer(LPT_BLINK);
    // The program display's notice and line number end with the panel.
    m_Window.PanelKillTimer(LPT_PROGRAM_NOTICE);
    m_Window.PanelKillTimer(LPT_LINE_OVERLAY);
    m_display.SetOverlayActive(0);
    m_menus.SetPasswordPrompt(0);
    m_textScreens.SetFieldEditing(0);
    m_textScreens.SetFieldSelected(0);
    m_textScreens.SetEditMode(0);
    m_textScreens.ClearActive();

    m_menus.SetStatusPage(0);
    m_menus.SetMode(LCD_MODE_STATUS);
    m_keys.SetKeyPressed(0);
}

bool CLadderPanel::OnTimer(unsigned id)
{
    if (id == LPT_BLINK) {
        m_display.ToggleBlink();
        RedrawBlinkingParts();
        return true;
    }
    if (id == LPT_NOTICE) {
        m_Window.PanelKillTimer(LPT_NOTICE);
        m_menus.SetState(MENU_STATE_BROWSE);
        m_display.SetMessageHold(0);
        m_display.SetMessageTicks(0);
        BuildMainMenu();
        return true;
    }
    if (id == LPT_TEXT_EDIT) {
        OpenTextScreenEditMode();
        return true;
    }
    if (OnProgramDisplayTimer(id))
        return true;
    if (id == LPT_LINE_NUMBER) {
        // The line-number line ends: the program display as it was.
        m_Window.PanelKillTimer(LPT_LINE_NUMBER);
        if (m_menus.Mode() != LCD_MODE_MENU || m_menus.Page() != MENU_PAGE_LADDER)
            return true; // the display was left meanwhile
        RestoreCursorGlyph();
        m_display.RestoreCells(4800);
        m_menus.SetState(MENU_STATE_BROWSE);
        m_display.PlaceCursorOver(0);
        m_Window.PanelRedraw();
        return true;
    }
    return false;
}

void CLadderPanel::FollowRunState()
{
    if (m_menus.Mode() != LCD_MODE_MENU)
        return;
    if (m_menus.State() == MENU_STATE_BLOCK_SCREEN && m_menus.Page() >= MENU_PAGE_LADDER &&
        m_menus.Page() <= MENU_PAGE_PARAMETER) {
        RebuildShownBlockScreen();
        return;
    }
    BackToMainMenu(MenuLineOfPage(MENU_PAGE_LADDER));
    m_Window.PanelSetTimer(LPT_BLINK, 700);
}

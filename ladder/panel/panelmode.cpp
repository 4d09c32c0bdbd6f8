// The panel's life in the view: the initial screen state, entering and
// leaving panel mode, and the panel's timer ticks.
#include "ladder/panel/ladderpanel.h"

#include <algorithm>

void CLadderPanel::ResetPanelState()
{
    std::fill(m_display.LcdCells, m_display.LcdCells + LCD_CELLS, LCD_GLYPH_BLANK);
    m_menus.LcdMode = LCD_MODE_STATUS;
    m_menus.LcdMenuPage = MENU_PAGE_MAIN;
    m_menus.LcdMenuState = MENU_STATE_NONE;
    m_display.LcdTopRow = 0;
    m_menus.LcdStatusPage = 0;
    m_display.LcdCursorCell = 0;
    m_display.LcdCursorGlyph = LCD_GLYPH_BLANK;
    m_display.LcdBlinkPhase = 0;
    m_display.LcdMessageHold = 0;
    m_display.LcdMessageTicks = 0;
    m_menus.LcdMenuPasswordPrompt = 0;
    m_menus.MenuLockPrompt = 0;
    m_element.BlockScreenAtTop = 0;
    m_element.BlockScreenHasPages = m_menus.LcdRegisterTopRow = m_menus.LcdModeDigitChanged =
        m_element.LcdOperandNumber = 0;
    m_menus.PanelRunState = 0;
    m_keys.PanelHold = 0;
    m_menus.LcdLanguageTopRow = 0;
    m_menus.SetMenuPage = SET_PAGE_STATION;
    m_menus.AnalogSetPair34 = m_menus.AnalogSetPair56 = m_menus.AnalogSetPair78 = 0;
    m_clockEntry.RtcFromStatus = 0;
    m_clockEntry.ClockScreenShown = 0;
    m_menus.InitialProgramType = 1;
    m_menus.DaylightSavingMode = 0;
    m_textScreens.TextScreenHold = 0;
    m_display.LcdLineNumber = 0;
    std::fill(m_display.LcdEditValues, m_display.LcdEditValues + 64, 0);
    m_clockEntry.RtcEditWeekday = m_clockEntry.RtcEditHour = m_clockEntry.RtcEditMinute = m_clockEntry.RtcEditMonth =
        m_clockEntry.RtcEditDay = 0;
    m_textScreens.TextScreenEditMode = m_textScreens.TextFieldSelected = m_textScreens.TextFieldEditing = 0;
    m_textScreens.ActiveTextScreenCount = m_textScreens.LastActiveTextScreen = m_textScreens.FirstActiveTextScreen =
        m_textScreens.CurrentTextScreen = 0;
    std::fill(m_textScreens.TextFieldStart, m_textScreens.TextFieldStart + 64, 0);
    for (auto& screen : m_textScreens.TextScreenCells)
        std::fill(std::begin(screen), std::end(screen), LCD_GLYPH_BLANK);
    m_keys.PanelKeyPressed = 0;
    m_keys.PressedPanelKey = -1;
    m_keys.AnalogButtonPressed = -1;
    m_keys.ZKeyLatch = 0;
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
    m_display.LcdOverlayActive = 0;
    m_menus.LcdMenuPasswordPrompt = 0;
    m_textScreens.TextFieldEditing = m_textScreens.TextFieldSelected = m_textScreens.TextScreenEditMode = 0;
    m_textScreens.ActiveTextScreenCount = m_textScreens.LastActiveTextScreen = m_textScreens.FirstActiveTextScreen = 0;
    m_menus.LcdStatusPage = 0;
    m_menus.LcdMode = LCD_MODE_STATUS;
    m_keys.PanelKeyPressed = 0;
    m_keys.PanelHold = 0;
}

bool CLadderPanel::OnTimer(unsigned id)
{
    if (id == LPT_BLINK) {
        m_display.LcdBlinkPhase = m_display.LcdBlinkPhase ? 0 : 1;
        RedrawBlinkingParts();
        return true;
    }
    if (id == LPT_NOTICE) {
        m_Window.PanelKillTimer(LPT_NOTICE);
        m_menus.LcdMenuState = MENU_STATE_BROWSE;
        m_display.LcdMessageHold = 0;
        m_display.LcdMessageTicks = 0;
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
        if (m_menus.LcdMode != LCD_MODE_MENU || m_menus.LcdMenuPage != MENU_PAGE_LADDER)
            return true; // the display was left meanwhile
        RestoreCursorGlyph();
        std::copy(m_display.LcdCellsSaved, m_display.LcdCellsSaved + 4800, m_display.LcdCells);
        m_menus.LcdMenuState = MENU_STATE_BROWSE;
        m_display.LcdCursorCell = 0;
        m_display.LcdCursorGlyph = m_display.LcdCells[0];
        m_Window.PanelRedraw();
        return true;
    }
    return false;
}

void CLadderPanel::FollowRunState()
{
    if (m_menus.LcdMode != LCD_MODE_MENU)
        return;
    if (m_menus.LcdMenuState == MENU_STATE_BLOCK_SCREEN && m_menus.LcdMenuPage >= MENU_PAGE_LADDER &&
        m_menus.LcdMenuPage <= MENU_PAGE_PARAMETER) {
        RebuildShownBlockScreen();
        return;
    }
    BackToMainMenu(MenuLineOfPage(MENU_PAGE_LADDER));
    m_Window.PanelSetTimer(LPT_BLINK, 700);
}

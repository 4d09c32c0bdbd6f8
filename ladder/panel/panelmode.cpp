// The panel's life in the view: the initial screen state, entering and
// leaving panel mode, and the panel's timer ticks.
#include "ladder/panel/ladderpanel.h"

#include <algorithm>

void CLadderPanel::ResetPanelState()
{
    std::fill(LcdCells, LcdCells + LCD_CELLS, LCD_GLYPH_BLANK);
    LcdMode = LCD_MODE_STATUS;
    LcdMenuPage = MENU_PAGE_MAIN;
    LcdMenuState = MENU_STATE_NONE;
    LcdTopRow = 0;
    LcdStatusPage = 0;
    LcdCursorCell = 0;
    LcdCursorGlyph = LCD_GLYPH_BLANK;
    LcdBlinkPhase = 0;
    LcdMessageHold = 0;
    LcdMessageTicks = 0;
    LcdMenuPasswordPrompt = 0;
    MenuLockPrompt = 0;
    BlockScreenAtTop = 0;
    BlockScreenHasPages = LcdRegisterTopRow = LcdModeDigitChanged = LcdOperandNumber = 0;
    PanelRunState = 0;
    PanelHold = 0;
    LcdLanguageTopRow = 0;
    SetMenuPage = SET_PAGE_STATION;
    AnalogSetPair34 = AnalogSetPair56 = AnalogSetPair78 = 0;
    RtcFromStatus = 0;
    ClockScreenShown = 0;
    InitialProgramType = 1;
    DaylightSavingMode = 0;
    TextScreenHold = 0;
    LcdLineNumber = 0;
    std::fill(LcdEditValues, LcdEditValues + 64, 0);
    RtcEditWeekday = RtcEditHour = RtcEditMinute = RtcEditMonth = RtcEditDay = 0;
    TextScreenEditMode = TextFieldSelected = TextFieldEditing = 0;
    ActiveTextScreenCount = LastActiveTextScreen = FirstActiveTextScreen = CurrentTextScreen = 0;
    std::fill(TextFieldStart, TextFieldStart + 64, 0);
    for (auto& screen : TextScreenCells)
        std::fill(std::begin(screen), std::end(screen), LCD_GLYPH_BLANK);
    PanelKeyPressed = 0;
    PressedPanelKey = -1;
    AnalogButtonPressed = -1;
    ZKeyLatch = 0;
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
    LcdOverlayActive = 0;
    LcdMenuPasswordPrompt = 0;
    TextFieldEditing = TextFieldSelected = TextScreenEditMode = 0;
    ActiveTextScreenCount = LastActiveTextScreen = FirstActiveTextScreen = 0;
    LcdStatusPage = 0;
    LcdMode = LCD_MODE_STATUS;
    PanelKeyPressed = 0;
    PanelHold = 0;
}

bool CLadderPanel::OnTimer(unsigned id)
{
    if (id == LPT_BLINK) {
        LcdBlinkPhase = LcdBlinkPhase ? 0 : 1;
        RedrawBlinkingParts();
        return true;
    }
    if (id == LPT_NOTICE) {
        m_Window.PanelKillTimer(LPT_NOTICE);
        LcdMenuState = MENU_STATE_BROWSE;
        LcdMessageHold = 0;
        LcdMessageTicks = 0;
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
        if (LcdMode != LCD_MODE_MENU || LcdMenuPage != MENU_PAGE_LADDER)
            return true; // the display was left meanwhile
        RestoreCursorGlyph();
        std::copy(LcdCellsSaved, LcdCellsSaved + 4800, LcdCells);
        LcdMenuState = MENU_STATE_BROWSE;
        LcdCursorCell = 0;
        LcdCursorGlyph = LcdCells[0];
        m_Window.PanelRedraw();
        return true;
    }
    return false;
}

void CLadderPanel::FollowRunState()
{
    if (LcdMode != LCD_MODE_MENU)
        return;
    if (LcdMenuState == MENU_STATE_BLOCK_SCREEN && LcdMenuPage >= MENU_PAGE_LADDER && LcdMenuPage <= MENU_PAGE_PARAMETER) {
        RebuildShownBlockScreen();
        return;
    }
    BackToMainMenu(MenuLineOfPage(MENU_PAGE_LADDER));
    m_Window.PanelSetTimer(LPT_BLINK, 700);
}

// Where the ladder front panel's LCD stands: the status display or the
// relay's menus, the open page and what its keys do, the status page, the
// prompts over the menus, the choices the menu pages keep (SET screen,
// analog pairs, language and register rows, initial program, daylight-saving
// rule), and whether the emulated relay runs.
#pragma once
#include "ladder/panel/ladderpanelpages.h"

class CLadderPanelMenus {
public:
    // The pair of analog channels the ANALOG SET page shows after the first,
    // in the order the page steps through them.
    enum { ANALOG_PAIR_NONE, ANALOG_PAIR_34, ANALOG_PAIR_56, ANALOG_PAIR_78 };

    // The LCD's mode (LadderLcdMode), the open page (LadderMenuPage) and the
    // state of its keys (LadderMenuState).
    int Mode() const { return LcdMode; }
    void SetMode(int mode) { LcdMode = mode; }
    int Page() const { return LcdMenuPage; }
    void SetPage(int page) { LcdMenuPage = page; }
    int State() const { return LcdMenuState; }
    void SetState(int state) { LcdMenuState = state; }
    // The status display's page.
    int StatusPage() const { return LcdStatusPage; }
    void SetStatusPage(int page) { LcdStatusPage = page; }
    void StepStatusPage(int step) { LcdStatusPage += step; }
    // The alternative views of status pages 11 and 12.
    int Page11AltView() const { return StatusPage11AltView; }
    void SetPage11AltView(int alt) { StatusPage11AltView = alt; }
    void TogglePage11AltView() { StatusPage11AltView = StatusPage11AltView ? 0 : 1; }
    int Page12AltView() const { return StatusPage12AltView; }
    void SetPage12AltView(int alt) { StatusPage12AltView = alt; }
    void TogglePage12AltView() { StatusPage12AltView = StatusPage12AltView ? 0 : 1; }
    // The password prompt over the menus.
    int PasswordPrompt() const { return LcdMenuPasswordPrompt; }
    void SetPasswordPrompt(int prompt) { LcdMenuPasswordPrompt = prompt; }
    // The first visible row of the language list and of the DATA REGISTER list.
    int LanguageTopRow() const { return LcdLanguageTopRow; }
    void SetLanguageTopRow(int row) { LcdLanguageTopRow = row; }
    void ScrollLanguageList(int rows) { LcdLanguageTopRow += rows; }
    int RegisterTopRow() const { return LcdRegisterTopRow; }
    void SetRegisterTopRow(int row) { LcdRegisterTopRow = row; }
    void ScrollRegisterList(int rows) { LcdRegisterTopRow += rows; }
    // A key changed the mode digit of an element screen; OK applies it.
    int ModeDigitChanged() const { return LcdModeDigitChanged; }
    void SetModeDigitChanged(int changed) { LcdModeDigitChanged = changed; }
    // The SET page's screen (LadderSetPage).
    int SetPageScreen() const { return SetMenuPage; }
    void OpenSetPageScreen(int screen) { SetMenuPage = screen; }
    // The analog pair 3 and 4 of ANALOG SET.
    int AnalogPair34() const { return AnalogSetPair34; }
    // The pair of channels ANALOG SET shows (ANALOG_PAIR_*), and another shown.
    int AnalogPair() const
    {
        return AnalogSetPair34   ? ANALOG_PAIR_34
               : AnalogSetPair56 ? ANALOG_PAIR_56
               : AnalogSetPair78 ? ANALOG_PAIR_78
                                 : ANALOG_PAIR_NONE;
    }
    void ShowAnalogPair(int pair)
    {
        AnalogSetPair34 = pair == ANALOG_PAIR_34 ? 1 : 0;
        AnalogSetPair56 = pair == ANALOG_PAIR_56 ? 1 : 0;
        AnalogSetPair78 = pair == ANALOG_PAIR_78 ? 1 : 0;
    }
    // The notice that the menu is locked.
    int LockPrompt() const { return MenuLockPrompt; }
    void SetLockPrompt(int prompt) { MenuLockPrompt = prompt; }
    // The INITIAL page's program type.
    int InitialProgram() const { return InitialProgramType; }
    void SetInitialProgram(int type) { InitialProgramType = type; }
    // The emulated relay runs (1) or stands (0).
    int RunState() const { return PanelRunState; }
    void SetRunState(int state) { PanelRunState = state; }
    // The daylight-saving rule the clock page shows.
    int SummerTimeMode() const { return DaylightSavingMode; }
    void SetSummerTimeMode(int mode) { DaylightSavingMode = mode; }
    // The panel's initial state: the status display's first page, no prompt,
    // the SET page's first screen, every list at its top.
    void Reset()
    {
        LcdMode = LCD_MODE_STATUS;
        LcdMenuPage = MENU_PAGE_MAIN;
        LcdMenuState = MENU_STATE_NONE;
        LcdStatusPage = 0;
        LcdMenuPasswordPrompt = 0;
        MenuLockPrompt = 0;
        LcdRegisterTopRow = LcdModeDigitChanged = 0;
        PanelRunState = 0;
        LcdLanguageTopRow = 0;
        SetMenuPage = SET_PAGE_STATION;
        ShowAnalogPair(ANALOG_PAIR_NONE);
        InitialProgramType = 1;
        DaylightSavingMode = 0;
    }

private:
    int LcdMode = LCD_MODE_STATUS;
    int LcdMenuPage = MENU_PAGE_MAIN;
    int LcdMenuState = MENU_STATE_NONE;
    int LcdStatusPage = 0;
    int LcdMenuPasswordPrompt = 0;
    int MenuLockPrompt = 0;
    int LcdLanguageTopRow = 0;
    int LcdRegisterTopRow = 0;   // first visible row of the data-register list
    int LcdModeDigitChanged = 0; // a key changed the mode digit; OK applies it
    int SetMenuPage = SET_PAGE_STATION;
    int AnalogSetPair34 = 0, AnalogSetPair56 = 0, AnalogSetPair78 = 0;
    int InitialProgramType = 1;
    int DaylightSavingMode = 0;
    // Status pages' alternative views.
    int StatusPage11AltView = 0;
    int StatusPage12AltView = 0;
    int PanelRunState = 0;
};

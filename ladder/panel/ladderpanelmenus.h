// Where the ladder front panel's LCD stands: the status display or the
// relay's menus, the open page and what its keys do, the status page, the
// prompts over the menus, the choices the menu pages keep (SET screen,
// analog pairs, language and register rows, initial program, daylight-saving
// rule), and whether the emulated relay runs.
#pragma once
#include "ladder/panel/ladderpanelpages.h"

class CLadderPanelMenus {
public:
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
    // The alternative views of status pages 11 and 12.
    int Page11AltView() const { return StatusPage11AltView; }
    void SetPage11AltView(int alt) { StatusPage11AltView = alt; }
    int Page12AltView() const { return StatusPage12AltView; }
    void SetPage12AltView(int alt) { StatusPage12AltView = alt; }
    // The password prompt over the menus.
    int PasswordPrompt() const { return LcdMenuPasswordPrompt; }
    void SetPasswordPrompt(int prompt) { LcdMenuPasswordPrompt = prompt; }
    // The first visible row of the language list and of the DATA REGISTER list.
    int LanguageTopRow() const { return LcdLanguageTopRow; }
    int RegisterTopRow() const { return LcdRegisterTopRow; }
    void SetRegisterTopRow(int row) { LcdRegisterTopRow = row; }
    // A key changed the mode digit of an element screen; OK applies it.
    int ModeDigitChanged() const { return LcdModeDigitChanged; }
    void SetModeDigitChanged(int changed) { LcdModeDigitChanged = changed; }
    // The SET page's screen (LadderSetPage).
    int SetPageScreen() const { return SetMenuPage; }
    // The analog pair 3 and 4 of ANALOG SET.
    int AnalogPair34() const { return AnalogSetPair34; }
    // The notice that the menu is locked.
    int LockPrompt() const { return MenuLockPrompt; }
    // The INITIAL page's program type.
    int InitialProgram() const { return InitialProgramType; }
    // The emulated relay runs (1) or stands (0).
    int RunState() const { return PanelRunState; }
    void SetRunState(int state) { PanelRunState = state; }
    // The daylight-saving rule the clock page shows.
    int SummerTimeMode() const { return DaylightSavingMode; }

private:
    friend class CLadderPanel;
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

// The front panel's menus and pages: which family of screens the LCD shows,
// the status page, the open page of the main menu and its scrolled rows, the
// relay settings' page, what the keys edit and the digits entered, the hold
// modifier, whether the relay runs, and the password and lock notices.
#pragma once
#include "fbd/panel/panelpages.h"

class CPanelMenus {
public:
    // The family of screens the LCD shows (PanelLcdMode).
    int Mode() const { return LcdMode; }
    void SetMode(int value) { LcdMode = value; }
    // The status page shown (PanelStatusPage).
    int Status() const { return StatusPage; }
    void SetStatus(int value) { StatusPage = value; }
    // The open page of the main menu (PanelMenuPage).
    int Page() const { return MenuPage; }
    void SetPage(int value) { MenuPage = value; }
    // The first row of the menu list shown.
    int ScrollRow() const { return MenuScrollRow; }
    void SetScrollRow(int value) { MenuScrollRow = value; }
    // The first row of the language list shown.
    int LanguageRow() const { return LanguageTopRow; }
    // The first row of the DATA REGISTER page shown.
    int RegisterRow() const { return DataRegisterTopRow; }
    void SetRegisterRow(int value) { DataRegisterTopRow = value; }
    // What the keys edit (PanelEditState).
    int Edit() const { return EditState; }
    void SetEdit(int value) { EditState = value; }
    // Digit i of the value being entered.
    int Digit(int i) const { return EditDigits[i]; }
    void SetDigit(int i, int value) { EditDigits[i] = value; }
    // The hold modifier: 1 while it is on.
    int Hold() const { return HoldFlag; }
    void SetHold(int value) { HoldFlag = value; }
    // 1 while the relay (or the simulation) runs.
    int Running() const { return RunMode; }
    void SetRunning(int value) { RunMode = value; }
    // The page of the relay settings shown (PanelSetupPage).
    int Setup() const { return SetupPage; }
    void SetSetup(int value) { SetupPage = value; }
    // Digit i of the password entered.
    int PasswordDigit(int i) const { return PasswordDigits[i]; }
    // 1 while the notice of a locked program waits to be shown.
    int LockNotice() const { return LockNoticePending; }
    void SetLockNotice(int value) { LockNoticePending = value; }
    // The blink ticks the lock notice has shown.
    int LockTicks() const { return LockNoticeTicks; }
    void SetLockTicks(int value) { LockNoticeTicks = value; }
    // 1 while the password prompt shows on the status screen.
    int Prompting() const { return PasswordPrompt; }
    void SetPrompting(int value) { PasswordPrompt = value; }
    // 1 while the password prompt shows in the menu.
    int MenuPrompting() const { return MenuPasswordPrompt; }
    // The answer chosen on the INITIAL page.
    int Initial() const { return InitialChoice; }

private:
    friend class CFrontPanel;

    int LcdMode = LCD_STATUS;
    int StatusPage = STATUS_HOME;
    int MenuPage = MENU_LIST;
    int MenuScrollRow = 0;
    int LanguageTopRow = 0;
    int DataRegisterTopRow = 0;
    int EditState = EDIT_NONE;
    int EditDigits[64] = {};
    int CursorFieldValue = 0;
    int HoldFlag = 0;
    int RunMode = 0;
    int SetupPage = SETUP_STATION;
    int PasswordDigits[4] = {};
    int LockNoticePending = 0;
    int LockNoticeTicks = 0;
    int PasswordPrompt = 0;
    int MenuPasswordPrompt = 0;
    int RtcShortcut = 0;
    int InitialChoice = 0;
};

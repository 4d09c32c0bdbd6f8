// The front panel's menus and pages: which family of screens the LCD shows,
// the status page, the open page of the main menu and its scrolled rows, the
// relay settings' page, what the keys edit and the digits entered, the hold
// modifier, whether the relay runs, and the password and lock notices.
#pragma once
#include "fbd/panel/panelpages.h"

class CPanelClock;

class CPanelMenus {
public:
    enum { EDIT_DIGITS = 64, PASSWORD_DIGITS = 4 };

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
    void SetLanguageRow(int value) { LanguageTopRow = value; }
    // The first row of the DATA REGISTER page shown.
    int RegisterRow() const { return DataRegisterTopRow; }
    void SetRegisterRow(int value) { DataRegisterTopRow = value; }
    // What the keys edit (PanelEditState).
    int Edit() const { return EditState; }
    void SetEdit(int value) { EditState = value; }
    // Digit i of the value being entered.
    int Digit(int i) const { return EditDigits[i]; }
    void SetDigit(int i, int value) { EditDigits[i] = value; }
    // Sets the first `count` digits to 0.
    void ClearDigits(int count = EDIT_DIGITS);
    // Steps the RTC SET field under `cell` of `clock` (up 1, down 0), the
    // year's digits being these digits.
    void StepRtcField(CPanelClock& clock, int cell, int up);
    // Steps the daylight-saving digits under `cell` (up 1, down 0).
    void StepSummerTimeField(int cell, int up);
    // The value of the field under the cursor (a choice of a block screen).
    int FieldValue() const { return CursorFieldValue; }
    void SetFieldValue(int value) { CursorFieldValue = value; }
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
    void SetPasswordDigit(int i, int value) { PasswordDigits[i] = value; }
    // Sets every password digit to 0.
    void ClearPassword();
    // Steps hex password digit i up (up 1) or down, wrapping.
    void StepPasswordDigit(int i, int up);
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
    void SetMenuPrompting(int value) { MenuPasswordPrompt = value; }
    // 1 while the RTC SET page was opened by the clock key shortcut.
    int ClockShortcut() const { return RtcShortcut; }
    void SetClockShortcut(int value) { RtcShortcut = value; }
    // The answer chosen on the INITIAL page.
    int Initial() const { return InitialChoice; }
    void SetInitial(int value) { InitialChoice = value; }

private:
    int LcdMode = LCD_STATUS;
    int StatusPage = STATUS_HOME;
    int MenuPage = MENU_LIST;
    int MenuScrollRow = 0;
    int LanguageTopRow = 0;
    int DataRegisterTopRow = 0;
    int EditState = EDIT_NONE;
    int EditDigits[EDIT_DIGITS] = {};
    int CursorFieldValue = 0;
    int HoldFlag = 0;
    int RunMode = 0;
    int SetupPage = SETUP_STATION;
    int PasswordDigits[PASSWORD_DIGITS] = {};
    int LockNoticePending = 0;
    int LockNoticeTicks = 0;
    int PasswordPrompt = 0;
    int MenuPasswordPrompt = 0;
    int RtcShortcut = 0;
    int InitialChoice = 0;
};

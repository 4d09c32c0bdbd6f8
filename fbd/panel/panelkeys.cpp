// The relay's keys on the emulated panel: the select key (bottom right), the
// back key (bottom left), the two top corner keys (the top-right one is the
// edit key) and the up and down keys, on the status screen, the main menu and
// its pages.
#include "fbd/panel/frontpanel.h"
#include "fbd/model/blocktypes.h"
#include "link/linkview.h"

#include "link/linkglobals.h"
#include "link/modprotocol.h"

#include <algorithm>

namespace {

constexpr int kMenuMark = 309;

bool StatusPageHidden(int mask, int page)
{
    if (page <= 0)
        return false;
    const int bit = page <= 5 ? page : page + 4;
    return (mask >> bit) & 1;
}

} // namespace

// ---------------------------------------------------------------- top corner keys

void CFrontPanel::OnPanelKeyTopLeft(UINT nFlags, CPoint point)
{
    // The top-left key has no function on the relay.
    (void)nFlags, (void)point;
}

void CFrontPanel::OnPanelKeyTopRight(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    const BOOL sim = Doc.PanelSimulating(), online = Relay.PanelOnline(), link = Relay.PanelLinkOpen();
    const bool clockPage = ClockTimeShown;
    if (EditState == EDIT_DIGITS) {
        // Only the daylight-saving mode field reacts: each press steps the mode.
        if (LcdMode == LCD_MENU && ((MenuPage == MENU_CLOCK && !sim && !online) || (MenuPage == MENU_RUNNING_CLOCK && sim)) &&
            !ClockTimeShown && CursorCell == 16) {
            EditDigits[16] = EditDigits[16] >= 3 ? 0 : EditDigits[16] + 1;
            LoadSummerTimeDigits(EditDigits[16]);
            BuildSummerTimeScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        }
        return;
    }
    if (PasswordPrompt) {
        std::fill(EditDigits, EditDigits + 48, 0);
        std::fill(std::begin(PasswordDigits), std::end(PasswordDigits), 0);
        EditState = EDIT_DIGITS;
        BuildPasswordScreen();
        CursorSavedGlyph = LcdCells[CursorCell];
        return;
    }
    if (LcdMode == LCD_STATUS && MenuPasswordPrompt) {
        EditState = EDIT_DIGITS;
        BuildPasswordScreen();
        CursorSavedGlyph = LcdCells[CursorCell];
        return;
    }
    if (LcdMode != LCD_MENU || HoldFlag)
        return;
    auto startSummerEdit = [&]() {
        std::fill(EditDigits, EditDigits + 64, 0);
        EditDigits[16] = SummerTimeMode;
        LoadSummerTimeDigits(SummerTimeMode);
        EditState = EDIT_DIGITS;
        BuildSummerTimeScreen();
        CursorCell = 16;
    };
    switch (MenuPage) {
    case MENU_PARAMETER:
        StartParameterEdit();
        return;
    case MENU_DATA_REGISTER:
        StartDataRegisterEdit();
        break;
    case MENU_RUNNING_CLOCK:
        if (RunMode != 1)
            break;
        if (link && clockPage) {
            LoadClockEdit();
            EditState = EDIT_DIGITS;
            BuildRtcScreen();
        } else if (!link && !clockPage) {
            startSummerEdit();
        } else {
            break;
        }
        CursorSavedGlyph = LcdCells[CursorCell];
        break;
    case MENU_RUNNING_PASSWORD:
        if (RunMode == 1) {
            std::fill(EditDigits, EditDigits + 48, 0);
            std::fill(std::begin(PasswordDigits), std::end(PasswordDigits), 0);
            EditState = EDIT_DIGITS;
            BuildPasswordScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        }
        break;
    case MENU_SETUP:
        if (RunMode != 0)
            break;
        if (SetupPage == SETUP_STATION) {
            const int id = Relay.PanelStationNumber();
            EditDigits[13] = (id / 10) % 10;
            EditDigits[14] = id % 10;
            EditDigits[30] = RemoteIoMode;
            EditDigits[46] = Backlight;
            EditDigits[62] = MKeep;
        } else if (SetupPage == SETUP_UNITS) {
            EditDigits[14] = ExpansionCount;
            EditDigits[30] = IoAlarm;
            EditDigits[46] = CKeep;
            EditDigits[62] = ZKeysOn;
        } else {
            EditDigits[13] = Rs485Setting[0];
            EditDigits[14] = Rs485Setting[1];
            EditDigits[30] = DrSigned;
            EditDigits[46] = CoilRec;
        }
        EditState = EDIT_DIGITS;
        BuildSetupScreen();
        CursorSavedGlyph = LcdCells[CursorCell];
        break;
    case MENU_CLOCK:
        if (clockPage) {
            if (!link)
                break;
            LoadClockEdit();
            EditState = EDIT_DIGITS;
            LcdCells[CursorCell] = CursorSavedGlyph;
            BuildRtcScreen();
            CursorCell = 21;
        } else {
            if (RunMode != 0)
                break;
            startSummerEdit();
        }
        CursorSavedGlyph = LcdCells[CursorCell];
        break;
    case MENU_ANALOG_SET: {
        const int a = AnalogPairFirstChannel();
        for (int k = 0; k < 2; ++k) {
            const int ch = a + k, base = 32 * k;
            const int g = AnalogGain[ch - 1], m = std::abs(AnalogOffset[ch - 1]);
            EditDigits[base + 11] = (g / 100) % 10;
            EditDigits[base + 12] = (g / 10) % 10;
            EditDigits[base + 13] = g % 10;
            EditDigits[base + 27] = AnalogOffsetPositive[ch - 1] ? 1 : 0;
            EditDigits[base + 28] = (m / 10) % 10;
            EditDigits[base + 29] = m % 10;
        }
        EditState = EDIT_DIGITS;
        BuildAnalogGainScreen();
        CursorSavedGlyph = LcdCells[CursorCell];
        break;
    }
    case MENU_PASSWORD:
        EditState = EDIT_DIGITS;
        BuildPasswordScreen();
        CursorSavedGlyph = LcdCells[CursorCell];
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- select key

void CFrontPanel::OnPanelKeyBottomRight(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    const BOOL link = Relay.PanelLinkOpen();
    // The clock page straight from the status screen (hold and select).
    if (HoldFlag && HmiCount == 0 && LcdMode == LCD_STATUS) {
        RtcShortcut = 1;
        LcdMode = LCD_MENU;
        MenuPage = MENU_CLOCK;
        EditState = EDIT_IDLE;
        HoldFlag = 0;
        BuildRtcScreen();
        CursorCell = 13;
        CursorSavedGlyph = LcdCells[13];
        Window.PanelRedraw();
        return;
    }
    if (link && EditState == EDIT_DIGITS && RtcShortcut == 1) {
        CommitRtcEdit();
        RtcShortcut = 0;
        LcdMode = LCD_STATUS;
        EditState = EDIT_NONE;
        BuildStatusScreen();
        Window.PanelRedraw();
        return;
    }
    if (LcdMode == LCD_STATUS) {
        if (HmiValueEdit) {
            CommitHmiValueEdit();
            Doc.PanelDocModified();
        } else if (PasswordPrompt && EditState == EDIT_DIGITS) {
            const int entered =
                PasswordDigits[0] * 4096 + PasswordDigits[1] * 256 + PasswordDigits[2] * 16 + PasswordDigits[3];
            if (entered == ProgramPassword) {
                PasswordPrompt = 0;
                OpenMenu();
            } else {
                EditState = EDIT_NONE;
                BuildPasswordScreen();
                CursorSavedGlyph = LcdCells[CursorCell];
            }
        }
        Window.PanelRedraw();
        return;
    }
    if (LcdMode != LCD_MENU) {
        return;
    }
    if (MenuPage == MENU_LIST) {
        SelectMainMenuEntry();
        Window.PanelRedraw();
        return;
    }
    switch (MenuPage) {
    case MENU_KEYPAD:
        KeypadSelectKey();
        return;
    case MENU_PARAMETER:
        if (EditState == EDIT_PARAM_VALUE) {
            CommitBlockParameterEdit();
            if (EditState == EDIT_IDLE) {
                RebuildParameterScreen();
                CursorSavedGlyph = LcdCells[CursorCell];
                Doc.PanelDocModified();
            }
        }
        break;
    case MENU_RUN_STOP:
        ConfirmRunStop();
        break;
    case MENU_DATA_REGISTER:
        CommitDataRegisterPage();
        break;
    case MENU_CLEAR_PROG: // MENU_RUNNING_WRITE while running
        if (RunMode == 1) PanelWriteAction(); else ConfirmClearProg();
        break;
    case MENU_WRITE: // MENU_RUNNING_CLOCK while running
        if (RunMode == 1) {
            if (ClockTimeShown) CommitRtcEdit(); else CommitSummerTimeEdit();
        } else {
            PanelWriteAction();
        }
        break;
    case MENU_READ: // MENU_RUNNING_PASSWORD while running
        if (RunMode == 1) ConfirmLcdPassword(); else PanelReadAction();
        break;
    case MENU_SETUP: // MENU_RUNNING_LANGUAGE while running
        if (RunMode == 1) SelectLcdLanguage(); else CommitSetupEdit();
        break;
    case MENU_CLOCK:
        if (ClockTimeShown) CommitRtcEdit(); else CommitSummerTimeEdit();
        break;
    case MENU_ANALOG_SET:
        CommitAnalogGainEdit();
        break;
    case MENU_PASSWORD:
        ConfirmLcdPassword();
        break;
    case MENU_LANGUAGE:
        SelectLcdLanguage();
        break;
    case MENU_INITIAL:
        ConfirmInitialChoice();
        break;
    default:
        return;
    }
    Window.PanelRedraw();
}

void CFrontPanel::SelectMainMenuEntry()
{
    if (LockNoticePending) {
        EditState = EDIT_IDLE;
        return;
    }
    const int entry = CursorCell / 16;
    MenuPage = MenuPageOfRow(entry);
    const bool running = RunMode == 1;
    auto guarded = [&](int form) {
        if (ProgramPassword == 0)
            return false;
        ShowPasswordNotice(form);
        return true;
    };
    auto openPassword = [&]() {
        BuildPasswordScreen();
        CursorCell = 39;
        CursorSavedGlyph = ProgramPassword ? 289 : 295;
    };
    switch (entry) {
    case MenuRowOf(MENU_KEYPAD):
        if (!guarded(0)) {
            StartKeypadProgram();
        }
        break;
    case MenuRowOf(MENU_PARAMETER):
        OpenParameterList();
        break;
    case MenuRowOf(MENU_RUN_STOP):
        CursorCell = 32;
        BuildRunStopConfirm();
        CursorSavedGlyph = kMenuMark;
        break;
    case MenuRowOf(MENU_DATA_REGISTER):
        if (Doc.PanelSecondFamily()) {
            MenuPage = MENU_LIST;
            break;
        }
        BuildDataRegisterPage();
        CursorCell = 16 * DataRegisterTopRow + 3;
        CursorSavedGlyph = LcdCells[CursorCell];
        break;
    case MenuRowOf(MENU_CLEAR_PROG): // MENU_RUNNING_WRITE while running
        if (guarded(1))
            break;
        if (running) {
            PanelWriteAction();
        } else {
            BuildClearProgConfirm();
            CursorCell = 32;
            CursorSavedGlyph = kMenuMark;
        }
        break;
    case MenuRowOf(MENU_WRITE): // MENU_RUNNING_CLOCK while running
        if (guarded(1))
            break;
        if (running) {
            BuildRtcScreen();
            CursorCell = 21;
            CursorSavedGlyph = LcdCells[21];
        } else {
            PanelWriteAction();
        }
        break;
    case MenuRowOf(MENU_READ): // MENU_RUNNING_PASSWORD while running
        if (guarded(1))
            break;
        if (running) openPassword(); else PanelReadAction();
        break;
    case MenuRowOf(MENU_SETUP): // MENU_RUNNING_LANGUAGE while running
        if (running) {
            LanguageTopRow = 0;
            BuildLanguagePage();
            CursorCell = 0;
            CursorSavedGlyph = kMenuMark;
        } else {
            if (Relay.PanelLinkOpen())
                ReadRelaySettings();
            CursorCell = 14;
            BuildSetupScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        }
        break;
    case MenuRowOf(MENU_CLOCK):
        BuildRtcScreen();
        CursorCell = 13;
        CursorSavedGlyph = LcdCells[13];
        break;
    case MenuRowOf(MENU_ANALOG_SET):
        if (Relay.PanelLinkOpen())
            ReadAnalogGains();
        CursorCell = 11;
        BuildAnalogGainScreen();
        CursorSavedGlyph = LcdCells[CursorCell];
        break;
    case MenuRowOf(MENU_PASSWORD):
        openPassword();
        break;
    case MenuRowOf(MENU_LANGUAGE):
        LanguageTopRow = 0;
        BuildLanguagePage();
        if (LcdLanguage >= 5)
            LanguageTopRow = LcdLanguage - 4;
        CursorCell = 16 * (LcdLanguage - 1);
        CursorSavedGlyph = kMenuMark;
        break;
    case MenuRowOf(MENU_INITIAL):
        if (!guarded(2))
            BuildInitialPage();
        break;
    default:
        MenuPage = MENU_LIST;
        break;
    }
}

// ---------------------------------------------------------------- back key

void CFrontPanel::OnPanelKeyBottomLeft()
{
    if (HoldFlag)
        return;
    if (RtcShortcut == 1 && EditState != EDIT_DIGITS) {
        RtcShortcut = 0;
        LcdMode = LCD_STATUS;
        EditState = EDIT_NONE;
        BuildStatusScreen();
        Window.PanelRedraw();
        return;
    }
    const BOOL live = Doc.PanelSimulating() || Relay.PanelOnline();
    if (LcdMode == LCD_STATUS) {
        if (HmiBrowse) {
            if (HmiValueEdit) {
                // The edit is dropped: the screen shows the block's values again.
                HmiValueEdit = 0;
                RenderHmiScreen(ActiveHmiScreen);
                CursorSavedGlyph = LcdCells[CursorCell];
            } else if (HmiFieldSelect) {
                LcdCells[CursorCell] = CursorSavedGlyph;
                HmiFieldSelect = 0;
            } else {
                HmiBrowse = 0;
                if (HmiCount != 0) OpenMenu(); else BuildStatusScreen();
            }
        } else if (ProgramPassword >= 0xA000) {
            if (MenuPasswordPrompt == 0) {
                MenuPasswordPrompt = 1;
                LcdMode = LCD_MENU;
                MenuPage = MENU_PASSWORD;
                EditState = EDIT_IDLE;
                BuildPasswordScreen();
                CursorCell = 39;
                CursorSavedGlyph = 289;
            } else {
                MenuPasswordPrompt = 0;
                LcdMode = LCD_STATUS;
                MenuPage = MENU_LIST;
            }
        } else if (live) {
            if (HmiCount <= 0) {
                OpenMenu();
            } else if (PasswordPrompt) {
                if (EditState == EDIT_DIGITS) {
                    EditState = EDIT_NONE;
                    BuildPasswordScreen();
                    CursorSavedGlyph = LcdCells[CursorCell];
                } else {
                    PasswordPrompt = 0;
                }
            } else if (ProgramPassword == 0) {
                OpenMenu();
            } else {
                // The status password prompt: the digits are entered in row 1.
                PasswordPrompt = 1;
                for (int c = 0; c < 48; ++c)
                    LcdCells[c] = LCD_GLYPH_BLANK;
                std::fill(EditDigits, EditDigits + 64, 0);
                std::fill(std::begin(PasswordDigits), std::end(PasswordDigits), 0);
                BuildPasswordScreen();
                CursorCell = 31;
                CursorSavedGlyph = 289;
            }
        } else if (PasswordPrompt == 0) {
            OpenMenu();
        } else if (EditState == EDIT_DIGITS) {
            EditState = EDIT_IDLE;
            BuildPasswordScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else {
            PasswordPrompt = 0;
            BuildStatusScreen();
        }
        Window.PanelRedraw();
        return;
    }
    if (LcdMode != LCD_MENU) {
        Window.PanelRedraw();
        return;
    }
    const bool editing = EditState == EDIT_DIGITS;
    switch (MenuPage) {
    case MENU_LIST:
        LcdMode = LCD_STATUS;
        EditState = EDIT_NONE;
        if (HmiCount == 0)
            BuildStatusScreen();
        break;
    case MENU_KEYPAD:
        KeypadBackKey();
        return;
    case MENU_PARAMETER:
        if (EditState != EDIT_IDLE) {
            EditState = EDIT_IDLE;
            RebuildParameterScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else {
            if (ParamFromKeypad && PanelBlock) {
                MenuPage = MENU_KEYPAD;
                BuildKeypadBlockScreen(PanelBlock);
                CursorCell = IsFunctionOrGateType(PanelBlock->m_nType) ? 12 : 38;
                CursorSavedGlyph = LcdCells[CursorCell];
            } else {
                MenuPage = MENU_LIST;
                CursorCell = 16;
                BuildMainMenu();
                CursorSavedGlyph = kMenuMark;
            }
            Window.PanelSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
        }
        break;
    case MENU_DATA_REGISTER:
        if (EditState == EDIT_DR_VALUE) {
            EditState = EDIT_IDLE;
            BuildDataRegisterPage();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else {
            ReturnToMenu(MenuRowOf(MENU_DATA_REGISTER));
        }
        break;
    case MENU_SETUP: // and MENU_RUNNING_LANGUAGE
        if (editing) {
            EditState = EDIT_IDLE;
            BuildSetupScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else {
            ReturnToMenu(MenuRowOf(MENU_SETUP));
            SetupPage = SETUP_STATION;
        }
        break;
    case MENU_CLOCK:
        if (editing) {
            EditState = EDIT_IDLE;
            if (ClockTimeShown) BuildRtcScreen(); else BuildSummerTimeScreen();
            CursorCell = 64;
            CursorSavedGlyph = LcdCells[64];
        } else {
            ReturnToMenu(MenuRowOf(MENU_CLOCK));
        }
        break;
    case MENU_ANALOG_SET:
        if (editing) {
            EditState = EDIT_IDLE;
            BuildAnalogGainScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else {
            ReturnToMenu(MenuRowOf(MENU_ANALOG_SET));
        }
        break;
    case MENU_PASSWORD:
        if (editing) {
            EditState = EDIT_IDLE;
            std::fill(std::begin(PasswordDigits), std::end(PasswordDigits), 0);
            BuildPasswordScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else if (MenuPasswordPrompt) {
            MenuPasswordPrompt = 0;
            LcdMode = LCD_STATUS;
            MenuPage = MENU_LIST;
            BuildStatusScreen();
        } else {
            ReturnToMenu(MenuRowOf(MENU_PASSWORD));
        }
        break;
    case MENU_LANGUAGE:
        if (editing) {
            EditState = EDIT_IDLE;
            BuildLanguagePage();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else {
            ReturnToMenu(MenuRowOf(MENU_LANGUAGE));
        }
        break;
    default:
        if (editing) {
            EditState = EDIT_IDLE;
        } else {
            ReturnToMenu(MenuRowOf(MenuPage));
            DataRegisterTopRow = 0;
        }
        break;
    }
    Window.PanelRedraw();
}

// ---------------------------------------------------------------- up and down keys

void CFrontPanel::OnPanelKeyUp(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    StepPanelKey(1);
}

void CFrontPanel::OnPanelKeyDown(UINT nFlags, CPoint point)
{
    (void)nFlags, (void)point;
    StepPanelKey(0);
}

void CFrontPanel::StepStatusKey(int up)
{
    if (ZKeysOn == 1 && !HoldFlag && StatusPage != STATUS_HOME)
        return;
    const int mask = MenuMask();
    const bool stepUp = up && (HoldFlag || !HmiBrowse) && HmiCount == 0;
    const bool stepDown = !up && (HoldFlag || !ZKeysOn) && HmiCount == 0 && !HmiBrowse;
    if (stepUp) {
        if (!(StatusPage == STATUS_HOME && ZKeysOn == 1 && !HoldFlag)) {
            ++StatusPage;
            while (StatusPage <= STATUS_LAST_PAGE && StatusPageHidden(mask, StatusPage))
                ++StatusPage;
            if (StatusPage > STATUS_LAST_PAGE)
                StatusPage = STATUS_HOME;
        }
        BuildStatusScreen();
    } else if (stepDown) {
        --StatusPage;
        if (StatusPage < STATUS_HOME)
            StatusPage = STATUS_LAST_PAGE;
        while (StatusPage != STATUS_HOME && StatusPageHidden(mask, StatusPage))
            --StatusPage;
        BuildStatusScreen();
    }
    if (PasswordPrompt) {
        if (EditState != EDIT_DIGITS || HoldFlag) {
            if (EditState != EDIT_DIGITS)
                Window.PanelRedraw();
            return;
        }
        if (CursorCell >= 28 && CursorCell <= 31) {
            int& d = PasswordDigits[CursorCell - 28];
            d = up ? (d + 1) % 16 : (d + 15) % 16;
        }
        BuildPasswordScreen();
        CursorSavedGlyph = LcdCells[CursorCell];
        Window.PanelRedraw();
        return;
    }
    StepHmiKeys(up);
    Window.PanelRedraw();
}

void CFrontPanel::StepPanelKey(int up)
{
    if (up && MenuPasswordPrompt) {
        StepMenuPage(MENU_PASSWORD, up);
        return;
    }
    if (LcdMode == LCD_STATUS) {
        StepStatusKey(up);
        return;
    }
    if (LcdMode != LCD_MENU || MenuPage > MENU_LAST_PAGE) {
        Window.PanelRedraw();
        return;
    }
    StepMenuPage(MenuPage, up);
}

void CFrontPanel::StepMenuPage(int page, int up)
{
    auto yesNo = [&]() {
        LcdCells[CursorCell] = LCD_GLYPH_BLANK;
        if (up && CursorCell == 48) CursorCell = 32;
        else if (!up && CursorCell == 32) CursorCell = 48;
    };
    auto save = [&]() { CursorSavedGlyph = LcdCells[CursorCell]; };
    // The cursor of a language list: one row up or down (the last row
    // starting at `lastCell`), the shown four rows following it.
    auto stepListCursor = [&](int lastCell) {
        LcdCells[CursorCell] = LCD_GLYPH_BLANK;
        if (up) {
            CursorCell = std::max(0, CursorCell - 16);
            if (CursorCell / 16 < LanguageTopRow) --LanguageTopRow;
        } else {
            CursorCell = std::min(lastCell, CursorCell + 16);
            const int row = CursorCell / 16;
            if (row > 3 && row - LanguageTopRow > 3) LanguageTopRow = row - 3;
        }
    };
    switch (page) {
    case MENU_LIST: {
        if (HoldFlag) return;
        const int last = RunMode == 1 ? 112 : 192;
        if (up) {
            BuildMainMenu();
            CursorCell = std::max(0, CursorCell - 16);
            if (CursorCell / 16 < MenuScrollRow)
                --MenuScrollRow;
        } else {
            CursorCell = std::min(last, CursorCell + 16);
            BuildMainMenu();
            const int row = CursorCell / 16;
            if (row > 3 && row - MenuScrollRow > 3)
                MenuScrollRow = row - 3;
        }
        break;
    }
    case MENU_KEYPAD:
        KeypadStepKey(up);
        return;
    case MENU_PARAMETER:
        StepParameterScreen(up);
        return;
    case MENU_RUN_STOP:
        if (HoldFlag) return;
        yesNo();
        break;
    case MENU_DATA_REGISTER:
        StepDataRegisterPage(up);
        break;
    case MENU_CLEAR_PROG:
        if (RunMode == 1) break;
        if (HoldFlag) return;
        yesNo();
        break;
    case MENU_RUNNING_CLOCK:
        if (RunMode == 0) break;
        StepMenuPage(MENU_CLOCK, up);
        return;
    case MENU_RUNNING_PASSWORD:
        if (RunMode == 0) break;
        StepMenuPage(MENU_PASSWORD, up);
        return;
    case MENU_SETUP: // MENU_RUNNING_LANGUAGE while running
        if (RunMode == 1) {
            if (HoldFlag) return;
            stepListCursor(96);
            break;
        }
        StepSetupPage(up);
        break;
    case MENU_CLOCK:
        if (HoldFlag) return;
        if (EditState == EDIT_DIGITS) {
            if (ClockTimeShown) {
                StepRtcField(up);
                BuildRtcScreen();
            } else {
                StepSummerTimeField(up);
                BuildSummerTimeScreen();
            }
        } else if (ClockTimeShown) {
            BuildSummerTimeScreen();
        } else {
            BuildRtcScreen();
        }
        save();
        break;
    case MENU_ANALOG_SET:
        if (HoldFlag) return;
        StepAnalogGainPage(up);
        break;
    case MENU_PASSWORD:
        if (HoldFlag) return;
        if (EditState != EDIT_DIGITS) break;
        if (CursorCell >= 36 && CursorCell <= 39) {
            int& d = PasswordDigits[CursorCell - 36];
            d = up ? (d + 1) % 16 : (d + 15) % 16;
        }
        BuildPasswordScreen();
        save();
        break;
    case MENU_LANGUAGE:
        if (HoldFlag) return;
        stepListCursor(144);
        break;
    case MENU_INITIAL:
        yesNo();
        break;
    default:
        break;
    }
    Window.PanelRedraw();
}

void CFrontPanel::StepSetupPage(int up)
{
    if (EditState == EDIT_DIGITS) {
        static const struct { int page, cell, low, high; } kFields[] = {
            {1, 13, 0, 9}, {1, 14, 0, 9}, {1, 30, 1, 3}, {1, 46, 0, 1}, {1, 62, 0, 1},
            {2, 14, 0, 3}, {2, 30, 0, 1}, {2, 46, 0, 1}, {2, 62, 0, 1},
            {3, 13, 0, 2}, {3, 14, 0, 5}, {3, 30, 0, 1}, {3, 46, 0, 8},
        };
        for (const auto& f : kFields) {
            if (f.page != SetupPage || f.cell != CursorCell)
                continue;
            int& d = EditDigits[CursorCell];
            if (f.high - f.low == 1 && f.low == 0)
                d = d ? 0 : 1;
            else if (up)
                d = d + 1 > f.high || d < f.low ? f.low : d + 1;
            else
                d = d - 1 < f.low || d > f.high ? f.high : d - 1;
        }
    } else if (up) {
        CursorCell -= 16;
        if (CursorCell < 0) {
            if (SetupPage == SETUP_STATION) {
                CursorCell = 13;
            } else {
                --SetupPage;
                CursorCell = 14;
            }
        }
    } else if (SetupPage == SETUP_STATION) {
        CursorCell = CursorCell == 13 ? 30 : CursorCell + 16;
        if (CursorCell >= 64) {
            SetupPage = SETUP_UNITS;
            CursorCell = 14;
        }
    } else if (SetupPage == SETUP_UNITS) {
        CursorCell += 16;
        if (CursorCell > 63) {
            SetupPage = SETUP_SERIAL;
            CursorCell = 14;
        }
    } else {
        // From the RS485 field's first digit the cursor goes to DR SET, as
        // on page 1 from the station number's, not onto the blank beside it.
        CursorCell = CursorCell == 13 ? 30 : CursorCell + 16;
        if (CursorCell > 48)
            CursorCell = 46;
    }
    BuildSetupScreen();
    CursorSavedGlyph = LcdCells[CursorCell];
}

void CFrontPanel::StepAnalogGainPage(int up)
{
    if (EditState == EDIT_DIGITS) {
        const int c = CursorCell;
        int& d = EditDigits[c];
        if (c == 11 || c == 12 || c == 13 || c == 43 || c == 44 || c == 45) {
            d = up ? (d + 1) % 10 : (d + 9) % 10;
        } else if (c == 27 || c == 59) {
            d = d ? 0 : 1;
        } else if (c == 28 || c == 60) {
            const int top = EditDigits[c + 1] > 0 ? 4 : 5;
            d = up ? (d + 1 > top ? 0 : d + 1) : (d - 1 < 0 ? top : d - 1);
        } else if (c == 29 || c == 61) {
            d = EditDigits[c - 1] == 5 ? 0 : up ? (d + 1) % 10 : (d + 9) % 10;
        }
    } else {
        const bool twoInputs = GetModelIoCount(0, -1) == 2;
        const int column = CursorCell % 16;
        int page = AnalogPairFirstChannel() / 2; // 0 to 3
        if (up) {
            if (CursorCell - 16 >= 0) {
                CursorCell -= 16;
            } else if (twoInputs) {
                page = 0;
            } else if (page == 0) {
                page = 3; // the cursor keeps its column in row 0
            } else {
                --page;
                CursorCell = 11;
            }
        } else {
            if (CursorCell + 16 < 64) {
                CursorCell += 16;
            } else if (!twoInputs) {
                if (page == 3) {
                    page = 0;
                    CursorCell = column;
                } else {
                    ++page;
                    CursorCell = 11;
                }
            }
        }
        AnalogPairPage[0] = page == 1;
        AnalogPairPage[1] = page == 2;
        AnalogPairPage[2] = page == 3;
    }
    BuildAnalogGainScreen();
    CursorSavedGlyph = LcdCells[CursorCell];
}

void CFrontPanel::StepDataRegisterPage(int up)
{
    if (EditState != EDIT_IDLE) {
        StepDataRegisterValue(up);
        return;
    }
    LcdCells[CursorCell] = CursorSavedGlyph;
    auto digitColumn = [&]() {
        const int col = CursorCell % 16;
        const int g = LcdCells[CursorCell];
        if (col > 4 && !(g >= 295 && g <= 304))
            CursorCell = CursorCell - col + 9;
    };
    if (HoldFlag) {
        if (up) {
            CursorCell -= 64;
            if (CursorCell < 0) CursorCell = 3;
            digitColumn();
            const int row = CursorCell / 16;
            DataRegisterTopRow = DataRegisterTopRow - row > 3 ? DataRegisterTopRow - 4 : row;
        } else {
            CursorCell += 64;
            if (CursorCell >= 3840) CursorCell = 3827; // row 240 is past the last register
            const int row = CursorCell / 16;
            DataRegisterTopRow = row - DataRegisterTopRow > 3 ? DataRegisterTopRow + 4 : row;
            if (DataRegisterTopRow > 236) {
                DataRegisterTopRow = 236;
                CursorCell = 3827;
            }
        }
    } else if (up) {
        if (CursorCell >= 16) {
            CursorCell -= 16;
            digitColumn();
            if (CursorCell / 16 < DataRegisterTopRow) --DataRegisterTopRow;
        }
    } else if (CursorCell < 3824) {
        CursorCell += 16;
        digitColumn();
        const int row = CursorCell / 16;
        if (row > 3 && row - DataRegisterTopRow > 3) DataRegisterTopRow = row - 3;
    }
    CursorSavedGlyph = LcdCells[CursorCell];
}

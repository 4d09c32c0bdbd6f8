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
    const bool clockPage = LcdCells[12] == 'V' + 247;
    if (EditState == 10) {
        // Only the daylight-saving mode field reacts: each press steps the mode.
        if (LcdMode == 2 && ((MenuPage == 9 && !sim && !online) || (MenuPage == 6 && sim)) &&
            LcdCells[0] != 'R' + 247 && CursorCell == 16) {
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
        EditState = 10;
        BuildPasswordScreen();
        CursorSavedGlyph = LcdCells[CursorCell];
        return;
    }
    if (LcdMode == 1 && MenuPasswordPrompt) {
        EditState = 10;
        BuildPasswordScreen();
        CursorSavedGlyph = LcdCells[CursorCell];
        return;
    }
    if (LcdMode != 2 || HoldFlag)
        return;
    auto startSummerEdit = [&]() {
        std::fill(EditDigits, EditDigits + 64, 0);
        EditDigits[16] = SummerTimeMode;
        LoadSummerTimeDigits(SummerTimeMode);
        EditState = 10;
        BuildSummerTimeScreen();
        CursorCell = 16;
    };
    switch (MenuPage) {
    case 2:
        StartParameterEdit();
        return;
    case 4:
        StartDataRegisterEdit();
        break;
    case 6:
        if (RunMode != 1)
            break;
        if (link && clockPage) {
            LoadClockEdit();
            EditState = 10;
            BuildRtcScreen();
        } else if (!link && !clockPage) {
            startSummerEdit();
        } else {
            break;
        }
        CursorSavedGlyph = LcdCells[CursorCell];
        break;
    case 7:
        if (RunMode == 1) {
            std::fill(EditDigits, EditDigits + 48, 0);
            std::fill(std::begin(PasswordDigits), std::end(PasswordDigits), 0);
            EditState = 10;
            BuildPasswordScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        }
        break;
    case 8:
        if (RunMode != 0)
            break;
        if (SetupPage == 1) {
            const int id = Relay.PanelStationNumber();
            EditDigits[13] = (id / 10) % 10;
            EditDigits[14] = id % 10;
            EditDigits[30] = RemoteIoMode;
            EditDigits[46] = Backlight;
            EditDigits[62] = MKeep;
        } else if (SetupPage == 2) {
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
        EditState = 10;
        BuildSetupScreen();
        CursorSavedGlyph = LcdCells[CursorCell];
        break;
    case 9:
        if (clockPage) {
            if (!link)
                break;
            LoadClockEdit();
            EditState = 10;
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
    case 10: {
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
        EditState = 10;
        BuildAnalogGainScreen();
        CursorSavedGlyph = LcdCells[CursorCell];
        break;
    }
    case 11:
        EditState = 10;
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
    if (HoldFlag && HmiCount == 0 && LcdMode == 1) {
        RtcShortcut = 1;
        LcdMode = 2;
        MenuPage = 9;
        EditState = 0;
        HoldFlag = 0;
        BuildRtcScreen();
        CursorCell = 13;
        CursorSavedGlyph = LcdCells[13];
        Window.PanelRedraw();
        return;
    }
    if (link && EditState == 10 && RtcShortcut == 1) {
        CommitRtcEdit();
        RtcShortcut = 0;
        LcdMode = 1;
        EditState = -1;
        BuildStatusScreen();
        Window.PanelRedraw();
        return;
    }
    if (LcdMode == 1) {
        if (HmiValueEdit) {
            CommitHmiValueEdit();
            Doc.PanelDocModified();
        } else if (PasswordPrompt && EditState == 10) {
            const int entered =
                PasswordDigits[0] * 4096 + PasswordDigits[1] * 256 + PasswordDigits[2] * 16 + PasswordDigits[3];
            if (entered == ProgramPassword) {
                PasswordPrompt = 0;
                OpenMenu();
            } else {
                EditState = -1;
                BuildPasswordScreen();
                CursorSavedGlyph = LcdCells[CursorCell];
            }
        }
        Window.PanelRedraw();
        return;
    }
    if (LcdMode != 2) {
        return;
    }
    if (MenuPage == 0) {
        SelectMainMenuEntry();
        Window.PanelRedraw();
        return;
    }
    switch (MenuPage) {
    case 1:
        KeypadSelectKey();
        return;
    case 2:
        if (EditState == 2) {
            CommitBlockParameterEdit();
            if (EditState == 0) {
                RebuildParameterScreen();
                CursorSavedGlyph = LcdCells[CursorCell];
                Doc.PanelDocModified();
            }
        }
        break;
    case 3:
        ConfirmRunStop();
        break;
    case 4:
        CommitDataRegisterPage();
        break;
    case 5:
        if (RunMode == 1) PanelWriteAction(); else ConfirmClearProg();
        break;
    case 6:
        if (RunMode == 1) {
            if (LcdCells[12] == 'V' + 247) CommitRtcEdit(); else CommitSummerTimeEdit();
        } else {
            PanelWriteAction();
        }
        break;
    case 7:
        if (RunMode == 1) ConfirmLcdPassword(); else PanelReadAction();
        break;
    case 8:
        if (RunMode == 1) SelectLcdLanguage(); else CommitSetupEdit();
        break;
    case 9:
        if (LcdCells[12] == 'V' + 247) CommitRtcEdit(); else CommitSummerTimeEdit();
        break;
    case 10:
        CommitAnalogGainEdit();
        break;
    case 11:
        ConfirmLcdPassword();
        break;
    case 12:
        SelectLcdLanguage();
        break;
    case 13:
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
        EditState = 0;
        return;
    }
    const int entry = CursorCell / 16;
    MenuPage = entry + 1;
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
    case 0:
        if (!guarded(0)) {
            StartKeypadProgram();
        }
        break;
    case 1:
        OpenParameterList();
        break;
    case 2:
        CursorCell = 32;
        BuildRunStopConfirm();
        CursorSavedGlyph = kMenuMark;
        break;
    case 3:
        if (Doc.PanelSecondFamily()) {
            MenuPage = 0;
            break;
        }
        BuildDataRegisterPage();
        CursorCell = 16 * DataRegisterTopRow + 3;
        CursorSavedGlyph = LcdCells[CursorCell];
        break;
    case 4:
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
    case 5:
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
    case 6:
        if (guarded(1))
            break;
        if (running) openPassword(); else PanelReadAction();
        break;
    case 7:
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
    case 8:
        BuildRtcScreen();
        CursorCell = 13;
        CursorSavedGlyph = LcdCells[13];
        break;
    case 9:
        if (Relay.PanelLinkOpen())
            ReadAnalogGains();
        CursorCell = 11;
        BuildAnalogGainScreen();
        CursorSavedGlyph = LcdCells[CursorCell];
        break;
    case 10:
        openPassword();
        break;
    case 11:
        LanguageTopRow = 0;
        BuildLanguagePage();
        if (LcdLanguage >= 5)
            LanguageTopRow = LcdLanguage - 4;
        CursorCell = 16 * (LcdLanguage - 1);
        CursorSavedGlyph = kMenuMark;
        break;
    case 12:
        if (!guarded(2))
            BuildInitialPage();
        break;
    default:
        MenuPage = 0;
        break;
    }
}

// ---------------------------------------------------------------- back key

void CFrontPanel::OnPanelKeyBottomLeft()
{
    if (HoldFlag)
        return;
    if (RtcShortcut == 1 && EditState != 10) {
        RtcShortcut = 0;
        LcdMode = 1;
        EditState = -1;
        BuildStatusScreen();
        Window.PanelRedraw();
        return;
    }
    const BOOL live = Doc.PanelSimulating() || Relay.PanelOnline();
    if (LcdMode == 1) {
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
                LcdMode = 2;
                MenuPage = 11;
                EditState = 0;
                BuildPasswordScreen();
                CursorCell = 39;
                CursorSavedGlyph = 289;
            } else {
                MenuPasswordPrompt = 0;
                LcdMode = 1;
                MenuPage = 0;
            }
        } else if (live) {
            if (HmiCount <= 0) {
                OpenMenu();
            } else if (PasswordPrompt) {
                if (EditState == 10) {
                    EditState = -1;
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
        } else if (EditState == 10) {
            EditState = 0;
            BuildPasswordScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else {
            PasswordPrompt = 0;
            BuildStatusScreen();
        }
        Window.PanelRedraw();
        return;
    }
    if (LcdMode != 2) {
        Window.PanelRedraw();
        return;
    }
    const bool editing = EditState == 10;
    switch (MenuPage) {
    case 0:
        LcdMode = 1;
        EditState = -1;
        if (HmiCount == 0)
            BuildStatusScreen();
        break;
    case 1:
        KeypadBackKey();
        return;
    case 2:
        if (EditState != 0) {
            EditState = 0;
            RebuildParameterScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else {
            if (ParamFromKeypad && PanelBlock) {
                MenuPage = 1;
                BuildKeypadBlockScreen(PanelBlock);
                CursorCell = IsFunctionOrGateType(PanelBlock->m_nType) ? 12 : 38;
                CursorSavedGlyph = LcdCells[CursorCell];
            } else {
                MenuPage = 0;
                CursorCell = 16;
                BuildMainMenu();
                CursorSavedGlyph = kMenuMark;
            }
            Window.PanelSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
        }
        break;
    case 4:
        if (EditState == 1) {
            EditState = 0;
            BuildDataRegisterPage();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else {
            ReturnToMenu(3);
        }
        break;
    case 8:
        if (editing) {
            EditState = 0;
            BuildSetupScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else {
            ReturnToMenu(7);
            SetupPage = 1;
        }
        break;
    case 9:
        if (editing) {
            EditState = 0;
            if (LcdCells[12] == 'V' + 247) BuildRtcScreen(); else BuildSummerTimeScreen();
            CursorCell = 64;
            CursorSavedGlyph = LcdCells[64];
        } else {
            ReturnToMenu(8);
        }
        break;
    case 10:
        if (editing) {
            EditState = 0;
            BuildAnalogGainScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else {
            ReturnToMenu(9);
        }
        break;
    case 11:
        if (editing) {
            EditState = 0;
            std::fill(std::begin(PasswordDigits), std::end(PasswordDigits), 0);
            BuildPasswordScreen();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else if (MenuPasswordPrompt) {
            MenuPasswordPrompt = 0;
            LcdMode = 1;
            MenuPage = 0;
            BuildStatusScreen();
        } else {
            ReturnToMenu(10);
        }
        break;
    case 12:
        if (editing) {
            EditState = 0;
            BuildLanguagePage();
            CursorSavedGlyph = LcdCells[CursorCell];
        } else {
            ReturnToMenu(11);
        }
        break;
    default:
        if (editing) {
            EditState = 0;
        } else {
            ReturnToMenu(MenuPage - 1);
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
    if (ZKeysOn == 1 && !HoldFlag && StatusPage != 0)
        return;
    const int mask = MenuMask();
    const bool stepUp = up && (HoldFlag || !HmiBrowse) && HmiCount == 0;
    const bool stepDown = !up && (HoldFlag || !ZKeysOn) && HmiCount == 0 && !HmiBrowse;
    if (stepUp) {
        if (!(StatusPage == 0 && ZKeysOn == 1 && !HoldFlag)) {
            ++StatusPage;
            while (StatusPage <= 9 && StatusPageHidden(mask, StatusPage))
                ++StatusPage;
            if (StatusPage > 9)
                StatusPage = 0;
        }
        BuildStatusScreen();
    } else if (stepDown) {
        --StatusPage;
        if (StatusPage < 0)
            StatusPage = 9;
        while (StatusPage != 0 && StatusPageHidden(mask, StatusPage))
            --StatusPage;
        BuildStatusScreen();
    }
    if (PasswordPrompt) {
        if (EditState != 10 || HoldFlag) {
            if (EditState != 10)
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
        StepMenuPage(11, up);
        return;
    }
    if (LcdMode == 1) {
        StepStatusKey(up);
        return;
    }
    if (LcdMode != 2 || MenuPage > 13) {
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
    case 0: {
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
    case 1:
        KeypadStepKey(up);
        return;
    case 2:
        StepParameterScreen(up);
        return;
    case 3:
        if (HoldFlag) return;
        yesNo();
        break;
    case 4:
        StepDataRegisterPage(up);
        break;
    case 5:
        if (RunMode == 1) break;
        if (HoldFlag) return;
        yesNo();
        break;
    case 6:
        if (RunMode == 0) break;
        StepMenuPage(9, up);
        return;
    case 7:
        if (RunMode == 0) break;
        StepMenuPage(11, up);
        return;
    case 8:
        if (RunMode == 1) {
            if (HoldFlag) return;
            stepListCursor(96);
            break;
        }
        StepSetupPage(up);
        break;
    case 9:
        if (HoldFlag) return;
        if (EditState == 10) {
            if (LcdCells[12] == 'V' + 247) {
                StepRtcField(up);
                BuildRtcScreen();
            } else {
                StepSummerTimeField(up);
                BuildSummerTimeScreen();
            }
        } else if (LcdCells[12] == 'V' + 247) {
            BuildSummerTimeScreen();
        } else {
            BuildRtcScreen();
        }
        save();
        break;
    case 10:
        if (HoldFlag) return;
        StepAnalogGainPage(up);
        break;
    case 11:
        if (HoldFlag) return;
        if (EditState != 10) break;
        if (CursorCell >= 36 && CursorCell <= 39) {
            int& d = PasswordDigits[CursorCell - 36];
            d = up ? (d + 1) % 16 : (d + 15) % 16;
        }
        BuildPasswordScreen();
        save();
        break;
    case 12:
        if (HoldFlag) return;
        stepListCursor(144);
        break;
    case 13:
        yesNo();
        break;
    default:
        break;
    }
    Window.PanelRedraw();
}

void CFrontPanel::StepSetupPage(int up)
{
    if (EditState == 10) {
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
            if (SetupPage == 1) {
                CursorCell = 13;
            } else {
                --SetupPage;
                CursorCell = 14;
            }
        }
    } else if (SetupPage == 1) {
        CursorCell = CursorCell == 13 ? 30 : CursorCell + 16;
        if (CursorCell >= 64) {
            SetupPage = 2;
            CursorCell = 14;
        }
    } else if (SetupPage == 2) {
        CursorCell += 16;
        if (CursorCell > 63) {
            SetupPage = 3;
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
    if (EditState == 10) {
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
    if (EditState != 0) {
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

// The keys on the relay's menus: the main menu and its pages 4 to 14 (up,
// down, OK, ESC and the edit key's start of a value entry), and what OK and
// ESC do on the status display (the clock page, the password prompts, the
// lock prompt). The program and function-element pages (1 to 3) have keys
// of their own.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>

void CLadderPanel::RestoreCursorGlyph()
{
    if (LcdCursorCell >= 0 && LcdCursorCell < LCD_CELLS)
        LcdCells[LcdCursorCell] = LcdCursorGlyph;
}

void CLadderPanel::RefreshCursorGlyph()
{
    if (LcdCursorCell >= 0 && LcdCursorCell < LCD_CELLS)
        LcdCursorGlyph = LcdCells[LcdCursorCell];
}

void CLadderPanel::OpenMainMenu()
{
    LcdMode = LCD_MODE_MENU;
    LcdMenuPage = MENU_PAGE_MAIN;
    LcdCursorCell = 0;
    LcdTopRow = 0;
    LcdMenuState = MENU_STATE_BROWSE;
    LcdCursorGlyph = LCD_GLYPH_SELECT;
    BuildMainMenu();
}

void CLadderPanel::BackToMainMenu(int line)
{
    LcdMenuPage = MENU_PAGE_MAIN;
    LcdMenuState = MENU_STATE_BROWSE;
    LcdCursorCell = 16 * line;
    // The line stays in the window of four rows.
    if (line < LcdTopRow)
        LcdTopRow = line;
    else if (line > LcdTopRow + 3)
        LcdTopRow = line - 3;
    BuildMainMenu();
    LcdCursorGlyph = LCD_GLYPH_SELECT;
}

void CLadderPanel::BackToStatusDisplay()
{
    LcdMode = LCD_MODE_STATUS;
    LcdMenuState = MENU_STATE_NONE;
    BuildStatusScreen();
}

void CLadderPanel::ShowLockNotice(int row, int cells)
{
    BlankCells(cells);
    PutLcdWord(16 * row, MenuWord(11));
    if (16 * row + 11 < LCD_CELLS)
        LcdCells[16 * row + 11] = LCD_MARK_CHOSEN_SET;
    m_Window.PanelSetTimer(LPT_NOTICE, 1000);
    LcdMessageHold = 1;
    LcdMenuPage = MENU_PAGE_MAIN;
}

// ---- Up and down ----

void CLadderPanel::StepLanguageList(bool up, int lastCell)
{
    // The list keeps four rows in the window; the mark leaves the old row.
    LcdCells[LcdCursorCell] = LCD_GLYPH_BLANK;
    if (up) {
        LcdCursorCell = std::max(LcdCursorCell - 16, 0);
        if (LcdCursorCell / 16 < LcdLanguageTopRow)
            --LcdLanguageTopRow;
    } else {
        LcdCursorCell = std::min(LcdCursorCell + 16, lastCell);
        const int row = LcdCursorCell / 16;
        if (row > 3 && row - LcdLanguageTopRow > 3)
            LcdLanguageTopRow = row - 3;
    }
}

void CLadderPanel::StepPasswordDigit(bool up, int base)
{
    if (LcdCursorCell >= 36 && LcdCursorCell <= 39) {
        int& d = LcdEditValues[4 + LcdCursorCell - 36];
        d = up ? (d + 1 > base - 1 ? 0 : d + 1) : (d - 1 < 0 ? base - 1 : d - 1);
    }
    BuildPasswordScreen();
    RefreshCursorGlyph();
}

void CLadderPanel::StepSetupValue(bool up)
{
    int& v = LcdEditValues[std::clamp(LcdCursorCell, 0, 63)];
    auto ring = [&](int low, int high) { v = up ? (v + 1 > high ? low : v + 1) : (v - 1 < low ? high : v - 1); };
    auto toggle = [&] { v = v ? 0 : 1; };
    switch (SetMenuPage) {
    case SET_PAGE_STATION:
        if (LcdCursorCell == 13 || LcdCursorCell == 14)
            ring(0, 9);
        else if (LcdCursorCell == 30)
            ring(1, 3);
        else if (LcdCursorCell == 46 || LcdCursorCell == 62)
            toggle();
        break;
    case SET_PAGE_IO:
        if (LcdCursorCell == 14)
            ring(0, 3);
        else if (LcdCursorCell == 30 || LcdCursorCell == 46 || LcdCursorCell == 62)
            toggle();
        break;
    case SET_PAGE_RS485:
        if (LcdCursorCell == 13)
            ring(0, 2);
        else if (LcdCursorCell == 14)
            ring(0, 5);
        else if (LcdCursorCell == 30)
            toggle();
        else if (LcdCursorCell == 46)
            ring(0, 8);
        break;
    }
}

void CLadderPanel::StepAnalogSetValue(bool up)
{
    const int c = LcdCursorCell;
    auto ring = [&](int& v, int high) { v = up ? (v + 1 > high ? 0 : v + 1) : (v - 1 < 0 ? high : v - 1); };
    if ((c >= 11 && c <= 13) || (c >= 43 && c <= 45)) {
        ring(LcdEditValues[c], 9);
    } else if (c == 27 || c == 59) {
        LcdEditValues[c] = LcdEditValues[c] ? 0 : 1;
    } else if (c == 28 || c == 60) {
        // The offset stays within -50 to +50.
        ring(LcdEditValues[c], LcdEditValues[c + 1] < 1 ? 5 : 4);
    } else if (c == 29 || c == 61) {
        if (LcdEditValues[c - 1] == 5)
            LcdEditValues[c] = 0;
        else
            ring(LcdEditValues[c], 9);
    }
}

// The DATA REGISTER list while browsing: one register a row (rows 0 to 239),
// the cursor on the number (column 3) or on the value (column 9); with hold
// the keys turn a page of four rows.
void CLadderPanel::StepDataRegisterList(bool up)
{
    constexpr int lastRow = 239, lastTop = lastRow - 3;
    RestoreCursorGlyph();
    // A cursor right of the number lands on the value when its cell holds no digit.
    auto fitColumn = [this] {
        if (LcdCursorCell % 16 > 4 && !elementcells::IsDigitGlyph(LcdCells[LcdCursorCell]))
            LcdCursorCell = LcdCursorCell / 16 * 16 + 9;
    };
    if (up) {
        LcdCursorCell -= PanelHold ? 64 : 16;
        if (LcdCursorCell < 0)
            LcdCursorCell = 3;
        fitColumn();
        const int row = LcdCursorCell / 16;
        if (!PanelHold) {
            if (row < LcdRegisterTopRow)
                --LcdRegisterTopRow;
        } else {
            LcdRegisterTopRow = LcdRegisterTopRow - row < 4 ? row : LcdRegisterTopRow - 4;
            LcdLineNumber = row;
        }
    } else if (!PanelHold) {
        if (LcdCursorCell < 16 * lastRow) {
            LcdCursorCell += 16;
            fitColumn();
            const int row = LcdCursorCell / 16;
            if (row > 3 && row - LcdRegisterTopRow > 3)
                LcdRegisterTopRow = row - 3;
        }
    } else {
        LcdCursorCell += 64;
        if (LcdCursorCell >= 16 * (lastRow + 1))
            LcdCursorCell = 16 * lastRow + 3;
        const int row = LcdCursorCell / 16;
        if (row - LcdRegisterTopRow > 3)
            LcdRegisterTopRow += 4;
        else
            LcdRegisterTopRow = row;
        if (LcdRegisterTopRow > lastTop) {
            LcdRegisterTopRow = lastTop;
            LcdCursorCell = 16 * lastRow + 3;
        }
    }
    LcdRegisterTopRow = std::clamp(LcdRegisterTopRow, 0, lastTop);
    RefreshCursorGlyph();
}

void CLadderPanel::StepMenuPage(bool up)
{
    const bool running = PanelRunning();
    switch (LcdMenuPage) {
    case MENU_PAGE_MAIN: {
        if (PanelHold)
            return;
        if (up) {
            BuildMainMenu();
            LcdCursorCell = std::max(LcdCursorCell - 16, 0);
            if (LcdCursorCell / 16 < LcdTopRow)
                --LcdTopRow;
        } else {
            const int last = running ? 128 : 208;
            LcdCursorCell = std::min(LcdCursorCell + 16, last);
            BuildMainMenu();
            const int row = LcdCursorCell / 16;
            if (row > 3 && row - LcdTopRow > 3)
                LcdTopRow = row - 3;
        }
        break;
    }
    case MENU_PAGE_LADDER:
    case MENU_PAGE_FUN_BLOCK:
    case MENU_PAGE_PARAMETER:
        StepProgramDisplay(up, 0, CPoint(0, 0));
        return;
    case MENU_PAGE_RUN_STOP:
    case MENU_PAGE_CLEAR_PROG:
    case MENU_PAGE_INITIAL:
        if (LcdMenuPage == MENU_PAGE_CLEAR_PROG && running)
            break;
        if (PanelHold && LcdMenuPage != MENU_PAGE_INITIAL)
            return;
        LcdCells[LcdCursorCell] = LCD_GLYPH_BLANK;
        if (up && LcdCursorCell == 48)
            LcdCursorCell = 32;
        else if (!up && LcdCursorCell == 32)
            LcdCursorCell = 48;
        break;
    case MENU_PAGE_DATA_REGISTER:
        if (LcdMenuState != MENU_STATE_BROWSE) {
            StepDataRegisterValue(up);
            RefreshCursorGlyph();
            break;
        }
        StepDataRegisterList(up);
        break;
    case MENU_PAGE_RUNNING_RTC_SET:
        if (!IsLive())
            break;
        if (PanelHold)
            return;
        if (LcdMenuState == MENU_STATE_VALUE_ENTRY)
            StepRtcField(up ? 1 : 0);
        if (ClockScreenShown)
            BuildRtcScreen();
        else
            BuildSummerTimeScreen();
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_RUNNING_PASSWORD:
        if (!running)
            break;
        if (PanelHold)
            return;
        if (LcdMenuState == MENU_STATE_VALUE_ENTRY)
            StepPasswordDigit(up, 16);
        break;
    case MENU_PAGE_SET:
        if (running) {
            if (PanelHold)
                return;
            StepLanguageList(up, 96);
            break;
        }
        StepSetupRow(up);
        BuildSetupScreen();
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_RTC_SET:
        if (PanelHold)
            return;
        if (LcdMenuState == MENU_STATE_VALUE_ENTRY) {
            if (ClockScreenShown) {
                StepRtcField(up ? 1 : 0);
                BuildRtcScreen();
            } else {
                StepSummerTimeField(up ? 1 : 0);
                BuildSummerTimeScreen();
            }
        } else if (ClockScreenShown) {
            BuildSummerTimeScreen();
        } else {
            BuildRtcScreen();
        }
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_ANALOG_SET:
        if (PanelHold)
            return;
        StepAnalogSetRow(up);
        BuildAnalogSetScreen();
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_PASSWORD:
        if (PanelHold)
            return;
        if (LcdMenuState == MENU_STATE_VALUE_ENTRY)
            StepPasswordDigit(up, 16);
        break;
    case MENU_PAGE_LANGUAGE:
        if (PanelHold)
            return;
        StepLanguageList(up, 144);
        break;
    default:
        break;
    }
    m_Window.PanelRedraw();
}

// Up and down on the SET page: the value under the cursor during an entry,
// else the cursor through the settings, over the page's three screens.
void CLadderPanel::StepSetupRow(bool up)
{
    if (LcdMenuState == MENU_STATE_VALUE_ENTRY) {
        StepSetupValue(up);
    } else if (up) {
        LcdCursorCell -= 16;
        if (LcdCursorCell < 0) {
            if (SetMenuPage == SET_PAGE_STATION) {
                LcdCursorCell = 13;
            } else {
                SetMenuPage = std::max(SetMenuPage - 1, int(SET_PAGE_STATION));
                LcdCursorCell = 14;
            }
        }
    } else if (SetMenuPage == SET_PAGE_STATION) {
        LcdCursorCell = LcdCursorCell == 13 ? 30 : LcdCursorCell + 16;
        if (LcdCursorCell >= 64) {
            SetMenuPage = SET_PAGE_IO;
            LcdCursorCell = 14;
        }
    } else if (SetMenuPage == SET_PAGE_IO) {
        LcdCursorCell += 16;
        if (LcdCursorCell > 63) {
            SetMenuPage = SET_PAGE_RS485;
            LcdCursorCell = 14;
        }
    } else {
        LcdCursorCell += 16;
        if (LcdCursorCell > 48)
            LcdCursorCell = 46;
    }
}

// Up and down on the ANALOG SET page: a digit during an entry, else the
// cursor through the rows, over the pairs of channels the model has.
void CLadderPanel::StepAnalogSetRow(bool up)
{
    if (LcdMenuState == MENU_STATE_VALUE_ENTRY) {
        StepAnalogSetValue(up);
    } else {
        const bool twoChannels = m_Doc.PanelAnalogInputs() == 2;
        const int column = LcdCursorCell % 16;
        if (up) {
            if (LcdCursorCell - 16 >= 0) {
                LcdCursorCell -= 16;
            } else if (twoChannels) {
                AnalogSetPair34 = AnalogSetPair56 = AnalogSetPair78 = 0;
                LcdCursorCell = column;
            } else if (AnalogSetPair34) {
                AnalogSetPair34 = 0;
                LcdCursorCell = 11;
            } else if (AnalogSetPair56) {
                AnalogSetPair56 = 0, AnalogSetPair34 = 1;
                LcdCursorCell = 11;
            } else if (AnalogSetPair78) {
                AnalogSetPair78 = 0, AnalogSetPair56 = 1;
                LcdCursorCell = 11;
            } else {
                LcdCursorCell = column;
            }
        } else {
            LcdCursorCell += 16;
            if (LcdCursorCell >= 60) {
                if (twoChannels) {
                    AnalogSetPair34 = AnalogSetPair56 = AnalogSetPair78 = 0;
                    LcdCursorCell = column + 48;
                } else if (!AnalogSetPair34 && !AnalogSetPair56 && !AnalogSetPair78) {
                    AnalogSetPair34 = 1;
                    LcdCursorCell = 11;
                } else if (AnalogSetPair34) {
                    AnalogSetPair34 = 0, AnalogSetPair56 = 1;
                    LcdCursorCell = 11;
                } else if (AnalogSetPair56) {
                    AnalogSetPair56 = 0, AnalogSetPair78 = 1;
                    LcdCursorCell = 11;
                } else {
                    LcdCursorCell = column + 48;
                }
            }
        }
    }
}

// ---- The edit key: a value entry begins on a setting page ----

void CLadderPanel::StartValueEntry()
{
    if (LcdMenuPasswordPrompt) {
        std::fill(LcdEditValues, LcdEditValues + 64, 0);
        LcdMenuState = MENU_STATE_VALUE_ENTRY;
        BuildPasswordScreen();
        RefreshCursorGlyph();
    }
    if (LcdMode == LCD_MODE_STATUS && MenuLockPrompt) {
        LcdMenuState = MENU_STATE_VALUE_ENTRY;
        BuildPasswordScreen();
        RefreshCursorGlyph();
    }
    if (LcdMode != LCD_MODE_MENU || PanelHold)
        return;
    const bool running = PanelRunning();
    const bool clockShown = ClockScreenShown;
    switch (LcdMenuPage) {
    case MENU_PAGE_DATA_REGISTER: {
        // DATA REGISTER: a row's value opened for editing, then its form
        // (a constant or an operand) turned with each further press.
        const int cell = std::clamp(LcdCursorCell, 0, LCD_CELLS - 1);
        const int row = cell / 16;
        if (LcdMenuState == MENU_STATE_BROWSE) {
            if (cell % 16 <= (m_Program.SignedData == 1 ? 4 : 5))
                return;
            RestoreCursorGlyph();
            if (const BYTE* rec = m_Program.Params.Record(PT_DR, row + 1)) {
                int* values = LcdEditValues + 16 * std::clamp(row - LcdTopRow, 0, 3);
                values[0] = rec[REC_DR_VALUE] >> 4;
                values[1] = rec[REC_DR_VALUE] & 15;
                values[2] = rec[REC_DR_VALUE + 1];
                values[3] = rec[REC_DR_VALUE + 2];
            }
            LcdMenuState = MENU_STATE_ROW_EDIT;
            RefreshCursorGlyph();
        } else if (LcdMenuState == MENU_STATE_ROW_EDIT && row * 16 + 11 <= LCD_CELLS) {
            RestoreCursorGlyph();
            CycleFieldOperandKind(row * 16 + 6, 5);
            LcdCells[row * 16 + 5] = LCD_GLYPH_BLANK;
            RefreshCursorGlyph();
        }
        return;
    }
    case MENU_PAGE_RUNNING_RTC_SET:
        if (!running || !m_Relay.PanelOnline())
            return;
        LcdEditValues[13] = m_Clock.Year / 10 % 10;
        LcdEditValues[14] = m_Clock.Year % 10;
        RtcEditMonth = m_Clock.Month, RtcEditDay = m_Clock.Day, RtcEditHour = m_Clock.Hour;
        RtcEditMinute = m_Clock.Minute, RtcEditWeekday = m_Clock.Weekday;
        RefreshCursorGlyph();
        return;
    case MENU_PAGE_RUNNING_PASSWORD:
        if (!running)
            return;
        std::fill(LcdEditValues, LcdEditValues + 64, 0);
        LcdMenuState = MENU_STATE_VALUE_ENTRY;
        BuildPasswordScreen();
        RefreshCursorGlyph();
        return;
    case MENU_PAGE_SET: {
        if (running || LcdMenuState == MENU_STATE_VALUE_ENTRY)
            return;
        const LadderPanelSettings s = CurrentSettings();
        if (SetMenuPage == SET_PAGE_STATION) {
            LcdEditValues[13] = s.StationId / 10 % 10;
            LcdEditValues[14] = s.StationId % 10;
            LcdEditValues[30] = s.RemoteIo, LcdEditValues[46] = s.Backlight, LcdEditValues[62] = s.MKeep;
        } else if (SetMenuPage == SET_PAGE_IO) {
            LcdEditValues[14] = s.ExpansionUnitCount, LcdEditValues[30] = s.IoAlarm;
            LcdEditValues[46] = s.CKeep, LcdEditValues[62] = s.ZKeySet;
        } else {
            LcdEditValues[13] = s.Rs485SetA, LcdEditValues[14] = s.Rs485SetB;
            LcdEditValues[30] = s.SignedDataRegisters;
            // COIL REC. is loaded too: the entry starts from the setting.
            LcdEditValues[46] = s.CoilRec;
        }
        LcdMenuState = MENU_STATE_VALUE_ENTRY;
        BuildSetupScreen();
        RefreshCursorGlyph();
        return;
    }
    case MENU_PAGE_RTC_SET:
        if (clockShown) {
            if (!m_Relay.PanelLinkOpen())
                return;
            LcdEditValues[18] = 2, LcdEditValues[19] = 0;
            LcdEditValues[20] = m_Clock.Year / 10 % 10, LcdEditValues[21] = m_Clock.Year % 10;
            RtcEditMonth = m_Clock.Month, RtcEditDay = m_Clock.Day, RtcEditHour = m_Clock.Hour;
            RtcEditMinute = m_Clock.Minute, RtcEditWeekday = m_Clock.Weekday;
            LcdMenuState = MENU_STATE_VALUE_ENTRY;
            BuildRtcScreen();
            LcdCursorCell = 21;
        } else {
            std::fill(LcdEditValues, LcdEditValues + 64, 0);
            DaylightSavingMode = m_Program.DaylightSavingMode;
            LoadSummerTimeValues();
            LcdMenuState = MENU_STATE_VALUE_ENTRY;
            BuildSummerTimeScreen();
            LcdCursorCell = 16;
        }
        RefreshCursorGlyph();
        return;
    case MENU_PAGE_ANALOG_SET: {
        const int p = AnalogSetPairIndex();
        for (int k = 0; k < 2; ++k) {
            const BYTE* rec = m_Program.Params.Record(PT_ANALOG, p + k + 1);
            if (!rec)
                continue;
            const int base = 32 * k;
            LcdEditValues[base + 11] = rec[REC_AI_GAIN_HUNDREDS] & 15;
            LcdEditValues[base + 12] = rec[REC_AI_GAIN] >> 4;
            LcdEditValues[base + 13] = rec[REC_AI_GAIN] & 15;
            LcdEditValues[base + 27] = (rec[REC_AI_OFFSET_SIGN] >> 4) ? 0 : 1;
            LcdEditValues[base + 28] = rec[REC_AI_OFFSET] >> 4;
            LcdEditValues[base + 29] = rec[REC_AI_OFFSET] & 15;
        }
        LcdMenuState = MENU_STATE_VALUE_ENTRY;
        BuildAnalogSetScreen();
        RefreshCursorGlyph();
        return;
    }
    case MENU_PAGE_PASSWORD:
        LcdMenuState = MENU_STATE_VALUE_ENTRY;
        BuildPasswordScreen();
        RefreshCursorGlyph();
        return;
    default:
        return;
    }
}

void CLadderPanel::LoadSummerTimeValues()
{
    if (DaylightSavingMode < 1 || DaylightSavingMode > 3)
        return;
    static const int kCells[5] = {41, 46, 30, 57, 62};
    for (int i = 0; i < 5; ++i) {
        const int v = m_Program.DaylightSets[DaylightSavingMode - 1][i];
        LcdEditValues[kCells[i]] = v / 10 % 10;
        LcdEditValues[kCells[i] + 1] = v % 10;
    }
}

// ---- OK ----

void CLadderPanel::ChooseMainMenuLine()
{
    if (LcdMessageHold) {
        LcdMenuState = MENU_STATE_BROWSE;
        return;
    }
    const int row = LcdCursorCell / 16;
    const bool locked = m_Program.Password != 0;
    const bool running = PanelRunning();
    LcdMenuPage = MenuPageOfLine(row);
    auto passwordPage = [this] {
        BuildPasswordScreen();
        LcdCursorCell = 39;
        LcdCursorGlyph = AsciiGlyph(m_Program.Password <= 0 ? '0' : '*');
    };
    switch (LcdMenuPage) {
    case MENU_PAGE_LADDER:
        if (locked)
            ShowLockNotice(0, 64);
        else
            ShowProgramOnLcd(0);
        break;
    case MENU_PAGE_FUN_BLOCK:
        if (locked) {
            ShowLockNotice(0, 64);
            break;
        }
        ShowNewBlockScreen();
        break;
    case MENU_PAGE_PARAMETER:
        ShowNewBlockParamScreen();
        break;
    case MENU_PAGE_RUN_STOP:
        BuildRunStopScreen();
        LcdCursorCell = 48;
        LcdCursorGlyph = LCD_GLYPH_SELECT;
        break;
    case MENU_PAGE_DATA_REGISTER:
        // A small model has no data registers: the line opens nothing.
        if (m_Program.SmallProgram == 1) {
            LcdMenuPage = MENU_PAGE_MAIN;
            break;
        }
        BuildDataRegisterList();
        LcdCursorCell = LcdRegisterTopRow * 16 + 3;
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_CLEAR_PROG:
        if (locked) {
            ShowLockNotice(LcdTopRow, 192);
        } else if (running) {
            LcdMenuPage = MENU_PAGE_MAIN;
            m_Window.PanelMessage(m_Relay.PanelLinkOpen() ? IDS_LAD_PANEL_WRITE_RUNNING : IDS_LAD_PANEL_NO_LINK);
        } else {
            BuildClearProgScreen();
            LcdCursorCell = 48;
            LcdCursorGlyph = LCD_GLYPH_SELECT;
        }
        break;
    case MENU_PAGE_WRITE:
        if (locked) {
            ShowLockNotice(LcdTopRow, 192);
        } else if (!running) {
            StartLcdWrite();
        } else {
            BuildRtcScreen();
            LcdCursorCell = 64;
            RefreshCursorGlyph();
        }
        break;
    case MENU_PAGE_READ:
        if (running)
            passwordPage();
        else if (!locked)
            StartLcdRead();
        else
            ShowLockNotice(LcdTopRow, 192);
        break;
    case MENU_PAGE_SET:
        if (running) {
            LcdLanguageTopRow = 0;
            BuildLanguageList();
            LcdCursorCell = 0;
            LcdCursorGlyph = LCD_GLYPH_SELECT;
        } else {
            OpenSetupPage();
        }
        break;
    case MENU_PAGE_RTC_SET:
        BuildRtcScreen();
        LcdCursorCell = 64;
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_ANALOG_SET:
        if (m_Relay.PanelLinkOpen() && !m_Relay.PanelReadAnalogSettings()) {
            // A failed read leaves the menu where it was.
            LcdMenuPage = MENU_PAGE_MAIN;
            break;
        }
        LcdCursorCell = 11;
        BuildAnalogSetScreen();
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_PASSWORD:
        passwordPage();
        break;
    case MENU_PAGE_LANGUAGE: {
        const int language = MenuLanguage();
        LcdLanguageTopRow = 0;
        BuildLanguageList();
        if (language > 4)
            LcdLanguageTopRow = language - 4;
        LcdCursorCell = 16 * (language - 1);
        LcdCursorGlyph = LCD_GLYPH_SELECT;
        break;
    }
    case MENU_PAGE_INITIAL:
        if (locked)
            ShowLockNotice(LcdTopRow, 16 * (LcdTopRow + 4));
        else
            BuildInitialScreen();
        break;
    default:
        LcdMenuPage = MENU_PAGE_MAIN;
        break;
    }
}

void CLadderPanel::ConfirmMenuPage()
{
    const bool running = PanelRunning();
    const bool clockShown = ClockScreenShown;
    switch (LcdMenuPage) {
    case MENU_PAGE_MAIN: ChooseMainMenuLine(); break;
    case MENU_PAGE_RUN_STOP: ConfirmLcdRunStop(); break;
    case MENU_PAGE_DATA_REGISTER: ConfirmLcdDataRegister(); break;
    case MENU_PAGE_CLEAR_PROG: running ? StartLcdWrite() : ConfirmLcdClearProgram(); break;
    case MENU_PAGE_WRITE:
        if (!running)
            StartLcdWrite();
        else if (clockShown)
            ConfirmLcdRtc();
        else
            ConfirmLcdSummerTime();
        break;
    case MENU_PAGE_READ: running ? ConfirmLcdPassword() : StartLcdRead(); break;
    case MENU_PAGE_SET: running ? ConfirmLcdLanguage() : ConfirmLcdSetup(); break;
    case MENU_PAGE_RTC_SET: clockShown ? ConfirmLcdRtc() : ConfirmLcdSummerTime(); break;
    case MENU_PAGE_ANALOG_SET: ConfirmLcdAnalogSet(); break;
    case MENU_PAGE_PASSWORD: ConfirmLcdPassword(); break;
    case MENU_PAGE_LANGUAGE: ConfirmLcdLanguage(); break;
    case MENU_PAGE_INITIAL: ConfirmLcdInitial(); break;
    case MENU_PAGE_LADDER:
    case MENU_PAGE_FUN_BLOCK:
    case MENU_PAGE_PARAMETER: ConfirmProgramPage(0, CPoint(0, 0)); break;
    default: break;
    }
}

// ---- ESC ----

void CLadderPanel::EscapeMenuPage()
{
    const int page = LcdMenuPage;
    const bool entry = LcdMenuState == MENU_STATE_VALUE_ENTRY;
    switch (page) {
    case MENU_PAGE_MAIN:
        BackToStatusDisplay();
        break;
    case MENU_PAGE_LADDER:
    case MENU_PAGE_FUN_BLOCK:
    case MENU_PAGE_PARAMETER:
        EscapeProgramPage();
        break;
    case MENU_PAGE_RUN_STOP:
    case MENU_PAGE_CLEAR_PROG:
    case MENU_PAGE_WRITE:
    case MENU_PAGE_READ:
    case MENU_PAGE_INITIAL:
        if (entry)
            LcdMenuState = MENU_STATE_BROWSE;
        else
            BackToMainMenu(MenuLineOfPage(page));
        break;
    case MENU_PAGE_DATA_REGISTER:
        if (LcdMenuState == MENU_STATE_ROW_EDIT) {
            // The edit is dropped: the list shows the stored values again.
            RestoreCursorGlyph();
            LcdMenuState = MENU_STATE_BROWSE;
            BuildDataRegisterList();
            const int col = LcdCursorCell % 16;
            if (LcdCells[LcdCursorCell] == LCD_GLYPH_BLANK) {
                if (col == 5 && LcdCells[LcdCursorCell + 1] == LCD_GLYPH_BLANK)
                    ++LcdCursorCell;
                else if (col > 9)
                    --LcdCursorCell;
            }
            RefreshCursorGlyph();
            break;
        }
        BuildMainMenu();
        LcdMenuPage = MENU_PAGE_MAIN;
        LcdMenuState = MENU_STATE_BROWSE;
        LcdCursorCell = 64;
        LcdCursorGlyph = LCD_GLYPH_SELECT;
        m_Window.PanelSetTimer(LPT_POLL, 400);
        break;
    case MENU_PAGE_SET:
        if (entry) {
            LcdMenuState = MENU_STATE_BROWSE;
            BuildSetupScreen();
            RefreshCursorGlyph();
        } else {
            BackToMainMenu(MenuLineOfPage(MENU_PAGE_SET));
            SetMenuPage = SET_PAGE_STATION;
        }
        break;
    case MENU_PAGE_RTC_SET:
        if (entry) {
            LcdMenuState = MENU_STATE_BROWSE;
            if (ClockScreenShown)
                BuildRtcScreen();
            else
                BuildSummerTimeScreen();
            LcdCursorCell = 64;
            RefreshCursorGlyph();
        } else {
            BackToMainMenu(MenuLineOfPage(MENU_PAGE_RTC_SET));
        }
        break;
    case MENU_PAGE_ANALOG_SET:
        if (entry) {
            LcdMenuState = MENU_STATE_BROWSE;
            BuildAnalogSetScreen();
            RefreshCursorGlyph();
        } else {
            AnalogSetPair34 = AnalogSetPair56 = AnalogSetPair78 = 0;
            BackToMainMenu(MenuLineOfPage(MENU_PAGE_ANALOG_SET));
        }
        break;
    case MENU_PAGE_PASSWORD:
        if (entry) {
            LcdMenuState = MENU_STATE_BROWSE;
            BuildPasswordScreen();
            // ESC during the entry removes the password, except on the lock
            // prompt: a prompt that guards the menu is not opened by ESC.
            if (!MenuLockPrompt && m_Program.Password) {
                m_Program.Password = 0;
                m_Program.PasswordSet = 0;
                m_Doc.PanelDocModified();
                BuildPasswordScreen();
            }
            std::fill(LcdEditValues + 4, LcdEditValues + 8, 0);
            RefreshCursorGlyph();
        } else {
            if (MenuLockPrompt) {
                MenuLockPrompt = 0;
                LcdMode = LCD_MODE_STATUS;
            }
            BackToMainMenu(MenuLineOfPage(MENU_PAGE_PASSWORD));
            if (LcdMode == LCD_MODE_STATUS)
                LcdMenuState = MENU_STATE_NONE;
        }
        break;
    case MENU_PAGE_LANGUAGE:
        if (entry) {
            LcdMenuState = MENU_STATE_BROWSE;
            BuildLanguageList();
            RefreshCursorGlyph();
        } else {
            BackToMainMenu(MenuLineOfPage(MENU_PAGE_LANGUAGE));
        }
        break;
    default:
        break;
    }
}

// The keys on the relay's menus: the main menu and its pages 4 to 14 (up,
// down, OK, ESC and the edit key's start of a value entry), and what OK and
// ESC do on the status display (the clock page, the password prompts, the
// lock prompt). The program and function-element pages (1 to 3) have keys
// of their own.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>

// Handles up, down, edit, OK and ESC on the menu pages by switching on the current page, with the
// page's state telling whether a key moves the cursor or changes a value. A chosen line opens its
// page, the edit key loads stored values into the edit values, up and down change them, and OK
// hands them to the confirm methods, while ESC first ends an entry and then leaves the page. A
// running relay gives some lines another page. The cursor is a cell number at 16 cells a row, and
// the glyph it covers must be put back before it moves and saved again after a screen is built.
void CLadderPanel::RestoreCursorGlyph()
{
    if (m_display.CursorInBuffer())
        m_display.RestoreGlyphUnderCursor();
}

// Call this after the screen is built and the cursor is in place; saved earlier, the glyph would
// belong to another cell or an old screen and be put back wrongly later.
void CLadderPanel::RefreshCursorGlyph()
{
    if (m_display.CursorInBuffer())
        m_display.SaveGlyphUnderCursor();
}

// Starts the menu afresh on its first line. BackToMainMenu instead returns to a given line and
// keeps the window where it can.
void CLadderPanel::OpenMainMenu()
{
    m_menus.SetMode(LCD_MODE_MENU);
    m_menus.SetPage(MENU_PAGE_MAIN);
    m_display.SetCursorCell(0);
    m_display.SetTopRow(0);
    m_menus.SetState(MENU_STATE_BROWSE);
    m_display.SetCursorGlyph(LCD_GLYPH_SELECT);
    BuildMainMenu();
}

void CLadderPanel::BackToMainMenu(int line)
{
    m_menus.SetPage(MENU_PAGE_MAIN);
    m_menus.SetState(MENU_STATE_BROWSE);
    m_display.SetCursorCell(16 * line);
    // The line stays in the window of four rows.
    if (line < m_display.TopRow())
        m_display.SetTopRow(line);
    else if (line > m_display.TopRow() + 3)
        m_display.SetTopRow(line - 3);
    BuildMainMenu();
    m_display.SetCursorGlyph(LCD_GLYPH_SELECT);
}

void CLadderPanel::BackToStatusDisplay()
{
    m_menus.SetMode(LCD_MODE_STATUS);
    m_menus.SetState(MENU_STATE_NONE);
    BuildStatusScreen();
}

// Covers the menu with the lock notice: row is where the text goes, cells how many cells from the
// start are blanked. While the message hold is set, OK on the main menu opens nothing.
void CLadderPanel::ShowLockNotice(int row, int cells)
{
    BlankCells(cells);
    PutLcdWord(16 * row, MenuWord(11));
    if (16 * row + 11 < LCD_CELLS)
        m_display.PutGlyph(16 * row + 11, LCD_MARK_CHOSEN_SET);
    m_Window.PanelSetTimer(LPT_NOTICE, 1000);
    m_display.SetMessageHold(1);
    // The caller has already set the chosen page; this takes it back, so that the keys go on
    // working on the main menu.
    m_menus.SetPage(MENU_PAGE_MAIN);
}

// ---- Up and down ----

void CLadderPanel::StepLanguageList(bool up, int lastCell)
{
    // The list keeps four rows in the window; the mark leaves the old row.
    m_display.PutGlyph(m_display.CursorCell(), LCD_GLYPH_BLANK);
    if (up) {
        m_display.SetCursorCell(std::max(m_display.CursorCell() - 16, 0));
        // The window follows only when the cursor has left it, here by one row at the top.
        if (m_display.CursorCell() / 16 < m_menus.LanguageTopRow())
            m_menus.ScrollLanguageList(-1);
    } else {
        m_display.SetCursorCell(std::min(m_display.CursorCell() + 16, lastCell));
        const int row = m_display.CursorCell() / 16;
        // Four rows show, so with top row 1 the rows 1 to 4 are visible and a cursor on row 5
        // makes the top row 2.
        if (row > 3 && row - m_menus.LanguageTopRow() > 3)
            m_menus.SetLanguageTopRow(row - 3);
    }
}

void CLadderPanel::StepPasswordDigit(bool up, int base)
{
    // Cells 36 to 39 show the digits kept in edit values 4 to 7: cell 38 steps value 4 + 38 - 36 =
    // 6. On other cells no digit changes, but the page is still rebuilt.
    if (m_display.CursorCell() >= 36 && m_display.CursorCell() <= 39) {
        m_display.StepEditValue(4 + m_display.CursorCell() - 36, up, 0, base - 1);
    }
    BuildPasswordScreen();
    RefreshCursorGlyph();
}

void CLadderPanel::StepSetupValue(bool up)
{
    // On this page the cell under the cursor is also the index of its edit value.
    const int at = std::clamp(m_display.CursorCell(), 0, 63);
    auto ring = [&](int low, int high) { m_display.StepEditValue(at, up, low, high); };
    auto toggle = [&] { m_display.ToggleEditValue(at); };
    // StartValueEntry fills these same cells and ConfirmLcdSetup stores from them, so a field that
    // moves to another cell has to move in all three. The bounds given here are the only check on
    // the values, as OK stores them unchecked.
    switch (m_menus.SetPageScreen()) {
    case SET_PAGE_STATION:
        if (m_display.CursorCell() == 13 || m_display.CursorCell() == 14)
            ring(0, 9);
        else if (m_display.CursorCell() == 30)
            ring(1, 3);
        else if (m_display.CursorCell() == 46 || m_display.CursorCell() == 62)
            toggle();
        break;
    case SET_PAGE_IO:
        if (m_display.CursorCell() == 14)
            ring(0, 3);
        else if (m_display.CursorCell() == 30 || m_display.CursorCell() == 46 || m_display.CursorCell() == 62)
            toggle();
        break;
    case SET_PAGE_RS485:
        if (m_display.CursorCell() == 13)
            ring(0, 2);
        else if (m_display.CursorCell() == 14)
            ring(0, 5);
        else if (m_display.CursorCell() == 30)
            toggle();
        else if (m_display.CursorCell() == 46)
            ring(0, 8);
        break;
    }
}

void CLadderPanel::StepAnalogSetValue(bool up)
{
    const int c = m_display.CursorCell();
    auto ring = [&](int at, int high) { m_display.StepEditValue(at, up, 0, high); };
    // The second channel's fields lie 32 cells after the first's: gain in 11 to 13 and 43 to 45,
    // sign flag in 27 and 59, offset in 28 and 29 and in 60 and 61.
    if ((c >= 11 && c <= 13) || (c >= 43 && c <= 45)) {
        ring(c, 9);
    } else if (c == 27 || c == 59) {
        m_display.ToggleEditValue(c);
    } else if (c == 28 || c == 60) {
        // The offset stays within -50 to +50.
        ring(c, m_display.EditValue(c + 1) < 1 ? 5 : 4);
    } else if (c == 29 || c == 61) {
        // With 5 in the tens the units can only be 0. The other way round, units of 7 hold the
        // tens to 4, since 57 would pass the limit.
        if (m_display.EditValue(c - 1) == 5)
            m_display.SetEditValue(c, 0);
        else
            ring(c, 9);
    }
}

// The DATA REGISTER list while browsing: one register a row (rows 0 to 239),
// the cursor on the number (column 3) or on the value (column 9); with hold
// the keys turn a page of four rows.
void CLadderPanel::StepDataRegisterList(bool up)
{
    // The last top row is 236, so that the window always shows four whole rows.
    constexpr int lastRow = 239, lastTop = lastRow - 3;
    // The covered glyph goes back while the cursor is still on its cell; after the move it would
    // land in the wrong place.
    RestoreCursorGlyph();
    // A cursor right of the number lands on the value when its cell holds no digit.
    auto fitColumn = [this] {
        // Values differ in length and form from row to row, so the same column can be a digit in
        // one row and a blank or letter in the next. Column 9 is then taken.
        if (m_display.CursorCell() % 16 > 4 && !elementcells::IsDigitGlyph(m_display.Cell(m_display.CursorCell())))
            m_display.SetCursorCell(m_display.CursorCell() / 16 * 16 + 9);
    };
    if (up) {
        m_display.MoveCursor(-(m_keys.Hold() ? 64 : 16));
        // Moving above the list ends on the number of the first row.
        if (m_display.CursorCell() < 0)
            m_display.SetCursorCell(3);
        fitColumn();
        const int row = m_display.CursorCell() / 16;
        if (!m_keys.Hold()) {
            if (row < m_menus.RegisterTopRow())
                m_menus.ScrollRegisterList(-1);
        } else {
            // The window follows the cursor by a page: with top row 8, a cursor going from row 11
            // to row 7 makes 7 the top. A negative result is caught by the clamp at the end.
            m_menus.SetRegisterTopRow(m_menus.RegisterTopRow() - row < 4 ? row : m_menus.RegisterTopRow() - 4);
            m_display.SetLineNumber(row);
        }
    } else if (!m_keys.Hold()) {
        // On the last row the key does nothing.
        if (m_display.CursorCell() < 16 * lastRow) {
            m_display.MoveCursor(16);
            fitColumn();
            const int row = m_display.CursorCell() / 16;
            if (row > 3 && row - m_menus.RegisterTopRow() > 3)
                m_menus.SetRegisterTopRow(row - 3);
        }
    } else {
        m_display.MoveCursor(64);
        // A page past the end lands on the number of the last row, cell 16 * 239 + 3 = 3827.
        if (m_display.CursorCell() >= 16 * (lastRow + 1))
            m_display.SetCursorCell(16 * lastRow + 3);
        const int row = m_display.CursorCell() / 16;
        if (row - m_menus.RegisterTopRow() > 3)
            m_menus.ScrollRegisterList(4);
        else
            m_menus.SetRegisterTopRow(row);
        // Near the end the window stops at its last position and the cursor goes to the last row,
        // even if the page step would have left it higher.
        if (m_menus.RegisterTopRow() > lastTop) {
            m_menus.SetRegisterTopRow(lastTop);
            m_display.SetCursorCell(16 * lastRow + 3);
        }
    }
    // Covers the paths above that set the top row without a limit of their own.
    m_menus.SetRegisterTopRow(std::clamp(m_menus.RegisterTopRow(), 0, lastTop));
    RefreshCursorGlyph();
}

// Sends up or down to the page shown. The early returns skip the redraw at the end, so a branch
// that changes the display has to leave by break, or see to the redraw itself.
void CLadderPanel::StepMenuPage(bool up)
{
    const bool running = PanelRunning();
    switch (m_menus.Page()) {
    case MENU_PAGE_MAIN: {
        if (m_keys.Hold())
            return;
        if (up) {
            BuildMainMenu();
            m_display.SetCursorCell(std::max(m_display.CursorCell() - 16, 0));
            if (m_display.CursorCell() / 16 < m_display.TopRow())
                m_display.ScrollRows(-1);
        } else {
            // Cell 128 is row 8 and cell 208 is row 13: the menu has nine lines while the relay
            // runs and fourteen while it is stopped.
            const int last = running ? 128 : 208;
            m_display.SetCursorCell(std::min(m_display.CursorCell() + 16, last));
            BuildMainMenu();
            const int row = m_display.CursorCell() / 16;
            if (row > 3 && row - m_display.TopRow() > 3)
                m_display.SetTopRow(row - 3);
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
        // While the relay runs this page has no choice to move between, so only the redraw
        // follows.
        if (m_menus.Page() == MENU_PAGE_CLEAR_PROG && running)
            break;
        if (m_keys.Hold() && m_menus.Page() != MENU_PAGE_INITIAL)
            return;
        m_display.PutGlyph(m_display.CursorCell(), LCD_GLYPH_BLANK);
        // The two choices are cells 32 and 48. The keys do not wrap: up on 32 and down on 48 leave
        // the cursor where it is.
        if (up && m_display.CursorCell() == 48)
            m_display.SetCursorCell(32);
        else if (!up && m_display.CursorCell() == 32)
            m_display.SetCursorCell(48);
        break;
    case MENU_PAGE_DATA_REGISTER:
        // During a row edit the keys change the glyph under the cursor; only while browsing do
        // they move through the registers.
        if (m_menus.State() != MENU_STATE_BROWSE) {
            StepDataRegisterValue(up);
            RefreshCursorGlyph();
            break;
        }
        StepDataRegisterList(up);
        break;
    case MENU_PAGE_RUNNING_RTC_SET:
        if (!IsLive())
            break;
        if (m_keys.Hold())
            return;
        if (m_menus.State() == MENU_STATE_VALUE_ENTRY)
            StepRtcField(up ? 1 : 0);
        if (m_clockEntry.RtcSetShown())
            BuildRtcScreen();
        else
            BuildSummerTimeScreen();
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_RUNNING_PASSWORD:
        if (!running)
            break;
        if (m_keys.Hold())
            return;
        if (m_menus.State() == MENU_STATE_VALUE_ENTRY)
            StepPasswordDigit(up, 16);
        break;
    case MENU_PAGE_SET:
        if (running) {
            if (m_keys.Hold())
                return;
            // While the relay runs the list ends at cell 96, its seventh row; the language page
            // below goes on to cell 144, the tenth.
            StepLanguageList(up, 96);
            break;
        }
        StepSetupRow(up);
        BuildSetupScreen();
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_RTC_SET:
        if (m_keys.Hold())
            return;
        // During an entry the keys step the field under the cursor on the screen shown. Otherwise
        // they switch between the clock screen and the daylight-saving screen.
        if (m_menus.State() == MENU_STATE_VALUE_ENTRY) {
            if (m_clockEntry.RtcSetShown()) {
                StepRtcField(up ? 1 : 0);
                BuildRtcScreen();
            } else {
                StepSummerTimeField(up ? 1 : 0);
                BuildSummerTimeScreen();
            }
        } else if (m_clockEntry.RtcSetShown()) {
            BuildSummerTimeScreen();
        } else {
            BuildRtcScreen();
        }
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_ANALOG_SET:
        if (m_keys.Hold())
            return;
        StepAnalogSetRow(up);
        BuildAnalogSetScreen();
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_PASSWORD:
        if (m_keys.Hold())
            return;
        // The upper bound comes from the base: 16 lets each digit run from 0 to F, which matches
        // the four bits a digit gets in ConfirmLcdPassword.
        if (m_menus.State() == MENU_STATE_VALUE_ENTRY)
            StepPasswordDigit(up, 16);
        break;
    case MENU_PAGE_LANGUAGE:
        if (m_keys.Hold())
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
    // An entry keeps the cursor on its cell, so no screen can change while edit values wait for
    // OK.
    if (m_menus.State() == MENU_STATE_VALUE_ENTRY) {
        StepSetupValue(up);
    } else if (up) {
        m_display.MoveCursor(-16);
        if (m_display.CursorCell() < 0) {
            if (m_menus.SetPageScreen() == SET_PAGE_STATION) {
                // Above the first screen there is nothing to open; the cursor goes to the tens of
                // the station ID.
                m_display.SetCursorCell(13);
            } else {
                // Going up from a later screen opens the one before at its first row, not at its
                // last.
                m_menus.OpenSetPageScreen(std::max(m_menus.SetPageScreen() - 1, int(SET_PAGE_STATION)));
                m_display.SetCursorCell(14);
            }
        }
    } else if (m_menus.SetPageScreen() == SET_PAGE_STATION) {
        // Cell 13 is the tens digit, one column left of the others. Adding 16 would give 29, so
        // 30, the second row's field, is named directly.
        m_display.SetCursorCell(m_display.CursorCell() == 13 ? 30 : m_display.CursorCell() + 16);
        if (m_display.CursorCell() >= 64) {
            m_menus.OpenSetPageScreen(SET_PAGE_IO);
            m_display.SetCursorCell(14);
        }
    } else if (m_menus.SetPageScreen() == SET_PAGE_IO) {
        m_display.MoveCursor(16);
        if (m_display.CursorCell() > 63) {
            m_menus.OpenSetPageScreen(SET_PAGE_RS485);
            m_display.SetCursorCell(14);
        }
    } else {
        m_display.MoveCursor(16);
        // The last screen has three rows: from cell 46 the step gives 62, and the cursor goes back
        // to 46.
        if (m_display.CursorCell() > 48)
            m_display.SetCursorCell(46);
    }
}

// Up and down on the ANALOG SET page: a digit during an entry, else the
// cursor through the rows, over the pairs of channels the model has.
void CLadderPanel::StepAnalogSetRow(bool up)
{
    if (m_menus.State() == MENU_STATE_VALUE_ENTRY) {
        StepAnalogSetValue(up);
    } else {
        const bool twoChannels = m_Doc.PanelAnalogInputs() == 2;
        // Taken before the cursor moves, so that at either end of the list it can return to the
        // same column.
        const int column = m_display.CursorCell() % 16;
        // The pairs follow each other in their order: past the top row the
        // pair before shows, past the bottom row the next one.
        const int pair = m_menus.AnalogPair();
        if (up) {
            if (m_display.CursorCell() - 16 >= 0) {
                m_display.MoveCursor(-16);
            } else if (twoChannels) {
                // A model with two analog inputs has one pair only, so the page stays on it.
                // ANALOG_PAIR_NONE stands for the first pair here.
                m_menus.ShowAnalogPair(CLadderPanelMenus::ANALOG_PAIR_NONE);
                m_display.SetCursorCell(column);
            } else if (pair != CLadderPanelMenus::ANALOG_PAIR_NONE) {
                // Stepping by one relies on the pair constants being consecutive, from
                // ANALOG_PAIR_NONE to ANALOG_PAIR_78.
                m_menus.ShowAnalogPair(pair - 1);
                m_display.SetCursorCell(11);
            } else {
                m_display.SetCursorCell(column);
            }
        } else {
            m_display.MoveCursor(16);
            // Going down in column 11 passes cells 11, 27, 43 and 59; the next step gives 75 and
            // leaves the page.
            if (m_display.CursorCell() >= 60) {
                if (twoChannels) {
                    m_menus.ShowAnalogPair(CLadderPanelMenus::ANALOG_PAIR_NONE);
                    m_display.SetCursorCell(column + 48);
                } else if (pair != CLadderPanelMenus::ANALOG_PAIR_78) {
                    m_menus.ShowAnalogPair(pair + 1);
                    m_display.SetCursorCell(11);
                } else {
                    // On the last pair the cursor returns to the fourth row in its old column: 11
                    // + 48 = 59.
                    m_display.SetCursorCell(column + 48);
                }
            }
        }
    }
}

// ---- The edit key: a value entry begins on a setting page ----

void CLadderPanel::StartValueEntry()
{
    if (m_menus.PasswordPrompt()) {
        m_display.ClearEditValues(0, 64);
        m_menus.SetState(MENU_STATE_VALUE_ENTRY);
        BuildPasswordScreen();
        RefreshCursorGlyph();
    }
    // The lock prompt shows in status mode, so it must be handled before the test below, which
    // returns for any mode but the menu.
    if (m_menus.Mode() == LCD_MODE_STATUS && m_menus.LockPrompt()) {
        m_menus.SetState(MENU_STATE_VALUE_ENTRY);
        BuildPasswordScreen();
        RefreshCursorGlyph();
    }
    if (m_menus.Mode() != LCD_MODE_MENU || m_keys.Hold())
        return;
    const bool running = PanelRunning();
    const bool clockShown = m_clockEntry.RtcSetShown();
    switch (m_menus.Page()) {
    case MENU_PAGE_DATA_REGISTER: {
        // DATA REGISTER: a row's value opened for editing, then its form
        // (a constant or an operand) turned with each further press.
        const int cell = std::clamp(m_display.CursorCell(), 0, LCD_CELLS - 1);
        const int row = cell / 16;
        if (m_menus.State() == MENU_STATE_BROWSE) {
            // A cursor on the register number opens no edit. With signed data the sign in column 5
            // belongs to the value, so the limit is one column lower.
            if (cell % 16 <= (m_Program.SignedData == 1 ? 4 : 5))
                return;
            RestoreCursorGlyph();
            // Rows count from 0 and registers from 1, so row 0 edits register 1.
            if (const BYTE* rec = m_Program.Params.Record(PT_DR, row + 1)) {
                const int first = 16 * std::clamp(row - m_display.TopRow(), 0, 3);
                m_display.SetEditValue(first, rec[REC_DR_VALUE] >> 4);
                m_display.SetEditValue(first + 1, rec[REC_DR_VALUE] & 15);
                m_display.SetEditValue(first + 2, rec[REC_DR_VALUE + 1]);
                m_display.SetEditValue(first + 3, rec[REC_DR_VALUE + 2]);
            }
            m_menus.SetState(MENU_STATE_ROW_EDIT);
            RefreshCursorGlyph();
        } else if (m_menus.State() == MENU_STATE_ROW_EDIT && row * 16 + 11 <= LCD_CELLS) {
            RestoreCursorGlyph();
            // The five value cells start at column 6; the check above keeps the last of them,
            // column 10, inside the buffer.
            CycleFieldOperandKind(row * 16 + 6, 5);
            // The sign belonged to the former value, so it is blanked when the form changes.
            m_display.PutGlyph(row * 16 + 5, LCD_GLYPH_BLANK);
            RefreshCursorGlyph();
        }
        return;
    }
    case MENU_PAGE_RUNNING_RTC_SET:
        if (!running || !m_Relay.PanelOnline())
            return;
        m_display.SetEditValue(13, m_Clock.Year / 10 % 10);
        m_display.SetEditValue(14, m_Clock.Year % 10);
        m_clockEntry.Load(m_Clock.Month, m_Clock.Day, m_Clock.Hour, m_Clock.Minute, m_Clock.Weekday);
        RefreshCursorGlyph();
        return;
    case MENU_PAGE_RUNNING_PASSWORD:
        if (!running)
            return;
        m_display.ClearEditValues(0, 64);
        m_menus.SetState(MENU_STATE_VALUE_ENTRY);
        BuildPasswordScreen();
        RefreshCursorGlyph();
        return;
    case MENU_PAGE_SET: {
        // A second press during the entry must not load the stored settings over the digits
        // already changed.
        if (running || m_menus.State() == MENU_STATE_VALUE_ENTRY)
            return;
        // The values go into the same cells that ConfirmLcdSetup reads. All fields of the shown
        // screen have to be loaded, because OK stores each of them, changed or not.
        const LadderPanelSettings s = CurrentSettings();
        if (m_menus.SetPageScreen() == SET_PAGE_STATION) {
            m_display.SetEditValue(13, s.StationId / 10 % 10);
            m_display.SetEditValue(14, s.StationId % 10);
            m_display.SetEditValue(30, s.RemoteIo), m_display.SetEditValue(46, s.Backlight),
                m_display.SetEditValue(62, s.MKeep);
        } else if (m_menus.SetPageScreen() == SET_PAGE_IO) {
            m_display.SetEditValue(14, s.ExpansionUnitCount), m_display.SetEditValue(30, s.IoAlarm);
            m_display.SetEditValue(46, s.CKeep), m_display.SetEditValue(62, s.ZKeySet);
        } else {
            m_display.SetEditValue(13, s.Rs485SetA), m_display.SetEditValue(14, s.Rs485SetB);
            m_display.SetEditValue(30, s.SignedDataRegisters);
            // COIL REC. is loaded too: the entry starts from the setting.
            m_display.SetEditValue(46, s.CoilRec);
        }
        m_menus.SetState(MENU_STATE_VALUE_ENTRY);
        BuildSetupScreen();
        RefreshCursorGlyph();
        return;
    }
    case MENU_PAGE_RTC_SET:
        if (clockShown) {
            // The clock can be entered only with a link, as ConfirmLcdRtc also demands; the
            // daylight-saving rule below needs none.
            if (!m_Relay.PanelLinkOpen())
                return;
            // The clock keeps a two-digit year, so the leading 20 is fixed: year 24 fills cells 18
            // to 21 with 2, 0, 2, 4.
            m_display.SetEditValue(18, 2), m_display.SetEditValue(19, 0);
            m_display.SetEditValue(20, m_Clock.Year / 10 % 10), m_display.SetEditValue(21, m_Clock.Year % 10);
            m_clockEntry.Load(m_Clock.Month, m_Clock.Day, m_Clock.Hour, m_Clock.Minute, m_Clock.Weekday);

            m_menus.SetState(MENU_STATE_VALUE_ENTRY);
            BuildRtcScreen();
            m_display.SetCursorCell(21);
        } else {
            // LoadSummerTimeValues fills cells only for modes 1 to 3, so digits left from another
            // page have to go first.
            m_display.ClearEditValues(0, 64);
            // The mode has to be set before the values are loaded, since it picks the set they
            // come from.
            m_menus.SetSummerTimeMode(m_Program.DaylightSavingMode);
            LoadSummerTimeValues();
            m_menus.SetState(MENU_STATE_VALUE_ENTRY);
            BuildSummerTimeScreen();
            m_display.SetCursorCell(16);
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
            // Undoes the packing of ConfirmLcdAnalogSet: a hundreds byte of 1 and a gain byte of
            // 0x25 give the digits 1, 2, 5.
            m_display.SetEditValue(base + 11, rec[REC_AI_GAIN_HUNDREDS] & 15);
            m_display.SetEditValue(base + 12, rec[REC_AI_GAIN] >> 4);
            m_display.SetEditValue(base + 13, rec[REC_AI_GAIN] & 15);
            // The stored flag is the inverse of the edit value, so it is turned round here and
            // again when OK stores it.
            m_display.SetEditValue(base + 27, (rec[REC_AI_OFFSET_SIGN] >> 4) ? 0 : 1);
            m_display.SetEditValue(base + 28, rec[REC_AI_OFFSET] >> 4);
            m_display.SetEditValue(base + 29, rec[REC_AI_OFFSET] & 15);
        }
        m_menus.SetState(MENU_STATE_VALUE_ENTRY);
        BuildAnalogSetScreen();
        RefreshCursorGlyph();
        return;
    }
    case MENU_PAGE_PASSWORD:
        m_menus.SetState(MENU_STATE_VALUE_ENTRY);
        BuildPasswordScreen();
        RefreshCursorGlyph();
        return;
    default:
        return;
    }
}

// Loads the set of the chosen mode, set 0 for mode 1 up to set 2 for mode 3. For any other mode
// the edit values stay as they are. A stored 27 becomes 2 in the listed cell and 7 in the next.
void CLadderPanel::LoadSummerTimeValues()
{
    if (m_menus.SummerTimeMode() < 1 || m_menus.SummerTimeMode() > 3)
        return;
    static const int kCells[5] = {41, 46, 30, 57, 62};
    for (int i = 0; i < 5; ++i) {
        const int v = m_Program.DaylightSets[m_menus.SummerTimeMode() - 1][i];
        m_display.SetEditValue(kCells[i], v / 10 % 10);
        m_display.SetEditValue(kCells[i] + 1, v % 10);
    }
}

// ---- OK ----

void CLadderPanel::ChooseMainMenuLine()
{
    // While a notice covers the menu its lines cannot be seen, so OK opens none of them.
    if (m_display.MessageHold()) {
        m_menus.SetState(MENU_STATE_BROWSE);
        return;
    }
    const int row = m_display.CursorCell() / 16;
    const bool locked = m_Program.Password != 0;
    const bool running = PanelRunning();
    // The page is set before it is known whether the line may open. Each branch that refuses must
    // therefore go back to MENU_PAGE_MAIN; ShowLockNotice does so itself.
    m_menus.SetPage(MenuPageOfLine(row));
    // The cursor starts on the last of the four digits. Its glyph tells whether a password is set:
    // 0 for none, * for one.
    auto passwordPage = [this] {
        BuildPasswordScreen();
        m_display.SetCursorCell(39);
        m_display.SetCursorGlyph(AsciiGlyph(m_Program.Password <= 0 ? '0' : '*'));
    };
    switch (m_menus.Page()) {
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
        // Starts on the choice that changes nothing, so pressing OK twice neither starts nor stops
        // the relay.
        m_display.SetCursorCell(48);
        m_display.SetCursorGlyph(LCD_GLYPH_SELECT);
        break;
    case MENU_PAGE_DATA_REGISTER:
        // A small model has no data registers: the line opens nothing.
        if (m_Program.SmallProgram == 1) {
            m_menus.SetPage(MENU_PAGE_MAIN);
            break;
        }
        BuildDataRegisterList();
        // The cursor goes to the number of the first visible register: top row 5 gives cell 83.
        m_display.SetCursorCell(m_menus.RegisterTopRow() * 16 + 3);
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_CLEAR_PROG:
        if (locked) {
            // The menu may be scrolled, so the notice goes into the top visible row; the 192 cells
            // blanked are the first twelve rows.
            ShowLockNotice(m_display.TopRow(), 192);
        } else if (running) {
            m_menus.SetPage(MENU_PAGE_MAIN);
            m_Window.PanelMessage(m_Relay.PanelLinkOpen() ? IDS_LAD_PANEL_WRITE_RUNNING : IDS_LAD_PANEL_NO_LINK);
        } else {
            BuildClearProgScreen();
            m_display.SetCursorCell(48);
            m_display.SetCursorGlyph(LCD_GLYPH_SELECT);
        }
        break;
    case MENU_PAGE_WRITE:
        if (locked) {
            ShowLockNotice(m_display.TopRow(), 192);
        } else if (!running) {
            // The page is already MENU_PAGE_WRITE, from which StartLcdWrite finds the line to
            // return to.
            StartLcdWrite();
        } else {
            // While the relay runs, this line opens the clock instead of writing the program.
            BuildRtcScreen();
            m_display.SetCursorCell(64);
            RefreshCursorGlyph();
        }
        break;
    case MENU_PAGE_READ:
        // While the relay runs, this line opens the password page, whether or not a password is
        // set, and reads nothing.
        if (running)
            passwordPage();
        else if (!locked)
            StartLcdRead();
        else
            ShowLockNotice(m_display.TopRow(), 192);
        break;
    case MENU_PAGE_SET:
        if (running) {
            // While the relay runs, this line opens the language list, always from its first row.
            m_menus.SetLanguageTopRow(0);
            BuildLanguageList();
            m_display.SetCursorCell(0);
            m_display.SetCursorGlyph(LCD_GLYPH_SELECT);
        } else {
            OpenSetupPage();
        }
        break;
    case MENU_PAGE_RTC_SET:
        BuildRtcScreen();
        m_display.SetCursorCell(64);
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_ANALOG_SET:
        // With a link the relay's values are read before the page is built; without one the page
        // shows what the program holds.
        if (m_Relay.PanelLinkOpen() && !m_Relay.PanelReadAnalogSettings()) {
            // A failed read leaves the menu where it was.
            m_menus.SetPage(MENU_PAGE_MAIN);
            break;
        }
        m_display.SetCursorCell(11);
        BuildAnalogSetScreen();
        RefreshCursorGlyph();
        break;
    case MENU_PAGE_PASSWORD:
        passwordPage();
        break;
    case MENU_PAGE_LANGUAGE: {
        const int language = MenuLanguage();
        m_menus.SetLanguageTopRow(0);
        BuildLanguageList();
        // Brings the current language to the bottom of the window when it lies below the first
        // four: language 7 is row 6, so the top row becomes 3.
        if (language > 4)
            m_menus.SetLanguageTopRow(language - 4);
        m_display.SetCursorCell(16 * (language - 1));
        m_display.SetCursorGlyph(LCD_GLYPH_SELECT);
        break;
    }
    case MENU_PAGE_INITIAL:
        // Blanks up to the end of the visible window: with top row 10 that is 16 * 14 = 224 cells.
        if (locked)
            ShowLockNotice(m_display.TopRow(), 16 * (m_display.TopRow() + 4));
        else
            BuildInitialScreen();
        break;
    default: m_menus.SetPage(MENU_PAGE_MAIN); break;
    }
}

// Sends OK to the confirm method of the page. The running state must pick the same meaning as in
// ChooseMainMenuLine, or OK would confirm another page than the one shown: the write line then
// confirms the clock, the read line the password and the SET line the language.
void CLadderPanel::ConfirmMenuPage()
{
    const bool running = PanelRunning();
    const bool clockShown = m_clockEntry.RtcSetShown();
    switch (m_menus.Page()) {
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
    // Kept in a local because BackToMainMenu changes the page, while the line to return to depends
    // on the one being left.
    const int page = m_menus.Page();
    const bool entry = m_menus.State() == MENU_STATE_VALUE_ENTRY;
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
        // Here ESC during an entry only ends it; the page stays until the next ESC.
        if (entry)
            m_menus.SetState(MENU_STATE_BROWSE);
        else
            BackToMainMenu(MenuLineOfPage(page));
        break;
    case MENU_PAGE_DATA_REGISTER:
        if (m_menus.State() == MENU_STATE_ROW_EDIT) {
            // The edit is dropped: the list shows the stored values again.
            RestoreCursorGlyph();
            m_menus.SetState(MENU_STATE_BROWSE);
            BuildDataRegisterList();
            const int col = m_display.CursorCell() % 16;
            // The stored value may be shorter than the edited one, which can leave the cursor on a
            // blank. From an empty sign column it moves right if the next cell is blank too, and
            // from beyond column 9 it moves one cell left.
            if (m_display.Cell(m_display.CursorCell()) == LCD_GLYPH_BLANK) {
                if (col == 5 && m_display.Cell(m_display.CursorCell() + 1) == LCD_GLYPH_BLANK)
                    m_display.MoveCursor(1);
                else if (col > 9)
                    m_display.MoveCursor(-1);
            }
            RefreshCursorGlyph();
            break;
        }
        BuildMainMenu();
        m_menus.SetPage(MENU_PAGE_MAIN);
        m_menus.SetState(MENU_STATE_BROWSE);
        // Cell 64 is the start of the fifth menu line.
        m_display.SetCursorCell(64);
        m_display.SetCursorGlyph(LCD_GLYPH_SELECT);
        m_Window.PanelSetTimer(LPT_POLL, 400);
        break;
    case MENU_PAGE_SET:
        if (entry) {
            m_menus.SetState(MENU_STATE_BROWSE);
            BuildSetupScreen();
            RefreshCursorGlyph();
        } else {
            BackToMainMenu(MenuLineOfPage(MENU_PAGE_SET));
            // The next visit to the page begins on its first screen again.
            m_menus.OpenSetPageScreen(SET_PAGE_STATION);
        }
        break;
    case MENU_PAGE_RTC_SET:
        if (entry) {
            m_menus.SetState(MENU_STATE_BROWSE);
            // Shows again the screen the entry was on. The edit values were never taken over, so
            // the stored clock and rule are unchanged.
            if (m_clockEntry.RtcSetShown())
                BuildRtcScreen();
            else
                BuildSummerTimeScreen();
            m_display.SetCursorCell(64);
            RefreshCursorGlyph();
        } else {
            BackToMainMenu(MenuLineOfPage(MENU_PAGE_RTC_SET));
        }
        break;
    case MENU_PAGE_ANALOG_SET:
        if (entry) {
            m_menus.SetState(MENU_STATE_BROWSE);
            BuildAnalogSetScreen();
            RefreshCursorGlyph();
        } else {
            // The next visit begins with the first pair of channels.
            m_menus.ShowAnalogPair(CLadderPanelMenus::ANALOG_PAIR_NONE);
            BackToMainMenu(MenuLineOfPage(MENU_PAGE_ANALOG_SET));
        }
        break;
    case MENU_PAGE_PASSWORD:
        if (entry) {
            m_menus.SetState(MENU_STATE_BROWSE);
            BuildPasswordScreen();
            // ESC during the entry removes the password, except on the lock
            // prompt: a prompt that guards the menu is not opened by ESC.
            if (!m_menus.LockPrompt() && m_Program.Password) {
                m_Program.Password = 0;
                m_Program.PasswordSet = 0;
                m_Doc.PanelDocModified();
                // Built a second time because the password was removed after the first build.
                BuildPasswordScreen();
            }
            // The digits typed so far are dropped, so they do not turn up in a later entry.
            m_display.ClearEditValues(4, 8);
            RefreshCursorGlyph();
        } else {
            // Leaving the lock prompt leads back to the status display and not into the menu. The
            // mode has to change here because BackToMainMenu does not touch it.
            if (m_menus.LockPrompt()) {
                m_menus.SetLockPrompt(0);
                m_menus.SetMode(LCD_MODE_STATUS);
            }
            BackToMainMenu(MenuLineOfPage(MENU_PAGE_PASSWORD));
            // BackToMainMenu has set the browsing state, which belongs to the menu; the status
            // display runs with MENU_STATE_NONE, as in BackToStatusDisplay.
            if (m_menus.Mode() == LCD_MODE_STATUS)
                m_menus.SetState(MENU_STATE_NONE);
        }
        break;
    case MENU_PAGE_LANGUAGE:
        // Confirming a language does not use the entry state, so ESC normally goes straight back
        // to the language line of the main menu.
        if (entry) {
            m_menus.SetState(MENU_STATE_BROWSE);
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

// What the relay's menu pages do when OK confirms them: run or stop, clear
// the program, write it to or read it from the relay, the SET values (and
// the frames a linked relay receives for them), the clock and the
// daylight-saving rule, the analog gain and offset, the password, the LCD
// language and the initial program type.
#include "ladder/panel/ladderpanel.h"
#include "ladder/model/ladconstants.h"

#include "shell/panel/lcdcalendar.h"
#include "platform/core/hexdigit.h"

#include <algorithm>

// Turns what was entered on a menu page into program, document, clock or relay changes. Digits
// come from the display's edit values, indexed by LCD cell at 16 cells a row, and go into
// m_Program, the document or m_Clock, then over the link through m_Relay. The pages with digit
// entry act only in the value-entry state, go back to browsing and rebuild their screen; the data
// register page instead reads the glyphs on the display. A day past the end of its month is cut
// back to the last one: 31 in month 4 gives 30.
int CLadderPanel::DaysInMonth(int year, int month, int day)
{
    int limit = 30;
    switch (month) {
    // The clock entry passes a two-digit year, so year 0 counts as a leap year; 24 gives 29 days
    // and 25 gives 28.
    case 2: limit = year % 4 == 0 ? 29 : 28; break;
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: limit = 31; break;
    default: break;
    }
    return day > limit ? limit : day;
}

namespace {
// The SET page's values and where the program keeps each.
struct KeptSetting {
    int LadderPanelSettings::*value;
    // Returns a reference, so the same entry serves both for reading the program and for storing
    // into it.
    int& (*kept)(CLadderProgram& p);
};
// One plain function is made per slot, so a slot constant can stand in the table as a function
// pointer, like the lambdas without captures.
template <LadSystemSetting slot>
int& Slot(CLadderProgram& p)
{
    return p.SystemSettings[slot];
}
// StationId and IoAlarmZSet are not in the table, so ApplySettings never stores them. An entry
// added here is loaded, compared and stored without further code.
const KeptSetting kKeptSettings[] = {
    {&LadderPanelSettings::RemoteIo, Slot<LSS_REMOTE_IO>},
    {&LadderPanelSettings::Backlight, Slot<LSS_BACKLIGHT>},
    {&LadderPanelSettings::MKeep, Slot<LSS_MEMORY_KEEP>},
    {&LadderPanelSettings::ExpansionUnitCount, Slot<LSS_EXPANSION>},
    {&LadderPanelSettings::IoAlarm, Slot<LSS_IO_ALARM>},
    {&LadderPanelSettings::CKeep, Slot<LSS_COUNTER_KEEP>},
    {&LadderPanelSettings::ZKeySet, Slot<LSS_Z_KEYS>},
    {&LadderPanelSettings::CoilRec, Slot<LSS_SIZE_MODE>},
    {&LadderPanelSettings::Rs485SetA, [](CLadderProgram& p) -> int& { return p.ModuleM1; }},
    {&LadderPanelSettings::Rs485SetB, [](CLadderProgram& p) -> int& { return p.ModuleM2; }},
    {&LadderPanelSettings::SignedDataRegisters, [](CLadderProgram& p) -> int& { return p.SignedData; }},
};
} // namespace

LadderPanelSettings CLadderPanel::CurrentSettings() const
{
    LadderPanelSettings s;
    s.StationId = m_Doc.PanelStationId();
    s.IoAlarmZSet = m_Program.XwSecondDigit(true);
    for (const KeptSetting& k : kKeptSettings)
        s.*k.value = k.kept(m_Program);
    return s;
}

// Stores the table's settings in the program and returns true if at least one of them differed
// before.
bool CLadderPanel::ApplySettings(const LadderPanelSettings& s)
{
    bool changed = false;
    for (const KeptSetting& k : kKeptSettings) {
        // The comparison has to come before the store, which makes both sides equal. Once changed
        // is true the comparison is skipped, but the store still runs for each entry.
        changed = changed || k.kept(m_Program) != s.*k.value;
        k.kept(m_Program) = s.*k.value;
    }
    return changed;
}

void CLadderPanel::OpenSetupPage()
{
    if (m_Relay.PanelLinkOpen()) {
        // Filled from the program first, so a field that the read does not set compares as
        // unchanged below.
        LadderPanelSettings s = CurrentSettings();
        m_Relay.PanelReadRelaySettings(s);
        // The relay's settings become the program's: a program that held
        // others has changed.
        if (ApplySettings(s))
            m_Doc.PanelDocModified();
    }
    // Cell 14 is an entry field on all three screens of the SET page, so it fits whichever one is
    // shown.
    m_display.SetCursorCell(14);
    BuildSetupScreen();
    RefreshCursorGlyph();
}

void CLadderPanel::StartLcdWrite()
{
    // The page is asked for because this method also serves the clear page while the relay runs;
    // the cursor then returns to the line the user came from.
    const int line = MenuLineOfPage(m_menus.Page());
    if (!m_Relay.PanelLinkOpen())
        m_Window.PanelMessage(IDS_LAD_PANEL_NO_LINK);
    else
        m_Relay.PanelWriteProgram();
    // A negative line would put the cursor on a negative cell; max turns it into the first line.
    BackToMainMenu(std::max(line, 0));
}

void CLadderPanel::StartLcdRead()
{
    if (!m_Relay.PanelLinkOpen())
        m_Window.PanelMessage(IDS_LAD_PANEL_NO_LINK);
    else
        m_Relay.PanelReadProgram();
    BackToMainMenu(MenuLineOfPage(MENU_PAGE_READ));
}

void CLadderPanel::ConfirmLcdRunStop()
{
    // Cell 32 starts the third row, the choice that acts; with the cursor on cell 48 the page is
    // only left. The same choice runs a stopped relay and stops a running one.
    if (m_display.CursorCell() == 32) {
        if (PanelRunning())
            m_Relay.PanelStop();
        else
            m_Relay.PanelRun();
    }
    m_menus.SetMode(LCD_MODE_MENU);
    BackToMainMenu(MenuLineOfPage(MENU_PAGE_RUN_STOP));
}

void CLadderPanel::ConfirmLcdClearProgram()
{
    // The page opens with the cursor on cell 48, so a second OK without moving it clears nothing.
    if (m_display.CursorCell() == 32)
        m_Relay.PanelClearProgram();
    BackToMainMenu(MenuLineOfPage(MENU_PAGE_CLEAR_PROG));
}

void CLadderPanel::ConfirmLcdSetup()
{
    if (m_menus.State() != MENU_STATE_VALUE_ENTRY)
        return;
    m_Doc.PanelDocModified();
    const CLadderLcdDisplay::EditValueSet v = m_display.EditValues();
    // Starting from the current settings keeps the values of the other two screens, since only the
    // shown screen's cells are taken over below.
    LadderPanelSettings s = CurrentSettings();
    // Tens in cell 13 and units in cell 14: 2 and 7 give 27. On the other screens these cells hold
    // other settings, so station is used only for SET_PAGE_STATION.
    const int station = 10 * v[13] + v[14];
    switch (m_menus.SetPageScreen()) {
    case SET_PAGE_STATION:
        s.RemoteIo = v[30], s.Backlight = v[46], s.MKeep = v[62];
        break;
    case SET_PAGE_IO:
        s.ExpansionUnitCount = v[14], s.IoAlarm = v[30], s.CKeep = v[46], s.ZKeySet = v[62];
        break;
    default:
        s.Rs485SetA = v[13], s.Rs485SetB = v[14], s.SignedDataRegisters = v[30], s.CoilRec = v[46];
        break;
    }
    ApplySettings(s);
    m_menus.SetState(MENU_STATE_BROWSE);
    if (!m_Relay.PanelLinkOpen()) {
        // ApplySettings does not store the station ID, so without a link it goes to the document
        // here.
        if (m_menus.SetPageScreen() == SET_PAGE_STATION)
            m_Doc.PanelSetStationId(station);
    } else {
        // A linked relay takes the new station ID only through "IW"; the
        // view changes its own after the relay accepted it.
        if (m_menus.SetPageScreen() == SET_PAGE_STATION)
            s.StationId = station;
        m_Relay.PanelWriteRelaySetting(m_menus.SetPageScreen(), m_display.CursorCell(), s);
        // If the write changed s, this brings the program in line with it; otherwise the values
        // are the ones already stored.
        ApplySettings(s);
    }
    BuildSetupScreen();
    RefreshCursorGlyph();
}

void CLadderPanel::TakeEnteredClock()
{
    // The seconds stay; the day is kept inside its month.
    m_Clock.Weekday = m_clockEntry.Weekday();
    m_Clock.Hour = m_clockEntry.Hour();
    m_Clock.Minute = m_clockEntry.Minute();
    // Only the last two digits of the year are kept: 2 and 4 give 24. Cells 18 and 19 hold the
    // fixed 2 and 0 that StartValueEntry puts there.
    m_Clock.Year = 10 * m_display.EditValue(20) + m_display.EditValue(21);
    m_Clock.Month = m_clockEntry.Month();
    m_Clock.Day = DaysInMonth(m_Clock.Year, m_clockEntry.Month(), m_clockEntry.Day());
    // The entry takes back the limited day, so it and m_Clock agree when the screen is rebuilt.
    m_clockEntry.SetDay(m_Clock.Day);
}

void CLadderPanel::ConfirmLcdRtc()
{
    if (!m_Relay.PanelLinkOpen() || m_menus.State() != MENU_STATE_VALUE_ENTRY)
        return;
    // Has to run before PanelWriteClock, which is given no values of its own.
    TakeEnteredClock();
    m_menus.SetState(MENU_STATE_BROWSE);
    BuildRtcScreen();
    m_display.SetCursorCell(64);
    RefreshCursorGlyph();
    m_Relay.PanelWriteClock();
}

void CLadderPanel::ConfirmLcdSummerTime()
{
    if (m_menus.State() != MENU_STATE_VALUE_ENTRY)
        return;
    m_Program.DaylightSavingMode = m_menus.SummerTimeMode();
    // Only mode 3 takes its values from the entry; the other modes leave the stored sets alone.
    // Set 2 belongs to mode 3, as LoadSummerTimeValues uses mode - 1.
    if (m_menus.SummerTimeMode() == 3) {
        // Same cells in the same order as in LoadSummerTimeValues; a change to one table needs the
        // same change in the other. Each cell holds the tens and the next one the units: 1 in cell
        // 41 and 0 in cell 42 store 10.
        static const int kCells[5] = {41, 46, 30, 57, 62};
        for (int i = 0; i < 5; ++i)
            m_Program.DaylightSets[2][i] = 10 * m_display.EditValue(kCells[i]) + m_display.EditValue(kCells[i] + 1);
    }
    m_Doc.PanelDocModified();
    if (m_Relay.PanelLinkOpen())
        m_Relay.PanelWriteClock();
    m_menus.SetState(MENU_STATE_BROWSE);
    BuildSummerTimeScreen();
    m_display.SetCursorCell(64);
    RefreshCursorGlyph();
}

void CLadderPanel::ConfirmLcdAnalogSet()
{
    if (m_menus.State() != MENU_STATE_VALUE_ENTRY)
        return;
    m_Doc.PanelDocModified();
    // The first channel's gain is at least 001.
    if (!m_display.EditValue(11) && !m_display.EditValue(12) && !m_display.EditValue(13))
        m_display.SetEditValue(13, 1);
    const CLadderLcdDisplay::EditValueSet v = m_display.EditValues();
    // The two channels shown are records p + 1 and p + 2. A channel without a record is passed
    // over and the other is still stored.
    const int p = AnalogSetPairIndex();
    for (int k = 0; k < 2; ++k) {
        BYTE* rec = m_Program.Params.Record(PT_ANALOG, p + k + 1);
        if (!rec)
            continue;
        // The second channel lies two rows below the first, so its gain starts at cell 43 instead
        // of 11.
        const int base = 32 * k;
        // Byte 0 of a record is its header.
        rec[REC_AI_GAIN_HUNDREDS] = BYTE(v[base + 11]);
        // Tens and units share a byte, one digit in each half: a gain of 125 is stored as 1 in the
        // hundreds byte and 0x25 here.
        rec[REC_AI_GAIN] = BYTE(16 * v[base + 12] + v[base + 13]);
        // The flag is stored inverted in the upper half: an entered 0 becomes 1, anything else 0.
        // The lower half is kept as it was. StartValueEntry inverts it back.
        rec[REC_AI_OFFSET_SIGN] = BYTE((rec[REC_AI_OFFSET_SIGN] & 0x0F) | ((1 - (v[base + 27] ? 1 : 0)) << 4));
        rec[REC_AI_OFFSET] = BYTE(16 * v[base + 28] + v[base + 29]);
    }
    m_menus.SetState(MENU_STATE_BROWSE);
    BuildAnalogSetScreen();
    RefreshCursorGlyph();
}

void CLadderPanel::ConfirmLcdPassword()
{
    if (m_menus.State() != MENU_STATE_VALUE_ENTRY)
        return;
    m_Doc.PanelDocModified();
    // Each digit takes four bits, so 1, 2, 3, 4 give 0x1234.
    const int entered = ((m_display.EditValue(4) * 16 + m_display.EditValue(5)) * 16 + m_display.EditValue(6)) * 16 +
                        m_display.EditValue(7);
    bool menu = false;
    // Zero means that no password is set, so entering 0000 or FFFF here leaves the program without
    // one. With a password set, a wrong entry changes nothing.
    if (m_Program.Password == 0) {
        m_Program.Password = entered == 0xFFFF ? 0 : entered;
    } else if (entered == m_Program.Password) {
        // The right password removes the password on the password page, but on the lock prompt it
        // keeps it and opens the menu.
        if (!m_menus.LockPrompt())
            m_Program.Password = 0;
        else
            menu = true;
    }
    m_Program.PasswordSet = m_Program.Password ? 1 : 0;
    // The digits are dropped only after entered was made from them, so the next entry does not
    // start with them.
    m_display.ClearEditValues(4, 8);
    m_menus.SetState(MENU_STATE_BROWSE);
    if (menu) {
        m_menus.SetLockPrompt(0);
        m_menus.SetMode(LCD_MODE_MENU);
        m_menus.SetPage(MENU_PAGE_MAIN);
        m_display.SetCursorCell(0);
        m_display.SetTopRow(0);
        m_display.SetCursorGlyph(LCD_GLYPH_SELECT);
        BuildMainMenu();
        return;
    }
    BuildPasswordScreen();
    RefreshCursorGlyph();
}

void CLadderPanel::ConfirmLcdLanguage()
{
    m_Doc.PanelDocModified();
    // Row 0 is language 1: cell 48 gives 48 / 16 + 1 = 4.
    const int language = std::clamp(m_display.CursorCell() / 16 + 1, 1, 10);
    m_Program.LcdLanguage = language;
    // Languages 9 and 10 set SecondAlphabet to 0 and 1; the others leave its last value in place.
    if (language >= 9)
        m_Program.SecondAlphabet = language - 9;
    BuildLanguageList();
    m_Window.PanelRedraw();
}

void CLadderPanel::ConfirmLcdInitial()
{
    m_menus.SetInitialProgram(m_display.CursorCell() == 32 ? 1 : 0);
    BackToMainMenu(MenuLineOfPage(MENU_PAGE_INITIAL));
}

void CLadderPanel::StepRtcField(int up)
{
    // The step works on the whole array of digits, so a copy is handed over and then written back
    // in one go.
    CLadderLcdDisplay::EditValueSet digits = m_display.EditValues();
    m_clockEntry.StepRtcField(digits.data(), m_display.CursorCell(), up);
    m_display.SetEditValues(digits);
}

void CLadderPanel::StepSummerTimeField(int up)
{
    CLadderLcdDisplay::EditValueSet digits = m_display.EditValues();
    LcdStepSummerTimeField(digits.data(), m_display.CursorCell(), up);
    m_display.SetEditValues(digits);
}

void CLadderPanel::ConfirmLcdDataRegister()
{
    // The cursor's own glyph may stand in the row; the glyph under it must be back before the
    // cells are read as text.
    RestoreCursorGlyph();
    m_menus.SetState(MENU_STATE_BROWSE);
    // The list's rows: number in columns 2 and 3, sign in 5, value in 6 to
    // 10; a text screen's register row is one column further right.
    const int base = 16 * (std::clamp(m_display.CursorCell(), 0, LCD_CELLS - 1) / 16);
    const int col = m_menus.Mode() == LCD_MODE_MENU ? 2 : 3;
    // The last cell read is col + 8, the fifth place of the value; a row that would run past the
    // buffer is left alone.
    if (base + col + 8 >= LCD_CELLS)
        return;
    const int* cells = m_display.Cells() + base;

    auto hex = [](int g) {
        const char c = GlyphToChar(g);
        return HexDigitValue(c);
    };
    auto isDigit = [](int g) { return g >= LCD_GLYPH_DIGIT0 && g <= LCD_GLYPH_DIGIT0 + 9; };
    auto is = [](int g, char c) { return g == AsciiGlyph(c); };
    const int h = hex(cells[col]), l = hex(cells[col + 1]);
    // The row shows the register number in hex: 1 and A give 26. An unreadable digit gives 0,
    // which the range check then refuses.
    const int n = h < 0 || l < 0 ? 0 : 16 * h + l;
    // A number the row cannot name stores nothing (registers 1 to 240).
    BYTE* rec = n >= 1 && n <= 240 ? m_Program.Params.Record(PT_DR, n) : nullptr;
    if (!rec)
        return;
    const int s = cells[col + 3];
    const int a = cells[col + 4], b = cells[col + 5], c = cells[col + 6], d = cells[col + 7], e = cells[col + 8];
    auto dv = [](int g) { return g - LCD_GLYPH_DIGIT0; };
    int v0 = -1, v1 = 0, v2 = 0;
    const bool blankA = a == LCD_GLYPH_BLANK;
    if (isDigit(a)) {
        if (!isDigit(b) || !isDigit(c) || !isDigit(d) || !isDigit(e))
            return;
        // Five decimal digits are packed two to a byte: 12345 gives 0x01, 0x23, 0x45. With signed
        // data and a glyph in the sign column the first byte becomes 0x11.
        v0 = (m_Program.SignedData == 1 && s != LCD_GLYPH_BLANK) ? 0x10 + dv(a) : dv(a);
        v1 = 16 * dv(b) + dv(c);
        v2 = 16 * dv(d) + dv(e);
    } else if (blankA && (is(b, 'V') || is(b, 'A'))) {
        if (!isDigit(c) || !isDigit(d))
            return;
        // The letter picks the upper half of the first byte and two decimal digits follow: V12
        // gives 0x20, 0x12, 0.
        v0 = is(b, 'V') ? 0x20 : 0x30;
        v1 = 16 * dv(c) + dv(d);
    } else {
        struct Kind {
            char first, second;
            int code;
        };
        static const Kind kKinds[] = {{' ', 'T', 0x40}, {'A', 'T', 0x60}, {'A', 'Q', 0x70}, {'D', 'R', 0x80},
                                      {'A', 'S', 0x90}, {'M', 'D', 0xA0}, {'P', 'I', 0xB0}, {'M', 'X', 0xC0},
                                      {'A', 'R', 0xD0}};
        // C is told by the second letter alone. It sets v0 before the table is searched, so no
        // table entry can replace it.
        if (is(b, 'C'))
            v0 = 0x50;
        for (const Kind& k : kKinds)
            if (v0 < 0 && is(a, k.first) && is(b, k.second))
                v0 = k.code;
        if (v0 < 0 || hex(c) < 0 || hex(d) < 0)
            return;
        // The operand's number is read as hex: AT0F gives 0x60, 0x0F, 0. The fifth place is not
        // looked at.
        v1 = 16 * hex(c) + hex(d);
    }
    // The record is written only after the whole row was understood; each early return above
    // leaves the old value stored, although the edit state has ended.
    rec[REC_DR_VALUE] = BYTE(v0);
    rec[REC_DR_VALUE + 1] = BYTE(v1);
    rec[REC_DR_VALUE + 2] = BYTE(v2);
    m_Doc.PanelDocModified();
}

// The relay's clock pages on the emulated LCD: RTC SET (date, weekday, time
// and the relay's firmware version) and SUM/WIN SET (the daylight-saving
// rule), their field stepping and commits, the weekday names of the LCD and
// the calendar arithmetic the panel's screens share.
#include "fbd/panel/frontpanel.h"

#include "shell/panel/lcdcalendar.h"

#include "link/linkglobals.h"
#include "link/modprotocol.h"


namespace {

// Weekday names: the long form by language 1 to 10, Sunday first.
const char* const kWeekdayLong[10][7] = {
    {"Sun.", "Mon.", "Tues", "Wed.", "Thur", "Fri.", "Sat."},
    {"DI", "LU", "MA", "ME", "JE", "VE", "Sat."},
    {"DO", "LU", "MA", "MI", "JU", "VI", "Sat."},
    {"DO", "LU", "MA", "ME", "GI", "VE", "Sat."},
    {"SO", "MO", "DI", "MI", "DO", "FR", "Sat."},
    {"DO", "SG", "TE", "QA", "QI", "SX", "Sat."},
    {"Sun.", "Mon.", "Tues", "Wed.", "Thur", "Fri.", "Sat."},
    {"N ", "PN", "WT", "SR", "CZ", "PT", "SP"},
    {"[1433][1449]", "[1447][1445]", "[1433][1450]", "[1449][1448]", "[1455][1450]", "[1447][1450]", "[1449][1432]"},
    {"Pz", "Pt", "Sa", "[1472]r", "Pr", "Cu", "Ct"},
};

const char* const kEnglishShort[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

// Returns null when there is no name to draw; both callers then leave the LCD as it was. The short
// form has to fill two cells, because PutWeekdayShort saves and restores only two.
const char* WeekdayName(int lang, int weekday, bool shortForm)
{
    if (weekday < 0 || weekday > 6)
        return nullptr;
    // An unknown language still names Saturday; the other six days give null.
    if (lang < 1 || lang > 10)
        return weekday == 6 ? (shortForm ? "SA" : "Sat.") : nullptr;
    if (shortForm) {
        if (lang == 1 || lang == 7)
            return kEnglishShort[weekday];
        // Languages 2 to 6 hold the four-cell "Sat." in the table, so the short form replaces it.
        // Languages 8 to 10 have two-cell Saturday names and fall through to the table.
        if (weekday == 6 && lang >= 2 && lang <= 6)
            return "SA";
    }
    return kWeekdayLong[lang - 1][weekday];
}

} // namespace

// ---------------------------------------------------------------- calendar

int CFrontPanel::IsLeapYear(int y) { return LcdIsLeapYear(y); }

int CFrontPanel::YearStartOffset(int y) { return LcdYearStartOffset(y); }

int CFrontPanel::DayOfWeek(int y, int m, int d) { return LcdDayOfWeek(y, m, d); }

int CFrontPanel::ClampDayToMonth(int y, int m, int d) { return LcdClampDayToMonth(y, m, d); }

// ---------------------------------------------------------------- weekday names

void CFrontPanel::PutWeekdayLong(int weekday, int cell, int cell2)
{
    const char* name = WeekdayName(m_lcd.Language(), weekday, false);
    if (!name)
        return;
    // Four-cell names run from `cell`; two-cell names go into cell and cell2.
    int save[8], first[8];
    // Cells 0 to 7 serve as scratch space: PutLcdWord turns the name into glyphs there, and the
    // glyphs are read back before the old contents return. Restoring comes before the final
    // writes, so a target inside these eight cells is not overwritten by the old glyphs.
    for (int i = 0; i < 8; ++i)
        save[i] = m_lcd.Cell(i);
    const int n = PutLcdWord(0, name);
    for (int i = 0; i < 8; ++i)
        first[i] = m_lcd.Cell(i), m_lcd.SetCell(i, save[i]);
    if (n == 2) {
        m_lcd.SetCell(cell, first[0]);
        m_lcd.SetCell(cell2, first[1]);
    } else {
        for (int i = 0; i < n; ++i)
            m_lcd.SetCell(cell + i, first[i]);
    }
}

void CFrontPanel::PutWeekdayShort(int weekday, int cell, int cell2)
{
    const char* name = WeekdayName(m_lcd.Language(), weekday, true);
    if (!name)
        return;
    int save[2] = {m_lcd.Cell(0), m_lcd.Cell(1)};
    PutLcdWord(0, name);
    const int a = m_lcd.Cell(0), b = m_lcd.Cell(1);
    m_lcd.SetCell(0, save[0]);
    m_lcd.SetCell(1, save[1]);
    m_lcd.SetCell(cell, a);
    m_lcd.SetCell(cell2, b);
}

// Reads back a weekday, 0 for Sunday to 6 for Saturday, from the two glyphs of its short name. The
// first glyph decides where it is unique in the language, otherwise the second does. Glyphs that
// match nothing give 0, which is also how Sunday is found in languages such as 2, where "DI" has
// no test of its own.
int CFrontPanel::ParseLcdWeekday(int cell, int cell2) const
{
    const int g1 = m_lcd.Cell(cell), g2 = m_lcd.Cell(cell2);
    // A plain character's glyph is its code plus 247, so 'S' (83) is glyph 330.
    auto is = [](int g, char c) { return g == static_cast<unsigned char>(c) + 247; };
    switch (m_lcd.Language()) {
    case 1: case 7:
        if (is(g1, 'F')) return 5;
        if (is(g1, 'M')) return 1;
        if (is(g1, 'S')) return is(g2, 'U') ? 0 : 6;
        if (is(g1, 'T')) return is(g2, 'H') ? 4 : is(g2, 'U') ? 2 : 0;
        if (is(g1, 'W')) return 3;
        return 0;
    case 2: case 3: case 4:
        if (is(g1, m_lcd.Language() == 4 ? 'G' : 'J'))
            return 4;
        if (is(g1, 'L')) return 1;
        if (is(g1, 'M')) return is(g2, 'A') ? 2 : 3;
        if (is(g1, 'S')) return 6;
        if (is(g1, 'V')) return 5;
        return 0;
    case 5:
        if (is(g1, 'D')) return is(g2, 'O') ? 4 : 2;
        if (is(g1, 'F')) return 5;
        if (is(g1, 'M')) return is(g2, 'O') ? 1 : 3;
        if (is(g1, 'S')) return is(g2, 'O') ? 0 : 6;
        return 0;
    case 6:
        if (is(g1, 'Q')) return is(g2, 'I') ? 4 : 3;
        if (is(g1, 'S')) return is(g2, 'A') ? 6 : is(g2, 'G') ? 1 : 5;
        if (is(g1, 'T')) return 2;
        return 0;
    case 8:
        if (is(g1, 'C')) return 4;
        if (is(g1, 'P')) return is(g2, 'N') ? 1 : is(g2, 'T') ? 5 : 0;
        if (is(g1, 'S')) return is(g2, 'R') ? 3 : 6;
        if (is(g1, 'W')) return 2;
        return 0;
    case 9:
        // These names are written as glyph numbers in the table, so they are compared directly,
        // without the 247 offset.
        if (g1 == 1433) return g2 == 1449 ? 0 : 2;
        if (g1 == 1447) return g2 == 1445 ? 1 : 5;
        if (g1 == 1449) return g2 == 1448 ? 3 : 6;
        if (g1 == 1455) return 4;
        return 0;
    case 10:
        if (is(g1, 'C')) return is(g2, 'u') ? 5 : is(g2, 't') ? 6 : 0;
        if (is(g1, 'P')) return is(g2, 'z') ? 0 : is(g2, 't') ? 1 : 4;
        if (is(g1, 'S')) return 2;
        if (g1 == 1472) return 3;
        return 0;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- RTC SET

void CFrontPanel::BuildRtcScreen()
{
    m_clock.SetTimeShown(true);
    m_lcd.Blank(0, 182);
    if (m_lcd.Language() == 7)
        PutLcdWord(0, "{37}{38}{35}{55}");
    else
        PutLcdWord(0, "RTC SET");
    const BOOL link = Relay.PanelLinkOpen();
    if (link) {
        const CString fw = Relay.PanelFirmwareText();
        m_lcd.SetCell(12, 'V' + 247);
        // Characters 0 and 2 of the text are shown around a fixed point, so "3.1" reads V3.1; a
        // text too short for either leaves that cell blank.
        m_lcd.SetCell(13, fw.GetLength() > 0 ? static_cast<unsigned char>(fw[0]) + 247 : LCD_GLYPH_BLANK);
        m_lcd.SetCell(14, LCD_GLYPH_POINT);
        m_lcd.SetCell(15, fw.GetLength() > 2 ? static_cast<unsigned char>(fw[2]) + 247 : LCD_GLYPH_BLANK);
    } else {
        PutLcdWord(12, "Vx.x");
    }
    int year, month, day, weekday, hour, minute;
    // During an edit the screen follows the edit buffers, otherwise the relay's clock, and without
    // a link the local time from Window. Digits 0, 2, 5 in 19 to 21 give 2025; digit 18 is not
    // read.
    if (link && m_menus.Edit() == EDIT_DIGITS) {
        year = 2000 + m_menus.Digit(19) * 100 + m_menus.Digit(20) * 10 + m_menus.Digit(21);
        month = m_clock.Field(CLOCK_EDIT_MONTH);
        day = m_clock.Field(CLOCK_EDIT_DAY);
        weekday = m_clock.Field(CLOCK_EDIT_WEEKDAY);
        hour = m_clock.Field(CLOCK_EDIT_HOUR);
        minute = m_clock.Field(CLOCK_EDIT_MINUTE);
    } else if (link) {
        year = 2000 + ModuleClock.year;
        month = ModuleClock.month;
        day = ModuleClock.day;
        weekday = ModuleClock.weekday;
        hour = ModuleClock.hour;
        minute = ModuleClock.minute;
    } else {
        Window.PanelLocalTime(year, month, day, weekday, hour, minute);
    }
    m_lcd.PutTwoDigits(18, year / 100);
    m_lcd.PutTwoDigits(20, year % 100);
    m_lcd.SetCell(22, LCD_GLYPH_POINT);
    m_lcd.PutTwoDigits(23, month);
    m_lcd.SetCell(25, LCD_GLYPH_POINT);
    m_lcd.PutTwoDigits(26, day);
    // The long form may run through cells 34 to 37, which still ends before the hour at 39.
    if (link)
        PutWeekdayShort(weekday, 34, 35);
    else
        PutWeekdayLong(weekday, 34, 35);
    m_lcd.PutTwoDigits(39, hour);
    m_lcd.PutTwoDigits(42, minute);
}

void CFrontPanel::StepRtcField(int up)
{
    m_menus.StepRtcField(m_clock, m_lcd.Cursor(), up);
}

// Fills the buffers BuildRtcScreen reads in EDIT_DIGITS: the year as single digits indexed by LCD
// cell, the rest as whole fields. ModuleClock.year counts from 2000, so 25 is stored as 2, 0, 2,
// 5.
void CFrontPanel::LoadClockEdit()
{
    m_menus.SetDigit(18, 2);
    m_menus.SetDigit(19, 0);
    m_menus.SetDigit(20, (ModuleClock.year / 10) % 10);
    m_menus.SetDigit(21, ModuleClock.year % 10);
    // Only the month is checked here; outside 1 to 12 it becomes 1.
    m_clock.SetField(CLOCK_EDIT_MONTH, (ModuleClock.month >= 1 && ModuleClock.month <= 12) ? ModuleClock.month : 1);
    m_clock.SetField(CLOCK_EDIT_DAY, ModuleClock.day);
    m_clock.SetField(CLOCK_EDIT_HOUR, ModuleClock.hour);
    m_clock.SetField(CLOCK_EDIT_MINUTE, ModuleClock.minute);
    m_clock.SetField(CLOCK_EDIT_WEEKDAY, ModuleClock.weekday);
}

void CFrontPanel::CommitRtcEdit()
{
    if (!Relay.PanelLinkOpen() || m_menus.Edit() != EDIT_DIGITS)
        return;
    // Leaving the edit first makes the BuildRtcScreen below draw from ModuleClock, which by then
    // holds the new values.
    m_menus.SetEdit(EDIT_IDLE);
    const int yy = m_menus.Digit(20) * 10 + m_menus.Digit(21);
    // The day is fitted to the month and year before the copy, so ModuleClock gets the adjusted
    // day. The weekday is taken from its own field, not worked out from the date here.
    m_clock.SetField(CLOCK_EDIT_DAY,
                     ClampDayToMonth(yy, m_clock.Field(CLOCK_EDIT_MONTH), m_clock.Field(CLOCK_EDIT_DAY)));
    ModuleClock.year = yy;
    ModuleClock.month = m_clock.Field(CLOCK_EDIT_MONTH);
    ModuleClock.day = m_clock.Field(CLOCK_EDIT_DAY);
    ModuleClock.weekday = m_clock.Field(CLOCK_EDIT_WEEKDAY);
    ModuleClock.hour = m_clock.Field(CLOCK_EDIT_HOUR);
    ModuleClock.minute = m_clock.Field(CLOCK_EDIT_MINUTE);
    BuildRtcScreen();
    if (CModuleProtocol* link = Relay.PanelProtocol())
        link->WriteClock();
}

// ---------------------------------------------------------------- SUM/WIN SET

void CFrontPanel::BuildSummerTimeScreen()
{
    m_clock.SetTimeShown(false);
    m_lcd.Blank(0, 182);
    PutLcdWord(0, "SUM/WIN SET");
    PutLcdWord(28, "H:");
    PutLcdWord(32, "SUM");
    PutLcdWord(39, "M:");
    PutLcdWord(44, "D:");
    PutLcdWord(48, "WINTER");
    PutLcdWord(55, "M:");
    PutLcdWord(60, "D:");
    const int m = m_menus.Edit() == EDIT_DIGITS ? m_menus.Digit(16) : m_settings.SummerMode();
    static const char* const kModes[4] = {"NO", "EUROPE", "USA", "OTHER"};
    if (m < 0 || m > 3)
        return;
    PutLcdWord(20, kModes[m]);
    if (m == 0)
        return;
    // The order matches the second index of SummerRule, not the screen, and LoadSummerTimeDigits
    // and CommitSummerTimeEdit repeat it; all three have to agree.
    static const int kCells[5] = {41, 46, 30, 57, 62}; // summer month, summer D, hour, winter month, winter D
    for (int i = 0; i < 5; ++i) {
        // Digits are indexed by LCD cell: a summer month of 10 is digit 41 = 1 and digit 42 = 0.
        // Modes 1 to 3 use rules 0 to 2.
        const int v = m_menus.Edit() == EDIT_DIGITS ? m_menus.Digit(kCells[i]) * 10 + m_menus.Digit(kCells[i] + 1)
                                                    : m_settings.SummerRule(m - 1, i);
        m_lcd.PutTwoDigits(kCells[i], v);
    }
}

void CFrontPanel::LoadSummerTimeDigits(int mode)
{
    if (mode < 1 || mode > 3)
        return;
    static const int kCells[5] = {41, 46, 30, 57, 62};
    for (int i = 0; i < 5; ++i) {
        const int v = m_settings.SummerRule(mode - 1, i);
        m_menus.SetDigit(kCells[i], (v / 10) % 10);
        m_menus.SetDigit(kCells[i] + 1, v % 10);
    }
}

void CFrontPanel::StepSummerTimeField(int up)
{
    m_menus.StepSummerTimeField(m_lcd.Cursor(), up);
}

void CFrontPanel::CommitSummerTimeEdit()
{
    if (m_menus.Edit() != EDIT_DIGITS)
        return;
    m_settings.SetSummerMode(m_menus.Digit(16));
    // Only mode 3 stores its digits, as rule 2; for modes 1 and 2 the stored rules stay as they
    // are.
    if (m_settings.SummerMode() == 3) {
        static const int kCells[5] = {41, 46, 30, 57, 62};
        for (int i = 0; i < 5; ++i)
            m_settings.SetSummerRule(2, i, m_menus.Digit(kCells[i]) * 10 + m_menus.Digit(kCells[i] + 1));
    }
    Doc.PanelSettingsChanged();
    if (Relay.PanelLinkOpen())
        if (CModuleProtocol* link = Relay.PanelProtocol())
            link->WriteClock();
    // Redrawn while still in EDIT_DIGITS, so the numbers come from the digits just committed.
    BuildSummerTimeScreen();
    m_menus.SetEdit(EDIT_IDLE);
    m_lcd.SetCursor(64);
    // Cell 64 lies just past the four rows of 16. Its glyph is read after the redraw, so a later
    // cursor restore does not bring back an old one.
    m_lcd.SetSavedGlyph(m_lcd.Cell(64));
}

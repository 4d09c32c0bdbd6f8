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

const char* WeekdayName(int lang, int weekday, bool shortForm)
{
    if (weekday < 0 || weekday > 6)
        return nullptr;
    if (lang < 1 || lang > 10)
        return weekday == 6 ? (shortForm ? "SA" : "Sat.") : nullptr;
    if (shortForm) {
        if (lang == 1 || lang == 7)
            return kEnglishShort[weekday];
        if (weekday == 6 && lang >= 2 && lang <= 6)
            return "SA";
    }
    return kWeekdayLong[lang - 1][weekday];
}

void PutTwoDigits(int* cells, int cell, int v)
{
    v = v < 0 ? 0 : v % 100;
    cells[cell] = 295 + v / 10;
    cells[cell + 1] = 295 + v % 10;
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
    const char* name = WeekdayName(LcdLanguage, weekday, false);
    if (!name)
        return;
    // Four-cell names run from `cell`; two-cell names go into cell and cell2.
    int save[8], first[8];
    for (int i = 0; i < 8; ++i) save[i] = LcdCells[i];
    const int n = PutLcdWord(0, name);
    for (int i = 0; i < 8; ++i) first[i] = LcdCells[i], LcdCells[i] = save[i];
    if (n == 2) {
        LcdCells[cell] = first[0];
        LcdCells[cell2] = first[1];
    } else {
        for (int i = 0; i < n; ++i) LcdCells[cell + i] = first[i];
    }
}

void CFrontPanel::PutWeekdayShort(int weekday, int cell, int cell2)
{
    const char* name = WeekdayName(LcdLanguage, weekday, true);
    if (!name)
        return;
    int save[2] = {LcdCells[0], LcdCells[1]};
    PutLcdWord(0, name);
    const int a = LcdCells[0], b = LcdCells[1];
    LcdCells[0] = save[0];
    LcdCells[1] = save[1];
    LcdCells[cell] = a;
    LcdCells[cell2] = b;
}

int CFrontPanel::ParseLcdWeekday(int cell, int cell2) const
{
    const int g1 = LcdCells[cell], g2 = LcdCells[cell2];
    auto is = [](int g, char c) { return g == static_cast<unsigned char>(c) + 247; };
    switch (LcdLanguage) {
    case 1: case 7:
        if (is(g1, 'F')) return 5;
        if (is(g1, 'M')) return 1;
        if (is(g1, 'S')) return is(g2, 'U') ? 0 : 6;
        if (is(g1, 'T')) return is(g2, 'H') ? 4 : is(g2, 'U') ? 2 : 0;
        if (is(g1, 'W')) return 3;
        return 0;
    case 2: case 3: case 4:
        if (is(g1, LcdLanguage == 4 ? 'G' : 'J')) return 4;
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
    ClockTimeShown = true;
    for (int c = 0; c < 182; ++c)
        LcdCells[c] = LCD_GLYPH_BLANK;
    if (LcdLanguage == 7)
        PutLcdWord(0, "{37}{38}{35}{55}");
    else
        PutLcdWord(0, "RTC SET");
    const BOOL link = Relay.PanelLinkOpen();
    if (link) {
        const CString fw = Relay.PanelFirmwareText();
        LcdCells[12] = 'V' + 247;
        LcdCells[13] = fw.GetLength() > 0 ? static_cast<unsigned char>(fw[0]) + 247 : LCD_GLYPH_BLANK;
        LcdCells[14] = LCD_GLYPH_POINT;
        LcdCells[15] = fw.GetLength() > 2 ? static_cast<unsigned char>(fw[2]) + 247 : LCD_GLYPH_BLANK;
    } else {
        PutLcdWord(12, "Vx.x");
    }
    int year, month, day, weekday, hour, minute;
    if (link && EditState == EDIT_DIGITS) {
        year = 2000 + EditDigits[19] * 100 + EditDigits[20] * 10 + EditDigits[21];
        month = ClockEditMonth;
        day = ClockEditDay;
        weekday = ClockEditWeekday;
        hour = ClockEditHour;
        minute = ClockEditMinute;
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
    PutTwoDigits(LcdCells, 18, year / 100);
    PutTwoDigits(LcdCells, 20, year % 100);
    LcdCells[22] = LCD_GLYPH_POINT;
    PutTwoDigits(LcdCells, 23, month);
    LcdCells[25] = LCD_GLYPH_POINT;
    PutTwoDigits(LcdCells, 26, day);
    if (link)
        PutWeekdayShort(weekday, 34, 35);
    else
        PutWeekdayLong(weekday, 34, 35);
    PutTwoDigits(LcdCells, 39, hour);
    PutTwoDigits(LcdCells, 42, minute);
}

void CFrontPanel::StepRtcField(int up)
{
    LcdStepClockField({EditDigits, ClockEditMonth, ClockEditDay, ClockEditHour, ClockEditMinute, ClockEditWeekday},
                      CursorCell, up);
}

void CFrontPanel::LoadClockEdit()
{
    EditDigits[18] = 2;
    EditDigits[19] = 0;
    EditDigits[20] = (ModuleClock.year / 10) % 10;
    EditDigits[21] = ModuleClock.year % 10;
    ClockEditMonth = (ModuleClock.month >= 1 && ModuleClock.month <= 12) ? ModuleClock.month : 1;
    ClockEditDay = ModuleClock.day;
    ClockEditHour = ModuleClock.hour;
    ClockEditMinute = ModuleClock.minute;
    ClockEditWeekday = ModuleClock.weekday;
}

void CFrontPanel::CommitRtcEdit()
{
    if (!Relay.PanelLinkOpen() || EditState != EDIT_DIGITS)
        return;
    EditState = EDIT_IDLE;
    const int yy = EditDigits[20] * 10 + EditDigits[21];
    ClockEditDay = ClampDayToMonth(yy, ClockEditMonth, ClockEditDay);
    ModuleClock.year = yy;
    ModuleClock.month = ClockEditMonth;
    ModuleClock.day = ClockEditDay;
    ModuleClock.weekday = ClockEditWeekday;
    ModuleClock.hour = ClockEditHour;
    ModuleClock.minute = ClockEditMinute;
    BuildRtcScreen();
    if (CModuleProtocol* link = Relay.PanelProtocol())
        link->WriteClock();
}

// ---------------------------------------------------------------- SUM/WIN SET

void CFrontPanel::BuildSummerTimeScreen()
{
    ClockTimeShown = false;
    for (int c = 0; c < 182; ++c)
        LcdCells[c] = LCD_GLYPH_BLANK;
    PutLcdWord(0, "SUM/WIN SET");
    PutLcdWord(28, "H:");
    PutLcdWord(32, "SUM");
    PutLcdWord(39, "M:");
    PutLcdWord(44, "D:");
    PutLcdWord(48, "WINTER");
    PutLcdWord(55, "M:");
    PutLcdWord(60, "D:");
    const int m = EditState == EDIT_DIGITS ? EditDigits[16] : SummerTimeMode;
    static const char* const kModes[4] = {"NO", "EUROPE", "USA", "OTHER"};
    if (m < 0 || m > 3)
        return;
    PutLcdWord(20, kModes[m]);
    if (m == 0)
        return;
    static const int kCells[5] = {41, 46, 30, 57, 62}; // summer month, summer D, hour, winter month, winter D
    for (int i = 0; i < 5; ++i) {
        const int v = EditState == EDIT_DIGITS ? EditDigits[kCells[i]] * 10 + EditDigits[kCells[i] + 1]
                                      : SummerTimeRules[m - 1][i];
        PutTwoDigits(LcdCells, kCells[i], v);
    }
}

void CFrontPanel::LoadSummerTimeDigits(int mode)
{
    if (mode < 1 || mode > 3)
        return;
    static const int kCells[5] = {41, 46, 30, 57, 62};
    for (int i = 0; i < 5; ++i) {
        const int v = SummerTimeRules[mode - 1][i];
        EditDigits[kCells[i]] = (v / 10) % 10;
        EditDigits[kCells[i] + 1] = v % 10;
    }
}

void CFrontPanel::StepSummerTimeField(int up)
{
    LcdStepSummerTimeField(EditDigits, CursorCell, up);
}

void CFrontPanel::CommitSummerTimeEdit()
{
    if (EditState != EDIT_DIGITS)
        return;
    SummerTimeMode = EditDigits[16];
    if (SummerTimeMode == 3) {
        static const int kCells[5] = {41, 46, 30, 57, 62};
        for (int i = 0; i < 5; ++i)
            SummerTimeRules[2][i] = EditDigits[kCells[i]] * 10 + EditDigits[kCells[i] + 1];
    }
    Doc.PanelSettingsChanged();
    if (Relay.PanelLinkOpen())
        if (CModuleProtocol* link = Relay.PanelProtocol())
            link->WriteClock();
    BuildSummerTimeScreen();
    EditState = EDIT_IDLE;
    CursorCell = 64;
    CursorSavedGlyph = LcdCells[64];
}

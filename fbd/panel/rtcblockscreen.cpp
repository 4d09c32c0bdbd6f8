// The parameter screen of the real-time clock block on the LCD: its on and
// off settings by mode, and while the panel is live the clock it switches by
// (the relay's clock when monitoring, the PC's when simulating).
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/funcblocks.h"
#include "link/linkglobals.h"

#include <cstdio>
#include <ctime>

namespace {

// A clock field: "%d" with a 0 in front when shorter than two characters,
// its first two characters shown.
CString ClockDigits(int n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", n);
    CString s(text);
    if (s.GetLength() < 2)
        s = CString("0") + s;
    return s.Left(2);
}

} // namespace

CString CFrontPanel::GetWeekdayText(int weekday)
{
    static const char* const names[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
    return weekday >= 0 && weekday <= 6 ? CString(names[weekday]) : CString();
}

void CFrontPanel::BuildRtcBlockScreen(CRTC* r)
{
    PutLcdTextAt(0, 13, "R");
    PutLcdTextAt(0, 14, PanelHex2(r->m_nNumber), 2);
    // hour:minute (and :second) from column `column` of a row.
    auto putTime = [&](int row, int column, int hour, int minute, int second, bool withSeconds) {
        PutLcdTextAt(row, column, ClockDigits(hour));
        m_lcd.SetCell(16 * row + column + 2, GLYPH_COLON);
        PutLcdTextAt(row, column + 3, ClockDigits(minute));
        if (withSeconds) {
            m_lcd.SetCell(16 * row + column + 5, GLYPH_COLON);
            PutLcdTextAt(row, column + 6, ClockDigits(second));
        }
    };
    const int mode = r->m_nMode;
    const bool dates = mode > 1 && mode != 3;
    PutLcdTextAt(2, 0, "ON");
    if (mode == 3) {
        PutLcdTextAt(3, 1, GetWeekdayText(r->m_nOnWeekday), 2);
        putTime(3, 4, r->m_nOnHour, r->m_nOnMinute, r->m_nOffMinute, true);
    } else if (dates) {
        PutLcdTextAt(3, 0, "OFF");
        auto putDate = [&](int row, const CString& year, int month, int day) {
            PutLcdTextAt(row, 4, year, 2);
            m_lcd.SetCell(16 * row + 6, GLYPH_POINT);
            PutLcdTextAt(row, 7, ClockDigits(month));
            m_lcd.SetCell(16 * row + 9, GLYPH_POINT);
            PutLcdTextAt(row, 10, ClockDigits(day));
        };
        putDate(2, r->m_strOnYear, r->m_nOnMonth, r->m_nOnDay);
        putDate(3, r->m_strOffYear, r->m_nOffMonth, r->m_nOffDay);
    } else if (mode >= 0) {
        PutLcdTextAt(3, 0, "OFF");
        PutLcdTextAt(2, 4, GetWeekdayText(r->m_nOnWeekday), 2);
        putTime(2, 7, r->m_nOnHour, r->m_nOnMinute, 0, false);
        PutLcdTextAt(3, 4, GetWeekdayText(r->m_nOffWeekday), 2);
        putTime(3, 7, r->m_nOffHour, r->m_nOffMinute, 0, false);
    }
    if (!PanelLive() || mode < 0)
        return;
    // The clock the block switches by.
    CString weekday;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (Relay.PanelOnline()) {
        weekday = GetWeekdayText(ModuleClock.weekday);
        year = ModuleClock.year, month = ModuleClock.month, day = ModuleClock.day;
        hour = ModuleClock.hour, minute = ModuleClock.minute, second = ModuleClock.second;
    } else {
        int w = 0;
        Window.PanelLocalTime(year, month, day, w, hour, minute);
        year %= 100;
        static const char* const shortNames[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
        weekday = w >= 0 && w <= 6 ? CString(shortNames[w]) : CString();
        const std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        second = t.tm_sec;
    }
    if (mode == 3) {
        PutLcdTextAt(1, 1, weekday, 2);
        putTime(1, 4, hour, minute, second, true);
    } else if (dates) {
        PutLcdTextAt(1, 4, ClockDigits(year));
        putTime(1, 7, month, day, 0, false);
    } else {
        PutLcdTextAt(1, 4, weekday, 2);
        putTime(1, 7, hour, minute, 0, false);
    }
}

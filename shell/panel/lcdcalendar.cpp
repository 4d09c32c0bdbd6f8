// The clock pages' calendar, shared by both front panels.
#include "shell/panel/lcdcalendar.h"
#include "platform/core/timeutil.h"
#include "shell/panel/lcdstep.h"

namespace {

// Days before month m (1 to 13) in a common year.
const int kDaysBefore[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

} // namespace

int LcdIsLeapYear(int y)
{
    return IsLeapYear(y) ? 1 : 0;
}

int LcdYearStartOffset(int y)
{
    // Counts just the leap days before the year, year 0 included; whole years enter through y % 7
    // in LcdDayOfWeek, as 365 % 7 is 1. For 2024: 1 + 505 - 20 + 5 = 491.
    if (y > 0)
        return 1 + (y - 1) / 4 - (y - 1) / 100 + (y - 1) / 400;
    const int b = -y;
    return b / 4 - b / 100 + b / 400;
}

int LcdDayOfWeek(int y, int m, int d)
{
    if (m < 1 || m > 12)
        m = 1;
    const int leap = (m > 2 && LcdIsLeapYear(y)) ? 1 : 0;
    // For 1 March 2024: 1 + 59 + 1 + 20 + 1 + 1 - 1 = 82, and 82 % 7 = 5, a Friday.
    int w = (LcdYearStartOffset(y) % 7 + kDaysBefore[m] + y % 7 + 20 + leap + d - 1) % 7;
    return w < 0 ? w + 7 : w;
}

int LcdClampDayToMonth(int y, int m, int d)
{
    // Every month keeps its own length: 31 stays in a 31-day month, a 30-day
    // month ends on 30, February on 28 or, in a leap year, 29.
    if (m < 1 || m > 12)
        return d;
    if (d < 1)
        return 1;
    if (m == 2) {
        const int last = LcdIsLeapYear(y) ? 29 : 28;
        return d > last ? last : d;
    }
    // The table's 13th entry gives December its length: 365 - 334 = 31.
    const int len = kDaysBefore[m + 1] - kDaysBefore[m];
    return d > len ? len : d;
}

// The entry is passed by value, but its members are references and a pointer, so the steps reach
// the caller's fields.
void LcdStepClockField(LcdClockEntry e, int cell, int up)
{
    const int yy = 10 * e.Digits[20] + e.Digits[21];
    const int length = e.Month == 2 ? (yy % 4 == 0 ? 29 : 28)
                       : (e.Month == 4 || e.Month == 6 || e.Month == 9 || e.Month == 11) ? 30
                                                                                            : 31;
    switch (cell) {
    case 20:
    case 21: {
        int& d = e.Digits[cell];
        // Adding 9 modulo 10 steps down without going negative; each year digit wraps alone, with
        // no carry.
        d = up ? (d + 1) % 10 : (d + 9) % 10;
        break;
    }
    case 24:
        e.Month = up ? (e.Month >= 12 ? 1 : e.Month + 1) : (e.Month <= 1 ? 12 : e.Month - 1);
        break;
    case 27:
        e.Day = up ? (e.Day >= length ? 1 : e.Day + 1) : (e.Day <= 1 ? length : e.Day - 1);
        break;
    case 40:
        e.Hour = up ? (e.Hour + 1) % 24 : (e.Hour + 23) % 24;
        break;
    case 43:
        e.Minute = up ? (e.Minute + 1) % 60 : (e.Minute + 59) % 60;
        break;
    default:
        break;
    }
    const int year = 10 * e.Digits[20] + e.Digits[21];
    // A year or month step can leave the day past the month's end: 31 January stepped to February
    // of year 23 becomes 28.
    e.Day = LcdClampDayToMonth(year, e.Month, e.Day);
    // The two-digit year serves as it is: 2000 years are a whole number of weeks, so 24 gives the
    // weekdays of 2024.
    e.Weekday = LcdDayOfWeek(year, e.Month, e.Day);
}

void LcdStepSummerTimeField(int* digits, int cell, int up)
{
    int tens, low, high;
    switch (cell) {
    case 31: tens = 30, low = 0, high = 23; break;
    case 42: case 58: tens = cell - 1, low = 1, high = 12; break;
    case 47: case 63: tens = cell - 1, low = 0, high = 5; break;
    default: return;
    }
    // Both digits step as one number, so 09 stepped up becomes 10.
    int v = 10 * digits[tens] + digits[tens + 1];
    v = LcdStepWrapped(v, up != 0, low, high);
    digits[tens] = v / 10;
    digits[tens + 1] = v % 10;
}

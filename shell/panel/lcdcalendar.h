// The calendar of the relay's clock pages, the same in both front panels:
// leap years, weekdays, the day kept inside its month, and the steps of the
// RTC SET and SUM/WIN SET fields under the LCD cursor.
#pragma once

int LcdIsLeapYear(int year);
// Days from a fixed Monday-based origin to the first day of `year`.
int LcdYearStartOffset(int year);
// 0 Sunday .. 6 Saturday.
int LcdDayOfWeek(int year, int month, int day);
// The day unchanged when the month has it; else the month's last day
// (February 29 in a leap year). A day below 1 becomes 1.
int LcdClampDayToMonth(int year, int month, int day);

// The clock being entered on the RTC SET page: the year's two digits are
// entries 20 and 21 of the entry values; the other fields stand alone.
struct LcdClockEntry {
    int* Digits; // the page's 64 entry values
    int& Month;
    int& Day;
    int& Hour;
    int& Minute;
    int& Weekday;
};
// Steps the field under `cell` (up 1, down 0), wrapping, then keeps the day
// inside its month and sets the weekday of the date.
void LcdStepClockField(LcdClockEntry entry, int cell, int up);
// Steps the daylight-saving field under `cell` (hour 0-23 at 30/31, months
// 1-12 at 41/42 and 57/58, weeks 0-5 at 46/47 and 62/63), wrapping.
void LcdStepSummerTimeField(int* digits, int cell, int up);

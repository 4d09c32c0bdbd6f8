// The clock values the ladder front panel's clock pages and a text screen's
// clock-switch fields are entered into: the weekday, hour, minute, month and
// day being set, the second ones of a clock-switch field, which clock page is
// shown and whether it was opened from the status display.
#pragma once
#include "shell/panel/lcdcalendar.h"
#include "shell/panel/lcdstep.h"

class CLadderClockEntry {
public:
    // The values a clock-switch field steps: the first set (shared with the
    // RTC SET page) and the second one.
    enum ClockValue {
        CLOCK_WEEKDAY,
        CLOCK_HOUR,
        CLOCK_MINUTE,
        CLOCK_MONTH,
        CLOCK_DAY,
        CLOCK_WEEKDAY_B,
        CLOCK_HOUR_B,
        CLOCK_MINUTE_B,
        CLOCK_MONTH_B,
        CLOCK_DAY_B,
    };

    int Weekday() const { return RtcEditWeekday; }
    int Hour() const { return RtcEditHour; }
    int Minute() const { return RtcEditMinute; }
    int Month() const { return RtcEditMonth; }
    int Day() const { return RtcEditDay; }
    void SetWeekday(int weekday) { RtcEditWeekday = weekday; }
    void SetHour(int hour) { RtcEditHour = hour; }
    void SetMinute(int minute) { RtcEditMinute = minute; }
    void SetMonth(int month) { RtcEditMonth = month; }
    void SetDay(int day) { RtcEditDay = day; }
    // The RTC SET page starts from the relay's clock.
    void Load(int month, int day, int hour, int minute, int weekday)
    {
        RtcEditMonth = month, RtcEditDay = day, RtcEditHour = hour;
        RtcEditMinute = minute, RtcEditWeekday = weekday;
    }
    // A value of a clock-switch field, and a step of it that wraps inside
    // lo..hi (a value outside the range starts again at the end it left).
    int Value(ClockValue which) const { return RefOf(*this, which); }
    void SetValue(ClockValue which, int value) { RefOf(*this, which) = value; }
    int StepValue(ClockValue which, bool up, int lo, int hi)
    {
        int& v = RefOf(*this, which);
        v = LcdStepWrapped(v, up, lo, hi);
        return v;
    }
    // Steps the RTC SET field under `cell`; the year's digits are among the
    // page's entry values `digits`.
    void StepRtcField(int* digits, int cell, int up)
    {
        LcdStepClockField({digits, RtcEditMonth, RtcEditDay, RtcEditHour, RtcEditMinute, RtcEditWeekday}, cell, up);
    }
    // The clock page was opened from the status display.
    int FromStatus() const { return RtcFromStatus; }
    void SetFromStatus(int fromStatus) { RtcFromStatus = fromStatus; }
    // The clock page shows RTC SET (else the daylight-saving rule).
    bool RtcSetShown() const { return ClockScreenShown != 0; }
    void SetRtcSetShown(bool shown) { ClockScreenShown = shown ? 1 : 0; }
    // The panel's initial state: no clock page, nothing entered.
    void Reset()
    {
        RtcFromStatus = 0;
        ClockScreenShown = 0;
        RtcEditWeekday = RtcEditHour = RtcEditMinute = RtcEditMonth = RtcEditDay = 0;
    }

private:
    // The field behind a ClockValue, for a const or a changeable entry.
    template <class Entry>
    static auto RefOf(Entry& e, ClockValue which) -> decltype((e.RtcEditDay))

    {
        decltype(&e.RtcEditDay) const values[] = {
            &e.RtcEditWeekday,   &e.RtcEditHour,   &e.RtcEditMinute,   &e.RtcEditMonth,   &e.RtcEditDay,
            &e.RtcFieldWeekdayB, &e.RtcFieldHourB, &e.RtcFieldMinuteB, &e.RtcFieldMonthB, &e.RtcFieldDayB};
        return *values[which];
    }

    int RtcEditWeekday = 0, RtcEditHour = 0, RtcEditMinute = 0, RtcEditMonth = 0, RtcEditDay = 0;
    int RtcFromStatus = 0;
    int ClockScreenShown = 0; // the clock page shows RTC SET (else the daylight-saving rule)
    // The second weekday and the third values of a clock-switch field.
    int RtcFieldWeekdayB = 0, RtcFieldHourB = 0, RtcFieldMinuteB = 0, RtcFieldMonthB = 0, RtcFieldDayB = 0;
};

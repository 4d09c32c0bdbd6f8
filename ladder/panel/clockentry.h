// The clock values the ladder front panel's clock pages and a text screen's
// clock-switch fields are entered into: the weekday, hour, minute, month and
// day being set, the second ones of a clock-switch field, which clock page is
// shown and whether it was opened from the status display.
#pragma once

class CLadderClockEntry {
public:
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
    // The clock page was opened from the status display.
    int FromStatus() const { return RtcFromStatus; }

private:
    friend class CLadderPanel;
    int RtcEditWeekday = 0, RtcEditHour = 0, RtcEditMinute = 0, RtcEditMonth = 0, RtcEditDay = 0;
    int RtcFromStatus = 0;
    int ClockScreenShown = 0; // the clock page shows RTC SET (else the daylight-saving rule)
    // The second weekday and the third values of a clock-switch field.
    int RtcFieldWeekdayB = 0, RtcFieldHourB = 0, RtcFieldMinuteB = 0, RtcFieldMonthB = 0, RtcFieldDayB = 0;
};

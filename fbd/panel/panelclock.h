// The front panel's clock pages: whether the clock page shows the clock or
// the summer-time screen, and the date and the on and off times being edited
// (the relay's clock, or a clock block's settings).
#pragma once

class CPanelClock {
public:
    // The clock page shows the clock, not the summer-time screen; false
    // until the clock is first shown.
    bool TimeShown() const { return ClockTimeShown; }
    void SetTimeShown(bool value) { ClockTimeShown = value; }
    // The year being edited.
    int Year() const { return ClockEditYear; }
    void SetYear(int value) { ClockEditYear = value; }
    // The month being edited.
    int Month() const { return ClockEditMonth; }
    void SetMonth(int value) { ClockEditMonth = value; }
    // The day of month being edited.
    int Day() const { return ClockEditDay; }
    void SetDay(int value) { ClockEditDay = value; }
    // The weekday being edited, 0 Sunday.
    int Weekday() const { return ClockEditWeekday; }
    void SetWeekday(int value) { ClockEditWeekday = value; }
    // The hour being edited.
    int Hour() const { return ClockEditHour; }
    void SetHour(int value) { ClockEditHour = value; }
    // The minute being edited.
    int Minute() const { return ClockEditMinute; }
    void SetMinute(int value) { ClockEditMinute = value; }
    // The weekday of the clock block's off time being edited.
    int OffWeekday() const { return ClockEditOffWeekday; }
    void SetOffWeekday(int value) { ClockEditOffWeekday = value; }
    // The hour of the off time being edited.
    int OffHour() const { return ClockEditOffHour; }
    void SetOffHour(int value) { ClockEditOffHour = value; }
    // The minute of the off time being edited.
    int OffMinute() const { return ClockEditOffMinute; }
    void SetOffMinute(int value) { ClockEditOffMinute = value; }
    // The year of the off time being edited.
    int OffYear() const { return ClockEditOffYear; }
    void SetOffYear(int value) { ClockEditOffYear = value; }
    // The month of the off time being edited.
    int OffMonth() const { return ClockEditOffMonth; }
    void SetOffMonth(int value) { ClockEditOffMonth = value; }
    // The day of the off time being edited.
    int OffDay() const { return ClockEditOffDay; }
    void SetOffDay(int value) { ClockEditOffDay = value; }

private:
    friend class CFrontPanel;

    // The clock page shows the clock (BuildRtcScreen), not the summer-time
    // screen (BuildSummerTimeScreen); false until the clock is first shown.
    bool ClockTimeShown = false;
    int ClockEditYear = 0, ClockEditMonth = 0, ClockEditDay = 0, ClockEditWeekday = 0;
    int ClockEditHour = 0, ClockEditMinute = 0;
    int ClockEditOffWeekday = 0, ClockEditOffHour = 0, ClockEditOffMinute = 0;
    int ClockEditOffYear = 0, ClockEditOffMonth = 0, ClockEditOffDay = 0;
};

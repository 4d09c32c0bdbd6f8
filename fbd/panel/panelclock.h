// The front panel's clock pages: whether the clock page shows the clock or
// the summer-time screen, and the date and the on and off times being edited
// (the relay's clock, or a clock block's settings).
#pragma once

class CPanelClock {
public:
    // The month being edited.
    int Month() const { return ClockEditMonth; }
    void SetMonth(int value) { ClockEditMonth = value; }
    // The day of month being edited.
    int Day() const { return ClockEditDay; }
    void SetDay(int value) { ClockEditDay = value; }
    // The weekday being edited, 0 Sunday.
    int Weekday() const { return ClockEditWeekday; }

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

// The front panel's clock pages: whether the clock page shows the clock or
// the summer-time screen, and the date and the on and off times being edited
// (the relay's clock, or a clock block's settings).
#pragma once

// The values the clock pages edit: the date and time (of the relay's clock,
// or a clock block's on time) and a clock block's off date and time.
enum PanelClockField : int {
    CLOCK_EDIT_YEAR,
    CLOCK_EDIT_MONTH,
    CLOCK_EDIT_DAY,
    CLOCK_EDIT_WEEKDAY,
    CLOCK_EDIT_HOUR,
    CLOCK_EDIT_MINUTE,
    CLOCK_EDIT_OFF_YEAR,
    CLOCK_EDIT_OFF_MONTH,
    CLOCK_EDIT_OFF_DAY,
    CLOCK_EDIT_OFF_WEEKDAY,
    CLOCK_EDIT_OFF_HOUR,
    CLOCK_EDIT_OFF_MINUTE,
};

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

    // Value f being edited.
    int Field(PanelClockField f) const;
    void SetField(PanelClockField f, int value);

    // Whether the clock page shows the clock, not the summer-time screen.
    bool TimeShown() const { return ClockTimeShown; }
    void SetTimeShown(bool value) { ClockTimeShown = value; }

    // Steps the RTC SET field under `cell` (up 1, down 0): the year's two
    // digits are entries 20 and 21 of `digits`, the page's entry values.
    void StepRtcField(int* digits, int cell, int up);

private:
    int& Value(PanelClockField f);

    // The clock page shows the clock (BuildRtcScreen), not the summer-time
    // screen (BuildSummerTimeScreen); false until the clock is first shown.
    bool ClockTimeShown = false;
    int ClockEditYear = 0, ClockEditMonth = 0, ClockEditDay = 0, ClockEditWeekday = 0;
    int ClockEditHour = 0, ClockEditMinute = 0;
    int ClockEditOffWeekday = 0, ClockEditOffHour = 0, ClockEditOffMinute = 0;
    int ClockEditOffYear = 0, ClockEditOffMonth = 0, ClockEditOffDay = 0;
};

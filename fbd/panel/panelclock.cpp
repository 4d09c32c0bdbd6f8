// The clock pages' values being edited, reached by field, and their steps.
#include "fbd/panel/panelclock.h"
#include "shell/panel/lcdcalendar.h"

int& CPanelClock::Value(PanelClockField f)
{
    // The off minute leaves the switch for the return at the end, which also takes a number
    // outside the enumeration, so a reference to a member comes back whatever f is.
    switch (f) {
    case CLOCK_EDIT_YEAR: return ClockEditYear;
    case CLOCK_EDIT_MONTH: return ClockEditMonth;
    case CLOCK_EDIT_DAY: return ClockEditDay;
    case CLOCK_EDIT_WEEKDAY: return ClockEditWeekday;
    case CLOCK_EDIT_HOUR: return ClockEditHour;
    case CLOCK_EDIT_MINUTE: return ClockEditMinute;
    case CLOCK_EDIT_OFF_YEAR: return ClockEditOffYear;
    case CLOCK_EDIT_OFF_MONTH: return ClockEditOffMonth;
    case CLOCK_EDIT_OFF_DAY: return ClockEditOffDay;
    case CLOCK_EDIT_OFF_WEEKDAY: return ClockEditOffWeekday;
    case CLOCK_EDIT_OFF_HOUR: return ClockEditOffHour;
    case CLOCK_EDIT_OFF_MINUTE: break;
    }
    return ClockEditOffMinute;
}

int CPanelClock::Field(PanelClockField f) const
{
    // Value has no const form; the cast lets reading share its switch, and nothing is written
    // through the reference.
    return const_cast<CPanelClock*>(this)->Value(f);
}

void CPanelClock::SetField(PanelClockField f, int value)
{
    Value(f) = value;
}

void CPanelClock::StepRtcField(int* digits, int cell, int up)
{
    // The year is stepped through digits, so ClockEditYear is not passed. The weekday goes last,
    // after the minute.
    LcdStepClockField({digits, ClockEditMonth, ClockEditDay, ClockEditHour, ClockEditMinute, ClockEditWeekday}, cell,
                      up);
}

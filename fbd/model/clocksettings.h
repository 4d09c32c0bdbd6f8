// The settings of a clock block that the running program uses.
#pragma once

class CRTC;

// The settings the user gave become the ones in force: the dates in the
// yearly mode (2), else the weekdays and times (in the seconds mode the off
// minutes field holds the on seconds). The simulation does this when it
// starts, the front panel after a committed edit.
void TakeClockSettingsInForce(CRTC* r);

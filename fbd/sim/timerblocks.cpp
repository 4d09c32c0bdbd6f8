// Timer, counter and real-time-clock blocks in the simulation, and the
// advance of simulated time for them (timers 2 and 5).
#include "fbd/sim/diagramsim.h"

#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Tenths of a second that one tick of simulated time (timer 2) adds.
constexpr int kTickTenths = 4;
} // namespace

// Base 3 counts whole minutes and drops the rest: 599 tenths give 0 and 600 give 1. Every other
// base gives seconds, so 4 tenths become 0.4.
float TenthsToTimeUnits(int tenths, int timeBase)
{
    if (timeBase == 3) return tenths < 60 ? 0.0f : float(tenths / 600);
    return float(tenths) * 0.1f;
}

// ---- timer

int CDiagramSimulation::EvaluateTimer(int i, CTimer* t)
{
    // Apart from the on phase of mode 6, the cases judge by the elapsed time as it stood at entry;
    // AdvanceTimerBlocks adds to it while a running flag is set. Edges come from comparing an
    // input with the previous value ReadInput hands back. With a preset of 1.0 s the ticks give
    // 0.4, 0.8 and 1.2, so the third one reaches it and the shown value is capped at 1.0.
    const int mode = t->m_nMode;
    // The other modes have a preset on pin 2, so reading that pin as a reset there would take the
    // preset for a reset signal.
    const bool hasReset = mode == 1 || mode == 2 || mode == 3 || mode == 5;
    int tp = 0, rp = 0;
    const int T = ReadInput(i, 1, 0, true, &tp, 0);
    const int R = hasReset ? ReadInput(i, 2, 0, true, &rp, 0) : 0;
    const bool riseT = tp == 0 && T != 0, fallT = tp != 0 && T == 0;
    const bool riseR = hasReset && rp == 0 && R != 0;

    // Working presets compare with a little slack: 0.4 s steps in floats.
    const float E1 = TenthsToTimeUnits(t->m_nElapsed1, t->m_nTimeBase1);
    const float P1 = t->m_fActivePreset1;
    const auto reached = [](float e, float p) { return e + 0.0001f >= p; };
    t->m_fCurrent1 = E1 > P1 ? P1 : E1;
    int result = 0;
    auto finish = [&] {
        result = 1;
        t->m_bRunning1 = 0;
        t->m_fCurrent1 = P1;
    };

    switch (mode) {
    case 1:
        // Mode 1 adds up the time the trigger is on: a fall stops the time but keeps it, and the
        // reset clears it.
        if (R != 0) {
            t->m_bRunning1 = 0;
            t->m_nElapsed1 = 0;
        } else {
            t->m_bRunning1 = T != 0 ? 1 : 0;
        }
        // finish() takes back the running flag set just above, so the elapsed time stops growing
        // once the preset is reached.
        if (!reached(E1, P1) || T == 0 || R != 0) result = 0;
        else finish();
        break;
    case 2:
    case 3:
        // Off-delay: an edge of either input starts over; the fall of the
        // trigger starts the time unless the reset is or was on.
        if (riseT || riseR) {
            t->m_nElapsed1 = 0;
            t->m_bRunning1 = 0;
        }
        if (mode == 2 && T != 0) result = R == 0 ? 1 : 0;
        if (fallT && R == 0 && rp == 0) t->m_bRunning1 = 1;
        // Mode 2 skips this part while its trigger is on, which leaves the elapsed time at the 0
        // set by the rise. When nothing runs, all is cleared, so a fall starts timing from 0.
        if (mode == 3 || T == 0) {
            if (t->m_bRunning1 && !reached(E1, P1)) {
                result = 1;
            } else {
                result = 0;
                t->m_bRunning1 = 0;
                t->m_nElapsed1 = 0;
                t->m_fCurrent1 = 0;
            }
        }
        break;
    case 4:
        // m_nPrevOutput is the phase of the flasher; a rise sets it to 1 so that flashing begins
        // with the output on.
        if (riseT) {
            t->m_bRunning1 = 1;
            t->m_nPrevOutput = 1;
        }
        if (fallT) {
            t->m_bRunning1 = 0;
            t->m_nElapsed1 = 0;
            t->m_nPrevOutput = 0;
        }
        result = t->m_nPrevOutput;
        // The end of a phase gives the opposite of the previous output and restarts the time: a
        // preset of 0.8 s is reached after two ticks.
        if (T != 0 && reached(E1, P1)) {
            result = !t->m_nPrevOutput;
            t->m_nElapsed1 = 0;
            t->m_fCurrent1 = P1;
        }
        break;
    case 5:
        // The reset wins whether the trigger is on or off. Without it, flashing goes on after the
        // trigger falls, because T is needed just for the start.
        if (T != 0 && R != 0) {
            result = 0;
            t->m_bRunning1 = 0;
            t->m_nElapsed1 = 0;
        } else if (T == 0 && R != 0) {
            result = 0;
            t->m_bRunning1 = 0;
            t->m_nElapsed1 = 0;
        } else {
            // A start lights the output at once, as the flasher of mode 4.
            if (T != 0 && !t->m_bRunning1) {
                t->m_bRunning1 = 1;
                t->m_nPrevOutput = 1;
            }
            result = t->m_nPrevOutput;
            if (t->m_bRunning1 && reached(E1, P1)) {
                result = !t->m_nPrevOutput;
                t->m_nElapsed1 = 0;
                t->m_fCurrent1 = P1;
            }
        }
        break;
    case 6: {
        const float E2 = TenthsToTimeUnits(t->m_nElapsed2, t->m_nTimeBase2);
        const float P2 = t->m_fActivePreset2;
        t->m_fCurrent2 = std::min(E2, P2);
        // A phase lasts from the scan after a change of phase to the next
        // change; the first on phase from the scan of the rise, which is
        // its first tick already, so that it is as long as the on time,
        // as every later one is.
        if (riseT) {
            t->m_bRunning1 = 1;
            t->m_bRunning2 = 0;
            t->m_nElapsed1 = kTickTenths;
        }
        // The state is cleared once, at the fall. While the trigger stays off, the output is 0 and
        // nothing else is touched.
        if (T == 0) {
            result = 0;
            if (fallT) {
                t->m_nElapsed1 = t->m_nElapsed2 = 0;
                t->m_bRunning1 = t->m_bRunning2 = 0;
            }
            break;
        }
        // The evaluation that ends a phase still gives the previous output; the new phase sets its
        // own from the next one.
        result = t->m_nPrevOutput;
        if (P1 < 0.01f) result = 0;
        // Times below one scan are stretched to half a second.
        const float on = P1 >= 0.01f && P1 < 0.4f ? 0.5f : P1;
        // In steps of 0.4 s the stretched 0.5 is reached at the second tick, at 0.8 s.
        const float off = P2 > 0.01f && P2 < 0.4f ? 0.5f : P2;
        // Read again because the rise above may have changed the elapsed time since E1 was taken.
        const float e1 = TenthsToTimeUnits(t->m_nElapsed1, t->m_nTimeBase1);
        if (t->m_bRunning1) {
            // The rise lights the output at once, even where an on time of
            // one scan ends the phase in that scan.
            if (!reached(e1, on) || (riseT && P1 >= 0.01f)) {
                result = 1;
            }
            if (reached(e1, on)) {
                t->m_nElapsed2 = 0;
                t->m_bRunning1 = 0;
                t->m_bRunning2 = 1;
                t->m_fCurrent1 = P1;
            }
        } else if (t->m_bRunning2) {
            if (!reached(E2, off)) {
                result = 0;
            } else {
                t->m_nElapsed1 = t->m_nElapsed2 = 0;
                t->m_bRunning1 = 1;
                t->m_bRunning2 = 0;
                t->m_fCurrent2 = P2;
            }
        }
        break;
    }
    default: // 0 and 7: on-delay
        // The time runs just until the preset is reached, so it does not grow while the trigger is
        // held. A fall clears it, and an interrupted delay starts again from 0.
        t->m_bRunning1 = T != 0 && !reached(E1, P1) ? 1 : 0;
        if (T == 0) {
            t->m_bRunning1 = 0;
            t->m_nElapsed1 = 0;
            result = 0;
        } else if (!reached(E1, P1)) {
            result = 0;
        } else {
            finish();
        }
        break;
    }
    return result;
}

void CDiagramSimulation::AdvanceTimerBlocks()
{
    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        auto* t = b && b->m_nType == BT_TIMER ? dynamic_cast<CTimer*>(b) : nullptr;
        if (!t) continue;
        if (t->m_bRunning1) t->m_nElapsed1 += kTickTenths;
        // Mode 6 sets one running flag as it clears the other, so its on time and off time do not
        // advance together.
        if (t->m_nMode == 6 && t->m_bRunning2) t->m_nElapsed2 += kTickTenths;
    }
    SimRedraw();
}

// ---- counter

int CDiagramSimulation::EvaluateCounter(int i, CCounter* c)
{
    // In modes 0 to 5 a rise of C counts and D chooses counting down. In modes 6 and 7 C is taken
    // as a rate and D enables the counting.
    const int mode = c->m_nMode;
    int cp = 0, dp = 0;
    const int C = ReadInput(i, 1, 0, true, &cp, 0);
    const int D = ReadInput(i, 2, 0, true, &dp, 0);
    const int Rst = mode == 7 ? 0 : ReadInput(i, 3, 0, true);
    int N = c->m_nCurrent;
    const int P = c->m_nActivePreset;

    if (mode == 8) return C != 0 ? 1 : 0;

    if (mode == 6) {
        if (Rst != 0) {
            c->m_nCurrent = 0;
            return 0;
        }
        // Without the enable the output is 0 but the count is kept for when it returns.
        if (D == 0) return 0;
        // Each evaluation adds 0.4 of the rate: 100 adds 40. A rate of 2 would add 0.8, which is
        // cut to 0, so the minimum of 1 keeps slow inputs counting.
        long long inc = (long long)(double(C) * 0.4);
        if (C != 0 && inc < 1) inc = 1;
        // Summed in 64 bits so that the addition cannot overflow before it is compared with the
        // preset.
        long long sum = (long long)N + inc;
        if (sum >= P) {
            c->m_nCurrent = P;
            return 1;
        }
        c->m_nCurrent = int(sum);
        return 0;
    }

    if (mode == 7) {
        auto stopGate = [&] {
            m_GateCounters.erase(std::remove(m_GateCounters.begin(), m_GateCounters.end(), c), m_GateCounters.end());
            // Timer 5 serves every gating counter; it stops with the last.
            if (m_GateCounters.empty()) SimKillTimer(TIMER_GATE);
        };
        // The list must hold a counter once at most; AdvanceGateTimes uses it to tell which
        // counters are measuring.
        if (dp == 0 && D != 0) {
            if (std::find(m_GateCounters.begin(), m_GateCounters.end(), c) == m_GateCounters.end())
                m_GateCounters.push_back(c);
            SimSetTimer(TIMER_GATE, GATE_MS);
        }
        if (dp != 0 && D == 0) {
            c->m_nCurrent = 0;
            c->m_fCurrentFixedTime = 0;
            stopGate();
            return 0;
        }
        if (D == 0) {
            c->m_fCurrentFixedTime = 0;
            c->m_nCurrent = 0;
            return 0;
        }
        // While the fixed time is running the count shows the part so far, and the output keeps
        // its previous value.
        c->m_nCurrent = int(double(C) * double(c->m_fCurrentFixedTime));
        int result = c->m_nPrevOutput;
        if (c->m_fCurrentFixedTime + 0.0001f >= c->m_fActiveFixedTime) {
            const double m = double(C) * double(c->m_fActiveFixedTime);
            const int upper = c->m_nActiveUpper, lower = c->m_nActiveLower;
            // With upper above lower the output has hysteresis: for 80 and 40 it goes on at 80 and
            // off again below 40. Otherwise the lower limit alone decides, and it must be
            // exceeded.
            if (upper > lower)
                result = c->m_nPrevOutput == 0 ? (m >= upper ? 1 : 0) : (m >= lower ? 1 : 0);
            else
                result = m > lower ? 1 : 0;
            // Back to 0, so the next measurement begins at once while the enable stays on.
            c->m_fCurrentFixedTime = 0;
            c->m_nCurrent = int(m);
        }
        return result;
    }

    // Modes 0 to 5.
    if (c->m_bRestart) {
        c->m_bRestart = 0;
        // The starting count is set once per start. RetainSetting 1 keeps the old count in mode 5,
        // and in modes 2 and 3 unless D is on, which loads the preset.
        if (mode == 4 || mode == 5) {
            if (!(mode == 5 && RetainSetting == 1)) c->m_nCurrent = 0;
        } else if (D != 0) {
            c->m_nCurrent = P;
        } else if (!(RetainSetting == 1 && (mode == 2 || mode == 3))) {
            c->m_nCurrent = 0;
        }
    }
    // The count the result judges is the one the start-up left: a down
    // counter that starts from its preset has not reached 0.
    N = c->m_nCurrent;
    if (Rst != 0) {
        c->m_nCurrent = mode == 4 || mode == 5 ? 0 : D != 0 ? P : 0;
        return 0;
    }
    // N was taken before this step, so the output follows one evaluation later: with a preset of
    // 3, the third rise makes the count 3 but is still judged by 2.
    if (cp == 0 && C != 0) {
        if (D != 0) {
            if (c->m_nCurrent > 0) --c->m_nCurrent;
        } else {
            // Modes 0 and 2 stop at the preset; the others count on past it, up to 9999.
            const int limit = mode == 0 || mode == 2 ? P : 9999;
            if (c->m_nCurrent < limit) ++c->m_nCurrent;
        }
    }
    if (D != 0) return mode == 4 || mode == 5 ? (N >= P ? 1 : 0) : (N == 0 ? 1 : 0);
    if (N < P) return 0;
    // Brings the count back if the active preset is now below it.
    if (mode == 0 || mode == 2) c->m_nCurrent = P;
    return 1;
}

void CDiagramSimulation::AdvanceGateTimes()
{
    // The measured time a counter shows is the run's, not the diagram's.
    auto lock = Diagram.LockDiagram();
    CRunStep step(Diagram);
    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        auto* c = b && b->m_nType == BT_COUNTER ? dynamic_cast<CCounter*>(b) : nullptr;
        if (!c || c->m_nMode != 7) continue;
        // Only a counter whose enable is on measures.
        if (std::find(m_GateCounters.begin(), m_GateCounters.end(), c) == m_GateCounters.end()) continue;
        // A fixed step per call, whatever time has really passed. A fixed time of 1.0 is over at
        // the second call, and EvaluateCounter then sets the sum back to 0.
        c->m_fCurrentFixedTime += 0.5f;
    }
    SimRedraw();
}

// ---- real-time clock

void CDiagramSimulation::CurrentClock(SimClockValues& c, BOOL relayWhileLinked) const
{
    if (relayWhileLinked && SimRelayClock(c)) return;
    CTime now = CTime::GetCurrentTime();
    c.year = now.GetYear();
    c.month = now.GetMonth();
    c.day = now.GetDay();
    c.hour = now.GetHour();
    c.minute = now.GetMinute();
    c.second = now.GetSecond();
    // CTime numbers the days from Sunday as 1; here Sunday is 0 and Saturday 6.
    c.weekday = (now.GetDayOfWeek() - 1) % 7;
}

int CDiagramSimulation::EvaluateClock(int i, CRTC* r)
{
    if (!InputConnected(i, 1) || ReadInput(i, 1, 0, false) == 0) return 0;
    const int d1 = r->m_nSimOnWeekday, d2 = r->m_nSimOffWeekday;
    SimClockValues c;
    switch (r->m_nMode) {
    case 0: {
        CurrentClock(c, FALSE);
        // Times are minutes since midnight, so 08:30 is 510. The on minute belongs to the window
        // and the off minute does not.
        const int on = r->m_nSimOnHour * 60 + r->m_nSimOnMinute;
        const int off = r->m_nSimOffHour * 60 + r->m_nSimOffMinute;
        const int now = c.hour * 60 + c.minute;
        const int wd = c.weekday;
        if (on < off) {
            if (now < on || now >= off) return 0;
            // Both end days count. Equal days mean every day, and a first day after the last wraps
            // round the week: 5 to 1 covers 5, 6, 0 and 1.
            if (d1 < d2) return d1 <= wd && wd <= d2 ? 1 : 0;
            if (d1 == d2) return 1;
            return wd >= d1 || wd <= d2 ? 1 : 0;
        }
        if (on == off) return 0;
        // The window crosses midnight.
        if (d1 >= d2) return now >= on || now < off ? 1 : 0;
        // The last night runs into the day after d2. For 22:00 to 06:00 on days 1 to 3, day 1 is
        // on from 22:00 and day 4 until 06:00.
        const int next = (d2 + 1) % 7;
        if (wd == d1) return now >= on ? 1 : 0;
        if (wd < d1 || wd > d2) return wd == next && now < off ? 1 : 0;
        return now >= on || now < off ? 1 : 0;
    }
    case 1: {
        CurrentClock(c, TRUE);
        // Mode 1 is one window in the whole week, in minutes from the start of Sunday: Tuesday
        // 08:30 is (2 * 24 + 8) * 60 + 30 = 3390.
        const int now = (c.weekday * 24 + c.hour) * 60 + c.minute;
        const int on = (d1 * 24 + r->m_nSimOnHour) * 60 + r->m_nSimOnMinute;
        const int off = (d2 * 24 + r->m_nSimOffHour) * 60 + r->m_nSimOffMinute;
        if (d1 < d2) return on <= now && now < off ? 1 : 0;
        if (d1 > d2) return now >= on || now < off ? 1 : 0;
        const int on2 = r->m_nSimOnHour * 60 + r->m_nSimOnMinute;
        const int off2 = r->m_nSimOffHour * 60 + r->m_nSimOffMinute;
        const int nowDay = c.hour * 60 + c.minute;
        if (on2 <= off2) return c.weekday == d1 && on2 <= nowDay && nowDay < off2 ? 1 : 0;
        // On and off fall on the same day with off first, so the window fills the week except for
        // the gap between them on that day.
        return c.weekday == d1 && off2 <= nowDay && nowDay < on2 ? 0 : 1;
    }
    case 2: {
        CurrentClock(c, TRUE);
        // Dates become numbers that sort by time: 15 March of year 24 is 240315. The clock's year
        // is cut to two digits to match, and the end day itself is already off.
        const long long start = std::atoi(r->m_strSimOnYear.GetString()) * 10000LL + r->m_nSimOnMonth * 100 + r->m_nSimOnDay;
        const long long end = std::atoi(r->m_strSimOffYear.GetString()) * 10000LL + r->m_nSimOffMonth * 100 + r->m_nSimOffDay;
        const long long now = (c.year % 100) * 10000LL + c.month * 100 + c.day;
        if (start < end) return start <= now && now < end ? 1 : 0;
        if (start == end) return 0;
        return now >= start || now < end ? 1 : 0;
    }
    case 3: {
        CurrentClock(c, TRUE);
        const long long now = c.weekday * 86400LL + c.hour * 3600 + c.minute * 60 + c.second;
        // The exact moment: day, hour, minute and (in the off-minute field) second.
        const long long at = d1 * 86400LL + r->m_nSimOnHour * 3600 + r->m_nSimOnMinute * 60 + r->m_nSimOffMinute;
        // Equality holds for one second of the week, so the output is on just in evaluations that
        // see that second.
        return now == at ? 1 : 0;
    }
    case 4:
        return 1;
    default:
        return 0;
    }
}

// The time and count elements in the simulation: timers, counters, clock
// switches and analog comparators.
#include "ladder/sim/laddersim.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>

namespace {

// A value in a timer's unit as an integer: hundredths, tenths, seconds or
// minutes.
int InUnits(float x, int unit)
{
    // The added 0.1 keeps a product that float rounding leaves just under a whole number from
    // losing a unit: 28.99999 becomes 29.09999 and truncates to 29. Seconds and minutes are cut to
    // whole units without it.
    switch (unit) {
    case 1: return int(x * 100.0f + 0.1f);
    case 2: return int(x * 10.0f + 0.1f);
    default: return int(x);
    }
}

// The preset of a timer in seconds (minutes for unit 4).
float PresetUnits(int preset, int unit)
{
    switch (unit) {
    case 1: return preset * 0.01f;
    case 2: return preset * 0.1f;
    default: return float(preset);
    }
}

} // namespace

// Reads the contact named by a letter and a number counted from 1; GetContactState takes the index
// from 0, hence the minus 1. The letter 'L', a zero byte or a blank means no operand and reads as
// off, so an unassigned reset or direction input has no effect.
int CLadderSimulation::RecordOperand(const BYTE* pair) const
{
    if (pair[0] == 'L' || pair[0] == 0 || pair[0] == ' ')
        return 0;
    return GetContactState(char(pair[0]), int(pair[1]) - 1);
}

// With the link open and a module clock at hand, the simulation follows the module's time;
// otherwise it takes the host's local time. StepClock reads the time once per step through here,
// so all its comparisons see the same moment.
LadderSimTime CLadderSimulation::Now() const
{
    if (LinkOpen && ModuleClock) {
        LadderSimTime t;
        t.Year = ModuleClock->Year;
        t.Month = ModuleClock->Month;
        t.Day = ModuleClock->Day;
        t.Weekday = ModuleClock->Weekday;
        t.Hour = ModuleClock->Hour;
        t.Minute = ModuleClock->Minute;
        t.Second = ModuleClock->Second;
        return t;
    }
    return m_Host.LocalTime();
}

// Picks the step method by kind; `code` separates the elements that share the letters 'R' and 'S'.
// The index counts from 0, and each indexed kind is checked against its own limit first, so a
// number beyond the arrays gives an output of 0 instead of a read outside them.
int CLadderSimulation::StepFunctionElement(char code, char kind, int index)
{
    switch (kind) {
    case 'T': return index < LSIM_TIMERS ? StepTimer(index) : 0;
    case 'C': return index < LSIM_COUNTERS ? StepCounter(index) : 0;
    case 'R':
        if (code == 'A')
            return index < LSIM_SMALL ? StepAnalogRamp(index) : 0;
        if (code == 'D')
            return index < LSIM_DR ? StepDr(index) : 0;
        return index < LSIM_CLOCKS ? StepClock(index) : 0;
    case 'G': return index < LSIM_COMPARATORS ? StepComparator(index) : 0;
    case 'P': return index < LSIM_PWM ? StepPwm(index) : 0;
    case 'L': return index < LSIM_LINKS ? StepDataLink(index) : 0;
    case 'S':
        if (code == 'A')
            return index < LSIM_ARITH ? StepArith(As[index], PT_AS, index, false) : 0;
        return StepShift();
    case 'D': return index < LSIM_ARITH ? StepArith(Md[index], PT_MD, index, true) : 0;
    case 'I': return index < LSIM_SMALL ? StepPi(index) : 0;
    case 'X': return index < LSIM_SMALL ? StepMx(index) : 0;
    case 'U': return index < LSIM_SMALL ? MuInputs[index] : 0;
    default: return 0;
    }
}

void CLadderSimulation::LoadTimerPresets(int i)
{
    const BYTE* rec = m_Program.Params.Record(PT_T, i + 1);
    const BYTE value[3] = {rec[REC_T_PRESET], rec[REC_T_PRESET + 1], rec[REC_T_PRESET_3]};
    LadderTimerRuntime& t = Timers[i];
    t.Preset = std::clamp(ResolveParamValue(value, 2), 0, 9999);
    t.PresetUnits = PresetUnits(t.Preset, rec[REC_MODE] & 0x0F);
}

// Works out one timer's output from its stored input, the input before it and the elapsed time,
// and returns 0 or 1. The output starts from the contact's last state, so a branch that leaves
// `out` alone keeps the contact as it was. Time is not advanced here; the branches set Running and
// reset Elapsed.
int CLadderSimulation::StepTimer(int i)
{
    const BYTE* rec = m_Program.Params.Record(PT_T, i + 1);
    int mode = rec[REC_MODE] >> 4;
    const int unit = rec[REC_MODE] & 0x0F;
    // The on/off-time pair needs the next record; the last timer has none.
    if (mode == 7 && i + 1 >= LSIM_TIMERS)
        mode = 1;
    LoadTimerPresets(i);
    LadderTimerRuntime& t = Timers[i];
    const int in = t.Input, prev = t.PrevInput;
    const bool rising = in && !prev, falling = !in && prev;
    const int R = RecordOperand(rec + REC_T_INPUT_LETTER);
    int out = m_States.State[LK_T][i + 1];
    // E is a sample taken before the mode runs. Clearing t.Elapsed later in the step does not
    // change it, so the comparisons below still see the time the step began with.
    int E = InUnits(TenthsToUnits(t.Elapsed, unit), unit);
    const int P = InUnits(t.PresetUnits, unit);
    // Elapsed is kept in tenths of a second whatever the unit, so a preset of 3 minutes becomes
    // 1800 and one of 2.5 seconds becomes 25.
    const float presetTenths = t.PresetUnits * (unit == 4 ? 600.0f : 10.0f);
    // Stops the timer with its time set to the preset rather than left where it overran, so that
    // later steps find the preset reached and the display shows it exactly.
    auto hold = [&] {
        t.Running = 0;
        t.Current = t.Preset;
        t.Elapsed = presetTenths;
        out = 1;
    };
    // Resets the time but leaves `out` alone, because the modes differ in what the output does at
    // that point.
    auto clear = [&] {
        t.Running = 0;
        t.Elapsed = 0;
        t.Current = 0;
    };
    switch (mode) {
    case 0:
        out = in;
        break;
    case 1:
        t.Current = E;
        if (in) {
            if (E < P) {
                t.Running = 1;
                out = 0;
            } else {
                hold();
            }
        } else {
            // Falling before the preset stops the timer too, so the next
            // start counts from 0.
            clear();
            out = 0;
        }
        break;
    // Accumulates on-time: a dropped input stops the timer but keeps Elapsed, and the next on
    // period continues from there. Once the preset is reached, the output stays on without the
    // input until R clears it.
    case 2:
        E = std::min(E, P);
        t.Current = E;
        if (R) {
            clear();
        } else {
            t.Running = in;
        }
        if (E < P) {
            out = 0;
        } else if (in && !R) {
            hold();
        } else if (in && R) {
            out = 0;
        } else if (R) {
            out = 0;
        }
        break;
    case 3:
        t.Current = E;
        // Reset wins over the input. It also zeroes the stored input and its previous value, and
        // leaves before the edge handling, so the output is off even while the input is on.
        if (R) {
            clear();
            t.Input = t.PrevInput = 0;
            out = 0;
            break;
        }
        if (rising) {
            t.Running = 0;
            t.Elapsed = 0;
            t.Current = 0;
            E = 0;
            out = 1;
        }
        // The delay starts when the input drops. The output stays on while the input is on and for
        // the preset time after it; a new rising edge in between sets the time back to 0.
        if (falling)
            t.Running = 1;
        if (in) {
            out = 1;
        } else if (E < P) {
            if (t.Running)
                out = 1;
        } else {
            clear();
            out = 0;
        }
        break;
    // Gives a pulse of the preset length after the input falls. The input coming back on, or R,
    // cuts the pulse short and clears the time.
    case 4:
        t.Current = E;
        if (falling && !R)
            t.Running = 1;
        if (in || R) {
            clear();
            out = 0;
        } else if (E < P) {
            if (t.Running)
                out = 1;
        } else if (out) {
            clear();
            out = 0;
        }
        break;
    // Flashes while the input is on: the output starts on and flips each time the preset is
    // reached, with the time starting again from 0. On and off therefore last equally long.
    case 5:
        t.Current = E;
        if (rising) {
            t.Running = 1;
            out = 1;
        } else if (falling) {
            clear();
            out = 0;
        } else if (E >= P && t.Running) {
            t.Elapsed = 0;
            t.Current = 0;
            out = !out;
        }
        break;
    case 6:
        t.Current = E;
        if (R) {
            clear();
            // Flashing here is started by the level of the input and ended by R alone, so it goes
            // on after the input drops. If the input is still on when R releases, it starts afresh
            // with the output on.
            out = 0;
        } else if (in && !t.Running) {
            t.Running = 1;
            out = 1;
        } else if (E >= P && t.Running) {
            t.Elapsed = 0;
            t.Current = 0;
            out = !out;
        }
        break;
    // Uses two timers as a pair: this one's preset is the on time and the next one's the off time,
    // each in its own unit. TimerSecondPhase tells which of the two is being compared. Losing the
    // input clears both timers and goes back to the first phase.
    case 7: {
        LoadTimerPresets(i + 1);
        LadderTimerRuntime& t2 = Timers[i + 1];
        const int unit2 = m_Program.Params.Record(PT_T, i + 2)[REC_MODE] & 0x0F;
        const int E2 = InUnits(TenthsToUnits(t2.Elapsed, unit2), unit2);
        const int P2 = InUnits(t2.PresetUnits, unit2);
        // The next timer's contact is cleared on each step and set again below just in the step
        // where the off time ends, so it marks the end of a full cycle for one step.
        m_States.State[LK_T][i + 2] = 0;
        if (!in) {
            clear();
            t2.Running = 0;
            t2.Elapsed = 0;
            t2.Current = 0;
            TimerSecondPhase[i] = 0;
            out = 0;
        } else if (!TimerSecondPhase[i]) {
            t.Current = E;
            if (E < P) {
                t.Running = 1;
                out = 1;
            } else {
                t.Running = 0;
                t.Current = t.Preset;
                TimerSecondPhase[i] = 1;
                out = 0;
            }
        } else {
            t2.Current = E2;
            if (E2 < P2) {
                out = 0;
            } else {
                m_States.State[LK_T][i + 2] = 1;
                t.Running = 1;
                t.Elapsed = t2.Elapsed = 0;
                t.Current = t2.Current = 0;
                t2.Running = 0;
                TimerSecondPhase[i] = 0;
                out = 1;
            }
        }
        break;
    }
    default:
        break;
    }
    return out ? 1 : 0;
}

// All counters share one host timer. It starts when the first counter is armed and stops when none
// is left; the running flag keeps a second armed counter from starting it again. Call this after
// each change of Armed.
void CLadderSimulation::UpdateCounterTimeBase()
{
    bool any = false;
    for (const LadderCounterRuntime& c : Counters)
        any = any || c.Armed;
    if (any && !m_CounterBaseRunning) {
        m_Host.SetSimTimer(LST_COUNTER_BASE, 500);
        m_CounterBaseRunning = true;
    } else if (!any && m_CounterBaseRunning) {
        m_Host.KillSimTimer(LST_COUNTER_BASE);
        m_CounterBaseRunning = false;
    }
}

// Reloads the record's values, takes the direction and reset contacts, then lets the mode count
// and set the output. Counts stay within 0 to 999999.
int CLadderSimulation::StepCounter(int i)
{
    const BYTE* rec = m_Program.Params.Record(PT_C, i + 1);
    const int mode = rec[REC_MODE] >> 4;
    LadderCounterRuntime& c = Counters[i];
    int out = m_States.State[LK_C][i + 1];
    const bool rising = c.Input && !c.PrevInput;
    // In this mode Preset is the length of the measuring window in hundredths of a second, not a
    // count. The third byte of that time comes from CounterExtra, outside the record.
    if (mode == 8) {
        const BYTE on[3] = {rec[REC_C8_A], rec[REC_C8_A + 1], rec[REC_C8_A_3]}, off[3] = {rec[REC_C8_C], rec[REC_C8_C + 1], rec[REC_C8_C_3]};
        const BYTE time[3] = {rec[REC_C8_B], rec[REC_C8_B + 1], m_Program.Params.CounterExtra(i + 1)};
        c.OnLevel = ResolveParamValue(on, 3);
        c.OffLevel = ResolveParamValue(off, 3);
        c.Preset = ResolveParamValue(time, 2);
    } else {
        const BYTE preset[3] = {rec[REC_C_PRESET], rec[REC_C_PRESET + 1], rec[REC_C_PRESET_3]};
        c.Preset = std::clamp(ResolveParamValue(preset, 3), 0, 999999);
    }
    // The operands are read just in the modes that have them: direction in 1 to 6, reset in 0 to
    // 7. Mode 8 keeps its levels in the record instead.
    const int D = mode >= 1 && mode <= 6 ? RecordOperand(rec + REC_C_INPUT1_LETTER) : 0;
    const int R = mode <= 7 ? RecordOperand(rec + REC_C_INPUT2_LETTER) : 0;
    // The high-speed input of modes 7 and 8: 0 reads I01, as the page shows it.
    const int h = std::max(1, rec[REC_MODE] & 0x0F);
    // HsPulseCount is looked up for inputs 1 and 2; a higher input number adds no pulses.
    const int pulses = h <= 2 ? HsPulseCount[h] : 0;
    // Modes 1 to 6 judge the output by the count from before this step. With a preset of 3 and a
    // count of 2, a rising input makes the count 3 with the output still off; the next step finds
    // 3 and turns it on.
    const int before = c.Count;
    switch (mode) {
    case 0:
        out = c.Input;
        break;
    // Modes 1 and 3 stop at the preset, while 2 and 4 count on past it when counting up. Reset
    // comes last so that it overrides a pulse of the same step, and it loads the starting point of
    // the direction: the preset for down, 0 for up.
    case 1: case 3: case 2: case 4: {
        if (rising) {
            if (!D && (mode == 2 || mode == 4 || !out))
                c.Count = std::min(c.Count + 1, 999999);
            else if (D && !out)
                c.Count = std::max(c.Count - 1, 0);
        }
        if (before >= c.Preset && !D) {
            out = 1;
            if (mode == 1 || mode == 3)
                c.Count = c.Preset;
        } else if (before <= 0 && D) {
            out = 1;
            c.Count = 0;
        } else {
            out = 0;
        }
        if (R) {
            c.Count = D ? c.Preset : 0;
            out = 0;
        }
        break;
    }
    // These count both ways regardless of the output, and reset goes to 0 in either direction.
    case 5: case 6:
        if (rising)
            c.Count = std::clamp(c.Count + (D ? -1 : 1), 0, 999999);
        if (R) {
            c.Count = 0;
            out = 0;
        } else {
            out = before >= c.Preset;
        }
        break;
    // Adds the input's pulse count on a rising edge of its contact and compares the new count in
    // the same step. PrevHs is updated even while the counter is disabled, so a contact already on
    // at enabling is not taken for an edge.
    case 7: {
        const int hs = GetContactState('I', h - 1);
        if (c.Input && !R && hs && !c.PrevHs)
            c.Count = std::min(c.Count + pulses, 999999);
        if (c.Count >= c.Preset) {
            if (R) {
                c.Count = 0;
                out = 0;
            } else if (c.Input) {
                out = 1;
                c.Count = c.Preset;
            }
        } else if (R) {
            c.Count = 0;
            out = 0;
        }
        c.PrevHs = hs;
        break;
    }
    case 8: {
        const int hs = GetContactState('I', h - 1);
        // Without its input the counter drops its window and count and disarms, which lets the
        // shared time base stop if no other counter needs it.
        if (!c.Input) {
            c.Armed = 0;
            c.TimeBase = 0;
            c.Count = 0;
            out = 0;
            UpdateCounterTimeBase();
        } else {
            if (!c.Armed) {
                c.Armed = 1;
                c.TimeBase = 0;
                UpdateCounterTimeBase();
            }
            if (hs && !c.PrevHs)
                c.Count = std::min(c.Count + pulses, 999999);
            // The small margin absorbs float error in the summed time. At the end of a window the
            // count is compared and both count and time restart. With an on level of 100 and an
            // off level of 80, a count of 90 keeps whichever state the output had; with on 50 and
            // off 80, anything under 80 turns it off.
            if (c.TimeBase + 1e-4f >= c.Preset * 0.01f) {
                if (c.OnLevel <= c.OffLevel && c.Count < c.OffLevel)
                    out = 0;
                else if (!out)
                    out = c.Count >= c.OnLevel;
                else
                    out = !(c.Count < c.OffLevel);
                c.TimeBase = 0;
                c.Count = 0;
            }
        }
        c.Measured = int(c.TimeBase * 100.0f + 0.1f);
        c.PrevHs = hs;
        break;
    }
    default:
        break;
    }
    return out ? 1 : 0;
}

// Tells whether the present time lies in the element's window. The off end is exclusive, and equal
// on and off times or dates give no window, except in mode 2 when the days differ.
int CLadderSimulation::StepClock(int i)
{
    if (!ClockInputs[i])
        return 0;
    const BYTE* rec = m_Program.Params.Record(PT_R, i + 1);
    const int mode = rec[REC_MODE] >> 4;
    if (mode == 0)
        return 1;
    const LadderSimTime t = Now();
    // Weekdays compare modulo 7: the pages store Sunday as 7.
    const int wd = ((t.Weekday % 7) + 7) % 7;
    const int now = t.Hour * 60 + t.Minute;
    auto bcd = [](int v) { return BcdToInt(v); };
    switch (mode) {
    case 1: case 2: {
        const int d1 = rec[REC_R_ON_DAY] % 7, d2 = rec[REC_R_OFF_DAY] % 7;
        const int on = bcd(rec[REC_R_ON_TIME]) * 60 + bcd(rec[REC_R_ON_TIME + 1]), off = bcd(rec[REC_R_OFF_TIME]) * 60 + bcd(rec[REC_R_OFF_TIME + 1]);
        // Mode 1 repeats the same daily window on the days from d1 to d2. Equal days mean every
        // day, and d1 above d2 runs over the weekend: 5 to 1 covers 5, 6, 0 and 1.
        if (mode == 1) {
            if (on < off) {
                const bool day = d1 < d2 ? (d1 <= wd && wd <= d2) : d1 == d2 ? true : (wd >= d1 || wd <= d2);
                return day && on <= now && now < off;
            }
            if (on == off)
                return 0;
            if (d1 < d2) {
                if (wd >= d1 && wd <= d2)
                    return now >= on || now < off;
                // A window past midnight ends on the morning after its last day. For days 1 to 5
                // from 22:00 to 06:00, day 6 is still on until 06:00.
                if (wd == (d2 + 1) % 7)
                    return now < off;
                return 0;
            }
            return now >= on || now < off;
        }
        // Mode 2 is one unbroken span in minutes of the week. Day 1 at 08:00 is 1920 and day 5 at
        // 17:00 is 8220, so day 3 at 03:00, 4500, is inside. A span from a later day to an earlier
        // one wraps around the week's end.
        auto W = [](int d, int m) { return d * 24 * 60 + m; };
        const int here = W(wd, now);
        if (d1 < d2)
            return W(d1, on) <= here && here < W(d2, off);
        if (d1 > d2)
            return here >= W(d1, on) || here < W(d2, off);
        if (on <= off)
            return wd == d1 && on <= now && now < off;
        // With equal days and on later than off, the span covers the whole week except the gap
        // between off and on that day.
        return !(wd == d1 && off <= now && now < on);
    }
    // The day and time bytes hold year, month and day here, joined as one number that sorts by
    // date: 24, 12, 20 gives 241220. Years have two digits, and a start after the end wraps past
    // year 99.
    case 3: {
        auto Y = [](int y, int m, int d) { return (y * 100 + m) * 100 + d; };
        const int from = Y(bcd(rec[REC_R_ON_DAY]), bcd(rec[REC_R_ON_TIME]), bcd(rec[REC_R_ON_TIME + 1]));
        const int to = Y(bcd(rec[REC_R_OFF_DAY]), bcd(rec[REC_R_OFF_TIME]), bcd(rec[REC_R_OFF_TIME + 1]));
        const int today = Y(t.Year % 100, t.Month, t.Day);
        if (from < to)
            return from <= today && today < to;
        if (from == to)
            return 0;
        return today < to || today >= from;
    }
    // On for the one second of the week that matches, so a step has to fall within that second to
    // see it.
    case 4: {
        // The second of the moment is byte 7, where the panel stores it.
        auto moment = [](int w, int h, int m, int s) { return ((w * 24 + h) * 60 + m) * 60 + s; };
        return moment(wd, t.Hour, t.Minute, t.Second) ==
               moment(rec[REC_R_OFF_DAY] % 7, bcd(rec[REC_R_ON_TIME]), bcd(rec[REC_R_ON_TIME + 1]), bcd(rec[REC_R_OFF_TIME + 1]));
    }
    default:
        return 0;
    }
}

// The three values are resolved before the input is tested, so they stay current while the
// comparator is switched off.
int CLadderSimulation::StepComparator(int i)
{
    const BYTE* rec = m_Program.Params.Record(PT_G, i + 1);
    LadderComparatorRuntime& g = Comparators[i];
    const BYTE a[3] = {rec[REC_G_INPUT_KIND], rec[REC_G_INPUT_NUMBER], 0xFF}, c[3] = {rec[REC_G_INPUT_KIND + 1], rec[REC_G_INPUT_NUMBER + 1], 0xFF}, b[3] = {rec[REC_G_REFERENCE], rec[REC_G_REFERENCE + 1], rec[REC_G_REFERENCE_3]};
    g.A = std::clamp(ResolveLinkedValue(a), 0, 9999);
    g.C = std::clamp(ResolveLinkedValue(c), 0, 9999);
    g.B = std::max(ResolveParamValue(b, 2), 0);
    if (!g.Input)
        return 0;
    const int A = g.A, B = g.B, C = g.C;
    switch (rec[REC_MODE] >> 4) {
    case 0: return 1;
    // Both ends belong to the band: C of 500 and B of 20 accept A from 480 to 520.
    case 1: return C - B <= A && A <= C + B;
    case 2: return A <= C;
    case 3: return A >= C;
    case 4: return A <= B;
    case 5: return A >= B;
    case 6: return A == B;
    case 7: return A != B;
    default: return 0;
    }
}

// The other function elements in the simulation: pulse outputs, data link,
// shift register, arithmetic and data elements, and the analog outputs.
#include "ladder/sim/laddersim.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long long kWordMin = -32768, kWordMax = 32767;
// The ramp's rate parameter counts tenths of a second.
constexpr double kRampRateSecondsPerUnit = 0.1;

int ClampWord(double v)
{
    return int(std::clamp(v, -32767.0, 32767.0));
}

} // namespace

void CLadderSimulation::SetOperand(char letter, int index, int value)
{
    int size = 0;
    std::int32_t* a = StateArray(letter, size);
    if (a && index >= 0 && index < size)
        a[index] = value;
}

void CLadderSimulation::SetMarker(const BYTE* kindNumber, int value)
{
    const char letter = kindNumber[0] == 1 ? 'M' : kindNumber[0] == 2 ? 'N' : 0;
    if (letter)
        SetOperand(letter, int(kindNumber[1]) - 1, value);
}

int CLadderSimulation::StepPwm(int i)
{
    const BYTE* rec = m_Program.Params.Record(PT_P, i + 1);
    LadderPwmRuntime& p = Pwm[i];
    const int in = p.Input, rising = in && !p.PrevInput, falling = !in && p.PrevInput;
    std::int32_t& q = m_States.State[LK_Q][i + 1];
    auto ms = [](float seconds) { return int(seconds * 1000.0f + 0.1f); };
    switch (rec[REC_MODE] >> 4) {
    case 1: {
        const int s = 1 + RecordOperand(rec + REC_P_SELECTORS) + 2 * RecordOperand(rec + REC_P_SELECTORS + 2) +
                      4 * RecordOperand(rec + REC_P_SELECTORS + 4);
        p.Period = ResolveLinkedValue(rec + REC_P_SETTINGS + REC_P_SETTING_BYTES * (s - 1));
        p.Width = ResolveLinkedValue(rec + REC_P_SETTINGS + REC_VALUE_BYTES + REC_P_SETTING_BYTES * (s - 1));
        float& base = PwmTimeBase[i];
        if (s != p.Selection)
            base = 0;
        p.Selection = in ? s : 0;
        const unsigned timer = i == 0 ? LST_PWM1 : LST_PWM2;
        int out = 0;
        if (in) {
            if (rising)
                m_Host.SetSimTimer(timer, 400);
            const int T = p.Period, W = p.Width;
            // A period that has ended restarts by its own length, so the next
            // period keeps its phase.
            if (T <= 0)
                base = 0;
            else
                while (ms(base) > T || (T <= W && ms(base) >= T))
                    base -= float(T) / 1000.0f;
            base = std::max(base, 0.0f);
            out = T > W ? ms(base) < W : 1;
        } else if (falling) {
            m_Host.KillSimTimer(timer);
        }
        q = out;
        return out;
    }
    case 2: {
        p.Period = ResolveLinkedValue(rec + REC_P_SETTINGS); // pulses per second
        p.Width = ResolveLinkedValue(rec + REC_P_SETTINGS + REC_VALUE_BYTES); // pulses, 0 = no limit
        float& base = PwmTimeBase[0];
        if (rising) {
            base = 0;
            PulseTrainCounter = 0;
            p.PrevPulses = p.Pulses = 0;
            m_Host.SetSimTimer(LST_PWM1, 400);
        }
        if (in) {
            if (base > 0) {
                int pulses = int(float(p.Period) * base);
                if (p.Width > 0)
                    pulses = std::min(pulses, p.Width);
                p.Total += pulses - p.PrevPulses;
                p.PrevPulses = p.Pulses = pulses;
            }
            // Every pulse ends with the output off, the last one too.
            if (q)
                q = 0;
            else if (PulseTrainCounter < p.Pulses) {
                q = 1;
                ++PulseTrainCounter;
            }
            return 1;
        }
        if (falling) {
            m_Host.KillSimTimer(LST_PWM1);
            p.Pulses = p.PrevPulses = 0;
            q = 0;
        }
        return 0;
    }
    default:
        return m_States.State[LK_P][i + 1];
    }
}

int CLadderSimulation::StepDataLink(int i)
{
    if (!LinkInputs[i])
        return 0;
    const BYTE* rec = m_Program.Params.Record(PT_L, i + 1);
    const int count = rec[REC_MODE] >> 4;
    const char letter = char(rec[REC_L_FIRST_LETTER]);
    const int first = int(rec[REC_L_FIRST_NUMBER]) - 1;
    int size = 0;
    std::int32_t* states = StateArray(letter, size);
    if (!states || !std::strchr("IXQYM", letter))
        return 1;
    if ((rec[REC_MODE] & 0x0F) == 1) {
        const int base = 8 * (StationNumber % 8) + 1;
        for (int k = 0; k < count; ++k)
            if (base + k <= LSIM_LINK_BITS && first + k >= 0 && first + k < size)
                LinkBits[base + k] = states[first + k];
    } else {
        const int firstBit = BcdToInt(rec[REC_L_FIRST_WORD]);
        for (int k = 0; k < count; ++k)
            if (firstBit + k >= 1 && firstBit + k <= LSIM_LINK_BITS && first + k >= 0 && first + k < size)
                states[first + k] = LinkBits[firstBit + k] != 0;
        m_Host.InputsChanged();
    }
    m_Host.DataLinkChanged();
    return 1;
}

int CLadderSimulation::StepShift()
{
    const BYTE* rec = m_Program.Params.Record(PT_SHIFT, 1);
    if (!ShiftActive) {
        ShiftPosition = 1;
        return 0;
    }
    ShiftPulse = RecordOperand(rec + REC_S_INPUT_LETTER);
    if (ShiftPulse && !ShiftPrevPulse) {
        ++ShiftPosition;
        if (ShiftPosition > rec[REC_S_BITS])
            ShiftPosition = 1;
    }
    ShiftPrevPulse = ShiftPulse;
    return ShiftActive;
}

void CLadderSimulation::StepShiftRows()
{
    const BYTE* rec = m_Program.Params.Record(PT_SHIFT, 1);
    const int w = Width(), nc = Ncells();
    const int n = rec[REC_S_BITS], f = rec[REC_S_FIRST_NUMBER];
    const char letter = rec[REC_S_FIRST_LETTER] == 'M' || rec[REC_S_FIRST_LETTER] == 'N' || rec[REC_S_FIRST_LETTER] == 'Q' ? char(rec[REC_S_FIRST_LETTER]) : 'Y';
    for (int r = 0; r < Rows(); ++r) {
        const BYTE* coil = m_Program.LadderTextGrid + r * w + 4 * (nc - 1);
        if (coil[1] != 'S' || coil[0] == 'A')
            continue;
        if (ShiftActive) {
            for (int k = 0; k < n; ++k)
                SetOperand(letter, f + k - 1, k + 1 == ShiftPosition);
        } else if (ShiftPrevActive) {
            for (int k = 0; k < n; ++k)
                SetOperand(letter, f + k - 1, 0);
        }
    }
}

int CLadderSimulation::StepArith(LadderArithRuntime& rt, ParamTable table, int i, bool multiply)
{
    const BYTE* rec = m_Program.Params.Record(table, i + 1);
    for (int k = 0; k < 3; ++k)
        rt.P[k] = ResolveLinkedValue(rec + REC_ASMD_VALUES + REC_VALUE_BYTES * k);
    if (!rt.Input) {
        SetMarker(rec + REC_ASMD_ERROR_KIND, 0);
        return 0;
    }
    rt.PrevResult = rt.Result;
    // 64-bit arithmetic: no sum, product or quotient overflows before the
    // range test, and the smallest value divided by -1 is an ordinary result.
    const long long p1 = rt.P[0], p2 = rt.P[1], p3 = rt.P[2];
    if (multiply && p3 == 0) {
        SetMarker(rec + REC_ASMD_ERROR_KIND, 1);
        rt.Result = 0;
        return 0;
    }
    const long long r = multiply ? p2 * p1 / p3 : p2 - p3 + p1;
    if (r > kWordMax || r < kWordMin) {
        SetMarker(rec + REC_ASMD_ERROR_KIND, 1);
        rt.Result = r > kWordMax ? int(kWordMax) : int(kWordMin);
    } else {
        rt.Result = int(r);
    }
    return 0;
}

int CLadderSimulation::StepMx(int i)
{
    const BYTE* rec = m_Program.Params.Record(PT_MX, i + 1);
    LadderMxRuntime& m = Mx[i];
    for (int k = 0; k < 4; ++k)
        m.V[k] = ResolveLinkedValue(rec + REC_MX_VALUES + REC_VALUE_BYTES * k);
    if (!m.Input) {
        m.Result = 0;
        return 0;
    }
    const int first = RecordOperand(rec + REC_MX_SELECTOR1_LETTER), second = RecordOperand(rec + REC_MX_SELECTOR2_LETTER);
    m.Result = m.V[(first ? 2 : 0) + (second ? 1 : 0)];
    return 0;
}

int CLadderSimulation::StepPi(int i)
{
    const BYTE* rec = m_Program.Params.Record(PT_PI, i + 1);
    LadderPiRuntime& p = Pi[i];
    for (int k = 0; k < 6; ++k)
        p.V[k] = std::clamp(ResolveLinkedValue(rec + REC_PI_VALUES + REC_VALUE_BYTES * k), -32768, 32767);
    const int sv = p.V[0], pv = p.V[1], ts = p.V[2], kp = p.V[3], ti = p.V[4], td = p.V[5];
    const bool invalid = ts == 0 || kp == 0;
    SetMarker(rec + REC_PI_ERROR_KIND, p.Input && invalid);
    if (!p.Input) {
        p.Started = 0;
        return 0;
    }
    if (invalid)
        return 0;
    const int e = sv - pv;
    const double now = m_Host.Milliseconds();
    if (!p.Started) {
        p.Started = 1;
        p.LastError = e;
        p.Prev1 = p.Prev2 = pv;
        p.Output = ti == 0 ? kp * 0.01 * e : kp * 0.01 * (ts * 0.01 * e / (ti * 0.1) + e);
        p.Stamp = now;
        return 0;
    }
    if (now - p.Stamp < ts * 10.0)
        return 0;
    const double D = ClampWord(td * 0.1 * (2.0 * p.Prev1 - pv - p.Prev2) / (ts * 0.01));
    const double I = ti == 0 ? 0.0 : ClampWord(e * ts * 0.01 / (ti * 0.1));
    const double change = ClampWord(kp * 0.01 * ((e - p.LastError) + D + I));
    p.Output = std::clamp(p.Output + change, -32767.0, 32767.0);
    p.Result = int(p.Output);
    p.LastError = e;
    p.Prev2 = p.Prev1;
    p.Prev1 = pv;
    p.Stamp = now;
    return 0;
}

int CLadderSimulation::StepDr(int i)
{
    Dr[i].Preset = ClampDr(ResolveLinkedValue(m_Program.Params.Record(PT_DR, i + 1) + REC_DR_VALUE));
    if (Dr[i].Input)
        Dr[i].Value = Dr[i].Preset;
    return 0;
}

int CLadderSimulation::StepAnalogRamp(int i)
{
    const BYTE* rec = m_Program.Params.Record(PT_AR, i + 1);
    LadderArRuntime& a = Ar[i];
    for (int k = 0; k < 7; ++k)
        a.V[k] = ResolveLinkedValue(rec + REC_AR_VALUES + REC_VALUE_BYTES * k);
    for (int s = 0; s < 2; ++s) {
        a.PrevSel[s] = a.Sel[s];
        a.Sel[s] = RecordOperand(rec + REC_AR_INPUT1_LETTER + 2 * s);
    }
    const int maximum = a.V[4], rate = a.V[5], offset = a.V[6];
    const int target = std::min(a.V[(a.Sel[0] ? 2 : 0) + (a.Sel[1] ? 1 : 0)], maximum);
    const double now = m_Host.Milliseconds();
    const bool rising = a.Input && !a.PrevInput;
    a.Error = 0;
    if (!a.Input) {
        a.Output = 0;
        a.Stamp = 0;
        a.Stepping = 0;
        a.StopPhase = 0;
        a.Level = 0;
    } else if (rate <= 0) {
        a.Output = 0;
        a.Error = 1;
    } else if ((rec[REC_MODE] >> 4) != 1) {
        if (!a.Stepping) {
            a.Stepping = 1;
            a.Stamp = now;
            a.Output = 0;
            a.Level = 0;
        } else if (now - a.Stamp >= 100.0) {
            // The rate is kept in tenths of a second, as its page shows it.
            // The level is kept as a real number, so a step below 1 per scan
            // still moves the output.
            const double seconds = rate * kRampRateSecondsPerUnit;
            const double step = double(maximum) / seconds * 0.1;
            a.Level = a.Level < target ? std::min(a.Level + step, double(target)) : std::max(a.Level - step, double(target));
            a.Output = int(a.Level);
        }
    } else {
        // Start at level 4; a rising second selection starts the stop phase.
        // Each phase holds 100 ms, then ramps by the maximum per `rate`
        // seconds toward the offset (stop phase) or the selected level.
        if (rising || !a.Stepping) {
            a.Stepping = 1;
            a.StopPhase = 0;
            a.Level = double(a.V[3]) * rate;
            a.Stamp = a.LastStep = now;
        }
        if (a.Sel[1] && !a.PrevSel[1]) {
            a.StopPhase = 1;
            a.Stamp = a.LastStep = now;
        }
        if (now - a.Stamp >= 100.0) {
            const double goal = double(a.StopPhase ? offset : target) * rate;
            const double step = maximum * (now - a.LastStep) * 0.001;
            a.Level = a.Level < goal ? std::min(a.Level + step, goal) : std::max(a.Level - step, goal);
        }
        a.LastStep = now;
        a.Output = int(a.Level / rate);
    }
    SetMarker(rec + REC_AR_ERROR_KIND, a.Error);
    return 0;
}

void CLadderSimulation::StepAnalogOutputs()
{
    for (int k = 1; k <= LSIM_AQ; ++k) {
        const BYTE* value = m_Program.Params.AnalogOutputValue(k);
        const int mode = m_Program.SettingsBlock[5 + k][0];
        // Constants and references alike: hundredths of a volt, or of 20 mA
        // on a current output.
        const int high = mode == 1 || mode == 3 ? 500 : 1000;
        const int v = std::clamp(ResolveLinkedValue(value), 0, high);
        AqRaw[k - 1] = int(v * 4.095 + 0.5);
        AqValues[k - 1] = v;
        AnalogOutputValues[k - 1] = float(v) * 0.01f + 0.005f;
    }
    for (int k = 1; k <= LSIM_ANALOG; ++k)
        ScaledAnalogValues[k - 1] = ScaledValue(k);
}

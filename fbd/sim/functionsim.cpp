// Analog, function, shift, PWM and data-link blocks in the simulation: their
// evaluation, the refresh of their parameters from wires, the shift drive
// and the data-link exchange.
#include "fbd/sim/diagramsim.h"
#include "platform/core/clamp.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/clocksettings.h"
#include "fbd/model/funcblocks.h"

#include <algorithm>
#include <climits>

namespace {

// A value clamped into a 16-bit register; *clamped tells whether it moved.
int Clamp16(long long v, bool* clamped)
{
    // A value already in range comes back unchanged and sets the flag to false; 40000 comes back
    // as 32767 with the flag true. Callers that don't need the flag pass nullptr.
    long long c = std::clamp<long long>(v, -32768, 32767);
    if (clamped) *clamped = c != v;
    return int(c);
}

// The prefix of an operand kind of the shift block (0 Q, 1 Y, 2 M, 3 N) and
// of the data-link block (0 I, 1 X, 2 Q, 3 Y, 4 M, 5 N).
const char* ShiftPrefix(int kind)
{
    static const char* const k[4] = {"Q", "Y", "M", "N"};
    return kind >= 0 && kind < 4 ? k[kind] : nullptr;
}
const char* LinkPrefix(int kind)
{
    // The numbering differs from the shift block's: Q is kind 0 there and kind 2 here, so a kind
    // must go to the table of its own block type. An unknown kind gives nullptr, and the callers
    // give up on it.
    static const char* const k[6] = {"I", "X", "Q", "Y", "M", "N"};
    return kind >= 0 && kind < 6 ? k[kind] : nullptr;
}

// The number is written as two upper-case hex digits, so operand 10 of Q becomes "Q0A" and operand
// 16 of M becomes "M10". Block lookups by name depend on this exact form.
CString OperandName(const char* prefix, int n)
{
    CString s;
    s.Format("%s%.2X", prefix, n);
    return s;
}

// A PWM block's mode 2 is the pulse train; mode 1 (and any other) is PWM.
bool IsPulseTrain(const CPWM* w)
{
    return w->m_nMode == 2;
}

} // namespace

// The tables count from 1, so the operand number is the index and entry 0 is never handed out. The
// result points straight into OperandImage: a write through it changes the image at once. An
// unknown prefix or a number outside the table gives nullptr, which callers test before using it.
int* CDiagramSimulation::ImageEntry(const CString& prefix, int n)
{
    Images& im = OperandImage;
    auto at = [n](int* table, int size) -> int* { return n >= 1 && n <= size ? table + n : nullptr; };
    if (prefix == "I") return at(im.I, IMAGE_I);
    if (prefix == "X") return at(im.X, IMAGE_X);
    if (prefix == "Q") return at(im.Q, IMAGE_Q);
    if (prefix == "Y") return at(im.Y, IMAGE_Y);
    if (prefix == "M") return at(im.M, IMAGE_M);
    if (prefix == "N") return at(im.N, IMAGE_N);
    if (prefix == "Z") return at(im.Z, IMAGE_Z);
    return nullptr;
}

// The first DR block with this number wins over the register table. Without such a block only the
// numbers DR_HIGH_FIRST to DR_HIGH_LAST have a stored value; the others read as 0.
int CDiagramSimulation::GetDrValue(int number) const
{
    for (const CItemBase* b : Diagram.m_BlockList.m_List) {
        const auto* d = b && b->m_nType == BT_DR ? dynamic_cast<const CDR*>(b) : nullptr;
        if (d && d->m_nNumber == number) return d->m_nCurValue;
    }
    if (number >= DR_HIGH_FIRST && number <= DR_HIGH_LAST) return Diagram.m_anRegister[number];
    return 0;
}

// ---- refresh of the function blocks' parameters

void CDiagramSimulation::RefreshFunctionInputs(int i, CItemBase* b)
{
    // Stores a wired value (not -1) after clamping.
    auto take = [&](int n, int lo, int hi, int& field, int digits = 6) {
        int v = PinValue(i, n, digits);
        // PinValue's -1 stands for no value, so the field then keeps what it had. Otherwise the
        // limit applies: 12000 on a pin limited to 9999 stores 9999.
        if (v != -1) field = Clamp(v, lo, hi);
    };
    // The limits apply to the raw count, before scaling. With scale 0.01 and limits 0 to 9999, a
    // raw 250 becomes 2.5 and the largest result is 99.99.
    auto takeScaled = [&](int n, int lo, int hi, double scale, float& field) {
        int v = PinValue(i, n, 4);
        if (v != -1) field = float(Clamp(v, lo, hi) * scale);
    };
    switch (b->m_nType) {
    case BT_PWM: {
        auto* w = static_cast<CPWM*>(b);
        // Both values go to the clamp without a test for -1, so a result below the range lands on
        // the lower limit: 1 for the period, 0 for the width.
        int period = Diagram.GetInputValue(b->m_strName, 6, 6);
        int width = Diagram.GetInputValue(b->m_strName, 5, 6);
        // PWM mode: a period of 1..32767 ms; pulse train: a frequency of 1..1000.
        if (IsPulseTrain(w)) {
            // In pulse train mode the two fields change meaning: the period field carries the
            // frequency and the width field the number of pulses. EvaluatePwm reads them back that
            // way.
            w->m_nCurPeriod = Clamp(period, 1, 1000);
            w->m_nCurWidth = Clamp(width, 0, 32767);
        } else {
            w->m_nCurWidth = Clamp(width, 0, 32767);
            w->m_nCurPeriod = Clamp(period, 1, 32767);
        }
        w->m_nPrevEntry = w->m_nEntry; // the stage shown on the block
        break;
    }
    case BT_TIMER: {
        auto* t = static_cast<CTimer*>(b);
        // The time base sets the unit of one count: a raw 1234 is 12.34 with base 0, 123.4 with
        // base 1 and 1234 with any other base.
        auto scale = [](int base) { return base == 0 ? 0.01 : base == 1 ? 0.1 : 1.0; };
        const int mode = t->m_nMode;
        // The mode decides which pin carries the first preset: pin 2 for modes 0, 4, 6 and 7, pin
        // 3 for modes 1, 2, 3 and 5. Mode 6 uses both pins, and its second preset has a time base
        // of its own.
        if (mode == 0 || mode == 4 || mode == 7 || mode == 6) takeScaled(2, 0, 9999, scale(t->m_nTimeBase1), t->m_fPreset1);
        if (mode == 1 || mode == 2 || mode == 3 || mode == 5)
            takeScaled(3, 0, 9999, scale(t->m_nTimeBase1), t->m_fPreset1);
        if (mode == 6) takeScaled(3, 0, 9999, scale(t->m_nTimeBase2), t->m_fPreset2);
        // The copy is made whether or not a pin delivered a value, so a preset without a wire
        // reaches the active field too.
        t->m_fActivePreset1 = t->m_fPreset1;
        if (mode == 6) t->m_fActivePreset2 = t->m_fPreset2;
        break;
    }
    case BT_COUNTER: {
        auto* c = static_cast<CCounter*>(b);
        // Pin 4 is the upper limit in mode 7 and the preset in the other modes, so the mode must
        // be known before the pin is read.
        if (c->m_nMode == 7) {
            takeScaled(3, 0, 9999, 0.01, c->m_fFixedTime);
            take(4, 0, 999999, c->m_nUpper);
            take(5, 0, 999999, c->m_nLower);
            c->m_fActiveFixedTime = c->m_fFixedTime;
            c->m_nActiveUpper = c->m_nUpper;
            c->m_nActiveLower = c->m_nLower;
        } else {
            take(4, 0, 999999, c->m_nPreset);
            c->m_nActivePreset = c->m_nPreset;
        }
        break;
    }
    case BT_RTC: {
        TakeClockSettingsInForce(static_cast<CRTC*>(b));
        break;
    }
    case BT_COMPARE: {
        auto* g = static_cast<CAnalogCompare*>(b);
        // Modes 0 to 2 compare two values and take the reference from pin 4. The other modes have
        // one value, and their reference moves to pin 3.
        if (g->m_nMode <= 2) {
            takeScaled(4, 0, 9999, 0.01, g->m_fRefValue);
            takeScaled(2, 0, 9999, 0.01, g->m_fCurValue1);
            takeScaled(3, 0, 9999, 0.01, g->m_fCurValue2);
        } else {
            takeScaled(3, 0, 9999, 0.01, g->m_fRefValue);
            takeScaled(2, 0, 9999, 0.01, g->m_fCurValue1);
        }
        g->m_fEffectiveRef = g->m_fRefValue;
        break;
    }
    case BT_AQ: {
        auto* q = static_cast<CAQ*>(b);
        const int ch = SimLastTwoDecimal(b->m_strName);
        // The channel comes from the block's name, so it is checked before it indexes the range
        // table. Range codes 1 and 3 cap a wired value at 500 instead of 1000.
        const bool narrow = ch >= 1 && ch <= CDiagramModel::AQ_CHANNELS && (Diagram.m_anAQRange[ch] == 1 || Diagram.m_anAQRange[ch] == 3);
        int v = PinValue(i, 1);
        if (v != -1) {
            // The wired value also replaces the constant, so when the pin later gives -1 the
            // output stays at the last wired value. Only the upper limit is applied here; a
            // negative value is cut to 0 below, in the output alone.
            v = std::min(v, narrow ? 500 : 1000);
            q->m_nOutputValue = q->m_nConstant = v;
        } else {
            q->m_nOutputValue = q->m_nConstant;
        }
        if (q->m_nOutputValue < 0) q->m_nOutputValue = 0;
        if (ch >= 1 && ch <= CDiagramModel::AQ_CHANNELS) {
            Diagram.m_anAQOutput[ch] = q->m_nOutputValue;
            // Scales 0 to 1000 onto 0 to 4095, so 500 gives 2047. The multiplication must come
            // first: dividing first would turn every value below 1000 into 0.
            Diagram.m_anAQRaw[ch] = q->m_nOutputValue * 4095 / 1000;
        }
        break;
    }
    case BT_DR: {
        // The register the marker encoding writes into. A driven preset pin
        // (2) becomes the block's preset as it comes, unlimited: the block's
        // text and the panel show it, the evaluation limits it.
        m_pEncodeDr = b;
        // The connection and its source block are checked instead of testing for -1, so a driven
        // -1 is stored as a real preset. Each DR refreshed replaces m_pEncodeDr, so the last one
        // refreshed receives the marker encoding.
        const int pin = InputPin(i, 2);
        if (InputConnected(i, 2) && SourceBlockOf(pin) >= 0)
            static_cast<CDR*>(b)->m_nPreset = PinValue(i, 2);
        break;
    }
    case BT_AS: {
        auto* a = static_cast<CAS*>(b);
        take(2, -32768, 32767, a->m_nValue1);
        take(3, -32768, 32767, a->m_nValue2);
        take(4, -32768, 32767, a->m_nValue3);
        break;
    }
    case BT_MD: {
        auto* m = static_cast<CMD*>(b);
        take(2, -32768, 32767, m->m_nValue1);
        take(3, -32768, 32767, m->m_nValue2);
        take(4, -32768, 32767, m->m_nValue3);
        break;
    }
    case BT_PID: {
        auto* p = static_cast<CPID*>(b);
        take(2, -32768, 32767, p->m_nSV);
        take(3, -32768, 32767, p->m_nPV);
        take(4, 0, 9999, p->m_nTs);
        take(5, 0, 9999, p->m_nKp);
        take(6, 0, 9999, p->m_nTi);
        take(7, 0, 9999, p->m_nTd);
        break;
    }
    case BT_MX: {
        auto* x = static_cast<CMX*>(b);
        // Pins 1 to 3 are the enable and the two selects, which EvaluateFunction reads; the four
        // values to choose from start at pin 4.
        take(4, -32768, 32767, x->m_nValue1);
        take(5, -32768, 32767, x->m_nValue2);
        take(6, -32768, 32767, x->m_nValue3);
        take(7, -32768, 32767, x->m_nValue4);
        break;
    }
    case BT_AR: {
        auto* r = static_cast<CAR*>(b);
        take(4, -10000, 20000, r->m_nLevel1);
        take(5, -10000, 20000, r->m_nLevel2);
        take(6, -10000, 20000, r->m_nMaxLevel);
        take(7, 0, 20000, r->m_nStartLevel);
        take(8, 0, 10000, r->m_nRate);
        takeScaled(9, 0, 1000, 0.01, r->m_fGain);
        take(10, -10000, 10000, r->m_nOffset);
        break;
    }
    case BT_MU: {
        auto* u = static_cast<CMU*>(b);
        // Address register 0 means there is none, and the block's fixed address is used. Otherwise
        // the address is the current value of that DR, as is the data.
        u->m_nCurAddress = u->m_nAddressReg != 0 ? GetDrValue(u->m_nAddressReg) : u->m_nAddress;
        u->m_nCurData = GetDrValue(u->m_nDataReg);
        break;
    }
    default:
        break;
    }
}

// ---- evaluation

int CDiagramSimulation::EvaluateCompare(int i, CAnalogCompare* g)
{
    // Unconnected value pins fall back to the block's constants. This comes before the enable
    // test, so a disabled block shows the constants as well.
    const int mode = g->m_nMode;
    if (mode <= 2) {
        if (!InputConnected(i, 2)) g->m_fCurValue1 = g->m_fAxConst;
        if (!InputConnected(i, 3)) g->m_fCurValue2 = g->m_fAyConst;
    } else if (!InputConnected(i, 2)) {
        g->m_fCurValue1 = g->m_fAxConst;
    }
    // An unconnected enable counts as off, so such a block gives 0.
    if (!InputConnected(i, 1) || ReadInput(i, 1, 0, false) == 0) return 0;
    // Only modes 0 to 2 have an Ay; mode 5 compares as mode 0 with Ay 0,
    // whatever Ay the block showed in a mode it had before.
    const double ax = g->m_fCurValue1, ay = mode <= 2 ? g->m_fCurValue2 : 0.0, ref = g->m_fEffectiveRef, e = 0.00001;
    // The values are decimals held as floats, so e lets equal values pass as equal. Mode 0 with Ay
    // 5.00 and reference 0.50 accepts Ax from 4.50 to 5.50, both ends included; 5.51 gives 0.
    switch (mode) {
    case 0:
    case 5: return ay - ref - e <= ax && ax <= ay + ref + e ? 1 : 0;
    case 1: return ax <= ay + e ? 1 : 0;
    case 2: return ax >= ay - e ? 1 : 0;
    case 3: return ax <= ref + e ? 1 : 0;
    case 4: return ax >= ref - e ? 1 : 0;
    case 6: return ref - e < ax && ax < ref + e ? 1 : 0;
    case 7: return ax < ref - e || ax > ref + e ? 1 : 0;
    default: return 0;
    }
}

// Updates the block only: callers write OperandImage themselves. The old output moves to
// m_nPrevOutput before it is overwritten. With hold set, the next Scan keeps that previous output
// across its refresh and then clears the mark. A name without a block is ignored.
void CDiagramSimulation::WriteOperandBlock(const CString& name, int value, BOOL hold)
{
    int k = FindSimBlock(name);
    if (k < 0) return;
    CItemBase* b = Diagram.m_BlockList.GetAt(k);
    if (hold) b->m_bHold = 1;
    b->m_nPrevOutput = b->m_nOutput;
    b->m_nOutput = value;
}

int CDiagramSimulation::EvaluatePwm(int i, CPWM* w)
{
    int n = w->m_strName.IsEmpty() ? 0 : w->m_strName[w->m_strName.GetLength() - 1] - '0';
    if (n != 1 && n != 2) return 0; // only P01 and P02 have a time base and an output
    int ep = 0;
    // ep receives the pin's level before this one, and comparing the two gives the edges that
    // start and stop the time base.
    const int E = ReadInput(i, 1, 0, true, &ep, 0);
    const bool rise = ep == 0 && E != 0, fall = ep != 0 && E == 0;
    const bool train = IsPulseTrain(w);
    // A pulse train uses Q01 and the first PWM timer whichever block runs it. In PWM mode block 2
    // uses Q02 and the timer after the first.
    const int out = train ? 1 : n;
    const UINT timer = train ? UINT(TIMER_PWM1) : UINT(TIMER_PWM1 + n - 1);

    if (E == 0) {
        if (fall) {
            SimKillTimer(timer);
            if (train) PtoPulsesReported = 0;
        }
        // A disabled PWM switches its output off.
        WriteOperandBlock(OperandName("Q", out), 0, FALSE);
        OperandImage.Q[out] = 0;
        return 0;
    }
    if (!train) {
        // Pins 2 to 4 form a binary number from 0 to 7: pins 2 and 4 on give 1 + 4 = 5. Period and
        // width were fetched in the refresh, so a new number does not alter them in this
        // evaluation.
        w->m_nEntry = (ReadInput(i, 2, 0, true) != 0) + 2 * (ReadInput(i, 3, 0, true) != 0) + 4 * (ReadInput(i, 4, 0, true) != 0);
        if (rise) {
            PwmTime[n] = 0;
            SimSetTimer(timer, SCAN_MS);
        }
        const int period = w->m_nCurPeriod, width = w->m_nCurWidth;
        // Seconds become whole milliseconds. The added 0.1 keeps a float just under the number
        // from being cut down: 1199.99 counts as 1200, not 1199.
        const int t = int(PwmTime[n] * 1000.0f + 0.1f);
        int result;
        // With period 1000 and width 300 the output is on at 0 ms, off at 400 and 800, and at 1200
        // the period is over: the output goes on and the time restarts at 0.
        if (period > width) {
            if (t < width) result = 1;
            else if (t <= period) result = 0;
            else {
                result = 1;
                PwmTime[n] = 0;
            }
        } else {
            // A width that fills the period keeps the output on. The time still restarts, so it
            // doesn't grow without end.
            result = 1;
            if (t >= period) PwmTime[n] = 0;
        }
        WriteOperandBlock(OperandName("Q", n), result, FALSE);
        OperandImage.Q[n] = result;
        return result;
    }
    // Pulse train on PWM 1's time and Q01: period = frequency, width = pulses.
    if (rise) {
        PtoPulseCount = 0;
        PwmTime[1] = 0;
        SimSetTimer(TIMER_PWM1, SCAN_MS);
    }
    // Until the first timer tick no time has passed, so there is nothing to count and Q01 is left
    // alone.
    if (PwmTime[1] <= 0.0f) return 1;
    const int frequency = w->m_nCurPeriod, count = w->m_nCurWidth;
    // Frequency times seconds is the total since the start: 100 over 0.4 s makes 40 pulses, capped
    // at 30 if the count is 30. A count of 0 sets no cap.
    long long pulses = (long long)(double(frequency) * double(PwmTime[1]));
    if (count > 0) pulses = std::min<long long>(pulses, count);
    // Only the pulses since the last evaluation are added: with a total of 80 and 40 already
    // reported, the register grows by 40. Adding the total each time would count pulses twice. The
    // register stops at 32767.
    Diagram.m_anRegister[DR_HIGH_FIRST] = Clamp16((long long)Diagram.m_anRegister[DR_HIGH_FIRST] + pulses - PtoPulsesReported, nullptr);
    PtoPulsesReported = int(pulses);
    int q = 0;
    // Q01 changes at most once per evaluation, and a pulse is counted when it goes on. Starting
    // from off, a count of 3 gives 1, 0, 1, 0, 1, 0 and then stays off.
    if (PtoPulseCount < count) {
        q = OperandImage.Q[1] == 0 ? 1 : 0;
        if (q) ++PtoPulseCount;
    }
    WriteOperandBlock("Q01", q, FALSE);
    OperandImage.Q[1] = q;
    // The block's own output says that the train is enabled; the pulses appear on Q01 only.
    return 1;
}

int CDiagramSimulation::EvaluateFunction(int i, CItemBase* b)
{
    switch (b->m_nType) {
    case BT_SHIFT: {
        auto* s = static_cast<CShift*>(b);
        int sp = 1;
        const int E = ReadInput(i, 1, 0, true);
        const int S = ReadInput(i, 2, 0, true, &sp, 1);
        if (E == 0) {
            ShiftPosition = 1;
            return 0;
        }
        // A rising edge of S moves one place on and wraps at the end: with a count of 4 the
        // positions run 1, 2, 3, 4, 1. Switching E off returns to position 1.
        if (sp == 0 && S != 0) ShiftPosition = ShiftPosition >= s->m_nCount ? 1 : ShiftPosition + 1;
        return 1;
    }
    case BT_DR: {
        auto* d = static_cast<CDR*>(b);
        if (InputConnected(i, 1) && ReadInput(i, 1, 0, false) != 0) {
            // The preset, taken from the preset pin when it is driven.
            long long v = d->m_nPreset;
            // The sign setting picks the range: 40000 stays 40000 with setting 0 and becomes 32767
            // with setting 1. Any other setting leaves the preset unlimited.
            if (Diagram.m_nRegisterSign == 0) v = std::clamp<long long>(v, 0, 65535);
            else if (Diagram.m_nRegisterSign == 1) v = std::clamp<long long>(v, -32768, 32767);
            d->m_nCurValue = int(v);
            return 1;
        }
        // While disabled, a high register follows the register table, which a pulse train also
        // writes; a DR with another number keeps its last value.
        if (d->m_nNumber >= DR_HIGH_FIRST && d->m_nNumber <= DR_HIGH_LAST) d->m_nCurValue = Diagram.m_anRegister[d->m_nNumber];
        return 0;
    }
    case BT_AS: {
        auto* a = static_cast<CAS*>(b);
        if (!InputConnected(i, 1) || ReadInput(i, 1, 0, false) == 0) return 0;
        // Operands loaded from a file may lie outside the register range.
        long long x = (long long)Clamp16(a->m_nValue1, nullptr) + Clamp16(a->m_nValue2, nullptr) - Clamp16(a->m_nValue3, nullptr);
        // The block's output is the overflow flag: 30000 + 10000 - 0 stores 32767 and gives 1. A
        // disabled block gives 0 and keeps its last value.
        bool clamped = false;
        a->m_nCurrent = Clamp16(x, &clamped);
        return clamped ? 1 : 0;
    }
    case BT_MD: {
        auto* m = static_cast<CMD*>(b);
        if (!InputConnected(i, 1) || ReadInput(i, 1, 0, false) == 0) return 0;
        const long long v1 = Clamp16(m->m_nValue1, nullptr), v2 = Clamp16(m->m_nValue2, nullptr),
                        v3 = Clamp16(m->m_nValue3, nullptr);
        if (v3 == 0) return 1; // division by zero: error, the value stays
        bool clamped = false;
        // Multiplying before dividing keeps the precision: 3 * 7 / 2 gives 10, the fraction cut
        // off, where dividing first would give 7. An overflowing quotient is clamped and reported
        // as 1.
        m->m_nCurValue = Clamp16(v2 * v1 / v3, &clamped);
        return clamped ? 1 : 0;
    }
    case BT_MX: {
        auto* x = static_cast<CMX*>(b);
        const int E = ReadInput(i, 1, 0, false);
        // Unlike AS and MD, a disabled MX drops its value to 0.
        if (E == 0) {
            x->m_nCurValue = 0;
            return 0;
        }
        const int s1 = ReadInput(i, 2, 0, false), s2 = ReadInput(i, 3, 0, false);
        // The first select is the high bit: s1 = 1 with s2 = 0 picks value 3, and both on pick
        // value 4.
        x->m_nCurValue = s1 == 0 ? (s2 == 0 ? x->m_nValue1 : x->m_nValue2) : (s2 == 0 ? x->m_nValue3 : x->m_nValue4);
        return 1;
    }
    case BT_PID: {
        auto* p = static_cast<CPID*>(b);
        int prev = 0;
        const int E = ReadInput(i, 1, 0, true, &prev, 0);
        int result = 0;
        p->PidStep(E, prev, &result);
        return result;
    }
    case BT_AR: {
        auto* r = static_cast<CAR*>(b);
        int p1 = 0, p3 = 0;
        const int v1 = ReadInput(i, 1, 0, true, &p1, 0);
        const int v2 = ReadInput(i, 2, 0, true);
        const int v3 = ReadInput(i, 3, 0, true, &p3, 0);
        r->RampStep(v1, v2, v3, p1, p3);
        return r->m_nOutput;
    }
    default:
        return 0;
    }
}

// ---- shift drive and data links

void CDiagramSimulation::DriveShiftOperands()
{
    // The first shift block in the list is the only one that drives operands. s stays null unless
    // the loop stopped on a match.
    CShift* s = nullptr;
    for (CItemBase* b : Diagram.m_BlockList.m_List)
        if (b && b->m_nType == BT_SHIFT && (s = dynamic_cast<CShift*>(b)) != nullptr) break;
    if (!s || s->m_nOutput == 0) return;
    const char* prefix = ShiftPrefix(s->m_nTarget);
    if (!prefix) return;
    // The count is limited so that an extreme stored number can't make the loop run on; numbers
    // outside a table are then skipped by ImageEntry.
    const int f = s->m_nStart, c = std::clamp(s->m_nCount, 0, int(IMAGE_M));
    for (int k = f; k < f + c; ++k) {
        // One operand of the run is on, the others are written off. With start 5 and position 2 it
        // is operand 6. Position 0, as after a stop, selects none.
        const int on = k == ShiftPosition + f - 1 ? 1 : 0;
        if (int* e = ImageEntry(prefix, k)) *e = on;
        WriteOperandBlock(OperandName(prefix, k), on, TRUE);
    }
}

void CDiagramSimulation::ExchangeDataLinks()
{
    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        auto* l = b && b->m_nType == BT_LINK ? dynamic_cast<CLink*>(b) : nullptr;
        // A link block whose output is off exchanges nothing, so its operands and link bits keep
        // their last values.
        if (!l || l->m_nOutput == 0) continue;
        // The first mode tells the direction: a block whose first bit
        // follows the station number sends this relay's operands, a block
        // with a chosen first bit receives another station's.
        if (l->m_nStartMode == 0)
            OperandsToLinkBits(l->m_nMemStart, l->m_nKind, l->m_nFirst, l->m_nBits);
        else if (l->m_nStartMode == 1 && !SimOnline())
            LinkBitsToOperands(l->m_nMemStart, l->m_nKind, l->m_nFirst, l->m_nBits);
    }
}

// Operand first + k goes to bit firstBit + k: with 10, 3 and a count of 4, operands 3 to 6 fill
// bits 10 to 13. Bits outside 1 to LINK_BITS are skipped, and an operand without an image entry is
// sent as 0.
void CDiagramSimulation::OperandsToLinkBits(int firstBit, int kind, int first, int count)
{
    const char* prefix = LinkPrefix(kind);
    if (!prefix) return;
    for (int k = 0; k < count; ++k) {
        const int bit = firstBit + k;
        if (bit < 1 || bit > LINK_BITS) continue;
        const int* e = ImageEntry(prefix, first + k);
        DataLinkBits[bit] = e ? *e : 0;
    }
}

// The reverse of OperandsToLinkBits, but a bit outside the range isn't skipped: it reads as 0 and
// switches its operand off. The blocks are written with hold, so the next refresh keeps their
// previous output.
void CDiagramSimulation::LinkBitsToOperands(int firstBit, int kind, int first, int count)
{
    const char* prefix = LinkPrefix(kind);
    if (!prefix) return;
    for (int k = 0; k < count; ++k) {
        const int bit = firstBit + k;
        const int v = bit >= 1 && bit <= LINK_BITS ? DataLinkBits[bit] : 0;
        WriteOperandBlock(OperandName(prefix, first + k), v, TRUE);
        if (int* e = ImageEntry(prefix, first + k)) *e = v;
    }
}

// The monitoring poll of a relay with firmware above 2.5: one poll per
// worker thread reads the run state, the on/off states of the operand groups
// and of the function blocks, the current values of analog inputs, timers,
// counters and the analog function blocks, and stores them into the blocks
// and the monitor's tables. The worker holds the diagram lock over the whole
// poll (the painter and every change of the diagram take the same lock), and
// never waits for the user interface: it only posts to it.
#include "fbd/transfer/diagrammonitor.h"
#include "link/framehead.h"
#include "fbd/transfer/monitorwalk.h"

#include "fbd/sim/diagramsim.h"
#include "link/linkview.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "link/linkglobals.h"
#include "link/linkui.h"
#include "fbd/transfer/monitorshared.h"
#include "shell/modelcatalog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

using namespace monitorshared;

} // namespace

void CDiagramMonitor::FormatHexDigits(int value, char* dest, int width)
{
    unsigned v = unsigned(value);
    for (int i = width - 1; i >= 0; --i) {
        dest[i] = CModuleProtocol::NibbleToHex(v & 0xF);
        v >>= 4;
    }
}

CDiagramMonitor::MonitorPwmSetting CDiagramMonitor::DecodePwmSetting(const BYTE* r, int result)
{
    MonitorPwmSetting s;
    // The step the relay uses: '0' and '1' both give the first.
    // A digit beyond the eighth step names none and is not taken.
    const BYTE step = r[PWM_SETTING_STEP];
    if (result != TRANSACT_FAILED && step >= '0' && step <= '8')
        s.step = step == '0' ? 0 : step - '1';
    if (r[PWM_SETTING_SHORT_ETX] == ETX) {
        // Short form: two values of four digits, in channel order.
        s.value1 = Field(r, PWM_SETTING_VALUES, 4);
        s.value2 = Field(r, PWM_SETTING_VALUES + 4, 4);
    } else {
        // Long form: two values of five digits, the second value first.
        s.value2 = Field(r, PWM_SETTING_VALUES, 5);
        s.value1 = Field(r, PWM_SETTING_VALUES + 5, 5);
    }
    return s;
}

namespace {

int NewerGroupIndex(char letter)
{
    const int slot = GroupSlot(letter);
    return slot >= 0 ? kGroups[slot].index : 0;
}

const StatePoll kNewerStates = {
    true, 119, 71, 1000, false, &NewerGroupIndex, true, 63,
    &CDiagramMonitor::PollMonitorValues, &CDiagramMonitor::UpdateInputDrivenValues,
};

} // namespace

void CDiagramMonitor::PollMonitorStates() { PollStates(*this, Sim, Link, Protocol, kNewerStates); }

void PollStates(CDiagramMonitor& m, CDiagramSimulation& Sim, CLinkView& Link, CModuleProtocol& Protocol,
                const StatePoll& g)
{
    CDiagramModel& Diagram = Sim.Diagram;
    auto lock = Diagram.LockDiagram();
    BYTE f[64];
    BYTE r[256];

    // 1. The run state: a stopped relay ends online mode without "ST" (the
    // older relay: leaving it still sends the stop frame).
    if (!ReadRunState(Protocol, f, r))
        return;
    if (r[FRAME_DATA] == '0') {
        if (g.stopMarksLinkLost)
            Link.SetLinkLost(1);
        LinkUi().PostMainMessage(WM_STOP_MONITOR, 0, 0);
        return;
    }

    // 2. The function blocks' outputs: 65 hex digits (the older relay 25),
    // four blocks each.
    int blockStates[1000] = {};
    BuildRequest(f, "CRBFF", g.blockStatesIndex);
    std::memset(r, 0, sizeof r);
    if (Protocol.Transact(f, g.blockStatesIndex, r) == TRANSACT_FAILED)
        return;
    for (int i = 7, n = 0; i <= g.blockDigitsLast; ++i) {
        const BYTE d = r[i];
        if (!IsUpperHexDigit(d))
            continue;
        const int v = HexDigitValue(d);
        for (int bit = 0; bit < 4; ++bit)
            blockStates[4 * n + bit] = (v >> bit) & 1;
        ++n;
    }

    // 3. The operand groups, each into its reply buffer.
    const CModelType* model = m.CurrentModel ? m.CurrentModel() : nullptr;
    CDiagramMonitor::MonitorPwmSetting pwm[2]; // both channels start from 0 in every poll
    int pwmSetting = 0;       // the older relay's one setting
    auto readGroup = [&](char letter) {
        const int slot = GroupSlot(letter);
        const char command[] = {'C', 'R', letter, 'F', 'F', 0};
        const int index = g.groupIndex(letter);
        BuildRequest(f, command, index);
        BYTE* buffer = m.MonitorReplyBuffers[slot];
        std::memset(buffer, 0, 256);
        return Protocol.Transact(f, index, buffer) != TRANSACT_FAILED;
    };
    for (char letter : {'I', 'Q', 'M', 'N', 'H', 'X'})
        if (!readGroup(letter))
            return;
    if (CompareFirmware(FirmwareTextValue(Link.FirmwareText()), 1.65) > 0) {
        if (!readGroup('Z'))
            return;
    } else {
        std::memset(m.MonitorReplyBuffers[GroupSlot('Z')], '0', 40);
    }
    if (!readGroup('Y'))
        return;
    if (model && model->L > 0 && !readGroup('L'))
        return;
    if (model && model->Shift > 0 && !readGroup('S'))
        return;
    if (model && model->Pwm > 0) {
        if (!readGroup('P'))
            return;
        if (g.pwmTwoChannels) {
            // The two PWM channels' settings; their failure does not end the poll.
            for (int ch = 0; ch < 2; ++ch) {
                BuildRequest(f, ch == 0 ? "BRP01" : "BRP02", 63);
                std::memset(r, 0, sizeof r);
                pwm[ch] = CDiagramMonitor::DecodePwmSetting(r, Protocol.Transact(f, MCI_READ_PWM, r));
            }
        } else {
            // The one PWM setting, then the P group once more.
            BuildRequest(f, "BRP01", MCI_READ_PWM);
            std::memset(r, 0, sizeof r);
            if (Protocol.Transact(f, MCI_READ_PWM, r) != TRANSACT_FAILED && r[FRAME_DATA] >= '0' && r[FRAME_DATA] <= '8')
                pwmSetting = r[FRAME_DATA] - '1'; // '0': none (-1)
            if (!readGroup('P'))
                return;
        }
    }

    // 4. Every block's current output.
    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        if (!b)
            continue;
        const int slot = GroupSlotOfType(b->m_nType);
        if (slot >= 0) {
            const UINT n = LabelToNumber(b->m_strName);
            if (n >= 1 && n <= 240)
                b->m_nOutput = m.MonitorReplyBuffers[slot][MONITOR_STATES - 1 + n] - '0';
            // A PWM block shows the relay's setting of its channel: number 1
            // the first, any other the second (the older relay: its one setting).
            if (auto* p = b->m_nType == BT_PWM ? dynamic_cast<CPWM*>(b) : nullptr) {
                if (g.pwmTwoChannels) {
                    const CDiagramMonitor::MonitorPwmSetting& s = pwm[n == 1 ? 0 : 1];
                    p->m_nEntry = s.step;
                    p->m_nPwmValue1 = s.value1;
                    p->m_nPwmValue2 = s.value2;
                } else {
                    p->m_nReserved = pwmSetting;
                }
            }
        } else if (b->m_nType == BT_HIGH) {
            b->m_nOutput = 1;
        } else if (b->m_nType == BT_LOW) {
            b->m_nOutput = 0;
        } else if (b->m_strName.GetLength() > 0 && b->m_strName[0] == 'B') {
            const int n = std::atoi(b->m_strName.GetString() + 1);
            if (n >= 0 && n < g.blockCount)
                b->m_nOutput = blockStates[n];
            else if (g.offBeyondStates)
                b->m_nOutput = 0;
        }
    }

    // 5. The operand image the front panel and the switch panel read.
    auto copyStates = [&](char letter, int* table, int count) {
        const BYTE* buffer = m.MonitorReplyBuffers[GroupSlot(letter)];
        for (int k = 1; k <= count; ++k)
            table[k] = buffer[MONITOR_STATES - 1 + k] - '0';
    };
    copyStates('Q', Sim.OperandImage.Q, 8);
    copyStates('I', Sim.OperandImage.I, 12);
    copyStates('X', Sim.OperandImage.X, 12);
    copyStates('Y', Sim.OperandImage.Y, 12);
    copyStates('Z', Sim.OperandImage.Z, 4);
    copyStates('M', Sim.OperandImage.M, g.markerStates);
    copyStates('N', Sim.OperandImage.N, g.markerStates);

    // 6. Values, then the parameters wired to analog sources (the older
    // relay: or read from its program).
    (m.*g.pollValues)();
    (m.*g.updateInputDriven)();

    // 7. The UI thread shows the poll (the worker touches no window).
    if (m.PostPolled)
        m.PostPolled();
}

namespace {

void TwoHexDigits(int number, char* two) { CDiagramMonitor::FormatHexDigits(number, two, 2); }

const ValuePoll kNewerValues = {&TwoHexDigits, 126, 126, 11, 127, 128, 10, 18, 10, 14};

} // namespace

bool ReadRunState(CModuleProtocol& Protocol, BYTE* f, BYTE* r)
{
    Protocol.BuildReadStatusFrame(f);
    std::memset(r, 0, 256);
    return Protocol.Transact(f, MCI_READ_STATUS, r) != TRANSACT_FAILED;
}

bool ReadAnalogInputs(CDiagramModel& Diagram, CModuleProtocol& Protocol, BYTE* f, BYTE* r)
{
    // Hundredths in four digits each.
    BuildRequest(f, "BRG01", MCI_READ_COMPARATORS);
    std::memset(r, 0, 256);
    if (Protocol.Transact(f, MCI_READ_COMPARATORS, r) == TRANSACT_FAILED)
        return false;
    // The relay's values are both the inputs shown and the values its scan
    // took: the blocks wired from an analog input or a V block show them.
    for (int k = 1; k <= 8; ++k)
        Diagram.m_afAnalogInput[k] = Diagram.m_afAi[k] = float(Field(r, 7 + 4 * (k - 1), 4)) * 0.01f;
    return true;
}

bool PollCommonValue(CDiagramModel& Diagram, CModuleProtocol& Protocol, const ValuePoll& g, CItemBase* b, BYTE* f,
                     BYTE* r)
{
    // A "BR" value read: 0 ends the step, 11 (no valid reply) skips the block.
    auto readValue = [&](const char* letters, int number, int index) {
        char command[8] = {letters[0], letters[1], letters[2], 0, 0, 0};
        g.numberDigits(number, command + 3);
        BuildRequest(f, command, index);
        std::memset(r, 0, 256);
        return Protocol.Transact(f, index, r);
    };
    switch (b->m_nType) {
    case BT_AINPUT:
        if (auto* a = dynamic_cast<CAinput*>(b))
            a->m_fValue = Diagram.m_afAnalogInput[LastDigit(b->m_strName)];
        break;
    case BT_V:
        if (auto* v = dynamic_cast<CV*>(b))
            v->m_fValue = Diagram.m_afV[LastDigit(b->m_strName)];
        break;
    case BT_TIMER:
        if (auto* t = dynamic_cast<CTimer*>(b)) {
            int res = readValue("BRT", t->m_nNumber1, g.timerIndex1);
            if (res == TRANSACT_FAILED)
                return false;
            if (res == TRANSACT_RAW_ONLINE)
                break;
            t->m_fCurrent1 = float(Field(r, g.timerField, 4)) * TimeScale(t->m_nTimeBase1);
            if (t->m_nMode == 6) {
                res = readValue("BRT", t->m_nNumber2, g.timerIndex2);
                if (res == TRANSACT_FAILED)
                    return false;
                if (res != TRANSACT_RAW_ONLINE)
                    t->m_fCurrent2 = float(Field(r, g.timerField, 4)) * TimeScale(t->m_nTimeBase2);
            }
        }
        break;
    case BT_COUNTER:
        if (auto* c = dynamic_cast<CCounter*>(b)) {
            const int res = readValue("BRC", c->m_nNumber, c->m_nMode == 7 ? g.fixedTimeCounterIndex : g.counterIndex);
            if (res == TRANSACT_FAILED)
                return false;
            if (res == TRANSACT_RAW_ONLINE)
                break;
            if (c->m_nMode == 7)
                c->m_fCurrentFixedTime = float(Field(r, g.fixedTimeField, 4)) * 0.01f;
            const BYTE* etx = static_cast<const BYTE*>(std::memchr(r, ETX, 20));
            c->m_nCurrent = etx && etx - r == g.counterShortEtx ? Field(r, g.counterShortField, 6)
                                                                : Field(r, g.counterLongField, 6);
        }
        break;
    default:
        break;
    }
    return true;
}

bool PollFirstValues(CDiagramModel& Diagram, CModuleProtocol& Protocol, const ValuePoll& g, BYTE* f, BYTE* r,
                     const std::function<void(CItemBase*)>& other)
{
    if (!ReadAnalogInputs(Diagram, Protocol, f, r))
        return false;
    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        if (!b)
            continue;
        switch (b->m_nType) {
        case BT_AINPUT:
        case BT_V:
        case BT_TIMER:
        case BT_COUNTER:
            if (!PollCommonValue(Diagram, Protocol, g, b, f, r))
                return false;
            break;
        default:
            other(b);
            break;
        }
    }
    return true;
}

bool WiredSetValues::Missing() const
{
    for (int k = 0; k < count; ++k)
        if (v[k] == -1)
            return true;
    return false;
}

WiredSetValues WiredTimerValues(const CDiagramModel& Diagram, const CTimer& t)
{
    WiredSetValues w;
    const int m = t.m_nMode;
    if (m >= 7)
        return w;
    if (m == 6) {
        w.count = 2;
        w.v[0] = Diagram.GetInputValue(t.m_strName, 2, 4);
        w.v[1] = Diagram.GetInputValue(t.m_strName, 3, 4);
    } else {
        w.count = 1;
        w.v[0] = Diagram.GetInputValue(t.m_strName, m == 0 || m == 4 ? 2 : 3, 4);
    }
    return w;
}

WiredSetValues WiredCounterValues(const CDiagramModel& Diagram, const CCounter& c)
{
    WiredSetValues w;
    if (c.m_nMode == 7) {
        w.count = 3;
        w.v[0] = Diagram.GetInputValue(c.m_strName, 3, 4);
        w.v[1] = Diagram.GetInputValue(c.m_strName, 4, 6);
        w.v[2] = Diagram.GetInputValue(c.m_strName, 5, 6);
    } else {
        w.count = 1;
        w.v[0] = Diagram.GetInputValue(c.m_strName, 4, 6);
    }
    return w;
}

void UpdateEachBlock(CDiagramModel& Diagram, CModuleProtocol& Protocol, BYTE* f, BYTE* r,
                     const std::function<bool(CItemBase*)>& update,
                     const std::function<void(const BYTE* reply)>& status)
{
    auto lock = Diagram.LockDiagram();
    if (!ReadRunState(Protocol, f, r))
        return;
    if (status)
        status(r);
    for (CItemBase* b : Diagram.m_BlockList.m_List)
        if (b && !update(b))
            return;
}

void CDiagramMonitor::PollMonitorValues()
{
    auto lock = Diagram.LockDiagram();
    BYTE f[64];
    BYTE r[256];

    // 1. Analog inputs 1 to 8; 2. first pass: analog inputs, V, timers,
    // counters, analog comparators.
    bool haveAt = false, haveAq = false, pidLow = false, pidHigh = false, arLow = false, arHigh = false;
    const bool polled = PollFirstValues(Diagram, Protocol, kNewerValues, f, r, [&](CItemBase* b) {
        switch (b->m_nType) {
        case BT_COMPARE:
            if (auto* g = dynamic_cast<CAnalogCompare*>(b)) {
                const int m = g->m_nMode;
                if (m == 0 || m == 1 || m == 2 || m == 5) {
                    g->m_fCurValue1 = Diagram.IsInputDriven(b->m_strName, 2)
                        ? float(Clamp(Diagram.GetInputValue(b->m_strName, 2, 4), 0, 9999)) * 0.01f
                        : g->m_fAxConst;
                    g->m_fCurValue2 = Diagram.IsInputDriven(b->m_strName, 3)
                        ? float(Clamp(Diagram.GetInputValue(b->m_strName, 3, 4), 0, 9999)) * 0.01f
                        : g->m_fAyConst;
                } else if (Diagram.IsInputDriven(b->m_strName, 2)) {
                    g->m_fCurValue1 = float(Diagram.GetInputValue(b->m_strName, 2, 4)) * 0.01f;
                }
            }
            break;
        case BT_AT:
            haveAt = true;
            break;
        case BT_AQ:
            haveAq = true;
            break;
        case BT_PID:
            if (auto* p = dynamic_cast<CPID*>(b))
                (p->m_nNumber <= 15 ? pidLow : pidHigh) = true;
            break;
        case BT_AR:
            if (auto* a = dynamic_cast<CAR*>(b))
                (a->m_nNumber <= 15 ? arLow : arHigh) = true;
            break;
        default:
            break;
        }
    });
    if (!polled)
        return;

    // 3. Group reads of six-digit values: first number and count in hex.
    struct GroupRead {
        bool wanted;
        const char* command;
        int index;
        int* table;
        int first, count, size;
    };
    const GroupRead groups[] = {
        {haveAt, "HRAT0104", 124, MonitorAtValues, 1, 4, 4},
        {haveAq, "HRAQ0104", 124, MonitorAqValues, 1, 4, 4},
        {pidLow, "HRPI010F", 125, MonitorPidValues, 1, 15, 30},
        {pidHigh, "HRPI100F", 125, MonitorPidValues, 16, 15, 30},
        {arLow, "HRAR010F", 125, MonitorArValues, 1, 15, 30},
        {arHigh, "HRAR100F", 125, MonitorArValues, 16, 15, 30},
    };
    for (const GroupRead& g : groups) {
        if (!g.wanted)
            continue;
        BuildRequest(f, g.command, g.index);
        std::memset(r, 0, sizeof r);
        if (Protocol.Transact(f, g.index, r) == TRANSACT_FAILED)
            return;
        for (int j = 0; j < g.count && g.first - 1 + j < g.size; ++j)
            g.table[g.first - 1 + j] = Field(r, 13 + 6 * j, 6);
    }
    // The temperatures and analog outputs the diagram shows, on the blocks
    // and on the inputs wired from them, are the relay's.
    static_assert(sizeof MonitorAtValues / sizeof MonitorAtValues[0] <= CDiagramModel::AT_CHANNELS &&
                  sizeof MonitorAqValues / sizeof MonitorAqValues[0] <= CDiagramModel::AQ_CHANNELS);
    if (haveAt)
        std::copy(std::begin(MonitorAtValues), std::end(MonitorAtValues), Diagram.m_anTemperature + 1);
    if (haveAq)
        std::copy(std::begin(MonitorAqValues), std::end(MonitorAqValues), Diagram.m_anAQOutput + 1);

    // 4. Second pass: one value per block, or from the group tables.
    auto readOne = [&](const char* kind, int number, int* field) {
        char c[16];
        std::snprintf(c, sizeof c, "HR%s", kind);
        FormatHexDigits(number, c + 4, 2);
        std::memcpy(c + 6, "01", 3);
        BuildRequest(f, c, 123);
        std::memset(r, 0, sizeof r);
        if (Protocol.Transact(f, MCI_READ_VALUE, r) == TRANSACT_FAILED)
            return false;
        *field = Field(r, 13, 6);
        return true;
    };
    auto entry = [](const int* table, int size, int number, int* field) {
        if (number >= 1 && number <= size)
            *field = table[number - 1];
    };
    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        if (!b)
            continue;
        bool ok = true;
        if (auto* as = dynamic_cast<CAS*>(b); as && b->m_nType == BT_AS)
            ok = readOne("AS", as->m_nNumber, &as->m_nCurrent);
        else if (auto* md = dynamic_cast<CMD*>(b); md && b->m_nType == BT_MD)
            ok = readOne("MD", md->m_nNumber, &md->m_nCurValue);
        else if (auto* mx = dynamic_cast<CMX*>(b); mx && b->m_nType == BT_MX)
            ok = readOne("MX", mx->m_nNumber, &mx->m_nCurValue);
        else if (auto* dr = dynamic_cast<CDR*>(b); dr && b->m_nType == BT_DR)
            ok = readOne("DR", dr->m_nNumber, &dr->m_nCurValue);
        else if (auto* at = dynamic_cast<CAT*>(b); at && b->m_nType == BT_AT)
            entry(MonitorAtValues, 4, LastDigit(b->m_strName), &at->m_nValue);
        else if (auto* aq = dynamic_cast<CAQ*>(b); aq && b->m_nType == BT_AQ)
            entry(MonitorAqValues, 4, LastDigit(b->m_strName), &aq->m_nOutputValue);
        else if (auto* ar = dynamic_cast<CAR*>(b); ar && b->m_nType == BT_AR)
            entry(MonitorArValues, 30, ar->m_nNumber, &ar->m_nCurrent);
        else if (auto* pid = dynamic_cast<CPID*>(b); pid && b->m_nType == BT_PID)
            entry(MonitorPidValues, 30, pid->m_nNumber, &pid->m_nCurrent);
        if (!ok)
            return;
    }
}

void CDiagramMonitor::UpdateInputDrivenValues()
{
    BYTE f[64];
    BYTE r[256];
    UpdateEachBlock(Diagram, Protocol, f, r, [&](CItemBase* b) {
        const CString& name = b->m_strName;
        auto pin = [&](int n, int width) { return Diagram.GetInputValue(name, n, width); };
        // Each value wired to a pin, limited, only where it has a source.
        auto setLimited = [&](int n, int lo, int hi, int* field) {
            const int v = pin(n, 6);
            if (v != -1)
                *field = Clamp(v, lo, hi);
        };
        switch (b->m_nType) {
        // A timer or counter takes its wired set values, limited, where every
        // one it has is wired (a preset alone where it is).
        case BT_TIMER:
            if (auto* t = dynamic_cast<CTimer*>(b)) {
                const WiredSetValues w = WiredTimerValues(Diagram, *t);
                if (w.count == 0)
                    t->m_fPreset1 = 0;
                else if (!w.Missing())
                    t->m_fPreset1 = float(Clamp(w.v[0], 0, 9999)) * TimeScale(t->m_nTimeBase1);
                if (w.count == 2 && !w.Missing())
                    t->m_fPreset2 = float(Clamp(w.v[1], 0, 9999)) * TimeScale(t->m_nTimeBase2);
            }
            break;
        case BT_COUNTER:
            if (auto* c = dynamic_cast<CCounter*>(b)) {
                const WiredSetValues w = WiredCounterValues(Diagram, *c);
                if (w.Missing())
                    break;
                if (w.count == 3) {
                    c->m_fFixedTime = float(Clamp(w.v[0], 0, 9999)) * 0.01f;
                    c->m_nUpper = Clamp(w.v[1], 0, 999999);
                    c->m_nLower = Clamp(w.v[2], 0, 999999);
                } else {
                    c->m_nPreset = Clamp(w.v[0], 0, 999999);
                }
            }
            break;
        case BT_COMPARE:
            if (auto* g = dynamic_cast<CAnalogCompare*>(b)) {
                const int v = pin(g->m_nMode <= 2 ? 4 : 3, 4);
                if (v != -1)
                    g->m_fRefValue = float(Clamp(v, 0, 9999)) * 0.01f;
            }
            break;
        case BT_AQ:
            if (auto* aq = dynamic_cast<CAQ*>(b)) {
                const int v = pin(1, 6);
                if (v != -1)
                    aq->m_nOutputValue = v;
            }
            break;
        case BT_AS:
            if (auto* as = dynamic_cast<CAS*>(b)) {
                setLimited(2, -32768, 32767, &as->m_nValue1);
                setLimited(3, -32768, 32767, &as->m_nValue2);
                setLimited(4, -32768, 32767, &as->m_nValue3);
            }
            break;
        case BT_MD:
            if (auto* md = dynamic_cast<CMD*>(b)) {
                setLimited(2, -32768, 32767, &md->m_nValue1);
                setLimited(3, -32768, 32767, &md->m_nValue2);
                setLimited(4, -32768, 32767, &md->m_nValue3);
            }
            break;
        case BT_PID:
            if (auto* p = dynamic_cast<CPID*>(b)) {
                setLimited(2, -32768, 32767, &p->m_nSV);
                setLimited(3, -32768, 32767, &p->m_nPV);
                setLimited(4, 0, 9999, &p->m_nTs);
                setLimited(5, 0, 9999, &p->m_nKp);
                setLimited(6, 0, 9999, &p->m_nTi);
                setLimited(7, 0, 9999, &p->m_nTd);
            }
            break;
        case BT_MX:
            if (auto* mx = dynamic_cast<CMX*>(b)) {
                setLimited(4, -32768, 32767, &mx->m_nValue1);
                setLimited(5, -32768, 32767, &mx->m_nValue2);
                setLimited(6, -32768, 32767, &mx->m_nValue3);
                setLimited(7, -32768, 32767, &mx->m_nValue4);
            }
            break;
        case BT_DR:
            // The register's input, as it reaches it, unlimited.
            if (auto* dr = dynamic_cast<CDR*>(b); dr && Diagram.IsInputDriven(name, 2))
                dr->m_nPreset = pin(2, 6);
            break;
        case BT_AR:
            if (auto* ar = dynamic_cast<CAR*>(b)) {
                setLimited(4, -10000, 20000, &ar->m_nLevel1);
                setLimited(5, -10000, 20000, &ar->m_nLevel2);
                setLimited(6, -10000, 20000, &ar->m_nMaxLevel);
                setLimited(7, 0, 20000, &ar->m_nStartLevel);
                setLimited(8, 0, 10000, &ar->m_nRate);
                if (const int v = pin(9, 6); v != -1)
                    ar->m_fGain = float(Clamp(v, 0, 1000)) * 0.01f;
                setLimited(10, -10000, 10000, &ar->m_nOffset);
            }
            break;
        case BT_MU:
            // The request's address and data from the data registers.
            if (auto* mu = dynamic_cast<CMU*>(b)) {
                mu->m_nCurAddress = mu->m_nAddressReg == 0 ? mu->m_nAddress : Sim.GetDrValue(mu->m_nAddressReg);
                mu->m_nCurData = Sim.GetDrValue(mu->m_nDataReg);
            }
            break;
        default:
            break;
        }
        return true;
    });
}

// ---------------------------------------------------------------- forcing

void CDiagramMonitor::SendCoilForce(CString name, int value)
{
    char command[8] = {'C', 'W', 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 3 && i < name.GetLength(); ++i)
        command[2 + i] = name[i];
    command[5] = value ? '1' : '0';
    BYTE f[64];
    BYTE r[256] = {};
    BuildRequest(f, command, 50);
    // No new poll starts during the exchange; a failed one leaves the timer off.
    Link.LinkKillTimer(LINK_TIMER_STATUS);
    if (Protocol.Transact(f, MCI_FORCE_COIL, r) != TRANSACT_FAILED)
        Link.LinkSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
}

// The monitoring poll of a relay with firmware above 2.5: one poll per
// worker thread reads the run state, the on/off states of the operand groups
// and of the function blocks, the current values of analog inputs, timers,
// counters and the analog function blocks, and stores them into the blocks
// and the monitor's tables. The worker holds the diagram lock over the whole
// poll (the painter and every change of the diagram take the same lock), and
// never waits for the user interface: it only posts to it.
#include "diagrammonitor.h"

#include "diagramsim.h"
#include "linkview.h"

#include "blocks.h"
#include "blocktypes.h"
#include "funcblocks.h"
#include "linkglobals.h"
#include "linkui.h"
#include "monitorshared.h"
#include "modelcatalog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
    if (result != TRANSACT_FAILED && r[10] >= '0' && r[10] <= '8')
        s.step = r[10] == '0' ? 0 : r[10] - '1';
    if (r[21] == ETX) {
        // Short form: two values of four digits, in channel order.
        s.value1 = Field(r, 11, 4);
        s.value2 = Field(r, 15, 4);
    } else {
        // Long form: two values of five digits, the second value first.
        s.value2 = Field(r, 11, 5);
        s.value1 = Field(r, 16, 5);
    }
    return s;
}

void CDiagramMonitor::PollMonitorStates()
{
    auto lock = Diagram.LockDiagram();
    BYTE f[64];
    BYTE r[256];

    // 1. The run state: a stopped relay ends online mode without "ST".
    Protocol.BuildReadStatusFrame(f);
    std::memset(r, 0, sizeof r);
    if (Protocol.Transact(f, 3, r) == TRANSACT_FAILED)
        return;
    if (r[7] == '0') {
        Link.m_bLinkLost = 1;
        LinkUi().PostMainMessage(WM_STOP_MONITOR, 0, 0);
        return;
    }

    // 2. The function blocks' outputs: 65 hex digits, four blocks each.
    int blockStates[1000] = {};
    BuildRequest(f, "CRBFF", 119);
    std::memset(r, 0, sizeof r);
    if (Protocol.Transact(f, 119, r) == TRANSACT_FAILED)
        return;
    for (int i = 7, g = 0; i <= 71; ++i) {
        const BYTE d = r[i];
        if (!IsUpperHexDigit(d))
            continue;
        const int v = HexDigitValue(d);
        for (int bit = 0; bit < 4; ++bit)
            blockStates[4 * g + bit] = (v >> bit) & 1;
        ++g;
    }

    // 3. The operand groups, each into its reply buffer.
    const CModelType* model = ModelOfDocument();
    MonitorPwmSetting pwm[2]; // both channels start from 0 in every poll
    auto readGroup = [&](char letter) {
        const int slot = GroupSlot(letter);
        const char command[] = {'C', 'R', letter, 'F', 'F', 0};
        BuildRequest(f, command, kGroups[slot].index);
        BYTE* buffer = MonitorReplyBuffers[slot];
        std::memset(buffer, 0, 256);
        return Protocol.Transact(f, kGroups[slot].index, buffer) != TRANSACT_FAILED;
    };
    for (char letter : {'I', 'Q', 'M', 'N', 'H', 'X'})
        if (!readGroup(letter))
            return;
    if (CompareFirmware(FirmwareTextValue(Link.m_strFirmware), 1.65) > 0) {
        if (!readGroup('Z'))
            return;
    } else {
        std::memset(MonitorReplyBuffers[GroupSlot('Z')], '0', 40);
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
        // The two PWM channels' settings; their failure does not end the poll.
        for (int ch = 0; ch < 2; ++ch) {
            BuildRequest(f, ch == 0 ? "BRP01" : "BRP02", 63);
            std::memset(r, 0, sizeof r);
            pwm[ch] = DecodePwmSetting(r, Protocol.Transact(f, 63, r));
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
                b->m_nOutput = MonitorReplyBuffers[slot][6 + n] - '0';
            // A PWM block shows the relay's setting of its channel: number 1
            // the first, any other the second.
            if (auto* p = b->m_nType == BT_PWM ? dynamic_cast<CPWM*>(b) : nullptr) {
                const MonitorPwmSetting& s = pwm[n == 1 ? 0 : 1];
                p->m_nEntry = s.step;
                p->m_nPwmValue1 = s.value1;
                p->m_nPwmValue2 = s.value2;
            }
        } else if (b->m_nType == BT_HIGH) {
            b->m_nOutput = 1;
        } else if (b->m_nType == BT_LOW) {
            b->m_nOutput = 0;
        } else if (b->m_strName.GetLength() > 0 && b->m_strName[0] == 'B') {
            const int n = std::atoi(b->m_strName.GetString() + 1);
            if (n >= 0 && n < 1000)
                b->m_nOutput = blockStates[n];
        }
    }

    // 5. The operand image the front panel and the switch panel read.
    auto copyStates = [&](char letter, int* table, int count) {
        const BYTE* buffer = MonitorReplyBuffers[GroupSlot(letter)];
        for (int k = 1; k <= count; ++k)
            table[k] = buffer[6 + k] - '0';
    };
    copyStates('Q', Diagram.OperandImage.Q, 8);
    copyStates('I', Diagram.OperandImage.I, 12);
    copyStates('X', Diagram.OperandImage.X, 12);
    copyStates('Y', Diagram.OperandImage.Y, 12);
    copyStates('Z', Diagram.OperandImage.Z, 4);
    copyStates('M', Diagram.OperandImage.M, 63);
    copyStates('N', Diagram.OperandImage.N, 63);

    // 6. Values, then the parameters wired to analog sources.
    PollMonitorValues();
    UpdateInputDrivenValues();

    // 7. The UI thread shows the poll (the worker touches no window).
    if (PostPolled)
        PostPolled();
}

void CDiagramMonitor::PollMonitorValues()
{
    auto lock = Diagram.LockDiagram();
    BYTE f[64];
    BYTE r[256];
    char command[16];

    // 1. Analog inputs 1 to 8, hundredths in four digits each.
    BuildRequest(f, "BRG01", 43);
    std::memset(r, 0, sizeof r);
    if (Protocol.Transact(f, 43, r) == TRANSACT_FAILED)
        return;
    for (int k = 1; k <= 8; ++k)
        Diagram.m_afAnalogInput[k] = float(Field(r, 7 + 4 * (k - 1), 4)) * 0.01f;

    // A "BR" value read: 0 ends the step, 11 (no valid reply) skips the block.
    auto readValue = [&](const char* letters, int number, int index) {
        std::snprintf(command, sizeof command, "%s", letters);
        const int at = int(std::strlen(command));
        FormatHexDigits(number, command + at, 2);
        command[at + 2] = 0;
        BuildRequest(f, command, index);
        std::memset(r, 0, sizeof r);
        return Protocol.Transact(f, index, r);
    };

    // 2. First pass: analog inputs, V, timers, counters, analog comparators.
    bool haveAt = false, haveAq = false, pidLow = false, pidHigh = false, arLow = false, arHigh = false;
    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        if (!b)
            continue;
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
                int res = readValue("BRT", t->m_nNumber1, 126);
                if (res == TRANSACT_FAILED)
                    return;
                if (res == TRANSACT_RAW_ONLINE)
                    break;
                t->m_fCurrent1 = float(Field(r, 11, 4)) * TimeScale(t->m_nTimeBase1);
                if (t->m_nMode == 6) {
                    res = readValue("BRT", t->m_nNumber2, 126);
                    if (res == TRANSACT_FAILED)
                        return;
                    if (res != TRANSACT_RAW_ONLINE)
                        t->m_fCurrent2 = float(Field(r, 11, 4)) * TimeScale(t->m_nTimeBase2);
                }
            }
            break;
        case BT_COUNTER:
            if (auto* c = dynamic_cast<CCounter*>(b)) {
                const int res = readValue("BRC", c->m_nNumber, c->m_nMode == 7 ? 128 : 127);
                if (res == TRANSACT_FAILED)
                    return;
                if (res == TRANSACT_RAW_ONLINE)
                    break;
                if (c->m_nMode == 7)
                    c->m_fCurrentFixedTime = float(Field(r, 10, 4)) * 0.01f;
                const BYTE* etx = static_cast<const BYTE*>(std::memchr(r, ETX, 20));
                c->m_nCurrent = etx && etx - r == 18 ? Field(r, 10, 6) : Field(r, 14, 6);
            }
            break;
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
    }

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

    // 4. Second pass: one value per block, or from the group tables.
    auto readOne = [&](const char* kind, int number, int* field) {
        char c[16];
        std::snprintf(c, sizeof c, "HR%s", kind);
        FormatHexDigits(number, c + 4, 2);
        std::memcpy(c + 6, "01", 3);
        BuildRequest(f, c, 123);
        std::memset(r, 0, sizeof r);
        if (Protocol.Transact(f, 123, r) == TRANSACT_FAILED)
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
    auto lock = Diagram.LockDiagram();
    BYTE f[64];
    BYTE r[256];
    Protocol.BuildReadStatusFrame(f);
    std::memset(r, 0, sizeof r);
    if (Protocol.Transact(f, 3, r) == TRANSACT_FAILED)
        return;

    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        if (!b)
            continue;
        const CString& name = b->m_strName;
        auto pin = [&](int n, int width) { return Diagram.GetInputValue(name, n, width); };
        // Each value wired to a pin, limited, only where it has a source.
        auto setLimited = [&](int n, int lo, int hi, int* field) {
            const int v = pin(n, 6);
            if (v != -1)
                *field = Clamp(v, lo, hi);
        };
        switch (b->m_nType) {
        case BT_TIMER:
            if (auto* t = dynamic_cast<CTimer*>(b)) {
                const int m = t->m_nMode;
                if (m >= 7) {
                    t->m_fPreset1 = 0;
                } else if (m == 6) {
                    const int a = pin(2, 4), c = pin(3, 4);
                    if (a == -1 || c == -1)
                        break;
                    t->m_fPreset1 = float(Clamp(a, 0, 9999)) * TimeScale(t->m_nTimeBase1);
                    t->m_fPreset2 = float(Clamp(c, 0, 9999)) * TimeScale(t->m_nTimeBase2);
                } else {
                    const int v = pin(m == 0 || m == 4 ? 2 : 3, 4);
                    if (v != -1)
                        t->m_fPreset1 = float(Clamp(v, 0, 9999)) * TimeScale(t->m_nTimeBase1);
                }
            }
            break;
        case BT_COUNTER:
            if (auto* c = dynamic_cast<CCounter*>(b)) {
                if (c->m_nMode == 7) {
                    const int a = pin(3, 4), lo = pin(4, 6), hi = pin(5, 6);
                    if (a == -1 || lo == -1 || hi == -1)
                        break;
                    c->m_fFixedTime = float(Clamp(a, 0, 9999)) * 0.01f;
                    c->m_nLower = Clamp(lo, 0, 999999);
                    c->m_nUpper = Clamp(hi, 0, 999999);
                } else {
                    setLimited(4, 0, 999999, &c->m_nPreset);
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
                mu->m_nCurAddress = mu->m_nAddressReg == 0 ? mu->m_nAddress : Diagram.GetDrValue(mu->m_nAddressReg);
                mu->m_nCurData = Diagram.GetDrValue(mu->m_nDataReg);
            }
            break;
        default:
            break;
        }
    }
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
    Link.LinkKillTimer(6);
    if (Protocol.Transact(f, 50, r) != TRANSACT_FAILED)
        Link.LinkSetTimer(6, 400);
}

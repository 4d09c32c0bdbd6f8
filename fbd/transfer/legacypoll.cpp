// The monitoring poll of a relay whose firmware is 2.5 or older: the same
// three steps as the newer poll (states, values, values wired to the blocks'
// inputs) with the older relay's smaller ranges: 100 block states, 15 M, N
// and H states, timers and counters addressed by one hex digit, one PWM
// setting and no "HR" value reads. Set values that no wire gives are read
// from the program in the relay ("DRB"), unless it has a password.
#include "diagrammonitor.h"

#include "diagramsim.h"
#include "linkview.h"

#include "blocks.h"
#include "blocktypes.h"
#include "funcblocks.h"
#include "linkglobals.h"
#include "linkui.h"
#include "modelcatalog.h"
#include "monitorshared.h"
#include "operandcode.h"

#include <cstdlib>
#include <cstring>

using namespace monitorshared;

namespace {

// The older relay's exchange index of each operand group.
int LegacyGroupIndex(char letter)
{
    switch (letter) {
    case 'I': case 'X': case 'Y': return 49;
    case 'Q': case 'L': return 48;
    case 'M': case 'N': case 'H': return 47;
    case 'Z': return 71;
    default: return 46; // S and P
    }
}

// The block number of a block's name for "DRB": its last two characters as
// decimal digits.
int LastTwoDigits(const CString& name)
{
    if (name.GetLength() < 2)
        return 0;
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
    return 10 * digit(name[name.GetLength() - 2]) + digit(name[name.GetLength() - 1]);
}

} // namespace

void CDiagramMonitor::PollMonitorStatesLegacy()
{
    auto lock = Diagram.LockDiagram();
    BYTE f[64];
    BYTE r[256];

    // 1. The run state: a stopped relay ends online mode; leaving it still
    // sends the stop frame.
    Protocol.BuildReadStatusFrame(f);
    std::memset(r, 0, sizeof r);
    if (Protocol.Transact(f, 3, r) == TRANSACT_FAILED)
        return;
    if (r[7] == '0') {
        LinkUi().PostMainMessage(WM_STOP_MONITOR, 0, 0);
        return;
    }

    // 2. The function blocks' outputs: 25 hex digits, four blocks each.
    int blockStates[100] = {};
    BuildRequest(f, "CRBFF", 45);
    std::memset(r, 0, sizeof r);
    if (Protocol.Transact(f, 45, r) == TRANSACT_FAILED)
        return;
    for (int i = 7, g = 0; i <= 31; ++i) {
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
    auto readGroup = [&](char letter) {
        const int slot = GroupSlot(letter);
        const char command[] = {'C', 'R', letter, 'F', 'F', 0};
        const int index = LegacyGroupIndex(letter);
        BuildRequest(f, command, index);
        BYTE* buffer = MonitorReplyBuffers[slot];
        std::memset(buffer, 0, 256);
        return Protocol.Transact(f, index, buffer) != TRANSACT_FAILED;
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
    int pwmSetting = 0;
    if (model && model->Pwm > 0) {
        if (!readGroup('P'))
            return;
        // 4. The one PWM setting, then the P group once more.
        BuildRequest(f, "BRP01", 63);
        std::memset(r, 0, sizeof r);
        if (Protocol.Transact(f, 63, r) != TRANSACT_FAILED && r[7] >= '0' && r[7] <= '8')
            pwmSetting = r[7] - '1'; // '0': none (-1)
        if (!readGroup('P'))
            return;
    }

    // 5. Every block's current output.
    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        if (!b)
            continue;
        const int slot = GroupSlotOfType(b->m_nType);
        if (slot >= 0) {
            const UINT n = LabelToNumber(b->m_strName);
            if (n >= 1 && n <= 240)
                b->m_nOutput = MonitorReplyBuffers[slot][6 + n] - '0';
            if (auto* p = dynamic_cast<CPWM*>(b); p && b->m_nType == BT_PWM)
                p->m_nReserved = pwmSetting;
        } else if (b->m_nType == BT_HIGH) {
            b->m_nOutput = 1;
        } else if (b->m_nType == BT_LOW) {
            b->m_nOutput = 0;
        } else if (b->m_strName.GetLength() > 0 && b->m_strName[0] == 'B') {
            // Block numbers above 99 have no state in this generation.
            const int n = std::atoi(b->m_strName.GetString() + 1);
            b->m_nOutput = n >= 0 && n < 100 ? blockStates[n] : 0;
        }
    }

    // 6. The operand image the front panel and the switch panel read; M
    // and N only up to the fifteenth.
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
    copyStates('M', Diagram.OperandImage.M, 15);
    copyStates('N', Diagram.OperandImage.N, 15);

    // 7. Values, then the parameters wired to sources or read from the relay.
    PollMonitorValuesLegacy();
    UpdateInputDrivenValuesLegacy();

    // 8. The UI thread shows the poll (the worker touches no window).
    if (PostPolled)
        PostPolled();
}

void CDiagramMonitor::PollMonitorValuesLegacy()
{
    auto lock = Diagram.LockDiagram();
    BYTE f[64];
    BYTE r[256];

    // 1. Analog inputs 1 to 8, hundredths in four digits each.
    BuildRequest(f, "BRG01", 43);
    std::memset(r, 0, sizeof r);
    if (Protocol.Transact(f, 43, r) == TRANSACT_FAILED)
        return;
    for (int k = 1; k <= 8; ++k)
        Diagram.m_afAnalogInput[k] = float(Field(r, 7 + 4 * (k - 1), 4)) * 0.01f;

    // A "BR" value read of one number: 0 ends the step, 11 skips the block.
    auto readValue = [&](const char* letters, int number, int index) {
        const char command[] = {letters[0], letters[1], letters[2], '0', NibbleToHexChar(number), 0};
        BuildRequest(f, command, index);
        std::memset(r, 0, sizeof r);
        return Protocol.Transact(f, index, r);
    };

    // 2. One pass over the blocks.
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
                int res = readValue("BRT", t->m_nNumber1, 38);
                if (res == TRANSACT_FAILED)
                    return;
                if (res == TRANSACT_RAW_ONLINE)
                    break;
                t->m_fCurrent1 = float(Field(r, 8, 4)) * TimeScale(t->m_nTimeBase1);
                if (t->m_nMode == 6) {
                    res = readValue("BRT", t->m_nNumber2, 39);
                    if (res == TRANSACT_FAILED)
                        return;
                    if (res != TRANSACT_RAW_ONLINE)
                        t->m_fCurrent2 = float(Field(r, 8, 4)) * TimeScale(t->m_nTimeBase2);
                }
            }
            break;
        case BT_COUNTER:
            if (auto* c = dynamic_cast<CCounter*>(b)) {
                const int res = readValue("BRC", c->m_nNumber, c->m_nMode == 7 ? 41 : 40);
                if (res == TRANSACT_FAILED)
                    return;
                if (res == TRANSACT_RAW_ONLINE)
                    break;
                if (c->m_nMode == 7)
                    c->m_fCurrentFixedTime = float(Field(r, 7, 4)) * 0.01f;
                const BYTE* etx = static_cast<const BYTE*>(std::memchr(r, ETX, 20));
                c->m_nCurrent = etx && etx - r == 15 ? Field(r, 7, 6) : Field(r, 11, 6);
            }
            break;
        case BT_COMPARE:
            if (auto* g = dynamic_cast<CAnalogCompare*>(b)) {
                const int m = g->m_nMode;
                const int a = Diagram.GetInputValue(b->m_strName, 2, 4);
                if (a != -1)
                    g->m_fCurValue1 = float(a) * 0.01f;
                if (m == 0 || m == 1 || m == 2 || m == 5) {
                    const int y = Diagram.GetInputValue(b->m_strName, 3, 4);
                    if (y != -1)
                        g->m_fCurValue2 = float(y) * 0.01f;
                }
            }
            break;
        default:
            break;
        }
    }
}

void CDiagramMonitor::UpdateInputDrivenValuesLegacy()
{
    auto lock = Diagram.LockDiagram();
    BYTE f[64];
    BYTE r[256];
    Protocol.BuildReadStatusFrame(f);
    std::memset(r, 0, sizeof r);
    if (Protocol.Transact(f, 3, r) == TRANSACT_FAILED)
        return;
    const bool password = r[12] == '1';

    // The block's record read from the relay: true with the record in r;
    // false skips the block (*end: the step ends).
    bool end = false;
    auto readRecord = [&](const CItemBase* b, int index) {
        if (password)
            return false;
        Protocol.BuildReadBlockFrame(f, LastTwoDigits(b->m_strName));
        std::memset(r, 0, sizeof r);
        const int res = Protocol.Transact(f, index, r);
        end = res == TRANSACT_FAILED;
        return res != TRANSACT_FAILED && res != TRANSACT_RAW_ONLINE;
    };

    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        if (end)
            break;
        if (!b)
            continue;
        const CString& name = b->m_strName;
        auto pin = [&](int n, int width) { return Diagram.GetInputValue(name, n, width); };
        switch (b->m_nType) {
        case BT_TIMER:
            if (auto* t = dynamic_cast<CTimer*>(b)) {
                const int m = t->m_nMode;
                if (m >= 7) {
                    t->m_fPreset1 = 0;
                } else if (m == 6) {
                    int a = pin(2, 4), c = pin(3, 4);
                    if ((a == -1 || c == -1) && !readRecord(b, 10))
                        break;
                    if (a == -1)
                        a = Field(r, 21, 4);
                    if (c == -1)
                        c = Field(r, 26, 4);
                    t->m_fPreset1 = float(a) * TimeScale(t->m_nTimeBase1);
                    t->m_fPreset2 = float(c) * TimeScale(t->m_nTimeBase2);
                } else {
                    int v = pin(m == 0 || m == 4 ? 2 : 3, 4);
                    if (v == -1) {
                        if (!readRecord(b, 9))
                            break;
                        v = Field(r, 24, 4);
                    }
                    t->m_fPreset1 = float(v) * TimeScale(t->m_nTimeBase1);
                }
            }
            break;
        case BT_COUNTER:
            if (auto* c = dynamic_cast<CCounter*>(b)) {
                if (c->m_nMode == 7) {
                    int a = pin(3, 4), lo = pin(4, 6), hi = pin(5, 6);
                    if ((a == -1 || lo == -1 || hi == -1) && !readRecord(b, 13))
                        break;
                    if (a == -1)
                        a = Field(r, 21, 5);
                    if (lo == -1)
                        lo = Field(r, 26, 6);
                    if (hi == -1)
                        hi = Field(r, 32, 6);
                    c->m_fFixedTime = float(a) * 0.01f;
                    c->m_nLower = lo;
                    c->m_nUpper = hi;
                } else {
                    int v = pin(4, 6);
                    if (v == -1) {
                        if (!readRecord(b, 10))
                            break;
                        v = Field(r, 24, 6);
                    }
                    c->m_nPreset = v;
                }
            }
            break;
        case BT_COMPARE:
            if (auto* g = dynamic_cast<CAnalogCompare*>(b)) {
                int v = pin(g->m_nMode <= 2 ? 4 : 3, 4);
                if (v == -1) {
                    if (!readRecord(b, 9))
                        break;
                    v = Field(r, 24, 4);
                }
                g->m_fRefValue = float(v) * 0.01f;
            }
            break;
        case BT_RTC:
            if (auto* c = dynamic_cast<CRTC*>(b)) {
                if (!readRecord(b, 8))
                    break;
                int d[6];
                for (int k = 0; k < 6; ++k)
                    d[k] = 10 * (r[18 + 2 * k] - '0') + (r[19 + 2 * k] - '0');
                if (c->m_nMode == 2) {
                    c->m_strOnYear.Format("%d", d[0]);
                    c->m_strOffYear.Format("%d", d[1]);
                    c->m_nOnMonth = d[2];
                    c->m_nOnDay = d[3];
                    c->m_nOffMonth = d[4];
                    c->m_nOffDay = d[5];
                } else {
                    if (c->m_nMode == 3) {
                        c->m_nOnWeekday = d[1];
                    } else {
                        c->m_nOnWeekday = d[0];
                        c->m_nOffWeekday = d[1];
                    }
                    c->m_nOnHour = d[2];
                    c->m_nOnMinute = d[3];
                    c->m_nOffHour = d[4];
                    c->m_nOffMinute = d[5];
                }
            }
            break;
        default:
            break;
        }
    }
}

// The monitoring poll of a relay whose firmware is 2.5 or older: the same
// three steps as the newer poll (states, values, values wired to the blocks'
// inputs) with the older relay's smaller ranges: 100 block states, 15 M, N
// and H states, timers and counters addressed by one hex digit, one PWM
// setting and no "HR" value reads. Set values that no wire gives are read
// from the program in the relay ("DRB"), unless it has a password.
#include "diagrammonitor.h"
#include "monitorwalk.h"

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

namespace {

const StatePoll kOlderStates = {
    false, 45, 31, 100, true, &LegacyGroupIndex, false, 15,
    &CDiagramMonitor::PollMonitorValuesLegacy, &CDiagramMonitor::UpdateInputDrivenValuesLegacy,
};

} // namespace

void CDiagramMonitor::PollMonitorStatesLegacy() { PollStates(*this, Sim, Link, Protocol, kOlderStates); }

namespace {

// The older relay addresses timers and counters by one hex digit after a '0'.
void ZeroAndHexDigit(int number, char* two)
{
    two[0] = '0';
    two[1] = NibbleToHexChar(number);
}

const ValuePoll kOlderValues = {&ZeroAndHexDigit, 38, 39, 8, 40, 41, 7, 15, 7, 11};

} // namespace

void CDiagramMonitor::PollMonitorValuesLegacy()
{
    auto lock = Diagram.LockDiagram();
    BYTE f[64];
    BYTE r[256];

    // 1. Analog inputs 1 to 8.
    if (!ReadAnalogInputs(Diagram, Protocol, f, r))
        return;

    // 2. One pass over the blocks.
    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        if (!b)
            continue;
        switch (b->m_nType) {
        case BT_AINPUT:
        case BT_V:
        case BT_TIMER:
        case BT_COUNTER:
            if (!PollCommonValue(Diagram, Protocol, kOlderValues, b, f, r))
                return;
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
    if (!ReadRunState(Protocol, f, r))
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
                    int a = pin(3, 4), hi = pin(4, 6), lo = pin(5, 6);
                    if ((a == -1 || lo == -1 || hi == -1) && !readRecord(b, 13))
                        break;
                    if (a == -1)
                        a = Field(r, 21, 5);
                    if (hi == -1)
                        hi = Field(r, 26, 6);
                    if (lo == -1)
                        lo = Field(r, 32, 6);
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

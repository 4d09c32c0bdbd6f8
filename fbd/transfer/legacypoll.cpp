// The monitoring poll of a relay whose firmware is 2.5 or older: the same
// three steps as the newer poll (states, values, values wired to the blocks'
// inputs) with the older relay's smaller ranges: 100 block states, 15 M, N
// and H states, timers and counters addressed by one hex digit, one PWM
// setting and no "HR" value reads. Set values that no wire gives are read
// from the program in the relay ("DRB"), unless it has a password.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/fbdconstants.h"
#include "fbd/transfer/diagrammonitor.h"
#include "fbd/sim/diagramsim.h"
#include "fbd/model/funcblocks.h"
#include "link/framehead.h"
#include "link/linkglobals.h"
#include "link/linkui.h"
#include "link/linkview.h"
#include "shell/modelcatalog.h"
#include "fbd/transfer/monitorshared.h"
#include "fbd/transfer/monitorwalk.h"
#include "fbd/model/operandcode.h"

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

    // Analog inputs 1 to 8, then one pass over the blocks; an analog
    // comparator shows the values wired to its inputs.
    PollFirstValues(Diagram, Protocol, kOlderValues, f, r, [&](CItemBase* b) {
        auto* g = b->m_nType == BT_COMPARE ? dynamic_cast<CAnalogCompare*>(b) : nullptr;
        if (!g)
            return;
        const int m = g->m_nMode;
        const int a = Diagram.GetInputValue(b->m_strName, 2, 4);
        if (a != -1)
            g->m_fCurValue1 = float(a) * 0.01f;
        if (m == 0 || m == 1 || m == 2 || m == 5) {
            const int y = Diagram.GetInputValue(b->m_strName, 3, 4);
            if (y != -1)
                g->m_fCurValue2 = float(y) * 0.01f;
        }
    });
}

void CDiagramMonitor::UpdateInputDrivenValuesLegacy()
{
    BYTE f[64];
    BYTE r[256];
    bool password = false;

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

    // Fills the set values no wire gives from the block's record; false when
    // the record could not be read (the block keeps its values).
    struct RecordFields {
        int index;
        struct {
            int at, width;
        } fields[3];
    };
    CItemBase* current = nullptr;
    auto fromRecord = [&](WiredSetValues& w, const RecordFields& rf) {
        if (!w.Missing())
            return true;
        if (!readRecord(current, rf.index))
            return false;
        for (int k = 0; k < w.count; ++k)
            if (w.v[k] == -1)
                w.v[k] = Field(r, rf.fields[k].at, rf.fields[k].width);
        return true;
    };

    auto update = [&](CItemBase* b) {
        current = b;
        const CString& name = b->m_strName;
        auto pin = [&](int n, int width) { return Diagram.GetInputValue(name, n, width); };
        switch (b->m_nType) {
        // A timer's or counter's set values that no wire gives come from
        // its record: exchange index, then each value's place and width.
        case BT_TIMER:
            if (auto* t = dynamic_cast<CTimer*>(b)) {
                WiredSetValues w = WiredTimerValues(Diagram, *t);
                static const RecordFields kTimerTwo = {MCI_LEGACY_TIMER_7,
                                                       {{LegacyReplyFields::TWIN_PRESET_1, 4}, {LegacyReplyFields::TWIN_PRESET_2, 4}}},
                                         kTimerOne = {MCI_LEGACY_TIMER, {{LegacyReplyFields::TIMER_PRESET, 4}}};
                if (w.count == 0)
                    t->m_fPreset1 = 0;
                else if (!fromRecord(w, w.count == 2 ? kTimerTwo : kTimerOne))
                    break;
                if (w.count >= 1)
                    t->m_fPreset1 = float(w.v[0]) * TimeScale(t->m_nTimeBase1);
                if (w.count == 2)
                    t->m_fPreset2 = float(w.v[1]) * TimeScale(t->m_nTimeBase2);
            }
            break;
        case BT_COUNTER:
            if (auto* c = dynamic_cast<CCounter*>(b)) {
                WiredSetValues w = WiredCounterValues(Diagram, *c);
                static const RecordFields kFixedTime = {MCI_LEGACY_COUNTER_8,
                                                         {{LegacyBlockFields::FIXED_TIME, 5},
                                                          {LegacyBlockFields::UPPER, 6},
                                                          {LegacyBlockFields::LOWER, 6}}},
                                         kPreset = {MCI_LEGACY_TIMER_7, {{LegacyBlockFields::COUNTER_PRESET, 6}}};
                if (!fromRecord(w, w.count == 3 ? kFixedTime : kPreset))
                    break;
                if (w.count == 3) {
                    c->m_fFixedTime = float(w.v[0]) * 0.01f;
                    c->m_nUpper = w.v[1];
                    c->m_nLower = w.v[2];
                } else {
                    c->m_nPreset = w.v[0];
                }
            }
            break;
        case BT_COMPARE:
            if (auto* g = dynamic_cast<CAnalogCompare*>(b)) {
                int v = pin(g->m_nMode <= 2 ? 4 : 3, 4);
                if (v == -1) {
                    if (!readRecord(b, MCI_LEGACY_TIMER))
                        break;
                    v = Field(r, LegacyBlockFields::COMPARE_REFERENCE, 4);
                }
                g->m_fRefValue = float(v) * 0.01f;
            }
            break;
        case BT_RTC:
            if (auto* c = dynamic_cast<CRTC*>(b)) {
                if (!readRecord(b, MCI_LEGACY_READ_BLOCK))
                    break;
                int d[6];
                for (int k = 0; k < 6; ++k)
                    d[k] = 10 * (r[LegacyClockFields::FIELDS + 2 * k] - '0') + (r[LegacyClockFields::FIELDS + 1 + 2 * k] - '0');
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
        return !end;
    };
    // A relay with a password does not give its program's records.
    UpdateEachBlock(Diagram, Protocol, f, r, update,
                    [&](const BYTE* status) { password = status[STATUS_PASSWORD] == '1'; });
}

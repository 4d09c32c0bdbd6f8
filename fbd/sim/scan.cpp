// The simulation's start and stop, the order of evaluation, one scan, the
// ticks of the simulation's timers and the input triggers.
#include "fbd/sim/diagramsim.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "shell/analogswitch.h"
#include "shell/modelcode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

CDiagramSimulation::CDiagramSimulation(CDiagramModel& diagram) : Diagram(diagram) {}
CDiagramSimulation::~CDiagramSimulation() = default;

// ---- order of evaluation

void CDiagramSimulation::BuildEvaluationOrder()
{
    // The order holds indexes into the block list, so it must be built again when blocks are
    // added, removed or moved. Scan checks only that an index is within the list.
    EvaluationOrder.clear();
    const int count = Diagram.m_BlockList.GetCount();
    // Markers M, markers N, outputs Q, outputs Y, each by operand number.
    for (int type : {BT_MARKER, BT_N, BT_OUTPUT, BT_Y}) {
        std::vector<int> group;
        for (int i = 0; i < count; ++i)
            if (Diagram.m_BlockList.GetAt(i) && Diagram.m_BlockList.GetAt(i)->m_nType == type) group.push_back(i);
        // Sorting by number makes M01 run before M03 wherever they stand in the list. The sort is
        // stable, so blocks with the same number keep their list order.
        std::stable_sort(group.begin(), group.end(), [this](int a, int b) {
            return SimOperandNumber(Diagram.m_BlockList.GetAt(a)->m_strName) < SimOperandNumber(Diagram.m_BlockList.GetAt(b)->m_strName);
        });
        EvaluationOrder.insert(EvaluationOrder.end(), group.begin(), group.end());
    }
    // Then the HMI, PWM, shift and data-link blocks, and every other block
    // once for each of its outputs that feeds no wire.
    for (int i = 0; i < count; ++i) {
        const CItemBase* b = Diagram.m_BlockList.GetAt(i);
        if (!b) continue;
        const int t = b->m_nType;
        if (t == BT_MARKER || t == BT_N || t == BT_OUTPUT || t == BT_Y) continue;
        // This range test relies on the numeric order of the type codes: a type placed between
        // BT_HMI and BT_LINK would get its single entry here too.
        if (t >= BT_HMI && t <= BT_LINK) {
            EvaluationOrder.push_back(i);
            continue;
        }
        // A block with two open outputs is entered twice. One whose outputs all feed wires gets no
        // entry and is left to the blocks and wires that ask for its value.
        for (const CPin& p : Diagram.m_PinList.m_List)
            if (p.m_nDir == 1 && p.m_nFanOut == 0 && p.m_strOwner == b->m_strName) EvaluationOrder.push_back(i);
    }
}

// ---- start and stop

void CDiagramSimulation::StartSimulationCore()
{
    auto lock = Diagram.LockDiagram();
    // The run's first step keeps the diagram's own values, before the run
    // writes anything.
    {
        CRunStep start(Diagram);
    }
    SimulationMode = 1;
    Diagram.SetSimulating(1);
    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        b->m_bSimDisplay = 1;
        b->m_bMonitorDisplay = 0;
        b->m_bEvaluated = 0;
        b->m_bVisiting = 0;
    }
    for (CWire& w : Diagram.m_WireList.m_List) {
        w.m_bSimDisplay = 1;
        w.m_bMonitorDisplay = 0;
        w.m_bLive = 1;
    }
    // The cache is dropped before the order is built, so that nothing looked up before the start
    // is used in the run.
    InvalidateSimCache();
    BuildEvaluationOrder();
    // An input that is already on at the start is no rising edge. The edge
    // relay D starts so too: the relay runs it as an AND with edge.
    for (CPin& p : Diagram.m_PinList.m_List) {
        if (p.m_nDir != 0) continue;
        const CItemBase* b = Diagram.GetBlock(p.m_strOwner);
        if (!b) continue;
        // State 1 becomes the previous level in the first scan, so an input that is on then shows
        // no change from 0 to 1. For a counter this covers pin 1 alone; its other pins keep their
        // state.
        if (b->m_nType == BT_ANDEDGE || b->m_nType == BT_DIF || (b->m_nType == BT_COUNTER && p.m_strPinNumber == "1"))
            p.m_nState = 1;
    }
    m_GateCounters.clear();
    m_RunStateDigest = 0;
    // The inputs the analog inputs drive start as their voltages set them
    // (from off, as the relay's do at power-on).
    for (int c = 1; c <= kAnalogSwitchChannels; ++c) {
        if (!AnalogDrivesInput(ModelCode, c))
            continue;
        // Volts are rounded to whole hundredths, so a float just under 4.99 still counts as 499,
        // where cutting off would give 498.
        const int hundredths = int(std::lround(double(Diagram.m_afAnalogInput[c]) * 100.0));
        const int on = AnalogSwitchState(0, hundredths);
        OperandImage.I[kFirstAnalogSwitchInput + c - 1] = on;
        CString name;
        name.Format("I%.2X", kFirstAnalogSwitchInput + c - 1);
        // Output and previous output get the same value, so the starting level doesn't look like a
        // change.
        if (CItemBase* b = Diagram.GetBlock(name))
            b->m_nOutput = b->m_nPrevOutput = on;
    }
    // FirstScan makes the first Scan end with all M and N blocks at 0.
    FirstScan = 1;
    SimulationPaused = 0;
    // The timers start last, so the first tick finds the order, pins and images ready.
    SimSetTimer(TIMER_SCAN, SCAN_MS);
    SimSetTimer(TIMER_TIME_BASE, SCAN_MS);
}

// Clears what a run builds up: outputs, elapsed times, counts and results. Presets and modes
// aren't touched here; StopSimulationCore puts the diagram's own values back after calling this
// for every block.
void CDiagramSimulation::ResetRunState(CItemBase* b)
{
    b->m_nOutput = 0;
    b->m_nPrevOutput = 0;
    b->m_bHold = 0;
    b->m_bEvaluated = 0;
    b->m_bVisiting = 0;
    switch (b->m_nType) {
    case BT_TIMER: {
        auto* t = static_cast<CTimer*>(b);
        t->m_fCurrent1 = t->m_fCurrent2 = 0;
        t->m_nElapsed1 = t->m_nElapsed2 = 0;
        t->m_bRunning1 = t->m_bRunning2 = 0;
        break;
    }
    case BT_COUNTER: {
        auto* c = static_cast<CCounter*>(b);
        // With RetainSetting 1, counters in modes 2, 3 and 5 keep their count through the reset;
        // in every other case it goes to 0.
        if (!(RetainSetting == 1 && (c->m_nMode == 2 || c->m_nMode == 3 || c->m_nMode == 5))) c->m_nCurrent = 0;
        c->m_fCurrentFixedTime = 0;
        c->m_bRestart = 1;
        break;
    }
    case BT_COMPARE: static_cast<CAnalogCompare*>(b)->m_fCurValue1 = 0; break;
    case BT_AT: static_cast<CAT*>(b)->m_nValue = 0; break;
    case BT_AQ: static_cast<CAQ*>(b)->m_nOutputValue = 0; break;
    case BT_DR: {
        auto* d = static_cast<CDR*>(b);
        // DRs in the high range keep their value, since it belongs to the register table, which
        // isn't cleared here.
        if (d->m_nNumber < DR_HIGH_FIRST || d->m_nNumber > DR_HIGH_LAST) d->m_nCurValue = 0;
        break;
    }
    case BT_AS: static_cast<CAS*>(b)->m_nCurrent = 0; break;
    case BT_MD: static_cast<CMD*>(b)->m_nCurValue = 0; break;
    case BT_PID: static_cast<CPID*>(b)->m_nCurrent = 0; break;
    case BT_MX: static_cast<CMX*>(b)->m_nCurValue = 0; break;
    case BT_AR: static_cast<CAR*>(b)->m_nCurrent = 0; break;
    default: break;
    }
    if (auto* in = dynamic_cast<CInput*>(b)) in->m_bChanged = 0;
    else if (auto* x = dynamic_cast<CX*>(b)) x->m_bChanged = 0;
    else if (auto* z = dynamic_cast<CZ*>(b)) z->m_bChanged = 0;
}

namespace {

// FNV-1a over the bytes of the values given.
class Digest {
public:
    // Hashes the raw bytes of the value, so it fits plain numbers and arrays or structs of them. A
    // type that holds a pointer would add its address instead of its content, and padding bytes
    // would count as well.
    template <typename T>
    void Add(const T& value)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            m_Value = (m_Value ^ bytes[i]) * kPrime;
    }
    std::uint64_t Value() const { return m_Value; }

private:
    static constexpr std::uint64_t kBasis = 14695981039346656037ull, kPrime = 1099511628211ull;
    std::uint64_t m_Value = kBasis;
};

} // namespace

// Each call replaces the stored digest, so a change is reported once: a second call with nothing
// altered in between returns FALSE. The start sets the digest to 0, a value never produced here,
// so the first call of a run returns TRUE.
BOOL CDiagramSimulation::RunStateChanged()
{
    // The run state is what ResetRunState clears, the value each block shows,
    // and the wires, pins and images the scan writes.
    Digest d;
    // The lock covers the whole walk, so the digest describes one state and not a mix of two.
    auto lock = Diagram.LockDiagram();
    for (const CItemBase* b : Diagram.m_BlockList.m_List) {
        if (!b) continue;
        d.Add(b->m_nOutput);
        d.Add(b->m_fCurValue);
        switch (b->m_nType) {
        case BT_TIMER: {
            auto* t = static_cast<const CTimer*>(b);
            for (float f : {t->m_fCurrent1, t->m_fCurrent2}) d.Add(f);
            for (int n : {t->m_nElapsed1, t->m_nElapsed2, t->m_bRunning1, t->m_bRunning2}) d.Add(n);
            break;
        }
        case BT_COUNTER: {
            auto* c = static_cast<const CCounter*>(b);
            d.Add(c->m_nCurrent);
            d.Add(c->m_fCurrentFixedTime);
            break;
        }
        case BT_COMPARE: d.Add(static_cast<const CAnalogCompare*>(b)->m_fCurValue1); break;
        case BT_AT: d.Add(static_cast<const CAT*>(b)->m_nValue); break;
        case BT_AQ: d.Add(static_cast<const CAQ*>(b)->m_nOutputValue); break;
        case BT_DR: d.Add(static_cast<const CDR*>(b)->m_nCurValue); break;
        case BT_AS: d.Add(static_cast<const CAS*>(b)->m_nCurrent); break;
        case BT_MD: d.Add(static_cast<const CMD*>(b)->m_nCurValue); break;
        case BT_PID: d.Add(static_cast<const CPID*>(b)->m_nCurrent); break;
        case BT_MX: d.Add(static_cast<const CMX*>(b)->m_nCurValue); break;
        case BT_AR: d.Add(static_cast<const CAR*>(b)->m_nCurrent); break;
        case BT_AINPUT: d.Add(static_cast<const CAinput*>(b)->m_fValue); break;
        case BT_HSINPUT: d.Add(static_cast<const CHSInput*>(b)->m_nValue); break;
        default: break;
        }
    }
    for (const CWire& w : Diagram.m_WireList.m_List) {
        d.Add(w.m_bSignal);
        d.Add(w.m_nValue);
        d.Add(w.m_bLive);
    }
    for (const CPin& p : Diagram.m_PinList.m_List) d.Add(p.m_nState);
    d.Add(OperandImage);
    for (int bit : DataLinkBits) d.Add(bit);
    d.Add(PwmTime);
    d.Add(ShiftPosition);
    // 0 stands for "none yet": a digest of 0 counts as 1.
    const std::uint64_t now = d.Value() ? d.Value() : 1;
    const BOOL changed = now != m_RunStateDigest;
    m_RunStateDigest = now;
    return changed;
}

void CDiagramSimulation::StopSimulationCore()
{
    auto lock = Diagram.LockDiagram();
    // Every timer the simulation started ends with it: the scan, time base
    // and gate timers, the PWM time bases and the pending input triggers.
    std::vector<UINT> running;
    // The ids are copied first, so the loop that kills timers doesn't walk m_SimTimers itself.
    for (const auto& t : m_SimTimers) running.push_back(t.first);
    // The fixed timers are added even when they aren't in the map, so each of them gets its kill
    // call.
    for (UINT id : {UINT(TIMER_SCAN), UINT(TIMER_TIME_BASE), UINT(TIMER_GATE), UINT(TIMER_PWM1), UINT(TIMER_PWM2)})
        if (std::find(running.begin(), running.end(), id) == running.end()) running.push_back(id);
    // Ids between the last PWM timer and the first trigger timer don't belong to the run and are
    // left alone.
    for (UINT id : running)
        if (id <= TIMER_PWM2 || id >= TIMER_TRIGGER_BASE) SimKillTimer(id);
    m_GateCounters.clear();

    {
        // The block ends this step before the restore below. The restore must come after the
        // reset, or the cleared values would overwrite the diagram's own.
        CRunStep reset(Diagram);
        for (CItemBase* b : Diagram.m_BlockList.m_List) {
            b->m_bSimDisplay = 0;
            b->m_bMonitorDisplay = 0;
            ResetRunState(b);
        }
    }
    // Every block shows the diagram's own values again: what the run wrote
    // over (values from wires, current values, the inputs' tables) goes back.
    Diagram.RunValues().Restore(Diagram);
    for (CWire& w : Diagram.m_WireList.m_List) {
        w.m_bSimDisplay = 0;
        w.m_bMonitorDisplay = 0;
        w.m_bLive = 0;
        w.m_bSignal = 0;
        w.m_nValue = 0;
    }
    // Both states are cleared, so no old level can make an edge in the next run.
    for (CPin& p : Diagram.m_PinList.m_List) p.m_nState = p.m_nPrevState = 0;

    // The images; the AQ tables of the channels in output modes 0 and 1.
    OperandImage = Images{};
    for (int c = 1; c <= CDiagramModel::AQ_CHANNELS; ++c) {
        Diagram.m_anAQOutput[c] = 0;
        // The output value goes to 0 for every channel, the raw value only for range codes 0 and
        // 1; the other codes keep their last raw value.
        if (Diagram.m_anAQRange[c] == 0 || Diagram.m_anAQRange[c] == 1) Diagram.m_anAQRaw[c] = 0;
    }
    std::fill(std::begin(DataLinkBits), std::end(DataLinkBits), 0);
    // Position 0 selects no operand in DriveShiftOperands; the shift block sets a position from 1
    // up once it is evaluated.
    ShiftPosition = 0;
    PwmTime[1] = PwmTime[2] = 0;
    PtoPulseCount = PtoPulsesReported = 0;
    // The pointer refers to a block of the diagram, so it must not outlive the run.
    m_pEncodeDr = nullptr;
    SimulationMode = 0;
    SimulationPaused = 0;
    FirstScan = 0;
    Diagram.SetSimulating(0);
}

void CDiagramSimulation::SetSimulationPaused(BOOL paused)
{
    // Without a run there is nothing to pause, and this return also keeps a resume from starting
    // the scan timer while the simulation is stopped.
    if (!SimulationMode) return;
    SimulationPaused = paused ? 1 : 0;
    if (SimulationPaused) {
        SimKillTimer(TIMER_SCAN);
        SimKillTimer(TIMER_TIME_BASE);
    } else {
        SimSetTimer(TIMER_SCAN, SCAN_MS);
        SimSetTimer(TIMER_TIME_BASE, SCAN_MS);
    }
}

// ---- one scan

void CDiagramSimulation::Scan()
{
    auto lock = Diagram.LockDiagram();
    CRunStep step(Diagram);
    // The cache must be valid first, because the name lookups and evaluations below rely on it.
    EnsureCache();
    SimRefreshLcd();

    // Copies of the outputs as the last scan left them. They are taken before the shift and link
    // drives write to the image, so ArmTriggers sees those changes too. The extra element is entry
    // 0, which isn't used.
    int prevQ[IMAGE_Q + 1], prevY[IMAGE_Y + 1];
    std::copy(std::begin(OperandImage.Q), std::end(OperandImage.Q), prevQ);
    std::copy(std::begin(OperandImage.Y), std::end(OperandImage.Y), prevY);

    m_pEncodeDr = nullptr;
    const int count = Diagram.m_BlockList.GetCount();
    for (int i = 0; i < count; ++i) {
        CItemBase* b = Diagram.m_BlockList.GetAt(i);
        if (!b) continue;
        b->m_bEvaluated = 0;
        b->m_bVisiting = 0;
        if (b->m_bHold) {
            // A value written by the shift or data-link drive stays, with
            // the previous output it was written over.
            b->m_bHold = 0;
            // The refresh may replace the previous output, so it is saved and put back; otherwise
            // the change made by the drive would be lost.
            const int keep = b->m_nPrevOutput;
            RefreshBlockInputs(i);
            b->m_nPrevOutput = keep;
        } else {
            RefreshBlockInputs(i);
        }
        // The marker whose name ends in 32 is inverted once per scan, before any evaluation, so it
        // alternates between 1 and 0 unless something else sets it.
        if (b->m_nType == BT_MARKER && SimLastTwoDecimal(b->m_strName) == 32) b->m_nOutput = !b->m_nOutput;
    }
    // The levels are saved before any block is evaluated, so edges are measured against the scan
    // before. Saving them later would hide changes that had already been read.
    for (CPin& p : Diagram.m_PinList.m_List) p.m_nPrevState = p.m_nState;

    if (!EvaluationOrder.empty()) {
        // The first drive gives sending links the fresh shift operands. A receiving link may then
        // overwrite some of them, and the second drive restores the shift block's values.
        DriveShiftOperands();
        ExchangeDataLinks();
        DriveShiftOperands();
        for (int index : EvaluationOrder) {
            // The order was built at the start, so an index may lie beyond a list that has become
            // shorter since.
            if (index < 0 || index >= Diagram.m_BlockList.GetCount()) continue;
            // The first block of the name is the one evaluated.
            CItemBase* b = Diagram.m_BlockList.GetAt(index);
            const int first = FindSimBlock(b->m_strName);
            b->m_nOutput = int(first == index ? EvaluateBlockAt(index) : EvaluateBlock(b->m_strName));
        }
        // The wires show their sources' values.
        EnsureCache();
        for (int k = 0; k < Diagram.m_WireList.GetCount(); ++k) {
            CWire& w = Diagram.m_WireList.GetAt(k);
            int value = 0;
            // The cache keeps these tables in step with the wire list, one entry per wire. A wire
            // without a source block, or one that doesn't start at its block's first output, shows
            // 0.
            const int src = m_WireSourceBlock[std::size_t(k)];
            if (src >= 0 && m_WireFromFirstOutput[std::size_t(k)]) value = int(EvaluateBlockAt(src));
            w.m_nValue = value;
            w.m_bSignal = value != 0;
            w.m_bLive = 1;
        }
    }

    CurrentClock(SimClock, FALSE);
    // Runs before the loop below copies the M and N blocks into the image, so it encodes the
    // tables as they stand before that copy.
    ApplyMarkerEncoding();
    SimRefreshPanels();

    for (CItemBase* b : Diagram.m_BlockList.m_List) {
        if (!b) continue;
        const CString* prefix = nullptr;
        static const CString kQ("Q"), kY("Y"), kM("M"), kN("N");
        switch (b->m_nType) {
        case BT_OUTPUT: prefix = &kQ; break;
        case BT_Y: prefix = &kY; break;
        case BT_MARKER: prefix = &kM; break;
        case BT_N: prefix = &kN; break;
        default: continue;
        }
        // Every marker is 0 after the first scan.
        if (FirstScan && (b->m_nType == BT_MARKER || b->m_nType == BT_N)) b->m_nOutput = 0;
        // The image is updated after all blocks are evaluated, and after the first scan's markers
        // are set to 0. A name whose number has no entry is skipped.
        if (int* e = ImageEntry(*prefix, SimOperandNumber(b->m_strName))) *e = b->m_nOutput;
    }
    // Must follow the copy above, since it compares the new image with the outputs saved at the
    // top of the scan.
    ArmTriggers(prevQ, prevY);
    FirstScan = 0;
    SimRedraw();
}

void CDiagramSimulation::ApplyMarkerEncoding()
{
    // Settings 1 to 8 switch the encoding on; others leave the register alone, as does a scan that
    // refreshed no DR block.
    if (SimOnline() || !m_pEncodeDr || MarkerEncodeSetting < 1 || MarkerEncodeSetting > 8) return;
    const int* table = MarkerEncodeSetting <= 4 ? OperandImage.M : OperandImage.N;
    // Setting 1 looks at markers 1 to 16, setting 2 at 1 to 32, the others at 1 to 63. Settings 5
    // to 8 read the N table instead of M.
    const int last = MarkerEncodeSetting == 1 ? 16 : MarkerEncodeSetting == 2 ? 32 : 63;
    // The search runs from the top, so the highest marker that is on wins: with 3 and 12 on, the
    // register gets 12. With none on it keeps its value.
    for (int n = last; n >= 1; --n)
        if (table[n] == 1) {
            static_cast<CDR*>(m_pEncodeDr)->m_nCurValue = n;
            return;
        }
}

// ---- ticks

BOOL CDiagramSimulation::DispatchSimTimer(UINT id)
{
    switch (id) {
    case TIMER_SCAN: Scan(); return TRUE;
    case TIMER_TIME_BASE: AdvanceTimerBlocks(); return TRUE;
    case TIMER_GATE: AdvanceGateTimes(); return TRUE;
    case TIMER_PWM1: AdvancePwmTime(1); return TRUE;
    case TIMER_PWM2: AdvancePwmTime(2); return TRUE;
    default: break;
    }
    // Trigger ids have no upper end: the distance from the base is the record number, so base + 3
    // fires record 3. FireTrigger deals with numbers that have no record.
    if (id >= TIMER_TRIGGER_BASE) {
        FireTrigger(int(id - TIMER_TRIGGER_BASE));
        return TRUE;
    }
    return FALSE;
}

void CDiagramSimulation::AdvancePwmTime(int pwm)
{
    if (pwm != 1 && pwm != 2) return;
    // Each tick adds a fixed 0.4 s instead of measured time, so PWM times move in steps of 400 ms:
    // a period of 1000 ends on the third tick, at 1200.
    PwmTime[pwm] += 0.4f;
    SimRedraw();
}

// ---- input triggers

void CDiagramSimulation::ArmTriggers(const int* prevQ, const int* prevY)
{
    auto image = [&](int index, bool previous, int& value) {
        // A record counts outputs from 0: 0 to 7 are Q entries 1 to 8, and 8 to 19 are Y entries 1
        // to 12. Index 8 gives 8 - 7 = 1, the first Y.
        if (index >= 0 && index <= 7) value = previous ? prevQ[index + 1] : OperandImage.Q[index + 1];
        else if (index >= 8 && index <= 19) value = previous ? prevY[index - 7] : OperandImage.Y[index - 7];
        else return false; // the record format knows no other output
        return true;
    };
    const int n = TriggerRecordCount();
    for (int k = 0; k < n; ++k) {
        const SimTriggerRecord r = TriggerRecordAt(k);
        int p1 = 0, c1 = 0;
        if (!image(r.FirstOutput, true, p1) || !image(r.FirstOutput, false, c1)) continue;
        // Levels are stored inverted: 0 in the record means on.
        const int l1 = r.FirstLevel == 0 ? 1 : 0;
        bool arm;
        if (!r.SecondCondition) {
            // Arms only on the scan where the output reaches its level; an output that stays there
            // doesn't arm again.
            arm = c1 == l1 && p1 != c1;
        } else {
            int p2 = 0, c2 = 0;
            if (!image(r.SecondOutput, true, p2) || !image(r.SecondOutput, false, c2)) continue;
            const int l2 = r.SecondLevel == 0 ? 1 : 0;
            // Both outputs must be at their levels and at least one must have just arrived. If the
            // first has been on for a while, the second going on arms the trigger.
            arm = c1 == l1 && c2 == l2 && (p1 != c1 || p2 != c2);
        }
        // The timer id carries the record number for FireTrigger, and a negative delay counts as
        // 0.
        if (arm) SimSetTimer(UINT(TIMER_TRIGGER_BASE + k), UINT(std::max(r.Delay, 0)));
    }
}

void CDiagramSimulation::FireTrigger(int n)
{
    // A record that no longer exists ends its timer on the first tick.
    if (n < 0 || n >= TriggerRecordCount()) {
        SimKillTimer(UINT(TIMER_TRIGGER_BASE + n));
        return;
    }
    auto lock = Diagram.LockDiagram();
    CRunStep step(Diagram); // a trigger's voltage is the run's, not the diagram's
    const SimTriggerRecord r = TriggerRecordAt(n);
    const int v = r.SetLevel == 0 ? 1 : 0;
    const int g = r.TargetInput;
    // The image and the block are both set. The image needs g + 1, while SetOperandState adds the
    // 1 itself and takes g as it is.
    auto input = [&] {
        OperandImage.I[g + 1] = v;
        SetOperandState("I", g, v);
    };
    auto inputAndAnalog = [&] {
        input();
        // The voltage is stored before SetOperandState is called, because that copies it from
        // m_afAnalogInput into the Ai block; in the other order the block would show the old
        // voltage.
        const int c = g - 8; // analog channel index 0..3 (Ai01..Ai04)
        Diagram.m_afAnalogInput[c + 1] = v ? 9.8f : 4.99f;
        OperandImage.Analog[c + 1] = Diagram.m_afAnalogInput[c + 1];
        SetOperandState("Ai", c, v);
        SimAnalogPanelFollow(c, v);
    };
    if (g >= 0 && g <= 5) {
        input();
    } else if (g >= 6 && g <= 11) {
        // Whether targets 6 to 11 are plain switches or also analog channels depends on the
        // model's bits. When no test matches, nothing is written, but the timer still ends below.
        const int code = ModelCode;
        if ((code & MODEL_DIGITAL_WIDE) == 0 && (g == 8 || g == 9)) inputAndAnalog();
        if ((code & MODEL_DIGITAL_WIDE) == MODEL_WIDE) {
            if (g == 6 || g == 7) input();
            else inputAndAnalog();
        }
        if ((code & MODEL_DIGITAL_EIGHT) == MODEL_DIGITAL_EIGHT && (g == 8 || g == 9)) input();
        if ((code & (MODEL_NO_ANALOG | MODEL_TEXT_DISPLAY)) == (MODEL_NO_ANALOG | MODEL_TEXT_DISPLAY)) input();
    } else if (g >= 12 && g - 11 <= IMAGE_X) {
        OperandImage.X[g - 11] = v;
        SetOperandState("X", g - 12, v);
    }
    // A trigger fires once: its timer is stopped here whatever the target was, and ArmTriggers
    // must start it again.
    SimKillTimer(UINT(TIMER_TRIGGER_BASE + n));
}

void CDiagramSimulation::SetOperandState(const CString& prefix, int index, int value)
{
    CString name;
    name.Format("%s%.2X", prefix.GetString(), index + 1);
    int k = FindSimBlock(name);
    if (k < 0) return;
    CItemBase* b = Diagram.m_BlockList.GetAt(k);
    // A block held by the shift or link drive keeps the driven value, although the caller has
    // already written the image.
    if (b->m_bHold) return;
    if (auto* in = dynamic_cast<CInput*>(b)) in->m_bChanged = 1;
    else if (auto* nn = dynamic_cast<CN*>(b)) nn->m_bChanged = 1;
    else if (auto* x = dynamic_cast<CX*>(b)) x->m_bChanged = 1;
    else if (auto* m = dynamic_cast<CMarker*>(b)) m->m_bChanged = 1;
    else if (auto* z = dynamic_cast<CZ*>(b)) z->m_bChanged = 1;
    else if (auto* a = dynamic_cast<CAinput*>(b)) {
        // The voltage table counts from 1 and the index from 0, hence the added 1 and the check
        // before the read.
        const int c = index + 1;
        if (c >= 1 && c <= CDiagramModel::ANALOG_CHANNELS) a->m_fValue = Diagram.m_afAnalogInput[c];
    }
    b->m_nPrevOutput = b->m_nOutput;
    b->m_nOutput = value;
}

// ---- the user's switches

int CDiagramSimulation::ToggleSimBlock(int index)
{
    // Returns the new output, 0 or 1, or -1 when the block can't be switched: a bad index, an edge
    // block, another type, or an input the model lacks.
    auto lock = Diagram.LockDiagram();
    if (index < 0 || index >= Diagram.m_BlockList.GetCount()) return -1;
    CItemBase* b = Diagram.m_BlockList.GetAt(index);
    if (!b || b->m_bEdge) return -1;
    const int n = SimOperandNumber(b->m_strName);
    const char* prefix = nullptr;
    switch (b->m_nType) {
    case BT_INPUT:
        // Without bit 0x10 these inputs are not switches of the model.
        if (!(ModelCode & MODEL_WIDE) && (n == 7 || n == 8 || n == 11 || n == 12)) return -1;
        prefix = "I";
        break;
    case BT_X: prefix = "X"; break;
    case BT_MARKER: prefix = "M"; break;
    case BT_N: prefix = "N"; break;
    case BT_Z: prefix = "Z"; break;
    // AQ and DR have no operand image here, so the prefix stays null and only the block's output
    // is switched.
    case BT_AQ:
    case BT_DR: break;
    default: return -1;
    }
    b->m_nPrevOutput = b->m_nOutput;
    b->m_nOutput = b->m_nPrevOutput == 0 ? 1 : 0;
    if (prefix) {
        if (auto* in = dynamic_cast<CInput*>(b)) in->m_bChanged = 1;
        else if (auto* x = dynamic_cast<CX*>(b)) x->m_bChanged = 1;
        else if (auto* m = dynamic_cast<CMarker*>(b)) m->m_bChanged = 1;
        else if (auto* nn = dynamic_cast<CN*>(b)) nn->m_bChanged = 1;
        else if (auto* z = dynamic_cast<CZ*>(b)) z->m_bChanged = 1;
        // The image is updated together with the block, so code that reads the operand from the
        // image sees the switch at once.
        if (int* e = ImageEntry(prefix, n)) *e = b->m_nOutput;
    }
    return b->m_nOutput;
}

void CDiagramSimulation::StoreTemperature(int channel, float degrees)
{
    if (channel < 1 || channel > CDiagramModel::AT_CHANNELS) return;
    const float v = std::clamp(degrees, -100.0f, 600.0f);
    // The cast cuts toward zero, so 0.1 is added away from zero to make up for float error: 25.3
    // gives 253 and -12.5 gives -125.
    const int tenths = v >= 0 ? int(v * 10.0f + 0.1f) : int(v * 10.0f - 0.1f);
    auto lock = Diagram.LockDiagram();
    // The temperatures belong to the run: the stop puts the diagram's back.
    CRunStep step(Diagram);
    Diagram.m_anTemperature[channel] = tenths;
    CString name;
    name.Format("AT%02X", channel);
    // The table is filled even when the diagram has no AT block for the channel; the cast of a
    // missing block gives null and is skipped.
    if (auto* at = dynamic_cast<CAT*>(Diagram.GetBlock(name))) at->m_nValue = tenths;
}

void CDiagramSimulation::OnCtrlKeyDown(BOOL zKeysAvailable)
{
    if (!zKeysAvailable) return;
    // Release is armed only if no Z is on when Ctrl goes down. Z operands that were on before are
    // therefore not switched off when the key comes up.
    bool allOff = true;
    for (int k = 1; k <= IMAGE_Z; ++k) allOff = allOff && OperandImage.Z[k] == 0;
    if (allOff) m_bCtrlRelease = 1;
}

void CDiagramSimulation::OnCtrlKeyUp(BOOL zKeysAvailable)
{
    if (!zKeysAvailable) return;
    // Ctrl was pressed with every Z off, so those on now came on while it was held, and all are
    // switched off.
    if (m_bCtrlRelease) {
        auto lock = Diagram.LockDiagram();
        for (int k = 1; k <= IMAGE_Z; ++k) {
            OperandImage.Z[k] = 0;
            CString name;
            name.Format("Z%.2X", k);
            auto* z = dynamic_cast<CZ*>(Diagram.GetBlock(name));
            // A held block keeps its driven value; its image entry has already been cleared above.
            if (!z || z->m_bHold) continue;
            z->m_bChanged = 1;
            z->m_nPrevOutput = z->m_nOutput;
            z->m_nOutput = 0;
        }
    }
    // Cleared on every release, so the next key press decides afresh.
    m_bCtrlRelease = 0;
}

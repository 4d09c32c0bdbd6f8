// Simulation: one scan of a largest diagram, 260 blocks wired: twelve
// inputs, gates, timers and counters each fed by the blocks before them,
// markers and outputs at the ends. Goal: 50 microseconds on one core; what
// keeping the diagram's own values during the run costs a scan, within 10%.
#include "fbd/model/blocktypes.h"
#include "fbd/sim/diagramsim.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/runvalues.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

namespace {

int PinIndex(const CDiagramSimulation& s, const CString& owner, int n, int dir)
{
    CString t;
    t.Format("%d", n);
    for (int i = 0; i < s.Diagram.m_PinList.GetCount(); ++i) {
        const CPin& p = s.Diagram.m_PinList.GetAt(i);
        if (p.m_strOwner == owner && p.m_nDir == dir && p.m_strPinNumber == t) return i;
    }
    return -1;
}

void Build(CDiagramSimulation& s)
{
    std::vector<CString> sources;
    auto add = [&](int type, const CString& name, int pins) {
        CItemBase* b = s.Diagram.CreateBlock(type);
        b->m_strName = name;
        if (pins > 0) b->m_nPinCount = pins;
        s.Diagram.AddBlockWithPins(b);
        return b;
    };
    auto wire = [&](const CString& from, const CString& to, int in) {
        int a = PinIndex(s, from, 0, 1), b = PinIndex(s, to, in, 0);
        if (a >= 0 && b >= 0) s.Diagram.AddWire(a, b);
    };
    for (int i = 1; i <= 12; ++i) {
        CString n;
        n.Format("I%.2X", i);
        add(BT_INPUT, n, -1);
        sources.push_back(n);
    }
    const int kinds[] = {BT_AND, BT_OR, BT_XOR, BT_NOR, BT_RS, BT_TIMER, BT_NAND, BT_COUNTER, BT_DIF, BT_OR};
    const int gates = 260 - 12 - 24;
    for (int k = 0; k < gates; ++k) {
        CString n;
        n.Format("B%.3d", k + 1);
        const int type = kinds[k % 10];
        CItemBase* b = add(type, n, type == BT_TIMER ? 4 : type == BT_COUNTER ? 7 : -1);
        if (auto* t = dynamic_cast<CTimer*>(b)) t->m_fPreset1 = 2.0f, t->m_nTimeBase1 = 1;
        if (auto* c = dynamic_cast<CCounter*>(b)) c->m_nPreset = 5;
        const std::size_t m = sources.size();
        wire(sources[m - 1], n, 1);
        if (type != BT_DIF) wire(sources[(m * 7 + 3) % m], n, 2);
        if (type == BT_AND || type == BT_OR || type == BT_NOR || type == BT_NAND) wire(sources[k % 12], n, 3);
        sources.push_back(n);
    }
    for (int i = 1; i <= 24; ++i) {
        CString n;
        if (i <= 8) n.Format("Q%.2X", i);
        else n.Format("M%.2X", i - 8);
        add(i <= 8 ? BT_OUTPUT : BT_MARKER, n, -1);
        wire(sources[sources.size() - std::size_t(i)], n, 1);
    }
}

// Argument 1: each scan is a step of the run, as in the editor, and keeps
// what the user changed since the last one and what it leaves itself (the
// diagram's own values were kept once, at the start). Argument 0: the same
// scans inside one step of the run held open around them all, so that they
// keep nothing: the yardstick of the pair. Goal: the first within 10% of
// the second.
void BM_ScanOf260Blocks(benchmark::State& state)
{
    const bool ownValuesKept = state.range(0) != 0;
    CDiagramModel diagram;
    CDiagramSimulation s{diagram};
    Build(s);
    s.StartSimulationCore();
    std::optional<CRunStep> wholeRun;
    if (!ownValuesKept)
        wholeRun.emplace(s.Diagram);
    int tick = 0;
    for (auto _ : state) {
        // The inputs change as a user or a trigger changes them.
        s.OperandImage.I[1] = 0;
        s.ToggleSimBlock(tick % 12);
        s.Scan();
        s.AdvanceTimerBlocks();
        ++tick;
    }
    state.SetLabel(ownValuesKept ? "each scan a step of the run" : "inside one step");
    state.counters["blocks"] = s.Diagram.m_BlockList.GetCount();
    state.counters["wires"] = s.Diagram.m_WireList.GetCount();
}
BENCHMARK(BM_ScanOf260Blocks)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

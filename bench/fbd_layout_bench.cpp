// Automatic layout: the Automatic Alignment command, and the layout a Read
// runs once the relay's program is in (every item where the reader put it,
// at the reading origin), on diagrams of the shapes real programs take
// (layoutshapes.h), from ten blocks to the largest a relay holds: two short
// cross-linked chains (10 blocks), a pump, the 35-block plant with its
// separate group, two inputs fanned out to twelve gates, a chain of sixty
// gates, the 99 function blocks of nine channels with self-holds (120
// blocks, 180 wires), 20 chains cross-linked with 7 loops (292 blocks, 504
// wires: the largest a relay holds), the 260 gates of the largest program
// in one chain, and the benchmark's earlier tree of thirty rows of eight
// blocks (240 blocks, layoutdiagram.h), and the diagrams new users make, each with and
// without a comment on every block, two with free text labels
// (usershapes.h). Each lays the blocks
// out on the pages and routes every wire clear of the blocks' pictures and
// texts and of the other sources' wires. Goal: under 0.5 s of CPU on one
// core for every shape (the CPU column); a user waits for it after a click
// or a read. Counters: blocks, wires and the pages the layout takes, and by
// the layout tests' own checker (tests/harness/layoutrules.h) the rules it
// breaks (faults), the wires it turns back, the crossings of wires of
// different outputs and of one output.
// Run from the build tree (it loads bin/BlkRes.res and the model catalogue):
//   QT_QPA_PLATFORM=offscreen build/bench-bin/bench_fbd_layout_bench
#include "bench/diagrameditorbench.h"
#include "bench/editorbench.h"
#include "bench/largestdiagram.h"
#include "bench/layoutdiagram.h"
#include "bench/layoutshapes.h"
#include "bench/usershapes.h"
#include "fbd/view/viewcmdres.h"
#include "tests/harness/layoutrules.h"

#include <benchmark/benchmark.h>

namespace {

// Where a reader puts every item it creates before the layout (diagram
// units).
constexpr int kReadingOrigin = 10;

struct Editor {
    std::unique_ptr<CVorloPCApp> app;
    CVorloPCView* view = nullptr;

    Editor() { view = editorbench::StartDiagramEditor(app); }
    ~Editor() { editorbench::CloseEditorApp(app); }
};

CVorloPCView* TheView(benchmark::State& state)
{
    return editorbench::SharedView<Editor>(state, "no diagram view");
}

// The view's diagram taken out, emptied, built again by `build` and shown;
// `asRead`: every block moved to the reading origin with its pins and wires,
// as a reader leaves them.
void ShowBuilt(CVorloPCView* view, const std::function<void(CDiagramModel&)>& build, bool asRead)
{
    CDiagramModel diagram;
    view->ShowDiagram(diagram);
    while (diagram.m_BlockList.GetCount() > 0)
        diagram.DeleteBlock(0);
    diagram.m_LabelList.RemoveAll();
    build(diagram);
    if (asRead) {
        for (CItemBase* b : diagram.m_BlockList.m_List) {
            b->m_nX = b->m_nY = kReadingOrigin;
            diagram.LayoutBlockPins(b);
        }
        for (int i = 0; i < diagram.m_WireList.GetCount(); ++i)
            diagram.RebuildWire(i);
    }
    view->ShowDiagram(diagram);
}

// Lays the diagram `build` makes out at each step: by the Automatic
// Alignment command, or (`asRead`) as a Read does once the program is in.
void LayoutSteps(benchmark::State& state, const std::function<void(CDiagramModel&)>& build, bool asRead)
{
    CVorloPCView* view = TheView(state);
    if (!view)
        return;
    // The labels as they stood before the last layout, for its check.
    std::vector<layoutcheck::LabelPlace> labels;
    for (auto _ : state) {
        state.PauseTiming();
        ShowBuilt(view, build, asRead);
        labels = layoutcheck::LabelsBefore(view->Diagram());
        state.ResumeTiming();
        if (asRead)
            view->CompleteProgramRead();
        else
            view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ALIGN_AUTO, 0), 0);
        benchmark::ClobberMemory();
    }
    const CDiagramModel& d = view->Diagram();
    const layoutcheck::Grid grid{g_nPageWidth, g_nPageHeight, view->GetPagesAcross(), view->GetPagesDown()};
    const layoutcheck::Figures figures = layoutcheck::Measure(d, grid);
    state.counters["blocks"] = d.m_BlockList.GetCount();
    state.counters["wires"] = d.m_WireList.GetCount();
    state.counters["pages"] = figures.pages;
    state.counters["faults"] = double(layoutcheck::Faults(d, grid, labels).size());
    state.counters["back"] = figures.back;
    state.counters["crossings"] = figures.crossings;
    state.counters["oneOutput"] = figures.sameSourceCrossings;
}

const layoutshapes::Shape kShapes[] = {
    {"Chains10", [](CDiagramModel& d) { layoutshapes::CrossLinkedChains(d, 2, 3, 0); }},
    {"Pump12", layoutshapes::Pump},
    {"Plant35", layoutshapes::Plant},
    {"FanOut26", [](CDiagramModel& d) { layoutshapes::FanOut(d, 12); }},
    {"LongChain64", [](CDiagramModel& d) { layoutshapes::LongChain(d, 60); }},
    {"NineChannels120", [](CDiagramModel& d) { layoutshapes::Channels(d); }},
    {"CrossLinkedChains292", [](CDiagramModel& d) { layoutshapes::CrossLinkedChains(d); }},
    {"LongChain280", largestdiagram::Build},
    {"Tree240", [](CDiagramModel& d) { layoutdiagram::Build(d); }},
};

void Register(const std::string& name, const std::function<void(CDiagramModel&)>& build)
{
    for (const bool asRead : {false, true})
        benchmark::RegisterBenchmark((std::string(asRead ? "BM_ReadLayout/" : "BM_Align/") + name).c_str(),
                                     [build, asRead](benchmark::State& state) { LayoutSteps(state, build, asRead); })
            ->Unit(benchmark::kMillisecond);
}

void RegisterShapes()
{
    for (const layoutshapes::Shape& shape : kShapes)
        Register(shape.name, shape.build);
    for (const usershapes::Case& c : usershapes::Shapes())
        Register(c.name, c.build);
}

} // namespace

int main(int argc, char** argv)
{
    RegisterShapes();
    return editorbench::RunEditorBenchmarks<Editor>(argc, argv);
}

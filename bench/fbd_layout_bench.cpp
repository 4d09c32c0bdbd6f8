// Automatic layout: the Automatic Alignment command on a diagram of 240
// blocks and 390 wires (layoutdiagram.h: thirty rows of an input, six gates
// and an output), which lays the blocks out on six pages and routes every
// wire clear of the blocks' pictures and texts and of the other sources'
// wires. Goal: 100 ms on one core, well under what a user waits for after a
// read. A second run measures the diagram of ninety rows (720 blocks), whose
// columns are taller than a page: each is split into columns side by side
// and the diagram fills pages down and across.
// Run from the build tree (it loads bin/BlkRes.res and the model catalogue):
//   QT_QPA_PLATFORM=offscreen build/bench-bin/bench_fbd_layout_bench
#include "bench/diagrameditorbench.h"
#include "bench/editorbench.h"
#include "bench/layoutdiagram.h"
#include "fbd/view/viewcmdres.h"

#include <benchmark/benchmark.h>

namespace {

// The rows of the diagram whose columns are taller than a page.
constexpr int kManyRows = 90;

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

// Lays the diagram of `rows` rows out at each step, from the places it was
// built at.
void LayoutSteps(benchmark::State& state, int rows)
{
    CVorloPCView* view = TheView(state);
    if (!view)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        // The view's diagram taken out, emptied, built again and shown.
        CDiagramModel diagram;
        view->ShowDiagram(diagram);
        while (diagram.m_BlockList.GetCount() > 0)
            diagram.DeleteBlock(0);
        layoutdiagram::Build(diagram, rows);
        view->ShowDiagram(diagram);
        state.ResumeTiming();
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ALIGN_AUTO, 0), 0);
        benchmark::ClobberMemory();
    }
    state.counters["blocks"] = view->Diagram().m_BlockList.GetCount();
    state.counters["wires"] = view->Diagram().m_WireList.GetCount();
    state.counters["pages"] = view->GetPagesDown() * view->GetPagesAcross();
}

void BM_LayoutAFewHundredBlocks(benchmark::State& state)
{
    LayoutSteps(state, layoutdiagram::kRows);
}
BENCHMARK(BM_LayoutAFewHundredBlocks)->Unit(benchmark::kMillisecond);

void BM_LayoutColumnsTallerThanAPage(benchmark::State& state)
{
    LayoutSteps(state, kManyRows);
}
BENCHMARK(BM_LayoutColumnsTallerThanAPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return editorbench::RunEditorBenchmarks<Editor>(argc, argv);
}

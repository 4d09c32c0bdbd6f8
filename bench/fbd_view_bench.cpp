// Diagram view: painting a full diagram (8 x 8 pages, 260 wired function
// blocks) into an off-screen image, and one step of dragging a block of it
// (the mouse move and the repaint that follows). Goal 8 ms each on one core.
// The same for the dense diagram (largestdiagram.h: 280 blocks on four pages,
// every input wired, most of it in the window at once), goal 4 ms each, and
// its paint of a damaged rectangle around one block, which costs what that
// rectangle holds.
// Run from the build tree (it loads bin/BlkRes.res and the model catalogue):
//   QT_QPA_PLATFORM=offscreen build/bench-bin/bench_fbd_view_bench
#include "bench/diagrameditorbench.h"
#include "bench/editorbench.h"
#include "bench/largestdiagram.h"
#include "fbd/dialogs/fbdres.h"
#include "fbd/app/mainfrm.h"
#include "platform/gui/modal.h"
#include "platform/core/paths.h"
#include "fbd/app/vorlopcapp.h"
#include "fbd/app/vorlopcdoc.h"
#include "fbd/view/vorlopcview.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The dense diagram's pages: two across, two down.
constexpr int kDensePages = 2;

struct Editor {
    std::unique_ptr<CVorloPCApp> app;
    CVorloPCView* view = nullptr;
    CVorloPCView* dense = nullptr; // a second diagram: the dense one

    Editor()
    {
        view = editorbench::StartDiagramEditor(app);
        fbd::CMainFrame* frame = app->MainFrame();
        if (!view)
            return;
        view->GetParentFrame()->MoveWindow(0, 0, 1300, 880);
        vlm::PumpMessages(0);
        Fill();
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_NEW_DIAGRAM, 0), 0);
        dense = frame->ActiveDiagramView();
        if (dense == view)
            dense = nullptr;
        if (!dense)
            return;
        dense->GetParentFrame()->MoveWindow(0, 0, 1300, 880);
        vlm::PumpMessages(0);
        dense->SetPageCounts(kDensePages, kDensePages);
        dense->Diagram().SetPageLayout(g_nPageWidth, g_nPageHeight, kDensePages, kDensePages);
        largestdiagram::Build(dense->Diagram());
        dense->RefreshDerivedCounts();
    }

    // 260 gates on the 8 x 8 pages, each fed by the gate before it and the
    // one before that.
    void Fill()
    {
        CVorloPCView& v = *view;
        v.SetPageCounts(8, 8);
        v.Diagram().SetPageLayout(g_nPageWidth, g_nPageHeight, 8, 8);
        const int types[] = {24, 26, 28, 29, 25, 27};
        for (int i = 0; i < 260; ++i) {
            CItemBase* b = v.Diagram().CreateBlock(types[i % 6]);
            b->SetName(v.Diagram().MakeUniqueName("B"));
            b->m_nX = 40 + (i % 20) * 420;
            b->m_nY = 40 + (i / 20) * 400;
            v.Diagram().AddBlockWithPins(b);
        }
        for (int i = 1; i < 260; ++i) {
            CString to = v.Diagram().m_BlockList.GetAt(i)->m_strName;
            for (int back = 1; back <= 2 && back <= i; ++back) {
                CString from = v.Diagram().m_BlockList.GetAt(i - back)->m_strName;
                int a = v.Diagram().m_PinList.FindPin(from, "0", 1),
                    b = v.Diagram().m_PinList.FindPin(to, back == 1 ? "1" : "2", 0);
                if (a >= 0 && b >= 0)
                    v.Diagram().ConnectPins(v.Diagram().m_PinList.GetAt(a), v.Diagram().m_PinList.GetAt(b), 0);
            }
        }
        v.RefreshDerivedCounts();
    }

    ~Editor() { editorbench::CloseEditorApp(app); }
};

// The editor's view, or null (the benchmark then reports why) when the
// program could not start with its diagram.
CVorloPCView* TheView(benchmark::State& state)
{
    return editorbench::SharedView<Editor>(state, "no diagram view");
}

// The paint target: one pixel wider and higher than the client area.
constexpr int kPaintMargin = 1;

struct OffScreen : editorbench::OffScreen {
    explicit OffScreen(CVorloPCView* view) : editorbench::OffScreen(view, kPaintMargin) {}
};

// Paints the view's whole client area at each step; with `clip`, only that
// rectangle of it, as a paint of a damaged rectangle does.
void PaintSteps(benchmark::State& state, CVorloPCView* view, const CRect* clip = nullptr)
{
    if (!view)
        return;
    OffScreen target(view);
    if (clip)
        target.dc.IntersectClipRect(clip);
    for (auto _ : state) {
        view->DrawDiagram(&target.dc);
        benchmark::ClobberMemory();
    }
    state.counters["blocks"] = view->Diagram().m_BlockList.GetCount();
    state.counters["wires"] = view->Diagram().m_WireList.GetCount();
}

void BM_PaintFullDiagram(benchmark::State& state)
{
    PaintSteps(state, TheView(state));
}
BENCHMARK(BM_PaintFullDiagram)->Unit(benchmark::kMillisecond);

// The same diagram at a zoom where all 64 pages fit in the window, so that
// every block and wire is drawn.
void BM_PaintWholeGridInView(benchmark::State& state)
{
    CVorloPCView* view = TheView(state);
    if (!view)
        return;
    const float zoom = view->GetZoom();
    view->SetZoom(0.1f);
    PaintSteps(state, view);
    view->SetZoom(zoom);
}
BENCHMARK(BM_PaintWholeGridInView)->Unit(benchmark::kMillisecond);

// Client point of diagram point (x, y) of a view.
CPoint ClientPoint(CVorloPCView& v, int x, int y)
{
    int ox = 0, oy = 0;
    v.GridOffsets(ox, oy);
    CPoint s = v.GetScrollPosition();
    return CPoint(int(float(x) * v.GetZoom()) + ox - s.x + 1, int(float(y) * v.GetZoom()) + oy - s.y + 1);
}

// Presses on the body of block `index`, then per step moves it back and
// forth and paints the view.
void DragAndRepaint(benchmark::State& state, CVorloPCView& v, int index)
{
    OffScreen target(&v);
    const CItemBase* b = v.Diagram().m_BlockList.GetAt(index);
    const int x0 = b->m_nX + 30, y0 = b->m_nY + 30;
    v.OnDiagramLButtonDown(MK_LBUTTON, ClientPoint(v, x0, y0));
    int step = 0;
    for (auto _ : state) {
        const int d = (step++ % 2) ? 20 : 0;
        v.DiagramMouseMove(MK_LBUTTON, ClientPoint(v, x0 + d, y0 + d));
        v.DrawDiagram(&target.dc);
        benchmark::ClobberMemory();
    }
    v.OnDiagramLButtonUp(0, ClientPoint(v, x0, y0));
}

void BM_DragBlockMoveAndRepaint(benchmark::State& state)
{
    // The tenth block, which is wired both ways.
    if (CVorloPCView* view = TheView(state))
        DragAndRepaint(state, *view, 10);
}
BENCHMARK(BM_DragBlockMoveAndRepaint)->Unit(benchmark::kMillisecond);

CVorloPCView* TheDenseView(benchmark::State& state)
{
    CVorloPCView* view = TheView(state);
    auto& editor = editorbench::SharedEditor<Editor>();
    if (view && !editor->dense)
        state.SkipWithError("no dense diagram view");
    return view ? editor->dense : nullptr;
}

void BM_PaintDenseDiagram(benchmark::State& state)
{
    PaintSteps(state, TheDenseView(state));
}
BENCHMARK(BM_PaintDenseDiagram)->Unit(benchmark::kMillisecond);

// A gate in the middle of the dense diagram, wired both ways.
constexpr int kDenseMiddleBlock = largestdiagram::kInputs + largestdiagram::kGates / 2;

void BM_DragDenseBlockMoveAndRepaint(benchmark::State& state)
{
    if (CVorloPCView* view = TheDenseView(state))
        DragAndRepaint(state, *view, kDenseMiddleBlock);
}
BENCHMARK(BM_DragDenseBlockMoveAndRepaint)->Unit(benchmark::kMillisecond);

// The paint of a damaged rectangle the size of a block and its wires' first
// bends, as a window system asks for after a small change.
constexpr int kDamageSize = 120;

void BM_PaintDenseDamagedRect(benchmark::State& state)
{
    CVorloPCView* view = TheDenseView(state);
    if (!view)
        return;
    const CItemBase* b = view->Diagram().m_BlockList.GetAt(kDenseMiddleBlock);
    const CPoint at = ClientPoint(*view, b->m_nX, b->m_nY);
    const CRect damaged(at.x, at.y, at.x + kDamageSize, at.y + kDamageSize);
    PaintSteps(state, view, &damaged);
}
BENCHMARK(BM_PaintDenseDamagedRect)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return editorbench::RunEditorBenchmarks<Editor>(argc, argv);
}

// Ladder view: one paint of the largest program (800 displayed rows: 300
// program rows with every cell used, vertical links and 500 comment rows,
// boxes pinned beside the function-block coils) into an off-screen image the
// size of the window, at the top and at the end of the program, and one
// scroll frame (one row down by the bar, then the paint at the new position).
// Goal 4 ms each on one core. And one blink tick of the front panel in panel
// mode (see BM_PanelBlinkTick). Run from the build tree:
//   QT_QPA_PLATFORM=offscreen build/bench-bin/bench_ladview_bench
#include "bench/editorbench.h"
#include "ladder/app/ladmainfrm.h"
#include "platform/gui/modal.h"
#include "platform/core/paths.h"
#include "ladder/app/rq7ladderapp.h"
#include "ladder/view/rq7ladderview.h"
#include "ladder/view/ladres.h"
#include "ladder/model/ladconstants.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

struct Editor {
    std::unique_ptr<CRQ7LADDERApp> app;
    CRQ7LADDERView* view = nullptr;

    Editor()
    {
        vlm::SetProgramDir(BENCH_BIN_DIR);
        vlm::SetModalHook([](vlm::ModalRequest& r) { return r.kind == vlm::ModalRequest::Dialog ? IDOK : IDNO; });
        app = std::make_unique<CRQ7LADDERApp>();
        if (!app->InitInstance())
            return;
        lad::CMainFrame* frame = app->MainFrame();
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->MoveWindow(0, 0, 1280, 1000);
        view = app->ActiveLadderView();
        if (!view) {
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 0), 0);
            view = app->ActiveLadderView();
        }
        if (!view)
            return;
        vlm::PumpMessages(0);
        Fill();
    }

    // 300 rows of 4 elements, every third with a vertical link, a comment row
    // after each of the first 500 ... as many as fit in 800 displayed rows.
    void Fill()
    {
        CRQ7LADDERView& v = *view;
        v.Program().RowLayout = 0;
        v.Program().ApplyRowLayout();
        static const char* const coils[] = {"\x07Q01", "\xE2M02", "\x07T03", "AS04", "\x07G05", "PI01", "DR07", "\x07" "C08"};
        for (int p = 0; p < v.Program().ProgramRows; ++p) {
            std::memcpy(v.Program().LadderTextGrid + p * 16, "I01 m02 T03 ", 12);
            std::memcpy(v.Program().LadderTextGrid + p * 16 + 12, coils[p % 8], 4);
            if (p % 3 == 1)
                v.Program().LadderLinkGrid[p * 16 + 2] = 3;
        }
        int d = 0;
        for (int p = 0; p < v.Program().ProgramRows && d < LAD_MAX_DISPLAYED_ROWS; ++p) {
            v.Program().RowFlagTable[d++] = 0;
            for (int k = 0; k < 2 && d < LAD_MAX_DISPLAYED_ROWS && v.Program().DisplayedRows < LAD_MAX_DISPLAYED_ROWS;
                 ++k) {
                v.Program().RowFlagTable[d] = 1;
                for (int line = 0; line < LAD_COMMENT_LINES; ++line)
                    std::memset(v.Program().RowCommentTable[d][line], 'A' + line, LAD_COMMENT_LINE_BYTES - 1);
                ++d;
                ++v.Program().DisplayedRows;
            }
        }
        for (int r = 0; r < LAD_MAX_DISPLAYED_ROWS; ++r)
            if (v.Program().RowFlagTable[r] == 0)
                v.BoxMarks().Pin(r);
        v.SetShowOperandLabels(1);
        v.Program().RecountUsage();
        v.RefreshScrollRange();
    }

    ~Editor() { editorbench::CloseEditorApp(app); }
};

CRQ7LADDERView* TheView(benchmark::State& state)
{
    return editorbench::SharedView<Editor>(state, "no ladder view");
}

// An off-screen image of the view's client size, prepared as the paint DC is.
struct OffScreen : editorbench::OffScreen {
    explicit OffScreen(CRQ7LADDERView* view) : editorbench::OffScreen(view) {}
    void Prepare(CRQ7LADDERView* view) { view->OnPrepareDC(&dc); }
};

void PaintAt(benchmark::State& state, bool atEnd)
{
    CRQ7LADDERView* view = TheView(state);
    if (!view)
        return;
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(atEnd ? SB_BOTTOM : SB_TOP, 0), 0);
    OffScreen target(view);
    target.Prepare(view);
    for (auto _ : state) {
        view->OnDraw(&target.dc);
        benchmark::ClobberMemory();
    }
    state.counters["rows"] = view->Program().DisplayedRows;
}

void BM_PaintTop(benchmark::State& state)
{
    PaintAt(state, false);
}
BENCHMARK(BM_PaintTop)->Unit(benchmark::kMillisecond);

void BM_PaintEnd(benchmark::State& state)
{
    PaintAt(state, true);
}
BENCHMARK(BM_PaintEnd)->Unit(benchmark::kMillisecond);

// One row down by the bar (back to the top at the end) and the repaint of
// the strips it invalidates, through the window's own paint.
void BM_ScrollFrame(benchmark::State& state)
{
    CRQ7LADDERView* view = TheView(state);
    if (!view)
        return;
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
    view->UpdateWindow();
    for (auto _ : state) {
        const int before = view->GetScrollPosition().y;
        view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
        if (view->GetScrollPosition().y == before)
            view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
        view->UpdateWindow();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond);

// One tick of the front panel's blink timer in panel mode while nothing
// else changes (offline, the status display): the timer's work and the
// repaint it asks for, through the window's own paint. The tick comes every
// 400 ms, so the time per tick in ms over 4 is the percent of one core the
// idle panel takes. With `whole`, the whole window is repainted at each tick,
// as the tick asked before it asked for the LCD and lamps alone: the
// yardstick of what that saves.
void PanelBlinkTicks(benchmark::State& state, bool whole)
{
    if (!TheView(state))
        return;
    // A new program (the panel shows a program that checks); it takes the
    // place of the large one, so this benchmark comes last.
    auto& editor = editorbench::SharedEditor<Editor>();
    editor->app->MainFrame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_NEW, 0), 0);
    CRQ7LADDERView* view = editor->app->ActiveLadderView();
    editor->view = view;
    if (!view) {
        state.SkipWithError("no new program");
        return;
    }
    vlm::PumpMessages(0);
    view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_LAD_PANEL_MODE, 0), 0);
    if (!view->PanelMode()) {
        state.SkipWithError("panel mode did not start");
        return;
    }
    view->UpdateWindow();
    for (auto _ : state) {
        view->SendMessage(WM_TIMER, LAD_TIMER_PANEL_BLINK, 0);
        if (whole)
            view->Invalidate(TRUE);
        view->UpdateWindow();
        benchmark::ClobberMemory();
    }
    view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_LAD_LADDER_MODE, 0), 0);
}

void BM_PanelBlinkTick(benchmark::State& state)
{
    PanelBlinkTicks(state, false);
}
BENCHMARK(BM_PanelBlinkTick)->Unit(benchmark::kMillisecond);

void BM_PanelBlinkTickWholeRepaint(benchmark::State& state)
{
    PanelBlinkTicks(state, true);
}
BENCHMARK(BM_PanelBlinkTickWholeRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return editorbench::RunEditorBenchmarks<Editor>(argc, argv);
}

// A simulation where nothing changes: the diagram editor simulating a small
// diagram with Input Switch open, then with it closed, left alone for a few
// seconds. Reports the share of one core the process used (`cpu_percent`)
// and the timer events it woke for each second (`wakeups_per_s`). Goal: under
// 0.5 % of a core; a closed Input Switch costs nothing.
// Run from the build tree (it loads bin/BlkRes.res and the model catalogue):
//   QT_QPA_PLATFORM=offscreen build/bench-bin/bench_fbd_sim_idle_bench
#include "bench/diagrameditorbench.h"
#include "bench/editorbench.h"
#include "fbd/dialogs/fbdres.h"
#include "fbd/app/mainfrm.h"
#include "platform/core/paths.h"
#include "fbd/app/vorlopcapp.h"
#include "fbd/app/vorlopcdoc.h"
#include "fbd/model/blocktypes.h"
#include "fbd/view/simpanels.h"
#include "fbd/view/vorlopcview.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <memory>

namespace {

// Seconds the editor is left alone for one measurement.
constexpr int kIdleSeconds = 5;

struct Editor {
    std::unique_ptr<CVorloPCApp> app;
    CVorloPCView* view = nullptr;

    Editor()
    {
        view = editorbench::StartDiagramEditor(app);
        if (!view)
            return;
        // Six inputs and an output, I01 -> Q01.
        for (int i = 1; i <= 6; ++i) {
            CString name;
            name.Format("I%02X", i);
            CItemBase* in = view->Diagram().CreateBlock(BT_INPUT);
            in->m_strName = name;
            in->m_nX = 80;
            in->m_nY = 60 + 80 * i;
            view->Diagram().AddBlockWithPins(in);
        }
        CItemBase* out = view->Diagram().CreateBlock(BT_OUTPUT);
        out->m_strName = "Q01";
        out->m_nX = 400;
        out->m_nY = 140;
        view->Diagram().AddBlockWithPins(out);
        view->Diagram().AddWire(view->Diagram().m_PinList.FindPin("I01", "0", 1),
                                view->Diagram().m_PinList.FindPin("Q01", "1", 0));
        view->RefreshDerivedCounts();
        vlm::PumpMessages(0);
    }

    ~Editor() { editorbench::CloseEditorApp(app); }
};

// Counts the timer events the whole program receives.
class TimerCount : public QObject {
public:
    TimerCount() { qApp->installEventFilter(this); }
    ~TimerCount() override { qApp->removeEventFilter(this); }
    long count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Timer)
            ++count;
        return false;
    }
};

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Leaves the program to its event loop for the idle time and reports.
void MeasureIdle(benchmark::State& state)
{
    double cpu = 0, wall = 0;
    long wakeups = 0;
    for (auto _ : state) {
        TimerCount timers;
        const double before = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        QEventLoop loop;
        QTimer::singleShot(kIdleSeconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += CpuSeconds() - before;
        wakeups += timers.count;
    }
    state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
    state.counters["wakeups_per_s"] = wall > 0 ? double(wakeups) / wall : 0;
}

CVorloPCView* SimulatingView(benchmark::State& state, bool inputSwitchOpen)
{
    CVorloPCView* view = editorbench::SharedView<Editor>(state, "no diagram view");
    if (!view)
        return nullptr;
    if (!view->Simulating())
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_SIMULATOR, 0), 0);
    CInputSwitchPanel* panel = view->ToolWindows().InputSwitch();
    const bool open = panel && panel->GetSafeHwnd() && panel->IsWindowVisible();
    if (open != inputSwitchOpen)
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_INPUT_SWITCH_PANEL, 0), 0);
    vlm::PumpMessages(0);
    return view;
}

void BM_SimulationIdleWithInputSwitch(benchmark::State& state)
{
    if (SimulatingView(state, true))
        MeasureIdle(state);
}
BENCHMARK(BM_SimulationIdleWithInputSwitch)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SimulationIdleInputSwitchClosed(benchmark::State& state)
{
    if (SimulatingView(state, false))
        MeasureIdle(state);
}
BENCHMARK(BM_SimulationIdleInputSwitchClosed)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return editorbench::RunEditorBenchmarks<Editor>(argc, argv);
}

// Writing the largest diagram into a relay: 260 function blocks of every kind
// with a record (the longest modes included) and a full set of output and
// function items, written by the program writer to the fake relay on a
// pseudo-terminal that keeps the pace of a 19200 baud line. The goal: at most
// 1.05 x the wire time of the frames and their replies plus the waits the
// protocol prescribes (none here: every reply comes in the form asked for).
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "tests/relay/fakerelay.h"
#include "fbd/model/funcblocks.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "platform/gui/modal.h"
#include "platform/core/paths.h"
#include "platform/core/resourcelib.h"
#include "fbd/view/vorlopcview.h"
#include "platform/gui/wnd.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBaud = 19200.0;
constexpr double kGoalToWire = 1.05; // the write's goal, in wire times

struct Kind {
    int type, mode, pins;
};
// Every block kind that has a record, in its modes.
const Kind kKinds[] = {
    {BT_AND, -1, -1},   {BT_ANDEDGE, -1, -1}, {BT_NAND, -1, -1},  {BT_NANDEDGE, -1, -1}, {BT_OR, -1, -1},
    {BT_NOR, -1, -1},   {BT_XOR, -1, -1},     {BT_NOT, -1, -1},   {BT_RS, -1, -1},       {BT_PULSE, -1, -1},
    {BT_BL, -1, -1},    {BT_TIMER, 0, 4},     {BT_TIMER, 6, 6},   {BT_COUNTER, 0, 6},    {BT_COUNTER, 7, 7},
    {BT_RTC, 2, -1},    {BT_COMPARE, 0, 5},   {BT_AS, -1, -1},    {BT_MD, -1, -1},       {BT_PID, -1, -1},
    {BT_MX, -1, -1},    {BT_AR, 1, 12},       {BT_AR, 2, 11},     {BT_DR, -1, -1},       {BT_MU, -1, -1},
};

void Add(CVorloPCView& view, int type, const CString& name, int mode, int pins)
{
    CItemBase* b = view.Diagram().CreateBlock(type);
    b->m_strName = name;
    if (auto* t = dynamic_cast<CTimer*>(b); t && mode >= 0) t->m_nMode = mode;
    if (auto* c = dynamic_cast<CCounter*>(b); c && mode >= 0) c->m_nMode = mode;
    if (auto* r = dynamic_cast<CRTC*>(b); r && mode >= 0) r->m_nMode = mode;
    if (auto* g = dynamic_cast<CAnalogCompare*>(b); g && mode >= 0) g->m_nMode = mode;
    if (auto* a = dynamic_cast<CAR*>(b); a && mode >= 0) a->m_nMode = mode;
    if (pins >= 0)
        b->m_nPinCount = pins;
    view.Diagram().AddBlockWithPins(b);
}

void BuildLargestDiagram(CVorloPCView& view)
{
    for (int i = 0; i < 260; ++i) {
        const Kind& k = kKinds[i % (sizeof kKinds / sizeof kKinds[0])];
        CString name;
        name.Format("B%.3d", i + 1);
        Add(view, k.type, name, k.mode, k.pins);
    }
    struct Items {
        int type;
        const char* prefix;
        int count;
    };
    const Items items[] = {{BT_OUTPUT, "Q", 16}, {BT_MARKER, "M", 63}, {BT_N, "N", 63}, {BT_Y, "Y", 16},
                           {BT_LINK, "L", 8},    {BT_HMI, "H", 31},    {BT_PWM, "P", 2}, {BT_SHIFT, "S", 4},
                           {BT_AQ, "AQ", 4}};
    for (const Items& it : items)
        for (int n = 1; n <= it.count; ++n) {
            CString name;
            name.Format("%s%.2X", it.prefix, n);
            Add(view, it.type, name, -1, -1);
        }
}

void BM_WriteLargestDiagram(benchmark::State& state)
{
    const std::string binDir = VLM_BENCH_BIN_DIR;
    vlm::SetProgramDir(binDir.c_str());
    HINSTANCE res = LoadLibrary((binDir + "/BlkRes.res").c_str());
    if (!res || !g_LinkPort.LoadLibrary(binDir.c_str())) {
        state.SkipWithError("no resource or link library");
        return;
    }
    AfxSetResourceHandle(res);
    vlm::SetModalHook([](vlm::ModalRequest&) { return int(IDOK); });
    double worst = 0, wire = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        fakerelay::FakeRelay relay;
        relay.Update([](fakerelay::RelayState& st) {
            st.fwMajor = 3, st.fwMinor = 2, st.fwThird = 1;
            st.lineBaud = unsigned(kBaud);
        });
        if (!relay.StartPty() || g_LinkPort.Open(relay.DevicePath().c_str(), 19200, 2048, 2048) != 0) {
            state.SkipWithError("no pseudo-terminal");
            break;
        }
        g_LinkPort.Setup(19200, 8, 0, 0);
        g_LinkPort.SetupHandshaking(2);
        g_LinkPort.SetupReadTimer(19200, 300);
        {
            CVorloPCView view;
            g_pLinkView = &view.Link();
            BrandCode = CString("K"); // as a CString: GCC 12 misreads the char* assignment here (-Wstringop-overflow)
            view.SetDocStationId(1);
            view.Link().SetLinkOpen(1);
            view.Link().SetFirmware(3.21f);
            view.Link().SetFirmwareText("3.2");
            BuildLargestDiagram(view);
            const auto start = Clock::now();
            view.Transfer().WriteProgram();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            // The bytes on the line: every request and the reply it got.
            double bytes = 0;
            const std::vector<std::string> sent = relay.Frames();
            for (const std::string& f : sent)
                bytes += double(f.size() + relay.Answer(f).size());
            frames = sent.size();
            wire = bytes * 10.0 / kBaud;
            state.SetIterationTime(seconds);
            worst = std::max(worst, seconds);
            g_pLinkView = nullptr;
        }
        g_LinkPort.Close();
        relay.Stop();
    }
    state.counters["frames"] = double(frames);
    state.counters["wire_s"] = wire;
    state.counters["budget_s"] = kGoalToWire * wire;
    state.counters["worst_s"] = worst;
    state.counters["ratio_to_wire"] = wire > 0 ? worst / wire : 0;
    vlm::SetModalHook({});
    AfxSetResourceHandle(nullptr);
    FreeLibrary(res);
    vlm::SetProgramDir(nullptr);
}

BENCHMARK(BM_WriteLargestDiagram)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

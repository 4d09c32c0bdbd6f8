// Firmware download: a 144-page image into the fake relay in its update mode,
// the fake taking the time a 38400-baud line would (ten bits a byte, both
// ways). The time runs from the "UpDate" click to "Update Ok"; the goal is at
// most 1.1 x the wire time of every frame and reply plus the waits the tool
// prescribes (the first 50 ms poll period and the 1 s pause before "Update Ok").
#include "tests/relay/fakerelay.h"
#include "update/updatedlg.h"

#include "platform/gui/modal.h"
#include "platform/core/paths.h"
#include "platform/core/resourcelib.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPages = 144;
constexpr double kBaud = 38400.0;

double WireSeconds()
{
    const double bytes = (4 + 6) + kPages * (1029.0 + 5) + (4 + 5); // one poll, the pages, the end
    return bytes * 10.0 / kBaud;
}

void BM_Download144Pages(benchmark::State& state)
{
    const std::string binDir = VLM_BENCH_BIN_DIR;
    vlm::SetProgramDir(binDir.c_str());
    HINSTANCE res = LoadLibrary((binDir + "/VLMV3_UpDate.res").c_str());
    if (!res) {
        state.SkipWithError("no resource library");
        return;
    }
    AfxSetResourceHandle(res);
    const std::string image = (std::filesystem::temp_directory_path() / "vlm-bench-firmware.bin").string();
    {
        std::ofstream out(image, std::ios::binary);
        for (int i = 0; i < kPages * 1024; ++i)
            out.put(char((i * 31 + 7) % 251));
    }
    const double budget = 1.1 * WireSeconds() + 0.050 + 1.0;
    double worst = 0;
    for (auto _ : state) {
        fakerelay::FakeRelay relay;
        fakerelay::UpdateMode mode;
        mode.lineBaud = unsigned(kBaud);
        relay.EnterUpdateMode(mode);
        if (!relay.StartPty()) {
            state.SkipWithError("no pseudo-terminal");
            break;
        }
        setenv("VLM_EXTRA_PORTS", relay.DevicePath().c_str(), 1);
        double seconds = 0;
        bool ok = false;
        vlm::SetModalHook([&](vlm::ModalRequest& r) -> int {
            if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_VLMV3_UPDATE_DIALOG) {
                auto* dlg = static_cast<CUpdateDlg*>(r.dialog);
                dlg->SetDlgItemText(IDC_PORT_COMBO, relay.DevicePath().c_str());
                dlg->ChooseImage(CString(image.c_str()));
                const auto start = Clock::now();
                vlm::ClickDlgButton(dlg, IDC_UPDATE_BUTTON);
                while (!ok && Clock::now() - start < std::chrono::seconds(120))
                    vlm::PumpMessages(5);
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
                return IDCANCEL;
            }
            if (r.kind == vlm::ModalRequest::MessageBox)
                ok = r.text == "Update Ok";
            return IDOK;
        });
        {
            CUpdateDlg dlg(binDir);
            dlg.DoModal();
        }
        vlm::SetModalHook({});
        const fakerelay::UpdateLog log = relay.UpdateState();
        if (!ok || int(log.pages.size()) != kPages) {
            state.SkipWithError("the download did not complete");
            break;
        }
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
    }
    state.counters["wire_s"] = WireSeconds();
    state.counters["budget_s"] = budget;
    state.counters["worst_s"] = worst;
    state.counters["ratio_to_budget"] = worst / budget;
    state.counters["ratio_to_wire_plus_waits"] = worst / (WireSeconds() + 1.05);
    std::remove(image.c_str());
    AfxSetResourceHandle(nullptr);
    FreeLibrary(res);
    vlm::SetProgramDir(nullptr);
}

BENCHMARK(BM_Download144Pages)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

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

// Writing the largest ladder program into a relay: every rung group of the
// four-element layout, every record of every kind (PWM, data links and MU
// included) away from its default, every data register and the user glyphs,
// written by the program writer to the fake relay on a pseudo-terminal that
// keeps the pace of a 19200 baud line. The goal: at most 1.05 x the wire time
// of the frames and their replies plus the waits the protocol prescribes
// (none for the program's frames).
#include "tests/relay/fakeladderprogram.h"
#include "tests/relay/fakerelay.h"
#include "ladder/link/ladprotocol.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "platform/gui/modal.h"
#include "ladder/link/programcheck.h"
#include "ladder/transfer/programtransfer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kBaud = 19200.0;
constexpr double kGoalToWire = 1.05; // the write's goal, in wire times

void BuildLargestProgram(CLadderProgram& p, lad::BlockUsageTables& usage)
{
    for (int row = 0; row < 300; ++row) {
        std::memcpy(p.LadderTextGrid + row * 16, "I01-m02-X03-", 12);
        std::memcpy(p.LadderTextGrid + row * 16 + 12, "\x07Q01", 4);
    }
    for (ParamTable t : {PT_T, PT_C, PT_G, PT_R, PT_L, PT_P, PT_AS, PT_MD, PT_MX, PT_AR, PT_PI, PT_SHIFT, PT_MU})
        for (int n = 1; n <= BlockParamTables::Instances(t); ++n)
            p.Params.Record(t, n)[2] ^= 0x01;
    for (int n = 1; n <= 31; ++n)
        std::memset(p.TextScreens[n - 1], 'A', 16);
    for (int n = 1; n <= 240; ++n)
        p.Params.Record(PT_DR, n)[3] = 0x01;
    std::memset(&usage, 1, sizeof usage);
}

void BM_WriteLargestLadderProgram(benchmark::State& state)
{
    const std::string binDir = VLM_BENCH_BIN_DIR;
    if (!g_LinkPort.LoadLibrary(binDir.c_str())) {
        state.SkipWithError("no link library");
        return;
    }
    vlm::SetModalHook([](vlm::ModalRequest&) { return int(IDOK); });
    double worst = 0, wire = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        fakerelay::FakeRelay relay;
        auto image = fakerelay::InstallLadderProgram(relay);
        relay.Update([](fakerelay::RelayState& st) { st.lineBaud = unsigned(kBaud); });
        if (!relay.StartPty() || g_LinkPort.Open(relay.DevicePath().c_str(), 19200, 2048, 2048) != 0) {
            state.SkipWithError("no pseudo-terminal");
            break;
        }
        g_LinkPort.Setup(19200, 8, 0, 0);
        g_LinkPort.SetupHandshaking(2);
        g_LinkPort.SetupReadTimer(19200, 300);
        {
            lad::CLadLinkView view;
            lad::g_pLinkView = &view;
            lad::g_pCurrentView = &view;
            ::g_pLinkView = &view;
            LinkHolder().SetDocStationId(1);
            BrandCode = "KAV";
            view.SetDocStationId(1);
            view.SetLinkOpen(1);
            view.SetFirmware(3.0f);
            CLadderProgramContext ctx;
            ctx.EditionWord = "KAV";
            auto program = std::make_unique<CLadderProgram>(ctx);
            lad::BlockUsageTables usage{};
            BuildLargestProgram(*program, usage);
            lad::TransferRelay target;
            target.Firmware = 3.0f; // no "SRV"
            target.ModelCode = 0x24; // PWM, data links and MU travel too
            lad::CModuleProtocol proto;
            const auto start = Clock::now();
            const bool done = lad::CLadderProgramTransfer(proto, nullptr, nullptr).WriteProgram(*program, usage, target);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (!done) {
                state.SkipWithError("the write did not complete");
                break;
            }
            // The bytes on the line: every request and the reply it got.
            double bytes = 0;
            const std::vector<std::string> sent = relay.Frames();
            for (const std::string& f : sent)
                bytes += double(f.size() + relay.Answer(f).size());
            frames = sent.size();
            wire = bytes * 10.0 / kBaud;
            state.SetIterationTime(seconds);
            worst = std::max(worst, seconds);
            lad::g_pLinkView = nullptr;
            lad::g_pCurrentView = nullptr;
            ::g_pLinkView = nullptr;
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
}

BENCHMARK(BM_WriteLargestLadderProgram)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
BENCHMARK_MAIN();

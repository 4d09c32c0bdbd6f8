// One scan of the ladder simulation over the largest program: every one of
// the 300 rows of the 4-element layout used, with contacts, vertical links
// and a coil or function element in each.
#include "ladder/sim/laddersim.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Timer requests do nothing here, so no callback drives the simulation; the benchmark loop makes
// every step itself.
struct QuietHost : LadderSimHost {
    double Now = 0;
    void SetSimTimer(unsigned, unsigned) override {}
    void KillSimTimer(unsigned) override {}
    LadderSimTime LocalTime() override { return LadderSimTime(); }
    // Each reading moves the clock on 400 ms, so simulated time follows the number of calls, not
    // the speed of the machine.
    double Milliseconds() override { return Now += 400; }
};

void FillProgram(CLadderProgram& p)
{
    static const char* const kContacts[] = {"I01", "i02", "M01", "T01", "C02", "Q03", "x04", "D", "-", "G01"};
    // Each entry is exactly four bytes, as the copy below needs. "\x07""C04" is split because C is
    // a hex digit and would be taken into the escape.
    static const char* const kCoils[] = {"\x07Q01", "\x07M02", "\x07T03", "\x07""C04", "\x07R05", "\x07G06",
                                         "AS01",    "MD02",    "MX01",    "DR05",     "PI01",    "\x07H01",
                                         "AR01",    "\xE2M03", "PY01",    "\x07N04"};
    for (int r = 0; r < 300; ++r) {
        unsigned char* row = p.LadderTextGrid + 16 * r;
        for (int c = 0; c < 3; ++c) {
            // Row 8 gets entries 8, 1 and 4: "-", "i02" and "C02".
            const char* e = kContacts[(r + 3 * c) % 10];
            // Blanks first, since "D" and "-" fill only one of the four bytes.
            std::memset(row + 4 * c, ' ', 4);
            std::memcpy(row + 4 * c, e, std::strlen(e));
        }
        std::memcpy(row + 12, kCoils[r % 16], 4);
        // The last rows to pass these two tests are 297 and 295, so r + 1 stays below 300.
        if (r % 3 == 0)
            p.LadderLinkGrid[(r + 1) * 16 + 4 * 0 + 2] = 3;
        if (r % 5 == 0)
            p.LadderLinkGrid[(r + 1) * 16 + 4 * 1 + 2] = 3;
    }
    for (int n = 1; n <= 31; ++n) {
        unsigned char* t = p.Params.Record(PT_T, n);
        t[1] = 0x12;
        t[3] = 0x10;
    }
    p.RecountUsage();
}

void BM_OneScanOfTheLargestProgram(benchmark::State& state)
{
    CLadderProgramContext ctx;
    ctx.EditionWord = "KAV";
    ctx.ProgramHeader = "KAV LAD Ver:26";
    static CLadderProgram program(ctx);
    FillProgram(program);
    program.ApplyRowLayout();
    LadderOperandStates states;
    LadderLiveValues live;
    QuietHost host;
    CLadderSimulation sim(program, states, live, host);
    sim.Start(true);
    int k = 0;
    for (auto _ : state) {
        // The input changes every four scans: 0 for k = 1 to 3, 1 for 4 to 7, 0 for 8 to 11.
        states.State[LK_I][1] = (++k >> 2) & 1;
        sim.Scan();
        sim.AdvanceElementTime();
        benchmark::DoNotOptimize(states.State[LK_Q][1]);
    }
}
BENCHMARK(BM_OneScanOfTheLargestProgram);

} // namespace

BENCHMARK_MAIN();

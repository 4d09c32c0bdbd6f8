// CArchive throughput: writing and reading 1 MB of mixed records (ints,
// floats, strings, raw blocks) through a file in the temporary directory.
#include "platform/core/platform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t kTarget = 1 << 20;

std::string TempPath()
{
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. The process id keeps simultaneous runs apart, but both
    // benchmarks in one process get the same path, so each creates the file afresh and unlinks it.
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/vlm_archive_bench_" + std::to_string(getpid()) + ".bin";
}

const BYTE* Block()
{
    static BYTE block[200];
    // Refilled on every call, so this loop is part of the timed write; values wrap at 256, e.g.
    // index 20 gives 260, stored as 4.
    for (std::size_t i = 0; i < sizeof block; ++i)
        block[i] = BYTE(i * 13);
    return block;
}

// One record: 3 ints, 2 floats, a double, a short and a long string, a 200-byte
// block: 273 bytes.
std::size_t WriteRecords(CArchive& ar)
{
    static const CString shortText("I01");
    static const CString longText(std::string(40, 'L'));
    std::size_t written = 0;
    // The size is tested before each record, so the last one is written whole: 3841 records,
    // 1048593 bytes, 17 past the target.
    for (int r = 0; written < kTarget; ++r) {
        ar << r << r * 3 << -r << float(r) * 0.5f << 1.25f << double(r) / 3.0 << shortText << longText;
        ar.Write(Block(), 200);
        // Must match the line above: each string counts one length byte plus its characters, 1 + 3
        // and 1 + 40.
        written += 12 + 8 + 8 + 4 + 41 + 200;
    }
    return written;
}

void BM_ArchiveWrite(benchmark::State& state)
{
    const std::string path = TempPath();
    std::size_t bytes = 0;
    for (auto _ : state) {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        bytes += WriteRecords(ar);
        // Flushes the archive's buffer into the file, so it must come before the file closes.
        ar.Close();
        f.Close();
    }
    state.SetBytesProcessed(int64_t(bytes));
    ::unlink(path.c_str());
}
BENCHMARK(BM_ArchiveWrite)->Unit(benchmark::kMillisecond);

void BM_ArchiveRead(benchmark::State& state)
{
    const std::string path = TempPath();
    {
        // The scope ends before timing starts; the archive, declared last, is destroyed first and
        // flushes into a still open file.
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        WriteRecords(ar);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        CFile f(path.c_str(), CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        int a, b, c;
        float x, y;
        double d;
        CString s1, s2;
        BYTE block[200];
        while (ar.HasMoreData()) {
            // The stream carries no type tags, so order and types must mirror WriteRecords.
            ar >> a >> b >> c >> x >> y >> d >> s1 >> s2;
            ar.Read(block, sizeof block);
            benchmark::DoNotOptimize(a + b + c);
            benchmark::DoNotOptimize(block);
        }
        bytes += std::size_t(f.GetLength());
    }
    state.SetBytesProcessed(int64_t(bytes));
    ::unlink(path.c_str());
}
BENCHMARK(BM_ArchiveRead)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

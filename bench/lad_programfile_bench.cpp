// Ladder program file: open and save of the largest program: 800 displayed
// rows (300 program rows and 500 comment rows with four full lines each),
// every cell and parameter record used, 31 text screens, a full title block,
// a comment for every operand and a hundred entry records. The file is held
// in memory, so the numbers are the reader's and writer's own work; the goals
// are an open within 5 ms and a save under 1 ms, steady from run to run.
#include "platform/core/archive.h"
#include "bench/largestladder.h"
#include "ladder/model/ladderfile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

class MemFile : public CFile {
public:
    MemFile() = default;
    explicit MemFile(const std::string& bytes) : m_data(bytes) {}
    UINT Read(void* buf, UINT count) override
    {
        const std::size_t n = std::min<std::size_t>(count, m_data.size() - m_pos);
        std::memcpy(buf, m_data.data() + m_pos, n);
        m_pos += n;
        return UINT(n);
    }
    void Write(const void* buf, UINT count) override { m_data.append(static_cast<const char*>(buf), count); }
    ULONGLONG GetLength() const override { return m_data.size(); }
    ULONGLONG GetPosition() const override { return m_pos; }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}
    std::string m_data;
    std::size_t m_pos = 0;
};

CLadderProgramContext Context()
{
    CLadderProgramContext ctx;
    ctx.EditionWord = "KAV";
    ctx.ProgramHeader = "KAV LAD Ver:26";
    return ctx;
}

std::string SaveToBytes(CLadderProgram& p, const CLadderFileDoc& doc)
{
    MemFile file;
    CArchive ar(&file, CArchive::store);
    WriteLadderProgram(ar, p, doc);
    ar.Close();
    return file.m_data;
}

void BM_SaveLargestLadderProgram(benchmark::State& state)
{
    CLadderProgram program(Context());
    largestladder::Fill(program);
    CLadderFileDoc doc;
    std::size_t bytes = 0;
    // One memory file for every save, emptied before each: like a file on
    // disk its memory stays, so a save measures the writer, not the growth
    // of a new buffer (which the heap may or may not have at hand).
    MemFile file;
    for (auto _ : state) {
        file.m_data.clear();
        CArchive ar(&file, CArchive::store);
        WriteLadderProgram(ar, program, doc);
        ar.Close();
        bytes = file.m_data.size();
        benchmark::DoNotOptimize(file.m_data.data());
    }
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_SaveLargestLadderProgram)->Unit(benchmark::kMillisecond);

void BM_OpenLargestLadderProgram(benchmark::State& state)
{
    CLadderProgram source(Context());
    largestladder::Fill(source);
    CLadderFileDoc doc;
    const std::string data = SaveToBytes(source, doc);
    for (auto _ : state) {
        // A new document and view per opened file, as the editor opens one.
        CLadderProgram program(Context());
        CLadderFileDoc values;
        MemFile file(data);
        CArchive ar(&file, CArchive::load);
        const CLadderFileResult r = ReadLadderProgram(ar, program, values);
        if (!r.Ok() || program.DisplayedRows != 800) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(program.FreeCellCount);
    }
}
BENCHMARK(BM_OpenLargestLadderProgram)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Program file: open and save of a largest diagram, 260 function blocks with
// every input wired (gates fed by the two gates before them and an input),
// twelve inputs, eight outputs. The file is held in memory, so the numbers
// are the reader's and writer's own work; the goals: an open within 5 ms,
// a save under 1 ms, steady from run to run.
#include "platform/core/archive.h"
#include "bench/largestdiagram.h"
#include "fbd/model/programfile.h"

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

CModelCatalogue Catalogue()
{
    CModelCatalogue cat;
    for (int i = 0; i < 21; ++i) {
        CModelType m;
        m.Mode = "RQ7-BENCH";
        m.Input = 12;
        m.Output = 8;
        m.Marker = 32;
        m.Timer = 32;
        m.Counter = 16;
        m.Index = i;
        cat.Records.push_back(m);
    }
    return cat;
}

CProgramFileContext Context()
{
    CProgramFileContext ctx;
    ctx.EditionWord = "KAV";
    ctx.SaveHeader = "KAV Ver:3.6";
    ctx.OldHeader = "KAV Ver:0.1";
    ctx.LoadCatalogue = [](int, CModelCatalogue& out) {
        out = Catalogue();
        return CATALOGUE_OK;
    };
    return ctx;
}

// The largest diagram of the first family, saved once.
const std::string& LargestFile()
{
    static const std::string bytes = [] {
        CDiagramModel d;
        largestdiagram::Build(d);
        CDiagramFileSettings s;
        CProgramDocInfo doc;
        MemFile f;
        {
            CArchive ar(&f, CArchive::store);
            WriteProgramFile(ar, d, s, doc, Context());
            ar.Close();
        }
        return f.m_data;
    }();
    return bytes;
}

void BM_OpenLargestDiagram(benchmark::State& state)
{
    const std::string& bytes = LargestFile();
    const CProgramFileContext ctx = Context();
    for (auto _ : state) {
        CDiagramModel d;
        CDiagramFileSettings s;
        CProgramDocInfo doc;
        MemFile f(bytes);
        CArchive ar(&f, CArchive::load);
        CProgramFileResult r = ReadProgramFile(ar, d, s, doc, ctx);
        if (!r.Ok() || d.m_BlockList.GetCount() != largestdiagram::kBlocks) state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(d.m_WireList.GetCount());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_OpenLargestDiagram)->Unit(benchmark::kMillisecond);

void BM_SaveLargestDiagram(benchmark::State& state)
{
    CDiagramModel d;
    CDiagramFileSettings s;
    CProgramDocInfo doc;
    const CProgramFileContext ctx = Context();
    {
        MemFile f(LargestFile());
        CArchive ar(&f, CArchive::load);
        if (!ReadProgramFile(ar, d, s, doc, ctx).Ok()) state.SkipWithError("the file did not load");
    }
    // One memory file for every save, emptied before each: like a file on
    // disk its memory stays, so a save measures the writer, not the growth
    // of a new buffer (which the heap may or may not have at hand).
    MemFile f;
    for (auto _ : state) {
        f.m_data.clear();
        CArchive ar(&f, CArchive::store);
        WriteProgramFile(ar, d, s, doc, ctx);
        ar.Close();
        benchmark::DoNotOptimize(f.m_data.size());
    }
}
BENCHMARK(BM_SaveLargestDiagram)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

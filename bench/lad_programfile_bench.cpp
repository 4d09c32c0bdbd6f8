// Ladder program file: open and save of the largest program: 800 displayed
// rows (300 program rows and 500 comment rows with four full lines each),
// every cell and parameter record used, 31 text screens, a full title block,
// a comment for every operand and a hundred entry records. The file is held
// in memory, so the numbers are the reader's and writer's own work; the goals
// are an open within 5 ms and a save under 1 ms, steady from run to run.
#include "platform/core/archive.h"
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

void FillLargest(CLadderProgram& p)
{
    // 300 program rows of contacts and a coil, each row followed by comment
    // rows until 500 of them stand in the program.
    for (int r = 0; r < 300; ++r) {
        char row[17];
        std::snprintf(row, sizeof row, "I%02X-m%02X-T%02X-\x07Q%02X", r % 12 + 1, r % 15 + 1, r % 31 + 1, r % 8 + 1);
        std::memcpy(p.LadderTextGrid + r * 16, row, 16);
        p.LadderLinkGrid[r * 16 + 2] = r > 0 ? 3 : 0;
    }
    for (int d = 0; d < 800; ++d) {
        p.RowFlagTable[d] = d % 8 < 5 ? 1 : 0; // five comment rows before every three program rows
        for (int line = 0; line < 4; ++line) std::snprintf(p.RowCommentTable[d][line], 52, "%051d", d * 4 + line);
    }
    p.NormaliseRowFlags();
    for (BYTE& b : p.Params.AS) b = 0x12;
    for (BYTE& b : p.Params.DR) b = 0x34;
    for (int s = 1; s < LAD_TEXT_SCREENS; ++s) std::memset(p.TextScreens[s], 'A' + s % 26, LAD_TEXT_SCREEN_SAVED);
    for (int i = 0; i < LAD_TITLE_TEXTS; ++i) std::memset(p.TitleTexts[i], 't', std::size_t(kTitleTextBytes[i] - 1));
    std::memset(p.UserGlyphs, 0x5A, sizeof p.UserGlyphs);
    // A twelve-character comment for every operand of every kind.
    const struct {
        int kind, count;
    } kinds[] = {{NOTE_I, 255}, {NOTE_X, 255}, {NOTE_Z, 255}, {NOTE_Q, 255}, {NOTE_Y, 255}, {NOTE_M, 255},
                 {NOTE_N, 255}, {NOTE_T, 31}, {NOTE_C, 31}, {NOTE_R, 31}, {NOTE_G, 31}, {NOTE_H, 31},
                 {NOTE_P, 2}, {NOTE_L, 31}, {NOTE_AS, 31}, {NOTE_MD, 31}, {NOTE_PI, 15}, {NOTE_MX, 15},
                 {NOTE_AR, 15}, {NOTE_S, 1}, {NOTE_DR, 240}, {NOTE_MU, 15}};
    for (const auto& k : kinds) {
        CNoteTable* t = p.Notes()->TableOf(k.kind);
        for (int n = 0; n < k.count; ++n) {
            CString text;
            text.Format("note %02d-%04d", k.kind, n);
            t->SetNote(n, text);
        }
    }
    for (int i = 0; i < 100; ++i) {
        EntryRecord e;
        e.Value1 = i;
        e.Text1 = "entry text one";
        e.Text2 = "entry text two";
        e.Text3 = "entry text three";
        p.EntryRecords.push_back(e);
    }
    p.RecountUsage();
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
    FillLargest(program);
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
    FillLargest(source);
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

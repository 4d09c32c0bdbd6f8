// Cut files: a cut inside the mandatory part is refused and changes nothing;
// a cut before (or inside) an optional group loads with the defaults.
#include "tests/ladder-file/ladtest.h"
#include "tests/ladder-file/vorbuilder.h"

using namespace ladtest;

namespace {

// A program that holds something of its own, to see that a refusal keeps it.
void Mark(Doc& d)
{
    std::strcpy(d.program.TitleTexts[0], "kept");
    d.program.LadderTextGrid[0] = 'X';
    d.values.ModelCode = 64;
    d.values.StationId = 3;
}

void ExpectUnchanged(const Doc& d)
{
    EXPECT_EQ(Text(d.program.TitleTexts[0]), "kept");
    EXPECT_EQ(d.program.LadderTextGrid[0], 'X');
    EXPECT_EQ(d.values.ModelCode, 64);
    EXPECT_EQ(d.values.StationId, 3);
    EXPECT_EQ(d.program.Notes()->m_Tables.size(), 0u);
    EXPECT_EQ(d.program.EntryRecords.size(), 0u);
}

} // namespace

TEST(LadderFileDamaged, CutInsideTheMandatoryPartIsRefused)
{
    vor::Marks m;
    const std::string file = vor::BuildCurrent(vor::Options{}, &m);
    for (std::size_t cut : {std::size_t(10), std::size_t(14), std::size_t(30), std::size_t(9000), std::size_t(15100),
                            std::size_t(19617), m.notes + 9, m.notes + 60, m.optional - 200, m.optional - 1}) {
        Doc d;
        Mark(d);
        const CLadderFileResult r = Load(file.substr(0, cut), d);
        EXPECT_EQ(r.Status, VOR_DAMAGED) << cut;
        ExpectUnchanged(d);
    }

    vor::Options o;
    o.version = 22;
    const std::string compact = vor::BuildCompact(o, &m);
    for (std::size_t cut : {std::size_t(20), std::size_t(4000), std::size_t(6700), m.notes + 3, m.optional - 1}) {
        Doc d;
        Mark(d);
        EXPECT_EQ(Load(compact.substr(0, cut), d).Status, VOR_DAMAGED) << cut;
        ExpectUnchanged(d);
    }
}

TEST(LadderFileDamaged, EmptyFileReadsNothing)
{
    Doc d;
    Mark(d);
    EXPECT_EQ(Load("", d).Status, VOR_EMPTY);
    ExpectUnchanged(d);
}

TEST(LadderFileDamaged, CutBeforeAnOptionalGroupLoadsWithDefaults)
{
    vor::Marks m;
    const std::string file = vor::BuildCurrent(vor::Options{}, &m);
    ASSERT_EQ(m.groups.size(), 7u);
    // Whether each group was read, seen in the program: MU, language,
    // station and options, small program, row layout, daylight saving, S8.
    auto groupsRead = [](const Doc& d) {
        const CLadderProgram& p = d.program;
        return std::vector<bool>{
            p.Params.Record(PT_MU, 1)[1] != 0x10,
            p.LcdLanguage == 2 && p.SecondAlphabet == 3,
            d.values.StationId == 7 && p.ModuleM2 == 13,
            true, // the sample's SmallProgram is the default
            true, // so is its RowLayout
            p.DaylightSavingMode == 2,
            p.SystemSettings[7] == 9,
        };
    };
    for (std::size_t g = 0; g <= m.groups.size(); ++g) {
        for (std::size_t extra : {std::size_t(0), std::size_t(3)}) {
            const std::size_t cut = g < m.groups.size() ? m.groups[g] + extra : m.end;
            Doc d;
            const CLadderFileResult r = Load(file.substr(0, cut), d);
            ASSERT_EQ(r.Status, VOR_OK) << "cut at group " << g << " + " << extra;
            const std::vector<bool> read = groupsRead(d);
            for (std::size_t k = 0; k < read.size(); ++k) {
                if (k == 3 || k == 4) continue;
                EXPECT_EQ(read[k], k < g) << "group " << k << ", cut at group " << g << " + " << extra;
            }
            // Whatever the cut, the mandatory part is all there.
            EXPECT_EQ(std::string(d.program.Notes()->GetNote("T01")), "pump");
            EXPECT_EQ(d.program.DisplayedRows, 302);
            if (g < 6) {
                EXPECT_EQ(d.program.DaylightSavingMode, 0);
                EXPECT_EQ(d.program.DaylightSets[1][0], 3);
            }
        }
    }
    // A cut right after MU: the view's defaults for everything behind it.
    Doc d;
    ASSERT_TRUE(Load(file.substr(0, m.groups[1]), d).Ok());
    EXPECT_EQ(d.program.LcdLanguage, 1);
    EXPECT_EQ(d.program.SecondAlphabet, 0);
    EXPECT_EQ(d.values.StationId, 0);
    EXPECT_EQ(d.program.ModuleM1, 0);
    EXPECT_EQ(d.program.ModuleM2, 3);
    EXPECT_EQ(d.program.SmallProgram, 0);
    EXPECT_EQ(d.program.RowLayout, 0);
    EXPECT_EQ(d.program.SystemSettings[7], 0);
}

TEST(LadderFileDamaged, CompactFileCutBeforeOptionalGroups)
{
    vor::Options o;
    o.version = 22;
    vor::Marks m;
    const std::string file = vor::BuildCompact(o, &m);
    ASSERT_EQ(m.groups.size(), 4u);
    for (std::size_t g = 0; g <= m.groups.size(); ++g) {
        const std::size_t cut = g < m.groups.size() ? m.groups[g] : m.end;
        Doc d;
        ASSERT_TRUE(Load(file.substr(0, cut), d).Ok()) << g;
        const CLadderProgram& p = d.program;
        EXPECT_EQ(p.SystemSettings[6], g > 0 ? 7 : 0) << "S7, group " << g;
        EXPECT_EQ(p.SystemSettings[0], g > 1 ? 3 : 0) << "S1, group " << g;
        EXPECT_EQ(std::string(p.Notes()->GetNote("Z02")), g > 1 ? "zz" : "") << g;
        EXPECT_EQ(p.UserGlyphs[1][0], g > 2 ? 1 : 0) << g;
        EXPECT_EQ(p.EntryRecords.size(), g > 3 ? 1u : 0u) << g;
        EXPECT_EQ(Cell(p, 0), "I01-");
    }
}

TEST(LadderFileDamaged, HugeCountsAreRefusedWithoutAllocating)
{
    vor::Marks m;
    std::string file = vor::BuildCurrent(vor::Options{}, &m);
    // The comment block's table count and the entry record count say far
    // more than the file holds.
    std::string notes = file;
    notes.replace(m.notes, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    Doc d;
    EXPECT_EQ(Load(notes, d).Status, VOR_DAMAGED);

    std::string text = file;
    text.replace(m.notes + 4 + 8 + 4, 4, std::string("\xFF\xFF\xFF\x7F", 4)); // first entry's text length
    Doc e;
    EXPECT_EQ(Load(text, e).Status, VOR_DAMAGED);

    std::string entries = file;
    entries.replace(m.entries, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    Doc f;
    EXPECT_EQ(Load(entries, f).Status, VOR_DAMAGED);

    // In a compact file the entry records are optional: a count the file
    // cannot hold leaves them out.
    vor::Options o;
    o.version = 22;
    std::string compact = vor::BuildCompact(o, &m);
    compact.replace(m.entries, 4, std::string("\x00\x00\x00\x10", 4));
    Doc g;
    ASSERT_EQ(Load(compact, g).Status, VOR_OK);
    EXPECT_TRUE(g.program.EntryRecords.empty());
    EXPECT_EQ(g.program.UserGlyphs[39][31], 70);
}

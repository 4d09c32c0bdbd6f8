// Cut and damaged files: a cut inside the mandatory part, or a cell whose
// characters no element has, is refused and changes nothing; a cut before
// (or inside) an optional group loads with the defaults; valid programs of
// every element kind and size still open.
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

namespace {

// Where the text byte of grid position i lies in a file: the grid's pairs
// start after the 31 bytes in front of them (24 in the compact layout, after
// its two setting bytes).
constexpr std::size_t kCurrentGridStart = 31;
constexpr std::size_t kCompactGridStart = 26;
std::size_t TextByte(std::size_t gridStart, int position)
{
    return gridStart + 2 * std::size_t(position);
}

// Every element kind a cell holds, as the editor writes it: contacts of each
// operand kind, normal and negated, at their highest numbers; edge contacts,
// links, empty cells, the three vertical link codes, a coil letter in a
// contact column; coils in each mode and of each kind, an empty coil, a link
// and a negated contact in the coil column.
const char* const kContacts[] = {
    "I01-", "i0C-", "X01-", "x0C-",  "Z04-",  "z01-", "Q08-",    "q01-",    "Y0C-",    "y01-", "M3F-",
    "m01-", "N3F-", "n01-", "T1F-",  "t01-",  "C1F-", "c01-",    "R1F-",    "r01-",    "G1F-", "g01-",
    "D---", "d---", "----", "---\0", "   \0", "    ", "I01\x03", "I02\x05", "I03\x0D", "H01-",
};
const char* const kCoils[] = {
    "\x07Q01",
    "\xE2Y0C",
    "\xE3M3F",
    "PN3F",
    "\x07T1F",
    "PT01",
    "\x07"
    "C1F",
    "\x07R1F",
    "\x07G1F",
    "\x07H1F",
    "\x07P02",
    "\x07L08",
    " S01",
    "\x07S01",
    "AS1F",
    "MD1F",
    "PI0F",
    "MX0F",
    "AR0F",
    "DRF0",
    "MU0F",
    "    ",
    "----",
    " q04",
};

// Rows of `width` characters that hold every contact and every coil of the
// lists, as many rows as the longer list needs, then every 7th row again.
std::vector<std::string> EveryElement(int width, int rows)
{
    const int contacts = width / 4 - 1;
    std::vector<std::string> out;
    int c = 0, k = 0;
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int i = 0; i < contacts; ++i, ++c)
            row.append(kContacts[c % std::size(kContacts)], 4);
        row.append(kCoils[k++ % std::size(kCoils)], 4);
        out.push_back(row);
    }
    return out;
}

} // namespace

// A cell whose characters no element has (bytes of the grid inverted, or one
// byte of a letter, digit, connector or coil code damaged) refuses the file;
// the program in memory stays as it was.
TEST(LadderFileDamaged, CellsNoElementHasAreRefused)
{
    const std::string file = vor::BuildCurrent(vor::Options{});
    std::string inverted = file;
    for (std::size_t i = 2000; i < 2400; ++i)
        inverted[i] = char(~inverted[i]);
    {
        Doc d;
        Mark(d);
        const CLadderFileResult r = Load(inverted, d);
        EXPECT_EQ(r.Status, VOR_DAMAGED);
        // Bytes 2000 on hold the grid from position 984 on: row 62's cells.
        EXPECT_NE(r.Reason.Find("row 62"), -1) << r.Reason.GetString();
        ExpectUnchanged(d);
    }
    const struct {
        const char* what;
        int position; // in the grid of 16 characters a row
        char byte;
    } cases[] = {
        {"a contact letter", 4, char(0xDF)},
        {"a digit of a contact", 1, 'G'},
        {"a connector", 3, 'x'},
        {"an empty cell's letter", 16 * 5 + 8, char(0xB6)},
        {"a coil code", 12, char(0x01)},
        {"a coil kind", 13, '#'},
        {"a coil digit", 15, char(0xA0)},
        {"a cell of the last row", 16 * 299 + 12, char(0xFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string damaged = file;
        damaged[TextByte(kCurrentGridStart, c.position)] = c.byte;
        Doc d;
        Mark(d);
        EXPECT_EQ(Load(damaged, d).Status, VOR_DAMAGED);
        ExpectUnchanged(d);
    }
    // The compact layout's cells, once converted, are checked alike.
    vor::Options o;
    o.version = 22;
    std::string compact = vor::BuildCompact(o);
    compact[TextByte(kCompactGridStart, 3)] = char(0xDF);
    Doc d;
    EXPECT_EQ(Load(compact, d).Status, VOR_DAMAGED);
}

// Whatever a cell of a valid program holds is read: every element kind in
// both row layouts, 200 rows (a small model's program and six elements a
// row), 800 displayed rows, and the compact layout's sample.
TEST(LadderFileDamaged, ValidProgramsOfEveryElementKindStillOpen)
{
    const struct {
        const char* what;
        int rowLayout;
        int smallProgram;
        bool allFlags;
        int programRows;
        int displayedRows;
    } cases[] = {
        {"300 rows of four elements, 800 displayed", 0, 0, true, 300, 800},
        {"300 rows of four elements", 0, 0, false, 300, 302},
        {"200 rows of six elements", 1, 0, false, 200, 202},
        {"200 rows of six elements, 800 displayed", 1, 0, true, 200, 800},
        {"200 rows of a small model", 0, 1, false, 200, 202},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vor::Options o;
        o.rowLayout = c.rowLayout;
        o.smallProgram = c.smallProgram;
        o.allFlags = c.allFlags;
        const int width = c.rowLayout ? 24 : 16;
        o.rows = EveryElement(width, c.programRows);
        // The vertical link the three link codes of each run stand for.
        for (int r = 1; r < c.programRows; ++r)
            o.links.push_back(r * width + 2);
        Doc d;
        const CLadderFileResult r = Load(vor::BuildCurrent(o), d);
        ASSERT_EQ(r.Status, VOR_OK) << r.Reason.GetString();
        EXPECT_EQ(d.program.ProgramRows, c.programRows);
        EXPECT_EQ(d.program.DisplayedRows, c.displayedRows);
        for (int row = 0; row < c.programRows; ++row)
            ASSERT_EQ(std::string(reinterpret_cast<const char*>(d.program.LadderTextGrid) + row * width, width),
                      o.rows[std::size_t(row)])
                << "row " << row;
    }
    for (int version : {22, 15}) {
        vor::Options o;
        o.version = version;
        Doc d;
        EXPECT_EQ(Load(vor::BuildCompact(o), d).Status, VOR_OK) << version;
    }
}

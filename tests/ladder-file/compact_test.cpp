// Files of the compact layout (version 22 and earlier) convert into the
// current layout: cells, parameter records, text-screen fields, comments.
#include "tests/ladder-file/ladtest.h"
#include "tests/ladder-file/vorbuilder.h"

#include <functional>

using namespace ladtest;

namespace {

// Builds a compact file, loads it and checks what each part has become in the current in-memory
// program. The tests start from LoadCompact, which works on a copy of the options and sets version
// 22 over whatever the caller chose. A failed load is only recorded there and the document still
// comes back, so the checks after it run as well. Tables of cases then compare cells, record
// bytes, screen lines and comments, while the last test also saves the result and loads it again.
Doc LoadCompact(const vor::Options& o = vor::Options{})
{
    vor::Options c = o;
    c.version = 22;
    Doc d;
    const CLadderFileResult r = Load(vor::BuildCompact(c), d);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Version, 22);
    return d;
}

std::string Line(const CLadderProgram& p, int screen, int line)
{
    return std::string(reinterpret_cast<const char*>(p.TextScreens[screen] + 16 * line), 16);
}

std::string Pad16(const std::string& s)
{
    std::string r = s;
    // Resizing also cuts: an expected text of more than 16 characters would lose its end without
    // notice.
    r.resize(16, ' ');
    return r;
}

} // namespace

TEST(LadderFileCompact, CellsBecomeFourCharacters)
{
    const Doc d = LoadCompact();
    const CLadderProgram& p = d.program;
    // An index counts characters at four to a cell and 16 to a row: 12 is the coil column of row
    // 0, 28 = 16 + 12 that of row 1. Empty cells end in a zero byte, hence the explicit length of
    // 4.
    const struct {
        int index;
        std::string expected;
        const char* what;
    } cases[] = {
        {0, "I01-", "contact I1 gets two digits"},
        {4, "i02-", "negated contact i2"},
        {8, "----", "a horizontal link stays a link"},
        {12, "\x07Q01", "plain coil Q1"},
        {16, std::string("   \0", 4), "empty cell"},
        {28, "\xE2T03", "set coil T3"},
        {199 * 16, std::string("   \0", 4), "last compact row"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cell(p, c.index), c.expected) << c.what;
    EXPECT_EQ(p.LadderLinkGrid[16 + 2], 3) << "the vertical link keeps its place in the cell";
    EXPECT_EQ(p.DisplayedRows, 302);
    // The compact grid ends with row 199, yet the loaded program has the full 300 rows.
    EXPECT_EQ(p.ProgramRows, 300);
    // Operand n is marked at position n + 1: I1 and the negated i2 give positions 2 and 3, and
    // coil T3 below gives position 4.
    EXPECT_EQ(std::string(p.OperandUsageStrings[US_I]), "  **          ");
    EXPECT_EQ(std::string(p.OperandUsageStrings[US_T]), "    *             ");
}

TEST(LadderFileCompact, RecordsConvertOperandDigits)
{
    const Doc d = LoadCompact();
    const BlockParamTables& t = d.program.Params;
    // A digit stored as a character becomes its value, '3' to 3 and 'A' to 10, and one that is not
    // hexadecimal becomes 0xFF. The exceptions matter as much: 'o' stays, and C2 in mode 8 keeps
    // both characters. Values are held as int so that a mismatch prints numbers.
    const struct {
        const char* what;
        int actual;
        int expected;
    } cases[] = {
        {"T1 lower input '3'", t.Record(PT_T, 1)[5], 3},
        {"T2 tied low 'o' stays", t.Record(PT_T, 2)[5], 'o'},
        {"T3 a byte that is no digit", t.Record(PT_T, 3)[5], 0xFF},
        {"C1 first input", t.Record(PT_C, 1)[5], 2},
        {"C1 second input 'A'", t.Record(PT_C, 1)[7], 10},
        {"C2 mode 8 keeps its bytes", t.Record(PT_C, 2)[5], '2'},
        {"C2 mode 8 keeps its bytes", t.Record(PT_C, 2)[7], 'A'},
        {"G1 first number", t.Record(PT_G, 1)[4], 1},
        {"G1 second number not hex", t.Record(PT_G, 1)[5], 0xFF},
        {"G1 kind A", t.Record(PT_G, 1)[6], 0xF3},
        {"G1 kind V", t.Record(PT_G, 1)[7], 0xF2},
        {"G2 kind T", t.Record(PT_G, 2)[6], 0xF4},
        {"G2 kind C", t.Record(PT_G, 2)[7], 0xF5},
        {"G3 other kind unchanged", t.Record(PT_G, 3)[6], 'Q'},
        {"L1 operand number", t.Record(PT_L, 1)[3], 11},
        {"P1 mode", t.Record(PT_P, 1)[1], 0x11},
        {"P1 selector 'L' is tied low", t.Record(PT_P, 1)[51], 'o'},
        {"P1 selector number", t.Record(PT_P, 1)[53], 5},
        {"P1 selector not hex", t.Record(PT_P, 1)[55], 0xFF},
        {"T16 keeps its default", t.Record(PT_T, 16)[1], 0x11},
        {"R15 as stored", t.Record(PT_R, 15)[9], vor::Pattern(vor::ID_R, 15, 9)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(LadderFileCompact, TextScreenFieldsWiden)
{
    const Doc d = LoadCompact();
    const CLadderProgram& p = d.program;
    // The literals are split after \xF0 and \xF2 where a hexadecimal digit follows, since the
    // escape would otherwise swallow the 'a' or 'A' behind it. Before T, M or Q no split is
    // needed.
    const struct {
        int screen, line;
        std::string expected;
        const char* what;
    } cases[] = {
        {1, 0, Pad16("\xF0" "a0bcdefghij"), "a line that starts with a value field moves right"},
        {1, 1, Pad16("ab\xF2T03rest"), "timer field: the byte after the digit is overwritten"},
        {1, 2, Pad16("\xF2" "A02#yz"), "analog field gets its number and '#'"},
        {1, 3, Pad16(""), "zero bytes become blanks"},
        {2, 0, Pad16("\xF2M05uvw"), "marker field moves right"},
        {2, 1, Pad16("\xF2Q7uvw"), "other letters stay"},
        {3, 0, Pad16("OLD 03"), "plain text"},
        {16, 0, Pad16(""), "screens beyond 15 stay blank"},
    };
    for (const auto& c : cases) EXPECT_EQ(Line(p, c.screen, c.line), c.expected) << c.what;
}

TEST(LadderFileCompact, CommentsMoveIntoTheStore)
{
    const Doc d = LoadCompact();
    const CElemNote* notes = d.program.Notes();
    // Fatal, because the checks below go through this pointer.
    ASSERT_NE(notes, nullptr);
    const struct {
        const char* operand;
        const char* expected;
    } cases[] = {
        {"I01", "start"},
        {"I02", "ABCDEFGHIJKL"}, // an I comment keeps 12 characters
        {"X01", "NOPQRSTUVWXYZ"}, // others keep 13
        {"X02", ""},             // an empty comment makes no entry
        {"T03", "timer3"},
        {"P01", "pwm"},
        {"L08", "link8"},
        {"Z02", "zz"},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(notes->GetNote(c.operand)), c.expected) << c.operand;
    std::vector<int> kinds;
    for (const CNoteTable* t : notes->m_Tables) kinds.push_back(t->m_nKind);
    // Comparing the whole list fixes the order of the tables too, and fails if a kind without
    // comments gets a table.
    EXPECT_EQ(kinds, (std::vector<int>{NOTE_I, NOTE_X, NOTE_T, NOTE_P, NOTE_L, NOTE_Z}));
    EXPECT_EQ(notes->FindTable(NOTE_X)->m_Entries.size(), 1u);
}

TEST(LadderFileCompact, SettingsGlyphsEntriesAndSaveBack)
{
    Doc d = LoadCompact();
    const CLadderProgram& p = d.program;
    const int settings[7] = {3, 1, 6, 2, 5, 4, 7};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(p.SystemSettings[i], settings[i]) << "S" << i + 1;
    // Glyph bytes of the sample are glyph plus byte index, 39 + 31 = 70. Glyph 40 would start with
    // 40 if the file held it; the 0 shows that a compact file fills only the first 40.
    EXPECT_EQ(p.UserGlyphs[39][31], 70);
    EXPECT_EQ(p.UserGlyphs[40][0], 0);
    EXPECT_EQ(p.EntryRecords.size(), 1u);
    EXPECT_EQ(Text(p.TitleTexts[2]), "Pump house");
    EXPECT_EQ(Text(p.RowCommentTable[1][0]), "first comment");
    EXPECT_EQ(p.Password, 0x12A4);

    const std::string saved = Save(d);
    EXPECT_EQ(saved.substr(0, 14), "KAV LAD Ver:26");
    Doc again;
    ASSERT_TRUE(Load(saved, again).Ok());
    EXPECT_EQ(Cell(again.program, 12), "\x07Q01");
    EXPECT_EQ(std::string(again.program.Notes()->GetNote("I02")), "ABCDEFGHIJKL");
    // An equal second save shows that conversion happens once: a cell or screen field widened
    // again on reload would change the bytes.
    EXPECT_EQ(Save(again), saved);
}

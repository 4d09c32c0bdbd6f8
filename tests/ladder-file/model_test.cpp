// The program model: construction, a new program, the parameter defaults,
// the row layouts, the model codes and the three-byte values.
#include "tests/ladder-file/ladtest.h"

using namespace ladtest;

namespace {

// Counts the entries that are exactly 1. Together with a check that CursorMatrix[0] is 1, a count
// of 1 proves that no second entry is marked.
int CursorCount(const CLadderProgram& p)
{
    int n = 0;
    for (int v : p.CursorMatrix) n += v == 1;
    return n;
}

} // namespace

// Checks the state the constructor leaves by itself, with no call of ResetForNewProgram. The sizes
// belong together: 300 rows of 16 characters make 4800 characters, and at four characters a cell
// that gives the 1200 free cells.
TEST(LadderModel, NewProgramIsEmpty)
{
    CLadderProgram p(Context());
    EXPECT_EQ(p.RowLayout, 0);
    EXPECT_EQ(p.CharsPerRow, 16);
    EXPECT_EQ(p.ProgramRows, 300);
    EXPECT_EQ(p.DisplayedRows, 300);
    EXPECT_EQ(p.FreeCellCount, 1200);
    EXPECT_EQ(CursorCount(p), 1);
    EXPECT_EQ(p.CursorMatrix[0], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.ProgramHeader), 14), "KAV LAD Ver:26");
    // An empty contact cell is three blanks and a zero byte, while the coil cell that ends a row
    // is four blanks. The later offsets are the last two cells of row 299; the coil starts at 299
    // * 16 + 12 = 4796.
    EXPECT_EQ(Cell(p, 0), std::string("   \0", 4));
    EXPECT_EQ(Cell(p, 299 * 16 + 8), std::string("   \0", 4));
    EXPECT_EQ(Cell(p, 299 * 16 + 12), "    ");
    EXPECT_EQ(p.LadderTextGrid[4800], ' ');
    // A screen is 64 characters, four lines of 16. Index 31 is blank after construction while
    // index 0 starts with a zero byte; the file builder likewise numbers its screens from 1 to 31.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.TextScreens[31]), 64), std::string(64, ' '));
    EXPECT_EQ(p.TextScreens[0][0], 0);
    EXPECT_EQ(p.SystemSettings[1], 1);
    EXPECT_EQ(p.SystemSettings[5], 1);
    EXPECT_EQ(p.LcdLanguage, 1);
    EXPECT_EQ(p.ModuleM2, 3);
    EXPECT_EQ(p.DaylightSets[1][3], 11);
    EXPECT_EQ(p.PrintLastRow, 300);
    EXPECT_EQ(p.EditionFlag, 0);
    EXPECT_EQ(CLadderProgram(Context("ZAF")).EditionFlag, 1);
    ASSERT_NE(p.Notes(), nullptr);
    EXPECT_TRUE(p.Notes()->m_Tables.empty());
}

// Gives many fields a value a new program does not have, so that a field the reset skips shows up
// as a failure. The fields that must survive the reset are set as well and checked at the end.
TEST(LadderModel, ResetForNewProgramAfterEditing)
{
    CLadderProgram p(Context());
    p.RowLayout = 1;
    p.ApplyRowLayout();
    p.SmallProgram = 1;
    p.SecondAlphabet = 4;
    p.LadderTextGrid[0] = 'I';
    p.RowFlagTable[3] = 1;
    // 201 agrees with the layout set above: 200 six-element rows plus the one row flagged at index
    // 3.
    p.DisplayedRows = 201;
    std::strcpy(p.RowCommentTable[3][0], "comment");
    std::strcpy(p.TitleTexts[5], "author");
    p.TextScreens[4][0] = 'A';
    p.Params.Record(PT_T, 3)[1] = 0x55;
    p.Notes()->TableOf(NOTE_I)->SetNote(0, "in");
    p.EntryRecords.push_back(EntryRecord{});
    p.Password = 0x1234;
    p.SystemSettings[0] = 9;
    p.SystemSettings[7] = 9;
    p.LcdLanguage = 5;
    p.ModelCode = 10;
    // The mark moves from entry 0 to entry 4007. The reset must clear the new place and set the
    // old one again, or the two cursor checks below fail.
    p.CursorMatrix[0] = 0;
    p.CursorMatrix[5 * 800 + 7] = 1;

    p.ResetForNewProgram();
    EXPECT_EQ(p.RowLayout, 0);
    EXPECT_EQ(p.CharsPerRow, 16);
    EXPECT_EQ(p.ProgramRows, 300);
    EXPECT_EQ(p.DisplayedRows, 300);
    EXPECT_EQ(p.LadderTextGrid[0], ' ');
    EXPECT_EQ(p.RowFlagTable[3], 0);
    EXPECT_EQ(Text(p.RowCommentTable[3][0]), "");
    EXPECT_EQ(Text(p.TitleTexts[5]), "");
    EXPECT_EQ(p.TextScreens[4][0], ' ');
    EXPECT_EQ(p.Params.Record(PT_T, 3)[1], 0x11);
    EXPECT_TRUE(p.Notes()->m_Tables.empty()) << "a new, empty comment store";
    EXPECT_EQ(p.Password, 0);
    const int defaults[8] = {0, 1, 0, 0, 0, 1, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p.SystemSettings[i], defaults[i]);
    EXPECT_EQ(p.LcdLanguage, 1);
    EXPECT_EQ(p.ModelCode, 0);
    EXPECT_EQ(CursorCount(p), 1);
    EXPECT_EQ(p.CursorMatrix[0], 1);
    // Kept: the entry records, SmallProgram and the second alphabet.
    EXPECT_EQ(p.EntryRecords.size(), 1u);
    EXPECT_EQ(p.SmallProgram, 1);
    EXPECT_EQ(p.SecondAlphabet, 4);
    // ModelCode was 10 before the reset, and code 10 would put 5 here. The 1 therefore also proves
    // an order: the reset clears the model code before it fills in the block parameters.
    EXPECT_EQ(p.Params.Record(PT_G, 1)[4], 1) << "model code 0 at the reset: A01, A02";
}

// Record takes a number counted from 1. Where byte 0 is checked, it holds that number with bit 7
// set: record 31 starts with 0x1F | 0x80 = 0x9F.
TEST(LadderModel, BlockParameterDefaults)
{
    CLadderProgram p(Context());
    const BlockParamTables& t = p.Params;
    // Copies the first ten bytes as ints, the whole of a ten-byte record. The tables with longer
    // records are checked byte by byte further down.
    auto rec = [&](ParamTable table, int n) { return std::vector<int>(t.Record(table, n), t.Record(table, n) + 10); };
    EXPECT_EQ(rec(PT_T, 1), (std::vector<int>{0x81, 0x11, 0, 0, 'L', 'o', 0, 0, 0, 0}));
    EXPECT_EQ(rec(PT_C, 31), (std::vector<int>{0x9F, 0x10, 0, 0, 'L', 'o', 'L', 'o', 0, 0}));
    EXPECT_EQ(rec(PT_G, 2), (std::vector<int>{0x82, 0x12, 0, 0, 1, 2, 0xF3, 0xF3, 0, 0}));
    EXPECT_EQ(rec(PT_R, 3), (std::vector<int>{0x83, 0x10, 7, 7, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rec(PT_H, 4), (std::vector<int>{0x84, ' ', 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rec(PT_L, 5), (std::vector<int>{0x85, 0x11, 'I', 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rec(PT_ANALOG, 8), (std::vector<int>{0x88, 0, 0x10, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rec(PT_MU, 15), (std::vector<int>{0x8F, 0x10, 0, 0, 1, 0x80, 1, 0, 0, 1}));
    EXPECT_EQ(rec(PT_SHIFT, 1), (std::vector<int>{0x81, 1, 'Q', 1, 'L', 'o', 0, 0, 0, 0}));
    // 129 is 0x81 and has bit 7 set already, so it gives the same byte as 1 | 0x80. Above 127 this
    // byte no longer identifies a DR record by itself; its place in the table does.
    EXPECT_EQ(rec(PT_DR, 129)[0], 0x81) << "DR129 carries the byte of DR01";
    EXPECT_EQ(rec(PT_DR, 240)[0], 0xF0);
    EXPECT_EQ(t.Record(PT_AQ, 1), t.DR + 1 + 250 * 10) << "AQ behind DR record 250";
    EXPECT_EQ(t.Record(PT_AQ, 4)[0], 0x84);
    const BYTE* md = t.Record(PT_MD, 31);
    EXPECT_EQ(md[0], 0x9F);
    EXPECT_EQ(md[3] + md[6] + md[9], 3);
    const BYTE* mx = t.Record(PT_MX, 15);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mx + 14), 4), "LoLo");
    EXPECT_EQ(mx[1], 0x10);
    const BYTE* ar = t.Record(PT_AR, 1);
    EXPECT_EQ(ar[1], 0x10);
    EXPECT_EQ(ar[9], 0x10);
    EXPECT_EQ(ar[16], 0x10);
    EXPECT_EQ(ar[18], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ar + 23), 4), "LoLo");
    const BYTE* pi = t.Record(PT_PI, 15);
    EXPECT_EQ(pi[1], 0x10);
    EXPECT_EQ(pi[10] + pi[13] + pi[16] + pi[19], 4);
    const BYTE* pw = t.Record(PT_P, 2);
    EXPECT_EQ(pw[0], 0x82);
    EXPECT_EQ(pw[1], 0x11);
    // Eight groups of six bytes fill offsets 2 to 49, the three "Lo" pairs follow at 50 to 55, and
    // offset 56 is one more byte, past the 56 that the file builder writes for this record.
    for (int j = 0; j < 8; ++j) EXPECT_EQ(std::vector<int>(pw + 2 + 6 * j, pw + 8 + 6 * j), (std::vector<int>{0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pw + 50), 6), "LoLoLo");
    EXPECT_EQ(pw[56], 1);

    // The comparators' inputs follow the model code.
    for (int code : {8, 9, 10, 11, 24, 25, 26, 27, 0, 7, 12, 23, 28, 64}) {
        // Setting the code changes no record by itself. ResetBlockParameters reads it when it
        // writes the defaults, so the code has to be set first.
        p.ModelCode = BYTE(code);
        p.ResetBlockParameters();
        // Codes 8 to 11 and 24 to 27 start with inputs 5 and 6, the others tried here with 1 and
        // 2. The list holds the neighbours 7, 12, 23 and 28 to pin both ends of each range.
        const bool second = (code >= 8 && code <= 11) || (code >= 24 && code <= 27);
        EXPECT_EQ(p.Params.Record(PT_G, 31)[4], second ? 5 : 1) << code;
        EXPECT_EQ(p.Params.Record(PT_G, 31)[5], second ? 6 : 2) << code;
    }
}

TEST(LadderModel, RowLayoutsAndDisplayStates)
{
    CLadderProgram p(Context());
    std::memcpy(p.LadderTextGrid, "----I01-", 8);
    p.RowLayout = 1;
    // RowLayout takes effect through this call. Both layouts cover the same 4800 characters, as
    // 200 * 24 or 300 * 16, so switching changes how the grid is divided and not its size.
    p.ApplyRowLayout();
    EXPECT_EQ(p.CharsPerRow, 24);
    EXPECT_EQ(p.ProgramRows, 200);
    EXPECT_EQ(p.PrintLastRow, 200);
    EXPECT_EQ(p.DisplayedRows, 300) << "the layout leaves the displayed rows to its caller";
    // The text above puts a horizontal link in cell 0 and the contact I01 in cell 1; the link's
    // state is 1 and the contact's is 0.
    EXPECT_EQ(p.CellDisplayStates[0], 1);
    EXPECT_EQ(p.CellDisplayStates[1], 0);
    EXPECT_EQ(p.CellPowerPairs[5][1], 1);
    EXPECT_FALSE(p.IsFourElementLayout());
    p.RowLayout = 0;
    p.ApplyRowLayout();
    EXPECT_EQ(p.CharsPerRow, 16);
    EXPECT_EQ(p.ProgramRows, 300);
    EXPECT_TRUE(p.IsFourElementLayout());
}

TEST(LadderModel, ModelIndexToCode)
{
    // An index outside the edition's list gives 0, as KAV shows with 20 against 21 and -1. So does
    // an edition that is not known, and the match is case-sensitive: "kav" finds nothing.
    const struct {
        const char* edition;
        int index;
        int code;
    } cases[] = {
        {"KAV", 2, 64}, {"KAV", 0, 8}, {"KAV", 20, 88}, {"KAV", 21, 0}, {"KAV", -1, 0},
        {"NILB", 2, 4}, {"OVK", 7, 88}, {"MORAQV", 1, 16}, {"MORAQV", 2, 0}, {"ZAF", 30, 112},
        {"PERUND", 8, 80}, {"QXV", 6, 48}, {"Holvant", 1, 10}, {"QUIBEL", 10, 18},
        {"TVN", 0, 0}, {"kav", 2, 0}, {"", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLadderProgram(Context(c.edition)).ModelIndexToCode(c.index), c.code) << c.edition << " " << c.index;
}

TEST(LadderModel, ThreeByteValues)
{
    // Constants are packed decimal, two digits a byte: four digits use 0x12 0x34, six use all
    // three bytes. Otherwise the high half of byte 0 picks the source and the low half the number.
    // E and F continue T and C from 16, so 0xFF is C with 16 + 15 = 0x1F. For 0xA0, byte 1 picks
    // the table and byte 2 the number.
    const struct {
        BYTE bytes[3];
        int digits;
        ParamSource source;
        int value;
    } one[] = {
        {{0x12, 0x34, 0x56}, 4, PS_CONSTANT, 1234},
        {{0x12, 0x34, 0x56}, 6, PS_CONSTANT, 123456},
        {{0xA0, 3, 0x1A}, 4, PS_DR, 0x1A},
        {{0xA0, 8, 2}, 4, PS_AR, 2},
        {{0xA0, 9, 2}, 4, PS_UNKNOWN, 0},
        {{0xA3, 0, 0}, 4, PS_A, 3},
        {{0xB5, 0, 0}, 4, PS_T, 5},
        {{0xCF, 0, 0}, 4, PS_C, 15},
        {{0xD2, 0, 0}, 4, PS_V, 2},
        {{0xE0, 0, 0}, 4, PS_T, 0x10},
        {{0xFF, 0, 0}, 4, PS_C, 0x1F},
    };
    for (const auto& c : one) {
        const ParamValue v = DecodeParamEncoding1(c.bytes, c.digits);
        EXPECT_EQ(v.Source, c.source) << int(c.bytes[0]);
        EXPECT_EQ(v.Value, c.value) << int(c.bytes[0]);
    }
    // Here the high half of byte 0 is the source and a constant has five digits: 0x01 0x23 0x45 is
    // 12345. A negative value keeps its magnitude in Value and its sign in Source.
    const struct {
        BYTE bytes[3];
        ParamSource source;
        int value;
    } two[] = {
        {{0x01, 0x23, 0x45}, PS_CONSTANT, 12345},
        {{0x19, 0x99, 0x99}, PS_NEGATIVE, 99999},
        {{0x20, 4, 0}, PS_V, 4},
        {{0x80, 0xF0, 0}, PS_DR, 0xF0},
        {{0xD0, 15, 0}, PS_AR, 15},
        {{0xE0, 1, 0}, PS_UNKNOWN, 0},
    };
    for (const auto& c : two) {
        const ParamValue v = DecodeParamEncoding2(c.bytes);
        EXPECT_EQ(v.Source, c.source) << int(c.bytes[0]);
        EXPECT_EQ(v.Value, c.value) << int(c.bytes[0]);
        // An unknown source does not keep the bytes it came from, so there is nothing to encode
        // back.
        if (c.source == PS_UNKNOWN) continue;
        BYTE back[3] = {};
        EncodeParamEncoding2(v, back);
        EXPECT_EQ(back[0], c.bytes[0]);
        EXPECT_EQ(back[1], c.bytes[1]);
    }
}

TEST(LadderModel, CopyHoldsItsOwnCommentStore)
{
    CLadderProgram a(Context());
    // Notes are stored from 0 and named from 1, so entry 0 is T01. If the copy shared the store,
    // the second SetNote would change the text read through a.
    a.Notes()->TableOf(NOTE_T)->SetNote(0, "a");
    CLadderProgram b(a);
    b.Notes()->TableOf(NOTE_T)->SetNote(0, "b");
    EXPECT_EQ(std::string(a.Notes()->GetNote("T01")), "a");
    EXPECT_EQ(std::string(b.Notes()->GetNote("T01")), "b");
}

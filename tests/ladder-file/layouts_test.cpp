// Program files of every version load into the expected program and save
// back in the current layout.
#include "tests/ladder-file/ladtest.h"
#include "tests/ladder-file/vorbuilder.h"

using namespace ladtest;

namespace {

// The sample of the current layout, as a program must hold it after loading
// a file of `version`.
void ExpectCurrentSample(const Doc& d, int version)
{
    const CLadderProgram& p = d.program;
    // Adds the version to each failure below, since the same checks run for several files.
    SCOPED_TRACE("version " + std::to_string(version));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.ProgramHeader), 14), "KAV LAD Ver:26");
    // The header's model byte is 0x8A; without its top bit it is 10.
    EXPECT_EQ(p.ModelCode, 10);
    EXPECT_EQ(d.values.ModelCode, 10);
    EXPECT_EQ(d.values.ModelIndex, 4);
    EXPECT_EQ(p.PasswordSet, 1);
    EXPECT_EQ(p.Password, 0x12A4);
    EXPECT_EQ(p.HeaderByte, 0x5A);
    EXPECT_EQ(p.HeaderCounter, -1);
    const int settings[8] = {3, 1, 6, 2, 5, 4, 7, 9};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p.SystemSettings[i], settings[i]) << "S" << i + 1;

    EXPECT_EQ(Cell(p, 0), "I01-");
    EXPECT_EQ(Cell(p, 4), "i02-");
    EXPECT_EQ(Cell(p, 8), std::string("---\0", 4));
    EXPECT_EQ(Cell(p, 12), "\x07Q01");
    EXPECT_EQ(p.LadderLinkGrid[18], 3);
    EXPECT_EQ(Cell(p, 44), "\xE2M1F");
    EXPECT_EQ(p.RowFlagTable[1], 1);
    EXPECT_EQ(p.RowFlagTable[5], 1);
    EXPECT_EQ(p.ProgramRows, 300);
    EXPECT_EQ(p.DisplayedRows, 302);

    const BlockParamTables& t = p.Params;
    EXPECT_EQ(t.Record(PT_T, 7)[3], vor::Pattern(vor::ID_T, 7, 3));
    EXPECT_EQ(t.Record(PT_C, 31)[9], vor::Pattern(vor::ID_C, 31, 9));
    EXPECT_EQ(t.C[349 + 12], 0x40 + 12);
    EXPECT_EQ(t.Record(PT_G, 10)[4], 0xFF) << "comparators up to 15 load as stored";
    EXPECT_EQ(t.Record(PT_G, 11)[4], vor::Pattern(vor::ID_G, 11, 4));
    EXPECT_EQ(t.Record(PT_G, 20)[4], 5) << "model 10 takes A05 as the first compared input";
    EXPECT_EQ(t.Record(PT_ANALOG, 31)[9], vor::Pattern(vor::ID_AN, 31, 9));
    EXPECT_EQ(t.Record(PT_MD, 31)[19], vor::Pattern(vor::ID_MD, 31, 19));
    EXPECT_EQ(t.Record(PT_PI, 15)[29], vor::Pattern(vor::ID_PI, 15, 29));
    EXPECT_EQ(t.Record(PT_P, 1)[55], vor::Pattern(vor::ID_P, 1, 55));
    // A record the file's version does not have keeps the default of a fresh program, so the
    // expected value depends on the version that was loaded first.
    if (version >= 24) EXPECT_EQ(t.Record(PT_P, 2)[55], vor::Pattern(vor::ID_P, 2, 55));
    else EXPECT_EQ(t.Record(PT_P, 2)[1], 0x11) << "no second PWM record before version 24";
    EXPECT_EQ(t.Record(PT_DR, 240)[9], vor::Pattern(vor::ID_DR, 240, 9));
    EXPECT_EQ(t.Record(PT_AQ, 4)[2], vor::Pattern(vor::ID_AQ, 4, 2));
    if (version >= 25) EXPECT_EQ(t.Record(PT_SHIFT, 1)[2], vor::Pattern(vor::ID_SH, 1, 2));
    else EXPECT_EQ(t.Record(PT_SHIFT, 1)[2], 'Q') << "no shift record before version 25";
    EXPECT_EQ(t.Record(PT_MU, 15)[9], vor::Pattern(vor::ID_MU, 15, 9));
    // The sample fills the block with three times the index, 3 * 39 = 117. Before version 26 the
    // file has no such block and it stays zero.
    EXPECT_EQ(p.SettingsBlock[39][0], version >= 26 ? 117 : 0);
    EXPECT_EQ(p.SettingsBlock[1][0], version >= 26 ? 3 : 0);

    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.TextScreens[3]), 8), "\xF2T01X ab")
        << "a timer field of screens 1 .. 15 gets a blank behind its number";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.TextScreens[31]), 9), "SCREEN 31");

    ASSERT_NE(p.Notes(), nullptr);
    EXPECT_EQ(std::string(p.Notes()->GetNote("T01")), "pump");
    EXPECT_EQ(std::string(p.Notes()->GetNote("T05")), "fan");
    EXPECT_EQ(std::string(p.Notes()->GetNote("I02")), "start");
    EXPECT_EQ(Text(p.RowCommentTable[1][0]), "first comment");
    EXPECT_EQ(Text(p.RowCommentTable[5][3]), "x");
    EXPECT_EQ(Text(p.RowCommentTable[5][0]), "");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Text(p.TitleTexts[i]), vor::Title(i));
    // Glyph plus byte index again, 59 + 31 = 90: the current layout holds 60 glyphs.
    EXPECT_EQ(p.UserGlyphs[59][31], 90);
    ASSERT_EQ(p.EntryRecords.size(), 1u);
    EXPECT_EQ(p.EntryRecords[0].Value1, 101);
    EXPECT_EQ(p.EntryRecords[0].Value3, 103);
    EXPECT_EQ(p.EntryRecords[0].Value8, 108);
    EXPECT_EQ(std::string(p.EntryRecords[0].Text1), "one");
    EXPECT_EQ(std::string(p.EntryRecords[0].Text3), "three");

    EXPECT_EQ(p.LcdLanguage, 2);
    EXPECT_EQ(p.SecondAlphabet, 3);
    EXPECT_EQ(d.values.StationId, 7);
    EXPECT_EQ(p.SignedData, 11);
    EXPECT_EQ(p.ModuleM1, 12);
    EXPECT_EQ(p.ModuleM2, 13);
    EXPECT_EQ(p.DaylightSavingMode, 2);
    EXPECT_EQ(p.DaylightSets[1][0], 4);
    EXPECT_EQ(p.DaylightSets[1][4], 8);
    EXPECT_EQ(p.DaylightSets[0][0], 3) << "the first preset keeps its default";

    // Loading recounts: I01 and i02, Q01 are used; M1F lies beyond the usage string.
    EXPECT_EQ(std::string(p.OperandUsageStrings[US_I]), "  **          ");
    EXPECT_EQ(std::string(p.OperandUsageStrings[US_Q]), "  *           ");
    EXPECT_EQ(std::string(p.OperandUsageStrings[US_M]), std::string(18, ' '));
    // 300 rows of four cells make 1200. Five are taken: the cells at 0, 4, 8 and 12 of row 0, and
    // the coil at 44, which is row 2.
    EXPECT_EQ(p.FreeCellCount, 1200 - 5);
}

} // namespace

TEST(LadderFileVersions, CurrentLayoutsLoadAndSaveBackCurrent)
{
    const std::string current = vor::BuildCurrent(vor::Options{});
    for (int version : {23, 24, 25, 26}) {
        vor::Options o;
        o.version = version;
        Doc d;
        const CLadderFileResult r = Load(vor::BuildCurrent(o), d);
        ASSERT_TRUE(r.Ok()) << version;
        EXPECT_EQ(r.Version, version);
        ExpectCurrentSample(d, version);

        // Saved back: the full current layout under the current header.
        const std::string saved = Save(d);
        // Older files lack some groups, but saving writes them all with their defaults, so the
        // size matches that of a version 26 file.
        EXPECT_EQ(saved.size(), current.size()) << version;
        EXPECT_EQ(saved.substr(0, 14), "KAV LAD Ver:26");
        EXPECT_EQ(uint8_t(saved[14]), 0x8A);
        EXPECT_EQ(saved.substr(16, 4), "\xB1\xB2\xC1\xB4") << "\"12A4\" with bit 7 set";
        EXPECT_EQ(saved.substr(21, 3), "-01");
        // The grid starts at byte 31 and stores each character with its link byte behind it. The
        // literal is split because "\0" directly followed by a digit would be read as one octal
        // escape.
        EXPECT_EQ(saved.substr(31, 8), std::string("I\0" "0\0" "1\0" "-\0", 8));
        // Screens take 64 bytes each and the file starts with screen 1, so two screens precede
        // screen 3. All 31 end at 17634 + 31 * 64 = 19618, where the comment block checked next
        // begins.
        EXPECT_EQ(saved.substr(17634 + 2 * 64, 3), "\xF2T0");
        EXPECT_EQ(Le32(saved, 19618), 2) << "two comment tables";

        // And the saved file reads back to the same program.
        Doc again;
        ASSERT_TRUE(Load(saved, again).Ok());
        // The original version is passed although the file is now version 26: records the first
        // file lacked were saved as defaults and must come back as such.
        ExpectCurrentSample(again, version);
        EXPECT_EQ(Save(again), saved);
    }
}

TEST(LadderFileVersions, VersionTwentySixSavesByteForByte)
{
    const std::string file = vor::BuildCurrent(vor::Options{});
    Doc d;
    ASSERT_TRUE(Load(file, d).Ok());
    std::string expected = file;
    // What the load changes on purpose: the comparator G20 gets its input,
    // screen 3's timer field its blank, and the comment table its order.
    expected[10431 + 19 * 71 + 21 + 4] = 5;
    // The field's four bytes and the X take 0 to 4 of the screen, so the blank goes to byte 5.
    expected[17634 + 2 * 64 + 5] = ' ';
    vor::Bytes t;
    t.I32(2);
    t.I32(8);
    t.I32(0);
    t.I32(4);
    t.Raw("pump");
    t.I32(4);
    t.I32(3);
    t.Raw("fan");
    // Skips the table count and rewrites the first table, two entries of kind 8, with T01 before
    // T05. The replacement is as long as what it replaces, so nothing behind it moves.
    expected.replace(19618 + 4, t.Size(), t.s);
    EXPECT_EQ(Save(d), expected);
}

TEST(LadderFileVersions, ComparatorInputsFollowTheModel)
{
    // Three of the model bytes set the compared input of G20 to 5, the others to 1, while G10
    // keeps its 0xFF for all of them. The index is checked apart from the code: 0x98 gives code 24
    // and index 7.
    const struct {
        int modelByte;
        int g20;
        int modelIndex;
    } cases[] = {{0x89, 5, 0}, {0x8A, 5, 4}, {0x98, 5, 7}, {0x83, 1, 0}, {0x80, 1, 1}, {0x85, 1, 0}};
    for (const auto& c : cases) {
        vor::Options o;
        o.modelByte = c.modelByte;
        Doc d;
        ASSERT_TRUE(Load(vor::BuildCurrent(o), d).Ok());
        EXPECT_EQ(d.program.Params.Record(PT_G, 20)[4], c.g20) << c.modelByte;
        EXPECT_EQ(d.program.Params.Record(PT_G, 10)[4], 0xFF) << c.modelByte;
        EXPECT_EQ(d.values.ModelCode, c.modelByte & 0x7F);
        EXPECT_EQ(d.values.ModelIndex, c.modelIndex) << "a code the list lacks keeps the document's model";
        // The saved byte equals the loaded one with its top bit, even for a code without an index
        // of its own.
        EXPECT_EQ(uint8_t(Save(d)[14]), c.modelByte);
    }
}

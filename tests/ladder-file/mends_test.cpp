// Faults of the file and the model that are mended: each case fails without
// its mend.
#include "tests/ladder-file/ladtest.h"
#include "tests/ladder-file/vorbuilder.h"

using namespace ladtest;

TEST(LadderFileMends, CountedTextLongerThanItsFieldStaysInStepAndTerminated)
{
    vor::Options o;
    // A row comment line whose length byte says 60: the file holds 52 bytes.
    o.rawRow0Line0 = std::string(1, char(60)) + std::string(52, 'r');
    // A first title whose length byte says 40: the file holds 27 bytes.
    o.rawTitle0 = std::string(1, char(40)) + std::string(27, 't');
    Doc d;
    ASSERT_TRUE(Load(vor::BuildCurrent(o), d).Ok());
    const CLadderProgram& p = d.program;
    EXPECT_EQ(strnlen(p.RowCommentTable[0][0], 52), 51u) << "at most 51 characters and a terminator";
    EXPECT_EQ(Text(p.RowCommentTable[0][1]), "next") << "the next line is read in step";
    EXPECT_EQ(strnlen(p.TitleTexts[0], 27), 26u);
    EXPECT_EQ(Text(p.TitleTexts[1]), "Line 2");
    EXPECT_EQ(Text(p.TitleTexts[7]), "Notes");
    EXPECT_EQ(p.SettingsBlock[39][0], 117) << "everything behind is in step";

    // Full-length texts of the writer: 51 characters and 26 characters.
    Doc w;
    std::memset(w.program.RowCommentTable[3][2], 'c', 51);
    std::memset(w.program.TitleTexts[0], 'a', 26);
    const std::string saved = Save(w);
    Doc back;
    ASSERT_TRUE(Load(saved, back).Ok());
    EXPECT_EQ(Text(back.program.RowCommentTable[3][2]), std::string(51, 'c'));
    EXPECT_EQ(Text(back.program.TitleTexts[0]), std::string(26, 'a'));
}

TEST(LadderFileMends, LongCommentIsReadWhole)
{
    vor::Options o;
    o.fanText = std::string(2500, 'f');
    Doc d;
    ASSERT_TRUE(Load(vor::BuildCurrent(o), d).Ok());
    EXPECT_EQ(std::string(d.program.Notes()->GetNote("T05")), std::string(2500, 'f'));
    EXPECT_EQ(std::string(d.program.Notes()->GetNote("I02")), "start") << "the block after it reads in step";
    EXPECT_EQ(Text(d.program.RowCommentTable[1][0]), "first comment");
}

TEST(LadderFileMends, CommentRowsNeverExceedTheDisplay)
{
    const struct {
        bool allFlags;
        int rowLayout;
        int flags[3];
        int programRows;
        int displayed;
    } cases[] = {
        {true, 0, {-1, -1, -1}, 300, 800},   // 800 flags: 500 comment rows fit
        {true, 1, {-1, -1, -1}, 200, 800},   // 6-element rows: 600 fit
        {false, 0, {1, 5, -1}, 300, 302},
        {false, 0, {799, -1, -1}, 300, 300}, // a flag past the last row is dropped
        {false, 0, {300, 301, -1}, 300, 302}, // comment rows after the last program row stay
    };
    for (const auto& c : cases) {
        vor::Options o;
        o.allFlags = c.allFlags;
        o.rowLayout = c.rowLayout;
        std::copy(std::begin(c.flags), std::end(c.flags), o.flagRows);
        Doc d;
        ASSERT_TRUE(Load(vor::BuildCurrent(o), d).Ok());
        const CLadderProgram& p = d.program;
        EXPECT_EQ(p.ProgramRows, c.programRows);
        EXPECT_EQ(p.DisplayedRows, c.displayed);
        int flags = 0;
        for (int r = 0; r < 800; ++r) flags += p.RowFlagTable[r] == 1;
        EXPECT_EQ(p.DisplayedRows, p.ProgramRows + flags) << "displayed rows = program rows + flags";
        for (int r = p.DisplayedRows; r < 800; ++r) ASSERT_EQ(p.RowFlagTable[r], 0) << r;
        EXPECT_EQ(p.ProgramRowOf(p.DisplayedRows - 1) < p.ProgramRows, true);
    }
}

TEST(LadderFileMends, FortySettingValuesHaveTheirOwnRoom)
{
    Doc d;
    for (int i = 0; i < 40; ++i) d.program.SettingsBlock[i][0] = 1000 + i;
    const std::string saved = Save(d);
    Doc back;
    ASSERT_TRUE(Load(saved, back).Ok());
    for (int i = 0; i < 40; ++i) EXPECT_EQ(back.program.SettingsBlock[i][0], 1000 + i) << i;
    // The fortieth value lies right before the MU records.
    const std::size_t mu = saved.size() - (150 + 8 + 16 + 4 + 4 + 24 + 4);
    EXPECT_EQ(Le32(saved, mu - 4), 1039);
}

TEST(LadderFileMends, PasswordWithLettersSurvives)
{
    for (int password : {0x1234, 0xAB12, 0x000F, 0xFFFF}) {
        Doc d;
        d.program.Password = password;
        const std::string saved = Save(d);
        EXPECT_EQ(uint8_t(saved[15]), 1);
        Doc back;
        ASSERT_TRUE(Load(saved, back).Ok());
        EXPECT_EQ(back.program.Password, password);
        EXPECT_EQ(back.program.PasswordSet, 1);
    }
    // No password: flag 0 and four '0' with bit 7 set; a flag of 0 leaves
    // the program's password as it was.
    Doc none;
    const std::string saved = Save(none);
    EXPECT_EQ(saved.substr(15, 5), std::string("\0\xB0\xB0\xB0\xB0", 5));
    Doc back;
    back.program.Password = 0x42;
    ASSERT_TRUE(Load(saved, back).Ok());
    EXPECT_EQ(back.program.Password, 0x42);
}

TEST(LadderFileMends, RowGeometryBelongsToEachProgram)
{
    ladtest::Doc six;
    ladtest::Doc four;
    six.program.RowLayout = 1;
    six.program.ApplyRowLayout();
    EXPECT_EQ(six.program.CharsPerRow, 24);
    EXPECT_EQ(four.program.CharsPerRow, 16) << "the other program keeps its own rows";
    EXPECT_EQ(four.program.ProgramRows, 300);
    // A coil in the second row of each: each program finds it in its own geometry.
    std::memcpy(six.program.LadderTextGrid + 24 + 20, "\x07Q02", 4);
    std::memcpy(four.program.LadderTextGrid + 16 + 12, "\x07Q03", 4);
    six.program.RecountUsage();
    four.program.RecountUsage();
    EXPECT_EQ(six.program.FreeCellCount, 1199);
    EXPECT_EQ(four.program.FreeCellCount, 1199);
    EXPECT_EQ(std::string(six.program.OperandUsageStrings[US_Q]).find('*'), 3u);
    EXPECT_EQ(std::string(four.program.OperandUsageStrings[US_Q]).find('*'), 4u);

    // Loading a 6-element file leaves another open program as it stands.
    vor::Options o;
    o.rowLayout = 1;
    ladtest::Doc loaded;
    ASSERT_TRUE(Load(vor::BuildCurrent(o), loaded).Ok());
    EXPECT_EQ(loaded.program.CharsPerRow, 24);
    EXPECT_EQ(loaded.program.DisplayedRows, 202);
    EXPECT_EQ(four.program.CharsPerRow, 16);
}

TEST(LadderFileMends, SmallProgramFileHasTwoHundredRows)
{
    vor::Options o;
    o.smallProgram = 1;
    Doc d;
    ASSERT_TRUE(Load(vor::BuildCurrent(o), d).Ok());
    EXPECT_EQ(d.program.ProgramRows, 200);
    EXPECT_EQ(d.program.CharsPerRow, 16);
    EXPECT_EQ(d.program.DisplayedRows, 202);
    EXPECT_EQ(d.program.FreeCellCount, 800 - 5);
}

TEST(LadderFileMends, UnknownRowLayoutReadsAsFourElementRows)
{
    vor::Options o;
    o.rowLayout = 7;
    Doc d;
    ASSERT_TRUE(Load(vor::BuildCurrent(o), d).Ok());
    EXPECT_EQ(d.program.RowLayout, 0);
    EXPECT_EQ(d.program.CharsPerRow, 16);
    EXPECT_EQ(d.program.FreeCellCount, 1200 - 5);
}

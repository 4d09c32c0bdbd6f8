// Comparing the editor's program with the relay's: the relay's program read
// into a temporary image through the fake relay, one difference of each kind,
// the mends (all four coil characters, a block number outside its table, no
// findings from a read that stopped), and display rows past comment rows.
#include "tests/relay/fakeladderprogram.h"
#include "tests/ladder-link/ladlink_fixture.h"
#include "tests/ladder-link/ladprogram_samples.h"
#include "ladder/transfer/programcompare.h"
#include "ladder/transfer/programimage.h"
#include "ladder/transfer/programtransfer.h"

#include <cstring>
#include <memory>
#include <set>
#include <tuple>

namespace {

using Found = std::set<std::tuple<int, int, int>>;

Found AsSet(const std::deque<lad::CompareFinding>& f)
{
    Found s;
    for (const lad::CompareFinding& x : f)
        s.insert({x.Row, x.Cell, x.Kind});
    return s;
}

} // namespace

class LadderCompareTest : public LadLinkTest {
protected:
    std::shared_ptr<fakerelay::LadderImage> image;
    std::unique_ptr<CLadderProgram> program = NewProgram();
    lad::TransferRelay target;

    void SetUp() override
    {
        LadLinkTest::SetUp();
        OpenPty();
        image = fakerelay::InstallLadderProgram(relay);
        relay.Update([](fakerelay::RelayState& s) { s.swm[3] = 0; });
        target.Firmware = 3.0f;
        CLadderProgram& p = *program;
        PutCell(p, 0, 0, "I01");
        PutCell(p, 0, 1, "m02");
        PutCell(p, 1, 0, "T01");
        // I01 on row 0 joined with T01 on row 1 in the first column.
        p.LadderTextGrid[3] = 3;
        p.LadderTextGrid[16 + 3] = 13;
        p.LadderLinkGrid[16 + 2] = 3;
        PutCell(p, 0, 3, "\x07Q01", 4);
        PutCell(p, 1, 3, " T01", 4);
        PutCell(p, 2, 3, " C02", 4);
        PutCell(p, 3, 3, "AS01", 4);
        BYTE* t = p.Params.Record(PT_T, 1);
        t[1] = 0x21; t[2] = 0x05; t[3] = 0x00;
        BYTE* as = p.Params.Record(PT_AS, 1);
        as[1] = 0x12; as[2] = 0x34; as[3] = 0x56; as[4] = 0x40; as[5] = 0x03;
        lad::BlockUsageTables usage{};
        lad::BuildBlockUsage(p, usage);
        ASSERT_TRUE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).WriteProgram(p, usage, target));
    }

    // Reads the relay's program the way the compare command does.
    std::unique_ptr<CLadderProgram> ReadRelay(bool* complete)
    {
        auto read = std::make_unique<CLadderProgram>(*program);
        lad::ResetCompareImage(*read);
        *complete = lad::CLadderProgramTransfer(proto, nullptr, nullptr).ReadRelayImage(*read, target);
        return read;
    }
};

TEST_F(LadderCompareTest, TheSameProgramGivesNoFindings)
{
    bool complete = false;
    auto read = ReadRelay(&complete);
    ASSERT_TRUE(complete);
    EXPECT_TRUE(lad::CompareProgramImages(*program, *read).empty());
    // Every record is read, used or not: 31 timers, 15 of each of the smaller kinds.
    EXPECT_EQ(relay.FrameCount("FRT"), 31);
    EXPECT_EQ(relay.FrameCount("GRMX"), 15);
    EXPECT_EQ(relay.FrameCount("PRDR"), 15);
    EXPECT_EQ(relay.FrameCount("HRDR"), 5);
    EXPECT_EQ(relay.FrameCount("FRP"), 0); // model without PWM
}

TEST_F(LadderCompareTest, OneDifferenceOfEachKind)
{
    CLadderProgram& p = *program;
    PutCell(p, 0, 1, "m03");              // contact
    PutCell(p, 2, 3, " C03", 4);          // coil: only its fourth character differs
    p.Params.Record(PT_T, 1)[3] = 0x01;   // parameters of the timer on row 1
    p.LadderLinkGrid[16 + 2] = 0;         // the vertical link is gone
    p.LadderLinkGrid[2 * 16 + 6] = 1;     // a 0 against a 1 is no vertical link
    bool complete = false;
    auto read = ReadRelay(&complete);
    ASSERT_TRUE(complete);
    const std::deque<lad::CompareFinding> found = lad::CompareProgramImages(p, *read);
    EXPECT_EQ(AsSet(found), (Found{{0, 1, lad::CMP_CONTACT}, {2, 3, lad::CMP_COIL},
                                  {1, 3, lad::CMP_PARAMETERS}, {1, 0, lad::CMP_LINKS}}));
    // Ascending rows, each cell in the order text, parameters, links.
    for (std::size_t i = 1; i < found.size(); ++i)
        EXPECT_LE(found[i - 1].Row, found[i].Row);
}

TEST_F(LadderCompareTest, ASilentRelayEndsTheReadingAtOnce)
{
    EndWaitsOnSilence(relay);
    relay.SetResponder("FRC", [](const std::string&) { return std::string(); });
    bool complete = true;
    ReadRelay(&complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(relay.FrameCount("FRG"), 0);
    EXPECT_EQ(relay.FrameCount("GRAS"), 0);
}

// Six elements a row: an empty coil cell is blank in the image read back
// while the editor's may hold a 0 connector in its fourth character; that is
// no difference. A coil's number does continue there: T02 against T03 is one.
TEST_F(LadderCompareTest, EmptyCoilCellsOfSixElementRowsAreNoDifference)
{
    auto six = NewProgram();
    six->RowLayout = 1;
    six->ApplyRowLayout();
    PutCell(*six, 0, 0, "I01");
    PutCell(*six, 0, 5, " T02", 4);
    lad::BlockUsageTables usage{};
    lad::BuildBlockUsage(*six, usage);
    ASSERT_TRUE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).WriteProgram(*six, usage, target));
    auto read = std::make_unique<CLadderProgram>(*six);
    lad::ResetCompareImage(*read);
    ASSERT_TRUE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).ReadRelayImage(*read, target));
    EXPECT_EQ(relay.FrameCount("lR"), 50);
    EXPECT_TRUE(AsSet(lad::CompareProgramImages(*six, *read)).empty());

    PutCell(*six, 0, 5, " T03", 4);
    EXPECT_EQ(AsSet(lad::CompareProgramImages(*six, *read)), (Found{{0, 5, lad::CMP_COIL}}));
}

// The comparison on its own, without a relay.
TEST(LadderCompare, BlockNumbersOutsideTheirTableDiffer)
{
    auto editor = NewProgram();
    auto relayImage = NewProgram();
    struct Case {
        const char* coil;
        bool differs;
    } cases[] = {
        {"MX20", true},  // MX has 15 records
        {" T00", true},  // there is no record 0
        {"AR0F", false}, // the last AR record
        {" S07", false}, // the shift register's number is not used
        {" Q01", false}, // an output has no block
    };
    for (const Case& c : cases) {
        std::memset(editor->LadderTextGrid, ' ', sizeof editor->LadderTextGrid);
        std::memset(relayImage->LadderTextGrid, ' ', sizeof relayImage->LadderTextGrid);
        PutCell(*editor, 5, 3, c.coil, 4);
        PutCell(*relayImage, 5, 3, c.coil, 4);
        const Found expected = c.differs ? Found{{5, 3, lad::CMP_PARAMETERS}} : Found{};
        EXPECT_EQ(AsSet(lad::CompareProgramImages(*editor, *relayImage)), expected) << c.coil;
    }
    // P block 2 is compared at its own 100-byte place.
    PutCell(*editor, 5, 3, " P02", 4);
    PutCell(*relayImage, 5, 3, " P02", 4);
    relayImage->Params.Record(PT_P, 2)[4] ^= 0x01;
    EXPECT_EQ(AsSet(lad::CompareProgramImages(*editor, *relayImage)), (Found{{5, 3, lad::CMP_PARAMETERS}}));
}

TEST(LadderCompare, RowsCountTheCommentRowsAboveThem)
{
    BYTE flags[10] = {0, 1, 1, 0, 0, 1, 0, 0, 0, 0};
    std::deque<lad::CompareFinding> f = {{0, 0, 1}, {1, 2, 1}, {1, 3, 4}, {3, 0, 1}, {9, 0, 1}};
    lad::ToDisplayRows(f, flags, 10);
    EXPECT_EQ(f[0].Row, 0);
    EXPECT_EQ(f[1].Row, 3);
    EXPECT_EQ(f[2].Row, 3); // the same program row: the same display row
    EXPECT_EQ(f[3].Row, 6);
    EXPECT_EQ(f[4].Row, 9); // beyond the table: keeps its program row
}

// The fake relay's ladder personality, met through the ladder editor's own
// builders and exchange routine: the replies have the lengths the ladder's
// tables expect, and the diagram editor's program frames are refused as a
// relay in ladder edit mode refuses them.
#include "tests/ladder-link/ladlink_fixture.h"

#include "link/modprotocol.h"


class FakeLadderTest : public LadLinkTest {
protected:
    void SetUp() override
    {
        LadLinkTest::SetUp();
        OpenPty();
        relay.Update([](fakerelay::RelayState& s) {
            s.ladder = true;
            s.station = 12;
            s.errorDigit = 4;
            s.language = 0xB;
        });
        view.SetDocStationId(12);
    }
};

TEST_F(FakeLadderTest, AnswersTheLadderFramesAtTheirLengths)
{
    // "ER": the error digit at byte 7 of a 12-byte reply.
    proto.BuildERFrame(frame);
    ASSERT_EQ(proto.Transact(frame, 70, reply), lad::TRANSACT_OK);
    EXPECT_EQ(Reply(9), std::string("\x02#12KER40"));

    // "SR": byte 8 '0' (ladder edit mode) although the diagram mode flag is set.
    ::CModuleProtocol shared;
    std::memset(reply, 0, sizeof reply);
    shared.BuildSRFrame(frame);
    ASSERT_EQ(proto.Transact(frame, 59, reply), lad::TRANSACT_OK);
    EXPECT_EQ(reply[7], 'B');
    EXPECT_EQ(reply[8], '0');

    // "IR" to station "01": the relay's own number at bytes 7-8.
    std::memset(reply, 0, sizeof reply);
    proto.BuildReadIdFrame(frame);
    ASSERT_EQ(proto.Transact(frame, 0, reply), lad::TRANSACT_OK);
    EXPECT_EQ(Reply(9).substr(2), std::string("01KIR12"));

    // "SW" with its '0' second digit is taken as the common settings write.
    proto.BuildSWFrame(frame, 3, 0, 1, 1, 0);
    ASSERT_EQ(proto.Transact(frame, 60, reply), lad::TRANSACT_OK);
    EXPECT_EQ(relay.State().language, 3);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FakeLadderTest, DiagramProgramFramesDoNotMatchTheEditMode)
{
    Load(Request(12, "ORQ01", 13));
    EXPECT_EQ(proto.Transact(frame, 83, reply), lad::TRANSACT_FAILED);
    ASSERT_EQ(ui.messages.size(), 1u) << ui.messages.back();
    EXPECT_EQ(ui.messages[0], "Commands do not match VLM edit mode");

    // The diagram editor's relay (no ladder personality) knows no "ER".
    relay.Update([](fakerelay::RelayState& s) { s.ladder = false; });
    ui.messages.clear();
    proto.BuildERFrame(frame);
    EXPECT_EQ(proto.Transact(frame, 70, reply), lad::TRANSACT_FAILED);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Frame error ( no STX, EXT, CSM error, CMD error)");
}

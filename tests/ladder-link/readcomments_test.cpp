// Comments and a program read: a read keeps the operand comments only when
// the relay's program is the one this window wrote over the link still open;
// in a new program, and once the user closed the link, the relay may hold
// another program, and the read takes the comments away with the old one.
#include "tests/ladder-link/ladimage_fixture.h"

#include "ladder/model/elemnote.h"
#include "link/linkdlgres.h"

namespace {

using namespace ladlinkapp;

class ReadCommentsTest : public LadderAppAnsweredImageTest {
protected:
    void SetUp() override
    {
        LadderAppAnsweredImageTest::SetUp();
        if (HasFatalFailure())
            return;
        relay.Update([](fakerelay::RelayState& s) { s.swm[3] = 0; }); // four elements a row, as the program
        ASSERT_NE(view->Program().Notes(), nullptr);
    }
    // The comment of I01 (entry 0 of the I table).
    void SetComment(const char* text) { view->Program().Notes()->TableOf(NOTE_I)->SetNote(0, text); }
    CString Comment() const { return view->Program().Notes()->GetNote("I01"); }
};

TEST_F(ReadCommentsTest, AReadKeepsCommentsOnlyOfTheProgramWrittenOverTheOpenLink)
{
    SetComment("pump");
    ASSERT_EQ(Comment(), "pump");
    ReadFromRelay();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Comment(), "") << "a new program: the relay's program is not its own";

    SetComment("pump");
    WriteToRelay();
    ASSERT_FALSE(HasFatalFailure());
    ReadFromRelay();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Comment(), "pump") << "read back over the link it was written on";

    // The user closes the link, and links again.
    handlers[IDD_LINK_PORT] = [](CDialog* dlg) {
        vlm::ClickDlgButton(dlg, IDC_LP_CLOSE);
        return int(IDCANCEL);
    };
    Command(ID_LAD_LINK_COM_PORT);
    ASSERT_EQ(view->LinkOpen(), 0);
    OpenLink();
    ASSERT_FALSE(HasFatalFailure());
    ReadFromRelay();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Comment(), "") << "the link was closed since the write";
}

} // namespace

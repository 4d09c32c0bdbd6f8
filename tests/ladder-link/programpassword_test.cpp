// The program password travels with the program: a program file's password
// is the one Write leaves in the relay ("PA" after the program), and a Read
// leaves the program holding the relay's password (the one that unlocked
// it, or none for a relay without one), so that saving keeps it.
#include "tests/ladder-link/ladimage_fixture.h"
#include "tests/ladder-link/ladlink_fixture.h"

#include "tests/ladder-file/vorbuilder.h"
#include "link/linkdlgres.h"

#include <algorithm>

namespace {

using namespace ladlinkapp;

class ProgramPasswordTest : public LadderAppAnsweredImageTest {
protected:
    // Opens a program file and links its window to the relay.
    void OpenLinked(const std::string& bytes)
    {
        const std::string path = Doc("password.vor");
        testenv::WriteFile(path, bytes);
        fileAnswers = {CString(path.c_str())};
        Command(ID_FILE_OPEN);
        view = View();
        ASSERT_NE(view, nullptr);
        doc = view->GetDocument();
        doc->m_nStationId = 1;
        // The window the file replaced took the link down with it.
        OpenLink();
        ASSERT_FALSE(HasFatalFailure());
        Firmware(3, 1);
        const int code = view->DocumentModelCode();
        relay.Update([code](fakerelay::RelayState& s) { ladmon::StoppedLadderRelay(s, code); });
    }
};

TEST_F(ProgramPasswordTest, TheFilesPasswordGoesToTheRelayAndAReadTakesTheRelays)
{
    vor::Options o; // password 12A4
    OpenLinked(vor::BuildCurrent(o));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(view->Program().Password, 0x12A4);
    WriteToRelay();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> sent = TakeCommands();
    const auto ew = std::find(sent.begin(), sent.end(), "EW");
    ASSERT_NE(ew, sent.end());
    EXPECT_NE(std::find(ew, sent.end(), "PA12A4"), sent.end()) << "the program's password after the program";

    // A relay locked with another password: the one that unlocks it becomes the program's.
    LockRelayAndAnswerPrompt(0xBEEF, "beef");
    ReadFromRelay();
    EXPECT_EQ(view->Program().Password, 0xBEEF);
    EXPECT_EQ(view->Program().PasswordSet, 1);

    // A relay without a password: the program read has none.
    relay.Update([](fakerelay::RelayState& s) {
        s.passwordSet = false;
        s.unlocked = false;
    });
    ReadFromRelay();
    EXPECT_EQ(view->Program().Password, 0);
    EXPECT_EQ(view->Program().PasswordSet, 0);
}

} // namespace

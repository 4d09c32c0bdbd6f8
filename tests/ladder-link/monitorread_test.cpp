// Monitor of VLMLAD may read the relay's program first: OK to the question
// reads it on timer 11 and starts the relay on timer 13 afterwards, with no
// poll in between; a protected relay asks for its password first; a Cancel
// or a failed save ends the command before the relay is touched further; and
// right after Write stopped the relay nothing is asked.
#include "tests/ladder-link/ladimage_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "tests/ladder-link/ladlink_fixture.h"

#include "ladder/link/laddermonitor.h"
#include "link/linkdlgres.h"

namespace {

using namespace ladlinkapp;

constexpr UINT kReadFirst = 61616, kSaveFirst = 61604;

class MonitorReadTest : public LadderAppAnsweredImageTest {
protected:
    void SetUp() override
    {
        LadderAppAnsweredImageTest::SetUp();
        if (HasFatalFailure())
            return;
        // The relay holds I01 driving Q01, written by the editor itself.
        Put("I01 --- ---  Q01");
        answers = {IDOK}; // the program in the relay will be lost
        view->OnWrite();
        ASSERT_EQ(view->RelayState().ProgramWriteRunning(), 1);
        view->OnTransferTimer(12);
        ASSERT_TRUE(image->ended);
        // The editor's program differs from the relay's from here on.
        Put("X07 --- ---  Q02");
        doc->SetModifiedFlag(FALSE);
        view->RelayState().SetStoppedForWrite(0);
        messages.clear();
        TakeCommands();
    }

    void Put(const char* row0)
    {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memcpy(prog.LadderTextGrid, row0, 16);
            prog.ResetCellLiveStates();
        });
    }
    // Row 0's contacts without their link bytes, then its coil's operand.
    std::string Row0() const
    {
        std::string s;
        for (int i = 0; i < 12; ++i)
            if (i % 4 != 3)
                s += char(view->Program().LadderTextGrid[i]);
        return s + std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid) + 13, 3);
    }
};

TEST_F(MonitorReadTest, ReadFirstReadsOnTimer11AndStartsTheRelayOnTimer13)
{
    answers = {IDOK};
    Command(ID_LAD_MONITOR);
    EXPECT_EQ(messages, std::vector<CString>{Text(kReadFirst)});
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"SR", "MR", "SRU"})) << "no \"RU\" before the read";
    ASSERT_EQ(view->OnlineMode(), 1);
    EXPECT_EQ(view->RelayState().ReadInProgress(), 1);
    EXPECT_EQ(view->RelayState().RunPending(), 1);
    EXPECT_FALSE(relay.State().running);

    // While the read is pending the monitor tick sends nothing.
    view->OnMonitorTick();
    EXPECT_EQ(view->Monitor()->Thread(), nullptr);
    EXPECT_TRUE(TakeCommands().empty());
    // A timer-13 tick that comes before the read ends (the read pumps
    // messages) does not start the relay.
    view->OnTimer(13);
    EXPECT_TRUE(TakeCommands().empty()) << "\"RU\" waits for the read";
    EXPECT_EQ(view->RelayState().RunPending(), 1);

    view->OnTimer(11);
    EXPECT_EQ(view->RelayState().ReadInProgress(), 0);
    EXPECT_EQ(Row0(), "I01------Q01") << "the relay's program is in the editor";
    EXPECT_FALSE(relay.State().running) << "the relay starts only on timer 13";
    EXPECT_EQ(view->OnlineMode(), 1);

    TakeCommands();
    view->OnTimer(13);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"RU"}));
    EXPECT_EQ(view->RelayState().RunPending(), 0);
    EXPECT_TRUE(relay.State().running);

    // Now the ticks start polls again.
    view->OnMonitorTick();
    EXPECT_NE(view->Monitor()->Thread(), nullptr);
    view->Monitor()->StopWorker();
    Command(ID_LAD_LEAVE_ONLINE);
}

// Each way the read-first path ends early: what was asked, what the relay
// got, and that online mode did not start and the editor's program stayed.
TEST_F(MonitorReadTest, CancelOrAFailedSaveOrPasswordEndsMonitor)
{
    struct Case {
        const char* name;
        bool modified;
        bool password;
        std::vector<int> answers;
        const char* typed; // at the password prompt; null: Cancel
        std::vector<CString> asked;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"Cancel at the save question", true, false, {IDOK, IDCANCEL}, nullptr,
         {Text(kReadFirst), Text(kSaveFirst)}, {"SR", "MR"}},
        {"the save's file dialog cancelled", true, false, {IDOK, IDYES}, nullptr,
         {Text(kReadFirst), Text(kSaveFirst)}, {"SR", "MR"}},
        {"Cancel at the password prompt", false, true, {IDOK}, nullptr, {Text(kReadFirst)}, {"SR", "MR", "PAFFFF"}},
        {"a wrong password", false, true, {IDOK}, "1234", {Text(kReadFirst), Text(kWrongPassword)},
         {"SR", "MR", "PAFFFF", "PA1234"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        relay.Update([&](fakerelay::RelayState& s) {
            s.passwordSet = c.password;
            s.password = 0xBEEF;
            s.unlocked = false;
        });
        handlers[IDD_PASSWORD_PROMPT] = [&](CDialog* dlg) {
            if (!c.typed)
                return int(IDCANCEL);
            vlm::TypeDlgItemText(dlg, IDC_PW_PROMPT, c.typed);
            return int(IDOK);
        };
        doc->SetModifiedFlag(c.modified ? TRUE : FALSE);
        messages.clear();
        TakeCommands();
        answers = c.answers;
        Command(ID_LAD_MONITOR);
        EXPECT_EQ(messages, c.asked);
        EXPECT_EQ(TakeCommands(), c.sent);
        EXPECT_EQ(view->OnlineMode(), 0);
        EXPECT_EQ(view->RelayState().ReadInProgress(), 0);
        EXPECT_EQ(view->RelayState().RunPending(), 0);
        EXPECT_FALSE(relay.State().running);
        EXPECT_EQ(Row0(), "X07------Q02");
        EXPECT_EQ(view->Program().Password, 0);
    }
}

TEST_F(MonitorReadTest, TheRightPasswordIsKeptAndTheReadRuns)
{
    LockRelayAndAnswerPrompt(0xBEEF, "beef");
    answers = {IDOK};
    Command(ID_LAD_MONITOR);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"SR", "MR", "PAFFFF", "PABEEF", "SRU"}));
    EXPECT_EQ(view->Program().Password, 0xBEEF);
    EXPECT_EQ(view->RelayState().RelayPassword(), 0xBEEF);
    ASSERT_EQ(view->RelayState().ReadInProgress(), 1);
    view->OnTimer(11);
    EXPECT_EQ(Row0(), "I01------Q01");
    view->OnTimer(13);
    EXPECT_TRUE(relay.State().running);
    Command(ID_LAD_LEAVE_ONLINE);
}

TEST_F(MonitorReadTest, NoQuestionRightAfterWriteStoppedTheRelay)
{
    view->RelayState().SetStoppedForWrite(1);
    Command(ID_LAD_MONITOR);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"SR", "MR", "SRU", "RU"}));
    EXPECT_EQ(view->RelayState().StoppedForWrite(), 0);
    EXPECT_EQ(view->RelayState().ReadInProgress(), 0);
    EXPECT_EQ(view->OnlineMode(), 1);
    EXPECT_EQ(Row0(), "X07------Q02") << "nothing was read";
    Command(ID_LAD_LEAVE_ONLINE);

    // The next Monitor asks again.
    TakeCommands();
    Command(ID_LAD_MONITOR);
    EXPECT_EQ(messages, std::vector<CString>{Text(kReadFirst)});
    Command(ID_LAD_LEAVE_ONLINE);
}

} // namespace

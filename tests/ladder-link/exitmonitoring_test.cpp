// Exit while a running relay is monitored, against the fake relay: the
// question says that the relay stops, and Yes stops it ("ST"); after Leave
// Online Mode, Exit asks nothing about it and the relay runs on.
#include "tests/ladder-link/ladapp_fixture.h"

namespace {

using namespace ladlinkapp;

class ExitMonitoringTest : public LadderAppLinkTest {
protected:
    std::vector<CString> questions; // Yes/No questions, each answered Yes

    void SetUp() override
    {
        LadderAppLinkTest::SetUp();
        if (HasFatalFailure())
            return;
        relay.Update([this](fakerelay::RelayState& s) {
            LadderRelayAllOff(s, view->GetDocument()->m_nModelCode);
            s.running = true;
        });
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memcpy(prog.LadderTextGrid, "I01 --- ---  Q01", 16);
            prog.ResetCellLiveStates();
        });
        doc->SetModifiedFlag(FALSE);
        vlm::SetModalHook([this](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::MessageBox && (r.type & MB_TYPEMASK) == MB_YESNO) {
                questions.push_back(r.text);
                return int(IDYES);
            }
            return Hook(r);
        });
        Command(ID_LAD_MONITOR);
        ASSERT_EQ(view->OnlineMode(), 1);
        questions.clear();
        TakeCommands();
    }
};

TEST_F(ExitMonitoringTest, TheQuestionSaysTheRelayStopsAndYesStopsIt)
{
    frame->SendMessage(WM_CLOSE);
    vlm::PumpMessages(0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].Find("relay"), -1) << questions[0].GetString();
    EXPECT_NE(questions[0].Find("stop"), -1) << questions[0].GetString();
    const std::vector<std::string> sent = TakeCommands();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "ST"), sent.end()) << "Yes stops the relay";
    EXPECT_FALSE(relay.State().running);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
}

TEST_F(ExitMonitoringTest, AfterLeavingOnlineModeExitLeavesTheRelayRunning)
{
    Command(ID_LAD_LEAVE_ONLINE);
    ASSERT_EQ(view->OnlineMode(), 0);
    frame->SendMessage(WM_CLOSE);
    vlm::PumpMessages(0);
    EXPECT_TRUE(questions.empty());
    const std::vector<std::string> sent = TakeCommands();
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "ST"), sent.end());
    EXPECT_TRUE(relay.State().running);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
}

} // namespace

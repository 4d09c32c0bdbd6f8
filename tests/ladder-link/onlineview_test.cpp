// VLMLAD online with the fake relay: Monitor enters online mode, each tick of
// timer 6 shows the last poll and starts the next, the view paints what
// conducts in magenta; Stop, Leave online mode and a stopped relay end it.
#include "ladapp_fixture.h"
#include "ladprogram_samples.h"

#include "datalinkpanel.h"
#include "laddermonitor.h"
#include "laddersim.h"
#include "monitoredrelay.h"

#include <chrono>
#include <thread>

namespace {

using namespace ladlinkapp;

class OnlineViewTest : public LadderAppLinkTest {
protected:
    void SetUp() override
    {
        LadderAppLinkTest::SetUp();
        if (HasFatalFailure())
            return;
        relay.Update([](fakerelay::RelayState& s) {
            s.running = false;
            s.diagramMode = false; // the relay runs ladder programs
            ladmon::AllOperandsOff(s);
            s.timerValues[1] = 4321;
        });
        // Row 0: I01 - - Q01; row 1: I02 - - T01.
        std::memcpy(view->LadderTextGrid, "I01 --- ---  Q01", 16);
        std::memcpy(view->LadderTextGrid + 16, "I02 --- ---  T01", 16);
        view->ResetCellLiveStates();
        TakeCommands();
    }

    // A poll of the relay as it is now: a worker that the view's own timer may
    // have started before the relay changed ends (and is shown) first; then
    // one tick of timer 6, the wait for its worker, and the tick that shows it.
    void Poll()
    {
        view->Monitor->StopWorker();
        view->OnMonitorTick();
        view->Monitor->StopWorker();
        view->OnMonitorTick();
        view->Monitor->StopWorker();
    }
};

TEST_F(OnlineViewTest, MonitorShowsTheRelaysStatesAndStopEndsIt)
{
    Command(ID_LAD_MONITOR);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"SR", "MR", "SRU", "RU"}));
    ASSERT_EQ(view->OnlineMode, 1);
    EXPECT_TRUE(relay.State().running);

    relay.Update([](fakerelay::RelayState& s) { s.operands['I'] = Bits(12, {1}); });
    Poll();
    EXPECT_EQ(view->OperandStateTable.Of(LK_I, 1), 1);
    EXPECT_EQ(view->CellDisplayStates[0], 1);
    EXPECT_EQ(view->BlockLiveValues.Timer[1][0], 4321);

    // The conducting contact in the monitor's colour.
    view->Invalidate(FALSE);
    vlm::PumpMessages(0);
    vlm::PumpMessages(0);
    CWnd* client = view;
    const QImage img = client->GetWidget()->grab().toImage();
    const int x0 = view->LadderOriginX();
    const int y = 45 - view->GetScrollPosition().y;
    EXPECT_EQ(img.pixel(x0 + 7, y) & 0xFFFFFF, 0xFF00FFu) << "I01 conducts";
    EXPECT_EQ(img.pixel(x0 + 7, y + 62) & 0xFFFFFF, 0x0000FFu) << "I02 does not";

    // The input falls: the next poll shows it.
    relay.Update([](fakerelay::RelayState& s) { s.operands['I'] = Bits(12); });
    Poll();
    EXPECT_EQ(view->OperandStateTable.Of(LK_I, 1), 0);
    EXPECT_EQ(view->CellDisplayStates[0], 0);

    TakeCommands();
    Command(ID_LAD_STOP);
    EXPECT_EQ(view->OnlineMode, 0);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"ST"}));
    EXPECT_FALSE(relay.State().running);
    EXPECT_EQ(view->BlockLiveValues.Timer[1][0], 0) << "the monitored values are cleared";
}

TEST_F(OnlineViewTest, LeavingWhileAPollRunsWaitsAndClearsTheValues)
{
    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode, 1);
    relay.Update([](fakerelay::RelayState& s) { s.operands['I'] = Bits(12, {1}); });
    Poll();
    ASSERT_EQ(view->OperandStateTable.Of(LK_I, 1), 1);

    fakerelay::Fault slow;
    slow.kind = fakerelay::Fault::Delay;
    slow.delayMs = 50;
    relay.QueueFault(slow, 4);
    view->OnMonitorTick();
    ASSERT_TRUE(view->Monitor->Thread());
    Command(ID_LAD_LEAVE_ONLINE);
    EXPECT_EQ(view->Monitor->Thread(), nullptr) << "the worker ended before the values were cleared";
    EXPECT_EQ(view->OnlineMode, 0);
    EXPECT_EQ(view->OperandStateTable.Of(LK_I, 1), 0);
    EXPECT_EQ(view->CellDisplayStates[0], 0);
    EXPECT_EQ(view->BlockLiveValues.Timer[1][0], 0);
    EXPECT_TRUE(relay.State().running) << "leaving online mode lets the relay run";
    // A tick after leaving shows nothing of the dropped poll.
    view->OnMonitorTick();
    EXPECT_EQ(view->OperandStateTable.Of(LK_I, 1), 0);
}

TEST_F(OnlineViewTest, RunEntersMonitoringWithALinkAndARelayInDiagramModeIsRefused)
{
    relay.Update([](fakerelay::RelayState& s) { s.diagramMode = true; });
    Command(ID_LAD_RUN);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"SR"}));
    EXPECT_EQ(view->OnlineMode, 0);
    ASSERT_EQ(messages.size(), 1u);

    relay.Update([](fakerelay::RelayState& s) { s.diagramMode = false; });
    Command(ID_LAD_RUN);
    EXPECT_EQ(view->OnlineMode, 1);
    Command(ID_LAD_RUN);
    EXPECT_EQ(view->OnlineMode, 1) << "Run while online does nothing";
    TakeCommands();
    Command(ID_LAD_MONITOR);
    EXPECT_EQ(view->OnlineMode, 0);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"ST"}));
}

// The data-link panel shows the bits: a click toggles one while the program
// is not online; online, each tick of timer 6 shows the bits again and a
// click changes nothing.
TEST_F(OnlineViewTest, DataLinkPanelFollowsThePollsAndTakesNoClickOnline)
{
    auto button = [this](int bit) { return ItemText(view->DataLinkPanel.get(), CDataLinkPanel::FIRST_BUTTON + bit - 1); };
    view->OnDataLinkPanel();
    ASSERT_TRUE(view->DataLinkPanel->IsShown());
    EXPECT_EQ(button(10), "0");
    vlm::ClickDlgButton(view->DataLinkPanel.get(), CDataLinkPanel::FIRST_BUTTON + 9);
    EXPECT_EQ(button(10), "1");
    EXPECT_EQ(view->Simulation->LinkBits[10], 1);
    Shot(view->DataLinkPanel.get(), "data-link-panel");
    view->OnDataLinkPanel();
    EXPECT_FALSE(view->DataLinkPanel->IsShown());

    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode, 1);
    if (!view->DataLinkPanel->IsShown())
        view->OnDataLinkPanel();
    ASSERT_TRUE(view->DataLinkPanel->IsShown());
    view->Simulation->LinkBits[5] = 1;
    view->Simulation->LinkBits[10] = 0;
    Poll();
    EXPECT_EQ(button(5), "1") << "the tick shows the bits";
    EXPECT_EQ(button(10), "0");
    vlm::ClickDlgButton(view->DataLinkPanel.get(), CDataLinkPanel::FIRST_BUTTON + 9);
    EXPECT_EQ(button(10), "0") << "online, a click changes nothing";
    EXPECT_EQ(view->Simulation->LinkBits[10], 0);
    Command(ID_LAD_LEAVE_ONLINE);
}

} // namespace

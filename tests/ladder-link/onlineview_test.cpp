// VLMLAD online with the fake relay: Monitor enters online mode, each tick of
// timer 6 shows the last poll and starts the next, the view paints what
// conducts in magenta; Stop, Leave online mode and a stopped relay end it.
#include "ladapp_fixture.h"
#include "ladprogram_samples.h"

#include "laddermonitor.h"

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
            for (char g : std::string("IXY"))
                s.operands[g] = Bits(12);
            s.operands['Q'] = Bits(8);
            s.operands['L'] = Bits(8);
            s.operands['M'] = Bits(63);
            s.operands['N'] = Bits(63);
            for (char g : std::string("HTCGR"))
                s.operands[g] = Bits(31);
            s.operands['S'] = "0";
            s.operands['P'] = "00";
            s.operands['Z'] = Bits(4);
            s.timerValues[1] = 4321;
        });
        // Row 0: I01 - - Q01; row 1: I02 - - T01.
        std::memcpy(view->LadderTextGrid, "I01 --- ---  Q01", 16);
        std::memcpy(view->LadderTextGrid + 16, "I02 --- ---  T01", 16);
        view->ResetCellLiveStates();
        TakeCommands();
    }

    // One tick of timer 6, then the wait for its worker, then the tick that shows it.
    void Poll()
    {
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

} // namespace

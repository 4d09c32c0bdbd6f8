// VLMLAD online with the fake relay: Monitor enters online mode, each tick of
// timer 6 shows the last poll and starts the next, the view paints what
// conducts in magenta; Stop, Leave online mode and a stopped relay end it.
#include "tests/ladder-link/ladapp_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "tests/ladder-link/ladprogram_samples.h"

#include "ladder/editors/coildlg.h"
#include "ladder/panel/ladderpanel.h"
#include "shell/simpanels/datalinkpanel.h"
#include "ladder/editors/editorres.h"
#include "shell/simpanels/inputpanels.h"
#include "ladder/link/laddermonitor.h"
#include "ladder/sim/laddersim.h"
#include "tests/ladder-link/monitoredrelay.h"
#include "ladder/model/ladconstants.h"
#include "link/linkport.h"
#include "portkit/linkmutex.h"

#include <algorithm>
#include <chrono>
#include <functional>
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
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memcpy(prog.LadderTextGrid, "I01 --- ---  Q01", 16);
            std::memcpy(prog.LadderTextGrid + 16, "I02 --- ---  T01", 16);
            prog.ResetCellLiveStates();
        });
        TakeCommands();
    }

    // A poll of the relay as it is now: a worker that the view's own timer may
    // have started before the relay changed ends (and is shown) first; then
    // one tick of timer 6, the wait for its worker, and the tick that shows it.
    void Poll()
    {
        view->Monitor()->StopWorker();
        view->OnMonitorTick();
        view->Monitor()->StopWorker();
        view->OnMonitorTick();
        view->Monitor()->StopWorker();
    }
};

TEST_F(OnlineViewTest, MonitorShowsTheRelaysStatesAndStopEndsIt)
{
    Command(ID_LAD_MONITOR);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"SR", "MR", "SRU", "RU"}));
    ASSERT_EQ(view->OnlineMode(), 1);
    EXPECT_TRUE(relay.State().running);

    relay.Update([](fakerelay::RelayState& s) { s.operands['I'] = Bits(12, {1}); });
    Poll();
    EXPECT_EQ(view->OperandState(LK_I, 1), 1);
    EXPECT_EQ(view->Program().CellDisplayStates[0], 1);
    EXPECT_EQ(view->LiveValues().Timer[1][0], 4321);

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
    EXPECT_EQ(view->OperandState(LK_I, 1), 0);
    EXPECT_EQ(view->Program().CellDisplayStates[0], 0);

    TakeCommands();
    Command(ID_LAD_STOP);
    EXPECT_EQ(view->OnlineMode(), 0);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"ST"}));
    EXPECT_FALSE(relay.State().running);
    EXPECT_EQ(view->LiveValues().Timer[1][0], 0) << "the monitored values are cleared";
}

TEST_F(OnlineViewTest, LeavingWhileAPollRunsWaitsAndClearsTheValues)
{
    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode(), 1);
    relay.Update([](fakerelay::RelayState& s) { s.operands['I'] = Bits(12, {1}); });
    Poll();
    ASSERT_EQ(view->OperandState(LK_I, 1), 1);

    fakerelay::Fault slow;
    slow.kind = fakerelay::Fault::Delay;
    slow.delayMs = 50;
    relay.QueueFault(slow, 4);
    view->OnMonitorTick();
    ASSERT_TRUE(view->Monitor()->Thread());
    Command(ID_LAD_LEAVE_ONLINE);
    EXPECT_EQ(view->Monitor()->Thread(), nullptr) << "the worker ended before the values were cleared";
    EXPECT_EQ(view->OnlineMode(), 0);
    EXPECT_EQ(view->OperandState(LK_I, 1), 0);
    EXPECT_EQ(view->Program().CellDisplayStates[0], 0);
    EXPECT_EQ(view->LiveValues().Timer[1][0], 0);
    EXPECT_TRUE(relay.State().running) << "leaving online mode lets the relay run";
    // A tick after leaving shows nothing of the dropped poll.
    view->OnMonitorTick();
    EXPECT_EQ(view->OperandState(LK_I, 1), 0);
}

// The polls of a monitored relay at their pace: one per tick of the status
// poll, the next only once the last has ended, so that a serial line rests
// between them. The test ticks the timers by hand.
TEST_F(OnlineViewTest, MonitoringPollsOncePerTickAndNoMoreThanTwoAndAHalfTimesASecond)
{
    struct ManualTicks {
        ManualTicks() { vlm::SetManualTimers(true); }
        ~ManualTicks() { vlm::SetManualTimers(false); }
    } manual;
    auto polls = [&] {
        const std::vector<std::string> sent = TakeCommands();
        return std::count(sent.begin(), sent.end(), std::string("CRIFF"));
    };
    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode(), 1);
    // A second later the polls go to their pace.
    ASSERT_TRUE(vlm::FireTimer(view, LAD_TIMER_POLL_START));
    const int periodMs = vlm::TimerInterval(view, LAD_TIMER_STATUS_POLL);
    ASSERT_GT(periodMs, 0);
    view->Monitor()->StopWorker();
    TakeCommands();

    // Ticks while a poll runs start none: the test holds the link, so the
    // worker of the first tick waits at its first frame.
    {
        CLinkLock held(g_LinkPort.LinkMutex());
        ASSERT_TRUE(vlm::FireTimer(view, LAD_TIMER_STATUS_POLL));
        ASSERT_TRUE(view->Monitor()->WorkerRunning());
        for (int tick = 0; tick < 4; ++tick)
            ASSERT_TRUE(vlm::FireTimer(view, LAD_TIMER_STATUS_POLL));
    }
    view->Monitor()->StopWorker();
    EXPECT_EQ(polls(), 1) << "five ticks during one poll";

    // One poll per tick, each waited for.
    constexpr int kTicks = 5;
    for (int tick = 0; tick < kTicks; ++tick) {
        ASSERT_TRUE(vlm::FireTimer(view, LAD_TIMER_STATUS_POLL));
        view->Monitor()->StopWorker();
    }
    const auto polled = polls();
    EXPECT_EQ(polled, kTicks);
    const double perSecond = double(polled) * 1000.0 / (double(kTicks) * periodMs);
    EXPECT_LE(perSecond, 2.5) << "a tick every " << periodMs << " ms";
}

TEST_F(OnlineViewTest, RunEntersMonitoringWithALinkAndARelayInDiagramModeIsRefused)
{
    relay.Update([](fakerelay::RelayState& s) { s.diagramMode = true; });
    Command(ID_LAD_RUN);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"SR"}));
    EXPECT_EQ(view->OnlineMode(), 0);
    ASSERT_EQ(messages.size(), 1u);

    relay.Update([](fakerelay::RelayState& s) { s.diagramMode = false; });
    Command(ID_LAD_RUN);
    EXPECT_EQ(view->OnlineMode(), 1);
    Command(ID_LAD_RUN);
    EXPECT_EQ(view->OnlineMode(), 1) << "Run while online does nothing";
    TakeCommands();
    Command(ID_LAD_MONITOR);
    EXPECT_EQ(view->OnlineMode(), 0);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"ST"}));
}

// The data-link panel shows the bits: a click toggles one while the program
// is not online; online, each tick of timer 6 shows the bits again and a
// click changes nothing.
TEST_F(OnlineViewTest, DataLinkPanelFollowsThePollsAndTakesNoClickOnline)
{
    auto button = [this](int bit) { return ItemText(view->Tools().DataLinkPanel(), CDataLinkPanel::FIRST_BUTTON + bit - 1); };
    view->OnDataLinkPanel();
    ASSERT_TRUE(view->Tools().DataLinkPanel()->IsShown());
    EXPECT_EQ(button(10), "0");
    vlm::ClickDlgButton(view->Tools().DataLinkPanel(), CDataLinkPanel::FIRST_BUTTON + 9);
    EXPECT_EQ(button(10), "1");
    EXPECT_EQ(view->Simulation()->LinkBits[10], 1);
    Shot(view->Tools().DataLinkPanel(), "data-link-panel");
    view->OnDataLinkPanel();
    EXPECT_FALSE(view->Tools().DataLinkPanel()->IsShown());

    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode(), 1);
    if (!view->Tools().DataLinkPanel()->IsShown())
        view->OnDataLinkPanel();
    ASSERT_TRUE(view->Tools().DataLinkPanel()->IsShown());
    view->Simulation()->LinkBits[5] = 1;
    view->Simulation()->LinkBits[10] = 0;
    Poll();
    EXPECT_EQ(button(5), "1") << "the tick shows the bits";
    EXPECT_EQ(button(10), "0");
    vlm::ClickDlgButton(view->Tools().DataLinkPanel(), CDataLinkPanel::FIRST_BUTTON + 9);
    EXPECT_EQ(button(10), "0") << "online, a click changes nothing";
    EXPECT_EQ(view->Simulation()->LinkBits[10], 0);
    Command(ID_LAD_LEAVE_ONLINE);
}

// The operand state block beside the grid shows the relay's states: under
// each label a '*' at character number + 1 for an operand that is on.
TEST_F(OnlineViewTest, StateBlockMarksTheOperandsTheRelayReportsOn)
{
    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode(), 1);
    relay.Update([](fakerelay::RelayState& s) {
        s.operands['I'] = Bits(12, {1, 3});
        s.operands['Q'] = Bits(8, {2});
        s.operands['T'] = Bits(31, {1});
        s.operands['C'] = Bits(31, {4});
        s.operands['G'] = Bits(31, {15});
    });
    Poll();
    const struct {
        int usage;
        const char* marks;
    } rows[] = {{US_I, "  * *         "},
                {US_Q, "   *          "},
                {US_T, "  *               "},
                {US_C, "     *            "},
                {US_G, "                * "},
                {US_M, "                  "}};
    for (const auto& r : rows)
        EXPECT_EQ(std::string(view->Program().OperandStateStrings[r.usage]), r.marks) << r.usage;

    // Drawn in magenta under the I label.
    view->Invalidate(FALSE);
    vlm::PumpMessages(0);
    CWnd* client = view;
    const QImage img = client->GetWidget()->grab().toImage();
    int marked = 0;
    for (int y = 88; y < 105; ++y)
        for (int x = 5; x < 5 + 14 * 9; ++x)
            marked += qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 100 && qBlue(img.pixel(x, y)) > 200;
    EXPECT_GT(marked, 0) << "the I marks";
    Command(ID_LAD_LEAVE_ONLINE);
}

// The timer and counter pages opened while online show the relay's current
// values: T01 at 8.1 s (time base 0.1 s) and C01 at 14.
TEST_F(OnlineViewTest, TimerAndCounterPagesShowTheMonitoredValues)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        std::memcpy(prog.LadderTextGrid + 32, "I03 --- ---  C01", 16);
        prog.Params.Record(PT_T, 1)[1] = 0x12; // mode 1, 0.1 s
        prog.Params.Record(PT_C, 1)[1] = 0x10; // mode 1
    });
    relay.Update([](fakerelay::RelayState& s) {
        s.timerValues[1] = 81;
        s.counterValues[1] = 14;
    });
    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode(), 1);
    Poll();
    ASSERT_EQ(view->LiveValues().Timer[1][0], 81);
    ASSERT_EQ(view->LiveValues().Counter[1][0], 14);
    const struct {
        int row;
        const char* shown;
    } pages[] = {{1, "008.1"}, {2, "000014"}};
    for (const auto& page : pages) {
        CString shown;
        handlers[IDD_LAD_COIL] = [&](CDialog* d) {
            auto* dlg = dynamic_cast<CCoilDlg*>(d);
            CWnd* p = page.row == 1 ? static_cast<CWnd*>(&dlg->m_T) : static_cast<CWnd*>(&dlg->m_C);
            shown = ItemText(p, page.row == 1 ? IDC_T_VALUE : IDC_C_VALUE);
            return IDOK;
        };
        view->EditCoilCell((page.row + 1) * view->Program().CharsPerRow - 4);
        EXPECT_EQ(std::string(shown), page.shown) << page.row;
    }
    Command(ID_LAD_LEAVE_ONLINE);
}

// Stop, Leave online mode and a relay that stops itself all end online mode:
// the input switch panel closes and keeps its place for the next time.
TEST_F(OnlineViewTest, LeavingOnlineModeClosesTheInputSwitchPanelWhereItStood)
{
    enum Exit { STOP, LEAVE, RELAY_STOPS };
    for (Exit exit : {STOP, LEAVE, RELAY_STOPS}) {
        SCOPED_TRACE(int(exit));
        Command(ID_LAD_MONITOR);
        ASSERT_EQ(view->OnlineMode(), 1);
        CInputSwitchPanel* panel = view->Tools().InputSwitchPanel();
        if (!panel->IsShown())
            view->OnInputSwitchPanel();
        ASSERT_TRUE(panel->IsShown());
        panel->MoveWindow(40 + 10 * int(exit), 300, 300, 200);
        CRect before;
        panel->GetWindowRect(&before);
        switch (exit) {
        case STOP:
            Command(ID_LAD_STOP);
            break;
        case LEAVE:
            Command(ID_LAD_LEAVE_ONLINE);
            break;
        case RELAY_STOPS:
            relay.Update([](fakerelay::RelayState& s) { s.running = false; });
            view->OnMonitorTick();
            view->Monitor()->StopWorker();
            for (int k = 0; k < 1000 && view->OnlineMode(); ++k)
                vlm::PumpMessages(1);
            break;
        }
        ASSERT_EQ(view->OnlineMode(), 0);
        EXPECT_EQ(panel->GetSafeHwnd(), nullptr);
        EXPECT_EQ(panel->Placed, 1);
        EXPECT_EQ(panel->SavedRect, before);
    }
}

// The tool windows that were open when online mode was left open again,
// where they stood, when it is entered again; one closed before leaving
// stays closed.
TEST_F(OnlineViewTest, EnteringOnlineModeAgainReopensThePanelsThatWereOpen)
{
    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode(), 1);
    CInputSwitchPanel* panel = view->Tools().InputSwitchPanel();
    if (!panel->IsShown())
        view->OnInputSwitchPanel();
    ASSERT_TRUE(panel->IsShown());
    panel->MoveWindow(60, 320, 300, 200);
    CRect before;
    panel->GetWindowRect(&before);
    Command(ID_LAD_STOP);
    ASSERT_EQ(view->OnlineMode(), 0);
    ASSERT_EQ(panel->GetSafeHwnd(), nullptr);

    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode(), 1);
    EXPECT_TRUE(panel->IsShown());
    CRect after;
    if (panel->GetSafeHwnd())
        panel->GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left) << "where it stood";
    EXPECT_EQ(after.top, before.top);

    view->OnInputSwitchPanel(); // closed by the user
    ASSERT_FALSE(panel->IsShown());
    Command(ID_LAD_STOP);
    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode(), 1);
    EXPECT_FALSE(panel->IsShown());
}

// Entering online mode and reading the program take the relay's LCD language
// and alphabet from "SRU", and the front panel's LCD draws with that alphabet
// at once: its accented device characters change, its letters stay.
TEST_F(OnlineViewTest, MonitorAndReadTakeTheRelaysAlphabetForTheFrontPanel)
{
    ASSERT_TRUE(view->Panel());
    const struct {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"Monitor", [this] { Command(ID_LAD_MONITOR); }},
        {"Read", [this] { view->OnRead(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SecondAlphabet = 0; });
        view->Panel()->BuildLcdCharMap();
        const int accented = view->Panel()->DeviceCharToGlyph(0xC0), letter = view->Panel()->DeviceCharToGlyph('A');
        relay.Update([](fakerelay::RelayState& s) {
            s.language = 3;
            s.lcdCharSet = 1;
        });
        TakeCommands();
        c.run();
        const std::vector<std::string> sent = TakeCommands();
        EXPECT_NE(std::find(sent.begin(), sent.end(), "SRU"), sent.end());
        EXPECT_EQ(view->Program().LcdLanguage, 3);
        EXPECT_EQ(view->Program().SecondAlphabet, 1);
        EXPECT_NE(view->Panel()->DeviceCharToGlyph(0xC0), accented) << "the second alphabet";
        EXPECT_EQ(view->Panel()->DeviceCharToGlyph('A'), letter);
        if (view->OnlineMode())
            Command(ID_LAD_STOP);
        view->KillTimer(LAD_TIMER_PROGRAM_READ);
        view->RelayState().SetProgramReadRunning(0);
    }
}

} // namespace

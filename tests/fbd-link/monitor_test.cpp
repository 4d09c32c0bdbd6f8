// Monitoring a running relay from the diagram editor against the fake relay:
// the poll worker's states and values reaching the blocks and wires, forcing
// an input by a click, the relay stopping by itself, a dropped link, leaving
// with "ST", and one worker at a time.
#include "tests/fbd-link/online_fixture.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "link/mythread.h"
#include "shell/modifiedwatch.h"

#include <QElapsedTimer>

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <thread>

namespace onlinetest {
namespace {

class MonitorTest : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        if (HasFatalFailure())
            return;
        LinkOverPty();
        ASSERT_EQ(view->Link().LinkOpen(), 1);
        confirmAnswer = IDCANCEL; // no program read before monitoring
        frame->MoveWindow(0, 0, 1024, 700);
        messages.clear();
        relay.ClearFrames();
    }

    CItemBase* Add(int type, const char* name, int x, int y)
    {
        auto lock = view->Diagram().LockDiagram();
        CItemBase* b = view->Diagram().CreateBlock(type);
        EXPECT_NE(b, nullptr) << type;
        b->m_strName = name;
        b->m_nX = x;
        b->m_nY = y;
        view->Diagram().AddBlockWithPins(b);
        return b;
    }
    const CPin& Pin(const char* owner, int n, int dir)
    {
        CString number;
        number.Format("%d", n);
        const int i = view->Diagram().m_PinList.FindPin(owner, number, dir);
        EXPECT_GE(i, 0) << owner << " pin " << n;
        return view->Diagram().m_PinList.GetAt(i < 0 ? 0 : i);
    }
    void Wire(const char* from, const char* to, int in)
    {
        auto lock = view->Diagram().LockDiagram();
        view->Diagram().ConnectPins(Pin(from, 0, 1), Pin(to, in, 0), 1);
    }

    // Pumps messages until the condition holds or the time is up.
    bool PumpUntil(const std::function<bool()>& done, int ms = 4000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (done())
                return true;
            vlm::PumpMessages(20);
        }
        return done();
    }
    // Polls seen by the relay (each begins with "MR").
    int Polls() { return relay.FrameCount("MR"); }
    // Waits for n more complete polls.
    bool WaitPolls(int n)
    {
        const int target = relay.FrameCount("CRYFF") + n;
        return PumpUntil([&] { return relay.FrameCount("CRYFF") >= target; }) &&
               PumpUntil([&] { return false; }, 150) == false; // let the posted repaint arrive
    }

    // Pixels of the view in a colour.
    int CountColour(QRgb colour)
    {
        vlm::PumpMessages(30);
        QImage img = view->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }

    void EnterMonitoring()
    {
        Command(ID_LINK_MONITOR);
        ASSERT_TRUE(view->Online());
        messages.clear();
    }
};

const QRgb kGreen = qRgb(0, 250, 0);
const QRgb kRed = qRgb(255, 0, 0);

TEST_F(MonitorTest, StatesAndValuesReachBlocksAndWiresAtEachPoll)
{
    CItemBase* in = Add(BT_INPUT, "I01", 60, 80);
    CItemBase* out = Add(BT_OUTPUT, "Q01", 400, 80);
    Wire("I01", "Q01", 1);
    CItemBase* andBlock = Add(BT_AND, "B002", 200, 250);
    auto* timer = dynamic_cast<CTimer*>(Add(BT_TIMER, "B005", 200, 400));
    ASSERT_NE(timer, nullptr);
    timer->m_nNumber1 = 1;
    timer->m_nTimeBase1 = 1;
    relay.Update([](fakerelay::RelayState& s) {
        s.operands['I'] = "100000000000";
        s.operands['Q'] = "10000000";
        // Digit 0 carries blocks 0 to 3: "4" sets block 2.
        s.blockStates = "4" + std::string(64, '0');
        s.analogValue[0] = 1234;
    });
    relay.SetResponder("BRT01", [](const std::string& f) {
        return fakerelay::Finish(std::string("\x02#") + f.substr(2, 3) + "BRT0100123"); // value at bytes 11 to 14
    });

    EnterMonitoring();
    ASSERT_TRUE(WaitPolls(1));
    {
        auto lock = view->Diagram().LockDiagram();
        EXPECT_EQ(in->m_nOutput, 1);
        EXPECT_EQ(out->m_nOutput, 1);
        EXPECT_EQ(andBlock->m_nOutput, 1);
        EXPECT_FLOAT_EQ(timer->m_fCurrent1, 12.3f);
        EXPECT_NEAR(view->Diagram().m_afAnalogInput[1], 12.34f, 1e-4);
        EXPECT_EQ(view->Sim().OperandImage.I[1], 1);
        ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 1);
        EXPECT_TRUE(view->Diagram().m_WireList.GetAt(0).m_bSignal);
    }
    const int greenOn = CountColour(kGreen);
    EXPECT_GT(greenOn, 20) << "the live wire shows green";
    Shot(frame, "monitor-live-on");

    relay.Update([](fakerelay::RelayState& s) {
        s.operands['I'] = std::string(12, '0');
        s.operands['Q'] = std::string(8, '0');
        s.blockStates = std::string(65, '0');
    });
    ASSERT_TRUE(WaitPolls(2));
    EXPECT_EQ(in->m_nOutput, 0);
    EXPECT_EQ(andBlock->m_nOutput, 0);
    EXPECT_LT(CountColour(kGreen), greenOn - 20) << "the wire turned from green";
    EXPECT_GT(CountColour(kRed), 20) << "an off wire shows red";
    Shot(frame, "monitor-live-off");

    // Leaving sends "ST" and the wires lose their colours.
    relay.ClearFrames();
    Command(ID_LINK_MONITOR);
    EXPECT_FALSE(view->Online());
    EXPECT_EQ(view->Monitor().m_pMonitorThread, nullptr);
    const auto commands = TakeCommands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), "ST");
    EXPECT_FALSE(relay.State().running);
    EXPECT_EQ(CountColour(kRed), 0);
}

TEST_F(MonitorTest, AClickOnAnInputForcesItInTheRelay)
{
    Add(BT_INPUT, "I03", 100, 100);
    EnterMonitoring();
    ASSERT_TRUE(WaitPolls(1));
    CItemBase* b = view->Diagram().GetBlock("I03");
    ASSERT_NE(b, nullptr);
    // The block's centre in client pixels.
    const CPoint c = b->HitBox().CenterPoint();
    int ox = 0, oy = 0;
    view->GridOffsets(ox, oy);
    const CPoint scroll = view->GetScrollPosition();
    const CPoint p(int(float(c.x) * view->GetZoom()) + ox - scroll.x + 1, int(float(c.y) * view->GetZoom()) + oy - scroll.y + 1);
    ASSERT_EQ(view->Diagram().m_BlockList.HitTest(view->ClientToDiagram(p).x, view->ClientToDiagram(p).y),
              view->Diagram().FindBlock("I03"));
    relay.ClearFrames();
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(relay.State().operands['I'][2], '1');
    EXPECT_EQ(relay.FrameCount("CWI031"), 1);
    ASSERT_TRUE(WaitPolls(1));
    EXPECT_EQ(b->m_nOutput, 1) << "the relay's state comes back with the next poll";
    EXPECT_TRUE(view->Online());
}

TEST_F(MonitorTest, TheRelaySwitchingToStopEndsOnlineModeWithoutST)
{
    EnterMonitoring();
    ASSERT_TRUE(WaitPolls(1));
    relay.Update([](fakerelay::RelayState& s) { s.running = false; });
    relay.ClearFrames();
    ASSERT_TRUE(PumpUntil([&] { return !view->Online(); }));
    EXPECT_EQ(view->Link().LinkLost(), 1);
    EXPECT_EQ(relay.FrameCount("ST"), 0);
    EXPECT_EQ(relay.FrameCount("CRBFF"), 0) << "the poll ends at the run state";
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(view->Link().LinkOpen(), 1);
}

TEST_F(MonitorTest, ADroppedLinkShowsOneMessageAndLeavesOnlineMode)
{
    EndWaitsOnSilence(relay);
    EnterMonitoring();
    ASSERT_TRUE(WaitPolls(1));
    relay.QueueFault({fakerelay::Fault::NoReply}, -1);
    ASSERT_TRUE(PumpUntil([&] { return !view->Online(); }, 8000));
    PumpUntil([] { return false; }, 1500);
    EXPECT_EQ(messages, (std::vector<CString>{"Communication Error!!!"}));
    EXPECT_EQ(view->Monitor().m_pMonitorThread, nullptr);
    relay.ClearFaults();
    relay.ClearFrames();
    PumpUntil([] { return false; }, 1000);
    EXPECT_EQ(relay.FrameCount("ST"), 0) << "nothing is sent to a lost relay";
    EXPECT_EQ(relay.FrameCount("CRBFF"), 0) << "no poll after leaving";
}

TEST_F(MonitorTest, AfterADroppedLinkPanesMenusAndTheLinkAgreeItIsGone)
{
    EndWaitsOnSilence(relay);
    EnterMonitoring();
    ASSERT_TRUE(WaitPolls(1));
    EXPECT_TRUE(Contains(Pane(3), "ONLINE")) << Pane(3).str();
    relay.QueueFault({fakerelay::Fault::NoReply}, -1);
    ASSERT_TRUE(PumpUntil([&] { return !view->Online(); }, 8000));
    ASSERT_TRUE(PumpUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages, (std::vector<CString>{"Communication Error!!!"}));
    relay.ClearFaults();
    // The link: closed.
    EXPECT_EQ(view->Link().LinkOpen(), 0);
    EXPECT_FALSE(g_LinkPort.IsOpen());
    // The panes.
    EXPECT_TRUE(Contains(Pane(3), "OFFLINE")) << Pane(3).str();
    EXPECT_TRUE(Contains(Pane(2), "Stop")) << Pane(2).str();
    // The menus: Monitor is off, Link Com Port opens a new link.
    struct StateUi : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL on) override { enabled = on; }
        void SetCheck(int) override {}
    };
    StateUi monitor, linkPort;
    monitor.m_nID = ID_LINK_MONITOR;
    view->OnUpdateMonitor(&monitor);
    EXPECT_FALSE(monitor.enabled);
    linkPort.m_nID = ID_LINK_COM_PORT;
    view->OnUpdateLinkComPort(&linkPort);
    EXPECT_TRUE(linkPort.enabled);
    // The link dialog offers a new link, not a close.
    bool okEnabled = false, closeEnabled = true;
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        okEnabled = dlg->GetDlgItemEnabled(IDOK);
        closeEnabled = dlg->GetDlgItemEnabled(IDC_LP_CLOSE);
        return int(IDCANCEL);
    };
    Command(ID_LINK_COM_PORT);
    handlers.erase(IDD_LINK_PORT);
    EXPECT_TRUE(okEnabled);
    EXPECT_FALSE(closeEnabled);
    // And the link comes back through it.
    LinkOverPty();
    EXPECT_EQ(view->Link().LinkOpen(), 1);
    EXPECT_TRUE(Contains(Pane(3), "ONLINE")) << Pane(3).str();
}

TEST_F(MonitorTest, ThePollNeverRunsTwoWorkers)
{
    EnterMonitoring();
    ASSERT_TRUE(WaitPolls(1));
    {
        // A poll that cannot finish: the worker waits for the diagram while
        // this thread holds it, and the ticks go on meanwhile.
        auto hold = view->Diagram().LockDiagram();
        ASSERT_TRUE(PumpUntil([&] {
            DWORD code = 0;
            return view->Monitor().m_pMonitorThread && GetExitCodeThread(view->Monitor().m_pMonitorThread->m_hThread, &code) &&
                   code == STILL_ACTIVE;
        }));
        CMyThread* running = view->Monitor().m_pMonitorThread;
        relay.ClearFrames();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1500) {
            vlm::PumpMessages(20);
            ASSERT_EQ(view->Monitor().m_pMonitorThread, running) << "a tick during a poll starts no worker";
        }
        EXPECT_FALSE(view->Monitor().StartMonitorWorker());
        EXPECT_EQ(relay.FrameCount(), 0);
    }
    relay.ClearFrames();
    // Polls go on once the diagram is free: enough of them that two stand
    // whole between the tail of the one begun before and the one cut short.
    constexpr int kPollsToSee = 4;
    ASSERT_TRUE(PumpUntil([&] { return relay.FrameCount("BRG01") >= kPollsToSee; }, 15000));
    Command(ID_LINK_MONITOR);
    // Every poll's frames arrive in order, never mixed with another poll's.
    const std::vector<std::string> poll = {"MR", "CRBFF", "CRIFF", "CRQFF", "CRMFF", "CRNFF", "CRHFF",
                                           "CRXFF", "CRZFF", "CRYFF", "CRSFF", "BRG01", "MR"};
    // Timer 6's refresh of the clock and status between two polls is no
    // part of a poll: it is set aside, and never stands inside one.
    std::vector<std::string> frames;
    const auto sent = TakeCommands();
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i] == "BRR01") {
            if (i + 1 < sent.size() && sent[i + 1] == "MR")
                ++i;
            if (i + 1 < sent.size() && sent[i + 1].compare(0, 3, "SRV") == 0)
                ++i;
            continue;
        }
        frames.push_back(sent[i]);
    }
    // The tail of a poll begun before, its closing "MR" included, comes first:
    // a whole poll starts with "MR" followed by "CRBFF".
    std::size_t k = 0;
    while (k + 1 < frames.size() && !(frames[k] == "MR" && frames[k + 1] == "CRBFF"))
        ++k;
    int whole = 0;
    while (k + poll.size() <= frames.size() && frames[k] == "MR" && frames[k + 1] == "CRBFF") {
        for (std::size_t j = 0; j < poll.size(); ++j)
            ASSERT_EQ(frames[k + j], poll[j]) << "frame " << k + j;
        k += poll.size();
        ++whole;
    }
    EXPECT_GE(whole, 2);
    EXPECT_EQ(view->Monitor().m_pMonitorThread, nullptr);
}

// While monitoring, timer 6 reads the relay's clock between the polls; leaving
// monitoring takes the monitored values off the blocks and wires, and the
// linked relay's status refresh goes on.
TEST_F(MonitorTest, LeavingClearsTheMonitoredValuesAndTheStatusRefreshGoesOn)
{
    Add(BT_INPUT, "I01", 60, 80);
    auto* counter = dynamic_cast<CCounter*>(Add(BT_COUNTER, "B001", 200, 80));
    ASSERT_NE(counter, nullptr);
    counter->m_nNumber = 1;
    Wire("I01", "B001", 1);
    auto* compare = dynamic_cast<CAnalogCompare*>(Add(BT_COMPARE, "B002", 200, 250));
    ASSERT_NE(compare, nullptr);
    compare->m_nNumber = 1;
    compare->m_nMode = 0;
    compare->m_fAxConst = 1.5f;
    compare->m_fAyConst = 0.25f;
    auto* timer = dynamic_cast<CTimer*>(Add(BT_TIMER, "B003", 200, 400));
    ASSERT_NE(timer, nullptr);
    timer->m_nNumber1 = 1;
    timer->m_nTimeBase1 = 1;
    Add(BT_OUTPUT, "Q01", 400, 80);
    Wire("B001", "Q01", 1);
    relay.SetResponder("BRC01", [](const std::string& f) {
        return fakerelay::Finish(std::string("\x02#") + f.substr(2, 3) + "BRC01000002");
    });
    relay.SetResponder("BRT01", [](const std::string& f) {
        return fakerelay::Finish(std::string("\x02#") + f.substr(2, 3) + "BRT0100123");
    });
    relay.Update([](fakerelay::RelayState& s) {
        s.blockStates = "2" + std::string(64, '0'); // block 1 on
        s.hour = 7, s.minute = 8;
    });

    EnterMonitoring();
    ASSERT_TRUE(WaitPolls(1));
    // The clock is read while monitoring: the front panel's clock is current.
    ASSERT_TRUE(PumpUntil([&] { return relay.FrameCount("BRR01") > 0; }));
    ASSERT_TRUE(PumpUntil([&] { return ModuleClock.hour == 7 && ModuleClock.minute == 8; }));
    {
        auto lock = view->Diagram().LockDiagram();
        EXPECT_EQ(counter->m_nCurrent, 2);
        EXPECT_FLOAT_EQ(compare->m_fCurValue1, 1.5f);
        EXPECT_FLOAT_EQ(compare->m_fCurValue2, 0.25f);
        EXPECT_FLOAT_EQ(timer->m_fCurrent1, 12.3f);
        EXPECT_EQ(counter->m_nOutput, 1);
    }
    EXPECT_GE(counter->MakeValueText().Find("Cur Value: 2"), 0);

    Command(ID_LINK_MONITOR);
    ASSERT_FALSE(view->Online());
    EXPECT_EQ(counter->m_nCurrent, 0);
    EXPECT_FLOAT_EQ(compare->m_fCurValue1, 0);
    EXPECT_FLOAT_EQ(compare->m_fCurValue2, 0);
    EXPECT_FLOAT_EQ(timer->m_fCurrent1, 0);
    EXPECT_EQ(counter->m_nOutput, 0);
    for (int i = 0; i < view->Diagram().m_WireList.GetCount(); ++i)
        EXPECT_EQ(view->Diagram().m_WireList.GetAt(i).m_nValue, 0) << "wire " << i;
    EXPECT_LT(counter->MakeValueText().Find("Cur Value: 2"), 0);
    EXPECT_LT(compare->MakeValueText().Find("Cur Value1: 1.50"), 0);

    // The link is open: the relay's status is refreshed as before monitoring.
    EXPECT_EQ(view->Link().LinkOpen(), 1);
    relay.ClearFrames();
    relay.Update([](fakerelay::RelayState& s) { s.hour = 9; });
    ASSERT_TRUE(PumpUntil([&] { return relay.FrameCount("MR") > 0 && ModuleClock.hour == 9; }, 3000));
    EXPECT_EQ(relay.FrameCount("CRBFF"), 0) << "no poll after leaving";
}

// Where two file contents part, or "the same".
std::string FirstDifference(const std::optional<std::string>& a, const std::optional<std::string>& b)
{
    if (!a || !b)
        return "a content that could not be written";
    if (*a == *b)
        return "the same";
    std::size_t k = 0;
    while (k < a->size() && k < b->size() && (*a)[k] == (*b)[k])
        ++k;
    return "byte " + std::to_string(k) + " of " + std::to_string(a->size()) + " and " + std::to_string(b->size());
}

// What the relay reported stays with the monitoring: after Quit Monitoring
// the analog input shows the voltage the diagram keeps, the PID its entered
// PV, the timer its preset, and the file is what it was before.
TEST_F(MonitorTest, LeavingGivesEveryBlockTheDiagramsOwnValuesBack)
{
    // The relay answers every read of the poll: the PID's group and the timer.
    relay.SetResponder("HRPI", [](const std::string& f) {
        std::string values;
        for (int k = 0; k < 15; ++k)
            values += "000000";
        return fakerelay::Finish(std::string("\x02#") + f.substr(2, 3) + f.substr(5, 8) + values);
    });
    relay.SetResponder("BRT01", [](const std::string& f) {
        return fakerelay::Finish(std::string("\x02#") + f.substr(2, 3) + "BRT0100000");
    });
    auto* ai = dynamic_cast<CAinput*>(Add(BT_AINPUT, "Ai01", 60, 80));
    auto* pid = dynamic_cast<CPID*>(Add(BT_PID, "B001", 300, 80));
    auto* dr = dynamic_cast<CDR*>(Add(BT_DR, "B002", 300, 300));
    auto* timer = dynamic_cast<CTimer*>(Add(BT_TIMER, "B003", 500, 300));
    ASSERT_TRUE(ai && pid && dr && timer);
    {
        auto lock = view->Diagram().LockDiagram();
        ai->m_fValue = view->Diagram().m_afAnalogInput[1] = view->Diagram().m_afAi[1] = 1.0f;
        pid->m_nNumber = 1;
        dr->m_nNumber = 1;
        timer->m_nNumber1 = 1;
        timer->m_nMode = 7;
        timer->m_fPreset1 = 5.0f;
    }
    Wire("Ai01", "B001", 3); // the PID's PV
    Wire("Ai01", "B002", 2); // the register's preset
    doc->SetModifiedFlag(FALSE);
    view->GetWidget()->grab(); // drawn once, as a diagram on the screen is (it notes each block's page)
    const std::optional<std::string> before = DocumentContent(*doc);
    ASSERT_TRUE(before);
    // The relay's system settings are the diagram's (the link takes the
    // relay's, and the file keeps the link's): only the values differ.
    relay.Update([&](fakerelay::RelayState& s) {
        s.analogValue[0] = 1234;
        s.memoryKeep = view->Link().MemoryKeep();
        s.remoteIo = view->Link().RemoteIoMode();
        s.backlight = view->Link().Backlight();
        s.setting4 = view->Link().SrSetting4();
        s.extSetting = view->Link().ExtSetting();
        s.expansionUnits = view->Link().ExpansionUnits();
        for (int k = 0; k < 6; ++k)
            s.swm[k] = view->Link().SwmValue(k);
    });

    EnterMonitoring();
    // A poll that reached the parameters wired from the analog input.
    ASSERT_TRUE(PumpUntil(
        [&] {
            auto lock = view->Diagram().LockDiagram();
            return pid->m_nPV == 1234 && dr->m_nPreset == 1234;
        },
        20000))
        << "the PID's PV " << pid->m_nPV << ", the register's preset " << dr->m_nPreset;
    {
        auto lock = view->Diagram().LockDiagram();
        EXPECT_NEAR(view->Diagram().m_afAnalogInput[1], 12.34f, 1e-4);
        EXPECT_FLOAT_EQ(timer->m_fPreset1, 0.0f) << "a mode 7 timer's preset as the poll leaves it";
    }
    EXPECT_EQ(FirstDifference(DocumentContent(*doc), before), "the same") << "the file written while monitoring";

    Command(ID_LINK_MONITOR);
    ASSERT_FALSE(view->Online());
    EXPECT_FLOAT_EQ(ai->m_fValue, 1.0f);
    EXPECT_FLOAT_EQ(view->Diagram().m_afAnalogInput[1], 1.0f);
    EXPECT_EQ(pid->m_nPV, 0);
    EXPECT_EQ(dr->m_nPreset, 0);
    EXPECT_FLOAT_EQ(timer->m_fPreset1, 5.0f);
    EXPECT_EQ(FirstDifference(DocumentContent(*doc), before), "the same") << "the file after leaving";
    EXPECT_FALSE(doc->IsModified());
}

TEST(MonitorHexDigits, FixedWidthUpperCaseKeepingTheLastDigits)
{
    struct Case {
        int value, width;
        const char* text;
    } cases[] = {{26, 2, "1A"}, {5, 2, "05"}, {300, 2, "2C"}, {255, 4, "00FF"}, {0, 2, "00"}};
    for (const Case& c : cases) {
        char d[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 0};
        CDiagramMonitor::FormatHexDigits(c.value, d, c.width);
        EXPECT_EQ(std::string(d, std::size_t(c.width)), c.text) << c.value;
        EXPECT_EQ(d[c.width], 'x') << "no terminator";
    }
}

TEST_F(MonitorTest, BlockStatesFollowTheirDigitsSkippingForeignCharacters)
{
    CItemBase* b0 = Add(BT_AND, "B000", 100, 100);
    CItemBase* b1 = Add(BT_AND, "B001", 200, 100);
    CItemBase* b2 = Add(BT_AND, "B002", 300, 100);
    CItemBase* b5 = Add(BT_OR, "B005", 100, 250);
    CItemBase* b260 = Add(BT_OR, "B260", 200, 250);
    CItemBase* high = Add(BT_HIGH, "HI1", 300, 250);
    // A lower-case letter is no digit: everything after it moves one place on.
    relay.Update([](fakerelay::RelayState& s) { s.blockStates = "a5" + std::string(63, 'F'); });
    EnterMonitoring();
    ASSERT_TRUE(WaitPolls(1));
    auto lock = view->Diagram().LockDiagram();
    EXPECT_EQ(b0->m_nOutput, 1);
    EXPECT_EQ(b1->m_nOutput, 0);
    EXPECT_EQ(b2->m_nOutput, 1);
    EXPECT_EQ(b5->m_nOutput, 1);
    EXPECT_EQ(b260->m_nOutput, 0) << "blocks above 259 carry no state";
    EXPECT_EQ(high->m_nOutput, 1);
}

// A relay with two PWM channels (and data links).
class MonitorPwmTest : public MonitorTest {
protected:
    void SetUp() override
    {
        relay.Update([](fakerelay::RelayState& s) { s.modelCode = 0x34; });
        MonitorTest::SetUp();
    }
};

TEST_F(MonitorPwmTest, PwmSettingsReachTheBlocksFromBothReplyForms)
{
    auto* p1 = dynamic_cast<CPWM*>(Add(BT_PWM, "P01", 100, 100));
    auto* p2 = dynamic_cast<CPWM*>(Add(BT_PWM, "P02", 300, 100));
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    // The 22-byte form: step digit at byte 10, four digits each at 11 and 15.
    relay.Update([](fakerelay::RelayState& s) {
        s.pwmShortForm = true;
        s.pwmStep[0] = '3';
        s.pwmValue[0][0] = 120;
        s.pwmValue[0][1] = 45;
        s.pwmStep[1] = '0';
        s.pwmValue[1][0] = 9;
        s.pwmValue[1][1] = 8;
    });
    EnterMonitoring();
    const int firstBrg = relay.FrameCount("BRG01");
    ASSERT_TRUE(PumpUntil([&] { return relay.FrameCount("BRG01") > firstBrg; }));
    PumpUntil([] { return false; }, 300);
    {
        auto lock = view->Diagram().LockDiagram();
        EXPECT_EQ(p1->m_nEntry, 2) << "step digit 3 is the third step";
        EXPECT_EQ(p1->m_nPwmValue1, 120);
        EXPECT_EQ(p1->m_nPwmValue2, 45);
        EXPECT_EQ(p2->m_nEntry, 0) << "step digit 0 is the first step, as 1 is";
        EXPECT_EQ(p2->m_nPwmValue1, 9);
        EXPECT_EQ(p2->m_nPwmValue2, 8);
    }

    // The 24-byte form: five digits each, the channel's second value first.
    relay.Update([](fakerelay::RelayState& s) {
        s.pwmShortForm = false;
        s.pwmStep[0] = '8';
        s.pwmValue[0][0] = 32000;
        s.pwmValue[0][1] = 12345;
        s.pwmStep[1] = '2';
        s.pwmValue[1][0] = 1000;
        s.pwmValue[1][1] = 7;
        s.analogValue[0] = 4321;
    });
    relay.ClearFrames();
    ASSERT_TRUE(PumpUntil([&] { return relay.FrameCount("BRG01") >= 2; }));
    PumpUntil([] { return false; }, 300);
    {
        auto lock = view->Diagram().LockDiagram();
        EXPECT_EQ(p1->m_nEntry, 7);
        EXPECT_EQ(p1->m_nPwmValue1, 32000);
        EXPECT_EQ(p1->m_nPwmValue2, 12345);
        EXPECT_EQ(p2->m_nEntry, 1);
        EXPECT_EQ(p2->m_nPwmValue1, 1000);
        EXPECT_EQ(p2->m_nPwmValue2, 7);
        EXPECT_NEAR(view->Diagram().m_afAnalogInput[1], 43.21f, 1e-3)
            << "the long reply left nothing for the next read";
    }
    // The block shows the relay's step and values under it.
    CountColour(kGreen); // a repaint
    {
        auto lock = view->Diagram().LockDiagram();
        const std::string shown = p1->m_strValue.GetString();
        EXPECT_NE(shown.find("8\nT:32000 t:12345"), std::string::npos) << shown;
    }
    EXPECT_EQ(relay.FrameCount("BRP01"), relay.FrameCount("CRPFF")) << "one request per poll, taken at once";
    EXPECT_TRUE(view->Online());
    EXPECT_TRUE(messages.empty());
    Shot(frame, "monitor-pwm");

    // Leaving clears what the relay reported.
    Command(ID_LINK_MONITOR);
    EXPECT_EQ(p1->m_nPwmValue1, 0);
    EXPECT_EQ(p1->m_nPwmValue2, 0);
}

TEST_F(MonitorTest, RegisterInputRampParametersAndModbusValuesFollowTheirSources)
{
    // Register 1 holds 15000 in the relay, register 2 holds -42.
    relay.SetResponder("HRDR", [](const std::string& f) {
        const std::string number = f.substr(9, 2);
        return fakerelay::Finish(std::string("\x02#") + f.substr(2, 3) + "HRDR" + number + "01" +
            (number == "01" ? "015000" : "-00042"));
    });
    relay.SetResponder("HRAR", [](const std::string& f) {
        std::string values;
        for (int k = 0; k < 15; ++k)
            values += "000100";
        return fakerelay::Finish(std::string("\x02#") + f.substr(2, 3) + f.substr(5, 8) + values);
    });
    auto* source = dynamic_cast<CDR*>(Add(BT_DR, "B010", 60, 100));
    auto* dr = dynamic_cast<CDR*>(Add(BT_DR, "B011", 300, 100));
    auto* ar = dynamic_cast<CAR*>(Add(BT_AR, "B012", 300, 300));
    auto* mu = dynamic_cast<CMU*>(Add(BT_MU, "B013", 600, 100));
    auto* mu2 = dynamic_cast<CMU*>(Add(BT_MU, "B014", 600, 300));
    ASSERT_TRUE(source && dr && ar && mu && mu2);
    source->m_nNumber = 1;
    dr->m_nNumber = 2;
    ar->m_nNumber = 1;
    ar->m_nRate = 5;
    mu->m_nAddressReg = 0;
    mu->m_nAddress = 7;
    mu->m_nDataReg = 1;
    mu2->m_nAddressReg = 1;
    mu2->m_nDataReg = 2;
    auto valueWire = [&](const char* to, int in) {
        auto lock = view->Diagram().LockDiagram();
        view->Diagram().ConnectPins(Pin("B010", 1, 1), Pin(to, in, 0), 1);
    };
    valueWire("B011", 2);
    valueWire("B012", 4);
    valueWire("B012", 7);
    valueWire("B012", 9);
    valueWire("B012", 10);

    EnterMonitoring();
    const int first = relay.FrameCount("BRG01");
    ASSERT_TRUE(PumpUntil([&] { return relay.FrameCount("BRG01") > first; }));
    PumpUntil([] { return false; }, 400);
    auto lock = view->Diagram().LockDiagram();
    EXPECT_EQ(source->m_nCurValue, 15000);
    EXPECT_EQ(dr->m_nCurValue, -42);
    EXPECT_EQ(dr->m_nPreset, 15000) << "the register's input as it reaches it";
    EXPECT_EQ(ar->m_nCurrent, 100);
    EXPECT_EQ(ar->m_nLevel1, 15000) << "within -10000..20000";
    EXPECT_EQ(ar->m_nStartLevel, 15000) << "within 0..20000";
    EXPECT_FLOAT_EQ(ar->m_fGain, 10.0f) << "limited to 1000 hundredths";
    EXPECT_EQ(ar->m_nOffset, 10000) << "limited to -10000..10000";
    EXPECT_EQ(ar->m_nRate, 5) << "an unwired parameter keeps its setting";
    EXPECT_EQ(mu->m_nCurAddress, 7) << "no address register: the constant";
    EXPECT_EQ(mu->m_nCurData, 15000);
    EXPECT_EQ(mu2->m_nCurAddress, 15000);
    EXPECT_EQ(mu2->m_nCurData, -42);
    EXPECT_TRUE(view->Online());
}


TEST_F(MonitorTest, TemperatureAndAnalogOutputBlocksShowTheRelaysValues)
{
    auto* at = dynamic_cast<CAT*>(Add(BT_AT, "AT01", 60, 80));
    auto* aq = dynamic_cast<CAQ*>(Add(BT_AQ, "AQ01", 300, 80));
    ASSERT_TRUE(at && aq);
    {
        // What a simulation would have left in the diagram.
        auto lock = view->Diagram().LockDiagram();
        view->Diagram().m_anTemperature[1] = 111;
        view->Diagram().m_anAQOutput[1] = 222;
    }
    // Four six-digit values after the kind, first number and count.
    auto group = [](const char* values) {
        return [values](const std::string& f) {
            return fakerelay::Finish(std::string("\x02#") + f.substr(2, 3) + f.substr(5, 8) + values);
        };
    };
    relay.SetResponder("HRAT0104", group("000253000000000000000000")); // 25.3 degrees
    relay.SetResponder("HRAQ0104", group("000750000000000000000000")); // 7.50
    EnterMonitoring();
    ASSERT_TRUE(PumpUntil([&] { return relay.FrameCount("HRAQ0104") >= 1; }));
    ASSERT_TRUE(WaitPolls(1));
    CountColour(kGreen); // a repaint
    auto lock = view->Diagram().LockDiagram();
    EXPECT_EQ(std::string(at->MakeValueText().GetString()), "value:25.3");
    EXPECT_EQ(std::string(aq->MakeValueText().GetString()), "value:7.50");
}

// Values wired from the analog inputs while monitoring, with both firmware
// generations' polls: the relay's input reaches the comparator and the V
// block it feeds, not the diagram's own value.
struct AnalogGeneration {
    const char* name;
    int fwMajor, fwMinor;
};
void PrintTo(const AnalogGeneration& g, std::ostream* os) { *os << g.name; }

class MonitoredAnalogTest : public MonitorTest, public ::testing::WithParamInterface<AnalogGeneration> {
protected:
    void SetUp() override
    {
        relay.Update([](fakerelay::RelayState& s) {
            s.fwMajor = GetParam().fwMajor, s.fwMinor = GetParam().fwMinor, s.fwThird = 0;
            s.modelCode = 0x34;
        });
        MonitorTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NEAR(view->Link().Firmware(), float(GetParam().fwMajor) + 0.1f * float(GetParam().fwMinor), 1e-3f);
    }
};

TEST_P(MonitoredAnalogTest, ComparatorAndVBlockShowTheRelaysAnalogInput)
{
    Add(BT_AINPUT, "Ai01", 60, 80);
    Add(BT_V, "V01", 60, 300);
    auto* compare = dynamic_cast<CAnalogCompare*>(Add(BT_COMPARE, "B001", 300, 80));
    ASSERT_NE(compare, nullptr);
    compare->m_nNumber = 1;
    compare->m_nMode = 0;
    Wire("Ai01", "B001", 2);
    Wire("V01", "B001", 3);
    {
        // The diagram's own value, as a simulation would have left it.
        auto lock = view->Diagram().LockDiagram();
        view->Diagram().m_afAnalogInput[1] = view->Diagram().m_afAi[1] = 5.0f;
        view->Diagram().Analog().SetGain(0, 2);
        view->Diagram().Analog().SetOffset(0, 1);
    }
    relay.Update([](fakerelay::RelayState& s) { s.analogValue[0] = 850; });

    EnterMonitoring();
    // V01 = gain x input + offset = 2 x 8.50 + 1.
    const float relayInput = 8.5f, relayV = 18.0f;
    auto shown = [&] {
        auto lock = view->Diagram().LockDiagram();
        return std::abs(compare->m_fCurValue1 - relayInput) < 1e-3f && std::abs(compare->m_fCurValue2 - relayV) < 1e-3f;
    };
    ASSERT_TRUE(PumpUntil(shown)) << "Cur Value1 " << compare->m_fCurValue1 << ", Cur Value2 " << compare->m_fCurValue2;
    const std::string text = compare->MakeValueText().GetString();
    EXPECT_NE(text.find("Cur Value1: 8.50"), std::string::npos) << text;
    EXPECT_NE(text.find("Cur Value2: 18.00"), std::string::npos) << text;
    // The V block shows the value computed from the relay's input at the next paint.
    CountColour(kGreen);
    auto* v = dynamic_cast<CV*>(view->Diagram().GetBlock("V01"));
    ASSERT_NE(v, nullptr);
    EXPECT_NE(std::string(v->MakeValueText().GetString()).find("18.00"), std::string::npos)
        << v->MakeValueText().GetString();

    // The next value the relay reports follows poll after poll.
    relay.Update([](fakerelay::RelayState& s) { s.analogValue[0] = 120; });
    ASSERT_TRUE(PumpUntil([&] {
        auto lock = view->Diagram().LockDiagram();
        return std::abs(compare->m_fCurValue1 - 1.2f) < 1e-3f && std::abs(compare->m_fCurValue2 - 3.4f) < 1e-3f;
    })) << "Cur Value1 " << compare->m_fCurValue1 << ", Cur Value2 " << compare->m_fCurValue2;
    EXPECT_TRUE(view->Online());
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(BothFirmwareGenerations, MonitoredAnalogTest,
                         ::testing::Values(AnalogGeneration{"newer", 3, 1}, AnalogGeneration{"older", 2, 4}),
                         [](const ::testing::TestParamInfo<AnalogGeneration>& i) { return std::string(i.param.name); });

} // namespace
} // namespace onlinetest

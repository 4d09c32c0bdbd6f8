// A Simulator session in the running editor, offscreen: the command starts
// the scan and time timers, an input switched by the user lights its wire,
// pause and stop do what their menu items say.
#include "tests/fbd-sim/simshell_fixture.h"
#include "tests/fbd-sim/cmdprobe.h"
#include "tests/fbd-view/viewclick.h"

#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"

#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>

using namespace shelltest;
using namespace simtest;

namespace {

// Runs whole Simulator sessions through the editor's own menu commands, with the scan on timer 1
// and the time base on timer 2. The base fixture makes the timers manual, so nothing moves until a
// test fires one. A test calls Start, then BuildLamp, which opens the diagram and sets the view
// that the other helpers work through. From there it switches I01, fires a scan and reads the
// effect from the operand image, the blocks, the menu state or the colour of a wire pixel.
class SimSessionTest : public simtest::SimShellTest {
protected:

    // I01 wired to Q01, far enough apart for a long horizontal wire.
    void BuildLamp()
    {
        CVorloPCDoc* doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        frame->MoveWindow(0, 0, 1024, 700);
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
        for (auto [type, name, x] : {std::tuple{BT_INPUT, "I01", 100}, std::tuple{BT_OUTPUT, "Q01", 500}}) {
            CItemBase* b = view->Diagram().CreateBlock(type);
            ASSERT_NE(b, nullptr);
            // Name and position are set before the block is added, since its pins are later looked
            // up by the owner's name.
            b->m_strName = name;
            b->m_nX = x;
            b->m_nY = 200;
            view->Diagram().AddBlockWithPins(b);
        }
        // AddWire takes pin indices, so both blocks must be in the diagram first. The last
        // argument of FindPin picks the direction: 1 for an output pin, 0 for an input pin.
        view->Diagram().AddWire(view->Diagram().m_PinList.FindPin("I01", "0", 1),
                                view->Diagram().m_PinList.FindPin("Q01", "1", 0));
        ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 1);
        vlm::PumpMessages(20);
    }

    QImage Shot()
    {
        // Handles the pending messages first, so that the picture shows the state the test has
        // just set.
        vlm::PumpMessages(20);
        return view->GetWidget()->grab().toImage();
    }

    // The pixel in the middle of the wire's longest segment.
    QPoint WirePoint()
    {
        std::deque<CPoint> path;
        view->Diagram().m_WireList.GetAt(0).Path(view->Diagram().m_PinList, path);
        CPoint a, b;
        // Starting below zero lets even a segment of length 0 be taken; of equally long segments
        // the first one wins.
        int best = -1;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            // For a horizontal or vertical segment one of the two terms is 0, so the sum is its
            // length.
            int len = std::abs(path[i + 1].x - path[i].x) + std::abs(path[i + 1].y - path[i].y);
            if (len > best) {
                best = len;
                a = path[i];
                b = path[i + 1];
            }
        }
        // The middle of the longest segment keeps the sampled pixel away from corners and from the
        // blocks at the wire's ends.
        return viewclick::ClientPointOf(*view, CPoint((a.x + b.x) / 2, (a.y + b.y) / 2));
    }

    // A click with the mouse on the middle of a block, as a user switches an input.
    void ClickBlock(const char* name)
    {
        const CItemBase* b = view->Diagram().GetBlock(name);
        ASSERT_NE(b, nullptr);
        viewclick::ClickAt(*view, CPoint(b->m_nX + 30, b->m_nY + 30));
    }
};

} // namespace

TEST_F(SimSessionTest, SwitchingAnInputLightsTheLampWireEveryScan)
{
    ASSERT_TRUE(Start());
    BuildLamp();
    const QPoint p = WirePoint();
    EXPECT_EQ(Shot().pixelColor(p), QColor(0, 0, 0)) << "a wire is black while editing";

    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    EXPECT_EQ(vlm::TimerInterval(view, 1), 400);
    EXPECT_EQ(vlm::TimerInterval(view, 2), 400);
    EXPECT_EQ(view->Tool().Code(), -1);
    EXPECT_NE(frame->StatusBar.GetPaneText(2).Find("Run"), -1);

    // The timers are manual, so this is the session's first scan.
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    const QPoint q = WirePoint(); // the palettes closed: the page may have moved
    EXPECT_EQ(Shot().pixelColor(q), QColor(255, 0, 0)) << "off: red";

    // The click switches I01; the scan fired next carries the new value to Q01.
    ClickBlock("I01");
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    QImage on = Shot();
    on.save(QString::fromStdString(testenv::OutputDir() + "/fbd-sim-session.png"));
    EXPECT_EQ(on.pixelColor(q), QColor(0, 250, 0)) << "on: green";
    EXPECT_EQ(view->Sim().OperandImage.Q[1], 1);
    EXPECT_EQ(view->Diagram().GetBlock("Q01")->m_nOutput, 1);

    // Switches I01 back by a direct call, which takes the block's index in the list, not its name.
    view->ToggleSimulatedInput(view->Diagram().FindBlock("I01"));
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(Shot().pixelColor(q), QColor(255, 0, 0));
    EXPECT_EQ(view->Sim().OperandImage.Q[1], 0);
}

TEST_F(SimSessionTest, PauseStopsTheTimersAndStopEndsTheSession)
{
    ASSERT_TRUE(Start());
    BuildLamp();
    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    // Q01 is brought to 1 before the pause, so that a kept value and a cleared one can be told
    // apart below.
    view->ToggleSimulatedInput(view->Diagram().FindBlock("I01"));
    ASSERT_TRUE(vlm::FireTimer(view, 1));

    EXPECT_EQ(Probe(view, ID_FILE_PRINT).enabled, 0) << "no printing while simulating";
    EXPECT_EQ(Probe(view, ID_EDIT_SELECT_ALL).enabled, 0);
    EXPECT_EQ(Probe(view, ID_STOP_SIMULATION).enabled, 1);
    EXPECT_EQ(Probe(view, ID_PAUSE_SIMULATION).checked, 0);
    Command(ID_PAUSE_SIMULATION);
    EXPECT_EQ(view->Sim().SimulationPaused, 1);
    EXPECT_EQ(Probe(view, ID_PAUSE_SIMULATION).checked, 1);
    // An interval of -1 means the timer is not set.
    EXPECT_EQ(vlm::TimerInterval(view, 1), -1);
    EXPECT_EQ(vlm::TimerInterval(view, 2), -1);
    EXPECT_EQ(view->Sim().OperandImage.Q[1], 1) << "pausing keeps every value";
    // The same command ends the pause, and the scan timer is back at its 400 ms.
    Command(ID_PAUSE_SIMULATION);
    EXPECT_EQ(view->Sim().SimulationPaused, 0);
    EXPECT_EQ(vlm::TimerInterval(view, 1), 400);

    Command(ID_STOP_SIMULATION);
    EXPECT_FALSE(view->Simulating());
    EXPECT_EQ(vlm::TimerInterval(view, 1), -1);
    EXPECT_EQ(vlm::TimerInterval(view, 2), -1);
    EXPECT_EQ(view->Tool().Code(), 0);
    // Unlike the pause, the stop clears the outputs.
    EXPECT_EQ(view->Sim().OperandImage.Q[1], 0);
    EXPECT_NE(frame->StatusBar.GetPaneText(2).Find("Stop"), -1);
    EXPECT_EQ(Shot().pixelColor(WirePoint()), QColor(0, 0, 0));
    EXPECT_EQ(Probe(view, ID_FILE_PRINT).enabled, 1);
    EXPECT_EQ(Probe(view, ID_STOP_SIMULATION).enabled, 0);
    EXPECT_EQ(Probe(view, ID_PAUSE_SIMULATION).enabled, 0);
    // The stop command does nothing more once stopped; Simulator starts again.
    Command(ID_STOP_SIMULATION);
    EXPECT_FALSE(view->Simulating());
    Command(ID_SIMULATOR);
    EXPECT_TRUE(view->Simulating());
}

TEST_F(SimSessionTest, DispatcherRunsTheSimulationsTimersAndIgnoresOthers)
{
    ASSERT_TRUE(Start());
    BuildLamp();
    auto* t = view->Diagram().CreateBlock(BT_TIMER);
    t->m_strName = "B001";
    // The pin count has to be set before AddBlockWithPins, which gives the block its pins; the
    // wire below needs pin 1.
    t->m_nPinCount = 4;
    view->Diagram().AddBlockWithPins(t);
    view->Diagram().AddWire(view->Diagram().m_PinList.FindPin("I01", "0", 1),
                            view->Diagram().m_PinList.FindPin("B001", "1", 0));
    // 5.0 s is 50 tenths, so the single tick below leaves the timer still running.
    static_cast<CTimer*>(t)->m_fPreset1 = 5.0f;
    static_cast<CTimer*>(t)->m_nTimeBase1 = 1;
    view->FileSettings().EntryRecords.resize(1);
    view->FileSettings().EntryRecords[0].Value6 = 2000; // Q1 on -> I2 on after 2 s
    view->FileSettings().EntryRecords[0].Value7 = 1;
    Command(ID_SIMULATOR);
    view->ToggleSimulatedInput(view->Diagram().FindBlock("I01"));
    // This scan turns Q01 on, which arms timer 1000 for the entry with Value6 as its interval in
    // milliseconds.
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(vlm::TimerInterval(view, 1000), 2000) << "the entry's trigger is armed";
    ASSERT_TRUE(vlm::FireTimer(view, 2));
    // One 400 ms tick adds 4 tenths of a second, as the scan before it has seen the trigger on.
    EXPECT_EQ(static_cast<CTimer*>(t)->m_nElapsed1, 4);
    ASSERT_TRUE(vlm::FireTimer(view, 1000));
    // The diagram has no block I02, so the effect is read from the operand image. The trigger
    // fires once and its timer is then gone.
    EXPECT_EQ(view->Sim().OperandImage.I[2], 1);
    EXPECT_EQ(vlm::TimerInterval(view, 1000), -1);
    // A timer that is not the view's is ignored.
    view->SetTimer(14, 100);
    // Timer 14 is set, so firing it succeeds; the session must simply go on.
    EXPECT_TRUE(vlm::FireTimer(view, 14));
    EXPECT_TRUE(view->Simulating());
    view->KillTimer(14);
    // While a session runs, the Simulator command ends it.
    Command(ID_SIMULATOR);
    EXPECT_FALSE(view->Simulating());
    EXPECT_EQ(vlm::TimerInterval(view, 1000), -1);
}

TEST_F(SimSessionTest, TimerAndCounterShowTheirValuesWhileSimulating)
{
    ASSERT_TRUE(Start());
    BuildLamp();
    // I01 also triggers an on-delay timer (0.1 s base, 2.0 s) and counts a counter.
    auto add = [&](int type, const char* name, int x, int y, int pins) {
        CItemBase* b = view->Diagram().CreateBlock(type);
        b->m_strName = name;
        b->m_nX = x;
        b->m_nY = y;
        b->m_nPinCount = pins;
        view->Diagram().AddBlockWithPins(b);
        return b;
    };
    auto* t = static_cast<CTimer*>(add(BT_TIMER, "B001", 300, 320, 4));
    t->m_nTimeBase1 = 1;
    t->m_fPreset1 = 2.0f;
    t->m_nNumber1 = 1;
    auto* c = static_cast<CCounter*>(add(BT_COUNTER, "B002", 300, 480, 7));
    // Three pulses of I01 reach this preset exactly.
    c->m_nPreset = 3;
    c->m_nNumber = 1;
    add(BT_OUTPUT, "Q02", 600, 320, 2);
    add(BT_OUTPUT, "Q03", 600, 480, 2);
    auto wire = [&](const char* from, const char* fromPin, const char* to, const char* toPin) {
        view->Diagram().AddWire(view->Diagram().m_PinList.FindPin(from, fromPin, 1),
                                view->Diagram().m_PinList.FindPin(to, toPin, 0));
    };
    wire("I01", "0", "B001", "1");
    wire("I01", "0", "B002", "1");
    wire("B001", "0", "Q02", "1");
    wire("B002", "0", "Q03", "1");
    Command(ID_SIMULATOR);
    // A scan with I01 still off comes first: a count input that is already on at the start is no
    // edge, and the first pulse would be lost.
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    // Each pulse has one scan with I01 on and one with it off, so the counter sees three separate
    // edges. The timer gets one tick of 0.4 s per pulse and starts over when I01 falls, so it
    // stays far from its 2.0 s.
    for (int k = 0; k < 3; ++k) {
        view->ToggleSimulatedInput(view->Diagram().FindBlock("I01"));
        ASSERT_TRUE(vlm::FireTimer(view, 1));
        ASSERT_TRUE(vlm::FireTimer(view, 2));
        view->ToggleSimulatedInput(view->Diagram().FindBlock("I01"));
        ASSERT_TRUE(vlm::FireTimer(view, 1));
    }
    // I01 now stays on. This is a fourth edge, yet the count is expected to remain at the preset
    // 3.
    view->ToggleSimulatedInput(view->Diagram().FindBlock("I01"));
    // Six ticks make 2.4 s. The preset of 2.0 s is reached with the fifth (5 x 0.4 s), and the
    // scan that follows can switch the timer's output.
    for (int k = 0; k < 6; ++k) {
        ASSERT_TRUE(vlm::FireTimer(view, 1));
        ASSERT_TRUE(vlm::FireTimer(view, 2));
    }
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(c->m_nCurrent, 3);
    EXPECT_EQ(view->Sim().OperandImage.Q[3], 1);
    EXPECT_EQ(view->Sim().OperandImage.Q[2], 1);
    // 2.4 s have passed, but the displayed value stops at the preset.
    EXPECT_FLOAT_EQ(t->m_fCurrent1, 2.0f);
    // The picture is only saved for looking at; no pixel of it is checked.
    QImage shot = Shot();
    shot.save(QString::fromStdString(testenv::OutputDir() + "/fbd-sim-values.png"));
    // The value lines say what the blocks hold.
    EXPECT_NE(t->m_strValue.Find("2.0"), -1) << t->m_strValue.GetString();
    EXPECT_NE(c->m_strValue.Find("Cur Value: 3"), -1) << c->m_strValue.GetString();
}

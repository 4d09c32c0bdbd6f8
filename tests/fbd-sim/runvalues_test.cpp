// What a simulation leaves behind: nothing. A diagram with a block of every
// kind, each value input wired from an analog input, runs in the editor;
// while it runs the blocks show the simulated values, and after the stop
// every block shows, prints and saves the diagram's own values again.
#include "tests/fbd-sim/simshell_fixture.h"

#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "shell/modifiedwatch.h"

#include <QImage>

#include <functional>
#include <optional>

using namespace shelltest;

namespace {

// The picture of the diagram as the view draws it on screen or on paper.
QImage DiagramPicture(CDiagramModel& diagram, bool print)
{
    constexpr int kWidth = 1100, kHeight = 1500;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    CBitmap* old = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
    if (print)
        diagram.PrintDiagram(&dc, 1, 0, 0, 0, 0, 1.0f);
    else
        diagram.DrawDiagram(&dc, -1, 0, 0, 0, 0, 1.0f);
    dc.SelectObject(old);
    return bmp.Image() ? bmp.Image()->copy() : QImage();
}

// The operand name a block of the kind is given, or a B number.
CString NameOf(int type, int k)
{
    CString name;
    switch (type) {
    case BT_INPUT: return "I01";
    case BT_AINPUT: return "Ai01";
    case BT_HSINPUT: return "HS-I01";
    case BT_OUTPUT: return "Q01";
    case BT_X: return "X01";
    case BT_Y: return "Y01";
    case BT_MARKER: return "M01";
    case BT_N: return "N01";
    case BT_Z: return "Z01";
    case BT_PWM: return "P01";
    case BT_V: return "V01";
    case BT_AT: return "AT01";
    case BT_AQ: return "AQ01";
    default: name.Format("B%03d", k); return name;
    }
}

class RunValuesTest : public simtest::SimShellTest {
protected:
    void TearDown() override
    {
        SimShellTest::TearDown();
        vlm::TestClock::Reset();
    }
    CVorloPCDoc* doc = nullptr;

    // Every kind of block the palettes place (a split point is a wire's),
    // with its value inputs wired from Ai01 (7.77 V) and its input 1 from a
    // HIGH block.
    void BuildEveryKind()
    {
        ASSERT_TRUE(Start());
        doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
        CDiagramModel& d = view->Diagram();
        auto add = [&](int type, const CString& name, int k) {
            CItemBase* b = d.CreateBlock(type);
            if (!b)
                return;
            b->m_strName = name;
            b->m_nX = 60 + 130 * (k % 8);
            b->m_nY = 60 + 220 * (k / 8);
            d.AddBlockWithPins(b);
        };
        add(BT_HIGH, "B900", 0);
        int k = 1;
        for (int type = BT_INPUT; type <= BT_BL; ++type)
            if (type != BT_SPLIT && type != BT_HIGH && IsBlockType(type))
                add(type, NameOf(type, k), k), ++k;
        d.m_afAnalogInput[1] = d.m_afAi[1] = 7.77f;
        static_cast<CAinput*>(d.GetBlock("Ai01"))->m_fValue = 7.77f;
        const int high = d.m_PinList.FindPin("B900", "0", 1), analog = d.m_PinList.FindPin("Ai01", "0", 1);
        ASSERT_GE(high, 0);
        ASSERT_GE(analog, 0);
        std::vector<int> inputs;
        for (int i = 0; i < d.m_PinList.GetCount(); ++i)
            if (d.m_PinList.GetAt(i).m_nDir == 0)
                inputs.push_back(i);
        for (int i : inputs)
            d.AddWire(d.m_PinList.GetAt(i).m_strPinNumber == "1" ? high : analog, i);
        vlm::PumpMessages(20);
    }

    struct Seen {
        QImage screen, paper;
        std::optional<std::string> file;
    };
    Seen Look()
    {
        Seen s;
        s.screen = DiagramPicture(view->Diagram(), false);
        s.paper = DiagramPicture(view->Diagram(), true);
        s.file = DocumentContent(*doc);
        return s;
    }

    void RunScans(int scans)
    {
        for (int i = 0; i < scans; ++i) {
            ASSERT_TRUE(vlm::FireTimer(view, CDiagramSimulation::TIMER_SCAN));
            ASSERT_TRUE(vlm::FireTimer(view, CDiagramSimulation::TIMER_TIME_BASE));
            vlm::TestClock::Advance(400);
        }
    }
};

} // namespace

TEST_F(RunValuesTest, AfterTheStopEveryBlockShowsPrintsAndSavesTheDiagramsOwnValues)
{
    vlm::TestClock::Set(2026, 3, 2, 10, 0, 0);
    BuildEveryKind();
    if (HasFatalFailure())
        return;
    const Seen before = Look();
    ASSERT_TRUE(before.file);
    ASSERT_FALSE(before.screen.isNull());

    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    RunScans(8);
    // The run shows its values (the PID's PV is the analog input's 777)...
    CPID* pid = nullptr;
    for (CItemBase* b : view->Diagram().m_BlockList.m_List)
        if (b->m_nType == BT_PID)
            pid = static_cast<CPID*>(b);
    ASSERT_NE(pid, nullptr);
    EXPECT_EQ(pid->m_nPV, 777);
    EXPECT_NE(DiagramPicture(view->Diagram(), false), before.screen);
    // ... but none of them reaches the file.
    EXPECT_EQ(DocumentContent(*doc), before.file) << "the file written while simulating";
    EXPECT_FALSE(doc->IsModified());

    Command(ID_STOP_SIMULATION);
    ASSERT_FALSE(view->Simulating());
    const Seen after = Look();
    EXPECT_EQ(pid->m_nPV, 0) << "the PV entered";
    EXPECT_EQ(after.file, before.file) << "the file after the stop";
    EXPECT_EQ(after.paper, before.paper) << "the printout after the stop";
    if (after.screen != before.screen) {
        after.screen.save(QString::fromStdString(testenv::OutputDir() + "/fbd-sim-after-stop.png"));
        before.screen.save(QString::fromStdString(testenv::OutputDir() + "/fbd-sim-before-run.png"));
        ADD_FAILURE() << "the diagram after the stop differs from before the run (pictures in " << testenv::OutputDir()
                      << ")";
    }
    EXPECT_FALSE(doc->IsModified());

    // A second run and stop leave it so too.
    Command(ID_SIMULATOR);
    RunScans(3);
    Command(ID_SIMULATOR);
    EXPECT_EQ(DocumentContent(*doc), before.file);
    EXPECT_EQ(DiagramPicture(view->Diagram(), false), before.screen);
}

// What the user sets by hand while the diagram runs (a value entered on the
// front panel's parameter screen, between two scans) is the diagram's own:
// it is saved while the run goes on and stays after the stop, also where a
// wire drives the field during the run (the PID's PV from Ai01); a field no
// wire drives (the timer's preset) shows it at once.
TEST_F(RunValuesTest, WhatTheUserSetsWhileItRunsStaysAfterTheStop)
{
    vlm::TestClock::Set(2026, 3, 2, 10, 0, 0);
    BuildEveryKind();
    if (HasFatalFailure())
        return;
    CTimer* timer = nullptr;
    CPID* pid = nullptr;
    for (CItemBase* b : view->Diagram().m_BlockList.m_List) {
        if (b->m_nType == BT_TIMER)
            timer = static_cast<CTimer*>(b);
        if (b->m_nType == BT_PID)
            pid = static_cast<CPID*>(b);
    }
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(pid, nullptr);
    constexpr float kUsersPreset = 12.5f;
    constexpr int kUsersPV = 555;
    constexpr int kWiredPV = 777; // Ai01's 7.77 V
    ASSERT_NE(timer->m_fPreset1, kUsersPreset);
    ASSERT_NE(pid->m_nPV, kUsersPV);

    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    RunScans(3);
    ASSERT_EQ(pid->m_nPV, kWiredPV);
    {
        auto lock = view->Diagram().LockDiagram();
        timer->m_fPreset1 = kUsersPreset;
        pid->m_nPV = kUsersPV;
    }
    RunScans(2);
    EXPECT_EQ(pid->m_nPV, kWiredPV) << "the wire drives the PV while it runs";
    EXPECT_EQ(timer->m_fPreset1, kUsersPreset);
    const std::optional<std::string> during = DocumentContent(*doc);

    Command(ID_STOP_SIMULATION);
    ASSERT_FALSE(view->Simulating());
    EXPECT_EQ(timer->m_fPreset1, kUsersPreset) << "the preset the user set";
    EXPECT_EQ(pid->m_nPV, kUsersPV) << "the PV the user set";
    EXPECT_EQ(DocumentContent(*doc), during) << "the file written while it ran holds the same";
}

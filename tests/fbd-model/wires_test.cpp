// Wires: default route, hit tests, print pages and colours.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <gtest/gtest.h>

namespace {
// An output pin at (160, 130) and a gate at (300, 100) whose inputs lie at
// y 115, 130 and 145.
struct FbdWireRoute : ::testing::Test {
    void SetUp() override
    {
        CItemBase* src = m.CreateBlock(BT_INPUT);
        src->m_strName = "I01";
        src->m_nX = 100;
        src->m_nY = 100;
        m.AddBlockWithPins(src);  // output pin id 1 at (160, 130)
        CItemBase* gate = m.CreateBlock(BT_AND);
        gate->m_strName = "B001";
        gate->m_nX = 300;
        gate->m_nY = 100;
        m.AddBlockWithPins(gate);  // ids 2 (out), 3, 4, 5 (inputs 1..3)
    }
    CWire Wire(int target)
    {
        CWire w;
        w.m_strSource = "I01";
        w.m_strTarget = "B001";
        w.m_nSourcePin = 1;
        w.m_nTargetPin = target;
        w.m_pBlocks = &m.m_BlockList;
        return w;
    }
    CDiagramModel m;
};
} // namespace

TEST_F(FbdWireRoute, DefaultRouteFromTheInputSide)
{
    std::deque<POINT> route;
    CWire w1 = Wire(3);
    ASSERT_TRUE(w1.MakeDefaultRoute(m.m_PinList, route));
    ASSERT_EQ(route.size(), 4u);
    // Drawn from the output end: level with the output first, then the input.
    EXPECT_EQ(route[0].x, 230);
    EXPECT_EQ(route[0].y, 130);
    EXPECT_EQ(route[3].x, 230);
    EXPECT_EQ(route[3].y, 115);

    CWire w2 = Wire(4);  // input "2" lies level with the output: offset 10
    ASSERT_TRUE(w2.MakeDefaultRoute(m.m_PinList, route));
    for (const POINT& p : route) {
        EXPECT_EQ(p.x, 225);
        EXPECT_EQ(p.y, 130);
    }
    // Printing stores the route.
    w1.DrawPrint(nullptr, 0, 0, m.m_PinList, 0, 0, 1.0f);
    EXPECT_EQ(w1.m_Bends.size(), 4u);
    // A wire whose pins are gone has no ends and no route.
    CWire lost = Wire(99);
    EXPECT_FALSE(lost.MakeDefaultRoute(m.m_PinList, route));
    EXPECT_FALSE(lost.HitTest(200, 130, m.m_PinList));
    EXPECT_FALSE(lost.IsInsideRect(CRect(0, 0, 1000, 1000), m.m_PinList));
}

TEST(FbdWires, SegmentHitsAndLastWireWins)
{
    EXPECT_TRUE(CWire::HitSegment(150, 101, 100, 100, 200, 100));
    EXPECT_FALSE(CWire::HitSegment(150, 96, 100, 100, 200, 100));
    EXPECT_TRUE(CWire::HitSegment(5, 5, 5, 5, 5, 5));  // zero length: its box
    EXPECT_FALSE(CWire::HitSegment(150, 150, 100, 100, 200, 100));

    CPinList pins;
    CPin a, b;
    a.m_nId = 1; a.m_nX = 0; a.m_nY = 50; a.m_nDir = 1;
    b.m_nId = 2; b.m_nX = 200; b.m_nY = 50;
    pins.Add(a);
    pins.Add(b);
    CWireList wires;
    CWire w;
    w.m_nSourcePin = 1;
    w.m_nTargetPin = 2;
    w.m_Bends = {POINT{100, 50}, POINT{100, 50}, POINT{100, 50}, POINT{100, 50}};
    wires.Add(w);
    wires.Add(w);
    EXPECT_EQ(wires.HitTest(100, 50, pins), 1);
    EXPECT_EQ(wires.HitTest(100, 70, pins), -1);
    EXPECT_TRUE(w.IsInsideRect(CRect(0, 0, 201, 100), pins));
    EXPECT_FALSE(w.IsInsideRect(CRect(0, 0, 200, 100), pins));
    w.m_bSelected = 1;
    w.Reset();
    EXPECT_EQ(w.m_bSelected, 0);
    EXPECT_TRUE(w.m_Bends.empty());
    EXPECT_EQ(w.m_nSourcePin, 0);
}

TEST(FbdWires, PrintPagesOfSegments)
{
    CWire w;
    w.m_Layout.m_nPageWidth = 1090;
    w.m_Layout.m_nPageHeight = 680;
    w.m_Layout.m_nPagesDown = 3;
    w.MarkPages(1200, 10, 1200, 1500);  // column 1, rows 0 to 2
    EXPECT_EQ(w.m_PageFlags[3], 1);
    EXPECT_EQ(w.m_PageFlags[4], 1);
    EXPECT_EQ(w.m_PageFlags[5], 1);
    EXPECT_EQ(w.m_PageFlags[0], 0);
    CWire d;
    d.m_Layout = w.m_Layout;
    d.MarkPages(10, 10, 1200, 700);  // diagonal: nothing
    for (int f : d.m_PageFlags) EXPECT_EQ(f, 0);
    d.MarkPages(10, 10, 100000, 10);  // past the grid: indexes above 63 are not set
    EXPECT_EQ(d.m_PageFlags[0], 1);
}

TEST(FbdWires, ColourFollowsSignalAndLiveState)
{
    CWire w;
    EXPECT_EQ(w.PenColor(), RGB(0, 0, 0));
    w.m_bSimDisplay = 1;
    EXPECT_EQ(w.PenColor(), RGB(0, 0, 0));
    w.m_bSignal = 1;
    EXPECT_EQ(w.PenColor(), RGB(0, 250, 0));
    w.m_bSimDisplay = 0;
    EXPECT_EQ(w.PenColor(), RGB(255, 0, 0));
    // While the wire shows its live state: green on, red off.
    w.m_bLive = 1;
    EXPECT_EQ(w.PenColor(), RGB(0, 250, 0));
    w.m_bSignal = 0;
    EXPECT_EQ(w.PenColor(), RGB(255, 0, 0));
}

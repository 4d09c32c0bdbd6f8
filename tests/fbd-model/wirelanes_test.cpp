// Routing the wires of a laid-out diagram clear: worked examples with the
// blocks placed by hand where the plain route of a wire would run through a
// block, along a page's edge, or join a wire of another source (two outputs
// each level with the input the other one feeds across one channel). Every
// wire is then led through its four bend points clear of every block and of
// the other sources' wires, uprights off the pages' edges.
#include "tests/harness/layoutrules.h"

#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The default page.
constexpr int kPageWidth = 1090;
constexpr int kPageHeight = 680;
// Uprights keep this far from a page's edges (where printed margins would
// hide them).
constexpr int kEdgeRoom = 20;

class WireLanesTest : public ::testing::Test {
protected:
    void SetUp() override { d.SetPageLayout(kPageWidth, kPageHeight, 1, 2); }

    // A block of the type named `name` with its top-left corner at (x, y).
    struct Placed {
        int type;
        const char* name;
        int x, y;
    };
    void Put(const Placed& p)
    {
        CItemBase* b = d.CreateBlock(p.type);
        ASSERT_NE(b, nullptr);
        b->m_strName = p.name;
        b->m_nX = p.x;
        b->m_nY = p.y;
        d.AddBlockWithPins(b);
    }
    // A wire from output "0" of one block to input `in` of another.
    struct Joined {
        const char* from;
        const char* to;
        const char* in;
    };
    void Wire(const Joined& j)
    {
        const int a = d.m_PinList.FindPin(j.from, "0", 1), b = d.m_PinList.FindPin(j.to, j.in, 0);
        ASSERT_TRUE(a >= 0 && b >= 0) << j.from << " -> " << j.to;
        d.ConnectPins(d.m_PinList.GetAt(a), d.m_PinList.GetAt(b), 1);
    }
    // Routes every wire and checks what every route must be: orthogonal
    // from its output to its input through four bend points, through no
    // block, joined with no wire of another source, crossing no wire of its
    // own source, every upright off the pages' edges.
    void RouteAndCheck()
    {
        d.RouteWiresClear();
        EXPECT_EQ(layoutcheck::WiresThroughBlocks(d), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::JoinedWires(d), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::CrossingPlaces(d, true), std::vector<std::string>{});
        for (const CWire& w : d.m_WireList.m_List) {
            SCOPED_TRACE(layoutcheck::Name(w.m_strSource) + " -> " + layoutcheck::Name(w.m_strTarget));
            EXPECT_EQ(w.m_Bends.size(), 4u);
            const std::deque<CPoint> path = layoutcheck::PathOf(d, w);
            for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                const CPoint a = path[i], b = path[i + 1];
                EXPECT_TRUE(a.x == b.x || a.y == b.y) << layoutcheck::PathText(path);
                if (a.x == b.x && a.y != b.y) {
                    const int into = a.x % kPageWidth;
                    EXPECT_TRUE(into >= kEdgeRoom && into <= kPageWidth - kEdgeRoom) << layoutcheck::PathText(path);
                }
            }
            // Out of the output to the right, into the input from the left.
            ASSERT_GE(path.size(), 2u);
            EXPECT_GT(path[1].x, path[0].x) << layoutcheck::PathText(path);
            EXPECT_LT(path[path.size() - 2].x, path.back().x) << layoutcheck::PathText(path);
        }
    }

    CDiagramModel d;
};

} // namespace

// Blocks placed by hand where a wire's plain route would run through a
// block, along a page's edge, or join another output's wire:
// - two inputs across one channel from two gates, each output level with the
//   input the other one feeds (I01's output at y 130 is B002's input 2,
//   I02's at 230 is B001's input 2): no choice of one upright each keeps
//   them apart, one of them takes two;
// - a wire past a NOT that stands in the row of its output and of its input
//   goes around it, and a wire back from a marker right of the OR it feeds
//   goes around both;
// - the upright between an output near the edge of the first page and the
//   inputs on the next page stands off the edge, and the three wires of one
//   output fanned out keep clear of the blocks;
// - a column of gates each feeding the gate across the channel in its row
//   and one further up, each output level with an input another output
//   feeds: the two wires of one output branch off each other without
//   crossing.
TEST_F(WireLanesTest, EveryWireRunsClearOfBlocksEdgesAndOtherOutputs)
{
    const struct {
        const char* what;
        std::vector<Placed> blocks;
        std::vector<Joined> wires;
    } cases[] = {
        {"outputs level with the inputs the other feeds",
         {{BT_INPUT, "I01", 100, 100},
          {BT_INPUT, "I02", 100, 200},
          {BT_AND, "B001", 300, 200},
          {BT_AND, "B002", 300, 100}},
         {{"I01", "B001", "2"}, {"I02", "B002", "2"}, {"I01", "B002", "1"}, {"I02", "B001", "3"}}},
        {"past a block and back",
         {{BT_INPUT, "I01", 100, 100},
          {BT_NOT, "B001", 300, 100},
          {BT_OR, "B002", 500, 100},
          {BT_MARKER, "M01", 700, 100}},
         {{"I01", "B001", "1"}, {"I01", "B002", "2"}, {"B002", "M01", "1"}, {"M01", "B002", "1"}}},
        {"beside a page's edge, fanned out",
         {{BT_INPUT, "I01", 990, 300},
          {BT_AND, "B001", 1120, 100},
          {BT_AND, "B002", 1120, 250},
          {BT_AND, "B003", 1120, 400}},
         {{"I01", "B001", "1"}, {"I01", "B002", "3"}, {"I01", "B003", "2"}}},
        {"each gate of a column feeding the gate in its row and the one above",
         {{BT_AND, "B004", 65, 24},
          {BT_AND, "B007", 65, 120},
          {BT_AND, "B006", 65, 320},
          {BT_AND, "B005", 65, 416},
          {BT_OR, "B014", 193, 24},
          {BT_OR, "B015", 193, 120},
          {BT_OR, "B012", 193, 320},
          {BT_OR, "B013", 193, 416}},
         {{"B004", "B012", "1"},
          {"B005", "B012", "2"},
          {"B005", "B013", "1"},
          {"B006", "B013", "2"},
          {"B006", "B014", "1"},
          {"B007", "B014", "2"},
          {"B007", "B015", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        while (d.m_BlockList.GetCount() > 0)
            d.DeleteBlock(0);
        for (const Placed& p : c.blocks)
            ASSERT_NO_FATAL_FAILURE(Put(p));
        for (const Joined& j : c.wires)
            ASSERT_NO_FATAL_FAILURE(Wire(j));
        ASSERT_EQ(d.m_WireList.GetCount(), int(c.wires.size()));
        RouteAndCheck();
    }
}

// One step of a staircase placed by hand: a latch feeds the gate that starts
// the next step and, below it, its lamp; the reset input, between the two
// rows, resets the next step's latch too. That wire goes below the lamp,
// where the room is free, rather than along the row between gate and lamp
// across the lamp's wire.
TEST_F(WireLanesTest, AWireGoesRoundAStepRatherThanAcrossItsWires)
{
    for (const Placed& p : std::vector<Placed>{{BT_INPUT, "I01", 75, 60},
                                               {BT_INPUT, "I02", 75, 170},
                                               {BT_RS, "B001", 203, 60},
                                               {BT_AND, "B002", 331, 60},
                                               {BT_OUTPUT, "Q01", 331, 215},
                                               {BT_RS, "B003", 587, 60}})
        ASSERT_NO_FATAL_FAILURE(Put(p));
    for (const Joined& j : std::vector<Joined>{{"I01", "B001", "1"},
                                               {"I02", "B001", "2"},
                                               {"B001", "B002", "1"},
                                               {"B001", "Q01", "1"},
                                               {"B002", "B003", "1"},
                                               {"I02", "B003", "2"}})
        ASSERT_NO_FATAL_FAILURE(Wire(j));
    RouteAndCheck();
    EXPECT_EQ(layoutcheck::CrossingPlaces(d), std::vector<std::string>{});
}

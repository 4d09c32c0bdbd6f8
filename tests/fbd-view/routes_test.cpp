// Routes of new wires and of the wires of a moved block, and the junction
// dots where wires from one output part: worked examples with the points
// written out by hand.
#include "tests/fbd-view/view_fixture.h"

#include "fbd/model/blocktypes.h"

using namespace viewtest;

namespace {

class RoutesTest : public ViewTest {
protected:
    // A block of the type with its top-left corner at (x, y).
    CString Put(int type, int x, int y)
    {
        CItemBase* b = view->Diagram().CreateBlock(type);
        b->SetName(view->Diagram().MakeUniqueName(type == BT_INPUT ? "I" : "B"));
        b->m_nX = x;
        b->m_nY = y;
        view->Diagram().AddBlockWithPins(b);
        return b->m_strName;
    }
    // Wires output 0 of one block to an input of another; the bends.
    std::vector<CPoint> Wire(const CString& from, const CString& to, const char* input)
    {
        const CPin* a = PinOf(from, 1, "0");
        const CPin* b = PinOf(to, 0, input);
        EXPECT_TRUE(a && b);
        if (!a || !b)
            return {};
        const int before = view->Diagram().m_WireList.GetCount();
        view->Diagram().ConnectPins(*a, *b, 0);
        EXPECT_EQ(view->Diagram().m_WireList.GetCount(), before + 1);
        std::vector<CPoint> bends;
        for (const POINT& p : view->Diagram().m_WireList.GetAt(view->Diagram().m_WireList.GetCount() - 1).m_Bends)
            bends.push_back(CPoint(p));
        return bends;
    }
};

using Route = std::vector<CPoint>;

} // namespace

TEST_F(RoutesTest, NewWiresAreLaidOutByTheRouteTable)
{
    // An output at (100, 200) into an input at (300, 260): one upright midway.
    CString in = Put(BT_INPUT, 40, 170);
    CString q = Put(BT_OUTPUT, 300, 230);
    EXPECT_EQ(Wire(in, q, "1"), (Route{{200, 200}, {200, 200}, {200, 260}, {200, 260}}));
    // Into input 3 of an AND, the upright moves 20 units left (its lane).
    CString gate = Put(BT_AND, 300, 300);
    CString in2 = Put(BT_INPUT, 40, 270);
    EXPECT_EQ(Wire(in2, gate, "3"), (Route{{190, 300}, {190, 300}, {190, 345}, {190, 345}}));
    // A target level with the source but to its left: 5 units beyond it.
    CString left = Put(BT_OUTPUT, 100, 470);
    CString in3 = Put(BT_INPUT, 340, 470);
    EXPECT_EQ(Wire(in3, left, "1"), (Route{{400, 500}, {400, 500}, {95, 500}, {95, 500}}));
    // Backwards and lower: out 20, across halfway down, in 20 before the target.
    CString low = Put(BT_OUTPUT, 100, 530);
    CString in4 = Put(BT_INPUT, 340, 470);
    EXPECT_EQ(Wire(in4, low, "1"), (Route{{420, 500}, {420, 530}, {80, 530}, {80, 560}}));
}

TEST_F(RoutesTest, ASecondWireFollowsTheFirstOnesTrunkAndGetsAJunctionDot)
{
    CString in = Put(BT_INPUT, 40, 170);       // output (100, 200)
    CString q1 = Put(BT_OUTPUT, 300, 60);      // input (300, 90)
    CString q2 = Put(BT_OUTPUT, 400, 300);     // input (400, 330)
    EXPECT_EQ(Wire(in, q1, "1"), (Route{{200, 200}, {200, 200}, {200, 90}, {200, 90}}));
    // Its own route would turn at 250; it takes the first wire's trunk.
    EXPECT_EQ(Wire(in, q2, "1"), (Route{{200, 200}, {200, 200}, {200, 330}, {200, 330}}));
    Grab();
    ASSERT_EQ(view->PaintMarks().Junctions(0).size(), 1u);
    EXPECT_EQ(view->PaintMarks().Junctions(0)[0], CPoint(200, 200));
}

TEST_F(RoutesTest, MovingABlockReshapesTheEndsOfItsWires)
{
    CString in = Put(BT_INPUT, 40, 170);   // output (100, 200)
    CString q = Put(BT_OUTPUT, 300, 230);  // input (300, 260)
    Wire(in, q, "1");
    // The target moves down 40: the last upright stays, its foot follows.
    CItemBase* out = Block(q);
    out->m_nY += 40;
    view->MoveBlockPins(0, 40, view->Diagram().FindBlock(q), 0);
    const auto& B = view->Diagram().m_WireList.GetAt(0).m_Bends;
    EXPECT_EQ(CPoint(B[3]), CPoint(200, 300));
    EXPECT_EQ(CPoint(B[2]), CPoint(200, 300));
    EXPECT_EQ(PinOf(q, 0, "1")->m_nY, 300);
    // Moved left past the source, the wire runs backwards round it.
    out->m_nX -= 250;
    view->MoveBlockPins(-250, 0, view->Diagram().FindBlock(q), 0);
    // S (100, 200), T (50, 300): out 20, down half, to 20 before T.
    EXPECT_EQ(CPoint(B[0]), CPoint(120, 200));
    EXPECT_EQ(CPoint(B[1]), CPoint(120, 250));
    EXPECT_EQ(CPoint(B[2]), CPoint(30, 250));
    EXPECT_EQ(CPoint(B[3]), CPoint(30, 300));
}

TEST_F(RoutesTest, PointOnSegment)
{
    // On the segment, beside it, at its ends, and the region's open edges.
    EXPECT_TRUE(CVorloPCView::IsPointOnSegment(5, 0, 0, 0, 10, 0));
    EXPECT_FALSE(CVorloPCView::IsPointOnSegment(5, 2, 0, 0, 10, 0));
    EXPECT_TRUE(CVorloPCView::IsPointOnSegment(10, 0, 0, 0, 10, 0));
    EXPECT_FALSE(CVorloPCView::IsPointOnSegment(-1, 0, 0, 0, 10, 0)); // in the box, behind the start
    EXPECT_FALSE(CVorloPCView::IsPointOnSegment(11, 0, 0, 0, 10, 0));
    EXPECT_TRUE(CVorloPCView::IsPointOnSegment(3, 3, 0, 0, 6, 6));
    EXPECT_TRUE(CVorloPCView::IsPointOnSegment(-1, -1, 0, 0, 0, 0)); // a zero-length segment takes its box
    EXPECT_FALSE(CVorloPCView::IsPointOnSegment(1, 0, 0, 0, 0, 0));
}

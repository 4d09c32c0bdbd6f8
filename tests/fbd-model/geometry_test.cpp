// Hit tests of blocks, pins, wires and labels; print pages.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <gtest/gtest.h>

TEST(FbdGeometry, BlockHitTestsAndListOrder)
{
    CAnd a;
    a.m_nType = BT_AND;
    a.m_nX = 100;
    a.m_nY = 100;
    EXPECT_TRUE(a.HitTest(106, 100));
    EXPECT_FALSE(a.HitTest(105, 100));
    EXPECT_FALSE(a.HitTest(154, 100));
    EXPECT_TRUE(a.HitTest(153, 159));
    EXPECT_FALSE(a.HitTest(153, 160));
    EXPECT_TRUE(a.HitRect(CRect(0, 0, 101, 101)));   // rubber band uses the full 60 x 60 box
    EXPECT_FALSE(a.HitRect(CRect(0, 0, 100, 100)));

    CSplitBlock s;
    s.m_nX = 10;
    s.m_nY = 10;
    EXPECT_TRUE(s.HitTest(10, 10));
    EXPECT_TRUE(s.HitTest(57, 33));
    EXPECT_FALSE(s.HitTest(58, 10));
    EXPECT_FALSE(s.HitTest(10, 34));

    CPID pid;
    pid.m_nType = BT_PID;
    EXPECT_TRUE(pid.HitTest(10, 20 + 119));
    EXPECT_FALSE(pid.HitTest(10, 20 + 120));

    CDiagramModel m;
    CItemBase* b1 = m.CreateBlock(BT_AND);
    b1->m_strName = "B001";
    m.AddBlockWithPins(b1);
    CItemBase* b2 = m.CreateBlock(BT_OR);
    b2->m_strName = "B002";
    b2->m_nX = 20;
    m.AddBlockWithPins(b2);
    EXPECT_EQ(m.m_BlockList.HitTest(30, 30), 1);  // the one drawn last wins
    EXPECT_EQ(m.m_BlockList.HitTest(10, 30), 0);
    EXPECT_EQ(m.m_BlockList.HitTest(500, 500), -1);
    EXPECT_EQ(CBlockList().HitTest(0, 0), -1);
}

TEST(FbdGeometry, PinHitsAndIds)
{
    CPin p;
    p.m_nX = 50;
    p.m_nY = 50;
    EXPECT_TRUE(p.HitTest(46, 46));
    EXPECT_FALSE(p.HitTest(54, 50));
    EXPECT_FALSE(p.HitTest(50, 54));

    CPinList list;
    EXPECT_EQ(list.GetMaxPinId(), 0);
    EXPECT_EQ(list.FindPinAt(0, 0), -1);
    for (int id : {3, 9, 4}) {
        CPin q;
        q.m_nId = id;
        q.m_nX = 50;
        q.m_nY = 50;
        q.m_strOwner = "B001";
        list.Add(q);
    }
    EXPECT_EQ(list.GetMaxPinId(), 9);
    EXPECT_EQ(list.FindPinAt(50, 50), 3);  // the earlier of two pins under the point
    list.RemoveAt(1);
    EXPECT_EQ(list.GetMaxPinId(), 4);
    EXPECT_EQ(list.GetCount(), 2);
    CPinList copy(list);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetAt(1).m_strOwner, "B001");
}

TEST(FbdGeometry, PrintPagesFollowThePosition)
{
    CPageLayout layout;
    layout.m_nPageWidth = 1090;
    layout.m_nPageHeight = 680;
    layout.m_nPagesDown = 2;
    layout.m_nPagesAcross = 3;
    CAnd a;
    a.m_nType = BT_AND;
    a.m_nX = 1090 + 1040;  // second column, reaching into the third
    a.m_nY = 100;
    a.UpdatePages(layout);
    EXPECT_EQ(a.m_nPage, 3);
    EXPECT_EQ(a.m_nPageRight, 5);
    EXPECT_EQ(a.m_nPageBelow, 0);
    // Moved back inside its page, it no longer prints on the neighbour.
    a.m_nX = 1100;
    a.UpdatePages(layout);
    EXPECT_EQ(a.m_nPage, 3);
    EXPECT_EQ(a.m_nPageRight, 0);
    a.m_nY = 650;
    a.UpdatePages(layout);
    EXPECT_EQ(a.m_nPageBelow, 4);
    // A block on the last page row has no page below it.
    a.m_nY = 680 + 650;
    a.UpdatePages(layout);
    EXPECT_EQ(a.m_nPage, 4);
    EXPECT_EQ(a.m_nPageBelow, 0);

    // PrintAll with a page prints blocks of every one of their four pages;
    // DrawAll only of the first two.
    CDiagramModel m;
    m.SetPageLayout(1090, 680, 2, 3);
    CItemBase* b = m.CreateBlock(BT_AND);
    b->m_strName = "B001";
    b->m_nX = 1060;
    b->m_nY = 650;
    m.AddBlockWithPins(b);
    m.m_BlockList.PrintAll(nullptr, 4, 0, 0, 0, 0, 1.0f);
    EXPECT_EQ(b->m_nCurPage, 4);
    b->m_nCurPage = 0;
    m.m_BlockList.DrawAll(nullptr, 4, 0, 0, 0, 0, 1.0f);
    EXPECT_EQ(b->m_nCurPage, 0);
    m.m_BlockList.DrawAll(nullptr, 2, 0, 0, 0, 0, 1.0f);
    EXPECT_EQ(b->m_nCurPage, 2);
    EXPECT_EQ(b->PrintPageShift(m.PageLayout(), 1.0f).cy, 680);
}

TEST(FbdGeometry, TextLabelHitBoxFollowsLastZoomAndNeverDivides)
{
    CTextLabel t;
    t.m_nX = 100;
    t.m_nY = 100;
    t.m_strText = "abc";
    // Never drawn: a box from the text itself.
    EXPECT_TRUE(t.HitTest(101, 101));
    EXPECT_TRUE(t.HitTest(123, 115));
    EXPECT_FALSE(t.HitTest(124, 101));
    // Drawn at zoom 0: still a usable box, no division by zero.
    t.m_fDrawnZoom = 0.0f;
    t.m_rcDrawn = CRect(0, 0, 50, 16);
    EXPECT_TRUE(t.HitTest(101, 101));
    // Drawn at zoom 2 with a 160-pixel text: 80 units wide.
    t.m_fDrawnZoom = 2.0f;
    t.m_rcDrawn = CRect(0, 0, 160, 32);
    EXPECT_TRUE(t.HitTest(179, 115));
    EXPECT_FALSE(t.HitTest(180, 115));
    EXPECT_TRUE(t.HitRect(CRect(170, 110, 300, 300)));

    CTextLabelList list;
    list.Add(t);
    list.Add(t);
    EXPECT_EQ(list.HitTest(110, 110), 1);
    EXPECT_EQ(list.HitTest(0, 0), -1);

    CTextLabel lines;
    lines.m_strText = "one\r\nlonger line";
    EXPECT_EQ(lines.Box().Width(), 11 * 8);
    EXPECT_EQ(lines.Box().Height(), 32);
}

// The entry-table tree: the private messages to its owner and to the window
// three owner levels up, with their payloads, and the text search.
#include "controls/cjtree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <vector>

namespace {

struct Seen {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    HTREEITEM item;  // what a pointer in wParam pointed to
    UINT hitFlags;
};

// A window that records the tree's private messages.
class CRecorder : public CWnd {
public:
    std::vector<Seen> seen;
    bool pointsToHit = false; // wParam of WM_USER+4/+26 is a TreeHit*
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message > WM_USER && message < WM_USER + 100) {
            Seen s{message, wParam, lParam, nullptr, 0};
            if ((message == WM_TREE_ITEMCLICK || message == WM_TREE_ITEMCLICK2) && wParam) {
                auto* hit = reinterpret_cast<TreeHit*>(wParam);
                s.item = hit->hItem;
                s.hitFlags = hit->flags;
            } else if (message == WM_TREE_RBUTTON && wParam) {
                s.item = *reinterpret_cast<HTREEITEM*>(wParam);
            }
            seen.push_back(s);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int Count(UINT m) const
    {
        int n = 0;
        for (const Seen& s : seen)
            n += s.msg == m;
        return n;
    }
    const Seen* Last(UINT m) const
    {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->msg == m)
                return &*it;
        return nullptr;
    }
};

class TreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create(nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
        for (CRecorder* r : {&owner, &middle, &third})
            ASSERT_TRUE(r->Create(nullptr, "rec", WS_OVERLAPPEDWINDOW, CRect(0, 0, 10, 10), nullptr, 0));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 280, 280), &host, 100));
        tree.SetOwner(&owner);
        owner.SetOwner(&middle);
        middle.SetOwner(&third);
        QApplication::setActiveWindow(host.GetWidget());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        tree.DestroyWindow();
        for (CWnd* w : {static_cast<CWnd*>(&host), static_cast<CWnd*>(&owner), static_cast<CWnd*>(&middle),
                        static_cast<CWnd*>(&third)})
            w->DestroyWindow();
        QApplication::processEvents();
    }
    QPoint LabelCenter(HTREEITEM h)
    {
        CRect r;
        EXPECT_TRUE(tree.GetItemRect(h, &r, TRUE));
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    QWidget* Client() { return tree.GetClientWidget(); }

    CWnd host;
    CRecorder owner, middle, third;
    CCJTreeCtrl tree;
};

} // namespace

TEST_F(TreeTest, CreatedTreeGetsLinesButtonsAndSelectionStyles)
{
    const DWORD want = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    EXPECT_EQ(tree.GetStyle() & want, want);
}

TEST_F(TreeTest, LeftClickOnItemAndOnEmptySpace)
{
    HTREEITEM a = tree.InsertItem("Alpha");
    HTREEITEM b = tree.InsertItem("Beta");
    tree.SetItemData(b, 0xBE);
    tree.SelectItem(a);

    QTest::mouseClick(Client(), Qt::LeftButton, {}, LabelCenter(b));
    EXPECT_EQ(tree.GetSelectedItem(), b);
    EXPECT_EQ(third.Count(WM_TREE_LBUTTON), 1);
    ASSERT_EQ(owner.Count(WM_TREE_ITEMCLICK), 1);
    ASSERT_EQ(owner.Count(WM_TREE_ITEMCLICK2), 1);
    EXPECT_EQ(owner.Last(WM_TREE_ITEMCLICK)->item, b);
    EXPECT_TRUE(owner.Last(WM_TREE_ITEMCLICK)->hitFlags & TVHT_ONITEMLABEL);
    EXPECT_EQ(owner.Last(WM_TREE_ITEMCLICK2)->item, b);
    // +4 comes before +26, and the middle window hears nothing.
    std::vector<UINT> order;
    for (const Seen& s : owner.seen)
        order.push_back(s.msg);
    EXPECT_EQ(order, (std::vector<UINT>{WM_TREE_ITEMCLICK, WM_TREE_ITEMCLICK2}));
    EXPECT_TRUE(middle.seen.empty());
    // Button up over the item: its point goes to the third owner.
    ASSERT_EQ(third.Count(WM_TREE_LBUTTONUP), 1);
    EXPECT_EQ(int(third.Last(WM_TREE_LBUTTONUP)->wParam), LabelCenter(b).x());
    EXPECT_EQ(int(third.Last(WM_TREE_LBUTTONUP)->lParam), LabelCenter(b).y());

    owner.seen.clear();
    third.seen.clear();
    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(100, 250));
    EXPECT_EQ(tree.GetSelectedItem(), b);
    EXPECT_EQ(third.Count(WM_TREE_LBUTTON), 1);
    EXPECT_EQ(third.Count(WM_TREE_LBUTTONUP), 0);
    EXPECT_TRUE(owner.seen.empty());
}

TEST_F(TreeTest, DoubleClickSendsItemDataOrMinusOne)
{
    HTREEITEM a = tree.InsertItem("Alpha");
    tree.SetItemData(a, 1234);
    QTest::mouseDClick(Client(), Qt::LeftButton, {}, LabelCenter(a));
    ASSERT_GE(third.Count(WM_TREE_DBLCLK), 1);
    EXPECT_EQ(third.Last(WM_TREE_DBLCLK)->wParam, WPARAM(1234));
    QTest::mouseDClick(Client(), Qt::LeftButton, {}, QPoint(100, 250));
    EXPECT_EQ(LPARAM(third.Last(WM_TREE_DBLCLK)->wParam), LPARAM(-1));
    EXPECT_TRUE(owner.Count(WM_TREE_DBLCLK) == 0);
}

TEST_F(TreeTest, RightClickSelectsAndPointsToTheItem)
{
    HTREEITEM a = tree.InsertItem("Alpha");
    HTREEITEM b = tree.InsertItem("Beta");
    tree.SelectItem(a);
    QTest::mouseClick(Client(), Qt::RightButton, {}, LabelCenter(b));
    EXPECT_EQ(tree.GetSelectedItem(), b);
    ASSERT_EQ(third.Count(WM_TREE_RBUTTON), 1);
    ASSERT_EQ(owner.Count(WM_TREE_RBUTTON), 1);
    EXPECT_EQ(third.Last(WM_TREE_RBUTTON)->item, b);
    EXPECT_EQ(owner.Last(WM_TREE_RBUTTON)->item, b);

    owner.seen.clear();
    third.seen.clear();
    QTest::mouseClick(Client(), Qt::RightButton, {}, QPoint(100, 250));
    ASSERT_EQ(third.Count(WM_TREE_RBUTTON), 1);
    EXPECT_EQ(third.Last(WM_TREE_RBUTTON)->wParam, WPARAM(0));
    EXPECT_EQ(owner.Count(WM_TREE_RBUTTON), 0);
    EXPECT_EQ(tree.GetSelectedItem(), b);
}

TEST_F(TreeTest, EveryMouseMoveIsReported)
{
    HTREEITEM a = tree.InsertItem("Alpha");
    tree.SetItemData(a, 77);
    // The tree tracks the mouse itself, so moves without a button arrive.
    EXPECT_TRUE(Client()->hasMouseTracking());
    for (QPoint p : {LabelCenter(a), QPoint(100, 250), QPoint(110, 240)}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(Client()->mapToGlobal(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Client(), &move);
    }
    std::vector<LPARAM> data;
    for (const Seen& s : third.seen)
        if (s.msg == WM_TREE_MOUSEMOVE)
            data.push_back(s.lParam);
    ASSERT_GE(data.size(), 3u);
    EXPECT_EQ(data[data.size() - 3], 77);
    EXPECT_EQ(data[data.size() - 2], -1);
    EXPECT_EQ(data[data.size() - 1], -1);
}

TEST_F(TreeTest, MessagesGoNowhereWithoutAThirdOwner)
{
    HTREEITEM a = tree.InsertItem("Alpha");
    middle.SetOwner(nullptr); // middle is top-level: no owner, no parent
    QTest::mouseClick(Client(), Qt::LeftButton, {}, LabelCenter(a));
    EXPECT_TRUE(third.seen.empty());
    EXPECT_EQ(owner.Count(WM_TREE_ITEMCLICK), 1);
}

TEST(TreeFind, WholeWordCaseAndDirection)
{
    CWnd host;
    ASSERT_TRUE(host.Create(nullptr, "host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200), nullptr, 0));
    CCJTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 1));
    HTREEITEM cab = tree.InsertItem("cab");
    HTREEITEM abx = tree.InsertItem("ab_x", cab);
    HTREEITEM xab = tree.InsertItem("x ab");
    HTREEITEM upper = tree.InsertItem("X AB!", xab);

    // Downwards from nothing selected: cab comes first.
    EXPECT_EQ(tree.FindItem("ab", FALSE, TRUE, FALSE, nullptr), cab);
    // Whole words: ab_x and cab do not count, x ab does.
    EXPECT_EQ(tree.FindItem("ab", TRUE, TRUE, TRUE, nullptr), xab);
    // Case: only the upper-case item holds "AB" exactly.
    EXPECT_EQ(tree.FindItem("AB", TRUE, TRUE, FALSE, nullptr), upper);
    EXPECT_EQ(tree.FindItem("AB", FALSE, TRUE, FALSE, nullptr), cab);
    // The start item is examined first; past the end the search wraps.
    EXPECT_EQ(tree.FindItem("ab", FALSE, TRUE, FALSE, upper), upper);
    EXPECT_EQ(tree.FindItem("cab", FALSE, TRUE, FALSE, upper), cab);
    // Upwards from x ab: its parent-less previous is the last item below cab.
    EXPECT_EQ(tree.FindItem("ab", FALSE, FALSE, FALSE, xab), xab);
    EXPECT_EQ(tree.GetPrevItem(xab), abx);
    EXPECT_EQ(tree.FindItem("_", FALSE, FALSE, FALSE, xab), abx);
    // Upwards with nothing selected starts at the last item of the first root.
    EXPECT_EQ(tree.FindItem("a", FALSE, FALSE, FALSE, nullptr), abx);
    // A whole word that repeats inside a longer word still counts later on.
    HTREEITEM twice = tree.InsertItem("abab ab");
    EXPECT_EQ(tree.FindItem("ab", FALSE, TRUE, TRUE, twice), twice);
    HTREEITEM glued = tree.InsertItem("abab");
    EXPECT_EQ(tree.FindItem("ab", FALSE, TRUE, TRUE, glued), xab);
    // Empty text, no match.
    EXPECT_EQ(tree.FindItem("", FALSE, TRUE, FALSE, nullptr), nullptr);
    EXPECT_EQ(tree.FindItem("zzz", FALSE, TRUE, FALSE, nullptr), nullptr);
    EXPECT_EQ(tree.FindItem("zzz", FALSE, FALSE, TRUE, nullptr), nullptr);
    tree.DestroyWindow();
    host.DestroyWindow();
}

namespace {
// Leaves items whose text starts with '#' out of the search.
class CSkippingTree : public CCJTreeCtrl {
public:
    int examined = 0;
    BOOL IsFindValid(HTREEITEM h) override
    {
        ++examined;
        return GetItemText(h).Left(1) != "#";
    }
};
} // namespace

TEST(TreeFind, IsFindValidExcludesItemsAndEveryItemIsSeenOnce)
{
    CWnd host;
    ASSERT_TRUE(host.Create(nullptr, "host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200), nullptr, 0));
    CSkippingTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 1));
    HTREEITEM a = tree.InsertItem("#pump");
    HTREEITEM b = tree.InsertItem("#pump 2", a);
    HTREEITEM c = tree.InsertItem("pump 3");
    EXPECT_EQ(tree.FindItem("pump", FALSE, TRUE, FALSE, a), c);
    tree.examined = 0;
    // Every item holds the text and none is valid: each one is asked once.
    tree.SetItemText(c, "#pump 3");
    EXPECT_EQ(tree.FindItem("pump", FALSE, TRUE, FALSE, b), nullptr);
    EXPECT_EQ(tree.examined, 3);
    tree.DestroyWindow();
    host.DestroyWindow();
}

// The in-place list editors: where they open, what they accept, how Tab,
// Enter, Esc and the arrow keys move or end them, and what the list and its
// parent learn at the end of an edit.
#include "controls/listedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

struct Note {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// The window that holds the list: records what the lists send it.
class CHolder : public CWnd {
public:
    std::vector<Note> notes;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_GRID_CELLEMPTIED || message == WM_LIST_CELLEMPTIED || message == WM_LBUTTONDOWN ||
            (message == WM_KILLFOCUS && wParam == 200)) {
            notes.push_back({message, wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int Count(UINT m) const
    {
        int n = 0;
        for (const Note& x : notes)
            n += x.msg == m;
        return n;
    }
};

// One reported end of an edit.
struct Ended {
    int row, col;
    bool hasText;
    std::string text;
    UINT fromId;
};

template <class Base>
class CRecording : public Base {
public:
    std::vector<Ended> ended;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_NOTIFY && lParam) {
            auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
            if (info->hdr.code == LVN_ENDLABELEDIT)
                ended.push_back({info->item.iItem, info->item.iSubItem, info->item.pszText != nullptr,
                                 info->item.pszText ? info->item.pszText : "", UINT(info->hdr.idFrom)});
        }
        return Base::OnChildNotify(message, wParam, lParam, pResult);
    }
};

class ListEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(holder.Create(nullptr, "holder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(0, 0, 380, 250), &holder, 200));
        grid.InsertColumn(0, "No", LVCFMT_LEFT, 40);
        grid.InsertColumn(1, "I1", LVCFMT_LEFT, 40);
        grid.InsertColumn(2, "Q", LVCFMT_CENTER, 40);
        grid.InsertColumn(3, "Note", LVCFMT_LEFT, 60);
        grid.InsertColumn(4, "thin", LVCFMT_LEFT, 4);
        for (int r = 0; r < 6; ++r) {
            grid.InsertItem(r, std::to_string(r).c_str());
            grid.SetItemText(r, 1, "0");
            grid.SetItemText(r, 2, "1");
            grid.SetItemText(r, 3, "x");
        }
        QApplication::setActiveWindow(holder.GetWidget());
        grid.SetFocus();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        holder.DestroyWindow();
        QApplication::processEvents();
    }
    static CInPlaceEdit* Editor() { return dynamic_cast<CInPlaceEdit*>(CWnd::GetFocus()); }
    static void Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ASSERT_NE(Editor(), nullptr);
        QTest::keyClick(Editor()->GetWidget(), k, m);
    }
    static void Type(const char* s)
    {
        ASSERT_NE(Editor(), nullptr);
        QTest::keyClicks(Editor()->GetWidget(), QString::fromLatin1(s));
    }
    static std::string Text(CWnd* w)
    {
        CString t;
        w->GetWindowText(t);
        return t.GetString();
    }

    CHolder holder;
    CRecording<CGridListCtrl> grid;
};

} // namespace

TEST_F(ListEditTest, GridOpensOnlyOnEditableCellsAndCoversTheCell)
{
    EXPECT_EQ(grid.EditCell(0, 0), nullptr);
    EXPECT_EQ(grid.EditCell(0, 1), nullptr);
    // A column 4 pixels wide or less holds no editor (the list widget's
    // narrowest column is wider than that, so the column is closed here).
    grid.SetColumnWidth(4, 0);
    ASSERT_LE(grid.GetColumnWidth(4), 4);
    EXPECT_EQ(grid.EditCell(0, 4), nullptr);
    EXPECT_EQ(grid.EditCell(0, 5), nullptr); // no such column
    EXPECT_EQ(grid.EditCell(9, 2), nullptr); // no such row
    EXPECT_EQ(Editor(), nullptr);

    CGridCellEdit* e = grid.EditCell(2, 2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Editor(), e);
    EXPECT_EQ(e->GetDlgCtrlID(), UINT(IDC_GRIDCELLEDIT));
    EXPECT_EQ(Text(e), "1");
    int s = -1, t = -1;
    e->GetSel(s, t);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(t, 1); // the whole text selected
    EXPECT_TRUE(e->GetStyle() & ES_CENTER);
    EXPECT_TRUE(e->SendMessage(WM_GETDLGCODE) & DLGC_WANTTAB);
    EXPECT_TRUE(e->SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS);

    // The editor lies over the cell: the grid finds the same cell under its centre.
    CRect r;
    e->GetWindowRect(&r);
    grid.ScreenToClient(&r);
    int col = -1;
    EXPECT_EQ(grid.HitTestCell(r.CenterPoint(), &col), 2);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(r.Width(), 40);
}

TEST_F(ListEditTest, GridEditorTakesOnlyZeroAndOneAndWidens)
{
    CGridCellEdit* e = grid.EditCell(1, 2);
    ASSERT_NE(e, nullptr);
    Type("2ab-0");
    EXPECT_EQ(Text(e), "0");
    Type("1101101101101");
    EXPECT_EQ(Text(e), "01101101101101");
    CRect r, client;
    e->GetWindowRect(&r);
    grid.ScreenToClient(&r);
    EXPECT_GT(r.Width(), 40); // widened to hold the text
    grid.GetClientRect(&client);
    Type("1111111111111111111111111111111111111111111111111111111111");
    e->GetWindowRect(&r);
    grid.ScreenToClient(&r);
    EXPECT_LE(r.right, client.right); // never past the list's edge
}

TEST_F(ListEditTest, EnterStoresEscKeepsAndTheEndIsReported)
{
    CGridCellEdit* e = grid.EditCell(1, 2);
    ASSERT_NE(e, nullptr);
    Type("0");
    Key(Qt::Key_Return);
    EXPECT_EQ(std::string(grid.GetItemText(1, 2).GetString()), "0");
    ASSERT_FALSE(grid.ended.empty());
    EXPECT_EQ(grid.ended.back().row, 1);
    EXPECT_EQ(grid.ended.back().col, 2);
    EXPECT_TRUE(grid.ended.back().hasText);
    EXPECT_EQ(grid.ended.back().text, "0");
    EXPECT_EQ(grid.ended.back().fromId, UINT(IDC_GRIDCELLEDIT));

    grid.ended.clear();
    // The edit has ended (the key goes on to the window holding the grid):
    // the list has the focus.
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(CWnd::GetFocus(), &grid);
    ASSERT_NE(grid.EditCell(1, 2), nullptr);
    grid.ended.clear();
    CInPlaceEdit* cur = Editor();
    const int row = cur->m_nRow;
    Type("0");
    Key(Qt::Key_Escape);
    EXPECT_EQ(Editor(), nullptr); // the list has the focus, the editor is gone
    EXPECT_EQ(CWnd::GetFocus(), &grid);
    ASSERT_EQ(grid.ended.size(), 1u);
    EXPECT_FALSE(grid.ended[0].hasText);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(std::string(grid.GetItemText(row, 2).GetString()), "0");
    QApplication::processEvents();
}

TEST_F(ListEditTest, ArrowsAndControlHomeEndMoveTheEditor)
{
    ASSERT_NE(grid.EditCell(2, 3), nullptr);
    Key(Qt::Key_Down);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->m_nRow, 3);
    EXPECT_EQ(Editor()->m_nCol, 3);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(Editor()->m_nRow, 1);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Editor()->m_nRow, 5);
    Key(Qt::Key_Down); // no row below: the editor stays
    EXPECT_EQ(Editor()->m_nRow, 5);
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Editor()->m_nRow, 0);
    Key(Qt::Key_Up); // nothing above row 0
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->m_nRow, 0);
    // Every editor that was left reported its end.
    EXPECT_EQ(grid.ended.size(), 5u);
    // Page Down and Page Up (on the key's release) jump a page, held at the ends.
    Key(Qt::Key_PageDown);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->m_nRow, std::min(5, grid.GetCountPerPage()));
    Key(Qt::Key_PageUp);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->m_nRow, 0);
    QApplication::processEvents();
}

TEST_F(ListEditTest, TabStaysInTheGridAndMovesOnlyToEditableCells)
{
    // Tab from column 2 goes to column 0 of the next row, which holds no
    // editable cell: the editor stays where it is and keeps the focus.
    CGridCellEdit* e = grid.EditCell(1, 2);
    ASSERT_NE(e, nullptr);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Editor(), e);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Editor(), e);
    // Tab pressed on the grid itself is swallowed too.
    e->GetParent()->SetFocus();
    QApplication::processEvents();
    QTest::keyClick(grid.GetClientWidget(), Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), &grid);
}

TEST_F(ListEditTest, EmptiedCellIsReportedToTheParent)
{
    ASSERT_NE(grid.EditCell(4, 2), nullptr);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text(Editor()), "");
    grid.SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(holder.Count(WM_GRID_CELLEMPTIED), 1);
    EXPECT_EQ(holder.notes.back().wParam, WPARAM(4));
    EXPECT_EQ(holder.notes.back().lParam, LPARAM(2));
    EXPECT_EQ(std::string(grid.GetItemText(4, 2).GetString()), "");
}

TEST_F(ListEditTest, ClickInTheGridReachesItsOwner)
{
    QPoint p(60, 30);
    QTest::mouseClick(grid.GetClientWidget(), Qt::LeftButton, {}, p);
    EXPECT_EQ(holder.Count(WM_LBUTTONDOWN), 1);
}

TEST_F(ListEditTest, FillModesPadToTheTextLimit)
{
    struct Case {
        int mode;
        const char* typed;
        const char* stored;
    } cases[] = {
        {1, "01", "01    "}, {2, "01", "    01"}, {3, "01", "  01  "}, {3, "1", "   1  "}, {0, "1", "1"},
    };
    for (const Case& c : cases) {
        CGridCellEdit* e = grid.EditCell(0, 2);
        ASSERT_NE(e, nullptr);
        e->m_nFillMode = c.mode;
        e->SetLimitText(6);
        Type(c.typed);
        grid.SetFocus();
        QApplication::processEvents();
        EXPECT_EQ(std::string(grid.GetItemText(0, 2).GetString()), c.stored) << "mode " << c.mode;
    }
}

TEST_F(ListEditTest, FreeTextGridTellsTheHolderBeforeStoring)
{
    grid.SetFreeText(TRUE);
    ASSERT_NE(grid.EditCell(0, 3), nullptr);
    Type("Pump 2");
    EXPECT_EQ(Text(Editor()), "Pump 2");
    grid.SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(holder.Count(WM_KILLFOCUS), 1);
    EXPECT_EQ(std::string(grid.GetItemText(0, 3).GetString()), "Pump 2");
    ASSERT_EQ(grid.ended.size(), 1u);
}

TEST(EditableList, CellEditorLabelEditorAndNarrowColumn)
{
    CHolder holder;
    ASSERT_TRUE(holder.Create(nullptr, "holder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CRecording<CEditableList> list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 380, 250), &holder, 200));
    for (int c = 0; c < 4; ++c)
        list.InsertColumn(c, "c", c == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, 60);
    for (int r = 0; r < 3; ++r) {
        list.InsertItem(r, "r");
        for (int c = 1; c < 4; ++c)
            list.SetItemText(r, c, "v");
    }
    QApplication::setActiveWindow(holder.GetWidget());
    list.SetFocus();
    QApplication::processEvents();

    EXPECT_EQ(list.EditSubItem(0, 0), nullptr);
    CCellEdit* e = list.EditSubItem(0, 1); // column 1 is editable in this list
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(list.m_pEditor, e);
    EXPECT_EQ(e->GetDlgCtrlID(), UINT(IDC_CELLEDIT));
    EXPECT_TRUE(e->GetStyle() & ES_RIGHT);
    QTest::keyClicks(e->GetWidget(), "AB9");
    EXPECT_EQ([&] { CString t; e->GetWindowText(t); return std::string(t.GetString()); }(), "AB9");
    QTest::keyClick(e->GetWidget(), Qt::Key_Down);
    auto* next = dynamic_cast<CCellEdit*>(CWnd::GetFocus());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->m_nRow, 1);
    EXPECT_EQ(list.m_pEditor, next);
    EXPECT_EQ(std::string(list.GetItemText(0, 1).GetString()), "AB9");
    // Emptied: WM_USER+60 with row and column.
    QTest::keyClick(next->GetWidget(), Qt::Key_Delete);
    list.SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(list.m_pEditor, nullptr);
    ASSERT_EQ(holder.Count(WM_LIST_CELLEMPTIED), 1);
    EXPECT_EQ(holder.notes.back().wParam, WPARAM(1));
    EXPECT_EQ(holder.notes.back().lParam, LPARAM(1));

    // Column 3 narrower by 18 pixels with the flag set.
    list.m_bNarrowColumn3 = TRUE;
    CCellEdit* narrow = list.EditSubItem(2, 3);
    ASSERT_NE(narrow, nullptr);
    CRect r;
    narrow->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 60 - 18);
    list.SetFocus();
    QApplication::processEvents();

    // The label editor: no selection, reports to the list itself, clears the flag.
    CLabelEdit* label = list.EditLabelCell(2, 2);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(list.m_bEditing);
    int s = -1, t = -1;
    label->GetSel(s, t);
    EXPECT_EQ(s, t);
    QTest::keyClick(label->GetWidget(), Qt::Key_End);
    QTest::keyClicks(label->GetWidget(), "w");
    list.SetFocus();
    QApplication::processEvents();
    EXPECT_FALSE(list.m_bEditing);
    EXPECT_EQ(std::string(list.GetItemText(2, 2).GetString()), "vw");
    list.DestroyWindow();
    holder.DestroyWindow();
    QApplication::processEvents();
}

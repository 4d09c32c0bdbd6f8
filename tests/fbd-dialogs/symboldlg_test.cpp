// The Symbol window opened from the editor's command: the grid of names and
// symbols, in-place editing of a symbol by double click, Apply writing the
// symbols into the blocks' labels (and the diagram showing them), and the
// question when the window is closed with changes.
#include "tests/fbd-dialogs/listdlg_fixture.h"

#include "fbd/dialogs/symboldlg.h"

#include <QTableWidget>

namespace dlgtest::symboldlg {
namespace {

using D = CSymbolDlg;

// SetUp gives the tests fixed grid rows: row 0 is the header, then come I01, B001 and Q01 in the
// order they were added, because split point 1001 gets no row. Column 0 holds the name and column
// 1 the symbol, so cell (2, 1) is B001's symbol, empty at the start.
class SymbolDlgTest : public ListDlgTest {
protected:
    void SetUp() override
    {
        ListDlgTest::SetUp();
        Add(BT_INPUT, "I01", {}, "start");
        Add(BT_AND, "B001");
        AddSplit("1001");
        Add(BT_OUTPUT, "Q01", {}, "lamp");
        // Cleared after the blocks are in, so that a modified flag seen later comes from opening
        // the window and not from this setup.
        doc->SetModifiedFlag(FALSE);
    }

    // Sends the command, lets pending messages run and then asks the view for the window. The test
    // goes on while the window is up, so callers check the pointer first and drive the dialog
    // directly.
    CSymbolDlg* Open()
    {
        Command(ID_SYMBOL);
        vlm::PumpMessages(10);
        return view->SymbolWindow();
    }
    static QTableWidget* Table(CSymbolDlg& d) { return qobject_cast<QTableWidget*>(d.m_Grid.GetWidget()); }
    // The cell's rectangle is in viewport coordinates, so the mouse events must go to the viewport
    // and not to the table widget. The pump at the end lets the in-place edit appear or move
    // before the caller looks at it.
    static void DoubleClickCell(CSymbolDlg& d, int row, int col)
    {
        QTableWidget* t = Table(d);
        QPoint p = t->visualRect(t->model()->index(row, col)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
        vlm::PumpMessages(5);
    }
    static bool Editing(CSymbolDlg& d) { return d.m_Edit.GetWidget()->isVisible(); }
    // The text stays in the in-place edit at first. It reaches the grid when another symbol cell
    // is double-clicked, and OK also takes the text of an edit that is still open.
    static void TypeSymbol(CSymbolDlg& d, const char* text) { EXPECT_TRUE(vlm::TypeDlgItemText(&d, D::IDC_EDIT, text)); }
    // Forces a repaint and waits for it before grabbing, so that two pictures differ by what the
    // diagram draws and not by a paint still pending.
    QImage ViewPicture()
    {
        view->Invalidate(TRUE);
        vlm::PumpMessages(20);
        return view->GetWidget()->grab().toImage();
    }
};

TEST_F(SymbolDlgTest, ListsNamesAndSymbolsWithoutSplitPoints)
{
    CSymbolDlg* d = Open();
    ASSERT_TRUE(d && d->GetSafeHwnd());
    EXPECT_TRUE(d->IsWindowVisible());
    EXPECT_TRUE(doc->IsModified()); // the command marks the document modified
    ASSERT_EQ(d->m_Grid.GetRows(), 4);
    const char* const expected[4][2] = {{"label", "symbol"}, {"I01", "start"}, {"B001", ""}, {"Q01", "lamp"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(d->m_Grid.GetTextMatrix(r, c), expected[r][c]) << r << "," << c;
    EXPECT_FALSE(Editing(*d));
    Shoot(*d, "symbol");
}

TEST_F(SymbolDlgTest, OnlySymbolCellsAreEditedInPlace)
{
    CSymbolDlg* d = Open();
    ASSERT_TRUE(d);
    DoubleClickCell(*d, 2, 0); // a name
    EXPECT_FALSE(Editing(*d));
    DoubleClickCell(*d, 0, 1); // the header
    EXPECT_FALSE(Editing(*d));
    DoubleClickCell(*d, 2, 1);
    ASSERT_TRUE(Editing(*d));
    CString text;
    d->m_Edit.GetWindowText(text);
    EXPECT_EQ(text, "");
    // The edit lies over the cell.
    QTableWidget* t = Table(*d);
    QRect cell = t->visualRect(t->model()->index(2, 1));
    // The cell is known in viewport coordinates but the edit's geometry in those of its parent, so
    // the corner is mapped to the dialog before comparing. Three pixels are allowed for frames and
    // grid lines.
    QPoint cellInDialog = t->viewport()->mapTo(d->GetWidget(), cell.topLeft());
    QRect edit = d->m_Edit.GetWidget()->geometry();
    EXPECT_NEAR(edit.left(), cellInDialog.x(), 3);
    EXPECT_NEAR(edit.top(), cellInDialog.y(), 3);
    TypeSymbol(*d, "motor");
    Shoot(*d, "symbol-editing");
}

TEST_F(SymbolDlgTest, ApplyWritesTheSymbolsIntoTheBlocksAndTheDiagramShowsThem)
{
    const QImage before = ViewPicture();
    CSymbolDlg* d = Open();
    ASSERT_TRUE(d);
    DoubleClickCell(*d, 2, 1);
    TypeSymbol(*d, "motor");
    DoubleClickCell(*d, 1, 1); // leaving the cell ends that edit, this one starts
    TypeSymbol(*d, "go");
    EXPECT_EQ(d->m_Grid.GetTextMatrix(2, 1), "motor");
    EXPECT_TRUE(vlm::ClickDlgButton(d, IDOK));
    vlm::PumpMessages(10);
    EXPECT_FALSE(d->IsWindowVisible());
    EXPECT_EQ(view->Diagram().GetBlock("B001")->m_strLabel, "motor");
    EXPECT_EQ(view->Diagram().GetBlock("I01")->m_strLabel, "go");
    EXPECT_EQ(view->Diagram().GetBlock("Q01")->m_strLabel, "lamp");
    EXPECT_NE(ViewPicture(), before);
}

TEST_F(SymbolDlgTest, BlocksOfTheSameNameAllTakeTheSymbol)
{
    Add(BT_OUTPUT, "Q01", {}, "second");
    CSymbolDlg* d = Open();
    ASSERT_TRUE(d);
    // The header, I01, B001 and two rows named Q01. Row 3 still says "lamp" when row 4 gets
    // "valve".
    ASSERT_EQ(d->m_Grid.GetRows(), 5);
    EXPECT_EQ(d->m_Grid.GetTextMatrix(4, 0), "Q01");
    DoubleClickCell(*d, 4, 1);
    TypeSymbol(*d, "valve");
    EXPECT_TRUE(vlm::ClickDlgButton(d, IDOK));
    // Both rows name Q01; the last row's symbol wins for both blocks.
    int named = 0;
    // Walks the list by index because the name is shared and a lookup by name gives one block. The
    // count afterwards proves that both were really compared.
    for (int i = 0; i < view->Diagram().m_BlockList.GetCount(); ++i) {
        if (view->Diagram().m_BlockList.GetAt(i)->m_strName == "Q01") {
            ++named;
            EXPECT_EQ(view->Diagram().m_BlockList.GetAt(i)->m_strLabel, "valve");
        }
    }
    EXPECT_EQ(named, 2);
}

TEST_F(SymbolDlgTest, ClosingWithChangesAsksWhetherToApply)
{
    // The order matters: the cancel case leaves the window up, so the next Open() runs the command
    // while it is still showing.
    struct Case {
        int answer;          // of the question
        bool stillOpen;
        const char* symbol;  // B001's label afterwards
    } cases[] = {{IDCANCEL, true, ""}, {IDNO, false, ""}, {IDYES, false, "motor"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        view->Diagram().GetBlock("B001")->m_strLabel = "";
        CSymbolDlg* d = Open();
        ASSERT_TRUE(d);
        DoubleClickCell(*d, 2, 1);
        TypeSymbol(*d, "motor");
        asked.clear();
        // Must be set before WM_CLOSE, since the question is asked and answered while that message
        // is handled.
        choiceAnswer = c.answer;
        d->SendMessage(WM_CLOSE, 0, 0);
        vlm::PumpMessages(10);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].dialogId, IDD_CHOICE);
        EXPECT_EQ(asked[0].text, "Symbol has changed.\nDo you wish to apply it?");
        EXPECT_EQ(d->IsWindowVisible() != FALSE, c.stillOpen);
        EXPECT_EQ(view->Diagram().GetBlock("B001")->m_strLabel, c.symbol);
    }
    // Without changes the window closes without a question.
    CSymbolDlg* d = Open();
    asked.clear();
    d->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(d->IsWindowVisible());
}

} // namespace
} // namespace dlgtest::symboldlg

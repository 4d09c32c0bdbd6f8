// The truth-table block's property dialog opened from the view: sixteen rows
// of input combinations, outputs edited in place by a click, the table
// packed into one number.
#include "tests/fbd-dialogs/pulseanalog_fixture.h"

#include "fbd/dialogs/bldlg.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>

#include <functional>

namespace dlgtest::bldlg {
namespace {

using D = CBLDlg;

// Tests set the user handler first and then call Edit, which opens the dialog and runs the handler
// on it. Cells are reached in two ways: ClickCell goes through the mouse and the in-place editor,
// while SetItemText on the grid writes a cell directly.
class BlDlgTest : public PulseAnalogDlgTest {
protected:
    // Adds the block to the diagram straight away, without the placement dialog. The result is
    // null if the created block is not a CBL.
    CBL* PlaceTable(const char* name = "B001")
    {
        CItemBase* b = view->Diagram().CreateBlock(BT_BL);
        b->m_strName = name;
        b->m_nX = 200;
        b->m_nY = 200;
        view->Diagram().AddBlockWithPins(b);
        return dynamic_cast<CBL*>(b);
    }
    // The cast is to a reference, so a dialog of another class throws std::bad_cast here instead
    // of giving a null pointer.
    static CGridListCtrl& Grid(CDialog& d) { return dynamic_cast<CBLDlg&>(d).m_gridTable; }
    // A click on a cell of the grid, where the user sees it.
    static void ClickCell(CDialog& d, int row, int col)
    {
        // The user sees the dialog: shown and active, so a click can focus.
        d.GetWidget()->show();
        QApplication::setActiveWindow(d.GetWidget());
        // Lets the showing and activation take effect before the cell's rectangle is asked for.
        vlm::PumpMessages(5);
        CGridListCtrl& grid = Grid(d);
        CRect r;
        // Rows and columns count from zero. If there is no rectangle the assertion leaves this
        // helper without a click, but the calling test goes on.
        ASSERT_TRUE(grid.GetCellRect(row, col, r));
        QWidget* target = grid.GetWidget();
        // In a Qt scroll area the mouse events of the content arrive at the viewport, so the click
        // has to be sent there.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
            target = area->viewport();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(r.CenterPoint().x, r.CenterPoint().y));
        vlm::PumpMessages(5);
    }
    // Finds the editor through the focus, so it gives null when no cell is being edited; call it
    // right after ClickCell.
    static CInPlaceEdit* Editor() { return dynamic_cast<CInPlaceEdit*>(CWnd::GetFocus()); }
};

// The row index is the input combination with input 1 as the lowest bit: 13 is 8 + 4 + 1, so
// columns 1 to 4 read 1, 0, 1, 1. Column 5 is the output, and row r becomes bit r of the packed
// number, so row 15 alone gives 32768.
TEST_F(BlDlgTest, SixteenRowsAndTheLastRowAloneIs32768)
{
    CBL* bl = PlaceTable();
    user = [&](CDialog& d, int) {
        CGridListCtrl& grid = Grid(d);
        EXPECT_EQ(grid.GetItemCount(), 16);
        EXPECT_EQ(grid.GetColumnCount(), 6);
        // Row 13 is inputs 1, 0, 1, 1.
        EXPECT_EQ(grid.GetItemText(13, 1), "1");
        EXPECT_EQ(grid.GetItemText(13, 2), "0");
        EXPECT_EQ(grid.GetItemText(13, 3), "1");
        EXPECT_EQ(grid.GetItemText(13, 4), "1");
        for (int r = 0; r < 16; ++r)
            EXPECT_EQ(grid.GetItemText(r, 5), "0") << r;
        // The hint tells what the user does: a cell of the output column is
        // clicked and 0 or 1 typed into it.
        bool hint = false;
        // Both phrases must stand in the same label; two labels with one phrase each would not
        // count.
        for (QLabel* l : d.GetWidget()->findChildren<QLabel*>())
            hint = hint || (l->text().contains("Output column") && l->text().contains("type 0 or 1"));
        EXPECT_TRUE(hint);
        ClickCell(d, 15, 2); // an input: no editor
        EXPECT_EQ(Editor(), nullptr);
        ClickCell(d, 15, 5);
        CInPlaceEdit* e = Editor();
        EXPECT_NE(e, nullptr);
        // The ASSERT macros of GoogleTest cannot be used in a lambda that returns a value, so a
        // missing editor is reported above and guarded against here.
        if (e) {
            EXPECT_EQ(e->GetLimitText(), 1u);
            QTest::keyClicks(e->GetWidget(), "1");
            // Return closes the editor and puts its text into the cell, which is read next.
            QTest::keyClick(e->GetWidget(), Qt::Key_Return);
        }
        EXPECT_EQ(grid.GetItemText(15, 5), "1");
        return IDOK;
    };
    Edit(bl);
    EXPECT_EQ(bl->m_nTable, 32768);
    EXPECT_TRUE(doc->IsModified());

    // A second opening shows that the packed number is spread over the rows again. Clearing row 15
    // and setting row 0 must then leave bit 0 alone, which is 1.
    user = [&](CDialog& d, int) {
        EXPECT_EQ(Grid(d).GetItemText(15, 5), "1");
        Grid(d).SetItemText(15, 5, "0");
        Grid(d).SetItemText(0, 5, "1");
        return IDOK;
    };
    Edit(bl);
    EXPECT_EQ(bl->m_nTable, 1);
}

// An output cell holds one bit: a key or a paste that would make it anything
// else is refused and the cell keeps its bit; a cell left empty shows 0, the
// bit OK packs.
TEST_F(BlDlgTest, AnOutputCellTakesOnlyABitWhateverIsTypedOrPasted)
{
    // Builds a step that runs later, on the open editor. The clipboard is filled inside that step,
    // so the cases do not overwrite each other's text.
    auto paste = [](const char* text, Qt::Key key, Qt::KeyboardModifier modifier) {
        return [=](QWidget* w) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(w, key, modifier);
        };
    };
    auto keys = [](const char* text) { return [=](QWidget* w) { QTest::keyClicks(w, text); }; };
    // An input method delivers its text in one commit event without key presses, so a check on
    // keys alone would not see it.
    auto inputMethod = [](const char* text) {
        return [=](QWidget* w) {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(w, &commit);
        };
    };
    struct Case {
        const char* name;
        bool bitBefore;
        std::function<void(QWidget*)> type;
        const char* stored;
    };
    // Each case uses the grid row of its own index, so there can be at most sixteen. Refused input
    // keeps bitBefore: "2" over 0 leaves 0. With "10" the 1 is taken and the 0 after it is
    // refused, as the cell would then hold two digits.
    const Case cases[] = {
        {"1 typed", false, keys("1"), "1"},
        {"2 typed", false, keys("2"), "0"},
        {"x, then 1", false, keys("x1"), "1"},
        {"10 typed", true, keys("10"), "1"},
        {"a paste of 5", false, paste("5", Qt::Key_V, Qt::ControlModifier), "0"},
        {"a paste of 10", false, paste("10", Qt::Key_V, Qt::ControlModifier), "0"},
        {"a paste of \" 1 \"", false, paste(" 1 ", Qt::Key_V, Qt::ControlModifier), "1"},
        {"Shift+Insert of 0", true, paste("0", Qt::Key_Insert, Qt::ShiftModifier), "0"},
        {"Shift+Insert of x", true, paste("x", Qt::Key_Insert, Qt::ShiftModifier), "1"},
        {"emptied", true, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Backspace); }, "0"},
        {"Backspace, then 0", true, keys("\b0"), "0"},
        {"an input method's 1", false, inputMethod("1"), "1"},
        {"an input method's 5", true, inputMethod("5"), "1"},
    };
    CBL* bl = PlaceTable();
    int expected = 0;
    user = [&](CDialog& d, int) {
        CGridListCtrl& grid = Grid(d);
        for (int row = 0; row < int(std::size(cases)); ++row) {
            const Case& c = cases[row];
            SCOPED_TRACE(c.name);
            // Sets the starting bit directly, so that the case tests nothing but the input that
            // follows.
            grid.SetItemText(row, 5, c.bitBefore ? "1" : "0");
            ClickCell(d, row, 5);
            CInPlaceEdit* e = Editor();
            EXPECT_NE(e, nullptr);
            if (!e)
                continue;
            c.type(e->GetWidget());
            QTest::keyClick(e->GetWidget(), Qt::Key_Return);
            EXPECT_EQ(grid.GetItemText(row, 5), CString(c.stored));
            // Packs the expected number in the same way as the dialog: a stored "1" in row 3 adds
            // 8. Rows without a case stay 0.
            expected |= (c.stored[0] == '1' ? 1 : 0) << row;
        }
        return IDOK;
    };
    Edit(bl);
    EXPECT_EQ(bl->m_nTable, expected);
}

// The simulation flag is set before the dialog opens and reset after it closes. 0x00F0 sets rows 4
// to 7, so the clicked row 4 is one that holds a 1.
TEST_F(BlDlgTest, WhileSimulatingNoCellOpensButTheLabelChanges)
{
    CBL* bl = PlaceTable();
    bl->m_nTable = 0x00F0;
    view->Diagram().SetSimulating(1);
    user = [&](CDialog& d, int) {
        ClickCell(d, 4, 5);
        EXPECT_EQ(Editor(), nullptr);
        Type(d, IDC_LABEL, "Mixer logic");
        return IDOK;
    };
    Edit(bl);
    view->Diagram().SetSimulating(0);
    EXPECT_EQ(bl->m_nTable, 0x00F0);
    EXPECT_EQ(bl->m_strLabel, "Mixer logic");
}

// The same cell is changed twice, first with Cancel and then with OK. Row 2 is bit 2, so OK gives
// 4, while Cancel must leave the table at 0.
TEST_F(BlDlgTest, PlacementKeepsTheDefaultTableOnCancel)
{
    CItemBase* b = view->Diagram().CreateBlock(BT_BL);
    CString number;
    user = [&](CDialog& d, int) {
        Grid(d).SetItemText(2, 5, "1");
        return IDCANCEL;
    };
    EXPECT_EQ(view->RunPlacementDialog(b, number), IDCANCEL);
    EXPECT_EQ(dynamic_cast<CBL*>(b)->m_nTable, 0);
    user = [&](CDialog& d, int) {
        Grid(d).SetItemText(2, 5, "1");
        return IDOK;
    };
    EXPECT_EQ(view->RunPlacementDialog(b, number), IDOK);
    EXPECT_EQ(dynamic_cast<CBL*>(b)->m_nTable, 4);
    // This block was never added to the diagram, so the test deletes it itself, after the diagram
    // has been told to let go of it.
    view->Diagram().ForgetPlacingBlock();
    delete b;
}

// 0x8001 sets the first and the last row, so both ends of the output column show a 1 in the
// picture.
TEST_F(BlDlgTest, Screenshot)
{
    CBL* bl = PlaceTable();
    bl->m_nTable = 0x8001;
    bl->m_strLabel = "Door interlock";
    user = [&](CDialog& d, int) {
        Shoot(d, "bl", {"Door interlock"});
        return IDCANCEL;
    };
    Edit(bl);
}

} // namespace
} // namespace dlgtest::bldlg

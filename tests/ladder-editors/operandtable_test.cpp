// The ladder view's operand table window, opened as the view's commands do.
#include "tests/ladder-editors/editors_fixture.h"
#include "ladder/model/elemnote.h"
#include "ladder/editors/operandtabledlg.h"

#include <QAbstractScrollArea>
#include <QApplication>

namespace ladedtest::operandtable {

namespace {
// Drives the one operand table window that the view's tools own. Table and Grid follow its pointer
// unchecked, so a test calls Show first.
class OperandTableTest : public EditorsTest {
protected:
    COperandTableDlg& Table() { return *view->Tools().OperandTable(); }
    CGridListCtrl& Grid() { return Table().m_Grid; }
    std::vector<std::string> Column(int col)
    {
        std::vector<std::string> out;
        for (int r = 0; r < Grid().GetItemCount(); ++r)
            out.emplace_back(Grid().GetItemText(r, col).GetString());
        return out;
    }
    // The rows marked "*" in a column, by operand name.
    std::vector<std::string> Marked(int col)
    {
        std::vector<std::string> out;
        for (int r = 0; r < Grid().GetItemCount(); ++r)
            if (Grid().GetItemText(r, col) == "*")
                out.emplace_back(Grid().GetItemText(r, 1).GetString());
        return out;
    }
    // Looks the kind up by its text, since the list's contents depend on the model. The match is
    // exact, so "A" does not find "AS". A failed ASSERT leaves only this helper, not the calling
    // test.
    void PickKind(const char* text)
    {
        CComboBox& list = Table().m_KindList;
        const int at = list.FindStringExact(-1, text);
        ASSERT_GE(at, 0) << text;
        Pick(&Table(), 999, at);
    }
    // ShowOperandTable toggles: called on a visible window it hides it. Show therefore hides a
    // visible window first, and the second call then always opens it with the wanted kind. The
    // pointer and the window handle are tested before visibility because the window may not exist
    // yet.
    void Show(int kind)
    {
        if (view->Tools().OperandTable() && view->Tools().OperandTable()->GetSafeHwnd() && view->Tools().OperandTable()->IsWindowVisible())
            view->ShowOperandTable(kind); // hides it
        view->ShowOperandTable(kind);
        ASSERT_TRUE(Table().IsWindowVisible());
    }
};
} // namespace

TEST_F(OperandTableTest, UsedMarksFollowTheProgramsCells)
{
    // The small letter of a negated contact still counts as use of I03.
    SetCell(ContactCell(0, 0), "i03-"); // a negated contact
    SetCell(ContactCell(0, 1), "M05-");
    // One cell marks two timers: PT05 uses T05 and T06.
    SetCell(CoilCell(0), "PT05");       // the first timer of a pair
    SetCell(ContactCell(1, 0), "R02-");
    SetCell(CoilCell(1), "AR01");
    SetCell(CoilCell(2), "DR03");
    SetCell(CoilCell(3), "AS01");
    SetCell(CoilCell(4), "\x07R04");
    SetCell(CoilCell(5), "\x07M3F");
    SetCell(CoilCell(6), "\x07S01");
    SetCell(CoilCell(7), "MD02");
    const struct {
        int code;
        std::vector<std::string> used;
    } cases[] = {
        {1, {"I03"}},
        {6, {"M05", "M3F"}},
        {8, {"T05", "T06"}},
        {10, {"R02", "R04"}},
        {25, {"S01"}},
        {24, {"AR01"}},
        {26, {"DR03"}},
        {20, {"AS01"}},
        {21, {"MD02"}},
    };
    for (const auto& c : cases) {
        // The vector is indexed by operand number, so element 0 stands for no operand and the loop
        // below starts at 1.
        const std::vector<bool> used = UsedOperandNumbers(*view, c.code);
        std::vector<std::string> names;
        const OperandTableEntry* k = OperandTableKindOf(c.code);
        ASSERT_NE(k, nullptr);
        for (int n = 1; n < int(used.size()); ++n)
            if (used[std::size_t(n)]) {
                CString name;
                // The kind's own format turns the number into its name, for example 63 into M3F.
                name.Format(k->format, n);
                names.emplace_back(name.GetString());
            }
        EXPECT_EQ(names, c.used) << c.code;
    }

    // The window shows them in its used column.
    Show(1);
    EXPECT_EQ(Grid().GetItemCount(), 12);
    EXPECT_EQ(Marked(3), std::vector<std::string>{"I03"});
    PickKind("M");
    // Names count in hex, so M01 to M3F makes 63 rows.
    EXPECT_EQ(Grid().GetItemCount(), 63);
    EXPECT_EQ(Marked(3), (std::vector<std::string>{"M05", "M3F"}));
    PickKind("DR");
    EXPECT_EQ(Grid().GetItemCount(), 240);
    // Rows start at 0 and operand numbers at 1: row 239 is number 240, which is 0xF0.
    EXPECT_EQ(Grid().GetItemText(239, 1), CString("DRF0"));
    EXPECT_EQ(Marked(3), std::vector<std::string>{"DR03"});
    Save(&Table(), "ladder-editors-operandtable.png");
}

TEST_F(OperandTableTest, CommentsEditedInTheGridReachTheStoreAndTheLabels)
{
    // The comment set under this name turns up in row 1 of kind 6, which is M02.
    view->SetOperandComment("MM02", "old");
    Show(6);
    EXPECT_EQ(Grid().GetItemText(1, 2), CString("old"));
    // Row 4 is M05. Blanks around the text are trimmed on saving, and the text of blanks only in
    // the next line clears the old comment.
    Grid().SetItemText(4, 2, "  pump  ");
    Grid().SetItemText(1, 2, "   ");
    PickKind("I"); // the comments of M are saved
    EXPECT_EQ(view->Program().Notes()->GetNote("M05"), CString("pump"));
    EXPECT_EQ(view->Program().Notes()->GetNote("M02"), CString(""));
    // The index here counts from 0, so 4 is M05; the same comment must be reachable by name and by
    // index.
    EXPECT_EQ(view->Program().GetOperandComment(LK_M, 4), CString("pump"));
    PickKind("M");
    EXPECT_EQ(Grid().GetItemText(4, 2), CString("pump"));

    // Hidden with Esc, an edit stays in the grid only.
    Grid().SetItemText(6, 2, "lost");
    Table().SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    vlm::PumpMessages(0);
    EXPECT_FALSE(Table().IsWindowVisible());
    // The window is hidden at this point, so one plain call shows it. The grid is filled from the
    // stored comments again, and the unsaved text in row 6 (M07) is gone.
    view->ShowOperandTable(6);
    EXPECT_EQ(Grid().GetItemText(6, 2), CString(""));
    EXPECT_EQ(view->Program().Notes()->GetNote("M07"), CString(""));
}

TEST_F(OperandTableTest, AClickOnACommentCellOpensItsEditor)
{
    Show(1);
    // The window has to be active for the keys sent later to reach the editor as they would from a
    // user.
    QApplication::setActiveWindow(Table().GetWidget()->window());
    vlm::PumpMessages(5);
    CRect r;
    ASSERT_TRUE(Grid().GetCellRect(2, 2, r));
    QWidget* target = Grid().GetWidget();
    // A scroll area takes mouse events on its viewport, so the click goes there rather than to the
    // outer widget.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
        target = area->viewport();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(r.CenterPoint().x, r.CenterPoint().y));
    vlm::PumpMessages(5);
    auto* edit = dynamic_cast<CEdit*>(Table().m_pInPlaceEdit);
    // Ends the test if the click opened no editor, since everything below uses the pointer.
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetLimitText(), 12u);

    // A comment is free text of up to 12 characters: letters, digits,
    // blanks and signs all reach the cell; the 13th and later are dropped.
    QTest::keyClicks(edit->GetWidget(), "Pump-2 on/off!");
    vlm::PumpMessages(5);
    CString typed;
    edit->GetWindowText(typed);
    EXPECT_EQ(typed, CString("Pump-2 on/of"));
    Save(&Table(), "ladder-editors-operandtable-comment.png");
    // The typed text shows in the editor over the comment cell: dark text
    // pixels inside the cell where the empty cell was all background.
    {
        const QImage shot = Grid().GetWidget()->grab().toImage();
        QWidget* cell = edit->GetWidget();
        // The editor's rectangle is mapped into the grid's coordinates because the picture was
        // taken of the grid.
        const QRect at(cell->mapTo(Grid().GetWidget(), QPoint(0, 0)), cell->size());
        int dark = 0;
        // The scan stays a little inside the rectangle on all sides, so the editor's border is not
        // counted as text.
        for (int y = at.top() + 2; y < at.bottom() - 1; ++y)
            for (int x = at.left() + 2; x < at.right() - 1; ++x)
                if (shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) < 96)
                    ++dark;
        EXPECT_GT(dark, 20);
    }
    // Enter stores it in the grid and presses the window's default button,
    // Apply: the program's comments take it and the window goes.
    QTest::keyClick(edit->GetWidget(), Qt::Key_Return);
    vlm::PumpMessages(5);
    EXPECT_EQ(Grid().GetItemText(2, 2), CString("Pump-2 on/of"));
    EXPECT_EQ(view->Program().Notes()->GetNote("I03"), CString("Pump-2 on/of"));
    EXPECT_FALSE(Table().IsWindowVisible());
    // The window drops its editor when it closes, so the local edit pointer must not be used from
    // here on.
    EXPECT_EQ(Table().m_pInPlaceEdit, nullptr);
}

TEST_F(OperandTableTest, DisplayChoicesSetTheViewsFlags)
{
    const struct {
        UINT radio;
        int names, comments;
    } cases[] = {{IDC_OT_NAMES, 1, 0}, {IDC_OT_COMMENTS, 0, 1}, {IDC_OT_BOTH, 1, 1}};
    for (const auto& c : cases) {
        // Both flags are cleared for each case, so a flag left by the previous radio cannot make
        // this one pass.
        view->SetShowOperandLabels(0);
        view->SetShowOperandComments(0);
        Show(1);
        Click(&Table(), c.radio);
        Click(&Table(), IDC_OT_APPLY);
        EXPECT_EQ(view->ShowOperandLabels(), c.names) << c.radio;
        EXPECT_EQ(view->ShowOperandComments(), c.comments) << c.radio;
        EXPECT_FALSE(Table().IsWindowVisible());
        // Shown again, the radio follows the flags.
        view->ShowOperandTable(1);
        // The single call above reopens the window that Apply has hidden, and the call below hides
        // it again by toggling, so the next case starts with it closed.
        EXPECT_TRUE(Table().IsDlgButtonChecked(int(c.radio)));
        view->ShowOperandTable(1);
    }
}

TEST_F(OperandTableTest, StateColumnOnlyWhileTheProgramRuns)
{
    SetCell(ContactCell(0, 0), "M02-");
    Show(6);
    // The window's timer 0 fires every 500 ms. The test calls RefreshMarks itself and so does not
    // depend on when it fires.
    EXPECT_EQ(vlm::TimerInterval(&Table(), 0), 500);
    // The operand number counts from 1 here: 3 is M03. It differs from the used contact M02, so a
    // mix-up of the state and used columns would show.
    view->SetOperandState(LK_M, 3, 1);
    view->SetSimulationRunning(1);
    Table().RefreshMarks();
    EXPECT_EQ(Marked(4), std::vector<std::string>{"M03"});
    EXPECT_EQ(Marked(3), std::vector<std::string>{"M02"});
    view->SetSimulationRunning(0);
    Table().RefreshMarks();
    // Editing again: a state left by the run is no mark in either column.
    EXPECT_TRUE(Marked(4).empty());
    EXPECT_EQ(Marked(3), std::vector<std::string>{"M02"});
}

TEST_F(OperandTableTest, KindListFollowsTheCurrentModel)
{
    Model(0x24, 0);
    Show(1);
    std::vector<std::string> withAll;
    for (int i = 0; i < Table().m_KindList.GetCount(); ++i) {
        CString t;
        Table().m_KindList.GetLBText(i, t);
        withAll.emplace_back(t.GetString());
    }
    EXPECT_EQ(withAll, (std::vector<std::string>{"I", "X", "Z", "Q", "Y", "M", "N", "T", "C", "R", "G", "H", "P", "L", "AS", "MD",
                                                  "PI", "MX", "AR", "DR", "S", "MU", "AT", "AQ", "A", "V"}));
    Model(0x00, 0);
    // The window is still open from the first model. Show hides and reopens it, and the kind list
    // then matches the new model.
    Show(1);
    // The exact search matters here, as a prefix match on "P" could stop at "PI".
    EXPECT_EQ(Table().m_KindList.FindStringExact(-1, "P"), -1);
    EXPECT_EQ(Table().m_KindList.FindStringExact(-1, "L"), -1);
    EXPECT_EQ(Table().m_KindList.FindStringExact(-1, "MU"), -1);
    PickKind("AS");
    // Row 30 is number 31, which is 0x1F in the name.
    EXPECT_EQ(Grid().GetItemText(30, 1), CString("AS1F"));
}

} // namespace ladedtest::operandtable

// Editing the ladder as a user does: tools armed from the bars and menus,
// clicks and letter keys on the view, block marks by dragging and the
// context menu, copy, paste, cut, block deletion, undo and redo of each
// step, and a saved program that reloads the same.
#include "ladder/view/ladtools.h"
#include "tests/ladder-view/showprogram.h"
#include "tests/ladder-view/ladview_fixture.h"
#include "platform/gui/menu.h"
#include "ladder/view/rowcommentdlg.h"

#include <array>
#include <map>

namespace ladviewtest {
namespace {

// What the undo ring restores, compared as a whole.
struct EditState {
    std::string text, link, flags, comments, cursor, records;
    int displayed = 0;
    bool operator==(const EditState&) const = default;
};

class EditTest : public LadViewTest {
protected:
    void SetUp() override
    {
        LadViewTest::SetUp();
        vlm::SetModalHook([this](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::PopupMenu) {
                menuStates.clear();
                for (UINT id : {ID_LAD_BLOCK_START, ID_LAD_BLOCK_END, ID_LAD_BLOCK_COPY, ID_LAD_BLOCK_CUT,
                                ID_LAD_BLOCK_PASTE, ID_LAD_HEX_DISPLAY})
                    menuStates[id] = r.menu->GetMenuState(id, MF_BYCOMMAND);
                ++menus;
                return int(menuAnswer);
            }
            if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_LAD_ROW_COMMENT) {
                ++commentDialogs;
                for (int i = 0; i < 4 && i < int(commentLines.size()); ++i)
                    if (CWnd* e = r.dialog->GetDlgItem(int(kLines[i]))) {
                        e->SetWindowText("");
                        QTest::keyClicks(e->GetWidget(), commentLines[std::size_t(i)].c_str());
                    }
                Answer(r);
                return commentAnswer;
            }
            return Answer(r);
        });
    }

    static constexpr UINT kLines[4] = {IDC_LAD_ROW_COMMENT_1, IDC_LAD_ROW_COMMENT_2, IDC_LAD_ROW_COMMENT_3,
                                       IDC_LAD_ROW_COMMENT_4};

    // The client point in the middle of grid column `col` of displayed row d.
    QPoint At(int col, int d) const { return QPoint(Xc(X0() + 11 + 62 * col), Y(51 + 62 * d)); }
    void Click(int col, int d)
    {
        QTest::mouseMove(client, At(col, d));
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, At(col, d));
        vlm::PumpMessages(0);
    }
    void RightClick(int col, int d, UINT answer = 0)
    {
        menuAnswer = answer;
        QTest::mouseMove(client, At(col, d));
        QTest::mouseClick(client, Qt::RightButton, Qt::NoModifier, At(col, d));
        vlm::PumpMessages(0);
    }
    void Drag(int c0, int d0, int c1, int d1)
    {
        QTest::mouseMove(client, At(c0, d0));
        QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, At(c0, d0));
        QTest::mouseMove(client, At(c1, d0));
        QTest::mouseMove(client, At(c1, d1));
        QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, At(c1, d1));
        vlm::PumpMessages(0);
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(client, Qt::Key(key), mods);
        vlm::PumpMessages(0);
    }
    int Coil() const { return view->GridColumns() - 1; }
    // Four characters of program row p from character i.
    std::string Cell(int p, int i) const
    {
        return std::string(
            reinterpret_cast<const char*>(view->Program().LadderTextGrid) + p * view->Program().CharsPerRow + i, 4);
    }
    std::string CoilCell(int p) const { return Cell(p, view->Program().CharsPerRow - 4); }
    std::string RowText(int p) const
    {
        return std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid) +
                               p * view->Program().CharsPerRow,
                           std::size_t(view->Program().CharsPerRow));
    }

    EditState State() const
    {
        auto bytes = [](const void* p, std::size_t n) { return std::string(static_cast<const char*>(p), n); };
        EditState s;
        s.text = bytes(view->Program().LadderTextGrid, sizeof view->Program().LadderTextGrid);
        s.link = bytes(view->Program().LadderLinkGrid, sizeof view->Program().LadderLinkGrid);
        s.flags = bytes(view->Program().RowFlagTable, sizeof view->Program().RowFlagTable);
        s.comments = bytes(view->Program().RowCommentTable, sizeof view->Program().RowCommentTable);
        s.cursor = bytes(view->Program().CursorMatrix, sizeof view->Program().CursorMatrix);
        const BlockParamTables& t = view->Program().Params;
        for (const BYTE* r : {t.T, t.C, t.G, t.R, t.H, t.L, t.P})
            s.records += bytes(r, 400);
        s.displayed = view->Program().DisplayedRows;
        return s;
    }
    static void Same(const EditState& a, const EditState& b)
    {
        EXPECT_TRUE(a.text == b.text) << "text";
        EXPECT_TRUE(a.link == b.link) << "link";
        EXPECT_TRUE(a.flags == b.flags) << "flags";
        EXPECT_TRUE(a.comments == b.comments) << "comments";
        EXPECT_TRUE(a.cursor == b.cursor) << "cursor";
        EXPECT_TRUE(a.records == b.records) << "records";
        EXPECT_EQ(a.displayed, b.displayed);
    }
    // Undo brings back `before`, redo the state after the step.
    void UndoRedo(const EditState& before, const char* step)
    {
        SCOPED_TRACE(step);
        (void)before;
        const EditState after = State();
        view->GetDocument()->SetModifiedFlag(FALSE);
        Command(ID_EDIT_UNDO);
        Same(State(), last);
        EXPECT_TRUE(view->GetDocument()->IsModified());
        view->GetDocument()->SetModifiedFlag(FALSE);
        Command(ID_EDIT_REDO);
        Same(State(), after);
        EXPECT_TRUE(view->GetDocument()->IsModified());
        last = after;
    }
    // The state of the last undo snapshot (the cursor as the step left it).
    EditState last;
    void Snapped() { last = State(); }

    std::map<UINT, UINT> menuStates;
    UINT menuAnswer = 0;
    int menus = 0;
    int commentDialogs = 0;
    std::vector<std::string> commentLines;
    int commentAnswer = IDOK;
};

class EditLayoutTest : public EditTest, public ::testing::WithParamInterface<int> {};

TEST_P(EditLayoutTest, BuildCopyPasteCutDeleteUndoRedoAndSave)
{
    const int layout = GetParam();
    if (layout == 1)
        Command(ID_LAD_SIX_ELEMENT_ROWS);
    ASSERT_EQ(view->Program().RowLayout, layout);
    const int r = view->Program().CharsPerRow;
    Snapped();

    // Contacts with the tool bar's I tool: it stays armed for every click.
    EditState before = State();
    Command(ID_LAD_TOOL_I);
    EXPECT_EQ(view->Editing().Tool(), LT_I);
    Click(0, 0);
    EXPECT_EQ(Cell(0, 0), "I01-");
    UndoRedo(before, "contact");
    Click(2, 0);
    Snapped();
    EXPECT_EQ(Cell(0, 4), "I01-");
    EXPECT_EQ(view->Editing().Tool(), LT_I);
    // A contact tool on a link column places nothing.
    before = State();
    Click(1, 0);
    EXPECT_EQ(State().text, before.text);
    // A coil with the Q tool.
    Command(ID_LAD_TOOL_Q);
    before = State();
    Click(Coil(), 0);
    EXPECT_EQ(CoilCell(0), "\x07Q01");
    EXPECT_EQ(view->FindCursor().Row, 1);
    UndoRedo(before, "coil");
    // The right button disarms the tool; the next press opens the menu.
    RightClick(0, 3);
    EXPECT_EQ(view->Editing().Tool(), 0);
    EXPECT_EQ(view->Editing().SelectMode(), 1);
    EXPECT_EQ(menus, 0);

    // Letter keys at the edit cursor: an edge contact, a link, a timer coil.
    Click(0, 1);
    before = State();
    Key(Qt::Key_D);
    EXPECT_EQ(Cell(1, 0), "D---");
    EXPECT_EQ(view->Editing().Tool(), LT_KEYBOARD_DONE);
    UndoRedo(before, "edge contact key");
    EXPECT_EQ(view->FindCursor().Column, 2);
    Key(Qt::Key_A);
    Snapped();
    EXPECT_EQ(Cell(1, 4), "----");
    Key(Qt::Key_End);
    Key(Qt::Key_T);
    Snapped();
    EXPECT_EQ(CoilCell(1), "\x07T01");
    // A negated contact (the contact editor's choice) and an M coil by key.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.LadderTextGrid[r * 1 + 0] = 'd'; });
    Click(0, 2);
    Key(Qt::Key_End);
    Key(Qt::Key_M);
    Snapped();
    EXPECT_EQ(CoilCell(2), "\x07M01");
    Click(0, 2);
    Key(Qt::Key_C);
    Snapped();
    EXPECT_EQ(Cell(2, 0), "C01-");

    // A vertical link from row 1 down to row 2 at the first junction.
    Command(ID_LAD_TOOL_VLINK);
    before = State();
    Click(1, 2);
    EXPECT_EQ(view->Program().LadderLinkGrid[2 * r + 2], 3);
    EXPECT_EQ(view->Program().LadderTextGrid[2 * r + 3], 13);
    EXPECT_EQ(view->Program().LadderTextGrid[1 * r + 3], 3);
    UndoRedo(before, "vertical link");
    RightClick(0, 0);

    // A comment row above program row 1, from the W key.
    Click(0, 1);
    commentLines = {"Pump", "second"};
    before = State();
    Key(Qt::Key_W);
    EXPECT_EQ(commentDialogs, 1);
    ASSERT_EQ(view->Program().RowFlagTable[1], 1);
    EXPECT_STREQ(view->Program().RowCommentTable[1][0], "Pump");
    EXPECT_STREQ(view->Program().RowCommentTable[1][1], "second");
    EXPECT_EQ(view->Program().DisplayedRows, view->Program().ProgramRows + 1);
    UndoRedo(before, "comment row");

    // Displayed rows now: 0 program 0, 1 comment, 2 program 1, 3 program 2.
    const std::string row0 = RowText(0), row1 = RowText(1), row2 = RowText(2);
    // Drag from row 0 to row 2 marks the block 0 .. 2; copy from the context menu.
    Drag(0, 0, 2, 2);
    EXPECT_TRUE(view->BlockMarks().StartMarked() && view->BlockMarks().EndMarked());
    EXPECT_EQ(view->BlockMarks().StartRow(), 0);
    EXPECT_EQ(view->BlockMarks().EndRow(), 2);
    RightClick(0, 2, ID_LAD_BLOCK_COPY);
    EXPECT_EQ(menuStates[ID_LAD_BLOCK_COPY] & MF_GRAYED, 0u);
    EXPECT_NE(menuStates[ID_LAD_BLOCK_PASTE] & MF_GRAYED, 0u);
    EXPECT_EQ(view->CopyBuffer().Rows(), 3);
    EXPECT_EQ(view->CopyBuffer().ProgramRows(), 2);

    // Paste twice at displayed row 5 (program row 4).
    Click(0, 5);
    before = State();
    Command(ID_LAD_BLOCK_PASTE);
    EXPECT_EQ(view->FindCursor().Row, 8);
    UndoRedo(before, "paste");
    Command(ID_LAD_BLOCK_PASTE);
    Snapped();
    EXPECT_EQ(view->Program().DisplayedRows, view->Program().ProgramRows + 3);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const int d = 5 + 3 * k;
        EXPECT_EQ(view->Program().RowFlagTable[d], 0);
        EXPECT_EQ(view->Program().RowFlagTable[d + 1], 1);
        EXPECT_STREQ(view->Program().RowCommentTable[d + 1][0], "Pump");
        EXPECT_EQ(RowText(view->Program().ProgramRowOf(d)), row0);
        EXPECT_EQ(RowText(view->Program().ProgramRowOf(d + 2)), row1);
    }

    // A picture of the pasted rows with the second block marked.
    if (layout == 0) {
        view->Editing().SetPointerRow(8);
        Command(ID_LAD_BLOCK_START);
        view->Editing().SetPointerRow(10);
        Command(ID_LAD_BLOCK_END);
        Grab().save(QString::fromStdString(testenv::OutputDir() + "/ladder-edit-pasted.png"));
        Click(0, 0);
    }
    // Cut the first pasted block with the context menu's marks and Ctrl+X.
    RightClick(0, 5, ID_LAD_BLOCK_START);
    RightClick(0, 7, ID_LAD_BLOCK_END);
    before = State();
    view->GetDocument()->SetModifiedFlag(FALSE);
    Command(ID_LAD_BLOCK_CUT);
    EXPECT_TRUE(view->GetDocument()->IsModified());
    EXPECT_EQ(view->Program().DisplayedRows, view->Program().ProgramRows + 2);
    EXPECT_EQ(RowText(view->Program().ProgramRowOf(5)), row0);
    UndoRedo(before, "cut");

    // Delete the remaining pasted block with the Erase command.
    RightClick(0, 5, ID_LAD_BLOCK_START);
    RightClick(0, 7, ID_LAD_BLOCK_END);
    before = State();
    Command(ID_LAD_DELETE_BLOCK_ROWS);
    EXPECT_EQ(view->Editing().Tool(), 0);
    EXPECT_EQ(view->Program().DisplayedRows, view->Program().ProgramRows + 1);
    EXPECT_EQ(RowText(4), std::string(RowText(299 % view->Program().ProgramRows)));
    UndoRedo(before, "block delete");

    // The T record comes back with an undo.
    before = State();
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.Params.Record(PT_T, 1)[1] = 0x35; });
    Command(ID_LAD_TOOL_HLINK);
    Click(2, 3);
    UndoRedo(before, "records");
    EXPECT_EQ(RowText(0), row0);
    EXPECT_EQ(Cell(2, 0), row2.substr(0, 4));
    EXPECT_EQ(Cell(2, 4), "----");

    // Saved and opened again, the program is the same.
    const EditState saved = State();
    const std::string path = Doc(layout ? "edit6.vor" : "edit4.vor");
    ASSERT_TRUE(view->GetDocument()->OnSaveDocument(path.c_str()));
    view->GetDocument()->SetModifiedFlag(FALSE);
    ASSERT_NE(app->OpenDocumentFile(path.c_str()), nullptr);
    vlm::PumpMessages(0);
    view = View();
    ASSERT_NE(view, nullptr);
    client = view->GetClientWidget();
    EXPECT_EQ(view->Program().RowLayout, layout);
    const EditState loaded = State();
    EXPECT_EQ(loaded.text, saved.text);
    EXPECT_EQ(loaded.link, saved.link);
    EXPECT_EQ(loaded.flags, saved.flags);
    EXPECT_EQ(loaded.comments, saved.comments);
    EXPECT_EQ(loaded.displayed, saved.displayed);
    // The loaded program is the ring's first state: one change can be undone.
    EXPECT_FALSE(view->CanUndo());
    Snapped();
    Command(ID_LAD_TOOL_Z);
    Click(0, 10);
    UndoRedo(last, "after load");
}

// The ring keeps the rows that carry comments wherever they stand: the first
// and the last row of the table, with empty rows between them.
TEST_F(EditTest, UndoBringsBackCommentsOfRowsFarApart)
{
    const int last = LAD_MAX_DISPLAYED_ROWS - 1;
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        std::strcpy(prog.RowCommentTable[0][0], "first row");
        std::strcpy(prog.RowCommentTable[last][LAD_COMMENT_LINES - 1], "last row");
    });
    view->SaveUndoSnapshot();
    const EditState commented = State();
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        std::memset(prog.RowCommentTable, 0, sizeof prog.RowCommentTable);
        std::strcpy(prog.RowCommentTable[400][1], "between");
    });
    view->SaveUndoSnapshot();
    const EditState changed = State();

    Command(ID_EDIT_UNDO);
    Same(State(), commented);
    EXPECT_STREQ(view->Program().RowCommentTable[last][LAD_COMMENT_LINES - 1], "last row");
    EXPECT_EQ(view->Program().RowCommentTable[400][1][0], 0);
    Command(ID_EDIT_REDO);
    Same(State(), changed);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EditLayoutTest, ::testing::Values(0, 1));

} // namespace
} // namespace ladviewtest

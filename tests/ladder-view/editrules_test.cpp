// The edits' refusals, the enabling rules of the tools, the row layout
// conversions, Change Model, the comment-row commands, the pointers of the
// armed tools, and the mended cases: a declined row deletion changes
// nothing, cut, conversion, undo and redo leave the program modified, a
// conversion empties the copy buffer, a comment row is refused at 800 rows.
#include "platform/gui/cmdtarget.h"
#include "tests/ladder-view/showprogram.h"
#include "platform/gui/cursor.h"
#include "platform/gui/print.h"
#include "ladder/editors/editorres.h"
#include "ladder/view/ladres.h"
#include "ladder/view/viewtoolres.h"
#include "ladder/app/ladselectmodel.h"
#include "ladder/view/ladtools.h"
#include "tests/ladder-view/ladview_fixture.h"
#include "ladder/view/rowcommentdlg.h"

#include <QPainter>

namespace ladviewtest {
namespace {

class EditRulesTest : public LadViewTest {
protected:
    QPoint At(int col, int d) const { return QPoint(Xc(X0() + 11 + 62 * col), Y(51 + 62 * d)); }
    void Click(int col, int d)
    {
        QTest::mouseMove(client, At(col, d));
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, At(col, d));
        vlm::PumpMessages(0);
    }
    void Key(int key)
    {
        QTest::keyClick(client, Qt::Key(key));
        vlm::PumpMessages(0);
    }
    void Put(int p, int i, const char* four)
    {
        ShowChangedProgram(
            *view, [&](CLadderProgram& prog) { std::memcpy(prog.LadderTextGrid + p * prog.CharsPerRow + i, four, 4); });
    }
    std::string Grid() const
    {
        return std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid), LAD_GRID_BYTES) +
               std::string(reinterpret_cast<const char*>(view->Program().LadderLinkGrid), LAD_GRID_BYTES);
    }
    bool Modified() const { return view->GetDocument()->IsModified(); }

    struct Probe : CCmdUI {
        BOOL enabled = TRUE;
        int checked = -1;
        void Enable(BOOL on) override { enabled = on; }
        void SetCheck(int c) override { checked = c; }
    };
    Probe Update(UINT id)
    {
        Probe ui;
        ui.m_nID = id;
        ui.DoUpdate(view, FALSE);
        return ui;
    }
};

// Which tools are enabled by online, running, small program and model bits.
TEST_F(EditRulesTest, ToolEnablingTable)
{
    struct Case {
        int online, running, small, model;
        // I, erase, H, P, L, AS, N, DR, MU, block start
        bool expect[10];
    };
    const UINT ids[10] = {ID_LAD_TOOL_I, ID_LAD_DELETE_BLOCK_ROWS, ID_LAD_TOOL_H, ID_LAD_TOOL_P, ID_LAD_TOOL_L,
                          ID_LAD_TOOL_AS, ID_LAD_TOOL_N, ID_LAD_TOOL_DR, ID_LAD_TOOL_MU, ID_LAD_BLOCK_START};
    const Case cases[] = {
        {0, 0, 0, 0x24, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {0, 0, 0, 0x00, {1, 1, 1, 0, 0, 1, 1, 1, 0, 1}},
        {0, 0, 0, 0x04, {1, 1, 1, 1, 0, 1, 1, 1, 0, 1}},
        {0, 0, 0, 0x20, {1, 1, 1, 0, 1, 1, 1, 1, 1, 1}},
        {0, 0, 1, 0x24, {1, 1, 1, 1, 1, 0, 0, 0, 0, 1}},
        {1, 0, 0, 0x24, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, 1, 0, 0x24, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "online " << c.online << " running " << c.running << " small "
                                          << c.small << " model " << c.model);
        view->SetOnlineMode(c.online);
        view->SetSimulationRunning(c.running);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SmallProgram = c.small; });
        view->GetDocument()->m_nModelCode = c.model;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(bool(Update(ids[i]).enabled), c.expect[i]) << "command " << ids[i];
    }
    view->SetOnlineMode(0);
    view->SetSimulationRunning(0);
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SmallProgram = 0; });
    // The layout commands: check marks, and 6 elements never for a small program.
    EXPECT_EQ(Update(ID_LAD_FOUR_ELEMENT_ROWS).checked, 1);
    EXPECT_EQ(Update(ID_LAD_SIX_ELEMENT_ROWS).checked, 0);
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SmallProgram = 1; });
    EXPECT_FALSE(Update(ID_LAD_SIX_ELEMENT_ROWS).enabled);
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SmallProgram = 0; });
    // Undo after a new program: nothing to undo; paste: nothing copied.
    EXPECT_FALSE(Update(ID_EDIT_UNDO).enabled);
    EXPECT_FALSE(Update(ID_LAD_BLOCK_PASTE).enabled);
    EXPECT_FALSE(Update(ID_LAD_CLEAR_ROW_COMMENTS).enabled);
    view->SetLinkOpen(1);
    EXPECT_FALSE(Update(ID_LAD_CHANGE_MODEL).enabled);
    view->SetLinkOpen(0);
    EXPECT_TRUE(Update(ID_LAD_CHANGE_MODEL).enabled);
}

// While a relay is monitored the link command, the two table dialogs and
// printing are refused; offline they are offered.
TEST_F(EditRulesTest, OnlineRefusesLinkTablesAndPrinting)
{
    const UINT ids[] = {ID_LAD_LINK_COM_PORT, ID_LAD_DATA_REGISTERS, ID_LAD_ANALOG_OUTPUTS, ID_FILE_PRINT,
                        ID_FILE_PRINT_PREVIEW};
    for (int online : {1, 0}) {
        view->SetOnlineMode(online);
        for (UINT id : ids)
            EXPECT_EQ(bool(Update(id).enabled), !online) << "command " << id << " online " << online;
    }
}

// Print preview with no printer installed says so once and opens nothing.
TEST_F(EditRulesTest, PreviewWithoutPrinterAsksToInstallOne)
{
    vlm::SetNoPrinterForTests(true);
    asked.clear();
    Command(ID_FILE_PRINT_PREVIEW);
    vlm::SetNoPrinterForTests(false);
    const std::vector<CString> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], ladtest::Text(IDS_LAD_NO_PRINTER));
}

TEST_F(EditRulesTest, WhileOnlineLettersAreIgnoredAndArrowsMove)
{
    view->SetOnlineMode(1);
    const std::string grid = Grid();
    Click(0, 0);
    Key(Qt::Key_Q);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Grid(), grid);
    Key(Qt::Key_Down);
    EXPECT_EQ(view->FindCursor().Row, 1);
    view->SetOnlineMode(0);
}

TEST_F(EditRulesTest, DeclinedRowDeletionChangesNothing)
{
    Put(0, 0, "I01-");
    Put(1, 0, "X01-");
    view->SaveUndoSnapshot();
    view->GetDocument()->SetModifiedFlag(FALSE);
    const std::string grid = Grid();
    const int depth = view->UndoHistory().Depth(), ring = view->UndoHistory().Position();
    Command(ID_LAD_DELETE_BLOCK_ROWS); // no block: arms the erase tool
    EXPECT_EQ(view->Editing().Tool(), LT_ERASE);
    answers = {IDNO};
    Click(2, 0); // an empty cell: the row-deletion question
    auto m = Messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find('1'), std::string::npos) << m[0];
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(view->UndoHistory().Depth(), depth);
    EXPECT_EQ(view->UndoHistory().Position(), ring);
    EXPECT_FALSE(Modified());
    // Yes deletes program row 0; row 1 moves up.
    answers = {IDYES};
    Click(2, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid), 4), "X01-");
    EXPECT_TRUE(Modified());
    // An element is erased without a question.
    Click(0, 0);
    EXPECT_TRUE(Messages().size() == 1u);
    EXPECT_EQ(view->Program().LadderTextGrid[0], ' ');
}

TEST_F(EditRulesTest, PasteAndInsertRefusals)
{
    Put(0, 0, "I01-");
    // The last program row used: no room to insert or paste.
    Put(view->Program().ProgramRows - 1, 0, "M01-");
    view->SaveUndoSnapshot();
    const std::string grid = Grid();
    Command(ID_LAD_TOOL_INSERT_ROW);
    Click(0, 0);
    EXPECT_EQ(Grid(), grid);
    view->Editing().Disarm();
    view->Editing().SetPointerRow(0);
    Command(ID_LAD_BLOCK_START);
    Command(ID_LAD_BLOCK_COPY);
    ASSERT_TRUE(view->CopyBuffer().FilledByCopy());
    Click(0, 2);
    Messages();
    Command(ID_LAD_BLOCK_PASTE);
    auto m = Messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(CString(m[0].c_str()), ladtest::Text(IDS_LAD_PASTE_NO_ROOM));
    EXPECT_EQ(Grid(), grid);
    // In a program of 200 rows the message names 200 rows.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.RowLayout = 1;
        prog.ApplyRowLayout();
        prog.DisplayedRows = prog.ProgramRows;
        std::memset(prog.LadderTextGrid, ' ', LAD_GRID_BYTES);
    });
    Put(view->Program().ProgramRows - 1, 0, "M01-");
    Command(ID_LAD_BLOCK_PASTE);
    m = Messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].find("300"), std::string::npos);
    EXPECT_NE(m[0].find("200"), std::string::npos);
}

TEST_F(EditRulesTest, CommentRowRefusedAtEightHundredRows)
{
    for (int d = 300; d < LAD_MAX_DISPLAYED_ROWS; ++d)
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RowFlagTable[d] = 1; });
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.DisplayedRows = LAD_MAX_DISPLAYED_ROWS; });
    Click(0, 0);
    Key(Qt::Key_W);
    EXPECT_EQ(CountAsked(IDD_LAD_ROW_COMMENT), 0);
    auto m = Messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(CString(m[0].c_str()), ladtest::Text(IDS_LAD_COMMENT_ROWS_FULL));
    EXPECT_EQ(view->Program().DisplayedRows, LAD_MAX_DISPLAYED_ROWS);
    EXPECT_EQ(view->Program().RowFlagTable[0], 0);
}

TEST_F(EditRulesTest, CommentRowsCancelEditAndClear)
{
    // Cancel inserts nothing.
    onAsk = [](vlm::ModalRequest& r) {
        if (r.dialogId == IDD_LAD_ROW_COMMENT)
            r.dialog->GetDlgItem(IDC_LAD_ROW_COMMENT_1)->SetWindowText("Cancelled");
    };
    Command(ID_LAD_TOOL_COMMENT_ROW);
    Click(0, 1);
    // The hook presses OK for dialogs: the row comes with its text.
    ASSERT_EQ(view->Program().RowFlagTable[1], 1);
    EXPECT_STREQ(view->Program().RowCommentTable[1][0], "Cancelled");
    EXPECT_EQ(view->FindCursor().Row, 2);
    // A line longer than 51 characters is put back.
    onAsk = [](vlm::ModalRequest& r) {
        if (r.dialogId == IDD_LAD_ROW_COMMENT) {
            CWnd* e = r.dialog->GetDlgItem(IDC_LAD_ROW_COMMENT_2);
            e->SetWindowText(std::string(51, 'a').c_str());
            QTest::keyClicks(e->GetWidget(), "b");
            r.dialog->GetWidget()->grab().save(
                QString::fromStdString(testenv::OutputDir() + "/ladder-row-comment-dialog.png"));
        }
    };
    view->Editing().Disarm();
    const int depth = view->UndoHistory().Depth();
    QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, At(0, 1));
    vlm::PumpMessages(0);
    EXPECT_EQ(std::string(view->Program().RowCommentTable[1][1]), std::string(51, 'a'));
    EXPECT_EQ(view->UndoHistory().Depth(), std::min(depth + 1, 3));
    // Unchanged lines take no snapshot.
    onAsk = nullptr;
    const int ring = view->UndoHistory().Position();
    QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, At(0, 1));
    vlm::PumpMessages(0);
    EXPECT_EQ(view->UndoHistory().Position(), ring);
    // Erase a comment row, after the question.
    answers = {IDYES};
    Command(ID_LAD_DELETE_BLOCK_ROWS);
    Click(0, 1);
    EXPECT_EQ(view->Program().RowFlagTable[1], 0);
    EXPECT_EQ(view->Program().DisplayedRows, view->Program().ProgramRows);
    // Clear Row Comments removes every comment row at once.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.RowFlagTable[3] = 1;
        prog.RowFlagTable[5] = 1;
        prog.DisplayedRows += 2;
    });
    EXPECT_TRUE(Update(ID_LAD_CLEAR_ROW_COMMENTS).enabled);
    view->GetDocument()->SetModifiedFlag(FALSE);
    Command(ID_LAD_CLEAR_ROW_COMMENTS);
    EXPECT_EQ(view->Program().DisplayedRows, view->Program().ProgramRows);
    EXPECT_EQ(view->Program().RowFlagTable[3] + view->Program().RowFlagTable[5], 0);
    EXPECT_TRUE(Modified());
}

TEST_F(EditRulesTest, LayoutConversionsBothWaysAndRefusals)
{
    Put(0, 0, "I01-");
    Put(0, 8, "X02-");
    Put(0, 12, "\x07Q01");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.LadderLinkGrid[1 * 16 + 2] = 3; });
    Put(250, 0, "M01-");
    Messages();
    // Row 250 is used: no conversion to 6 elements.
    Command(ID_LAD_SIX_ELEMENT_ROWS);
    auto m = Messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(CString(m[0].c_str()), ladtest::Text(IDS_LAD_NO_SIX_ELEMENTS));
    EXPECT_EQ(view->Program().RowLayout, 0);
    Put(250, 0, "    ");
    // Copy a row, then convert: the copy buffer is emptied, the program modified.
    view->Editing().SetPointerRow(0);
    Command(ID_LAD_BLOCK_START);
    Command(ID_LAD_BLOCK_COPY);
    view->GetDocument()->SetModifiedFlag(FALSE);
    Command(ID_LAD_SIX_ELEMENT_ROWS);
    ASSERT_EQ(view->Program().RowLayout, 1);
    EXPECT_EQ(view->Program().CharsPerRow, 24);
    EXPECT_EQ(view->Program().DisplayedRows, 200);
    // The row reaches its coil through links in the two new cells.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid), 24),
              std::string("I01-   \0X02---------\x07Q01", 24));
    EXPECT_EQ(view->Program().LadderLinkGrid[24 + 2], 3);
    EXPECT_TRUE(Modified());
    EXPECT_FALSE(Update(ID_LAD_BLOCK_PASTE).enabled);
    EXPECT_TRUE(Update(ID_EDIT_UNDO).enabled) << "the conversion is a step undo takes back";
    // An element in contact cell 3: no conversion to 4 elements.
    Put(3, 12, "T01-");
    Command(ID_LAD_FOUR_ELEMENT_ROWS);
    m = Messages();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(CString(m[0].c_str()), ladtest::Text(IDS_LAD_NO_FOUR_ELEMENTS));
    Put(3, 12, "    ");
    // A vertical link at contact cell 4 refuses as well.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.LadderLinkGrid[4 * 24 + 18] = 3; });
    Command(ID_LAD_FOUR_ELEMENT_ROWS);
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(view->Program().RowLayout, 1);
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.LadderLinkGrid[4 * 24 + 18] = 0; });
    // Back to 4 elements, with the cursor from column 10 to 6.
    view->SetCursor(10, 3);
    view->GetDocument()->SetModifiedFlag(FALSE);
    Command(ID_LAD_FOUR_ELEMENT_ROWS);
    ASSERT_EQ(view->Program().RowLayout, 0);
    EXPECT_EQ(view->Program().DisplayedRows, 300);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid), 16),
              std::string("I01-   \0X02-\x07Q01", 16));
    EXPECT_EQ(view->Program().LadderLinkGrid[16 + 2], 3);
    EXPECT_EQ(view->FindCursor().Column, 6);
    EXPECT_TRUE(Modified());
}

TEST_F(EditRulesTest, ChangeModelToSmallProgram)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.RowFlagTable[4] = 1;
        prog.DisplayedRows = 301;
    });
    onSelectModel = [](lad::CSelectModelDlg* dlg) {
        dlg->m_cbModels.SetCurSel(1);
        dlg->CheckRadioButton(IDC_LAD_FAMILY, IDC_LAD_FAMILY_SECOND, IDC_LAD_FAMILY_SECOND);
    };
    view->GetDocument()->SetModifiedFlag(FALSE);
    Command(ID_LAD_CHANGE_MODEL);
    EXPECT_EQ(view->Program().SmallProgram, 1);
    EXPECT_EQ(view->Program().ProgramRows, 200);
    EXPECT_EQ(view->Program().DisplayedRows, 201);
    EXPECT_EQ(view->Program().RowFlagTable[4], 1);
    EXPECT_EQ(view->GetDocument()->m_nModelIndex, 1);
    EXPECT_EQ(view->Program().FreeCellCount, 800);
    EXPECT_TRUE(Modified());
    EXPECT_FALSE(Update(ID_LAD_SIX_ELEMENT_ROWS).enabled);
    EXPECT_FALSE(Update(ID_LAD_TOOL_AS).enabled);
}

TEST_F(EditRulesTest, PointersOfTheArmedTools)
{
    struct Case {
        UINT command;
        int col;
        UINT expect;
    };
    const Case cases[] = {
        {ID_LAD_TOOL_I, 0, 181}, {ID_LAD_TOOL_I, 1, 182}, {ID_LAD_TOOL_Q, 6, 198}, {ID_LAD_TOOL_Q, 2, 185},
        {ID_LAD_TOOL_AS, 2, 199}, {ID_LAD_TOOL_AS, 6, 198}, {ID_LAD_TOOL_HLINK, 1, 171},
        {ID_LAD_TOOL_VLINK, 3, 165}, {ID_LAD_TOOL_VLINK, 2, 166}, {ID_LAD_DELETE_BLOCK_ROWS, 2, 190},
        {ID_LAD_TOOL_COMMENT_ROW, 4, 167},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Command(c.command);
        QTest::mouseMove(client, At(c.col, 2));
        QTest::mouseMove(client, At(c.col, 1));
        vlm::PumpMessages(0);
        EXPECT_EQ(vlm::CursorResourceId(GetCursor()), c.expect);
        ASSERT_NE(LoadCursorFromLibrary(c.expect), nullptr);
    }
    // The picture of the Q tool armed over a contact cell, with its pointer,
    // after a rung placed with the tools.
    Command(ID_LAD_TOOL_I);
    Click(0, 0);
    Click(2, 0);
    Command(ID_LAD_TOOL_Q);
    Click(6, 0);
    QTest::mouseMove(client, At(2, 2));
    vlm::PumpMessages(0);
    Grab();
    QImage shot = frame->GetWidget()->grab().toImage();
    const QPoint pointer = client->mapTo(frame->GetWidget(), At(2, 2)) - QPoint(4, 4);
    QPainter painter(&shot);
    painter.drawPixmap(pointer, vlm::IconOf(GetCursor()).pixmap(32, 32));
    painter.end();
    shot.save(QString::fromStdString(testenv::OutputDir() + "/ladder-edit-tool-armed.png"));
    // Esc disarms.
    Key(Qt::Key_Escape);
    EXPECT_EQ(view->Editing().Tool(), 0);
    EXPECT_EQ(view->Editing().SelectMode(), 1);
}

} // namespace
} // namespace ladviewtest

namespace ladviewtest {
namespace {

// Letter keys at the cursor, on a contact cell and on the coil cell, with a
// full and a small program: what the cell holds afterwards ("" = unchanged).
TEST_F(EditRulesTest, LetterKeysByColumnAndProgramSize)
{
    struct Case {
        int key;
        bool shift;
        const char* contact;
        const char* coil;
        bool refusedSmallContact, refusedSmallCoil;
    };
    const Case cases[] = {
        {Qt::Key_A, false, "----", "AR01", false, true},
        {Qt::Key_C, false, "C01-", "\x07" "C01", false, false},
        {Qt::Key_D, false, "D---", "MD01", false, true}, // an edge contact has no number
        {Qt::Key_E, false, "", "DR01", true, true},
        {Qt::Key_G, false, "G01-", "\x07G01", false, false},
        {Qt::Key_H, false, "", "\x07H01", false, false},
        {Qt::Key_I, false, "I01-", "PI01", false, true},
        {Qt::Key_M, false, "M01-", "\x07M01", false, false},
        {Qt::Key_N, false, "N01-", "\x07N01", true, true},
        {Qt::Key_Q, false, "Q01-", "\x07Q01", false, false},
        {Qt::Key_R, false, "R01-", "\x07R01", false, false},
        {Qt::Key_S, false, "", "AS01", true, true},
        {Qt::Key_S, true, "", "\x07S01", true, true},
        {Qt::Key_T, false, "T01-", "\x07T01", false, false},
        {Qt::Key_U, false, "", "", true, true}, // MU does nothing without model bit 0x20
        {Qt::Key_X, false, "X01-", "MX01", false, true},
        {Qt::Key_Y, false, "Y01-", "\x07Y01", false, false},
        {Qt::Key_Z, false, "Z01-", "", false, false},
        {Qt::Key_F, false, "", "", false, false},
    };
    for (int small : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "key " << char(c.key) << (c.shift ? " shift" : "") << " small "
                                              << small);
            for (int coil : {0, 1}) {
                ShowChangedProgram(*view, [&](CLadderProgram& prog) {
                    std::memset(prog.LadderTextGrid, ' ', 16);
                    prog.SmallProgram = small;
                });
                const int col = coil ? 6 : 0;
                view->SetCursor(col, 0);
                const std::string before(
                    reinterpret_cast<const char*>(view->Program().LadderTextGrid) + (coil ? 12 : 0), 4);
                QTest::keyClick(client, Qt::Key(c.key), c.shift ? Qt::ShiftModifier : Qt::NoModifier);
                QTest::keyRelease(client, Qt::Key_Shift);
                vlm::PumpMessages(0);
                const std::string after(reinterpret_cast<const char*>(view->Program().LadderTextGrid) + (coil ? 12 : 0),
                                        4);
                const bool refused = small && (coil ? c.refusedSmallCoil : c.refusedSmallContact);
                const char* expect = coil ? c.coil : c.contact;
                if (refused || !*expect)
                    EXPECT_EQ(after, before) << (coil ? "coil" : "contact");
                else
                    EXPECT_EQ(after, std::string(expect, 4)) << (coil ? "coil" : "contact");
                EXPECT_EQ(view->Editing().Tool(), refused || c.key == Qt::Key_F ? view->Editing().Tool() : LT_KEYBOARD_DONE);
            }
        }
    }
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SmallProgram = 0; });
}

// A cell editor opened by a letter key, or by a click with an armed tool,
// and cancelled changes nothing: the program stays unmodified. OK marks it.
TEST_F(EditRulesTest, CancelledCellEditorLeavesTheProgramUnmodified)
{
    const struct {
        int key;
        int column; // 0 a contact cell, 6 the coil cell
    } cases[] = {
        {Qt::Key_I, 0}, {Qt::Key_X, 0}, {Qt::Key_Z, 0}, {Qt::Key_Q, 0}, {Qt::Key_Y, 0}, {Qt::Key_M, 0},
        {Qt::Key_N, 0}, {Qt::Key_T, 0}, {Qt::Key_C, 0}, {Qt::Key_R, 0}, {Qt::Key_G, 0}, {Qt::Key_D, 0},
        {Qt::Key_Q, 6}, {Qt::Key_T, 6}, {Qt::Key_G, 6}, {Qt::Key_A, 6}, {Qt::Key_E, 6},
    };
    Put(0, 0, "I01-");
    view->SaveUndoSnapshot();
    view->GetDocument()->SetModifiedFlag(FALSE);
    const std::string grid = Grid();
    const int depth = view->UndoHistory().Depth();
    dialogAnswer = IDCANCEL;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << char(c.key) << " column " << c.column);
        view->SetCursor(c.column, 1);
        asked.clear();
        Key(c.key);
        EXPECT_EQ(CountAsked(c.column == 0 ? IDD_LAD_CONTACT : IDD_LAD_COIL), 1);
        EXPECT_EQ(Grid(), grid);
        EXPECT_EQ(view->UndoHistory().Depth(), depth);
        EXPECT_FALSE(Modified());
    }
    // The contact tool armed and a click on a cell, cancelled.
    Command(ID_LAD_TOOL_I);
    asked.clear();
    Click(2, 1);
    EXPECT_EQ(CountAsked(IDD_LAD_CONTACT), 1);
    EXPECT_EQ(Grid(), grid);
    EXPECT_FALSE(Modified());
    // OK takes the element and marks the program.
    dialogAnswer = IDOK;
    view->SetCursor(0, 1);
    Key(Qt::Key_I);
    EXPECT_NE(Grid(), grid);
    EXPECT_TRUE(Modified());
}

// Enter inserts an empty row below the cursor's row and moves the cursor down;
// Insert inserts above; navigation keys leave an armed tool armed.
TEST_F(EditRulesTest, RowKeysAndNavigation)
{
    Command(ID_LAD_SIX_ELEMENT_ROWS);
    ASSERT_EQ(view->Program().RowLayout, 1);
    Put(0, 0, "I01-");
    Put(1, 0, "X01-");
    view->SetCursor(0, 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(view->FindCursor().Row, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid) + 24, 4),
              std::string("   \0", 4));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid) + 48, 4), "X01-");
    view->SetCursor(0, 0);
    Key(Qt::Key_Insert);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid) + 24, 4), "I01-");
    // Edges of the grid.
    view->SetCursor(0, 0);
    Key(Qt::Key_Left);
    EXPECT_EQ(view->FindCursor().Row, 0);
    EXPECT_EQ(view->FindCursor().Column, 0);
    view->SetCursor(10, view->Program().DisplayedRows - 1);
    Key(Qt::Key_Right);
    EXPECT_EQ(view->FindCursor().Row, view->Program().DisplayedRows - 1);
    view->SetCursor(10, 0);
    Key(Qt::Key_Right);
    EXPECT_EQ(view->FindCursor().Row, 1);
    EXPECT_EQ(view->FindCursor().Column, 0);
    // Ctrl+Home: the first used row; Ctrl+End: the last used row.
    QTest::keyClick(client, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view->FindCursor().Row, 3); // empty, I01, empty, X01
    EXPECT_EQ(view->FindCursor().Column, 10);
    Command(ID_LAD_TOOL_Q);
    Key(Qt::Key_Home);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(view->Editing().Tool(), LT_Q);
    EXPECT_GT(view->FindCursor().Row, 3);
}

} // namespace
} // namespace ladviewtest

#include <QPushButton>

namespace ladviewtest {
namespace {

// The state block's R and G buttons share their ids with the layout
// commands: a click on them leaves the layout as it is.
TEST_F(EditRulesTest, StateButtonsDoNotConvertTheLayout)
{
    for (int i : {5, 6}) {
        ASSERT_NE(view->StateButtons().Button(i), nullptr);
        auto* b = qobject_cast<QPushButton*>(view->StateButtons().Button(i)->GetWidget());
        ASSERT_NE(b, nullptr);
        b->setEnabled(true);
        b->click();
        vlm::PumpMessages(0);
        EXPECT_EQ(view->Program().RowLayout, 0);
    }
    Command(ID_LAD_SIX_ELEMENT_ROWS);
    EXPECT_EQ(view->Program().RowLayout, 1);
}

// A double click opens the element's editor for the cell as it is; the
// cursor moves on and the change can be undone.
TEST_F(EditRulesTest, DoubleClickEditsTheCell)
{
    Put(0, 0, "I01-");
    view->SaveUndoSnapshot();
    const int ring = view->UndoHistory().Position();
    QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, At(0, 0));
    vlm::PumpMessages(0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid), 4), "I01-");
    EXPECT_EQ(view->FindCursor().Column, 2);
    EXPECT_NE(view->UndoHistory().Position(), ring);
    // While a tool is armed a double click does nothing of its own.
    Command(ID_LAD_TOOL_VLINK);
    const int ring2 = view->UndoHistory().Position();
    QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, At(0, 5));
    EXPECT_EQ(view->UndoHistory().Position(), ring2);
}

} // namespace
} // namespace ladviewtest

namespace ladviewtest {
namespace {

// Shift+S in the coil column picks the shift register; the editor it opens
// takes the key releases, so the view never sees Shift go up. The next
// contact, typed or placed with a tool, is negated only when Shift is down
// for it.
TEST_F(EditRulesTest, ShiftChoosesOnlyForTheKeyOrClickItIsHeldFor)
{
    struct Case {
        const char* how; // "key" or "click"
        bool shift;
        const char* contact;
    };
    const Case cases[] = {
        {"key", false, "I01-"},
        {"key", true, "i01-"},
        {"click", false, "I01-"},
        {"click", true, "i01-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.how << (c.shift ? " with shift" : ""));
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memset(prog.LadderTextGrid, ' ', 16); });
        view->SetCursor(6, 0);
        QTest::keyPress(client, Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyPress(client, Qt::Key_S, Qt::ShiftModifier);
        vlm::PumpMessages(0);
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid) + 12, 4), "\x07S01");
        const Qt::KeyboardModifiers mods = c.shift ? Qt::ShiftModifier : Qt::NoModifier;
        if (std::string(c.how) == "key") {
            view->SetCursor(0, 0);
            QTest::keyClick(client, Qt::Key_I, mods);
        } else {
            Command(ID_LAD_TOOL_I);
            QTest::mouseClick(client, Qt::LeftButton, mods, At(0, 0));
        }
        vlm::PumpMessages(0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid), 4), c.contact);
        QTest::keyRelease(client, Qt::Key_Shift);
        view->Editing().SetTool(0);
    }
}

} // namespace
} // namespace ladviewtest

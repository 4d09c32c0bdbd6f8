// The find window driven as a user drives it: operands typed as users type
// them and normalised, found in both directions, listed, found by comment;
// operands that the relay model lacks refused with a message; a click on a
// listed hit moves the edit cursor.
#include "tests/ladder-app/viewtools_fixture.h"
#include "tests/ladder-view/showprogram.h"

namespace ladtest {
namespace {

using FindWindowTest = ViewToolsTest;

struct NormaliseCase {
    const char* typed;
    const char* normalised; // what the field shows afterwards
    const char* cell;       // placed at program row 5, element `element`
    int element;            // -1: the coil cell
};

TEST_F(FindWindowTest, TypedOperandsAreNormalisedAndFound)
{
    const NormaliseCase cases[] = {
        {"I1", "I01", "I01 ", 1},
        {"MD1", "MD01", "MD01", -1},
        {"X00A", "X0A", "X0A ", 0},
        {"x5", "x05", "x05 ", 2},
        {"D", "D-- ", "D-- ", 1},
        {"d", "d-- ", "d-- ", 2},
        {"-", "--- ", "----", 0},
        {"    ", "    ", "    ", 1},
        {"Q1", "Q01", "\x07Q01", -1},
    };
    CFindDlg* dlg = OpenFind();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->IsWindowVisible());
    for (const NormaliseCase& c : cases) {
        SCOPED_TRACE(c.typed);
        Filler();
        const int e = c.element < 0 ? Coil() : c.element;
        SetCell(5, e, c.cell);
        view->SetCursor(0, 0);
        Type(dlg, IDC_LAD_FIND_OPERAND, c.typed);
        Click(dlg, IDC_LAD_FIND_NEXT);
        EXPECT_EQ(ItemText(dlg, IDC_LAD_FIND_OPERAND), c.normalised);
        EXPECT_EQ(Cursor(), std::make_pair(2 * e, 5));
        EXPECT_TRUE(messages.empty());
        messages.clear();
    }
    Shot(dlg, "ladder-find-window.png");
}

TEST_F(FindWindowTest, FindNextGoesOnInBothDirections)
{
    SetCell(1, 1, "I01 ");
    SetCell(3, Coil(), "\x07T01");
    SetCell(4, 0, "T01 ");
    SetCell(6, 2, "I01 ");
    CFindDlg* dlg = OpenFind();
    view->SetCursor(0, 2);
    Type(dlg, IDC_LAD_FIND_OPERAND, "I01");
    Click(dlg, IDC_LAD_FIND_NEXT);
    EXPECT_EQ(Cursor(), std::make_pair(4, 6));
    // Nothing further down: the message, and the cursor stays.
    Click(dlg, IDC_LAD_FIND_NEXT);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Text(IDS_LAD_NOT_FOUND_OPERAND) + "I01" + Text(IDS_LAD_NOT_FOUND_END));
    EXPECT_EQ(captions[0], Text(IDS_LAD_NOT_FOUND_CAPTION));
    EXPECT_EQ(Cursor(), std::make_pair(4, 6));
    // Upward from there.
    Click(dlg, IDC_LAD_FIND_UP);
    Click(dlg, IDC_LAD_FIND_NEXT);
    EXPECT_EQ(Cursor(), std::make_pair(2, 1));
    // A coil T01 found from the last contact of the row above (downward) and
    // a contact of the row below the coil upward from element 0.
    Click(dlg, IDC_LAD_FIND_DOWN);
    view->SetCursor(2 * (Coil() - 1), 3);
    Type(dlg, IDC_LAD_FIND_OPERAND, "T01");
    Click(dlg, IDC_LAD_FIND_NEXT);
    EXPECT_EQ(Cursor(), std::make_pair(2 * Coil(), 3));
    Click(dlg, IDC_LAD_FIND_NEXT);
    EXPECT_EQ(Cursor(), std::make_pair(0, 4));
    Click(dlg, IDC_LAD_FIND_UP);
    Click(dlg, IDC_LAD_FIND_NEXT);
    EXPECT_EQ(Cursor(), std::make_pair(2 * Coil(), 3));
}

TEST_F(FindWindowTest, CommentRowsArePassedOver)
{
    // A comment row between: displayed rows count it, program rows do not.
    for (int k = LAD_MAX_DISPLAYED_ROWS - 1; k > 2; --k)
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RowFlagTable[k] = prog.RowFlagTable[k - 1]; });
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RowFlagTable[2] = 1; });
    ++view->Program().DisplayedRows;
    SetCell(2, 0, "I05 "); // program row 2 is displayed row 3
    CFindDlg* dlg = OpenFind();
    Type(dlg, IDC_LAD_FIND_OPERAND, "I5");
    Click(dlg, IDC_LAD_FIND_NEXT);
    EXPECT_EQ(Cursor(), std::make_pair(0, 3));
    Click(dlg, IDC_LAD_FIND_LIST);
    ASSERT_EQ(dlg->m_HitList.GetItemCount(), 1);
    EXPECT_EQ(dlg->m_HitList.GetItemText(0, 2), "004");
}

struct RefusalCase {
    int modelCode;
    const char* typed;
    int result;          // 1: not on this model (the letter follows), 2: not valid
    const char* shown;   // the operand in the message
};

TEST_F(FindWindowTest, OperandsOutsideTheModelOrTheRangesAreRefused)
{
    const RefusalCase cases[] = {
        {0xFB, "P01", 1, "P01"},  // no bit 0x04: no PWM
        {0xDF, "L05", 1, "L05"},  // no bit 0x20: no data link
        {0xDF, "L09", 2, "L09"},
        {0xFF, "H10", 1, "H10"},  // bit 0x02: no text screens
        {0xFF, "T50", 2, "T50"},  // number 0x50 = 80
        {0xFF, "MX0F", 2, "MX0F"},
        {0xFF, "Q09", 2, "Q09"},
        {0xFF, "X012", 2, "X12"}, // normalised, then out of range (0x12)
        {0xFF, "I1X", 2, "I1X "},
        {0xFF, "", 2, ""},
        {0xFF, "K01", 2, "K01 "},
    };
    CFindDlg* dlg = OpenFind();
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.typed);
        view->GetDocument()->m_nModelCode = c.modelCode;
        view->SetCursor(0, 0);
        messages.clear();
        captions.clear();
        Type(dlg, IDC_LAD_FIND_OPERAND, c.typed);
        Click(dlg, IDC_LAD_FIND_NEXT);
        ASSERT_EQ(messages.size(), 1u);
        CString expected = Text(IDS_LAD_BAD_OPERAND_BEFORE) + c.shown + Text(IDS_LAD_BAD_OPERAND_AFTER);
        if (c.result == 1) {
            CString lacking;
            lacking.Format(Text(IDS_LAD_NOT_ON_MODEL).GetString(), c.typed[0]);
            expected += "\r\n" + lacking;
        }
        EXPECT_EQ(messages[0], expected);
        EXPECT_EQ(captions[0], Text(IDS_LAD_BAD_OPERAND_BEFORE) + Text(IDS_LAD_BAD_OPERAND_MIDDLE) +
                                   Text(IDS_LAD_BAD_OPERAND_AFTER));
        EXPECT_EQ(Cursor(), std::make_pair(0, 0));
    }
    // Accepted though no such block exists: simply not found.
    for (const char* typed : {"T31", "MX0A"}) {
        messages.clear();
        Type(dlg, IDC_LAD_FIND_OPERAND, typed);
        Click(dlg, IDC_LAD_FIND_NEXT);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], Text(IDS_LAD_NOT_FOUND_OPERAND) + typed + Text(IDS_LAD_NOT_FOUND_END));
    }
}

TEST_F(FindWindowTest, ListShowsEveryHitAndAClickGoesThere)
{
    SetCell(2, Coil(), "AS01");
    SetCell(7, 1, "i03 ");
    SetCell(9, Coil(), "AS01");
    CFindDlg* dlg = OpenFind();
    Type(dlg, IDC_LAD_FIND_OPERAND, "AS1");
    Click(dlg, IDC_LAD_FIND_LIST);
    ASSERT_EQ(dlg->m_HitList.GetItemCount(), 2);
    EXPECT_EQ(dlg->m_HitList.GetItemText(0, 1), "AS01");
    EXPECT_EQ(dlg->m_HitList.GetItemText(0, 2), "003");
    EXPECT_EQ(dlg->m_HitList.GetItemText(1, 2), "010");
    ClickRow(dlg->m_HitList, 1);
    EXPECT_EQ(Cursor(), std::make_pair(2 * Coil(), 9));
    EXPECT_TRUE(dlg->m_HitList.GetItemState(1, LVIS_SELECTED) & LVIS_SELECTED);
    ClickRow(dlg->m_HitList, 0);
    EXPECT_EQ(Cursor(), std::make_pair(2 * Coil(), 2));
    // Keys pressed in the list do not move its selection, nor the cursor.
    QWidget* list = dlg->m_HitList.GetWidget();
    list->setFocus();
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Tab, Qt::Key_End}) {
        QTest::keyClick(list, k);
        vlm::PumpMessages(0);
    }
    EXPECT_TRUE(dlg->m_HitList.GetItemState(0, LVIS_SELECTED) & LVIS_SELECTED);
    EXPECT_FALSE(dlg->m_HitList.GetItemState(1, LVIS_SELECTED) & LVIS_SELECTED);
    EXPECT_EQ(Cursor(), std::make_pair(2 * Coil(), 2));
    Shot(dlg, "ladder-find-list.png");
}

TEST_F(FindWindowTest, ListKeepsMoreThanEightHundredHits)
{
    for (int p = 0; p < view->Program().ProgramRows; ++p)
        for (int e = 0; e < Coil(); ++e)
            SetCell(p, e, "M01 ");
    CFindDlg* dlg = OpenFind();
    Type(dlg, IDC_LAD_FIND_OPERAND, "M01");
    Click(dlg, IDC_LAD_FIND_LIST);
    const int hits = view->Program().ProgramRows * Coil();
    ASSERT_EQ(hits, 900);
    ASSERT_EQ(dlg->m_HitList.GetItemCount(), hits);
    EXPECT_EQ(dlg->m_HitList.GetItemText(hits - 1, 2), "300");
    // The last hit still knows its place.
    dlg->m_HitList.EnsureVisible(hits - 1, FALSE);
    vlm::PumpMessages(0);
    ClickRow(dlg->m_HitList, hits - 1);
    EXPECT_EQ(Cursor(), std::make_pair(2 * (Coil() - 1), 299));
}

TEST_F(FindWindowTest, CommentSearchFindsTheOperandsWithThatComment)
{
    CElemNote* notes = view->Program().Notes();
    notes->TableOf(NOTE_Q)->SetNote(0, "Pump");
    notes->TableOf(NOTE_T)->SetNote(1, "Pump");
    notes->TableOf(NOTE_M)->SetNote(4, "pump"); // case counts
    SetCell(1, 0, "q01 ");                      // negated: names are upper case
    SetCell(3, Coil(), "\x07Q01");
    SetCell(4, 2, "T02 ");
    SetCell(5, 0, "M05 ");
    CFindDlg* dlg = OpenFind();
    Click(dlg, IDC_LAD_FIND_BY_COMMENT);
    EXPECT_FALSE(dlg->GetDlgItem(int(IDC_LAD_FIND_OPERAND))->IsWindowEnabled());
    EXPECT_TRUE(dlg->GetDlgItem(int(IDC_LAD_FIND_COMMENT))->IsWindowEnabled());
    Type(dlg, IDC_LAD_FIND_COMMENT, "Pump");
    Click(dlg, IDC_LAD_FIND_NEXT);
    EXPECT_EQ(Cursor(), std::make_pair(2 * Coil(), 3));
    Click(dlg, IDC_LAD_FIND_NEXT);
    EXPECT_EQ(Cursor(), std::make_pair(4, 4));
    Click(dlg, IDC_LAD_FIND_LIST);
    ASSERT_EQ(dlg->m_HitList.GetItemCount(), 2);
    EXPECT_EQ(dlg->m_HitList.GetItemText(0, 1), "Q01");
    EXPECT_EQ(dlg->m_HitList.GetItemText(1, 1), "T02");
    EXPECT_TRUE(messages.empty());
    // A comment nobody has: Find next tells so, List only empties the list.
    Type(dlg, IDC_LAD_FIND_COMMENT, "Fan");
    Click(dlg, IDC_LAD_FIND_NEXT);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Text(IDS_LAD_NOT_FOUND_COMMENT) + "Fan" + Text(IDS_LAD_NOT_FOUND_END));
    Click(dlg, IDC_LAD_FIND_LIST);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(dlg->m_HitList.GetItemCount(), 0);
}

TEST_F(FindWindowTest, EnterDoesNotCloseAndCloseOnlyHides)
{
    CFindDlg* dlg = OpenFind();
    QTest::keyClick(dlg->GetDlgItem(int(IDC_LAD_FIND_OPERAND))->GetWidget(), Qt::Key_Return);
    vlm::PumpMessages(0);
    EXPECT_TRUE(dlg->IsWindowVisible());
    Type(dlg, IDC_LAD_FIND_OPERAND, "Q5");
    Click(dlg, IDCANCEL);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(OpenFind(), dlg);
    EXPECT_EQ(ItemText(dlg, IDC_LAD_FIND_OPERAND), "Q5");
    // Not offered while the program is simulated.
    view->SetSimulationRunning(1);
    EXPECT_FALSE(State(ID_EDIT_FIND).enabled);
    EXPECT_FALSE(State(ID_EDIT_REPLACE).enabled);
    view->SetSimulationRunning(0);
    EXPECT_TRUE(State(ID_EDIT_FIND).enabled);
}

TEST_F(FindWindowTest, TheViewOwnsItsFindAndReplaceWindows)
{
    CFindDlg* find = OpenFind();
    CReplaceDlg* replace = OpenReplace();
    ASSERT_TRUE(find && replace);
    QPointer<QWidget> findWidget = find->GetWidget();
    QPointer<QWidget> replaceWidget = replace->GetWidget();
    // File New: both windows go, with their objects; new ones come.
    ASSERT_NE(NewProgram(0), nullptr);
    vlm::PumpMessages(0);
    EXPECT_TRUE(findWidget.isNull());
    EXPECT_TRUE(replaceWidget.isNull());
    ASSERT_NE(view->Tools().FindDialog(), nullptr);
    EXPECT_EQ(view->Tools().FindDialog()->GetSafeHwnd(), nullptr);
    CFindDlg* again = OpenFind();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsWindowVisible());
    OpenReplace();
    // Closing the program with both windows open.
    findWidget = again->GetWidget();
    for (CRQ7LADDERDoc* d : Documents())
        d->SetModifiedFlag(FALSE);
    app->CloseAllDocuments(FALSE);
    vlm::PumpMessages(0);
    EXPECT_TRUE(findWidget.isNull());
    EXPECT_EQ(View(), nullptr);
}

} // namespace
} // namespace ladtest

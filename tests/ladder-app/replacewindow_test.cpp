// The replace window driven as a user drives it: one cell at a time with
// its question, every cell from the cursor on, contacts and coils kept
// where they may stand, no second coil of one function block; the program
// is brought up to date and marked modified after each change.
#include "tests/ladder-app/viewtools_fixture.h"
#include "tests/ladder-view/showprogram.h"

namespace ladtest {
namespace {

using ReplaceWindowTest = ViewToolsTest;

struct ReplaceCase {
    const char* name;
    const char* before; // the cell at program row 4, element `element`
    int element;        // -1: the coil cell
    const char* search;
    const char* with;
    const char* after;  // the cell afterwards
    int refusals;       // the refusal questions asked (61544)
};

CString Asked(UINT id, const char* a, const char* b)
{
    CString t;
    t.Format(LoadText(id).GetString(), a, b);
    return t;
}

TEST_F(ReplaceWindowTest, ReplaceAllTable)
{
    const ReplaceCase cases[] = {
        {"output contact", "Q01-", 1, "Q01", "Q05", "Q05-", 0},
        {"set coil keeps its function", "\xE2Q01", -1, "Q01", "Q05", "\xE2Q05", 0},
        {"input by output in a contact", "I01 ", 0, "I01", "Q03", "Q03 ", 0},
        {"coil refuses a contact-only operand", "\x07Q01", -1, "Q01", "I02", "\x07Q01", 1},
        {"contact refuses a coil-only operand", "Q01 ", 2, "Q01", "L02", "Q01 ", 1},
        {"timer coil by a free timer", "\x07T01", -1, "T01", "T02", "\x07T02", 0},
        {"a function block's coil writes the coil function", "\xE2T01", -1, "T01", "T03", "\x07T03", 0},
        {"two-letter block", "AS01", -1, "AS01", "AS05", "AS05", 0},
        {"two-letter coil by a plain coil", "AS01", -1, "AS01", "Q05", "\x07Q05", 0},
        {"data register coil", "DR01", -1, "DR01", "DR02", "DR02", 0},
        {"empty replacement writes blanks", "I01-", 1, "I01", "", "   -", 0},
        {"edge contact", "D---", 0, "D", "d", "d---", 0},
    };
    CReplaceDlg* dlg = OpenReplace();
    ASSERT_NE(dlg, nullptr);
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Filler();
        const int e = c.element < 0 ? Coil() : c.element;
        SetCell(4, e, c.before);
        view->SetCursor(0, 0);
        confirms.clear();
        Type(dlg, IDC_LAD_REPLACE_SEARCH, c.search);
        Type(dlg, IDC_LAD_REPLACE_WITH, c.with);
        Click(dlg, IDC_LAD_REPLACE_ALL);
        EXPECT_EQ(Cell(4, e), c.after);
        ASSERT_EQ(int(confirms.size()), 1 + c.refusals);
        if (c.refusals) {
            CString search = c.search, with = c.with;
            EXPECT_EQ(confirms[1], Asked(IDS_LAD_REPLACE_REFUSED, search.GetString(), with.GetString()));
        }
        EXPECT_TRUE(messages.empty());
    }
    Shot(dlg, "ladder-replace-window.png");
}

TEST_F(ReplaceWindowTest, ASecondCoilOfABlockIsRefused)
{
    for (const char* taken : {"\x07T02", "DR02"}) {
        SCOPED_TRACE(taken);
        Filler();
        const bool dr = taken[0] == 'D';
        SetCell(2, 0, dr ? "I01 " : "T02 "); // a contact of the block does not count
        SetCell(4, Coil(), dr ? "DR01" : "\x07T01");
        SetCell(9, Coil(), taken);
        view->SetCursor(0, 0);
        confirms.clear();
        CReplaceDlg* dlg = OpenReplace();
        Type(dlg, IDC_LAD_REPLACE_SEARCH, dr ? "DR01" : "T01");
        Type(dlg, IDC_LAD_REPLACE_WITH, dr ? "DR02" : "T02");
        Click(dlg, IDC_LAD_REPLACE_ALL);
        ASSERT_EQ(confirms.size(), 2u);
        CString used;
        used.Format(Text(IDS_LAD_DUPLICATE_COIL).GetString(), dr ? "DR02" : "T02");
        EXPECT_EQ(confirms[1], Asked(IDS_LAD_REPLACE_REFUSED, dr ? "DR01" : "T01", dr ? "DR02" : "T02") + "\r\n" + used);
        EXPECT_EQ(Cell(4, Coil()), dr ? "DR01" : "\x07T01");
        EXPECT_FALSE(view->GetDocument()->IsModified());
    }
}

TEST_F(ReplaceWindowTest, ReplaceAllOverTheWholeProgramGoesDownFirstThenUp)
{
    // Coils Q01 refuse an input: each refusal shows where the walk is.
    for (int p : {1, 5, 9})
        SetCell(p, Coil(), "\x07Q01");
    SetCell(3, 0, "Q01 ");
    SetCell(7, 0, "Q01 ");
    view->SetCursor(0, 5);
    std::vector<int> refusedRows;
    CReplaceDlg* dlg = OpenReplace();
    Click(dlg, IDC_LAD_REPLACE_WHOLE);
    Type(dlg, IDC_LAD_REPLACE_SEARCH, "Q01");
    Type(dlg, IDC_LAD_REPLACE_WITH, "I02");
    onAsk = nullptr;
    auto hook = vlm::SetModalHook({});
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_LAD_CONFIRM && !confirms.empty())
            refusedRows.push_back(Cursor().second);
        return hook(r);
    });
    Click(dlg, IDC_LAD_REPLACE_ALL);
    EXPECT_EQ(refusedRows, (std::vector<int>{5, 9, 1}));
    EXPECT_EQ(Cell(3, 0), "I02 ");
    EXPECT_EQ(Cell(7, 0), "I02 ");
    // Replacing an operand by itself changes each cell once and ends.
    confirms.clear();
    refusedRows.clear();
    view->SetCursor(0, 5);
    Type(dlg, IDC_LAD_REPLACE_SEARCH, "I02");
    Type(dlg, IDC_LAD_REPLACE_WITH, "I02");
    Click(dlg, IDC_LAD_REPLACE_ALL);
    EXPECT_EQ(confirms.size(), 1u);
    EXPECT_EQ(Cell(3, 0), "I02 ");
}

TEST_F(ReplaceWindowTest, ReplaceOneCellAtATime)
{
    SetCell(2, 1, "I01 ");
    SetCell(6, 0, "I01 ");
    view->SetCursor(0, 0);
    CReplaceDlg* dlg = OpenReplace();
    Type(dlg, IDC_LAD_REPLACE_SEARCH, "I1");
    Type(dlg, IDC_LAD_REPLACE_WITH, "I3");
    // Cancel at the question: the cursor moves past the cell.
    confirmAnswers = {IDCANCEL};
    Click(dlg, IDOK);
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_EQ(confirms[0], Asked(IDS_LAD_REPLACE_QUESTION, "I01", "I03"));
    EXPECT_EQ(Cell(2, 1), "I01 ");
    EXPECT_FALSE(view->GetDocument()->IsModified());
    // The next Replace offers the next one, and OK changes it.
    Click(dlg, IDOK);
    EXPECT_EQ(Cursor(), std::make_pair(0, 6));
    EXPECT_EQ(Cell(6, 0), "I03 ");
    EXPECT_EQ(Cell(2, 1), "I01 ");
    EXPECT_EQ(dlg->m_nFoundPos, -1);
    EXPECT_TRUE(view->GetDocument()->IsModified());
    EXPECT_TRUE(view->CanUndo());
    // Nothing further: the not-found message with the text as typed.
    Click(dlg, IDOK);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Text(IDS_LAD_NOT_FOUND_OPERAND) + "I1" + Text(IDS_LAD_NOT_FOUND_END));
    // A coil that refuses the replacement: OK moves past it and ends.
    SetCell(8, Coil(), "\x07Q01");
    SetCell(8, 0, "I0C ");
    SetCell(9, 0, "Q01 ");
    view->SetCursor(0, 8);
    confirms.clear();
    Type(dlg, IDC_LAD_REPLACE_SEARCH, "Q01");
    Type(dlg, IDC_LAD_REPLACE_WITH, "X01");
    Click(dlg, IDOK);
    ASSERT_EQ(confirms.size(), 2u);
    EXPECT_EQ(Cell(8, Coil()), "\x07Q01");
    EXPECT_EQ(Cursor(), std::make_pair(0, 9));
    Click(dlg, IDOK);
    EXPECT_EQ(Cell(9, 0), "X01 ");
}

TEST_F(ReplaceWindowTest, ReplaceAllEndedAtAPromptKeepsItsChangesUpToDate)
{
    SetCell(2, 0, "Q02 ");
    SetCell(3, Coil(), "\x07Q02"); // refuses an input operand; Cancel ends there
    view->SetCursor(0, 0);
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RecountUsage(); });
    view->SaveUndoSnapshot(); // the program as the user made it
    const CString usageBefore = view->Program().OperandUsageStrings[US_X];
    CReplaceDlg* dlg = OpenReplace();
    Type(dlg, IDC_LAD_REPLACE_SEARCH, "Q02");
    Type(dlg, IDC_LAD_REPLACE_WITH, "X03");
    confirmAnswers = {IDOK, IDCANCEL};
    Click(dlg, IDC_LAD_REPLACE_ALL);
    ASSERT_EQ(confirms.size(), 2u); // the question, then the refusal
    EXPECT_EQ(Cell(2, 0), "X03 ");
    EXPECT_EQ(Cell(3, Coil()), "\x07Q02");
    EXPECT_TRUE(view->GetDocument()->IsModified());
    EXPECT_TRUE(view->CanUndo());
    // The usage was recounted with the new contact.
    const CString usageAfter = view->Program().OperandUsageStrings[US_X];
    EXPECT_NE(usageAfter, usageBefore);
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RecountUsage(); });
    EXPECT_EQ(view->Program().OperandUsageStrings[US_X], usageAfter);
    // Undo takes the change back.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Cell(2, 0), "Q02 ");
}

TEST_F(ReplaceWindowTest, RefusedTextsShowTheFieldAsTyped)
{
    CReplaceDlg* dlg = OpenReplace();
    Type(dlg, IDC_LAD_REPLACE_SEARCH, "I1");
    Type(dlg, IDC_LAD_REPLACE_WITH, "Q9");
    Click(dlg, IDOK);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Text(IDS_LAD_BAD_OPERAND_BEFORE) + "Q9" + Text(IDS_LAD_BAD_OPERAND_AFTER));
    // Replace all takes no one-character operand.
    messages.clear();
    Type(dlg, IDC_LAD_REPLACE_SEARCH, "I");
    Type(dlg, IDC_LAD_REPLACE_WITH, "I2");
    Click(dlg, IDC_LAD_REPLACE_ALL);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(confirms.empty());
}

} // namespace
} // namespace ladtest

// The ladder editor's entry table, opened with the view's command.
#include "tests/ladder-editors/editors_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "shell/entrytabledlg.h"
#include "ladder/view/ladres.h"
#include "ladder/app/rq7ladderdoc.h"
#include "shell/shelldlg.h"

namespace ladedtest::entrytable {

namespace {
// Opens the entry table through the view's menu command and checks which edits reach the program's
// EntryRecords. Run stores a function that plays the user, sends the command and returns once the
// dialog is closed, so a test can look at the records straight after it. The dialog edits apart
// from the program: OK brings the changes over and Cancel drops them. The tests also cover the
// limit of 256 entries and a delay above 3600000, which keeps the dialog open.
class LadEntryTableTest : public EditorsTest {
protected:
    // Runs the command with `user` answering the dialog (round counts the
    // times it is asked: a refused OK leaves it open).
    void Run(std::function<int(CEntryTableDlg&, int)> user)
    {
        // The round number comes from the fixture's counter, which Run does not reset: a second
        // Run in the same test starts at round 1. The stored function refers to user and may be
        // called only until Run returns.
        drive[CEntryTableDlg::IDD] = [&](CDialog* d, int round) -> int {
            auto* table = dynamic_cast<CEntryTableDlg*>(d);
            EXPECT_NE(table, nullptr);
            return table ? user(*table, round) : IDCANCEL;
        };
        view->SendMessage(WM_COMMAND, MAKEWPARAM(ID_LAD_ENTRY_TABLE, 0), 0);
        vlm::PumpMessages(0);
    }
    static void SetText(CWnd& w, UINT id, const char* text)
    {
        w.GetDlgItem(int(id))->SetWindowText(text);
        vlm::PumpMessages(0);
    }
    static EntryRecord Entry(int delay)
    {
        // Starts from a new entry so that the fields a test does not set have their usual
        // defaults.
        EntryRecord e = EntryFields::NewEntry();
        EntryFields::DelayMs(e) = delay;
        return e;
    }
};
} // namespace

TEST_F(LadEntryTableTest, EditsReachTheViewOnOkOnly)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.EntryRecords = {Entry(100)}; });
    // Cleared after the records are set up, so that the modified flag found later can only come
    // from the OK.
    view->GetDocument()->SetModifiedFlag(FALSE);
    CString root, heading;
    Run([&](CEntryTableDlg& d, int) {
        root = d.m_Tree.GetItemText(d.m_Tree.GetRootItem());
        Click(&d, CEntryTableDlg::IDC_ADD);
        Click(&d.m_Page, CEntryPage::IDC_USE_COND2);
        // The largest delay accepted; one more is refused in the last test.
        SetText(d.m_Page, CEntryPage::IDC_DELAY, "3600000");
        SetText(d.m_Page, CEntryPage::IDC_TEXT1, "door"); // shown only: not kept
        Pick(&d.m_Page, CEntryPage::IDC_TARGET_INPUT, 12); // X01
        d.m_Page.GetDlgItemText(CEntryPage::IDC_HEADING, heading);
        Save(&d, "ladder-editors-entrytable.png");
        return IDOK;
    });
    EXPECT_EQ(root, LoadText(61653));
    CString expectedHeading;
    // The added entry is the second, and the page shows it at once, so its heading carries a 2.
    expectedHeading.Format("%s%d %s", LoadText(61651).GetString(), 2, LoadText(61654).GetString());
    EXPECT_EQ(heading, expectedHeading);
    ASSERT_EQ(view->Program().EntryRecords.size(), 2u);
    EntryRecord added = view->Program().EntryRecords[1];
    EXPECT_EQ(EntryFields::UseCond2(added), 1);
    EXPECT_EQ(EntryFields::DelayMs(added), 3600000);
    EXPECT_EQ(EntryFields::TargetInput(added), 12);
    EXPECT_EQ(added.Text1, CString("1"));
    EXPECT_TRUE(view->GetDocument()->IsModified());

    // Cancel after adding leaves the entries as they were.
    Run([&](CEntryTableDlg& d, int) {
        Click(&d, CEntryTableDlg::IDC_ADD);
        return IDCANCEL;
    });
    EXPECT_EQ(view->Program().EntryRecords.size(), 2u);
}

TEST_F(LadEntryTableTest, TwoHundredFiftySixEntriesThenTheRefusal)
{
    // One below the limit, so the first Add is still accepted and the second is not.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.EntryRecords.assign(255, Entry(0)); });
    std::size_t shownBefore = 0;
    Run([&](CEntryTableDlg& d, int) {
        Click(&d, CEntryTableDlg::IDC_ADD); // the 256th
        // Counted after the accepted Add, so exactly one further message must come from the
        // refused one.
        shownBefore = messages.size();
        Click(&d, CEntryTableDlg::IDC_ADD); // refused
        return IDOK;
    });
    EXPECT_EQ(view->Program().EntryRecords.size(), 256u);
    ASSERT_EQ(messages.size(), shownBefore + 1);
    EXPECT_EQ(messages.back(), LoadText(61652));
}

TEST_F(LadEntryTableTest, ADelayOutOfRangeKeepsTheDialogOpen)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.EntryRecords = {Entry(5)}; });
    Run([&](CEntryTableDlg& d, int round) {
        if (round == 0) {
            SetText(d.m_Page, CEntryPage::IDC_DELAY, "3600001");
            // Drops earlier messages, leaving only what the refused OK reports. The dialog then
            // asks again with round 1, which has to cancel, or the same refusal would repeat.
            messages.clear();
            return IDOK;
        }
        return IDCANCEL;
    });
    // Two rounds show that the first OK did not close the dialog.
    EXPECT_EQ(rounds[CEntryTableDlg::IDD], 2);
    EXPECT_FALSE(messages.empty());
    EXPECT_EQ(EntryFields::DelayMs(view->Program().EntryRecords[0]), 5);
}

} // namespace ladedtest::entrytable

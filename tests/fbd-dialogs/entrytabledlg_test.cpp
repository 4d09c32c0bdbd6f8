// The simulation's entry table opened from the editor's command: adding,
// editing, deleting and renumbering entries, the page that follows the
// selected tree item, the delay's range, the entry limit, and OK and Cancel.
#include "tests/fbd-dialogs/listdlg_fixture.h"

#include "shell/entrytabledlg.h"

namespace dlgtest::entrytabledlg {
namespace {

using D = CEntryTableDlg;
using P = CEntryPage;

// Opens the simulation's entry table with the editor's command and plays the user on its tree and
// page. Run registers a handler for the dialog and sends the command, and the `drive` function
// works on the open dialog. Tree items carry their entry number as item data, which Item and
// SelectedNumber rely on. Entry builds records that differ in their delay alone, so a delay tells
// which record is meant. ViewEntries is the list the table starts from and replaces on OK, so a
// test fills it before Run and checks it afterwards.
class EntryTableTest : public ListDlgTest {
protected:
    static EntryRecord Entry(int delay)
    {
        EntryRecord e = EntryFields::NewEntry();
        EntryFields::DelayMs(e) = delay;
        return e;
    }
    // The tree's items below the root, as texts.
    static std::vector<std::string> Items(D& d)
    {
        std::vector<std::string> out;
        HTREEITEM root = d.m_Tree.GetRootItem();
        for (HTREEITEM h = d.m_Tree.GetChildItem(root); h; h = d.m_Tree.GetNextSiblingItem(h))
            out.push_back(d.m_Tree.GetItemText(h).GetString());
        return out;
    }
    static HTREEITEM Item(D& d, int number)
    {
        HTREEITEM root = d.m_Tree.GetRootItem();
        // The root is asked for as number 0; entries are numbered from 1.
        if (number == 0)
            return root;
        for (HTREEITEM h = d.m_Tree.GetChildItem(root); h; h = d.m_Tree.GetNextSiblingItem(h))
            if (int(d.m_Tree.GetItemData(h)) == number)
                return h;
        return nullptr;
    }
    static int SelectedNumber(D& d)
    {
        // -1 stands for no selection, which no entry number can match.
        HTREEITEM h = d.m_Tree.GetSelectedItem();
        return h ? int(d.m_Tree.GetItemData(h)) : -1;
    }
    // Clicks a tree item as a user does (0: the root).
    static void ClickItem(D& d, int number)
    {
        HTREEITEM h = Item(d, number);
        ASSERT_NE(h, nullptr);
        CRect r;
        // TRUE limits the rectangle to the item's text, so its centre lies on the label and not on
        // the empty rest of the row.
        ASSERT_TRUE(d.m_Tree.GetItemRect(h, &r, TRUE));
        QTest::mouseClick(d.m_Tree.GetClientWidget(), Qt::LeftButton, {}, QPoint(r.CenterPoint().x, r.CenterPoint().y));
        // Pumping lets the selection change reach the page before the caller looks at it.
        vlm::PumpMessages(5);
    }
    static bool PageShown(D& d) { return d.m_Page.GetWidget()->isVisible(); }
    static CString Heading(D& d) { return TextOf(d.m_Page, P::IDC_HEADING); }
    static bool SecondConditionEnabled(D& d)
    {
        // The second output, state and text have to be enabled together. The answer is the
        // output's state, and a failure is reported if either of the others differs from it.
        const bool on = Enabled(d.m_Page, P::IDC_COND_OUTPUT2);
        EXPECT_EQ(Enabled(d.m_Page, P::IDC_COND_STATE2), on);
        EXPECT_EQ(Enabled(d.m_Page, P::IDC_TEXT2), on);
        return on;
    }
    static void Click(CWnd& w, UINT id) { EXPECT_TRUE(vlm::ClickDlgButton(&w, id)); }

    std::vector<EntryRecord>& ViewEntries() { return view->FileSettings().EntryRecords; }

    // Runs the entry table with `drive` answering it.
    void Run(std::function<int(D&)> drive)
    {
        int calls = 0;
        onDialog[D::IDD] = [&](CDialog& dlg) {
            ++calls;
            D* d = dynamic_cast<D*>(&dlg);
            EXPECT_NE(d, nullptr);
            return d ? drive(*d) : IDCANCEL;
        };
        Command(ID_ENTRY_TABLE);
        // `calls` can exceed 1, since after a refused OK the open dialog asks `drive` again; zero
        // means that the command opened no table.
        EXPECT_GE(calls, 1);
    }
};

TEST_F(EntryTableTest, AnEmptyTableShowsTheRootOnlyAndAddMakesEntryOne)
{
    // Cleared first, so that the modified flag checked at the end can come from this run alone.
    doc->SetModifiedFlag(FALSE);
    Run([&](D& d) {
        EXPECT_EQ(d.m_Tree.GetItemText(d.m_Tree.GetRootItem()), "Entries");
        EXPECT_TRUE(Items(d).empty());
        EXPECT_FALSE(PageShown(d));
        Click(d, D::IDC_ADD);
        EXPECT_EQ(Items(d), std::vector<std::string>{"Entry 1"});
        EXPECT_EQ(SelectedNumber(d), 1);
        EXPECT_TRUE(PageShown(d));
        EXPECT_FALSE(SecondConditionEnabled(d));
        EXPECT_EQ(Heading(d), "Entry 1 settings");
        EXPECT_EQ(TextOf(d.m_Page, P::IDC_TEXT1), "1");
        EXPECT_EQ(TextOf(d.m_Page, P::IDC_DELAY), "0");
        EXPECT_EQ(Selected(d.m_Page, P::IDC_COND_OUTPUT1), 0);
        EXPECT_EQ(Entries(d.m_Page, P::IDC_COND_OUTPUT1).size(), 20u);
        EXPECT_EQ(Entries(d.m_Page, P::IDC_COND_OUTPUT1)[8], "Y01");
        EXPECT_EQ(Entries(d.m_Page, P::IDC_TARGET_INPUT)[12], "X01");
        EXPECT_EQ(Entries(d.m_Page, P::IDC_TARGET_STATE), (std::vector<std::string>{"On", "Off"}));
        return IDOK;
    });
    ASSERT_EQ(ViewEntries().size(), 1u);
    // An entry that is added and left alone is stored exactly as NewEntry makes it.
    EXPECT_EQ(ViewEntries()[0], EntryFields::NewEntry());
    // Changed entries are part of the program: closing it asks to save them.
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(EntryTableTest, OkWithoutChangesLeavesTheDocumentUnmodified)
{
    ViewEntries() = {Entry(7)};
    // The flag is cleared after the entry is in place; an OK that hands back an equal list must
    // not set it.
    doc->SetModifiedFlag(FALSE);
    Run([&](D&) { return IDOK; });
    EXPECT_EQ(ViewEntries(), std::vector<EntryRecord>{Entry(7)});
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(EntryTableTest, PageEditsReachTheSelectedEntryAndOkHandsThemToTheView)
{
    ViewEntries() = {Entry(100), Entry(200)};
    Run([&](D& d) {
        // The table opens with its first entry selected, so no click is needed before this.
        EXPECT_EQ(SelectedNumber(d), 1);
        EXPECT_EQ(TextOf(d.m_Page, P::IDC_DELAY), "100");
        ClickItem(d, 2);
        EXPECT_EQ(SelectedNumber(d), 2);
        EXPECT_EQ(Heading(d), "Entry 2 settings");
        EXPECT_EQ(TextOf(d.m_Page, P::IDC_DELAY), "200");
        Choose(d.m_Page, P::IDC_COND_OUTPUT1, 3);   // Q04
        Choose(d.m_Page, P::IDC_COND_STATE1, 1);    // off
        Click(d.m_Page, P::IDC_USE_COND2);
        EXPECT_TRUE(SecondConditionEnabled(d));
        Choose(d.m_Page, P::IDC_COND_OUTPUT2, 9);   // Y02
        Choose(d.m_Page, P::IDC_COND_STATE2, 1);
        Type(d.m_Page, P::IDC_DELAY, "1500");
        Choose(d.m_Page, P::IDC_TARGET_INPUT, 13);  // X02
        Choose(d.m_Page, P::IDC_TARGET_STATE, 1);
        Type(d.m_Page, P::IDC_TEXT1, "door open");
        Type(d.m_Page, P::IDC_TEXT2, "lamp");
        Type(d.m_Page, P::IDC_TEXT3, "limit switch");
        Shoot(d, "entrytable");
        // Back to entry 1: its own values, the second condition off.
        ClickItem(d, 1);
        EXPECT_EQ(TextOf(d.m_Page, P::IDC_DELAY), "100");
        EXPECT_FALSE(SecondConditionEnabled(d));
        // The root hides the page.
        ClickItem(d, 0);
        EXPECT_FALSE(PageShown(d));
        return IDOK;
    });
    ASSERT_EQ(ViewEntries().size(), 2u);
    // Entry 1 was shown both before and after the edits, so this equality shows that none of them
    // leaked into it.
    EXPECT_EQ(ViewEntries()[0], Entry(100));
    const EntryRecord& e = ViewEntries()[1];
    // The record keeps list positions, not operand names: 3 is Q04, and for the states 0 is on and
    // 1 is off.
    EXPECT_EQ(e.Value1, 3);    // first output Q04
    EXPECT_EQ(e.Text1, "door open");
    EXPECT_EQ(e.Value2, 1);    // off
    EXPECT_EQ(e.Value3, 1);    // second condition used
    EXPECT_EQ(e.Value4, 9);    // Y02
    EXPECT_EQ(e.Text2, "lamp");
    EXPECT_EQ(e.Value5, 1);
    EXPECT_EQ(e.Value6, 1500); // delay
    EXPECT_EQ(e.Value7, 13);   // X02
    EXPECT_EQ(e.Text3, "limit switch");
    EXPECT_EQ(e.Value8, 1);
}

TEST_F(EntryTableTest, DeletingRenumbersTheLaterEntries)
{
    ViewEntries() = {Entry(1), Entry(2), Entry(3), Entry(4)};
    Run([&](D& d) {
        ClickItem(d, 2);
        Click(d, D::IDC_DELETE);
        EXPECT_EQ(Items(d), (std::vector<std::string>{"Entry 1", "Entry 2", "Entry 3"}));
        EXPECT_EQ(SelectedNumber(d), 2);
        EXPECT_EQ(TextOf(d.m_Page, P::IDC_DELAY), "3"); // the former entry 3
        EXPECT_EQ(Heading(d), "Entry 2 settings");
        // Deleting the last entry selects the new last one.
        ClickItem(d, 3);
        Click(d, D::IDC_DELETE);
        EXPECT_EQ(Items(d).size(), 2u);
        EXPECT_EQ(SelectedNumber(d), 2);
        // The delays went from 1, 2, 3, 4 to 1, 3, 4 and then to 1, 3, so number 2 still shows 3.
        EXPECT_EQ(TextOf(d.m_Page, P::IDC_DELAY), "3");
        // The root deletes nothing.
        ClickItem(d, 0);
        Click(d, D::IDC_DELETE);
        EXPECT_EQ(Items(d).size(), 2u);
        return IDOK;
    });
    EXPECT_EQ(ViewEntries(), (std::vector<EntryRecord>{Entry(1), Entry(3)}));
}

TEST_F(EntryTableTest, DeletingEveryEntryHidesThePage)
{
    ViewEntries() = {Entry(5)};
    Run([&](D& d) {
        Click(d, D::IDC_DELETE);
        EXPECT_TRUE(Items(d).empty());
        EXPECT_FALSE(PageShown(d));
        return IDOK;
    });
    EXPECT_TRUE(ViewEntries().empty());
}

TEST_F(EntryTableTest, CancelLeavesTheViewsEntriesAsTheyWere)
{
    ViewEntries() = {Entry(7)};
    Run([&](D& d) {
        // Both changes are made in the dialog's own list, and Cancel has to drop them, the added
        // entry as well as the edited delay.
        Type(d.m_Page, P::IDC_DELAY, "900");
        Click(d, D::IDC_ADD);
        return IDCANCEL;
    });
    EXPECT_EQ(ViewEntries(), std::vector<EntryRecord>{Entry(7)});
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(EntryTableTest, ADelayOutOfRangeKeepsTheTableOpen)
{
    ViewEntries() = {Entry(7)};
    int round = 0;
    Run([&](D& d) {
        ++round;
        if (round == 1) {
            // The last 1 is past 3600000 and refused as typed.
            Type(d.m_Page, P::IDC_DELAY, "3600001");
            EXPECT_EQ(TextOf(d.m_Page, P::IDC_DELAY), "360000");
            Type(d.m_Page, P::IDC_DELAY, "");
            // Cleared so that the refusal of the empty delay is the one message found in round 2.
            messages.clear();
            return IDOK;
        }
        // OK refused the empty delay: the table is still open with the entry unchanged.
        EXPECT_EQ(messages, std::vector<CString>{"Please enter a number between 0 and 3600000."});
        // 3600000 is the limit itself and is accepted.
        Type(d.m_Page, P::IDC_DELAY, "3600000");
        return IDOK;
    });
    EXPECT_EQ(round, 2);
    EXPECT_EQ(ViewEntries(), std::vector<EntryRecord>{Entry(3600000)});
}

TEST_F(EntryTableTest, TheTableHoldsAtMost256Entries)
{
    // One below the limit: the first Add makes entry 256, the second is refused with a message and
    // leaves the list as it is.
    ViewEntries().assign(255, Entry(1));
    Run([&](D& d) {
        Click(d, D::IDC_ADD);
        EXPECT_EQ(Items(d).size(), 256u);
        EXPECT_EQ(Items(d).back(), "Entry 256");
        messages.clear();
        Click(d, D::IDC_ADD);
        EXPECT_EQ(Items(d).size(), 256u);
        EXPECT_EQ(messages, std::vector<CString>{"The entry table holds at most 256 entries."});
        return IDOK;
    });
    EXPECT_EQ(ViewEntries().size(), 256u);
}

TEST_F(EntryTableTest, AnEntryMadeInTheTableFiresItsTriggerWhileSimulating)
{
    // I01 lights Q01; the entry switches I02 on 800 ms after Q01 comes on.
    Add(BT_INPUT, "I01");
    Add(BT_INPUT, "I02");
    Add(BT_OUTPUT, "Q01");
    view->Diagram().AddWire(view->Diagram().m_PinList.FindPin("I01", "0", 1),
                            view->Diagram().m_PinList.FindPin("Q01", "1", 0));
    Run([&](D& d) {
        Click(d, D::IDC_ADD);
        Choose(d.m_Page, P::IDC_COND_OUTPUT1, 0);  // Q01
        Choose(d.m_Page, P::IDC_COND_STATE1, 0);   // on
        Type(d.m_Page, P::IDC_DELAY, "800");
        Choose(d.m_Page, P::IDC_TARGET_INPUT, 1);  // I02
        Choose(d.m_Page, P::IDC_TARGET_STATE, 0);  // on
        return IDOK;
    });
    ASSERT_EQ(ViewEntries().size(), 1u);

    // Manual timers have to be on before the simulation starts, so that its timers run when
    // FireTimer says and not by the clock.
    vlm::SetManualTimers(true);
    Command(ID_SIMULATOR);
    ASSERT_TRUE(view->Simulating());
    view->ToggleSimulatedInput(view->Diagram().FindBlock("I01"));
    // Firing timer 1 carries the switched I01 through the wire to Q01, which arms timer 1000 with
    // the entry's 800 ms. I02 stays off until that second timer fires.
    ASSERT_TRUE(vlm::FireTimer(view, 1));
    EXPECT_EQ(view->Sim().OperandImage.Q[1], 1);
    EXPECT_EQ(vlm::TimerInterval(view, 1000), 800) << "the entry's trigger is armed";
    EXPECT_EQ(view->Sim().OperandImage.I[2], 0);
    ASSERT_TRUE(vlm::FireTimer(view, 1000));
    EXPECT_EQ(view->Sim().OperandImage.I[2], 1) << "the trigger switched I02 on";
    // The same command stops the simulation, and only then do the timers go back to running by
    // themselves.
    Command(ID_SIMULATOR);
    vlm::SetManualTimers(false);
}

} // namespace
} // namespace dlgtest::entrytabledlg

// The name dialogs of the operand blocks (inputs, outputs, markers, contacts,
// temperature inputs): their lists, a rename through the diagram, Cancel,
// the disabled list while simulating, and a name the table does not hold.
#include "tests/fbd-dialogs/operanddlg_fixture.h"

#include "fbd/dialogs/operanddlgs.h"
#include "fbd/dialogs/operanddlgres.h"

namespace opdlgtest {
namespace {

using NameDlgTest = OperandDlgTest;

// I01 feeds one pin on each of two gates, so a rename has to reach two wires and two input pins as
// well as the block, its own output pin and the operand table. All of these refer to a block by
// its name, not by a pointer.
TEST_F(NameDlgTest, InputListOffersTheFreeNamesAndItsOwnAndARenameFollowsIntoPinsAndWires)
{
    CItemBase* i1 = Place(BT_INPUT, 40, 40);
    CItemBase* i2 = Place(BT_INPUT, 40, 140);
    CItemBase* gateA = Place(BT_AND, 200, 40);
    CItemBase* gateB = Place(BT_OR, 200, 140);
    ASSERT_EQ(i1->m_strName, "I01");
    ASSERT_EQ(i2->m_strName, "I02");
    Wire(i1, gateA, "1");
    Wire(i1, gateB, "2");
    // Taken after both inputs are placed. The rename gives one name back and takes another, so the
    // count must end where it began.
    const int freeBefore = table->m_nFree[OK_I];

    std::vector<CString> items;
    Open(i1, [&](CDialog* dlg) {
        EXPECT_NE(dynamic_cast<CInputDlg*>(dlg), nullptr);
        EXPECT_EQ(dlg->GetTemplateId(), 186u);
        items = Items(dlg, IDC_NAME_LIST);
        EXPECT_EQ(Selected(dlg, IDC_NAME_LIST), "I01");
        Shoot(dlg, "input");
        EXPECT_TRUE(Choose(dlg, IDC_NAME_LIST, "I03"));
        // The blank reaches the field, not the main window's Space
        // accelerator (Properties).
        Type(dlg, IDC_LABEL_1004, "Start button");
        return IDOK;
    });
    // I02 is taken by the other input: the list holds I01 and I03 to I0C.
    ASSERT_EQ(items.size(), 11u);
    // Names count in hexadecimal, so the model's twelfth input is I0C. With I02 left out it sits
    // at position 10 instead of 11.
    EXPECT_EQ(items[0], "I01");
    EXPECT_EQ(items[1], "I03");
    EXPECT_EQ(items[10], "I0C");

    EXPECT_EQ(i1->m_strName, "I03");
    EXPECT_EQ(i1->m_strLabel, "Start button");
    // Used takes a zero-based index: 0 is I01, now released, 1 is I02, still held by the second
    // input, and 2 is I03, newly taken.
    EXPECT_FALSE(Used(OK_I, 0));
    EXPECT_TRUE(Used(OK_I, 1));
    EXPECT_TRUE(Used(OK_I, 2));
    EXPECT_EQ(table->m_nFree[OK_I], freeBefore);
    int wires = 0;
    for (const CWire& w : view->Diagram().m_WireList.m_List) {
        EXPECT_NE(w.m_strSource, "I01");
        wires += w.m_strSource == "I03";
    }
    EXPECT_EQ(wires, 2);
    // The input's single output pin counts as owned by I03, and the two gate pins it drives count
    // as fed from I03. No pin may still mention I01 in either role.
    int outputs = 0, fed = 0;
    for (const CPin& p : view->Diagram().m_PinList.m_List) {
        EXPECT_NE(p.m_strOwner, "I01");
        EXPECT_NE(p.m_strSource, "I01");
        outputs += p.m_strOwner == "I03";
        fed += p.m_strSource == "I03";
    }
    EXPECT_EQ(outputs, 1);
    EXPECT_EQ(fed, 2);
    EXPECT_TRUE(doc->IsModified());
}

// The name list is left alone and OK is pressed, so the marker ends with the name it already had.
// Its flag must still be set afterwards, and the wire must still start at M01.
TEST_F(NameDlgTest, KeepingTheNameChangesOnlyTheLabel)
{
    CItemBase* m = Place(BT_MARKER, 40, 40);
    CItemBase* gate = Place(BT_AND, 200, 40);
    Wire(m, gate, "1");
    Open(m, [&](CDialog* dlg) {
        Type(dlg, IDC_LABEL, "Pump on");
        return IDOK;
    });
    EXPECT_EQ(m->m_strName, "M01");
    EXPECT_EQ(m->m_strLabel, "Pump on");
    EXPECT_TRUE(Used(OK_M, 0));
    EXPECT_EQ(view->Diagram().m_WireList.GetAt(0).m_strSource, "M01");
}

TEST_F(NameDlgTest, CancelChangesNothing)
{
    CItemBase* q = Place(BT_OUTPUT, 40, 40);
    q->SetLabel("Lamp");
    // Cleared after the block is placed and labelled, so that a set flag at the end can come from
    // the dialog alone.
    doc->SetModifiedFlag(FALSE);
    const int undo = view->UndoHistory().Position();
    // Both fields are really changed before Cancel; otherwise the unchanged name and label would
    // prove nothing.
    Open(q, [&](CDialog* dlg) {
        EXPECT_TRUE(Choose(dlg, IDC_NAME_LIST, "Q05"));
        Type(dlg, IDC_LABEL, "Horn");
        return IDCANCEL;
    });
    EXPECT_EQ(q->m_strName, "Q01");
    EXPECT_EQ(q->m_strLabel, "Lamp");
    // Index 4 is Q05, the name chosen and then abandoned.
    EXPECT_TRUE(Used(OK_Q, 0));
    EXPECT_FALSE(Used(OK_Q, 4));
    EXPECT_FALSE(doc->IsModified()) << "nor marks the diagram modified";
    EXPECT_EQ(view->UndoHistory().Position(), undo) << "nor records an undo step";
}

// Each plain name dialog: its template, its label field, its list and a rename.
TEST_F(NameDlgTest, EveryNameDialogRenamesWithinItsKind)
{
    const struct {
        int type;
        UINT templ;
        UINT label;
        int kind;
        const char* first;
        const char* other;
        const char* shot;
    } cases[] = {
        {BT_OUTPUT, 208, 1093, OK_Q, "Q01", "Q08", "output"},
        {BT_X, 218, 1093, OK_X, "X01", "X0C", "x"},
        {BT_Y, 220, 1093, OK_Y, "Y01", "Y0A", "yout"},
        {BT_MARKER, 217, 1093, OK_M, "M01", "M3F", "marker"},
        {BT_N, 746, 1007, OK_N, "N01", "N10", "n"},
        {BT_Z, 861, 1093, OK_Z, "Z01", "Z04", "z"},
        {BT_AT, 999, 1004, OK_AT, "AT01", "AT03", "at"},
    };
    // The blocks stay in the diagram from case to case. Each case uses another kind, so the
    // factory still names every block with the first operand of its kind.
    int y = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        CItemBase* b = Place(c.type, 40, y);
        y += 100;
        ASSERT_EQ(b->m_strName, c.first);
        Open(b, [&](CDialog* dlg) {
            EXPECT_EQ(dlg->GetTemplateId(), c.templ);
            // One block of the kind exists, so its own name and all the free ones together make up
            // the kind's full capacity.
            EXPECT_EQ(Items(dlg, IDC_NAME_LIST).size(), size_t(table->Capacity(c.kind)));
            EXPECT_EQ(Selected(dlg, IDC_NAME_LIST), c.first);
            Shoot(dlg, c.shot);
            EXPECT_TRUE(Choose(dlg, IDC_NAME_LIST, c.other));
            Type(dlg, c.label, "note");
            return IDOK;
        });
        EXPECT_EQ(b->m_strName, c.other);
        EXPECT_EQ(b->m_strLabel, "note");
        EXPECT_FALSE(Used(c.kind, 0));
        // FindName counts from 1 and the flags from 0, hence the subtraction: Q08 is number 8 and
        // its flag is at index 7.
        EXPECT_TRUE(Used(c.kind, table->FindName(c.kind, c.other) - 1));
    }
}

TEST_F(NameDlgTest, WithEveryOperandInUseTheListHoldsOnlyTheBlocksOwnName)
{
    // Takes every temperature input the model has. The blocks get their names in order, so at[2]
    // is AT03.
    std::vector<CItemBase*> at;
    for (int i = 0; i < table->Capacity(OK_AT); ++i)
        at.push_back(Place(BT_AT, 40, 40 + 80 * i));
    std::vector<CString> items;
    Open(at[2], [&](CDialog* dlg) {
        items = Items(dlg, IDC_NAME_LIST);
        return IDOK;
    });
    // The block's own name is offered although its flag is set; without that exception the list
    // would be empty here.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], "AT03");
    EXPECT_EQ(at[2]->m_strName, "AT03");
}

TEST_F(NameDlgTest, WhileSimulatingTheNameListIsDisabledAndTheLabelStillChanges)
{
    CItemBase* z = Place(BT_Z, 40, 40);
    view->Diagram().SetSimulating(1);
    // Starts as true so that the check below also fails if the dialog never opens.
    bool enabled = true;
    Open(z, [&](CDialog* dlg) {
        enabled = Widget(dlg, IDC_NAME_LIST)->isEnabled();
        // Choose gives up on a disabled list before it sends a key, so false is the expected
        // answer here.
        EXPECT_FALSE(Choose(dlg, IDC_NAME_LIST, "Z02"));
        Type(dlg, IDC_LABEL, "Key 1");
        return IDOK;
    });
    view->Diagram().SetSimulating(0);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(z->m_strName, "Z01");
    EXPECT_EQ(z->m_strLabel, "Key 1");
}

// A block named after a larger model's operand: the table does not hold its
// name, so taking a name of the list clears no other block's flag.
TEST_F(NameDlgTest, ANameTheTableDoesNotHoldClearsNoOtherFlag)
{
    CItemBase* first = Place(BT_INPUT, 40, 40);
    CItemBase* foreign = Place(BT_INPUT, 40, 140);
    ASSERT_EQ(first->m_strName, "I01");
    // As if read from a file of a model with more inputs.
    table->m_Used[OK_I].SetAt(1, 0);
    // The references are renamed while the block still carries its old name, because that name is
    // what they are looked up by. I1F is input 31, far beyond the model's twelve.
    view->RenameBlockReferences(foreign->m_strName, "I1F");
    foreign->SetName("I1F");

    // This dialog is never opened; the lookup needs just the operand table. A name the table lacks
    // gives -1, which must not be mistaken for index 0, the flag of I01.
    CInputDlg probe;
    probe.m_pOperands = table;
    EXPECT_EQ(probe.FindNameIndex("I1F"), -1);
    EXPECT_EQ(probe.FindNameIndex("I01"), 0);

    CString selected;
    // The test picks nothing. The dialog itself has selected I02, the first free name, so pressing
    // OK is enough to move the block onto it.
    Open(foreign, [&](CDialog* dlg) {
        selected = Selected(dlg, IDC_NAME_LIST);
        return IDOK;
    });
    EXPECT_EQ(selected, "I02");
    EXPECT_EQ(foreign->m_strName, "I02");
    EXPECT_TRUE(Used(OK_I, 0)) << "I01 still belongs to the first input";
    EXPECT_TRUE(Used(OK_I, 1));
    EXPECT_EQ(first->m_strName, "I01");
}

} // namespace
} // namespace opdlgtest

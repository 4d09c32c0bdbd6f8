// The add/subtract and multiply/divide dialogs, opened from the view: what
// they show, the operand and number filters, the write-back with the used
// flags, duplicates, numbers the model does not have, wired inputs, the
// read-only state while simulating, and Cancel.
#include "tests/fbd-dialogs/arithdlg_fixture.h"

#include "fbd/dialogs/arithdlgs.h"

namespace arithtest {
namespace {

using AsDlgTest = ArithDlgTest;

// Used takes a zero-based index, so number n is flag n - 1: the block leaves number 1 (flag 0) for
// hex 1A, which is 26 (flag 0x19, 25). The number field shows two hex digits, so 1 appears as
// "01".
TEST_F(AsDlgTest, ShowsTheBlockAndOkWritesBackOperandsResultLabelAndNumber)
{
    auto* as = PlaceNumbered<CAS>(BT_AS, 1);
    as->m_nValue1 = 5;
    as->m_nValue2 = 7;
    as->m_nValue3 = 2;
    as->m_nCurrent = 10;
    as->SetLabel("Level");
    // Read after PlaceNumbered has taken number 1. Giving 1 back and taking 1A must cancel out, so
    // a number that leaks or is counted twice shows up as a difference of one.
    const int freeBefore = table->m_nFree[OK_AS];
    std::vector<CString> shown;
    Open(as, [&](CDialog* dlg) {
        EXPECT_NE(dynamic_cast<CASDlg*>(dlg), nullptr);
        EXPECT_EQ(dlg->GetTemplateId(), 884u);
        // The texts are collected before anything is typed, and their order here is the order of
        // the expected list below.
        for (UINT id : std::initializer_list<UINT>{CThreeOperandDlg::IDC_VALUE1, CThreeOperandDlg::IDC_VALUE2,
                                                   CThreeOperandDlg::IDC_VALUE3, CThreeOperandDlg::IDC_CURRENT,
                                                   CThreeOperandDlg::IDC_NUMBER, CThreeOperandDlg::IDC_LABEL})
            shown.push_back(TextOf(dlg, id));
        Shoot(dlg, "as");
        Overtype(dlg, CThreeOperandDlg::IDC_VALUE1, "30000");
        Overtype(dlg, CThreeOperandDlg::IDC_VALUE2, "-120");
        // The minus sign is accepted before a zero, and OK stores plain 0.
        Overtype(dlg, CThreeOperandDlg::IDC_VALUE3, "-0");
        Overtype(dlg, CThreeOperandDlg::IDC_CURRENT, "12");
        Overtype(dlg, CThreeOperandDlg::IDC_LABEL, "Sum");
        // Typed in lower case; 1A is 26 and so within the 31 blocks of this model.
        Overtype(dlg, CThreeOperandDlg::IDC_NUMBER, "1a");
        return IDOK;
    });
    EXPECT_EQ(shown, (std::vector<CString>{"5", "7", "2", "10", "01", "Level"}));
    EXPECT_EQ(as->m_nValue1, 30000);
    EXPECT_EQ(as->m_nValue2, -120);
    EXPECT_EQ(as->m_nValue3, 0);
    EXPECT_EQ(as->m_nCurrent, 12);
    EXPECT_EQ(as->m_strLabel, "Sum");
    EXPECT_EQ(as->m_nNumber, 0x1A);
    EXPECT_FALSE(Used(OK_AS, 0));
    EXPECT_TRUE(Used(OK_AS, 0x19));
    EXPECT_EQ(table->m_nFree[OK_AS], freeBefore); // one number released, one taken
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(Messages().empty());
}

// Cancel ends the dialog because the field texts alone are checked. The limits are those of a
// signed 16-bit number, -32768 to 32767, and the lowest one is also exactly six characters long,
// so the length limit does not cut off a valid value.
TEST_F(AsDlgTest, OperandFieldsTakeSignedValuesOfAtMostSixCharacters)
{
    auto* as = PlaceNumbered<CAS>(BT_AS, 1);
    Open(as, [&](CDialog* dlg) {
        // CheckFilter types the start text through the same filter, so a row's start must itself
        // be acceptable. The lone "-" qualifies because a minus sign has to be allowed before its
        // digits arrive.
        for (UINT id : {CThreeOperandDlg::IDC_VALUE1, CThreeOperandDlg::IDC_VALUE2, CThreeOperandDlg::IDC_VALUE3})
            CheckFilter(dlg, id,
                        {
                            {"", "-", "-"},
                            {"-", "5", "-5"},
                            {"-", "-", "-"},         // a second minus sign
                            {"5", "-", "5"},         // a minus sign after a digit
                            {"3276", "7", "32767"},
                            {"3276", "8", "3276"},   // above 32767
                            {"-3276", "8", "-32768"},
                            {"-3276", "9", "-3276"}, // below -32768
                            {"-12345", "6", "-12345"}, // a seventh character
                            {"12", "a", "12"},
                            {"12", " ", "12"},
                            {"12", "+", "12"},
                        });
        return IDCANCEL;
    });
}

// The filter works on the number the text would become: "1" and "F" give 1F, which is 31 and fits,
// while "2" and "0" would give 20 hex, which is 32 and one too many.
TEST_F(AsDlgTest, NumberFieldTakesTwoHexDigitsUpToTheModelsCount)
{
    auto* as = PlaceNumbered<CAS>(BT_AS, 5);
    // The rows below are written for a count of 31. With another capacity the boundary rows would
    // test the wrong limit, so the test stops here.
    ASSERT_EQ(table->Capacity(OK_AS), 31);
    CString lower;
    Open(as, [&](CDialog* dlg) {
        CheckFilter(dlg, CThreeOperandDlg::IDC_NUMBER,
                    {
                        {"1", "F", "1F"},  // 31, the model's last AS
                        {"2", "0", "2"},   // 32: no such AS on this model
                        {"F", "A", "F"},   // FA is the field's own limit, far above the model's
                        {"1", "G", "1"},
                        {"12", "3", "12"}, // a third digit
                    });
        // The text is read before the next Overtype replaces it; a lower-case digit shows as its
        // capital.
        Overtype(dlg, CThreeOperandDlg::IDC_NUMBER, "b");
        lower = TextOf(dlg, CThreeOperandDlg::IDC_NUMBER);
        // Zero is not a block number. The block held 5, so OK must clear flag 4 and set flag 0,
        // the flag of number 1.
        Overtype(dlg, CThreeOperandDlg::IDC_NUMBER, "00");
        return IDOK;
    });
    EXPECT_EQ(lower, "B");
    // "00" is stored as 01.
    EXPECT_EQ(as->m_nNumber, 1);
    EXPECT_TRUE(Used(OK_AS, 0));
    EXPECT_FALSE(Used(OK_AS, 4));
}

// A refused OK keeps the dialog open and the handler runs again, so the handler uses rounds to
// tell the first try from the second. The number of the other block must stay taken throughout.
TEST_F(AsDlgTest, AnotherBlocksNumberIsRefusedAndTheDialogStaysOpen)
{
    auto* first = PlaceNumbered<CAS>(BT_AS, 1, 40, 40);
    auto* second = PlaceNumbered<CAS>(BT_AS, 2, 40, 200);
    CString selectedAfterRefusal;
    Open(second, [&](CDialog* dlg) {
        // Number 1 belongs to the first block, so this OK is refused with a message and leads to
        // round two.
        if (rounds == 1) {
            Overtype(dlg, CThreeOperandDlg::IDC_NUMBER, "1");
            return IDOK;
        }
        // The selection is read before Overtype, which selects the whole text itself and would
        // hide whether the dialog had done so. The field still holds "1" as typed, without a
        // leading zero.
        auto* edit = qobject_cast<QLineEdit*>(Widget(dlg, CThreeOperandDlg::IDC_NUMBER));
        selectedAfterRefusal = edit ? CString(edit->selectedText().toStdString().c_str()) : CString();
        Overtype(dlg, CThreeOperandDlg::IDC_NUMBER, "3");
        return IDOK;
    });
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(Messages(), (std::vector<CString>{"Timer 01 double used!"}));
    EXPECT_EQ(selectedAfterRefusal, "1");
    EXPECT_EQ(second->m_nNumber, 3);
    // The first block keeps flag 0; the second gives up flag 1 (number 2) and takes flag 2 (number
    // 3). The refused try must leave no trace in the table.
    EXPECT_TRUE(Used(OK_AS, 0));
    EXPECT_FALSE(Used(OK_AS, 1));
    EXPECT_TRUE(Used(OK_AS, 2));

    // The block's own number passes without the check.
    Open(first, [&](CDialog*) { return IDOK; });
    // One round and no message: the flag of number 1 is set, but by this very block, so it must
    // not count as a duplicate.
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(first->m_nNumber, 1);
    EXPECT_TRUE(Used(OK_AS, 0));
}

TEST_F(AsDlgTest, ANumberTheModelDoesNotHaveMovesNoFlagPastTheTable)
{
    // A block read from a program for a larger model.
    auto* as = dynamic_cast<CAS*>(Place(BT_AS, 40, 40));
    // Hex 28 is 40, above the 31 of this model. The number is set directly and not through
    // PlaceNumbered, because the table has no flag for it.
    as->m_nNumber = 0x28;
    // Kept to show that writing 40 back does not make the flag array grow.
    const int size = int(table->m_Used[OK_AS].GetSize());
    Open(as, [&](CDialog* dlg) {
        EXPECT_EQ(TextOf(dlg, CThreeOperandDlg::IDC_NUMBER), "28");
        Append(dlg, 1003, "1"); // a third digit
        EXPECT_EQ(TextOf(dlg, CThreeOperandDlg::IDC_NUMBER), "28");
        return IDOK;
    });
    EXPECT_EQ(as->m_nNumber, 0x28);
    EXPECT_EQ(int(table->m_Used[OK_AS].GetSize()), size);
    // Moving it to a number of the model takes that number only.
    Open(as, [&](CDialog* dlg) {
        // The old number 40 has no flag to release, so the move must just set flag 3 for number 4.
        Overtype(dlg, CThreeOperandDlg::IDC_NUMBER, "04");
        return IDOK;
    });
    EXPECT_EQ(as->m_nNumber, 4);
    EXPECT_TRUE(Used(OK_AS, 3));
}

// Both a value and a number are typed, so the test would notice if either the block or the operand
// table were changed before OK.
TEST_F(AsDlgTest, CancelChangesNothingAndLeavesNoUndoStep)
{
    auto* as = PlaceNumbered<CAS>(BT_AS, 1);
    // Cleared after placing the block, so that the last check speaks for the dialog alone.
    doc->SetModifiedFlag(FALSE);
    Open(as, [&](CDialog* dlg) {
        Overtype(dlg, CThreeOperandDlg::IDC_VALUE1, "99");
        Overtype(dlg, CThreeOperandDlg::IDC_NUMBER, "07");
        return IDCANCEL;
    });
    EXPECT_EQ(as->m_nValue1, 0);
    EXPECT_EQ(as->m_nNumber, 1);
    EXPECT_TRUE(Used(OK_AS, 0));
    // Flag 6 belongs to the typed number 07, which Cancel must not have taken.
    EXPECT_FALSE(Used(OK_AS, 6));
    EXPECT_FALSE(doc->IsModified());
}

// There are two separate reasons for a locked field: a wire locks the one operand it feeds, while
// a running simulation locks the three operands and the number.
TEST_F(AsDlgTest, AWiredOperandAndARunningSimulationLockTheirFields)
{
    auto* as = PlaceNumbered<CAS>(BT_AS, 1, 200, 40);
    as->m_nCurrent = 4;
    CItemBase* ai = Place(BT_AINPUT, 40, 40);
    // Pin 3 carries the second operand, so IDC_VALUE2 is the field that must be locked below.
    Wire(ai, as, "3");
    Open(as, [&](CDialog* dlg) {
        EXPECT_TRUE(Enabled(dlg, CThreeOperandDlg::IDC_VALUE1));
        EXPECT_FALSE(Enabled(dlg, CThreeOperandDlg::IDC_VALUE2));
        EXPECT_TRUE(Enabled(dlg, CThreeOperandDlg::IDC_VALUE3));
        EXPECT_TRUE(Enabled(dlg, CThreeOperandDlg::IDC_NUMBER));
        return IDCANCEL;
    });

    // Set before the dialog opens and reset after it closes, so that the fields are looked at in
    // the running state.
    view->Diagram().SetSimulating(1);
    Open(as, [&](CDialog* dlg) {
        for (UINT id : std::initializer_list<UINT>{CThreeOperandDlg::IDC_VALUE1, CThreeOperandDlg::IDC_VALUE2,
                                                   CThreeOperandDlg::IDC_VALUE3, CThreeOperandDlg::IDC_NUMBER})
            EXPECT_FALSE(Enabled(dlg, id)) << id;
        EXPECT_TRUE(Enabled(dlg, CThreeOperandDlg::IDC_LABEL));
        // The result can still be typed in while running, yet OK leaves the stored 4 alone; the
        // label typed beside it is stored.
        EXPECT_TRUE(Enabled(dlg, CThreeOperandDlg::IDC_CURRENT));
        Overtype(dlg, CThreeOperandDlg::IDC_CURRENT, "77");
        Overtype(dlg, CThreeOperandDlg::IDC_LABEL, "Running");
        return IDOK;
    });
    view->Diagram().SetSimulating(0);
    EXPECT_EQ(as->m_nCurrent, 4); // the result typed while running is not written
    EXPECT_EQ(as->m_strLabel, "Running");
}

// The result is a whole number field: a point is refused while typing, so
// "1.5" types 15, which OK stores.
TEST_F(AsDlgTest, TheResultTakesWholeNumbersOnly)
{
    auto* as = PlaceNumbered<CAS>(BT_AS, 1);
    CString shown;
    Open(as, [&](CDialog* dlg) {
        Overtype(dlg, CThreeOperandDlg::IDC_CURRENT, "1.5");
        shown = TextOf(dlg, CThreeOperandDlg::IDC_CURRENT);
        // A second field is filled in to show that the refused point does not hold up the rest of
        // the write-back.
        Overtype(dlg, CThreeOperandDlg::IDC_VALUE1, "8");
        return IDOK;
    });
    EXPECT_EQ(shown, "15");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(as->m_nCurrent, 15);
    EXPECT_EQ(as->m_nValue1, 8);
}

using MdDlgTest = ArithDlgTest;

// One pass covers what the two kinds have in common and where they differ: the dialog class, the
// template, the starting values and the kind named in the message.
TEST_F(MdDlgTest, SharesTheOperandFieldsAndNamesItsKindInTheDuplicateMessage)
{
    // Holds number 2, so that the other block runs into it when it asks for 2.
    auto* first = PlaceNumbered<CMD>(BT_MD, 2, 40, 40);
    auto* md = PlaceNumbered<CMD>(BT_MD, 1, 40, 200);
    std::vector<CString> shown;
    Open(md, [&](CDialog* dlg) {
        // The starting texts can be read in the first round only; after the refusal the fields
        // hold what was typed.
        if (rounds == 1) {
            EXPECT_NE(dynamic_cast<CMDDlg*>(dlg), nullptr);
            EXPECT_EQ(dlg->GetTemplateId(), 885u);
            for (UINT id : std::initializer_list<UINT>{CThreeOperandDlg::IDC_VALUE1, CThreeOperandDlg::IDC_VALUE2,
                                                       CThreeOperandDlg::IDC_VALUE3, CThreeOperandDlg::IDC_CURRENT,
                                                       CThreeOperandDlg::IDC_NUMBER})
                shown.push_back(TextOf(dlg, id));
            Shoot(dlg, "md");
            // CheckFilter leaves the text of its last row in the field, so the values meant for OK
            // have to be typed after these two calls.
            CheckFilter(dlg, CThreeOperandDlg::IDC_VALUE3, {{"-", "7", "-7"}, {"7", "-", "7"}, {"-12345", "6", "-12345"}});
            CheckFilter(dlg, CThreeOperandDlg::IDC_NUMBER, {{"1", "F", "1F"}, {"2", "0", "2"}});
            Overtype(dlg, CThreeOperandDlg::IDC_VALUE1, "300");
            Overtype(dlg, CThreeOperandDlg::IDC_VALUE2, "200");
            Overtype(dlg, CThreeOperandDlg::IDC_VALUE3, "-2");
            Overtype(dlg, CThreeOperandDlg::IDC_NUMBER, "2");
            return IDOK;
        }
        // Just the number is typed again. The operands 300, 200 and -2 come from the first round,
        // so the refusal must have left the other fields as they were.
        Overtype(dlg, CThreeOperandDlg::IDC_NUMBER, "0");
        return IDOK;
    });
    // A newly placed block of this kind starts with 1 in all three operands and 0 as the result.
    EXPECT_EQ(shown, (std::vector<CString>{"1", "1", "1", "0", "01"}));
    EXPECT_EQ(Messages(), (std::vector<CString>{"MD 02 double used!"}));
    EXPECT_EQ(md->m_nValue1, 300);
    EXPECT_EQ(md->m_nValue2, 200);
    EXPECT_EQ(md->m_nValue3, -2);
    EXPECT_EQ(md->m_nNumber, 1); // "0" is 01, the block's own number
    EXPECT_EQ(first->m_nNumber, 2);
    EXPECT_TRUE(Used(OK_MD, 0));
    EXPECT_TRUE(Used(OK_MD, 1));
}

} // namespace
} // namespace arithtest

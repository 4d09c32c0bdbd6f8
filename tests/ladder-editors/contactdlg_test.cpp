// The contact editor opened on contact cells of the ladder view.
#include "tests/ladder-editors/editors_fixture.h"
#include "platform/core/hexdigit.h"

#include "controls/maskedits.h"

namespace ladedtest::contactdlg {

namespace {
// Opens the contact editor on cells of the ladder grid and checks the four characters written
// back, along with the radio buttons, the comment and the Z key setting. A test puts text into a
// cell with SetCell, stores the user's steps in drive[IDD_LAD_CONTACT] and calls EditContactCell.
// The fixture's modal hook runs those steps while the dialog is open and takes their return value
// as the button pressed. The steps must therefore be stored before the cell is opened, and results
// are read once the call returns. The last two tests call the letter and number functions
// directly.
CContactDlg* Contact(CDialog* d)
{
    return dynamic_cast<CContactDlg*>(d);
}
} // namespace

TEST_F(EditorsTest, ContactEditorOnEachKind)
{
    // The tab the user picks (standard model), the number typed, negated or
    // not, and the cell written.
    struct Case {
        int tab;
        // Hex digits of the number. One key is enough, as 5 is stored as 05; the list is empty for
        // tabs 11 to 13, which take no number.
        std::vector<Qt::Key> keys;
        bool negated;
        // On tabs 0 to 10 a letter, in lower case when negated, then two hex digits and a dash.
        // Tab 11 keeps the letter but has no number: d---.
        const char* expected;
    } cases[] = {
        {0, {Qt::Key_0, Qt::Key_C}, false, "I0C-"}, {1, {Qt::Key_5}, true, "x05-"},
        {2, {Qt::Key_4}, false, "Z04-"},            {3, {Qt::Key_1, Qt::Key_2}, false, "Q02-"},
        {4, {Qt::Key_B}, true, "y0B-"},             {5, {Qt::Key_3, Qt::Key_F}, false, "M3F-"},
        {6, {Qt::Key_2, Qt::Key_0}, true, "n20-"},  {7, {Qt::Key_1, Qt::Key_F}, false, "T1F-"},
        {8, {Qt::Key_9}, false, "C09-"},            {9, {Qt::Key_1}, true, "r01-"},
        {10, {Qt::Key_1, Qt::Key_0}, false, "G10-"}, {11, {}, true, "d---"},
        {12, {}, false, "----"},                    {13, {}, false, std::string("   \0", 4).c_str()},
    };
    for (const Case& c : cases) {
        // Each round starts again from an upper-case contact, so a single click on the negated
        // button gives the lower-case letter whatever the round before wrote.
        SetCell(ContactCell(0, 0), "I01-");
        drive[IDD_LAD_CONTACT] = [&](CDialog* d, int) -> int {
            SelectTab(Contact(d)->m_Tab, c.tab);
            if (!c.keys.empty()) {
                // With no keys, Type only moves the focus to the number box. The keys are sent by
                // the loop below because Type takes an initializer_list, which cannot be made from
                // the vector in the case.
                Type(d, IDC_CONTACT_NUMBER, std::initializer_list<Qt::Key>{});
                QWidget* w = Widget(d, IDC_CONTACT_NUMBER);
                for (Qt::Key k : c.keys) {
                    QTest::keyClick(w, k);
                    vlm::PumpMessages(0);
                }
                qobject_cast<QComboBox*>(w)->hidePopup();
            }
            if (c.negated)
                Click(d, IDC_CONTACT_NEGATED);
            return IDOK;
        };
        view->EditContactCell(ContactCell(0, 0));
        // The cell of tab 13 is three spaces and a zero byte. Its text needs an explicit length of
        // 4, as a plain C string would end at the zero and leave three characters to compare.
        const std::string expected = c.tab == 13 ? std::string("   \0", 4) : std::string(c.expected);
        EXPECT_EQ(CellText(ContactCell(0, 0)), expected) << "tab " << c.tab;
    }
}

TEST_F(EditorsTest, ContactOpensOnTheCellAndOkKeepsIt)
{
    struct Case {
        const char* cell;
        int variant;
        // T0F- expects tab 6 on the small model, while the standard model has T on tab 7: without
        // N, the tabs after it move down by one.
        int tab;
        const char* number;
        int radio;
        // False only in the ---- row, where there is no letter to change case; D--- has no number
        // either but keeps its radio buttons.
        bool radiosEnabled;
    } cases[] = {
        {"m05-", 0, 5, "05", IDC_CONTACT_NEGATED, true},
        {"N3F-", 0, 6, "3F", IDC_CONTACT_NORMAL, true},
        {"T0F-", 1, 6, "0F", IDC_CONTACT_NORMAL, true},
        {"D---", 0, 11, "", IDC_CONTACT_NORMAL, true},
        {"----", 0, 12, "", IDC_CONTACT_NORMAL, false},
    };
    for (const Case& c : cases) {
        Model(0x24, c.variant);
        SetCell(ContactCell(0, 0), c.cell);
        // No row expects tab -1, so an editor that never opened fails here instead of passing on
        // leftover values.
        int tab = -1, radio = 0;
        bool enabled = false;
        CString number;
        drive[IDD_LAD_CONTACT] = [&](CDialog* d, int) -> int {
            tab = Contact(d)->m_Tab.GetCurSel();
            number = ListText(d, IDC_CONTACT_NUMBER);
            radio = d->GetCheckedRadioButton(IDC_CONTACT_NORMAL, IDC_CONTACT_NEGATED);
            enabled = d->GetDlgItem(int(IDC_CONTACT_NORMAL))->IsWindowEnabled();
            return IDOK;
        };
        view->EditContactCell(ContactCell(0, 0));
        EXPECT_EQ(tab, c.tab) << c.cell;
        EXPECT_EQ(std::string(number.GetString()), c.number) << c.cell;
        EXPECT_EQ(radio, c.radio) << c.cell;
        EXPECT_EQ(enabled, c.radiosEnabled) << c.cell;
        EXPECT_EQ(CellText(ContactCell(0, 0)), c.cell);
    }
}

// The number box is empty when OK is pressed, so the 20 can only come from the cell itself.
// Writing the empty selection back would lose it.
TEST_F(EditorsTest, ContactOkWithoutANumberKeepsTheOldNumber)
{
    SetCell(ContactCell(0, 0), "Q20-"); // beyond Q08: the list has no selection
    drive[IDD_LAD_CONTACT] = [](CDialog*, int) -> int { return IDOK; };
    view->EditContactCell(ContactCell(0, 0));
    EXPECT_EQ(CellText(ContactCell(0, 0)), "Q20-");
}

TEST_F(EditorsTest, NegatedContactCommentIsTheOperandsComment)
{
    SetCell(ContactCell(0, 0), "i01-");
    // The comment dialog opens from inside the contact editor's own steps and is answered by the
    // same hook, so its steps have to be stored before EditContactCell runs.
    drive[IDD_LAD_COMMENT] = [](CDialog* d, int) -> int {
        d->GetDlgItem(int(IDC_COMMENT_TEXT))->SetWindowText("Start key");
        return IDOK;
    };
    drive[IDD_LAD_CONTACT] = [&](CDialog* d, int) -> int {
        Click(d, IDC_PAGE_COMMENT);
        Save(d, "ladder-editors-contact.png");
        return IDOK;
    };
    view->EditContactCell(ContactCell(0, 0));
    // Operand numbers count from 0 here, so I01 is index 0. The cell holds i, yet the comment is
    // filed under LK_I: both cases of a letter share one comment.
    EXPECT_EQ(std::string(view->Program().GetOperandComment(LK_I, 0).GetString()), "Start key");
    EXPECT_EQ(CellText(ContactCell(0, 0)), "i01-");

    // Opened again, the contact shows the stored comment; a tab change
    // brings the comment of operand 01 of the new kind.
    CString shown, afterTab;
    drive[IDD_LAD_CONTACT] = [&](CDialog* d, int) -> int {
        shown = Contact(d)->m_strComment;
        SelectTab(Contact(d)->m_Tab, 1);
        afterTab = Contact(d)->m_strComment;
        // Cancel, because the tab was changed only to look at the other comment.
        return IDCANCEL;
    };
    view->EditContactCell(ContactCell(0, 0));
    EXPECT_EQ(std::string(shown.GetString()), "Start key");
    EXPECT_EQ(std::string(afterTab.GetString()), "");
}

TEST_F(EditorsTest, ContactShiftHeldAndZKey)
{
    view->SetShiftHeld(1);
    // The cell below is blank, so its letter comes from the tool and its case from the shift
    // state: tool 6 with shift held gives m01-. Both are put back afterwards so that the Z02- part
    // starts without them.
    view->Editing().SetTool(6); // M
    SetCell(ContactCell(0, 0), "    ");
    drive[IDD_LAD_CONTACT] = [](CDialog*, int) -> int { return IDOK; };
    view->EditContactCell(ContactCell(0, 0));
    EXPECT_EQ(CellText(ContactCell(0, 0)), "m01-");
    view->SetShiftHeld(0);
    view->Editing().SetTool(0);

    SetCell(ContactCell(0, 1), "Z02-");
    // Starts at 0 so that the click on the check box must bring it to 1.
    view->ZKeySetting() = 0;
    drive[IDD_LAD_CONTACT] = [](CDialog* d, int) -> int {
        EXPECT_TRUE(d->GetDlgItem(int(IDC_CONTACT_ZKEY))->IsWindowVisible());
        Click(d, IDC_CONTACT_ZKEY);
        return IDOK;
    };
    view->EditContactCell(ContactCell(0, 1));
    EXPECT_EQ(view->ZKeySetting(), 1);
}

TEST_F(EditorsTest, ContactCancelChangesNothing)
{
    SetCell(ContactCell(0, 0), "X03-");
    // The whole grid is copied by length, so a stray write to any other cell would show as well as
    // one to the edited cell.
    const std::string grid(reinterpret_cast<const char*>(view->Program().LadderTextGrid), LAD_GRID_BYTES);
    drive[IDD_LAD_CONTACT] = [](CDialog* d, int) -> int {
        SelectTab(Contact(d)->m_Tab, 5);
        Click(d, IDC_CONTACT_NEGATED);
        return IDCANCEL;
    };
    view->EditContactCell(ContactCell(0, 0));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid), LAD_GRID_BYTES), grid);
    // The flag is not cleared beforehand, so this also relies on SetCell leaving the document
    // unmodified.
    EXPECT_FALSE(view->GetDocument()->IsModified());
}

TEST_F(EditorsTest, LetterAndDigitFunctions)
{
    // Positions count from 1, and 0 means not a contact letter, as for A and L. On the small model
    // N still gives 7, the same as T, while ContactLetterAt(7) gives T there; an index taken from
    // N does not lead back to N.
    const struct {
        char letter;
        int small, full;
    } letters[] = {{'I', 1, 1}, {'M', 6, 6}, {'N', 7, 7}, {'T', 7, 8}, {'G', 10, 11}, {'i', 11, 12},
                   {'n', 18, 18}, {'t', 17, 19}, {'g', 20, 22}, {'A', 0, 0}, {'L', 0, 0}};
    for (const auto& l : letters) {
        // ContactLetterIndex is given only the letter, so the set it searches depends on the model
        // chosen just before the call.
        Model(0x24, 1);
        EXPECT_EQ(ContactLetterIndex(l.letter), l.small) << l.letter;
        Model(0x24, 0);
        EXPECT_EQ(ContactLetterIndex(l.letter), l.full) << l.letter;
    }
    Model(0x24, 0);
    EXPECT_EQ(ContactLetterAt(8), 'T');
    EXPECT_EQ(ContactLetterAt(22), 'g');
    // One past the 22 letters of the standard set; the small set has 20, so 21 is already past its
    // end.
    EXPECT_EQ(ContactLetterAt(23), ' ');
    Model(0x24, 1);
    EXPECT_EQ(ContactLetterAt(7), 'T');
    EXPECT_EQ(ContactLetterAt(21), ' ');
    EXPECT_EQ(CharToDigit36('F'), 15);
    EXPECT_EQ(CharToDigit36('Z'), 35);
    EXPECT_EQ(CharToDigit36('f'), 0);
    EXPECT_EQ(CharToDigit36(' '), 0);
    // Operand numbers are read as two hex digits: 1F is 16 * 1 + 15 = 31.
    EXPECT_EQ(16 * CharToDigit36('1') + CharToDigit36('F'), 31);
}

TEST_F(EditorsTest, OperandNumberTextRules)
{
    // Text, range, whether it is kept while typed, and its number when whole.
    const struct {
        const char* text;
        // A high of 0 sets no upper limit, which is why FF is accepted with the range 1 to 0.
        int low, high;
        // A text is kept if it is in range or can still grow into range. With 1 to 8, 0 may become
        // 05, but 00 is complete and below 1, and 9 is already too large.
        bool kept;
        int number; // 0: half-typed
    } cases[] = {
        {"0", 1, 8, true, 0},       {"00", 1, 8, false, 0},    {"5", 1, 8, true, 5},      {"9", 1, 8, false, 0},
        {"0A", 1, 0x0C, true, 10},  {"0D", 1, 0x0C, false, 0}, {"G1", 1, 0x3F, false, 0}, {"", 1, 8, true, 0},
        {"135", 1, 0x3F, false, 0}, {"3f", 1, 0x3F, true, 63}, {"FF", 1, 0, true, 255},
    };
    for (const auto& c : cases) {
        const NumberFormat f = OperandNumberFormat(c.low, c.high);
        EXPECT_EQ(CanBecomeNumber(f, c.text), c.kept) << c.text;
        // Refused and half-typed texts both come out as 0, which no row could have as a real
        // number since each low is 1.
        EXPECT_EQ(NumberOfText(f, c.text).value_or(0), c.number) << c.text;
    }
}

} // namespace ladedtest::contactdlg

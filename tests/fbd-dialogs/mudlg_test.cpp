// The Modbus dialog: a new block's values, the register-address choice,
// the slave address limit, the two-key hexadecimal entry of the register
// lists, the explanation lines, duplicates, and the write-back from the view.
#include "tests/fbd-dialogs/arithdlg_fixture.h"

#include "fbd/dialogs/mudlg.h"

namespace arithtest {
namespace {

// Helpers for combo boxes whose list opens and closes while keys are typed. Combo gives null for a
// control that is not a combo box, and IsOpen counts that as closed.
class MuDlgTest : public ArithDlgTest {
protected:
    static QComboBox* Combo(CDialog* dlg, UINT id) { return qobject_cast<QComboBox*>(Widget(dlg, id)); }
    static bool IsOpen(CDialog* dlg, UINT id)
    {
        QComboBox* c = Combo(dlg, id);
        return c && c->view() && c->view()->isVisible();
    }
    // A key typed while the list has the focus: into its open list, as the
    // keyboard delivers it then, or into the closed combo box.
    static void ListKey(CDialog* dlg, UINT id, char c)
    {
        QComboBox* combo = Combo(dlg, id);
        ASSERT_NE(combo, nullptr);
        QWidget* target = IsOpen(dlg, id) ? static_cast<QWidget*>(combo->view()) : combo;
        // Accepts 0 to 9 and capital A to F only: F becomes Key_A + 5 and 7 becomes Key_0 + 7. A
        // small letter would fall into the digit branch and give a wrong key code.
        const int key = c >= 'A' && c <= 'F' ? Qt::Key_A + (c - 'A') : Qt::Key_0 + (c - '0');
        Key(target, key, QString(QChar(c)));
    }
    static bool Checked(CDialog* dlg, UINT id) { return dlg->IsDlgButtonChecked(int(id)) != 0; }
};

// One block goes through the placement dialog twice: first cancelled, to read the initial values,
// then accepted with other values. The number travels in and out through the string argument, not
// through the block.
TEST_F(MuDlgTest, ANewBlockShowsItsInitialRequestAndPlacementTakesTheChoice)
{
    // The block is never added to the diagram, so the test owns it and frees it at the end.
    std::unique_ptr<CItemBase> made(view->Diagram().CreateBlock(BT_MU));
    auto* mu = dynamic_cast<CMU*>(made.get());
    ASSERT_NE(mu, nullptr);
    CString number = "01";
    std::vector<CString> shown;
    bool constantChecked = false;
    drive = [&](CDialog* dlg) {
        EXPECT_EQ(dlg->GetTemplateId(), 5782u);
        for (UINT id : std::initializer_list<UINT>{CMUDlg::IDC_NUMBER, CMUDlg::IDC_SLAVE, CMUDlg::IDC_ADDRESS})
            shown.push_back(TextOf(dlg, id));
        shown.push_back(Selected(dlg, CMUDlg::IDC_MODE));
        shown.push_back(Selected(dlg, CMUDlg::IDC_DATA_REG));
        constantChecked = Checked(dlg, CMUDlg::IDC_CONSTANT) && !Checked(dlg, CMUDlg::IDC_FROM_REGISTER);
        EXPECT_FALSE(Enabled(dlg, CMUDlg::IDC_ADDRESS_REG));
        Shoot(dlg, "mu");
        return IDCANCEL;
    };
    EXPECT_EQ(view->RunPlacementDialog(mu, number), IDCANCEL);
    EXPECT_EQ(shown, (std::vector<CString>{"01", "01", "0001", "Mode 1", "01"}));
    EXPECT_TRUE(constantChecked);

    number = "03";
    drive = [&](CDialog* dlg) {
        EXPECT_EQ(TextOf(dlg, CMUDlg::IDC_NUMBER), "03");
        EXPECT_TRUE(Choose(dlg, CMUDlg::IDC_MODE, "Mode 4"));
        Overtype(dlg, CMUDlg::IDC_SLAVE, "2A");
        Overtype(dlg, CMUDlg::IDC_ADDRESS, "1F40");
        Overtype(dlg, IDC_LABEL, "Meter");
        return IDOK;
    };
    EXPECT_EQ(view->RunPlacementDialog(mu, number), IDOK);
    // The callback holds references to locals of this test, so it is dropped once the last dialog
    // has closed.
    drive = nullptr;
    EXPECT_EQ(number, "03");
    EXPECT_EQ(mu->m_nMode, 4);
    // Slave and address are typed in hexadecimal: 2A is 42 and 1F40 is 8000.
    EXPECT_EQ(mu->m_nSlaveId, 0x2A);
    EXPECT_EQ(mu->m_nAddress, 0x1F40);
    EXPECT_EQ(mu->m_nAddressReg, 0);
    EXPECT_EQ(mu->m_strLabel, "Meter");
    // Numbers and flags are the placement's.
    EXPECT_FALSE(Used(OK_MU, 2));
}

// Switching to the register and back within one session must bring the constant back. In between
// the address field shows 0001 and is disabled, so the A5 has to be remembered elsewhere than in
// the field.
TEST_F(MuDlgTest, TheAddressFromARegisterKeepsTheConstantAndTheSlaveAddressStopsAt7F)
{
    auto* mu = PlaceNumbered<CMU>(BT_MU, 1);
    // A value other than the initial 0001, so that the restored constant can be told from the text
    // shown while the register is chosen.
    mu->m_nAddress = 0x00A5;
    CString whileFromRegister, backToConstant, slaveAfter80, addressLine, dataLine;
    bool addressEnabled = true;
    Open(mu, [&](CDialog* dlg) {
        addressLine = TextOf(dlg, CMUDlg::IDC_ADDRESS_TEXT);
        EXPECT_TRUE(vlm::ClickDlgButton(dlg, CMUDlg::IDC_FROM_REGISTER));
        whileFromRegister = TextOf(dlg, CMUDlg::IDC_ADDRESS);
        addressEnabled = Enabled(dlg, CMUDlg::IDC_ADDRESS);
        EXPECT_TRUE(Enabled(dlg, CMUDlg::IDC_ADDRESS_REG));
        EXPECT_EQ(Selected(dlg, CMUDlg::IDC_ADDRESS_REG), "01");
        dataLine = TextOf(dlg, CMUDlg::IDC_ADDRESS_TEXT);
        EXPECT_TRUE(vlm::ClickDlgButton(dlg, CMUDlg::IDC_CONSTANT));
        backToConstant = TextOf(dlg, CMUDlg::IDC_ADDRESS);
        Overtype(dlg, CMUDlg::IDC_SLAVE, "80");
        slaveAfter80 = TextOf(dlg, CMUDlg::IDC_SLAVE);
        // 7F is the highest slave address taken, so it passes where 80 was cut to 8.
        Overtype(dlg, CMUDlg::IDC_SLAVE, "7F");
        return IDOK;
    });
    EXPECT_EQ(addressLine, "Register address: the constant above");
    EXPECT_EQ(whileFromRegister, "0001");
    EXPECT_FALSE(addressEnabled);
    EXPECT_EQ(dataLine, "Register address: value of DR01, count: value of DR02");
    EXPECT_EQ(backToConstant, "00A5");
    EXPECT_EQ(slaveAfter80, "8"); // 8 was typed first; 80 is no slave address
    EXPECT_EQ(mu->m_nSlaveId, 0x7F);
    EXPECT_EQ(mu->m_nAddress, 0xA5);
    // 0 stands for the constant address; with a register chosen the field holds that register's
    // number, as in the next test.
    EXPECT_EQ(mu->m_nAddressReg, 0);
}

// The first key selects the register with that single digit and opens the list; the second joins
// both digits and closes it. A pair that names no register keeps the first selection but still
// ends the entry, so the next key starts a new one.
TEST_F(MuDlgTest, RegisterListsTakeTwoHexKeys)
{
    auto* mu = PlaceNumbered<CMU>(BT_MU, 1);
    std::vector<CString> steps;
    std::vector<bool> open;
    CString explanation;
    Open(mu, [&](CDialog* dlg) {
        // The address register list is disabled while the constant is chosen, so the register has
        // to be switched on before keys are sent to it.
        EXPECT_TRUE(vlm::ClickDlgButton(dlg, CMUDlg::IDC_FROM_REGISTER));
        auto step = [&](UINT id, char c) {
            ListKey(dlg, id, c);
            steps.push_back(Selected(dlg, id));
            open.push_back(IsOpen(dlg, id));
        };
        // The lists are given by number here: what is chosen in 1300 ends up in m_nAddressReg, and
        // what is chosen in 1289 in m_nDataReg.
        step(1300, '1'); // 01, list open
        step(1300, 'F'); // 1F, closed
        step(1300, 'F'); // 0F, open
        step(1300, 'F'); // FF is no register: 0F, closed
        step(1289, '2');
        step(1289, 'A'); // 2A
        explanation = TextOf(dlg, CMUDlg::IDC_DATA_TEXT);
        return IDOK;
    });
    EXPECT_EQ(steps, (std::vector<CString>{"01", "1F", "0F", "0F", "02", "2A"}));
    EXPECT_EQ(open, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(mu->m_nAddressReg, 0x0F);
    EXPECT_EQ(mu->m_nDataReg, 0x2A);
    EXPECT_EQ(explanation, "Data: read into DR2A and the registers after it");
}

// Round 1 types the number of the other block and is refused at OK; round 2 types a free one and
// is accepted. The message shows the number with two digits, although only 4 was typed.
TEST_F(MuDlgTest, DuplicatesAreRefusedAndCancelLeavesNoTrace)
{
    auto* other = PlaceNumbered<CMU>(BT_MU, 4, 40, 200);
    auto* mu = PlaceNumbered<CMU>(BT_MU, 1, 40, 40);
    Open(mu, [&](CDialog* dlg) {
        if (rounds == 1) {
            // Each row is the text already there, the key typed and the text expected: FA is
            // accepted, while FB is refused and leaves F.
            CheckFilter(dlg, CMUDlg::IDC_NUMBER, {{"F", "A", "FA"}, {"F", "B", "F"}});
            Overtype(dlg, CMUDlg::IDC_NUMBER, "4");
            return IDOK;
        }
        Overtype(dlg, CMUDlg::IDC_NUMBER, "9");
        return IDOK;
    });
    EXPECT_EQ(Messages(), (std::vector<CString>{"MU 04 double used!"}));
    EXPECT_EQ(mu->m_nNumber, 9);
    EXPECT_EQ(other->m_nNumber, 4);
    // Flags count from 0: number 1 is given back as operand 0, and number 9 is taken as operand 8.
    EXPECT_FALSE(Used(OK_MU, 0));
    EXPECT_TRUE(Used(OK_MU, 8));

    // The accepted dialog above has changed the document. Clearing the flag first makes the last
    // check speak for the cancelled dialog alone.
    doc->SetModifiedFlag(FALSE);
    view->Diagram().SetSimulating(1);
    Open(mu, [&](CDialog* dlg) {
        for (UINT id : std::initializer_list<UINT>{CMUDlg::IDC_MODE, CMUDlg::IDC_NUMBER, CMUDlg::IDC_SLAVE,
                                                   CMUDlg::IDC_ADDRESS, CMUDlg::IDC_ADDRESS_REG, CMUDlg::IDC_CONSTANT,
                                                   CMUDlg::IDC_FROM_REGISTER, CMUDlg::IDC_DATA_REG})
            EXPECT_FALSE(Enabled(dlg, id)) << id;
        return IDCANCEL;
    });
    view->Diagram().SetSimulating(0);
    EXPECT_EQ(mu->m_nNumber, 9);
    EXPECT_FALSE(doc->IsModified()) << "a cancelled dialog changes nothing";
}

} // namespace
} // namespace arithtest

// Data exchange between a dialog's members and its controls.
#include "tests/platform-gui/dialog_fixture.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Checks both directions of the exchange between the fixture's dialog and its controls:
// UpdateData(TRUE) reads the controls into the members, UpdateData(FALSE) writes the members out.
// Tests build their own CAllDlg from IDD_ALL, change one side, run the exchange and compare the
// other. The two helpers here fetch control text and turn it into std::string, so comparisons go
// by content. Where a value is refused, a modal hook answers the message box in place of a user.
CString Text(CWnd* dlg, int id)
{
    CString s;
    dlg->GetDlgItemText(id, s);
    return s;
}

std::string Str(const CString& s) { return std::string(s.GetString()); }

} // namespace

TEST_F(DialogTest, TemplateValuesRoundTripThroughUpdateData)
{
    CAllDlg dlg;
    // Create alone runs the first exchange: the checks below find the controls filled without a
    // call to UpdateData(FALSE).
    ASSERT_TRUE(dlg.Create(IDD_ALL));
    // On the way in, every member shows in its control.
    EXPECT_EQ(Str(Text(&dlg, IDC_NAME)), "pump");
    EXPECT_EQ(Str(Text(&dlg, IDC_COUNT)), "5");
    EXPECT_EQ(Str(Text(&dlg, IDC_RATIO)), "0.25");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ENABLE), 1u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_MODE_A), 0u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_MODE_B), 1u);
    EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_KIND))->GetCurSel(), 2);
    EXPECT_EQ(Str(Text(&dlg, IDC_PORT)), "COM3");
    EXPECT_EQ(static_cast<CSliderCtrl*>(dlg.GetDlgItem(IDC_LEVEL))->GetPos(), 4);
    EXPECT_EQ(Str(Text(&dlg, IDC_STEP)), "7");

    // The user's values come back into the members.
    dlg.SetDlgItemText(IDC_NAME, "valve");
    // Blanks around a number are accepted and 42 is read, whereas trailing letters as in "12x" are
    // refused in the range test.
    dlg.SetDlgItemText(IDC_COUNT, " 42 ");
    dlg.SetDlgItemText(IDC_RATIO, "0.5");
    dlg.CheckDlgButton(IDC_ENABLE, BST_UNCHECKED);
    // Mode is the zero-based place of the checked button in its group: B gave 1 above, A gives 0
    // below.
    dlg.CheckRadioButton(IDC_MODE_A, IDC_MODE_B, IDC_MODE_A);
    static_cast<CComboBox*>(dlg.GetDlgItem(IDC_KIND))->SetCurSel(0);
    dlg.SetDlgItemText(IDC_PORT, "TCPIP");
    static_cast<CSliderCtrl*>(dlg.GetDlgItem(IDC_LEVEL))->SetPos(9);
    dlg.SetDlgItemText(IDC_STEP, "12");
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(Str(dlg.m_name), "valve");
    EXPECT_EQ(dlg.m_count, 42);
    EXPECT_FLOAT_EQ(dlg.m_ratio, 0.5f);
    EXPECT_EQ(dlg.m_enable, 0);
    EXPECT_EQ(dlg.m_mode, 0);
    EXPECT_EQ(dlg.m_kind, 0);
    EXPECT_EQ(Str(dlg.m_port), "TCPIP");
    EXPECT_EQ(dlg.m_level, 9);
    EXPECT_EQ(dlg.m_step, 12u);

    // And members set in code go out again.
    dlg.m_count = -3;
    // For the combo box and the radio group -1 means no choice: the combo then reports CB_ERR and
    // neither button is checked, so their sum is 0.
    dlg.m_kind = -1;
    dlg.m_mode = -1;
    // The port goes by its text, not by an index: "COM2" is looked up in the list and found as
    // entry 1.
    dlg.m_port = "COM2";
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(Str(Text(&dlg, IDC_COUNT)), "-3");
    EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_KIND))->GetCurSel(), CB_ERR);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_MODE_A) + dlg.IsDlgButtonChecked(IDC_MODE_B), 0u);
    EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_PORT))->GetCurSel(), 1);
    dlg.DestroyWindow();
}

TEST_F(DialogTest, RangeChecksRefuseWithTheirMessages)
{
    struct Case {
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {IDC_COUNT, "0", "Please enter an integer between 1 and 99."},
        {IDC_COUNT, "100", "Please enter an integer between 1 and 99."},
        {IDC_COUNT, "12x", "Please enter an integer."},
        {IDC_COUNT, "", "Please enter an integer."},
        {IDC_COUNT, "99999999999", "Please enter an integer."},
        {IDC_RATIO, "1.5", "Please enter a number between 0 and 1."},
        {IDC_RATIO, "half", "Please enter a number."},
        {IDC_NAME, "longer than 8", "Please enter no more than 8 characters."},
        {IDC_STEP, "-3", "Please enter a positive integer."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> boxes;
        // Set anew in each round because it collects into that round's own list. Answering here
        // also keeps the message box from waiting for a user.
        vlm::SetModalHook([&](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::MessageBox)
                boxes.push_back(r.text.GetString());
            return IDOK;
        });
        CAllDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_ALL));
        // The focus check below needs a visible dialog.
        dlg.ShowWindow(SW_SHOW);
        dlg.SetDlgItemText(c.id, c.text);
        int countBefore = dlg.m_count;
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        // Exactly one box: the exchange stops at the refused field. The assertion also guards the
        // access to boxes[0].
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.message);
        // The refused field has the focus, so the user can correct it.
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(c.id));
        // A text that is no number never reaches the member.
        if (std::string(c.message) == "Please enter an integer.") {
            EXPECT_EQ(dlg.m_count, countBefore);
        }
        dlg.DestroyWindow();
    }
}

TEST_F(DialogTest, UserEditNotifiesButDataExchangeDoesNot)
{
    CAllDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ALL));
    dlg.ShowWindow(SW_SHOW);
    // Initialisation filled every control without a single notification.
    EXPECT_EQ(dlg.nameChanges, 0);
    EXPECT_EQ(dlg.kindChanges, 0);
    EXPECT_EQ(dlg.enableClicks, 0);

    dlg.m_name = "motor";
    dlg.m_kind = 1;
    // Cleared so that the click further down switches the box on; from its initial checked state
    // the same click would end at 0.
    dlg.m_enable = 0;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(std::string(Text(&dlg, IDC_NAME).GetString()), "motor");
    EXPECT_EQ(dlg.nameChanges, 0);
    EXPECT_EQ(dlg.kindChanges, 0);

    QWidget* name = dlg.GetDlgItem(IDC_NAME)->GetWidget();
    // The new text left the caret at its end, so the key makes "motors". One key gives one
    // notification.
    QTest::keyClicks(name, "s");
    EXPECT_EQ(dlg.nameChanges, 1);
    EXPECT_EQ(std::string(Text(&dlg, IDC_NAME).GetString()), "motors");

    QWidget* check = dlg.GetDlgItem(IDC_ENABLE)->GetWidget();
    // Aims near the left edge, where the box itself is drawn, not at the middle of a possibly much
    // wider widget.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    EXPECT_EQ(dlg.enableClicks, 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ENABLE), 1u);

    QWidget* kind = dlg.GetDlgItem(IDC_KIND)->GetWidget();
    kind->setFocus();
    // Moves on from entry 1, which the exchange above selected, to entry 2.
    QTest::keyClick(kind, Qt::Key_Down);
    EXPECT_EQ(dlg.kindChanges, 1);
    EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_KIND))->GetCurSel(), 2);
    dlg.DestroyWindow();
}

TEST_F(DialogTest, UnchangedValuesLeaveTheControlAlone)
{
    CAllDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ALL));
    auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(IDC_NAME));
    // Selects "um" in "pump". Writing the text again, even the same text, would lose this
    // selection, so its survival shows that the exchange skipped the control.
    edit->SetSel(1, 3);
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    int s = -1, e = -1;
    edit->GetSel(s, e);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 3);
    // DDV_MaxChars also limits what the user can type.
    dlg.SetDlgItemText(IDC_NAME, "");
    dlg.ShowWindow(SW_SHOW);
    // Eleven keys are typed into the emptied field and the first eight stay.
    QTest::keyClicks(edit->GetWidget(), "abcdefghijk");
    EXPECT_EQ(std::string(Text(&dlg, IDC_NAME).GetString()), "abcdefgh");
    dlg.DestroyWindow();
}

TEST_F(DialogTest, UpdateDataThroughAPlainWindowPointer)
{
    // Code that holds the dialog as a CWnd* (a page asking its parent) still
    // exchanges the dialog's data.
    CAllDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ALL));
    dlg.SetDlgItemText(IDC_COUNT, "61");
    CWnd* plain = &dlg;
    // The static type is CWnd, so this passes only if the call still reaches the exchange of the
    // dialog's own class.
    ASSERT_TRUE(plain->UpdateData(TRUE));
    EXPECT_EQ(dlg.m_count, 61);
    dlg.SetDlgItemText(IDC_COUNT, "0");
    // The 0 lies below the minimum of 1 and brings up a message box, which must be answered for
    // UpdateData to return.
    vlm::SetModalHook([](vlm::ModalRequest&) { return IDOK; });
    EXPECT_FALSE(plain->UpdateData(TRUE));
    dlg.DestroyWindow();
}

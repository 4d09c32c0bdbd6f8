// The one hook that answers message boxes and modal dialogs, and the keys of
// a dialog (Enter, Esc).
#include "tests/platform-gui/dialog_fixture.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

// Lets a hook play the user and checks what AfxMessageBox and DoModal make of its answers. The
// hook gets a ModalRequest, and its return value is the button pressed. For a dialog it runs after
// initialisation, so it can type into controls first, and it is asked again when OK is refused.
// The key tests create modeless dialogs instead and send Qt key events to the child widgets.
TEST_F(DialogTest, HookAnswersAMessageBox)
{
    std::vector<vlm::ModalRequest> seen;
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        // Keeps a copy, because the checks run after the message box call has returned.
        seen.push_back(r);
        return IDNO;
    });
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, vlm::ModalRequest::MessageBox);
    EXPECT_STREQ(seen[0].text.GetString(), "Save changes?");
    // The type also carries the icon flag, so the mask leaves just the button set to compare.
    EXPECT_EQ(seen[0].type & MB_TYPEMASK, UINT(MB_YESNOCANCEL));
}

TEST_F(DialogTest, HookSetsValuesAndPressesOk)
{
    CAllDlg dlg;
    int asked = 0;
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        ++asked;
        EXPECT_EQ(r.kind, vlm::ModalRequest::Dialog);
        EXPECT_EQ(r.dialogId, UINT(IDD_ALL));
        EXPECT_EQ(r.dialog, &dlg);
        // The dialog is initialised: its controls show the members.
        CString name;
        r.dialog->GetDlgItemText(IDC_NAME, name);
        EXPECT_STREQ(name.GetString(), "pump");
        vlm::TypeDlgItemText(r.dialog, IDC_COUNT, "77");
        vlm::ClickDlgButton(r.dialog, IDC_MODE_A);
        return IDOK;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dlg.m_count, 77);
    EXPECT_EQ(dlg.m_mode, 0);
    // Filling the edit from m_name during initialisation must not count as a change by the user.
    EXPECT_EQ(dlg.nameChanges, 0);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr); // the window is gone once DoModal returns
}

TEST_F(DialogTest, CancelKeepsTheMembers)
{
    CAllDlg dlg;
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        vlm::TypeDlgItemText(r.dialog, IDC_COUNT, "88");
        return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // 88 lies within 1 to 99 and would have passed on OK, so the old 5 shows that Cancel skipped
    // the transfer.
    EXPECT_EQ(dlg.m_count, 5);
}

// The hook is called three times: the dialog (types 500, answers OK), the message box about the
// range, then the dialog again, which it cancels.
TEST_F(DialogTest, RefusedValueKeepsTheDialogOpenUntilTheHookGivesUp)
{
    CAllDlg dlg;
    std::vector<int> kinds;
    std::string message;
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        kinds.push_back(r.kind);
        if (r.kind == vlm::ModalRequest::MessageBox) {
            message = r.text.GetString();
            return IDOK;
        }
        // The request is already in `kinds`, so size 1 means the first call.
        if (kinds.size() == 1) {
            vlm::TypeDlgItemText(r.dialog, IDC_COUNT, "500");
            return IDOK;
        }
        return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(kinds, (std::vector<int>{vlm::ModalRequest::Dialog, vlm::ModalRequest::MessageBox,
                                       vlm::ModalRequest::Dialog}));
    EXPECT_EQ(message, "Please enter an integer between 1 and 99.");
}

// The fixture library has no template 4242, so DoModal returns -1, which is no button id, before
// the hook is asked.
TEST_F(DialogTest, MissingTemplateFailsDoModal)
{
    CDialog dlg(4242);
    int asked = 0;
    vlm::SetModalHook([&](vlm::ModalRequest&) {
        ++asked;
        return IDOK;
    });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(asked, 0);
}

namespace {
// Counts the two closing calls and passes them on, so the dialog still closes as usual.
class CKeyDlg : public CAllDlg {
public:
    int oks = 0, cancels = 0;
    void OnOK() override
    {
        ++oks;
        CAllDlg::OnOK();
    }
    void OnCancel() override
    {
        ++cancels;
        CAllDlg::OnCancel();
    }
};
} // namespace

// The base OnOK and OnCancel hide a modeless dialog without destroying it, so the test shows it
// again between steps and calls DestroyWindow itself.
TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscCancels)
{
    CKeyDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ALL));
    dlg.ShowWindow(SW_SHOW);
    QWidget* name = dlg.GetDlgItem(IDC_NAME)->GetWidget();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(dlg.oks, 1);
    EXPECT_EQ(dlg.cancels, 0);

    // A multi-line edit that wants Enter keeps it as a line break.
    dlg.ShowWindow(SW_SHOW);
    QWidget* notes = dlg.GetDlgItem(IDC_NOTES)->GetWidget();
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(dlg.oks, 1);

    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(dlg.cancels, 1);

    // Tab walks the controls in template order.
    dlg.ShowWindow(SW_SHOW);
    auto* first = dlg.GetNextDlgTabItem(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDlgCtrlID(), UINT(IDC_NAME));
    EXPECT_EQ(dlg.GetNextDlgTabItem(first)->GetDlgCtrlID(), UINT(IDC_COUNT));
    // TRUE walks backwards; from the first control that wraps round to the last tab stop, the
    // Cancel button.
    EXPECT_EQ(dlg.GetNextDlgTabItem(first, TRUE)->GetDlgCtrlID(), UINT(IDCANCEL));
    dlg.DestroyWindow();
}

namespace {
// A modeless dialog that goes away on Enter and deletes itself, while the
// key is still being handled by one of its member controls.
class CSelfDeletingDlg : public CAllDlg {
public:
    // `gone` is written during destruction, so it must outlive the dialog. The dialog must come
    // from new, as PostNcDestroy deletes it.
    explicit CSelfDeletingDlg(bool* gone) : m_gone(gone) {}
    CEdit m_nameEdit;
    bool* m_gone;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_NAME, m_nameEdit);
        CAllDlg::DoDataExchange(pDX);
    }
    // Skips the base OnOK, so no values are read back; DestroyWindow leads to PostNcDestroy before
    // the key event has returned.
    void OnOK() override { DestroyWindow(); }
    // The last call for the window. The flag is set first, because m_gone itself is gone after the
    // delete.
    void PostNcDestroy() override
    {
        *m_gone = true;
        delete this;
    }
};
} // namespace

TEST_F(DialogTest, ModelessDialogMayDeleteItselfFromAKey)
{
    bool gone = false;
    auto* dlg = new CSelfDeletingDlg(&gone);
    ASSERT_TRUE(dlg->Create(IDD_ALL));
    dlg->ShowWindow(SW_SHOW);
    ASSERT_EQ(dlg->GetDlgItem(IDC_NAME), &dlg->m_nameEdit);
    // A QPointer turns null when its widget is deleted, so it can be tested after the dialog has
    // gone.
    QPointer<QWidget> edit = dlg->m_nameEdit.GetWidget();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(gone);
    // The widget may outlive the dialog object until queued deletions have run, so pump before
    // checking it.
    vlm::PumpMessages();
    EXPECT_TRUE(edit.isNull());
}

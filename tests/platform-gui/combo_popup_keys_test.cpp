// Keys typed into the open list of a dialog's combo box pass the dialog's
// PreTranslateMessage first, addressed to the combo box, as they do while a
// drop-down list is open on the original platform.
#include "tests/platform-gui/dialog_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace {

// Eats the key 'X' typed while the kind list has the focus and records
// every key-down addressed to it.
class CKindKeysDlg : public CAllDlg {
public:
    std::vector<UINT> keys;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN && CWnd::FromHandle(pMsg->hwnd) == GetDlgItem(IDC_KIND)) {
            keys.push_back(UINT(pMsg->wParam));
            if (pMsg->wParam == 'X')
                return TRUE;
        }
        return CAllDlg::PreTranslateMessage(pMsg);
    }
};

class ComboPopupKeys : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(dlg.Create(IDD_ALL));
        dlg.ShowWindow(SW_SHOW);
        vlm::PumpMessages();
        combo = qobject_cast<QComboBox*>(dlg.GetDlgItem(IDC_KIND)->GetWidget());
        ASSERT_NE(combo, nullptr);
        kind = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_KIND));
        kind->SetCurSel(0);
        kind->ShowDropDown(TRUE);
        ASSERT_TRUE(kind->GetDroppedState());
    }
    void TearDown() override
    {
        dlg.DestroyWindow();
        DialogTest::TearDown();
    }
    static void Press(QWidget* w, int key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }
    CKindKeysDlg dlg;
    QComboBox* combo = nullptr;
    CComboBox* kind = nullptr;
};

} // namespace

TEST_F(ComboPopupKeys, AKeyTheDialogTakesLeavesTheOpenListAsItWas)
{
    Press(combo->view(), Qt::Key_X, "x");
    EXPECT_EQ(dlg.keys, (std::vector<UINT>{'X'}));
    EXPECT_TRUE(kind->GetDroppedState());
    EXPECT_EQ(kind->GetCurSel(), 0);
}

TEST_F(ComboPopupKeys, OtherKeysReachTheDialogAndThenTheList)
{
    Press(combo->view(), Qt::Key_Down, QString());
    EXPECT_EQ(dlg.keys, (std::vector<UINT>{VK_DOWN}));
    EXPECT_TRUE(kind->GetDroppedState());
    // Esc closes the list, not the dialog.
    Press(combo->view(), Qt::Key_Escape, QString());
    EXPECT_FALSE(kind->GetDroppedState());
    EXPECT_TRUE(dlg.IsWindowVisible());
}

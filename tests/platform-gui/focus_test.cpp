// Focus changes between the controls of a dialog reach the controls'
// OnSetFocus and OnKillFocus, as WM_SETFOCUS and WM_KILLFOCUS do.
#include "tests/platform-gui/dialog_fixture.h"

#include <QTest>

namespace {

// A drop-down list that records the windows its focus went to and came from.
class CFocusCombo : public CComboBox {
public:
    std::vector<CWnd*> lostTo, gainedFrom;
    void OnKillFocus(CWnd* pNew) override
    {
        lostTo.push_back(pNew);
        CComboBox::OnKillFocus(pNew);
    }
    void OnSetFocus(CWnd* pOld) override
    {
        gainedFrom.push_back(pOld);
        CComboBox::OnSetFocus(pOld);
    }
};

class FocusDlg : public CDialog {
public:
    FocusDlg() : CDialog(IDD_ALL) {}
    CFocusCombo kind;
    CEdit name;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_KIND, kind);
        DDX_Control(pDX, IDC_NAME, name);
    }
};

} // namespace

TEST_F(DialogTest, ListLosingTheFocusToAnEditGetsOnKillFocus)
{
    FocusDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ALL));
    dlg.ShowWindow(SW_SHOW);
    dlg.GetWidget()->activateWindow();
    vlm::PumpMessages();

    dlg.kind.SetFocus();
    vlm::PumpMessages();
    dlg.name.SetFocus();
    vlm::PumpMessages();
    ASSERT_EQ(dlg.kind.lostTo.size(), 1u);
    EXPECT_EQ(dlg.kind.lostTo[0], &dlg.name);

    // A click on the list brings the focus back; Tab takes it on.
    QWidget* list = dlg.kind.GetWidget();
    QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(4, list->height() / 2));
    vlm::PumpMessages();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->hide();
    vlm::PumpMessages();
    EXPECT_FALSE(dlg.kind.gainedFrom.empty());
    dlg.name.SetFocus();
    vlm::PumpMessages();
    EXPECT_EQ(dlg.kind.lostTo.size(), 2u);
    dlg.DestroyWindow();
}

TEST_F(DialogTest, ClickOnAnotherControlOfAnInactiveWindowMovesTheFocusWithItsHandlers)
{
    FocusDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ALL));
    dlg.ShowWindow(SW_SHOW);
    vlm::PumpMessages();
    dlg.kind.SetFocus();
    vlm::PumpMessages();
    QWidget* edit = dlg.name.GetWidget();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, edit->height() / 2));
    vlm::PumpMessages();
    ASSERT_EQ(dlg.kind.lostTo.size(), 1u);
    EXPECT_EQ(dlg.kind.lostTo[0], &dlg.name);
    EXPECT_EQ(CWnd::GetFocus(), &dlg.name);
    dlg.DestroyWindow();
}

// Opening and closing a list's drop-down keeps the focus on the list.
TEST_F(DialogTest, DropDownOfAFocusedListIsNoFocusChange)
{
    FocusDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ALL));
    dlg.ShowWindow(SW_SHOW);
    dlg.GetWidget()->activateWindow();
    vlm::PumpMessages();
    dlg.kind.SetFocus();
    vlm::PumpMessages();
    const std::size_t gained = dlg.kind.gainedFrom.size();
    dlg.kind.ShowDropDown(TRUE);
    vlm::PumpMessages();
    dlg.kind.ShowDropDown(FALSE);
    vlm::PumpMessages();
    EXPECT_TRUE(dlg.kind.lostTo.empty());
    EXPECT_EQ(dlg.kind.gainedFrom.size(), gained);
    dlg.DestroyWindow();
}

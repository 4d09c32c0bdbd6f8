// The validating edits as members of a dialog built from a template: data
// exchange attaches them to the template's edit controls.
#include "tests/fixtures/dialogs/dlgids.h"
#include "platform/gui/dialog.h"
#include "controls/maskedits.h"
#include "platform/gui/modal.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace {

// Checks that mask edits held as dialog members take over the template's controls, so that keys
// typed into the widget and texts sent through the dialog both pass the mask. The fixture makes
// DlgFixture.dll the source of the template before the dialog is created. Data exchange then binds
// the members, the masks are set, and the test works on the live widgets while the dialog records
// change notifications.
class CFieldsDlg : public CDialog {
public:
    CFieldsDlg() : CDialog(IDD_ALL) {}
    CMaskEdit m_name{""};
    CHexMaskEdit m_count{""};
    // Control ids in the order their EN_CHANGE notifications arrived.
    std::vector<UINT> m_changes;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_NAME, m_name);
        DDX_Control(pDX, IDC_COUNT, m_count);
    }
    BOOL OnInitDialog() override
    {
        // The base call runs the data exchange, so both members are attached before their masks
        // are set.
        CDialog::OnInitDialog();
        m_name.m_rule.SetMask("##/##/####");
        m_count.m_rule.SetMask("####");
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The high word carries the notification code, the low word the control id.
        if (HIWORD(DWORD(wParam)) == EN_CHANGE)
            m_changes.push_back(LOWORD(DWORD(wParam)));
        return CDialog::OnCommand(wParam, lParam);
    }
};

class DialogFields : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_lib = LoadLibrary("DlgFixture.dll");
        ASSERT_NE(m_lib, nullptr);
        AfxSetResourceHandle(m_lib);
    }
    void TearDown() override
    {
        // The handle is cleared first so that resource lookups do not point into an unloaded
        // library.
        AfxSetResourceHandle(nullptr);
        FreeLibrary(m_lib);
        vlm::PumpMessages();
    }
    HMODULE m_lib = nullptr;
};

} // namespace

TEST_F(DialogFields, DataExchangeAttachesTheEditsToTheTemplate)
{
    CFieldsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ALL));
    dlg.ShowWindow(SW_SHOW);
    ASSERT_EQ(dlg.GetDlgItem(IDC_NAME), &dlg.m_name);
    auto* name = qobject_cast<QLineEdit*>(dlg.m_name.GetWidget());
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // The mask supplies both slashes, and the x finds no place.
    QTest::keyClicks(name, "12252023x");
    EXPECT_EQ(dlg.m_name.GetText(), "12/25/2023");
    // The dialog hears of every change.
    EXPECT_FALSE(dlg.m_changes.empty());
    EXPECT_EQ(dlg.m_changes.back(), UINT(IDC_NAME));
    // Texts set through the dialog take the field's form.
    dlg.SetDlgItemText(IDC_NAME, "01022024");
    EXPECT_EQ(dlg.m_name.GetText(), "01/02/2024");
    dlg.SendDlgItemMessage(IDC_NAME, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0304"));
    EXPECT_EQ(dlg.m_name.GetText(), "03/04");

    auto* count = qobject_cast<QLineEdit*>(dlg.m_count.GetWidget());
    ASSERT_NE(count, nullptr);
    count->setFocus();
    QTest::keyClicks(count, "1aF0");
    // 1*4096 + 10*256 + 15*16 + 0 = 6896.
    EXPECT_EQ(HexTextToInt(dlg.m_count.GetText()), 6896);
    dlg.DestroyWindow();
}

#include "ladder/view/hsinputsetupdlg.h"

#include "shell/simpanels/hsinputsetup.h"

namespace lad {

BEGIN_MESSAGE_MAP(CHSInputSetupDlg, CSimToolPanel)
    ON_BN_CLICKED(IDC_LAD_HS_APPLY, &CHSInputSetupDlg::OnApply)
    ON_BN_CLICKED(IDC_LAD_HS_AFTER_ENTER, &CHSInputSetupDlg::OnCancel) // closes as the close box does
END_MESSAGE_MAP()

// Destroyed when hidden, so that it opens again where the user left it.
CHSInputSetupDlg::CHSInputSetupDlg() : CSimToolPanel(IDD_LAD_HS_INPUT_SETUP, true) {}

void CHSInputSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CSimToolPanel::DoDataExchange(pDX);
    DDX_HSInputValues(pDX, m_Fields, m_nValue1, m_nValue2, 0);
}

BOOL CHSInputSetupDlg::OnInitDialog()
{
    CSimToolPanel::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void CHSInputSetupDlg::OnApply()
{
    if (!TakeHSInputValues(this) || !m_ApplyValues)
        return;
    m_ApplyValues(m_nValue1, m_nValue2);
}

BOOL CHSInputSetupDlg::PreTranslateMessage(MSG* pMsg)
{
    if (HSInputSetupKey(this, pMsg, IDC_LAD_HS_AFTER_ENTER, [this] { OnApply(); }))
        return TRUE;
    return CSimToolPanel::PreTranslateMessage(pMsg);
}

} // namespace lad

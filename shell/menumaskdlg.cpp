/*
 * Shows the hide mask as ticks of the opposite sense: OnInitDialog ticks the boxes whose bits are
 * clear, and OnOK builds the mask back.
 */
#include "shell/menumaskdlg.h"

CMenuMaskDlg::CMenuMaskDlg(CWnd* pParent, UINT nIDTemplate) : CDialog(nIDTemplate, pParent) {}

int CMenuMaskDlg::MaskFromChecks(const int (&checks)[BOXES])
{
    // Box 0 unticked adds 2, box 12 adds 8192.
    int mask = 0;
    for (int n = 0; n < BOXES; ++n)
        if (!checks[n])
            mask |= 1 << (n + 1);
    return mask;
}

void CMenuMaskDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int n = 0; n < BOXES; ++n)
        DDX_Check(pDX, int(IDC_MENU_MASK_FIRST) + n, m_nCheck[n]);
}

BOOL CMenuMaskDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int n = 0; n < BOXES; ++n)
        m_nCheck[n] = (m_nMask & (1 << (n + 1))) ? 0 : 1;
    UpdateData(FALSE);
    return TRUE;
}

void CMenuMaskDlg::OnOK()
{
    // A failed exchange leaves the dialog open and m_nMask unchanged.
    if (!UpdateData(TRUE))
        return;
    m_nMask = MaskFromChecks(m_nCheck);
    EndDialog(IDOK);
}

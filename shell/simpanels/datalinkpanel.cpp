// The data-link panel: one button per data-link bit of the simulation.
#include "shell/simpanels/datalinkpanel.h"

void CDataLinkPanel::RefreshButtons()
{
    if (!m_pHost || !GetSafeHwnd())
        return;
    for (int n = 0; n < BITS; ++n) {
        // The host counts bits from 1 and the array from 0, so button 1145 shows bit 1. Any
        // nonzero bit is kept as 1.
        m_anState[n] = m_pHost->DataLinkBit(n + 1) ? 1 : 0;
        SetDlgItemText(FIRST_BUTTON + n, m_anState[n] ? "1" : "0");
    }
}

void CDataLinkPanel::ToggleBit(UINT id)
{
    const int n = int(id) - FIRST_BUTTON;
    if (n < 0 || n >= BITS || !m_pHost)
        return;
    // The negation starts from the panel's own copy, so RefreshButtons must have run since the
    // editor last changed the bit.
    m_anState[n] = !m_anState[n];
    m_pHost->SetDataLinkBit(n + 1, m_anState[n]);
    SetDlgItemText(id, m_anState[n] ? "1" : "0");
}

BOOL CDataLinkPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    // The online state is tested only here; ToggleBit called directly switches the bit regardless.
    if (HIWORD(DWORD(wParam)) == BN_CLICKED && id >= FIRST_BUTTON && id < UINT(FIRST_BUTTON + BITS) && m_pHost &&
        !m_pHost->PanelOnline())
        ToggleBit(id);
    return CSimToolPanel::OnCommand(wParam, lParam);
}

BOOL CDataLinkPanel::PreTranslateMessage(MSG* pMsg)
{
    // The keyboard does not close the panel.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CSimToolPanel::PreTranslateMessage(pMsg);
}

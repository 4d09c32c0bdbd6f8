/*
 * Shows a caption and a bar for a job that runs in phases. ShowPhase starts each phase by setting
 * caption and range, and SetStep then moves the bar; both do nothing while their window does not
 * exist.
 */
#include "link/progressdlg.h"

#include "link/linkdlgres.h"
#include "link/relaydlg.h"

CTransferProgressDlg::CTransferProgressDlg(CWnd* pParent) : CDialog(IDD_TRANSFER_PROGRESS, pParent) {}

void CTransferProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS_BAR, m_Progress);
    DDX_Text(pDX, IDC_PROGRESS_TEXT, m_strCaption);
}

void CTransferProgressDlg::ShowPhase(CWnd* view, UINT phaseTextId, int rangeLow, int rangeHigh)
{
    if (!GetSafeHwnd())
        return;
    if (IsWindowVisible()) {
        SetFocus();
    } else if (view && view->GetSafeHwnd()) {
        // Placed only when it becomes visible, so later phases leave it where it is. A 900 by 500
        // client area at (100, 50) gives x = 100 + 300 = 400 and y = 50 + 500 - 100 = 450.
        CRect client, box;
        view->GetClientRect(&client);
        view->ClientToScreen(&client);
        GetWindowRect(&box);
        const int x = client.left + client.Width() / 3;
        const int y = client.top + client.Height() - client.Height() / 5;
        MoveWindow(x, y, box.Width(), box.Height());
        ShowWindow(SW_SHOW);
    } else {
        ShowWindow(SW_SHOW);
    }
    m_strCaption = RelayText(phaseTextId, "");
    UpdateData(FALSE);
    m_Progress.SetRange32(rangeLow, rangeHigh);
    m_Progress.SetPos(rangeLow);
}

void CTransferProgressDlg::SetStep(int position)
{
    if (m_Progress.GetSafeHwnd())
        m_Progress.SetPos(position);
}

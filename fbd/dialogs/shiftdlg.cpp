/*
 * Edits a run of consecutive operands, held as a count and as one code of kind x 256 + start. The
 * list handlers change these two members and call Refresh, which rebuilds the start text, its
 * permitted range and the count list from them. The start edit updates the code directly, so OnOK
 * only has to check the fields and fetch the texts.
 */
#include "fbd/dialogs/shiftdlg.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CShiftDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_COUNT, &CShiftDlg::OnCountChange)
    ON_CBN_SELCHANGE(IDC_TARGET, &CShiftDlg::OnTargetChange)
    ON_CBN_SELCHANGE(IDC_LIST_1002, &CShiftDlg::OnOtherList)
    ON_EN_CHANGE(IDC_START, &CShiftDlg::OnStartChange)
END_MESSAGE_MAP()

CShiftDlg::CShiftDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

int CShiftDlg::HighestNumber(int target)
{
    static const int kHighest[4] = {8, 12, 63, 63}; // Q, Y, M, N
    return target >= 0 && target < 4 ? kHighest[target] : 0;
}

void CShiftDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_START, m_StartEdit);
    DDX_Text(pDX, IDC_START, m_strStart);
    DDX_Text(pDX, IDC_LABEL, m_strLabel);
}

BOOL CShiftDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* targets = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TARGET));
    if (targets && targets->GetCount() == 0)
        for (const char* t : {"Q", "Y", "M", "N"})
            targets->AddString(t);
    if (m_nModelFamily == 1) {
        if (targets) {
            // The higher index goes first: removing entry 2 first would move N down to its place.
            targets->DeleteString(3);
            targets->DeleteString(2);
        }
        if (CWnd* start = GetDlgItem(IDC_START))
            start->EnableWindow(FALSE);
    }
    Refresh();
    return TRUE;
}

// Example: code 515 is kind 2 (M) with start 3. For Y with a count of 5 the start may go up to 13
// - 5 = 8, the run 8 to 12. For M from 60 the count list ends at 64 - 60 = 4.
void CShiftDlg::Refresh()
{
    constexpr int kStartDigits = 2;
    const int start = m_nTargetCode % 256;
    const int target = m_nTargetCode / 256;
    m_strStart.Format("%.2X", start);
    m_StartEdit.SetFormat(NumberFormat::Hexadecimal(1, std::max(1, RunLimit(target) - m_nCount), kStartDigits));

    auto* counts = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COUNT));
    if (counts) {
        counts->ResetContent();
        const int largest = target == 0 ? 9 - start : std::min(8, RunLimit(target) - start);
        for (int i = 1; i <= largest; ++i) {
            CString item;
            item.Format("%.1d", i);
            counts->AddString(item);
        }
        counts->SetCurSel(m_nCount - 1);
    }
    if (auto* targets = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TARGET)))
        targets->SetCurSel(target >= 0 && target <= 3 ? target : 0);
    if (!m_bEditable)
        for (UINT id : {IDC_COUNT, IDC_TARGET, IDC_START})
            if (CWnd* w = GetDlgItem(int(id)))
                w->EnableWindow(FALSE);
    UpdateData(FALSE);
}

void CShiftDlg::OnCountChange()
{
    // Fetches the label before Refresh writes the members back, or newly typed text would be lost.
    UpdateData(TRUE);
    if (auto* counts = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COUNT)))
        m_nCount = counts->GetCurSel() + 1;
    Refresh();
}

// The start goes back to 1 because the old one may not exist in the new kind, such as M 60 in Q.
void CShiftDlg::OnTargetChange()
{
    UpdateData(TRUE);
    if (auto* targets = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TARGET)))
        m_nTargetCode = targets->GetCurSel() * 256 + 1; // the run starts at 1 again
    // A count the new kind cannot hold from 1 on is cut to what fits.
    m_nCount = std::clamp(m_nCount, 1, std::min(8, RunLimit(m_nTargetCode / 256) - 1));
    Refresh();
}

void CShiftDlg::OnStartChange()
{
    // Without a value the old start stays. The division drops the old start and keeps the kind:
    // 515 becomes 512, plus 10 gives 522. Refresh is not called, as it would rewrite the field
    // during typing.
    if (const std::optional<long> start = m_StartEdit.Value())
        m_nTargetCode = m_nTargetCode / 256 * 256 + int(*start);
}

void CShiftDlg::OnOK()
{
    if (!CheckNumberFields(this) || !UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

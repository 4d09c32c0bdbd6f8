#include "fbd/dialogs/shiftdlg.h"
#include "platform/core/hexdigit.h"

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
            targets->DeleteString(3);
            targets->DeleteString(2);
        }
        if (CWnd* start = GetDlgItem(IDC_START))
            start->EnableWindow(FALSE);
    }
    Refresh();
    return TRUE;
}

void CShiftDlg::Refresh()
{
    const int start = m_nTargetCode % 256;
    const int target = m_nTargetCode / 256;
    m_strStart.Format("%.2X", start);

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
    m_bFiltering = true;
    UpdateData(FALSE);
    m_bFiltering = false;
}

void CShiftDlg::OnCountChange()
{
    UpdateData(TRUE);
    if (auto* counts = dynamic_cast<CComboBox*>(GetDlgItem(IDC_COUNT)))
        m_nCount = counts->GetCurSel() + 1;
    Refresh();
}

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
    // Putting a text back changes the edit again; that change is ours.
    if (m_bFiltering)
        return;
    m_bFiltering = true;
    const CString kept = m_strStart;
    auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_START));
    UpdateData(TRUE);
    int selStart = 0, selEnd = 0;
    if (edit)
        edit->GetSel(selStart, selEnd);
    const int target = m_nTargetCode / 256;

    CString text = m_strStart;
    text.MakeUpper();
    bool ok = true;
    if (text.GetLength() > 2) {
        // Typing overwrites: the character after the caret goes, then the
        // last two characters stay.
        if (selEnd < text.GetLength())
            text.Delete(selEnd, 1);
        text = text.Right(2);
    }
    // A single digit gets a "0" in front; the caret then stays beside the
    // digit typed, so a second digit goes after it.
    int shifted = 0;
    if (text == "00") {
        ok = false;
    } else if (text.GetLength() == 1 && text != "0") {
        text = "0" + text;
        shifted = 1;
    }
    int value = 0;
    if (ok && text.GetLength() == 2) {
        const int hi = HexDigitValue(text[0]), lo = HexDigitValue(text[1]);
        value = hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
        ok = value >= 1 && value <= HighestNumber(target);
    }
    if (ok && (text.IsEmpty() || text == "0")) {
        text = "01";
        value = 1;
    }
    if (ok && value + m_nCount > RunLimit(target))
        ok = false;

    if (!ok) {
        m_strStart = kept;
        UpdateData(FALSE);
        if (edit)
            edit->SetSel(selStart > 0 ? selStart - 1 : 0, selStart > 0 ? selStart - 1 : 0);
    } else {
        m_strStart = text;
        UpdateData(FALSE);
        if (edit) {
            if (selStart == 2)
                edit->SetSel(0, 0);
            else
                edit->SetSel(selStart + shifted, selEnd + shifted);
        }
        m_nTargetCode = target * 256 + value;
    }
    m_bFiltering = false;
}

void CShiftDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

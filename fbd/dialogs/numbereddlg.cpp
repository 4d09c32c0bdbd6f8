#include "numbereddlg.h"
#include "blockmessage.h"
#include "blocknumber.h"
#include "blocktext.h"
#include "modal.h"

#include <algorithm>

const ValueFieldRule kSignedValueRule = {true, 6, -32768, 32767, false};

BEGIN_MESSAGE_MAP(CNumberedBlockDlg, CDialog)
    ON_EN_CHANGE(CNumberedBlockDlg::IDC_NUMBER, &CNumberedBlockDlg::OnNumberChange)
END_MESSAGE_MAP()

CNumberedBlockDlg::CNumberedBlockDlg(UINT nIDTemplate, int kind, int numberLimit, const char* duplicatePrefix,
                                     UINT labelId, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_nKind(kind), m_nNumberLimit(numberLimit), m_nLabelId(labelId),
      m_pszDuplicatePrefix(duplicatePrefix)
{
}

void CNumberedBlockDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
    DDX_Text(pDX, int(m_nLabelId), m_strLabel);
}

void CNumberedBlockDlg::LockFields(std::initializer_list<std::pair<UINT, int>> valueFields,
                                   std::initializer_list<UINT> settings)
{
    for (const auto& [id, wired] : valueFields)
        if (wired || !m_bEditable)
            EnableItem(id, FALSE);
    if (m_bEditable)
        return;
    EnableItem(IDC_NUMBER, FALSE);
    for (UINT id : settings)
        EnableItem(id, FALSE);
}

BOOL CNumberedBlockDlg::TakeDataAndCheckNumber()
{
    return UpdateData(TRUE) && CheckNumber();
}

int CNumberedBlockDlg::LargestNumber() const
{
    // The operand table holds a used flag for each number up to the model's
    // count only: a larger number would name no resource of the relay.
    const int count = m_pOperands ? m_pOperands->Capacity(m_nKind) : 0;
    return std::min(m_nNumberLimit, count);
}

BOOL CNumberedBlockDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nOldNumber = BlockNumberFromText(m_strNumber);
    return TRUE;
}

void CNumberedBlockDlg::EnableItem(UINT id, BOOL enable)
{
    if (CWnd* w = GetDlgItem(int(id)))
        w->EnableWindow(enable);
}

void CNumberedBlockDlg::FillList(UINT id, UINT firstText, const char* const* fallbacks, int count, int selected)
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(int(id)));
    if (!list)
        return;
    list->ResetContent();
    for (int i = 0; i < count; ++i)
        list->AddString(BlockText(firstText + UINT(i), fallbacks[i]).GetString());
    list->SetCurSel(selected); // none for a mode the list does not hold
}

void CNumberedBlockDlg::SelectNumberText()
{
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_NUMBER)))
        edit->SetSel(0, -1);
}

namespace {
// The value of one or two hexadecimal digits; -1 for any other text.
int ParseNumberText(const CString& text)
{
    if (text.GetLength() < 1 || text.GetLength() > 2)
        return -1;
    int value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            value = value * 16 + (c - '0');
        else if (c >= 'A' && c <= 'F')
            value = value * 16 + (c - 'A' + 10);
        else
            return -1;
    }
    return value;
}
} // namespace

void CNumberedBlockDlg::OnNumberChange()
{
    if (m_bRestoring)
        return;
    auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_NUMBER));
    if (!edit)
        return;
    const CString previous = m_strNumber;
    CString text;
    edit->GetWindowText(text);
    int start = 0, end = 0;
    edit->GetSel(start, end);
    m_bRestoring = true;
    CString upper = text;
    upper.MakeUpper();
    if (upper != text) {
        edit->SetWindowText(upper);
        edit->SetSel(start, end);
    }
    const int value = ParseNumberText(upper);
    if (value < 0 || value > LargestNumber()) {
        edit->SetWindowText(previous);
        edit->SetSel(0, -1);
    } else {
        m_strNumber = upper;
    }
    m_bRestoring = false;
}

void CNumberedBlockDlg::FilterValueField(UINT id, CString& member, const ValueFieldRule& rule)
{
    if (m_bRestoring)
        return;
    auto* edit = dynamic_cast<CEdit*>(GetDlgItem(int(id)));
    if (!edit)
        return;
    CString text;
    edit->GetWindowText(text);
    int start = 0, caret = 0;
    edit->GetSel(start, caret);

    bool ok = text.GetLength() <= rule.nMaxLength;
    long long value = 0;
    bool negative = false;
    for (int i = 0; ok && i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
        else if (c == '-' && i == 0 && rule.bMinus)
            negative = true;
        else
            ok = false;
    }
    if (negative)
        value = -value;
    if (ok && (value < rule.nMin || value > rule.nMax))
        ok = false;
    if (ok) {
        member = text;
        return;
    }
    m_bRestoring = true;
    edit->SetWindowText(member);
    const int at = std::min(caret, member.GetLength());
    edit->SetSel(at, rule.bSelectToEnd ? member.GetLength() : at);
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
    m_bRestoring = false;
}

BOOL CNumberedBlockDlg::CheckNumber()
{
    if (m_strNumber == "0" || m_strNumber == "00") {
        m_strNumber = "01";
        m_bRestoring = true;
        SetDlgItemText(IDC_NUMBER, m_strNumber);
        m_bRestoring = false;
    }
    const int number = BlockNumberFromText(m_strNumber);
    if (number == m_nOldNumber)
        return TRUE;
    auto refuse = [this] {
        if (CWnd* edit = GetDlgItem(IDC_NUMBER))
            GotoDlgCtrl(edit);
        SelectNumberText();
        return FALSE;
    };
    if (number < 1 || number > LargestNumber()) {
        ShowBlockMessage(IDS_RANGE_OVER);
        return refuse();
    }
    if (m_pOperands && m_pOperands->IsUsed(m_nKind, number)) {
        CString message;
        if (m_pszDuplicatePrefix) {
            message.Format(BlockText(IDS_DUPLICATE, "%.2X double used!").GetString(), number);
            message = CString(m_pszDuplicatePrefix) + message;
        } else {
            message.Format("Timer %.2X double used!", number);
        }
        AfxMessageBox(message.GetString(), MB_OK);
        return refuse();
    }
    return TRUE;
}

/*
 * Gives the function-block dialogs their common number handling and small helpers for controls. A
 * derived dialog sets m_pOperands before OnInitDialog, which limits the number field by it, and on
 * OK calls AcceptNumber once UpdateData has filled m_strNumber. The helpers look a control up by
 * id and do nothing when the template lacks it.
 */
#include "fbd/dialogs/funcblockdlg.h"
#include "fbd/dialogs/blocknumber.h"
#include "platform/gui/modal.h"
#include "platform/core/hexdigit.h"

#include <algorithm>

CFuncBlockDlg::CFuncBlockDlg(UINT nIDTemplate, int kind, UINT numberEditId, CWnd* pParentWnd, int numberLimit)
    : CDialog(nIDTemplate, pParentWnd), m_nKind(kind), m_nNumberEdit(numberEditId), m_nNumberLimit(numberLimit)
{
}

// Without an operand table the result is 0; a limit of 255 with a capacity of 31 gives 31.
int CFuncBlockDlg::LargestNumber() const
{
    // The operand table holds a used flag for each number up to the model's
    // count only: a larger number would name no resource of the relay.
    const int count = m_pOperands ? m_pOperands->Capacity(m_nKind) : 0;
    return std::min(m_nNumberLimit, count);
}

// Stricter than BlockNumberFromText: empty text, more than two characters or a character that is
// no digit gives -1. "1F" gives 1 * 16 + 15 = 31.
int CFuncBlockDlg::ParseNumberText(const CString& text)
{
    if (text.GetLength() < 1 || text.GetLength() > 2)
        return -1;
    int value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        const int d = UpperHexDigitValue(c);
        if (d < 0)
            return -1;
        value = value * 16 + d;
    }
    return value;
}

CString CFuncBlockDlg::ResText(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

void CFuncBlockDlg::SelectNumberText()
{
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(int(m_nNumberEdit))))
        edit->SetSel(0, -1);
}

BOOL CFuncBlockDlg::OnInitDialog()
{
    constexpr int kNumberDigits = 2;
    // Attached before the base call, which writes the members to the controls, so that the number
    // arrives in a field that already has its format.
    m_Fields.Attach(this, m_nNumberEdit, NumberFormat::Hexadecimal(0, LargestNumber(), kNumberDigits));
    return CDialog::OnInitDialog();
}

// Block numbers start at 1, so a typed zero becomes "01" in both the member and the field; other
// texts stay as they are.
void CFuncBlockDlg::NormalizeNumberText()
{
    if (m_strNumber == "0" || m_strNumber == "00") {
        m_strNumber = "01";
        SetDlgItemText(int(m_nNumberEdit), m_strNumber);
    }
}

BOOL CFuncBlockDlg::IsNumberUsed(int number) const
{
    // The range test comes first, so the table is not asked about numbers beyond its capacity;
    // those count as unused.
    if (!m_pOperands || number < 1 || number > m_pOperands->Capacity(m_nKind))
        return FALSE;
    return m_pOperands->IsUsed(m_nKind, number);
}

// The resource text must hold one integer conversion: "Counter %.2X double used!" with 10 reads
// "Counter 0A double used!".
CString CFuncBlockDlg::DuplicateText(UINT formatId, int number) const
{
    CString text;
    text.Format(ResText(formatId).GetString(), number);
    return text;
}

// Zero is normalized first, so "00" is checked as number 1. The block's own old number passes even
// if marked used.
BOOL CFuncBlockDlg::AcceptNumber(UINT duplicateId, int oldNumber)
{
    NormalizeNumberText();
    const int number = BlockNumberFromText(m_strNumber);
    if (number != oldNumber && IsNumberUsed(number)) {
        RefuseNumber(DuplicateText(duplicateId, number));
        return FALSE;
    }
    return TRUE;
}

void CFuncBlockDlg::RefuseNumber(const CString& message)
{
    // The message box comes before the focus change, so that the user returns to the selected
    // number and can type over it.
    AfxMessageBox(message.GetString());
    if (CWnd* edit = GetDlgItem(int(m_nNumberEdit)))
        GotoDlgCtrl(edit);
    SelectNumberText();
}

void CFuncBlockDlg::ShowMessageId(UINT id)
{
    if (m_ShowMessage)
        m_ShowMessage(id);
    else
        AfxMessageBox(ResText(id).GetString());
}

void CFuncBlockDlg::ShowItem(UINT id, BOOL show)
{
    if (CWnd* w = GetDlgItem(int(id)))
        w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CFuncBlockDlg::EnableItem(UINT id, BOOL enable)
{
    if (CWnd* w = GetDlgItem(int(id)))
        w->EnableWindow(enable);
}

// The dialogs turn the selected index back into a mode, so the entries must stay in the given
// order; -1 selects none.
void CFuncBlockDlg::FillList(UINT id, const std::vector<CString>& entries, int selected)
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(int(id)));
    if (!list)
        return;
    list->ResetContent();
    for (const CString& e : entries)
        list->AddString(e.GetString());
    list->SetCurSel(selected);
}

// Returns -1 for a missing list as well as for no selection; the callers then keep their mode.
int CFuncBlockDlg::ListSelection(UINT id) const
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(int(id)));
    return list ? list->GetCurSel() : -1;
}

void CFuncBlockDlg::SelectListEntry(UINT id, int index)
{
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(int(id))))
        list->SetCurSel(index);
}

// Rounds to two decimals, then pads or cuts: 5 with two whole digits and two decimals gives
// "05.00". With no decimals the fraction is dropped, so 1.99 gives "1" before padding.
CString FixedDigitsText(double value, int wholeDigits, int decimals)
{
    CString text;
    text.Format("%4.2f", value);
    text.TrimLeft();
    text.TrimRight();
    int point = text.Find('.');
    CString whole = point >= 0 ? text.Left(point) : text;
    CString fraction = point >= 0 ? text.Mid(point + 1) : CString();
    while (whole.GetLength() < wholeDigits)
        whole = "0" + whole;
    if (decimals <= 0)
        return whole;
    while (fraction.GetLength() < decimals)
        fraction += "0";
    return whole + "." + fraction.Left(decimals);
}

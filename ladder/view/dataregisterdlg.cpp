#include "ladder/view/dataregisterdlg.h"

#include "ladder/view/reportlistctrl.h"
#include "shell/shelldlg.h"
#include "ladder/view/viewtoolres.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CRegisterListCtrl, CEditableList)

namespace {

// The kind list's items: item 0 a constant, item k kind k + 1.
const char* const kKindItems[] = {"N", "V", "A", "T", "C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};
// Row texts of a reference, by kind 2 .. 13.
const char* const kReferenceFormats[] = {" V%.2X", " A%.2X", " T%.2X", " C%.2X", "AT%.2X", "AQ%.2X",
                                         "DR%.2X", "AS%.2X", "MD%.2X", "PI%.2X", "MX%.2X", "AR%.2X"};

// What a register number of a kind may be typed as.
struct NumberRule {
    int FirstKind, LastKind;
    const char* Characters;
    int Largest;
    const char* Range;
};
const NumberRule kNumberRules[] = {
    {2, 3, "012345678", 8, "01~08"},
    {4, 5, "0123456789ABCDEFabcdef", 31, "01~1F"},
    {9, 10, "0123456789ABCDEFabcdef", 31, "01~1F"},
    {6, 7, "01234", 4, "01~04"},
    {8, 8, "0123456789ABCDEFabcdef", 240, "01~F0"},
    {11, 13, "0123456789ABCDEFabcdef", 15, "01~0F"},
};

const NumberRule* RuleOf(int kind)
{
    for (const NumberRule& r : kNumberRules)
        if (kind >= r.FirstKind && kind <= r.LastKind)
            return &r;
    return nullptr;
}

bool IsConstantKind(int kind)
{
    return kind == 0 || kind == 1;
}

int Digit(char c)
{
    return c - '0';
}

} // namespace

// ---- The dialog ---------------------------------------------------------------------------

CDataRegisterDlg::CDataRegisterDlg(CWnd* pParent) : CDialog(IDD_LAD_DATA_REGISTERS, pParent) {}

void CDataRegisterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, int(IDC_LAD_DR_LIST), m_List);
}

void CDataRegisterDlg::RowTexts(int row, CString& kind, CString& value) const
{
    const BYTE* r = DrTable + 2 + 10 * row;
    const int k = r[0] >> 4;
    CString t;
    if (k == 0)
        t.Format(" N%.1X%.2X%.2X", unsigned(r[0] & 0x0F), unsigned(r[1]), unsigned(r[2]));
    else if (k == 1)
        t.Format(" N-%.1X%.2X%.2X", unsigned(r[0] & 0x0F), unsigned(r[1]), unsigned(r[2]));
    else if (k <= 13)
        t.Format(kReferenceFormats[k - 2], unsigned(r[1]));
    else
        t = " N00000";
    if (t[0] == ' ') {
        t = t.Mid(1);
        t.Insert(1, ' ');
    }
    kind = t.Left(2);
    value = t.Mid(2);
}

CString CDataRegisterDlg::RangeText(int kind) const
{
    if (IsConstantKind(kind))
        return SignedData ? "-32768~32767" : "0~65535";
    const NumberRule* rule = RuleOf(kind);
    return rule ? rule->Range : "";
}

int CDataRegisterDlg::ValueLimit(int row) const
{
    if (!IsConstantKind(KindOf(row)))
        return 2;
    return SignedData ? 6 : 5;
}

void CDataRegisterDlg::FillRow(int row)
{
    CString name, kind, value;
    name.Format("DR%.2X", unsigned(row + 1));
    RowTexts(row, kind, value);
    m_List.SetItemText(row, 1, name);
    m_List.SetItemText(row, 2, kind);
    m_List.SetItemText(row, 3, value);
    m_List.SetItemText(row, 4, RangeText(KindOf(row)));
}

BOOL CDataRegisterDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_List.m_pDlg = this;
    m_List.DeleteAllItems();
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_GRIDLINES);
    const CRect client = ListClientRect(m_List);
    const int fifth = client.Width() / 5;
    m_List.InsertColumn(0, "", LVCFMT_CENTER, 0);
    m_List.InsertColumn(1, LoadText(IDS_LAD_DR_COL_NAME), LVCFMT_CENTER, fifth);
    m_List.InsertColumn(2, LoadText(IDS_LAD_DR_COL_KIND), LVCFMT_CENTER, fifth);
    m_List.InsertColumn(3, LoadText(IDS_LAD_DR_COL_VALUE), LVCFMT_CENTER, fifth);
    m_List.InsertColumn(4, LoadText(IDS_LAD_DR_COL_RANGE), LVCFMT_CENTER, client.Width() - 3 * fifth);
    for (int row = 0; row < REGISTERS; ++row) {
        m_List.InsertItem(row, "");
        FillRow(row);
    }
    m_List.InsertItem(REGISTERS, ""); // a last empty row, never edited
    return TRUE;
}

void CDataRegisterDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_List.m_bClickForwarded) {
        CDialog::OnLButtonDown(nFlags, point);
        return;
    }
    int col = -1;
    const int row = m_List.HitTestCell(point, &col);
    if (row < 0 || row >= REGISTERS)
        return;
    if (col == 2) {
        SetFocus();
        m_List.m_nPreviousRow = m_List.m_nCurrentRow;
        m_List.m_nCurrentRow = row;
        const int kind = KindOf(row);
        m_List.EditSubItemCombo(row, col, IsConstantKind(kind) ? 0 : kind - 1);
    } else if (col == 3) {
        SetFocus();
        m_List.EditValue(row, col);
    }
}

void CDataRegisterDlg::OnKindSelected(int row, int item)
{
    if (row < 0 || row >= REGISTERS || item < 0 || item >= int(std::size(kKindItems)))
        return;
    BYTE* r = Record(row);
    if (item == 0) {
        r[0] = r[1] = r[2] = 0;
        m_List.SetItemText(row, 3, "00000");
    } else {
        r[0] = BYTE((item + 1) * 16);
        r[1] = 1;
        r[2] = 0;
        m_List.SetItemText(row, 3, "01");
    }
    m_List.SetItemText(row, 4, RangeText(KindOf(row)));
}

// ---- The list -----------------------------------------------------------------------------

CInPlaceEdit* CRegisterListCtrl::OpenCell(int nRow, int nCol)
{
    // The value edit moved to another row works on that row.
    if (!m_pDlg || nRow < 0 || nRow >= CDataRegisterDlg::REGISTERS || nCol != 3)
        return nullptr;
    return EditValue(nRow, nCol);
}

CRegisterValueEdit* CRegisterListCtrl::EditValue(int nRow, int nCol)
{
    if (!GetSafeHwnd() || !m_pDlg)
        return nullptr;
    m_nPreviousRow = m_nCurrentRow;
    m_nCurrentRow = nRow;
    auto* edit = new CRegisterValueEdit(this, nRow, nCol, GetItemText(nRow, nCol));
    if (!PlaceEditor(edit, nRow, nCol, IDC_CELLEDIT, 0)) {
        delete edit;
        return nullptr;
    }
    m_pEditor = edit;
    edit->LimitText(m_pDlg->ValueLimit(nRow));
    edit->Begin();
    return edit;
}

CRegisterKindCombo* CRegisterListCtrl::EditSubItemCombo(int nRow, int nCol, int selected)
{
    CRect rect;
    if (!GetSafeHwnd() || !GetCellRect(nRow, nCol, rect))
        return nullptr;
    rect.bottom += 150;
    auto* combo = new CRegisterKindCombo(this, nRow, nCol, GetItemText(nRow, nCol));
    if (!combo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, rect, this, IDC_LAD_DR_KIND_COMBO)) {
        delete combo;
        return nullptr;
    }
    if (CFont* f = GetFont())
        combo->SetFont(f);
    for (const char* item : kKindItems)
        combo->AddString(item);
    combo->SetCurSel(selected);
    combo->SetFocus();
    m_pCombo = combo;
    return combo;
}

BOOL CRegisterListCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN && CWnd::FromHandle(pMsg->hwnd) == this) {
        m_bClickForwarded = 1;
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_LBUTTONDOWN, pMsg->wParam, pMsg->lParam);
        m_bClickForwarded = 0;
        return TRUE;
    }
    return CEditableList::PreTranslateMessage(pMsg);
}

BOOL CRegisterListCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_LAD_DR_KIND_COMBO && HIWORD(wParam) == CBN_SELCHANGE) {
        if (m_pCombo && m_pDlg)
            m_pDlg->OnKindSelected(m_pCombo->m_nRow, m_pCombo->GetCurSel());
        return TRUE;
    }
    return CEditableList::OnCommand(wParam, lParam);
}

// ---- The kind list -------------------------------------------------------------------------

CRegisterKindCombo::CRegisterKindCombo(CRegisterListCtrl* list, int row, int col, const CString& initial)
    : m_pList(list), m_nRow(row), m_nCol(col), m_strInitText(initial)
{
}

void CRegisterKindCombo::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    if (m_bEnding || !GetSafeHwnd())
        return;
    m_bEnding = true;
    if (!m_bCancel && GetCurSel() >= 0) {
        CString text;
        GetLBText(GetCurSel(), text);
        m_pList->SetItemText(m_nRow, m_nCol, text);
    }
    if (m_pList->m_pCombo == this)
        m_pList->m_pCombo = nullptr;
    DestroyWindow();
}

void CRegisterKindCombo::PostNcDestroy()
{
    delete this;
}

// ---- The value edit -------------------------------------------------------------------------

CRegisterValueEdit::CRegisterValueEdit(CRegisterListCtrl* list, int row, int col, const CString& initial)
    : CCellEdit(list, row, col, initial)
{
}

BOOL CRegisterValueEdit::Accepts(char c)
{
    CDataRegisterDlg* dlg = RegisterList()->m_pDlg;
    if (!dlg)
        return FALSE;
    const int kind = dlg->KindOf(m_nRow);
    int start = 0, end = 0;
    GetSel(start, end);
    CString text;
    GetWindowText(text);
    const CString result = text.Left(start) + CString(c) + text.Mid(end);
    if (!IsConstantKind(kind)) {
        const NumberRule* rule = RuleOf(kind);
        if (!rule || !std::strchr(rule->Characters, c) || result.GetLength() > 2)
            return FALSE;
        return std::strtol(result.GetString(), nullptr, 16) <= rule->Largest;
    }
    if (dlg->SignedData) {
        if (!std::strchr("-0123456789", c))
            return FALSE;
        if (c == '-') {
            // A minus sign only in front, and only one.
            return start == 0 && text.Mid(end).Find('-') < 0;
        }
        const bool negative = !result.IsEmpty() && result[0] == '-';
        if (start == end && start >= 5 && !negative)
            return FALSE;
        const CString digits = negative ? result.Mid(1) : result;
        if (digits.GetLength() > 5 || digits.Find('-') >= 0)
            return FALSE;
        const long v = std::atol(digits.GetString()) * (negative ? -1 : 1);
        return v >= -32768 && v <= 32767;
    }
    if (c < '0' || c > '9' || result.GetLength() > 5)
        return FALSE;
    return std::atol(result.GetString()) < 65536;
}

void CRegisterValueEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case 0x08: CCellEdit::OnChar(nChar, nRepCnt, nFlags); return;
    case 0x09: return;
    case 0x0D: {
        CString text;
        GetWindowText(text);
        NotifyEndEdit(text);
        return;
    }
    case 0x1B:
        m_bCancel = TRUE;
        m_pList->SetFocus();
        return;
    default: break;
    }
    if (!Accepts(char(nChar))) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    CCellEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CRegisterValueEdit::OnKillFocus(CWnd* pNewWnd)
{
    CDataRegisterDlg* dlg = RegisterList()->m_pDlg;
    if (!m_bEnding && !m_bCancel && GetSafeHwnd() && dlg) {
        CString text;
        GetWindowText(text);
        if (text.IsEmpty())
            text = "0";
        BYTE* r = dlg->Record(m_nRow);
        const int kind = dlg->KindOf(m_nRow);
        if (!IsConstantKind(kind)) {
            CString digits = text;
            while (digits.GetLength() < 2)
                digits = "0" + digits;
            int number = int(std::strtol(digits.GetString(), nullptr, 16));
            if (number == 0) {
                number = 1;
                SetWindowText("01");
            }
            r[1] = BYTE(number);
        } else {
            const bool negative = dlg->SignedData && text[0] == '-';
            CString digits = negative ? text.Mid(1) : text;
            while (digits.GetLength() < 5)
                digits = "0" + digits;
            r[0] = BYTE((negative ? 0x10 : 0x00) + Digit(digits[0]));
            r[1] = BYTE(Digit(digits[1]) * 16 + Digit(digits[2]));
            r[2] = BYTE(Digit(digits[3]) * 16 + Digit(digits[4]));
        }
    }
    CCellEdit::OnKillFocus(pNewWnd);
}

/*
 * Shows a byte table of register records as list rows and edits it in place. The list swallows a
 * left press and sends it to the dialog, which finds the cell and opens a drop-down over column 2
 * or a number field over column 3. Both editors are children of the list, and what they take goes
 * straight into DrTable, with no copy kept here to restore on Cancel. An editor object deletes
 * itself once its window is destroyed, so the list's pointer to it is cleared first.
 */
#include "ladder/view/dataregisterdlg.h"

#include "ladder/view/reportlistctrl.h"
#include "ladder/editors/elementpage.h"
#include "platform/core/bytecodec.h"
#include "shell/shelldlg.h"
#include "ladder/view/viewtoolres.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CRegisterListCtrl, CEditableList)

namespace {

// The kind list's items: item 0 a constant, item k kind k + 1.
const char* const kKindItems[] = {"N", "V", "A", "T", "C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};
// Row texts of a reference, by kind 2 .. 13.
const char* const kReferenceFormats[] = {" V%.2X", " A%.2X", " T%.2X", " C%.2X", "AT%.2X", "AQ%.2X",
                                         "DR%.2X", "AS%.2X", "MD%.2X", "PI%.2X", "MX%.2X", "AR%.2X"};

// A constant has five decimal digits, signed or not.
constexpr long kHighestUnsigned = 65535;

// A constant's sign is held in its kind, 0 for plus and 1 for minus, so both values mean the same
// item of the kind list.
bool IsConstantKind(int kind)
{
    return kind == 0 || kind == 1;
}

} // namespace

// ---- The dialog ---------------------------------------------------------------------------

CDataRegisterDlg::CDataRegisterDlg(CWnd* pParent) : CDialog(IDD_LAD_DATA_REGISTERS, pParent) {}

void CDataRegisterDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, int(IDC_LAD_DR_LIST), m_List);
}

// The high half of r[0] is the kind; for a constant the low half is the first of five decimal
// digits. Bytes 11 23 45 give " N-12345", then "N -12345", which splits into "N " and "-12345". A
// V reference to 0A becomes "V 0A", while two-letter kinds such as "AT0A" already split after two
// characters. Kinds above 13 show as a zero constant.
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
    // Kinds run one ahead of the list items, so the highest kind, 13, equals the item count and is
    // still valid.
    if (kind > int(std::size(kKindItems)))
        return "";
    const NumberFormat f = ValueKindNumberFormat(kind);
    return NumberTextOf(f, f.Low) + "~" + NumberTextOf(f, f.High);
}

NumberFormat CDataRegisterDlg::ValueFormat(int row) const
{
    const int kind = KindOf(row);
    if (IsConstantKind(kind))
        return SignedData ? kConstantFormat : NumberFormat::Whole(0, kHighestUnsigned, kConstantDigits);
    return ValueKindNumberFormat(kind);
}

void CDataRegisterDlg::OnOK()
{
    if (CRegisterValueEdit* edit = m_List.m_pValueEdit; edit && !edit->CheckWhole())
        return;
    CDialog::OnOK();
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
    // Column 0 has no width, so the visible columns are numbered from 1. The last one takes what
    // the others leave: at a width of 502 three columns get 100 and the range column 202.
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
    // The point is in the list's client coordinates when the press was forwarded, and in the
    // dialog's own otherwise; HitTestCell can use just the former.
    if (!m_List.m_bClickForwarded) {
        CDialog::OnLButtonDown(nFlags, point);
        return;
    }
    int col = -1;
    const int row = m_List.HitTestCell(point, &col);
    if (row < 0 || row >= REGISTERS)
        return;
    if (col == 2) {
        // Moving the focus away first makes an open editor finish through its OnKillFocus before
        // another one is created.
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

// Changing the kind discards the old value, since a number valid for one kind may be out of range
// for another. Item 1 (V) stores 2 * 16 = 0x20, kind 2, with number 1; item 0 stores a plus zero.
// The kind cell itself is written by the combo when it closes. A negative item means nothing is
// selected.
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

CInPlaceEdit* CRegisterListCtrl::OpenCell(int, int)
{
    // The table's cells open their own editors (EditValue, EditSubItemCombo).
    return nullptr;
}

CRegisterValueEdit* CRegisterListCtrl::EditValue(int nRow, int nCol)
{
    CRect rect;
    if (!GetSafeHwnd() || !m_pDlg || !GetCellRect(nRow, nCol, rect))
        return nullptr;
    // An edit open on another row writes that row first.
    if (m_pValueEdit)
        SetFocus();
    m_nPreviousRow = m_nCurrentRow;
    m_nCurrentRow = nRow;
    // The edit is created on the heap and owns itself once its window exists; it is deleted by
    // hand here just when Create fails.
    auto* edit = new CRegisterValueEdit(this, nRow, nCol, GetItemText(nRow, nCol));
    edit->SetFormat(m_pDlg->ValueFormat(nRow));
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_CENTER, rect, this, IDC_CELLEDIT)) {
        delete edit;
        return nullptr;
    }
    m_pValueEdit = edit;
    edit->Begin();
    return edit;
}

CRegisterKindCombo* CRegisterListCtrl::EditSubItemCombo(int nRow, int nCol, int selected)
{
    CRect rect;
    if (!GetSafeHwnd() || !GetCellRect(nRow, nCol, rect))
        return nullptr;
    // A combo box's height includes its dropped list, so without the extra the list would have no
    // room to open.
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
    // Setting the selection from code sends no CBN_SELCHANGE, so opening the list does not reset
    // the register's value.
    combo->SetCurSel(selected);
    combo->SetFocus();
    m_pCombo = combo;
    return combo;
}

BOOL CRegisterListCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN && CWnd::FromHandle(pMsg->hwnd) == this) {
        // SendMessage returns after the dialog has handled the press, so the flag is up for
        // exactly that call and tells the dialog whose coordinates it received.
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
    // The record changes on each selection, while the list is still open, not when the combo loses
    // the focus.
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
    // Set before DestroyWindow, which can take the focus away again and re-enter this handler. The
    // window's destruction deletes the object, so nothing may follow it.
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
    : m_nRow(row), m_nCol(col), m_pList(list), m_strInitText(initial)
{
}

void CRegisterValueEdit::Begin()
{
    if (CFont* f = m_pList->GetFont())
        SetFont(f);
    // The cell's text without the blanks that line the column up.
    CString text = m_strInitText;
    text.Trim();
    SetWindowText(text);
    SetFocus();
    SetSel(0, -1);
}

BOOL CRegisterValueEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        switch (UINT(pMsg->wParam)) {
        case VK_RETURN:
            if (Commit())
                m_pList->SetFocus();
            return TRUE;
        case VK_ESCAPE:
            Close();
            m_pList->SetFocus();
            return TRUE;
        case VK_UP:
        case VK_DOWN: {
            // Row, column and list are copied to locals because a successful Commit destroys this
            // edit before EditValue runs. The range test comes first, so Up on the first row or
            // Down on the last neither writes nor closes.
            const int row = m_nRow + (pMsg->wParam == VK_UP ? -1 : 1);
            const int col = m_nCol;
            CRegisterListCtrl* list = m_pList;
            if (row >= 0 && row < CDataRegisterDlg::REGISTERS && Commit())
                list->EditValue(row, col);
            return TRUE;
        }
        default: break;
        }
    }
    return CNumberField::PreTranslateMessage(pMsg);
}

// Writes the record first and then rebuilds the cell from it, so the cell shows the stored form:
// 12 appears as 00012. TRUE means the edit is closed or was already closing; callers must not
// count on the object after that.
BOOL CRegisterValueEdit::Commit()
{
    CDataRegisterDlg* dlg = m_pList->m_pDlg;
    if (m_bEnding || !dlg)
        return TRUE;
    if (!CheckWhole())
        return FALSE;
    const long value = Value().value_or(0);
    BYTE* r = dlg->Record(m_nRow);
    if (IsConstantKind(dlg->KindOf(m_nRow))) {
        // Sign and five BCD digits.
        constexpr long kPair = 100;
        const long magnitude = value < 0 ? -value : value;
        // The sign goes into the kind half of the byte: -12345 gives 0x10 + 1 = 0x11, so typing a
        // minus turns kind 0 into kind 1. The two lines below pass 123 and 12345, relying on ToBcd
        // to keep the last two digits.
        r[0] = BYTE((value < 0 ? 0x10 : 0x00) + magnitude / kPair / kPair);
        r[1] = ToBcd(int(magnitude / kPair));
        r[2] = ToBcd(int(magnitude));
    } else {
        // A reference keeps its kind byte and stores its number in binary, so 10 is held as 0x0A
        // and shown as 0A.
        r[1] = BYTE(value);
    }
    CString kind, shown;
    dlg->RowTexts(m_nRow, kind, shown);
    m_pList->SetItemText(m_nRow, m_nCol, shown);
    Close();
    return TRUE;
}

void CRegisterValueEdit::Close()
{
    if (m_bEnding)
        return;
    // Raised before the window goes, so the focus loss caused by DestroyWindow does not commit.
    // This is what lets Esc leave the record alone.
    m_bEnding = true;
    if (m_pList->m_pValueEdit == this)
        m_pList->m_pValueEdit = nullptr;
    DestroyWindow(); // PostNcDestroy deletes the object
}

void CRegisterValueEdit::OnKillFocus(CWnd* pNewWnd)
{
    CNumberField::OnKillFocus(pNewWnd);
    if (m_bEnding || !GetSafeHwnd())
        return;
    // A half-typed value keeps the edit (with the message) rather than being
    // written or lost.
    if (!Commit())
        TakeFocusLater();
}

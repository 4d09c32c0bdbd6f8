/*
 * Edits the cells of a report list in place. A list puts an edit window over a cell and gives it
 * the focus; losing the focus ends the edit, which sends LVN_ENDLABELEDIT to the list, where
 * StoreEdit writes the text, and then the editor destroys itself. Keys that move to another cell
 * open a new editor there, and its taking the focus is what closes the old one. Many calls can
 * therefore delete the editor that makes them, so the code copies m_alive beforehand and tests the
 * copy before touching the object again.
 */
#include "controls/listedit.h"

#include "platform/gui/dc.h"
#include "platform/gui/gdi.h"
#include "platform/gui/lineedit.h"

#include <algorithm>
#include <memory>
#include <string>

IMPLEMENT_DYNAMIC(CInPlaceListCtrl, CListCtrl)
IMPLEMENT_DYNAMIC(CGridListCtrl, CInPlaceListCtrl)
IMPLEMENT_DYNAMIC(CEditableList, CInPlaceListCtrl)
IMPLEMENT_DYNAMIC(CInPlaceEdit, CEdit)
IMPLEMENT_DYNAMIC(CGridCellEdit, CInPlaceEdit)
IMPLEMENT_DYNAMIC(CCellEdit, CInPlaceEdit)
IMPLEMENT_DYNAMIC(CLabelEdit, CInPlaceEdit)

namespace {
// Whether every character of `text` is a binary digit.
bool OnlyBits(const CString& text)
{
    // An empty text passes, so a cell of binary digits may be cleared.
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != '0' && text[i] != '1')
            return false;
    return true;
}

bool CtrlDown()
{
    // A negative value means the key's high bit is set: it was down when the current message was
    // queued.
    return GetKeyState(VK_CONTROL) < 0;
}
bool ShiftDown()
{
    return GetKeyState(VK_SHIFT) < 0;
}
} // namespace

// ================================================================ lists

int CInPlaceListCtrl::InsertColumn(int nCol, const char* heading, int nFormat, int nWidth, int nSubItem)
{
    int at = CListCtrl::InsertColumn(nCol, heading, nFormat, nWidth, nSubItem);
    if (at >= 0) {
        // m_formats runs parallel to the list's columns, so the entry goes where the list really
        // put the column, which need not be nCol. The clamp keeps the iterator in range: with two
        // entries and at = 5 the format is appended.
        int pos = std::clamp(at, 0, int(m_formats.size()));
        m_formats.insert(m_formats.begin() + pos, nFormat);
    }
    return at;
}

int CInPlaceListCtrl::InsertColumn(int nCol, const LVCOLUMN* col)
{
    if (!col)
        return -1;
    // Goes through the other overload so that the format is recorded there. Fields whose mask bit
    // is missing become an empty heading, left alignment and width -1.
    return InsertColumn(nCol, (col->mask & LVCF_TEXT) && col->pszText ? col->pszText : "",
                        (col->mask & LVCF_FMT) ? col->fmt : int(LVCFMT_LEFT), (col->mask & LVCF_WIDTH) ? col->cx : -1);
}

BOOL CInPlaceListCtrl::DeleteColumn(int nCol)
{
    BOOL r = CListCtrl::DeleteColumn(nCol);
    // Erased only once the list has dropped its column; otherwise the later formats would shift
    // away from their columns.
    if (r && nCol >= 0 && nCol < int(m_formats.size()))
        m_formats.erase(m_formats.begin() + nCol);
    return r;
}

int CInPlaceListCtrl::GetColumnFormat(int nCol) const
{
    return nCol >= 0 && nCol < int(m_formats.size()) ? m_formats[std::size_t(nCol)] : int(LVCFMT_LEFT);
}

int CInPlaceListCtrl::GetColumnCount() const
{
    return const_cast<CInPlaceListCtrl*>(this)->GetHeaderCtrl()->GetItemCount();
}

// Returns the row under the point, or -1, and the column through pCol. Outside report view there
// are no cells, so the plain hit test and column 0 serve.
int CInPlaceListCtrl::HitTestCell(CPoint pt, int* pCol) const
{
    int row = HitTest(pt);
    if (pCol)
        *pCol = 0;
    if (!(GetStyle() & LVS_REPORT))
        return row;
    int top = GetTopIndex();
    // GetCountPerPage counts whole rows, so one more is tried for a row cut off at the bottom.
    // With top row 10, 8 per page and 100 items, rows 10 to 18 are tested.
    int bottom = std::min(top + GetCountPerPage() + 1, GetItemCount());
    int cols = GetColumnCount();
    for (int r = top; r < bottom; ++r) {
        CRect bounds;
        if (!GetItemRect(r, &bounds, LVIR_BOUNDS) || !bounds.PtInRect(pt))
            continue;
        // The row's left edge already includes horizontal scrolling. With left = -20 and widths 50
        // and 80, column 0 covers -20 to 29 and column 1 covers 30 to 109, so x = 40 falls in
        // column 1.
        int left = bounds.left;
        for (int c = 0; c < cols; ++c) {
            int w = GetColumnWidth(c);
            if (pt.x >= left && pt.x < left + w) {
                if (pCol)
                    *pCol = c;
                return r;
            }
            left += w;
        }
    }
    return -1;
}

// Gives the cell's visible rectangle in client coordinates, scrolling the list both ways as
// needed. It fails for a row or column that cannot be edited, and editors are opened only where it
// succeeds.
BOOL CInPlaceListCtrl::GetCellRect(int nRow, int nCol, CRect& rect, int narrowBy)
{
    if (nRow < 0 || nCol < FirstEditableColumn() || nCol >= GetColumnCount())
        return FALSE;
    // Has to precede the measuring, because it may scroll the rows; it also turns down a row that
    // does not exist.
    if (!SendMessage(LVM_ENSUREVISIBLE, WPARAM(nRow), TRUE))
        return FALSE;
    // A column this narrow counts as hidden; DrawCell and DrawRowCell use the same limit.
    if (GetColumnWidth(nCol) <= 4)
        return FALSE;
    CRect bounds;
    if (!GetItemRect(nRow, &bounds, LVIR_BOUNDS))
        return FALSE;
    int offset = 0;
    for (int c = 0; c < nCol; ++c)
        offset += GetColumnWidth(c);
    CRect client;
    GetClientRect(&client);
    int left = bounds.left + offset;
    // Bring the cell into view horizontally; the editor must cover the cell.
    int width = GetColumnWidth(nCol);
    int dx = 0;
    // Example with a client area from 0 to 300: a cell at 280 with width 80 gives dx = 60 and ends
    // up at 220. A cell wider than the client area counts as 300 wide, so its left edge is brought
    // to 0 and its start stays visible.
    if (left < client.left)
        dx = left - client.left;
    else if (left + std::min(width, client.Width()) > client.right)
        dx = left + std::min(width, client.Width()) - client.right;
    if (dx != 0) {
        Scroll(CSize(dx, 0));
        // Measured again, since the rows have moved and the list may have scrolled by less than
        // dx.
        GetItemRect(nRow, &bounds, LVIR_BOUNDS);
        left = bounds.left + offset;
    }
    rect.SetRect(left, bounds.top, left + width - narrowBy, bounds.bottom);
    if (rect.right > client.right)
        rect.right = client.right;
    // After narrowing and clipping there may be nothing left to place an editor on.
    return rect.right > rect.left;
}

BOOL CInPlaceListCtrl::PlaceEditor(CInPlaceEdit* edit, int nRow, int nCol, UINT nID, int narrowBy)
{
    CRect rect;
    if (!GetCellRect(nRow, nCol, rect, narrowBy))
        return FALSE;
    // The low two bits hold the alignment; other format flags would spoil the comparisons.
    int fmt = GetColumnFormat(nCol) & 3;
    DWORD align = fmt == LVCFMT_RIGHT ? ES_RIGHT : fmt == LVCFMT_CENTER ? ES_CENTER : ES_LEFT;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | align;
    return edit->Create(style, rect, this, nID);
}

void CInPlaceListCtrl::TakeFocus()
{
    if (CWnd::GetFocus() != this)
        SetFocus(); // ends an open edit
}

// Writes an ended edit into its cell. A null text means the edit was cancelled, and the cell stays
// as it is.
void CInPlaceListCtrl::StoreEdit(const NMLVDISPINFO* info)
{
    if (!info || !info->item.pszText)
        return;
    const int row = info->item.iItem, col = info->item.iSubItem;
    SetItemText(row, col, info->item.pszText);
    // Tells the parent that the cell is now empty, with row and column. The message is also sent
    // when the cell was empty before the edit.
    if (GetItemText(row, col).IsEmpty())
        if (CWnd* parent = GetParent())
            parent->SendMessage(EmptiedMessage(), WPARAM(row), LPARAM(col));
}

BOOL CInPlaceListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && lParam) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // The parent hands the notification back to the list. Only one that names this list as its
        // sender is stored, and TRUE ends its handling here.
        if (hdr->code == LVN_ENDLABELEDIT && hdr->hwndFrom == GetSafeHwnd()) {
            StoreEdit(reinterpret_cast<NMLVDISPINFO*>(lParam));
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT CInPlaceListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The label editor reports to the list itself.
    if (message == WM_NOTIFY && lParam) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // A list's header control sends its notifications here as well, so other codes must go on
        // to the base class.
        if (hdr->code == LVN_ENDLABELEDIT) {
            StoreEdit(reinterpret_cast<NMLVDISPINFO*>(lParam));
            return 0;
        }
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}

void CInPlaceListCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // An editor is placed for one scroll position, so the edit ends before the list moves. The
    // vertical scroll and the wheel do the same.
    TakeFocus();
    CListCtrl::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CInPlaceListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    TakeFocus();
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CInPlaceListCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    TakeFocus();
    return CListCtrl::OnMouseWheel(nFlags, zDelta, pt);
}

// ---------------------------------------------------------------- grid

CGridListCtrl::CGridListCtrl(const char* lpszCaption) : m_strCaption(lpszCaption ? lpszCaption : "")
{
    // The character width of 10 goes with DrawRowCell, which allows 10 pixels per character.
    m_cellFont.CreateFont(15, 10, 0, 0, 300, FALSE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          PROOF_QUALITY, FIXED_PITCH | FF_SWISS, "Courier New");
}

CGridListCtrl::~CGridListCtrl() = default;

// Opens an editor on the cell, or returns null if the cell has no usable rectangle. The editor
// deletes itself when it loses the focus, so the pointer is good only until then.
CGridCellEdit* CGridListCtrl::EditCell(int nRow, int nCol)
{
    if (!GetSafeHwnd())
        return nullptr;
    auto* edit = new CGridCellEdit(this, nRow, nCol, GetItemText(nRow, nCol));
    // Until it is placed the editor belongs to this method; later PostNcDestroy deletes it.
    if (!PlaceEditor(edit, nRow, nCol, IDC_GRIDCELLEDIT, 0)) {
        delete edit;
        return nullptr;
    }
    edit->Begin();
    return edit;
}

// MoveTo opens the next cell through this, so a move within a grid gives another CGridCellEdit.
CInPlaceEdit* CGridListCtrl::OpenCell(int nRow, int nCol)
{
    return EditCell(nRow, nCol);
}

BOOL CGridListCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB)
        return TRUE; // the dialog does not move the focus away from the grid
    // The owner sees the click before the grid does. The coordinates go along unconverted, so they
    // are relative to the clicked window and not to the owner.
    if (pMsg->message == WM_LBUTTONDOWN)
        if (CWnd* owner = GetOwner())
            owner->SendMessage(WM_LBUTTONDOWN, pMsg->wParam, pMsg->lParam);
    return CInPlaceListCtrl::PreTranslateMessage(pMsg);
}

void CGridListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    TakeFocus();
    // Sent before the list scrolls, so an owner asking for the top row now still gets the old one.
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_VSCROLL, MAKEWPARAM(int(nSBCode), int(nPos)), 0);
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CGridListCtrl::DrawCell(CDC* pDC, int nRow, int nCol)
{
    if (!pDC || nCol < 0 || nCol >= GetColumnCount() || GetColumnWidth(nCol) <= 4)
        return;
    CRect bounds;
    if (!GetItemRect(nRow, &bounds, LVIR_BOUNDS))
        return;
    int left = bounds.left;
    for (int c = 0; c < nCol; ++c)
        left += GetColumnWidth(c);
    CRect r(left, bounds.top, left + GetColumnWidth(nCol), bounds.bottom);
    pDC->FillSolidRect(&r, RGB(255, 255, 255));
    CBrush border;
    border.CreateSolidBrush(RGB(220, 220, 220));
    pDC->FrameRect(&r, &border);
    // The text starts 5 pixels in from the cell's left edge, and one pixel above and below is left
    // for the border.
    CRect text(r.left + 5, r.top + 1, r.right, r.bottom - 1);
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(GetItemText(nRow, nCol), &text, DT_LEFT);
    pDC->SetBkMode(oldMode);
}

void CGridListCtrl::DrawRowCell(CDC* pDC, int nRow, int nCol)
{
    if (!pDC || nCol < 0 || nCol >= GetColumnCount() || GetColumnWidth(nCol) <= 4)
        return;
    CRect bounds;
    if (!GetItemRect(nRow, &bounds, LVIR_BOUNDS))
        return;
    int left = bounds.left;
    for (int c = 0; c < nCol; ++c)
        left += GetColumnWidth(c);
    // Leaves two pixels at each side and the bottom line of the cell unpainted.
    CRect r(left + 2, bounds.top, left + GetColumnWidth(nCol) - 2, bounds.bottom - 1);
    pDC->FillSolidRect(&r, RGB(255, 255, 255));
    CString s = GetItemText(nRow, nCol);
    // Sized by the fixed character width and not by the cell: for a cell starting at 100, the four
    // characters 0101 get a rectangle from 107 to 147.
    CRect text(r.left + 5, r.top, r.left + 5 + 10 * s.GetLength(), r.bottom);
    CFont* old = pDC->SelectObject(&m_cellFont);
    int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(s, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    pDC->SetBkMode(oldMode);
    // The device context is the caller's, so it gets its own font back.
    pDC->SelectObject(old);
}

void CGridListCtrl::DrawExtraCells(CDC* pDC)
{
    // Mode 1 paints columns 7 and 8 of rows 0, 1, 3, 4 and 5, leaving out row 2. Mode 2 paints
    // column 2 of the rows in view, and other values paint nothing.
    if (m_nDrawMode == 1) {
        for (int row : {0, 1, 3, 4, 5})
            for (int col : {7, 8})
                if (row < GetItemCount())
                    DrawCell(pDC, row, col);
    } else if (m_nDrawMode == 2) {
        int top = GetTopIndex();
        int last = std::min(GetItemCount(), top + GetCountPerPage() + 1);
        for (int row = top; row < last; ++row)
            DrawRowCell(pDC, row, 2);
    }
}

// ---------------------------------------------------------------- editable list

CEditableList::CEditableList() = default;
CEditableList::~CEditableList() = default;

CCellEdit* CEditableList::EditSubItem(int nRow, int nCol)
{
    if (!GetSafeHwnd())
        return nullptr;
    auto* edit = new CCellEdit(this, nRow, nCol, GetItemText(nRow, nCol));
    // Column 3 can keep 18 pixels free at its right: a fully visible column 100 wide gets an
    // editor 82 wide, and one of 18 or less gets none.
    if (!PlaceEditor(edit, nRow, nCol, IDC_CELLEDIT, (m_bNarrowColumn3 && nCol == 3) ? 18 : 0)) {
        delete edit;
        return nullptr;
    }
    // Set before Begin takes the focus. The previous editor closes during Begin and clears
    // m_pEditor only if it still points to itself, so the new pointer survives.
    m_pEditor = edit;
    edit->Begin();
    return edit;
}

CInPlaceEdit* CEditableList::OpenCell(int nRow, int nCol)
{
    return EditSubItem(nRow, nCol);
}

// Like EditSubItem, but with a label editor that uses the full column width and is not recorded in
// m_pEditor.
CLabelEdit* CEditableList::EditLabelCell(int nRow, int nCol)
{
    if (!GetSafeHwnd())
        return nullptr;
    auto* edit = new CLabelEdit(this, nRow, nCol, GetItemText(nRow, nCol));
    if (!PlaceEditor(edit, nRow, nCol, IDC_CELLEDIT, 0)) {
        delete edit;
        return nullptr;
    }
    m_bEditing = TRUE;
    edit->Begin();
    return edit;
}

void CEditableList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    TakeFocus();
    SendMessage(LVM_REDRAWITEMS, 0, GetColumnCount());
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_VSCROLL, MAKEWPARAM(int(nSBCode), int(nPos)), 0);
    CListCtrl::OnVScroll(nSBCode, nPos, pScrollBar);
}

// ================================================================ editors

CInPlaceEdit::CInPlaceEdit(CInPlaceListCtrl* pList, int nRow, int nCol, const CString& strInit)
    : m_pList(pList), m_nRow(nRow), m_nCol(nCol), m_strInitText(strInit)
{
}

CInPlaceEdit::~CInPlaceEdit() = default;

void CInPlaceEdit::Begin()
{
    if (CFont* f = m_pList->GetFont())
        SetFont(f);
    // In draw mode 2 the grid paints with its fixed-width font, so the editor takes the same font
    // over the list's.
    if (auto* grid = dynamic_cast<CGridListCtrl*>(m_pList); grid && grid->m_nDrawMode == 2)
        SetFont(&grid->m_cellFont);
    SetWindowText(m_strInitText);
    // Taking the focus closes an editor that is open elsewhere, and its text is stored during this
    // call.
    SetFocus();
    if (SelectsAllOnCreate()) {
        // From 0 to -1 selects everything, so the first typed character replaces the old text.
        SetSel(0, -1);
        SendMessage(EM_SCROLLCARET);
    }
}

UINT CInPlaceEdit::OnGetDlgCode()
{
    // Without these codes a dialog would use the arrow and Tab keys to move the focus.
    return CEdit::OnGetDlgCode() | DLGC_WANTARROWS | DLGC_WANTTAB;
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        UINT k = UINT(pMsg->wParam);
        if (k == VK_TAB || k == VK_RETURN || k == VK_ESCAPE || k == VK_UP || k == VK_DOWN || k == VK_DELETE ||
            CtrlDown()) {
            // Handled here, so that the dialog's keyboard handling does not
            // take the key: the key itself, then the character it makes.
            std::shared_ptr<bool> alive = m_alive;
            UINT flags = HIWORD(DWORD(pMsg->lParam));
            OnKeyDown(k, 1, flags);
            // The key may have opened another cell and so deleted this editor; only the local copy
            // of the flag can still be read.
            if (!*alive || !GetSafeHwnd())
                return TRUE;
            // The message is swallowed, so no WM_CHAR will follow it; these three keys pass on
            // their character codes by hand.
            if (k == VK_TAB || k == VK_RETURN || k == VK_ESCAPE)
                OnChar(k == VK_TAB ? 0x09u : k == VK_RETURN ? 0x0Du : 0x1Bu, 1, flags);
            return TRUE;
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

BOOL CInPlaceEdit::MoveTo(int nRow, int nCol)
{
    // Only negative positions are caught here. A row or column past the end is refused by
    // GetCellRect; then FALSE comes back and this editor stays open.
    if (nRow < 0 || nCol < 0)
        return FALSE;
    // Opening the new editor takes the focus from this one, which then ends
    // and deletes itself: nothing of this object is used afterwards.
    return m_pList->OpenCell(nRow, nCol) != nullptr;
}

// Returns TRUE when the key is used up, even if there was no row to go to, as with Up in row 0.
// Home and End move only with Ctrl, since alone they move the caret.
BOOL CInPlaceEdit::MoveKey(UINT nChar)
{
    if (!HasMovingKeys())
        return FALSE;
    const bool ctrl = CtrlDown();
    switch (nChar) {
    case VK_END:
        if (!ctrl)
            return FALSE;
        MoveTo(m_pList->GetItemCount() - 1, m_nCol);
        return TRUE;
    case VK_HOME:
        if (!ctrl)
            return FALSE;
        MoveTo(0, m_nCol);
        return TRUE;
    case VK_UP:
        if (m_nRow > 0)
            MoveTo(m_nRow - 1, m_nCol);
        return TRUE;
    case VK_DOWN:
        if (m_nRow + 1 < m_pList->GetItemCount())
            MoveTo(m_nRow + 1, m_nCol);
        return TRUE;
    default: return FALSE;
    }
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // After a move this object may be gone, so the method leaves without touching it.
    if (MoveKey(nChar))
        return;
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit::NotifyEndEdit(const CString& text)
{
    if (!m_pList || !m_pList->GetSafeHwnd())
        return;
    // The message needs a writable buffer. It lives only as long as this call, so a receiver that
    // wants the text must copy it.
    std::string buffer = text.GetString();
    NMLVDISPINFO info;
    // The list is named as the sender, not the editor; OnChildNotify compares this handle with its
    // own.
    info.hdr.hwndFrom = m_pList->GetSafeHwnd();
    info.hdr.idFrom = GetDlgCtrlID();
    info.hdr.code = LVN_ENDLABELEDIT;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = m_nRow;
    info.item.iSubItem = m_nCol;
    // A null text is how Esc reaches StoreEdit, which then writes nothing.
    info.item.pszText = m_bCancel ? nullptr : buffer.data();
    info.item.cchTextMax = int(buffer.size());
    // The direct message arrives in the list's WindowProc, the other route in its OnChildNotify;
    // both end in StoreEdit.
    if (NotifiesListItself())
        m_pList->SendMessage(WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&info));
    else
        vlm::NotifyParent(m_pList, &info.hdr); // offered to the list first, then its parent
}

void CInPlaceEdit::Finish()
{
    // Must be the last use of the object in the method that calls it.
    DestroyWindow(); // PostNcDestroy deletes the object
}

void CInPlaceEdit::PostNcDestroy()
{
    // The editors must therefore be created with new.
    delete this;
}

// ---------------------------------------------------------------- grid editor

CGridCellEdit::CGridCellEdit(CGridListCtrl* pList, int nRow, int nCol, const CString& strInit)
    : CInPlaceEdit(pList, nRow, nCol, strInit)
{
}

LRESULT CGridCellEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PASTE) {
        if (CWnd* owner = m_pList->GetOwner())
            owner->SendMessage(WM_PASTE, wParam, lParam);
        // The default paste would insert unchecked text, so the clipboard goes through TypeBits
        // instead. Trimming lets a copied line such as 0101 with a line break at its end pass as
        // digits.
        if (!Grid()->IsFreeText()) {
            CString pasted = CLineEditWnd::ClipboardText();
            pasted.Trim();
            TypeBits(pasted);
            return 0;
        }
    }
    return CInPlaceEdit::WindowProc(message, wParam, lParam);
}

// Builds the whole result first and takes it or refuses it as one. In 0011 with the middle two
// characters selected, typing 1 gives 011 with the caret after the second character. Other
// characters, or a result beyond the limit, only beep and leave the edit unchanged.
bool CGridCellEdit::TypeBits(const CString& typed)
{
    CString text;
    GetWindowText(text);
    int start = 0, end = 0;
    GetSel(start, end);
    // Keeps 0 <= start <= end <= length, which Left and Mid rely on.
    start = std::clamp(start, 0, text.GetLength());
    end = std::clamp(end, start, text.GetLength());
    const CString result = text.Left(start) + typed + text.Mid(end);
    const int limit = int(GetLimitText());
    if (!OnlyBits(typed) || (limit > 0 && result.GetLength() > limit)) {
        MessageBeep(MB_ICONEXCLAMATION);
        return false;
    }
    SetWindowText(result);
    // Setting the text loses the caret position, so the caret is put behind the inserted part.
    SetSel(start + typed.GetLength(), start + typed.GetLength());
    WidenFor(result);
    return true;
}

void CGridCellEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The owner gets a copy of Ctrl+C and Ctrl+V; the editor still handles the key itself.
    if (CtrlDown() && (nChar == 'C' || nChar == 'V'))
        if (CWnd* owner = m_pList->GetOwner())
            owner->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(int(nRepCnt), int(nFlags)));
    // A cell of binary digits takes Ctrl+A, C, V, X and Z as a plain edit
    // does: by the character the key makes (a paste is checked in WindowProc).
    if (!Grid()->IsFreeText() && CtrlDown() && nChar >= 'A' && nChar <= 'Z') {
        OnChar(nChar - 'A' + 1, nRepCnt, nFlags);
        return;
    }
    CInPlaceEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CGridCellEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // At least 1, so that a very low list still moves by a row.
    const int perPage = std::max(1, m_pList->GetCountPerPage());
    const int last = m_pList->GetItemCount() - 1;
    if (nChar == VK_PRIOR) {
        // Page keys act on release and stop at the ends: from row 3 with 8 per page, Page Up goes
        // to row 0; from row 15 of 20, Page Down goes to row 19.
        MoveTo(std::max(0, m_nRow - perPage), m_nCol);
        return;
    }
    if (nChar == VK_NEXT) {
        MoveTo(std::min(last, m_nRow + perPage), m_nCol);
        return;
    }
    CInPlaceEdit::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CGridCellEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case 0x09: // Tab: the next column, from column 2 to column 0 of the next row
        // Shift+Tab goes back a column, and from column 0 to column 2 of the row above; in row 0
        // it stays.
        if (ShiftDown()) {
            if (m_nCol > 0)
                MoveTo(m_nRow, m_nCol - 1);
            else if (m_nRow > 0)
                MoveTo(m_nRow - 1, 2);
        } else if (m_nCol < 2) {
            MoveTo(m_nRow, m_nCol + 1);
        } else {
            MoveTo(m_nRow + 1, 0);
        }
        return;
    case 0x0D: { // Enter: the edit ends with its text, and the key goes on
        // to the window that holds the grid, which presses its default
        // button (a grid opens no editor in the next row's first column, so
        // the editor has nowhere to move on to).
        CInPlaceListCtrl* list = m_pList;
        // The list pointer and the flag are kept in locals, because the focus change below can
        // delete this editor.
        std::shared_ptr<bool> alive = m_alive;
        list->SetFocus(); // this editor stores its text and is gone
        if (*alive)
            EndEdit(); // the focus could not move (a window not active)
        MSG enter{};
        enter.hwnd = list->GetSafeHwnd();
        enter.message = WM_KEYDOWN;
        enter.wParam = VK_RETURN;
        enter.lParam = MAKELPARAM(1, nFlags);
        if (list->GetSafeHwnd())
            CWnd::WalkPreTranslateTree(list, &enter);
        return;
    }
    case 0x1B: // Esc: the cell keeps its text
        // Set before the focus moves: OnKillFocus runs inside SetFocus and reads it through
        // NotifyEndEdit.
        m_bCancel = TRUE;
        m_pList->SetFocus();
        return;
    default: break;
    }
    if (!Grid()->IsFreeText()) {
        // Backspace, select all, copy, cut, paste and undo as the plain edit
        // does them (a paste comes back as WM_PASTE, checked there).
        if (nChar < 0x20)
            CInPlaceEdit::OnChar(nChar, nRepCnt, nFlags);
        else
            TypeBits(CString(char(nChar)));
        return;
    }
    if (nChar < 0x20)
        return;
    // The text as it will be once the edit has taken the character.
    CString text;
    GetWindowText(text);
    int s = 0, e = 0;
    GetSel(s, e);
    std::string t = text.GetString();
    s = std::clamp(s, 0, int(t.size()));
    e = std::clamp(e, s, int(t.size()));
    // A selection is replaced and a bare caret inserts: in abcd with bc selected, x gives axd.
    t.replace(std::size_t(s), std::size_t(e - s), 1, char(nChar));
    CInPlaceEdit::OnChar(nChar, nRepCnt, nFlags);
    if (GetSafeHwnd())
        WidenFor(CString(t.c_str()));
}

// Lets the editor grow with its text, never shrink, and stops it at the right edge of the list. At
// left 100 and 60 wide, a text of 90 pixels asks for 95; with the client area ending at 180 it
// becomes 80 wide.
void CGridCellEdit::WidenFor(const CString& text)
{
    CClientDC dc(m_pList);
    CFont* old = m_pList->GetFont() ? dc.SelectObject(m_pList->GetFont()) : nullptr;
    CSize size = dc.GetTextExtent(text);
    if (old)
        dc.SelectObject(old);
    CRect r, client;
    GetWindowRect(&r);
    // The window rectangle is in screen coordinates, while MoveWindow wants a child's position
    // relative to its parent.
    m_pList->ScreenToClient(&r);
    m_pList->GetClientRect(&client);
    int want = size.cx + 5;
    if (want <= r.Width())
        return;
    int right = std::min(r.left + want, int(client.right));
    if (right > r.right)
        MoveWindow(r.left, r.top, right - r.left, r.Height());
}

// Stores the edit's text without closing the editor; OnKillFocus and the Enter key both use it.
void CGridCellEdit::EndEdit()
{
    if (m_bEnding)
        return;
    CString text;
    GetWindowText(text);
    // A text that came past the key and paste checks (dropped on the cell,
    // or an input method's) is not stored in a cell of binary digits: the
    // cell keeps the text it had.
    if (!Grid()->IsFreeText() && !OnlyBits(text))
        text = m_strInitText;
    // Pads up to the edit's text limit, which so decides the stored length; longer text is not
    // cut. With limit 8, the text 101 gets five spaces behind it in mode 1 and five before it in
    // mode 2. This follows the digit check, which added spaces would fail.
    if (m_nFillMode >= 1 && m_nFillMode <= 3) {
        text.Trim();
        const int limit = int(GetLimitText());
        std::string t = text.GetString();
        if (m_nFillMode == 1)
            while (int(t.size()) < limit)
                t += ' ';
        else if (m_nFillMode == 2)
            while (int(t.size()) < limit)
                t.insert(t.begin(), ' ');
        else {
            // Mode 3 centres by adding a space to both ends while two still fit. With limit 8, 101
            // grows to 5 and then 7 characters, and the last space goes in front: three before and
            // two behind.
            while (int(t.size()) < limit - 1)
                t = " " + t + " ";
            if (int(t.size()) < limit)
                t.insert(t.begin(), ' ');
        }
        text = t.c_str();
    }
    NotifyEndEdit(text);
}

void CGridCellEdit::OnKillFocus(CWnd* pNewWnd)
{
    CInPlaceEdit::OnKillFocus(pNewWnd);
    if (m_bEnding || !GetSafeHwnd())
        return;
    std::shared_ptr<bool> alive = m_alive;
    // The holder gets the grid's control id where this message normally carries a window handle.
    // Its handler may close the editor, hence the test that follows.
    if (Grid()->IsFreeText())
        if (CWnd* holder = m_pList->GetParent())
            holder->SendMessage(WM_KILLFOCUS, WPARAM(m_pList->GetDlgCtrlID()), 0);
    if (!*alive)
        return;
    EndEdit();
    if (!*alive)
        return;
    // Set only after EndEdit, which stores nothing once the flag is set, but before Finish, since
    // destroying the window can bring another loss of focus.
    m_bEnding = true;
    Finish();
}

// ---------------------------------------------------------------- cell editor

CCellEdit::CCellEdit(CEditableList* pList, int nRow, int nCol, const CString& strInit)
    : CInPlaceEdit(pList, nRow, nCol, strInit)
{
}

void CCellEdit::OnKillFocus(CWnd* pNewWnd)
{
    CInPlaceEdit::OnKillFocus(pNewWnd);
    if (m_bEnding || !GetSafeHwnd())
        return;
    // Set before the notification here, because NotifyEndEdit does not test it: a focus change
    // while the text is being stored must not store it twice.
    m_bEnding = true;
    std::shared_ptr<bool> alive = m_alive;
    CString text;
    GetWindowText(text);
    NotifyEndEdit(text);
    if (!*alive)
        return;
    auto* list = static_cast<CEditableList*>(m_pList);
    // A newer editor may already be recorded, and its pointer must stay.
    if (list->m_pEditor == this)
        list->m_pEditor = nullptr;
    Finish();
}

// ---------------------------------------------------------------- label editor

CLabelEdit::CLabelEdit(CEditableList* pList, int nRow, int nCol, const CString& strInit)
    : CInPlaceEdit(pList, nRow, nCol, strInit)
{
}

void CLabelEdit::OnKillFocus(CWnd* pNewWnd)
{
    CInPlaceEdit::OnKillFocus(pNewWnd);
    if (m_bEnding || !GetSafeHwnd())
        return;
    m_bEnding = true;
    std::shared_ptr<bool> alive = m_alive;
    CString text;
    GetWindowText(text);
    NotifyEndEdit(text);
    if (!*alive)
        return;
    // Cleared only after the notification, so while the text is being stored the list still counts
    // as editing.
    static_cast<CEditableList*>(m_pList)->m_bEditing = FALSE;
    Finish();
}

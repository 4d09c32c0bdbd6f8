#include "ladder/view/reportlistctrl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CReportListCtrl, CListCtrl)

CReportListCtrl::CReportListCtrl(const char* caption) : m_strCaption(caption) {}

int CReportListCtrl::RowAt(CPoint pt) const
{
    LVHITTESTINFO info;
    info.pt = pt;
    const int row = const_cast<CReportListCtrl*>(this)->SubItemHitTest(&info);
    return row >= 0 && row < GetItemCount() ? row : -1;
}

void CReportListCtrl::SelectRow(int row)
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (i != row && (GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED))
            SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row >= 0)
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Invalidate();
}

BOOL CReportListCtrl::PreTranslateMessage(MSG* pMsg)
{
    // Presses and other keys go to the dialog that holds the list. They do not go
    // on to the dialog's own parent: for the tool windows that is the ladder
    // view, where a press at list coordinates would edit an unrelated cell.
    CWnd* parent = GetParent();
    switch (pMsg->message) {
    case WM_KEYDOWN:
        if (pMsg->wParam == VK_TAB)
            return TRUE;
        // Esc and Enter are the dialog's, as from any of its controls: they
        // go on to its own pre-translation (Esc closes it).
        if (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)
            return FALSE;
        if (parent)
            parent->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE; // the list's own key handling does nothing
    case WM_LBUTTONDOWN:
        m_bClickForwarded = 1;
        if (parent)
            parent->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        m_bClickForwarded = 0;
        OnLButtonDown(UINT(pMsg->wParam), CPoint(short(LOWORD(pMsg->lParam)), short(HIWORD(pMsg->lParam))));
        return TRUE;
    case WM_RBUTTONDOWN:
        if (parent)
            parent->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    case WM_LBUTTONDBLCLK:
        if (parent)
            parent->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    default: break;
    }
    return CListCtrl::PreTranslateMessage(pMsg);
}

void CReportListCtrl::OnLButtonDown(UINT, CPoint point)
{
    // Selects the row under the point; the list's standard click does not run.
    SelectRow(RowAt(point));
}

CRect ListClientRect(CListCtrl& list)
{
    CRect client;
    list.GetClientRect(&client);
    if (list.IsWindowVisible())
        return client;
    CRect window;
    list.GetWindowRect(&window);
    return CRect(0, 0, std::max(0, window.Width() - 4), std::max(0, window.Height() - 4));
}

// The scroll bars of a window.
#include "platform/gui/wndimpl.h"

#include <algorithm>

// ---------------------------------------------------------------- scroll bars

int CWnd::SetScrollPos(int nBar, int nPos, BOOL)
{
    if (nBar != SB_HORZ && nBar != SB_VERT)
        return 0;
    WndScroll& s = m_scroll[nBar];
    int old = s.nPos;
    // A page of n units covers n positions, so the last position is nMax less nPage - 1: range
    // 0..99 with page 10 stops at 90. Page 0 takes nothing off.
    int maxPos = s.nMax - std::max(0, int(s.nPage) - 1);
    // A page larger than the range puts maxPos below nMin; the inner max keeps the upper bound at
    // nMin or above, as std::clamp requires.
    s.nPos = std::clamp(nPos, s.nMin, std::max(s.nMin, maxPos));
    return old;
}

int CWnd::GetScrollPos(int nBar) const
{
    return (nBar == SB_HORZ || nBar == SB_VERT) ? m_scroll[nBar].nPos : 0;
}

void CWnd::SetScrollRange(int nBar, int nMin, int nMax, BOOL)
{
    if (nBar != SB_HORZ && nBar != SB_VERT)
        return;
    m_scroll[nBar].nMin = nMin;
    m_scroll[nBar].nMax = nMax;
    // Sending the stored position back through SetScrollPos pulls it inside the new range.
    SetScrollPos(nBar, m_scroll[nBar].nPos);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMin, LPINT lpMax) const
{
    if (nBar != SB_HORZ && nBar != SB_VERT)
        return;
    if (lpMin)
        *lpMin = m_scroll[nBar].nMin;
    if (lpMax)
        *lpMax = m_scroll[nBar].nMax;
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO si, BOOL bRedraw)
{
    if (!si || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    if (si->fMask & SIF_RANGE)
        SetScrollRange(nBar, si->nMin, si->nMax, FALSE);
    if (si->fMask & SIF_PAGE)
        m_scroll[nBar].nPage = si->nPage;
    // Comes last so that the position is clamped against the range and page just stored.
    if (si->fMask & SIF_POS)
        SetScrollPos(nBar, si->nPos, bRedraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO si, UINT)
{
    if (!si || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    int mn, mx;
    GetScrollRange(nBar, &mn, &mx);
    // fMask is not looked at, so GetScrollLimit can pass a structure it has not filled in.
    si->nMin = mn;
    si->nMax = mx;
    si->nPos = GetScrollPos(nBar);
    si->nTrackPos = si->nPos;
    si->nPage = m_scroll[nBar].nPage;
    return TRUE;
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO si;
    GetScrollInfo(nBar, &si);
    return std::max(si.nMin, si.nMax - std::max(0, int(si.nPage) - 1));
}

void CWnd::ShowScrollBar(UINT, BOOL) {}

void CWnd::ScrollWindow(int, int, LPCRECT lpRect, LPCRECT)
{
    // The window is painted again rather than its pixels moved.
    InvalidateRect(lpRect, TRUE);
}

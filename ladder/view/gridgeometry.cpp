// Geometry of the ladder grid on screen, shared by painting and editing:
// the ladder origin, points to grid columns, rows and text-grid indexes, the
// edit cursor, scrolling by whole rows, and the strips a change repaints.
#include "ladder/view/rq7ladderview.h"

#include <algorithm>
#include <climits>

namespace {

// Serves columns as well as rows. The painters write the pitch out as 62, so the two must agree or
// clicks miss the drawn cells.
constexpr int kRowPitch = kLadCellSize;

// Right end of the grid area and of the grid strip, by layout.
int GridRight(int rowLayout)
{
    // The second layout has two more contact cells of 124 pixels, hence 414 + 248 = 662, where the
    // painter puts its right end too.
    return rowLayout ? 662 : 414;
}

} // namespace

// The ladder starts a third of the width in, or a quarter in layout 1 when there are at least 800
// pixels. A width of 1200 gives 400 in layout 0 and 400 - 100 = 300 in layout 1.
int CRQ7LADDERView::LadderOriginX(const CRect& layout, int rowLayout)
{
    const int w = layout.Width();
    if (rowLayout == 1 && w < 800)
        return layout.left + w / 3;
    return layout.left + w / 3 - (w * rowLayout) / 12;
}

int CRQ7LADDERView::LadderOriginX() const
{
    return LadderOriginX(m_Display.LayoutRect(), RowLayout);
}

// Column 0 begins 20 pixels left of the origin. The division rounds toward zero, so a point less
// than one pitch further left also gives column 0; ask InGridArea first where that matters.
int CRQ7LADDERView::GridColumnAt(int x) const
{
    return (x - LadderOriginX() + 20) / kRowPitch;
}

// Takes a logical y, with the scroll position already added. A point just above the top margin
// gives row 0, again through rounding toward zero.
int CRQ7LADDERView::DisplayedRowAt(int y)
{
    return (y - kLadTopMargin) / kRowPitch;
}

// There is no lower limit: a point below the last row passes, so callers test the row themselves.
BOOL CRQ7LADDERView::InGridArea(CPoint pt) const
{
    const int x0 = LadderOriginX();
    return pt.x > x0 - 20 && pt.x < x0 + GridRight(RowLayout) && pt.y > kLadTopMargin;
}

// Counts strictly above the row. For a program row, the displayed row minus this count is its row
// in the text and link grids, which hold no comment rows.
int CRQ7LADDERView::CommentRowsAbove(int row) const
{
    int n = 0;
    for (int d = 0; d < row && d < LAD_MAX_DISPLAYED_ROWS; ++d)
        n += RowFlagTable[d] == 1;
    return n;
}

// Index of the cell's first character in the text grid, at four characters an element. With four
// elements a row, column 2 of displayed row 3 below one comment row gives (1 + 12) * 4 - 16 = 36,
// which is program row 2, element 1. The row is not checked here, and a point on a comment row
// yields a cell of the program row that follows it.
int CRQ7LADDERView::CellIndexAt(int x, int y) const
{
    int column = GridColumnAt(x);
    const int d = DisplayedRowAt(y);
    if (column % 2 == 1) {
        // The link tools work on the cell left of the link column.
        if (m_Edit.Tool() < 17 || m_Edit.Tool() > 19)
            return -1;
        column -= 1;
    }
    const int e = ElementsPerRow();
    const int k = column / 2;
    return (k + d * e) * 4 - 4 * e * CommentRowsAbove(d);
}

// Returns -1 off the link columns and on comment rows, but displayedRow is filled in even then.
// With four elements a row and no comment rows, column 3 of row 2 gives (2 + 8) * 4 - 1 = 39.
int CRQ7LADDERView::ConnectorIndexAt(int x, int y, int* displayedRow) const
{
    const int column = GridColumnAt(x);
    const int d = DisplayedRowAt(y);
    if (displayedRow)
        *displayedRow = d;
    const int links = GridColumns() - 1; // link columns are the odd ones below the coil column
    if (column < 1 || column >= links || column % 2 != 1)
        return -1;
    if (d >= 0 && d < LAD_MAX_DISPLAYED_ROWS && RowFlagTable[d] == 1)
        return -1;
    const int e = ElementsPerRow();
    return ((column + 1) / 2 + d * e) * 4 - 1 - 4 * e * CommentRowsAbove(d);
}

// Comment rows and rows outside the tables count as not empty.
BOOL CRQ7LADDERView::IsRowEmpty(int displayedRow) const
{
    if (displayedRow < 0 || displayedRow >= LAD_MAX_DISPLAYED_ROWS || RowFlagTable[displayedRow] == 1)
        return FALSE;
    const int p = displayedRow - CommentRowsAbove(displayedRow);
    const int r = CharsPerRow;
    if (p < 0 || (p + 1) * r > LAD_GRID_BYTES)
        return FALSE;
    const BYTE* text = LadderTextGrid + p * r;
    // The last cell is the coil's and is tested separately, since its letter stands one character
    // later: 16 characters make 3 contacts, 24 make 5.
    const int contacts = r / 4 - 1;
    for (int k = 0; k < contacts; ++k)
        if (text[4 * k] != ' ' || text[4 * k + 1] != ' ')
            return FALSE;
    if (text[r - 3] != ' ' || text[r - 2] != ' ')
        return FALSE;
    const BYTE* links = LadderLinkGrid + p * r;
    // Link values 0 and 1 count as no link; the painter draws a vertical one for 3.
    for (int i = 0; i < r; ++i)
        if (links[i] > 1)
            return FALSE;
    return TRUE;
}

LadderCursor CRQ7LADDERView::FindCursor() const
{
    // Column by column, row by row; the last marked entry wins.
    LadderCursor cursor;
    const int rows = std::min(DisplayedRows, int(LAD_MAX_DISPLAYED_ROWS));
    for (int c = 0; c < LAD_CURSOR_COLUMNS; ++c)
        for (int d = 0; d < rows; ++d)
            if (CursorMatrix[c * LAD_MAX_DISPLAYED_ROWS + d] == 1)
                cursor = {c, d};
    // With no mark set this is still the default LadderCursor.
    return cursor;
}

void CRQ7LADDERView::SetCursor(int column, int displayedRow)
{
    // A place outside the grid leaves the old cursor as it is.
    if (column < 0 || column >= GridColumns() || displayedRow < 0 || displayedRow >= DisplayedRows ||
        displayedRow >= LAD_MAX_DISPLAYED_ROWS)
        return;
    // Clearing the whole matrix first keeps a single mark, which FindCursor relies on. Nothing is
    // repainted here; that is up to the caller.
    std::fill(std::begin(CursorMatrix), std::end(CursorMatrix), 0);
    CursorMatrix[column * LAD_MAX_DISPLAYED_ROWS + displayedRow] = 1;
}

BOOL CRQ7LADDERView::UpdateParamBoxHover(CPoint logical, bool suppression)
{
    const int d = DisplayedRowAt(logical.y);
    // The range tests on d must stay ahead of the RowFlagTable read, as a point below the grid can
    // give any row.
    const bool onCoil = InGridArea(logical) && GridColumnAt(logical.x) == GridColumns() - 1 && d >= 0 &&
                        d < DisplayedRows && d < LAD_MAX_DISPLAYED_ROWS && RowFlagTable[d] != 1;
    return m_BoxMarks.PointerAt(d, onCoil, suppression) ? TRUE : FALSE;
}

// ---- Scrolling -----------------------------------------------------------------------

void CRQ7LADDERView::RefreshScrollRange()
{
    if (!GetSafeHwnd())
        return;
    // Read before the sizes change and put back afterwards, so that adding or removing rows does
    // not make the view jump.
    const int pos = GetScrollPos(SB_VERT);
    const int keptWidth = m_Display.LayoutRect().Width();
    // A layout 1280 wide gives 1270, which needs no horizontal scrolling; one 1000 wide gives
    // 1150.
    CSize total(keptWidth >= 1150 ? keptWidth - 10 : 1150, DisplayedRows * kRowPitch + kLadTopMargin);
    if (!m_PanelMode)
        SetScrollSizes(MM_TEXT, total, CSize(966, kRowPitch), CSize(966, kRowPitch));
    SetScrollPos(SB_VERT, pos, TRUE);
}

void CRQ7LADDERView::ScrollToRow(int row)
{
    if (!GetSafeHwnd() || row < 0)
        return;
    CRect client;
    GetClientRect(&client);
    const CPoint pos = GetScrollPosition();
    const int top = kLadTopMargin + row * kRowPitch; // the row's top, below the header band
    const int bottom = top + kRowPitch;
    int y = pos.y;
    // The header band covers the top margin, so a row is in full view only from the margin down;
    // scrolling to row * kRowPitch puts it directly beneath the band.
    if (top - kLadTopMargin < pos.y)
        y = row * kRowPitch;
    else if (bottom > pos.y + client.Height())
        y = ((bottom - client.Height() + kRowPitch - 1) / kRowPitch) * kRowPitch;
    // SetScrollPos moves only the scroll bar, so the window has to be painted again; a row already
    // in view costs nothing.
    if (y != pos.y) {
        SetScrollPos(SB_VERT, y, TRUE);
        Invalidate();
    }
}

void CRQ7LADDERView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (m_PanelMode) {
        CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    int pos = GetScrollPos(SB_VERT);
    switch (nSBCode) {
    case SB_LINEUP: pos -= kRowPitch; break;
    case SB_LINEDOWN: pos += kRowPitch; break;
    // RefreshScrollRange makes a page one pitch high, so with its sizes a page step moves one row,
    // like a line step.
    case SB_PAGEUP: pos -= m_pageDev.cy; break;
    case SB_PAGEDOWN: pos += m_pageDev.cy; break;
    // The message carries only 16 bits of position, so the full value is fetched, then cut down to
    // whole rows: 150 becomes 124 at a pitch of 62.
    case SB_THUMBTRACK: {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        GetScrollInfo(SB_VERT, &si, SIF_TRACKPOS);
        pos = si.nTrackPos / kRowPitch * kRowPitch;
        break;
    }
    case SB_TOP: pos = 0; break;
    // SetScrollPos limits this to the end of the range.
    case SB_BOTTOM: pos = INT_MAX; break;
    default: break;
    }
    if (pos < 0)
        pos = 0;
    SetScrollPos(SB_VERT, pos, TRUE);
    m_trackPos[SB_VERT] = 0;
    UpdateWindow();
    // The window content is not moved: the strips are painted again at the
    // new origin.
    const int x0 = LadderOriginX() - GetScrollPos(SB_HORZ);
    const int bottom = StripBottom();
    const int right = GridRight(RowLayout);
    // Three strips: the grid, the row numbers to its left and the boxes to its right. They begin
    // below the top margin, so the header band is left alone.
    CRect grid(x0 - 18, kLadTopMargin, x0 + right - 1, bottom);
    CRect numbers(x0 - 60, kLadTopMargin, x0 - 25, bottom);
    CRect boxes(x0 + right + 2, kLadTopMargin, x0 + (RowLayout ? 973 : 726), bottom);
    InvalidateRect(&grid, TRUE);
    InvalidateRect(&numbers, TRUE);
    InvalidateRect(&boxes, TRUE);
}

BOOL CRQ7LADDERView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (m_PanelMode)
        return TRUE;
    if (nFlags & (MK_CONTROL | MK_SHIFT))
        return CScrollView::OnMouseWheel(nFlags, zDelta, pt);
    // One row per wheel message, however large zDelta is. SendMessage returns after the scroll is
    // done, so the position read below is the new one.
    SendMessage(WM_VSCROLL, MAKEWPARAM(zDelta < 0 ? SB_LINEDOWN : SB_LINEUP, 0), 0);
    // The box follows the coil cell now under the pointer.
    CPoint client = pt;
    // The wheel point comes in screen coordinates, while the hover test needs logical ones: client
    // plus scroll position.
    ScreenToClient(&client);
    const CPoint scroll = GetScrollPosition();
    UpdateParamBoxHover(CPoint(client.x + scroll.x, client.y + scroll.y), false);
    InvalidateParamColumn();
    return TRUE;
}

BOOL CRQ7LADDERView::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl+F4 would close the program's only window.
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F4 && (GetKeyState(VK_CONTROL) & 0x8000))
        return TRUE;
    return CScrollView::PreTranslateMessage(pMsg);
}

BOOL CRQ7LADDERView::OnSetCursor(CWnd*, UINT, UINT)
{
    return TRUE; // the mouse handlers set the pointer
}

// ---- Repaint regions --------------------------------------------------------------------

int CRQ7LADDERView::StripBottom() const
{
    CRect client;
    GetClientRect(&client);
    // The larger of the two, so a strip reaches the window's lower edge even when the window is
    // taller than the layout.
    return std::max(m_Display.LayoutRect().bottom, client.bottom);
}

namespace {

// Marks the two text lines at the top of the view. They shift with horizontal scrolling only,
// hence h and no vertical offset.
void InvalidateCursorHeader(CWnd* view, int left, int h)
{
    CRect line1(left + 50 - h, 0, left + 250 - h, 15);
    CRect line2(left + 50 - h, 16, left + 250 - h, 35);
    view->InvalidateRect(&line1, TRUE);
    view->InvalidateRect(&line2, TRUE);
}

} // namespace

void CRQ7LADDERView::InvalidateLadder()
{
    if (!GetSafeHwnd())
        return;
    const int h = GetScrollPos(SB_HORZ);
    const int x0 = LadderOriginX();
    // Invalidation takes client coordinates, so the horizontal scroll position is subtracted from
    // the logical ones.
    CRect band(x0 - 18 - h, kLadTopMargin, x0 + (RowLayout ? 662 : 413) - h, StripBottom());
    InvalidateRect(&band, TRUE);
    InvalidateCursorHeader(this, m_Display.LayoutRect().left, h);
}

void CRQ7LADDERView::InvalidateLadderWide()
{
    if (!GetSafeHwnd())
        return;
    const int h = GetScrollPos(SB_HORZ);
    const int x0 = LadderOriginX();
    // Uses 662 in both layouts; in the narrow one the band therefore also covers the parameter
    // column from 416 to 662.
    CRect band(x0 - 18 - h, kLadTopMargin, x0 + 662 - h, StripBottom());
    InvalidateRect(&band, TRUE);
    InvalidateCursorHeader(this, m_Display.LayoutRect().left, h);
}

void CRQ7LADDERView::InvalidateParamColumn()
{
    if (!GetSafeHwnd())
        return;
    const int h = GetScrollPos(SB_HORZ);
    const int x0 = LadderOriginX();
    // Starts two pixels right of the grid and is 309 wide in either layout.
    CRect band = RowLayout ? CRect(x0 + 664 - h, kLadTopMargin, x0 + 973 - h, StripBottom())
                           : CRect(x0 + 416 - h, kLadTopMargin, x0 + 725 - h, StripBottom());
    InvalidateRect(&band, TRUE);
}

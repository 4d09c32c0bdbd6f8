/*
 * Places text labels on the diagram and decides which of them a point, a rectangle or a page
 * touches. Box() is the basis for all of this: hit tests, page numbers and the print test start
 * from the size it derives from the last drawing. The list hands its own page layout to a label
 * before using it, because UpdatePages divides by the layout's page size. m_nCount mirrors the
 * container's size and is renewed after each change made through the list's methods.
 */
#include "fbd/model/textlabel.h"

#include <algorithm>

CRect CTextLabel::Box() const
{
    int w = 0, h = 0;
    // The drawn size is in zoomed units, so dividing by its zoom restores diagram units: 80 wide
    // at zoom 2 gives 40. The zoom test also guards the division.
    if (m_fDrawnZoom > 0.0f && !m_rcDrawn.IsRectEmpty()) {
        w = int(float(m_rcDrawn.Width()) / m_fDrawnZoom);
        h = int(float(m_rcDrawn.Height()) / m_fDrawnZoom);
    } else {
        // Never drawn, or drawn at zoom 0: the size the text takes at zoom 1
        // (8 x 16 units a character), so the label can still be picked.
        int lines = 1, longest = 0, cur = 0;
        for (int i = 0; i < m_strText.GetLength(); ++i) {
            char ch = m_strText[i];
            if (ch == '\n') {
                ++lines;
                longest = std::max(longest, cur);
                cur = 0;
            } else if (ch != '\r') {
                ++cur;
            }
        }
        // The last line has no newline to close it, so it is compared here. "ab\nabcd" gives 2
        // lines and a longest of 4, hence 32 x 32.
        longest = std::max(longest, cur);
        w = std::max(1, longest) * 8;
        h = lines * 16;
    }
    return CRect(m_nX, m_nY, m_nX + w, m_nY + h);
}

BOOL CTextLabel::HitTest(int x, int y) const
{
    return Box().PtInRect(CPoint(x, y));
}

BOOL CTextLabel::HitRect(const CRect& r) const
{
    CRect rr = r;
    // A rectangle dragged up or to the left has swapped edges and would count as empty in
    // IntersectRect.
    rr.NormalizeRect();
    CRect common;
    return common.IntersectRect(Box(), rr) ? TRUE : FALSE;
}

void CTextLabel::UpdatePages(const CPageLayout& layout)
{
    m_Layout = layout;
    if (layout.m_nPageWidth <= 0 || layout.m_nPageHeight <= 0) return;
    int col = m_nX / layout.m_nPageWidth;
    int row = m_nY / layout.m_nPageHeight;
    m_nPage = layout.HomePageOf(m_nX, m_nY);
    CRect box = Box();
    bool below = box.bottom > (row + 1) * layout.m_nPageHeight && row + 1 < layout.m_nPagesDown;
    bool right = box.right > (col + 1) * layout.m_nPageWidth && col + 1 < 8;
    // Pages are numbered down each column, so the page below is one more and the page to the right
    // is m_nPagesDown more. 0 means the label does not reach that way.
    m_nPageDown = below ? m_nPage + 1 : 0;
    m_nPageRight = right ? m_nPage + layout.m_nPagesDown : 0;
    m_nPageRightDown = below && right ? m_nPageRight + 1 : 0;
}

void CTextLabelList::Add(const CTextLabel& label)
{
    m_List.push_back(label);
    m_nCount = int(m_List.size());
}

void CTextLabelList::RemoveAt(int i)
{
    if (i < 0 || i >= int(m_List.size())) return;
    m_List.erase(m_List.begin() + i);
    m_nCount = int(m_List.size());
}

void CTextLabelList::RemoveAll()
{
    m_List.clear();
    m_nCount = 0;
}

int CTextLabelList::HitTest(int x, int y) const
{
    // The search goes on after a hit, so the last label wins; DrawAll paints it after the others.
    int hit = -1;
    for (std::size_t i = 0; i < m_List.size(); ++i)
        if (m_List[i].HitTest(x, y)) hit = int(i);
    return hit;
}

void CTextLabelList::DrawAll(CDC* pDC, int page, int ox, int oy, int sx, int sy, float zoom)
{
    for (CTextLabel& t : m_List) {
        t.m_Layout = m_Layout;
        if (page != -1) {
            t.UpdatePages(m_Layout);
            if (t.m_nPage != page) continue;
        }
        t.Draw(pDC, ox, oy, sx, sy, zoom);
    }
}

void CTextLabelList::PrintAll(CDC* pDC, int page, int ox, int oy, int sx, int sy, float zoom)
{
    const CRect cell = m_Layout.CellOf(page);
    for (CTextLabel& t : m_List) {
        t.m_Layout = m_Layout;
        t.UpdatePages(m_Layout);
        // Its box as last drawn, with room for a text measured at another zoom.
        CRect reach = t.Box();
        reach.InflateRect(CItemBase::kTextReach, CItemBase::kTextReach);
        CRect common;
        if (page != -1 && !common.IntersectRect(reach, cell))
            continue;
        t.m_nCurPage = page;
        t.Draw(pDC, ox, oy, sx, sy, zoom);
    }
}

/*
 * Places blocks on the print-page grid, answers hit tests, and keeps the ordered list that draws
 * and prints the blocks. The page arithmetic in the layout feeds UpdatePages, which caches in each
 * block the page it stands on and the neighbours its box spills onto. The list hands its layout to
 * a block before drawing it, then uses the cached pages on screen or a wider reach test on paper
 * to decide whether the block belongs to the requested page. List order matters, since later
 * blocks are drawn over earlier ones.
 */
#include "fbd/model/itembase.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/runvalues.h"

IMPLEMENT_SERIAL(CItemBase, CObject, 1)

int CPageLayout::PageOf(int x, int y) const
{
    // Integer division truncates toward zero, so without this test x = -5 would fall in column 0
    // and count as on the grid.
    if (x < 0 || y < 0)
        return 0;
    return HomePageOf(x, y);
}

int CPageLayout::HomePageOf(int x, int y) const
{
    if (m_nPageWidth <= 0 || m_nPageHeight <= 0)
        return 0;
    // With 1090 x 680 pages, two down, the point (1200, 700) is in column 1, row 1: 1 * 2 + 1 + 1
    // = page 4.
    return (x / m_nPageWidth) * m_nPagesDown + y / m_nPageHeight + 1;
}

CRect CPageLayout::CellOf(int page) const
{
    // At least one page down, so the division and remainder below cannot divide by zero.
    const int down = m_nPagesDown > 0 ? m_nPagesDown : 1;
    const int column = (page - 1) / down, row = (page - 1) % down;
    return CRect(column * m_nPageWidth, row * m_nPageHeight, (column + 1) * m_nPageWidth, (row + 1) * m_nPageHeight);
}

CItemBase::CItemBase() = default;
CItemBase::~CItemBase() = default;

CItemBase* CItemBase::Clone()
{
    return nullptr;
}

// A base field missing from this list starts at its default in every copy, so a new field that
// copies must share has to be added here.
CItemBase::CItemBase(const CItemBase& other)
    : CObject(other),
      m_fScale(other.m_fScale),
      m_nType(other.m_nType),
      m_strName(other.m_strName),
      m_strLabel(other.m_strLabel),
      m_strValue(other.m_strValue),
      m_nX(other.m_nX),
      m_nY(other.m_nY),
      m_nPinCount(other.m_nPinCount)
{
}

CSize CItemBase::BoxSize() const
{
    if (m_nType == BT_SPLIT) return CSize(48, 24);
    // The range test relies on the type numbers from BT_PID to BT_AR belonging to tall blocks
    // only.
    if (m_nType >= BT_PID && m_nType <= BT_AR) return CSize(60, 120);
    return CSize(60, 60);
}

CRect CItemBase::HitBox() const
{
    if (m_nType == BT_SPLIT) return CRect(m_nX, m_nY, m_nX + 48, m_nY + 24);
    if (m_nType >= BT_PID && m_nType <= BT_AR) return CRect(m_nX + 6, m_nY, m_nX + 54, m_nY + 120);
    return CRect(m_nX + 6, m_nY, m_nX + 54, m_nY + 60);
}

BOOL CItemBase::HitTest(int x, int y) const
{
    return HitBox().PtInRect(CPoint(x, y));
}

BOOL CItemBase::HitRect(const CRect& r) const
{
    CRect box = HitBox();
    if (m_nType != BT_SPLIT && !(m_nType >= BT_PID && m_nType <= BT_AR))
        box = CRect(m_nX, m_nY, m_nX + 60, m_nY + 60);
    CRect rr = r;
    // IntersectRect needs ordered edges; a rectangle dragged up or to the left arrives with them
    // swapped.
    rr.NormalizeRect();
    CRect common;
    return common.IntersectRect(box, rr) ? TRUE : FALSE;
}

void CItemBase::UpdatePages(const CPageLayout& layout)
{
    m_Layout = layout;
    // Without a usable page size the layout is stored but the page numbers keep their former
    // values.
    if (layout.m_nPageWidth <= 0 || layout.m_nPageHeight <= 0) return;
    int col = m_nX / layout.m_nPageWidth;
    int row = m_nY / layout.m_nPageHeight;
    m_nPage = layout.HomePageOf(m_nX, m_nY);
    // Recomputed at every drawing: a block moved back inside its page no
    // longer prints on the neighbours it reached before.
    CSize box = BoxSize();
    // A box that ends exactly on the page edge does not spill. With two 1090 x 680 pages down, a
    // 60 x 60 block at (1060, 650) ends at (1120, 710): page 1, below 2, right 3, diagonal 4.
    bool below = m_nY + box.cy > (row + 1) * layout.m_nPageHeight && row + 1 < layout.m_nPagesDown;
    bool right = m_nX + box.cx > (col + 1) * layout.m_nPageWidth && col + 1 < 8;
    m_nPageBelow = below ? m_nPage + 1 : 0;
    m_nPageRight = right ? m_nPage + layout.m_nPagesDown : 0;
    m_nPageDiag = below && right ? m_nPageRight + 1 : 0;
}

CSize CItemBase::PrintPageShift(const CPageLayout& layout, float zoom) const
{
    if (layout.m_nPageWidth <= 0 || layout.m_nPageHeight <= 0 || m_nCurPage <= 0)
        return CSize(0, 0);
    const CRect cell = layout.CellOf(m_nCurPage);
    return CSize(int(zoom * float(cell.left)), int(zoom * float(cell.top)));
}

bool CItemBase::MayReach(const CRect& area) const
{
    const CSize box = BoxSize();
    CRect reach(m_nX, m_nY, m_nX + box.cx, m_nY + box.cy);
    reach.InflateRect(kTextReach, kTextReach);
    CRect common;
    return common.IntersectRect(reach, area) != FALSE;
}

UINT CItemBase::ChoosePicture(UINT normal, UINT sim, UINT monitor, bool print) const
{
    // Simulation wins when both display flags are set; on paper with neither set, an active output
    // gets the monitor picture.
    if (m_nOutput != 0 && (print || m_bMonitorDisplay || m_bSimDisplay)) return m_bSimDisplay ? sim : monitor;
    return normal;
}

// ---- CBlockList

CItemBase* CBlockList::GetAt(int i) const
{
    return i >= 0 && i < int(m_List.size()) ? m_List[std::size_t(i)] : nullptr;
}

void CBlockList::Add(CItemBase* p)
{
    m_List.push_back(p);
    // m_nCount must be refreshed after every change to m_List, because GetCount returns it rather
    // than the real size.
    m_nCount = int(m_List.size());
}

void CBlockList::InsertAt(int i, CItemBase* p)
{
    if (i < 0) i = 0;
    if (i > int(m_List.size())) i = int(m_List.size());
    m_List.insert(m_List.begin() + i, p);
    m_nCount = int(m_List.size());
}

CItemBase* CBlockList::RemoveAt(int i)
{
    if (i < 0 || i >= int(m_List.size())) return nullptr;
    CItemBase* p = m_List[std::size_t(i)];
    m_List.erase(m_List.begin() + i);
    m_nCount = int(m_List.size());
    return p;
}

void CBlockList::RemoveAll()
{
    m_List.clear();
    m_nCount = 0;
}

void CBlockList::DeleteAll()
{
    // A pointer may stand in the list only once, or it would be deleted twice here.
    for (CItemBase* p : m_List) delete p;
    RemoveAll();
}

int CBlockList::FindByName(const CString& name) const
{
    for (std::size_t i = 0; i < m_List.size(); ++i)
        if (m_List[i] && m_List[i]->m_strName == name) return int(i);
    return -1;
}

int CBlockList::HitTest(int x, int y) const
{
    int hit = -1;
    // The search runs on after a hit, so where blocks overlap the last one, drawn on top, is
    // returned.
    for (std::size_t i = 0; i < m_List.size(); ++i)
        if (m_List[i] && m_List[i]->HitTest(x, y)) hit = int(i);
    return hit;
}

void CBlockList::DrawAll(CDC* pDC, int page, int ox, int oy, int sx, int sy, float zoom)
{
    for (CItemBase* p : m_List) {
        if (!p) continue;
        // Drawing recomputes the pages from the block's own layout, so the list's grid has to be
        // handed over first.
        p->m_Layout = m_Layout;
        if (page == -1) {
            p->Draw(pDC, ox, oy, sx, sy, zoom);
        } else {
            // Pages follow the current position, not the last drawing.
            p->UpdatePages(m_Layout);
            if (p->m_nPage == page || p->m_nPageBelow == page) {
                p->m_nCurPage = page;
                p->Draw(pDC, ox, oy, sx, sy, zoom);
            }
        }
    }
}

void CBlockList::PrintAll(CDC* pDC, int page, int ox, int oy, int sx, int sy, float zoom)
{
    // A page shows every part of a block that lies in its cell, as the
    // screen does: the box, and the texts around it even where the box
    // stands on another page. The caller clips the page to its cell.
    const CRect cell = m_Layout.CellOf(page);
    for (CItemBase* p : m_List) {
        if (!p) continue;
        p->m_Layout = m_Layout;
        if (page == -1) {
            p->DrawPrint(pDC, ox, oy, sx, sy, zoom);
        } else {
            p->UpdatePages(m_Layout);
            if (p->MayReach(cell)) {
                // Must be set before DrawPrint: PrintPageShift reads it to move this page's cell
                // to the origin.
                p->m_nCurPage = page;
                p->DrawPrint(pDC, ox, oy, sx, sy, zoom);
            }
        }
    }
}

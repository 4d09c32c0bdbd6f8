/*
 * Works out the course of the wires between pins, and from it what is hit, enclosed, marked for a
 * page or printed. A wire stores just the ids of its two pins and its bends; Path looks the pins
 * up each time, so a wire follows its pins when they move. A wire whose pin cannot be found has no
 * path and fails those tests. The list passes its layout and block list to each wire before
 * drawing or page marking, since page numbers and default routes depend on them.
 */
#include "fbd/model/wire.h"
#include "fbd/model/blocktypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

CWire::CWire()
{
    std::memset(m_PageFlags, 0, sizeof m_PageFlags);
}

BOOL CWire::FindEnds(const CPinList& pins, CPoint& first, CPoint& second) const
{
    int a = pins.FindById(m_nSourcePin);
    int b = pins.FindById(m_nTargetPin);
    // Both pins must exist; otherwise the two points are left as the caller had them.
    if (a < 0 || b < 0) return FALSE;
    first = CPoint(pins.GetAt(a).m_nX, pins.GetAt(a).m_nY);
    second = CPoint(pins.GetAt(b).m_nX, pins.GetAt(b).m_nY);
    return TRUE;
}

void CWire::UpdateEndPages(const CPoint& first, const CPoint& second)
{
    m_nStartPage = m_Layout.PageOf(first.x, first.y);
    m_nEndPage = m_Layout.PageOf(second.x, second.y);
}

BOOL CWire::Path(const CPinList& pins, std::deque<CPoint>& path) const
{
    CPoint a, b;
    // Clearing first means a failed lookup leaves an empty path, not an old one.
    path.clear();
    if (!FindEnds(pins, a, b)) return FALSE;
    path.push_back(a);
    for (const POINT& p : m_Bends) path.push_back(CPoint(p));
    path.push_back(b);
    return TRUE;
}

namespace {
// Number of inputs a block shows, for the default route's offsets.
int InputCount(const CItemBase* p)
{
    if (!p) return 1;
    int mode = p->GetMode();
    switch (p->m_nType) {
    case BT_PWM: return 4;
    case BT_SHIFT: case BT_RS: case BT_XOR: return 2;
    // Several counts depend on the block's mode, so a mode change can alter the default route of a
    // wire to it.
    case BT_TIMER: return mode == 1 || mode == 4 || mode == 7 ? 2 : 3;
    case BT_COUNTER: return mode == 7 ? 5 : 4;
    case BT_COMPARE: return mode == 3 || mode == 4 ? 3 : 4;
    case BT_AND: case BT_ANDEDGE: case BT_NAND: case BT_NANDEDGE: case BT_OR: case BT_NOR: return 3;
    }
    return 1;
}
} // namespace

BOOL CWire::MakeDefaultRoute(const CPinList& pins, std::deque<POINT>& route) const
{
    int a = pins.FindById(m_nSourcePin);
    int b = pins.FindById(m_nTargetPin);
    if (a < 0 || b < 0) return FALSE;
    const CPin& first = pins.GetAt(a);
    const CPin& second = pins.GetAt(b);
    bool firstIsInput = first.m_nDir == 0;
    const CPin& in = firstIsInput ? first : second;
    const CPin& out = firstIsInput ? second : first;

    // Just the first character of the pin number counts, read as a digit: "3" gives 3.
    int n = in.m_strPinNumber.IsEmpty() ? 0 : in.m_strPinNumber[0] - '0';
    const CItemBase* block = nullptr;
    if (m_pBlocks) block = m_pBlocks->GetAt(m_pBlocks->FindByName(in.m_strOwner));
    int c = InputCount(block);
    // Spreads the vertical runs of neighbouring inputs 10 units apart: inputs 1, 2 and 3 get
    // offsets 0, 10 and 20. A number above the block's input count gets no offset.
    int offset = n <= c ? 10 * n - 10 : 0;
    int s = in.m_nX - offset;
    int mid = (in.m_nY + out.m_nY) / 2;
    int v = (s + out.m_nX) / 2;
    POINT p[4];
    // The route always has four points; simpler shapes repeat some of them. With the shifted input
    // straight above or below the output, one point halfway is enough.
    if (s == out.m_nX) {
        p[0] = p[1] = p[2] = p[3] = POINT{s, mid};
    } else if (in.m_nY == out.m_nY) {
        p[0] = p[1] = p[2] = p[3] = POINT{v, out.m_nY};
    } else if (s < out.m_nX) {
        // The shifted input lies left of the output, so the wire crosses over at half height.
        // Input 1 at (20, 40) and an output at (100, 80) give (20, 60) and (100, 60).
        p[0] = p[1] = POINT{s, mid};
        p[2] = p[3] = POINT{out.m_nX, mid};
    } else {
        // The usual layout, output on the left: one vertical run halfway between. Input 1 at (100,
        // 40) and an output at (20, 80) give (60, 40) and (60, 80).
        p[0] = p[1] = POINT{v, in.m_nY};
        p[2] = p[3] = POINT{v, out.m_nY};
    }
    route.clear();
    // The route is made from the input side; the path is drawn from the first
    // end, so for a wire that starts at its output the points go in reverse.
    if (firstIsInput)
        for (const POINT& q : p) route.push_back(q);
    else
        for (int i = 3; i >= 0; --i) route.push_back(p[i]);
    return TRUE;
}

bool CWire::PrintsIn(const CPinList& pins, const CRect& area) const
{
    std::deque<CPoint> path;
    if (!Path(pins, path))
        return false;
    // A wire without bends is tested along its default route, which goes between the two ends of
    // the local path; the wire itself stays unchanged.
    if (m_Bends.empty()) {
        std::deque<POINT> route;
        if (MakeDefaultRoute(pins, route))
            path.insert(path.begin() + 1, route.begin(), route.end());
    }
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        // The segment's pixels, the last one included.
        const CRect segment(std::min(path[i].x, path[i + 1].x), std::min(path[i].y, path[i + 1].y),
                            std::max(path[i].x, path[i + 1].x) + 1, std::max(path[i].y, path[i + 1].y) + 1);
        CRect common;
        // The extra unit on the segment matters here: an upright or level one would otherwise be
        // an empty rectangle and meet nothing. A slanting segment is judged by its bounding box.
        if (common.IntersectRect(segment, area))
            return true;
    }
    return false;
}

COLORREF CWire::PenColor() const
{
    // The live state is decided first: green with a signal, red without. Otherwise a signal is
    // green in simulation and red outside it, and black means no signal.
    if (m_bLive) return m_bSignal ? RGB(0, 250, 0) : RGB(255, 0, 0);
    if (m_bSignal && m_bSimDisplay) return RGB(0, 250, 0);
    if (m_bSignal) return RGB(255, 0, 0);
    return RGB(0, 0, 0);
}

BOOL CWire::HitSegment(int x, int y, int ax, int ay, int bx, int by)
{
    // A quick reject by the segment's box, widened by 3 units on each side.
    if (x < std::min(ax, bx) - 3 || x >= std::max(ax, bx) + 3 || y < std::min(ay, by) - 3 || y >= std::max(ay, by) + 3)
        return FALSE;
    double dx = bx - ax, dy = by - ay;
    double len = std::sqrt(dx * dx + dy * dy);
    // A segment of no length has no direction to project on, and dividing by it must be avoided;
    // being within the box is enough.
    if (len == 0) return TRUE;
    double proj = (dy * (y - ay) + dx * (x - ax)) / len;
    double dist = std::sqrt(double(x - ax) * (x - ax) + double(y - ay) * (y - ay));
    // On the line, the projection equals the distance from the first end. For a segment from (0,
    // 0) to (100, 0), the point (50, 3) has projection 50 and distance about 50.09, a hit; (0, 2)
    // has 0 and 2, a miss.
    return std::fabs(proj - dist) <= 1.0;
}

BOOL CWire::HitTest(int x, int y, const CPinList& pins) const
{
    std::deque<CPoint> path;
    if (!Path(pins, path)) return FALSE;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        if (HitSegment(x, y, path[i].x, path[i].y, path[i + 1].x, path[i + 1].y)) return TRUE;
    return FALSE;
}

BOOL CWire::IsInsideRect(const CRect& r, const CPinList& pins) const
{
    std::deque<CPoint> path;
    if (!Path(pins, path)) return FALSE;
    int l = path[0].x, t = path[0].y, rr = l, b = t;
    for (const CPoint& p : path) {
        l = std::min<int>(l, p.x);
        t = std::min<int>(t, p.y);
        rr = std::max<int>(rr, p.x);
        b = std::max<int>(b, p.y);
    }
    // Testing two opposite corners of the bounding box covers all points. PtInRect leaves out the
    // right and bottom edges, so a wire touching those is not inside.
    return r.PtInRect(CPoint(l, t)) && r.PtInRect(CPoint(rr, b));
}

void CWire::Reset()
{
    m_bSelected = 0;
    m_Bends.clear();
    m_nSourcePin = 0;
    m_nTargetPin = 0;
}

void CWire::MarkPages(int x1, int y1, int x2, int y2)
{
    const CPageLayout& L = m_Layout;
    if (L.m_nPageWidth <= 0 || L.m_nPageHeight <= 0 || L.m_nPagesDown <= 0) return;
    if (x1 < 0 || y1 < 0 || x2 < 0 || y2 < 0) return;
    int c1 = x1 / L.m_nPageWidth, c2 = x2 / L.m_nPageWidth;
    int r1 = y1 / L.m_nPageHeight, r2 = y2 / L.m_nPageHeight;
    if (c1 > c2) std::swap(c1, c2);
    if (r1 > r2) std::swap(r1, r2);
    auto set = [&](int c, int r) {
        // Pages run down each column first: with 4 pages down, column 2 and row 1 give index 9,
        // which is page 10.
        int k = r + c * L.m_nPagesDown;
        if (k >= 0 && k < 64) m_PageFlags[k] = 1;
    };
    if (c1 == c2)
        for (int r = r1; r <= r2; ++r) set(c1, r);
    else if (r1 == r2)
        for (int c = c1; c <= c2; ++c) set(c, r1);
}

void CWire::MarkPrintPages(const CPinList& pins)
{
    CPoint a, b;
    if (!FindEnds(pins, a, b)) return;
    UpdateEndPages(a, b);
    // The default route is stored in the wire, so from here on it has fixed bends. This must come
    // before Path, which reads them.
    if (m_Bends.empty()) MakeDefaultRoute(pins, m_Bends);
    std::memset(m_PageFlags, 0, sizeof m_PageFlags);
    // Page numbers start at 1 and the flags at 0; pages outside 1 to 64 have no flag.
    if (m_nStartPage >= 1 && m_nStartPage <= 64) m_PageFlags[m_nStartPage - 1] = 1;
    if (m_nEndPage >= 1 && m_nEndPage <= 64) m_PageFlags[m_nEndPage - 1] = 1;
    std::deque<CPoint> path;
    Path(pins, path);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) MarkPages(path[i].x, path[i].y, path[i + 1].x, path[i + 1].y);
}

// ---- CWireList

void CWireList::Add(const CWire& wire)
{
    m_List.push_back(wire);
    m_nCount = int(m_List.size());
}

void CWireList::RemoveAt(int i)
{
    if (i < 0 || i >= int(m_List.size())) return;
    m_List.erase(m_List.begin() + i);
    m_nCount = int(m_List.size());
}

void CWireList::RemoveAll()
{
    m_List.clear();
    m_nCount = 0;
}

int CWireList::HitTest(int x, int y, const CPinList& pins) const
{
    // The last wire hit wins, as it is drawn after the earlier ones.
    int hit = -1;
    for (std::size_t i = 0; i < m_List.size(); ++i)
        if (m_List[i].HitTest(x, y, pins)) hit = int(i);
    return hit;
}

void CWireList::MarkPrintPages(const CPinList& pins)
{
    for (CWire& w : m_List) {
        // The wires keep their own copies, so these are renewed before the marking uses them.
        w.m_Layout = m_Layout;
        w.m_pBlocks = m_pBlocks;
        w.MarkPrintPages(pins);
    }
}

void CWireList::DrawAll(CDC* pDC, int page, int ox, int oy, const CPinList& pins, int sx, int sy, float zoom)
{
    for (CWire& w : m_List) {
        w.m_Layout = m_Layout;
        w.m_pBlocks = m_pBlocks;
        if (page == -1) {
            w.Draw(pDC, ox, oy, pins, sx, sy, zoom);
            continue;
        }
        CPoint a, b;
        // When a pin is missing, the page numbers from an earlier call stay and are used by the
        // test below.
        if (w.FindEnds(pins, a, b)) {
            w.m_nStartPage = m_Layout.PageOf(a.x, a.y);
            w.m_nEndPage = m_Layout.PageOf(b.x, b.y);
        }
        // Drawing goes by the pages of the two ends, whereas PrintAll goes by the segments.
        if (w.m_nStartPage == page || w.m_nEndPage == page) {
            w.m_nCurPage = page;
            w.Draw(pDC, ox, oy, pins, sx, sy, zoom);
        }
    }
}

void CWireList::PrintAll(CDC* pDC, int page, int ox, int oy, const CPinList& pins, int sx, int sy, float zoom)
{
    CRect cell = m_Layout.CellOf(page);
    // A line on the cell's edge shows on both sides of it.
    cell.InflateRect(1, 1);
    for (CWire& w : m_List) {
        w.m_Layout = m_Layout;
        w.m_pBlocks = m_pBlocks;
        if (page == -1) {
            w.DrawPrint(pDC, ox, oy, pins, sx, sy, zoom);
            continue;
        }
        // A page shows every wire that has a segment in its cell, be it
        // upright, level or slanting; the caller clips the page to its cell.
        if (w.PrintsIn(pins, cell)) {
            w.m_nCurPage = page;
            w.DrawPrint(pDC, ox, oy, pins, sx, sy, zoom);
        }
    }
}

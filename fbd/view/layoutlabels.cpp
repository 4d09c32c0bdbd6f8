#include "fbd/view/layoutlabels.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace layoutlabels {

namespace {

// What a label keeps from a drawing, a wire or another label, and from its
// page's edges (diagram units).
constexpr int kClearance = 4;
constexpr int kPageSide = 8;
// The places tried around the label's own: this far apart up to kNearby
// from it, then kFarStep apart over the whole grid.
constexpr int kNearStep = 8;
constexpr int kNearby = 256;
constexpr int kFarStep = 32;
// How far from its block's drawing a label still stands by it: about two
// columns.
constexpr int kReach = 256;

bool Meet(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// How far apart two rectangles are: the larger of the gaps across and down.
int Gap(const CRect& a, const CRect& b)
{
    const int dx = std::max({0, int(a.left - b.right), int(b.left - a.right)});
    const int dy = std::max({0, int(a.top - b.bottom), int(b.top - a.bottom)});
    return std::max(dx, dy);
}

CRect DrawingAt(const CItemBase* b, const CRect& drawing)
{
    CRect r = drawing;
    r.OffsetRect(b->m_nX, b->m_nY);
    return r;
}

// Where a label may not reach: every block's drawing, every wire, and the
// labels placed so far, each with the clearance around it.
class Room {
public:
    Room(const CDiagramModel& d, const std::vector<CRect>& drawings, const Grid& grid) : m_grid(grid)
    {
        for (int i = 0; i < d.m_BlockList.GetCount() && std::size_t(i) < drawings.size(); ++i)
            Take(DrawingAt(d.m_BlockList.GetAt(i), drawings[std::size_t(i)]));
        std::deque<CPoint> path;
        for (const CWire& w : d.m_WireList.m_List) {
            path.clear();
            w.Path(d.m_PinList, path);
            for (std::size_t i = 0; i + 1 < path.size(); ++i)
                Take(CRect(std::min(path[i].x, path[i + 1].x), std::min(path[i].y, path[i + 1].y),
                           std::max(path[i].x, path[i + 1].x) + 1, std::max(path[i].y, path[i + 1].y) + 1));
        }
    }
    void Take(CRect r)
    {
        r.InflateRect(kClearance, kClearance);
        m_taken.push_back(r);
    }
    // Whether a box there lies inside one page of the grid, clear of
    // everything taken. A box wider than a page's inside starts on a page
    // and runs on over the pages right of it (each prints its part), within
    // the grid where the grid is wide enough; one taller than a page, alike
    // downwards.
    bool Free(const CRect& box) const
    {
        if (box.left < 0 || box.top < 0)
            return false;
        const int c = box.left / m_grid.width, r = box.top / m_grid.height;
        if (c >= m_grid.across || r >= m_grid.down || !Within(box.left, box.right, c, m_grid.width, m_grid.across) ||
            !Within(box.top, box.bottom, r, m_grid.height, m_grid.down))
            return false;
        return std::none_of(m_taken.begin(), m_taken.end(), [&box](const CRect& t) { return Meet(t, box); });
    }
    // The free place for a box of `size` nearest to `want` (its top left)
    // within `reach` of `by` (anywhere where `by` is empty): the nearest
    // ring around it with such a place, the place of that ring nearest along
    // the axes; false where the grid has none.
    bool Nearest(CPoint want, CSize size, const CRect& by, int reach, CPoint& at) const
    {
        auto free = [&](int x, int y) {
            const CRect box(x, y, x + size.cx, y + size.cy);
            return (by.IsRectEmpty() || Gap(box, by) <= reach) && Free(box);
        };
        int farthest = std::max(m_grid.width * m_grid.across, m_grid.height * m_grid.down);
        // No place further than this from `want` lies within reach of `by`.
        if (!by.IsRectEmpty())
            farthest = std::min(farthest, Gap(CRect(want, size), by) + reach +
                                              std::max({by.Width(), by.Height(), size.cx, size.cy}));
        for (int ring = 0; ring <= farthest;) {
            const int step = ring < kNearby ? kNearStep : kFarStep;
            bool found = false;
            int best = 0;
            auto consider = [&](int dx, int dy) {
                const int cost = std::abs(dx) + std::abs(dy);
                if ((!found || cost < best) && free(want.x + dx, want.y + dy)) {
                    found = true;
                    best = cost;
                    at = CPoint(want.x + dx, want.y + dy);
                }
            };
            if (ring == 0)
                consider(0, 0);
            for (int t = -ring; t <= ring && ring > 0; t += step) {
                consider(t, -ring);
                consider(t, ring);
                if (t != -ring && t != ring) {
                    consider(-ring, t);
                    consider(ring, t);
                }
            }
            if (found)
                return true;
            ring += step;
        }
        return false;
    }

private:
    // Whether [from, to) lies inside page `page` of `pages` of `side`, away
    // from its edges; a span longer than a page's inside, from inside that
    // page to inside the last one; one longer than all of them, from the
    // first page's side.
    static bool Within(int from, int to, int page, int side, int pages)
    {
        const int start = page * side + kPageSide;
        if (to - from <= side - 2 * kPageSide)
            return from >= start && to <= (page + 1) * side - kPageSide;
        if (to - from <= pages * side - 2 * kPageSide)
            return from >= start && to <= pages * side - kPageSide;
        return page == 0 && from == kPageSide;
    }

    Grid m_grid;
    std::vector<CRect> m_taken;
};

} // namespace

std::vector<Anchor> AnchorLabels(const CDiagramModel& d, const std::vector<CRect>& drawings)
{
    std::vector<Anchor> out;
    for (const CTextLabel& l : d.m_LabelList.m_List) {
        const CRect box = l.Box();
        Anchor a;
        int best = 0;
        for (int i = 0; i < d.m_BlockList.GetCount() && std::size_t(i) < drawings.size(); ++i) {
            const CItemBase* b = d.m_BlockList.GetAt(i);
            const int gap = Gap(DrawingAt(b, drawings[std::size_t(i)]), box);
            if (a.block < 0 || gap < best) {
                a.block = i;
                best = gap;
                a.offset = CPoint(box.left - b->m_nX, box.top - b->m_nY);
            }
        }
        out.push_back(a);
    }
    return out;
}

void PlaceLabels(CDiagramModel& d, const std::vector<Anchor>& anchors, const std::vector<CRect>& drawings,
                 const Grid& grid)
{
    if (grid.width <= 0 || grid.height <= 0)
        return;
    Room room(d, drawings, grid);
    for (int i = 0; i < d.m_LabelList.GetCount(); ++i) {
        CTextLabel& l = d.m_LabelList.GetAt(i);
        const CRect box = l.Box();
        CPoint want(box.left, box.top);
        const Anchor a = std::size_t(i) < anchors.size() ? anchors[std::size_t(i)] : Anchor{};
        CRect by;
        int reach = kReach;
        if (a.block >= 0 && a.block < d.m_BlockList.GetCount() && std::size_t(a.block) < drawings.size()) {
            const CItemBase* b = d.m_BlockList.GetAt(a.block);
            want = CPoint(b->m_nX + a.offset.x, b->m_nY + a.offset.y);
            by = DrawingAt(b, drawings[std::size_t(a.block)]);
            // A label that stood further from every block (a title, a note)
            // keeps its distance.
            reach = std::max(kReach, Gap(CRect(want, box.Size()), by));
        }
        // Onto the grid, whatever room it finds there.
        want.x = std::clamp(int(want.x), 0, std::max(0, grid.width * grid.across - int(box.Width())));
        want.y = std::clamp(int(want.y), 0, std::max(0, grid.height * grid.down - int(box.Height())));
        // By its block where there is room, else the nearest room anywhere.
        CPoint at = want;
        if (by.IsRectEmpty() || !room.Nearest(want, box.Size(), by, reach, at))
            room.Nearest(want, box.Size(), CRect(), 0, at);
        l.m_nX = at.x;
        l.m_nY = at.y;
        room.Take(l.Box());
    }
}

} // namespace layoutlabels

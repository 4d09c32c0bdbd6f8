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
// Where no place by its blocks keeps kClearance, a label may stand this
// close to a drawing, a wire or another label rather than away from them.
constexpr int kTightClearance = 1;
// Closely by its blocks, every place this far apart is tried.
constexpr int kCloseStep = 2;
// The blocks a label stood by that are tried for room, nearest first.
constexpr std::size_t kMostTried = 4;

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
    // The grid grown (by page rows below) where a label found no room.
    void Grow(const Grid& grid) { m_grid = grid; }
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
    // `tight`: kTightClearance kept in place of kClearance.
    bool Free(const CRect& box, bool tight = false) const
    {
        if (!OnAPage(box))
            return false;
        CRect inside = box;
        if (tight)
            inside.DeflateRect(kClearance - kTightClearance, kClearance - kTightClearance);
        return std::none_of(m_taken.begin(), m_taken.end(), [&inside](const CRect& t) { return Meet(t, inside); });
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

    // The place for a box of `size` nearest to `want` within `reach` of
    // `by` where it keeps kTightClearance from everything taken: every place
    // there tried, kCloseStep apart; false where there is none.
    bool Closest(CPoint want, CSize size, const CRect& by, int reach, CPoint& at) const
    {
        CRect around = by;
        around.InflateRect(reach + size.cx, reach + size.cy);
        std::vector<CRect> near;
        for (const CRect& t : m_taken)
            if (Meet(t, around))
                near.push_back(t);
        bool found = false;
        int best = 0;
        const int margin = kClearance - kTightClearance;
        std::vector<CRect> row;
        for (int y = std::max(0, int(around.top)) / kCloseStep * kCloseStep; y < around.bottom; y += kCloseStep) {
            // What the boxes of this row may meet.
            const CRect band(around.left, y + margin, around.right, y + size.cy - margin);
            row.clear();
            for (const CRect& t : near)
                if (Meet(t, band))
                    row.push_back(t);
            for (int x = std::max(0, int(around.left)) / kCloseStep * kCloseStep; x < around.right; x += kCloseStep) {
                const int cost = std::abs(x - want.x) + std::abs(y - want.y);
                const CRect box(x, y, x + size.cx, y + size.cy);
                if ((found && cost >= best) || Gap(box, by) > reach || !OnAPage(box))
                    continue;
                CRect inside = box;
                inside.DeflateRect(margin, margin);
                if (std::none_of(row.begin(), row.end(), [&inside](const CRect& t) { return Meet(t, inside); })) {
                    found = true;
                    best = cost;
                    at = CPoint(x, y);
                }
            }
        }
        return found;
    }

private:
    bool OnAPage(const CRect& box) const
    {
        if (box.left < 0 || box.top < 0)
            return false;
        const int c = box.left / m_grid.width, r = box.top / m_grid.height;
        return c < m_grid.across && r < m_grid.down && Within(box.left, box.right, c, m_grid.width, m_grid.across) &&
               Within(box.top, box.bottom, r, m_grid.height, m_grid.down);
    }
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
        std::vector<std::pair<int, Anchor>> by;
        for (int i = 0; i < d.m_BlockList.GetCount() && std::size_t(i) < drawings.size(); ++i) {
            const CItemBase* b = d.m_BlockList.GetAt(i);
            const int gap = Gap(DrawingAt(b, drawings[std::size_t(i)]), box);
            by.push_back({gap, {i, CPoint(box.left - b->m_nX, box.top - b->m_nY), {}}});
        }
        std::stable_sort(by.begin(), by.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        Anchor a;
        if (!by.empty())
            a = by.front().second;
        for (std::size_t k = 1; k < by.size() && k < kMostTried && by[k].first <= kReach; ++k)
            a.also.push_back({by[k].second.block, by[k].second.offset});
        out.push_back(a);
    }
    return out;
}

Grid PlaceLabels(CDiagramModel& d, const std::vector<Anchor>& anchors, const std::vector<CRect>& drawings, Grid grid,
                 int mostDown)
{
    if (grid.width <= 0 || grid.height <= 0)
        return grid;
    Room room(d, drawings, grid);
    for (int i = 0; i < d.m_LabelList.GetCount(); ++i) {
        CTextLabel& l = d.m_LabelList.GetAt(i);
        const CRect box = l.Box();
        const Anchor a = std::size_t(i) < anchors.size() ? anchors[std::size_t(i)] : Anchor{};
        // Onto the grid, whatever room it finds there.
        auto onGrid = [&](CPoint at) {
            at.x = std::clamp(int(at.x), 0, std::max(0, grid.width * grid.across - int(box.Width())));
            at.y = std::clamp(int(at.y), 0, std::max(0, grid.height * grid.down - int(box.Height())));
            return at;
        };
        // The blocks it stood by, nearest first: where each now stands, the
        // label's place from it and how far from it the label may go (as far
        // as it stood, where it stood further than kReach).
        struct By {
            CPoint want;
            CRect drawing;
            int reach;
        };
        std::vector<By> by;
        std::vector<std::pair<int, CPoint>> blocks;
        if (a.block >= 0)
            blocks.push_back({a.block, a.offset});
        blocks.insert(blocks.end(), a.also.begin(), a.also.end());
        for (const auto& [block, offset] : blocks)
            if (block < d.m_BlockList.GetCount() && std::size_t(block) < drawings.size()) {
                const CItemBase* b = d.m_BlockList.GetAt(block);
                const CPoint want(b->m_nX + offset.x, b->m_nY + offset.y);
                const CRect drawing = DrawingAt(b, drawings[std::size_t(block)]);
                by.push_back({onGrid(want), drawing, std::max(kReach, Gap(CRect(want, box.Size()), drawing))});
            }
        const CPoint want = by.empty() ? onGrid(box.TopLeft()) : by.front().want;
        // Where it stands from its nearest block, if clear there even
        // closely; else by one of its blocks with room around it, then
        // closely by one; else the nearest room anywhere, then the nearest
        // place anywhere closely.
        CPoint at = want;
        auto place = [&] {
            if (room.Free(CRect(want, box.Size()), true))
                return true;
            for (const By& b : by)
                if (room.Nearest(b.want, box.Size(), b.drawing, b.reach, at))
                    return true;
            for (const By& b : by)
                if (room.Closest(b.want, box.Size(), b.drawing, b.reach, at))
                    return true;
            return room.Nearest(want, box.Size(), CRect(), 0, at) ||
                   room.Closest(want, box.Size(), CRect(0, 0, grid.width * grid.across, grid.height * grid.down), 0,
                                at);
        };
        // A grid too full for it grows by a page row below, where it finds
        // room: covered by blocks or wires, it could not be read.
        while (!place() && grid.down < mostDown) {
            ++grid.down;
            room.Grow(grid);
        }
        l.m_nX = at.x;
        l.m_nY = at.y;
        room.Take(l.Box());
    }
    return grid;
}

} // namespace layoutlabels

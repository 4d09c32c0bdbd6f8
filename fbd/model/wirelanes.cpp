// The wires of a laid-out diagram are routed clear. The default route of a
// wire runs level from its output, up or down at an upright halfway to its
// input, and level again into the input; after a layout that route can run
// through a block's picture or one of its texts (a level run across a block
// in a column between its ends, an upright through the value lines of a
// block beside it), and two wires of different sources can come to share an
// upright or a stretch of a level run, or run so near each other that they
// read as one line, or one's bend can lie on or beside the other (the two
// then meet at a corner and read as one wire turning).
//
// A wire whose route does either gets another through the same four bend
// points: first one upright moved sideways between its ends, the nearest
// place that is clear; where no such place is, a detour out of its output to
// an upright beside it, along a level run between the rows, and down or up
// an upright beside its input. Of the routes that cross nothing, the one
// joined with the fewest other wires wins, then the shortest with the fewest
// turns.
#include "fbd/model/diagrammodel.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <vector>

namespace {

// The step by which an upright or a level run moves (diagram units).
constexpr int kLaneStep = 5;
// The room a wire keeps from a text (diagram units).
constexpr int kTextClearance = 2;
// A detour's upright beside a pin stands at least this far from it, and
// tries this many places, kLaneStep apart.
constexpr int kFirstLane = 10;
constexpr int kUprightLanes = 24;
// A detour's level run lies at most this far above or below its ends, and
// this far (in lanes) beside an obstacle's edge (diagram units).
constexpr int kDetourReach = 400;
constexpr int kRunLanes = 3;
// A detour's upright or level run stays on the pages and this far from
// their edges, where the printed page's margins and title block would hide
// it (diagram units).
constexpr int kPageEdgeRoom = 20;
// What a turn of a route costs against its length when routes compare.
constexpr int kTurnCost = 20;
// The routes through both uprights a search weighs at most, once it has
// found one that crosses nothing.
constexpr int kMostDetours = 4000;

// An upright or level stretch of a wire, from its lower to its higher end.
struct Stretch {
    int x1, y1, x2, y2;
};

std::vector<Stretch> StretchesOf(const std::deque<CPoint>& path)
{
    std::vector<Stretch> out;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const CPoint a = path[i], b = path[i + 1];
        if (a == b || (a.x != b.x && a.y != b.y))
            continue;
        out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    return out;
}

// The points where a path turns: neither its ends nor a point it runs
// straight through.
std::vector<CPoint> BendsOf(const std::deque<CPoint>& path)
{
    std::deque<CPoint> points;
    for (const CPoint& p : path)
        if (points.empty() || points.back() != p)
            points.push_back(p);
    std::vector<CPoint> out;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const CPoint a = points[i - 1], b = points[i], c = points[i + 1];
        const bool straight = (a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y);
        if (!straight)
            out.push_back(b);
    }
    return out;
}

// Two wires closer than this run together on the screen (diagram units).
constexpr int kApart = 4;

// The point lies on the stretch, its ends included, or so near it that it
// looks to.
bool OnStretch(const CPoint& p, const Stretch& s)
{
    return p.x > s.x1 - kApart && p.x < s.x2 + kApart && p.y > s.y1 - kApart && p.y < s.y2 + kApart;
}

// What of a wire's route the clash test needs, and the box around it.
struct Route {
    std::vector<Stretch> stretches;
    std::vector<CPoint> bends;
    CRect box = CRect(0, 0, 0, 0);
};

Route RouteOf(const std::deque<CPoint>& path)
{
    Route r{StretchesOf(path), BendsOf(path)};
    for (std::size_t i = 0; i < path.size(); ++i) {
        const CPoint& p = path[i];
        r.box = i == 0 ? CRect(p.x, p.y, p.x, p.y)
                       : CRect(std::min(int(r.box.left), p.x), std::min(int(r.box.top), p.y),
                               std::max(int(r.box.right), p.x), std::max(int(r.box.bottom), p.y));
    }
    return r;
}

// Two stretches on one line, or on lines so near that they look one, that
// run along each other for more than a point.
bool Share(const Stretch& a, const Stretch& b)
{
    if (a.x1 == a.x2 && b.x1 == b.x2 && std::abs(a.x1 - b.x1) < kApart)
        return std::min(a.y2, b.y2) > std::max(a.y1, b.y1);
    if (a.y1 == a.y2 && b.y1 == b.y2 && std::abs(a.y1 - b.y1) < kApart)
        return std::min(a.x2, b.x2) > std::max(a.x1, b.x1);
    return false;
}

// The two routes look joined: they share a stretch, or a bend of one lies on
// the other.
bool Clash(const Route& a, const Route& b)
{
    for (const Stretch& x : a.stretches)
        for (const Stretch& y : b.stretches)
            if (Share(x, y))
                return true;
    for (const CPoint& p : a.bends)
        for (const Stretch& y : b.stretches)
            if (OnStretch(p, y))
                return true;
    for (const CPoint& p : b.bends)
        for (const Stretch& x : a.stretches)
            if (OnStretch(p, x))
                return true;
    return false;
}

// The stretch runs into the rectangle (along its edge is outside).
bool Through(const Stretch& s, const CRect& r)
{
    return s.x1 < r.right && s.x2 > r.left && s.y1 < r.bottom && s.y2 > r.top;
}

// The two rectangles (edges included) meet.
bool Meet(const CRect& a, const CRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// What a wire's route is judged by, worst first: the wires of other sources
// it looks joined with, its length with its turns, and how far its upright
// strays from where it stood.
struct Score {
    int clashes = 0;
    int cost = 0;
    int stray = 0;
    bool operator<(const Score& o) const
    {
        if (clashes != o.clashes)
            return clashes < o.clashes;
        if (cost != o.cost)
            return cost < o.cost;
        return stray < o.stray;
    }
};

// The search for one wire's route, from output point S to input point T,
// among the obstacles and the other sources' routes near them.
class CRouteSearch {
public:
    // `page`: a page's size; `pages`: how many pages across and down.
    CRouteSearch(CPoint S, CPoint T, CSize page, CSize pages, std::vector<CRect> obstacles,
                 std::vector<const Route*> others)
        : m_S(S), m_T(T), m_page(page), m_pages(pages), m_obstacles(std::move(obstacles)), m_others(std::move(others))
    {}

    // The score of the route through these bend points; none when it runs
    // through an obstacle.
    std::optional<Score> Judge(const std::deque<POINT>& bends, int stray) const
    {
        const std::deque<CPoint> path = PathThrough(bends);
        const std::vector<Stretch> stretches = StretchesOf(path);
        for (const Stretch& s : stretches)
            if (Blocked(s))
                return std::nullopt;
        Score score;
        score.stray = stray;
        for (const Stretch& s : stretches)
            score.cost += s.x2 - s.x1 + s.y2 - s.y1;
        const Route mine = RouteOf(path);
        score.cost += kTurnCost * int(mine.bends.size());
        for (const Route* other : m_others)
            if (Meet(mine.box, other->box) && Clash(mine, *other))
                ++score.clashes;
        return score;
    }

    // The best clear route: a single upright moved sideways from `upright`,
    // else a detour through two uprights; none when every one tried runs
    // through an obstacle.
    std::optional<std::deque<POINT>> Find(int upright)
    {
        m_found.reset();
        TrySingleUprights(upright);
        if (!m_found || m_best.clashes > 0)
            TryDetours();
        return m_found;
    }

private:
    std::deque<CPoint> PathThrough(const std::deque<POINT>& bends) const
    {
        std::deque<CPoint> path{m_S};
        for (const POINT& p : bends)
            path.push_back(CPoint(p));
        path.push_back(m_T);
        return path;
    }

    // The place lies off the pages or near a page's edge (`size` the
    // page's width or height, `pages` how many of them there are).
    static bool NearPageEdge(int at, int size, int pages)
    {
        if (size <= 0)
            return false;
        if (at < 0 || at >= size * pages)
            return true;
        const int into = at % size;
        return into < kPageEdgeRoom || into > size - kPageEdgeRoom;
    }

    bool Blocked(const Stretch& s) const
    {
        return std::any_of(m_obstacles.begin(), m_obstacles.end(), [&s](const CRect& r) { return Through(s, r); });
    }

    void Offer(const std::deque<POINT>& bends, int stray)
    {
        const std::optional<Score> score = Judge(bends, stray);
        if (score && (!m_found || *score < m_best)) {
            m_best = *score;
            m_found = bends;
        }
    }

    // One upright between the ends, nearest the given place first.
    void TrySingleUprights(int upright)
    {
        const int lo = m_S.x + kLaneStep, hi = m_T.x - kLaneStep;
        if (lo > hi)
            return;
        upright = std::clamp(upright, lo, hi);
        for (int d = 0;; d += kLaneStep) {
            bool inside = false;
            const int places[] = {upright - d, upright + d};
            for (int n = 0; n < (d == 0 ? 1 : 2); ++n) {
                const int x = places[n];
                if (x < lo || x > hi)
                    continue;
                inside = true;
                Offer({POINT{x, m_S.y}, POINT{x, m_S.y}, POINT{x, m_T.y}, POINT{x, m_T.y}}, d);
            }
            // The first clear place joined with nothing is the one.
            if (!inside || (m_found && m_best.clashes == 0))
                break;
        }
    }

    // An upright beside a pin and the stretch of it that is free.
    struct Upright {
        int x, lo, hi;
    };

    // The uprights beside the pin at `from` on the side `side` (+1 right of
    // an output, -1 left of an input), as far as its level run is free.
    std::vector<Upright> UprightsBeside(CPoint from, int side, int top, int bottom) const
    {
        std::vector<Upright> out;
        for (int k = 0; k < kUprightLanes; ++k) {
            const int x = from.x + side * (kFirstLane + k * kLaneStep);
            const Stretch run{std::min(from.x, x), from.y, std::max(from.x, x), from.y};
            if (Blocked(run))
                break;
            if (NearPageEdge(x, m_page.cx, m_pages.cx))
                continue;
            Upright u{x, top, bottom};
            bool inside = false;
            for (const CRect& r : m_obstacles) {
                if (!(r.left < x && x < r.right))
                    continue;
                if (r.bottom <= from.y)
                    u.lo = std::max(u.lo, int(r.bottom));
                else if (r.top >= from.y)
                    u.hi = std::min(u.hi, int(r.top));
                else
                    inside = true;
            }
            if (!inside)
                out.push_back(u);
        }
        return out;
    }

    // Out of the output to an upright beside it, along a level run, and
    // down or up an upright beside the input: the level runs nearest the
    // ends first.
    void TryDetours()
    {
        const int top = std::min(m_S.y, m_T.y) - kDetourReach, bottom = std::max(m_S.y, m_T.y) + kDetourReach;
        const std::vector<Upright> outs = UprightsBeside(m_S, 1, top, bottom);
        const std::vector<Upright> ins = UprightsBeside(m_T, -1, top, bottom);
        if (outs.empty() || ins.empty())
            return;
        std::vector<int> runs{m_S.y, m_T.y};
        for (const CRect& r : m_obstacles)
            for (int k = 1; k <= kRunLanes; ++k) {
                runs.push_back(int(r.top) - k * kLaneStep);
                runs.push_back(int(r.bottom) + k * kLaneStep);
            }
        // How far a level run strays above or below both ends.
        auto detour = [&](int y) { return std::max({0, std::min(m_S.y, m_T.y) - y, y - std::max(m_S.y, m_T.y)}); };
        std::sort(runs.begin(), runs.end(),
                  [&](int a, int b) { return detour(a) != detour(b) ? detour(a) < detour(b) : a < b; });
        runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
        const int straight = std::abs(m_T.x - m_S.x) + std::abs(m_T.y - m_S.y) + 4 * kTurnCost;
        int weighed = 0;
        for (int y : runs) {
            if (y < top || y > bottom || NearPageEdge(y, m_page.cy, m_pages.cy))
                continue;
            // No detour through this run or any after it beats a route that
            // crosses nothing and is joined with nothing.
            if (m_found && m_best.clashes == 0 && straight + 2 * detour(y) >= m_best.cost)
                break;
            if (m_found && weighed > kMostDetours)
                break;
            for (const Upright& o : outs) {
                if (y < o.lo || y > o.hi)
                    continue;
                for (const Upright& i : ins) {
                    if (y < i.lo || y > i.hi)
                        continue;
                    if (Blocked(Stretch{std::min(o.x, i.x), y, std::max(o.x, i.x), y}))
                        continue;
                    ++weighed;
                    Offer({POINT{o.x, m_S.y}, POINT{o.x, y}, POINT{i.x, y}, POINT{i.x, m_T.y}}, 0);
                }
            }
        }
    }

    CPoint m_S, m_T;
    CSize m_page, m_pages;
    std::vector<CRect> m_obstacles;
    std::vector<const Route*> m_others;
    std::optional<std::deque<POINT>> m_found;
    Score m_best;
};

} // namespace

void CDiagramModel::RouteWiresClear()
{
    auto lock = LockDiagram();
    // What no wire may run through: every block's picture, and its texts
    // with a little room around them.
    std::vector<CRect> obstacles;
    for (const CItemBase* b : m_BlockList.m_List) {
        if (!b)
            continue;
        const CItemBase::DrawnParts parts = b->PartsDrawn();
        obstacles.push_back(parts.Picture);
        for (CRect t : parts.Texts) {
            t.InflateRect(kTextClearance, kTextClearance);
            obstacles.push_back(t);
        }
    }
    const CSize page(PageLayout().m_nPageWidth, PageLayout().m_nPageHeight);
    const CSize pages(PageLayout().m_nPagesAcross, PageLayout().m_nPagesDown);
    const int count = m_WireList.GetCount();
    std::vector<Route> routes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::deque<CPoint> path;
        if (m_WireList.GetAt(i).Path(m_PinList, path))
            routes[std::size_t(i)] = RouteOf(path);
    }
    for (int i = 0; i < count; ++i) {
        CWire& w = m_WireList.GetAt(i);
        const int from = m_PinList.FindById(w.m_nSourcePin), to = m_PinList.FindById(w.m_nTargetPin);
        if (w.m_Bends.size() != 4 || from < 0 || to < 0 || m_PinList.GetAt(from).m_nDir != 1)
            continue;
        const CPoint S(m_PinList.GetAt(from).m_nX, m_PinList.GetAt(from).m_nY);
        const CPoint T(m_PinList.GetAt(to).m_nX, m_PinList.GetAt(to).m_nY);
        // What lies where this wire's routes can go.
        const int reach = kFirstLane + kUprightLanes * kLaneStep;
        const CRect area(std::min(S.x, T.x) - reach, std::min(S.y, T.y) - kDetourReach, std::max(S.x, T.x) + reach,
                         std::max(S.y, T.y) + kDetourReach);
        std::vector<CRect> near;
        for (const CRect& r : obstacles)
            if (Meet(r, area))
                near.push_back(r);
        std::vector<const Route*> others;
        for (int j = 0; j < count; ++j)
            if (j != i && m_WireList.GetAt(j).m_nSourcePin != w.m_nSourcePin && Meet(routes[std::size_t(j)].box, area))
                others.push_back(&routes[std::size_t(j)]);
        CRouteSearch search(S, T, page, pages, std::move(near), std::move(others));
        const std::optional<Score> now = search.Judge(w.m_Bends, 0);
        if (now && now->clashes == 0)
            continue;
        // A route of one upright moves it from where it stood; any other
        // starts from halfway between the ends.
        const bool single =
            std::all_of(w.m_Bends.begin(), w.m_Bends.end(), [&w](const POINT& p) { return p.x == w.m_Bends[0].x; });
        const std::optional<std::deque<POINT>> found = search.Find(single ? w.m_Bends[0].x : (S.x + T.x) / 2);
        if (!found)
            continue;
        const std::optional<Score> better = search.Judge(*found, 0);
        if (now && better && !(better->clashes < now->clashes))
            continue;
        w.m_Bends = *found;
        std::deque<CPoint> path;
        w.Path(m_PinList, path);
        routes[std::size_t(i)] = RouteOf(path);
    }
}

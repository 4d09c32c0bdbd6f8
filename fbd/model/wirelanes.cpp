// Wires of different sources must never look joined. The default route of a
// wire runs level from its output, up or down at an upright halfway to its
// input, and level again into the input; after a layout two wires of
// different sources can come to share an upright or a stretch of a level
// run, or one's bend can lie on the other (the two then meet at a corner and
// read as one wire turning). Such a wire's upright moves sideways, in small
// steps, to the nearest place between its ends where it shares no stretch
// with another source's wire and no bend of either lies on the other.
#include "fbd/model/diagrammodel.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// The step by which an upright moves sideways (diagram units).
constexpr int kLaneStep = 5;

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

// The point lies on the stretch, its ends included.
bool OnStretch(const CPoint& p, const Stretch& s)
{
    return p.x >= s.x1 && p.x <= s.x2 && p.y >= s.y1 && p.y <= s.y2;
}

// What of a wire's route the clash test needs.
struct Route {
    std::vector<Stretch> stretches;
    std::vector<CPoint> bends;
};

Route RouteOf(const std::deque<CPoint>& path)
{
    return {StretchesOf(path), BendsOf(path)};
}

// Two stretches on one line that share more than a point.
bool Share(const Stretch& a, const Stretch& b)
{
    if (a.x1 == a.x2 && b.x1 == b.x2 && a.x1 == b.x1)
        return std::min(a.y2, b.y2) > std::max(a.y1, b.y1);
    if (a.y1 == a.y2 && b.y1 == b.y2 && a.y1 == b.y1)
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

} // namespace

void CDiagramModel::SeparateWireLanes()
{
    auto lock = LockDiagram();
    const int count = m_WireList.GetCount();
    std::vector<Route> routes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::deque<CPoint> path;
        if (m_WireList.GetAt(i).Path(m_PinList, path))
            routes[std::size_t(i)] = RouteOf(path);
    }
    for (int i = 0; i < count; ++i) {
        CWire& w = m_WireList.GetAt(i);
        CPoint from, to;
        if (w.m_Bends.size() != 4 || !w.FindEnds(m_PinList, from, to))
            continue;
        // Only the route with one upright between its two level runs, left
        // to right.
        const int v = w.m_Bends[0].x;
        if (std::any_of(w.m_Bends.begin(), w.m_Bends.end(), [v](const POINT& p) { return p.x != v; }) ||
            from.y == to.y || from.x >= v || v >= to.x)
            continue;
        auto route = [&](int x) { return RouteOf({from, CPoint(x, from.y), CPoint(x, to.y), to}); };
        auto clashes = [&](const Route& mine) {
            for (int j = 0; j < count; ++j) {
                if (j == i || m_WireList.GetAt(j).m_nSourcePin == w.m_nSourcePin)
                    continue;
                if (Clash(mine, routes[std::size_t(j)]))
                    return true;
            }
            return false;
        };
        if (!clashes(route(v)))
            continue;
        for (int d = kLaneStep;; d += kLaneStep) {
            bool inside = false, moved = false;
            for (int x : {v - d, v + d}) {
                if (x <= from.x || x >= to.x)
                    continue;
                inside = true;
                const Route mine = route(x);
                if (clashes(mine))
                    continue;
                w.m_Bends = {POINT{x, from.y}, POINT{x, from.y}, POINT{x, to.y}, POINT{x, to.y}};
                routes[std::size_t(i)] = mine;
                moved = true;
                break;
            }
            if (moved || !inside)
                break;
        }
    }
}

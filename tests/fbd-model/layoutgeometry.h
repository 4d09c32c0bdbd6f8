// What a laid-out diagram must be, checked against the pages and against
// what the blocks' drawings cover: every block's picture and texts inside
// one page, the leftmost column at the page's left, every wire on the pages,
// none running through a block's picture or one of its texts, no two wires
// of different sources looking joined, the pages used, loops opened at the
// wire back and blocks near their sources. Each check gives what breaks it,
// one line each, so a failure names the blocks and wires. The blocks' texts
// are those of their last screen drawing: draw the diagram at zoom 1 before
// checking.
#pragma once
#include "fbd/model/diagrammodel.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace layoutcheck {

// The first column of a layout (diagram units from a page's left edge).
constexpr int kFirstColumnX = 65;

inline std::string Name(const CString& s)
{
    return std::string(s.GetString());
}

// What a block's drawing covers: its picture and its texts.
inline std::vector<CRect> PartsOf(const CItemBase* b)
{
    const CItemBase::DrawnParts parts = b->PartsDrawn();
    std::vector<CRect> out{parts.Picture};
    out.insert(out.end(), parts.Texts.begin(), parts.Texts.end());
    return out;
}

// Blocks whose picture or texts do not all lie inside one page cell of
// width x height units (the page's edges included).
inline std::vector<std::string> Straddling(const CDiagramModel& d, int width, int height)
{
    std::vector<std::string> out;
    for (const CItemBase* b : d.m_BlockList.m_List) {
        CRect all = b->PartsDrawn().Picture;
        for (const CRect& r : PartsOf(b))
            all = CRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                        std::max(all.bottom, r.bottom));
        const int column = b->m_nX / width, row = b->m_nY / height;
        const CRect page(column * width, row * height, (column + 1) * width, (row + 1) * height);
        if (all.left < page.left || all.top < page.top || all.right > page.right || all.bottom > page.bottom)
            out.push_back(Name(b->m_strName) + " covers " + std::to_string(all.left) + "," + std::to_string(all.top) +
                          " to " + std::to_string(all.right) + "," + std::to_string(all.bottom) + ", its page " +
                          std::to_string(page.left) + "," + std::to_string(page.top) + " to " +
                          std::to_string(page.right) + "," + std::to_string(page.bottom));
    }
    return out;
}

// What a block's drawing covers as a whole: its picture and texts.
inline CRect DrawingOf(const CItemBase* b)
{
    CRect all = b->PartsDrawn().Picture;
    for (const CRect& r : PartsOf(b))
        all = CRect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                    std::max(all.bottom, r.bottom));
    return all;
}

// Pairs of blocks whose drawings (picture or texts) meet or that share a
// place.
inline std::vector<std::string> Overlapping(const CDiagramModel& d)
{
    std::vector<std::string> out;
    const auto& blocks = d.m_BlockList.m_List;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t j = i + 1; j < blocks.size(); ++j) {
            const CRect a = DrawingOf(blocks[i]), b = DrawingOf(blocks[j]);
            const bool meet = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
            if (meet || (blocks[i]->m_nX == blocks[j]->m_nX && blocks[i]->m_nY == blocks[j]->m_nY))
                out.push_back(Name(blocks[i]->m_strName) + " and " + Name(blocks[j]->m_strName) + " at " +
                              std::to_string(blocks[i]->m_nX) + "," + std::to_string(blocks[i]->m_nY));
        }
    return out;
}

// Types below this end a loop (inputs, outputs, markers and the output
// functions): a loop is opened at the wire out of one of them.
constexpr int kFirstLoopingType = 16;

// Wires whose source does not stand left of the block it feeds, leaving out
// those that go on further in reading order (a page column further across,
// or lower in the same page column: where a group of blocks deeper or wider
// than a page goes on below), and the wires back that open loops: out of an
// output, a marker or another item that ends a loop. One line each: a wire
// out of a gate that runs back shows a loop opened at a forward wire.
inline std::vector<std::string> SourcesNotLeft(const CDiagramModel& d, int pageWidth)
{
    std::vector<std::string> out;
    for (const CWire& w : d.m_WireList.m_List) {
        const CItemBase* from = d.GetBlock(w.m_strSource);
        const CItemBase* to = d.GetBlock(w.m_strTarget);
        if (!from || !to || to->m_nX > from->m_nX || from->m_nType < kFirstLoopingType)
            continue;
        const int fromPage = from->m_nX / pageWidth, toPage = to->m_nX / pageWidth;
        if (toPage > fromPage || (toPage == fromPage && to->m_nY > from->m_nY))
            continue;
        out.push_back(Name(w.m_strSource) + " at " + std::to_string(from->m_nX) + "," + std::to_string(from->m_nY) +
                      " -> " + Name(w.m_strTarget) + " at " + std::to_string(to->m_nX) + "," +
                      std::to_string(to->m_nY));
    }
    return out;
}

// Wires whose source does not stand left of the block it feeds at all.
inline std::vector<std::string> SourcesRightOrLevel(const CDiagramModel& d)
{
    std::vector<std::string> out;
    for (const CWire& w : d.m_WireList.m_List) {
        const CItemBase* from = d.GetBlock(w.m_strSource);
        const CItemBase* to = d.GetBlock(w.m_strTarget);
        if (from && to && to->m_nX <= from->m_nX)
            out.push_back(Name(w.m_strSource) + " -> " + Name(w.m_strTarget));
    }
    return out;
}

// The smallest x of the blocks' places, taken per page column: how far the
// layout starts from its page's left edge.
inline int LeftmostOnItsPage(const CDiagramModel& d, int width)
{
    int least = width;
    for (const CItemBase* b : d.m_BlockList.m_List)
        least = std::min(least, int(b->m_nX % width));
    return least;
}

// The wire's path as drawn: its output pin, its bend points, its input pin.
inline std::deque<CPoint> PathOf(const CDiagramModel& d, const CWire& w)
{
    std::deque<CPoint> path;
    w.Path(d.m_PinList, path);
    return path;
}

// The segment from a to b (level or upright) runs into the rectangle; along
// its edge or ending on it is outside.
inline bool Into(CPoint a, CPoint b, const CRect& r)
{
    return std::min(a.x, b.x) < r.right && std::max(a.x, b.x) > r.left && std::min(a.y, b.y) < r.bottom &&
           std::max(a.y, b.y) > r.top;
}

// Wires that run through a block's picture or one of its texts.
inline std::vector<std::string> WiresThroughBlocks(const CDiagramModel& d)
{
    std::vector<std::string> out;
    for (const CWire& w : d.m_WireList.m_List) {
        const std::deque<CPoint> path = PathOf(d, w);
        for (const CItemBase* b : d.m_BlockList.m_List)
            for (const CRect& r : PartsOf(b))
                for (std::size_t i = 0; i + 1 < path.size(); ++i)
                    if (Into(path[i], path[i + 1], r)) {
                        out.push_back(Name(w.m_strSource) + " -> " + Name(w.m_strTarget) + " through " +
                                      Name(b->m_strName) + " at " + std::to_string(r.left) + "," +
                                      std::to_string(r.top) + " to " + std::to_string(r.right) + "," +
                                      std::to_string(r.bottom));
                        i = path.size();
                    }
    }
    return out;
}

// A path as its points, "x,y x,y ...".
inline std::string PathText(const std::deque<CPoint>& path)
{
    std::string out;
    for (const CPoint& p : path)
        out += (out.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
    return out;
}

// Two lines nearer than this read as one on the screen (diagram units, a
// pixel each at zoom 1).
constexpr int kReadAsOne = 5;

// Wires with a point off the grid of pages (across x down pages of width x
// height units).
inline std::vector<std::string> WiresOffThePages(const CDiagramModel& d, int width, int height, int across, int down)
{
    std::vector<std::string> out;
    for (const CWire& w : d.m_WireList.m_List)
        for (const CPoint& p : PathOf(d, w))
            if (p.x < 0 || p.y < 0 || p.x > across * width || p.y > down * height) {
                out.push_back(Name(w.m_strSource) + " -> " + Name(w.m_strTarget) + " at " + std::to_string(p.x) + "," +
                              std::to_string(p.y));
                break;
            }
    return out;
}

// Pairs of wires of different sources that look joined: they run along
// each other, on one line or on lines nearer than kReadAsOne, for more than
// a point, or one turns on the other or that near it.
inline std::vector<std::string> JoinedWires(const CDiagramModel& d)
{
    struct Piece {
        CPoint a, b;
    };
    auto pieces = [&d](const CWire& w) {
        const std::deque<CPoint> path = PathOf(d, w);
        std::vector<Piece> out;
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            if (path[i] != path[i + 1])
                out.push_back({path[i], path[i + 1]});
        return out;
    };
    auto on = [](CPoint p, const Piece& s) {
        return p.x > std::min(s.a.x, s.b.x) - kReadAsOne && p.x < std::max(s.a.x, s.b.x) + kReadAsOne &&
               p.y > std::min(s.a.y, s.b.y) - kReadAsOne && p.y < std::max(s.a.y, s.b.y) + kReadAsOne;
    };
    auto along = [](const Piece& s, const Piece& t) {
        if (s.a.x == s.b.x && t.a.x == t.b.x && std::abs(s.a.x - t.a.x) < kReadAsOne)
            return std::min(std::max(s.a.y, s.b.y), std::max(t.a.y, t.b.y)) >
                   std::max(std::min(s.a.y, s.b.y), std::min(t.a.y, t.b.y));
        if (s.a.y == s.b.y && t.a.y == t.b.y && std::abs(s.a.y - t.a.y) < kReadAsOne)
            return std::min(std::max(s.a.x, s.b.x), std::max(t.a.x, t.b.x)) >
                   std::max(std::min(s.a.x, s.b.x), std::min(t.a.x, t.b.x));
        return false;
    };
    // Where a path turns: between two pieces that are not in line.
    auto turns = [](const std::vector<Piece>& p) {
        std::vector<CPoint> out;
        for (std::size_t i = 0; i + 1 < p.size(); ++i)
            if ((p[i].a.x == p[i].b.x) != (p[i + 1].a.x == p[i + 1].b.x))
                out.push_back(p[i].b);
        return out;
    };
    std::vector<std::string> out;
    const auto& wires = d.m_WireList.m_List;
    for (std::size_t i = 0; i < wires.size(); ++i)
        for (std::size_t j = i + 1; j < wires.size(); ++j) {
            if (wires[i].m_nSourcePin == wires[j].m_nSourcePin)
                continue;
            const std::vector<Piece> p = pieces(wires[i]), q = pieces(wires[j]);
            bool joined = false;
            for (const Piece& s : p)
                for (const Piece& t : q)
                    joined = joined || along(s, t);
            for (const CPoint& c : turns(p))
                for (const Piece& t : q)
                    joined = joined || on(c, t);
            for (const CPoint& c : turns(q))
                for (const Piece& s : p)
                    joined = joined || on(c, s);
            if (joined)
                out.push_back(Name(wires[i].m_strSource) + " -> " + Name(wires[i].m_strTarget) + " " +
                              PathText(PathOf(d, wires[i])) + " and " + Name(wires[j].m_strSource) + " -> " +
                              Name(wires[j].m_strTarget) + " " + PathText(PathOf(d, wires[j])));
        }
    return out;
}

// The page a point lies on, counted in reading order (down each page column
// of `down` pages, then across), from 0.
inline int PageOf(CPoint p, int width, int height, int down)
{
    return (p.x / width) * down + p.y / height;
}

inline int PageOf(const CItemBase* b, int width, int height, int down)
{
    return PageOf(CPoint(b->m_nX, b->m_nY), width, height, down);
}

// The groups of blocks that wires join, each the indices of its blocks.
inline std::vector<std::vector<int>> Groups(const CDiagramModel& d)
{
    const int n = d.m_BlockList.GetCount();
    std::vector<int> group(std::size_t(n), -1);
    std::vector<std::vector<int>> next(static_cast<std::size_t>(n));
    for (const CWire& w : d.m_WireList.m_List) {
        const int a = d.FindBlock(w.m_strSource), b = d.FindBlock(w.m_strTarget);
        if (a >= 0 && b >= 0) {
            next[std::size_t(a)].push_back(b);
            next[std::size_t(b)].push_back(a);
        }
    }
    std::vector<std::vector<int>> out;
    for (int start = 0; start < n; ++start) {
        if (group[std::size_t(start)] >= 0)
            continue;
        std::vector<int> members, todo{start};
        group[std::size_t(start)] = int(out.size());
        while (!todo.empty()) {
            const int b = todo.back();
            todo.pop_back();
            members.push_back(b);
            for (int o : next[std::size_t(b)])
                if (group[std::size_t(o)] < 0) {
                    group[std::size_t(o)] = int(out.size());
                    todo.push_back(o);
                }
        }
        out.push_back(members);
    }
    return out;
}

// Pages left nearly empty: a page that holds blocks of a group while a
// later page holds more of them, where the group's drawings on it reach
// down less than a quarter of the page. One line each.
inline std::vector<std::string> PagesLeftNearlyEmpty(const CDiagramModel& d, int width, int height, int down)
{
    constexpr int kNearlyEmpty = 4;
    std::vector<std::string> out;
    for (const std::vector<int>& group : Groups(d)) {
        // Per page: the highest and lowest point of the group's drawings.
        std::vector<std::pair<int, int>> reach;
        for (int i : group) {
            const CItemBase* b = d.m_BlockList.GetAt(i);
            const std::size_t page = std::size_t(PageOf(b, width, height, down));
            if (reach.size() <= page)
                reach.resize(page + 1, {0, 0});
            const CRect all = DrawingOf(b);
            auto& r = reach[page];
            if (r.first == r.second)
                r = {int(all.top), int(all.bottom)};
            else
                r = {std::min(r.first, int(all.top)), std::max(r.second, int(all.bottom))};
        }
        for (std::size_t p = 0; p + 1 < reach.size(); ++p) {
            const int used = reach[p].second - reach[p].first;
            if (used > 0 && used * kNearlyEmpty < height)
                out.push_back("page " + std::to_string(p + 1) + " holds " + std::to_string(used) +
                              " units of the group of " + Name(d.m_BlockList.GetAt(group.front())->m_strName) +
                              ", its last page " + std::to_string(reach.size()));
        }
    }
    return out;
}

// Blocks far from their sources: none of its sources on its own page or
// the page next to it. Sources that have no inputs (inputs and the like,
// which a program shares among its parts) stand near one of the blocks
// they feed at most, and do not count.
inline std::vector<std::string> FarFromSources(const CDiagramModel& d, int width, int height, int down)
{
    std::set<std::string> fed;
    for (const CWire& w : d.m_WireList.m_List)
        fed.insert(Name(w.m_strTarget));
    std::vector<std::string> out;
    for (const CItemBase* b : d.m_BlockList.m_List) {
        const int page = PageOf(b, width, height, down);
        int nearest = -1;
        std::string sources;
        for (const CWire& w : d.m_WireList.m_List) {
            const CItemBase* from = w.m_strTarget == b->m_strName ? d.GetBlock(w.m_strSource) : nullptr;
            if (!from || !fed.count(Name(from->m_strName)))
                continue;
            const int distance = std::abs(page - PageOf(from, width, height, down));
            nearest = nearest < 0 ? distance : std::min(nearest, distance);
            sources += " " + Name(from->m_strName) + "@" + std::to_string(PageOf(from, width, height, down) + 1);
        }
        if (nearest > 1)
            out.push_back(Name(b->m_strName) + " on page " + std::to_string(page + 1) + ", its sources" + sources);
    }
    return out;
}

} // namespace layoutcheck

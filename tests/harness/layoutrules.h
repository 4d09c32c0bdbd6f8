// What a laid-out diagram must be, checked against the pages and against
// what the blocks' drawings cover: every block's picture and texts inside
// one page, the leftmost column at the page's left, every wire on the pages,
// none running through a block's picture or one of its texts, no two wires
// of different sources looking joined, the pages used, loops opened at the
// wire back and blocks near their sources; every wire left to right but
// those that open loops, a group that fits a page on one page, no blank page
// between pages that print, every free text label kept, on a page of the grid,
// clear of the blocks and wires and near the block it stood by; and the
// figures a layout is compared by: the wires back, the crossings and the
// page columns holding blocks on fewer than half their pages. Each
// check gives what breaks it, one line each, so a failure names the blocks
// and wires. The layout tests, the layout fuzz target and the layout
// benchmark all check with these. The blocks' texts are those of their last
// screen drawing: draw the diagram at zoom 1 before checking.
#pragma once
#include "fbd/model/diagrammodel.h"

#include <algorithm>
#include <climits>
#include <map>
#include <cstdlib>
#include <deque>
#include <set>
#include <string>
#include <utility>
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

// Pages left nearly empty: a page row that holds blocks of a group while a
// page row below it holds more of them, where the group's drawings on it
// (across its page columns) reach down less than a quarter of the page.
// One line each.
inline std::vector<std::string> PagesLeftNearlyEmpty(const CDiagramModel& d, int width, int height, int down)
{
    constexpr int kNearlyEmpty = 4;
    std::vector<std::string> out;
    for (const std::vector<int>& group : Groups(d)) {
        // Per page: the highest and lowest point of the group's drawings.
        std::vector<std::pair<int, int>> reach;
        for (int i : group) {
            const CItemBase* b = d.m_BlockList.GetAt(i);
            const std::size_t page = std::size_t(PageOf(b, width, height, down) % down);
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
                out.push_back("page row " + std::to_string(p + 1) + " holds " + std::to_string(used) +
                              " units of the group of " + Name(d.m_BlockList.GetAt(group.front())->m_strName) +
                              ", its last page row " + std::to_string(reach.size()));
        }
    }
    return out;
}

// Blocks far from their sources: none of its sources on its own page or a
// page next to it in the grid (beside, above, below or corner to corner; a
// source in the last page column a layout may take next to the first page
// of its row and of the row below, where a group folds). Sources that have
// no inputs (inputs and the like, which a program shares among its parts)
// stand near one of the blocks they feed at most, and do not count; nor do
// the wires back that open loops, which run along their loop.
// The most page columns a layout may take: a group goes on into the next
// page column and folds onto the next page row only where they run out.
constexpr int kMostPagesAcross = 8;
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
            if (!from || !fed.count(Name(from->m_strName)) || from->m_nX >= b->m_nX)
                continue;
            const int columns = from->m_nX / width - b->m_nX / width, rows = b->m_nY / height - from->m_nY / height;
            const bool folds =
                from->m_nX / width == kMostPagesAcross - 1 && b->m_nX / width == 0 && rows >= 0 && rows <= 1;
            const int distance = folds ? 1 : std::max(std::abs(columns), std::abs(rows));
            nearest = nearest < 0 ? distance : std::min(nearest, distance);
            sources += " " + Name(from->m_strName) + "@" + std::to_string(PageOf(from, width, height, down) + 1);
        }
        if (nearest > 1)
            out.push_back(Name(b->m_strName) + " on page " + std::to_string(page + 1) + ", its sources" + sources);
    }
    return out;
}

// ---- The grid, the wires back, the groups, the pages, the labels

// The grid of pages a layout took: a page's size, the pages across and down.
struct Grid {
    int width = 0;
    int height = 0;
    int across = 1;
    int down = 1;
};

inline int PageColumn(const CItemBase* b, const Grid& g)
{
    return b->m_nX / g.width;
}

inline int PageRow(const CItemBase* b, const Grid& g)
{
    return b->m_nY / g.height;
}

inline std::string At(const CItemBase* b)
{
    return Name(b->m_strName) + " at " + std::to_string(b->m_nX) + "," + std::to_string(b->m_nY);
}

// Each wire's source and target block (-1 where a wire names no block), in
// the order of the diagram's wires.
inline std::vector<std::pair<int, int>> Feeds(const CDiagramModel& d)
{
    std::vector<std::pair<int, int>> out;
    for (const CWire& w : d.m_WireList.m_List)
        out.emplace_back(d.FindBlock(w.m_strSource), d.FindBlock(w.m_strTarget));
    return out;
}

// Per wire: whether it lies on a loop, its target feeding its source back
// along other wires.
inline std::vector<char> OnLoops(const CDiagramModel& d)
{
    const std::vector<std::pair<int, int>> feeds = Feeds(d);
    const std::size_t n = std::size_t(d.m_BlockList.GetCount());
    std::vector<std::vector<int>> next(n);
    for (const auto& [from, to] : feeds)
        if (from >= 0 && to >= 0)
            next[std::size_t(from)].push_back(to);
    // What each block reaches, worked out once per block asked about.
    std::map<int, std::vector<char>> reached;
    auto reaches = [&](int start) -> const std::vector<char>& {
        auto it = reached.find(start);
        if (it != reached.end())
            return it->second;
        std::vector<char> seen(n, 0);
        std::vector<int> todo{start};
        seen[std::size_t(start)] = 1;
        while (!todo.empty()) {
            const int b = todo.back();
            todo.pop_back();
            for (int o : next[std::size_t(b)])
                if (!seen[std::size_t(o)]) {
                    seen[std::size_t(o)] = 1;
                    todo.push_back(o);
                }
        }
        return reached.emplace(start, std::move(seen)).first->second;
    };
    std::vector<char> out;
    for (const auto& [from, to] : feeds)
        out.push_back(from >= 0 && to >= 0 && reaches(to)[std::size_t(from)]);
    return out;
}

// Whether a wire runs from left to right: its target right of its source,
// or, where a group folds (the layout takes every page column it may), its
// target further down, in a band below its source's.
inline bool RunsRight(const CItemBase* from, const CItemBase* to, const Grid& g)
{
    if (to->m_nX > from->m_nX)
        return true;
    return g.across == kMostPagesAcross && to->m_nY > from->m_nY;
}

// Wires that do not run from left to right although they lie on no loop:
// only a wire that opens a loop may go back.
inline std::vector<std::string> WiresBackOutsideLoops(const CDiagramModel& d, const Grid& g)
{
    const std::vector<char> onLoop = OnLoops(d);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < d.m_WireList.m_List.size(); ++i) {
        const CWire& w = d.m_WireList.m_List[i];
        const CItemBase* from = d.GetBlock(w.m_strSource);
        const CItemBase* to = d.GetBlock(w.m_strTarget);
        if (from && to && !onLoop[i] && !RunsRight(from, to, g))
            out.push_back(At(from) + " -> " + At(to) + " goes back on no loop");
    }
    return out;
}

// How many wires do not run from left to right: the wires that open loops
// in a layout that keeps the rule above.
inline int WiresBack(const CDiagramModel& d, const Grid& g)
{
    int back = 0;
    for (const CWire& w : d.m_WireList.m_List) {
        const CItemBase* from = d.GetBlock(w.m_strSource);
        const CItemBase* to = d.GetBlock(w.m_strTarget);
        back += from && to && !RunsRight(from, to, g);
    }
    return back;
}

// Blocks whose point lies off the grid's pages.
inline std::vector<std::string> BlocksOffTheGrid(const CDiagramModel& d, const Grid& g)
{
    std::vector<std::string> out;
    for (const CItemBase* b : d.m_BlockList.m_List)
        if (b->m_nX < 0 || b->m_nY < 0 || PageColumn(b, g) >= g.across || PageRow(b, g) >= g.down)
            out.push_back(At(b) + " off the grid of " + std::to_string(g.across) + " x " + std::to_string(g.down) +
                          " pages");
    return out;
}

// The room a page's columns take: its width less the margins, shared by
// eight columns; the room a page keeps free above and below its drawings,
// between two drawings one above the other, and beside a drawing for the
// wires of its channel (diagram units). A measure of what surely fits a
// page, not the layout's own.
constexpr int kColumnsAPage = 8;
constexpr int kPageMargins = 60;
constexpr int kPageEnds = 44;
constexpr int kDrawingGap = 20;
constexpr int kChannelRoom = 36;

// Whether the group surely fits one page: laid out in columns by the
// longest run of wires into each block (each loop opened where the layout
// opened it: at the wires on loops that run back; how many it opens is
// measured against dot's), its
// columns, each as many plain steps wide as its widest drawing and the room
// of a channel take, fill no more than a page's columns; its tallest
// column, a gap under each drawing and a row for each wire that passes it,
// no more than a page's height; and its drawings with their room no more
// than half the page.
inline bool SurelyFitsOnePage(const CDiagramModel& d, const std::vector<int>& group, const Grid& g)
{
    const std::vector<std::pair<int, int>> feeds = Feeds(d);
    const std::vector<char> onLoop = OnLoops(d);
    std::vector<char> opened(feeds.size(), 0);
    for (std::size_t i = 0; i < feeds.size(); ++i)
        opened[i] =
            onLoop[i] && !RunsRight(d.m_BlockList.GetAt(feeds[i].first), d.m_BlockList.GetAt(feeds[i].second), g);
    std::map<int, int> layer;
    for (int b : group)
        layer[b] = 0;
    // Longest runs: relax the wires off loops as often as there are blocks.
    for (std::size_t round = 0; round < group.size(); ++round) {
        bool changed = false;
        for (std::size_t i = 0; i < feeds.size(); ++i) {
            const auto [from, to] = feeds[i];
            if (opened[i] || !layer.count(from) || !layer.count(to) || layer[to] > layer[from])
                continue;
            layer[to] = layer[from] + 1;
            changed = true;
        }
        if (!changed)
            break;
    }
    const int step = (g.width - kPageMargins) / kColumnsAPage;
    const int usableHeight = g.height - kPageEnds;
    // Per column: how far its drawings reach left and right of its blocks'
    // points (a comment may stand out left of a block's picture).
    std::map<int, int> leftmost, rightmost, tall;
    long long area = 0;
    for (int b : group) {
        const CItemBase* block = d.m_BlockList.GetAt(b);
        const CRect r = DrawingOf(block);
        const int l = layer[b];
        int& left = leftmost.try_emplace(l, INT_MAX).first->second;
        left = std::min(left, int(r.left - block->m_nX));
        int& right = rightmost.try_emplace(l, INT_MIN).first->second;
        right = std::max(right, int(r.right - block->m_nX));
        tall[l] += int(r.Height()) + kDrawingGap;
        area += (long long)(r.Width() + kChannelRoom) * (r.Height() + kDrawingGap);
    }
    // A wire forward passes the columns between its ends; a wire back runs
    // from the right of its source to the left of its target, so it passes
    // their columns too.
    for (std::size_t i = 0; i < feeds.size(); ++i) {
        const auto [from, to] = feeds[i];
        if (!layer.count(from) || !layer.count(to))
            continue;
        const bool back = layer[to] <= layer[from];
        const int first = back ? layer[to] : layer[from] + 1;
        const int last = back ? layer[from] : layer[to] - 1;
        for (int l = first; l <= last; ++l)
            tall[l] += kDrawingGap;
    }
    // Each column whole steps after the one before, as many as the reach of
    // the drawings either side of a channel and its room take; the last
    // column as many as its drawings and a channel's room take.
    int columns = 0;
    for (auto it = rightmost.begin(); it != rightmost.end(); ++it) {
        const auto next = std::next(it);
        const int need = next == rightmost.end() ? it->second - leftmost[it->first] + kChannelRoom
                                                 : it->second + kChannelRoom - leftmost[next->first];
        columns += std::max(1, (need + step - 1) / step);
    }
    int tallest = 0;
    for (const auto& [l, h] : tall)
        tallest = std::max(tallest, h);
    return columns <= kColumnsAPage && tallest <= usableHeight &&
           2 * area <= (long long)(g.width - kPageMargins) * usableHeight;
}

// Groups that surely fit one page yet stand on more than one.
inline std::vector<std::string> GroupsCut(const CDiagramModel& d, const Grid& g)
{
    std::vector<std::string> out;
    for (const std::vector<int>& group : Groups(d)) {
        std::set<std::pair<int, int>> pages;
        for (int b : group)
            pages.insert({PageColumn(d.m_BlockList.GetAt(b), g), PageRow(d.m_BlockList.GetAt(b), g)});
        if (pages.size() > 1 && SurelyFitsOnePage(d, group, g))
            out.push_back("the group of " + Name(d.m_BlockList.GetAt(group.front())->m_strName) + " (" +
                          std::to_string(group.size()) + " blocks) fits a page and stands on " +
                          std::to_string(pages.size()));
    }
    return out;
}

// Which of the grid's pages hold a block, by page column and page row.
inline std::vector<std::vector<char>> PagesUsed(const CDiagramModel& d, const Grid& g)
{
    std::vector<std::vector<char>> used(std::size_t(std::max(g.across, 0)),
                                        std::vector<char>(std::size_t(std::max(g.down, 0)), 0));
    for (const CItemBase* b : d.m_BlockList.m_List) {
        const int c = PageColumn(b, g), r = PageRow(b, g);
        if (b->m_nX >= 0 && b->m_nY >= 0 && c < g.across && r < g.down)
            used[std::size_t(c)][std::size_t(r)] = 1;
    }
    return used;
}

// Where the grid has several page columns, each column that holds blocks
// on fewer than half its pages: the grid is as small as the groups allow.
inline std::vector<std::string> ThinPageColumns(const CDiagramModel& d, const Grid& g)
{
    const std::vector<std::vector<char>> used = PagesUsed(d, g);
    std::vector<std::string> out;
    for (int c = 0; c < g.across && g.across > 1; ++c) {
        int pages = 0;
        for (int r = 0; r < g.down; ++r)
            pages += used[std::size_t(c)][std::size_t(r)];
        if (pages > 0 && 2 * pages < g.down)
            out.push_back("page column " + std::to_string(c + 1) + " holds blocks on " + std::to_string(pages) +
                          " of its " + std::to_string(g.down) + " pages");
    }
    return out;
}

// Which of the grid's pages hold a block or a free text label's start (a
// grid too full for a label grows by a page row that holds the label).
inline std::vector<std::vector<char>> PagesHolding(const CDiagramModel& d, const Grid& g)
{
    std::vector<std::vector<char>> used = PagesUsed(d, g);
    for (const CTextLabel& l : d.m_LabelList.m_List) {
        const CRect box = l.Box();
        const int c = box.left >= 0 ? int(box.left) / g.width : -1, r = box.top >= 0 ? int(box.top) / g.height : -1;
        if (c >= 0 && r >= 0 && c < g.across && r < g.down)
            used[std::size_t(c)][std::size_t(r)] = 1;
    }
    return used;
}

// Which of the grid's pages print something of the blocks: a block, or a
// stretch of a wire running through (a sheet that carries wires on between
// blocks of other pages is not blank).
inline std::vector<std::vector<char>> PagesPrinting(const CDiagramModel& d, const Grid& g)
{
    std::vector<std::vector<char>> used = PagesUsed(d, g);
    // The pages a stretch from lo to hi reaches; one ending on a page's
    // edge does not reach the page beyond.
    const auto pages = [](int lo, int hi, int size) { return std::make_pair(lo / size, std::max(lo, hi - 1) / size); };
    for (const CWire& w : d.m_WireList.m_List) {
        const std::deque<CPoint> path = PathOf(d, w);
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const CPoint a = path[i], b = path[i + 1];
            if (std::min({a.x, a.y, b.x, b.y}) < 0)
                continue;
            const auto [c0, c1] = pages(std::min(a.x, b.x), std::max(a.x, b.x), g.width);
            const auto [r0, r1] = pages(std::min(a.y, b.y), std::max(a.y, b.y), g.height);
            for (int c = c0; c <= c1 && c < g.across; ++c)
                for (int r = r0; r <= r1 && r < g.down; ++r)
                    used[std::size_t(c)][std::size_t(r)] = 1;
        }
    }
    return used;
}

// Each page that prints nothing with pages that do on both sides of it in
// its page row or column.
inline std::vector<std::string> PagesEmptyBetween(const CDiagramModel& d, const Grid& g)
{
    const std::vector<std::vector<char>> used = PagesPrinting(d, g);
    auto page = [](int c, int r) { return "page " + std::to_string(c + 1) + "," + std::to_string(r + 1); };
    std::vector<std::string> out;
    for (int c = 0; c < g.across; ++c)
        for (int r = 0; r < g.down; ++r) {
            if (used[std::size_t(c)][std::size_t(r)])
                continue;
            bool above = false, below = false, left = false, right = false;
            for (int o = 0; o < g.down; ++o)
                (o < r ? above : below) |= o != r && used[std::size_t(c)][std::size_t(o)];
            for (int o = 0; o < g.across; ++o)
                (o < c ? left : right) |= o != c && used[std::size_t(o)][std::size_t(r)];
            if ((above && below) || (left && right))
                out.push_back(page(c, r) + " is empty between used pages");
        }
    return out;
}

// The grid's pages used: a page row or column of the grid that holds no
// block nor label (the grid larger than its blocks and labels need) and an
// empty page between used ones in its page row or column
// (PagesEmptyBetween).
inline std::vector<std::string> EmptyPages(const CDiagramModel& d, const Grid& g)
{
    const std::vector<std::vector<char>> used = PagesHolding(d, g);
    std::vector<std::string> out;
    for (int c = 0; c < g.across; ++c) {
        int pages = 0;
        for (int r = 0; r < g.down; ++r)
            pages += used[std::size_t(c)][std::size_t(r)];
        if (pages == 0)
            out.push_back("page column " + std::to_string(c + 1) + " holds no block nor label");
    }
    for (int r = 0; r < g.down; ++r) {
        bool any = false;
        for (int c = 0; c < g.across; ++c)
            any = any || used[std::size_t(c)][std::size_t(r)];
        if (!any)
            out.push_back("page row " + std::to_string(r + 1) + " holds no block nor label");
    }
    for (const std::string& s : PagesEmptyBetween(d, g))
        out.push_back(s);
    return out;
}

// Where a free text label stood before a layout: its text, the blocks it
// stood by then (those whose drawings lay within kLabelReach of it; none
// where it stood further from every block, or the diagram had none) and how
// far it stood from the nearest block's drawing.
struct LabelPlace {
    std::string text;
    std::vector<std::string> stoodBy;
    int gap = 0;
};

// How far a label may stand from the blocks it stood by (diagram units):
// about two columns.
constexpr int kLabelReach = 256;

// How far apart two rectangles are: the larger of the gaps across and down
// (0 where they meet).
inline int Gap(const CRect& a, const CRect& b)
{
    const int dx = std::max({0, int(a.left - b.right), int(b.left - a.right)});
    const int dy = std::max({0, int(a.top - b.bottom), int(b.top - a.bottom)});
    return std::max(dx, dy);
}

// Every label's text and the blocks it stood by, taken before a layout from
// the blocks' drawings as last drawn (measured: drawn once since their last
// change).
inline std::vector<LabelPlace> LabelsBefore(const CDiagramModel& d)
{
    std::vector<LabelPlace> out;
    for (const CTextLabel& l : d.m_LabelList.m_List) {
        LabelPlace p{Name(l.m_strText), {}, -1};
        for (const CItemBase* b : d.m_BlockList.m_List) {
            const int gap = Gap(DrawingOf(b), l.Box());
            if (gap <= kLabelReach)
                p.stoodBy.push_back(Name(b->m_strName));
            if (p.gap < 0 || gap < p.gap)
                p.gap = gap;
        }
        out.push_back(p);
    }
    return out;
}

// The labels after a layout, against where they stood before it: none
// lost, each on one page of the grid, clear of every block's drawing, of
// every wire and of the other labels, and near one of the blocks it stood
// by.
inline std::string LabelName(const CTextLabel& l)
{
    const CRect box = l.Box();
    return "label \"" + Name(l.m_strText) + "\" at " + std::to_string(box.left) + "," + std::to_string(box.top) +
           " to " + std::to_string(box.right) + "," + std::to_string(box.bottom);
}

// Whether a box of `size` had room within `reach` of the drawing `by`: on
// one page of the grid, kLabelMargin inside its edges, a unit clear of every
// block's drawing, every wire and every label but label `self`; every place
// tried, kRoomStep apart.
constexpr int kLabelMargin = 8;
constexpr int kRoomStep = 4;
inline bool RoomForLabel(const CDiagramModel& d, const Grid& g, std::size_t self, CSize size, const CRect& by,
                         int reach)
{
    std::vector<CRect> taken;
    auto take = [&](CRect r) {
        r.InflateRect(1, 1);
        taken.push_back(r);
    };
    for (const CItemBase* b : d.m_BlockList.m_List)
        take(DrawingOf(b));
    for (const CWire& w : d.m_WireList.m_List) {
        const std::deque<CPoint> path = PathOf(d, w);
        for (std::size_t k = 0; k + 1 < path.size(); ++k)
            take(CRect(std::min(path[k].x, path[k + 1].x), std::min(path[k].y, path[k + 1].y),
                       std::max(path[k].x, path[k + 1].x) + 1, std::max(path[k].y, path[k + 1].y) + 1));
    }
    for (std::size_t i = 0; i < d.m_LabelList.m_List.size(); ++i)
        if (i != self)
            take(d.m_LabelList.m_List[i].Box());
    auto meet = [](const CRect& a, const CRect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    const int left = std::max(0, int(by.left) - reach - int(size.cx)) / kRoomStep * kRoomStep;
    const int top = std::max(0, int(by.top) - reach - int(size.cy)) / kRoomStep * kRoomStep;
    for (int y = top; y <= by.bottom + reach; y += kRoomStep)
        for (int x = left; x <= by.right + reach; x += kRoomStep) {
            const CRect box(x, y, x + size.cx, y + size.cy);
            const int c = x / g.width, r = y / g.height;
            if (Gap(box, by) > reach || c >= g.across || r >= g.down || x < c * g.width + kLabelMargin ||
                box.right > (c + 1) * g.width - kLabelMargin || y < r * g.height + kLabelMargin ||
                box.bottom > (r + 1) * g.height - kLabelMargin)
                continue;
            if (std::none_of(taken.begin(), taken.end(), [&](const CRect& t) { return meet(t, box); }))
                return true;
        }
    return false;
}

// Labels away from the blocks they stood by: further than kLabelReach from
// every one of them where one of them had room for the label within that
// reach (where none had, the label stands as near as the room around them
// allows). A label that stood by no block (a title or a note further than
// kLabelReach from every block) stays by the diagram: no further from the
// nearest block than kLabelReach or than it stood before, whichever is
// further; which block that is may change, as blocks about as far from it
// may be laid out anywhere. A diagram without blocks asks nothing.
inline std::vector<std::string> LabelsAwayFromTheirBlocks(const CDiagramModel& d, const Grid& g,
                                                          const std::vector<LabelPlace>& before)
{
    std::vector<std::string> out;
    const auto& labels = d.m_LabelList.m_List;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const CTextLabel& l = labels[i];
        // A layout keeps the labels in their order: the label's own place
        // before is the one at its index.
        if (i >= before.size() || before[i].text != Name(l.m_strText) || before[i].gap < 0)
            continue;
        const LabelPlace& p = before[i];
        int nearest = -1;
        std::string by;
        std::vector<CRect> stoodBy;
        for (const CItemBase* b : d.m_BlockList.m_List) {
            const bool stood = p.stoodBy.empty() ||
                               std::find(p.stoodBy.begin(), p.stoodBy.end(), Name(b->m_strName)) != p.stoodBy.end();
            if (stood)
                stoodBy.push_back(DrawingOf(b));
            if (stood && (nearest < 0 || Gap(DrawingOf(b), l.Box()) < nearest))
                nearest = Gap(DrawingOf(b), l.Box()), by = At(b);
        }
        const int allowed = p.stoodBy.empty() ? std::max(kLabelReach, p.gap) : kLabelReach;
        if (nearest > allowed && std::any_of(stoodBy.begin(), stoodBy.end(), [&](const CRect& drawing) {
                return RoomForLabel(d, g, i, l.Box().Size(), drawing, allowed);
            }))
            out.push_back(
                LabelName(l) + " " + std::to_string(nearest) + " units from the nearest block " +
                (p.stoodBy.empty() ? "(it stood by none, " + std::to_string(p.gap) + " units away)" : "it stood by") +
                ", " + by + ", with room nearer");
    }
    return out;
}

inline std::vector<std::string> LabelFaults(const CDiagramModel& d, const Grid& g,
                                            const std::vector<LabelPlace>& before)
{
    std::vector<std::string> out;
    std::multiset<std::string> texts;
    for (const CTextLabel& l : d.m_LabelList.m_List)
        texts.insert(Name(l.m_strText));
    for (const LabelPlace& p : before) {
        const auto it = texts.find(p.text);
        if (it == texts.end())
            out.push_back("label \"" + p.text + "\" lost");
        else
            texts.erase(it);
    }
    for (const std::string& t : texts)
        out.push_back("label \"" + t + "\" not there before");
    const auto& labels = d.m_LabelList.m_List;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const CTextLabel& l = labels[i];
        const CRect box = l.Box();
        const std::string name = LabelName(l);
        const int c = box.left >= 0 ? int(box.left) / g.width : -1, r = box.top >= 0 ? int(box.top) / g.height : -1;
        if (c < 0 || r < 0 || c >= g.across || r >= g.down)
            out.push_back(name + " off the grid of " + std::to_string(g.across) + " x " + std::to_string(g.down) +
                          " pages");
        // A label wider (taller) than a page runs on over the pages right of
        // (below) it, each printing its part.
        else if ((box.right > (c + 1) * g.width && box.Width() <= g.width) ||
                 (box.bottom > (r + 1) * g.height && box.Height() <= g.height))
            out.push_back(name + " across a page's edge");
        for (const CItemBase* b : d.m_BlockList.m_List)
            for (const CRect& part : PartsOf(b))
                if (Into(part.TopLeft(), part.BottomRight(), box)) {
                    out.push_back(name + " under " + Name(b->m_strName));
                    break;
                }
        for (const CWire& w : d.m_WireList.m_List) {
            const std::deque<CPoint> path = PathOf(d, w);
            for (std::size_t k = 0; k + 1 < path.size(); ++k)
                if (Into(path[k], path[k + 1], box)) {
                    out.push_back(name + " crossed by " + Name(w.m_strSource) + " -> " + Name(w.m_strTarget));
                    break;
                }
        }
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (Into(labels[j].Box().TopLeft(), labels[j].Box().BottomRight(), box))
                out.push_back(name + " under label \"" + Name(labels[j].m_strText) + "\"");
    }
    for (const std::string& s : LabelsAwayFromTheirBlocks(d, g, before))
        out.push_back(s);
    return out;
}

// ---- Crossings

// Where wires cross: a level piece of one through an upright piece of the
// other, both passing the point (not a turn or an end there). `sameSource`:
// the wires of one output among themselves, else those of different
// outputs. One line a crossing of two outputs' wires (or of two wires of
// one output), however many of their pieces meet at that point.
inline std::vector<std::string> CrossingPlaces(const CDiagramModel& d, bool sameSource = false)
{
    struct Piece {
        CPoint a, b;
        int source;
        const CWire* wire;
    };
    std::vector<Piece> level, upright;
    for (const CWire& w : d.m_WireList.m_List) {
        const std::deque<CPoint> path = PathOf(d, w);
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const CPoint a = path[i], b = path[i + 1];
            if (a.y == b.y && a.x != b.x)
                level.push_back({CPoint(std::min(a.x, b.x), a.y), CPoint(std::max(a.x, b.x), a.y), w.m_nSourcePin, &w});
            else if (a.x == b.x && a.y != b.y)
                upright.push_back(
                    {CPoint(a.x, std::min(a.y, b.y)), CPoint(a.x, std::max(a.y, b.y)), w.m_nSourcePin, &w});
        }
    }
    auto name = [](const CWire* w) { return Name(w->m_strSource) + " -> " + Name(w->m_strTarget); };
    std::map<std::pair<std::pair<int, int>, std::pair<int, int>>, std::string> points;
    for (const Piece& h : level)
        for (const Piece& v : upright)
            if ((h.source == v.source) == sameSource && h.wire != v.wire && v.a.x > h.a.x && v.a.x < h.b.x &&
                h.a.y > v.a.y && h.a.y < v.b.y)
                points.emplace(std::pair{std::pair{std::min(h.source, v.source), std::max(h.source, v.source)},
                                         std::pair{int(v.a.x), int(h.a.y)}},
                               name(h.wire) + " crosses " + name(v.wire) + " at " + std::to_string(v.a.x) + "," +
                                   std::to_string(h.a.y));
    std::vector<std::string> out;
    for (const auto& [at, text] : points)
        out.push_back(text);
    return out;
}

inline int Crossings(const CDiagramModel& d, bool sameSource = false)
{
    return int(CrossingPlaces(d, sameSource).size());
}

// ---- Every rule at once

// Every rule a layout must keep, each fault prefixed by its rule: what the
// layout tests and the layout fuzz target ask of every layout. The rules
// the layout does not keep yet are measured apart as figures (Measure).
inline std::vector<std::string> Faults(const CDiagramModel& d, const Grid& g, const std::vector<LabelPlace>& before)
{
    std::vector<std::string> out;
    auto add = [&out](const char* rule, const std::vector<std::string>& faults) {
        for (const std::string& f : faults)
            out.push_back(std::string(rule) + ": " + f);
    };
    add("blocks meet", Overlapping(d));
    add("block across a page's edge", Straddling(d, g.width, g.height));
    add("block off the grid", BlocksOffTheGrid(d, g));
    add("wire through a block", WiresThroughBlocks(d));
    add("wires joined", JoinedWires(d));
    add("wire off the pages", WiresOffThePages(d, g.width, g.height, g.across, g.down));
    add("wire back", WiresBackOutsideLoops(d, g));
    add("group cut", GroupsCut(d, g));
    add("pages", EmptyPages(d, g));
    add("page column", ThinPageColumns(d, g));
    add("label", LabelFaults(d, g, before));
    return out;
}

// The figures a layout is compared by: the pages, the wires back, the
// crossings of wires of different outputs and of one output, the page
// columns that hold blocks on fewer than half their pages.
struct Figures {
    int pages = 0;
    int back = 0;
    int crossings = 0;
    int sameSourceCrossings = 0;
    int thinColumns = 0;
};

inline Figures Measure(const CDiagramModel& d, const Grid& g)
{
    return {g.across * g.down, WiresBack(d, g), Crossings(d), Crossings(d, true), int(ThinPageColumns(d, g).size())};
}

} // namespace layoutcheck

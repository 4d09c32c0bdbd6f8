// The wires of a laid-out diagram routed clear. Every wire is led from its
// output to its input through its four bend points: level out of the output,
// up or down an upright, level again, up or down a second upright, and level
// into the input (the second upright and the middle run may be left out).
// No stretch runs through a block's picture or one of its texts, none along
// a page's edge where the printed margins would hide it, and no stretch or
// bend of a wire comes nearer than a line's width to a wire of another
// source: such wires would read as one. Wires of one source may share their
// lines, branching off each other, but do not cross each other: where a wire
// would cross one of its own output's wires routed before it, it takes a
// longer route that does not, and crosses only when there is none. Where
// wires of one output still cross, all wires are routed again with those of
// that output taken furthest first, so that the far ones take the uprights
// nearest their output and the near ones branch off them. Where a wire finds
// no route clear of the other outputs' wires, or crosses a wire of its own
// (those routed before it took its way), all are routed again with it first.
//
// The routes are searched on a grid: the uprights and level runs stand on
// lanes a few units apart, and on the lines of the pins. Each wire takes the
// shortest clear route with the fewest turns that the wires routed before it
// leave free: straight where its ends are level, else through one upright,
// else through two uprights and a level run between them, nearest its ends
// first; a route through two uprights across wires of other outputs gives
// way to one up to kCrossCost longer that crosses none, through the uprights
// nearest its ends. Every output and every input keeps the first lanes of its
// row beside it, so that no other wire turns where it must leave or enter.
// The wires are taken in order: level ones first, then the short ones, each
// channel's from the top, so that their uprights fill the channel from its
// left; a wire whose output's row meets the row where another output's wire
// enters its input across the channel goes before that one, and takes the
// lanes nearer its output. A wire without a clear route takes one that crosses no block (the
// same way: across its own output's wires last), else keeps its own.
#include "fbd/model/diagrammodel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// The step between two lanes (diagram units).
constexpr int kLaneStep = CDiagramModel::kWireLaneStep;
// Two lines nearer than this read as one on the screen (diagram units).
constexpr int kApart = 5;
// The room a wire keeps from a block's picture and from a text.
constexpr int kPictureClearance = 2;
constexpr int kTextClearance = 3;
// Uprights and level runs keep this far from the pages' edges, where the
// printed page's margins would hide them (diagram units).
constexpr int kPageEdgeRoom = CDiagramModel::kWirePageEdgeRoom;
// What a turn costs against the length when routes compare.
constexpr int kTurnCost = 20;
// The uprights beside each end a route through two of them tries.
constexpr int kMostUprights = 80;
// How far the lanes an output or input keeps for itself reach from it.
constexpr int kExit = 2 * kLaneStep;
// How far apart an output and an input may stand for the order of their
// wires to matter (diagram units): across one channel.
constexpr int kAcross = 300;
// How many middle runs out of one upright a route tries past those across
// a wire of its own output.
constexpr int kMostAcrossOwn = 4;
// How many times the wires are routed over again in another order.
constexpr int kMostRoutings = 3;
// What crossing a wire of another output costs a route through two uprights
// against its length (diagram units): a route round the blocks of one step
// beats one across the wires between them.
constexpr int kCrossCost = 250;
// The uprights beside each end tried on the rows past the first route found.
constexpr std::size_t kUprightsPastFound = 2;

// What a cell of the grid lets through.
enum : std::uint8_t {
    kNoRun = 1,     // inside a drawing: nothing passes
    kNoUpright = 2, // beside an upright page edge
    kNoLevel = 4,   // beside a level page edge
    kPin = 8,       // a pin: only a level run out of it passes
};

// No net uses a cell, or nets of two or more.
constexpr std::int16_t kNoNet = -1;
constexpr std::int16_t kManyNets = -2;

// The nets that use a cell: a level run through it, an upright through it,
// a bend or a pin at it (kNoNet: none). And, kept up to date as the nets
// are marked, the nets whose marks near the cell bar another net from it:
// for a level run, their ends near it and their level runs beside it in its
// column; for an upright, their ends near it and their uprights beside it in
// its row; for a bend, any of their marks near it (kManyNets: two or more,
// which bars every net).
struct Cell {
    std::int16_t level = kNoNet;
    std::int16_t upright = kNoNet;
    std::int16_t end = kNoNet;
    std::int16_t nearForLevel = kNoNet;
    std::int16_t nearForUpright = kNoNet;
    std::int16_t nearForBend = kNoNet;
    std::uint8_t shut = 0;
};

// The nets of `nets` and `net` together.
std::int16_t Joined(std::int16_t nets, std::int16_t net)
{
    if (net < 0 || nets == net)
        return nets;
    return nets == kNoNet ? net : kManyNets;
}

// Whether the nets bar `net`: one of them is another net.
bool Bars(std::int16_t nets, int net)
{
    return nets != kNoNet && nets != net;
}

// The lines of a grid along one axis: the lanes and the pins' lines, sorted,
// and for each the lines nearer to it than kApart.
class CAxis {
public:
    CAxis(int from, int to, std::vector<int> extra)
    {
        for (int v = (from / kLaneStep) * kLaneStep; v <= to; v += kLaneStep)
            extra.push_back(v);
        std::sort(extra.begin(), extra.end());
        extra.erase(std::unique(extra.begin(), extra.end()), extra.end());
        m_at = std::move(extra);
        m_nearLo.resize(m_at.size());
        m_nearHi.resize(m_at.size());
        std::size_t lo = 0, hi = 0;
        for (std::size_t i = 0; i < m_at.size(); ++i) {
            while (m_at[i] - m_at[lo] >= kApart)
                ++lo;
            while (hi + 1 < m_at.size() && m_at[hi + 1] - m_at[i] < kApart)
                ++hi;
            m_nearLo[i] = int(lo);
            m_nearHi[i] = int(std::max(hi, i));
        }
    }
    int Count() const { return int(m_at.size()); }
    int At(int i) const { return m_at[std::size_t(i)]; }
    // The index of the line at v; -1 when there is none.
    int Index(int v) const
    {
        const auto it = std::lower_bound(m_at.begin(), m_at.end(), v);
        return it != m_at.end() && *it == v ? int(it - m_at.begin()) : -1;
    }
    // The first line at or after v, the last at or before it.
    int AtOrAfter(int v) const { return int(std::lower_bound(m_at.begin(), m_at.end(), v) - m_at.begin()); }
    int AtOrBefore(int v) const { return int(std::upper_bound(m_at.begin(), m_at.end(), v) - m_at.begin()) - 1; }
    int NearLo(int i) const { return m_nearLo[std::size_t(i)]; }
    int NearHi(int i) const { return m_nearHi[std::size_t(i)]; }

private:
    std::vector<int> m_at, m_nearLo, m_nearHi;
};

// A route through the grid: the columns of its two uprights and the row of
// its middle run (a == b and m on an end's row: one upright).
struct GridRoute {
    int a = 0, m = 0, b = 0;
};

class CRouteGrid {
public:
    CRouteGrid(CAxis xs, CAxis ys) : m_x(std::move(xs)), m_y(std::move(ys))
    {
        m_cells.resize(std::size_t(m_x.Count()) * std::size_t(m_y.Count()));
        m_wordsARow = (std::size_t(m_x.Count()) + kBitsAWord - 1) / kBitsAWord;
        m_marked.resize(m_wordsARow * std::size_t(m_y.Count()));
    }
    const CAxis& Xs() const { return m_x; }
    const CAxis& Ys() const { return m_y; }
    const Cell& At(int c, int r) const { return m_cells[std::size_t(r) * std::size_t(m_x.Count()) + std::size_t(c)]; }

    // Shuts the cells strictly inside the rectangle.
    void Shut(const CRect& r, std::uint8_t what)
    {
        const int c0 = m_x.AtOrAfter(r.left + 1), c1 = m_x.AtOrBefore(r.right - 1);
        const int r0 = m_y.AtOrAfter(r.top + 1), r1 = m_y.AtOrBefore(r.bottom - 1);
        for (int row = std::max(0, r0); row <= r1 && row < m_y.Count(); ++row)
            for (int c = std::max(0, c0); c <= c1 && c < m_x.Count(); ++c) {
                At(c, row).shut |= what;
                if (what & (kNoRun | kNoLevel))
                    Flag(c, row);
            }
    }

    // The first column from c0 on, before c1, whose cell on row r may bar a
    // level run or hold another net's upright: one shut to level runs, a pin,
    // or one with a net's mark near it; c1 when there is none. Every other
    // cell lets any net's level run through and is crossed by no upright.
    int NextMarked(int r, int c0, int c1) const
    {
        if (c0 >= c1)
            return c1;
        const std::uint64_t* row = m_marked.data() + std::size_t(r) * m_wordsARow;
        std::size_t w = std::size_t(c0) / kBitsAWord;
        std::uint64_t bits = row[w] & (~std::uint64_t(0) << (std::size_t(c0) % kBitsAWord));
        const std::size_t last = (std::size_t(c1) - 1) / kBitsAWord;
        while (bits == 0) {
            if (++w > last)
                return c1;
            bits = row[w];
        }
        const int c = int(w * kBitsAWord) + std::countr_zero(bits);
        return std::min(c, c1);
    }

    // Whether the net may run through cell (c, r), level (`level`) or
    // upright, ignoring the other nets when `free`: a level run passes a pin
    // of its own net, an upright none; no end of another net lies near it,
    // nor a run of another net beside it the same way.
    bool Passes(int c, int r, int net, bool free, bool level) const
    {
        const Cell& cell = At(c, r);
        if (level
                ? ((cell.shut & (kNoRun | kNoLevel)) && !(cell.shut & kPin)) || ((cell.shut & kPin) && cell.end != net)
                : (cell.shut & (kNoRun | kNoUpright | kPin)) != 0)
            return false;
        return free || !Bars(level ? cell.nearForLevel : cell.nearForUpright, net);
    }
    bool LevelPasses(int c, int r, int net, bool free) const { return Passes(c, r, net, free, true); }
    bool UprightPasses(int c, int r, int net, bool free) const { return Passes(c, r, net, free, false); }
    // Whether the net may turn at (c, r): nothing of another net near it.
    bool BendFits(int c, int r, int net, bool free) const
    {
        const Cell& cell = At(c, r);
        if (cell.shut & (kNoRun | kNoUpright | kNoLevel | kPin))
            return false;
        return free || !Bars(cell.nearForBend, net);
    }
    // An upright's cells from row r0 to r1 in column c.
    bool UprightClear(int c, int r0, int r1, int net, bool free) const
    {
        if (r0 > r1)
            std::swap(r0, r1);
        for (int r = r0; r <= r1; ++r)
            if (!UprightPasses(c, r, net, free))
                return false;
        return true;
    }

    // Marks the net's level run, upright and bend, and a pin of the net.
    void MarkLevel(int r, int c0, int c1, int net)
    {
        if (c0 > c1)
            std::swap(c0, c1);
        for (int c = c0; c <= c1; ++c)
            Mark(c, r, &Cell::level, net);
    }
    void MarkUpright(int c, int r0, int r1, int net)
    {
        if (r0 > r1)
            std::swap(r0, r1);
        for (int r = r0; r <= r1; ++r)
            Mark(c, r, &Cell::upright, net);
    }
    void MarkEnd(int c, int r, int net) { Mark(c, r, &Cell::end, net); }
    void MarkPin(int c, int r, int net)
    {
        At(c, r).shut |= kPin;
        Flag(c, r);
        MarkEnd(c, r, net);
    }

    static bool Foreign(std::int16_t used, int net) { return used >= 0 && used != net; }

private:
    Cell& At(int c, int r) { return m_cells[std::size_t(r) * std::size_t(m_x.Count()) + std::size_t(c)]; }

    // Calls `visit(cc, rr)` for every cell nearer to (c, r) than kApart both
    // ways (the cell itself among them).
    template <class Visit>
    void ForEachNear(int c, int r, Visit visit)
    {
        for (int rr = m_y.NearLo(r); rr <= m_y.NearHi(r); ++rr)
            for (int cc = m_x.NearLo(c); cc <= m_x.NearHi(c); ++cc)
                visit(cc, rr);
    }
    // Sets one use of cell (c, r) to the net and brings the nets near the
    // cells around it up to date: joined where the cell's use was free,
    // counted again where a mark of another net is written over.
    void Mark(int c, int r, std::int16_t Cell::*use, int net)
    {
        Cell& cell = At(c, r);
        const std::int16_t was = cell.*use, now = std::int16_t(net);
        if (was == now)
            return;
        cell.*use = now;
        ForEachNear(c, r, [this](int cc, int rr) { Flag(cc, rr); });
        if (was >= 0) {
            ForEachNear(c, r, [this](int cc, int rr) { CountNear(cc, rr); });
            return;
        }
        ForEachNear(c, r, [&](int cc, int rr) {
            Cell& near = At(cc, rr);
            near.nearForBend = Joined(near.nearForBend, now);
            if (use == &Cell::end || (use == &Cell::level && cc == c))
                near.nearForLevel = Joined(near.nearForLevel, now);
            if (use == &Cell::end || (use == &Cell::upright && rr == r))
                near.nearForUpright = Joined(near.nearForUpright, now);
        });
    }
    // The nets near cell (c, r) counted from its neighbours' uses.
    void CountNear(int c, int r)
    {
        Cell& cell = At(c, r);
        cell.nearForLevel = cell.nearForUpright = cell.nearForBend = kNoNet;
        ForEachNear(c, r, [&](int cc, int rr) {
            const Cell& near = At(cc, rr);
            cell.nearForBend = Joined(Joined(Joined(cell.nearForBend, near.end), near.level), near.upright);
            cell.nearForLevel = Joined(cell.nearForLevel, near.end);
            cell.nearForUpright = Joined(cell.nearForUpright, near.end);
            if (cc == c)
                cell.nearForLevel = Joined(cell.nearForLevel, near.level);
            if (rr == r)
                cell.nearForUpright = Joined(cell.nearForUpright, near.upright);
        });
    }

    void Flag(int c, int r)
    {
        m_marked[std::size_t(r) * m_wordsARow + std::size_t(c) / kBitsAWord] |= std::uint64_t(1)
                                                                              << (std::size_t(c) % kBitsAWord);
    }

    static constexpr std::size_t kBitsAWord = 64;
    CAxis m_x, m_y;
    std::vector<Cell> m_cells;
    // For each row, a bit for each cell that NextMarked stops at.
    std::size_t m_wordsARow = 0;
    std::vector<std::uint64_t> m_marked;
};

// One wire to route: its ends' cells and its net.
struct Job {
    int wire;
    int net;
    int sc, sr, tc, tr;
};

// A level or upright stretch of a routed wire (diagram units, from <= to).
struct Stretch {
    bool level;
    int at, from, to; // its row (level) or column (upright), and its reach
};

// Whether a level stretch and an upright one cross: each passes the other's
// line between its ends (a stretch ending or turning on the other's line
// branches off it; lines drawn over each other do not cross).
bool Cross(const Stretch& level, const Stretch& upright)
{
    return upright.at > level.from && upright.at < level.to && level.at > upright.from && level.at < upright.to;
}

// The level and upright stretches of a wire's route: at most five.
struct Stretches {
    std::array<Stretch, 5> at;
    int count = 0;
    const Stretch* begin() const { return at.data(); }
    const Stretch* end() const { return at.data() + count; }
};

// The stretches of the job's wire along the route.
Stretches StretchesOf(const CAxis& xs, const CAxis& ys, const Job& job, const GridRoute& g)
{
    const int sx = xs.At(job.sc), sy = ys.At(job.sr), ax = xs.At(g.a), my = ys.At(g.m), bx = xs.At(g.b);
    const int tx = xs.At(job.tc), ty = ys.At(job.tr);
    Stretches out;
    auto add = [&out](int x0, int y0, int x1, int y1) {
        if (y0 == y1 && x0 != x1)
            out.at[std::size_t(out.count++)] = {true, y0, std::min(x0, x1), std::max(x0, x1)};
        else if (x0 == x1 && y0 != y1)
            out.at[std::size_t(out.count++)] = {false, x0, std::min(y0, y1), std::max(y0, y1)};
    };
    add(sx, sy, ax, sy);
    add(ax, sy, ax, my);
    add(ax, my, bx, my);
    add(bx, my, bx, ty);
    add(bx, ty, tx, ty);
    return out;
}

// Whether one of the stretches crosses one of the stretches of the wires of
// its own output routed before it (`net`).
template <class Route>
bool CrossesOwn(const Route& route, const std::vector<Stretch>& net)
{
    for (const Stretch& a : route)
        for (const Stretch& b : net)
            if (a.level != b.level && (a.level ? Cross(a, b) : Cross(b, a)))
                return true;
    return false;
}

// An answer not looked for yet.
constexpr signed char kNotLookedAt = -1;

// An upright beside an end: its column, and how far up and down from the
// end's row it is known to stay clear (each way `open` while it may reach
// further).
struct Upright {
    int c = 0, from = 0, lo = 0, hi = 0;
    bool loOpen = true, hiOpen = true;
    // The level runs of other outputs the upright crosses from its end's row
    // up to each row above it, and down to each row below it (room for as
    // many as the grid has rows, each way).
    int* crossUp = nullptr;
    int* crossDown = nullptr;
};

// What the searches of one routing work in, kept from search to search so
// that its tables keep the room they took.
struct RouteScratch {
    std::vector<int> outs, ins;
    std::vector<Upright> outUprights, inUprights;
    // The uprights' crossings, room for each upright of a search, both ways.
    std::unique_ptr<int[]> crossings;
    std::size_t crossingsRoom = 0;
    std::vector<int> rows, outCrossings, inCrossings;
    std::vector<int> validA, validB, crossA, crossB, columns, stretchOf, crossedAt;
    std::vector<std::size_t> atA, atB;
    std::vector<signed char> inCrosses;
};

// The search for one wire's route on the grid. `own`: the stretches of the
// wires of its output routed before it, which the route may not cross unless
// `crossOwn`.
class CRouteSearch {
public:
    CRouteSearch(const CRouteGrid& grid, const Job& job, bool free, const std::vector<Stretch>& own, bool crossOwn,
                 RouteScratch& scratch)
        : m_g(grid), m_j(job), m_free(free), m_own(own), m_crossOwn(crossOwn), m_s(scratch), m_outs(scratch.outs),
          m_ins(scratch.ins)
    {
        m_outs.clear();
        m_ins.clear();
    }

    std::optional<GridRoute> Find()
    {
        Reach();
        if (auto straight = Straight())
            return straight;
        if (auto one = OneUpright())
            return one;
        return TwoUprights();
    }

private:
    // The columns a level run out of the output reaches (`m_outs`), and those
    // from which one reaches the input (`m_ins`), nearest first.
    void Reach()
    {
        const CAxis& xs = m_g.Xs();
        for (int c = m_j.sc + 1; c < xs.Count() && m_g.LevelPasses(c, m_j.sr, m_j.net, m_free); ++c)
            m_outs.push_back(c);
        for (int c = m_j.tc - 1; c >= 0 && m_g.LevelPasses(c, m_j.tr, m_j.net, m_free); --c)
            m_ins.push_back(c);
    }

    std::optional<GridRoute> Straight() const
    {
        if (m_j.sr != m_j.tr || m_j.tc <= m_j.sc)
            return std::nullopt;
        if (m_outs.empty() ? m_j.tc != m_j.sc + 1 : m_outs.back() < m_j.tc - 1)
            return std::nullopt;
        const int mid = m_outs.empty() ? m_j.tc : m_outs[m_outs.size() / 2];
        if (CrossesOwnNet(GridRoute{mid, m_j.sr, mid}))
            return std::nullopt;
        return GridRoute{mid, m_j.sr, mid};
    }

    std::optional<GridRoute> OneUpright() const
    {
        if (m_j.tc <= m_j.sc + 1 || m_ins.empty())
            return std::nullopt;
        const int leftmost = m_ins.back();
        // The net's own upright first, then from the output's side.
        std::vector<int> candidates;
        for (int c : m_outs) {
            if (c >= m_j.tc)
                break;
            if (c >= leftmost)
                candidates.push_back(c);
        }
        std::stable_partition(candidates.begin(), candidates.end(),
                              [&](int c) { return m_g.At(c, m_j.sr).upright == m_j.net; });
        for (int c : candidates)
            if (m_g.BendFits(c, m_j.sr, m_j.net, m_free) && m_g.BendFits(c, m_j.tr, m_j.net, m_free) &&
                m_g.UprightClear(c, m_j.sr, m_j.tr, m_j.net, m_free) && !CrossesOwnNet(GridRoute{c, m_j.tr, c}))
                return GridRoute{c, m_j.tr, c};
        return std::nullopt;
    }

    // Whether a level run of another output passes cell (c, r).
    bool LevelOfOther(int c, int r) const { return CRouteGrid::Foreign(m_g.At(c, r).level, m_j.net); }
    bool UprightOfOther(int c, int r) const { return CRouteGrid::Foreign(m_g.At(c, r).upright, m_j.net); }
    // The wires of other outputs the upright crosses between its end's row
    // and row r (which it reaches).
    static int Crossings(const Upright& u, int r)
    {
        if (r < u.from)
            return u.crossUp[std::size_t(u.from - r - 1)];
        if (r > u.from)
            return u.crossDown[std::size_t(r - u.from - 1)];
        return 0;
    }
    // Whether the upright reaches row r from its end's row, looking further
    // only as far as r needs.
    bool Reaches(Upright& u, int r) const
    {
        while (r < u.lo && u.loOpen) {
            if (m_g.UprightPasses(u.c, u.lo - 1, m_j.net, m_free)) {
                --u.lo;
                const std::size_t k = std::size_t(u.from - u.lo - 1);
                u.crossUp[k] = (k == 0 ? 0 : u.crossUp[k - 1]) + (LevelOfOther(u.c, u.lo) ? 1 : 0);
            } else
                u.loOpen = false;
        }
        while (r > u.hi && u.hiOpen) {
            if (m_g.UprightPasses(u.c, u.hi + 1, m_j.net, m_free)) {
                ++u.hi;
                const std::size_t k = std::size_t(u.hi - u.from - 1);
                u.crossDown[k] = (k == 0 ? 0 : u.crossDown[k - 1]) + (LevelOfOther(u.c, u.hi) ? 1 : 0);
            } else
                u.hiOpen = false;
        }
        return u.lo <= r && r <= u.hi;
    }

    // Out of the output along its row to an upright, along a middle run, and
    // down or up a second upright into the input's row: the middle runs
    // between the ends' rows first, then further away each way.
    std::optional<GridRoute> TwoUprights() const
    {
        const CAxis& xs = m_g.Xs();
        const CAxis& ys = m_g.Ys();
        // The uprights a bend on the end's row fits, the first kMostUprights;
        // how many.
        const std::size_t rowCount = std::size_t(ys.Count());
        if (m_s.crossingsRoom < 4 * std::size_t(kMostUprights) * rowCount) {
            m_s.crossingsRoom = 4 * std::size_t(kMostUprights) * rowCount;
            m_s.crossings = std::make_unique_for_overwrite<int[]>(m_s.crossingsRoom);
        }
        int* room = m_s.crossings.get();
        auto uprights = [&](const std::vector<int>& columns, int row, std::vector<Upright>& out) {
            std::size_t count = 0;
            for (int c : columns) {
                if (int(count) >= kMostUprights)
                    break;
                if (!m_g.BendFits(c, row, m_j.net, m_free))
                    continue;
                if (count == out.size())
                    out.emplace_back();
                Upright& u = out[count++];
                u.c = c;
                u.from = u.lo = u.hi = row;
                u.loOpen = u.hiOpen = true;
                u.crossUp = room;
                u.crossDown = room + rowCount;
                room += 2 * rowCount;
            }
            return count;
        };
        std::vector<Upright>& outs = m_s.outUprights;
        std::vector<Upright>& ins = m_s.inUprights;
        const std::size_t outCount = uprights(m_outs, m_j.sr, outs);
        const std::size_t inCount = uprights(m_ins, m_j.tr, ins);
        if (outCount == 0 || inCount == 0)
            return std::nullopt;
        const int sy = ys.At(m_j.sr), ty = ys.At(m_j.tr);
        const int top = std::min(m_j.sr, m_j.tr), bottom = std::max(m_j.sr, m_j.tr);
        auto detour = [&](int r) { return std::abs(ys.At(r) - sy) + std::abs(ys.At(r) - ty); };
        // The rows in the order of their detour.
        std::vector<int>& rows = m_s.rows;
        rows.clear();
        for (int r = top + 1; r < bottom; ++r)
            rows.push_back(r);
        for (int up = top - 1, down = bottom + 1; up >= 0 || down < ys.Count();) {
            const bool takeUp = up >= 0 && (down >= ys.Count() || detour(up) <= detour(down));
            rows.push_back(takeUp ? up-- : down++);
        }
        const int sx = xs.At(m_j.sc), tx = xs.At(m_j.tc);
        const int least = std::abs(tx - sx) + 4 * kTurnCost;
        // The uprights of other outputs crossed on the way out to each
        // upright and from each into the input.
        // (each upright is the column of its place in m_outs or m_ins).
        std::vector<int>& outCrossings = m_s.outCrossings;
        std::vector<int>& inCrossings = m_s.inCrossings;
        outCrossings.clear();
        inCrossings.clear();
        for (int c : m_outs)
            outCrossings.push_back((outCrossings.empty() ? 0 : outCrossings.back()) +
                                   (UprightOfOther(c, m_j.sr) ? 1 : 0));
        for (int c : m_ins)
            inCrossings.push_back((inCrossings.empty() ? 0 : inCrossings.back()) + (UprightOfOther(c, m_j.tr) ? 1 : 0));
        std::optional<GridRoute> best;
        int bestCost = 0;
        std::vector<int>& validA = m_s.validA;
        std::vector<int>& validB = m_s.validB;
        std::vector<int>& crossA = m_s.crossA;
        std::vector<int>& crossB = m_s.crossB;
        std::vector<int>& columns = m_s.columns;
        std::vector<int>& stretchOf = m_s.stretchOf;
        std::vector<int>& crossedAt = m_s.crossedAt;
        std::vector<std::size_t>& atA = m_s.atA;
        std::vector<std::size_t>& atB = m_s.atB;
        // For each upright into the input on the row: whether the way from
        // it into the input crosses a wire of the route's own output.
        std::vector<signed char>& inCrosses = m_s.inCrosses;
        for (int r : rows) {
            if (best && detour(r) + least >= bestCost)
                break;
            validA.clear(), validB.clear(), crossA.clear(), crossB.clear();
            // Past a route found, rows further off are searched only for
            // one that crosses fewer wires, through the uprights nearest
            // the ends.
            const std::size_t most = best ? kUprightsPastFound : outCount + inCount;
            for (std::size_t i = 0; i < outCount && i < most; ++i)
                if (Upright& u = outs[i]; Reaches(u, r) && m_g.BendFits(u.c, r, m_j.net, m_free)) {
                    validA.push_back(u.c);
                    crossA.push_back(Crossings(u, r) + outCrossings[std::size_t(u.c - m_j.sc - 1)]);
                }
            if (validA.empty())
                continue;
            for (std::size_t i = 0; i < inCount && i < most; ++i)
                if (Upright& u = ins[i]; Reaches(u, r) && m_g.BendFits(u.c, r, m_j.net, m_free)) {
                    validB.push_back(u.c);
                    crossB.push_back(Crossings(u, r) + inCrossings[std::size_t(m_j.tc - 1 - u.c)]);
                }
            if (validB.empty())
                continue;
            // The clear stretches of the row a middle run may take, looked
            // at only where they join the uprights: between two uprights'
            // columns the row is read up to its first shut cell, past which
            // no middle run passes.
            columns.assign(validA.begin(), validA.end());
            columns.insert(columns.end(), validB.begin(), validB.end());
            std::sort(columns.begin(), columns.end());
            columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
            stretchOf.assign(columns.size(), -1);
            crossedAt.assign(columns.size(), 0);
            for (std::size_t k = 0, id = 0, crossed = 0; k < columns.size(); ++k) {
                const int c = columns[k];
                for (int x = k > 0 ? m_g.NextMarked(r, columns[k - 1] + 1, c) : c; x < c;
                     x = m_g.NextMarked(r, x + 1, c)) {
                    if (!m_g.LevelPasses(x, r, m_j.net, m_free)) {
                        ++id;
                        break;
                    }
                    crossed += UprightOfOther(x, r) ? 1 : 0;
                }
                crossed += UprightOfOther(c, r) ? 1 : 0;
                if (m_g.LevelPasses(c, r, m_j.net, m_free))
                    stretchOf[k] = int(id);
                else
                    ++id;
                crossedAt[k] = int(crossed);
            }
            // Each upright's place among the columns.
            auto places = [&](const std::vector<int>& valid, std::vector<std::size_t>& at) {
                at.clear();
                for (int c : valid)
                    at.push_back(std::size_t(std::lower_bound(columns.begin(), columns.end(), c) - columns.begin()));
            };
            places(validA, atA);
            places(validB, atB);
            inCrosses.assign(validB.size(), kNotLookedAt);
            // The uprights nearest the output and the input first; of those
            // across the wires of the route's own output, a few more.
            for (std::size_t ia = 0; ia < validA.size(); ++ia) {
                const int a = validA[ia];
                const std::size_t ka = atA[ia];
                const int sa = stretchOf[ka];
                if (sa < 0)
                    continue;
                int across = 0, crossing = 0;
                bool outLookedAt = false;
                for (std::size_t ib = 0; ib < validB.size(); ++ib) {
                    const int b = validB[ib];
                    const std::size_t kb = atB[ib];
                    if (stretchOf[kb] != sa)
                        continue;
                    const int x = xs.At(a), y = xs.At(b);
                    const int cost = std::abs(x - sx) + std::abs(y - x) + std::abs(tx - y) + detour(r) + 4 * kTurnCost;
                    if (best && cost >= bestCost)
                        break;
                    // The way out to the upright and along it to the row
                    // is the same for every b: looked at once.
                    if (across == 0 && !outLookedAt) {
                        outLookedAt = true;
                        if (OutCrossesOwnNet(a, r))
                            break;
                    }
                    if (InCrossesOwnNet(inCrosses[ib], b, r) || MiddleCrossesOwnNet(a, b, r)) {
                        if (++across >= kMostAcrossOwn)
                            break;
                        continue;
                    }
                    const int crossed =
                        crossA[ia] + crossB[ib] +
                        std::abs(crossedAt[kb] - crossedAt[ka]);
                    // Past one crossing the search would look too far.
                    const int withCrossings = cost + kCrossCost * std::min(crossed, 1);
                    if (!best || withCrossings < bestCost) {
                        best = GridRoute{a, r, b};
                        bestCost = withCrossings;
                    }
                    if (crossed == 0 || ++crossing >= int(kUprightsPastFound))
                        break;
                }
                if (best && bestCost <= detour(r) + least)
                    break;
            }
        }
        return best;
    }

    // Whether the route would cross a wire of its own output.
    bool CrossesOwnNet(const GridRoute& g) const
    {
        if (m_crossOwn || m_own.empty())
            return false;
        return CrossesOwn(StretchesOf(m_g.Xs(), m_g.Ys(), m_j, g), m_own);
    }
    // Whether a route from the upright in column b at row r up or down it
    // and into the input would cross a wire of its own output; `known`
    // keeps the answer for the row (kNotLookedAt until it is looked at).
    bool InCrossesOwnNet(signed char& known, int b, int r) const
    {
        if (m_crossOwn || m_own.empty())
            return false;
        if (known == kNotLookedAt) {
            const int bx = m_g.Xs().At(b), tx = m_g.Xs().At(m_j.tc);
            const int my = m_g.Ys().At(r), ty = m_g.Ys().At(m_j.tr);
            const std::array<Stretch, 2> in{Stretch{false, bx, std::min(my, ty), std::max(my, ty)},
                                            Stretch{true, ty, std::min(bx, tx), std::max(bx, tx)}};
            known = CrossesOwn(in, m_own) ? 1 : 0;
        }
        return known == 1;
    }
    // Whether the middle run from column a to column b along row r would
    // cross a wire of its own output.
    bool MiddleCrossesOwnNet(int a, int b, int r) const
    {
        if (m_crossOwn || m_own.empty() || a == b)
            return false;
        const CAxis& xs = m_g.Xs();
        const Stretch middle{true, m_g.Ys().At(r), std::min(xs.At(a), xs.At(b)), std::max(xs.At(a), xs.At(b))};
        return CrossesOwn(std::array{middle}, m_own);
    }
    // Whether a route out of the output to the upright in column a and up or
    // down it to row r would cross a wire of its own output already.
    bool OutCrossesOwnNet(int a, int r) const
    {
        if (m_crossOwn || m_own.empty())
            return false;
        const Stretches out = StretchesOf(m_g.Xs(), m_g.Ys(), m_j, GridRoute{a, r, a});
        return CrossesOwn(std::array{out.at[0], out.at[1]}, m_own);
    }

    const CRouteGrid& m_g;
    const Job& m_j;
    bool m_free;
    const std::vector<Stretch>& m_own;
    bool m_crossOwn;
    RouteScratch& m_s;
    std::vector<int>& m_outs;
    std::vector<int>& m_ins;
};

} // namespace

namespace {

// Shuts what no wire may run through: every block's picture, and along its
// edges (a level run out of a pin crosses them), every text with a little
// room around it, and the strips along the pages' edges.
void ShutDrawings(CRouteGrid& grid, const CBlockList& blocks, const CPageLayout& pages, int width, int height)
{
    for (const CItemBase* b : blocks.m_List) {
        if (!b)
            continue;
        const CItemBase::DrawnParts parts = b->PartsDrawn();
        const CRect& picture = parts.Picture;
        grid.Shut(picture, kNoRun);
        const int c = kPictureClearance;
        grid.Shut(CRect(picture.left - c - 1, picture.top, picture.left + c, picture.bottom), kNoUpright);
        grid.Shut(CRect(picture.right - c, picture.top, picture.right + c + 1, picture.bottom), kNoUpright);
        grid.Shut(CRect(picture.left, picture.top - c - 1, picture.right, picture.top + c), kNoLevel);
        grid.Shut(CRect(picture.left, picture.bottom - c, picture.right, picture.bottom + c + 1), kNoLevel);
        for (CRect t : parts.Texts) {
            t.InflateRect(kTextClearance, kTextClearance);
            grid.Shut(t, kNoRun);
        }
    }
    if (pages.m_nPageWidth > 0)
        for (int e = 0; e <= width; e += pages.m_nPageWidth)
            grid.Shut(CRect(e - kPageEdgeRoom, -1, e + kPageEdgeRoom, height + 1), kNoUpright);
    if (pages.m_nPageHeight > 0)
        for (int e = 0; e <= height; e += pages.m_nPageHeight)
            grid.Shut(CRect(-1, e - kPageEdgeRoom, width + 1, e + kPageEdgeRoom), kNoLevel);
}

// The order the wires are routed in: level ones first, then the short ones,
// each channel's from the top; a wire whose output's row meets the row where
// a wire of another output enters its input across one channel goes before
// that one, so that it takes the lanes nearer its output and leaves the far
// ones to the other.
void OrderJobs(std::vector<Job>& jobs, const CAxis& xs, const CAxis& ys, const std::set<int>& reachFirst)
{
    auto length = [&](const Job& j) {
        const int dx = xs.At(j.tc) - xs.At(j.sc);
        return (dx > 0 ? dx : 3 * -dx) + std::abs(ys.At(j.tr) - ys.At(j.sr));
    };
    std::stable_sort(jobs.begin(), jobs.end(), [&](const Job& a, const Job& b) {
        const bool levelA = a.sr == a.tr && a.tc > a.sc, levelB = b.sr == b.tr && b.tc > b.sc;
        if (levelA != levelB)
            return levelA;
        const int ga = xs.At(a.tc) - xs.At(a.sc), gb = xs.At(b.tc) - xs.At(b.sc);
        if ((ga > 0) != (gb > 0))
            return ga > 0;
        if (ga != gb)
            return std::abs(ga) < std::abs(gb);
        const int ta = std::min(a.sr, a.tr), tb = std::min(b.sr, b.tr);
        if (ta != tb)
            return ta < tb;
        return length(a) < length(b);
    });
    const std::size_t count = jobs.size();
    std::vector<std::vector<std::size_t>> after(count);
    std::vector<int> before(count, 0);
    for (std::size_t a = 0; a < count; ++a)
        for (std::size_t b = 0; b < count; ++b) {
            const Job& A = jobs[a];
            const Job& B = jobs[b];
            const int reach = xs.At(B.tc) - xs.At(A.sc);
            if (A.net != B.net && std::abs(ys.At(A.sr) - ys.At(B.tr)) < kApart && reach > 0 && reach <= kAcross) {
                after[a].push_back(b);
                ++before[b];
            }
        }
    std::vector<Job> ordered;
    std::vector<char> done(count, 0);
    std::set<std::size_t> ready;
    for (std::size_t i = 0; i < count; ++i)
        if (before[i] == 0)
            ready.insert(i);
    // Of the wires of an output of `reachFirst` free to go, the one that
    // reaches furthest up or down (a wire back first) goes first: it takes
    // the upright nearest the output, and the nearer ones branch off it.
    auto reach = [&](const Job& j) {
        return std::pair{xs.At(j.tc) <= xs.At(j.sc), std::abs(ys.At(j.tr) - ys.At(j.sr))};
    };
    // Such a wire waits, while others are free to go, for one of its output
    // that reaches further and is not free to go yet (another output's wire
    // must go before it).
    std::map<int, std::multiset<std::pair<bool, int>>> toGo; // per such output: how far its wires left reach
    for (const Job& j : jobs)
        if (reachFirst.count(j.net))
            toGo[j.net].insert(reach(j));
    auto waits = [&](std::size_t j) {
        const auto it = toGo.find(jobs[j].net);
        return it != toGo.end() && *it->second.rbegin() > reach(jobs[j]);
    };
    while (ordered.size() < count) {
        std::size_t next = 0;
        if (!ready.empty()) {
            next = *ready.begin();
            if (waits(next))
                if (const auto free =
                        std::find_if(ready.begin(), ready.end(), [&](std::size_t j) { return !waits(j); });
                    free != ready.end())
                    next = *free;
            if (reachFirst.count(jobs[next].net))
                for (std::size_t other : ready)
                    if (jobs[other].net == jobs[next].net && reach(jobs[other]) > reach(jobs[next]))
                        next = other;
            ready.erase(next);
        } else {
            // A circle: the first of it goes first.
            while (done[next])
                ++next;
        }
        done[next] = 1;
        if (const auto it = toGo.find(jobs[next].net); it != toGo.end()) {
            it->second.erase(it->second.find(reach(jobs[next])));
            if (it->second.empty())
                toGo.erase(it);
        }
        ordered.push_back(jobs[next]);
        for (std::size_t b : after[next])
            if (!done[b] && --before[b] == 0)
                ready.insert(b);
    }
    jobs = std::move(ordered);
}

// The bend points of a route found for the job, its lines marked as its
// net's in the grid.
std::deque<POINT> TakeRoute(CRouteGrid& grid, const Job& job, const GridRoute& g)
{
    const CAxis& xs = grid.Xs();
    const CAxis& ys = grid.Ys();
    const int ax = xs.At(g.a), bx = xs.At(g.b), my = ys.At(g.m);
    const int sy = ys.At(job.sr), ty = ys.At(job.tr);
    if (job.sr == job.tr && g.a == g.b && g.m == job.sr) {
        // Straight: every bend point on the line.
        grid.MarkLevel(job.sr, job.sc, job.tc, job.net);
        return {POINT{ax, sy}, POINT{ax, sy}, POINT{ax, sy}, POINT{ax, sy}};
    }
    if (g.a == g.b) {
        grid.MarkLevel(job.sr, job.sc, g.a, job.net);
        grid.MarkUpright(g.a, job.sr, job.tr, job.net);
        grid.MarkLevel(job.tr, g.a, job.tc, job.net);
        grid.MarkEnd(g.a, job.sr, job.net);
        grid.MarkEnd(g.a, job.tr, job.net);
        return {POINT{ax, sy}, POINT{ax, sy}, POINT{ax, ty}, POINT{ax, ty}};
    }
    grid.MarkLevel(job.sr, job.sc, g.a, job.net);
    grid.MarkUpright(g.a, job.sr, g.m, job.net);
    grid.MarkLevel(g.m, g.a, g.b, job.net);
    grid.MarkUpright(g.b, g.m, job.tr, job.net);
    grid.MarkLevel(job.tr, g.b, job.tc, job.net);
    for (const auto& [c, r] : {std::pair{g.a, job.sr}, {g.a, g.m}, {g.b, g.m}, {g.b, job.tr}})
        grid.MarkEnd(c, r, job.net);
    return {POINT{ax, sy}, POINT{ax, my}, POINT{bx, my}, POINT{bx, ty}};
}

// One routing of the wires taken in the order of the jobs: each routed
// wire's bend points, the outputs with wires that cross each other, how many
// wires cross a wire of their own output and how many are routed clear of
// the blocks only.
struct Routing {
    std::vector<std::pair<int, std::deque<POINT>>> bends; // wire, its bend points
    std::set<int> crossed;
    int crossing = 0;
    int free = 0;
    // The wires routed clear of the blocks only, and those that cross a
    // wire of their own output routed before them.
    std::set<int> troubled;
    // Whether this routing reads better than the other: fewer wires beside
    // another output's, then fewer crossing their own.
    bool Better(const Routing& other) const
    {
        return std::pair{free, crossing} < std::pair{other.free, other.crossing};
    }
};

// Routes the wires in the order of the jobs on the grid. Each wire's route:
// one a lane clear of the other outputs' wires that crosses no wire of its
// own output, else one that crosses them, else one clear of the blocks only,
// the same way.
Routing RouteJobs(CRouteGrid grid, const std::vector<Job>& jobs, std::size_t nets)
{
    const CAxis& xs = grid.Xs();
    const CAxis& ys = grid.Ys();
    Routing out;
    std::vector<std::vector<Stretch>> own(nets);
    RouteScratch scratch;
    for (const Job& job : jobs) {
        std::vector<Stretch>& net = own[std::size_t(job.net)];
        std::optional<GridRoute> route;
        bool free = false;
        for (const auto& [clear, crossOwn] : {std::pair{true, false}, {true, true}, {false, false}, {false, true}})
            if (!route) {
                route = CRouteSearch(grid, job, !clear, net, crossOwn, scratch).Find();
                free = !clear;
            }
        if (!route) // without a route clear of the blocks the wire keeps its own
            continue;
        out.bends.emplace_back(job.wire, TakeRoute(grid, job, *route));
        const Stretches taken = StretchesOf(xs, ys, job, *route);
        if (CrossesOwn(taken, net)) {
            out.crossed.insert(job.net);
            ++out.crossing;
            out.troubled.insert(job.wire);
        }
        if (free) {
            ++out.free;
            out.troubled.insert(job.wire);
        }
        net.insert(net.end(), taken.begin(), taken.end());
    }
    return out;
}

} // namespace

void CDiagramModel::RouteWiresClear()
{
    auto lock = LockDiagram();
    const CPageLayout& pages = PageLayout();
    const int width = std::max(1, pages.m_nPageWidth) * std::max(1, pages.m_nPagesAcross);
    const int height = std::max(1, pages.m_nPageHeight) * std::max(1, pages.m_nPagesDown);

    // The pins' points are lines of the grid beside the lanes.
    std::map<int, int> pinAt; // pin id -> index in the pin list
    std::vector<int> extraX, extraY;
    for (int i = 0; i < m_PinList.GetCount(); ++i) {
        const CPin& p = m_PinList.GetAt(i);
        pinAt[p.m_nId] = i;
        if (p.m_nX >= 0 && p.m_nX <= width && p.m_nY >= 0 && p.m_nY <= height) {
            extraX.push_back(p.m_nX);
            extraY.push_back(p.m_nY);
        }
    }
    const CAxis xs(0, width, extraX), ys(0, height, extraY);

    // Each output pin is a net; the wires out of it share its lines.
    std::map<int, int> netOf; // output pin id -> net
    for (const CWire& w : m_WireList.m_List)
        netOf.emplace(w.m_nSourcePin, int(netOf.size()));
    std::map<int, int> feeding; // input pin id -> net
    for (const CWire& w : m_WireList.m_List)
        feeding[w.m_nTargetPin] = netOf[w.m_nSourcePin];

    std::vector<Job> jobs;
    for (int i = 0; i < m_WireList.GetCount(); ++i) {
        const CWire& w = m_WireList.GetAt(i);
        const auto s = pinAt.find(w.m_nSourcePin), t = pinAt.find(w.m_nTargetPin);
        if (s == pinAt.end() || t == pinAt.end() || w.m_Bends.size() != 4)
            continue;
        const CPin& S = m_PinList.GetAt(s->second);
        const CPin& T = m_PinList.GetAt(t->second);
        const int sc = xs.Index(S.m_nX), sr = ys.Index(S.m_nY), tc = xs.Index(T.m_nX), tr = ys.Index(T.m_nY);
        if (S.m_nDir != 1 || sc < 0 || sr < 0 || tc < 0 || tr < 0)
            continue;
        jobs.push_back({i, netOf[w.m_nSourcePin], sc, sr, tc, tr});
    }
    const std::vector<Job> unordered = jobs;
    std::set<int> reachFirst;
    OrderJobs(jobs, xs, ys, reachFirst);
    // The grid for the wires taken in the order of the jobs: the blocks'
    // drawings shut; every pin an end of its net (an input of the net that
    // feeds it, a pin no wire uses an end of its own); every output keeps the
    // first lanes of its row beside it, and every input those beside it: no
    // other wire turns there.
    auto gridFor = [&](const std::vector<Job>& order) {
        CRouteGrid grid(xs, ys);
        ShutDrawings(grid, m_BlockList, pages, width, height);
        int spare = int(netOf.size());
        for (const CPin& p : m_PinList.m_List) {
            const int c = xs.Index(p.m_nX), r = ys.Index(p.m_nY);
            if (c < 0 || r < 0)
                continue;
            int net = spare++;
            if (const auto o = netOf.find(p.m_nId); p.m_nDir == 1 && o != netOf.end())
                net = o->second;
            else if (const auto f = feeding.find(p.m_nId); p.m_nDir == 0 && f != feeding.end())
                net = f->second;
            grid.MarkPin(c, r, std::min(net, 0x7fff));
        }
        for (const Job& job : order) {
            for (int c = job.sc + 1; c < xs.Count() && xs.At(c) <= xs.At(job.sc) + kExit; ++c)
                if (std::as_const(grid).At(c, job.sr).level < 0)
                    grid.MarkLevel(job.sr, c, c, job.net);
            for (int c = job.tc - 1; c >= 0 && xs.At(c) >= xs.At(job.tc) - kExit; --c)
                if (std::as_const(grid).At(c, job.tr).level < 0)
                    grid.MarkLevel(job.tr, c, c, job.net);
        }
        return grid;
    };
    // Where wires of one output cross each other, their wires are taken
    // furthest first and all are routed again, those of the outputs crossed
    // in any routing so far; the routing that reads best is kept.
    Routing best = RouteJobs(gridFor(jobs), jobs, netOf.size());
    std::vector<Job> bestOrder = jobs;
    std::set<int> crossed = best.crossed;
    for (int again = 0; again < kMostRoutings && !crossed.empty() && best.crossing > 0; ++again) {
        const std::size_t before = reachFirst.size();
        reachFirst.insert(crossed.begin(), crossed.end());
        if (reachFirst.size() == before)
            break;
        jobs = unordered;
        OrderJobs(jobs, xs, ys, reachFirst);
        Routing other = RouteJobs(gridFor(jobs), jobs, netOf.size());
        crossed = other.crossed;
        if (other.Better(best)) {
            best = std::move(other);
            bestOrder = jobs;
        }
    }
    // A wire routed clear of the blocks only, or across a wire of its own
    // output, found its way taken by wires routed before it: it goes first,
    // with those like it in the routings so far, and all are routed again.
    std::set<int> first;
    std::set<int> troubled = best.troubled;
    for (int again = 0; again < kMostRoutings && (best.free > 0 || best.crossing > 0); ++again) {
        const std::size_t before = first.size();
        first.insert(troubled.begin(), troubled.end());
        if (first.size() == before)
            break;
        std::vector<Job> order = bestOrder;
        std::stable_partition(order.begin(), order.end(), [&](const Job& j) { return first.count(j.wire) > 0; });
        Routing other = RouteJobs(gridFor(order), order, netOf.size());
        troubled = other.troubled;
        if (other.Better(best)) {
            best = std::move(other);
            bestOrder = std::move(order);
        }
    }
    for (auto& [wire, bends] : best.bends)
        m_WireList.GetAt(wire).m_Bends = std::move(bends);
}

// The automatic layout of one group (layoutgroup.h): which block feeds which,
// where its loops are opened, and each block's column.
#include "fbd/view/layoutgroup.h"
#include "fbd/view/layoutconstants.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace {
// A loop with at most this many wires weighs every wire it could be opened
// at by the columns that opening it gives; a larger one takes the first.
constexpr int kMostWeighed = 64;
} // namespace

CGroupLayout::CGroupLayout(std::vector<Block> blocks, std::vector<Wire> wires, std::vector<std::pair<int, int>> pairs,
                           const Pages& pages)
    : m_blocks(std::move(blocks)), m_wires(std::move(wires)), m_pairs(std::move(pairs)), m_pages(pages)
{}

void CGroupLayout::Edges()
{
    const int n = Count();
    m_next.assign(std::size_t(n), {});
    m_prev.assign(std::size_t(n), {});
    m_inputs.assign(std::size_t(n), {});
    auto feed = [&](int from, int to, int rise, int inY) {
        if (from == to || from < 0 || to < 0 || from >= n || to >= n)
            return;
        m_inputs[std::size_t(to)].push_back({from, rise, inY});
        for (const Feed& f : m_next[std::size_t(from)])
            if (f.other == to)
                return;
        m_next[std::size_t(from)].push_back({to, rise});
        m_prev[std::size_t(to)].push_back({from, rise});
    };
    for (const Wire& w : m_wires)
        feed(w.from, w.to, w.outY - w.inY, w.inY);
    for (const auto& [first, second] : m_pairs)
        feed(first, second, 0, INT_MAX - 1);
    m_backTo.assign(std::size_t(n), {});
    for (int b = 0; b < n; ++b)
        m_backTo[std::size_t(b)].assign(m_next[std::size_t(b)].size(), 0);
}

namespace {

// The blocks that feed each other in a circle, each set by the order of its
// first block: Tarjan's strongly connected components, without recursion,
// over the feeds `next` not yet opened (`open[b][k]` set).
std::vector<int> Components(const std::vector<std::vector<int>>& next, int& count)
{
    const int n = int(next.size());
    std::vector<int> index(std::size_t(n), -1), low(std::size_t(n), 0), comp(std::size_t(n), -1);
    std::vector<char> onStack(std::size_t(n), 0);
    std::vector<int> stack;
    std::vector<std::pair<int, std::size_t>> path;
    int counter = 0;
    count = 0;
    for (int start = 0; start < n; ++start) {
        if (index[std::size_t(start)] >= 0)
            continue;
        path.emplace_back(start, 0);
        index[std::size_t(start)] = low[std::size_t(start)] = counter++;
        stack.push_back(start);
        onStack[std::size_t(start)] = 1;
        while (!path.empty()) {
            const int b = path.back().first;
            std::size_t& k = path.back().second;
            if (k < next[std::size_t(b)].size()) {
                const int to = next[std::size_t(b)][k++];
                if (index[std::size_t(to)] < 0) {
                    index[std::size_t(to)] = low[std::size_t(to)] = counter++;
                    stack.push_back(to);
                    onStack[std::size_t(to)] = 1;
                    path.emplace_back(to, 0);
                } else if (onStack[std::size_t(to)]) {
                    low[std::size_t(b)] = std::min(low[std::size_t(b)], index[std::size_t(to)]);
                }
                continue;
            }
            if (low[std::size_t(b)] == index[std::size_t(b)]) {
                int x;
                do {
                    x = stack.back();
                    stack.pop_back();
                    onStack[std::size_t(x)] = 0;
                    comp[std::size_t(x)] = count;
                } while (x != b);
                ++count;
            }
            path.pop_back();
            if (!path.empty()) {
                const int up = path.back().first;
                low[std::size_t(up)] = std::min(low[std::size_t(up)], low[std::size_t(b)]);
            }
        }
    }
    return comp;
}

} // namespace

void CGroupLayout::CutLoops()
{
    // While feeds go round in a circle: in each set of blocks that feed each
    // other, the feed to open is the one out of a block that ends loops
    // (an output, a marker), into a block the loop is entered at from
    // outside; of several, the one whose opening keeps the columns the
    // set's feeds span fewest. Then the sets are found again.
    const int n = Count();
    for (;;) {
        std::vector<std::vector<int>> next(static_cast<std::size_t>(n));
        for (int b = 0; b < n; ++b)
            for (std::size_t k = 0; k < m_next[std::size_t(b)].size(); ++k)
                if (!m_backTo[std::size_t(b)][k])
                    next[std::size_t(b)].push_back(m_next[std::size_t(b)][k].other);
        int count = 0;
        const std::vector<int> comp = Components(next, count);
        std::vector<int> size(std::size_t(count), 0);
        for (int b = 0; b < n; ++b)
            ++size[std::size_t(comp[std::size_t(b)])];
        bool opened = false;
        for (int c = 0; c < count; ++c) {
            if (size[std::size_t(c)] < 2)
                continue;
            // The set's blocks and feeds still closed.
            std::vector<int> members;
            for (int b = 0; b < n; ++b)
                if (comp[std::size_t(b)] == c)
                    members.push_back(b);
            struct Candidate {
                int from;
                std::size_t k;
            };
            std::vector<Candidate> inside;
            for (int b : members)
                for (std::size_t k = 0; k < m_next[std::size_t(b)].size(); ++k)
                    if (!m_backTo[std::size_t(b)][k] && comp[std::size_t(m_next[std::size_t(b)][k].other)] == c)
                        inside.push_back({b, k});
            auto entered = [&](int b) {
                for (const Feed& f : m_prev[std::size_t(b)])
                    if (comp[std::size_t(f.other)] != c)
                        return true;
                return false;
            };
            auto rank = [&](const Candidate& e) {
                const int to = m_next[std::size_t(e.from)][e.k].other;
                return (m_blocks[std::size_t(e.from)].endsLoops ? 0 : 2) + (entered(to) ? 0 : 1);
            };
            int bestRank = INT_MAX;
            for (const Candidate& e : inside)
                bestRank = std::min(bestRank, rank(e));
            std::vector<Candidate> best;
            for (const Candidate& e : inside)
                if (rank(e) == bestRank)
                    best.push_back(e);
            // Of several, the one whose opening leaves the set's feeds
            // spanning the fewest columns.
            std::size_t chosen = 0;
            if (best.size() > 1 && inside.size() <= std::size_t(kMostWeighed)) {
                std::vector<int> local(std::size_t(n), -1);
                for (std::size_t i = 0; i < members.size(); ++i)
                    local[std::size_t(members[i])] = int(i);
                long bestCost = LONG_MAX;
                for (std::size_t i = 0; i < best.size(); ++i) {
                    // Columns from the blocks the set is entered at, the
                    // candidate opened, by the longest path through the rest.
                    const std::size_t m = members.size();
                    std::vector<int> indegree(m, 0), column(m, 0);
                    for (const Candidate& e : inside)
                        if (!(e.from == best[i].from && e.k == best[i].k))
                            ++indegree[std::size_t(local[std::size_t(m_next[std::size_t(e.from)][e.k].other)])];
                    std::vector<int> ready;
                    for (std::size_t j = 0; j < m; ++j) {
                        column[j] = entered(members[j]) ? 1 : 0;
                        if (indegree[j] == 0)
                            ready.push_back(int(j));
                    }
                    std::size_t done = 0;
                    while (!ready.empty()) {
                        const int j = ready.back();
                        ready.pop_back();
                        ++done;
                        for (const Candidate& e : inside) {
                            if (e.from != members[std::size_t(j)] || (e.from == best[i].from && e.k == best[i].k))
                                continue;
                            const int t = local[std::size_t(m_next[std::size_t(e.from)][e.k].other)];
                            column[std::size_t(t)] = std::max(column[std::size_t(t)], column[std::size_t(j)] + 1);
                            if (--indegree[std::size_t(t)] == 0)
                                ready.push_back(t);
                        }
                    }
                    long cost = done == m ? 0 : LONG_MAX / 2;
                    for (const Candidate& e : inside) {
                        const int a = column[std::size_t(local[std::size_t(e.from)])];
                        const int t = column[std::size_t(local[std::size_t(m_next[std::size_t(e.from)][e.k].other)])];
                        cost += std::abs(t - a);
                    }
                    if (cost < bestCost) {
                        bestCost = cost;
                        chosen = i;
                    }
                }
            }
            m_backTo[std::size_t(best[chosen].from)][best[chosen].k] = 1;
            opened = true;
        }
        if (!opened)
            return;
    }
}

void CGroupLayout::Layers()
{
    // A block stands one column right of its furthest source; then every
    // block that feeds others moves right to one column left of the nearest
    // block it feeds: blocks that feed nothing stand right after their
    // sources, and sources right before what they feed.
    const int n = Count();
    std::vector<int> indegree(std::size_t(n), 0);
    for (int b = 0; b < n; ++b)
        for (std::size_t k = 0; k < m_next[std::size_t(b)].size(); ++k)
            if (!m_backTo[std::size_t(b)][k])
                ++indegree[std::size_t(m_next[std::size_t(b)][k].other)];
    std::vector<int> order, ready;
    for (int b = n - 1; b >= 0; --b)
        if (indegree[std::size_t(b)] == 0)
            ready.push_back(b);
    while (!ready.empty()) {
        const int b = ready.back();
        ready.pop_back();
        order.push_back(b);
        for (std::size_t k = m_next[std::size_t(b)].size(); k-- > 0;) {
            if (m_backTo[std::size_t(b)][k])
                continue;
            const int t = m_next[std::size_t(b)][k].other;
            if (--indegree[std::size_t(t)] == 0)
                ready.push_back(t);
        }
    }
    m_layer.assign(std::size_t(n), 0);
    for (int b : order)
        for (std::size_t k = 0; k < m_next[std::size_t(b)].size(); ++k)
            if (!m_backTo[std::size_t(b)][k]) {
                const int t = m_next[std::size_t(b)][k].other;
                m_layer[std::size_t(t)] = std::max(m_layer[std::size_t(t)], m_layer[std::size_t(b)] + 1);
            }
    m_afterSources = m_layer;
    for (auto it = order.rbegin(); it != order.rend() && !m_pages.ColumnsAfterSources; ++it) {
        const int b = *it;
        int nearest = INT_MAX;
        for (std::size_t k = 0; k < m_next[std::size_t(b)].size(); ++k)
            if (!m_backTo[std::size_t(b)][k])
                nearest = std::min(nearest, m_layer[std::size_t(m_next[std::size_t(b)][k].other)]);
        if (nearest != INT_MAX)
            m_layer[std::size_t(b)] = nearest - 1;
    }
    const int least = n > 0 ? *std::min_element(m_layer.begin(), m_layer.end()) : 0;
    for (int& l : m_layer)
        l -= least;
    // Whether blocks moved out of columns taller than a page would leave
    // every column no taller than one (and so moved, where asked).
    std::vector<int> spread = m_layer;
    m_spreadFits = SpreadTallColumns(spread);
    if (m_spreadFits && m_pages.SpreadTallColumns)
        m_layer = spread;
    m_spread = std::move(spread);
}

std::vector<int> CGroupLayout::ColumnHeights(const std::vector<int>& layer) const
{
    // Each column's blocks one below the other, a row's gap apart.
    using namespace layoutconstants;
    int layers = 0;
    for (int l : layer)
        layers = std::max(layers, l + 1);
    std::vector<int> tall(std::size_t(layers), -kRowGap);
    for (int b = 0; b < Count(); ++b)
        tall[std::size_t(layer[std::size_t(b)])] += m_blocks[std::size_t(b)].drawing.Height() + kRowGap;
    return tall;
}

bool CGroupLayout::FitsAPage(const std::vector<int>& layer) const
{
    // Each column's blocks one below the other, a row's gap apart, and a
    // row for each output whose wires pass it: forward past the columns
    // between, back along the columns from the block entered to the output;
    // the columns side by side, as many steps apart as their drawings need.
    using namespace layoutconstants;
    const int n = Count();
    const int room = m_pages.Room();
    std::vector<int> tall = ColumnHeights(layer), wide(tall.size(), 0);
    for (int b = 0; b < n; ++b) {
        const int at = layer[std::size_t(b)];
        wide[std::size_t(at)] = std::max(wide[std::size_t(at)], int(m_blocks[std::size_t(b)].drawing.right));
        int furthest = at, backTo = at + 1;
        for (std::size_t k = 0; k < m_next[std::size_t(b)].size(); ++k) {
            const int t = layer[std::size_t(m_next[std::size_t(b)][k].other)];
            if (m_backTo[std::size_t(b)][k])
                backTo = std::min(backTo, t);
            else
                furthest = std::max(furthest, t);
        }
        for (int l = at + 1; l < furthest; ++l)
            tall[std::size_t(l)] += kRowGap;
        for (int l = backTo; l <= at; ++l)
            tall[std::size_t(l)] += kRowGap;
    }
    return std::all_of(tall.begin(), tall.end(), [room](int h) { return h <= room; }) && PagesAcross(wide, {}) == 1;
}

bool CGroupLayout::SpreadTallColumns(std::vector<int>& layer) const
{
    // A column whose blocks stand taller than a page one below the other
    // gives blocks to the nearest columns that have room, each only to a
    // column right of its sources and left of what it feeds, so that every
    // wire still runs left to right (a block that feeds nothing may go
    // right, one that nothing feeds left); the columns stay as many.
    using namespace layoutconstants;
    const int n = Count();
    const int room = m_pages.Room();
    std::vector<int> tall = ColumnHeights(layer);
    const int layers = int(tall.size());
    if (std::all_of(tall.begin(), tall.end(), [room](int h) { return h <= room; }))
        return false;
    // Each block's columns: right of its furthest source, left of the
    // nearest block it feeds.
    std::vector<int> first(std::size_t(n), 0), last(std::size_t(n), layers - 1);
    for (int b = 0; b < n; ++b)
        for (std::size_t k = 0; k < m_next[std::size_t(b)].size(); ++k)
            if (!m_backTo[std::size_t(b)][k]) {
                const int t = m_next[std::size_t(b)][k].other;
                first[std::size_t(t)] = std::max(first[std::size_t(t)], layer[std::size_t(b)] + 1);
                last[std::size_t(b)] = std::min(last[std::size_t(b)], layer[std::size_t(t)] - 1);
            }
    for (int l = 0; l < layers; ++l)
        for (int b = 0; b < n && tall[std::size_t(l)] > room; ++b) {
            if (layer[std::size_t(b)] != l)
                continue;
            const int h = m_blocks[std::size_t(b)].drawing.Height() + kRowGap;
            // The nearest column it may go to that it leaves no taller than
            // a page.
            int to = -1;
            for (int d = 1; d < layers && to < 0; ++d)
                for (int c : {l - d, l + d})
                    if (to < 0 && c >= first[std::size_t(b)] && c <= last[std::size_t(b)] && c >= 0 && c < layers &&
                        tall[std::size_t(c)] + h <= room)
                        to = c;
            if (to < 0)
                continue;
            tall[std::size_t(l)] -= h;
            tall[std::size_t(to)] += h;
            layer[std::size_t(b)] = to;
            // What it feeds and what feeds it keep their columns: the
            // bounds of its neighbours follow its new column.
            for (std::size_t k = 0; k < m_next[std::size_t(b)].size(); ++k)
                if (!m_backTo[std::size_t(b)][k]) {
                    const int t = m_next[std::size_t(b)][k].other;
                    first[std::size_t(t)] = std::max(first[std::size_t(t)], to + 1);
                }
            for (int u = 0; u < n; ++u)
                for (std::size_t k = 0; k < m_next[std::size_t(u)].size(); ++k)
                    if (!m_backTo[std::size_t(u)][k] && m_next[std::size_t(u)][k].other == b)
                        last[std::size_t(u)] = std::min(last[std::size_t(u)], to - 1);
        }
    // Each column also holds a passage for every output whose wires pass it.
    std::vector<std::vector<int>> passing(static_cast<std::size_t>(layers));
    for (int b = 0; b < n; ++b)
        for (std::size_t k = 0; k < m_next[std::size_t(b)].size(); ++k)
            if (!m_backTo[std::size_t(b)][k])
                for (int l = layer[std::size_t(b)] + 1; l < layer[std::size_t(m_next[std::size_t(b)][k].other)]; ++l)
                    passing[std::size_t(l)].push_back(b);
    for (int l = 0; l < layers; ++l) {
        std::vector<int>& p = passing[std::size_t(l)];
        std::sort(p.begin(), p.end());
        const long outputs = std::unique(p.begin(), p.end()) - p.begin();
        tall[std::size_t(l)] += int(outputs) * (2 * kPassageHalf + kPassageGap);
    }
    return std::all_of(tall.begin(), tall.end(), [room](int h) { return h <= room; });
}

void CGroupLayout::LevelPartners()
{
    // A block stands level with the source of its highest input among those
    // in the column just before it, one that is fed itself before an input;
    // else with the source of its highest input.
    const int n = Count();
    m_levelWith.assign(std::size_t(n), -1);
    m_levelRise.assign(std::size_t(n), 0);
    for (int v = 0; v < n; ++v) {
        const Input* best = nullptr;
        auto rank = [&](const Input& a) {
            const bool near = m_layer[std::size_t(a.from)] + 1 == m_layer[std::size_t(v)];
            return (near ? 0 : 2) + (m_prev[std::size_t(a.from)].empty() ? 1 : 0);
        };
        auto better = [&](const Input& a) {
            if (!best)
                return true;
            return rank(a) != rank(*best) ? rank(a) < rank(*best) : a.inY < best->inY;
        };
        for (const Input& in : m_inputs[std::size_t(v)])
            if (m_layer[std::size_t(in.from)] < m_layer[std::size_t(v)] && better(in))
                best = &in;
        if (best) {
            m_levelWith[std::size_t(v)] = best->from;
            m_levelRise[std::size_t(v)] = best->rise;
        }
    }
}

bool CGroupLayout::FeedsBack(int from, int to) const
{
    const auto& next = m_next[std::size_t(from)];
    for (std::size_t k = 0; k < next.size(); ++k)
        if (next[k].other == to)
            return m_backTo[std::size_t(from)][k] != 0;
    return false;
}

// The automatic layout of one group (layoutgroup.h): the passages that wires
// past columns keep, the order of each column's blocks, and each block's row.
#include "fbd/view/layoutgroup.h"
#include "fbd/view/layoutconstants.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <numeric>

using namespace layoutconstants;

namespace {
// The rounds of the ordering: each sorts the columns by their neighbours
// left, then right; and the most rounds of swapping neighbours after them.
constexpr int kOrderRounds = 6;
constexpr int kTransposeRounds = 8;
// Columns of up to this many items are sorted in place, one item at a time.
constexpr std::size_t kShortColumn = 32;
// Level wires may make the group taller than packed tight by at most this
// part of its height (one in four).
constexpr int kMostTaller = 4;
// What a passage's place in the ordering gives way to a block's by.
constexpr double kGiveWay = 1e-6;
// How much of its share of a column a block's pins spread over.
constexpr double kPinShare = 0.8;
// When orders are compared, a crossing of two blocks' wires weighs more than
// any number of wires that cross only by the order of the pins they enter.
constexpr long kPlainWeight = 1000;

// The room between two items one above the other in a column: a row's gap
// between two blocks, none between two passages, a passage's gap between a
// block and a passage.
int GapBetween(bool upperIsBlock, bool lowerIsBlock)
{
    if (upperIsBlock && lowerIsBlock)
        return kRowGap;
    if (!upperIsBlock && !lowerIsBlock)
        return 0;
    return kPassageGap;
}
// The most times the columns are laid again for passages pushed down.
constexpr int kMostRounds = 64;
} // namespace

void CGroupLayout::Passages(int columns)
{
    // A wire back stays inside its band; the wires of one output past
    // columns of their band share one passage, up to the last of them.
    m_passages.clear();
    auto band = [columns](int layer) { return layer / columns; };
    std::map<std::pair<int, int>, int> forward; // (source, output row) -> passage
    std::map<std::pair<int, int>, int> back;    // (source, target) -> passage
    // A wire into another band whose input's column lies further right than
    // the one after its output's runs along its output's passage to the
    // channel before its input, and down or up that channel.
    for (const Wire& w : m_wires) {
        if (w.from == w.to)
            continue;
        const int lu = m_layer[std::size_t(w.from)], lv = m_layer[std::size_t(w.to)];
        int last = -1;
        if (band(lu) == band(lv)) {
            // A wire back into a column right of its output's runs forward
            // like any other.
            if (FeedsBack(w.from, w.to) && lv <= lu) {
                if (back.emplace(std::pair{w.from, w.to}, int(m_passages.size())).second)
                    m_passages.push_back({w.from, w.outY, w.net, lv, lu, true, w.to});
                continue;
            }
            last = lv - 1;
        } else if (lv % columns > lu % columns + 1) {
            last = lu + lv % columns - lu % columns - 1;
        }
        if (last <= lu)
            continue;
        const auto [it, made] = forward.emplace(std::pair{w.from, w.net}, int(m_passages.size()));
        if (made)
            m_passages.push_back({w.from, w.outY, w.net, lu + 1, last, false, -1});
        else
            m_passages[std::size_t(it->second)].last = std::max(m_passages[std::size_t(it->second)].last, last);
    }
}

std::vector<int> CGroupLayout::WalkOrder() const
{
    const int n = Count();
    std::vector<int> rank(static_cast<std::size_t>(n), -1);
    int next = 0;
    std::vector<int> starts;
    for (int b = 0; b < n; ++b)
        if (m_prev[std::size_t(b)].empty())
            starts.push_back(b);
    for (int b = 0; b < n; ++b)
        starts.push_back(b);
    for (int start : starts) {
        if (rank[std::size_t(start)] >= 0)
            continue;
        std::vector<int> todo{start};
        while (!todo.empty()) {
            const int b = todo.back();
            todo.pop_back();
            if (rank[std::size_t(b)] >= 0)
                continue;
            rank[std::size_t(b)] = next++;
            const auto& feeds = m_next[std::size_t(b)];
            for (std::size_t k = feeds.size(); k-- > 0;)
                if (rank[std::size_t(feeds[k].other)] < 0)
                    todo.push_back(feeds[k].other);
        }
    }
    return rank;
}

void CGroupLayout::Order(bool mayTurn)
{
    const int n = Count();
    int layers = 0;
    for (int l : m_layer)
        layers = std::max(layers, l + 1);
    for (const Passage& p : m_passages)
        layers = std::max(layers, p.last + 1);
    // First the order in which a walk from the blocks nothing feeds meets
    // the blocks, so that what feeds each other starts together.
    const std::vector<int> rank = WalkOrder();
    m_order.assign(std::size_t(layers), {});
    std::vector<std::vector<double>> keys(static_cast<std::size_t>(layers));
    for (int b = 0; b < n; ++b) {
        m_order[std::size_t(m_layer[std::size_t(b)])].push_back(b);
        keys[std::size_t(m_layer[std::size_t(b)])].push_back(rank[std::size_t(b)]);
    }
    for (std::size_t p = 0; p < m_passages.size(); ++p) {
        const Passage& q = m_passages[p];
        const double key = rank[std::size_t(q.back ? q.target : q.source)] + 0.5;
        for (int l = q.first; l <= q.last; ++l) {
            m_order[std::size_t(l)].push_back(-1 - int(p));
            keys[std::size_t(l)].push_back(key);
        }
    }
    // Where each item stands in its column, as a share of the column.
    std::vector<double> blockPlace(std::size_t(n), 0), passagePlace;
    std::vector<std::vector<double>> passageAt(m_passages.size(), std::vector<double>(std::size_t(layers), 0));
    // The column's items by their keys, the order of equal ones kept (the
    // tables kept from call to call: the sweeps sort every column often).
    std::vector<std::size_t> idx;
    std::vector<int> sorted;
    auto sortColumn = [&](int l) {
        auto& items = m_order[std::size_t(l)];
        auto& k = keys[std::size_t(l)];
        idx.resize(items.size());
        std::iota(idx.begin(), idx.end(), 0);
        const auto before = [&](std::size_t a, std::size_t b) { return k[a] < k[b]; };
        if (idx.size() <= kShortColumn) {
            for (std::size_t i = 1; i < idx.size(); ++i) {
                const std::size_t v = idx[i];
                std::size_t j = i;
                for (; j > 0 && before(v, idx[j - 1]); --j)
                    idx[j] = idx[j - 1];
                idx[j] = v;
            }
        } else {
            std::stable_sort(idx.begin(), idx.end(), before);
        }
        sorted.clear();
        for (std::size_t i : idx)
            sorted.push_back(items[i]);
        items.swap(sorted);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const double place = (double(i) + 0.5) / double(items.size());
            if (items[i] >= 0)
                blockPlace[std::size_t(items[i])] = place;
            else
                passageAt[std::size_t(-1 - items[i])][std::size_t(l)] = place;
        }
    };
    for (int l = 0; l < layers; ++l)
        sortColumn(l);
    // The wires out of each block (and the halves of cut lines, at no pin):
    // the block they go into and the heights of their pins.
    struct Link {
        int other, outY, inY, net;
    };
    std::vector<std::vector<Link>> outs(static_cast<std::size_t>(n)), ins(static_cast<std::size_t>(n));
    for (const Wire& w : m_wires)
        if (w.from != w.to) {
            outs[std::size_t(w.from)].push_back({w.to, w.outY, w.inY, w.net});
            ins[std::size_t(w.to)].push_back({w.from, w.outY, w.inY, w.net});
        }
    for (const auto& [first, second] : m_pairs)
        if (first != second && first >= 0 && second >= 0 && first < n && second < n) {
            outs[std::size_t(first)].push_back({second, INT_MIN, INT_MIN, -1});
            ins[std::size_t(second)].push_back({first, INT_MIN, INT_MIN, -1});
        }
    // Where a pin stands in its block's share of the column, from its
    // middle: the block's pins keep their order top to bottom inside it.
    auto pin = [&](int b, int y) {
        const CRect& d = m_blocks[std::size_t(b)].drawing;
        if (y == INT_MIN || d.Height() <= 0)
            return 0.0;
        const double within = std::clamp(double(y - d.top) / double(d.Height()), 0.0, 1.0) - 0.5;
        return within * kPinShare / double(m_order[std::size_t(m_layer[std::size_t(b)])].size());
    };
    // The wires between an item and the column on `side` (-1 left, +1
    // right) of column l: where each ends there, and how far its pin on the
    // item stands from the item's place.
    struct End {
        double there, pinThere, pinHere;
    };
    // The passages (not back) out of each block, in their order.
    std::vector<std::vector<std::size_t>> passagesOf(static_cast<std::size_t>(n));
    for (std::size_t p = 0; p < m_passages.size(); ++p)
        if (!m_passages[p].back && m_passages[p].source >= 0 && m_passages[p].source < n)
            passagesOf[std::size_t(m_passages[p].source)].push_back(p);
    std::vector<std::size_t> fed;
    auto neighbours = [&](int item, int l, int side, std::vector<End>& out) {
        out.clear();
        const int other = l + side;
        if (other < 0 || other >= layers)
            return;
        if (item >= 0) {
            // A source that nothing feeds (an input a program shares among
            // its parts) does not draw the blocks it feeds: they go by their
            // other sources, or by the blocks they feed.
            for (const Link& k : side < 0 ? ins[std::size_t(item)] : outs[std::size_t(item)])
                if (m_layer[std::size_t(k.other)] == other && (side > 0 || !m_prev[std::size_t(k.other)].empty())) {
                    const int yThere = side < 0 ? k.outY : k.inY, yHere = side < 0 ? k.inY : k.outY;
                    out.push_back({blockPlace[std::size_t(k.other)], pin(k.other, yThere), pin(item, yHere)});
                }
            if (side > 0) {
                for (const std::size_t p : passagesOf[std::size_t(item)])
                    if (m_passages[p].first == other)
                        out.push_back({passageAt[p][std::size_t(other)], 0, pin(item, m_passages[p].outY)});
                return;
            }
            if (m_layer[std::size_t(item)] <= other)
                return;
            // The passages out of the item's sources, in their order.
            fed.clear();
            for (const Link& k : ins[std::size_t(item)])
                for (const std::size_t p : passagesOf[std::size_t(k.other)])
                    if (m_passages[p].last == other)
                        fed.push_back(p);
            std::sort(fed.begin(), fed.end());
            fed.erase(std::unique(fed.begin(), fed.end()), fed.end());
            for (const std::size_t p : fed)
                for (const Link& k : ins[std::size_t(item)])
                    if (k.other == m_passages[p].source && k.net == m_passages[p].net)
                        out.push_back({passageAt[p][std::size_t(other)], 0, pin(item, k.inY)});
            return;
        }
        const Passage& q = m_passages[std::size_t(-1 - item)];
        if (other >= q.first && other <= q.last)
            out.push_back({passageAt[std::size_t(-1 - item)][std::size_t(other)], 0, 0});
        else if (!q.back && side < 0)
            out.push_back({blockPlace[std::size_t(q.source)], pin(q.source, q.outY), 0});
        else if (!q.back && side > 0)
            for (const Link& k : outs[std::size_t(q.source)])
                if (m_layer[std::size_t(k.other)] == other && k.net == q.net)
                    out.push_back({blockPlace[std::size_t(k.other)], pin(k.other, k.inY), 0});
    };
    std::vector<End> near;
    auto sweep = [&](int l, int side) {
        auto& items = m_order[std::size_t(l)];
        auto& k = keys[std::size_t(l)];
        for (std::size_t i = 0; i < items.size(); ++i) {
            neighbours(items[i], l, side, near);
            if (near.empty() && side < 0)
                neighbours(items[i], l, +1, near);
            // A block with nothing to go by (one that only an input feeds
            // and that feeds nothing) goes below the others, in its order.
            if (near.empty()) {
                k[i] = 1.0 + (double(i) + 0.5) / double(items.size());
            } else {
                double sum = 0;
                for (const End& e : near)
                    sum += e.there;
                k[i] = sum / double(near.size());
            }
            // A passage gives way to a block drawn to the same place: it
            // runs below the block rather than push it down.
            if (items[i] < 0)
                k[i] += kGiveWay;
        }
        sortColumn(l);
    };
    // How many wires cross between neighbouring columns: each pair of
    // neighbours of column l on the right whose order the other way round;
    // by the blocks' places first, then by where the pins stand (the source
    // feeding a block's first input should stand higher).
    auto crossings = [&]() {
        long total = 0;
        struct Span {
            double from, to, fromPin, toPin;
        };
        std::vector<Span> links;
        std::vector<End> near;
        for (int l = 0; l + 1 < layers; ++l) {
            links.clear();
            const auto& items = m_order[std::size_t(l)];
            for (std::size_t i = 0; i < items.size(); ++i) {
                const int item = items[i];
                const double from =
                    item >= 0 ? blockPlace[std::size_t(item)] : passageAt[std::size_t(-1 - item)][std::size_t(l)];
                neighbours(item, l, +1, near);
                for (const End& e : near)
                    links.push_back({from, e.there, from + e.pinHere, e.there + e.pinThere});
            }
            for (std::size_t a = 0; a < links.size(); ++a)
                for (std::size_t b = a + 1; b < links.size(); ++b) {
                    const Span& x = links[a];
                    const Span& y = links[b];
                    const bool plain = (x.from < y.from && x.to > y.to) || (y.from < x.from && y.to > x.to);
                    const bool pinned =
                        (x.fromPin < y.fromPin && x.toPin > y.toPin) || (y.fromPin < x.fromPin && y.toPin > x.toPin);
                    total += (plain ? kPlainWeight : 0) + (pinned ? 1 : 0);
                }
        }
        return total;
    };
    // The rounds, each from the order the best so far left: the order with
    // the fewest crossings is kept. They go once from the walk's order and,
    // where `mayTurn`, once from it upside down: where the walk met two
    // strands in the order that crosses more of their wires, every column
    // must turn at once, which no sweep does. The turned order is kept
    // where it crosses fewer wires, pins counted (a wire into a lower input
    // coming from higher up) to part orders that cross as many between blocks.
    std::vector<std::vector<int>> best, turnedBest;
    long fewest = -1, turnedFewest = -1;
    const std::vector<std::vector<int>> walked = m_order;
    for (const bool upsideDown : {false, true}) {
        if (upsideDown && !mayTurn)
            break;
        if (upsideDown) {
            for (int l = 0; l < layers; ++l) {
                m_order[std::size_t(l)].assign(walked[std::size_t(l)].rbegin(), walked[std::size_t(l)].rend());
                for (std::size_t i = 0; i < m_order[std::size_t(l)].size(); ++i)
                    keys[std::size_t(l)][i] = double(i);
                sortColumn(l);
            }
        }
        long& least = upsideDown ? turnedFewest : fewest;
        std::vector<std::vector<int>>& kept = upsideDown ? turnedBest : best;
        for (int round = 0; round < kOrderRounds; ++round) {
            for (int l = 1; l < layers; ++l)
                sweep(l, -1);
            for (int l = layers - 2; l >= 0; --l)
                sweep(l, +1);
            for (int l = 1; l < layers; ++l)
                sweep(l, -1);
            const long now = crossings();
            if (least < 0 || now < least) {
                least = now;
                kept = m_order;
            }
        }
    }
    m_turned = mayTurn && turnedFewest < fewest;
    m_order = m_turned ? turnedBest : best;
    for (int l = 0; l < layers; ++l) {
        for (std::size_t i = 0; i < m_order[std::size_t(l)].size(); ++i)
            keys[std::size_t(l)][i] = double(i);
        sortColumn(l);
    }
    // Then two neighbours in a column change places wherever that crosses
    // fewer wires into the columns on both sides, until none does.
    std::vector<End> upperNear, lowerNear;
    auto crossed = [&](int upper, int lower, int l) {
        long count = 0;
        for (const int side : {-1, +1}) {
            neighbours(upper, l, side, upperNear);
            neighbours(lower, l, side, lowerNear);
            for (const End& a : upperNear)
                for (const End& b : lowerNear)
                    count += a.there > b.there;
        }
        return count;
    };
    auto placeOf = [&](int item, int l) -> double& {
        return item >= 0 ? blockPlace[std::size_t(item)] : passageAt[std::size_t(-1 - item)][std::size_t(l)];
    };
    for (int pass = 0; pass < kTransposeRounds; ++pass) {
        bool swapped = false;
        for (int l = 0; l < layers; ++l) {
            auto& items = m_order[std::size_t(l)];
            for (std::size_t i = 0; i + 1 < items.size(); ++i)
                if (crossed(items[i + 1], items[i], l) < crossed(items[i], items[i + 1], l)) {
                    std::swap(placeOf(items[i], l), placeOf(items[i + 1], l));
                    std::swap(items[i], items[i + 1]);
                    swapped = true;
                }
        }
        if (!swapped)
            break;
    }
    KeepPassagesApart(passageAt);
    if (m_pages.BlocksOverLowBacks)
        RaiseOverLowBacks();
}

std::vector<char> CGroupLayout::LowBacks() const
{
    // A wire back runs low where a block stands above it in one of its
    // columns; the wire back along the top of the group stays there.
    std::vector<char> low(m_passages.size(), 0);
    for (const std::vector<int>& items : m_order) {
        bool blockAbove = false;
        for (int item : items) {
            if (item >= 0)
                blockAbove = true;
            else if (blockAbove && m_passages[std::size_t(-1 - item)].back)
                low[std::size_t(-1 - item)] = 1;
        }
    }
    return low;
}

bool CGroupLayout::RunsBacksLow() const
{
    const std::vector<char> low = LowBacks();
    return std::find(low.begin(), low.end(), 1) != low.end();
}

int CGroupLayout::BlocksTall(const std::vector<int>& items, const std::function<bool(int)>& take) const
{
    int h = -kRowGap;
    for (int item : items)
        if (item >= 0 && (!take || take(item)))
            h += m_blocks[std::size_t(item)].drawing.Height() + kRowGap;
    return std::max(0, h);
}

int CGroupLayout::TallestColumn(const std::function<bool(int)>& take) const
{
    int tallest = 0;
    for (const std::vector<int>& items : m_order)
        tallest = std::max(tallest, BlocksTall(items, take));
    return tallest;
}

void CGroupLayout::RaiseOverLowBacks()
{
    // From the first wire back that runs low down each column, the blocks go
    // first, each kind in its order.
    const std::vector<char> low = LowBacks();
    for (std::vector<int>& items : m_order) {
        const auto first =
            std::find_if(items.begin(), items.end(), [&](int item) { return item < 0 && low[std::size_t(-1 - item)]; });
        std::stable_partition(first, items.end(), [](int item) { return item >= 0; });
    }
}

void CGroupLayout::KeepPassagesApart(const std::vector<std::vector<double>>& passageAt)
{
    // Passages keep one order among themselves in every column, so that
    // none crosses another: each by its mean place, into the places the
    // passages of each column hold.
    std::vector<double> mean(m_passages.size(), 0);
    for (std::size_t p = 0; p < m_passages.size(); ++p) {
        const Passage& q = m_passages[p];
        for (int l = q.first; l <= q.last; ++l)
            mean[p] += passageAt[p][std::size_t(l)];
        mean[p] /= double(q.last - q.first + 1);
    }
    for (auto& items : m_order) {
        std::vector<int> held;
        for (int item : items)
            if (item < 0)
                held.push_back(item);
        std::stable_sort(held.begin(), held.end(),
                         [&](int a, int b) { return mean[std::size_t(-1 - a)] < mean[std::size_t(-1 - b)]; });
        std::size_t h = 0;
        for (int& item : items)
            if (item < 0)
                item = held[h++];
    }
}

void CGroupLayout::Rows(const std::function<bool(int)>& take)
{
    // Down each column, left to right: each item as near its row as the
    // items above it leave room for: a block level with the source of its
    // highest input in the column before it (`level`), or with the passage
    // that carries it; a passage level with the output it carries, and at
    // one row through all its columns: a passage pushed down in a later
    // column goes down in all of them, and the columns are laid again.
    const int n = Count();
    const int layers = int(m_order.size());
    auto top = [&](int item) { return item >= 0 ? int(m_blocks[std::size_t(item)].drawing.top) : -kPassageHalf; };
    auto bottom = [&](int item) { return item >= 0 ? int(m_blocks[std::size_t(item)].drawing.bottom) : kPassageHalf; };
    // The passage that carries a block's highest input into it from the
    // column before it, if any.
    auto carrying = [&](int v) {
        const int u = m_levelWith[std::size_t(v)];
        for (std::size_t p = 0; p < m_passages.size(); ++p) {
            const Passage& q = m_passages[p];
            if (!q.back && q.source == u && q.last == m_layer[std::size_t(v)] - 1)
                return int(p);
        }
        return -1;
    };
    // `packed`: passages stand where the items above them leave room, not
    // level with the outputs they carry (their wires rise or fall to them);
    // `under`: besides, every passage stands under its columns' blocks, so
    // that none takes a column's blocks below it further down.
    auto layOut = [&](bool level, bool packed, std::vector<int>& y, std::vector<int>& row, bool under = false) {
        y.assign(std::size_t(n), 0);
        row.assign(m_passages.size(), INT_MIN);
        std::vector<char> placed;
        // Where an item would stand with nothing above it: a block level with
        // its source or passage, a passage at its row or (unless packed) its
        // output's.
        auto wish = [&](int item, int l) {
            if (item < 0) {
                const std::size_t p = std::size_t(-1 - item);
                const Passage& q = m_passages[p];
                if (row[p] != INT_MIN)
                    return row[p];
                if (!q.back && !packed && placed[std::size_t(q.source)])
                    return y[std::size_t(q.source)] + q.outY;
                return INT_MIN;
            }
            const int u = m_levelWith[std::size_t(item)];
            if (!level || u < 0 || FeedsBack(u, item))
                return INT_MIN;
            if (m_layer[std::size_t(u)] == l - 1 && placed[std::size_t(u)])
                return y[std::size_t(u)] + m_levelRise[std::size_t(item)];
            if (const int p = carrying(item); p >= 0 && row[std::size_t(p)] != INT_MIN)
                return row[std::size_t(p)] + m_levelRise[std::size_t(item)] - m_passages[std::size_t(p)].outY;
            return INT_MIN;
        };
        std::vector<int> column;
        for (int round = 0; round < kMostRounds; ++round) {
            placed.assign(std::size_t(n), 0);
            bool moved = false;
            for (int l = 0; l < layers; ++l) {
                column.clear();
                for (int item : m_order[std::size_t(l)])
                    if (take(item))
                        column.push_back(item);
                if (under)
                    std::stable_partition(column.begin(), column.end(), [](int item) { return item >= 0; });
                // A passage gives way to a block below it that wishes to stand
                // above the passage's row: the passage runs under the block.
                for (bool swapped = true; swapped;) {
                    swapped = false;
                    for (std::size_t i = 0; i + 1 < column.size(); ++i)
                        if (column[i] < 0 && column[i + 1] >= 0) {
                            const int b = column[i + 1], p = wish(column[i], l), w = wish(b, l);
                            if (w != INT_MIN && (p == INT_MIN || w + top(b) < p)) {
                                std::swap(column[i], column[i + 1]);
                                swapped = true;
                            }
                        }
                }
                int below = INT_MIN;
                bool aboveIsBlock = false;
                for (int item : column) {
                    const bool isBlock = item >= 0;
                    const int gap = below == INT_MIN ? 0 : GapBetween(aboveIsBlock, isBlock);
                    int at = below == INT_MIN ? -top(item) : below + gap - top(item);
                    at = std::max(at, wish(item, l));
                    if (item < 0) {
                        const std::size_t p = std::size_t(-1 - item);
                        if (row[p] == INT_MIN || at > row[p]) {
                            moved = moved || row[p] != INT_MIN;
                            row[p] = at;
                        }
                    } else {
                        y[std::size_t(item)] = at;
                        placed[std::size_t(item)] = 1;
                    }
                    below = at + bottom(item);
                    aboveIsBlock = isBlock;
                }
            }
            if (!moved)
                break;
        }
    };
    auto height = [&](const std::vector<int>& y, const std::vector<int>& row) {
        int h = 0;
        for (int b = 0; b < n; ++b)
            if (take(b))
                h = std::max(h, y[std::size_t(b)] + bottom(b));
        for (std::size_t p = 0; p < row.size(); ++p)
            if (take(-1 - int(p)))
                h = std::max(h, row[p] + kPassageHalf);
        return h;
    };
    std::vector<int> tightY, tightRow, levelY, levelRow;
    layOut(false, false, tightY, tightRow);
    layOut(true, false, levelY, levelRow);
    const int room = m_pages.Room();
    const int t = height(tightY, tightRow), h = height(levelY, levelRow);
    // Level wires, unless they make the group much taller than packed
    // tight, or too tall for a page that packed tight it fits.
    const bool level = !(h > t + t / kMostTaller || (h > room && t <= room));
    const std::vector<int>* y = level ? &levelY : &tightY;
    const std::vector<int>* row = level ? &levelRow : &tightRow;
    // A group no wider than a page's columns but taller than a page either
    // way: whether it fits one page with its passages where the blocks leave
    // room (kept level with their outputs, they can take the blocks below
    // them down, and the group onto a second page), and so laid where asked.
    std::vector<int> packedY, packedRow;
    if (h > room && t > room && layers <= ColumnsOnAPage()) {
        layOut(false, true, packedY, packedRow);
        // Passages among the blocks, else under them, where the blocks of
        // each column, one below the other, leave room for them.
        if (height(packedY, packedRow) > room && TallestColumn(take) <= room)
            layOut(false, true, packedY, packedRow, true);
        const bool fits = height(packedY, packedRow) <= room;
        m_packedPassagesFit = m_packedPassagesFit || fits;
        if (fits && m_pages.PackedPassages)
            y = &packedY, row = &packedRow;
    }
    m_blockY.resize(std::size_t(n), 0);
    m_passageY.resize(m_passages.size(), 0);
    for (int b = 0; b < n; ++b)
        if (take(b))
            m_blockY[std::size_t(b)] = (*y)[std::size_t(b)];
    for (std::size_t p = 0; p < m_passages.size(); ++p)
        if (take(-1 - int(p)))
            m_passageY[p] = (*row)[p];
    LevelWithPassages(take);
}

void CGroupLayout::LevelWithPassages(const std::function<bool(int)>& take)
{
    // The last block of a column, whose wires on past the next column all
    // take one passage that runs below it, goes down level with the passage
    // where no block stands level with it and the group grows no taller
    // (or, a group laid out whole, no taller than a page where it fits
    // one; a band of a stack keeps its height): its wire then runs
    // straight into its passage. Left above, the wire would run level out of
    // the block, across the wires into the blocks above the passage. A block
    // with items below it stays: moved onto their rows it would push their
    // wires aside.
    const int n = Count();
    std::vector<int> passageOf(std::size_t(n), -1), levelWithIt(std::size_t(n), 0);
    for (std::size_t p = 0; p < m_passages.size(); ++p) {
        const Passage& q = m_passages[p];
        if (q.back || q.source < 0 || q.source >= n || !take(-1 - int(p)))
            continue;
        int& mine = passageOf[std::size_t(q.source)];
        mine = mine == -1 ? int(p) : -2;
    }
    for (int b = 0; b < n; ++b)
        if (const int u = m_levelWith[std::size_t(b)]; u >= 0 && u < n)
            levelWithIt[std::size_t(u)] = 1;
    int groupBottom = INT_MIN;
    bool whole = true; // the whole group, not one band of a stack
    for (int b = 0; b < n; ++b) {
        whole = whole && take(b);
        if (take(b))
            groupBottom = std::max(groupBottom, m_blockY[std::size_t(b)] + int(m_blocks[std::size_t(b)].drawing.bottom));
    }
    for (std::size_t p = 0; p < m_passages.size(); ++p) {
        whole = whole && take(-1 - int(p));
        if (take(-1 - int(p)))
            groupBottom = std::max(groupBottom, m_passageY[p] + kPassageHalf);
    }
    if (whole)
        groupBottom = std::max(groupBottom, m_pages.Room());
    for (const std::vector<int>& column : m_order) {
        const auto last = std::find_if(column.rbegin(), column.rend(), take);
        if (last == column.rend() || *last < 0)
            continue;
        const int b = *last;
        const int p = passageOf[std::size_t(b)];
        if (p < 0 || levelWithIt[std::size_t(b)] || m_passages[std::size_t(p)].first != m_layer[std::size_t(b)] + 1)
            continue;
        const int wanted = m_passageY[std::size_t(p)] - m_passages[std::size_t(p)].outY;
        if (wanted > m_blockY[std::size_t(b)] && wanted + int(m_blocks[std::size_t(b)].drawing.bottom) <= groupBottom)
            m_blockY[std::size_t(b)] = wanted;
    }
}

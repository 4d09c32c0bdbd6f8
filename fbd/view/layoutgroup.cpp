// The automatic layout of one group (layoutgroup.h): its bands, cut into
// slabs and stacked, the channels between its columns and the corridors
// above its bands, and where each block goes.
#include "fbd/view/layoutgroup.h"
#include "fbd/view/layoutconstants.h"

#include <algorithm>
#include <climits>
#include <map>

using namespace layoutconstants;

namespace {

// A column taller than all but this part of a page counts as nearly a page
// tall.
constexpr int kNearlyParts = 4;

// The lanes a channel keeps for its uprights longer than a page.
constexpr int kLongUprightLanes = 2;

// How many lanes stretches of lanes need: the most of different nets that
// overlap anywhere; each net's stretches are joined first. A stretch is
// (net, from, to).
struct Stretch {
    int net, from, to;
};
int LanesFor(std::vector<Stretch> stretches)
{
    if (stretches.empty())
        return 0;
    std::sort(stretches.begin(), stretches.end(),
              [](const Stretch& a, const Stretch& b) { return a.net != b.net ? a.net < b.net : a.from < b.from; });
    std::vector<Stretch> joined;
    for (const Stretch& s : stretches) {
        if (!joined.empty() && joined.back().net == s.net && s.from <= joined.back().to)
            joined.back().to = std::max(joined.back().to, s.to);
        else
            joined.push_back(s);
    }
    std::vector<std::pair<int, int>> events; // (place, +1 start / -1 end): ends after starts at one place
    for (const Stretch& s : joined) {
        events.emplace_back(s.from, 1);
        events.emplace_back(s.to, -1);
    }
    std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    int now = 0, most = 0;
    for (const auto& e : events) {
        now += e.second;
        most = std::max(most, now);
    }
    return most;
}

// The order of slabs from the wires between them (`flow[a][b]` wires from
// slab a into slab b): a slab before the slabs it feeds more than they feed
// it, the first of them where that goes round in a circle. Each slab's
// place in the order.
std::vector<int> FlowOrder(const std::vector<std::vector<int>>& flow)
{
    const int slabs = int(flow.size());
    std::vector<int> before(static_cast<std::size_t>(slabs), 0), rank(static_cast<std::size_t>(slabs), 0);
    for (int a = 0; a < slabs; ++a)
        for (int b = 0; b < slabs; ++b)
            if (flow[std::size_t(a)][std::size_t(b)] > flow[std::size_t(b)][std::size_t(a)])
                ++before[std::size_t(b)];
    std::vector<char> done(static_cast<std::size_t>(slabs), 0);
    for (int r = 0; r < slabs; ++r) {
        int next = -1;
        for (int a = 0; a < slabs && next < 0; ++a)
            if (!done[std::size_t(a)] && before[std::size_t(a)] == 0)
                next = a;
        for (int a = 0; a < slabs && next < 0; ++a)
            if (!done[std::size_t(a)])
                next = a;
        if (next < 0)
            break;
        done[std::size_t(next)] = 1;
        rank[std::size_t(next)] = r;
        for (int b = 0; b < slabs; ++b)
            if (flow[std::size_t(next)][std::size_t(b)] > flow[std::size_t(b)][std::size_t(next)])
                --before[std::size_t(b)];
    }
    return rank;
}

// The room a channel with `lanes` lanes takes beside the drawings.
int ChannelWidth(int lanes)
{
    return std::max(kWireRoom, (lanes + 1) * kLaneStep + kLaneClearance);
}

} // namespace

void CGroupLayout::Lay()
{
    Edges();
    CutLoops();
    Layers();
    int layers = 0;
    for (int l : m_layer)
        layers = std::max(layers, l + 1);
    m_runFitsAPage = layers <= ColumnsOnAPage();
    // The most columns the pages hold side by side, one step apart.
    const int most = std::max(1, m_pages.Across) * ColumnsOnAPage();
    // The order of the columns, one band wide, for the tall ones to split.
    Passages(std::max(1, layers));
    // Columns split side by side for more pages across stay in the walk's
    // own order: turned upside down, they sent the blocks after them pages
    // away from their sources.
    const bool mayTurn = !m_pages.SplitWider;
    Order(mayTurn);
    SplitTallColumns();
    LevelPartners();
    layers = 0;
    for (int l : m_layer)
        layers = std::max(layers, l + 1);
    // As many columns side by side as fit the pages: the group folds into
    // bands only where they run out.
    int columns = std::min(most, std::max(1, layers));
    for (;;) {
        Passages(columns);
        Order(mayTurn);
        Rows([](int) { return true; });
        Stack(columns);
        // Columns turned upside down stack their rows anew: they are kept
        // only where the group comes out no taller than unturned.
        if (m_turned) {
            std::vector<std::vector<int>> turned = m_order;
            const int turnedBottom = Bottom();
            Order(false);
            Rows([](int) { return true; });
            Stack(columns);
            if (Bottom() >= turnedBottom) {
                m_order = std::move(turned);
                Rows([](int) { return true; });
                Stack(columns);
            }
        }
        const int fitting = Channels(columns);
        if (fitting >= columns || columns == 1)
            break;
        columns = std::max(1, std::min(columns - 1, fitting));
    }
    Finish(columns);
}

int CGroupLayout::ColumnsOnAPage() const
{
    return std::max(1, 1 + (m_pages.Width - kPageSide - m_pages.FirstX - kLeastWidth) / std::max(1, m_pages.ColumnStep));
}

int CGroupLayout::PagesAcross(const std::vector<int>& wide, const std::vector<int>& parts) const
{
    // Each column as many plain steps as its drawings and the least room
    // for wires need, a column that would cross a page's side edge at the
    // next page's first.
    const int step = std::max(1, m_pages.ColumnStep);
    const int width = std::max(1, m_pages.Width);
    int count = 1, x = 0, right = 0;
    bool first = true;
    for (std::size_t l = 0; l < wide.size(); ++l)
        for (int k = 0; k <= (parts.empty() ? 0 : parts[l]); ++k) {
            const int w = std::max(kLeastWidth, wide[l]);
            if (!first) {
                const int next = x + std::max(1, (right + kWireRoom + step - 1) / step) * step;
                if (next + w > count * width - m_pages.FirstX - kPageSide) {
                    x = count * width;
                    ++count;
                } else {
                    x = next;
                }
            }
            right = w;
            first = false;
        }
    return count;
}

void CGroupLayout::SplitTallColumns()
{
    // In a group one band wide, a column taller than a page and much taller
    // than the group's middle one goes into columns side by side, each about
    // as tall as the middle one (at most half a page), in its order: as
    // many as the band has room for beside its columns.
    const int room = m_pages.Room();
    const int layers = int(m_order.size());
    std::vector<int> heights, wide(static_cast<std::size_t>(layers), 0);
    for (int l = 0; l < layers; ++l) {
        heights.push_back(BlocksTall(m_order[std::size_t(l)]));
        for (int item : m_order[std::size_t(l)])
            if (item >= 0)
                wide[std::size_t(l)] = std::max(wide[std::size_t(l)], int(m_blocks[std::size_t(item)].drawing.right));
    }
    if (heights.empty())
        return;
    std::vector<int> sorted = heights;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    const int middle = sorted[sorted.size() / 2];
    const int tallest = std::max(room, kOutlierParts * middle / kOutlierWhole);
    const int partHeight = std::max(middle, room / 2);
    auto pagesAcross = [&](const std::vector<int>& parts) { return PagesAcross(wide, parts); };
    // Only a group that does not fold, unless the pages ask for it: in a
    // group of several bands, the slabs take the tall column's blocks apart
    // (but a column pages tall still makes a page row of its own). The split
    // columns take no more pages across than the group did (or than the
    // pages allow, where the pages ask for it; a folding group only folds
    // further).
    std::vector<int> parts(static_cast<std::size_t>(layers), 0);
    const int before = pagesAcross(parts);
    const bool folds = before > std::max(1, m_pages.Across);
    if (folds && !m_pages.SplitWider)
        return;
    const int most = folds ? INT_MAX : m_pages.SplitWider ? std::max(1, m_pages.Across) : before;
    // A column nearly a page tall (or taller) also splits, into parts half
    // a page tall, where the pages ask for it: the passages and rows beside
    // it may make such a group taller than a page.
    const int nearly = room - room / kNearlyParts;
    m_oneTallColumn = std::count_if(heights.begin(), heights.end(), [nearly](int h) { return h > nearly; }) == 1;
    if (m_pages.SplitWider && m_pages.SplitEveryTall) {
        // Every column taller than a page splits into parts as few half
        // pages tall as the pages across allow, each part about as tall.
        const int highest = *std::max_element(heights.begin(), heights.end());
        const int half = std::max(1, room / 2);
        for (int partTall = half; partTall < highest; partTall += half) {
            std::vector<int> tried(static_cast<std::size_t>(layers), 0);
            for (int l = 0; l < layers; ++l)
                if (heights[std::size_t(l)] > room)
                    tried[std::size_t(l)] = (heights[std::size_t(l)] + partTall - 1) / partTall - 1;
            if (pagesAcross(tried) <= most) {
                parts = std::move(tried);
                break;
            }
        }
    }
    // The columns much taller than the others split, and (`toFit`) those
    // nearly a page tall, each into as many parts as the pages across allow.
    auto split = [&](std::vector<int> parts, bool toFit) {
        for (int l = 0; l < layers && !m_pages.SplitEveryTall; ++l) {
            const bool nearlyAPage = toFit && heights[std::size_t(l)] > nearly;
            if (heights[std::size_t(l)] <= tallest && !nearlyAPage)
                continue;
            const int partTall = heights[std::size_t(l)] <= tallest ? std::max(1, room / 2) : partHeight;
            for (int p = (heights[std::size_t(l)] + partTall - 1) / partTall - 1; p > 0; --p) {
                parts[std::size_t(l)] = p;
                if (pagesAcross(parts) <= most)
                    break;
                parts[std::size_t(l)] = 0;
            }
        }
        return parts;
    };
    m_splitsToFit = !m_pages.SplitToFit && split(parts, true) != split(parts, false);
    parts = split(std::move(parts), m_pages.SplitToFit);
    // The columns after a split column move right by the columns it adds;
    // its blocks go into its parts in order, each part about as tall.
    std::vector<int> shift(static_cast<std::size_t>(layers) + 1, 0), part(static_cast<std::size_t>(Count()), 0);
    for (int l = 0; l < layers; ++l) {
        const int count = parts[std::size_t(l)] + 1;
        int used = 0, k = 0;
        for (int item : m_order[std::size_t(l)]) {
            if (item < 0)
                continue;
            const int h = m_blocks[std::size_t(item)].drawing.Height() + kRowGap;
            if (used > 0 && used + h / 2 > (k + 1) * heights[std::size_t(l)] / count && k + 1 < count)
                ++k;
            part[std::size_t(item)] = k;
            used += h;
        }
        shift[std::size_t(l) + 1] = shift[std::size_t(l)] + parts[std::size_t(l)];
    }
    if (shift.back() == 0)
        return;
    for (int b = 0; b < Count(); ++b) {
        const int l = m_layer[std::size_t(b)];
        m_layer[std::size_t(b)] = l + shift[std::size_t(l)] + part[std::size_t(b)];
    }
}

std::vector<int> CGroupLayout::RowAnchors() const
{
    const int n = Count();
    auto fed = [&](int b) { return !m_prev[std::size_t(b)].empty(); };
    // Each block's row: that of the block it stands level with (its highest
    // input's source, when that stands in a column before it and is fed
    // itself), so that a row of blocks goes into one slab whatever its band:
    // the first block in its column level with that source goes on in its
    // row, and so does one that feeds nothing further on; any other starts a
    // row of its own, anchored at its top.
    std::vector<int> anchor(static_cast<std::size_t>(n), 0);
    std::vector<int> byLayer(static_cast<std::size_t>(n));
    for (int b = 0; b < n; ++b)
        byLayer[std::size_t(b)] = b;
    std::stable_sort(byLayer.begin(), byLayer.end(),
                     [&](int a, int b) { return m_layer[std::size_t(a)] < m_layer[std::size_t(b)]; });
    std::vector<int> goesOn(static_cast<std::size_t>(n), -1);
    for (const auto& column : m_order)
        for (int b : column)
            if (b >= 0) {
                const int u = m_levelWith[std::size_t(b)];
                if (u >= 0 && m_layer[std::size_t(u)] < m_layer[std::size_t(b)] && goesOn[std::size_t(u)] < 0)
                    goesOn[std::size_t(u)] = b;
            }
    auto leaf = [&](int b) {
        for (const Feed& f : m_next[std::size_t(b)])
            if (m_layer[std::size_t(f.other)] > m_layer[std::size_t(b)])
                return false;
        return true;
    };
    for (int b : byLayer) {
        const int u = m_levelWith[std::size_t(b)];
        const bool follows = u >= 0 && (goesOn[std::size_t(u)] == b || leaf(b)) && fed(u);
        anchor[std::size_t(b)] =
            follows ? anchor[std::size_t(u)] : m_blockY[std::size_t(b)] + int(m_blocks[std::size_t(b)].drawing.top);
    }
    // A block that only inputs feed and that no row goes on from (a NOT on
    // an input) goes with the first row it feeds.
    for (auto it = byLayer.rbegin(); it != byLayer.rend(); ++it) {
        const int b = *it;
        if (goesOn[std::size_t(b)] >= 0 || !fed(b))
            continue;
        bool onInputs = true;
        for (const Feed& f : m_prev[std::size_t(b)])
            onInputs = onInputs && !fed(f.other);
        int first = INT_MAX;
        for (const Feed& f : m_next[std::size_t(b)])
            if (m_layer[std::size_t(f.other)] > m_layer[std::size_t(b)])
                first = std::min(first, anchor[std::size_t(f.other)]);
        if (onInputs && first != INT_MAX)
            anchor[std::size_t(b)] = first;
    }
    return anchor;
}

std::vector<int> CGroupLayout::Slabs(int columns, const std::vector<int>& anchor) const
{
    const int n = Count();
    auto band = [columns](int layer) { return layer / columns; };
    int bands = 0;
    for (int l : m_layer)
        bands = std::max(bands, band(l) + 1);
    auto fed = [&](int b) { return !m_prev[std::size_t(b)].empty(); };
    // Each block's slab: with several bands, the rows are cut into slabs,
    // each with its bands stacked as tall as a page holds, where few wires
    // cross; one slab otherwise. Blocks nothing feeds go with the first
    // slab of the blocks they feed.
    std::vector<int> slab(static_cast<std::size_t>(n), 0);
    if (bands > 1) {
        // The rows, in the order of their anchors.
        std::vector<int> anchors;
        for (int b = 0; b < n; ++b)
            if (fed(b))
                anchors.push_back(anchor[std::size_t(b)]);
        std::sort(anchors.begin(), anchors.end());
        anchors.erase(std::unique(anchors.begin(), anchors.end()), anchors.end());
        const int rows = int(anchors.size());
        auto rowOf = [&](int b) {
            return int(std::lower_bound(anchors.begin(), anchors.end(), anchor[std::size_t(b)]) - anchors.begin());
        };
        // What each row's items take down each column, and the wires between
        // rows.
        const int layers = int(m_order.size());
        std::vector<std::vector<int>> tall(static_cast<std::size_t>(rows), std::vector<int>(std::size_t(layers), 0));
        for (int b = 0; b < n; ++b)
            if (fed(b))
                tall[std::size_t(rowOf(b))][std::size_t(m_layer[std::size_t(b)])] +=
                    m_blocks[std::size_t(b)].drawing.Height() + kRowGap;
        for (const Passage& q : m_passages) {
            const int by = q.back ? q.target : q.source;
            if (fed(by))
                for (int l = q.first; l <= q.last; ++l)
                    tall[std::size_t(rowOf(by))][std::size_t(l)] += 2 * kPassageHalf + kPassageGap;
        }
        std::vector<std::map<int, int>> joined(static_cast<std::size_t>(rows));
        for (const Wire& w : m_wires)
            if (fed(w.from) && fed(w.to) && rowOf(w.from) != rowOf(w.to)) {
                ++joined[std::size_t(rowOf(w.from))][rowOf(w.to)];
                ++joined[std::size_t(rowOf(w.to))][rowOf(w.from)];
            }
        // A slab grows from its first row by the rows most wires join to
        // it, as long as its bands stacked fit a page. The rows joined to no
        // other (a block an input alone feeds) then go into the first slab
        // with room for them, else into slabs of their own at the end.
        const int room = m_pages.Room();
        std::vector<int> rowSlab(static_cast<std::size_t>(rows), -1);
        std::vector<std::vector<int>> slabColumns; // per slab: what each column holds
        // How tall slab `id` is with its bands stacked and row `r` added.
        auto folded = [&](int id, int r) {
            const std::vector<int>& column = slabColumns[std::size_t(id)];
            int h = 0, used = 0;
            for (int k = 0; k < bands; ++k) {
                int most = 0;
                for (int l = k * columns; l < std::min(layers, (k + 1) * columns); ++l)
                    most = std::max(most, column[std::size_t(l)] + tall[std::size_t(r)][std::size_t(l)]);
                if (most > 0)
                    h += most, ++used;
            }
            return h + std::max(0, used - 1) * (2 * kCorridorPad + 2 * kLaneStep);
        };
        auto add = [&](int id, int r) {
            rowSlab[std::size_t(r)] = id;
            for (int l = 0; l < layers; ++l)
                slabColumns[std::size_t(id)][std::size_t(l)] += tall[std::size_t(r)][std::size_t(l)];
        };
        auto open = [&]() {
            slabColumns.emplace_back(std::size_t(layers), 0);
            return int(slabColumns.size()) - 1;
        };
        for (int first = 0; first < rows; ++first) {
            if (rowSlab[std::size_t(first)] >= 0 || joined[std::size_t(first)].empty())
                continue;
            const int id = open();
            std::map<int, int> pull; // row -> wires to the slab
            auto take = [&](int r) {
                add(id, r);
                for (const auto& [other, count] : joined[std::size_t(r)])
                    if (rowSlab[std::size_t(other)] < 0)
                        pull[other] += count;
                pull.erase(r);
            };
            take(first);
            for (;;) {
                int next = -1, strongest = 0;
                for (const auto& [r, count] : pull)
                    if (rowSlab[std::size_t(r)] < 0 && count > strongest && folded(id, r) <= room)
                        next = r, strongest = count;
                if (next < 0)
                    break;
                take(next);
            }
        }
        for (int r = 0; r < rows; ++r) {
            if (rowSlab[std::size_t(r)] >= 0)
                continue;
            int id = 0;
            while (id < int(slabColumns.size()) && folded(id, r) > room)
                ++id;
            if (id == int(slabColumns.size()))
                id = open();
            add(id, r);
        }
        const int slabs = int(slabColumns.size());
        auto cutOf = [&](int a) {
            return rowSlab[std::size_t(std::lower_bound(anchors.begin(), anchors.end(), a) - anchors.begin())];
        };
        // The slabs in the order their wires run: a slab before the slabs
        // it feeds more than they feed it (by their first rows where that
        // goes round in a circle).
        std::vector<std::vector<int>> flow(static_cast<std::size_t>(slabs), std::vector<int>(std::size_t(slabs), 0));
        for (const Wire& w : m_wires)
            if (fed(w.from) && fed(w.to)) {
                const int a = cutOf(anchor[std::size_t(w.from)]), b = cutOf(anchor[std::size_t(w.to)]);
                if (a != b)
                    ++flow[std::size_t(a)][std::size_t(b)];
            }
        // Only a fed block's anchor is one of the rows; a block nothing
        // feeds goes by the blocks it feeds.
        const std::vector<int> rank = FlowOrder(flow);
        for (int b = 0; b < n; ++b)
            if (fed(b))
                slab[std::size_t(b)] = rank[std::size_t(cutOf(anchor[std::size_t(b)]))];
        for (int b = 0; b < n; ++b)
            if (!fed(b)) {
                int first = INT_MAX;
                for (const Feed& f : m_next[std::size_t(b)])
                    if (fed(f.other))
                        first = std::min(first, slab[std::size_t(f.other)]);
                if (first != INT_MAX)
                    slab[std::size_t(b)] = first;
            }
    }

    return slab;
}

void CGroupLayout::Stack(int columns)
{
    const int n = Count();
    auto band = [columns](int layer) { return layer / columns; };
    const std::vector<int> slab = Slabs(columns, RowAnchors());
    // The stacked bands: each slab's bands in order.
    std::map<std::pair<int, int>, int> stacked; // (slab, band) -> place in the stack
    for (int b = 0; b < n; ++b)
        stacked.emplace(std::pair{slab[std::size_t(b)], band(m_layer[std::size_t(b)])}, 0);
    for (const Passage& q : m_passages)
        stacked.emplace(std::pair{slab[std::size_t(q.back ? q.target : q.source)], band(q.first)}, 0);
    int count = 0;
    for (auto& [k, v] : stacked)
        v = count++;
    m_stackOf.assign(std::size_t(n), 0);
    for (int b = 0; b < n; ++b)
        m_stackOf[std::size_t(b)] = stacked[{slab[std::size_t(b)], band(m_layer[std::size_t(b)])}];
    m_passageStack.assign(m_passages.size(), 0);
    for (std::size_t p = 0; p < m_passages.size(); ++p) {
        const Passage& q = m_passages[p];
        m_passageStack[p] = stacked[{slab[std::size_t(q.back ? q.target : q.source)], band(q.first)}];
    }
    // Each stacked band's rows laid out on its own.
    if (count > 1)
        for (int s = 0; s < count; ++s)
            Rows([&](int item) {
                return item >= 0 ? m_stackOf[std::size_t(item)] == s : m_passageStack[std::size_t(-1 - item)] == s;
            });
    std::vector<int> top(std::size_t(count), INT_MAX), bottom(std::size_t(count), INT_MIN);
    for (int b = 0; b < n; ++b) {
        const int s = m_stackOf[std::size_t(b)];
        const CRect& d = m_blocks[std::size_t(b)].drawing;
        top[std::size_t(s)] = std::min(top[std::size_t(s)], m_blockY[std::size_t(b)] + int(d.top));
        bottom[std::size_t(s)] = std::max(bottom[std::size_t(s)], m_blockY[std::size_t(b)] + int(d.bottom));
    }
    for (std::size_t p = 0; p < m_passages.size(); ++p) {
        const int s = m_passageStack[p];
        top[std::size_t(s)] = std::min(top[std::size_t(s)], m_passageY[p] - kPassageHalf);
        bottom[std::size_t(s)] = std::max(bottom[std::size_t(s)], m_passageY[p] + kPassageHalf);
    }
    m_bandShift.assign(std::size_t(count), 0);
    m_corridorY.assign(std::size_t(count), -1);
    std::vector<std::vector<Stretch>> along(static_cast<std::size_t>(count));
    std::vector<Trunk> trunks;
    for (const Wire& w : m_wires) {
        const int s = w.from == w.to ? -1 : PlannedRoute(w, columns, trunks);
        if (s < 0)
            continue;
        const int cu = m_layer[std::size_t(w.from)] % columns, cv = m_layer[std::size_t(w.to)] % columns;
        along[std::size_t(s)].push_back({w.net, std::min(cu, cv - 1), std::max(cu, cv - 1)});
    }
    // Between two stacked bands the room for a row gap or the corridor,
    // whichever is taller.
    int cursor = 0;
    bool first = true;
    for (int s = 0; s < count; ++s) {
        if (top[std::size_t(s)] == INT_MAX)
            continue;
        const int lanes = LanesFor(along[std::size_t(s)]);
        const int corridor = lanes > 0 ? 2 * kCorridorPad + (lanes + 1) * kLaneStep : 0;
        const int gap = first ? corridor : std::max(kRowGap, corridor);
        if (lanes > 0)
            m_corridorY[std::size_t(s)] = cursor + gap - corridor + kCorridorPad + kLaneStep;
        cursor += gap;
        m_bandShift[std::size_t(s)] = cursor - top[std::size_t(s)];
        cursor += bottom[std::size_t(s)] - top[std::size_t(s)];
        first = false;
    }
}

int CGroupLayout::PlannedRoute(const Wire& w, int columns, std::vector<Trunk>& trunks) const
{
    trunks.clear();
    const int lu = m_layer[std::size_t(w.from)], lv = m_layer[std::size_t(w.to)];
    const int cu = lu % columns, cv = lv % columns;
    const int su = m_stackOf[std::size_t(w.from)], sv = m_stackOf[std::size_t(w.to)];
    const int sy = m_blockY[std::size_t(w.from)] + m_bandShift[std::size_t(su)] + w.outY;
    const int ty = m_blockY[std::size_t(w.to)] + m_bandShift[std::size_t(sv)] + w.inY;
    auto upright = [&](int channel, int a, int b) {
        if (a != b)
            trunks.push_back({channel, std::min(a, b), std::max(a, b)});
    };
    if (cv == cu + 1) {
        upright(cu, sy, ty);
        return -1;
    }
    // Along a passage of its band: the loop's way back, or its output's.
    const int reach = lu - cu + cv - 1; // the column before the input's, in the output's band
    for (std::size_t p = 0; p < m_passages.size(); ++p) {
        const Passage& q = m_passages[p];
        const bool loop = q.back && q.source == w.from && q.target == w.to;
        const bool along = !q.back && q.source == w.from && q.net == w.net && q.first <= reach && reach <= q.last;
        if (loop || along) {
            upright(cu, sy, PassageRow(p));
            upright(cv - 1, PassageRow(p), ty);
            return -1;
        }
    }
    // Along the corridor above the input's band.
    if (m_corridorY.size() > std::size_t(sv) && m_corridorY[std::size_t(sv)] >= 0) {
        upright(cu, sy, m_corridorY[std::size_t(sv)]);
        upright(cv - 1, m_corridorY[std::size_t(sv)], ty);
    }
    return sv;
}

int CGroupLayout::Channels(int columns)
{
    // The stretches of uprights each channel holds: channel c right of
    // column c, -1 left of the first column.
    const int n = Count();
    auto column = [&](int b) { return m_layer[std::size_t(b)] % columns; };
    std::map<int, std::vector<Stretch>> channel;
    ForEachTrunk(columns, [&](const Wire& w, const Trunk& t) { channel[t.channel].push_back({w.net, t.from, t.to}); });
    // What each column's drawings cover around its point.
    std::vector<int> left(std::size_t(columns), 0), right(std::size_t(columns), kLeastWidth);
    for (int b = 0; b < n; ++b) {
        const CRect& d = m_blocks[std::size_t(b)].drawing;
        left[std::size_t(column(b))] = std::min(left[std::size_t(column(b))], int(d.left));
        right[std::size_t(column(b))] = std::max(right[std::size_t(column(b))], int(d.right));
    }
    // The routing leads the short uprights first, each in the first lane
    // free beside it: an upright longer than a page then finds a lane free
    // all along only beside theirs, in lanes kept for such uprights.
    const int room = m_pages.Room();
    auto lanes = [&](int c) {
        const auto it = channel.find(c);
        if (it == channel.end())
            return 0;
        bool longNets = false;
        for (const Stretch& s : it->second)
            longNets = longNets || s.to - s.from > room;
        return LanesFor(it->second) + (longNets ? kLongUprightLanes : 0);
    };
    // Columns whole plain steps apart, each channel as wide as its lanes
    // need; the channel left of the first column and right of the last
    // only when they hold lanes. Lanes left of the first column keep off the
    // page's edge: the columns move right by whole steps where the page's
    // first column leaves too little room for them.
    const int step = std::max(1, m_pages.ColumnStep);
    const int first = lanes(-1), last = lanes(columns - 1);
    m_left = left[0] - (first > 0 ? (first + 1) * kLaneStep + kLaneClearance : 0);
    const int edge = first > 0 ? kEdgeRoom : kPageSide;
    int shift = 0;
    if (m_pages.FirstX + m_left < edge)
        shift = (edge - m_pages.FirstX - m_left + step - 1) / step * step;
    m_left += shift;
    // A column goes on the page of the column before it where its drawing
    // ends inside that page; else it starts the next page at its first
    // column, or further by whole steps where the channel's lanes find room
    // neither before that page's edge nor after it.
    const int width = std::max(1, m_pages.Width);
    auto pageOf = [&](int x) { return (m_pages.FirstX + x) / width; };
    m_columnX.assign(std::size_t(columns), shift);
    // The lanes right of the last column keep off its page's edge as far as
    // the routing keeps wires from it.
    const int lastRoom = last > 0 ? (last + 1) * kLaneStep + kLaneClearance + kEdgeRoom - kPageSide : 0;
    for (int c = 1; c < columns; ++c) {
        const std::size_t k = std::size_t(c);
        const int before = m_columnX[k - 1];
        const int need = right[k - 1] + ChannelWidth(lanes(c - 1)) - left[k];
        int x = before + std::max(1, (need + step - 1) / step) * step;
        const int page = pageOf(before);
        const int pageEnd = (page + 1) * width - m_pages.FirstX; // the page's right edge
        const int tail = c == columns - 1 ? lastRoom : 0;
        if (x + right[k] + tail > pageEnd - kPageSide) {
            const int lanesRoom = (lanes(c - 1) + 1) * kLaneStep + kLaneClearance;
            const bool roomBefore = pageEnd - kEdgeRoom - (before + right[k - 1]) >= lanesRoom;
            x = pageEnd + m_pages.FirstX;
            while (x + left[k] < pageEnd + kPageSide ||
                   (!roomBefore && x + left[k] - (pageEnd + kEdgeRoom) < lanesRoom))
                x += step;
        }
        m_columnX[k] = x;
    }
    const int drawn = m_columnX[std::size_t(columns - 1)] + right[std::size_t(columns - 1)];
    m_right = drawn + lastRoom;
    // The columns whose drawings (and the last one's lanes) end inside the
    // pages side by side.
    const int across = std::max(1, m_pages.Across) * width - m_pages.FirstX;
    int fitting = 0;
    while (fitting < columns && m_columnX[std::size_t(fitting)] + right[std::size_t(fitting)] <= across - kPageSide)
        ++fitting;
    if (fitting == columns && m_right > across - kPageSide)
        --fitting;
    return fitting;
}

int CGroupLayout::Bottom() const
{
    int bottom = 0;
    for (int b = 0; b < Count(); ++b)
        bottom = std::max(bottom, m_blockY[std::size_t(b)] + m_bandShift[std::size_t(m_stackOf[std::size_t(b)])] +
                                      int(m_blocks[std::size_t(b)].drawing.bottom));
    for (std::size_t p = 0; p < m_passages.size(); ++p)
        bottom = std::max(bottom, PassageRow(p) + kPassageHalf);
    return bottom;
}

void CGroupLayout::Finish(int columns)
{
    const int n = Count();
    m_at.assign(std::size_t(n), CPoint(0, 0));
    m_items.clear();
    m_wireRows.clear();
    auto y = [&](int b) { return m_blockY[std::size_t(b)] + m_bandShift[std::size_t(m_stackOf[std::size_t(b)])]; };
    m_height = 0;
    for (int b = 0; b < n; ++b) {
        const CRect& d = m_blocks[std::size_t(b)].drawing;
        m_at[std::size_t(b)] = CPoint(m_columnX[std::size_t(m_layer[std::size_t(b)] % columns)], y(b));
        m_items.push_back({y(b) + int(d.top), y(b) + int(d.bottom)});
        m_height = std::max(m_height, y(b) + int(d.bottom));
    }
    for (std::size_t p = 0; p < m_passages.size(); ++p)
        m_items.push_back({PassageRow(p) - kPassageHalf, PassageRow(p) + kPassageHalf});
    for (std::size_t s = 0; s < m_corridorY.size(); ++s)
        if (m_corridorY[s] >= 0)
            m_items.push_back({m_corridorY[s] - kCorridorPad, m_corridorY[s] + kCorridorPad});
    for (const Wire& w : m_wires)
        if (w.from != w.to) {
            const int a = y(w.from) + w.outY, b = y(w.to) + w.inY;
            m_wireRows.push_back({std::min(a, b), std::max(a, b)});
        }
    PlanRuns(columns);
}

void CGroupLayout::ForEachTrunk(int columns, const std::function<void(const Wire&, const Trunk&)>& take) const
{
    std::vector<Trunk> trunks;
    for (const Wire& w : m_wires) {
        if (w.from == w.to)
            continue;
        PlannedRoute(w, columns, trunks);
        for (const Trunk& t : trunks)
            take(w, t);
    }
}

void CGroupLayout::PlanRuns(int columns)
{
    // What each column's drawings cover across, and so where each channel
    // lies: channel c right of column c, -1 left of the first column.
    std::vector<int> left(std::size_t(columns), 0), right(std::size_t(columns), kLeastWidth);
    for (int b = 0; b < Count(); ++b) {
        const std::size_t c = std::size_t(m_layer[std::size_t(b)] % columns);
        left[c] = std::min(left[c], int(m_blocks[std::size_t(b)].drawing.left));
        right[c] = std::max(right[c], int(m_blocks[std::size_t(b)].drawing.right));
    }
    auto columnLeft = [&](int c) { return m_columnX[std::size_t(c)] + left[std::size_t(c)]; };
    auto columnRight = [&](int c) { return m_columnX[std::size_t(c)] + right[std::size_t(c)]; };
    auto channel = [&](int c, int top, int bottom) {
        return CRect(c < 0 ? m_left : columnRight(c), top, c + 1 >= columns ? m_right : columnLeft(c + 1), bottom);
    };
    m_runs.clear();
    ForEachTrunk(columns, [&](const Wire& w, const Trunk& t) {
        m_runs.push_back({channel(t.channel, t.from, t.to), w.from, w.to});
    });
    for (std::size_t p = 0; p < m_passages.size(); ++p) {
        const int a = m_passages[p].first % columns, b = m_passages[p].last % columns;
        const int row = PassageRow(p);
        const CRect from = channel(std::min(a, b) - 1, row - kPassageHalf, row + kPassageHalf);
        const CRect to = channel(std::max(a, b), row - kPassageHalf, row + kPassageHalf);
        const Passage& passage = m_passages[p];
        m_runs.push_back(
            {CRect(from.left, from.top, to.right, to.bottom), passage.source, passage.back ? passage.target : -1});
    }
    for (int row : m_corridorY)
        if (row >= 0)
            m_runs.push_back({CRect(m_left, row - kCorridorPad, m_right, row + kCorridorPad)});
}

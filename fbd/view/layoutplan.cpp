// The automatic layout's plan (layoutplan.h): groups, columns, pieces and
// their places on the pages.
#include "fbd/view/layoutplan.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {
// Room kept free between two drawings one above the other, and from a page's
// top and bottom edges to the drawings (diagram units): enough for a wire led
// between them.
constexpr int kRowGap = 20;
constexpr int kPageTop = 24;
constexpr int kPageBottom = 20;
// What a page keeps free at its left and right edges, and the room a column
// whose drawings reach past the plain step keeps for wires before the next.
constexpr int kPageSide = 8;
constexpr int kWireRoom = 36;
// Level wires may make a piece taller than packed tight by at most this
// part of its height (one in four).
constexpr int kMostTaller = 4;
// A drawing is at least a block's picture wide (diagram units).
constexpr int kLeastWidth = 60;
} // namespace

int CLayoutPlan::AddBlock(const CRect& drawing)
{
    m_drawing.push_back(drawing);
    m_feeds.emplace_back();
    m_fedBy.emplace_back();
    m_at.emplace_back(0, 0);
    return int(m_drawing.size()) - 1;
}

void CLayoutPlan::AddFeed(int from, int to, int rise)
{
    const int n = int(m_drawing.size());
    if (from == to || from < 0 || to < 0 || from >= n || to >= n)
        return;
    for (const Feed& f : m_feeds[std::size_t(from)])
        if (f.Other == to)
            return;
    m_feeds[std::size_t(from)].push_back({to, rise});
    m_fedBy[std::size_t(to)].push_back({from, rise});
}

std::vector<std::vector<int>> CLayoutPlan::Groups() const
{
    const int n = int(m_drawing.size());
    std::vector<int> group(std::size_t(n), -1);
    std::vector<std::vector<int>> out;
    for (int start = 0; start < n; ++start) {
        if (group[std::size_t(start)] >= 0)
            continue;
        std::vector<int> members{start}, todo{start};
        group[std::size_t(start)] = int(out.size());
        while (!todo.empty()) {
            const int b = todo.back();
            todo.pop_back();
            for (const auto* list : {&m_feeds[std::size_t(b)], &m_fedBy[std::size_t(b)]})
                for (const Feed& f : *list)
                    if (group[std::size_t(f.Other)] < 0) {
                        group[std::size_t(f.Other)] = int(out.size());
                        members.push_back(f.Other);
                        todo.push_back(f.Other);
                    }
        }
        std::sort(members.begin(), members.end());
        out.push_back(std::move(members));
    }
    return out;
}

std::vector<int> CLayoutPlan::Columns(const std::vector<int>& group) const
{
    // The feeds followed from the blocks that nothing feeds: a feed back into
    // a block still being followed closes a loop and is left out. The blocks
    // in the order they were finished, last first, stand each before every
    // block it feeds.
    const int n = int(m_drawing.size());
    enum { NEW, OPEN, DONE };
    std::vector<int> state(std::size_t(n), NEW);
    std::vector<std::vector<int>> ahead(static_cast<std::size_t>(n)); // the feeds kept
    std::vector<int> finished;
    std::vector<int> starts;
    for (int b : group)
        if (m_fedBy[std::size_t(b)].empty())
            starts.push_back(b);
    starts.insert(starts.end(), group.begin(), group.end());
    for (int start : starts) {
        if (state[std::size_t(start)] != NEW)
            continue;
        // (block, next feed to follow)
        std::vector<std::pair<int, std::size_t>> path{{start, 0}};
        state[std::size_t(start)] = OPEN;
        while (!path.empty()) {
            const int b = path.back().first;
            const auto& feeds = m_feeds[std::size_t(b)];
            if (path.back().second < feeds.size()) {
                const int to = feeds[path.back().second++].Other;
                if (state[std::size_t(to)] != OPEN)
                    ahead[std::size_t(b)].push_back(to);
                if (state[std::size_t(to)] == NEW) {
                    state[std::size_t(to)] = OPEN;
                    path.emplace_back(to, 0);
                }
                continue;
            }
            state[std::size_t(b)] = DONE;
            finished.push_back(b);
            path.pop_back();
        }
    }
    // A block stands one column right of its furthest source; then every
    // block that feeds others moves right to one column left of the nearest
    // block it feeds: blocks that feed nothing stand right after their
    // sources, and sources right before what they feed.
    std::vector<int> column(std::size_t(n), 0);
    for (auto it = finished.rbegin(); it != finished.rend(); ++it)
        for (int to : ahead[std::size_t(*it)])
            column[std::size_t(to)] = std::max(column[std::size_t(to)], column[std::size_t(*it)] + 1);
    for (int b : finished) {
        const auto& to = ahead[std::size_t(b)];
        if (to.empty())
            continue;
        int nearest = column[std::size_t(to.front())];
        for (int t : to)
            nearest = std::min(nearest, column[std::size_t(t)]);
        column[std::size_t(b)] = nearest - 1;
    }
    int least = column[std::size_t(group.front())];
    for (int b : group)
        least = std::min(least, column[std::size_t(b)]);
    std::vector<int> out;
    for (int b : group)
        out.push_back(column[std::size_t(b)] - least);
    return out;
}

std::vector<std::vector<int>> CLayoutPlan::Ordered(const std::vector<std::vector<int>>& layers) const
{
    // Each column sorted by where the highest of the blocks it feeds stands
    // (from the last column back), then by where the source of its highest
    // input stands (from the first on), so that wires cross as little as
    // they can; blocks with none keep their place. Places compare as
    // fractions of their column's height.
    std::vector<std::vector<int>> out = layers;
    std::vector<double> place(m_drawing.size(), 0.0);
    auto mark = [&](const std::vector<int>& column) {
        for (std::size_t i = 0; i < column.size(); ++i)
            place[std::size_t(column[i])] = (double(i) + 0.5) / double(column.size());
    };
    for (const auto& column : out)
        mark(column);
    auto sortBy = [&](std::vector<int>& column, bool bySources) {
        std::vector<std::pair<double, int>> keyed;
        for (int b : column) {
            double key = place[std::size_t(b)];
            if (bySources) {
                if (const Feed* f = HighestInput(b, nullptr))
                    key = place[std::size_t(f->Other)];
            } else if (!m_feeds[std::size_t(b)].empty()) {
                key = 1.0;
                for (const Feed& f : m_feeds[std::size_t(b)])
                    key = std::min(key, place[std::size_t(f.Other)]);
            }
            keyed.emplace_back(key, b);
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < column.size(); ++i)
            column[i] = keyed[i].second;
        mark(column);
    };
    constexpr int kSweeps = 2;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        for (int c = int(out.size()) - 2; c >= 0; --c)
            sortBy(out[std::size_t(c)], false);
        for (std::size_t c = 1; c < out.size(); ++c)
            sortBy(out[c], true);
    }
    return out;
}

const CLayoutPlan::Feed* CLayoutPlan::HighestInput(int block, const std::vector<char>* placed) const
{
    const Feed* best = nullptr;
    for (const Feed& f : m_fedBy[std::size_t(block)])
        if ((!placed || (*placed)[std::size_t(f.Other)]) && (!best || f.Rise < best->Rise))
            best = &f;
    return best;
}

std::vector<std::vector<int>> CLayoutPlan::Split(const std::vector<std::vector<int>>& layers, int room,
                                                 bool dense) const
{
    // A column much taller than the group's others (taller than a page and
    // than the middle one of the group's columns) is split where its next
    // drawing would pass a page's height: columns that are all alike tall go
    // on down the pages, rows beside rows. The densest layout splits every
    // column taller than a page.
    auto height = [&](const std::vector<int>& layer) {
        int h = -kRowGap;
        for (int b : layer)
            h += m_drawing[std::size_t(b)].Height() + kRowGap;
        return h;
    };
    std::vector<int> heights;
    for (const auto& layer : layers)
        heights.push_back(height(layer));
    std::nth_element(heights.begin(), heights.begin() + long(heights.size() / 2), heights.end());
    const int tallest = dense ? room : std::max(room, heights[heights.size() / 2]);
    std::vector<std::vector<int>> columns;
    for (const auto& layer : layers) {
        if (height(layer) <= tallest) {
            columns.push_back(layer);
            continue;
        }
        std::vector<int> column;
        int used = 0;
        for (int b : layer) {
            const int h = m_drawing[std::size_t(b)].Height();
            if (!column.empty() && used + h > room) {
                columns.push_back(std::move(column));
                column.clear();
                used = 0;
            }
            column.push_back(b);
            used += h + kRowGap;
        }
        if (!column.empty())
            columns.push_back(std::move(column));
    }
    return columns;
}

std::vector<CLayoutPlan::Piece> CLayoutPlan::Pieces(const std::vector<std::vector<int>>& layers, const Pages& pages,
                                                     bool dense) const
{
    auto left = [&](const std::vector<int>& column) {
        int l = 0;
        for (int b : column)
            l = std::max(l, -int(m_drawing[std::size_t(b)].left));
        return l;
    };
    auto right = [&](const std::vector<int>& column) {
        int r = 0;
        for (int b : column)
            r = std::max(r, int(m_drawing[std::size_t(b)].right));
        return r;
    };
    // The columns go into pieces as wide as a page holds.
    const int widest = pages.Width - kPageSide - kWireRoom - pages.FirstX;
    auto cut = [&](const std::vector<std::vector<int>>& columns) {
        std::vector<Piece> out;
        Piece piece;
        for (const auto& column : columns) {
            int x = 0;
            if (!piece.Columns.empty()) {
                const int before = right(piece.Columns.back());
                // Whole steps, so that the room for wires between columns
                // lies at the same places across all pieces down a page.
                const int steps = (before + kWireRoom + left(column) + pages.ColumnStep - 1) / pages.ColumnStep;
                x = piece.ColumnX.back() + std::max(1, steps) * pages.ColumnStep;
                if (x + right(column) > widest) {
                    out.push_back(std::move(piece));
                    piece = Piece();
                    x = 0;
                }
            }
            piece.Columns.push_back(column);
            piece.ColumnX.push_back(x);
            piece.Width = std::max(piece.Width, x + right(column));
            if (piece.Columns.size() == 1)
                piece.Left = left(column);
        }
        if (!piece.Columns.empty())
            out.push_back(std::move(piece));
        return out;
    };
    return cut(Split(layers, pages.Height - kPageTop - kPageBottom, dense));
}

void CLayoutPlan::Stack(Piece& piece, bool level)
{
    // Down each column, left to right: a block as near the height at which
    // the wire into its highest input would run level (`level`) as the one
    // above leaves room for; m_at holds places from the piece's first point.
    std::vector<char> placed(m_drawing.size(), 0);
    piece.Height = 0;
    for (std::size_t c = 0; c < piece.Columns.size(); ++c) {
        int below = 0; // the lowest point the column's drawings reach so far
        bool first = true;
        for (int b : piece.Columns[c]) {
            const CRect& d = m_drawing[std::size_t(b)];
            int y = first ? -int(d.top) : below + kRowGap - int(d.top);
            if (level)
                if (const Feed* f = HighestInput(b, &placed))
                    y = std::max(y, m_at[std::size_t(f->Other)].y - f->Rise);
            m_at[std::size_t(b)] = CPoint(piece.ColumnX[c], y);
            placed[std::size_t(b)] = 1;
            below = y + d.bottom;
            first = false;
            piece.Height = std::max(piece.Height, below);
        }
    }
}

bool CLayoutPlan::Pack(const std::vector<Piece>& pieces, const Pages& pages)
{
    // The pages one after the other, down each page column and then across,
    // make one long strip: a height on it is the page's number times the
    // room a page has, plus the height on that page. A page's places across
    // are plain steps from its first column; each keeps the height on the
    // strip down to which the pieces placed there reach.
    const int room = pages.Height - kPageTop - kPageBottom;
    const long lastPage = long(pages.Most) * pages.Most;
    const int across = std::max(1, 1 + (pages.Width - kPageSide - pages.FirstX - kLeastWidth) / pages.ColumnStep);
    std::vector<long> reached(std::size_t(across), 0);
    long end = 0;
    auto right = [&](const std::vector<int>& column) {
        int r = kLeastWidth;
        for (int b : column)
            r = std::max(r, int(m_drawing[std::size_t(b)].right));
        return r;
    };
    // A piece that goes on from another of its group starts below all of it.
    long below = 0;
    for (const Piece& piece : pieces) {
        if (piece.First)
            below = 0;
        const int cells = std::max(1, (piece.Width + kWireRoom + pages.ColumnStep - 1) / pages.ColumnStep);
        // Drawings that reach left of the first column push the piece right.
        const int shift = std::max(0, piece.Left - (pages.FirstX - kPageSide));
        int best = 0;
        long top = -1;
        for (int k = 0; k < across; ++k) {
            if (k > 0 &&
                pages.FirstX + k * pages.ColumnStep + shift + piece.Width > pages.Width - kPageSide - kWireRoom)
                break;
            long t = below;
            for (int j = k; j < std::min(across, k + cells); ++j)
                t = std::max(t, reached[std::size_t(j)]);
            if (top < 0 || t < top)
                best = k, top = t;
        }
        // A piece that fits one page starts the next page rather than cross
        // the edge of this one.
        if (piece.Height <= room && top / room != (top + piece.Height - 1) / room)
            top = (top / room + 1) * room;
        // Down each column, a block that would cross a page's edge starts
        // the next page, and the blocks below it follow it down. Each column
        // keeps the places under it from its own lowest drawing on.
        long bottom = top;
        for (std::size_t c = 0; c < piece.Columns.size(); ++c) {
            const auto& column = piece.Columns[c];
            long push = 0, columnBottom = top;
            for (int b : column) {
                const CRect& d = m_drawing[std::size_t(b)];
                long v = top + push + m_at[std::size_t(b)].y + d.top;
                if (v / room != (v + d.Height() - 1) / room) {
                    const long next = (v / room + 1) * room;
                    push += next - v;
                    v = next;
                }
                const long page = v / room;
                if (page >= lastPage)
                    return false;
                m_at[std::size_t(b)] =
                    CPoint(int(page / pages.Most) * pages.Width + pages.FirstX + best * pages.ColumnStep + shift +
                               m_at[std::size_t(b)].x,
                           int(page % pages.Most) * pages.Height + kPageTop + int(v % room) - d.top);
                columnBottom = std::max(columnBottom, v + d.Height());
            }
            const int x = shift + piece.ColumnX[c];
            const int from = best + std::max(0, x) / pages.ColumnStep;
            const int to = best + (x + right(column) + kWireRoom + pages.ColumnStep - 1) / pages.ColumnStep;
            for (int j = from; j < std::min(across, to); ++j)
                reached[std::size_t(j)] = std::max(reached[std::size_t(j)], columnBottom + kRowGap);
            bottom = std::max(bottom, columnBottom);
        }
        below = bottom + kRowGap;
        end = std::max(end, bottom);
    }
    const long pagesUsed = std::max(1L, (end + room - 1) / room);
    m_pagesAcross = int((pagesUsed - 1) / pages.Most) + 1;
    m_pagesDown = m_pagesAcross > 1 ? pages.Most : int(pagesUsed);
    return true;
}

bool CLayoutPlan::Place(const Pages& pages)
{
    // The layout that keeps groups whole down the pages, else the densest.
    return Place(pages, false) || Place(pages, true);
}

bool CLayoutPlan::Place(const Pages& pages, bool dense)
{
    std::vector<Piece> pieces;
    for (const std::vector<int>& group : Groups()) {
        const std::vector<int> column = Columns(group);
        const int last = *std::max_element(column.begin(), column.end());
        std::vector<std::vector<int>> layers(std::size_t(last + 1));
        for (std::size_t i = 0; i < group.size(); ++i)
            layers[std::size_t(column[i])].push_back(group[i]);
        bool first = true;
        for (Piece& piece : Pieces(Ordered(layers), pages, dense)) {
            piece.First = first;
            first = false;
            // Level wires, unless they make the piece much taller than
            // packed tight, or too tall for a page that packed tight it fits.
            const int room = pages.Height - kPageTop - kPageBottom;
            Stack(piece, false);
            const int tight = piece.Height;
            Stack(piece, true);
            if (piece.Height > tight + tight / kMostTaller || (piece.Height > room && tight <= room))
                Stack(piece, false);
            pieces.push_back(std::move(piece));
        }
    }
    return Pack(pieces, pages);
}

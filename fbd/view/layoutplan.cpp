// The automatic layout's plan (layoutplan.h): the groups, each laid out on
// its own, and their places on the pages.
#include "fbd/view/layoutplan.h"
#include "fbd/view/layoutconstants.h"
#include "fbd/view/layoutgroup.h"

#include <algorithm>
#include <climits>
#include <numeric>

using namespace layoutconstants;

namespace {

// Two groups side by side keep this much room between them, beside their
// drawings and lanes.
constexpr int kGroupsApart = 24;

// What one page holds so far: stretches across it, each with the lowest
// point the groups placed there reach.
struct Shelf {
    int left, right, bottom;
};

// Where a group's rows go on the pages: from group row `from` on, on page
// `page` from page row `at`.
struct Piece {
    int from, page, at;
};

// The pieces of a group whose items (sorted by their tops) and wires' rows
// are given, from page row `at` of page `page` on: each page's items down
// to a cut, the rest on the next page, each cut where the fewest wires cross
// among the places in the page's last part. False when not even the first
// item fits on the page.
bool CutIntoPages(const std::vector<CGroupLayout::Span>& items, const std::vector<CGroupLayout::Span>& rows, int height,
                  int page, int at, std::vector<Piece>& out)
{
    const int room = height - kPageTop - kPageBottom;
    out.assign(1, Piece{0, page, at});
    for (;;) {
        const Piece& p = out.back();
        const int limit = p.from + (height - kPageBottom - p.at);
        int first = INT_MAX; // the highest item that does not fit
        for (const CGroupLayout::Span& s : items)
            if (s.top >= p.from && s.bottom > limit)
                first = std::min(first, s.top);
        if (first == INT_MAX)
            return true;
        if (first <= p.from)
            return false;
        int best = first, fewest = INT_MAX;
        for (const CGroupLayout::Span& s : items) {
            if (s.top <= p.from || s.top > first || (first - s.top) * kCutSlack > room)
                continue;
            int crossing = 0;
            for (const CGroupLayout::Span& w : rows)
                crossing += w.top < s.top && s.top <= w.bottom;
            if (crossing < fewest || (crossing == fewest && s.top > best))
                fewest = crossing, best = s.top;
        }
        out.push_back(Piece{best, p.page + 1, kPageTop});
    }
}

} // namespace

int CLayoutPlan::AddBlock(const CRect& drawing, bool endsLoops)
{
    m_drawing.push_back(drawing);
    m_endsLoops.push_back(endsLoops ? 1 : 0);
    m_at.emplace_back(0, 0);
    return int(m_drawing.size()) - 1;
}

void CLayoutPlan::AddWire(int from, int outY, int to, int inY, int net)
{
    const int n = int(m_drawing.size());
    if (from < 0 || to < 0 || from >= n || to >= n)
        return;
    m_wires.push_back({from, outY, to, inY, net});
}

void CLayoutPlan::AddPair(int first, int second)
{
    const int n = int(m_drawing.size());
    if (first < 0 || second < 0 || first >= n || second >= n || first == second)
        return;
    m_pairs.emplace_back(first, second);
}

std::vector<std::vector<int>> CLayoutPlan::Groups() const
{
    const int n = int(m_drawing.size());
    std::vector<int> parent(static_cast<std::size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int b) {
        while (parent[std::size_t(b)] != b)
            b = parent[std::size_t(b)] = parent[std::size_t(parent[std::size_t(b)])];
        return b;
    };
    auto join = [&](int a, int b) {
        a = find(a), b = find(b);
        if (a != b)
            parent[std::size_t(std::max(a, b))] = std::min(a, b);
    };
    for (const Wire& w : m_wires)
        join(w.from, w.to);
    for (const auto& [a, b] : m_pairs)
        join(a, b);
    std::vector<int> index(std::size_t(n), -1);
    std::vector<std::vector<int>> out;
    for (int b = 0; b < n; ++b) {
        const int r = find(b);
        if (index[std::size_t(r)] < 0) {
            index[std::size_t(r)] = int(out.size());
            out.emplace_back();
        }
        out[std::size_t(index[std::size_t(r)])].push_back(b);
    }
    return out;
}

CGroupLayout CLayoutPlan::LayOut(const std::vector<int>& group, const CGroupLayout::Pages& pages,
                                 std::vector<int>& local) const
{
    for (std::size_t i = 0; i < group.size(); ++i)
        local[std::size_t(group[i])] = int(i);
    std::vector<CGroupLayout::Block> blocks;
    for (int b : group)
        blocks.push_back({m_drawing[std::size_t(b)], m_endsLoops[std::size_t(b)] != 0});
    std::vector<CGroupLayout::Wire> wires;
    for (const Wire& w : m_wires)
        if (local[std::size_t(w.from)] >= 0 && local[std::size_t(w.to)] >= 0)
            wires.push_back({local[std::size_t(w.from)], w.outY, local[std::size_t(w.to)], w.inY, w.net});
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [a, b] : m_pairs)
        if (local[std::size_t(a)] >= 0 && local[std::size_t(b)] >= 0)
            pairs.emplace_back(local[std::size_t(a)], local[std::size_t(b)]);
    for (int b : group)
        local[std::size_t(b)] = -1;
    CGroupLayout layout(std::move(blocks), std::move(wires), std::move(pairs), pages);
    layout.Lay();
    return layout;
}

bool CLayoutPlan::Place(const Pages& pages)
{
    const int n = int(m_drawing.size());
    CGroupLayout::Pages groupPages;
    groupPages.Width = pages.Width;
    groupPages.Height = pages.Height;
    groupPages.FirstX = pages.FirstX;
    groupPages.ColumnStep = std::max(1, pages.ColumnStep);
    const int room = pages.Height - kPageTop - kPageBottom;
    const int step = groupPages.ColumnStep;

    // Each group laid out on its own, the largest first.
    std::vector<std::vector<int>> groups = Groups();
    std::stable_sort(groups.begin(), groups.end(),
                     [](const std::vector<int>& a, const std::vector<int>& b) { return a.size() > b.size(); });
    std::vector<int> local(std::size_t(n), -1);
    std::vector<std::vector<Shelf>> shelves(std::size_t(pages.Most) * std::size_t(pages.Most));
    int lastPage = 0;
    for (const std::vector<int>& group : groups) {
        const CGroupLayout layout = LayOut(group, groupPages, local);

        // The group's items from the top, and the rows its wires join.
        std::vector<CGroupLayout::Span> items = layout.Items();
        std::sort(items.begin(), items.end(),
                  [](const CGroupLayout::Span& a, const CGroupLayout::Span& b) { return a.top < b.top; });
        const std::vector<CGroupLayout::Span>& rows = layout.WireRows();
        auto cut = [&](int page, int at, std::vector<Piece>& out) {
            return CutIntoPages(items, rows, pages.Height, page, at, out);
        };
        // The first page, offset across and row where the group fits.
        const int tall = layout.Height();
        bool placed = false;
        std::vector<Piece> pieces, tried;
        int chosenX = 0;
        for (int page = 0; page < int(shelves.size()) && !placed; ++page) {
            int bestAt = INT_MAX;
            for (int k = 0;; ++k) {
                const int x = pages.FirstX + k * step;
                if (k > 0 && x + layout.Right() > pages.Width - kPageSide)
                    break;
                const int from = x + layout.Left() - kGroupsApart, to = x + layout.Right() + kGroupsApart;
                auto reached = [&](int p) {
                    int r = 0;
                    for (const Shelf& s : shelves[std::size_t(p)])
                        if (s.left < to && from < s.right)
                            r = std::max(r, s.bottom);
                    return r;
                };
                const int reach = reached(page);
                const int at = reach > 0 ? reach + kRowGap : kPageTop;
                if (tall <= room && at + tall > pages.Height - kPageBottom)
                    continue;
                if (at >= bestAt || !cut(page, at, tried))
                    continue;
                // Every page after the first free across the group, and in
                // the same page column, unless the group is taller than a
                // page column: it then starts a page column and goes on in
                // the next.
                const Piece& last = tried.back();
                const bool column = last.page / pages.Most == page / pages.Most;
                const bool longer = int(tried.size()) > pages.Most && page % pages.Most == 0 && at == kPageTop;
                bool free = last.page < int(shelves.size()) && (column || longer);
                for (std::size_t i = 1; i < tried.size() && free; ++i)
                    free = reached(tried[i].page) == 0;
                if (!free)
                    continue;
                bestAt = at;
                pieces = tried;
                chosenX = x;
                placed = true;
            }
        }
        if (!placed)
            return false;
        // Each block on its page; each page's shelf down to what it holds.
        auto pieceOf = [&](int top) {
            std::size_t i = 0;
            while (i + 1 < pieces.size() && pieces[i + 1].from <= top)
                ++i;
            return pieces[i];
        };
        std::vector<int> bottom(pieces.size(), 0);
        for (std::size_t i = 0; i < group.size(); ++i) {
            const int b = group[i];
            const CPoint at = layout.At(int(i));
            const int top = at.y + int(m_drawing[std::size_t(b)].top);
            const Piece p = pieceOf(top);
            const int column = p.page / pages.Most, row = p.page % pages.Most;
            m_at[std::size_t(b)] =
                CPoint(column * pages.Width + chosenX + at.x, row * pages.Height + p.at + at.y - p.from);
        }
        for (const CGroupLayout::Span& s : items) {
            std::size_t i = 0;
            while (i + 1 < pieces.size() && pieces[i + 1].from <= s.top)
                ++i;
            bottom[i] = std::max(bottom[i], pieces[i].at + s.bottom - pieces[i].from);
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            shelves[std::size_t(pieces[i].page)].push_back(
                {chosenX + layout.Left() - kGroupsApart, chosenX + layout.Right() + kGroupsApart, bottom[i]});
            lastPage = std::max(lastPage, pieces[i].page);
        }
    }
    m_pagesAcross = lastPage / pages.Most + 1;
    m_pagesDown = m_pagesAcross > 1 ? pages.Most : lastPage + 1;
    return true;
}

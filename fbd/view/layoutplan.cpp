// The automatic layout's plan (layoutplan.h): the groups, each laid out on
// its own, and their places on the pages.
#include "fbd/view/layoutplan.h"
#include "fbd/view/layoutconstants.h"
#include "fbd/view/layoutgroup.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>

using namespace layoutconstants;

namespace {

// Two groups side by side keep this much room between them, beside their
// drawings and lanes.
constexpr int kGroupsApart = 24;
// About how many items a block brings to a page row: its drawing and the
// stretches of its wires' runs.
constexpr std::size_t kItemsABlock = 4;
// No group: every item a page row holds counts.
constexpr std::size_t kNoGroup = std::numeric_limits<std::size_t>::max();
// The wires that the lane above a group's blocks takes, beside a page's top
// edge.
constexpr long kWiresOverTheTop = 1;

// Where a group's rows go on the pages: from group row `from` on, on page
// `page` from page row `at`.
struct Piece {
    int from, page, at;
};

// Where a group laid out is cut into pages: its items given sorted by their
// tops (`lowestBlock`: the top of its lowest drawing). Each page holds the
// items down to a cut, the rest goes on at the next page's top; among the
// places in the page's last part each cut is where the rest then takes the
// fewest pages, and of those where the fewest of its wires' rows cross.
class CPageCuts {
public:
    CPageCuts(const CGroupLayout& layout, const std::vector<CGroupLayout::Span>& items, int lowestBlock, int height)
        : m_layout(layout), m_items(items), m_lowestBlock(lowestBlock), m_height(height),
          m_room(height - kPageTop - kPageBottom)
    {
    }

    // The pieces from page row `at` of page `page` on; false when not even
    // the first item fits on the page.
    bool Cut(int page, int at, std::vector<Piece>& out)
    {
        out.assign(1, Piece{0, page, at});
        for (;;) {
            const Piece& p = out.back();
            const int first = FirstOver(p.from, p.from + (m_height - kPageBottom - p.at));
            if (first == INT_MAX) {
                KeepLastPage(out);
                return true;
            }
            if (first <= p.from)
                return false;
            int best = first, fewestPages = INT_MAX, fewest = INT_MAX;
            for (const CGroupLayout::Span& s : m_items) {
                if (!CutsBetween(p.from, first, s.top))
                    continue;
                const int pages = PagesFrom(s.top);
                int crossing = 0;
                for (const CGroupLayout::Span& w : m_layout.WireRows())
                    crossing += w.top < s.top && s.top <= w.bottom;
                if (std::make_tuple(pages, crossing, -s.top) < std::make_tuple(fewestPages, fewest, -best))
                    fewestPages = pages, fewest = crossing, best = s.top;
            }
            out.push_back(Piece{best, p.page + 1, kPageTop});
        }
    }

private:
    // The top of the highest item from `from` on that reaches below `limit`.
    int FirstOver(int from, int limit) const
    {
        int first = INT_MAX;
        for (const CGroupLayout::Span& s : m_items)
            if (s.top >= from && s.bottom > limit)
                first = std::min(first, s.top);
        return first;
    }
    // Whether a page that holds the items from `from` on, down to `first`
    // that does not fit, may end at the top `top` of an item.
    bool CutsBetween(int from, int first, int top) const
    {
        return top > from && top <= first && (first - top) * kCutSlack <= m_room;
    }
    // The fewest pages the items from `from` on take, each piece from its
    // page's top (INT_MAX / 2 where one of them fits no page).
    int PagesFrom(int from)
    {
        constexpr int kNoFit = INT_MAX / 2;
        if (const auto known = m_pagesFrom.find(from); known != m_pagesFrom.end())
            return known->second;
        const int first = FirstOver(from, from + m_room);
        int pages = first == INT_MAX ? 1 : kNoFit;
        if (first != INT_MAX && first > from)
            for (const CGroupLayout::Span& s : m_items)
                if (CutsBetween(from, first, s.top))
                    pages = std::min(pages, 1 + PagesFrom(s.top));
        m_pagesFrom[from] = pages;
        return pages;
    }
    // A last piece of passages only, below the group's last blocks, would
    // stand on a page that holds no block, which is not kept. Where it holds
    // the rows of more wires (on past the columns or back along their loops)
    // than the lane above the blocks takes, the last block goes on with them
    // (where they then fit a page), so that the page is kept for their rows.
    void KeepLastPage(std::vector<Piece>& out) const
    {
        const int from = out.back().from;
        const long below =
            std::count_if(m_items.begin(), m_items.end(), [&](const CGroupLayout::Span& s) { return s.top >= from; });
        if (out.size() < 2 || m_lowestBlock >= from || m_lowestBlock <= out[out.size() - 2].from ||
            below <= kWiresOverTheTop)
            return;
        int bottom = INT_MIN;
        for (const CGroupLayout::Span& s : m_items)
            bottom = std::max(bottom, s.bottom);
        if (bottom - m_lowestBlock <= m_room)
            out.back().from = m_lowestBlock;
    }

    const CGroupLayout& m_layout;
    const std::vector<CGroupLayout::Span>& m_items;
    int m_lowestBlock, m_height, m_room;
    std::map<int, int> m_pagesFrom;
};

// The pages of a grid (by page column, then page row) that print nothing
// while pages on both sides of them in their page row or column do, in
// reading order.
std::vector<std::pair<int, int>> BlankBetween(const std::vector<std::vector<char>>& used)
{
    const int across = int(used.size()), down = across > 0 ? int(used[0].size()) : 0;
    auto at = [&](int c, int r) { return used[std::size_t(c)][std::size_t(r)] != 0; };
    std::vector<std::pair<int, int>> blank;
    for (int r = 0; r < down; ++r)
        for (int c = 0; c < across; ++c) {
            if (at(c, r))
                continue;
            bool above = false, below = false, left = false, right = false;
            for (int o = 0; o < down; ++o)
                (o < r ? above : below) |= o != r && at(c, o);
            for (int o = 0; o < across; ++o)
                (o < c ? left : right) |= o != c && at(o, r);
            if ((above && below) || (left && right))
                blank.emplace_back(c, r);
        }
    return blank;
}

// How many more of a page column's pages (which of them hold blocks) must
// hold blocks for it to hold blocks on half its pages; 0 where it holds
// none.
std::size_t PagesShort(const std::vector<char>& column)
{
    const std::size_t used = std::size_t(std::count(column.begin(), column.end(), 1));
    const std::size_t half = (column.size() + 1) / 2;
    return used > 0 && used < half ? half - used : 0;
}

// Whether a page column holds blocks on fewer than half its pages, and on
// some.
bool Thin(const std::vector<char>& column)
{
    return PagesShort(column) > 0;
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
    // The wires in one order whatever order the diagram lists them in: a
    // layout laid out again stays as it is.
    std::sort(wires.begin(), wires.end(), [](const CGroupLayout::Wire& a, const CGroupLayout::Wire& b) {
        return std::tie(a.from, a.to, a.outY, a.inY, a.net) < std::tie(b.from, b.to, b.outY, b.inY, b.net);
    });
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
    if (!PlaceFewestFaults(pages))
        return false;
    FillPages(pages);
    return true;
}

bool CLayoutPlan::PlaceFewestFaults(const Pages& pages)
{
    const int n = int(m_drawing.size());
    CGroupLayout::Pages groupPages;
    groupPages.Width = std::max(1, pages.Width);
    groupPages.Height = pages.Height;
    groupPages.Across = std::max(1, pages.Most);
    groupPages.FirstX = pages.FirstX;
    groupPages.ColumnStep = std::max(1, pages.ColumnStep);

    // Each group laid out on its own, as wide as the pages side by side
    // allow.
    std::vector<std::vector<int>> groups = Groups();
    std::vector<int> local(std::size_t(n), -1);
    std::vector<Laid> laid;
    for (const std::vector<int>& group : groups)
        laid.push_back(LaidOut(group, groupPages, local));
    bool placed = PlaceAll(laid, pages);
    if (placed && PageFaults(pages) == 0)
        return true;
    // Where a page column holds blocks on fewer than half its pages or a page
    // is left blank between used ones, or the groups do not fit the pages down,
    // the groups wider or taller than a page are laid out again: their tall
    // columns split into columns side by side even where that takes more
    // pages across, first the columns much taller than the others, then every
    // column taller than a page (the groups grow less down); then the groups
    // taller than a page with their blocks above the wires back that run low
    // (those wires otherwise take the blocks after them onto a further page
    // row), alone and with every tall column split. The first that leaves no
    // such page stands; else the one that leaves the fewest, the first of
    // those.
    int fewest = placed ? PageFaults(pages) : INT_MAX;
    Placement best = Kept();
    const int room = pages.Room();
    struct Variant {
        bool splitWider, splitEveryTall, overLowBacks;
    };
    constexpr Variant kVariants[] = {
        {true, false, false}, {true, true, false}, {false, false, true}, {true, true, true}};
    for (const Variant& v : kVariants) {
        groupPages.SplitWider = v.splitWider;
        groupPages.SplitEveryTall = v.splitEveryTall;
        groupPages.BlocksOverLowBacks = v.overLowBacks;
        // A way that lays no group out again places them as the first try
        // did.
        std::vector<Laid> again = laid;
        bool laidAgain = false;
        for (Laid& g : again)
            if (g.Layout.Height() > room || (g.Across > 1 && v.splitWider)) {
                g = LaidOut(g.Group, groupPages, local);
                laidAgain = true;
            }
        if (!laidAgain || !PlaceAll(again, pages))
            continue;
        const int faults = PageFaults(pages);
        if (faults == 0)
            return true;
        if (faults < fewest) {
            fewest = faults;
            best = Kept();
            placed = true;
        }
    }
    if (!placed)
        return false;
    Restore(best);
    return true;
}

void CLayoutPlan::Restore(const Placement& p)
{
    m_at = p.at;
    m_pagesDown = p.down;
    m_pagesAcross = p.across;
    m_blankBetween = p.blankBetween;
    m_shelves = p.shelves;
    m_taken = p.taken;
    m_whole = p.whole;
    m_owner = p.owner;
}

bool CLayoutPlan::DrawingsFitAPage(const std::vector<int>& group, const CGroupLayout::Pages& pages) const
{
    long long area = 0;
    for (int b : group)
        area += (long long)m_drawing[std::size_t(b)].Width() * m_drawing[std::size_t(b)].Height();
    return area <= (long long)pages.Width * pages.Room();
}

CLayoutPlan::Laid CLayoutPlan::LaidOut(const std::vector<int>& group, const CGroupLayout::Pages& pages,
                                       std::vector<int>& local) const
{
    Laid g{group, LayOut(group, pages, local), 1, {}};
    const int room = pages.Room();
    auto across = [&pages](const CGroupLayout& layout) {
        return std::max(1, (pages.FirstX + layout.Right() + pages.Width - 1) / pages.Width);
    };
    // How far down the group's blocks, passages and corridors reach.
    auto reach = [](const CGroupLayout& layout) {
        int bottom = layout.Height();
        for (const CGroupLayout::Span& s : layout.Items())
            bottom = std::max(bottom, s.bottom);
        return bottom;
    };
    // Whether the group as laid out now reaches below a page, once known.
    enum { Unknown, Taller, Fits } tall = Unknown;
    // A group taller than a page laid out again one other way (and `also` a
    // second), kept where it then fits one page down, its passages and
    // corridors below its blocks too (`onePageWide`: and one page across).
    auto fitWith = [&](bool CGroupLayout::Pages::*way, bool onePageWide, bool CGroupLayout::Pages::*also = nullptr) {
        CGroupLayout::Pages fit = pages;
        fit.*way = true;
        if (also)
            fit.*also = true;
        CGroupLayout again = LayOut(group, fit, local);
        // Laid so, still taller than a page but fitting one with its
        // passages where the blocks leave room (or under them): laid with
        // them so as well.
        if (reach(again) > room && !fit.PackedPassages && again.PackedPassagesFit()) {
            fit.PackedPassages = true;
            again = LayOut(group, fit, local);
        }
        if (reach(again) <= room && (!onePageWide || across(again) == 1)) {
            g.Layout = std::move(again);
            tall = Unknown;
        }
    };
    // Whether the group's drawings, side by side, and its longest run of
    // wires may fit one page.
    auto mayFitAPage = [&] { return g.Layout.RunFitsAPage() && DrawingsFitAPage(group, pages); };
    // Whether the group as laid out now reaches below a page: its blocks,
    // or, where it may fit one page, its passages and corridors below them
    // where its last blocks then go on with them onto the next page.
    auto taller = [&] {
        if (tall == Unknown) {
            const bool below = g.Layout.Height() > room || (reach(g.Layout) > room && mayFitAPage() &&
                                                            !BlocksOnOnePage(group, g.Layout, pages.Height));
            tall = below ? Taller : Fits;
        }
        return tall == Taller;
    };
    // Whether the group is one page wide and each of its columns fits a page.
    auto narrow = [&] { return across(g.Layout) == 1 && g.Layout.TallestColumn() <= room; };
    // Such a group, taller than a page for its passages kept level with the
    // outputs they carry, lays them where its blocks leave room, where its
    // rows showed that it then fits one page.
    if (!pages.PackedPassages && g.Layout.PackedPassagesFit() && taller() && narrow())
        fitWith(&CGroupLayout::Pages::PackedPassages, true);
    // A group taller than a page (one page wide), or wider than a page
    // whose drawings would fill no more than one, whose columns of blocks
    // taller than a page can give blocks to columns with room until every
    // column fits one, is laid out so where it then fits one page.
    if (!pages.SpreadTallColumns && g.Layout.SpreadColumnsFit() &&
        (across(g.Layout) == 1 ? taller() : mayFitAPage() && g.Layout.SpreadColumnsFitAPage()))
        fitWith(&CGroupLayout::Pages::SpreadTallColumns, true);
    // Such a group wider or taller than a page, its blocks each right after
    // its furthest source (alone, then with its blocks above the wires back
    // that run low), where that fits it on one page.
    using Way = bool CGroupLayout::Pages::*;
    for (Way also : {Way(nullptr), Way(&CGroupLayout::Pages::BlocksOverLowBacks)})
        if ((across(g.Layout) > 1 || taller()) && mayFitAPage() && g.Layout.AfterSourcesMayFit() &&
            !pages.ColumnsAfterSources && !(also && pages.*also))
            fitWith(&CGroupLayout::Pages::ColumnsAfterSources, true, also);
    // A group with one column nearly a page tall splits that column, so
    // that it stands whole on one page; one whose blocks fit a page down
    // but go on with its passages onto the next, every such column.
    if (!pages.SplitToFit && (g.Layout.Height() > room ? g.Layout.OneTallColumn() : g.Layout.SplitsToFit()) && taller())
        fitWith(&CGroupLayout::Pages::SplitToFit, false);
    // A group one page wide whose wires back run low stands with its blocks
    // above them (a group wider than a page or with a column of blocks
    // taller than one never does).
    if (!pages.BlocksOverLowBacks && taller() && narrow() && g.Layout.RunsBacksLow())
        fitWith(&CGroupLayout::Pages::BlocksOverLowBacks, false);
    g.Across = across(g.Layout);
    g.Items = SortedItems(g.Layout);
    return g;
}

std::vector<CGroupLayout::Span> CLayoutPlan::SortedItems(const CGroupLayout& layout)
{
    std::vector<CGroupLayout::Span> items = layout.Items();
    std::sort(items.begin(), items.end(),
              [](const CGroupLayout::Span& a, const CGroupLayout::Span& b) { return a.top < b.top; });
    return items;
}

int CLayoutPlan::LowestBlock(const std::vector<int>& group, const CGroupLayout& layout) const
{
    int lowest = INT_MIN;
    for (std::size_t i = 0; i < group.size(); ++i)
        lowest = std::max(lowest, layout.At(int(i)).y + int(m_drawing[std::size_t(group[i])].top));
    return lowest;
}

bool CLayoutPlan::BlocksOnOnePage(const std::vector<int>& group, const CGroupLayout& layout, int pageHeight) const
{
    const std::vector<CGroupLayout::Span> items = SortedItems(layout);
    const int lowestBlock = LowestBlock(group, layout);
    CPageCuts cuts(layout, items, lowestBlock, pageHeight);
    std::vector<Piece> pieces;
    return cuts.Cut(0, kPageTop, pieces) && (pieces.size() == 1 || lowestBlock < pieces[1].from);
}

bool CLayoutPlan::PlaceAll(std::vector<Laid> laid, const Pages& pages)
{
    // The widest first, then the largest.
    std::stable_sort(laid.begin(), laid.end(), [](const Laid& a, const Laid& b) {
        return a.Across != b.Across ? a.Across > b.Across : a.Group.size() > b.Group.size();
    });
    // The grid as narrow as the widest group allows, wider only where the
    // pages down run out.
    int widest = 1;
    for (const Laid& g : laid)
        widest = std::max(widest, g.Across);
    // Where the narrowest grid leaves a page column thin or a page blank
    // between used ones (a group pushed onto the next page row beside a
    // taller one), a wider grid may place the groups side by side instead:
    // the grid with the fewest such pages stands, the narrowest of those.
    bool placed = false;
    int fewest = INT_MAX;
    Placement best;
    for (int across = widest; across <= pages.Most; ++across) {
        if (!PlaceOnGrid(laid, pages, across))
            continue;
        const int faults = PageFaults(pages);
        if (faults == 0)
            return true;
        if (faults < fewest) {
            fewest = faults;
            best = Kept();
        }
        placed = true;
    }
    if (placed)
        Restore(best);
    return placed;
}

int CLayoutPlan::PageFaults(const Pages& pages) const
{
    return ThinPageColumns(pages) + m_blankBetween;
}

int CLayoutPlan::ThinPageColumns(const Pages& pages) const
{
    if (m_pagesAcross < 2)
        return 0;
    const std::vector<std::vector<char>> used = PagesWithBlocks(pages);
    return int(std::count_if(used.begin(), used.end(), Thin));
}

std::vector<std::vector<char>> CLayoutPlan::PagesWithBlocks(const Pages& pages) const
{
    const int width = std::max(1, pages.Width), height = std::max(1, pages.Height);
    std::vector<std::vector<char>> used(std::size_t(m_pagesAcross), std::vector<char>(std::size_t(m_pagesDown), 0));
    for (const CPoint& at : m_at) {
        const int c = at.x / width, r = at.y / height;
        if (c >= 0 && r >= 0 && c < m_pagesAcross && r < m_pagesDown)
            used[std::size_t(c)][std::size_t(r)] = 1;
    }
    return used;
}

bool CLayoutPlan::PlaceOnGrid(const std::vector<Laid>& laid, const Pages& pages, int across)
{
    const int room = pages.Room();
    const int step = std::max(1, pages.ColumnStep);
    const int width = std::max(1, pages.Width);
    // What each page row holds so far, across the whole grid.
    Shelves shelves(std::size_t(std::max(1, pages.Most)));
    std::vector<Taken> taken;
    taken.reserve(m_at.size() * kItemsABlock);
    std::vector<OnOnePage> whole;
    std::vector<std::size_t> owners(m_at.size(), 0);
    int lastRow = 0, lastColumn = 0;
    for (std::size_t owner = 0; owner < laid.size(); ++owner) {
        const Laid& g = laid[owner];
        const CGroupLayout& layout = g.Layout;
        CPageCuts cuts(layout, g.Items, LowestBlock(g.Group, layout), pages.Height);
        // The first page in reading order across the grid's rows, and the
        // offset across where the group fits highest: a group no taller
        // than a page whole on it, a taller one on the pages below, free
        // across the group. A group of several pages across starts at their
        // first column.
        const int tall = layout.Height();
        bool placed = false;
        std::vector<Piece> pieces, tried;
        int chosenX = 0;
        for (int page = 0; page < int(shelves.size()) * across && !placed; ++page) {
            const int row = page / across, column = page % across;
            if (column + g.Across > across)
                continue;
            int bestAt = INT_MAX;
            for (int k = 0;; ++k) {
                const int x = column * width + pages.FirstX + k * step;
                if (k > 0 && (g.Across > 1 || x + layout.Right() > (column + 1) * width - kPageSide))
                    break;
                const int from = x + layout.Left() - kGroupsApart, to = x + layout.Right() + kGroupsApart;
                auto reached = [&](int r) { return Reached(shelves[std::size_t(r)], from, to); };
                const int reach = reached(row);
                const int at = reach > 0 ? reach + kRowGap : kPageTop;
                if (tall <= room && at + tall > pages.Height - kPageBottom)
                    continue;
                if (at >= bestAt || !cuts.Cut(row, at, tried))
                    continue;
                bool free = tried.back().page < int(shelves.size());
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
        // Each block on its page; each page row's shelf down to what it
        // holds. The pages down are those that hold blocks: a passage kept
        // below a group's last blocks holds no wire where no page is.
        auto pieceOf = [&](int top) {
            std::size_t i = 0;
            while (i + 1 < pieces.size() && pieces[i + 1].from <= top)
                ++i;
            return i;
        };
        for (std::size_t i = 0; i < g.Group.size(); ++i) {
            const int b = g.Group[i];
            const CPoint at = layout.At(int(i));
            const Piece& p = pieces[pieceOf(at.y + int(m_drawing[std::size_t(b)].top))];
            m_at[std::size_t(b)] = CPoint(chosenX + at.x, p.page * pages.Height + p.at + at.y - p.from);
            lastRow = std::max(lastRow, p.page);
        }
        std::vector<int> bottom(pieces.size(), 0);
        for (const CGroupLayout::Span& s : g.Items) {
            const std::size_t i = pieceOf(s.top);
            bottom[i] = std::max(bottom[i], pieces[i].at + s.bottom - pieces[i].from);
        }
        // Each piece holds on its page only the stretch across that its
        // drawings and the wires through it reach: beside a piece that
        // holds the group's right part only, further groups find room.
        std::vector<int> left(pieces.size(), INT_MAX), right(pieces.size(), INT_MIN);
        auto reach = [&](int top, int bottom, int from, int to) {
            for (std::size_t i = pieceOf(top); i < pieces.size() && (i == pieceOf(top) || pieces[i].from <= bottom);
                 ++i) {
                left[i] = std::min(left[i], from);
                right[i] = std::max(right[i], to);
            }
        };
        for (std::size_t i = 0; i < g.Group.size(); ++i) {
            const CRect& d = m_drawing[std::size_t(g.Group[i])];
            const CPoint at = layout.At(int(i));
            reach(at.y + int(d.top), at.y + int(d.top), at.x + int(d.left), at.x + int(d.right));
        }
        for (const CGroupLayout::Run& run : layout.Runs())
            reach(int(run.place.top), int(run.place.bottom), int(run.place.left), int(run.place.right));
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (left[i] <= right[i])
                shelves[std::size_t(pieces[i].page)].push_back(
                    {chosenX + left[i] - kGroupsApart, chosenX + right[i] + kGroupsApart, bottom[i], owner});
        // Each drawing on its page.
        for (std::size_t i = 0; i < g.Group.size(); ++i) {
            const CRect& d = m_drawing[std::size_t(g.Group[i])];
            const CPoint at = layout.At(int(i));
            const Piece& p = pieces[pieceOf(at.y + int(d.top))];
            const int y = p.at + at.y - p.from;
            taken.push_back(
                {p.page,
                 CRect(chosenX + at.x + int(d.left), y + int(d.top), chosenX + at.x + int(d.right), y + int(d.bottom)),
                 owner});
        }
        // Each stretch of the wires' expected runs on its page. A wire that
        // runs on below a piece's drawings also holds its stretch of the
        // page's shelf down as far as it runs there: to the page's foot where
        // it goes on into a later piece.
        auto blockOf = [&g](int b) { return b < 0 ? -1 : g.Group[std::size_t(b)]; };
        for (const CGroupLayout::Run& run : layout.Runs())
            for (std::size_t i = pieceOf(int(run.place.top));
                 i < pieces.size() && pieces[i].from <= int(run.place.bottom); ++i) {
                const CRect& r = run.place;
                const bool goesOn = i + 1 < pieces.size() && pieces[i + 1].from <= int(r.bottom);
                const int top = pieces[i].at + std::max(int(r.top), pieces[i].from) - pieces[i].from;
                const int runBottom = goesOn ? pages.Height : pieces[i].at + int(r.bottom) - pieces[i].from;
                taken.push_back({pieces[i].page, CRect(chosenX + int(r.left), top, chosenX + int(r.right), runBottom),
                                 owner, blockOf(run.from), blockOf(run.to)});
                if (runBottom > bottom[i])
                    shelves[std::size_t(pieces[i].page)].push_back({chosenX + int(r.left) - kGroupsApart,
                                                                    chosenX + int(r.right) + kGroupsApart, runBottom,
                                                                    owner});
            }
        if (pieces.size() == 1 && g.Across == 1)
            whole.push_back({owner, chosenX, chosenX / width, pieces[0].page, pieces[0].at, layout.Left(),
                             layout.Right(), layout.Height()});
        for (int b : g.Group)
            owners[std::size_t(b)] = owner;
        lastColumn = std::max(lastColumn, (chosenX + layout.Right() - 1) / width);
    }
    m_pagesAcross = lastColumn + 1;
    m_pagesDown = lastRow + 1;
    m_shelves = std::move(shelves);
    m_taken = std::move(taken);
    m_whole = std::move(whole);
    m_owner = std::move(owners);
    m_blankBetween = int(BlankBetween(PagesUsed(width)).size());
    return true;
}

int CLayoutPlan::Reached(const std::vector<Shelf>& row, int from, int to)
{
    int most = 0;
    for (const Shelf& s : row)
        if (s.left < to && from < s.right)
            most = std::max(most, s.bottom);
    return most;
}

int CLayoutPlan::FreeTop(int row, int left, int right, int tall, std::size_t moving, std::size_t own, int pageHeight,
                         int block) const
{
    std::vector<std::pair<int, int>> held;
    for (const Taken& t : m_taken) {
        const int apart = t.owner == own ? 0 : kGroupsApart;
        const bool itsWire = block >= 0 && (t.from == block || t.to == block);
        if (t.row == row && t.owner != moving && !itsWire && t.place.left < right + apart &&
            left - apart < t.place.right)
            held.emplace_back(int(t.place.top) - kRowGap, int(t.place.bottom) + kRowGap);
    }
    std::sort(held.begin(), held.end());
    int top = kPageTop;
    for (const auto& [first, last] : held) {
        if (top + tall <= first)
            break;
        top = std::max(top, last);
    }
    return top + tall <= pageHeight - kPageBottom ? top : -1;
}

std::vector<std::vector<char>> CLayoutPlan::PagesUsed(int width) const
{
    std::vector<std::vector<char>> used(std::size_t(m_pagesAcross), std::vector<char>(std::size_t(m_pagesDown), 0));
    for (int r = 0; r < m_pagesDown; ++r)
        for (const Shelf& s : m_shelves[std::size_t(r)])
            for (int c = std::max(0, (s.left + kGroupsApart) / width);
                 c < m_pagesAcross && c * width < s.right - kGroupsApart; ++c)
                used[std::size_t(c)][std::size_t(r)] = 1;
    return used;
}

void CLayoutPlan::FillPages(const Pages& pages)
{
    const int width = std::max(1, pages.Width), height = std::max(1, pages.Height);
    const int step = std::max(1, pages.ColumnStep);
    // How many pages hold no block between pages that do, with how many
    // more pages the page columns that hold blocks on fewer than half their
    // pages lack; how many pages print nothing between pages that do (the
    // stretches the shelves hold for wires are those the wires may take: a
    // page without blocks that they reach may still print none); and how
    // many such page columns.
    struct Faults {
        std::size_t withoutBlocks, printingNothing, thin;
    };
    // Which pages held blocks before any move; which hold blocks now, by
    // page column and page row, on the grid less its page rows at the foot
    // and page columns at the right that held blocks and that the moves
    // left without any (those go).
    std::vector<std::vector<char>> startedWith;
    auto withBlocks = [&] {
        std::vector<std::vector<char>> used = PagesWithBlocks(pages);
        auto emptied = [&](bool row, std::size_t k) {
            bool any = false;
            for (std::size_t o = 0; o < (row ? used.size() : used[0].size()); ++o) {
                const std::size_t c = row ? o : k, r = row ? k : o;
                if (used[c][r])
                    return false;
                any = any || (!startedWith.empty() && startedWith[c][r]);
            }
            return any;
        };
        while (used[0].size() > 1 && emptied(true, used[0].size() - 1))
            for (std::vector<char>& column : used)
                column.pop_back();
        while (used.size() > 1 && emptied(false, used.size() - 1))
            used.pop_back();
        return used;
    };
    auto faults = [&] {
        const std::vector<std::vector<char>> used = withBlocks();
        std::size_t thin = 0, lacking = 0;
        for (const std::vector<char>& column : used) {
            const std::size_t lacks = used.size() > 1 ? PagesShort(column) : 0;
            thin += lacks > 0 ? 1 : 0;
            lacking += lacks;
        }
        return Faults{BlankBetween(used).size() + lacking, BlankBetween(PagesUsed(width)).size(), thin};
    };
    // The pages to fill: those without blocks between pages with blocks,
    // then those without blocks of the page columns that hold blocks on
    // fewer than half their pages.
    auto toFill = [&] {
        const std::vector<std::vector<char>> used = withBlocks();
        std::vector<std::pair<int, int>> out = BlankBetween(used);
        for (std::size_t c = 0; c < used.size() && used.size() > 1; ++c)
            for (std::size_t r = 0; r < used[c].size() && Thin(used[c]); ++r)
                if (!used[c][r])
                    out.emplace_back(int(c), int(r));
        return out;
    };
    // Whether a block of a group other than `owner` stands on the page.
    auto othersOn = [&](std::size_t owner, int column, int row) {
        for (std::size_t b = 0; b < m_at.size(); ++b)
            if (m_owner[b] != owner && m_at[b].x / width == column && m_at[b].y / height == row)
                return true;
        return false;
    };
    // The blocks that may move up or down onto the page: those on other
    // pages of its page column that keep another block, of groups that
    // stand on its page row too; the nearest to it first, then the
    // rightmost.
    auto pageOf = [&](const CPoint& at) { return std::make_pair(at.x / width, at.y / height); };
    // How many blocks stand on each page.
    auto blocksOn = [&] {
        std::map<std::pair<int, int>, int> on;
        for (const CPoint& at : m_at)
            ++on[pageOf(at)];
        return on;
    };
    auto movable = [&](int column, int row) {
        std::map<std::pair<int, int>, int> on = blocksOn();
        const std::vector<Shelf>& shelf = m_shelves[std::size_t(row)];
        std::vector<int> out;
        for (std::size_t b = 0; b < m_at.size(); ++b) {
            const CPoint& at = m_at[b];
            if (at.x / width == column && at.y / height != row && on[{column, at.y / height}] > 1 &&
                std::any_of(shelf.begin(), shelf.end(), [&](const Shelf& s) { return s.owner == m_owner[b]; }))
                out.push_back(int(b));
        }
        const int middle = row * height + height / 2;
        std::sort(out.begin(), out.end(), [&](int a, int b) {
            const CPoint &p = m_at[std::size_t(a)], &q = m_at[std::size_t(b)];
            return std::make_pair(std::abs(p.y - middle), -p.x) < std::make_pair(std::abs(q.y - middle), -q.x);
        });
        return out;
    };
    // The blocks that may move onto any page: those that stand right after
    // no other.
    auto mayMove = [&] {
        std::vector<char> may(m_at.size(), 1);
        for (const auto& [first, second] : m_pairs)
            may[std::size_t(first)] = may[std::size_t(second)] = 0;
        return may;
    };
    // Such blocks on other pages than this one, the nearest first, then the
    // rightmost.
    auto acrossOrDown = [&](int column, int row) {
        const std::vector<char> may = mayMove();
        std::vector<int> out;
        for (std::size_t b = 0; b < m_at.size(); ++b)
            if (may[b] && pageOf(m_at[b]) != std::make_pair(column, row))
                out.push_back(int(b));
        auto distance = [&](int b) {
            const auto [c, r] = pageOf(m_at[std::size_t(b)]);
            return std::max(std::abs(c - column), std::abs(r - row));
        };
        std::sort(out.begin(), out.end(), [&](int a, int b) {
            return std::make_pair(distance(a), -m_at[std::size_t(a)].x) <
                   std::make_pair(distance(b), -m_at[std::size_t(b)].x);
        });
        return out;
    };
    // Whether a block stands on or next to the page of one of its sources
    // that are fed themselves, where it has such sources.
    std::vector<char> fed;
    auto nearItsSources = [&](int b) {
        const auto [c, r] = pageOf(m_at[std::size_t(b)]);
        bool fedSources = false;
        for (const Wire& w : m_wires)
            if (w.to == b && fed[std::size_t(w.from)]) {
                const auto [sc, sr] = pageOf(m_at[std::size_t(w.from)]);
                if (std::abs(sc - c) <= 1 && std::abs(sr - r) <= 1)
                    return true;
                fedSources = true;
            }
        return !fedSources;
    };
    // Moves a group by `by`, its shelves from its page row to page row `to`.
    auto move = [&](const OnOnePage& w, CSize by, int to) {
        std::vector<Shelf>& row = m_shelves[std::size_t(w.row)];
        std::vector<Shelf> moving;
        for (const Shelf& s : row)
            if (s.owner == w.owner)
                moving.push_back({s.left + by.cx, s.right + by.cx, s.bottom + by.cy - (to - w.row) * height, s.owner});
        row.erase(std::remove_if(row.begin(), row.end(), [&](const Shelf& s) { return s.owner == w.owner; }),
                  row.end());
        m_shelves[std::size_t(to)].insert(m_shelves[std::size_t(to)].end(), moving.begin(), moving.end());
        const CSize onPage(by.cx, by.cy - (to - w.row) * height);
        for (Taken& t : m_taken)
            if (t.owner == w.owner && t.row == w.row) {
                t.row = to;
                t.place.OffsetRect(onPage);
            }
        for (std::size_t b = 0; b < m_at.size(); ++b)
            if (m_owner[b] == w.owner)
                m_at[b] += by;
    };
    // A move is kept where fewer pages are then left without blocks between
    // used ones or lacking in thin page columns, no more print nothing and
    // no more page columns are thin.
    Faults now = faults();
    if (now.withoutBlocks == 0) {
        m_blankBetween = int(BlankBetween(PagesUsed(width)).size());
        return;
    }
    startedWith = PagesWithBlocks(pages);
    fed.assign(m_at.size(), 0);
    for (const Wire& w : m_wires)
        fed[std::size_t(w.to)] = 1;
    // Once no move leaves fewer pages wrong, a move that leaves as many
    // but fewer thin page columns is better too (a block alone in the last
    // page column leaves it for a page that the next move may fill).
    bool fewerThin = false;
    auto better = [&] {
        const Faults after = faults();
        const bool fewer = after.withoutBlocks < now.withoutBlocks ||
                           (fewerThin && after.withoutBlocks == now.withoutBlocks && after.thin < now.thin);
        if (!fewer || after.printingNothing > now.printingNothing || after.thin > now.thin)
            return false;
        now = after;
        return true;
    };
    // Puts block `b` at `x` across on a page of page row `row`, its
    // drawing's top `at` below the page's top, holding its place there;
    // takes it back to `was` (the last block put).
    auto put = [&](int b, int x, int row, int at) {
        const CRect& d = m_drawing[std::size_t(b)];
        const std::size_t owner = m_owner[std::size_t(b)];
        m_at[std::size_t(b)] = CPoint(x, row * height + at - int(d.top));
        m_shelves[std::size_t(row)].push_back(
            {x + int(d.left) - kGroupsApart, x + int(d.right) + kGroupsApart, at + int(d.Height()), owner});
        m_taken.push_back({row, CRect(x + int(d.left), at, x + int(d.right), at + int(d.Height())), owner});
    };
    auto takeBack = [&](int b, CPoint was, int row) {
        m_shelves[std::size_t(row)].pop_back();
        m_taken.pop_back();
        m_at[std::size_t(b)] = was;
    };
    // Whether a block leaving its page for the page (column, row) cuts a
    // group that stands whole on it.
    auto cutsItsGroup = [&](int b, int column, int row) {
        const std::pair<int, int> page = pageOf(m_at[std::size_t(b)]);
        if (page == std::make_pair(column, row))
            return false;
        bool others = false;
        for (std::size_t o = 0; o < m_at.size(); ++o)
            if (m_owner[o] == m_owner[std::size_t(b)] && int(o) != b) {
                if (pageOf(m_at[o]) != page)
                    return false;
                others = true;
            }
        return others;
    };
    // Moves block `b` so, where that is better and cuts no group that
    // stands whole on a page; else leaves it.
    auto moveBlock = [&](int b, int x, int row, int at) {
        if (cutsItsGroup(b, x / width, row))
            return false;
        const CPoint was = m_at[std::size_t(b)];
        put(b, x, row, at);
        if (better()) {
            // A group of one block that moved is no longer where it stood
            // whole: it moves on as a block.
            const std::size_t owner = m_owner[std::size_t(b)];
            m_whole.erase(std::remove_if(m_whole.begin(), m_whole.end(),
                                         [owner](const OnOnePage& w) { return w.owner == owner; }),
                          m_whole.end());
            return true;
        }
        takeBack(b, was, row);
        return false;
    };
    // Whether each wire of the blocks `moved` (each to its point across)
    // still runs the way it ran: a wire that ran left to right still does,
    // a channel's room clear of the block at its other end; a wire back
    // that opens a loop still runs back.
    auto runAsTheyRan = [&](const std::vector<std::pair<int, int>>& moved) {
        auto xOf = [&](int block) {
            for (const auto& [m, x] : moved)
                if (m == block)
                    return x;
            return int(m_at[std::size_t(block)].x);
        };
        auto isMoved = [&](int block) {
            return std::any_of(moved.begin(), moved.end(), [block](const auto& m) { return m.first == block; });
        };
        for (const Wire& w : m_wires) {
            if (w.from == w.to || (!isMoved(w.from) && !isMoved(w.to)))
                continue;
            const bool right = m_at[std::size_t(w.from)].x < m_at[std::size_t(w.to)].x;
            const int from = xOf(w.from), to = xOf(w.to);
            const bool kept = right ? from + int(m_drawing[std::size_t(w.from)].right) + kWireRoom <=
                                          to + int(m_drawing[std::size_t(w.to)].left)
                                    : from >= to;
            if (!kept)
                return false;
        }
        return true;
    };
    // Moves block `b` onto a page, to a column of it where each of its
    // wires still runs the way it ran (where the one block it feeds that
    // then stands too near, on another page of that page column, can move
    // right on its page so that its wires do too, with it: a block fed by
    // the last of a page column's blocks and, on a loop, alone in the
    // next). There it and the blocks it feeds that stood near a source
    // still do; clear of every drawing and wire's run there, the column
    // nearest its height; where that is better.
    auto moveAcross = [&](int b, int column, int row) {
        const CRect& d = m_drawing[std::size_t(b)];
        const CPoint was = m_at[std::size_t(b)];
        const int level = pageOf(was).second == row ? was.y - row * height + int(d.top) : kPageTop;
        // The block pushed right, to where, at what top on its page.
        struct Push {
            int block = -1, x = 0, at = -1;
        };
        const std::vector<char> may = mayMove();
        // The push that lets `b` stand at `left`, if any.
        auto pushFor = [&](int left) {
            Push push;
            for (const Wire& w : m_wires) {
                if (w.from != b || w.to == b || m_at[std::size_t(w.to)].x <= was.x ||
                    left + int(d.right) + kWireRoom <=
                        m_at[std::size_t(w.to)].x + int(m_drawing[std::size_t(w.to)].left))
                    continue;
                if (push.block >= 0 && push.block != w.to)
                    return Push{};
                push.block = w.to;
            }
            if (push.block < 0 || !may[std::size_t(push.block)])
                return Push{};
            const int t = push.block;
            const CRect& td = m_drawing[std::size_t(t)];
            const auto [tc, tr] = pageOf(m_at[std::size_t(t)]);
            if (tc != column || tr == row)
                return Push{};
            const int first = column * width + pages.FirstX;
            const int need = left + int(d.right) + kWireRoom - int(td.left);
            const int tx = first + std::max(0, (need - first + step - 1) / step) * step;
            if (tx + int(td.right) > (column + 1) * width - kPageSide || !runAsTheyRan({{b, left}, {t, tx}}))
                return Push{};
            const int at = FreeTop(tr, tx + int(td.left), tx + int(td.right), int(td.Height()), kNoGroup,
                                   m_owner[std::size_t(t)], height, t);
            return at < 0 ? Push{} : Push{t, tx, at};
        };
        int x = 0, at = -1;
        Push push;
        // First where no block need move; else with the least push, at the
        // leftmost place.
        for (bool pushing : {false, true}) {
            for (int k = 0; !(pushing && at >= 0); ++k) {
                const int left = column * width + pages.FirstX + k * step;
                if (left + int(d.right) > (column + 1) * width - kPageSide)
                    break;
                if (left + int(d.left) < column * width + kPageSide || runAsTheyRan({{b, left}}) == pushing)
                    continue;
                const Push p = pushing ? pushFor(left) : Push{};
                if (pushing && p.block < 0)
                    continue;
                const int top = FreeTop(row, left + int(d.left), left + int(d.right), int(d.Height()), kNoGroup,
                                        m_owner[std::size_t(b)], height, b);
                if (top >= 0 && (at < 0 || std::abs(top - level) < std::abs(at - level)))
                    x = left, at = top, push = p;
            }
            if (at >= 0)
                break;
        }
        if (at < 0)
            return false;
        // Whether the block and each block it feeds stand near a source.
        auto near = [&] {
            std::vector<char> out{char(nearItsSources(b))};
            for (const Wire& w : m_wires)
                if (w.from == b)
                    out.push_back(char(nearItsSources(w.to)));
            return out;
        };
        const std::vector<char> nearBefore = near();
        const CPoint pushedWas = push.block >= 0 ? m_at[std::size_t(push.block)] : CPoint();
        const int pushedRow = push.block >= 0 ? pageOf(pushedWas).second : 0;
        if (push.block >= 0)
            put(push.block, push.x, pushedRow, push.at);
        m_at[std::size_t(b)] = CPoint(x, row * height + at - int(d.top));
        const std::vector<char> nearAfter = near();
        m_at[std::size_t(b)] = was;
        bool kept = true;
        for (std::size_t i = 0; i < nearBefore.size(); ++i)
            kept = kept && !(nearBefore[i] && !nearAfter[i]);
        if (kept && moveBlock(b, x, row, at))
            return true;
        if (push.block >= 0)
            takeBack(push.block, pushedWas, pushedRow);
        return false;
    };
    // Moves groups whole on a page onto the page (column, row), one after
    // the other, each at the highest place where it fits, the leftmost of
    // those (`byItems`: where the shelves there leave no room, clear of the
    // drawings and wires' runs), where they all fit and that is better.
    auto moveWhole = [&](const std::vector<OnOnePage*>& groups, int column, int row, bool byItems) {
        auto highest = [&](const OnOnePage& w, bool clearOfItems) {
            int x = 0, at = -1;
            for (int k = 0;; ++k) {
                const int left = column * width + pages.FirstX + k * step;
                if (k > 0 && left + w.right > (column + 1) * width - kPageSide)
                    break;
                const int from = left + w.left - kGroupsApart, to = left + w.right + kGroupsApart;
                const int reach = Reached(m_shelves[std::size_t(row)], from, to);
                const int top = clearOfItems
                                    ? FreeTop(row, left + w.left, left + w.right, w.height, w.owner, kNoGroup, height)
                                : reach > 0 ? reach + kRowGap
                                            : kPageTop;
                if (top >= 0 && (at < 0 || top < at))
                    x = left, at = top;
            }
            return std::make_pair(x, at);
        };
        // Each group moved with where it stood.
        std::vector<std::pair<OnOnePage*, OnOnePage>> moves;
        bool all = true;
        for (OnOnePage* w : groups) {
            auto fits = [&](int at) { return at >= 0 && at + w->height <= height - kPageBottom; };
            auto [x, at] = highest(*w, false);
            if (!fits(at) && byItems)
                std::tie(x, at) = highest(*w, true);
            if (!(all = fits(at)))
                break;
            moves.emplace_back(w, *w);
            move(*w, CSize(x - w->x, (row - w->row) * height + at - w->at), row);
            *w = OnOnePage{w->owner, x, column, row, at, w->left, w->right, w->height};
        }
        if (all && better())
            return true;
        for (auto m = moves.rbegin(); m != moves.rend(); ++m) {
            OnOnePage& w = *m->first;
            const OnOnePage& was = m->second;
            move(w, CSize(was.x - w.x, (was.row - w.row) * height + was.at - w.at), was.row);
            w = was;
        }
        return false;
    };
    // First below the stretches the page rows' groups hold; then, once no
    // move is left so, also where those leave no room, clear of their
    // drawings and wires' runs; then also where that leaves fewer thin page
    // columns only.
    for (bool moved = true, byItems = false;
         now.withoutBlocks > 0 && (moved || !byItems || (!fewerThin && now.thin > 0));) {
        fewerThin = fewerThin || (byItems && !moved);
        byItems = byItems || !moved;
        moved = false;
        for (const auto& [column, row] : toFill()) {
            // A group whole on a page that keeps other groups' blocks, the
            // groups placed last (the smallest) first, at the highest place
            // of the page where it fits, the leftmost of those.
            for (auto w = m_whole.rbegin(); w != m_whole.rend() && !moved; ++w)
                moved = othersOn(w->owner, w->column, w->row) && moveWhole({&*w}, column, row, byItems);
            // Else a block of a group that stands on the page's row already
            // and on other pages, from another page of the page column that
            // keeps blocks, the nearest first: it only moves up or down, so
            // every wire into it still comes from the left.
            for (const int b : moved ? std::vector<int>{} : movable(column, row)) {
                const CRect& d = m_drawing[std::size_t(b)];
                const CPoint& point = m_at[std::size_t(b)];
                const int from = point.x + int(d.left) - kGroupsApart, to = point.x + int(d.right) + kGroupsApart;
                const int reach = Reached(m_shelves[std::size_t(row)], from, to);
                int at = reach > 0 ? reach + kRowGap : kPageTop;
                if (at + int(d.Height()) > height - kPageBottom)
                    at = !byItems ? -1
                                  : FreeTop(row, point.x + int(d.left), point.x + int(d.right), int(d.Height()),
                                            kNoGroup, m_owner[std::size_t(b)], height);
                if (at >= 0 && moveBlock(b, point.x, row, at)) {
                    moved = true;
                    break;
                }
            }
            // Else, once no move is left below the stretches, a block from
            // another page where its wires run as they ran.
            for (const int b : moved || !byItems ? std::vector<int>{} : acrossOrDown(column, row))
                if (moveAcross(b, column, row)) {
                    moved = true;
                    break;
                }
            if (moved)
                break;
        }
        // Else the groups whole on a page that holds no other block, or a
        // block that may move so and stands alone on its page, move to any
        // other page where that leaves fewer pages wrong (their page may be
        // what leaves a page between used ones), the nearest first.
        if (!byItems || moved)
            continue;
        auto otherPages = [&](int c, int r) {
            std::vector<std::pair<int, int>> to;
            for (int column = 0; column < m_pagesAcross; ++column)
                for (int row = 0; row < m_pagesDown; ++row)
                    if (column != c || row != r)
                        to.emplace_back(column, row);
            std::stable_sort(to.begin(), to.end(), [&](const auto& p, const auto& q) {
                return std::max(std::abs(p.first - c), std::abs(p.second - r)) <
                       std::max(std::abs(q.first - c), std::abs(q.second - r));
            });
            return to;
        };
        std::map<std::pair<int, int>, std::vector<OnOnePage*>> wholeOn;
        for (OnOnePage& w : m_whole)
            wholeOn[{w.column, w.row}].push_back(&w);
        for (std::size_t b = 0; b < m_at.size(); ++b) {
            const auto it = wholeOn.find(pageOf(m_at[b]));
            if (it != wholeOn.end() && std::none_of(it->second.begin(), it->second.end(),
                                                    [&](const OnOnePage* w) { return w->owner == m_owner[b]; }))
                wholeOn.erase(it);
        }
        for (auto page = wholeOn.begin(); page != wholeOn.end() && !moved; ++page)
            for (const auto& [column, row] : otherPages(page->first.first, page->first.second))
                if ((moved = moveWhole(page->second, column, row, true)))
                    break;
        std::map<std::pair<int, int>, int> on = blocksOn();
        const std::vector<char> may = mayMove();
        for (std::size_t b = 0; !moved && b < m_at.size(); ++b) {
            const auto [c, r] = pageOf(m_at[b]);
            if (!may[b] || on[{c, r}] > 1)
                continue;
            for (const auto& [column, row] : otherPages(c, r))
                if (moveAcross(int(b), column, row)) {
                    moved = true;
                    break;
                }
        }
    }
    // The page rows and columns the moves left without blocks go.
    const std::vector<std::vector<char>> used = withBlocks();
    m_pagesAcross = int(used.size());
    m_pagesDown = int(used[0].size());
    m_blankBetween = int(BlankBetween(PagesUsed(width)).size());
}

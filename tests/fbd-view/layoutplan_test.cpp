// The automatic layout's plan on its own, fed blocks' drawings and wires as
// the Automatic Alignment command feeds it: every block placed inside one
// page of the grid, no two drawings meeting; a group wider than a page goes
// on into the next page columns, every wire from left to right, and folds
// only where the eight page columns run out; groups that fit a page stand
// whole on one page each, on a grid as narrow as they allow.
#include "fbd/view/layoutplan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace layoutplantest {

// The default page and the plain grid of eight columns a page, as the
// Automatic Alignment command gives them (diagram units).
constexpr int kPageWidth = 1090;
constexpr int kPageHeight = 680;
constexpr int kMostPages = 8;
constexpr int kFirstX = 65;
constexpr int kColumnStep = 128;

// A gate's drawing around its point (its name above the picture), and where
// its output and its two inputs stand below the point.
const CRect kGate(0, -14, 60, 60);
constexpr int kOutY = 30;
constexpr int kFirstInY = 15;
constexpr int kSecondInY = 45;

CLayoutPlan::Pages DefaultPages()
{
    CLayoutPlan::Pages pages;
    pages.Width = kPageWidth;
    pages.Height = kPageHeight;
    pages.Most = kMostPages;
    pages.FirstX = kFirstX;
    pages.ColumnStep = kColumnStep;
    return pages;
}

// A laid-out plan's faults: a block whose drawing leaves its page or the
// pages the plan takes, two drawings that meet. One line each.
std::vector<std::string> Misplaced(const CLayoutPlan& plan, const std::vector<CRect>& drawings,
                                   int width = kPageWidth, int height = kPageHeight)
{
    std::vector<std::string> out;
    std::vector<CRect> placed;
    for (std::size_t b = 0; b < drawings.size(); ++b) {
        CRect r = drawings[b];
        r.OffsetRect(plan.At(int(b)).x, plan.At(int(b)).y);
        placed.push_back(r);
        const int column = r.left / width, row = r.top / height;
        if (r.left < 0 || r.top < 0 || (r.right - 1) / width != column || (r.bottom - 1) / height != row)
            out.push_back("block " + std::to_string(b) + " leaves its page");
        if (column >= plan.PagesAcross() || row >= plan.PagesDown())
            out.push_back("block " + std::to_string(b) + " off the pages taken");
    }
    for (std::size_t a = 0; a < placed.size(); ++a)
        for (std::size_t b = a + 1; b < placed.size(); ++b) {
            CRect meet;
            if (meet.IntersectRect(placed[a], placed[b]))
                out.push_back("blocks " + std::to_string(a) + " and " + std::to_string(b) + " meet");
        }
    return out;
}

// A chain of gates longer than all the pages across hold, each gate fed
// also by an input of its own that nothing feeds: the group folds, and the
// inputs, which stand in no row of the chain, go with the gates they feed.
// Laid out without a fault (this once read past the end of the rows' table,
// a crash in most runs), every block on a page, none meeting another.
TEST(LayoutPlanTest, AFoldedChainWithAnInputOnEveryGateIsPlacedWhole)
{
    constexpr int kGates = 80;
    CLayoutPlan plan;
    std::vector<CRect> drawings;
    auto add = [&](bool endsLoops) {
        drawings.push_back(kGate);
        return plan.AddBlock(kGate, endsLoops);
    };
    int previous = -1;
    for (int g = 0; g < kGates; ++g) {
        const int gate = add(false), input = add(true);
        if (previous >= 0)
            plan.AddWire(previous, kOutY, gate, kFirstInY, previous);
        plan.AddWire(input, kOutY, gate, kSecondInY, input);
        previous = gate;
    }
    ASSERT_TRUE(plan.Place(DefaultPages()));
    EXPECT_EQ(Misplaced(plan, drawings), std::vector<std::string>{});
    EXPECT_LE(plan.PagesAcross(), kMostPages);
    EXPECT_LE(plan.PagesDown(), kMostPages);
}

// Chains of gates, each gate fed by the one before it: `groups` groups of
// `chains` chains of `gates` gates, the chains of a group joined by a wire
// from each chain's first gate into the next chain's second. Each block's
// group.
struct Chains {
    CLayoutPlan plan;
    std::vector<CRect> drawings;
    std::vector<int> group;
    std::vector<std::pair<int, int>> wires;

    Chains(int groups, int chains, int gates)
    {
        for (int g = 0; g < groups; ++g) {
            std::vector<int> firsts;
            for (int c = 0; c < chains; ++c) {
                int previous = -1;
                for (int k = 0; k < gates; ++k) {
                    drawings.push_back(kGate);
                    group.push_back(g);
                    const int gate = plan.AddBlock(kGate, false);
                    if (previous >= 0)
                        Wire(previous, gate, kFirstInY);
                    if (k == 0)
                        firsts.push_back(gate);
                    if (k == 1 && c > 0)
                        Wire(firsts[std::size_t(c - 1)], gate, kSecondInY);
                    previous = gate;
                }
            }
        }
    }
    void Wire(int from, int to, int inY)
    {
        plan.AddWire(from, kOutY, to, inY, from);
        wires.emplace_back(from, to);
    }
};

// Wires that do not run from left to right: only where a group folds (the
// plan takes every page column) may a wire go on into a band further down.
std::vector<std::string> WiresBack(const Chains& c)
{
    std::vector<std::string> out;
    for (const auto& [from, to] : c.wires) {
        const CPoint a = c.plan.At(from), b = c.plan.At(to);
        const bool folds = c.plan.PagesAcross() == kMostPages && b.y > a.y;
        if (b.x <= a.x && !folds)
            out.push_back(std::to_string(from) + " -> " + std::to_string(to));
    }
    return out;
}

// A chain wider than a page goes on into the next page columns, eight
// columns a page (the step and the page's width give eight), every wire left
// to right, one page down; one wider than the eight page columns hold folds
// into a band below only then.
TEST(LayoutPlanTest, AChainWiderThanAPageGoesOnIntoTheNextPageColumns)
{
    struct Case {
        int gates, across, down;
    };
    const Case cases[] = {{8, 1, 1}, {9, 2, 1}, {20, 3, 1}, {64, 8, 1}, {70, 8, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.gates) + " gates");
        Chains c(1, 1, k.gates);
        ASSERT_TRUE(c.plan.Place(DefaultPages()));
        EXPECT_EQ(Misplaced(c.plan, c.drawings), std::vector<std::string>{});
        EXPECT_EQ(WiresBack(c), std::vector<std::string>{});
        EXPECT_EQ(c.plan.PagesAcross(), k.across);
        EXPECT_EQ(c.plan.PagesDown(), k.down);
    }
}

// Groups that each fit a page (five chains of eight gates fill a page's
// columns and most of its height) stand whole on a page each, down one page
// column while the eight pages down hold them, else on a grid two pages
// across whose columns each hold about half the groups; no page is left
// empty between two used ones.
TEST(LayoutPlanTest, GroupsThatFitAPageStandWholeOnOnePageEach)
{
    struct Case {
        int groups, across, down;
    };
    const Case cases[] = {{6, 1, 6}, {8, 1, 8}, {10, 2, 5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.groups) + " groups");
        Chains c(k.groups, 5, 8);
        ASSERT_TRUE(c.plan.Place(DefaultPages()));
        EXPECT_EQ(Misplaced(c.plan, c.drawings), std::vector<std::string>{});
        EXPECT_EQ(WiresBack(c), std::vector<std::string>{});
        EXPECT_EQ(c.plan.PagesAcross(), k.across);
        EXPECT_EQ(c.plan.PagesDown(), k.down);
        std::map<int, std::set<std::pair<int, int>>> pagesOf;
        for (std::size_t b = 0; b < c.drawings.size(); ++b)
            pagesOf[c.group[b]].insert({c.plan.At(int(b)).x / kPageWidth, c.plan.At(int(b)).y / kPageHeight});
        std::set<std::pair<int, int>> used;
        for (const auto& [g, pages] : pagesOf) {
            EXPECT_EQ(pages.size(), 1u) << "group " << g;
            used.insert(pages.begin(), pages.end());
        }
        EXPECT_EQ(int(used.size()), k.groups);
    }
}

// Which pages of the plan's grid hold a block's point, by page column and
// page row.
std::vector<std::vector<char>> PagesUsed(const CLayoutPlan& plan, std::size_t blocks, int width = kPageWidth,
                                         int height = kPageHeight)
{
    std::vector<std::vector<char>> used(std::size_t(plan.PagesAcross()),
                                        std::vector<char>(std::size_t(plan.PagesDown()), 0));
    for (std::size_t b = 0; b < blocks; ++b) {
        const CPoint at = plan.At(int(b));
        used[std::size_t(at.x / width)][std::size_t(at.y / height)] = 1;
    }
    return used;
}

// A group two pages across whose right part is much taller than its left
// part (a chain of nine gates, the last feeding a column of wide blocks
// that holds too many for a page), and small groups of one gate each: the
// small groups fill the pages beside the group's lower right part, no page
// is left empty between used ones in its page column, and every page column
// holds blocks on at least half its pages.
TEST(LayoutPlanTest, SmallGroupsFillThePagesBesideAWideGroupsTallPart)
{
    constexpr int kChain = 9;
    const CRect kWide(0, -14, 460, 60);
    struct Case {
        int sinks, singles;
    };
    const Case cases[] = {{14, 0}, {14, 20}, {14, 60}, {24, 100}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.sinks) + " wide blocks, " + std::to_string(k.singles) + " single gates");
        CLayoutPlan plan;
        std::vector<CRect> drawings;
        auto add = [&](const CRect& drawing) {
            drawings.push_back(drawing);
            return plan.AddBlock(drawing, false);
        };
        int last = -1;
        for (int g = 0; g < kChain; ++g) {
            const int gate = add(kGate);
            if (last >= 0)
                plan.AddWire(last, kOutY, gate, kFirstInY, last);
            last = gate;
        }
        for (int w = 0; w < k.sinks; ++w)
            plan.AddWire(last, kOutY, add(kWide), kFirstInY, last);
        for (int g = 0; g < k.singles; ++g)
            add(kGate);
        ASSERT_TRUE(plan.Place(DefaultPages()));
        EXPECT_EQ(Misplaced(plan, drawings), std::vector<std::string>{});
        const std::vector<std::vector<char>> used = PagesUsed(plan, drawings.size());
        for (std::size_t c = 0; c < used.size(); ++c) {
            const std::vector<char>& column = used[c];
            const auto first = std::find(column.begin(), column.end(), 1);
            const auto end = std::find(column.rbegin(), column.rend(), 1).base();
            EXPECT_EQ(std::count(first, end, 0), 0) << "an empty page between used ones in page column " << c + 1;
            if (used.size() > 1) {
                EXPECT_GE(2 * std::count(column.begin(), column.end(), 1), long(column.size()))
                    << "page column " << c + 1 << " holds blocks on fewer than half its pages";
            }
        }
    }
}

// A gate feeding a column of tall blocks a little taller than a page, which
// side by side fit one page: the group stands whole on one page.
TEST(LayoutPlanTest, AGroupWithOneColumnJustOverAPageStandsWholeOnOnePage)
{
    struct Case {
        int blocks, height;
    };
    const Case cases[] = {{3, 290}, {4, 200}, {5, 150}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.blocks) + " blocks " + std::to_string(k.height) + " tall");
        CLayoutPlan plan;
        std::vector<CRect> drawings{kGate};
        const int gate = plan.AddBlock(kGate, false);
        const CRect tall(0, -14, 60, k.height - 14);
        for (int b = 0; b < k.blocks; ++b) {
            drawings.push_back(tall);
            plan.AddWire(gate, kOutY, plan.AddBlock(tall, false), kFirstInY, gate);
        }
        ASSERT_TRUE(plan.Place(DefaultPages()));
        EXPECT_EQ(Misplaced(plan, drawings), std::vector<std::string>{});
        EXPECT_EQ(plan.PagesAcross(), 1);
        EXPECT_EQ(plan.PagesDown(), 1);
    }
}

// A gate feeding more tall blocks (long comments) than one column holds on
// all the pages down: the column splits side by side rather than the layout
// being refused.
TEST(LayoutPlanTest, AColumnDeeperThanAllThePagesSplitsSideBySide)
{
    constexpr int kTallBlocks = 50;
    const CRect tall(0, -16, 96, 255);
    CLayoutPlan plan;
    std::vector<CRect> drawings{kGate};
    const int gate = plan.AddBlock(kGate, false);
    for (int b = 0; b < kTallBlocks; ++b) {
        drawings.push_back(tall);
        plan.AddWire(gate, kOutY, plan.AddBlock(tall, false), kFirstInY, gate);
    }
    ASSERT_TRUE(plan.Place(DefaultPages()));
    EXPECT_EQ(Misplaced(plan, drawings), std::vector<std::string>{});
    EXPECT_LE(plan.PagesDown(), kMostPages);
    EXPECT_LE(plan.PagesAcross(), kMostPages);
}

} // namespace layoutplantest

namespace layoutplantest {

// A page as small as the A5 paper gives (diagram units), and its plain
// step.
constexpr int kSmallPageWidth = 680;
constexpr int kSmallPageHeight = 545;
constexpr int kSmallColumnStep = 77;

CLayoutPlan::Pages SmallPages()
{
    CLayoutPlan::Pages pages = DefaultPages();
    pages.Width = kSmallPageWidth;
    pages.Height = kSmallPageHeight;
    pages.ColumnStep = kSmallColumnStep;
    return pages;
}

// A gate feeding columns of blocks with long comments (tall, and one or two
// a page wide), each block fed by every block of the column before it: the
// group takes several page columns, and most of its columns are taller than
// a page. Where a page column would hold blocks on fewer than half the
// pages, every column taller than a page splits side by side, into parts
// as few half pages tall as the pages across allow, and every page column
// holds blocks on at least half its pages.
TEST(LayoutPlanTest, ColumnsTallerThanAPageSplitForEveryPageColumnToBeUsed)
{
    struct Case {
        std::vector<int> columns; // the blocks in each column after the gate
        int height, width;
    };
    const Case cases[] = {{{3, 1, 3}, 300, 300}, {{4, 3, 1}, 300, 300}, {{5, 3, 1}, 250, 300},
                          {{5, 4, 1}, 200, 112}, {{5, 4, 2}, 250, 112}};
    const CLayoutPlan::Pages pages = SmallPages();
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.columns) + " blocks " + std::to_string(k.width) + " x " +
                     std::to_string(k.height));
        CLayoutPlan plan;
        std::vector<CRect> drawings{kGate};
        std::vector<int> before{plan.AddBlock(kGate, false)};
        const CRect tall(0, -14, k.width, k.height - 14);
        for (int count : k.columns) {
            std::vector<int> column;
            for (int b = 0; b < count; ++b) {
                drawings.push_back(tall);
                column.push_back(plan.AddBlock(tall, false));
                for (int from : before)
                    plan.AddWire(from, kOutY, column.back(), kFirstInY, from);
            }
            before = column;
        }
        ASSERT_TRUE(plan.Place(pages));
        EXPECT_EQ(Misplaced(plan, drawings, kSmallPageWidth, kSmallPageHeight), std::vector<std::string>{});
        const std::vector<std::vector<char>> used = PagesUsed(plan, drawings.size(), kSmallPageWidth, kSmallPageHeight);
        ASSERT_GT(used.size(), 1u);
        for (std::size_t c = 0; c < used.size(); ++c)
            EXPECT_GE(2 * std::count(used[c].begin(), used[c].end(), 1), long(used[c].size()))
                << "page column " << c + 1 << " holds blocks on fewer than half its pages";
    }
}

} // namespace layoutplantest

namespace layoutplantest {

// Two loops back from the last column into the first gate of a group whose
// blocks stand nearly a page tall (long comments, on the A5 page): the rows
// kept for the two wires back run below the blocks, past the page's foot,
// on a page that would hold no block and so would not be kept; the router
// then finds no row for the second wire back and runs it along the first.
// One wire back can run above the blocks; for two, the lowest block goes on
// with their rows onto the next page, which is kept. Where the two tall
// blocks are narrow enough to stand side by side on the page, they do, and
// the group with its rows stands whole on one page.
TEST(LayoutPlanTest, TheRowsOfWiresBackBelowTheBlocksStandOnAPageKept)
{
    constexpr int kTall = 230;
    struct Case {
        int wide, pagesDown;
    };
    for (const Case& k : {Case{300, 2}, Case{60, 1}}) {
        SCOPED_TRACE("tall blocks " + std::to_string(k.wide) + " wide");
        CLayoutPlan plan;
        std::vector<CRect> drawings;
        auto add = [&](const CRect& drawing, bool endsLoops) {
            drawings.push_back(drawing);
            return plan.AddBlock(drawing, endsLoops);
        };
        const CRect tall(0, -14, k.wide, kTall - 14);
        const int gate = add(kGate, false);
        const int upper = add(tall, false), lower = add(tall, false);
        const int first = add(kGate, true), second = add(kGate, true);
        plan.AddWire(gate, kOutY, upper, kFirstInY, gate);
        plan.AddWire(gate, kOutY, lower, kFirstInY, gate);
        plan.AddWire(upper, kOutY, first, kFirstInY, upper);
        plan.AddWire(lower, kOutY, second, kFirstInY, lower);
        plan.AddWire(first, kOutY, gate, kFirstInY, first);
        plan.AddWire(second, kOutY, gate, kSecondInY, second);
        const CLayoutPlan::Pages pages = SmallPages();
        ASSERT_TRUE(plan.Place(pages));
        EXPECT_EQ(Misplaced(plan, drawings, kSmallPageWidth, kSmallPageHeight), std::vector<std::string>{});
        ASSERT_EQ(plan.PagesDown(), k.pagesDown);
        const std::vector<std::vector<char>> used = PagesUsed(plan, drawings.size(), kSmallPageWidth, kSmallPageHeight);
        EXPECT_TRUE(std::any_of(used.begin(), used.end(), [&](const std::vector<char>& column) {
            return column.back() == 1;
        })) << "the last page row holds a block";
        if (k.pagesDown == 1) {
            EXPECT_NE(plan.At(upper).x, plan.At(lower).x) << "the tall blocks stand side by side";
        }
    }
}

} // namespace layoutplantest

namespace layoutplantest {

// Two groups each two A5 pages across. The first is two pages down in its
// left page column only (a tall block over another there), one page down
// in its right; the second is one page down. On a grid two pages across the
// second would go below the first, leaving the page right of the first's
// lower part blank between two used ones: on a grid a page wider it goes
// beside that lower part instead, and no page in a page row or column is
// left blank between used ones.
TEST(LayoutPlanTest, AGroupBesideATallerOneLeavesNoPageBlankBetween)
{
    const CRect tall(0, -14, 112, 304), middle(0, -14, 130, 168);
    CLayoutPlan plan;
    std::vector<CRect> drawings;
    auto add = [&](const CRect& drawing) {
        drawings.push_back(drawing);
        return plan.AddBlock(drawing, false);
    };
    auto wire = [&](int from, int to) { plan.AddWire(from, kOutY, to, kFirstInY, from); };
    // The first group: an input over a tall block and a middle one, the
    // tall block feeding two more, one of them feeding a last one.
    const int input = add(kGate), upper = add(tall), lower = add(middle);
    const int second = add(tall), third = add(tall), last = add(tall);
    wire(input, upper);
    wire(input, lower);
    wire(upper, second);
    wire(upper, third);
    wire(third, last);
    // The second: an input, a tall block, two more and a middle one.
    const int input2 = add(kGate), first2 = add(tall), next2 = add(tall), last2 = add(tall), side2 = add(middle);
    wire(input2, first2);
    wire(first2, next2);
    wire(next2, last2);
    wire(side2, last2);
    const CLayoutPlan::Pages pages = SmallPages();
    ASSERT_TRUE(plan.Place(pages));
    EXPECT_EQ(Misplaced(plan, drawings, kSmallPageWidth, kSmallPageHeight), std::vector<std::string>{});
    const std::vector<std::vector<char>> used = PagesUsed(plan, drawings.size(), kSmallPageWidth, kSmallPageHeight);
    const int across = plan.PagesAcross(), down = plan.PagesDown();
    auto at = [&](int c, int r) { return used[std::size_t(c)][std::size_t(r)] == 1; };
    for (int c = 0; c < across; ++c)
        for (int r = 0; r < down; ++r) {
            if (at(c, r))
                continue;
            bool above = false, below = false, left = false, right = false;
            for (int o = 0; o < down; ++o)
                (o < r ? above : below) |= o != r && at(c, o);
            for (int o = 0; o < across; ++o)
                (o < c ? left : right) |= o != c && at(o, r);
            EXPECT_FALSE((above && below) || (left && right))
                << "page " << c + 1 << "," << r + 1 << " of " << across << " x " << down << " blank between used ones";
        }
}

} // namespace layoutplantest

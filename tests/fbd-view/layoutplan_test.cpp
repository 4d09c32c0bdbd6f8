// The automatic layout's plan on its own, fed blocks' drawings and wires as
// the Automatic Alignment command feeds it: every block placed inside one
// page of the grid, no two drawings meeting, on diagrams of shapes that
// stretch its folding of groups wider than the pages.
#include "fbd/view/layoutplan.h"

#include <gtest/gtest.h>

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
std::vector<std::string> Misplaced(const CLayoutPlan& plan, const std::vector<CRect>& drawings)
{
    std::vector<std::string> out;
    std::vector<CRect> placed;
    for (std::size_t b = 0; b < drawings.size(); ++b) {
        CRect r = drawings[b];
        r.OffsetRect(plan.At(int(b)).x, plan.At(int(b)).y);
        placed.push_back(r);
        const int column = r.left / kPageWidth, row = r.top / kPageHeight;
        if (r.left < 0 || r.top < 0 || (r.right - 1) / kPageWidth != column || (r.bottom - 1) / kPageHeight != row)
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

} // namespace layoutplantest

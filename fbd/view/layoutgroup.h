// One group of blocks that wires join, laid out by the automatic layout in
// its own coordinates, before it goes onto the pages (layoutplan.h).
//
// A loop is opened at its wire back: the wire out of an output, a marker or
// another item that loops pass through, into a block the loop is entered
// at. Every other block stands in a column right of its sources: a block
// that feeds nothing right after its furthest source, any other one column
// left of the nearest block it feeds (where the plan asks, blocks of a
// column taller than a page go to columns with room between their sources
// and what they feed, or every block stands right after its furthest
// source). The columns go on from page to page
// across, a column that would cross a page's side edge at the next page's
// first column, and fold into bands only where the pages across run out;
// the blocks of each column are ordered so that wires cross
// little, and each block stands level with the source of its highest input
// where that keeps the group compact. A wire that passes columns (or goes
// back along its loop) keeps a passage through them, level with its output
// (where the plan asks, in a group one page wide that it would make taller
// than a page, where the items above it leave room, or under the blocks of
// its columns).
// In a group that does not fold, a column much taller than the others goes
// into columns side by side where that takes no more pages across (where
// the pages ask for it, even in a folding group or onto more pages). A
// group of several bands goes into slabs: a slab grows from a row of blocks
// (a block and those level with it further right) by the rows most wires
// join it to, as long as its bands, one below the other, fit a page; rows
// joined to no other fill the slabs with room, and the slabs follow each
// other in the order their wires run. A wire from one band into another
// goes down the channel beside its output, or along a corridor kept above
// the band it enters. The channels between the columns are as wide as the
// uprights of different sources in them need; the columns stand whole
// plain steps apart, alike in every band.
#pragma once
#include "fbd/view/layoutconstants.h"
#include "platform/core/platform.h"

#include <functional>
#include <utility>
#include <vector>

class CGroupLayout {
public:
    struct Block {
        CRect drawing;  // picture and texts around the block's point
        bool endsLoops; // a loop through it is opened at the wire out of it
    };
    // A wire from block `from`'s output, `outY` below its point, to block
    // `to`'s input, `inY` below its point; `net` tells apart the outputs
    // (the wires of one output may share their lines).
    struct Wire {
        int from, outY, to, inY, net;
    };
    // The pages the group may take: their size, how many side by side, where
    // a page's first column stands and the least step between two columns.
    // The group starts at the first column of its first page.
    struct Pages {
        int Width = 0;
        int Height = 0;
        int Across = 1;
        int FirstX = 0;
        int ColumnStep = 1;
        // A column much taller than the others splits into columns side by
        // side even where that takes more pages across (up to Across).
        bool SplitWider = false;
        // With SplitWider, every column taller than a page splits, not only
        // one much taller than the others: into parts as few half pages
        // tall as the pages across allow.
        bool SplitEveryTall = false;
        // Every column nearly a page tall or taller splits into parts half
        // a page tall, as the pages across allow (for the group to fit one
        // page).
        bool SplitToFit = false;
        // Blocks stand above the wires back that run low (below a block
        // of one of their columns), so that those wires do not take the
        // blocks ordered after them further down the group.
        bool BlocksOverLowBacks = false;
        // Where the rows, level or tight, leave a group one page wide taller
        // than a page, the passages stand where the items above them leave
        // room instead of level with the outputs they carry (their wires
        // then rise or fall to them), where the group then fits one page;
        // where it still would not, under the blocks of their columns.
        bool PackedPassages = false;
        // Where that leaves every column no taller than a page, a column
        // whose blocks stand taller than a page one below the other gives
        // blocks to the columns with room, each where its wires still run
        // left to right.
        bool SpreadTallColumns = false;
        // Every block stands right after its furthest source, not moved on
        // to the column before the nearest block it feeds: the columns then
        // share out the blocks otherwise, so a group wider than a page may
        // fit one.
        bool ColumnsAfterSources = false;

        // The height a page holds between its top and bottom margins.
        int Room() const { return Height - layoutconstants::kPageTop - layoutconstants::kPageBottom; }
    };
    // A stretch down the group a page's edge should not cut: a drawing, a
    // passage or a corridor; or the rows a wire joins.
    struct Span {
        int top, bottom;
    };

    // `pairs`: blocks that stand one right after the other (the halves of a
    // cut line), as if the first fed the second.
    CGroupLayout(std::vector<Block> blocks, std::vector<Wire> wires, std::vector<std::pair<int, int>> pairs,
                 const Pages& pages);
    void Lay();

    // A block's point: x from the first column's point, y from the group's
    // top (drawings reach from 0 down).
    CPoint At(int block) const { return m_at[std::size_t(block)]; }
    // How far the group with its channels reaches left (at most 0) and right
    // of its first column's point (with the room its last channel's lanes
    // keep from a page's edge), and down.
    int Left() const { return m_left; }
    int Right() const { return m_right; }
    int Height() const { return m_height; }
    const std::vector<Span>& Items() const { return m_items; }
    const std::vector<Span>& WireRows() const { return m_wireRows; }
    // Where the group's wires are expected to run: their uprights in the
    // channels, the passages and the corridors, in the group's coordinates;
    // each with the blocks at the ends of the one wire it serves (-1 where
    // it serves a block's wires to several, or a corridor's to any).
    struct Run {
        CRect place;
        int from = -1, to = -1;
    };
    const std::vector<Run>& Runs() const { return m_runs; }
    // Whether one column only was nearly a page tall or taller.
    bool OneTallColumn() const { return m_oneTallColumn; }
    // Whether Pages::SplitToFit would split a column nearly a page tall or
    // taller that stands whole now.
    bool SplitsToFit() const { return m_splitsToFit; }
    // Whether a wire back runs below a block of one of its columns
    // (Pages::BlocksOverLowBacks would raise the blocks over it).
    bool RunsBacksLow() const;
    // Whether blocks moved out of the columns taller than a page would leave
    // every column no taller than one (Pages::SpreadTallColumns moves them).
    bool SpreadColumnsFit() const { return m_spreadFits; }
    // Whether, so moved, the columns would fit one page across and down.
    bool SpreadColumnsFitAPage() const { return m_spreadFits && FitsAPage(m_spread); }
    // Whether the rows, taller than a page, would fit one with the passages
    // where the blocks leave room or under them (Pages::PackedPassages would
    // lay them so).
    bool PackedPassagesFit() const { return m_packedPassagesFit; }
    // How tall the tallest column's blocks (those `take` holds for, where
    // given) stand one below the other, a row's gap apart: the least the
    // group can be, whatever its order.
    int TallestColumn(const std::function<bool(int)>& take = {}) const;
    // Whether the longest run of wires through the group (its loops opened)
    // takes no more columns than a page holds: else no way of laying it out
    // fits it on one page.
    bool RunFitsAPage() const { return m_runFitsAPage; }
    // Whether, each block right after its furthest source, every column's
    // blocks and the rows of the wires past it would fit a page
    // (Pages::ColumnsAfterSources lays them so).
    bool AfterSourcesMayFit() const { return FitsAPage(m_afterSources); }

private:
    // ---- loops and columns (layoutlayers.cpp)
    void Edges();
    void CutLoops();
    void Layers();
    // Moves blocks of the columns taller than a page in `layer` to columns
    // with room; whether every column then fits a page, with a passage for
    // each output whose wires pass it.
    bool SpreadTallColumns(std::vector<int>& layer) const;
    // Whether columns so (each block's index in `layer`) would each fit a
    // page with the rows of the wires past them, and fit one page side by
    // side.
    bool FitsAPage(const std::vector<int>& layer) const;
    // How tall each column of `layer` stands with its blocks one below the
    // other.
    std::vector<int> ColumnHeights(const std::vector<int>& layer) const;
    // How many pages side by side columns as wide as `wide` take (split into
    // `parts` more columns each, where given).
    int PagesAcross(const std::vector<int>& wide, const std::vector<int>& parts) const;
    void LevelPartners();
    // Whether the feed from one block to another goes back (opens a loop).
    bool FeedsBack(int from, int to) const;
    // The most columns one page holds side by side, one step apart.
    int ColumnsOnAPage() const;
    // ---- the order in each column and the rows (layoutrows.cpp)
    void Passages(int columns);
    // The order in which a walk from the blocks nothing feeds meets them.
    std::vector<int> WalkOrder() const;
    // `mayTurn`: whether the order may start from the columns upside down.
    void Order(bool mayTurn = true);
    // Gives each passage one place among the passages in all its columns,
    // by its mean place there (`passageAt[p][l]`).
    void KeepPassagesApart(const std::vector<std::vector<double>>& passageAt);
    // Per passage, whether it is a wire back that runs low (below a block
    // of one of its columns).
    std::vector<char> LowBacks() const;
    // Moves each column's blocks above the wires back that run low.
    void RaiseOverLowBacks();
    // How tall a column's blocks (those `take` holds for, where given)
    // stand one below the other, a row's gap apart.
    int BlocksTall(const std::vector<int>& items, const std::function<bool(int)>& take = {}) const;
    void SplitTallColumns();
    // Lays out the rows of the items `take` holds for (a block >= 0, a
    // passage -1 - its index), alone.
    void Rows(const std::function<bool(int)>& take);
    // Moves a block down level with the one passage its wires take, where
    // its column leaves room.
    void LevelWithPassages(const std::function<bool(int)>& take);
    // ---- bands, slabs, channels (layoutgroup.cpp)
    // Each block's row, as the anchor it shares with the rest of its row.
    std::vector<int> RowAnchors() const;
    // Each block's slab, in the order the slabs go down the group.
    std::vector<int> Slabs(int columns, const std::vector<int>& anchor) const;
    void Stack(int columns);
    // Places the columns and their channels; how many of the first columns
    // fit the pages side by side.
    int Channels(int columns);
    void Finish(int columns);
    // Where the wires are expected to run (Runs()).
    void PlanRuns(int columns);
    // How far down the stacked group reaches.
    int Bottom() const;

    int Count() const { return int(m_blocks.size()); }
    // A passage's row in the stacked group.
    int PassageRow(std::size_t p) const { return m_passageY[p] + m_bandShift[std::size_t(m_passageStack[p])]; }

    std::vector<Block> m_blocks;
    std::vector<Wire> m_wires;
    std::vector<std::pair<int, int>> m_pairs;
    Pages m_pages;

    // A feed between two blocks and how far the target must stand below
    // the source for the wire into its highest input from it to run level.
    struct Feed {
        int other;
        int rise;
    };
    std::vector<std::vector<Feed>> m_next, m_prev;
    std::vector<std::vector<char>> m_backTo; // per block: whether its feed to m_next[i] goes back
    // Every wire into a block: its source, the rise, the input's height.
    struct Input {
        int from, rise, inY;
    };
    std::vector<std::vector<Input>> m_inputs;
    std::vector<int> m_layer;
    // The source whose wire a block stands level with, and the rise.
    std::vector<int> m_levelWith, m_levelRise;

    // A passage: a row kept free through the columns from `first` to `last`
    // for the wires of one output past the columns between it and its
    // targets (`back`: a wire back along its loop).
    struct Passage {
        int source, outY, net, first, last;
        bool back;
        int target; // the loop's block entered (back passages)
    };
    // An upright a wire is expected to take: in channel `channel` (right of
    // that column; -1 left of the first) from one row to another.
    struct Trunk {
        int channel, from, to;
    };
    // How a wire is expected to run through the stacked group: its uprights,
    // and the stacked band along whose corridor it runs (-1: none).
    int PlannedRoute(const Wire& w, int columns, std::vector<Trunk>& trunks) const;
    // Each expected upright of every wire between two blocks, with its wire.
    void ForEachTrunk(int columns, const std::function<void(const Wire&, const Trunk&)>& take) const;
    std::vector<Passage> m_passages;
    // Each column's items, top to bottom: a block (>= 0) or a passage
    // (-1 - its index).
    std::vector<std::vector<int>> m_order;
    // Whether the last ordering kept its columns turned upside down.
    bool m_turned = false;
    // Where each item's row lies (a block's point, a passage's row) in the
    // group before it is cut into bands.
    std::vector<int> m_blockY, m_passageY;

    // The group as it is placed: each block's band in the stack, and where
    // each band of the stack starts down the group.
    std::vector<int> m_stackOf, m_passageStack;
    std::vector<int> m_bandShift; // per stacked band: y in the stack less y before
    std::vector<int> m_corridorY; // per stacked band: the corridor's row above it (-1: none)
    std::vector<int> m_columnX;

    std::vector<CPoint> m_at;
    int m_left = 0, m_right = 0, m_height = 0;
    std::vector<Span> m_items, m_wireRows;
    std::vector<Run> m_runs;
    bool m_oneTallColumn = false;
    bool m_splitsToFit = false;
    bool m_packedPassagesFit = false;
    bool m_spreadFits = false;
    bool m_runFitsAPage = false;
    // Each block's column right after its furthest source, and with the
    // blocks of columns taller than a page moved to columns with room.
    std::vector<int> m_afterSources, m_spread;
};

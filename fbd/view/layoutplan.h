// The automatic layout's plan: where every block of a diagram goes, worked out
// from what each block's drawing covers and which block feeds which.
//
// The blocks that wires join form groups, each laid out on its own
// (layoutgroup.h): columns of blocks left of what they feed, with room for the
// wires' lanes between them, going on from page to page across. The groups then
// go onto a grid of pages as few across as the widest group takes (more only
// where the pages down run out, or where a wider grid leaves fewer page columns
// thin or pages blank between used ones, as when a group would go below a
// taller one rather than beside it), the widest and then the largest first,
// each at the first page in reading order across the grid's rows where it fits,
// at its highest and then leftmost place: several groups side by side and one
// below the other on a page, each group no taller than a page on one page. A
// taller group goes on down the pages: where a page ends it is cut between two
// of its items, among the places in the page's last part where the rest then
// takes the fewest pages, where the fewest wires cross, and what lies below
// the cut goes on at the next page's top (a last
// piece that would hold only the rows of wires back takes the group's lowest
// block with it where more than one wire back needs those rows, so that their
// page is kept). Each piece of a group holds on its page only the stretch
// across its drawings and wires reach, so further groups fill the room beside
// it (no page left empty between used ones). A group one page wide that the
// passages kept level with the outputs they carry leave taller than a page lays
// them where its blocks leave room, and one whose column of blocks is taller
// than a page moves blocks of that column to columns with room, each where it
// then fits one page down and across (a group wider than a page too, where
// its drawings would take no more than a page); a group wider or taller than
// a page that may fit one with each block right after its furthest source
// stands so, alone or with its blocks above its wires back, where it then
// fits one page; a group taller than a page for one column alone splits that
// column side by side where it then fits one page;
// where a page column would hold blocks on fewer than half its pages or a page
// be left blank between used ones, or the groups do not fit the pages down, the
// tall columns of the groups wider or taller than a page split side by side
// even onto more pages across (first those much taller than the others, then
// every column taller than a page), or the groups taller than a page stand
// with their blocks above the wires back that run below a block of their
// columns (alone and with every tall column split); the placement with the
// fewest such pages stands. A group one page wide, taller than a page only
// for such wires back, stands so where it then fits one page. Where a page
// without blocks is still left between pages with blocks, or a page column
// holds blocks on fewer than half its pages, a group standing whole on a
// page beside other groups' blocks moves onto such a page, else a block of
// a group already on that page row moves up or down its page column onto it:
// first below all that the groups on the page row hold across their
// stretches, then, once no such move is left, wherever it stands clear of
// their drawings and wires' expected runs; else a block moves onto it from
// another page, across or down, where each of its wires runs as it ran (left
// to right, a channel's room clear, or back where it opens a loop), clear of
// all but its own wires' expected runs, and it stands near a source; else a
// block alone on its page moves to any page where that leaves fewer such
// pages (as one whose page alone leaves a page between used ones); never
// where more page columns are left thin. Page rows at the grid's foot and
// page columns at its right that the moves leave without blocks go.
#pragma once
#include "platform/core/platform.h"
#include "fbd/view/layoutgroup.h"

#include <utility>
#include <vector>

class CLayoutPlan {
public:
    // A block and what its drawing covers (picture and texts) around its
    // point, in diagram units; `endsLoops`: a loop through it is opened at
    // the wire out of it (outputs, markers). Its index in the plan.
    int AddBlock(const CRect& drawing, bool endsLoops);
    // A wire from block `from`'s output `outY` below its point to block
    // `to`'s input `inY` below its point; `net` names the output (the wires
    // of one output may share their lines).
    void AddWire(int from, int outY, int to, int inY, int net);
    // Block `second` stands right after block `first`, as if fed by it.
    void AddPair(int first, int second);

    // The pages: their size, the most pages down and across, where a page's
    // first column stands and the least step between two columns.
    struct Pages {
        int Width = 0;
        int Height = 0;
        int Most = 1;
        int FirstX = 0;
        int ColumnStep = 1;
        // The height a page holds between its top and bottom margins.
        int Room() const { return Height - layoutconstants::kPageTop - layoutconstants::kPageBottom; }
    };
    // Places every block; false when the blocks do not fit the most pages.
    bool Place(const Pages& pages);
    // Where a placed block's point goes, and the pages the layout takes.
    CPoint At(int block) const { return m_at[std::size_t(block)]; }
    int PagesDown() const { return m_pagesDown; }
    int PagesAcross() const { return m_pagesAcross; }

private:
    struct Wire {
        int from, outY, to, inY, net;
    };
    std::vector<std::vector<int>> Groups() const;
    // A group laid out on its own: its blocks, their layout, the pages
    // across it takes and its items from the top.
    struct Laid {
        std::vector<int> Group;
        CGroupLayout Layout;
        int Across;
        std::vector<CGroupLayout::Span> Items;
    };
    // Places every block on the grid and the group layouts that leave the
    // fewest pages wrong; false when the blocks do not fit the most pages.
    bool PlaceFewestFaults(const Pages& pages);
    // The group of these blocks laid out on its own and measured.
    Laid LaidOut(const std::vector<int>& group, const CGroupLayout::Pages& pages, std::vector<int>& local) const;
    // A group layout's items, by their tops.
    static std::vector<CGroupLayout::Span> SortedItems(const CGroupLayout& layout);
    // The top of the lowest drawing of the group laid out so.
    int LowestBlock(const std::vector<int>& group, const CGroupLayout& layout) const;
    // Whether the group so laid out, from a page's top, stands with all its
    // blocks on that page (its passages may go on onto the next).
    bool BlocksOnOnePage(const std::vector<int>& group, const CGroupLayout& layout, int pageHeight) const;
    // Whether the group's drawings, side by side, take no more than a page.
    bool DrawingsFitAPage(const std::vector<int>& group, const CGroupLayout::Pages& pages) const;
    // What one page row of the grid holds: stretches across it, each with
    // the lowest point on its page that the group `owner` (its index in the
    // order placed) reaches there.
    struct Shelf {
        int left, right, bottom;
        std::size_t owner;
    };
    using Shelves = std::vector<std::vector<Shelf>>;
    // What the grid's page rows hold, item by item: each drawing and each
    // stretch a wire is expected to run, of group `owner`, on its page of
    // page row `row`; a stretch with the blocks at the ends of the one wire
    // it serves (-1 where it serves several).
    struct Taken {
        int row;
        CRect place;
        std::size_t owner;
        int from = -1, to = -1;
    };
    // A group placed whole on one page: its index in the order placed, where
    // its point across stands, its page, the top of its rows there, and what
    // its drawings and lanes reach left and right of its point and down.
    struct OnOnePage {
        std::size_t owner;
        int x, column, row, at;
        int left, right, height;
    };
    // The blocks' places and the pages they take, as one grid left them:
    // what each page row holds, the groups whole on one page and the group
    // of each block.
    struct Placement {
        std::vector<CPoint> at;
        int down = 1, across = 1, blankBetween = 0;
        Shelves shelves;
        std::vector<Taken> taken;
        std::vector<OnOnePage> whole;
        std::vector<std::size_t> owner;
    };
    Placement Kept() const
    {
        return {m_at, m_pagesDown, m_pagesAcross, m_blankBetween, m_shelves, m_taken, m_whole, m_owner};
    }
    void Restore(const Placement& p);
    // Places the groups on the narrowest grid they fit; false when they fit
    // none.
    bool PlaceAll(std::vector<Laid> laid, const Pages& pages);
    // How many page columns the placed blocks use on fewer than half their
    // pages (none where the grid is one page across).
    int ThinPageColumns(const Pages& pages) const;
    // Which pages hold a placed block's point, by page column and page row.
    std::vector<std::vector<char>> PagesWithBlocks(const Pages& pages) const;
    // The pages the placed groups leave wrong: thin page columns and pages
    // that print nothing between pages that do.
    int PageFaults(const Pages& pages) const;
    // Places the groups on a grid of `across` pages side by side; false
    // when they do not fit its pages down.
    bool PlaceOnGrid(const std::vector<Laid>& laid, const Pages& pages, int across);
    // The lowest point that a page row's stretches between `from` and `to`
    // reach (0 where none does).
    static int Reached(const std::vector<Shelf>& row, int from, int to);
    // The highest top on a page of page row `row`, at or below the page's
    // top room, where a drawing `tall` high between `left` and `right`
    // stands a row's gap clear of every item the row holds but those of
    // group `moving` and the stretches of block `block`'s wires (those move
    // with it), and the groups' gap clear across of those of other groups
    // than `own` (a block that keeps its column stands clear of its own
    // group's channels beside the column); -1 where none is left above the
    // page's foot.
    int FreeTop(int row, int left, int right, int tall, std::size_t moving, std::size_t own, int pageHeight,
                int block = -1) const;
    // Which pages print something, by page column and page row: those a
    // shelf of the placement reaches.
    std::vector<std::vector<char>> PagesUsed(int width) const;
    // Where the placement leaves pages without blocks between pages with
    // blocks, or page columns holding blocks on fewer than half their pages,
    // moves groups that stand whole on a page beside other groups' blocks,
    // and blocks up or down their page column or, their wires still left to
    // right, across, onto such pages where they fit; drops the grid's last
    // page rows and columns that the moves leave without blocks.
    void FillPages(const Pages& pages);
    // The group of these blocks laid out on its own; `local` (all -1) is
    // room for the blocks' places in the group, left all -1.
    CGroupLayout LayOut(const std::vector<int>& group, const CGroupLayout::Pages& pages, std::vector<int>& local) const;

    std::vector<CRect> m_drawing;
    std::vector<char> m_endsLoops;
    std::vector<Wire> m_wires;
    std::vector<std::pair<int, int>> m_pairs;
    std::vector<CPoint> m_at;
    int m_pagesDown = 1, m_pagesAcross = 1;
    // Pages the last grid placed on leaves blank between used ones; what
    // each of its page rows holds, the groups it placed whole on one page
    // and the group of each block.
    int m_blankBetween = 0;
    Shelves m_shelves;
    std::vector<Taken> m_taken;
    std::vector<OnOnePage> m_whole;
    std::vector<std::size_t> m_owner;
};

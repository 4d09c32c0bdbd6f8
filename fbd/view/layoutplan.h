// The automatic layout's plan: where every block of a diagram goes, worked
// out from what each block's drawing covers and which block feeds which.
//
// The blocks that feed each other form groups; in a group every block stands
// in a column left of the columns of the blocks it feeds (a loop is opened
// at one of its wires): a block that feeds nothing right after its furthest
// source, any other one column left of the nearest block it feeds. A column
// taller than a page and much taller than the group's others is split into
// columns side by side, and a group wider than a page goes into pieces, each
// as wide as a page holds with room for wires at its right, the piece with
// the sources first; columns stand whole plain steps apart. Each column's blocks stand as close as their drawings
// allow, each as near the height of the source of its highest input as the
// ones above it leave room for. The pieces are then packed onto the pages in
// order, each at the highest, then leftmost place where it fits, below the
// columns over it and below the piece of its group before it: several
// pieces side by side on a page, a piece no taller than a page on one page,
// the page's first column at its left. A taller piece goes on down the
// pages, a block that would cross a page's edge starting the next page. A
// page column holds the pages down; when they are full the next page column
// across takes the rest. Where that is more than the most pages, every
// column taller than a page is split: the densest layout.
#pragma once
#include "platform/core/platform.h"

#include <vector>

class CLayoutPlan {
public:
    // A block and what its drawing covers (picture and texts) around its
    // point, in diagram units; its index in the plan.
    int AddBlock(const CRect& drawing);
    // Block `from` feeds block `to`; `rise`: the height of the input pin
    // below `to`'s point less that of the output pin below `from`'s (the
    // wire runs level when `to` stands `rise` higher than `from`).
    void AddFeed(int from, int to, int rise);

    // The pages: their size, the most pages down and across, where a page's
    // first column stands and the least step between two columns.
    struct Pages {
        int Width = 0;
        int Height = 0;
        int Most = 1;
        int FirstX = 0;
        int ColumnStep = 1;
    };
    // Places every block; false when the blocks do not fit the most pages.
    bool Place(const Pages& pages);
    // Where a placed block's point goes, and the pages the layout takes.
    CPoint At(int block) const { return m_at[std::size_t(block)]; }
    int PagesDown() const { return m_pagesDown; }
    int PagesAcross() const { return m_pagesAcross; }

private:
    // A piece of a group: its columns, left to right, each its blocks top
    // to bottom, and their places from the piece's first block point.
    struct Piece {
        std::vector<std::vector<int>> Columns;
        std::vector<int> ColumnX;
        int Width = 0;  // from the first column's point to the last drawing's right
        int Left = 0;   // how far drawings reach left of the first column's point
        int Height = 0; // from the highest drawing's top to the lowest's bottom
        bool First = true; // the first piece of its group
    };
    std::vector<std::vector<int>> Groups() const;
    std::vector<int> Columns(const std::vector<int>& group) const;
    std::vector<std::vector<int>> Ordered(const std::vector<std::vector<int>>& layers) const;
    std::vector<std::vector<int>> Split(const std::vector<std::vector<int>>& layers, int room, bool dense) const;
    std::vector<Piece> Pieces(const std::vector<std::vector<int>>& layers, const Pages& pages, bool dense) const;
    void Stack(Piece& piece, bool level);
    bool Pack(const std::vector<Piece>& pieces, const Pages& pages);
    bool Place(const Pages& pages, bool dense);

    struct Feed {
        int Other;
        int Rise;
    };
    // The feed into the block's highest input (of those whose source is
    // placed, when `placed` is given); none when nothing feeds it.
    const Feed* HighestInput(int block, const std::vector<char>* placed) const;
    std::vector<CRect> m_drawing;
    std::vector<std::vector<Feed>> m_feeds, m_fedBy;
    std::vector<CPoint> m_at;
    int m_pagesDown = 1, m_pagesAcross = 1;
};

// The free text labels through the automatic layout: before the blocks
// move, each label is tied to the block whose drawing lies nearest to it;
// once the blocks stand and the wires run, each label goes back beside its
// block, where it stood by it, or to the nearest place around that clear of
// every block's drawing, every wire and every other label, inside one page
// of the grid and still by its block (as far from it as it stood, where it
// stood further than two columns), else by the next blocks it stood by,
// else as close by them as a unit from what surrounds it; where no such
// place is left, to the nearest clear place anywhere on the grid, else the
// nearest place a unit from what surrounds it. Where the grid has no such
// place, it grows by page rows below (up to the most page rows a diagram
// takes) until it has one, tried the same way. A label wider than a page
// starts on a page and runs on over the pages right of it. No label is
// dropped: where even the largest grid has no room it stands at its place,
// moved onto the grid.
#pragma once
#include "fbd/model/diagrammodel.h"

#include <utility>
#include <vector>

namespace layoutlabels {

// A label's block (-1: none) and where the label's box stood from the
// block's point; the next nearest blocks it stood by, each with where the
// label stood from it.
struct Anchor {
    int block = -1;
    CPoint offset;
    std::vector<std::pair<int, CPoint>> also;
};

// Each label's anchor; `drawings`: what each block's drawing covers around
// its point (picture and texts).
std::vector<Anchor> AnchorLabels(const CDiagramModel& d, const std::vector<CRect>& drawings);

// The grid the blocks were laid out on.
struct Grid {
    int width = 0;
    int height = 0;
    int across = 1;
    int down = 1;
};

// Places every label by its anchor, the blocks and wires where they now
// stand; returns the grid they stand on (`grid`, grown by page rows up to
// `mostDown` where a label found no room on it).
Grid PlaceLabels(CDiagramModel& d, const std::vector<Anchor>& anchors, const std::vector<CRect>& drawings, Grid grid,
                 int mostDown);

} // namespace layoutlabels

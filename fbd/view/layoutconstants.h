// The room the automatic layout keeps around the blocks' drawings, shared by
// its parts (layoutplan.h, layoutgroup.h); diagram units.
#pragma once
#include "fbd/model/diagrammodel.h"

namespace layoutconstants {

// Between two drawings one above the other: enough for a wire led between
// them.
constexpr int kRowGap = 20;
// A page keeps this much free above its highest drawing, below its lowest
// and at its sides.
constexpr int kPageTop = 24;
constexpr int kPageBottom = 20;
constexpr int kPageSide = 8;
// The lanes of wires, as the routing keeps them, and how far a page's edge
// keeps wires off.
constexpr int kLaneStep = CDiagramModel::kWireLaneStep;
constexpr int kEdgeRoom = CDiagramModel::kWirePageEdgeRoom;
// The least room a channel between two columns keeps beside its drawings.
constexpr int kWireRoom = 36;
// What a channel's lanes keep from the drawings beside them.
constexpr int kLaneClearance = 5;
// A passage for a wire past columns: its row and the lane's room above and
// below it, and what it keeps from a drawing.
constexpr int kPassageHalf = 5;
constexpr int kPassageGap = 2;
// A corridor above a band: the room above and below its lanes.
constexpr int kCorridorPad = 4;
// Where a page ends, a group or a slab is cut among the places in the page's
// last part (one in five).
constexpr int kCutSlack = 5;
// A column half again as tall as the group's middle one (and taller than a
// page) goes into columns side by side.
constexpr int kOutlierParts = 3;
constexpr int kOutlierWhole = 2;
// A drawing is at least a block's picture wide.
constexpr int kLeastWidth = 60;

} // namespace layoutconstants

// The drags of the Select tool and the Cuter: the selection, a wire's
// segment, a wire's end, the selection rectangle.
#include "fbd/view/tools/selectiondrag.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/model/blocks.h"
#include "fbd/view/vorlopcview.h"

#include <deque>

namespace {

// A dragged segment keeps this many units from the pages' edges.
constexpr int kSegmentMargin = 2;

} // namespace

// The kind of drag is worked out afresh on each pointer move: selected blocks or labels come
// first, then a wire segment, then a wire end, and with none of these the selection rectangle
// grows. State left over from a segment or wire-end drag therefore has no effect while something
// is selected.
void CSelectionDrag::Move(const ToolPointer& at)
{
    // ClipCursor takes screen coordinates, hence the conversion. The confinement outlasts this
    // call and holds until the clip is released or replaced.
    CRect clientRect;
    m_view.GetClientRect(&clientRect);
    m_view.ClientToScreen(&clientRect);
    ::ClipCursor(&clientRect);
    CEditInteraction& interaction = m_view.Interaction();
    interaction.SetHoverBlock(-1);

    if (m_view.Selection().BlockCount() > 0 || m_view.Selection().LabelCount() > 0) {
        MoveSelection(at);
        return;
    }
    UINT cursor = 0;
    if (interaction.SegmentDragActive() == 1) {
        cursor = MoveSegment(at);
    } else if (interaction.WireEndDragActive() == 1) {
        interaction.SetRubberLineEnd(at.Logical);
        // Cleared first, so that a pin the pointer has just left does not stay hovered; only an id
        // above 0 counts as a pin.
        interaction.SetHoverPin(-1);
        const int p = m_view.PinAtPixel(at.Logical);
        if (p > 0)
            interaction.SetHoverPin(p);
    } else {
        interaction.SetBandCorner(at.Client);
    }
    m_view.Redraw(TRUE);
    m_view.ShowEditCursor(cursor);
}

// Tests the outline at the pointer against the pages, picks the point to place the selection at,
// and hands it to PlaceSelection.
void CSelectionDrag::MoveSelection(const ToolPointer& at)
{
    const CEditInteraction& interaction = m_view.Interaction();
    const CPoint u = at.Unit;
    const int px = at.Logical.x, py = at.Logical.y;
    int ox = 0, oy = 0;
    m_view.GridOffsets(ox, oy);
    const float zoom = m_view.GetZoom();
    const float twp = float(m_view.GetPagesAcross() * g_nPageWidth) * zoom;
    const float thp = float(m_view.GetPagesDown() * g_nPageHeight) * zoom;
    // The box is relative to the pointer in two scales: left and top are added to the unit
    // position, right and bottom to the logical one. A limit at the right or bottom is therefore
    // divided by the zoom, while one at the left or top is not.
    const CRect& box = interaction.DragBox();
    const int left = box.left + u.x, top = box.top + u.y;
    const int right = box.right + px, bottom = box.bottom + py;
    const int gridRight = int(float(ox) + twp), gridBottom = int(float(oy) + thp);
    // The pointer's point is held so that the outline stays inside the
    // pages; an outline across two edges at once does not move.
    int x = 0, y = 0;
    bool move = true;
    if (left > 0 && bottom > gridBottom && right < gridRight) {
        x = u.x;
        // With thp 2000, box.bottom 100 and zoom 2, y is held at 950 however far down the pointer
        // goes.
        y = int((thp - float(box.bottom)) / zoom);
    } else if (bottom <= gridBottom && top > 0 && right > gridRight) {
        x = int((twp - float(box.right)) / zoom);
        y = u.y;
    } else if (left > 0 && top < 0 && right <= gridRight) {
        x = u.x;
        // With box.top at -40, y becomes 40 and the outline's top lies exactly at 0.
        y = -box.top;
    } else if (left < 0 && top >= 0 && bottom <= gridBottom) {
        x = -box.left;
        y = u.y;
    } else if (left < 0 || top < 0 || bottom > gridBottom || right > gridRight)
        move = false;
    else {
        x = u.x;
        y = u.y;
    }
    if (move) {
        m_view.Interaction().SetSelectionMoving(1);
        // PlaceSelection indexes the offsets by place in the selection without a bounds check, so
        // the two counts must agree; otherwise nothing is placed, labels included.
        if (int(interaction.BlockOffsets().size()) == m_view.Selection().BlockCount())
            PlaceSelection(x, y);
        m_view.Redraw(TRUE);
    }
    m_view.ShowEditCursor(0);
}

// Positions are set from the held point plus each item's stored offset, not added up move by move,
// so rounding does not build up. Pins and bends are shifted by the difference from the block's
// current position, which must be taken before that position is overwritten.
void CSelectionDrag::PlaceSelection(int x, int y)
{
    CDiagramModel& d = m_view.Diagram();
    const CDiagramSelection& selection = m_view.Selection();
    const CEditInteraction& interaction = m_view.Interaction();
    auto lock = d.LockDiagram();
    std::deque<CPoint> moved(static_cast<std::size_t>(selection.BlockCount()));
    for (int i = 0; i < selection.BlockCount(); ++i) {
        CItemBase* b = d.m_BlockList.GetAt(selection.Blocks()[std::size_t(i)]);
        if (!b)
            continue;
        const int nx = x + interaction.BlockOffsets()[std::size_t(i)].x;
        const int ny = y + interaction.BlockOffsets()[std::size_t(i)].y;
        const int dx = nx - b->m_nX, dy = ny - b->m_nY;
        b->m_nX = nx;
        b->m_nY = ny;
        moved[std::size_t(i)] = CPoint(dx, dy);
        m_view.MoveBlockPins(dx, dy, selection.Blocks()[std::size_t(i)], 1);
    }
    // A selected wire between two selected blocks travels with them whole.
    for (int wi : selection.Wires()) {
        if (wi < 0 || wi >= d.m_WireList.GetCount())
            continue;
        CWire& w = d.m_WireList.GetAt(wi);
        // Places in the selection, not in the block list, so that they index `moved`. A wire with
        // only one end among the selected blocks is skipped below.
        int sa = -1, ta = -1;
        for (int i = 0; i < selection.BlockCount(); ++i) {
            const CItemBase* b = d.m_BlockList.GetAt(selection.Blocks()[std::size_t(i)]);
            if (b && b->m_strName == w.m_strSource)
                sa = i;
            if (b && b->m_strName == w.m_strTarget)
                ta = i;
        }
        if (sa < 0 || ta < 0)
            continue;
        // If the target block went from x 100 to 130, each bend's x grows by 30.
        const CPoint delta = moved[std::size_t(ta)];
        for (POINT& p : w.m_Bends) {
            p.x += delta.x;
            p.y += delta.y;
        }
    }
    const std::deque<CPoint>& labelOffsets = interaction.LabelOffsets();
    // A label without a stored offset stays where it is.
    for (int i = 0; i < selection.LabelCount() && i < int(labelOffsets.size()); ++i) {
        CTextLabel& l = d.m_LabelList.GetAt(selection.Labels()[std::size_t(i)]);
        l.m_nX = x + labelOffsets[std::size_t(i)].x;
        l.m_nY = y + labelOffsets[std::size_t(i)].y;
    }
}

// Returns the cursor for the segment under drag, or 0 if it cannot be dragged. A position outside
// the permitted range leaves the bends alone but still gives the cursor.
UINT CSelectionDrag::MoveSegment(const ToolPointer& at)
{
    CDiagramModel& d = m_view.Diagram();
    const CEditInteraction& interaction = m_view.Interaction();
    const int wire = interaction.DragWireIndex();
    // The code below reads bends 0 to 3 directly, so a wire with fewer is left alone.
    if (wire < 0 || wire >= d.m_WireList.GetCount() || d.m_WireList.GetAt(wire).m_Bends.size() < 4)
        return 0;
    const CPoint u = at.Unit;
    UINT cursor = 0;
    auto lock = d.LockDiagram();
    auto& B = d.m_WireList.GetAt(wire).m_Bends;
    const CPoint Ps = interaction.WireEndS(), Pt = interaction.WireEndT();
    const CPoint* o = interaction.SegmentOffsets();
    const int maxX = m_view.GetPagesAcross() * g_nPageWidth - kSegmentMargin;
    const int maxY = m_view.GetPagesDown() * g_nPageHeight - kSegmentMargin;
    // The upright of a Z route moves whole; another segment moves its two
    // bend points.
    auto moveTrunk = [&B](int nx) {
        B[0].x = B[2].x = nx;
        B[1] = B[0];
        B[3] = B[2];
    };
    auto movePair = [&](int k, int nx) {
        B[std::size_t(k)].x = nx;
        B[std::size_t(k + 1)].x = o[k + 1].x + u.x;
    };
    const int seg = interaction.DragSegment();
    // Segment n joins bends n-1 and n, and is upright when their x is equal. The range test also
    // keeps other segment numbers from indexing outside the bends and offsets.
    const bool upright = seg >= 1 && seg <= 3 && B[std::size_t(seg - 1)].x == B[std::size_t(seg)].x;
    const int nx = seg >= 1 && seg <= 3 ? o[seg - 1].x + u.x : 0;
    if (Ps.x <= Pt.x) {
        // A Z route has its four bends folded into two coinciding pairs. Moving bends (100,20)
        // (100,20) (100,80) (100,80) to x 140 changes every x to 140 and keeps each y.
        const bool z = B[0].x == B[1].x && B[0].y == B[1].y && B[2].x == B[3].x && B[2].y == B[3].y;
        if (seg == 1 && (z || upright)) {
            cursor = IDC_CURSOR_SIDEWAYS;
            if (Ps.x <= nx && nx <= Pt.x)
                z ? moveTrunk(nx) : movePair(0, nx);
        } else if (seg == 2 && upright) {
            cursor = IDC_CURSOR_SIDEWAYS;
            if (Ps.x <= nx && nx <= Pt.x) {
                // The inner bends move first; copying them outwards then folds the route into a Z,
                // so the order matters.
                movePair(1, nx);
                B[0] = B[1];
                B[3] = B[2];
            }
        } else if (seg == 3 && upright) {
            cursor = IDC_CURSOR_SIDEWAYS;
            if (nx <= Pt.x && nx > kSegmentMargin)
                z ? moveTrunk(nx) : movePair(2, nx);
        }
    } else {
        if (seg == 1 && upright) {
            cursor = IDC_CURSOR_SIDEWAYS;
            // In a wire running left, the first upright stays at or right of its starting end and
            // the last one at or left of the other end, each kept off the page edge.
            if (nx >= Ps.x && nx <= maxX)
                movePair(0, nx);
        } else if (seg == 2 && upright) {
            cursor = IDC_CURSOR_SIDEWAYS; // the middle upright of a left-running wire stays
        } else if (seg == 2 && B[1].y == B[2].y) {
            cursor = IDC_CURSOR_UPDOWN;
            const int ny = o[1].y + u.y;
            if (ny > kSegmentMargin && ny <= maxY) {
                // Only the heights of the two middle bends change; bends 0 and 3 stay, so the
                // uprights on either side stretch or shrink to follow.
                B[1].y = ny;
                B[2].y = o[2].y + u.y;
            }
        } else if (seg == 3 && upright) {
            cursor = IDC_CURSOR_SIDEWAYS;
            if (nx <= Pt.x && nx > kSegmentMargin)
                movePair(2, nx);
        }
    }
    return cursor;
}

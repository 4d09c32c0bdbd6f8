// The Select tool's press, hover and release.
#include "fbd/view/tools/selecttool.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/view/vorlopcview.h"

#include <algorithm>
#include <climits>

namespace {

// A block's drawing is this many units wide and high; the tall ones reach
// further down.
constexpr int kBlockSide = 60;
constexpr int kTallBlockHeight = 120;
// How far inside the pages' edges a selected wire's part shows its cursor
// (logical pixels).
constexpr int kSegmentCursorMargin = 2;
// The segments of a wire's route that can be dragged: B0-B1, B1-B2, B2-B3.
constexpr int kRouteSegments = 3;

// A null block counts as not tall, so HoldSelection can pass on what GetAt returned without
// testing it first.
bool IsTallBlock(const CItemBase* b)
{
    return b && (b->m_nType == BT_PID || b->m_nType == BT_MX || b->m_nType == BT_AR);
}

} // namespace

std::unique_ptr<CDiagramTool> MakeSelectTool(CVorloPCView& view)
{
    return std::make_unique<CSelectTool>(view);
}

// ---- press

void CSelectTool::Press(const ToolPointer& at)
{
    // The press is settled in three ways: a hit on a selection of wires alone takes hold of a
    // segment or an end, a hit on any other selection holds the whole of it, and a miss selects
    // anew. Hit tests use unit coordinates; the logical ones in `at` serve the pixel offsets of
    // the drag box.
    const CPoint click = at.Unit;
    CEditInteraction& interaction = View().Interaction();
    const CDiagramSelection& selection = View().Selection();
    interaction.BeginSelectionPress(click);
    // Kept now because SelectUnderPress clears the selection. The old value still decides which
    // segments of a newly selected wire can be grabbed, and whether a press on empty ground has to
    // redraw.
    const bool hadSelection = selection.Any();
    bool hit = false;
    if (selection.Any()) {
        interaction.SetDragBox(CRect(0, 0, 0, 0));
        hit = HitsSelection(click);
    }
    // One selected block or label is enough to leave this branch: a press on a wire of a mixed
    // selection holds everything instead of bending that wire.
    if (hit && selection.BlockCount() == 0 && selection.LabelCount() == 0) {
        GrabSelectedWire(click);
    } else if (hit) {
        HoldSelection(at);
    } else {
        SelectUnderPress(at, hadSelection);
        if (!selection.Any()) {
            EndPress(at);
            // Without an earlier selection nothing was deselected, so a press on empty ground
            // needs no redraw.
            if (hadSelection)
                View().Redraw(TRUE);
            return;
        }
    }
    EndPress(at);
}

bool CSelectTool::HitsSelection(CPoint click) const
{
    const CDiagramModel& d = View().Diagram();
    const CDiagramSelection& selection = View().Selection();
    for (int bi : selection.Blocks())
        if (const CItemBase* b = d.m_BlockList.GetAt(bi))
            if (b->HitTest(click.x, click.y))
                return true;
    for (int li : selection.Labels())
        if (li >= 0 && li < d.m_LabelList.GetCount() && d.m_LabelList.GetAt(li).HitTest(click.x, click.y))
            return true;
    // The selection holds indices into the diagram's lists. An index outside the label or wire
    // list counts as a miss, as does a block that GetAt gives back as null.
    for (int wi : selection.Wires())
        if (wi >= 0 && wi < d.m_WireList.GetCount() && d.m_WireList.GetAt(wi).HitTest(click.x, click.y, d.m_PinList))
            return true;
    return false;
}

bool CSelectTool::OnSegment(const CWire& w, int seg, CPoint click)
{
    // Segments count from 1: segment `seg` runs from B[seg - 1] to B[seg], so segment 3 needs
    // B[3]. A route with fewer than four points therefore has no segment to grab.
    const auto& B = w.m_Bends;
    return B.size() >= 4 &&
           CVorloPCView::IsPointOnSegment(click.x, click.y, B[std::size_t(seg - 1)].x, B[std::size_t(seg - 1)].y,
                                          B[std::size_t(seg)].x, B[std::size_t(seg)].y);
}

void CSelectTool::GrabSegment(int wi, int seg, CPoint click)
{
    // Neither `wi` nor `seg` is checked here: callers come with a valid wire index and a segment
    // that OnSegment has accepted, which also vouches for the four route points.
    CDiagramModel& d = View().Diagram();
    CEditInteraction& interaction = View().Interaction();
    CWire& w = d.m_WireList.GetAt(wi);
    // Both ends of the segment are kept relative to the press. With the press at (100, 50) on a
    // segment from (80, 50) to (140, 50), the offsets are (-20, 0) and (40, 0).
    CPoint offsets[2];
    for (int k = seg - 1; k <= seg; ++k)
        offsets[k - (seg - 1)] = CPoint(w.m_Bends[std::size_t(k)].x - click.x, w.m_Bends[std::size_t(k)].y - click.y);
    CPoint endS = interaction.WireEndS(), endT = interaction.WireEndT();
    w.FindEnds(d.m_PinList, endS, endT);
    interaction.GrabSegment(wi, seg, offsets[0], offsets[1], endS, endT);
}

void CSelectTool::GrabSelectedWire(CPoint click)
{
    const CDiagramModel& d = View().Diagram();
    CEditInteraction& interaction = View().Interaction();
    // A wire's end can be dragged off a block's pin, never off a split point's.
    auto grabEnd = [&](int wi, int pinIndex, int end) {
        // A negative index means that FindById found no such pin, so there is no end to take hold
        // of.
        if (pinIndex < 0)
            return;
        const CPin& p = d.m_PinList.GetAt(pinIndex);
        // Three things must hold: the press is near the pin, the pin has an owner, and the owner's
        // text does not begin with '1'.
        if (CVorloPCView::IsNearPoint(click.x, click.y, p.m_nX, p.m_nY) && !p.m_strOwner.IsEmpty() &&
            p.m_strOwner[0] != '1')
            interaction.GrabWireEnd(wi, end, CPoint(p.m_nX, p.m_nY));
    };
    for (int wi : View().Selection().Wires()) {
        if (wi < 0 || wi >= d.m_WireList.GetCount())
            continue;
        const CWire& w = d.m_WireList.GetAt(wi);
        int seg = 0;
        // The search stops at the first match, so at a bend shared by two segments the lower
        // number wins.
        for (int s = 1; s <= kRouteSegments && !seg; ++s)
            if (OnSegment(w, s, click))
                seg = s;
        // Segments go before ends: where the press is both on a segment and near a pin, the
        // segment is dragged and this wire's ends are not tried.
        if (seg) {
            GrabSegment(wi, seg, click);
            break;
        }
        grabEnd(wi, d.m_PinList.FindById(w.m_nSourcePin), 0);
        grabEnd(wi, d.m_PinList.FindById(w.m_nTargetPin), 1);
    }
}

CPoint CSelectTool::DrawnCorner(const CItemBase& b, CPoint scroll) const
{
    int ox = 0, oy = 0;
    View().GridOffsets(ox, oy);
    const float z = View().GetZoom();
    // The scroll is taken off before the cut to a whole number and added back after it, and this
    // order matters. With m_nX 1, zoom 1.5, scroll 40 and no grid offset, -38.5 becomes -38 and
    // the corner is 2; cutting 1.5 directly would give 1.
    return CPoint(int(float(b.m_nX) * z - float(scroll.x) + float(ox)) + scroll.x,
                  int(float(b.m_nY) * z - float(scroll.y) + float(oy)) + scroll.y);
}

CPoint CSelectTool::LabelCorner(const CTextLabel& l, CPoint scroll)
{
    // The zoom is not applied here: the corner comes from the label's drawn rectangle, and adding
    // the scroll makes it comparable with the logical pointer position.
    return CPoint(l.m_rcDrawn.right + scroll.x, l.m_rcDrawn.bottom + scroll.y);
}

void CSelectTool::HoldSelection(const ToolPointer& at)
{
    const CDiagramModel& d = View().Diagram();
    const CDiagramSelection& selection = View().Selection();
    CEditInteraction& interaction = View().Interaction();
    // The drag box built here mixes two measures: left and top are unit offsets from the press,
    // right and bottom are logical pixel offsets from the pointer.
    const CPoint press = interaction.PressPoint(), logical = at.Logical;
    const float z = View().GetZoom();
    const int side = int(kBlockSide * z), tall = int(kTallBlockHeight * z);
    int minX = INT_MAX, minY = INT_MAX, right = INT_MIN;
    for (int bi : selection.Blocks()) {
        const CItemBase* b = d.m_BlockList.GetAt(bi);
        if (!b)
            continue;
        interaction.AddBlockOffset(CPoint(b->m_nX - press.x, b->m_nY - press.y));
        const CPoint corner = DrawnCorner(*b, at.Scroll);
        interaction.AddBlockPixelOffset(CPoint(corner.x - logical.x, corner.y - logical.y));
        minX = std::min<int>(minX, b->m_nX - press.x);
        minY = std::min<int>(minY, b->m_nY - press.y);
        // The corner is the block's top left, so the zoomed side is added to reach its right edge.
        // At zoom 2, a corner at 180 and a pointer at 200 give 180 - 200 + 120 = 100.
        right = std::max<int>(right, corner.x - logical.x + side);
    }
    int bottom = INT_MIN;
    // The lowest block decides the bottom; tall blocks reach further.
    for (std::size_t i = 0; i < interaction.BlockPixelOffsets().size(); ++i) {
        const CItemBase* b = d.m_BlockList.GetAt(selection.Blocks()[i]);
        const int h = IsTallBlock(b) ? tall : side;
        // A tall block that starts higher can still reach lowest: at zoom 1, a tall one at offset
        // -10 ends at 110, a normal one at offset 30 ends at 90.
        bottom = std::max<int>(bottom, interaction.BlockPixelOffsets()[i].y + h);
    }
    for (int li : selection.Labels()) {
        if (li < 0 || li >= d.m_LabelList.GetCount())
            continue;
        const CTextLabel& l = d.m_LabelList.GetAt(li);
        interaction.AddLabelOffset(CPoint(l.m_nX - press.x, l.m_nY - press.y));
        const CPoint corner = LabelCorner(l, at.Scroll);
        interaction.AddLabelCorner(CPoint(corner.x - logical.x, corner.y - logical.y));
        minX = std::min<int>(minX, l.m_nX - press.x);
        minY = std::min<int>(minY, l.m_nY - press.y);
        // A label's corner is already its bottom right, so no width or height is added as it is
        // for blocks.
        right = std::max<int>(right, corner.x - logical.x);
        bottom = std::max<int>(bottom, corner.y - logical.y);
    }
    // A limit still at its starting value means that no item contributed to it; it becomes 0 so
    // that INT_MAX or INT_MIN never reaches the drag box.
    interaction.SetDragBox(CRect(minX == INT_MAX ? 0 : minX, minY == INT_MAX ? 0 : minY, right == INT_MIN ? 0 : right,
                                 bottom == INT_MIN ? 0 : bottom));
}

void CSelectTool::SelectUnderPress(const ToolPointer& at, bool hadSelection)
{
    CDiagramModel& d = View().Diagram();
    CEditInteraction& interaction = View().Interaction();
    const CPoint click = at.Unit, press = interaction.PressPoint(), logical = at.Logical;
    const float z = View().GetZoom();
    // Clearing first leaves at most one item selected afterwards, and none when all three hit
    // tests miss, which Press checks for.
    View().ClearSelection();
    const int bi = d.m_BlockList.HitTest(click.x, click.y);
    const int li = bi < 0 ? d.m_LabelList.HitTest(click.x, click.y) : -1;
    // Each later test runs only when the earlier ones missed, so a wire passing under a block or
    // label cannot be picked at that point.
    const int wi = bi < 0 && li < 0 ? d.m_WireList.HitTest(click.x, click.y, d.m_PinList) : -1;
    if (bi >= 0) {
        View().SelectBlock(bi);
        const CItemBase* b = d.m_BlockList.GetAt(bi);
        const CPoint off(b->m_nX - press.x, b->m_nY - press.y);
        interaction.AddBlockOffset(off);
        const CPoint corner = DrawnCorner(*b, at.Scroll);
        interaction.SetDragBox(
            CRect(off.x, off.y, int(float(corner.x - logical.x) + kBlockSide * z),
                  int(float(corner.y - logical.y) + (IsTallBlock(b) ? kTallBlockHeight : kBlockSide) * z)));
        View().Redraw(TRUE);
    } else if (li >= 0) {
        CTextLabel& l = d.m_LabelList.GetAt(li);
        // The item's own flag and its index in the selection are set together. SelectInRectangle
        // relies on the flag to avoid adding an index twice.
        l.m_bSelected = 1;
        View().Selection().AddLabel(li);
        const CPoint off(l.m_nX - press.x, l.m_nY - press.y);
        interaction.AddLabelOffset(off);
        const CPoint corner = LabelCorner(l, at.Scroll);
        interaction.SetDragBox(CRect(off.x, off.y, corner.x - logical.x, corner.y - logical.y));
        View().Redraw(TRUE);
    } else if (wi >= 0) {
        CWire& w = d.m_WireList.GetAt(wi);
        w.m_bSelected = 1;
        View().Selection().AddWire(wi);
        if (OnSegment(w, 1, click))
            GrabSegment(wi, 1, click);
        // Segments 2 and 3 can be grabbed by the selecting press only if nothing was selected
        // before; a press that replaces a selection can grab segment 1 alone.
        if (!hadSelection) {
            if (OnSegment(w, 2, click))
                GrabSegment(wi, 2, click);
            if (OnSegment(w, 3, click))
                GrabSegment(wi, 3, click);
        }
        View().Redraw(TRUE);
    }
}

// ---- hover and drag

void CSelectTool::Move(const ToolPointer& at)
{
    // This is an equality, not a bit test: with Ctrl, Shift or another button also held, the move
    // counts as hovering.
    if (at.Flags == MK_LBUTTON) {
        m_drag.Move(at);
        return;
    }
    ::ClipCursor(nullptr);
    View().Interaction().SetHoverBlock(View().Diagram().m_BlockList.HitTest(at.Unit.x, at.Unit.y));
    RedrawWithCursor(HoverCursor(at));
}

UINT CSelectTool::HoverCursor(const ToolPointer& at) const
{
    const CDiagramModel& d = View().Diagram();
    const CDiagramSelection& selection = View().Selection();
    // Only a selection of wires alone shows a drag cursor, the same condition under which Press
    // grabs a segment.
    if (selection.WireCount() == 0 || selection.BlockCount() > 0 || selection.LabelCount() > 0)
        return 0;
    // The first upright or level segment of a selected wire under the pointer.
    const CPoint u = at.Unit;
    for (int wi : selection.Wires()) {
        if (wi < 0 || wi >= d.m_WireList.GetCount() || d.m_WireList.GetAt(wi).m_Bends.size() < 4)
            continue;
        const auto& B = d.m_WireList.GetAt(wi).m_Bends;
        for (int s = 0; s < kRouteSegments; ++s) {
            // Segments count from 0 here, unlike in OnSegment. One that is hit but slanted falls
            // through both tests below and the search goes on.
            if (!CVorloPCView::IsPointOnSegment(u.x, u.y, B[s].x, B[s].y, B[s + 1].x, B[s + 1].y))
                continue;
            const bool inPages = InPages(at, kSegmentCursorMargin, kSegmentCursorMargin);
            // An upright segment moves sideways and a level one up and down. Near or beyond the
            // page edges the arrow stays.
            if (B[s].x == B[s + 1].x)
                return inPages ? IDC_CURSOR_SIDEWAYS : 0;
            if (B[s].y == B[s + 1].y)
                return inPages ? IDC_CURSOR_UPDOWN : 0;
        }
    }
    return 0;
}

// ---- release

void CSelectTool::Release(const ToolPointer& at)
{
    CVorloPCView& view = View();
    CEditInteraction& interaction = view.Interaction();
    CDiagramDocument* doc = view.GetDocument();
    const CPoint R = at.Unit;
    if (interaction.SelectionMoving()) {
        // A selection released exactly at the click point adds no undo step and leaves the
        // document's modified flag alone.
        if (R != interaction.ClickPoint()) {
            view.PushUndoState();
            if (doc)
                doc->SetModifiedFlag(TRUE);
        }
        interaction.SetSelectionMoving(0);
    } else if (interaction.SegmentDragActive()) {
        interaction.ReleaseSegment();
        // PushUndoState copies the diagram as it stands, so it has to follow the finished edit. It
        // also drops the steps that Redo could have reached.
        view.PushUndoState();
        if (doc)
            doc->SetModifiedFlag(TRUE);
    } else if (interaction.WireEndDragActive()) {
        // No pin under the pointer: the end is let go, with no reconnection and no undo step.
        if (interaction.HoverPin() < 1) {
            interaction.ReleaseWireEnd();
        } else {
            const int p = view.Diagram().m_PinList.FindById(interaction.HoverPin());
            // The wire index and the dragged end are read from the interaction, so this has to
            // come before ReleaseWireEnd.
            if (p >= 0)
                view.Diagram().ReconnectWireEnd(interaction.DragWireIndex(), interaction.WireEndDragTarget(), p, 0);
            interaction.ReleaseWireEnd();
            view.PushUndoState();
            if (doc)
                doc->SetModifiedFlag(TRUE);
            view.Redraw(TRUE);
        }
    } else {
        interaction.SetBandEnd(R);
        // A click without movement draws no rectangle, and what Press selected stands.
        if (R.x != interaction.PressPoint().x || R.y != interaction.PressPoint().y)
            SelectInRectangle(R);
    }
}

void CSelectTool::SelectInRectangle(CPoint end)
{
    CDiagramModel& d = View().Diagram();
    const CPoint press = View().Interaction().PressPoint();
    CRect band(press.x, press.y, end.x, end.y);
    // The rectangle may be drawn in any direction: a press at (200, 150) released at (120, 90)
    // becomes (120, 90, 200, 150), with left below right and top below bottom.
    band.NormalizeRect();
    for (int i = 0; i < d.m_BlockList.GetCount(); ++i) {
        CItemBase* b = d.m_BlockList.GetAt(i);
        // Items already selected are skipped, so the rectangle only adds to the selection and no
        // index enters it twice.
        if (b && !b->m_bSelected && b->HitRect(band))
            View().SelectBlock(i);
    }
    for (int i = 0; i < d.m_LabelList.GetCount(); ++i) {
        CTextLabel& l = d.m_LabelList.GetAt(i);
        if (!l.m_bSelected && l.HitRect(band)) {
            l.m_bSelected = 1;
            View().Selection().AddLabel(i);
        }
    }
    for (int i = 0; i < d.m_WireList.GetCount(); ++i) {
        CWire& w = d.m_WireList.GetAt(i);
        if (!w.m_bSelected && w.IsInsideRect(band, d.m_PinList)) {
            w.m_bSelected = 1;
            View().Selection().AddWire(i);
        }
    }
}

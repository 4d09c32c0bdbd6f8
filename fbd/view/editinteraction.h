// The mouse editing under way in a diagram view: what the pointer rests on,
// where the last press was, the wire being drawn, the dragged wire end or
// wire segment, the selection being moved and the rubber band of a box
// selection. The view's mouse handlers (viewmouse.cpp, viewmove.cpp) drive
// it; the painting shows from it the hovered pin, the rubber lines and the
// band. Positions are diagram units unless said otherwise.
#pragma once
#include "platform/core/platform.h"
#include "platform/core/geometry.h"

#include <deque>

class CEditInteraction {
public:
    // ---- what the pointer rests on
    int HoverBlock() const { return m_hoverBlock; } // block index, -1 none
    void SetHoverBlock(int index) { m_hoverBlock = index; }
    int HoverPin() const { return m_hoverPin; } // pin id, 0 or -1 none
    void SetHoverPin(int pinId) { m_hoverPin = pinId; }
    // Whether a block or comment of the armed tool may be dropped there.
    int BlockDropAllowed() const { return m_blockDropAllowed; }
    void SetBlockDropAllowed(int allowed) { m_blockDropAllowed = allowed; }
    int LabelDropAllowed() const { return m_labelDropAllowed; }
    void SetLabelDropAllowed(int allowed) { m_labelDropAllowed = allowed; }
    // The cursor shown last (0 the arrow).
    UINT CursorId() const { return m_cursorId; }
    void SetCursorId(UINT id) { m_cursorId = id; }

    // ---- presses
    CPoint ClickPoint() const { return m_clickPoint; }
    void SetClickPoint(CPoint p) { m_clickPoint = p; }
    // Where the context menu was asked for (Paste Here puts the group there).
    CPoint ContextMenuPoint() const { return m_contextMenuPoint; }
    void SetContextMenuPoint(CPoint p) { m_contextMenuPoint = p; }

    // ---- the rubber band of a box selection (client pixels; the anchor
    // with the scroll position added to its y)
    void StartBand(CPoint client, int scrollY)
    {
        m_bandAnchor = m_bandCorner = client;
        m_bandAnchor.y += scrollY;
    }
    void SetBandCorner(CPoint client) { m_bandCorner = client; }
    CPoint BandAnchor() const { return m_bandAnchor; }
    CPoint BandCorner() const { return m_bandCorner; }
    // Where the band's button was released.
    void SetBandEnd(CPoint p) { m_bandEnd = p; }

    // ---- a new wire: from its first pin (index) to the pointer
    int WireDrawing() const { return m_wireDrawing; }
    int WireStartReady() const { return m_wireStartReady; }
    // `press` is the pressed point in diagram units: the rubber line keeps
    // starting on the pin at every zoom and scroll position.
    void StartWire(int pinIndex, CPoint press)
    {
        m_wireStartPin = pinIndex;
        m_wireDrawing = 1;
        m_wireStartReady = 0;
        m_wireStartPoint = press;
    }
    void EndWire()
    {
        m_wireDrawing = 0;
        m_wireStartReady = 1;
    }
    int WireStartPin() const { return m_wireStartPin; }
    // Where the rubber line starts, in diagram units: the press on the first
    // pin of a new wire, the fixed end of a dragged wire end. It ends at the
    // pointer (logical pixels).
    CPoint WireStartPoint() const { return m_wireStartPoint; }
    CPoint RubberLineEnd() const { return m_rubberLineEnd; }
    void SetRubberLineEnd(CPoint logical) { m_rubberLineEnd = logical; }

    // ---- a wire's end dragged to another pin (target 0 its source end,
    // 1 its target end)
    void GrabWireEnd(int wireIndex, int target, CPoint pinPoint)
    {
        m_wireEndDragActive = 1;
        m_wireEndDragTarget = target;
        m_dragWireIndex = wireIndex;
        m_wireStartPoint = pinPoint;
    }
    int WireEndDragActive() const { return m_wireEndDragActive; }
    int WireEndDragTarget() const { return m_wireEndDragTarget; }
    void ReleaseWireEnd() { m_wireEndDragActive = 0; }

    // ---- a wire's segment (1..3) dragged sideways: the offsets of its two
    // bend points from the press and the wire's two end points
    void GrabSegment(int wireIndex, int segment, CPoint offsetBefore, CPoint offsetAfter, CPoint endS, CPoint endT)
    {
        m_dragWireIndex = wireIndex;
        m_dragSegment = segment;
        m_segmentOffsets[segment - 1] = offsetBefore;
        m_segmentOffsets[segment] = offsetAfter;
        m_segmentDragActive = 1;
        m_wireEndS = endS;
        m_wireEndT = endT;
    }
    int SegmentDragActive() const { return m_segmentDragActive; }
    void ReleaseSegment()
    {
        m_segmentDragActive = 0;
        m_dragSegment = 0;
    }
    int DragSegment() const { return m_dragSegment; }
    const CPoint* SegmentOffsets() const { return m_segmentOffsets; }
    CPoint WireEndS() const { return m_wireEndS; }
    CPoint WireEndT() const { return m_wireEndT; }
    // The wire whose segment or end is dragged.
    int DragWireIndex() const { return m_dragWireIndex; }

    // ---- the selection moved with the pointer: each block's and label's
    // offset from the press, the blocks' drawn corners from the pressed
    // pixel, and the box round them all (offsets from the press)
    void BeginSelectionPress(CPoint press)
    {
        m_pressPoint = press;
        m_dragBlockOffsets.clear();
        m_dragLabelOffsets.clear();
        m_dragLabelCorners.clear();
        m_dragBlockPixelOffsets.clear();
    }
    CPoint PressPoint() const { return m_pressPoint; }
    void AddBlockOffset(CPoint offset) { m_dragBlockOffsets.push_back(offset); }
    void AddBlockPixelOffset(CPoint offset) { m_dragBlockPixelOffsets.push_back(offset); }
    void AddLabelOffset(CPoint offset) { m_dragLabelOffsets.push_back(offset); }
    void AddLabelCorner(CPoint offset) { m_dragLabelCorners.push_back(offset); }
    const std::deque<CPoint>& BlockOffsets() const { return m_dragBlockOffsets; }
    const std::deque<CPoint>& BlockPixelOffsets() const { return m_dragBlockPixelOffsets; }
    const std::deque<CPoint>& LabelOffsets() const { return m_dragLabelOffsets; }
    const CRect& DragBox() const { return m_dragBox; }
    void SetDragBox(const CRect& box) { m_dragBox = box; }
    int SelectionMoving() const { return m_selectionMoving; }
    void SetSelectionMoving(int moving) { m_selectionMoving = moving; }

    // Every drag and the wire being drawn end (the editing tools close).
    void EndAll()
    {
        EndWire();
        m_selectionMoving = 0;
        m_segmentDragActive = 0;
        m_wireEndDragActive = 0;
    }

private:
    int m_hoverBlock = -1;
    int m_hoverPin = 0;
    int m_blockDropAllowed = 0, m_labelDropAllowed = 0;
    UINT m_cursorId = 0;
    CPoint m_clickPoint, m_contextMenuPoint;
    CPoint m_bandAnchor, m_bandCorner, m_bandEnd;
    int m_wireDrawing = 0;
    int m_wireStartReady = 1;
    int m_wireStartPin = 0;
    CPoint m_wireStartPoint, m_rubberLineEnd;
    int m_wireEndDragActive = 0;
    int m_wireEndDragTarget = -1;
    int m_dragWireIndex = -1;
    int m_segmentDragActive = 0;
    int m_dragSegment = 0;
    CPoint m_segmentOffsets[4];
    CPoint m_wireEndS, m_wireEndT;
    CPoint m_pressPoint{-1, -1};
    std::deque<CPoint> m_dragBlockOffsets, m_dragBlockPixelOffsets, m_dragLabelOffsets, m_dragLabelCorners;
    CRect m_dragBox;
    int m_selectionMoving = 0;
};

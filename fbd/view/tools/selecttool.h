// The Select tool: a press selects what lies under it, or takes hold of the
// selection, of a selected wire's segment or of its end for the drag that
// follows; the release ends that drag or selects what a selection rectangle
// takes; a hovering pointer shows which way a selected wire's part under it
// can be dragged. The Cuter shares its moves (cutertool.cpp).
#pragma once
#include "fbd/view/diagramtool.h"
#include "fbd/view/tools/selectiondrag.h"

class CItemBase;
class CTextLabel;
class CWire;

class CSelectTool : public CDiagramTool {
public:
    explicit CSelectTool(CVorloPCView& view) : CDiagramTool(view), m_drag(view) {}

    void Press(const ToolPointer& at) override;
    // The left button alone held drags what the press took hold of; any
    // other move hovers.
    void Move(const ToolPointer& at) override;
    void Release(const ToolPointer& at) override;

protected:
    // The cursor a hovering pointer shows (0 the arrow).
    virtual UINT HoverCursor(const ToolPointer& at) const;

private:
    // Whether the press hits a selected block, label or wire.
    bool HitsSelection(CPoint click) const;
    // A press on a selection of wires alone: the first selected wire with a
    // segment or an end under the press is taken hold of.
    void GrabSelectedWire(CPoint click);
    // A press on a selection with blocks or labels: where each of them lies
    // from the press, and the outline round them all.
    void HoldSelection(const ToolPointer& at);
    // A press beside the selection: the block, else the label, else the wire
    // under it becomes the selection.
    void SelectUnderPress(const ToolPointer& at, bool hadSelection);
    // The segment (1 to 3) of a wire's route the press is on.
    static bool OnSegment(const CWire& wire, int segment, CPoint click);
    void GrabSegment(int wireIndex, int segment, CPoint click);
    // Drawn corners in logical pixels, as the painter places them: a block's
    // top left, a label's bottom right.
    CPoint DrawnCorner(const CItemBase& block, CPoint scroll) const;
    static CPoint LabelCorner(const CTextLabel& label, CPoint scroll);
    // The release of a drag that moved nothing: the rectangle from the press
    // to `end` selects what it takes.
    void SelectInRectangle(CPoint end);

    CSelectionDrag m_drag;
};

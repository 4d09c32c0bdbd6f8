// The mouse over the ladder: the parameter-box hover mark that follows the
// pointer, and pinning a box by a click on its coil.
#include "rq7ladderview.h"

void CRQ7LADDERView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (PanelMode) {
        CScrollView::OnMouseMove(nFlags, point);
        return;
    }
    const CPoint scroll = GetScrollPosition();
    if (UpdateParamBoxHover(CPoint(point.x + scroll.x, point.y + scroll.y)))
        InvalidateParamColumn();
    // Not built yet: the tools' pointer moves (pointer shapes, rubber lines and the block marks).
}

void CRQ7LADDERView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (PanelMode) {
        CScrollView::OnLButtonDown(nFlags, point);
        return;
    }
    const CPoint scroll = GetScrollPosition();
    const CPoint logical(point.x + scroll.x, point.y + scroll.y);
    const int d = DisplayedRowAt(logical.y);
    // A click on a used coil cell with no tool armed pins its box, or
    // releases a pinned one.
    if (LadderTool < 1 && InGridArea(logical) && GridColumnAt(logical.x) == GridColumns() - 1 && d >= 0 &&
        d < DisplayedRows && d < LAD_MAX_DISPLAYED_ROWS && RowFlagTable[d] != 1) {
        const int p = d - CommentRowsAbove(d);
        if (LadderTextGrid[(p + 1) * CharsPerRow - 3] != ' ') {
            ParamBoxPinned[d] = !ParamBoxPinned[d];
            if (!ParamBoxPinned[d]) {
                ParamBoxSuppressed[d] = 1;
                ParamBoxHover[d] = 0;
            }
            InvalidateParamColumn();
        }
    }
    // Not built yet: mouse editing (placing and erasing with the armed tool, moving the edit cursor).
}

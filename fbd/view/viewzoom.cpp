// Zoom and page commands of the diagram view: Zoom In and Zoom Out step the
// scale by 1.25 and 0.8 within fixed bounds, Zoom Back returns to 0.8; Grid
// Dot toggles its option.
#include "fbd/view/diagramframe.h"
#include "fbd/view/viewcmdres.h"
#include "fbd/model/programdata.h"
#include "fbd/view/vorlopcview.h"

namespace {

constexpr float kZoomInBound = 4.16f;
constexpr float kZoomOutBound = 0.2402f;

} // namespace

void CVorloPCView::RefreshAfterZoom()
{
    // The scroll bars take the new extent before the repaint, so the paint
    // starts at the position the new extent allows.
    if (!KeypadMode)
        SetScrollSizes(MM_TEXT, ScrollExtent());
    if (CWnd* main = AfxGetMainWnd()) {
        main->Invalidate(TRUE);
        if (auto* frame = dynamic_cast<CFrameWnd*>(main))
            frame->RecalcLayout();
    }
    KeepRubberLineAtPointer();
    Invalidate(TRUE);
}

void CVorloPCView::KeepRubberLineAtPointer()
{
    if (Interaction().WireDrawing() != 1 && Interaction().WireEndDragActive() != 1)
        return;
    CPoint pointer;
    ::GetCursorPos(&pointer);
    ScreenToClient(&pointer);
    const CPoint scroll = GetScrollPosition();
    Interaction().SetRubberLineEnd(CPoint(pointer.x + scroll.x, pointer.y + scroll.y));
}

void CVorloPCView::OnZoomIn()
{
    if (Zoom < kZoomInBound && !KeypadMode)
        Zoom = float(double(Zoom) * 1.25);
    RefreshAfterZoom();
}

void CVorloPCView::OnZoomOut()
{
    if (Zoom > kZoomOutBound && !KeypadMode)
        Zoom = float(double(Zoom) * 0.8);
    RefreshAfterZoom();
}

void CVorloPCView::OnZoomBack()
{
    Zoom = 0.8f;
    if (!KeypadMode)
        SetScrollSizes(MM_TEXT, ScrollExtent());
    KeepRubberLineAtPointer();
    Invalidate(TRUE);
}

void CVorloPCView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Zoom < kZoomInBound && !KeypadMode);
    pCmdUI->SetCheck(0);
}

void CVorloPCView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Zoom > kZoomOutBound && !KeypadMode);
    pCmdUI->SetCheck(0);
}

void CVorloPCView::OnUpdateNotKeypad(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!KeypadMode);
}


void CVorloPCView::OnGridDot()
{
    GridDots = !GridDots;
}

void CVorloPCView::OnUpdateGridDot(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(GridDots ? 1 : 0);
}

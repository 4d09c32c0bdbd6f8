/*
 * Reaches the active diagram through checked casts of the framework's window pointers, so a window
 * of another kind gives null, and totals the palette bars' height.
 */
#include "fbd/view/diagramframe.h"

#include "fbd/view/vorlopcview.h"

CVorloPCView* CDiagramFrame::ActiveDiagramView() const
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? dynamic_cast<CVorloPCView*>(child->GetActiveView()) : nullptr;
}

CDiagramEditHost* CDiagramFrame::ActiveEditHost() const
{
    CVorloPCView* view = ActiveDiagramView();
    return view ? &view->EditHost() : nullptr;
}

int CDiagramFrame::ShownPalettesHeight() const
{
    int height = 0;
    for (const CToolBar* bar : {&PaletteBar135, &PaletteBar137, &PaletteBar139}) {
        // The handle test comes first because IsWindowVisible needs a created window.
        if (!bar->GetSafeHwnd() || !bar->IsWindowVisible())
            continue;
        CRect r;
        bar->GetWindowRect(&r);
        // Bars add up wherever they stand: two visible ones 30 pixels high give 60.
        height += r.Height();
    }
    return height;
}

CDiagramFrame* DiagramFrame()
{
    return dynamic_cast<CDiagramFrame*>(AfxGetMainWnd());
}

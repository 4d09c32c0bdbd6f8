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

CDiagramFrame* DiagramFrame()
{
    return dynamic_cast<CDiagramFrame*>(AfxGetMainWnd());
}

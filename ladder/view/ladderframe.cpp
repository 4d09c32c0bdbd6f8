/*
 * Finds the main window and its ladder view by dynamic_cast, so another class of window gives
 * null.
 */
#include "ladder/view/ladderframe.h"
#include "ladder/view/rq7ladderview.h"

CRQ7LADDERView* CLadderFrame::ActiveLadderView() const
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? dynamic_cast<CRQ7LADDERView*>(child->GetActiveView()) : nullptr;
}

CLadderFrame* LadderFrame()
{
    return dynamic_cast<CLadderFrame*>(AfxGetMainWnd());
}

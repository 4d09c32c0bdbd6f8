// The undo commands of the ladder view: the undo history (ladderundohistory.h)
// keeps the states; the view takes a state back and shows it.
#include "ladder/view/ladtools.h"
#include "ladder/view/rq7ladderview.h"

void CRQ7LADDERView::ResetUndoRing()
{
    m_Undo.Reset();
}

void CRQ7LADDERView::SaveUndoSnapshot()
{
    m_Undo.Save(*this);
}

void CRQ7LADDERView::TakeUndoState(int layout)
{
    // A step across a layout change: the copy buffer's rows have the other width.
    if (RowLayout != layout)
        EmptyCopyBuffer();
    // The program changed back or forth: it differs from what was saved.
    // The step is the history's own: no new one is taken.
    FinishProgramChange(FALSE);
    ScrollToRow(FindCursor().Row);
}

BOOL CRQ7LADDERView::CanUndo() const
{
    return m_Undo.CanUndo() && !InPanelOrLive();
}

BOOL CRQ7LADDERView::CanRedo() const
{
    return m_Undo.CanRedo() && !InPanelOrLive();
}

void CRQ7LADDERView::OnEditUndo()
{
    if (!CanUndo())
        return;
    const int layout = RowLayout;
    m_Undo.StepBack(*this);
    TakeUndoState(layout);
}

void CRQ7LADDERView::OnEditRedo()
{
    if (!CanRedo())
        return;
    const int layout = RowLayout;
    m_Undo.StepForward(*this);
    TakeUndoState(layout);
}

void CRQ7LADDERView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanUndo());
}

void CRQ7LADDERView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanRedo());
}

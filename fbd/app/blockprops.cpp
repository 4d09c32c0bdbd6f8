// The block property dispatcher: the one place that opens a block's property
// dialog, fills it from the block and the view, and writes back what the user
// confirmed, keeping operand use, names, pins and the undo history in step.
#include "vorlopcview.h"
#include "vorlopcdoc.h"

void CVorloPCView::EditBlockProperties(int index)
{
    if (index < 0 || index >= m_BlockList.GetCount())
        return;
    CItemBase* block = m_BlockList.GetAt(index);
    if (!block)
        return;
    switch (block->m_nType) {
    case 36: // split point: nothing to edit, no undo step
        return;
    default:
        // Not built yet: the property dialogs of the block kinds
        return;
    }
}

int CVorloPCView::RunPlacementDialog(CItemBase* block, CString& numberText)
{
    (void)numberText;
    if (!block)
        return IDCANCEL;
    switch (block->m_nType) {
    default:
        // Not built yet: the placement dialogs of the function blocks; the
        // block is placed with its initial values, as if confirmed unchanged
        return IDOK;
    }
}

void CVorloPCView::RenameBlockReferences(CString oldName, CString newName)
{
    RenameBlock(oldName, newName);
}

void CVorloPCView::PropertyEditTail()
{
    PushUndoState();
    // The snapshot carries no simulation or monitoring colouring.
    if (!UndoWires.empty())
        for (CWire& w : UndoWires.back().m_List)
            w.m_bLive = 0;
    Invalidate(TRUE);
    if (CVorloPCDoc* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
}

// The property edits of the operand blocks (inputs, outputs, markers,
// contacts, temperature inputs, the text display and the data link) and of
// the blocks that carry only a label. Each runs its dialog modally and on OK
// writes back what the user confirmed; the dispatcher runs the common tail.
#pragma once
#include "fbd/model/blocks.h"
#include "fbd/dialogs/operanddlgs.h"
#include "platform/core/platform.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/dialogs/diagramedithost.h"

// Types 2 to 10, 13, 32 and 37.
void EditOperandBlock(CDiagramEditHost& view, CItemBase* block);
// Types without a dialog of their own: the label dialog with the block's
// description line; on OK only the label changes.
void EditBlockLabel(CDiagramEditHost& view, CItemBase* block);
// Shows a resource text in the view's message dialog (the block dialogs'
// refusals go here).
void ShowInMessageDialog(UINT textId);

// The block name an operand dialog returned.
inline CString ChosenName(const COperandNameDlg& dlg)
{
    return dlg.m_strName;
}

// The document's operand table (the view's own while it has no document).
inline COperandTable* ViewOperands(CDiagramEditHost& view)
{
    CDiagramDocument* doc = view.GetDocument();
    return doc && doc->OperandTable ? doc->OperandTable.get() : view.Diagram().m_pOperands;
}

// The exchange every operand dialog shares. The dialog gets the operand
// table, the name switch (off while simulating), the label and the name;
// `fillIn` adds the kind's own fields. On OK the label comes back, then
// `writeBack(newIndex)` stores the kind's own fields, and a changed operand
// renames the block in the whole diagram and moves the used flag.
// ChosenName gives the name the dialog returned as the block's full name.
template <class Dlg, class FillIn, class WriteBack>
void RunNameDialog(CDiagramEditHost& view, CItemBase* block, Dlg& dlg, FillIn fillIn, WriteBack writeBack)
{
    COperandTable* operands = ViewOperands(view);
    dlg.m_pOperands = operands;
    dlg.m_bNameEnabled = view.Simulating() ? 0 : 1;
    dlg.m_strLabel = block->m_strLabel;
    dlg.m_strName = block->m_strName;
    fillIn();
    const int oldIndex = dlg.FindNameIndex(dlg.m_strName);
    if (dlg.DoModal() != IDOK)
        return;

    auto lock = view.Diagram().LockDiagram();
    block->SetLabel(dlg.m_strLabel);
    const CString chosen = ChosenName(dlg);
    const int newIndex = dlg.FindNameIndex(chosen);
    writeBack(newIndex);
    if (newIndex == oldIndex || !operands)
        return;
    view.RenameBlockReferences(block->m_strName, chosen);
    block->SetName(chosen);
    // One operand is released and one taken: the free count stays. A name
    // the table does not hold (-1) has no flag to clear.
    CByteArray& used = operands->m_Used[dlg.Kind()];
    if (oldIndex >= 0 && oldIndex < used.GetSize())
        used.SetAt(oldIndex, 0);
    if (newIndex >= 0 && newIndex < used.GetSize())
        used.SetAt(newIndex, 1);
    switch (dlg.Kind()) {
    case OK_I: case OK_X: case OK_M: case OK_N: case OK_Z:
        // The text screens drop fields that named the old operand.
        view.ValidateHmiFields();
        break;
    default: break;
    }
}

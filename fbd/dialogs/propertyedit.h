// What the property edits of the numbered function blocks share: the used
// flags of a block's number in the operand table, the move of a block to the
// number its dialog chose, and the tail every edit ends with.
#pragma once
#include "fbd/dialogs/diagramedithost.h"
#include "platform/core/platform.h"

class COperandTable;

// A number as the dialogs show it in a text field, and the number of such
// a text (0 when it does not start with one).
CString DecimalText(int value);
int DecimalValue(const CString& text);

// Sets or clears the used flag of a number of an operand kind. A number the
// model does not have (from a program made for a larger model) has no flag.
void SetNumberUsed(COperandTable* operands, int kind, int number, bool used);
// The used flag of a number of a kind; false for a number without a flag.
bool NumberUsed(const COperandTable* operands, int kind, int number);

// The block's number moves to the one the dialog chose (its number text):
// the old number's flag is cleared and the new one's set. The kind's free
// count stays: one number is released and one taken.
void MoveBlockNumber(COperandTable* operands, int kind, int& number, const CString& chosenText);

// The end of a property edit: with `fieldsMayChange` the text screens drop
// the fields the changed block no longer fits, then the view's common tail.
void EndPropertyEdit(CDiagramEditHost& view, bool fieldsMayChange);

// Runs a numbered block's dialog. On OK, under the diagram's lock, `apply`
// writes back what the user confirmed and the block's number moves to the
// one chosen (a number of `kind` in the diagram's operand table); the text
// screens then drop the fields the block no longer fits. Confirmed or
// cancelled, the edit ends with the view's common tail.
template <class Dlg, class Apply>
void RunNumberedEdit(CDiagramEditHost& view, Dlg& dlg, int kind, int& number, Apply apply)
{
    const bool confirmed = dlg.DoModal() == IDOK;
    if (confirmed) {
        COperandTable* operands = view.Diagram().m_pOperands;
        auto lock = view.Diagram().LockDiagram();
        apply();
        MoveBlockNumber(operands, kind, number, dlg.m_strNumber);
    }
    EndPropertyEdit(view, confirmed);
}

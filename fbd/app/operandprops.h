// The property edits of the operand blocks (inputs, outputs, markers,
// contacts, temperature inputs, the text display and the data link) and of
// the blocks that carry only a label. Each runs its dialog modally and on OK
// writes back what the user confirmed; the dispatcher runs the common tail.
#pragma once
#include "platform.h"

class CVorloPCView;
class CItemBase;
class COperandTable;

// The operand table of the view's document (the view's own without a document).
COperandTable* ViewOperands(CVorloPCView& view);

// Types 2 to 10, 13, 32 and 37.
void EditOperandBlock(CVorloPCView& view, CItemBase* block);
// Types without a dialog of their own: the label dialog with the block's
// description line; on OK only the label changes.
void EditBlockLabel(CVorloPCView& view, CItemBase* block);
// Shows a resource text in the view's message dialog (the block dialogs'
// refusals go here).
void ShowInMessageDialog(UINT textId);

// Property editing and placement dialogs of the timer, counter, real-time
// clock and analog comparator blocks: what the view's property dispatcher
// and the placement of a new block hand to these dialogs and what they write
// back into the block, the operand table and the pins.
#pragma once
#include "platform.h"

class CVorloPCView;
class CItemBase;

// Runs the block's dialog and applies what the user confirmed; every edit,
// confirmed or cancelled, ends with the view's common tail.
void EditTimerProperties(CVorloPCView& view, CItemBase* block);
void EditCounterProperties(CVorloPCView& view, CItemBase* block);
void EditClockProperties(CVorloPCView& view, CItemBase* block);
void EditCompareProperties(CVorloPCView& view, CItemBase* block);

// The dialog of a new block before it is placed: filled from the block's
// initial values with numberText preset; on OK the parameters, mode and
// label go into the block and numberText holds the chosen number. IDOK or
// IDCANCEL; -1 for a block of another kind.
int RunTimerCounterClockPlacement(CVorloPCView& view, CItemBase* block, CString& numberText);

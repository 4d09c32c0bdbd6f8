// Property editing and placement dialogs of the timer, counter, real-time
// clock and analog comparator blocks: what the view's property dispatcher
// and the placement of a new block hand to these dialogs and what they write
// back into the block, the operand table and the pins.
#pragma once
#include "platform/core/platform.h"

class CDiagramEditHost;
class CItemBase;

// Runs the block's dialog and applies what the user confirmed; every edit,
// confirmed or cancelled, ends with the view's common tail.
void EditTimerProperties(CDiagramEditHost& view, CItemBase* block);
void EditCounterProperties(CDiagramEditHost& view, CItemBase* block);
void EditClockProperties(CDiagramEditHost& view, CItemBase* block);
void EditCompareProperties(CDiagramEditHost& view, CItemBase* block);

// The dialog of a new block before it is placed: filled from the block's
// initial values with numberText preset; on OK the parameters, mode and
// label go into the block and numberText holds the chosen number. IDOK or
// IDCANCEL; -1 for a block of another kind.
int RunTimerCounterClockPlacement(CDiagramEditHost& view, CItemBase* block, CString& numberText);

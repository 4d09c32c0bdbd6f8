// Property editing and placement dialogs of the PWM, shift register,
// truth-table, analog value, analog output and analog ramp blocks: what the
// view's property dispatcher and the placement of a new block hand to these
// dialogs and what they write back into the block, the view's channel
// tables, the operand table and the pins.
#pragma once
#include "platform/core/platform.h"

class CDiagramEditHost;
class CItemBase;

// Each runs the block's dialog and applies what the user confirmed. The
// caller runs the common tail after these four and the truth table.
void EditPWMProperties(CDiagramEditHost& view, CItemBase* block);
void EditShiftProperties(CDiagramEditHost& view, CItemBase* block);
void EditAnalogValueProperties(CDiagramEditHost& view, CItemBase* block);
void EditAnalogOutputProperties(CDiagramEditHost& view, CItemBase* block);
void EditTruthTableProperties(CDiagramEditHost& view, CItemBase* block);
// The ramp runs the common tail itself, after OK only.
void EditRampProperties(CDiagramEditHost& view, CItemBase* block);

// The dialog of a new ramp or truth-table block before it is placed.
// Ramp: filled from the block with numberText (the lowest free AR number)
// preset; on OK the block holds the parameters, mode, pin count and label
// and numberText the chosen number; IDCANCEL also when no AR number is free.
// Truth table: on OK the block holds the table and label; on IDCANCEL it
// keeps its defaults (the placement still places it, uncounted).
// -1 for a block of another kind.
int RunRampTablePlacement(CDiagramEditHost& view, CItemBase* block, CString& numberText);

// The property edits of the numbered analog function blocks (data register,
// add/subtract, multiply/divide, PID, multiplexer) and of the Modbus block,
// for the dispatcher and for the placement of a new block.
#pragma once
#include "platform/core/platform.h"

class CDiagramEditHost;
class CItemBase;

// Types 39, 50, 51, 52, 53 and 57: runs the block's dialog and on OK writes
// back its parameters, label and number, moving the number's used flag.
// TRUE when the user confirmed.
BOOL EditArithBlock(CDiagramEditHost& view, CItemBase* block);
// The same dialog for a new block: filled from the block's initial values
// with numberText preset; on OK the parameters and label go into the block
// and numberText holds the chosen number. IDOK or IDCANCEL.
int RunArithPlacementDialog(CDiagramEditHost& view, CItemBase* block, CString& numberText);

// The check of a program against the relay model it is to run on: every
// element of the rows (contacts and coils) and every operand the function
// elements' records name must be one the model has. Run before a write, so
// that no frame goes out for a program the relay cannot run.
#pragma once

#include "ladder/model/ladderprogram.h"

namespace lad {

// How many operands of each kind a relay model has, by element kind code
// (LadderKind); the analog values V count as the analog inputs A, and both
// count the channels of the relay's own terminals (A01 to A04).
struct ModelOperandCounts {
    int Count[LK_MU + 1] = {};
};

// The first element or operand the model lacks, in display order.
struct ModelLack {
    int Row = -1;    // displayed row
    CString Element; // the element ("I07"), or the element and its operand ("G01 (A01)")
};

// True when the program uses only what the model has; false with the first
// lack in `lack`. The operands of a function element's record count where
// its row's coil drives the element.
bool FindModelLack(const CLadderProgram& program, const ModelOperandCounts& model, ModelLack* lack);

} // namespace lad

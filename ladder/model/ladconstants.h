// The numbers the ladder editor's code gives a meaning, by owner: timer ids,
// command and control ids used in code, frame table indices, model-code
// bits and record offsets. A number only one file uses is named beside it.
#pragma once
#include "platform/core/platform.h"

// Timer ids (each window dispatches its own timers).

// Command and control ids used in code.

// Frame length-table indices.

// Model-code bits.
// Both editors and the simulation panels they share test the same bits of
// the relay's model code: ModelCodeBit of shell/modelcode.h.

// Record byte offsets.

// The numbers the diagram editor's code gives a meaning, by owner: timer ids,
// command and control ids used in code, frame table indices, model-code
// bits and record offsets. A number only one file uses is named beside it.
#pragma once
#include "platform/core/platform.h"

// Timer ids (each window dispatches its own timers).

// Command and control ids used in code.

// Frame length-table indices.
// The link and the diagram's transfer share the exchanges' length tables:
// ModuleCommandIndex of link/modprotocol.h names each index.

// Model-code bits.
// Both editors and the simulation panels they share test the same bits of
// the relay's model code: ModelCodeBit of shell/modelcode.h.

// Record byte offsets.

// The parameter-write request ("PW") of one timer, counter, clock switch or
// analog comparator: the element's record as the relay takes it, in the
// request of its kind and mode.
#pragma once

#include "platform/core/cstring.h"

namespace lad {

// Builds the request for element `kind` ('T', 'C', 'R' or 'G') number n
// (1 .. 31) from its 10-byte record into f (at least 64 bytes); the command index to send it with, or -1 when
// the kind or the clock switch's mode has no such request.
int BuildParameterWriteFrame(BYTE* f, char kind, int n, const BYTE* rec);

} // namespace lad

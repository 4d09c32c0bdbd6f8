// What the program image tests of both generations build their programs and
// hand-written frames with.
#pragma once

#include "tests/relay/fakerelay.h"
#include "tests/ladder-link/ladprogram_samples.h"

#include <string>

namespace imagetest {

inline std::string Str(const BYTE* f, int n) { return std::string(reinterpret_cast<const char*>(f), std::size_t(n)); }

// A request of the test's own: head to station 01 with edition 'K', body, checksum, ETX.
inline std::string Frame(const std::string& body) { return fakerelay::Finish(std::string("\x02?01K") + body); }

} // namespace imagetest

// What a monitored relay answers to the ladder editor's value reads of the
// newer firmware: "BRT" and "BRC" with their element number in two hex
// digits, the four analog outputs and temperatures ("HRAQ0104", "HRAT0104")
// and single values ("HR", two letters, number, "01").
#pragma once

#include "tests/relay/fakerelay.h"

namespace fakerelay {

// The reply to a ladder monitoring request, or empty when `f` is none.
std::string LadderMonitorAnswer(const RelayState& st, const std::string& f);

} // namespace fakerelay

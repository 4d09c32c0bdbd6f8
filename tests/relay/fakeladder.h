// The fake relay's ladder personality: a relay in ladder edit mode, as the
// ladder editor meets it. It answers the frames the ladder editor has in its
// own form ("ER", the edit-mode byte of "SR") and refuses the diagram
// editor's program frames with the edit-mode error code '8'; everything else
// (identification, status, version, clock, settings) is the common answer.
//
// Further ladder frames (program image, monitoring) are answered by files of
// their own, each asked from `AnswerLadder` before the frames below.
#pragma once

#include "tests/relay/fakerelay.h"

#include <string>

namespace fakerelay {

// An accepting reply to `request`: STX, '#', the request's station digits,
// byte 4 of the relay, the first two command letters, `data`, closed.
std::string OkReply(const RelayState& st, const std::string& request, const std::string& data);
// A refusal of `request` with the error code character `code`.
std::string ErrorReply(const std::string& request, char code);

// Answers `request` (a whole frame whose checksum, station and edition
// character the caller has checked) when it is one of the ladder relay's own
// frames: the reply goes to `reply` and the result is true. False leaves the
// frame to the common answer.
bool AnswerLadder(RelayState& st, const std::string& request, std::string& reply);

} // namespace fakerelay

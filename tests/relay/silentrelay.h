// For a test of what a silent relay brings about: the fake relay tells the
// program's link each time it leaves a request unanswered, and the link's
// wait for that reply ends then instead of at its time-out. Answered requests
// keep their full reply time, so a busy machine's late reply is still heard.
#pragma once

#include "link/linkport.h"
#include "tests/relay/fakerelay.h"

inline void EndWaitsOnSilence(fakerelay::FakeRelay& relay)
{
    relay.SetSilenceHook([] { g_LinkPort.EndReplyWait(); });
}

// The relay answers `answered` more requests, then none until its faults are
// cleared.
inline void FallSilentAfter(fakerelay::FakeRelay& relay, int answered)
{
    relay.ClearFaults();
    if (answered > 0)
        relay.QueueFault(fakerelay::Fault{fakerelay::Fault::None}, answered);
    relay.QueueFault(fakerelay::Fault{fakerelay::Fault::NoReply}, -1);
}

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

/*
 * Finds the active ladder view through a registered function, and yields null until one is set.
 */
#include "ladder/editors/ladderpagehost.h"

namespace {
CLadderPageHost* (*g_locateHost)() = nullptr;
} // namespace

CLadderPageHost* ActiveLadderHost()
{
    return g_locateHost ? g_locateHost() : nullptr;
}

void SetLadderHostLocator(CLadderPageHost* (*locator)())
{
    g_locateHost = locator;
}

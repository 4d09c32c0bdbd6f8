#include "link/linkhost.h"

void CLinkHost::LinkSetTimer(UINT id, UINT) { m_timers.insert(id); }

void CLinkHost::LinkKillTimer(UINT id) { m_timers.erase(id); }

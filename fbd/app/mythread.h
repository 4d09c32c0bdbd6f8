// CMyThread: the monitoring worker. The view's timer 6 starts one per tick
// while online when the previous one has ended; it runs exactly one poll of
// the linked relay and ends without a message loop. Its owner (the view)
// deletes it once it has ended.
#pragma once

#include "threads.h"

class CMyThread : public CWinThread {
    DECLARE_DYNCREATE(CMyThread)
public:
    CMyThread();
    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;
};

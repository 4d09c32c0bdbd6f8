// CMyThread: the monitoring worker. The monitor starts one per tick of the
// view's timer 6 while online when the previous one has ended; it runs
// exactly one poll of the linked relay and ends without a message loop. Its
// owner (the monitor) deletes it once it has ended.
#pragma once

#include "threads.h"

class CDiagramMonitor;

class CMyThread : public CWinThread {
    DECLARE_DYNCREATE(CMyThread)
public:
    CMyThread();
    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;
    // The monitor whose poll this worker runs; set before the thread starts.
    CDiagramMonitor* Monitor = nullptr;
};

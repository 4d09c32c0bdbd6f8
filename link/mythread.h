// CMyThread: the monitoring worker of both editors. The monitor starts one
// per tick of the view's timer 6 while online when the previous one has
// ended; it runs exactly one poll of the linked relay and ends without a
// message loop. Its owner deletes it once it has ended.
#pragma once

#include "platform/core/threads.h"

// What a worker polls: the editor's monitor.
class CMonitorPoller {
public:
    virtual ~CMonitorPoller() = default;
    // One whole poll of the linked relay, on the worker thread.
    virtual void Poll() = 0;
};

class CMyThread : public CWinThread {
    DECLARE_DYNCREATE(CMyThread)
public:
    CMyThread();
    BOOL InitInstance() override;
    int Run() override;
    int ExitInstance() override;
    // The monitor whose poll this worker runs; set before the thread starts.
    CMonitorPoller* Monitor = nullptr;
};

// Whether a worker is still polling (its exit code is STILL_ACTIVE).
bool MonitorThreadRunning(CMyThread* thread);
// Starts one worker on `monitor`'s poll.
CMyThread* StartMonitorThread(CMonitorPoller& monitor);
// Waits for the worker to end, deletes it and forgets it.
void EndMonitorThread(CMyThread*& thread);

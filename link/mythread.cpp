#include "link/mythread.h"

IMPLEMENT_DYNCREATE(CMyThread, CWinThread)

CMyThread::CMyThread()
{
    // The monitor deletes the object after the thread has ended.
    m_bAutoDelete = FALSE;
}

BOOL CMyThread::InitInstance()
{
    if (Monitor)
        Monitor->Poll();
    return TRUE;
}

// One poll and no message loop: the thread ends with exit code 0.
int CMyThread::Run() { return 0; }

int CMyThread::ExitInstance() { return CWinThread::ExitInstance(); }

bool MonitorThreadRunning(CMyThread* thread)
{
    if (!thread)
        return false;
    DWORD code = 0;
    GetExitCodeThread(thread->m_hThread, &code);
    return code == STILL_ACTIVE;
}

CMyThread* StartMonitorThread(CMonitorPoller& monitor)
{
    // The worker learns its monitor before it runs.
    auto* thread = static_cast<CMyThread*>(
        AfxBeginThread(RUNTIME_CLASS(CMyThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED, nullptr));
    if (thread) {
        thread->Monitor = &monitor;
        thread->ResumeThread();
    }
    return thread;
}

void EndMonitorThread(CMyThread*& thread)
{
    if (!thread)
        return;
    // The worker never waits for the user interface, so the wait ends with its poll.
    WaitForSingleObject(thread->m_hThread, INFINITE);
    delete thread;
    thread = nullptr;
}

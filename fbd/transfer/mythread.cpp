#include "mythread.h"

#include "diagrammonitor.h"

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

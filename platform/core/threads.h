// Threads and locks with the calls the system's code is written against:
// handle-based mutexes and events (CreateMutex, CreateEvent, WaitForSingleObject,
// ReleaseMutex, SetEvent, CloseHandle), the class-library wrappers (CMutex,
// CEvent, CSingleLock) and worker threads (AfxBeginThread, CWinThread).
//
// Rules every caller follows:
// - A worker thread never touches a widget and never shows a message: it posts
//   to the UI thread (PostMessage is safe from any thread).
// - Data that a worker writes and the UI thread reads is shared under a lock
//   or handed over as a snapshot.
//
// Handles are numbers that are never reused, so a stale or foreign handle is
// refused (WAIT_FAILED / FALSE) instead of touching freed memory.
//
// The mutex is recursive and tracks its owner: a thread that holds it may take
// it again and must release it as often; a release by a thread that does not
// hold it returns FALSE and changes nothing. A thread that ends while holding a
// mutex leaves it abandoned: the next waiter receives it with WAIT_ABANDONED,
// so a worker that forgot a release never blocks the UI thread for good.
#pragma once

#include "platform/core/cobject.h"
#include "platform/core/vlmtypes.h"

typedef void* HANDLE;
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
typedef UINT (*AFX_THREADPROC)(LPVOID);

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED = 0x80;
constexpr DWORD WAIT_ABANDONED_0 = 0x80;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD CREATE_SUSPENDED = 0x4;

constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr int THREAD_PRIORITY_IDLE = -15;

// Objects. The name argument is accepted for the callers' sake; objects are
// private to the process either way.
HANDLE CreateMutex(LPSECURITY_ATTRIBUTES sa, BOOL initialOwner, LPCTSTR name);
BOOL ReleaseMutex(HANDLE mutex);
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES sa, BOOL manualReset, BOOL initialState, LPCTSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// Releases the threads waiting right now (all for a manual-reset event, one for
// an auto-reset event) and leaves the event not signalled.
BOOL PulseEvent(HANDLE event);
// WAIT_OBJECT_0 when the object was signalled (a mutex: now owned by the
// caller), WAIT_ABANDONED for a mutex whose owner ended without releasing it
// (owned by the caller now), WAIT_TIMEOUT, or WAIT_FAILED for a bad handle.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
// Waits for one (waitAll FALSE: the result is WAIT_OBJECT_0 + index) or all.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD milliseconds);
BOOL CloseHandle(HANDLE object);

// Threads.
void Sleep(DWORD milliseconds);
DWORD GetCurrentThreadId();
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
DWORD ResumeThread(HANDLE thread); // previous suspend count, or 0xFFFFFFFF
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);

// Processes: the launcher starts an editor and waits for it to end
// (WaitForSingleObject on hProcess). The program is the application name, or
// the first word of the command line when there is none; a name ending in
// ".exe" that does not exist is looked for without it. The command line
// (with the program as its first word; double quotes group words) gives the
// arguments. The new process inherits the environment unless one is given
// (NUL-separated "NAME=value" strings ending in an empty one).
struct STARTUPINFO {
    DWORD cb;
    LPSTR lpReserved;
    LPSTR lpDesktop;
    LPSTR lpTitle;
    DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    LPBYTE lpReserved2;
    HANDLE hStdInput, hStdOutput, hStdError;
};
typedef STARTUPINFO* LPSTARTUPINFO;
struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
typedef PROCESS_INFORMATION* LPPROCESS_INFORMATION;
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x20;

BOOL CreateProcess(LPCTSTR applicationName, LPTSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                   LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                   LPVOID environment, LPCTSTR currentDirectory, LPSTARTUPINFO startupInfo,
                   LPPROCESS_INFORMATION processInformation);
// STILL_ACTIVE while it runs; then its exit status (128 + signal number when
// a signal ended it).
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);

class CWnd;
namespace vlm {
// The windowing layer tells the threads which window is the application's main
// window (CWinThread::GetMainWnd of a worker returns it).
void SetAppMainWndResolver(CWnd* (*resolver)());
// The id of the UI thread: the process's main thread, which runs static
// initialisation and main. Known from the start, before any global is built.
DWORD UiThreadId();
bool IsUiThread();
// Why the last CreateProcess on this thread failed (an errno value), 0 after success.
int LastProcessError();
} // namespace vlm

// A thread of the class library's kind. A worker class derives from it and
// overrides InitInstance / Run; or a plain function runs through
// AfxBeginThread(fn, param). The object deletes itself when the thread ends
// unless m_bAutoDelete is cleared; then its owner deletes it, which is safe
// at any time after the thread has ended (GetExitCodeThread != STILL_ACTIVE).
class CWinThread : public CObject {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC proc, LPVOID param);
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES sa = nullptr);
    DWORD ResumeThread();
    BOOL SetThreadPriority(int priority);
    int GetThreadPriority();
    operator HANDLE() const { return m_hThread; }

    // Run on the new thread: InitInstance; when it returns TRUE, Run; when it
    // returns FALSE, ExitInstance. The thread's exit code is what Run (or
    // ExitInstance) returned. Run's base behaviour calls ExitInstance.
    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    virtual CWnd* GetMainWnd();

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;
    CWnd* m_pMainWnd = nullptr;

    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

private:
    friend struct CWinThreadStarter;
};

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD createFlags = 0, LPSECURITY_ATTRIBUTES sa = nullptr);
CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD createFlags = 0, LPSECURITY_ATTRIBUTES sa = nullptr);
// The CWinThread object of the calling thread: the worker's own object, or on
// the UI thread the object the application registered (its CWinApp).
CWinThread* AfxGetThread();
namespace vlm {
void SetUiThreadObject(CWinThread* app);
} // namespace vlm
// Ends the calling thread started by AfxBeginThread with the given exit code.
[[noreturn]] void AfxEndThread(UINT exitCode, BOOL deleteThread = TRUE);

// Class-library wrappers.
class CSyncObject : public CObject {
public:
    ~CSyncObject() override;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;
    virtual BOOL Lock(DWORD timeout = INFINITE);
    virtual BOOL Unlock() = 0;
    operator HANDLE() const { return m_hObject; }
    HANDLE m_hObject = nullptr;

protected:
    CSyncObject() = default;
};

class CMutex : public CSyncObject {
public:
    explicit CMutex(BOOL initiallyOwn = FALSE, LPCTSTR name = nullptr, LPSECURITY_ATTRIBUTES sa = nullptr);
    BOOL Unlock() override;
};

class CEvent : public CSyncObject {
public:
    explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCTSTR name = nullptr,
                    LPSECURITY_ATTRIBUTES sa = nullptr);
    BOOL SetEvent();
    BOOL ResetEvent();
    BOOL PulseEvent();
    BOOL Unlock() override { return TRUE; }
};

// Takes a sync object for a scope; releases what it took when it goes.
class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    BOOL Lock(DWORD timeout = INFINITE);
    BOOL Unlock();
    BOOL IsLocked() const { return m_bAcquired; }

private:
    CSyncObject* m_pObject;
    BOOL m_bAcquired = FALSE;
};

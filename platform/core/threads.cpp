// Threads and locks over std::thread, std::mutex and std::condition_variable.
//
// All sync objects share one lock and one condition variable. The system runs
// a handful of threads at most, and one lock makes waits on several objects
// (WaitForMultipleObjects) and the mutex's ownership hand-over simple and
// obviously correct.
#include "platform/core/threads.h"

#include "platform/core/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <strings.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct KObject {
    enum Kind { Mutex, Event, Thread, Process } kind;
    explicit KObject(Kind k) : kind(k) {}
    virtual ~KObject() = default;
};

struct MutexObj : KObject {
    MutexObj() : KObject(Mutex) {}
    DWORD owner = 0;
    DWORD count = 0;
    bool abandoned = false;
};

struct EventObj : KObject {
    EventObj() : KObject(Event) {}
    bool manual = false;
    bool signaled = false;
    // A pulse releases the threads waiting at that moment: they noted the
    // generation when they began to wait and see it change.
    unsigned long long generation = 0;
    int waiters = 0;
    int pulseTokens = 0; // auto-reset: how many of them may still go
};

struct ThreadObj : KObject {
    ThreadObj() : KObject(Thread) {}
    bool done = false;
    DWORD exitCode = STILL_ACTIVE;
    DWORD suspendCount = 0;
    int priority = THREAD_PRIORITY_NORMAL;
    DWORD threadId = 0;
};

struct ProcessObj : KObject {
    ProcessObj() : KObject(Process) {}
    pid_t pid = 0;
    bool done = false;
    DWORD exitCode = STILL_ACTIVE;
};

// Never destroyed: threads may still use them while the program exits.
struct Globals {
    std::mutex m;
    std::condition_variable cv;
    std::map<std::uintptr_t, std::shared_ptr<KObject>> handles;
    std::uintptr_t nextHandle = 0x100;
};

Globals& G()
{
    static Globals* g = new Globals;
    return *g;
}

// The process's main thread (the one that runs static initialisation and
// main) always has the first id; every other thread takes the next free one
// when it first asks. Nothing here needs initialising at start-up, so a global
// object of any file may ask before this file's globals are built.
constexpr DWORD kMainThreadId = 1;
std::atomic<DWORD> g_nextThreadId{kMainThreadId + 1};
thread_local DWORD t_threadId = 0;

bool OnMainThread() { return ::gettid() == ::getpid(); }

CWnd* (*g_mainWndResolver)() = nullptr;

// The mutexes this thread holds, so that they are left abandoned (not locked
// for ever) when the thread ends without releasing them.
struct HeldMutexes {
    std::vector<std::shared_ptr<MutexObj>> list;
    void AbandonAll();
    ~HeldMutexes() { AbandonAll(); }
};
thread_local HeldMutexes t_held;

void HeldMutexes::AbandonAll()
{
    if (list.empty())
        return;
    std::lock_guard<std::mutex> lk(G().m);
    for (auto& mx : list) {
        mx->owner = 0;
        mx->count = 0;
        mx->abandoned = true;
    }
    list.clear();
    G().cv.notify_all();
}

HANDLE AddHandle(std::shared_ptr<KObject> obj)
{
    std::lock_guard<std::mutex> lk(G().m);
    std::uintptr_t id = G().nextHandle;
    G().nextHandle += 4;
    G().handles[id] = std::move(obj);
    return reinterpret_cast<HANDLE>(id);
}

// Caller holds G().m.
std::shared_ptr<KObject> Find(HANDLE h)
{
    auto it = G().handles.find(reinterpret_cast<std::uintptr_t>(h));
    return it == G().handles.end() ? nullptr : it->second;
}

template <typename T>
std::shared_ptr<T> FindAs(HANDLE h, KObject::Kind kind)
{
    auto obj = Find(h);
    if (!obj || obj->kind != kind)
        return nullptr;
    return std::static_pointer_cast<T>(obj);
}

// Caller holds G().m. Whether a waiter that began at `gen` may take the object.
bool Ready(const KObject& o, DWORD me, unsigned long long gen)
{
    switch (o.kind) {
    case KObject::Mutex: {
        auto& mx = static_cast<const MutexObj&>(o);
        return mx.owner == 0 || mx.owner == me;
    }
    case KObject::Event: {
        auto& ev = static_cast<const EventObj&>(o);
        return ev.signaled || (ev.generation != gen && (ev.manual || ev.pulseTokens > 0));
    }
    case KObject::Thread:
        return static_cast<const ThreadObj&>(o).done;
    case KObject::Process:
        return static_cast<const ProcessObj&>(o).done;
    }
    return false;
}

// Caller holds G().m and has seen Ready. Returns true when an abandoned mutex was taken.
bool Take(const std::shared_ptr<KObject>& o, DWORD me)
{
    switch (o->kind) {
    case KObject::Mutex: {
        auto mx = std::static_pointer_cast<MutexObj>(o);
        if (mx->owner == me) {
            ++mx->count;
            return false;
        }
        mx->owner = me;
        mx->count = 1;
        t_held.list.push_back(mx);
        bool abandoned = mx->abandoned;
        mx->abandoned = false;
        return abandoned;
    }
    case KObject::Event: {
        auto& ev = static_cast<EventObj&>(*o);
        if (ev.signaled) {
            if (!ev.manual)
                ev.signaled = false;
        } else if (!ev.manual) {
            --ev.pulseTokens;
        }
        return false;
    }
    case KObject::Thread:
    case KObject::Process:
        return false;
    }
    return false;
}

} // namespace

DWORD GetCurrentThreadId()
{
    if (t_threadId == 0)
        t_threadId = OnMainThread() ? kMainThreadId : g_nextThreadId.fetch_add(1);
    return t_threadId;
}

namespace vlm {
void SetAppMainWndResolver(CWnd* (*resolver)()) { g_mainWndResolver = resolver; }
DWORD UiThreadId() { return kMainThreadId; }
bool IsUiThread() { return GetCurrentThreadId() == kMainThreadId; }
} // namespace vlm

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCTSTR)
{
    auto mx = std::make_shared<MutexObj>();
    HANDLE h = AddHandle(mx);
    if (initialOwner)
        WaitForSingleObject(h, INFINITE);
    return h;
}

BOOL ReleaseMutex(HANDLE h)
{
    DWORD me = GetCurrentThreadId();
    std::lock_guard<std::mutex> lk(G().m);
    auto mx = FindAs<MutexObj>(h, KObject::Mutex);
    if (!mx || mx->owner != me || mx->count == 0)
        return FALSE;
    if (--mx->count == 0) {
        mx->owner = 0;
        auto& held = t_held.list;
        held.erase(std::find(held.begin(), held.end(), mx));
        G().cv.notify_all();
    }
    return TRUE;
}

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCTSTR)
{
    auto ev = std::make_shared<EventObj>();
    ev->manual = manualReset != FALSE;
    ev->signaled = initialState != FALSE;
    return AddHandle(ev);
}

BOOL SetEvent(HANDLE h)
{
    std::lock_guard<std::mutex> lk(G().m);
    auto ev = FindAs<EventObj>(h, KObject::Event);
    if (!ev)
        return FALSE;
    ev->signaled = true;
    G().cv.notify_all();
    return TRUE;
}

BOOL ResetEvent(HANDLE h)
{
    std::lock_guard<std::mutex> lk(G().m);
    auto ev = FindAs<EventObj>(h, KObject::Event);
    if (!ev)
        return FALSE;
    ev->signaled = false;
    return TRUE;
}

BOOL PulseEvent(HANDLE h)
{
    std::lock_guard<std::mutex> lk(G().m);
    auto ev = FindAs<EventObj>(h, KObject::Event);
    if (!ev)
        return FALSE;
    if (ev->waiters > 0) {
        ++ev->generation;
        ev->pulseTokens = ev->manual ? 0 : 1;
        G().cv.notify_all();
    }
    ev->signaled = false;
    return TRUE;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD ms)
{
    if (count == 0 || !objects)
        return WAIT_FAILED;
    DWORD me = GetCurrentThreadId();
    std::unique_lock<std::mutex> lk(G().m);
    std::vector<std::shared_ptr<KObject>> objs;
    std::vector<unsigned long long> gens;
    for (DWORD i = 0; i < count; ++i) {
        auto o = Find(objects[i]);
        if (!o)
            return WAIT_FAILED;
        objs.push_back(o);
    }
    for (auto& o : objs) {
        if (o->kind == KObject::Event) {
            auto& ev = static_cast<EventObj&>(*o);
            ++ev.waiters;
            gens.push_back(ev.generation);
        } else {
            gens.push_back(0);
        }
    }
    auto deadline = SteadyClock::now() + std::chrono::milliseconds(ms == INFINITE ? 0 : ms);
    DWORD result = WAIT_TIMEOUT;
    for (;;) {
        if (waitAll) {
            bool all = true;
            for (DWORD i = 0; i < count && all; ++i)
                all = Ready(*objs[i], me, gens[i]);
            if (all) {
                bool abandoned = false;
                for (auto& o : objs)
                    abandoned = Take(o, me) || abandoned;
                result = abandoned ? WAIT_ABANDONED_0 : WAIT_OBJECT_0;
                break;
            }
        } else {
            bool got = false;
            for (DWORD i = 0; i < count; ++i) {
                if (Ready(*objs[i], me, gens[i])) {
                    result = (Take(objs[i], me) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
                    got = true;
                    break;
                }
            }
            if (got)
                break;
        }
        if (ms == 0)
            break;
        if (ms == INFINITE) {
            G().cv.wait(lk);
        } else if (G().cv.wait_until(lk, deadline) == std::cv_status::timeout && SteadyClock::now() >= deadline) {
            // One more look: the object may have turned ready with the time-out.
            ms = 0;
        }
    }
    for (auto& o : objs)
        if (o->kind == KObject::Event)
            --static_cast<EventObj&>(*o).waiters;
    return result;
}

DWORD WaitForSingleObject(HANDLE object, DWORD ms)
{
    return WaitForMultipleObjects(1, &object, FALSE, ms);
}

BOOL CloseHandle(HANDLE h)
{
    std::lock_guard<std::mutex> lk(G().m);
    return G().handles.erase(reinterpret_cast<std::uintptr_t>(h)) ? TRUE : FALSE;
}

void Sleep(DWORD ms)
{
    if (ms == INFINITE) {
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(24));
    }
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

BOOL GetExitCodeThread(HANDLE h, DWORD* exitCode)
{
    std::lock_guard<std::mutex> lk(G().m);
    auto th = FindAs<ThreadObj>(h, KObject::Thread);
    if (!th || !exitCode)
        return FALSE;
    *exitCode = th->exitCode;
    return TRUE;
}

DWORD ResumeThread(HANDLE h)
{
    std::lock_guard<std::mutex> lk(G().m);
    auto th = FindAs<ThreadObj>(h, KObject::Thread);
    if (!th)
        return 0xFFFFFFFFu;
    DWORD previous = th->suspendCount;
    if (th->suspendCount > 0 && --th->suspendCount == 0)
        G().cv.notify_all();
    return previous;
}

// Priorities are recorded for the callers that read them back; the threads
// all run at the desktop's normal priority.
BOOL SetThreadPriority(HANDLE h, int priority)
{
    std::lock_guard<std::mutex> lk(G().m);
    auto th = FindAs<ThreadObj>(h, KObject::Thread);
    if (!th)
        return FALSE;
    th->priority = priority;
    return TRUE;
}

int GetThreadPriority(HANDLE h)
{
    std::lock_guard<std::mutex> lk(G().m);
    auto th = FindAs<ThreadObj>(h, KObject::Thread);
    return th ? th->priority : 0x7FFFFFFF;
}

// ---- CWinThread ------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWinThread, CObject)

namespace {
struct EndThreadRequest {
    UINT exitCode;
    BOOL deleteThread;
};
} // namespace

static thread_local CWinThread* t_threadObject = nullptr;
static CWinThread* g_uiThreadObject = nullptr;

struct CWinThreadStarter {
    static void Entry(CWinThread* pThread, std::shared_ptr<ThreadObj> state, DWORD id)
    {
        t_threadId = id;
        t_threadObject = pThread;
        {
            std::unique_lock<std::mutex> lk(G().m);
            G().cv.wait(lk, [&] { return state->suspendCount == 0; });
        }
        DWORD code = 0;
        bool autoDelete = true;
        try {
            if (pThread->m_pfnThreadProc) {
                code = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
            } else if (pThread->InitInstance()) {
                code = DWORD(pThread->Run());
            } else {
                code = DWORD(pThread->ExitInstance());
            }
            autoDelete = pThread->m_bAutoDelete != FALSE;
        } catch (const EndThreadRequest& end) {
            code = end.exitCode;
            autoDelete = end.deleteThread && pThread->m_bAutoDelete;
        }
        // The object is not touched after this point unless it deletes itself:
        // its owner may delete it as soon as the exit code is no longer STILL_ACTIVE.
        t_threadObject = nullptr;
        if (autoDelete)
            delete pThread;
        t_held.AbandonAll();
        std::lock_guard<std::mutex> lk(G().m);
        state->exitCode = code;
        state->done = true;
        G().cv.notify_all();
    }
};

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC proc, LPVOID param) : m_pfnThreadProc(proc), m_pThreadParams(param) {}

CWinThread::~CWinThread()
{
    if (m_hThread)
        CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD createFlags, UINT, LPSECURITY_ATTRIBUTES)
{
    if (m_hThread)
        return FALSE;
    auto state = std::make_shared<ThreadObj>();
    state->suspendCount = (createFlags & CREATE_SUSPENDED) ? 1 : 0;
    state->threadId = g_nextThreadId.fetch_add(1);
    m_nThreadID = state->threadId;
    m_hThread = AddHandle(state);
    try {
        std::thread(&CWinThreadStarter::Entry, this, state, state->threadId).detach();
    } catch (...) {
        CloseHandle(m_hThread);
        m_hThread = nullptr;
        m_nThreadID = 0;
        return FALSE;
    }
    return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
BOOL CWinThread::SetThreadPriority(int priority) { return ::SetThreadPriority(m_hThread, priority); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::Run() { return ExitInstance(); }
int CWinThread::ExitInstance() { return 0; }

CWnd* CWinThread::GetMainWnd()
{
    if (m_pMainWnd)
        return m_pMainWnd;
    return g_mainWndResolver ? g_mainWndResolver() : nullptr;
}

namespace {
CWinThread* Begin(CWinThread* pThread, int priority, UINT stackSize, DWORD createFlags, LPSECURITY_ATTRIBUTES sa)
{
    if (!pThread->CreateThread(createFlags | CREATE_SUSPENDED, stackSize, sa)) {
        delete pThread;
        return nullptr;
    }
    pThread->SetThreadPriority(priority);
    if (!(createFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}
} // namespace

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES sa)
{
    if (!proc)
        return nullptr;
    return Begin(new CWinThread(proc, param), priority, stackSize, createFlags, sa);
}

CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES sa)
{
    if (!threadClass || !threadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)))
        return nullptr;
    CObject* obj = threadClass->CreateObject();
    if (!obj)
        return nullptr;
    return Begin(static_cast<CWinThread*>(obj), priority, stackSize, createFlags, sa);
}

CWinThread* AfxGetThread()
{
    if (t_threadObject)
        return t_threadObject;
    return vlm::IsUiThread() ? g_uiThreadObject : nullptr;
}

void vlm::SetUiThreadObject(CWinThread* app) { g_uiThreadObject = app; }

void AfxEndThread(UINT exitCode, BOOL deleteThread)
{
    throw EndThreadRequest{exitCode, deleteThread};
}

// ---- Class-library wrappers ------------------------------------------------

CSyncObject::~CSyncObject()
{
    if (m_hObject)
        CloseHandle(m_hObject);
}

BOOL CSyncObject::Lock(DWORD timeout)
{
    DWORD r = WaitForSingleObject(m_hObject, timeout);
    return r == WAIT_OBJECT_0 || r == WAIT_ABANDONED_0;
}

CMutex::CMutex(BOOL initiallyOwn, LPCTSTR name, LPSECURITY_ATTRIBUTES sa)
{
    m_hObject = ::CreateMutex(sa, initiallyOwn, name);
}

BOOL CMutex::Unlock() { return ::ReleaseMutex(m_hObject); }

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCTSTR name, LPSECURITY_ATTRIBUTES sa)
{
    m_hObject = ::CreateEvent(sa, manualReset, initiallyOwn, name);
}

BOOL CEvent::SetEvent() { return ::SetEvent(m_hObject); }
BOOL CEvent::ResetEvent() { return ::ResetEvent(m_hObject); }
BOOL CEvent::PulseEvent() { return ::PulseEvent(m_hObject); }

CSingleLock::CSingleLock(CSyncObject* object, BOOL initialLock) : m_pObject(object)
{
    if (initialLock)
        Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD timeout)
{
    if (!m_pObject || m_bAcquired)
        return m_bAcquired;
    m_bAcquired = m_pObject->Lock(timeout);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    if (m_pObject && m_bAcquired)
        m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}

// ---- Processes -----------------------------------------------------------------

extern char** environ;

namespace {

thread_local int t_lastProcessError = 0;

// Words of a command line: blanks separate them, double quotes group them
// (the quotes themselves are dropped).
std::vector<std::string> SplitCommandLine(const char* line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (const char* p = line ? line : ""; *p; ++p) {
        char c = *p;
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

bool IsExecutableFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string ProgramFile(const std::string& name)
{
    std::string path = vlm::NormalizePath(name.c_str()).ToUtf8();
    if (IsExecutableFile(path))
        return path;
    if (path.size() > 4 && strcasecmp(path.c_str() + path.size() - 4, ".exe") == 0) {
        std::string bare = path.substr(0, path.size() - 4);
        if (IsExecutableFile(bare))
            return bare;
    }
    return path;
}

} // namespace

int vlm::LastProcessError() { return t_lastProcessError; }

BOOL CreateProcess(LPCTSTR applicationName, LPTSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES,
                   BOOL, DWORD, LPVOID environment, LPCTSTR currentDirectory, LPSTARTUPINFO,
                   LPPROCESS_INFORMATION info)
{
    t_lastProcessError = 0;
    std::vector<std::string> words = SplitCommandLine(commandLine);
    std::string program;
    if (applicationName && *applicationName)
        program = applicationName;
    else if (!words.empty())
        program = words.front();
    if (program.empty() || !info) {
        t_lastProcessError = EINVAL;
        return FALSE;
    }
    program = ProgramFile(program);
    if (words.empty())
        words.push_back(program);
    // Arguments and names reach the system in UTF-8.
    std::vector<std::string> args;
    for (const std::string& w : words)
        args.push_back(CString(w).ToUtf8());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    std::vector<char*> envp;
    if (environment) {
        for (const char* e = static_cast<const char*>(environment); *e; e += std::strlen(e) + 1)
            envStrings.push_back(e);
        for (std::string& e : envStrings)
            envp.push_back(e.data());
        envp.push_back(nullptr);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string dir;
    if (currentDirectory && *currentDirectory) {
        dir = vlm::NormalizePath(currentDirectory).ToUtf8();
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    }
    pid_t pid = 0;
    int err = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(),
                          environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        t_lastProcessError = err;
        return FALSE;
    }
    auto proc = std::make_shared<ProcessObj>();
    proc->pid = pid;
    // One waiter per child collects its status and signals the handle.
    std::thread([proc] {
        int status = 0;
        pid_t r;
        do {
            r = ::waitpid(proc->pid, &status, 0);
        } while (r < 0 && errno == EINTR);
        DWORD code = 0xFFFFFFFFu;
        if (r == proc->pid)
            code = WIFEXITED(status) ? DWORD(WEXITSTATUS(status)) : DWORD(128 + WTERMSIG(status));
        std::lock_guard<std::mutex> lk(G().m);
        proc->exitCode = code;
        proc->done = true;
        G().cv.notify_all();
    }).detach();
    info->hProcess = AddHandle(proc);
    info->hThread = AddHandle(proc);
    info->dwProcessId = DWORD(pid);
    info->dwThreadId = DWORD(pid);
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE h, DWORD* exitCode)
{
    std::lock_guard<std::mutex> lk(G().m);
    auto proc = FindAs<ProcessObj>(h, KObject::Process);
    if (!proc || !exitCode)
        return FALSE;
    *exitCode = proc->exitCode;
    return TRUE;
}

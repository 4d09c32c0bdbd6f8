// Threads and locks: the link mutex (recursive, owner-tracked, a foreign
// release harmless, abandoned when its owner ends), events, timed waits,
// worker threads with their exit codes, and processes started and waited for.
#include "platform/core/threads.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <chrono>
#include <thread>

namespace {

using Ms = std::chrono::milliseconds;

// The steady clock is unaffected by changes to the wall clock. The cast truncates, so a result of
// 80 means at least 80 full milliseconds have passed.
long long ElapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now() - since).count();
}

// Runs fn on a plain worker thread and returns its result.
template <typename Fn>
auto OnOtherThread(Fn fn)
{
    // The result is made first and then assigned, so fn must return a value whose type can be
    // default-constructed. Capturing by reference works because join() ends the thread before this
    // frame is left, and it also orders the write of the result before the read.
    decltype(fn()) result{};
    std::thread t([&] { result = fn(); });
    t.join();
    return result;
}

TEST(Mutex, RecursiveForOwnerAndReleasedAsOftenAsTaken)
{
    // The mutex starts free. Two waits by this thread count as two holds, so the first release
    // leaves one hold and the second one frees it.
    HANDLE m = CreateMutex(nullptr, FALSE, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(WaitForSingleObject(m, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0); // re-entrant
    EXPECT_TRUE(ReleaseMutex(m));
    // Still held once: another thread cannot take it.
    EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(m, 30); }), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_FALSE(ReleaseMutex(m)); // one release too many: refused
    // The probing thread must release what it took. If it ended as owner, the mutex would be left
    // abandoned instead of free.
    DWORD other = OnOtherThread([&] {
        DWORD r = WaitForSingleObject(m, 0);
        ReleaseMutex(m);
        return r;
    });
    EXPECT_EQ(other, WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(m));
}

TEST(Mutex, ReleaseByThreadThatDoesNotHoldItChangesNothing)
{
    // Initial ownership counts as one hold, so exactly one release by this thread succeeds below
    // and the second is refused.
    HANDLE m = CreateMutex(nullptr, TRUE, nullptr); // owned by this thread
    BOOL foreign = OnOtherThread([&] { return ReleaseMutex(m); });
    EXPECT_FALSE(foreign);
    // This thread still owns it, once: others still wait, its release works.
    EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(m, 30); }), WAIT_TIMEOUT);
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_FALSE(ReleaseMutex(m));
    // A free mutex: a release by anybody is refused too.
    EXPECT_FALSE(OnOtherThread([&] { return ReleaseMutex(m); }));
    CloseHandle(m);
}

// Shared state for two threads that both call Bump. Broken exclusion shows in two ways: overlap
// becomes true, or value ends below the number of bumps. The destructor closes the mutex, so both
// threads must be done with the object before it goes out of scope.
struct SharedCounter {
    HANDLE mutex = CreateMutex(nullptr, FALSE, nullptr);
    int value = 0;          // not atomic: only the mutex protects it
    std::atomic<int> inside{0};
    std::atomic<bool> overlap{false};
    std::atomic<int> bumps{0}; // progress, read while the threads run
    ~SharedCounter() { CloseHandle(mutex); }

    void Bump()
    {
        WaitForSingleObject(mutex, INFINITE);
        WaitForSingleObject(mutex, INFINITE); // a nested exchange takes it again
        // fetch_add returns the count before the addition. Anything but 0 means the other thread
        // is between its waits and its releases at the same moment.
        if (inside.fetch_add(1) != 0)
            overlap = true;
        // Reading, yielding and then writing widens the window for a lost update. If both threads
        // read 10, both would write 11 and the final total would fall short.
        int v = value;
        std::this_thread::yield();
        value = v + 1;
        ++bumps;
        inside.fetch_sub(1);
        // Two waits need two releases. With one, this thread would keep a hold after leaving Bump
        // and the other thread would stay blocked.
        ReleaseMutex(mutex);
        ReleaseMutex(mutex);
    }
};

UINT BumpLoop(LPVOID p)
{
    auto* c = static_cast<SharedCounter*>(p);
    for (int i = 0; i < 2000; ++i)
        c->Bump();
    // The value becomes the thread's exit code. It differs from the 0 that the test puts in its
    // variable beforehand, so a code that was not filled in is noticed.
    return 7;
}

TEST(Mutex, WorkerAndUiThreadExcludeEachOther)
{
    SharedCounter c;
    // Starting suspended leaves time to clear m_bAutoDelete and copy the handle. A running
    // auto-delete thread could finish and free its object before either was done.
    CWinThread* worker = AfxBeginThread(BumpLoop, &c, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(worker, nullptr);
    worker->m_bAutoDelete = FALSE;
    HANDLE h = worker->m_hThread;
    worker->ResumeThread();
    for (int i = 0; i < 2000; ++i)
        c.Bump();
    // The worker ends after its bumps, however slowly a busy machine runs
    // it; only a worker that stops bumping fails.
    constexpr DWORD kStallMs = 10000;
    // No count equals -1, so the first timeout passes whatever the progress. After that, two
    // timeouts in a row with the same count, say 2600 and 2600, fail the test, while 2600 and then
    // 2900 goes on waiting.
    int seen = -1;
    DWORD waited;
    while ((waited = WaitForSingleObject(h, kStallMs)) == WAIT_TIMEOUT) {
        const int now = c.bumps.load();
        ASSERT_NE(now, seen) << "no bump for " << kStallMs << " ms, " << now << " of 4000 done";
        seen = now;
    }
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    // The plain int can be read without the mutex here because the wait has seen the worker end.
    // Two threads with 2000 bumps each must give exactly 4000.
    EXPECT_EQ(c.value, 4000);
    EXPECT_FALSE(c.overlap);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(h, &code));
    EXPECT_EQ(code, 7u);
    // With auto-delete off the test owns the object, and it may go only after the thread has ended
    // and its exit code has been read through the handle.
    delete worker;
}

TEST(Mutex, OwnerThatEndsWithoutReleaseLeavesItAbandonedNotLocked)
{
    HANDLE m = CreateMutex(nullptr, FALSE, nullptr);
    // Two waits and one release leave a hold count of one when the thread ends. The join makes
    // sure the owner is gone before the next wait, so that wait meets an abandoned mutex and not a
    // busy one.
    std::thread([&] {
        WaitForSingleObject(m, INFINITE);
        WaitForSingleObject(m, INFINITE);
        ReleaseMutex(m); // one hold left behind
    }).join();
    // WAIT_ABANDONED is a successful wait that also reports how the last owner ended. It grants
    // ownership, so a release has to follow. The leftover hold of the dead thread is not
    // inherited, which is why the second release below is refused.
    EXPECT_EQ(WaitForSingleObject(m, 1000), WAIT_ABANDONED);
    // Now owned by this thread, once.
    EXPECT_TRUE(ReleaseMutex(m));
    EXPECT_FALSE(ReleaseMutex(m));
    // The abandoned state is reported once. After a regular release the next wait gives the
    // ordinary result again.
    EXPECT_EQ(WaitForSingleObject(m, 0), WAIT_OBJECT_0);
    ReleaseMutex(m);
    CloseHandle(m);
}

TEST(Mutex, ClassWrappersLockAndUnlockForAScope)
{
    CMutex mutex;
    {
        // TRUE takes the lock in the constructor, and the destructor at the end of the inner block
        // gives it back. The block's braces are therefore part of the test.
        CSingleLock lock(&mutex, TRUE);
        EXPECT_TRUE(lock.IsLocked());
        // The probe has to come from another thread, because the mutex is recursive and a wait by
        // its owner would succeed at once.
        EXPECT_EQ(OnOtherThread([&] { return WaitForSingleObject(mutex, 0); }), WAIT_TIMEOUT);
    }
    EXPECT_EQ(OnOtherThread([&] {
                  DWORD r = WaitForSingleObject(mutex, 0);
                  ReleaseMutex(mutex);
                  return r;
              }),
              WAIT_OBJECT_0);
}

TEST(Handles, BadOrClosedHandlesAreRefused)
{
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(0x12345), 0), WAIT_FAILED);
    // The event is created signalled, so a wait on it would succeed while it is open. The
    // WAIT_FAILED after closing can then come from nothing but the closed handle.
    HANDLE e = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    EXPECT_FALSE(ReleaseMutex(e)); // not a mutex
    EXPECT_TRUE(CloseHandle(e));
    EXPECT_FALSE(CloseHandle(e));
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_FAILED);
    EXPECT_FALSE(SetEvent(e));
    HANDLE e2 = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    EXPECT_NE(e2, e); // handles are never reused
    CloseHandle(e2);
}

TEST(Event, AutoResetReleasesOneWaiterPerSet)
{
    // Auto-reset and not signalled at first. A SetEvent lets one waiter through and that waiter's
    // wait resets the event.
    HANDLE e = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    std::atomic<int> released{0};
    auto waiter = [&] {
        if (WaitForSingleObject(e, 5000) == WAIT_OBJECT_0)
            ++released;
    };
    std::thread a(waiter), b(waiter);
    // It does not matter whether a thread is waiting yet. An auto-reset event stays signalled
    // until one wait takes it, so a late starter still gets through.
    SetEvent(e);
    auto t0 = std::chrono::steady_clock::now();
    while (released.load() == 0 && ElapsedMs(t0) < 5000)
        std::this_thread::sleep_for(Ms(1));
    // The pause gives the second thread time to slip through if one SetEvent released both.
    // Checking at once could miss that.
    std::this_thread::sleep_for(Ms(100));
    EXPECT_EQ(released.load(), 1); // the other one still waits
    SetEvent(e);
    a.join();
    b.join();
    EXPECT_EQ(released.load(), 2);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT); // reset by the last waiter
    CloseHandle(e);
}

TEST(Event, ManualResetStaysSignalledUntilReset)
{
    HANDLE e = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::atomic<int> released{0};
    auto waiter = [&] {
        if (WaitForSingleObject(e, 2000) == WAIT_OBJECT_0)
            ++released;
    };
    std::thread a(waiter), b(waiter);
    // The pause lets both threads reach their wait, so that one SetEvent has to release two
    // waiters. A thread that starts later passes too, since the event stays signalled.
    std::this_thread::sleep_for(Ms(50));
    SetEvent(e);
    a.join();
    b.join();
    EXPECT_EQ(released.load(), 2);
    // A successful wait does not consume the signal of a manual-reset event. It takes ResetEvent
    // to make the next wait time out.
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
    ResetEvent(e);
    EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    CloseHandle(e);
}

TEST(Event, InitiallySignalledAutoResetServesTheFirstWaitOnly)
{
    // The ladder editor's state-table lock: created signalled, each writer waits, then sets.
    CEvent ev(TRUE, FALSE);
    // A timeout of 0 tests the state without blocking. The first Lock consumes the initial signal,
    // so the second fails until SetEvent is called.
    EXPECT_TRUE(ev.Lock(0));
    EXPECT_FALSE(ev.Lock(0));
    ev.SetEvent();
    EXPECT_TRUE(ev.Lock(0));
}

TEST(Event, PulseReleasesOnlyCurrentWaitersAndLeavesItReset)
{
    // Both kinds of event must act alike here: after a pulse neither stays signalled.
    for (BOOL manual : {TRUE, FALSE}) {
        HANDLE e = CreateEvent(nullptr, manual, FALSE, nullptr);
        PulseEvent(e); // nobody waits: nothing happens
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
        std::atomic<bool> released{false};
        std::thread a([&] { released = WaitForSingleObject(e, 5000) == WAIT_OBJECT_0; });
        // Pulse until the waiter has been let through (it may start waiting late).
        auto t0 = std::chrono::steady_clock::now();
        // A pulse is not remembered, so one sent before the thread has begun to wait is lost.
        // Repeating it every 5 ms covers a slow start, and the limit of 5000 ms matches the
        // waiter's own timeout.
        while (!released && ElapsedMs(t0) < 5000) {
            PulseEvent(e);
            std::this_thread::sleep_for(Ms(5));
        }
        a.join();
        EXPECT_TRUE(released);
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
        CloseHandle(e);
    }
}

TEST(Event, TimedWaitEndsAfterItsTime)
{
    HANDLE e = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(e, 80), WAIT_TIMEOUT);
    long long took = ElapsedMs(t0);
    // The lower bound is strict, as a wait must not end early. The upper one is loose so that a
    // busy machine does not fail the test.
    EXPECT_GE(took, 80);
    EXPECT_LT(took, 2000);
    HANDLE two[2] = {e, CreateEvent(nullptr, TRUE, TRUE, nullptr)};
    // Waiting for any one object returns WAIT_OBJECT_0 plus the index of the signalled handle.
    // Here e at index 0 is not signalled and the new event at index 1 is, which gives 1.
    EXPECT_EQ(WaitForMultipleObjects(2, two, FALSE, 0), WAIT_OBJECT_0 + 1);
    // Waiting for all needs both events at once, so the single signalled one is not enough until e
    // is set too.
    EXPECT_EQ(WaitForMultipleObjects(2, two, TRUE, 20), WAIT_TIMEOUT);
    SetEvent(e);
    EXPECT_EQ(WaitForMultipleObjects(2, two, TRUE, 0), WAIT_OBJECT_0);
    CloseHandle(two[0]);
    CloseHandle(two[1]);
}

// A one-shot worker of the kind the editors start for a monitoring poll.
class CPollThread : public CWinThread {
    DECLARE_DYNCREATE(CPollThread)
public:
    // This class is started without being suspended, so auto-delete has to be turned off in the
    // constructor. Doing it after the start could come too late for a short worker.
    CPollThread() { m_bAutoDelete = FALSE; }
    static HANDLE s_go;
    static std::atomic<int> s_polls;
    BOOL InitInstance() override
    {
        // Holding the worker here until the test sets the event is what makes the STILL_ACTIVE
        // check dependable. The timeout keeps the thread from hanging if the event is not set.
        WaitForSingleObject(s_go, 5000);
        // The poll counts only if AfxGetThread, called on the new thread, gives back this very
        // object. The test's expected count of 1 therefore checks that link as well.
        if (AfxGetThread() == this)
            ++s_polls;
        return TRUE;
    }
    // Returning at once replaces the message loop, and the 0 becomes the exit code the test
    // expects.
    int Run() override { return 0; }
};
IMPLEMENT_DYNCREATE(CPollThread, CWinThread)
HANDLE CPollThread::s_go = nullptr;
std::atomic<int> CPollThread::s_polls{0};

TEST(WinThread, ExitCodeIsStillActiveUntilTheWorkerEnds)
{
    // The event and the counter are static and must be set before the thread starts, as
    // InitInstance uses them straight away.
    CPollThread::s_go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    CPollThread::s_polls = 0;
    CWinThread* t = AfxBeginThread(RUNTIME_CLASS(CPollThread));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsKindOf(RUNTIME_CLASS(CPollThread)));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(t->m_hThread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(t->m_hThread, 30), WAIT_TIMEOUT);
    SetEvent(CPollThread::s_go);
    // The owner polls the exit code until the worker has ended, then deletes it.
    auto t0 = std::chrono::steady_clock::now();
    // The code is fetched before it is compared, so the loop runs at least once. The time limit
    // turns a stuck worker into a failed check instead of an endless loop.
    do {
        GetExitCodeThread(t->m_hThread, &code);
    } while (code == STILL_ACTIVE && ElapsedMs(t0) < 5000);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(CPollThread::s_polls.load(), 1);
    delete t;
    CloseHandle(CPollThread::s_go);
}

// The parameter carries a number, not an address: a pointer made from 42 gives exit code 42.
UINT ReturnParam(LPVOID p) { return UINT(reinterpret_cast<std::uintptr_t>(p)); }

TEST(WinThread, SuspendedThreadRunsOnResumeAndReportsItsResult)
{
    CWinThread* t = AfxBeginThread(ReturnParam, reinterpret_cast<LPVOID>(42), THREAD_PRIORITY_NORMAL, 0,
                                   CREATE_SUSPENDED);
    ASSERT_NE(t, nullptr);
    t->m_bAutoDelete = FALSE;
    EXPECT_EQ(WaitForSingleObject(*t, 50), WAIT_TIMEOUT); // not started
    // ResumeThread returns the suspend count before the call. It is 1 for a thread created
    // suspended, and the thread then runs.
    EXPECT_EQ(t->ResumeThread(), 1u);
    EXPECT_EQ(WaitForSingleObject(*t, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(*t, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_NE(t->m_nThreadID, GetCurrentThreadId());
    delete t;
}

UINT EndEarly(LPVOID)
{
    // AfxEndThread does not return, so the function needs no return statement. The 5 is the
    // thread's exit code.
    AfxEndThread(5);
}

TEST(WinThread, AutoDeleteThreadAndEndThread)
{
    // An auto-deleting thread frees itself; its handle is then gone, and
    // asking for it fails instead of reading freed memory.
    CWinThread* t = AfxBeginThread(EndEarly, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(t, nullptr);
    // The handle value is copied while the thread is still suspended. After ResumeThread the
    // object may be freed at any moment, so t must not be used again.
    HANDLE h = t->m_hThread;
    t->ResumeThread();
    DWORD code = STILL_ACTIVE;
    auto t0 = std::chrono::steady_clock::now();
    while (GetExitCodeThread(h, &code) && code == STILL_ACTIVE && ElapsedMs(t0) < 5000)
        Sleep(1);
    EXPECT_FALSE(GetExitCodeThread(h, &code));
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
}

TEST(WinThread, UiThreadIsTheMainThread)
{
    EXPECT_TRUE(vlm::IsUiThread());
    CWinThread app;
    vlm::SetUiThreadObject(&app);
    EXPECT_EQ(AfxGetThread(), &app);
    // The registered object belongs to the main thread. A plain std::thread has no CWinThread of
    // its own and gets a null pointer.
    EXPECT_EQ(OnOtherThread([] { return AfxGetThread(); }), nullptr);
    // The registered object is a local variable, so it is taken out again before it is destroyed
    // and later tests do not meet a stale pointer.
    vlm::SetUiThreadObject(nullptr);
    EXPECT_FALSE(OnOtherThread([] { return vlm::IsUiThread(); }));
    DWORD other = OnOtherThread([] { return GetCurrentThreadId(); });
    EXPECT_NE(other, GetCurrentThreadId());
    EXPECT_NE(other, 0u);
}

} // namespace

// ---- Processes: the launcher starts an editor and waits for it ----------------

namespace {

// Writes a shell script into the scratch directory and returns its path. The execute bits set by
// chmod are needed before the file can be started as a program.
std::string Script(const std::string& name, const std::string& body)
{
    std::string path = testenv::ScratchDir() + "/" + name;
    testenv::WriteFile(path, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
    return path;
}

TEST(Process, StartWaitAndExitCode)
{
    std::string out = testenv::ScratchDir() + "/proc-out";
    // The script records its directory, two arguments and one variable. The first redirection
    // truncates the file and the second appends, so an earlier run leaves nothing behind. The
    // short sleep keeps the process alive for the STILL_ACTIVE checks.
    std::string tool = Script("VLMTOOL", "pwd > '" + out + "'; echo \"$1|$2|$VLM_PROBE\" >> '" + out +
                                             "'; sleep 0.2; exit 3");
    // Built as the original does: a backslash before the name, ".exe" after it.
    std::string app = testenv::ScratchDir() + "\\VLMTOOL.exe";
    // The first word stands for the program's name, so the script sees "two words" as $1 and last
    // as $2. The quotes group the words and are not passed on.
    std::string cmd = "VLMTOOL \"two words\" last";
    // An environment block is a run of NUL-terminated strings closed by an empty one. The written
    // \0 ends the PATH entry and the literal's own NUL closes the block. PATH is there so the
    // shell can find sleep.
    const char env[] = "VLM_PROBE=seen\0PATH=/usr/bin:/bin\0";
    STARTUPINFO si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcess(app.c_str(), cmd.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
                              const_cast<char*>(env), "/", &si, &pi))
        << vlm::LastProcessError();
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 3u);
    // CreateProcess hands out two handles, one for the process and one for its main thread, and
    // the caller closes both.
    EXPECT_TRUE(CloseHandle(pi.hProcess));
    EXPECT_TRUE(CloseHandle(pi.hThread));
    // The first line is the "/" passed as the working directory. The second joins both arguments
    // and the variable from the environment block.
    EXPECT_EQ(testenv::ReadFile(out), "/\ntwo words|last|seen\n");
}

TEST(Process, MissingProgramFails)
{
    PROCESS_INFORMATION pi{};
    std::string app = testenv::ScratchDir() + "/NoSuchEditor.exe";
    EXPECT_FALSE(CreateProcess(app.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    // The error is an errno value, so a missing file shows as ENOENT.
    EXPECT_EQ(vlm::LastProcessError(), ENOENT);
    EXPECT_EQ(pi.hProcess, nullptr);
}

TEST(Process, SignalEndsItWithCodeAbove128)
{
    // $$ is the shell's own process id, so the script ends itself by SIGTERM and does not reach a
    // normal exit.
    std::string tool = Script("selfkill", "kill -TERM $$");
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcess(tool.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    // Death by a signal is reported in the shell's manner as 128 plus the signal number. SIGTERM
    // is 15, which gives 143.
    EXPECT_EQ(code, 128u + 15u);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

} // namespace

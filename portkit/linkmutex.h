// CLinkMutex: the lock of the relay link.
//
// Recursive and owner-tracked: the thread that holds it may take it again
// (nested exchanges from a dialog or a timer tick on the same thread), and each
// Lock is matched by one Unlock. An Unlock by a thread that does not hold the
// lock changes nothing and returns false, so a stray release on an error path
// can never hand the link to two threads at once.
//
// Header-only and built on the standard library alone, so the link library
// (which must not depend on the rest of the platform layer) and the programs
// share this one implementation.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class CLinkMutex {
public:
    CLinkMutex() = default;
    CLinkMutex(const CLinkMutex&) = delete;
    CLinkMutex& operator=(const CLinkMutex&) = delete;

    // Waits without limit. Whoever holds the link bounds every read it makes by
    // a time-out, so a wait here always ends.
    void Lock()
    {
        const std::thread::id self = std::this_thread::get_id();
        std::unique_lock<std::mutex> g(m_guard);
        if (m_count > 0 && m_owner == self) {
            ++m_count;
            return;
        }
        m_free.wait(g, [this] { return m_count == 0; });
        m_owner = self;
        m_count = 1;
    }

    // Waits at most `ms` milliseconds; true when the lock was taken.
    bool TryLockFor(unsigned ms)
    {
        const std::thread::id self = std::this_thread::get_id();
        std::unique_lock<std::mutex> g(m_guard);
        if (m_count > 0 && m_owner == self) {
            ++m_count;
            return true;
        }
        if (!m_free.wait_for(g, std::chrono::milliseconds(ms), [this] { return m_count == 0; }))
            return false;
        m_owner = self;
        m_count = 1;
        return true;
    }

    // Releases one level of the calling thread's hold; false (and no change)
    // when the calling thread does not hold the lock.
    bool Unlock()
    {
        std::unique_lock<std::mutex> g(m_guard);
        if (m_count == 0 || m_owner != std::this_thread::get_id())
            return false;
        if (--m_count == 0) {
            m_owner = std::thread::id();
            g.unlock();
            m_free.notify_one();
        }
        return true;
    }

    bool IsHeldByCurrentThread() const
    {
        std::lock_guard<std::mutex> g(m_guard);
        return m_count > 0 && m_owner == std::this_thread::get_id();
    }

    int HoldCount() const
    {
        std::lock_guard<std::mutex> g(m_guard);
        return m_count;
    }

private:
    mutable std::mutex m_guard;
    std::condition_variable m_free;
    std::thread::id m_owner;
    int m_count = 0;
};

// Holds the link lock for a scope; released exactly once on every way out.
class CLinkLock {
public:
    explicit CLinkLock(CLinkMutex& m) : m_m(m) { m_m.Lock(); }
    ~CLinkLock() { m_m.Unlock(); }
    CLinkLock(const CLinkLock&) = delete;
    CLinkLock& operator=(const CLinkLock&) = delete;

private:
    CLinkMutex& m_m;
};

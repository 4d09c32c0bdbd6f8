// A named pipe for the tests of code that must never wait on one. The call
// under test runs on the test's thread while a watcher waits for it to come
// back; should it hang on the pipe after all (opened, or read, in a way that
// waits for a writer), the watcher gives up after a long while and opens and
// closes the pipe's other end, which lets the call go on: the regression
// then fails its test instead of hanging the run.
#pragma once
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fifoguard {

// How long a call may take before the watcher takes it for hung: far beyond
// what any of the calls under test needs on a busy machine.
constexpr std::chrono::seconds kHungAfter{30};
// How often the rescue tries the other end while nobody has the pipe open.
constexpr std::chrono::milliseconds kRescueRetry{20};

// Makes the pipe (mode 0600); false with the test failed when it cannot.
inline bool MakeFifo(const std::string& path)
{
    ::unlink(path.c_str());
    if (::mkfifo(path.c_str(), 0600) != 0) {
        ADD_FAILURE() << "mkfifo " << path << ": " << std::strerror(errno);
        return false;
    }
    return true;
}

// Runs `call` with the watcher over `fifo`; true when it came back by itself.
inline bool ReturnsWithoutWaiting(const std::string& fifo, const std::function<void()>& call)
{
    std::mutex m;
    std::condition_variable cv;
    bool done = false, rescued = false;
    std::thread watcher([&] {
        std::unique_lock<std::mutex> lock(m);
        if (cv.wait_for(lock, kHungAfter, [&] { return done; }))
            return;
        rescued = true;
        // The call waits for a writer: give it one until it has gone on.
        while (!done) {
            lock.unlock();
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            lock.lock();
            cv.wait_for(lock, kRescueRetry, [&] { return done; });
        }
    });
    call();
    {
        std::lock_guard<std::mutex> lock(m);
        done = true;
    }
    cv.notify_all();
    watcher.join();
    return !rescued;
}

} // namespace fifoguard

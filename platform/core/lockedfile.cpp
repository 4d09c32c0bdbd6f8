/*
 * Makes uniquely named files that stay locked while in use, and recognises and takes over those
 * whose owner has gone. CreateLockedFile generates names and leaves the making and locking to
 * OpenNewLocked. A clean-up would match folder entries with IsLockedFileName, then claim one with
 * TakeLeftFile; the lock tells a file in use from a left one.
 */
#include "platform/core/lockedfile.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlm {

namespace {
constexpr std::size_t kNameDigits = 6;
// Keeps 24 bits, exactly kNameDigits hexadecimal digits; change the two together.
constexpr unsigned long long kNameDigitMask = 0xFFFFFFull;
constexpr int kNameAttempts = 100;
} // namespace

int CreateLockedFile(const std::string& prefix, const std::string& suffix, unsigned mode, std::string& path)
{
    // Gives threads that read the same clock value different seeds.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        unsigned long long seed = (unsigned long long)std::chrono::steady_clock::now().time_since_epoch().count();
        seed ^= (unsigned long long)getpid() << 32;
        seed += counter.fetch_add(1) * 0x9E3779B97F4A7C15ull;
        char digits[16];
        // The process id sits from bit 32 up, beyond the mask; the shift by 29 brings its low bits
        // down to bit 3 and above.
        std::snprintf(digits, sizeof digits, "%0*llx", int(kNameDigits), (seed ^ (seed >> 29)) & kNameDigitMask);
        path = prefix + digits + suffix;
        const int fd = OpenNewLocked(path, mode);
        // Only a name already taken is worth another try; other errors go to the caller with errno
        // intact.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

int OpenNewLocked(const std::string& path, unsigned mode)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // O_CLOEXEC matters for the lock too: a program started meanwhile would inherit the
        // descriptor and keep the lock alive.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
        if (fd < 0)
            return -1;
        // A file system without locks still takes the file, unlocked.
        (void)::flock(fd, LOCK_EX | LOCK_NB);
        // Between its making and its lock, another program's clean-up may
        // have taken it for a left one: then it is made again.
        struct stat st;
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

bool IsLockedFileName(const std::string& name, const std::string& prefix, const std::string& suffix,
                      std::string* digits)
{
    // The length is checked first, which keeps the comparisons and the digit loop within the name.
    if (name.size() != prefix.size() + kNameDigits + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(prefix.size() + kNameDigits, suffix.size(), suffix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < prefix.size() + kNameDigits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])) || std::isupper(static_cast<unsigned char>(name[i])))
            return false;
    if (digits)
        *digits = name.substr(prefix.size(), kNameDigits);
    return true;
}

int TakeLeftFile(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting on a pipe of that name.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st, now;
    // The name is looked up again after locking: if it was removed or replaced since the open, the
    // descriptor holds another file than the path names.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &now) == 0 && now.st_ino == st.st_ino &&
        now.st_dev == st.st_dev)
        return fd;
    ::close(fd);
    return -1;
}

} // namespace vlm

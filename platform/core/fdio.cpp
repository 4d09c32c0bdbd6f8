/*
 * Loops over write and pread, resuming after partial transfers and EINTR; err is set only on
 * failure.
 */
#include "platform/core/fdio.h"

#include "platform/core/file.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace vlm {

bool WriteAll(int fd, const char* p, std::size_t n, int& err)
{
    // Runs once per call, even when n is 0.
    SaveStep();
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        // No errno comes with a zero return, and retrying could loop forever.
        if (w == 0) {
            err = ENOSPC;
            return false;
        }
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

bool ReadWhole(int fd, std::string& content, int& err)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        err = errno;
        return false;
    }
    // Fixes the amount to read: bytes appended after the fstat are left out.
    content.resize(std::size_t(st.st_size));
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t r = ::pread(fd, &content[done], content.size() - done, off_t(done));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            err = errno;
            return false;
        }
        if (r == 0)
            break; // the file became shorter meanwhile
        done += std::size_t(r);
    }
    // With 100 bytes expected and 60 read, this drops the 40 unfilled ones.
    content.resize(done);
    return true;
}

} // namespace vlm

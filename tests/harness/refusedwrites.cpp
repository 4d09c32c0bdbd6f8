/*
 * Makes writes fail for real in two ways: by lowering one thread's user and groups for a scope,
 * and by mounting a size-limited tmpfs in a forked helper. The first saves the supplementary
 * groups, switches, and undoes the switch in reverse order on destruction. The second keeps the
 * helper alive to hold the mount, with one pipe to report readiness and another whose closing
 * tells it to exit. The folder functions set the modes and owners that decide what the lowered
 * user can reach.
 */
#include "tests/harness/refusedwrites.h"
#include "tests/harness/testenv.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testenv {

namespace {
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// The raw calls change the calling thread only (the C library's wrappers
// change every thread of the process).
bool SetThreadIds(uid_t euid, gid_t egid, const gid_t* groups, int groupCount, bool groupsFirst)
{
    auto groupsCall = [&] { return syscall(SYS_setgroups, std::size_t(groupCount), groups) == 0; };
    // Only the effective ids change; -1 leaves the real and saved ones alone, so a thread that had
    // those at 0 may take 0 back later.
    auto gidCall = [&] { return syscall(SYS_setresgid, gid_t(-1), egid, gid_t(-1)) == 0; };
    auto uidCall = [&] { return syscall(SYS_setresuid, uid_t(-1), euid, uid_t(-1)) == 0; };
    // Groups change only while the thread is still (or again) root.
    return groupsFirst ? groupsCall() && gidCall() && uidCall() : uidCall() && gidCall() && groupsCall();
}

bool WriteProcFile(const char* path, const char* text)
{
    int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const std::size_t n = std::strlen(text);
    // The kernel takes an id map in a single write, so a short count is a failure and is not
    // continued.
    bool ok = ::write(fd, text, n) == ssize_t(n);
    ::close(fd);
    return ok;
}
} // namespace

AsUnprivilegedUser::AsUnprivilegedUser()
{
    if (::geteuid() != 0) {
        m_active = true;
        return;
    }
    // Read before the switch, which empties the list, so that the destructor can put the groups
    // back.
    m_groupCount = ::getgroups(int(sizeof m_groups / sizeof m_groups[0]), m_groups);
    if (m_groupCount < 0)
        m_groupCount = 0;
    m_switched = SetThreadIds(kNobody, kNoGroup, nullptr, 0, true);
    m_active = m_switched;
}

AsUnprivilegedUser::~AsUnprivilegedUser()
{
    if (!m_switched)
        return;
    // The user goes first: group and groups can be changed again only once the effective user is
    // 0.
    SetThreadIds(0, 0, m_groups, m_groupCount, false);
    // A change of user leaves the process undumpable; it is itself again.
    ::prctl(PR_SET_DUMPABLE, 1);
}

std::string ReachableFolder(const std::string& name, unsigned mode)
{
    ::chmod(ScratchDir().c_str(), 0711);
    const std::string dir = ScratchSubdir(name);
    ::chmod(dir.c_str(), mode);
    return dir;
}

std::string UnprivilegedFolder(const std::string& base, const std::string& relative)
{
    std::string path = base;
    std::size_t from = 0;
    // For "a/b" the first pass makes base/a and moves from to 2, the second makes base/a/b and
    // moves it to 4, past the end. An empty relative gives base back untouched.
    while (from < relative.size()) {
        const std::size_t slash = relative.find('/', from);
        const std::size_t end = slash == std::string::npos ? relative.size() : slash;
        path += "/" + relative.substr(from, end - from);
        from = end + 1;
        // A folder that exists already still gets the owner and mode. The chmod is needed after
        // mkdir because the umask may have cut the mode.
        if ((::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) || ::chown(path.c_str(), kNobody, kNoGroup) != 0 ||
            ::chmod(path.c_str(), 0700) != 0)
            return std::string();
    }
    return path;
}

SmallDisk::SmallDisk(unsigned kib, bool unprivilegedToo)
{
    static std::atomic<int> counter{0};
    const std::string mountPoint = ScratchSubdir("smalldisk" + std::to_string(counter++));
    char options[64];
    std::snprintf(options, sizeof options, "size=%uk,mode=0777", kib);
    const bool root = ::geteuid() == 0;
    // For user 1000 this is "0 1000 1": id 0 inside the new namespace is 1000 outside. Both maps
    // are built before the fork, as the child must not allocate memory.
    const std::string uidMap = "0 " + std::to_string(::geteuid()) + " 1\n";
    const std::string gidMap = "0 " + std::to_string(::getegid()) + " 1\n";
    int ready[2], stop[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    if (::pipe2(stop, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    pid_t pid = ::fork();
    if (pid == 0) {
        // Only system calls from here: the test process may have threads.
        ::close(ready[0]);
        ::close(stop[1]);
        // In a new user namespace, setgroups has to be denied before an unprivileged process may
        // write gid_map.
        bool ok = root ? ::unshare(CLONE_NEWNS) == 0
                       : ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
                             WriteProcFile("/proc/self/setgroups", "deny") &&
                             WriteProcFile("/proc/self/uid_map", uidMap.c_str()) &&
                             WriteProcFile("/proc/self/gid_map", gidMap.c_str());
        // Nothing mounted here may reach the test's own namespace.
        ok = ok && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
             ::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options) == 0;
        // Another user reaches a process's root only when the process is
        // that user's and may be traced by it.
        if (ok && root && unprivilegedToo)
            ok = syscall(SYS_setgroups, std::size_t(0), nullptr) == 0 &&
                 syscall(SYS_setresgid, kNoGroup, kNoGroup, kNoGroup) == 0 &&
                 syscall(SYS_setresuid, kNobody, kNobody, kNobody) == 0 && ::prctl(PR_SET_DUMPABLE, 1) == 0;
        // Sent after the mount and any change of user, so the path is usable as soon as the
        // constructor returns.
        const char answer = ok ? 1 : 0;
        (void)!::write(ready[1], &answer, 1);
        char c;
        // Blocks until no write end of the pipe is open; meanwhile this process keeps the
        // namespace, and with it the mount, in being.
        while (::read(stop[0], &c, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(stop[0]);
    char answer = 0;
    // If the helper dies early, read returns 0 rather than blocking, since this side's write end
    // is already closed; the path then stays empty.
    bool ok = pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 1;
    ::close(ready[0]);
    m_helper = pid;
    m_stop = stop[1];
    if (ok)
        m_path = "/proc/" + std::to_string(pid) + "/root" + mountPoint;
}

SmallDisk::~SmallDisk()
{
    // Closing comes before waiting, because the helper exits only when its read ends.
    if (m_stop >= 0)
        ::close(m_stop);
    if (m_helper > 0) {
        int status = 0;
        while (::waitpid(m_helper, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

std::size_t SmallDisk::Fill()
{
    if (m_path.empty())
        return 0;
    // Appending lets a second call add to the filler; it returns just the bytes added then.
    int fd = ::open((m_path + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return 0;
    char block[4096] = {};
    std::size_t total = 0;
    for (;;) {
        ssize_t n = ::write(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        total += std::size_t(n);
    }
    // The last pages a file system keeps back go to a byte at a time.
    for (;;) {
        ssize_t n = ::write(fd, block, 1);
        if (n <= 0)
            break;
        total += std::size_t(n);
    }
    ::close(fd);
    return total;
}

} // namespace testenv

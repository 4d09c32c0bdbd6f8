/*
 * Locates the folders the program uses, tidies path texts, and reads and writes small files
 * private to the user. Folder lookups try an environment variable first where one applies and then
 * a fallback. RuntimeFile builds on RuntimeDir, which accepts a folder only after IsPrivateDir has
 * checked it. The program directory can be overridden, under a mutex; the other lookups are worked
 * out anew on each call.
 */
#include "platform/core/paths.h"
#include "platform/core/file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex& ProgramDirLock()
{
    static std::mutex* m = new std::mutex;
    return *m;
}
std::optional<CString>& ProgramDirOverride()
{
    static auto* o = new std::optional<CString>;
    return *o;
}

bool IsDir(const char* osPath)
{
    // stat follows links, so a link to a folder counts; null and empty paths do not.
    struct stat st;
    return osPath && *osPath && ::stat(osPath, &st) == 0 && S_ISDIR(st.st_mode);
}

DWORD CopyOut(const std::string& value, DWORD size, LPTSTR buffer)
{
    // The two results differ by the terminator: for "/tmp/" a buffer of 5 returns 6 and is not
    // written, while a buffer of 6 returns the length 5.
    if (!buffer || size < value.size() + 1)
        return DWORD(value.size() + 1);
    std::memcpy(buffer, value.c_str(), value.size() + 1);
    return DWORD(value.size());
}

std::string HomeOsPath()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // Without HOME the account database is asked for the effective user's folder, and "/" is the
    // last resort.
    if (struct passwd* pw = getpwuid(geteuid()))
        if (pw->pw_dir)
            return pw->pw_dir;
    return "/";
}

} // namespace

namespace vlm {

CString TempDir()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = IsDir(tmp) ? std::string(tmp) : std::string("/tmp");
    // Strips all trailing slashes but a lone root, then puts one back: "/var/tmp//" becomes
    // "/var/tmp/".
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    if (dir != "/")
        dir += '/';
    return CString::FromUtf8(dir);
}

CString ModuleFileName()
{
    std::string buf(4096, '\0');
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0)
        return CString();
    // readlink adds no terminator; its result is the only measure of the length.
    buf.resize(std::size_t(n));
    return CString::FromUtf8(buf);
}

CString ProgramDir()
{
    {
        std::lock_guard<std::mutex> lk(ProgramDirLock());
        if (ProgramDirOverride())
            return *ProgramDirOverride();
    }
    CString exe = ModuleFileName();
    int slash = exe.ReverseFind('/');
    if (slash < 0)
        return CString(".");
    // For a program directly under the root, Left(0) would give an empty text instead of "/".
    return slash == 0 ? CString("/") : exe.Left(slash);
}

void SetProgramDir(const char* dir)
{
    std::lock_guard<std::mutex> lk(ProgramDirLock());
    // Normalised when stored, so ProgramDir can return it as it is.
    if (dir)
        ProgramDirOverride() = NormalizePath(dir);
    else
        ProgramDirOverride().reset();
}

CString NormalizePath(const char* path)
{
    // Separators are converted before runs are collapsed, so a mixed "/\" pair also ends up as one
    // '/'. A single trailing '/' stays.
    CString slashed = NormalizePathSeparators(CString(path));
    std::string out;
    out.reserve(std::size_t(slashed.GetLength()));
    for (char c : slashed.str()) {
        if (c == '/' && !out.empty() && out.back() == '/')
            continue; // '/' is never the trail byte of a double-byte character
        out += c;
    }
    return CString(std::move(out));
}

CString FileNameOf(const CString& path)
{
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash < 0 ? path : path.Mid(slash + 1);
}

CString FileExtensionOf(const CString& path)
{
    // Only the name is searched, so the dot in "a.b/c" does not count. A name such as ".profile"
    // gives "profile".
    const CString name = FileNameOf(path);
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString JoinPath(const char* dir, const char* name)
{
    // The extra '/' is harmless when dir already ends in one, as NormalizePath merges them. An
    // empty or null dir gives a path from the root.
    std::string joined = std::string(dir ? dir : "") + "/" + (name ? name : "");
    return NormalizePath(joined.c_str());
}

bool IsPrivateDir(const std::string& osPath, std::string* why)
{
    auto fail = [&](const std::string& reason) {
        if (why)
            *why = osPath + ": " + reason;
        return false;
    };
    // The folder is opened first and examined through its descriptor, so the checks all concern
    // one folder even if the name is changed meanwhile.
    int fd = ::open(osPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Saved before lstat, which may overwrite errno. That call serves only to word the reason.
        int err = errno;
        struct stat lst;
        if (::lstat(osPath.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode))
            return fail("is a symbolic link");
        return fail(err == ENOTDIR ? "is not a directory" : std::strerror(err));
    }
    struct stat st;
    int r = ::fstat(fd, &st);
    ::close(fd);
    if (r != 0)
        return fail(std::strerror(errno));
    if (!S_ISDIR(st.st_mode))
        return fail("is not a directory");
    if (st.st_uid != ::geteuid())
        return fail("belongs to another user");
    // Any group or other bit refuses the folder: 0700 & 077 is 0, but 0750 & 077 leaves 050.
    if (st.st_mode & 077)
        return fail("may be entered by other users (mode is not 0700)");
    return true;
}

bool RuntimeDir(CString& dir, std::string* why)
{
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    // No reason is asked for here, since a refusal just leads to the fallback folder. A relative
    // path is ignored.
    if (xdg && xdg[0] == '/' && IsPrivateDir(xdg, nullptr)) {
        std::string d = xdg;
        while (d.size() > 1 && d.back() == '/')
            d.pop_back();
        dir = CString::FromUtf8(d);
        return true;
    }
    std::string own = TempDir().ToUtf8() + "vlm-" + std::to_string(::geteuid());
    // An existing folder is normal after the first run; whether it is acceptable is left to
    // IsPrivateDir below.
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) {
        if (why)
            *why = own + ": " + std::strerror(errno);
        return false;
    }
    if (!IsPrivateDir(own, why))
        return false;
    dir = CString::FromUtf8(own);
    return true;
}

CString RuntimeFile(const char* name)
{
    CString dir;
    if (!RuntimeDir(dir))
        return CString();
    return JoinPath(dir, name);
}

bool ReadOwnFile(const CString& path, std::string& bytes, std::size_t maxBytes, std::string* why)
{
    const std::string os = NormalizePath(path).ToUtf8();
    auto fail = [&](const std::string& reason) {
        if (why)
            *why = os + ": " + reason;
        return false;
    };
    // O_NONBLOCK lets the open of a pipe return at once, so that the type check can refuse it.
    int fd = ::open(os.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return fail(errno == ELOOP ? "is a symbolic link" : std::strerror(errno));
    struct stat st;
    std::string data;
    bool ok = false;
    std::string reason;
    if (::fstat(fd, &st) != 0)
        reason = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        reason = "is not a regular file";
    else if (st.st_uid != ::geteuid())
        reason = "belongs to another user";
    else if (std::size_t(st.st_size) > maxBytes)
        reason = "is too large";
    else {
        // The size seen by fstat caps the read, so a file that grows meanwhile cannot pass
        // maxBytes.
        data.resize(std::size_t(st.st_size));
        std::size_t got = 0;
        while (got < data.size()) {
            ssize_t n = ::read(fd, &data[got], data.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        data.resize(got);
        ok = true;
    }
    ::close(fd);
    if (!ok)
        return fail(reason);
    // The caller's text is touched only here, after every check has passed.
    bytes = std::move(data);
    return true;
}

bool WriteOwnFile(const CString& path, const std::string& bytes, std::string* why)
{
    const std::string os = NormalizePath(path).ToUtf8();
    auto fail = [&](const std::string& reason) {
        if (why)
            *why = os + ": " + reason;
        return false;
    };
    // A fresh name in the same folder, so the final step is one rename.
    std::string temp;
    int fd = -1;
    // A taken name, perhaps left by an earlier process with the same id, moves on to the next
    // number; other errors end the search.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = os + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd < 0 && errno != EEXIST)
            return fail(std::strerror(errno));
    }
    if (fd < 0)
        return fail("no free name for a new file");
    std::size_t done = 0;
    int err = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing sets no errno; EIO stands in, and the loop cannot spin
            // forever.
            err = n < 0 ? errno : EIO;
            break;
        }
        done += std::size_t(n);
    }
    // Closing may report a delayed write error, so it must succeed before the rename; an earlier
    // error is kept.
    if (::close(fd) != 0 && !err)
        err = errno;
    // rename swaps the name in one step: a reader finds the old file or the complete new one.
    if (!err && ::rename(temp.c_str(), os.c_str()) != 0)
        err = errno;
    if (err) {
        ::unlink(temp.c_str());
        return fail(std::strerror(err));
    }
    return true;
}

std::string ConfigHomeOsPath()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute path is accepted; a relative one would depend on the current directory.
    if (xdg && xdg[0] == '/')
        return xdg;
    return HomeOsPath() + "/.config";
}

} // namespace vlm

DWORD GetTempPath(DWORD size, LPTSTR buffer) { return CopyOut(vlm::TempDir().str(), size, buffer); }

BOOL SetCurrentDirectory(LPCTSTR path)
{
    if (!path || !*path)
        return FALSE;
    // chdir needs the operating system's UTF-8 name, not the program's code page.
    return ::chdir(vlm::NormalizePath(path).ToUtf8().c_str()) == 0;
}

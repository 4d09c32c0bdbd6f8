#include "platform/core/file.h"

#include "platform/core/fdio.h"
#include "platform/core/inplacesave.h"
#include "platform/core/lockedfile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <linux/falloc.h>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

// ---------------------------------------------------------------------------
// Paths

namespace vlm {

CString NormalizePathSeparators(const CString& path)
{
    std::string s = path.str();
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        if (b >= 0x81 && b <= 0xFE && i + 1 < n) {
            const unsigned char t = static_cast<unsigned char>(s[i + 1]);
            if (t >= 0x30 && t <= 0x39 && i + 3 < n)
                i += 4; // four-byte character
            else
                i += 2; // double-byte character: its trail byte may be 0x5C
            continue;
        }
        if (b == '\\')
            s[i] = '/';
        ++i;
    }
    return CString(std::move(s));
}

std::string OsPath(const CString& path) { return NormalizePathSeparators(path).ToUtf8(); }

} // namespace vlm

namespace {
std::string DirOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

vlm::FileStamp StampOfStat(const struct stat& st)
{
    vlm::FileStamp s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = ULONGLONG(st.st_size);
    s.modifiedNs = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    return s;
}
} // namespace

namespace vlm {

FileStamp StampOf(const CString& path)
{
    const std::string osPath = OsPath(path);
    struct stat st;
    if (osPath.empty() || ::stat(osPath.c_str(), &st) != 0)
        return FileStamp();
    return StampOfStat(st);
}

WriteRefusal WhyWriteFailed(int osError, const CString& path)
{
    switch (osError) {
    case ENOSPC:
    case EDQUOT: return WriteRefusal::DiskFull;
    case kNoRoomForCopyError: return WriteRefusal::CopyDiskFull;
    case EROFS: return WriteRefusal::DiskReadOnly;
    case ENOENT:
    case ENOTDIR: return WriteRefusal::FolderMissing;
    case EACCES:
    case EPERM: {
        // The file is refused when it is there and may not be written (the
        // first thing a save needs); its folder when it may not be written.
        // Anything else refused (a folder that lets a file be written but
        // not replaced, a security module) is told in the system's words.
        const std::string osPath = OsPath(path);
        struct stat st;
        if (::stat(osPath.c_str(), &st) == 0 && faccessat(AT_FDCWD, osPath.c_str(), W_OK, AT_EACCESS) != 0)
            return WriteRefusal::FileReadOnly;
        if (faccessat(AT_FDCWD, DirOf(osPath).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
            return WriteRefusal::FolderReadOnly;
        return WriteRefusal::Other;
    }
    default: return WriteRefusal::Other;
    }
}

OpenRefusal WhyOpenFailed(int osError)
{
    switch (osError) {
    case ENOENT:
    case ENOTDIR: return OpenRefusal::Missing;
    case EISDIR: return OpenRefusal::Folder;
    case EACCES:
    case EPERM: return OpenRefusal::NotReadable;
    case kNotRegularFileError:
    case ENXIO: return OpenRefusal::NotRegularFile;
    default: return OpenRefusal::Other;
    }
}

} // namespace vlm

namespace {

std::string BaseOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The full path of a file as the program shows it: absolute, '/' separators.
CString FullPath(const CString& path)
{
    CString p = vlm::NormalizePathSeparators(path);
    if (!p.IsEmpty() && p.GetAt(0) == '/')
        return p;
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf))
        return p;
    CString dir = CString::FromUtf8(buf);
    if (dir.IsEmpty() || dir.GetAt(dir.GetLength() - 1) != '/')
        dir += '/';
    return dir + p;
}

// The cause for an errno from opening a path; a missing folder on the way is a
// bad path rather than a missing file.
int OpenErrorCause(int err, const std::string& osPath)
{
    if (err == ENOENT) {
        struct stat st;
        if (osPath.empty() || stat(DirOf(osPath).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return CFileException::badPath;
    }
    return CFileException::OsErrorToException(err);
}

// A safe save's temporary file: ".<name>.~" and six hexadecimal digits,
// beside its target.
constexpr const char* kTempMark = ".~";
constexpr std::size_t kTempNameMax = 200; // of the target's name kept in it
constexpr unsigned kNewFileMode = 0666;

std::string TempPrefix(const std::string& target)
{
    std::string base = BaseOf(target);
    if (base.size() > kTempNameMax)
        base.resize(kTempNameMax);
    return "." + base + kTempMark;
}

// Creates a fresh temporary file beside `target` (same folder, so that the
// final rename stays on one file system), open for reading too: where its
// rename is refused, its content is read back and written over the target.
// Mode 0666 less the umask, like any new file; the caller gives it the old
// target's mode when there is one. The save holds a lock on it while it
// lives, which tells it from one that a killed save left behind.
int CreateTempBeside(const std::string& target, std::string& tempPath)
{
    return vlm::CreateLockedFile(DirOf(target) + "/" + TempPrefix(target), std::string(), kNewFileMode, tempPath);
}

// Removes the temporary files of `target` that earlier saves left behind when
// they were killed: regular files of this user that no save holds locked
// (a running save, in this program or another, keeps its lock to the end).
void RemoveLeftTempFilesOf(const std::string& target)
{
    const std::string dir = DirOf(target);
    const std::string prefix = TempPrefix(target);
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return;
    while (struct dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (!vlm::IsLockedFileName(name, prefix, std::string()))
            continue;
        const std::string path = dir + "/" + name;
        const int fd = vlm::TakeLeftFile(path);
        if (fd < 0)
            continue;
        ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(d);
}

// The file a save of `osPath` goes to: the real file when the path is a link.
std::string SaveTargetOf(const std::string& osPath)
{
    struct stat lst;
    if (lstat(osPath.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        if (char* real = realpath(osPath.c_str(), nullptr)) {
            std::string target = real;
            std::free(real);
            return target;
        }
    }
    return osPath;
}

// What a complete save of `target` makes useless: the files that killed
// saves of it left beside it and in the folder of copies.
void AfterCompleteSave(const std::string& target)
{
    RemoveLeftTempFilesOf(target);
    vlm::ForgetInterruptedSaves(target);
}

std::atomic<vlm::SaveStepHook> g_saveStepHook{nullptr};

} // namespace

namespace vlm {

void RemoveLeftTempFiles(const CString& path)
{
    RemoveLeftTempFilesOf(SaveTargetOf(OsPath(path)));
}

void SetSaveStepHook(SaveStepHook hook)
{
    g_saveStepHook = hook;
}

void SaveStep()
{
    if (SaveStepHook hook = g_saveStepHook.load())
        hook();
}

} // namespace vlm

namespace {

// A save that cannot have a temporary file beside its target is kept here.
int CreateMemoryFile()
{
    return ::memfd_create("vlm-save", MFD_CLOEXEC);
}

// Whether a failure to make the temporary file means the folder may not be
// written (rather than a disk that is full or read-only).
bool FolderRefused(int err) { return err == EACCES || err == EPERM; }

// Opens a file for reading, refusing anything but a regular file (errno
// EISDIR for a folder, kNotRegularFileError for a pipe, device or socket).
// A pipe without a writer or a device would block the open, or the first
// read, for good; neither is ever opened in a blocking way: the type is
// looked at first, and again on what was opened, in case the name was given
// to something else in between.
int OpenRegularForReading(const std::string& osPath)
{
    auto refuse = [](int fd, int err) {
        if (fd >= 0)
            ::close(fd);
        errno = err;
        return -1;
    };
    auto refusalOf = [](const struct stat& st) { return S_ISDIR(st.st_mode) ? EISDIR : vlm::kNotRegularFileError; };
    struct stat st;
    if (::stat(osPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return refuse(-1, refusalOf(st));
    const int fd = ::open(osPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0)
        return refuse(fd, errno);
    if (!S_ISREG(st.st_mode))
        return refuse(fd, refusalOf(st));
    // Reads of a regular file never wait; the flag goes for what comes after.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

void FillError(CFileException* error, int cause, int err, const CString& name)
{
    if (!error)
        return;
    error->m_cause = cause;
    error->m_lOsError = err;
    error->m_strFileName = name;
}

} // namespace

// ---------------------------------------------------------------------------
// CFile

CFile::CFile() = default;

CFile::CFile(LPCTSTR path, UINT openFlags)
{
    CFileException error;
    if (!Open(path, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    if (!IsOpen())
        return;
    if (Deferred() && std::uncaught_exceptions() > m_nUncaughtAtOpen) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

BOOL CFile::Open(LPCTSTR path, UINT openFlags, CFileException* error)
{
    if (IsOpen())
        Abort();
    m_bFailed = false;
    m_nFailCause = 0;
    m_nFailErrno = 0;
    m_tempPath.clear();

    const CString given(path);
    m_strFileName = FullPath(given);
    const std::string osPath = vlm::OsPath(given);
    m_target = osPath;

    int access;
    switch (openFlags & 3) {
    case modeRead:
        access = O_RDONLY;
        break;
    case modeWrite:
        access = O_WRONLY;
        break;
    default:
        access = O_RDWR;
        break;
    }
    const bool create = (openFlags & modeCreate) != 0;
    const bool truncate = create && !(openFlags & modeNoTruncate);

    auto fail = [&](int err) -> BOOL {
        FillError(error, OpenErrorCause(err, osPath), err, m_strFileName);
        m_tempPath.clear();
        return FALSE;
    };

    if (osPath.empty())
        return fail(ENOENT);

    int fd = -1;
    bool safe = false;
    if (truncate) {
        // Write beside the real file when the target is a link to it.
        const std::string target = SaveTargetOf(osPath);
        struct stat st;
        bool exists = stat(target.c_str(), &st) == 0;
        if (!exists && errno != ENOENT)
            return fail(errno);
        if (exists && S_ISDIR(st.st_mode))
            return fail(EISDIR);
        if (exists && !S_ISREG(st.st_mode)) {
            // A device or pipe is written in place: there is nothing to replace.
            fd = ::open(osPath.c_str(), access | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd < 0)
                return fail(errno);
        } else {
            if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
                return fail(errno);
            fd = CreateTempBeside(target, m_tempPath);
            if (fd < 0 && exists && FolderRefused(errno)) {
                // The folder takes no new file, but the file may be written:
                // the save is kept in memory and goes over the file at Close.
                m_tempPath.clear();
                int targetFd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
                if (targetFd < 0)
                    return fail(errno);
                fd = CreateMemoryFile();
                if (fd < 0) {
                    int err = errno;
                    ::close(targetFd);
                    return fail(err);
                }
                m_hTarget = targetFd;
            }
            if (fd < 0)
                return fail(errno);
            if (exists && m_hTarget == hFileNull) {
                if (fchown(fd, st.st_uid, st.st_gid) != 0) {
                    // Only the owner or root may give a file away; the copy stays ours.
                }
                (void)fchmod(fd, st.st_mode & 07777);
            }
            m_target = target;
            safe = true;
        }
    } else if (access == O_RDONLY) {
        fd = OpenRegularForReading(osPath);
        if (fd < 0)
            return fail(errno);
    } else {
        fd = ::open(osPath.c_str(), access | (create ? O_CREAT : 0) | O_CLOEXEC, 0666);
        if (fd < 0)
            return fail(errno);
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            return fail(EISDIR);
        }
    }
    if (!safe)
        m_tempPath.clear();
    m_hFile = fd;
    m_nUncaughtAtOpen = std::uncaught_exceptions();
    return TRUE;
}

void CFile::ThrowError(int osError) const
{
    AfxThrowFileException(CFileException::OsErrorToException(osError), osError, m_strFileName);
}

void CFile::RecordWriteError(int osError)
{
    if (!m_bFailed) {
        m_bFailed = true;
        m_nFailErrno = osError;
        m_nFailCause = CFileException::OsErrorToException(osError);
    }
}

void CFile::MarkIncomplete()
{
    if (!m_bFailed) {
        m_bFailed = true;
        m_nFailErrno = 0;
        m_nFailCause = CFileException::generic;
    }
}

UINT CFile::Read(void* buf, UINT count)
{
    if (!IsOpen())
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    char* p = static_cast<char*>(buf);
    UINT done = 0;
    while (done < count) {
        ssize_t r = ::read(m_hFile, p + done, count - done);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            ThrowError(errno);
        }
        if (r == 0)
            break;
        done += UINT(r);
    }
    return done;
}

void CFile::Write(const void* buf, UINT count)
{
    if (!IsOpen())
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    int err = 0;
    if (!vlm::WriteAll(m_hFile, static_cast<const char*>(buf), count, err)) {
        RecordWriteError(err);
        ThrowError(err);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    if (!IsOpen())
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    off_t pos = lseek(m_hFile, off_t(offset), whence);
    if (pos < 0) {
        int err = errno;
        AfxThrowFileException(err == EINVAL ? int(CFileException::badSeek) : CFileException::OsErrorToException(err),
                              err, m_strFileName);
    }
    return ULONGLONG(pos);
}

ULONGLONG CFile::GetLength() const
{
    struct stat st;
    if (!IsOpen() || fstat(m_hFile, &st) != 0)
        ThrowError(IsOpen() ? errno : EBADF);
    return ULONGLONG(st.st_size);
}

ULONGLONG CFile::GetPosition() const
{
    off_t pos = IsOpen() ? lseek(m_hFile, 0, SEEK_CUR) : -1;
    if (pos < 0)
        ThrowError(IsOpen() ? errno : EBADF);
    return ULONGLONG(pos);
}

void CFile::SetLength(ULONGLONG newLength)
{
    if (!IsOpen())
        ThrowError(EBADF);
    if (ftruncate(m_hFile, off_t(newLength)) != 0) {
        int err = errno;
        RecordWriteError(err);
        ThrowError(err);
    }
}

void CFile::Flush()
{
    if (!IsOpen())
        return;
    if (fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS) {
        int err = errno;
        RecordWriteError(err);
        ThrowError(err);
    }
}

void CFile::Discard()
{
    if (IsOpen())
        ::close(m_hFile);
    m_hFile = hFileNull;
    if (m_hTarget != hFileNull)
        ::close(m_hTarget);
    m_hTarget = hFileNull;
    if (!m_tempPath.empty())
        ::unlink(m_tempPath.c_str());
    m_tempPath.clear();
}

int CFile::WriteInPlace()
{
    std::string content;
    int err = 0;
    if (!vlm::ReadWhole(m_hFile, content, err))
        return err;
    const off_t length = off_t(content.size());
    // The temporary file is read: it goes, so that a kill from here on
    // leaves nothing beside the file.
    if (!m_tempPath.empty()) {
        vlm::SaveStep();
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
    // Nothing reaches the file before the new content is kept complete
    // elsewhere: a kill while the file is written leaves it there.
    vlm::InPlaceSaveCopy kept;
    err = kept.Keep(content, m_target);
    if (err != 0)
        return err;
    // Then the room: a disk that cannot hold the new content refuses it
    // before the old content is touched. The file's times stay as they were
    // when it is refused, so that the file is not taken for one changed since.
    struct stat before;
    const bool timed = ::fstat(m_hTarget, &before) == 0;
    if (length > 0 && ::fallocate(m_hTarget, FALLOC_FL_KEEP_SIZE, 0, length) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS) {
        err = errno;
        if (timed) {
            const struct timespec times[2] = {before.st_atim, before.st_mtim};
            (void)::futimens(m_hTarget, times);
        }
        kept.LetGo(); // the file was not touched
        return err;
    }
    if (::lseek(m_hTarget, 0, SEEK_SET) < 0) {
        err = errno;
        kept.LetGo(); // the file was not touched
        return err;
    }
    // In one piece, so that the file is rarely seen half-written at all.
    if (!vlm::WriteAll(m_hTarget, content.data(), content.size(), err))
        return err;
    vlm::SaveStep();
    if (::ftruncate(m_hTarget, length) != 0)
        return errno;
    vlm::SaveStep();
    if (::fsync(m_hTarget) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    kept.LetGo();
    return 0;
}

int CFile::WriteOverTarget()
{
    m_hTarget = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (m_hTarget < 0) {
        m_hTarget = hFileNull;
        return errno;
    }
    return WriteInPlace();
}

int CFile::ReplaceTarget()
{
    vlm::SaveStep();
    if (fsync(m_hFile) != 0)
        return errno;
    vlm::SaveStep();
    if (::rename(m_tempPath.c_str(), m_target.c_str()) != 0) {
        const int err = errno;
        // The folder took the new file but lets it not replace the old one
        // (a folder with the sticky bit, the file another user's): the file
        // itself may still be written.
        return FolderRefused(err) ? WriteOverTarget() : err;
    }
    // Renamed while still open and locked, so that no other save takes it
    // for one left behind; its content is on the disk (fsync above).
    m_tempPath.clear();
    // Make the new directory entry durable too (best effort).
    vlm::SaveStep();
    int dfd = ::open(DirOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        (void)fsync(dfd);
        ::close(dfd);
    }
    return 0;
}

void CFile::Close()
{
    if (!IsOpen())
        return;
    if (!Deferred()) {
        int fd = m_hFile;
        m_hFile = hFileNull;
        if (::close(fd) != 0 && errno != EINTR)
            ThrowError(errno);
        return;
    }
    // A safe save: complete the temporary file, then put it in the target's
    // place; or write the save kept in memory over the target.
    int err = m_nFailErrno;
    int cause = m_nFailCause;
    if (!m_bFailed) {
        err = m_hTarget != hFileNull ? WriteInPlace() : ReplaceTarget();
        if (err == 0) {
            Discard(); // nothing left to discard: the files are only closed
            AfterCompleteSave(m_target);
            return;
        }
    }
    Discard();
    if (cause == 0)
        cause = CFileException::OsErrorToException(err);
    AfxThrowFileException(cause, err, m_strFileName);
}

void CFile::Abort() { Discard(); }

CString CFile::GetFileName() const
{
    int slash = m_strFileName.ReverseFind('/');
    return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot <= 0 ? name : name.Left(dot);
}

void CFile::SetFilePath(LPCTSTR path) { m_strFileName = FullPath(CString(path)); }

BOOL CFile::GetStatus(CFileStatus& status) const
{
    if (!IsOpen())
        return FALSE;
    return GetStatus(m_strFileName, status);
}

vlm::FileStamp CFile::GetStamp() const
{
    struct stat st;
    if (!IsOpen() || ::fstat(m_hFile, &st) != 0)
        return vlm::FileStamp();
    return StampOfStat(st);
}

BOOL CFile::GetStatus(LPCTSTR path, CFileStatus& status)
{
    status = CFileStatus();
    const std::string osPath = vlm::OsPath(CString(path));
    struct stat st;
    if (osPath.empty() || stat(osPath.c_str(), &st) != 0)
        return FALSE;
    status.m_ctime = st.st_ctime;
    status.m_mtime = st.st_mtime;
    status.m_atime = st.st_atime;
    status.m_size = S_ISDIR(st.st_mode) ? 0 : ULONGLONG(st.st_size);
    BYTE attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= directory;
    if (faccessat(AT_FDCWD, osPath.c_str(), W_OK, AT_EACCESS) != 0)
        attr |= readOnly;
    CString full = FullPath(CString(path));
    int slash = full.ReverseFind('/');
    if (full.GetLength() > slash + 1 && full.GetAt(slash + 1) == '.')
        attr |= hidden;
    status.m_attribute = attr;
    std::size_t n = std::min<std::size_t>(std::size_t(full.GetLength()), sizeof status.m_szFullName - 1);
    std::memcpy(status.m_szFullName, full.GetString(), n);
    status.m_szFullName[n] = '\0';
    return TRUE;
}

void CFile::Remove(LPCTSTR path)
{
    const std::string osPath = vlm::OsPath(CString(path));
    if (osPath.empty() || ::unlink(osPath.c_str()) != 0) {
        int err = osPath.empty() ? ENOENT : errno;
        AfxThrowFileException(OpenErrorCause(err, osPath), err, FullPath(CString(path)));
    }
}

void CFile::Rename(LPCTSTR oldPath, LPCTSTR newPath)
{
    const std::string from = vlm::OsPath(CString(oldPath));
    const std::string to = vlm::OsPath(CString(newPath));
    int rc = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // The file system cannot refuse to replace: check first.
        struct stat st;
        if (lstat(to.c_str(), &st) == 0) {
            errno = EEXIST;
        } else {
            rc = ::rename(from.c_str(), to.c_str());
        }
    }
    if (rc != 0) {
        int err = errno;
        AfxThrowFileException(OpenErrorCause(err, from), err, FullPath(CString(oldPath)));
    }
}

// ---------------------------------------------------------------------------
// CStdioFile: a C stream over the file's descriptor whose read and write
// functions translate line ends in text mode.

namespace {

struct StreamCookie {
    CFile* file = nullptr;
    bool text = true;
    bool pendingCR = false; // a CR read last whose partner is not known yet
    bool discard = false;   // drop what is still buffered (Abort)
    int writeErrno = 0;
    std::size_t rawPos = 0; // text mode: bytes read from the file, not yet translated
    std::size_t rawLen = 0;
    char raw[4096];
};

ssize_t CookieRead(void* c, char* buf, size_t size)
{
    auto* k = static_cast<StreamCookie*>(c);
    const int fd = k->file->m_hFile;
    if (!k->text) {
        for (;;) {
            ssize_t r = ::read(fd, buf, size);
            if (r < 0 && errno == EINTR)
                continue;
            return r;
        }
    }
    size_t out = 0;
    while (out < size) {
        if (k->rawPos == k->rawLen) {
            if (out > 0)
                break;
            ssize_t r = ::read(fd, k->raw, sizeof k->raw);
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                return -1;
            }
            k->rawPos = 0;
            k->rawLen = std::size_t(r);
            if (r == 0) {
                if (k->pendingCR) {
                    k->pendingCR = false;
                    buf[out++] = '\r';
                }
                break;
            }
        }
        char b = k->raw[k->rawPos];
        if (k->pendingCR) {
            k->pendingCR = false;
            if (b == '\n') {
                ++k->rawPos;
                buf[out++] = '\n';
            } else {
                buf[out++] = '\r'; // a CR on its own stays; b is taken next
            }
            continue;
        }
        ++k->rawPos;
        if (b == '\r')
            k->pendingCR = true;
        else
            buf[out++] = b;
    }
    return ssize_t(out);
}

ssize_t CookieWrite(void* c, const char* buf, size_t size)
{
    auto* k = static_cast<StreamCookie*>(c);
    if (k->discard)
        return ssize_t(size);
    const int fd = k->file->m_hFile;
    int err = 0;
    bool ok = true;
    if (!k->text) {
        ok = vlm::WriteAll(fd, buf, size, err);
    } else {
        char out[8192];
        size_t n = 0;
        for (size_t i = 0; i < size && ok; ++i) {
            if (buf[i] == '\n')
                out[n++] = '\r';
            out[n++] = buf[i];
            if (n >= sizeof out - 2) {
                ok = vlm::WriteAll(fd, out, n, err);
                n = 0;
            }
        }
        if (ok && n)
            ok = vlm::WriteAll(fd, out, n, err);
    }
    if (!ok) {
        k->writeErrno = err;
        errno = err;
        return -1;
    }
    return ssize_t(size);
}

int CookieSeek(void* c, off64_t* offset, int whence)
{
    auto* k = static_cast<StreamCookie*>(c);
    off64_t offset64 = *offset;
    if (whence == SEEK_CUR) // the file is ahead of the stream by what is held here
        offset64 -= off64_t(k->rawLen - k->rawPos) + (k->pendingCR ? 1 : 0);
    off_t pos = lseek(k->file->m_hFile, off_t(offset64), whence);
    if (pos < 0)
        return -1;
    k->pendingCR = false;
    k->rawPos = k->rawLen = 0;
    *offset = pos;
    return 0;
}

int CookieClose(void* c)
{
    delete static_cast<StreamCookie*>(c);
    return 0;
}

} // namespace

CStdioFile::CStdioFile(LPCTSTR path, UINT openFlags)
{
    CFileException error;
    if (!Open(path, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    if (!m_pStream)
        return;
    if (std::uncaught_exceptions() > m_nUncaughtAtOpen) {
        Abort();
        return;
    }
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

BOOL CStdioFile::Open(LPCTSTR path, UINT openFlags, CFileException* error)
{
    if (m_pStream)
        Abort();
    if (!CFile::Open(path, openFlags & ~UINT(typeText | typeBinary), error))
        return FALSE;
    auto* cookie = new StreamCookie;
    cookie->file = this;
    cookie->text = !(openFlags & typeBinary);
    const char* mode = (openFlags & 3) == modeRead ? "r" : (openFlags & 3) == modeWrite ? "w" : "r+";
    m_pStream = fopencookie(cookie, mode, cookie_io_functions_t{CookieRead, CookieWrite, CookieSeek, CookieClose});
    m_pCookie = cookie;
    if (!m_pStream) {
        m_pCookie = nullptr;
        delete cookie;
        CFile::Abort();
        FillError(error, CFileException::tooManyOpenFiles, ENOMEM, CString(path));
        return FALSE;
    }
    return TRUE;
}

// Turns an error of the stream into a CFileException; a write error also
// keeps a safe save from completing.
void CStdioFile::CheckStream()
{
    if (!m_pStream || !std::ferror(m_pStream))
        return;
    auto* cookie = static_cast<StreamCookie*>(m_pCookie);
    int err = cookie->writeErrno ? cookie->writeErrno : errno ? errno : EIO;
    std::clearerr(m_pStream);
    RecordWriteError(err);
    ThrowError(err);
}

UINT CStdioFile::Read(void* buf, UINT count)
{
    if (!m_pStream)
        return CFile::Read(buf, count);
    size_t n = std::fread(buf, 1, count, m_pStream);
    if (std::ferror(m_pStream)) {
        int err = errno ? errno : EIO;
        std::clearerr(m_pStream);
        ThrowError(err);
    }
    return UINT(n);
}

void CStdioFile::Write(const void* buf, UINT count)
{
    if (!m_pStream)
        return CFile::Write(buf, count);
    errno = 0;
    if (std::fwrite(buf, 1, count, m_pStream) != count)
        CheckStream();
    CheckStream();
}

void CStdioFile::WriteString(LPCTSTR text)
{
    if (!text)
        return;
    Write(text, UINT(std::strlen(text)));
}

LPTSTR CStdioFile::ReadString(LPTSTR buf, UINT maxLen)
{
    if (!m_pStream || !buf || maxLen == 0)
        return nullptr;
    if (maxLen > UINT(INT_MAX))
        maxLen = UINT(INT_MAX);
    errno = 0;
    char* r = std::fgets(buf, int(maxLen), m_pStream);
    if (!r && std::ferror(m_pStream)) {
        int err = errno ? errno : EIO;
        std::clearerr(m_pStream);
        ThrowError(err);
    }
    return r;
}

BOOL CStdioFile::ReadString(CString& line)
{
    line.Empty();
    if (!m_pStream)
        return FALSE;
    std::string& s = line.str();
    bool any = false;
    errno = 0;
    for (;;) {
        int ch = std::getc(m_pStream);
        if (ch == EOF)
            break;
        any = true;
        if (ch == '\n')
            break;
        s += char(ch);
    }
    if (std::ferror(m_pStream)) {
        int err = errno ? errno : EIO;
        std::clearerr(m_pStream);
        ThrowError(err);
    }
    return any ? TRUE : FALSE;
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    if (!m_pStream)
        return CFile::Seek(offset, from);
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    if (fseeko(m_pStream, off_t(offset), whence) != 0) {
        int err = errno;
        std::clearerr(m_pStream);
        AfxThrowFileException(err == EINVAL ? int(CFileException::badSeek) : CFileException::OsErrorToException(err),
                              err, GetFilePath());
    }
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    if (!m_pStream)
        return CFile::GetPosition();
    off_t pos = ftello(m_pStream);
    if (pos < 0)
        ThrowError(errno);
    return ULONGLONG(pos);
}

ULONGLONG CStdioFile::GetLength() const
{
    if (m_pStream)
        std::fflush(m_pStream);
    return CFile::GetLength();
}

void CStdioFile::SetLength(ULONGLONG newLength)
{
    if (m_pStream && std::fflush(m_pStream) != 0)
        CheckStream();
    CFile::SetLength(newLength);
}

void CStdioFile::Flush()
{
    if (m_pStream) {
        errno = 0;
        if (std::fflush(m_pStream) != 0)
            CheckStream();
    }
}

void CStdioFile::CloseStream(bool discard)
{
    if (!m_pStream)
        return;
    std::FILE* stream = m_pStream;
    m_pStream = nullptr;
    auto* cookie = static_cast<StreamCookie*>(m_pCookie);
    m_pCookie = nullptr;
    if (discard) {
        // Nothing still buffered may reach the file any more.
        cookie->discard = true;
        std::fclose(stream);
        return;
    }
    errno = 0;
    // A write that failed earlier (through m_pStream directly, say) fails the
    // close too, even when what is still buffered goes out now.
    int rc = std::fflush(stream);
    int err = cookie->writeErrno ? cookie->writeErrno : errno ? errno : EIO;
    bool failed = rc != 0 || cookie->writeErrno != 0;
    std::fclose(stream);
    if (failed) {
        RecordWriteError(err);
        CFile::Abort();
        ThrowError(err);
    }
}

void CStdioFile::Close()
{
    CloseStream(false);
    CFile::Close();
}

void CStdioFile::Abort()
{
    CloseStream(true);
    CFile::Abort();
}

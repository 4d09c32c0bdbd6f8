#include "platform/core/inplacesave.h"

#include "platform/core/fdio.h"
#include "platform/core/file.h"
#include "platform/core/lockedfile.h"
#include "platform/core/paths.h"
#include "platform/core/settingsdir.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlm {

namespace {

constexpr const char* kFolderName = "interrupted-saves";
constexpr unsigned kFolderMode = 0700;
constexpr unsigned kCopyMode = 0600;
// A copy and its note: "." + digits + these, in the folder.
constexpr const char* kHiddenMark = ".";
constexpr const char* kCopySuffix = ".copy";
constexpr const char* kNoteSuffix = ".note";
// The note holds the file's path and a NUL: without it, it is unfinished.
constexpr char kNoteEnd = '\0';
constexpr std::size_t kNoteMax = 4 * PATH_MAX;
// Of the file's name, kept in a copy's visible name.
constexpr std::size_t kKeptStemMax = 200;

// Where the folder may be: in the settings folder, else in the runtime folder.
std::vector<std::string> FolderPlaces()
{
    std::vector<std::string> places;
    const std::string settings = SettingsDirOsPath();
    if (!settings.empty())
        places.push_back(settings + "/" + kFolderName);
    CString runtime;
    if (RuntimeDir(runtime))
        places.push_back(runtime.ToUtf8() + "/" + kFolderName);
    return places;
}

// The folder at `place`, made when missing; false, with errno, when it
// cannot be made or is not the user's alone.
bool MakeFolder(const std::string& place)
{
    if (::mkdir(place.c_str(), mode_t(kFolderMode)) != 0 && errno != EEXIST)
        return false;
    if (IsPrivateDir(place))
        return true;
    errno = EACCES;
    return false;
}

bool NoRoom(int err) { return err == ENOSPC || err == EDQUOT; }

// The absolute path of a file, through any links to it, as notes name it.
std::string CanonicalPath(const std::string& osPath)
{
    if (char* real = ::realpath(osPath.c_str(), nullptr)) {
        std::string r = real;
        std::free(real);
        return r;
    }
    if (!osPath.empty() && osPath[0] == '/')
        return osPath;
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + osPath : osPath;
}

void SyncFolder(const std::string& dir)
{
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        (void)::fsync(dfd);
        ::close(dfd);
    }
}

} // namespace

InPlaceSaveCopy::~InPlaceSaveCopy()
{
    Close();
}

void InPlaceSaveCopy::Close()
{
    if (m_copyFd >= 0)
        ::close(m_copyFd);
    if (m_noteFd >= 0)
        ::close(m_noteFd);
    m_copyFd = m_noteFd = -1;
    m_copyPath.clear();
    m_notePath.clear();
}

int InPlaceSaveCopy::Keep(const std::string& content, const std::string& target)
{
    // Each place in turn: a disk that has no room for the copy, or a folder
    // that cannot be made, leaves the next place to take it.
    int err = EACCES;
    bool noRoom = false;
    (void)MakeSettingsDir();
    for (const std::string& place : FolderPlaces()) {
        err = MakeFolder(place) ? KeepIn(place, content, target) : errno;
        if (err == 0)
            return 0;
        noRoom = noRoom || NoRoom(err);
    }
    return noRoom ? kNoRoomForCopyError : err;
}

int InPlaceSaveCopy::KeepIn(const std::string& folder, const std::string& content, const std::string& target)
{
    const std::string prefix = folder + "/" + kHiddenMark;
    m_copyFd = CreateLockedFile(prefix, kCopySuffix, kCopyMode, m_copyPath);
    if (m_copyFd < 0) {
        const int err = errno;
        Close();
        return err;
    }
    auto fail = [this](int err) {
        LetGo();
        return err;
    };
    int err = 0;
    if (!WriteAll(m_copyFd, content.data(), content.size(), err))
        return fail(err);
    SaveStep();
    if (::fsync(m_copyFd) != 0)
        return fail(errno);
    // The note takes the copy's digits; it is complete with its last byte.
    std::string digits;
    const std::string copyName = m_copyPath.substr(folder.size() + 1);
    (void)IsLockedFileName(copyName, kHiddenMark, kCopySuffix, &digits);
    m_notePath = prefix + digits + kNoteSuffix;
    m_noteFd = OpenNewLocked(m_notePath, kCopyMode);
    if (m_noteFd < 0) {
        m_notePath.clear();
        return fail(errno);
    }
    std::string note = CanonicalPath(target);
    note += kNoteEnd;
    if (!WriteAll(m_noteFd, note.data(), note.size(), err))
        return fail(err);
    SaveStep();
    if (::fsync(m_noteFd) != 0)
        return fail(errno);
    SyncFolder(folder);
    return 0;
}

std::vector<std::string> InPlaceSaveCopy::Folders()
{
    std::vector<std::string> folders;
    for (const std::string& place : FolderPlaces())
        if (IsPrivateDir(place))
            folders.push_back(place);
    return folders;
}

void InPlaceSaveCopy::LetGo()
{
    // The note first: a copy without a note is taken away as unneeded.
    if (!m_notePath.empty()) {
        SaveStep();
        ::unlink(m_notePath.c_str());
    }
    if (!m_copyPath.empty()) {
        SaveStep();
        ::unlink(m_copyPath.c_str());
    }
    Close();
}

namespace {

enum class Settling { Report, Forget };

// Whether the file at `path` holds exactly what `copyFd` holds.
bool HoldsCopy(const std::string& path, int copyFd)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    std::string file, copy;
    int err = 0;
    const bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadWhole(fd, file, err) &&
                      ReadWhole(copyFd, copy, err) && file == copy;
    ::close(fd);
    return same;
}

// The name a copy keeps for the user: the file's name with the digits
// before its extension ("plant.vor" and "3fa2c1" give "plant-3fa2c1.vor").
std::string KeptName(const std::string& file, const std::string& digits)
{
    const std::size_t slash = file.rfind('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    if (stem.size() > kKeptStemMax)
        stem.resize(kKeptStemMax);
    return stem + "-" + digits + (extension.size() <= kKeptStemMax ? extension : std::string());
}

// Reads a note: the file it names, empty when the note is unfinished.
std::string NotedFile(int noteFd)
{
    std::string note;
    int err = 0;
    if (!ReadWhole(noteFd, note, err) || note.size() > kNoteMax || note.size() < 2 || note.back() != kNoteEnd)
        return std::string();
    note.pop_back();
    return note.find(kNoteEnd) == std::string::npos ? note : std::string();
}

void RemoveTaken(const std::string& path, int fd)
{
    ::unlink(path.c_str());
    ::close(fd);
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    if (!d)
        return names;
    while (struct dirent* e = ::readdir(d))
        names.push_back(e->d_name);
    ::closedir(d);
    return names;
}

std::vector<InterruptedSave> Settle(const std::string* only, Settling how)
{
    std::vector<InterruptedSave> found;
    for (const std::string& folder : FolderPlaces()) {
        if (!IsPrivateDir(folder))
            continue;
        const std::string prefix = folder + "/" + kHiddenMark;
        std::vector<std::string> names = FolderEntries(folder);
        std::string digits;
        for (const std::string& name : names) {
            if (!IsLockedFileName(name, kHiddenMark, kNoteSuffix, &digits))
                continue;
            const std::string notePath = folder + "/" + name;
            const int noteFd = TakeLeftFile(notePath);
            if (noteFd < 0)
                continue; // a save still running, here or in another program
            const std::string file = NotedFile(noteFd);
            if (!file.empty() && only && file != *only) {
                ::close(noteFd);
                continue;
            }
            const std::string copyPath = prefix + digits + kCopySuffix;
            const int copyFd = TakeLeftFile(copyPath);
            struct stat st;
            if (copyFd < 0 && ::lstat(copyPath.c_str(), &st) == 0) {
                ::close(noteFd); // a copy that is not ours to take
                continue;
            }
            // An unfinished note: the file was not touched yet.
            if (file.empty() || copyFd < 0 || how == Settling::Forget || HoldsCopy(file, copyFd)) {
                if (copyFd >= 0)
                    RemoveTaken(copyPath, copyFd);
                RemoveTaken(notePath, noteFd);
                continue;
            }
            std::string kept = folder + "/" + KeptName(file, digits);
            if (::renameat2(AT_FDCWD, copyPath.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) != 0)
                kept = copyPath; // told again next time
            else
                ::unlink(notePath.c_str());
            ::close(copyFd);
            ::close(noteFd);
            found.push_back({CString::FromUtf8(file), CString::FromUtf8(kept)});
        }
        // Copies whose note was never written: their saves were killed
        // before the file was touched.
        for (const std::string& name : names) {
            if (!IsLockedFileName(name, kHiddenMark, kCopySuffix, &digits))
                continue;
            struct stat st;
            if (::lstat((prefix + digits + kNoteSuffix).c_str(), &st) == 0)
                continue;
            const std::string copyPath = folder + "/" + name;
            const int copyFd = TakeLeftFile(copyPath);
            if (copyFd >= 0)
                RemoveTaken(copyPath, copyFd);
        }
        SyncFolder(folder);
    }
    return found;
}

} // namespace

std::vector<InterruptedSave> TakeInterruptedSaves(const CString& file)
{
    if (file.IsEmpty())
        return Settle(nullptr, Settling::Report);
    const std::string only = CanonicalPath(OsPath(file));
    return Settle(&only, Settling::Report);
}

void ForgetInterruptedSaves(const std::string& target)
{
    const std::string only = CanonicalPath(target);
    (void)Settle(&only, Settling::Forget);
}

} // namespace vlm

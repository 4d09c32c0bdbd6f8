/*
 * Kills a save part way through and checks what the next open finds. KillSaves sets up a folder
 * that forces one way of saving, then lets one save run to its end, which yields the step count
 * and the new content. After that it puts the old content back before each kill, kills the save at
 * a chosen step, opens the file again and sorts the outcome into a tally. Saves and opens run in
 * forked children, so that neither SIGKILL nor the change of user touches the test process; their
 * results come back through a pipe.
 */
#include "tests/harness/killedsaves.h"

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/inplacesave.h"
#include "tests/harness/refusedwrites.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testenv {

namespace {

// The user and group the child takes on when the tests run as root, because root passes the
// permission checks that the in-place ways depend on.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;
constexpr unsigned kPrivateMode = 0700;
constexpr const char* kCopiesFolder = "interrupted-saves";

// The child's count of save steps, and the step it is killed at (0: none).
int g_stepsTaken = 0;
int g_killAt = 0;

// Runs in the child as the save step hook. Counting starts at 1, so a g_killAt of 0 never matches
// and the save runs to its end.
void CountStep()
{
    if (++g_stepsTaken == g_killAt)
        std::raise(SIGKILL);
}

// Who the child is and where it keeps its own files.
struct Setup {
    std::string folder;
    std::string path;
    bool otherUser = false; // the child acts as "nobody"
    std::string configHome; // its XDG_CONFIG_HOME
    std::string runtimeDir; // its XDG_RUNTIME_DIR
};

// An unset variable reads as empty; a std::string must not be built from a null pointer.
std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A private folder of "nobody" in the scratch folder.
std::string OthersFolder(const std::string& name)
{
    const std::string dir = ReachableFolder(name, kPrivateMode);
    (void)::chown(dir.c_str(), kOtherUser, kOtherGroup);
    return dir;
}

// Builds the folder and old file so that permissions dictate the way of saving. Returns false with
// the reason in `why` when that cannot be done.
bool Prepare(SaveWay way, const std::string& name, const std::string& oldContent, Setup& s, std::string& why)
{
    const bool root = ::geteuid() == 0;
    if (way == SaveWay::StickyFolder && !root) {
        why = "a file of another user in the folder needs root to be set up";
        return false;
    }
    const std::string folderName = std::string("killed-") + SaveWayName(way) + "-" + name;
    std::filesystem::remove_all(ScratchDir() + "/" + folderName);
    // With the sticky bit, anyone may create files here, but only the owner of a file or of the
    // folder may rename or delete it. The child, as another user, therefore cannot replace root's
    // file.
    const unsigned folderMode = way == SaveWay::StickyFolder ? 01777 : 0755;
    s.folder = ReachableFolder(folderName, folderMode);
    s.path = s.folder + "/" + name;
    if (!WriteFile(s.path, oldContent)) {
        why = "the old file cannot be written";
        return false;
    }
    // A replacing save needs no permission barrier, so it keeps the test's own user even under
    // root.
    s.otherUser = root && way != SaveWay::Replaced;
    s.configHome = Env("XDG_CONFIG_HOME");
    s.runtimeDir = Env("XDG_RUNTIME_DIR");
    // The child needs config and runtime folders it can write to; those of the test belong to
    // root.
    if (s.otherUser) {
        const std::string home = OthersFolder("nobody-home");
        s.configHome = home + "/.config";
        ::mkdir(s.configHome.c_str(), kPrivateMode);
        (void)::chown(s.configHome.c_str(), kOtherUser, kOtherGroup);
        s.runtimeDir = OthersFolder("nobody-run");
    }
    // The file stays root's, so the child can write into it only through the mode bits for others.
    if (way == SaveWay::StickyFolder)
        ::chmod(s.path.c_str(), 0666);
    // The folder is closed last, after the old file is in it. With mode 0555 no entry can be added
    // or renamed, while the child, as the file's owner, can still write the file itself.
    if (way == SaveWay::ClosedFolder) {
        if (root)
            (void)::chown(s.path.c_str(), kOtherUser, kOtherGroup);
        ::chmod(s.path.c_str(), 0640);
        ::chmod(s.folder.c_str(), 0555);
    }
    return true;
}

// Writes the old content over the file again, keeping its owner and mode.
bool Restore(const std::string& path, const std::string& content)
{
    // O_TRUNC without O_CREAT reuses the existing inode, which is what keeps owner and mode. Only
    // when the open fails is the file written afresh.
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return WriteFile(path, content);
    const bool ok = ::write(fd, content.data(), content.size()) == ssize_t(content.size());
    ::close(fd);
    return ok;
}

// 0 stands for a file that cannot be examined.
ino_t InodeOf(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

void WriteBytes(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    // A write to a pipe may take only part of the bytes, so the rest is offered again until all
    // are through or an error ends it.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += std::size_t(n);
    }
}

// Runs `body` in a child of the setup's user and folders; what it wrote to
// its pipe, and how it ended.
std::string RunChild(const Setup& s, const std::function<void(int pipeFd)>& body, int& status)
{
    int pipeFds[2];
    // Stays -1 when the pipe or the fork fails, which counts neither as a normal exit nor as a
    // kill.
    status = -1;
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return std::string();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // Groups go first and the user last: once the user id is dropped, the process may no
        // longer change its groups.
        if (s.otherUser && (::setgroups(0, nullptr) != 0 || ::setresgid(kOtherGroup, kOtherGroup, kOtherGroup) != 0 ||
                            ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0))
            ::_exit(2);
        ::setenv("XDG_CONFIG_HOME", s.configHome.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", s.runtimeDir.c_str(), 1);
        // The child must not return into the test program. It leaves by _exit, which skips exit
        // handlers and the flushing of inherited stdio buffers; code 2 means the change of user
        // failed, 3 that the body threw.
        try {
            body(pipeFds[1]);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buf[4096];
    // Reads to the end of the pipe before waiting for the child, since a child blocked on a full
    // pipe would never exit. The end comes only because the parent has closed its own copy of the
    // writing end.
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buf, std::size_t(n));
    }
    ::close(pipeFds[0]);
    if (child > 0)
        (void)::waitpid(child, &status, 0);
    return out;
}

// A save in a child, killed at step `killAt` (0: not killed); the steps it
// took when it ran to its end.
int SaveInChild(const Setup& s, const SaveToPath& save, int killAt, int& status)
{
    const std::string out = RunChild(
        s,
        [&](int pipeFd) {
            // These are the child's copies of the counters; the parent's stay as they were, so the
            // count has to travel through the pipe.
            g_stepsTaken = 0;
            g_killAt = killAt;
            vlm::SetSaveStepHook(CountStep);
            save(s.path);
            vlm::SetSaveStepHook(nullptr);
            WriteBytes(pipeFd, std::to_string(g_stepsTaken));
        },
        status);
    // A killed child has written no count, so the result is 0.
    return out.empty() ? 0 : std::atoi(out.c_str());
}

struct Told {
    std::string File;
    std::string Copy;
};

// What the next open of the file does, in a child of the same user: the
// unfinished saves it names.
std::vector<Told> OpenInChild(const Setup& s)
{
    int status = 0;
    const std::string out = RunChild(
        s,
        [&](int pipeFd) {
            const CString path(s.path.c_str());
            std::string said;
            // Each save is sent as two strings, each ended by a zero byte, which no path can
            // contain.
            for (const vlm::InterruptedSave& save : vlm::TakeInterruptedSaves(path))
                said += save.File.ToUtf8() + '\0' + save.Copy.ToUtf8() + '\0';
            vlm::RemoveLeftTempFiles(path);
            WriteBytes(pipeFd, said);
        },
        status);
    std::vector<Told> told;
    std::size_t at = 0;
    // For "a", 0, "b", 0 the ends are found at 1 and 3 and the next pair starts at 4. A pair
    // without its second end is dropped.
    while (at < out.size()) {
        const std::size_t fileEnd = out.find('\0', at);
        const std::size_t copyEnd = fileEnd == std::string::npos ? fileEnd : out.find('\0', fileEnd + 1);
        if (copyEnd == std::string::npos)
            break;
        told.push_back({out.substr(at, fileEnd - at), out.substr(fileEnd + 1, copyEnd - fileEnd - 1)});
        at = copyEnd + 1;
    }
    return told;
}

// The folders where the child keeps copies of unfinished saves.
std::vector<std::string> CopiesFolders(const Setup& s)
{
    return {s.configHome + "/VLM/" + kCopiesFolder, s.runtimeDir + "/" + kCopiesFolder};
}

// Whether anything of a killed save is left: beside the file, or an
// unfinished copy or note in the copies folders. The copies kept for the
// user are taken away here, for the next kill.
bool LeftOverAndClear(const Setup& s, const std::string& name)
{
    // Beside the saved file nothing else may stand in the folder, whatever its name.
    bool left = FolderEntries(s.folder) != std::vector<std::string>{name};
    for (const std::string& folder : CopiesFolders(s)) {
        for (const std::string& entry : FolderEntries(folder)) {
            // A leading dot marks an unfinished copy or note. It is counted but not removed here,
            // so it counts again after a later kill if it is still there.
            if (entry[0] == '.')
                left = true;
            else
                std::filesystem::remove(folder + "/" + entry);
        }
    }
    return left;
}

// Told file names are compared as whole strings, so symbolic links in the scratch path have to be
// resolved first. A path that cannot be resolved is used as it is.
std::string RealPath(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::canonical(path, ec);
    return ec ? path : p.string();
}

} // namespace

void SaveAsADocument(const std::string& path, const std::function<void(CArchive&)>& write)
{
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    // With bNoFlushOnDelete, an archive destroyed by an exception from `write` does not flush its
    // buffer. On the normal path the explicit Close does that, and it has to come before the file
    // is closed.
    CArchive ar(&f, CArchive::store | CArchive::bNoFlushOnDelete);
    write(ar);
    ar.Close();
    f.Close();
}

const char* SaveWayName(SaveWay way)
{
    switch (way) {
    case SaveWay::Replaced: return "replaced";
    case SaveWay::StickyFolder: return "in-place-sticky-folder";
    case SaveWay::ClosedFolder: return "in-place-closed-folder";
    }
    return "";
}

std::string KillTally::Row() const
{
    return "kills " + std::to_string(Kills) + " over " + std::to_string(Steps) + " steps: old " + std::to_string(Old) +
           ", new " + std::to_string(New) + ", cut short with the new content kept " + std::to_string(Kept) +
           ", damaged " + std::to_string(Damaged) + "; told " + std::to_string(Told) + ", left over " +
           std::to_string(LeftOver);
}

// `save` must write the same bytes in the same number of steps each time, because its first
// complete run is the measure for all the kills. When the tally comes back early, Why gives the
// reason and Kills the number reached.
KillTally KillSaves(SaveWay way, const std::string& name, const std::string& oldContent, const SaveToPath& save,
                    int kills)
{
    KillTally t;
    Setup s;
    if (!Prepare(way, name, oldContent, s, t.Why))
        return t;
    const ino_t inode = InodeOf(s.path);
    int status = 0;
    const int steps = SaveInChild(s, save, 0, status);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || steps == 0) {
        t.Why = "the save did not complete (status " + std::to_string(status) + ")";
        return t;
    }
    const std::string newContent = ReadFile(s.path);
    // Equal contents would make an old file indistinguishable from a new one.
    if (newContent == oldContent) {
        t.Why = "the save wrote the old content";
        return t;
    }
    // A replaced file has a new inode, one written in place keeps its own. Either mismatch means
    // the folder did not force the intended way.
    if ((InodeOf(s.path) == inode) != (way != SaveWay::Replaced)) {
        t.Why = "the save did not go the way asked";
        return t;
    }
    if (LeftOverAndClear(s, name)) {
        t.Why = "a complete save left files behind";
        return t;
    }
    t.Steps = steps;
    const std::string real = RealPath(s.path);
    for (int i = 0; i < kills; ++i) {
        // Spreads the kills evenly from the first step to the last: 10 steps and 4 kills give
        // steps 1, 4, 7 and 10. With more kills than steps some steps repeat; a single kill takes
        // the last step.
        const int killAt = kills > 1 ? 1 + i * (steps - 1) / (kills - 1) : steps;
        if (!Restore(s.path, oldContent)) {
            t.Why = "the old file cannot be written again";
            return t;
        }
        (void)SaveInChild(s, save, killAt, status);
        // A save that ended by itself before the step, or failed, would say nothing about a kill.
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            t.Why = "the save was not killed at step " + std::to_string(killAt);
            return t;
        }
        ++t.Kills;
        const std::vector<Told> told = OpenInChild(s);
        const std::string now = ReadFile(s.path);
        // A copy counts only if it is named for this very file and holds the whole new content.
        bool kept = false;
        for (const Told& one : told)
            kept = kept || (one.File == real && ReadFile(one.Copy) == newContent);
        // Each kill falls into exactly one class. A whole file, old or new, comes first, so Kept
        // counts only files cut short whose new content survives in a copy.
        if (now == oldContent)
            ++t.Old;
        else if (now == newContent)
            ++t.New;
        else if (kept)
            ++t.Kept;
        else
            ++t.Damaged;
        if (!told.empty())
            ++t.Told;
        // Recorded even when the file itself is whole; the remaining kills still run.
        if (!told.empty() && !kept)
            t.Why = "an open named a copy that does not hold the saved content";
        // Comes after the copies were read above, since it deletes them.
        if (LeftOverAndClear(s, name))
            ++t.LeftOver;
    }
    return t;
}

void ExpectKilledSavesLeaveOldOrNew(const std::string& program, const std::string& name, const std::string& oldContent,
                                    const SaveToPath& save, int kills)
{
    for (SaveWay way : {SaveWay::Replaced, SaveWay::StickyFolder, SaveWay::ClosedFolder}) {
        SCOPED_TRACE(SaveWayName(way));
        // Skipped without root, where Prepare would refuse and its reason would fail the test.
        if (way == SaveWay::StickyFolder && ::geteuid() != 0)
            continue;
        const KillTally t = KillSaves(way, name, oldContent, save, kills);
        std::printf("[ killed   ] %s %s: %s\n", program.c_str(), SaveWayName(way), t.Row().c_str());
        // Checked with EXPECT, so that one failing way does not keep the others from running.
        EXPECT_EQ(t.Why, "");
        EXPECT_EQ(t.Kills, kills);
        EXPECT_EQ(t.Damaged, 0) << "a kill left a damaged file and no whole copy";
        EXPECT_EQ(t.LeftOver, 0) << "the next open left files of a killed save";
        EXPECT_EQ(t.Old + t.New + t.Kept, t.Kills);
        if (way == SaveWay::Replaced) {
            EXPECT_EQ(t.Told, 0) << "a save that replaces its file has nothing to tell";
        }
    }
}

} // namespace testenv

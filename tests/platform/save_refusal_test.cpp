// Saves the system refuses, provoked for real: a folder or a file the user
// may not write (the test thread acts as an unprivileged user), a small file
// system that is full, the full device. Each refusal is told apart; a file
// its user may write is saved in place where its folder takes no new file,
// or takes one but refuses to let it replace the file of another user;
// and a save that completes takes away what killed saves left behind.
#include "platform/core/inplacesave.h"
#include "platform/core/platform.h"
#include "tests/harness/refusedwrites.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace saverefusal {
namespace {

const std::string kOldContent = "the file as it was before the save";
constexpr uid_t kNobodyId = 65534;
constexpr int kRecords = 4000; // several archive buffers

void WriteRecords(CArchive& ar)
{
    for (int i = 0; i < kRecords; ++i)
        ar << i << CString("record text");
}

// The bytes WriteRecords leaves in a file.
std::string RecordBytes()
{
    const std::string path = testenv::ScratchSubdir("reference") + "/records";
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        WriteRecords(ar);
        ar.Close();
        f.Close();
    }
    return testenv::ReadFile(path);
}

// Saves records to `path` as a document does; the errno of the refusal, 0
// when the save was done.
int SaveRecords(const std::string& path)
{
    CFile f;
    CFileException e;
    if (!f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, &e))
        return int(e.m_lOsError);
    try {
        CArchive ar(&f, CArchive::store);
        WriteRecords(ar);
        ar.Close();
        f.Close();
    } catch (CFileException* x) {
        int err = int(x->m_lOsError);
        x->Delete();
        f.Abort();
        return err;
    }
    return 0;
}

ino_t InodeOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

TEST(SaveRefusal, EachRefusalIsProvokedForRealAndToldApart)
{
    const std::string readOnlyFolder = testenv::ReachableFolder("ro-folder", 0755);
    ASSERT_TRUE(testenv::WriteFile(readOnlyFolder + "/old.vfb", kOldContent));
    ASSERT_EQ(chmod((readOnlyFolder + "/old.vfb").c_str(), 0444), 0);
    ASSERT_EQ(chmod(readOnlyFolder.c_str(), 0555), 0);
    const std::string openFolder = testenv::ReachableFolder("open-folder", 0777);
    ASSERT_TRUE(testenv::WriteFile(openFolder + "/locked.vfb", kOldContent));
    ASSERT_EQ(chmod((openFolder + "/locked.vfb").c_str(), 0444), 0);

    struct Case {
        const char* what;
        std::string path;
        bool unprivileged;
        vlm::WriteRefusal reason;
    } const cases[] = {
        {"new file in a read-only folder", readOnlyFolder + "/new.vfb", true, vlm::WriteRefusal::FolderReadOnly},
        {"read-only file in a read-only folder", readOnlyFolder + "/old.vfb", true,
         vlm::WriteRefusal::FileReadOnly},
        {"read-only file in an open folder", openFolder + "/locked.vfb", true, vlm::WriteRefusal::FileReadOnly},
        {"missing folder", openFolder + "/none/new.vfb", false, vlm::WriteRefusal::FolderMissing},
        {"the full device", "/dev/full", false, vlm::WriteRefusal::DiskFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int err = 0;
        vlm::WriteRefusal reason = vlm::WriteRefusal::Other;
        {
            std::optional<testenv::AsUnprivilegedUser> user;
            if (c.unprivileged) {
                user.emplace();
                if (!user->Active())
                    GTEST_SKIP() << "no unprivileged user here";
            }
            err = SaveRecords(c.path);
            reason = vlm::WhyWriteFailed(err, c.path.c_str());
        }
        EXPECT_NE(err, 0);
        EXPECT_EQ(reason, c.reason) << "errno " << err;
    }
    EXPECT_EQ(testenv::ReadFile(readOnlyFolder + "/old.vfb"), kOldContent);
    EXPECT_EQ(testenv::FolderEntries(readOnlyFolder), std::vector<std::string>{"old.vfb"});
    EXPECT_EQ(testenv::FolderEntries(openFolder), std::vector<std::string>{"locked.vfb"});
}

TEST(SaveRefusal, AFullDiskRefusesTheSaveAndLeavesTheOldFile)
{
    testenv::SmallDisk disk(64);
    if (disk.Path().empty())
        GTEST_SKIP() << "no small file system can be mounted here";
    const std::string path = disk.Path() + "/program.vfb";
    ASSERT_TRUE(testenv::WriteFile(path, kOldContent));
    ASSERT_GT(disk.Fill(), 0u);
    const int err = SaveRecords(path);
    EXPECT_EQ(err, ENOSPC);
    EXPECT_EQ(vlm::WhyWriteFailed(err, path.c_str()), vlm::WriteRefusal::DiskFull);
    EXPECT_EQ(testenv::ReadFile(path), kOldContent);
    EXPECT_EQ(testenv::FolderEntries(disk.Path()), (std::vector<std::string>{"filler", "program.vfb"}));
}

TEST(SaveRefusal, AFileItsUserMayWriteIsSavedInPlaceWhereItsFolderTakesNoNewFile)
{
    const std::string records = RecordBytes();
    const std::string dir = testenv::ReachableFolder("in-place", 0755);
    const std::string path = dir + "/program.vfb";
    ASSERT_TRUE(testenv::WriteFile(path, kOldContent));
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), kNobodyId, kNobodyId), 0);
    }
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    const ino_t inode = InodeOf(path);

    testenv::AsUnprivilegedUser user;
    if (!user.Active())
        GTEST_SKIP() << "no unprivileged user here";
    // A save given up half-way leaves the file as it was: nothing reaches it
    // before Close.
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&f, CArchive::store);
        WriteRecords(ar);
        ar.Flush();
        EXPECT_EQ(testenv::ReadFile(path), kOldContent);
        ar.Abort();
        f.Abort();
    }
    EXPECT_EQ(testenv::ReadFile(path), kOldContent);
    // A complete one replaces the content of the very same file.
    EXPECT_EQ(SaveRecords(path), 0);
    EXPECT_EQ(testenv::ReadFile(path), records);
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(testenv::FolderEntries(dir), std::vector<std::string>{"program.vfb"});
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // A shorter content leaves nothing of the longer one behind.
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write("short", 5);
        f.Close();
    }
    EXPECT_EQ(testenv::ReadFile(path), "short");
}

// A folder with the sticky bit that anyone may write (as /tmp): the user's
// save makes its temporary file there, but may not rename it over a file of
// another user, which the user may still write.
class StickyFolderSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "a file of another user in the folder needs root to be set up";
        dir = testenv::ReachableFolder("sticky", 01777);
        path = dir + "/program.vfb";
        ASSERT_TRUE(testenv::WriteFile(path, kOldContent));
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        inode = InodeOf(path);
    }
    // Whether the folder refuses the user's rename over the file, for real.
    static bool RenameRefused(const std::string& dir, const std::string& path)
    {
        const std::string probe = dir + "/probe";
        if (!testenv::WriteFile(probe, "probe"))
            return false;
        const bool refused = ::rename(probe.c_str(), path.c_str()) != 0 && (errno == EPERM || errno == EACCES);
        ::unlink(probe.c_str());
        return refused;
    }
    std::string dir;
    std::string path;
    ino_t inode = 0;
};

TEST_F(StickyFolderSave, AFileWhoseReplacingTheFolderRefusesIsWrittenInPlace)
{
    const std::string records = RecordBytes();
    testenv::AsUnprivilegedUser user;
    if (!user.Active())
        GTEST_SKIP() << "no unprivileged user here";
    ASSERT_TRUE(RenameRefused(dir, path));
    EXPECT_EQ(SaveRecords(path), 0);
    EXPECT_EQ(testenv::ReadFile(path), records);
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(testenv::FolderEntries(dir), std::vector<std::string>{"program.vfb"}) << "no temporary file is left";
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u) << "the file stays its owner's";
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    // The refusal of the rename alone is not taken for a folder the user may
    // not write.
    EXPECT_EQ(vlm::WhyWriteFailed(EPERM, path.c_str()), vlm::WriteRefusal::Other);
}

TEST_F(StickyFolderSave, WhenTheFileCannotBeWrittenEitherTheRefusalNamesTheFile)
{
    CFile f;
    {
        testenv::AsUnprivilegedUser user;
        if (!user.Active())
            GTEST_SKIP() << "no unprivileged user here";
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&f, CArchive::store);
        WriteRecords(ar);
        ar.Close();
    }
    // Meanwhile the file's owner takes the user's right to write it.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    int err = 0;
    vlm::WriteRefusal reason = vlm::WriteRefusal::Other;
    {
        testenv::AsUnprivilegedUser user;
        ASSERT_TRUE(user.Active());
        try {
            f.Close();
        } catch (CFileException* x) {
            err = int(x->m_lOsError);
            x->Delete();
        }
        reason = vlm::WhyWriteFailed(err, path.c_str());
    }
    EXPECT_NE(err, 0);
    EXPECT_EQ(reason, vlm::WriteRefusal::FileReadOnly) << "errno " << err;
    EXPECT_EQ(testenv::ReadFile(path), kOldContent);
    EXPECT_EQ(testenv::FolderEntries(dir), std::vector<std::string>{"program.vfb"});
}

TEST(SaveLeftovers, ASaveThatCompletesTakesAwayWhatKilledSavesOfItsFileLeftBehind)
{
    std::filesystem::remove_all(testenv::ScratchDir() + "/leftovers");
    const std::string dir = testenv::ScratchSubdir("leftovers");
    const std::string path = dir + "/program.vfb";
    ASSERT_TRUE(testenv::WriteFile(path, kOldContent));
    // A save killed half-way, for real.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        WriteRecords(ar);
        ar.Flush();
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> left = testenv::FolderEntries(dir);
    ASSERT_EQ(left.size(), 2u);
    const std::string killed = left[0];
    ASSERT_EQ(killed.rfind(".program.vfb.~", 0), 0u) << killed;
    EXPECT_EQ(testenv::ReadFile(path), kOldContent);

    // Names that are not a leftover of this file's saves, and a link.
    const std::vector<std::string> others = {".program.vfb.~12345", "program.vfb.~123456", ".other.vfb.~123456",
                                             ".program.vfb.~12345g", ".program.vfb.~1234567"};
    for (const std::string& n : others)
        ASSERT_TRUE(testenv::WriteFile(dir + "/" + n, "not ours"));
    const std::string outside = testenv::ScratchSubdir("leftovers-outside") + "/kept";
    ASSERT_TRUE(testenv::WriteFile(outside, "kept"));
    ASSERT_EQ(symlink(outside.c_str(), (dir + "/.program.vfb.~abcdef").c_str()), 0);

    // A save of the same file still running (here, or in another program).
    CFile running;
    ASSERT_TRUE(running.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    running.Write("running", 7);

    EXPECT_EQ(SaveRecords(path), 0);
    std::vector<std::string> now = testenv::FolderEntries(dir);
    EXPECT_EQ(std::count(now.begin(), now.end(), killed), 0) << "the killed save's file is gone";
    for (const std::string& n : others)
        EXPECT_EQ(std::count(now.begin(), now.end(), n), 1) << n;
    EXPECT_EQ(std::count(now.begin(), now.end(), ".program.vfb.~abcdef"), 1);
    EXPECT_EQ(testenv::ReadFile(outside), "kept");
    // Besides the file, the others and the link: the running save's file.
    EXPECT_EQ(now.size(), 1 + others.size() + 1 + 1);

    // The running save was not disturbed.
    running.Close();
    EXPECT_EQ(testenv::ReadFile(path), "running");
    EXPECT_EQ(testenv::FolderEntries(dir).size(), 1 + others.size() + 1);
}

} // namespace saverefusal

namespace saverefusal {
namespace {

// The copies folder kept in `folder` (the settings or the runtime folder).
std::string CopiesIn(const std::string& folder) { return folder + "/interrupted-saves"; }

} // namespace

// A save in place keeps a copy of what it saves first; the settings folder's
// disk may be full while the file's own has room. The copy then goes to the
// runtime folder; where that disk is full too, the refusal says that the
// copy found no room (the file's disk has it), and the file is left as it
// was, its modification time too, so that the next save does not take it
// for a file changed on disk.
class CopyWithoutRoom : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "folders of another user on file systems of their own need root";
        if (settingsDisk.Path().empty() || runtimeDisk.Path().empty())
            GTEST_SKIP() << "no small file system can be mounted here";
        config = testenv::UnprivilegedFolder(settingsDisk.Path(), "config");
        settingsCopies = testenv::UnprivilegedFolder(settingsDisk.Path(), "config/VLM/interrupted-saves");
        fullRuntime = testenv::UnprivilegedFolder(runtimeDisk.Path(), "runtime");
        ASSERT_FALSE(settingsCopies.empty());
        ASSERT_FALSE(fullRuntime.empty());
        ASSERT_GT(settingsDisk.Fill(), 0u);
        ASSERT_GT(runtimeDisk.Fill(), 0u);
        // A file the user may write in a folder that takes no new file, last
        // changed long ago.
        dir = testenv::ReachableFolder("in-place-copy", 0755);
        path = dir + "/program.vfb";
        const struct timespec longAgo[2] = {{kLongAgo, 0}, {kLongAgo, 0}};
        ASSERT_TRUE(testenv::WriteFile(path, kOldContent));
        ASSERT_EQ(chown(path.c_str(), kNobodyId, kNobodyId), 0);
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), longAgo, 0), 0);
        ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    void TearDown() override
    {
        if (!dir.empty())
            chmod(dir.c_str(), 0755);
    }
    static constexpr time_t kLongAgo = 1600000000;
    testenv::SmallDisk settingsDisk{64, true};
    testenv::SmallDisk runtimeDisk{64, true};
    testenv::EnvGuard configGuard{"XDG_CONFIG_HOME"};
    testenv::EnvGuard runtimeGuard{"XDG_RUNTIME_DIR"};
    std::string config, settingsCopies, fullRuntime, dir, path;
};

TEST_F(CopyWithoutRoom, InTheSettingsFolderTheCopyGoesToTheRuntimeFolder)
{
    const std::string roomyRuntime = testenv::ReachableFolder("runtime-with-room", 0700);
    ASSERT_EQ(chown(roomyRuntime.c_str(), kNobodyId, kNobodyId), 0);
    setenv("XDG_RUNTIME_DIR", roomyRuntime.c_str(), 1);
    const std::string records = RecordBytes();
    static std::vector<std::string> seen;
    static std::string runtimeCopies;
    seen.clear();
    runtimeCopies = CopiesIn(roomyRuntime);
    {
        testenv::AsUnprivilegedUser user;
        ASSERT_TRUE(user.Active());
        // At the write of the file, what the runtime copies folder holds.
        vlm::SetSaveStepHook([] {
            if (seen.empty() && testenv::FolderEntries(runtimeCopies).size() == 2)
                seen = testenv::FolderEntries(runtimeCopies);
        });
        const int err = SaveRecords(path);
        vlm::SetSaveStepHook(nullptr);
        EXPECT_EQ(err, 0) << std::strerror(err);
    }
    EXPECT_TRUE(testenv::ReadFile(path) == records);
    ASSERT_EQ(seen.size(), 2u) << "the copy was kept in the runtime folder";
    EXPECT_EQ(seen[0].substr(seen[0].size() - 5), ".copy");
    EXPECT_EQ(seen[1].substr(seen[1].size() - 5), ".note");
    EXPECT_TRUE(testenv::FolderEntries(runtimeCopies).empty());
    EXPECT_TRUE(testenv::FolderEntries(settingsCopies).empty());
}

TEST_F(CopyWithoutRoom, InEitherFolderTheRefusalSaysSoAndTheFileStaysAsItWas)
{
    setenv("XDG_RUNTIME_DIR", fullRuntime.c_str(), 1);
    const vlm::FileStamp before = vlm::StampOf(path.c_str());
    int err = 0;
    vlm::WriteRefusal reason = vlm::WriteRefusal::Other;
    std::vector<std::string> named;
    {
        testenv::AsUnprivilegedUser user;
        ASSERT_TRUE(user.Active());
        err = SaveRecords(path);
        reason = vlm::WhyWriteFailed(err, path.c_str());
        named = vlm::InPlaceSaveCopy::Folders();
    }
    EXPECT_EQ(reason, vlm::WriteRefusal::CopyDiskFull) << std::strerror(err);
    EXPECT_EQ(named, (std::vector<std::string>{settingsCopies, CopiesIn(fullRuntime)}));
    EXPECT_EQ(testenv::ReadFile(path), kOldContent);
    EXPECT_TRUE(vlm::StampOf(path.c_str()) == before) << "the refused save changed the file's stamp";
    EXPECT_TRUE(testenv::FolderEntries(settingsCopies).empty());
    EXPECT_TRUE(testenv::FolderEntries(CopiesIn(fullRuntime)).empty());
    EXPECT_EQ(testenv::FolderEntries(dir), std::vector<std::string>{"program.vfb"});
}

// The file's own disk full: the save in place is refused before the file is
// touched, its modification time too.
TEST(SaveInPlace, ARefusalForWantOfRoomOnTheFilesDiskLeavesItsTimes)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a folder of another user on a file system of its own needs root";
    testenv::SmallDisk disk(64, true);
    if (disk.Path().empty())
        GTEST_SKIP() << "no small file system can be mounted here";
    const std::string dir = testenv::UnprivilegedFolder(disk.Path(), "closed");
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "/program.vfb";
    ASSERT_TRUE(testenv::WriteFile(path, kOldContent));
    ASSERT_EQ(chown(path.c_str(), kNobodyId, kNobodyId), 0);
    const struct timespec longAgo[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), longAgo, 0), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    ASSERT_GT(disk.Fill(), 0u);
    // The copy has room in the runtime folder.
    testenv::EnvGuard runtimeGuard("XDG_RUNTIME_DIR");
    const std::string runtime = testenv::ReachableFolder("runtime-for-full-file", 0700);
    ASSERT_EQ(chown(runtime.c_str(), kNobodyId, kNobodyId), 0);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const vlm::FileStamp before = vlm::StampOf(path.c_str());
    int err = 0;
    {
        testenv::AsUnprivilegedUser user;
        ASSERT_TRUE(user.Active());
        err = SaveRecords(path);
    }
    EXPECT_EQ(vlm::WhyWriteFailed(err, path.c_str()), vlm::WriteRefusal::DiskFull) << std::strerror(err);
    EXPECT_EQ(testenv::ReadFile(path), kOldContent);
    EXPECT_TRUE(vlm::StampOf(path.c_str()) == before);
}

} // namespace saverefusal

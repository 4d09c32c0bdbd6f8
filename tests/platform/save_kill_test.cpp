// Saves killed for real, at steps spread over the whole save, each way a save
// reaches its file: the file is then as it was or as saved, or, cut short
// while it was written in place, what was saved is kept whole in a copy that
// the next open names; that open leaves nothing of the killed save behind.
// Then the copy and note of a save in place themselves: an unfinished save is
// named once and its copy stays for the user, a finished one goes silently,
// a running one is left alone.
#include "platform/core/inplacesave.h"
#include "platform/core/platform.h"
#include "tests/harness/killedsaves.h"
#include "tests/harness/refusedwrites.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace savekill {
namespace {

constexpr int kKills = 30;
// Enough records for a file of several hundred KiB, written in many pieces.
constexpr int kOldRecords = 30000;
constexpr int kNewRecords = 20000;

void WriteRecords(CArchive& ar, int count, const char* text)
{
    for (int i = 0; i < count; ++i)
        ar << i << CString(text);
}

// Saves records to `path` as a document saves itself.
void SaveRecords(const std::string& path, int count, const char* text)
{
    testenv::SaveAsADocument(path, [count, text](CArchive& ar) { WriteRecords(ar, count, text); });
}

std::string RecordBytes(int count, const char* text)
{
    const std::string path = testenv::ScratchSubdir("kill-reference") + "/records";
    SaveRecords(path, count, text);
    return testenv::ReadFile(path);
}

std::string CopiesFolder()
{
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/VLM/interrupted-saves";
}

std::string Real(const std::string& path)
{
    return std::filesystem::canonical(path).string();
}

} // namespace

TEST(KilledSave, EveryKillLeavesTheOldContentOrTheNewOneAndTheNextOpenClearsWhatItLeft)
{
    const std::string oldContent = RecordBytes(kOldRecords, "a record of the program as it was");
    const testenv::SaveToPath save = [](const std::string& path) { SaveRecords(path, kNewRecords, "as saved"); };
    testenv::ExpectKilledSavesLeaveOldOrNew("records", "program.vor", oldContent, save, kKills);
}

// A save in place that completes takes away what saves of its file killed
// while they wrote their temporary file left beside it, as a save that
// replaces its file does.
TEST(KilledSave, ASaveInPlaceThatCompletesTakesAwayWhatKilledSavesLeftBesideTheFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a file of another user in the folder needs root to be set up";
    std::filesystem::remove_all(testenv::ScratchDir() + "/sticky-leftovers");
    const std::string dir = testenv::ReachableFolder("sticky-leftovers", 01777);
    const std::string path = dir + "/program.vor";
    ASSERT_TRUE(testenv::WriteFile(path, "the program as it was"));
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    const std::string saved = RecordBytes(kNewRecords, "as saved");
    testenv::AsUnprivilegedUser user;
    if (!user.Active())
        GTEST_SKIP() << "no unprivileged user here";
    constexpr int kKilledSaves = 3;
    for (int i = 0; i < kKilledSaves; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            f.Write("part of", 7);
            raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    ASSERT_EQ(testenv::FolderEntries(dir).size(), std::size_t(1 + kKilledSaves));
    SaveRecords(path, kNewRecords, "as saved");
    EXPECT_EQ(testenv::FolderEntries(dir), std::vector<std::string>{"program.vor"});
    EXPECT_EQ(testenv::ReadFile(path), saved);
}

// A save in place cut short: the file holds part of the new content.
class UnfinishedSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::remove_all(CopiesFolder());
        dir = testenv::ScratchSubdir("unfinished");
        path = dir + "/plant.vor";
        ASSERT_TRUE(testenv::WriteFile(path, "the program as it was"));
    }
    // What a kill leaves while the file is written: the copy and its note,
    // no longer held, and the file cut short.
    void LeaveUnfinished(const std::string& content)
    {
        {
            vlm::InPlaceSaveCopy kept;
            ASSERT_EQ(kept.Keep(content, path), 0);
        }
        ASSERT_TRUE(testenv::WriteFile(path, content.substr(0, content.size() / 2)));
    }
    std::string dir;
    std::string path;
};

TEST_F(UnfinishedSave, IsNamedOnceAndItsCopyStaysUnderTheFilesNameForTheUser)
{
    const std::string saved = "the program as saved, complete";
    LeaveUnfinished(saved);
    // Another file's open does not name it.
    EXPECT_TRUE(vlm::TakeInterruptedSaves(CString((dir + "/other.vor").c_str())).empty());

    const std::vector<vlm::InterruptedSave> found = vlm::TakeInterruptedSaves(CString(path.c_str()));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].File.ToUtf8(), Real(path));
    const std::string copy = found[0].Copy.ToUtf8();
    EXPECT_EQ(testenv::ReadFile(copy), saved);
    // "plant-" and six digits, with the file's extension: it opens as one.
    const std::string name = copy.substr(copy.rfind('/') + 1);
    EXPECT_EQ(name.size(), std::string("plant-123456.vor").size()) << name;
    EXPECT_EQ(name.rfind("plant-", 0), 0u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".vor") << name;
    EXPECT_EQ(copy.substr(0, copy.rfind('/')), CopiesFolder());
    struct stat st;
    ASSERT_EQ(stat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "only its user may read it";

    // Told once; the copy stays.
    EXPECT_TRUE(vlm::TakeInterruptedSaves().empty());
    EXPECT_EQ(testenv::FolderEntries(CopiesFolder()), std::vector<std::string>{name});
}

TEST_F(UnfinishedSave, AFileThatHoldsItsWholeCopyWasSavedAfterAllAndNothingIsSaid)
{
    const std::string saved = "the program as saved, complete";
    {
        vlm::InPlaceSaveCopy kept;
        ASSERT_EQ(kept.Keep(saved, path), 0);
    }
    ASSERT_TRUE(testenv::WriteFile(path, saved)); // killed after the last write
    EXPECT_TRUE(vlm::TakeInterruptedSaves().empty());
    EXPECT_TRUE(testenv::FolderEntries(CopiesFolder()).empty());
}

TEST_F(UnfinishedSave, ACompleteSaveOfTheFileMakesItsUnfinishedSavesUseless)
{
    LeaveUnfinished("the program as saved, complete");
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    f.Write("saved again", 11);
    f.Close();
    EXPECT_TRUE(testenv::FolderEntries(CopiesFolder()).empty());
    EXPECT_TRUE(vlm::TakeInterruptedSaves().empty());
}

TEST_F(UnfinishedSave, ARunningSaveIsLeftAlone)
{
    vlm::InPlaceSaveCopy running;
    ASSERT_EQ(running.Keep("being written", path), 0);
    ASSERT_TRUE(testenv::WriteFile(path, "being"));
    EXPECT_TRUE(vlm::TakeInterruptedSaves().empty());
    vlm::ForgetInterruptedSaves(path);
    EXPECT_EQ(testenv::FolderEntries(CopiesFolder()).size(), 2u) << "its copy and its note";
    running.LetGo();
    EXPECT_TRUE(testenv::FolderEntries(CopiesFolder()).empty());
}

TEST_F(UnfinishedSave, WhatKilledSavesLeftUnfinishedBeforeTheFileWasTouchedGoesSilently)
{
    const std::string folder = CopiesFolder();
    std::filesystem::create_directories(folder);
    ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
    // A copy whose note was never written, and a note cut short.
    ASSERT_TRUE(testenv::WriteFile(folder + "/.0a1b2c.copy", "half a cop"));
    ASSERT_TRUE(testenv::WriteFile(folder + "/.3d4e5f.copy", "a whole copy"));
    ASSERT_TRUE(testenv::WriteFile(folder + "/.3d4e5f.note", Real(path).substr(0, 5)));
    // Names that are not a save's, which stay.
    ASSERT_TRUE(testenv::WriteFile(folder + "/.0a1b2.copy", "not ours"));
    ASSERT_TRUE(testenv::WriteFile(folder + "/plant-0a1b2c.vor", "kept for the user"));
    EXPECT_TRUE(vlm::TakeInterruptedSaves().empty());
    EXPECT_EQ(testenv::FolderEntries(folder), (std::vector<std::string>{".0a1b2.copy", "plant-0a1b2c.vor"}));
}

// Where the settings folder is not the user's to write (a test acting as
// another user in this one's home), the copy goes to the user's runtime
// folder, and the save in place still happens.
TEST_F(UnfinishedSave, WithoutASettingsFolderTheCopyIsKeptInTheRuntimeFolder)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user acting in this one's home needs root";
    const std::string closed = testenv::ReachableFolder("closed-for-copy", 0755);
    const std::string file = closed + "/plant.vor";
    ASSERT_TRUE(testenv::WriteFile(file, "the program as it was"));
    ASSERT_EQ(chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(chmod(closed.c_str(), 0555), 0);
    static std::vector<std::string> seen;
    static std::string runtimeCopies;
    seen.clear();
    {
        testenv::AsUnprivilegedUser user;
        if (!user.Active())
            GTEST_SKIP() << "no other user here";
        runtimeCopies = vlm::TempDir().ToUtf8() + "vlm-" + std::to_string(geteuid()) + "/interrupted-saves";
        // At the write of the file, what the copies folder holds.
        vlm::SetSaveStepHook([] {
            if (seen.empty() && testenv::FolderEntries(runtimeCopies).size() == 2)
                seen = testenv::FolderEntries(runtimeCopies);
        });
        CFile f(file.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write("as saved", 8);
        f.Close();
        vlm::SetSaveStepHook(nullptr);
    }
    EXPECT_EQ(testenv::ReadFile(file), "as saved");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].substr(seen[0].size() - 5), ".copy");
    EXPECT_EQ(seen[1].substr(seen[1].size() - 5), ".note");
    EXPECT_TRUE(testenv::FolderEntries(runtimeCopies).empty());
}

} // namespace savekill

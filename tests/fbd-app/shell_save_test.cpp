// Saving a diagram when the system refuses it (a read-only folder or file,
// a full disk: provoked for real), the recent-file list after a Save As that
// failed, and a save over a file that another program changed.
#include "tests/fbd-app/shell_fixture.h"

#include "platform/core/inplacesave.h"
#include "shell/handoff.h"
#include "tests/harness/refusedwrites.h"

#include <sys/stat.h>
#include <unistd.h>

namespace shelltest {
namespace {

constexpr uid_t kUnprivilegedId = 65534;

class SaveTest : public ShellTest {
protected:
    std::vector<CString> RecentFiles() const
    {
        std::vector<CString> r;
        for (int i = 0; i < app->m_pRecentFileList->GetSize(); ++i)
            if (!(*app->m_pRecentFileList)[i].IsEmpty())
                r.push_back((*app->m_pRecentFileList)[i]);
        return r;
    }
    bool OnRecentList(const std::string& path) const
    {
        for (const CString& f : RecentFiles())
            if (f == CString(path.c_str()))
                return true;
        return false;
    }
    // Save As of a modified new diagram under `path`, with `unprivileged`
    // the program's thread acting as a user whom permissions bind.
    void SaveAs(CVorloPCDoc* doc, const std::string& path, bool unprivileged)
    {
        doc->SetModifiedFlag(TRUE);
        fileAnswer = path.c_str();
        yesNoAnswer = IDYES; // replace a file that is there
        asked.clear();
        std::optional<testenv::AsUnprivilegedUser> user;
        if (unprivileged)
            user.emplace();
        Command(ID_FILE_SAVE_AS);
    }
};

TEST_F(SaveTest, AFailedSaveSaysWhyAndLeavesTheDiagramAndTheRecentFilesAsTheyWere)
{
    ASSERT_TRUE(Start());
    const std::string readOnly = testenv::ReachableFolder("ro-diagrams", 0555);
    const std::string open = testenv::ReachableFolder("diagrams", 0777);
    MakeDiagramFile(open + "/locked.vfb");
    ASSERT_EQ(chmod((open + "/locked.vfb").c_str(), 0444), 0);
    const std::string lockedBytes = testenv::ReadFile(open + "/locked.vfb");
    testenv::SmallDisk disk(64);

    std::vector<testenv::RefusedSave> cases = {
        {"read-only folder", readOnly + "/new.vfb", true, "you may not write in its folder."},
        {"read-only file", open + "/locked.vfb", true, "it is read-only."},
        {"missing folder", open + "/gone/new.vfb", false, "its folder does not exist."},
    };
    if (!disk.Path().empty()) {
        MakeDiagramFile(disk.Path() + "/full.vfb");
        ASSERT_GT(disk.Fill(), 0u);
        cases.push_back({"full disk", disk.Path() + "/full.vfb", false, "the disk is full."});
    }
    CVorloPCDoc* doc = NewDiagram();
    ASSERT_NE(doc, nullptr);
    const CString title = doc->GetTitle();
    for (const testenv::RefusedSave& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = testenv::ReadFile(c.path);
        const std::vector<CString> recentBefore = RecentFiles();
        SaveAs(doc, c.path, c.unprivileged);
        // After the file dialog's question whether to replace a file that is
        // there: one message that names the file and says why.
        const std::vector<CString> boxes = TakeBoxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), CString(c.Message().c_str()));
        EXPECT_EQ(boxes.size(), fs::exists(c.path) ? 2u : 1u);
        EXPECT_EQ(testenv::ReadFile(c.path), before);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->Untitled, 1);
        EXPECT_EQ(doc->GetTitle(), title);
        EXPECT_EQ(RecentFiles(), recentBefore) << "a file that was not saved is no recent file";
    }
    EXPECT_EQ(testenv::ReadFile(open + "/locked.vfb"), lockedBytes);
    if (disk.Path().empty())
        GTEST_SKIP() << "the full disk was left out: no small file system can be mounted here";
}

TEST_F(SaveTest, OnlyASaveAsThatWroteItsFilePutsItOnTheRecentFileList)
{
    ASSERT_TRUE(Start());
    CVorloPCDoc* doc = NewDiagram();
    ASSERT_NE(doc, nullptr);
    const std::string missing = DocDir() + "/no such folder/plant.vfb";
    SaveAs(doc, missing, false);
    EXPECT_FALSE(OnRecentList(missing));
    const std::string written = DocDir() + "/plant.vfb";
    SaveAs(doc, written, false);
    ASSERT_TRUE(fs::exists(written));
    ASSERT_FALSE(RecentFiles().empty());
    EXPECT_EQ(RecentFiles()[0], CString(written.c_str()));
    EXPECT_FALSE(OnRecentList(missing));
}

TEST_F(SaveTest, ADiagramWhoseFileItsUserMayWriteIsSavedWhereItsFolderTakesNoNewFile)
{
    ASSERT_TRUE(Start());
    const std::string dir = testenv::ReachableFolder("kept-folder", 0755);
    const std::string path = dir + "/plant.vfb";
    MakeDiagramFile(path);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), kUnprivilegedId, kUnprivilegedId), 0);
    }
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    fileAnswer = path.c_str();
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Documents().size(), 1u);
    CVorloPCDoc* doc = Documents()[0];
    ASSERT_TRUE(doc->SelectModel(doc->ModelIndex, 9));
    doc->SetModifiedFlag(TRUE);
    asked.clear();
    {
        testenv::AsUnprivilegedUser user;
        if (!user.Active())
            GTEST_SKIP() << "no unprivileged user here";
        Command(ID_FILE_SAVE);
    }
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_FALSE(doc->IsModified());
    doc->OnCloseDocument();
    fileAnswer = path.c_str();
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Documents().size(), 1u);
    EXPECT_EQ(Documents()[0]->StationNumber, 9);
}

// A diagram written over in place keeps a copy elsewhere meanwhile. When
// no folder for the copy has room (the settings folder's disk and the
// runtime folder's are full), the refusal names those folders, not the
// diagram's disk, which has room; and the refused save leaves the file so
// that the next save does not ask whether to overwrite a changed file.
TEST_F(SaveTest, ASaveWhoseCopyFindsNoRoomNamesTheFullFoldersAndTheNextSaveAsksNothing)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "folders of another user on file systems of their own need root";
    ASSERT_TRUE(Start());
    testenv::SmallDisk settingsDisk(64, true);
    testenv::SmallDisk runtimeDisk(64, true);
    if (settingsDisk.Path().empty() || runtimeDisk.Path().empty())
        GTEST_SKIP() << "no small file system can be mounted here";
    const std::string dir = testenv::ReachableFolder("copy-without-room", 0755);
    const std::string path = dir + "/plant.vfb";
    MakeDiagramFile(path);
    ASSERT_EQ(chown(path.c_str(), kUnprivilegedId, kUnprivilegedId), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    fileAnswer = path.c_str();
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Documents().size(), 1u);
    CVorloPCDoc* doc = Documents()[0];
    const std::string saved = testenv::ReadFile(path);

    testenv::EnvGuard configGuard("XDG_CONFIG_HOME");
    testenv::EnvGuard runtimeGuard("XDG_RUNTIME_DIR");
    const std::string config = testenv::UnprivilegedFolder(settingsDisk.Path(), "config");
    const std::string settingsCopies = testenv::UnprivilegedFolder(settingsDisk.Path(), "config/VLM/interrupted-saves");
    const std::string runtime = testenv::UnprivilegedFolder(runtimeDisk.Path(), "runtime");
    const std::string runtimeCopies = testenv::UnprivilegedFolder(runtimeDisk.Path(), "runtime/interrupted-saves");
    ASSERT_FALSE(settingsCopies.empty());
    ASSERT_FALSE(runtimeCopies.empty());
    ASSERT_GT(settingsDisk.Fill(), 0u);
    ASSERT_GT(runtimeDisk.Fill(), 0u);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    doc->SetModifiedFlag(TRUE);
    asked.clear();
    {
        testenv::AsUnprivilegedUser user;
        ASSERT_TRUE(user.Active());
        Command(ID_FILE_SAVE);
    }
    const std::vector<CString> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], CString((path + "\n\nThis file cannot be saved: it is written over in place, and the disk that "
                                        "would keep a copy of it meanwhile is full:\n" +
                                 settingsCopies + "\n" + runtimeCopies)
                                    .c_str()));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(testenv::ReadFile(path), saved);

    // With room for the copy again, the save goes through without a question.
    const std::string roomy = testenv::UnprivilegedFolder(testenv::ScratchSubdir("runtime-room"), "user");
    ASSERT_FALSE(roomy.empty());
    setenv("XDG_RUNTIME_DIR", roomy.c_str(), 1);
    {
        testenv::AsUnprivilegedUser user;
        Command(ID_FILE_SAVE);
    }
    EXPECT_TRUE(TakeBoxes().empty()) << "no question whether to overwrite a file changed on disk";
    EXPECT_FALSE(doc->IsModified());
}

// Another program's save of the same file, as it writes it: replaced by a
// new file, or written over in place.
enum class OtherWrite { Replaced, InPlace };

void WriteAsAnotherProgram(const std::string& path, const std::string& bytes, OtherWrite how)
{
    if (how == OtherWrite::InPlace) {
        ASSERT_TRUE(testenv::WriteFile(path, bytes));
        return;
    }
    const std::string other = path + ".other";
    ASSERT_TRUE(testenv::WriteFile(other, bytes));
    fs::rename(other, path);
}

TEST_F(SaveTest, SavingOverAFileThatChangedOnDiskAsksFirst)
{
    // The diagram comes through the launcher's hand-off, as it does when
    // the launcher opens a file.
    ASSERT_TRUE(Start());
    const std::string path = DocDir() + "/shared.vfb";
    MakeDiagramFile(path);
    const std::string ours = testenv::ReadFile(path);
    TearDown();
    const std::string question = path +
        "\n\nThis file has changed on disk since it was opened or last saved.\nDo you want to overwrite it?";

    for (OtherWrite how : {OtherWrite::Replaced, OtherWrite::InPlace}) {
        SCOPED_TRACE(how == OtherWrite::Replaced ? "replaced" : "written in place");
        ASSERT_TRUE(testenv::WriteFile(path, ours));
        ASSERT_TRUE(testenv::WriteFile(HandOffFilePath().ToUtf8(), "1\r\n" + path + "\r\n"));
        ASSERT_TRUE(Start());
        ASSERT_EQ(Documents().size(), 1u);
        CVorloPCDoc* doc = Documents()[0];
        asked.clear();

        const std::string theirs = ours + "their change";
        WriteAsAnotherProgram(path, theirs, how);
        doc->SetModifiedFlag(TRUE);
        yesNoAnswer = IDNO;
        Command(ID_FILE_SAVE);
        EXPECT_EQ(TakeBoxes(), std::vector<CString>{CString(question.c_str())});
        EXPECT_EQ(testenv::ReadFile(path), theirs) << "No keeps the other program's file";
        EXPECT_TRUE(doc->IsModified());

        yesNoAnswer = IDYES;
        Command(ID_FILE_SAVE);
        EXPECT_EQ(TakeBoxes(), std::vector<CString>{CString(question.c_str())});
        EXPECT_NE(testenv::ReadFile(path), theirs) << "Yes writes over it";
        EXPECT_FALSE(doc->IsModified());

        // Once saved, the file is this diagram's again: no question.
        doc->SetModifiedFlag(TRUE);
        Command(ID_FILE_SAVE);
        EXPECT_TRUE(TakeBoxes().empty());

        // A file opened again after the other program's change is taken as
        // it is then.
        doc->SetModifiedFlag(FALSE);
        doc->OnCloseDocument();
        WriteAsAnotherProgram(path, ours, how);
        fileAnswer = path.c_str();
        Command(ID_FILE_OPEN);
        ASSERT_EQ(Documents().size(), 1u);
        Documents()[0]->SetModifiedFlag(TRUE);
        asked.clear();
        Command(ID_FILE_SAVE);
        EXPECT_TRUE(TakeBoxes().empty());
        TearDown();
        asked.clear();
    }
}

// A save in place that a killed editor left cut short (its copy and note no
// longer held, half the file written) is told at the next start, and the
// copy opens as the diagram that was being saved.
TEST_F(SaveTest, ASaveThatAKilledEditorLeftUnfinishedIsToldAtTheNextStart)
{
    ASSERT_TRUE(Start());
    const std::string path = DocDir() + "/plant.vfb";
    MakeDiagramFile(path);
    const std::string saved = testenv::ReadFile(path);
    TearDown();
    {
        vlm::InPlaceSaveCopy kept;
        ASSERT_EQ(kept.Keep(saved, path), 0);
    }
    ASSERT_TRUE(testenv::WriteFile(path, saved.substr(0, saved.size() / 2)));

    ASSERT_TRUE(Start());
    const std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/VLM/interrupted-saves";
    const std::vector<std::string> copies = testenv::FolderEntries(folder);
    ASSERT_EQ(copies.size(), 1u);
    const std::string copy = folder + "/" + copies[0];
    EXPECT_EQ(testenv::ReadFile(copy), saved);
    const std::string told =
        fs::canonical(path).string() +
        "\n\nThe last save of this file was interrupted before it was complete, so the file may be damaged. "
        "What was being saved is kept complete in:\n" +
        copy;
    EXPECT_EQ(TakeBoxes(), std::vector<CString>{CString(told.c_str())});
    EXPECT_NE(app->OpenDiagram(CString(copy.c_str())), nullptr);
    EXPECT_TRUE(TakeBoxes().empty());
}

} // namespace
} // namespace shelltest

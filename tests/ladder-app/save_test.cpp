// Saving a ladder program when the system refuses it (a read-only folder, a
// full disk: provoked for real), and a save over a file that another program
// changed since the editor read or wrote it.
#include "tests/ladder-app/lad_fixture.h"

#include "tests/harness/refusedwrites.h"

#include <optional>

namespace ladtest {
namespace {

class SaveTest : public LadShellTest {};

TEST_F(SaveTest, AFailedSaveSaysWhyAndKeepsTheProgram)
{
    ASSERT_EQ(Start(), TRUE);
    const std::string readOnly = testenv::ReachableFolder("ro-programs", 0555);
    testenv::SmallDisk disk(64);
    std::vector<testenv::RefusedSave> cases = {
        {"read-only folder", readOnly + "/plant.vor", true, "you may not write in its folder."},
    };
    CRQ7LADDERDoc* doc = NewProgram(0);
    ASSERT_NE(doc, nullptr);
    Edit(View(), "Q01");
    if (!disk.Path().empty()) {
        // The program's own file on the disk, before the disk fills up.
        fileAnswers = {CString((disk.Path() + "/plant.vor").c_str())};
        Command(ID_FILE_SAVE);
        ASSERT_TRUE(fs::exists(disk.Path() + "/plant.vor"));
        ASSERT_GT(disk.Fill(), 0u);
        cases.push_back({"full disk", disk.Path() + "/plant.vor", false, "the disk is full."});
    }
    for (const testenv::RefusedSave& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = testenv::ReadFile(c.path);
        Edit(View(), "Q02");
        fileAnswers = {CString(c.path.c_str())};
        answers = {IDYES}; // replace a file that is there
        asked.clear();
        {
            std::optional<testenv::AsUnprivilegedUser> user;
            if (c.unprivileged)
                user.emplace();
            Command(ID_FILE_SAVE_AS);
        }
        const std::vector<CString> boxes = TakeBoxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), CString(c.Message().c_str()));
        EXPECT_EQ(boxes.size(), fs::exists(c.path) ? 2u : 1u);
        EXPECT_EQ(testenv::ReadFile(c.path), before);
        EXPECT_TRUE(doc->IsModified());
    }
    if (disk.Path().empty())
        GTEST_SKIP() << "the full disk was left out: no small file system can be mounted here";
}

TEST_F(SaveTest, SavingOverAFileThatChangedOnDiskAsksFirst)
{
    // The program comes through the launcher's hand-off.
    ASSERT_EQ(Start(), TRUE);
    const std::string path = Doc("shared.vor");
    NewProgram(0);
    Edit(View(), "I01");
    fileAnswers = {CString(path.c_str())};
    Command(ID_FILE_SAVE);
    ASSERT_TRUE(FileHoldsGridText(path, "I01"));
    TearDown();
    const std::string ours = testenv::ReadFile(path);
    const std::string question = path +
        "\n\nThis file has changed on disk since it was opened or last saved.\nDo you want to overwrite it?";

    ASSERT_TRUE(testenv::WriteFile(HandOffFilePath().ToUtf8(), "1\r\n" + path + "\r\n"));
    ASSERT_EQ(Start(), TRUE);
    CRQ7LADDERDoc* doc = OnlyDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetPathName(), CString(path.c_str()));
    // Another program saves its own version: a new file in its place.
    const std::string theirs = ours + "their change";
    ASSERT_TRUE(testenv::WriteFile(path + ".other", theirs));
    fs::rename(path + ".other", path);

    Edit(View(), "Q05");
    asked.clear();
    answers = {IDNO};
    Command(ID_FILE_SAVE);
    EXPECT_EQ(TakeBoxes(), std::vector<CString>{CString(question.c_str())});
    EXPECT_EQ(testenv::ReadFile(path), theirs) << "No keeps the other program's file";
    EXPECT_TRUE(doc->IsModified());

    answers = {IDYES};
    Command(ID_FILE_SAVE);
    EXPECT_EQ(TakeBoxes(), std::vector<CString>{CString(question.c_str())});
    EXPECT_TRUE(FileHoldsGridText(path, "Q05")) << "Yes writes over it";
    EXPECT_FALSE(doc->IsModified());

    // Saved, the file is this program's again: the next save asks nothing.
    Edit(View(), "Q06");
    Command(ID_FILE_SAVE);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_TRUE(FileHoldsGridText(path, "Q06"));
}

} // namespace
} // namespace ladtest

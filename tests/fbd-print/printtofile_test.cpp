// Printing into a PDF file that the system refuses (its disk is full, its
// folder read-only: provoked for real) says why, as a save of the diagram
// says it, and leaves no broken file: a file that was there stays as it was.
#include "tests/fbd-print/print_fixture.h"
#include "tests/harness/refusedwrites.h"

#include <fstream>
#include <optional>
#include <set>

using namespace printtest;

namespace {

// The files of a folder, by name.
std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST_F(PrintTest, APrintIntoAFileTheSystemRefusesSaysWhyAndLeavesNoBrokenFile)
{
    BuildDiagram();
    const std::string readOnly = testenv::ReachableFolder("ro-prints", 0555);
    testenv::SmallDisk disk(64);
    std::vector<testenv::RefusedSave> cases = {
        {"read-only folder", readOnly + "/plan.pdf", true, "you may not write in its folder."},
    };
    if (!disk.Path().empty()) {
        // A printout from before on the disk, then the disk filled up.
        std::ofstream(disk.Path() + "/old.pdf") << "%PDF-1.4 an earlier printout";
        ASSERT_GT(disk.Fill(), 0u);
        cases.push_back({"full disk", disk.Path() + "/plan.pdf", false, "the disk is full."});
        cases.push_back({"full disk, over a file", disk.Path() + "/old.pdf", false, "the disk is full."});
    }
    for (const testenv::RefusedSave& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = fs::path(c.path).parent_path().string();
        const std::set<std::string> before = FilesIn(folder);
        const std::string bytes = testenv::ReadFile(c.path);
        asked.clear();
        pdf = c.path;
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return PrintAnswer(r); });
        {
            std::optional<testenv::AsUnprivilegedUser> user;
            if (c.unprivileged)
                user.emplace();
            Command(ID_FILE_PRINT);
        }
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return Answer(r); });
        EXPECT_EQ(TakeBoxes(), std::vector<CString>{CString(c.Message().c_str())});
        EXPECT_EQ(testenv::ReadFile(c.path), bytes);
        EXPECT_EQ(FilesIn(folder), before) << "nothing left behind";
    }
    // The same print where the system takes it writes the whole file.
    asked.clear();
    RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/plan.pdf");
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Pages("after-refusals").size(), 4u);
    if (disk.Path().empty())
        GTEST_SKIP() << "the full disk was left out: no small file system can be mounted here";
}

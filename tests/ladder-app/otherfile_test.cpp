// A diagram of the other editor, or a file that holds no program, reaching
// VLMLAD by any path (File > Open, the command line, the recent list, the
// launcher's hand-off): one message, which names the file and, for a
// diagram, the editor that opens it; a program on screen stays.
#include "tests/ladder-app/lad_fixture.h"
#include "tests/harness/refusedopens.h"

namespace ladtest {
namespace {

using refusedopens::OpenPath;

class OtherFileTest : public LadShellTest {
protected:
    // Opens `file` by `path`; the program on screen before it, if the path
    // has one.
    CRQ7LADDERDoc* Open(OpenPath path, const std::string& file)
    {
        const CString name(file.c_str());
        if (path == OpenPath::CommandLine)
            args = {name};
        if (path == OpenPath::HandOff) {
            EXPECT_TRUE(testenv::WriteFile(HandOffFilePath().GetString(), "1\n" + file + "\n"));
        }
        asked.clear();
        EXPECT_EQ(Start(), TRUE);
        CRQ7LADDERDoc* before = nullptr;
        if (path == OpenPath::FileOpen || path == OpenPath::RecentList)
            before = NewProgram(0);
        if (path == OpenPath::RecentList)
            app->AddToRecentFileList(name);
        if (before)
            asked.clear(); // what making the program on screen asked
        if (path == OpenPath::FileOpen) {
            fileAnswers = {name};
            Command(ID_FILE_OPEN);
        } else if (path == OpenPath::RecentList) {
            Command(ID_FILE_MRU_FILE1);
        }
        return before;
    }
};

TEST_F(OtherFileTest, TheFileIsNamedOnEveryPathAndADiagramWithItsEditor)
{
    // A diagram begins with its header text after a byte of its length.
    const std::string diagram = std::string("\x0bKAV Ver:3.6") + std::string(4096, '\0');
    for (const refusedopens::OtherFile& f : refusedopens::MakeOtherFiles(DocDir(), diagram, ".vfb", "VLMFBD"))
        for (const refusedopens::NamedPath& p : refusedopens::kOpenPaths) {
            SCOPED_TRACE(f.path + " by " + p.name);
            CRQ7LADDERDoc* before = Open(p.path, f.path);
            const std::vector<CString> texts = TakeTexts();
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_NE(texts[0].Find(f.path.c_str()), -1) << texts[0].GetString();
            EXPECT_NE(texts[0].Find(f.editor.c_str()), -1) << texts[0].GetString();
            if (before) {
                EXPECT_EQ(OnlyDocument(), before) << "the program on screen stays";
            } else {
                EXPECT_TRUE(Documents().empty());
            }
            TearDown();
            args.clear();
        }
}

} // namespace
} // namespace ladtest

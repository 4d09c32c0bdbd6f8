// A ladder program of the other editor, or a file that holds no program,
// reaching VLMFBD by any path (File > Open, the command line, the recent
// list, the launcher's hand-off): one message, which names the file and, for
// a ladder program, the editor that opens it; the diagrams open stay.
#include "tests/fbd-app/shell_fixture.h"
#include "tests/harness/refusedopens.h"

#include "shell/handoff.h"

namespace shelltest {
namespace {

using refusedopens::OpenPath;

class OtherFileTest : public ShellTest {
protected:
    // Opens `file` by `path`; the diagram open before it, if the path has one.
    CVorloPCDoc* Open(OpenPath path, const std::string& file)
    {
        const CString name(file.c_str());
        if (path == OpenPath::CommandLine)
            args = {name};
        if (path == OpenPath::HandOff) {
            EXPECT_TRUE(testenv::WriteFile(HandOffFilePath().ToUtf8(), "1\r\n" + file + "\r\n"));
        }
        asked.clear();
        EXPECT_TRUE(Start());
        CVorloPCDoc* before = nullptr;
        if (path == OpenPath::FileOpen || path == OpenPath::RecentList)
            before = NewDiagram();
        if (path == OpenPath::RecentList)
            app->AddToRecentFileList(name);
        if (before)
            asked.clear(); // what making the program on screen asked
        if (path == OpenPath::FileOpen) {
            fileAnswer = name;
            Command(ID_FILE_OPEN);
        } else if (path == OpenPath::RecentList) {
            Command(ID_FILE_MRU_FILE1);
        }
        return before;
    }
};

TEST_F(OtherFileTest, TheFileIsNamedOnEveryPathAndALadderProgramWithItsEditor)
{
    // A ladder program begins with its 14-byte header.
    const std::string ladder = std::string("KAV LAD Ver:26") + std::string(4096, '\0');
    for (const refusedopens::OtherFile& f : refusedopens::MakeOtherFiles(DocDir(), ladder, ".vor", "VLMLAD"))
        for (const refusedopens::NamedPath& p : refusedopens::kOpenPaths) {
            SCOPED_TRACE(f.path + " by " + p.name);
            CVorloPCDoc* before = Open(p.path, f.path);
            const std::vector<CString> texts = TakeTexts();
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_NE(texts[0].Find(f.path.c_str()), -1) << texts[0].GetString();
            EXPECT_NE(texts[0].Find(f.editor.c_str()), -1) << texts[0].GetString();
            const std::vector<CVorloPCDoc*> docs = Documents();
            if (before) {
                EXPECT_EQ(docs, std::vector<CVorloPCDoc*>{before}) << "the diagram open stays";
            } else {
                EXPECT_TRUE(docs.empty());
            }
            TearDown();
            args.clear();
        }
}

} // namespace
} // namespace shelltest

// What names the diagram the user works on: the main window's title and the
// first status pane, as the program starts with a file or a new diagram, and
// the messages about a file that cannot be opened.
#include "tests/fbd-app/shell_fixture.h"

#include "shell/handoff.h"

namespace shelltest {
namespace {

using NamesTest = ShellTest;

CString WindowTitle(CWnd* w)
{
    CString t;
    w->GetWindowText(t);
    return t;
}

// Started by a file manager with a file, the title names that file at once.
TEST_F(NamesTest, StartedWithAFileTheTitleNamesIt)
{
    ASSERT_TRUE(Start());
    const std::string diagram = DocDir() + "/pump station.vfb";
    MakeDiagramFile(diagram);
    TearDown();
    args = {CString(diagram.c_str())};
    ASSERT_TRUE(Start());
    vlm::PumpMessages(5);
    ASSERT_EQ(Documents().size(), 1u);
    const CString title = WindowTitle(frame);
    EXPECT_NE(title.Find("pump station.vfb"), -1) << title.GetString();
    EXPECT_EQ(frame->StatusBar.GetPaneText(0), "pump station.vfb");
}

// The launcher's New Diagram: the first pane names the new diagram as the
// title does, not the pane's placeholder.
TEST_F(NamesTest, TheLaunchersNewDiagramIsNamedInTheFirstPaneAsInTheTitle)
{
    ASSERT_TRUE(testenv::WriteFile(HandOffFilePath().ToUtf8(), "0\r\n"));
    ASSERT_TRUE(Start());
    vlm::PumpMessages(5);
    ASSERT_EQ(Documents().size(), 1u);
    const CString name = Documents()[0]->GetTitle();
    EXPECT_EQ(name, "Untitled1");
    EXPECT_NE(WindowTitle(frame).Find("[" + name + "]"), -1) << WindowTitle(frame).GetString();
    EXPECT_EQ(frame->StatusBar.GetPaneText(0), name);
    // So does File > New in the running editor.
    CVorloPCDoc* second = NewDiagram();
    ASSERT_NE(second, nullptr);
    vlm::PumpMessages(5);
    EXPECT_EQ(frame->StatusBar.GetPaneText(0), second->GetTitle());
}

// A file that cannot be opened, chosen while another diagram is in sight:
// the message names that file, and its caption is the program's, not the
// diagram's in sight.
TEST_F(NamesTest, AMessageAboutAFileThatCannotBeOpenedNamesThatFile)
{
    ASSERT_TRUE(Start());
    const std::string shown = DocDir() + "/in sight.vfb";
    MakeDiagramFile(shown);
    ASSERT_NE(app->OpenDiagram(CString(shown.c_str())), nullptr);
    vlm::PumpMessages(5);
    ASSERT_NE(WindowTitle(frame).Find("in sight.vfb"), -1);
    const std::string damaged = DocDir() + "/broken.vfb", missing = DocDir() + "/gone.vfb",
                      otherKind = DocDir() + "/notes.txt";
    ASSERT_TRUE(testenv::WriteFile(damaged, std::string("\x0bKAV Ver:3.6\xff\xff\xff", 16)));
    ASSERT_TRUE(testenv::WriteFile(otherKind, "text"));
    for (const std::string& path : {damaged, missing, otherKind}) {
        SCOPED_TRACE(path);
        asked.clear();
        fileAnswer = CString(path.c_str());
        Command(ID_FILE_OPEN);
        ASSERT_EQ(asked.size(), 2u) << "the file dialog, then one message";
        const Asked& message = asked[1];
        EXPECT_NE(message.text.Find(path.c_str()), -1) << message.text.GetString();
        EXPECT_EQ(message.caption.Find("in sight.vfb"), -1) << message.caption.GetString();
        EXPECT_EQ(Documents().size(), 1u);
    }
}

} // namespace
} // namespace shelltest

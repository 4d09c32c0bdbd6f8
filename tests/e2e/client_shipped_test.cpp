// VLM Client as shipped: the launcher starts the editors beside it, hides
// while one runs and comes back when it ends; a file opened through it is
// kept in its recent-file list for the next start.
#include "tests/e2e/ladderinput.h"
#include "tests/e2e/shipped_fixture.h"

#include "tests/harness/testenv.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

namespace {

using e2e::ShippedProgramTest;

// The launcher's window; the editors' main windows, the second by the file
// it shows.
const char* const kLauncherWindow = "^VLM Client$";
const char* const kDiagramEditorWindow = "^DUD ";
const char* const kNewDiagramWindow = "^DUD .*\\[Untitled";
const char* const kLadderFileName = "launched.vor";
const char* const kLadderEditorOnFile = "^VLMLAD.*launched\\.vor";

class ClientShippedTest : public ShippedProgramTest {
protected:
    void StartLauncher() { Start("VLMClient", {}, kLauncherWindow); }

    bool LauncherShown()
    {
        int status = 0;
        const std::string state = desktop.Tool({"xwininfo", "-id", mainWindow}, &status);
        return status == 0 && state.find("IsViewable") != std::string::npos;
    }

    // The process that shows `window`, as the window manager knows it.
    pid_t WindowPid(const std::string& window)
    {
        return pid_t(std::atoi(desktop.Tool({"xdotool", "getwindowpid", window}).c_str()));
    }

    // An editor the launcher started is up with `editorWindow`: the launcher
    // is out of the way meanwhile. Closing the editor's window ends the
    // editor, and the launcher comes back.
    void CloseEditorAndSeeTheLauncherAgain(const std::string& editorWindow)
    {
        EXPECT_TRUE(e2e::WaitFor([&] { return !LauncherShown(); })) << "the launcher stayed in view while the editor ran";
        const pid_t editor = WindowPid(editorWindow);
        ASSERT_GT(editor, 0) << "the editor's window names no process";
        ASSERT_NE(editor, desktop.Program().Pid()) << "the launcher showed the editor's window itself";
        ASSERT_TRUE(desktop.Keys(editorWindow, {"alt+F4"}));
        ASSERT_TRUE(desktop.WaitGone(editorWindow)) << "the editor's window stayed open";
        ASSERT_TRUE(e2e::WaitFor([&] { return LauncherShown(); })) << "the launcher did not come back";
        // The launcher waits for the editor's end before it shows itself, and
        // has taken its exit by then.
        EXPECT_TRUE(::kill(editor, 0) != 0 && errno == ESRCH) << "the launcher came back while the editor ran";
    }

    // File > Exit: the launcher ends by itself.
    void Exit()
    {
        MenuItem("alt+f", "x");
        EXPECT_EQ(desktop.Program().WaitExit(), 0);
    }
};

TEST_F(ClientShippedTest, EditorsStartHiddenBehindTheLauncherAndAnOpenedFileIsKeptForTheNextStart)
{
    const std::string ladderFile = testenv::ScratchSubdir("programs") + "/" + kLadderFileName;
    ASSERT_TRUE(e2e::WriteLadderFile(ladderFile, 1, true));

    StartLauncher();

    // File > New > New DUD: the diagram editor with a new diagram, for which
    // it first asks the model.
    MenuPath("alt+f", {"n", "Return"});
    const std::string diagramEditor = desktop.WaitWindow(kDiagramEditorWindow);
    ASSERT_NE(diagramEditor, "") << "New DUD started no diagram editor";
    InDialog("^Select Model$", {"Return"});
    EXPECT_EQ(desktop.WaitWindow(kNewDiagramWindow), diagramEditor) << "the diagram editor shows no new diagram";
    CloseEditorAndSeeTheLauncherAgain(diagramEditor);

    // File > Open with a ladder program: the ladder editor on that file.
    MainKeys({"ctrl+o"});
    OpenFile(ladderFile);
    const std::string ladderEditor = desktop.WaitWindow(kLadderEditorOnFile);
    ASSERT_NE(ladderEditor, "") << "the ladder editor did not open " << ladderFile;
    CloseEditorAndSeeTheLauncherAgain(ladderEditor);
    Exit();

    // The next start lists the file first under Recent File; choosing it
    // opens it in the ladder editor again.
    StartLauncher();
    MenuItem("alt+f", "1");
    const std::string again = desktop.WaitWindow(kLadderEditorOnFile);
    ASSERT_NE(again, "") << "the first recent file did not open " << ladderFile;
    CloseEditorAndSeeTheLauncherAgain(again);
    Exit();
}

} // namespace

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
    void StartLauncher() { ASSERT_NO_FATAL_FAILURE(Start("VLMClient", {}, kLauncherWindow)); }

    bool LauncherShown()
    {
        int status = 0;
        const std::string state = desktop.Tool({"xwininfo", "-id", mainWindow}, &status);
        return status == 0 && state.find("IsViewable") != std::string::npos;
    }
    // Waits until the launcher's window is shown (or hidden); whether it was.
    bool WaitLauncherShown(bool shown)
    {
        const bool seen = e2e::WaitFor([&] { return LauncherShown() == shown; });
        desktop.Step(std::string("the launcher's window ") + (seen == shown ? "shown" : "hidden"));
        return seen;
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
        EXPECT_TRUE(WaitLauncherShown(false)) << "the launcher stayed in view while the editor ran";
        const pid_t editor = WindowPid(editorWindow);
        desktop.Step("the editor's process: " + std::to_string(editor));
        ASSERT_GT(editor, 0) << "the editor's window names no process";
        ASSERT_NE(editor, desktop.Program().Pid()) << "the launcher showed the editor's window itself";
        ASSERT_TRUE(desktop.Keys(editorWindow, {"alt+F4"}));
        ASSERT_TRUE(desktop.WaitGone(editorWindow)) << "the editor's window stayed open";
        ASSERT_TRUE(WaitLauncherShown(true)) << "the launcher did not come back";
        // The launcher waits for the editor's end before it shows itself, and
        // has taken its exit by then.
        const bool ended = ::kill(editor, 0) != 0 && errno == ESRCH;
        desktop.Step(ended ? "the editor has ended" : "the editor still runs");
        EXPECT_TRUE(ended) << "the launcher came back while the editor ran";
    }
};

TEST_F(ClientShippedTest, EditorsStartHiddenBehindTheLauncherAndAnOpenedFileIsKeptForTheNextStart)
{
    const std::string ladderFile = testenv::ScratchSubdir("programs") + "/" + kLadderFileName;
    ASSERT_TRUE(e2e::WriteLadderFile(ladderFile, 1, true));

    ASSERT_NO_FATAL_FAILURE(StartLauncher());

    // File > New > New DUD: the diagram editor with a new diagram, for which
    // it first asks the model.
    ASSERT_NO_FATAL_FAILURE(MenuPath("alt+f", {"n", "Return"}));
    const std::string diagramEditor = desktop.WaitWindow(kDiagramEditorWindow, {}, e2e::kStartLimit);
    ASSERT_NE(diagramEditor, "") << "New DUD started no diagram editor";
    ASSERT_NO_FATAL_FAILURE(InDialog("^Select Model$", {"Return"}));
    ASSERT_EQ(desktop.WaitWindow(kNewDiagramWindow), diagramEditor) << "the diagram editor shows no new diagram";
    ASSERT_NO_FATAL_FAILURE(CloseEditorAndSeeTheLauncherAgain(diagramEditor));

    // File > Open with a ladder program: the ladder editor on that file.
    ASSERT_NO_FATAL_FAILURE(MainKeys({"ctrl+o"}));
    ASSERT_NO_FATAL_FAILURE(OpenFile(ladderFile));
    const std::string ladderEditor = desktop.WaitWindow(kLadderEditorOnFile, {}, e2e::kStartLimit);
    ASSERT_NE(ladderEditor, "") << "the ladder editor did not open " << ladderFile;
    ASSERT_NO_FATAL_FAILURE(CloseEditorAndSeeTheLauncherAgain(ladderEditor));
    ASSERT_NO_FATAL_FAILURE(ExitByMenu());

    // The next start lists the file first under Recent File; choosing it
    // opens it in the ladder editor again.
    ASSERT_NO_FATAL_FAILURE(StartLauncher());
    ASSERT_NO_FATAL_FAILURE(MenuItem("alt+f", "1"));
    const std::string again = desktop.WaitWindow(kLadderEditorOnFile, {}, e2e::kStartLimit);
    ASSERT_NE(again, "") << "the first recent file did not open " << ladderFile;
    ASSERT_NO_FATAL_FAILURE(CloseEditorAndSeeTheLauncherAgain(again));
    ASSERT_NO_FATAL_FAILURE(ExitByMenu());
}

} // namespace

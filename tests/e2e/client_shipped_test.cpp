// VLM Client as shipped: the launcher starts the editors beside it, hides
// while one runs and comes back when it ends; a file opened through it is
// kept in its recent-file list for the next start. The launcher and the
// editors are closed as users close them, each way ending with the status
// of a clean end.
#include "tests/e2e/diagramfile.h"
#include "tests/e2e/ladderinput.h"
#include "tests/e2e/shipped_fixture.h"

#include "tests/harness/testenv.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

using e2e::ShippedProgramTest;

// The launcher's window and its message boxes, which bear its name; the
// editors' main windows, the second and third by the file they show.
const char* const kLauncherWindow = "^VLM Client$";
const char* const kLauncherBoxes = "^VLM Client$";
const char* const kDiagramEditorWindow = "^DUD ";
const char* const kNewDiagramWindow = "^DUD .*\\[Untitled";
const char* const kLadderFileName = "launched.vor";
const char* const kLadderEditorOnFile = "^VLMLAD.*launched\\.vor";
const char* const kDiagramFileName = "launched.vfb";
const char* const kDiagramEditorOnFile = "^DUD .*launched\\.vfb";
// The launcher's program and the editors it starts, by their file names
// in the program directory.
const char* const kLauncherProgram = "VLMClient";
const char* const kEditorPrograms[] = {"VLMFBD", "VLMLAD"};
// What the launcher says of a recent file that is no more.
const char* const kMissingFileText = "This file cannot be opened: it does not exist.";

// How a user closes a program's main window.
enum class Close { FileExit, AltF4, WindowManager };

std::string CloseWords(Close how)
{
    switch (how) {
    case Close::FileExit: return "File > Exit";
    case Close::AltF4: return "Alt+F4";
    case Close::WindowManager: return "the close button of its title bar";
    }
    return std::string();
}

class ClientShippedTest : public ShippedProgramTest {
protected:
    ClientShippedTest() { boxTitle = kLauncherBoxes; }

    void SetUp() override
    {
        ShippedProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(MakeObservedProgramFolder());
    }

    // The launcher starts the editors it finds beside itself, and takes
    // their end without telling how they ended. It runs here from a folder
    // of its own: a copy of the launcher, the build's program directory's
    // other files linked in, and in place of each editor a script that runs
    // the built editor and notes its exit status. The editors themselves
    // are the built programs, unchanged.
    void MakeObservedProgramFolder()
    {
        namespace fs = std::filesystem;
        folder = testenv::ScratchSubdir("observed-launcher");
        std::error_code ec;
        for (const std::string& name : testenv::FolderEntries(folder))
            fs::remove_all(folder + "/" + name, ec);
        const std::string bin = testenv::BinDir();
        for (const std::string& name : testenv::FolderEntries(bin)) {
            bool editor = false;
            for (const char* e : kEditorPrograms)
                editor = editor || name == e;
            if (editor) {
                // "$@": the editors take no arguments from the launcher, and
                // would get them all.
                const std::string script = "#!/bin/sh\n\"" + bin + "/" + name + "\" \"$@\"\nstatus=$?\necho $status >> \"" +
                                           StatusFile(name) + "\"\nexit $status\n";
                ASSERT_TRUE(testenv::WriteFile(folder + "/" + name, script));
                ASSERT_EQ(::chmod((folder + "/" + name).c_str(), 0755), 0);
            } else if (name == kLauncherProgram) {
                // The launcher finds the editors beside the file it runs from.
                fs::create_hard_link(bin + "/" + name, folder + "/" + name, ec);
                if (ec) {
                    ASSERT_TRUE(fs::copy_file(bin + "/" + name, folder + "/" + name, ec)) << ec.message();
                }
            } else {
                fs::create_symlink(bin + "/" + name, folder + "/" + name, ec);
                ASSERT_FALSE(ec) << name << ": " << ec.message();
            }
        }
    }
    std::string StatusFile(const std::string& editor) const { return folder + "/" + editor + ".status"; }
    // The exit statuses of the editor's runs so far, one a line.
    std::string Statuses(const std::string& editor) const { return testenv::ReadFile(StatusFile(editor)); }

    void StartLauncher() { ASSERT_NO_FATAL_FAILURE(Start(folder + "/" + kLauncherProgram, {}, kLauncherWindow)); }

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

    // An editor the launcher started is up with `editorWindow`: the launcher
    // is out of the way meanwhile. The editor is closed `how`; it ends, with
    // the status of a clean end, and the launcher comes back.
    void CloseEditorAndSeeTheLauncherAgain(const std::string& editorWindow, const std::string& program, Close how)
    {
        EXPECT_TRUE(WaitLauncherShown(false)) << "the launcher stayed in view while the editor ran";
        const pid_t editor = desktop.WindowPid(editorWindow);
        desktop.Step("the editor's process: " + std::to_string(editor));
        ASSERT_GT(editor, 0) << "the editor's window names no process";
        ASSERT_NE(editor, desktop.Program().Pid()) << "the launcher showed the editor's window itself";
        const std::string before = Statuses(program);
        ASSERT_NO_FATAL_FAILURE(CloseBy(how, editor, editorWindow));
        ASSERT_TRUE(desktop.WaitGone(editorWindow)) << "the editor's window stayed open";
        ASSERT_TRUE(WaitLauncherShown(true)) << "the launcher did not come back";
        ASSERT_TRUE(desktop.WaitActive(mainWindow, "the launcher")) << "the launcher came back without the keyboard";
        // The launcher waits for the editor's end before it shows itself, and
        // has taken its exit by then.
        const bool ended = ::kill(editor, 0) != 0 && errno == ESRCH;
        desktop.Step(ended ? "the editor has ended" : "the editor still runs");
        EXPECT_TRUE(ended) << "the launcher came back while the editor ran";
        const std::string after = Statuses(program);
        desktop.Step(program + "'s exit statuses so far: " + after);
        ASSERT_EQ(after.substr(0, before.size()), before);
        EXPECT_EQ(after.substr(before.size()), "0\n") << program << " closed by " << CloseWords(how);
    }

    // Closes the main window `window` of the process `pid` as a user does.
    void CloseBy(Close how, pid_t pid, const std::string& window)
    {
        desktop.Step(desktop.Title(window) + " closed by " + CloseWords(how));
        switch (how) {
        case Close::FileExit: ASSERT_NO_FATAL_FAILURE(MenuItemOf(pid, window, "alt+f", "x")); break;
        case Close::AltF4: ASSERT_TRUE(desktop.Keys(window, {"alt+F4"})); break;
        case Close::WindowManager: ASSERT_TRUE(desktop.CloseByWindowManager(window)); break;
        }
    }

    // Closes the launcher `how`; it ends with the status of a clean end.
    void CloseLauncher(Close how)
    {
        ASSERT_NO_FATAL_FAILURE(CloseBy(how, desktop.Program().Pid(), mainWindow));
        ASSERT_NO_FATAL_FAILURE(WaitCleanExit()) << "closed by " << CloseWords(how);
    }

    // The files the launcher opens: a ladder program and a diagram.
    void WriteProgramFiles()
    {
        const std::string programs = testenv::ScratchSubdir("programs");
        ladderFile = programs + "/" + kLadderFileName;
        diagramFile = programs + "/" + kDiagramFileName;
        ASSERT_TRUE(e2e::WriteLadderFile(ladderFile, 1, true));
        ASSERT_TRUE(e2e::WriteEmptyDiagramFile(diagramFile));
    }

    // File > Open with `path`: the editor of its kind comes up on it, with
    // its main window titled `editorTitle`; its id.
    std::string OpenThroughLauncher(const std::string& path, const std::string& editorTitle)
    {
        EXPECT_NO_FATAL_FAILURE(MainKeys({"ctrl+o"}));
        // The editor's window comes next; the launcher hides.
        EXPECT_NO_FATAL_FAILURE(OpenFile(path, e2e::kNextWindow));
        const std::string editor = desktop.WaitWindow(editorTitle, {}, e2e::kStartLimit);
        EXPECT_NE(editor, "") << "no editor opened " << path;
        return editor;
    }

    std::string folder;
    std::string ladderFile;
    std::string diagramFile;
};

TEST_F(ClientShippedTest, EditorsStartHiddenBehindTheLauncherAndEndCleanlyAndOpenedFilesAreKeptForTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(WriteProgramFiles());
    ASSERT_NO_FATAL_FAILURE(StartLauncher());

    // File > New > New DUD: the diagram editor with a new diagram, for which
    // it first asks the model.
    ASSERT_NO_FATAL_FAILURE(MenuPath("alt+f", {"n", "Return"}));
    const std::string diagramEditor = desktop.WaitWindow(kDiagramEditorWindow, {}, e2e::kStartLimit);
    ASSERT_NE(diagramEditor, "") << "New DUD started no diagram editor";
    ASSERT_NO_FATAL_FAILURE(InDialog("^Select Model$", {"Return"}, diagramEditor));
    ASSERT_EQ(desktop.WaitWindow(kNewDiagramWindow), diagramEditor) << "the diagram editor shows no new diagram";
    ASSERT_NO_FATAL_FAILURE(CloseEditorAndSeeTheLauncherAgain(diagramEditor, "VLMFBD", Close::FileExit));

    // File > Open with a ladder program, then with a diagram: each editor on
    // its file.
    const std::string ladderEditor = OpenThroughLauncher(ladderFile, kLadderEditorOnFile);
    ASSERT_NE(ladderEditor, "");
    ASSERT_NO_FATAL_FAILURE(CloseEditorAndSeeTheLauncherAgain(ladderEditor, "VLMLAD", Close::AltF4));
    const std::string diagramOnFile = OpenThroughLauncher(diagramFile, kDiagramEditorOnFile);
    ASSERT_NE(diagramOnFile, "");
    ASSERT_NO_FATAL_FAILURE(CloseEditorAndSeeTheLauncherAgain(diagramOnFile, "VLMFBD", Close::AltF4));
    ASSERT_NO_FATAL_FAILURE(CloseLauncher(Close::AltF4));

    // The next start lists the diagram first under Recent File and the
    // ladder program second; each opens in its editor again.
    ASSERT_NO_FATAL_FAILURE(StartLauncher());
    ASSERT_NO_FATAL_FAILURE(MenuItem("alt+f", "1"));
    const std::string diagramAgain = desktop.WaitWindow(kDiagramEditorOnFile, {}, e2e::kStartLimit);
    ASSERT_NE(diagramAgain, "") << "the first recent file did not open " << diagramFile;
    ASSERT_NO_FATAL_FAILURE(CloseEditorAndSeeTheLauncherAgain(diagramAgain, "VLMFBD", Close::WindowManager));
    ASSERT_NO_FATAL_FAILURE(MenuItem("alt+f", "2"));
    const std::string ladderAgain = desktop.WaitWindow(kLadderEditorOnFile, {}, e2e::kStartLimit);
    ASSERT_NE(ladderAgain, "") << "the second recent file did not open " << ladderFile;
    ASSERT_NO_FATAL_FAILURE(CloseEditorAndSeeTheLauncherAgain(ladderAgain, "VLMLAD", Close::FileExit));
    ASSERT_NO_FATAL_FAILURE(CloseLauncher(Close::WindowManager));
}

// A recent file deleted since it was opened: choosing it gets one message
// that names the file and says it is not there; no editor starts, and the
// launcher goes on.
TEST_F(ClientShippedTest, ARecentFileDeletedSinceGetsAClearMessageAndStartsNoEditor)
{
    ASSERT_NO_FATAL_FAILURE(WriteProgramFiles());
    ASSERT_NO_FATAL_FAILURE(StartLauncher());
    const std::string ladderEditor = OpenThroughLauncher(ladderFile, kLadderEditorOnFile);
    ASSERT_NE(ladderEditor, "");
    ASSERT_NO_FATAL_FAILURE(CloseEditorAndSeeTheLauncherAgain(ladderEditor, "VLMLAD", Close::FileExit));
    ASSERT_NO_FATAL_FAILURE(CloseLauncher(Close::FileExit));
    ASSERT_EQ(std::remove(ladderFile.c_str()), 0);

    ASSERT_NO_FATAL_FAILURE(StartLauncher());
    const std::string runsBefore = Statuses("VLMLAD");
    ASSERT_NO_FATAL_FAILURE(MenuItem("alt+f", "1"));
    const std::string box = WaitDialog();
    ASSERT_NE(box, "") << "choosing the deleted file gave no message";
    const std::string said = BoxText(box);
    EXPECT_NE(said.find(kMissingFileText), std::string::npos) << "the message says: " << said;
    EXPECT_NE(said.find(ladderFile), std::string::npos) << "the message does not name the file: " << said;
    ASSERT_TRUE(desktop.Keys(box, {"Return"}));
    ASSERT_TRUE(desktop.WaitGone(box)) << "the message stayed open";
    ASSERT_NO_FATAL_FAILURE(WaitBack({}));
    EXPECT_TRUE(LauncherShown()) << "the launcher hid for a file that is not there";
    EXPECT_EQ(Statuses("VLMLAD"), runsBefore) << "an editor ran for a file that is not there";
    EXPECT_EQ(desktop.Windows("^VLMLAD"), std::vector<std::string>{}) << "an editor showed for a file that is not there";
    ASSERT_NO_FATAL_FAILURE(CloseLauncher(Close::FileExit));
}

} // namespace

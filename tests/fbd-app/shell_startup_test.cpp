// Start-up of VLMFBD: the frame, the files it needs, the launcher's hand-off
// file and the per-user registration of the .vfb type.
#include "tests/fbd-app/shell_fixture.h"

#include "link/linkglobals.h"
#include "link/linkport.h"
#include "link/linkui.h"
#include "shell/modelcatalog.h"
#include "tests/harness/refusedopens.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <fstream>


namespace shelltest {
namespace {

using StartupTest = ShellTest;

std::string ReadAll(const fs::path& p)
{
    return testenv::ReadFile(p.string());
}

// This pins the state that a start with no hand-off file and no arguments must reach, so a changed
// default such as a bar's visibility or the length of the recent list shows up here first.
TEST_F(StartupTest, StartsMaximisedWithTheMainBarAloneAndNoDocument)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(app->m_pMainWnd, frame);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->IsZoomed());
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    EXPECT_TRUE(Documents().empty());
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, "DUD Version:1.6");

    EXPECT_TRUE(frame->ToolBar128.IsWindowVisible());
    for (CControlBar* bar : std::initializer_list<CControlBar*>{&frame->ToolBar131, &frame->ToolBar634,
                                                                &frame->ToolBar133, &frame->PaletteBar135,
                                                                &frame->PaletteBar137, &frame->PaletteBar139,
                                                                &frame->StatusBar})
        EXPECT_FALSE(bar->IsWindowVisible());
    // The bar is hidden at this point, but its seven panes are already set up, so later code can
    // fill them by index.
    EXPECT_EQ(frame->StatusBar.GetCount(), 7);

    EXPECT_EQ(g_strAppDir, CString(ProgramDir().c_str()));
    EXPECT_EQ(g_strResLibName, "BlkRes.dll");
    EXPECT_NE(g_pFontFile, nullptr);
    EXPECT_EQ(BrandCode, "K"); // the library's edition character
    ASSERT_NE(app->m_pRecentFileList, nullptr);
    EXPECT_EQ(app->m_pRecentFileList->GetSize(), 8);
    EXPECT_STREQ(app->m_pszRegistryKey, "KAV");
    EXPECT_TRUE(TakeTexts().empty());
}

TEST_F(StartupTest, WithoutTheLcdFontShowsMessage62104AndStops)
{
    // leaveOut has to be set before Start, which runs against the program folder without these
    // files. A missing font makes Start return false after exactly one message.
    leaveOut = {"CHS16.FON"};
    EXPECT_FALSE(Start());
    EXPECT_EQ(g_pFontFile, nullptr);
    std::vector<CString> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Can not  find the relative files,You should reinstall RQ7!");
}

TEST_F(StartupTest, WithoutTheResourceLibraryStopsAndSaysWhyOnStandardError)
{
    // The file left out ends in .res, although the program's own name for the library, checked in
    // the first test, is BlkRes.dll.
    leaveOut = {"BlkRes.res"};
    // Capturing begins before Start and ends right after it, ahead of the checks, so a failing
    // check cannot leave standard error redirected for later tests.
    testing::internal::CaptureStderr();
    BOOL ok = Start();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_NE(err.find("VLMFBD: the resource library BlkRes cannot be loaded"), std::string::npos) << err;
    EXPECT_NE(err.find("VLMFBD: the main window cannot be created"), std::string::npos) << err;
}

// Each table row is a full run of the program: write the file, Start, check, TearDown. The
// fixture's TearDown is called by hand so that several runs fit into one test.
TEST_F(StartupTest, HandOffFileIsObeyedAndAlwaysDeleted)
{
    // A diagram file to open, written by the program itself.
    ASSERT_TRUE(Start());
    const std::string diagram = DocDir() + "/hand off.vfb";
    // The diagram is made while the program runs, and the program is then shut down, because the
    // hand-off file is read during start-up and has to be there before the next Start.
    MakeDiagramFile(diagram);
    TearDown();

    const CString handOff = HandOffFilePath();
    ASSERT_FALSE(handOff.IsEmpty());
    EXPECT_EQ(handOff, vlm::RuntimeFile("curfile.ini"));
    EXPECT_EQ(handOff.Find(vlm::TempDir()), -1) << "not in the shared temporary folder";

    // The first line selects the action and the second carries the path. "0" asks for a model and
    // "1" with a path opens it. "1" with a missing or empty second line, an unknown digit or an
    // empty file does nothing, yet the file is deleted in those cases too.
    const struct {
        std::string text;
        bool selectModel;
        bool opens;
    } cases[] = {
        {"0\r\n", true, false},
        {"1\r\n" + diagram + "\r\n", false, true},
        {"1\n" + diagram, false, true},
        {"2\r\n" + diagram + "\r\n", false, false},
        {"1\r\n", false, false},
        {"1", false, false},
        {"1\r\n\r\n", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(testenv::WriteFile(handOff.ToUtf8(), c.text));
        ASSERT_TRUE(Start());
        bool askedModel = false;
        for (const Asked& a : asked)
            askedModel |= a.dialogId == IDD_SELECT_MODEL;
        EXPECT_EQ(askedModel, c.selectModel);
        auto docs = Documents();
        // The "0" row also ends with one document, because the Select Model dialog is answered and
        // a new diagram follows. The rows that request nothing must end with none.
        EXPECT_EQ(docs.size(), (c.selectModel || c.opens) ? 1u : 0u);
        if (c.opens && docs.size() == 1) {
            EXPECT_EQ(docs[0]->GetPathName(), CString(diagram.c_str()));
        }
        EXPECT_FALSE(fs::exists(handOff.ToUtf8())) << "the hand-off file must be gone";
        TearDown();
        // Emptied between runs. Otherwise the Select Model request noted in the first row would
        // still be found in the second, which expects none.
        asked.clear();
    }
}

TEST_F(StartupTest, TheModelDialogOfTheLaunchersNewDiagramIsCentredOnTheScreen)
{
    // The launcher's New Diagram: the editor starts with Select Model, before
    // its own window is on the screen.
    ASSERT_TRUE(testenv::WriteFile(HandOffFilePath().ToUtf8(), "0\r\n"));
    QRect shown;
    // The geometry is read while the dialog is up, since it is closed again by the time Start
    // returns. If the dialog never came, the rectangle stays empty and the check after Start
    // fails.
    onAsk = [&](vlm::ModalRequest& r) {
        if (r.dialogId == IDD_SELECT_MODEL && r.dialog && r.dialog->GetWidget())
            shown = r.dialog->GetWidget()->frameGeometry();
    };
    ASSERT_TRUE(Start());
    onAsk = nullptr;
    ASSERT_FALSE(shown.isEmpty());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred to the pixel the halving allows.
    EXPECT_LE(std::abs(shown.center().x() - screen.center().x()), 1);
    // Integer halving explains the tolerance. On an area 801 pixels high the centre is row 400; a
    // dialog 300 high placed at (801 - 300) / 2 = 250 covers rows 250 to 549, and its centre is
    // 399, one off.
    EXPECT_LE(std::abs(shown.center().y() - screen.center().y()), 1);
}

TEST_F(StartupTest, HandOffFileThatIsALinkIsNotFollowedButRemoved)
{
    const CString handOff = HandOffFilePath();
    const std::string planted = DocDir() + "/planted.ini";
    fs::create_directories(DocDir());
    // The target holds a valid request for a new diagram. If the link were followed, Select Model
    // would appear, so its absence shows that the content was not acted on.
    ASSERT_TRUE(testenv::WriteFile(planted, "0\n"));
    fs::create_symlink(planted, handOff.ToUtf8());
    ASSERT_TRUE(Start());
    for (const Asked& a : asked)
        EXPECT_NE(a.dialogId, IDD_SELECT_MODEL);
    EXPECT_TRUE(Documents().empty());
    EXPECT_FALSE(fs::is_symlink(handOff.ToUtf8()));
    EXPECT_EQ(testenv::ReadFile(planted), "0\n") << "the link's target is left alone";
}

TEST_F(StartupTest, HandOffLinkThatLeadsNowhereIsRemoved)
{
    const CString handOff = HandOffFilePath();
    fs::create_directories(DocDir());
    fs::create_symlink(DocDir() + "/gone.ini", handOff.ToUtf8());
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Documents().empty());
    // The test asks about the link itself. fs::exists follows links and would report false for
    // this one even if it were still in place.
    EXPECT_FALSE(fs::is_symlink(handOff.ToUtf8()));
}

// Checks the parser directly, without starting the program. The first line must match exactly:
// "10" and " 1" are refused, so neither a prefix nor a trimmed match counts. A path keeps its
// inner spaces but loses the line ending, and a refused request carries an empty path.
TEST_F(StartupTest, HandOffParsing)
{
    const struct {
        const char* text;
        HandOffRequest::Kind kind;
        const char* path;
    } cases[] = {
        {"0", HandOffRequest::NEW_PROGRAM, ""},
        {"0\r\nignored\r\n", HandOffRequest::NEW_PROGRAM, ""},
        {"1\r\n/home/u/a b.vfb\r\n", HandOffRequest::OPEN_FILE, "/home/u/a b.vfb"},
        {"1\n/x.vfb", HandOffRequest::OPEN_FILE, "/x.vfb"},
        {"1\n", HandOffRequest::NONE, ""},
        {"10\n/x.vfb", HandOffRequest::NONE, ""},
        {" 1\n/x.vfb", HandOffRequest::NONE, ""},
        {"2\n/x.vfb", HandOffRequest::NONE, ""},
    };
    for (const auto& c : cases) {
        HandOffRequest r = ParseHandOff(c.text);
        EXPECT_EQ(r.kind, c.kind) << c.text;
        EXPECT_EQ(r.path, c.path) << c.text;
    }
}

// The user's own registration of .vfb: made only by an installed program
// (its program directory holds the installation's list) whose installation
// the desktop does not already know, never over an installed entry.
TEST_F(StartupTest, RegistersVfbForTheUserOnlyWhereNoInstalledEntryOpensIt)
{
    // XDG_DATA_HOME must be set, as a path cannot be built from a null pointer, and it must name a
    // folder that may be emptied, because the loop below deletes it whole.
    const fs::path data = std::getenv("XDG_DATA_HOME");
    const fs::path userEntry = data / "applications" / "vlm-VLMFBD.desktop";
    const fs::path userType = data / "mime" / "packages" / "vlm-fbd.document.xml";
    const fs::path systemData = fs::path(testenv::ScratchDir()) / "system-share";
    const std::string installedEntry = "[Desktop Entry]\nType=Application\nName=VLMFBD\nExec=\"/opt/vlm/VLMFBD\" %f\n"
                                       "MimeType=application/x-vlm-fbd.document;\n";
    // Points the system-wide lookup at a scratch folder, so entries installed on the machine
    // running the tests cannot decide a case. It comes before the loop because Start does the
    // lookup.
    setenv("XDG_DATA_DIRS", systemData.c_str(), 1);
    struct Case {
        const char* what;
        bool installedProgram;
        fs::path installedEntryAt; // empty: no installation the desktop knows
        bool registers;
    } cases[] = {
        {"the build tree", false, {}, false},
        {"an installation the desktop does not see", true, {}, true},
        {"an installation into the user's data folder", true, data / "applications" / "vlm-fbd.desktop", false},
        {"an installation the system's data folders hold", true, systemData / "applications" / "vlm-fbd.desktop", false},
        {"the build tree beside a system installation", false, systemData / "applications" / "vlm-fbd.desktop", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both folders start empty in each case. The second case registers the type, and its entry
        // would otherwise still be there in the third, which expects none.
        fs::remove_all(data);
        fs::remove_all(systemData);
        if (!c.installedEntryAt.empty()) {
            fs::create_directories(c.installedEntryAt.parent_path());
            ASSERT_TRUE(testenv::WriteFile(c.installedEntryAt.string(), installedEntry));
        }
        fs::create_directories(ProgramDir());
        const std::string list = ProgramDir() + "/installed-files.txt";
        // The list marks the program as installed, so one left by an earlier case must go. The
        // last case needs this: it plays the build tree right after a case that wrote the list.
        fs::remove(list);
        if (c.installedProgram) {
            ASSERT_TRUE(testenv::WriteFile(list, "prefix /opt\n"));
        }
        ASSERT_TRUE(Start());
        // The user's entry and the installed one have different file names, so the two can be told
        // apart even in the third case, where both would lie in the same folder.
        EXPECT_EQ(fs::exists(userEntry), c.registers);
        EXPECT_EQ(fs::exists(userType), c.registers);
        if (!c.installedEntryAt.empty()) {
            EXPECT_EQ(ReadAll(c.installedEntryAt), installedEntry) << "the installed entry is left as it is";
        }
        if (c.registers) {
            const std::string desktop = ReadAll(userEntry);
            EXPECT_NE(desktop.find("MimeType=application/x-vlm-fbd.document;"), std::string::npos) << desktop;
            EXPECT_NE(desktop.find("Exec=\""), std::string::npos) << desktop;
            // The %f stands after the closing quote because the desktop entry format does not
            // allow field codes inside a quoted argument.
            EXPECT_NE(desktop.find("\" %f"), std::string::npos) << desktop;
            EXPECT_EQ(desktop.find("DUD.EXE"), std::string::npos);
            EXPECT_NE(ReadAll(userType).find("<glob pattern=\"*.vfb\"/>"), std::string::npos);
        }
        TearDown();
    }
    unsetenv("XDG_DATA_DIRS");
}

TEST_F(StartupTest, CommandLineFileIsOpened)
{
    ASSERT_TRUE(Start());
    const std::string diagram = DocDir() + "/cmdline.vfb";
    MakeDiagramFile(diagram);
    TearDown();
    // The arguments are set between the two runs, since Start handles them. The first run serves
    // to produce the diagram file.
    args = {CString(diagram.c_str())};
    ASSERT_TRUE(Start());
    auto docs = Documents();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]->GetPathName(), CString(diagram.c_str()));
}


TEST_F(StartupTest, RefusedCommandLineFileShowsItsMessageAndLeavesTheEditorUp)
{
    const struct {
        const char* name;
        // A std::string with an explicit length can hold bytes that a plain C string would cut
        // off. The damaged sample is 16 long: 15 written bytes and the literal's closing zero.
        std::string bytes;
    } cases[] = {
        {"damaged.vfb", std::string("\x0bKAV Ver:3.6\xff\xff\xff", 16)},
        {"empty.vfb", std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = DocDir() + "/" + c.name;
        fs::create_directories(DocDir());
        ASSERT_TRUE(testenv::WriteFile(path, c.bytes));
        args = {CString(path.c_str())};
        ASSERT_TRUE(Start());
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->IsWindowVisible());
        EXPECT_TRUE(frame->IsZoomed());
        EXPECT_TRUE(Documents().empty());
        EXPECT_EQ(frame->MDIGetActive(), nullptr);
        EXPECT_NE(g_pFontFile, nullptr); // start-up went on to its end
        std::vector<CString> texts = TakeTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], CString("The file is damaged or incomplete and cannot be opened.\n") + path.c_str());
        // The user carries on: a new diagram opens.
        EXPECT_NE(NewDiagram(), nullptr);
        TearDown();
    }
}

// A file on the command line that cannot be opened at all is refused with
// the reason, in one message that stands over the editor's shown window; a
// pipe is refused without the start waiting for a writer.
TEST_F(StartupTest, ACommandLineFileThatCannotBeOpenedIsRefusedWithItsReasonOverTheEditor)
{
    const std::string pipe = refusedopens::PipeIn(DocDir(), ".vfb");
    for (const refusedopens::RefusedFile& f : refusedopens::Make(DocDir(), ".vfb")) {
        SCOPED_TRACE(f.path);
        args = {CString(f.path.c_str())};
        // Gets one entry per message box, so the comparison with a single true checks two things
        // at once: one message came, and the editor was visible behind it.
        std::vector<bool> overShownEditor;
        onAsk = [&](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::MessageBox)
                overShownEditor.push_back(refusedopens::MainWindowShown());
        };
        BOOL started = FALSE;
        // Opening a pipe for reading normally blocks until a writer appears, so Start runs under a
        // guard that notices waiting. Its result is carried out through a variable, because a
        // fatal assertion inside the lambda would leave the lambda and not the test.
        EXPECT_TRUE(fifoguard::ReturnsWithoutWaiting(pipe, [&] { started = Start(); }));
        ASSERT_TRUE(started);
        EXPECT_TRUE(Documents().empty());
        EXPECT_EQ(TakeTexts(), std::vector<CString>{CString(f.message.c_str())});
        EXPECT_EQ(overShownEditor, std::vector<bool>{true});
        // The user carries on: a new diagram opens.
        EXPECT_NE(NewDiagram(), nullptr);
        // The hook refers to a vector local to this pass of the loop, so it is dropped before that
        // vector goes away.
        onAsk = nullptr;
        TearDown();
    }
}

TEST_F(StartupTest, WithoutTheLinkLibraryTellsTheUserInAMessageBoxAndGoesOn)
{
    leaveOut = {"libPortKit.so"};
    // Unlike the font and the resource library, the link library is optional: Start succeeds
    // without it, after one message box.
    ASSERT_TRUE(Start());
    EXPECT_FALSE(g_LinkPort.IsLibraryLoaded());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, vlm::ModalRequest::MessageBox);
    EXPECT_EQ(asked[0].text, "Fail to load dll!");
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_NE(g_pFontFile, nullptr);
    asked.clear();

    // The program's link interface is in force while it runs; the link's
    // messages come in the program's message dialog.
    EXPECT_EQ(&LinkUi(), app->LinkUiObject.get());
    LinkUi().ShowMessage("Communication error!");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, vlm::ModalRequest::Dialog);
    EXPECT_EQ(asked[0].dialogId, UINT(IDD_MESSAGE));
    EXPECT_EQ(asked[0].text, "Communication error!");
    TearDown();
    // After shutdown LinkUi() must no longer give the program's object. The cast is done on a
    // pointer, which yields null for another type, where a cast to a reference would throw.
    EXPECT_EQ(dynamic_cast<CFbdLinkUi*>(&LinkUi()), nullptr);
}

// The counterpart of the test above: with the library present the start asks and shows nothing at
// all.
TEST_F(StartupTest, WithTheLinkLibrarySaysNothingOfIt)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(g_LinkPort.IsLibraryLoaded());
    EXPECT_TRUE(asked.empty());
}

} // namespace
} // namespace shelltest

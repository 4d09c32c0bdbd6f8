// The launcher as a user meets it: the start window, its four picture
// buttons, the File menu, the hand-off file each choice leaves for the editor
// and the start of the editor beside the launcher, hiding and showing again.
#include "tests/client/client_fixture.h"
#include "tests/harness/menukeys.h"

#include "client/background.h"
#include "platform/gui/help.h"
#include "platform/gui/helpwindow.h"
#include "platform/core/registry.h"

#include <QImage>
#include <QTextBrowser>
#include <QUrl>
#include <QMouseEvent>

#include <sys/stat.h>
#include <unistd.h>

namespace clienttest {
namespace {

using LauncherTest = ClientTest;

TEST_F(LauncherTest, EachButtonLeavesItsHandOffAndStartsItsEditor)
{
    const std::string ladder = MakeFile("pump.vor");
    const std::string diagram = MakeFile("mixer.vfb");
    struct Case {
        UINT button;
        const char* editor;
        std::string file; // the dialog's answer; empty for a new program
        std::string handOff;
        const char* filterHas;
        const char* filterLacks;
    } cases[] = {
        {IDC_NEW_LAD_BUTTON, "VLMLAD", "", std::string("0\r\n", 3), nullptr, nullptr},
        {IDC_NEW_DUD_BUTTON, "VLMFBD", "", std::string("0\r\n", 3), nullptr, nullptr},
        {IDC_OPEN_LAD_BUTTON, "VLMLAD", ladder, "1\r\n" + ladder + "\r\n", "*.vor", "*.vfb"},
        {IDC_OPEN_DUD_BUTTON, "VLMFBD", diagram, "1\r\n" + diagram + "\r\n", "*.vfb", "*.vor"},
    };
    ASSERT_TRUE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor + std::string(" ") + c.file);
        fs::remove(RecordFile());
        fileAnswer = c.file;
        std::vector<std::string> seen; // "hide"/"show" with what the editor had done by then
        watcher.onEvent = [&](QEvent::Type t) {
            std::vector<EditorRun> runs = Runs();
            std::string state = runs.empty() ? "not started" : runs.back().ended ? "ended" : "running";
            seen.push_back((t == QEvent::Hide ? "hide " : "show ") + state);
        };
        Click(c.button);
        watcher.onEvent = nullptr;

        std::vector<EditorRun> runs = Runs();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].program, ProgramDir() + "/" + c.editor);
        EXPECT_EQ(runs[0].argc, 1) << "an editor is started without arguments";
        EXPECT_EQ(runs[0].handOff, c.handOff);
        EXPECT_EQ(runs[0].mode, "600") << "only the user may read the hand-off file";
        EXPECT_TRUE(runs[0].ended);
        // Hidden while the editor runs, shown again once it has ended.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1], "show ended");
        EXPECT_EQ(seen[0].substr(0, 4), "hide");
        EXPECT_TRUE(frame->IsWindowVisible());
        EXPECT_EQ(Button(c.button)->GetButtonState(), CPictureButton::STATE_NORMAL)
            << "no hover frame is left from before the editor ran";

        std::vector<vlm::ModalRequest> dialogs = asked;
        EXPECT_TRUE(TakeMessages().empty());
        if (c.filterHas) {
            ASSERT_EQ(dialogs.size(), 1u);
            EXPECT_EQ(dialogs[0].kind, vlm::ModalRequest::FileDialog);
            EXPECT_NE(dialogs[0].filter.Find(c.filterHas), -1) << dialogs[0].filter.GetString();
            EXPECT_EQ(dialogs[0].filter.Find(c.filterLacks), -1) << dialogs[0].filter.GetString();
            // The opened file heads the recent-file list.
            ASSERT_NE(app->m_pRecentFileList, nullptr);
            EXPECT_EQ((*app->m_pRecentFileList)[0], CString::FromUtf8(c.file));
        }
    }
}

TEST_F(LauncherTest, TheMenuCommandsStartTheEditorsAndFileOpenGoesByExtension)
{
    const std::string mixed = MakeFile("Mixer.Vfb");
    const std::string notes = MakeFile("notes.txt");
    ASSERT_TRUE(Start());

    Command(ID_FILE_NEW_LAD);
    Command(ID_FILE_NEW_DUD);
    fileAnswer = mixed; // File Open: the extension in any case
    Command(ID_FILE_OPEN);
    std::vector<EditorRun> runs = Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].program, ProgramDir() + "/VLMLAD");
    EXPECT_EQ(runs[1].program, ProgramDir() + "/VLMFBD");
    EXPECT_EQ(runs[2].program, ProgramDir() + "/VLMFBD");
    EXPECT_EQ(runs[2].handOff, "1\r\n" + mixed + "\r\n");
    EXPECT_TRUE(TakeMessages().empty());

    // Another kind of file starts nothing.
    fileAnswer = notes;
    Command(ID_FILE_OPEN);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Can not be identified file format!"});
    // The ladder dialog takes only ladder files, even when a diagram file is typed.
    fileAnswer = mixed;
    Click(IDC_OPEN_LAD_BUTTON);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Can not be identified file format!"});
    // Cancel: nothing.
    fileAnswer.clear();
    Click(IDC_OPEN_DUD_BUTTON);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(Runs().size(), 3u);

    // The recent-file entry opens the file again with its editor.
    EXPECT_EQ((*app->m_pRecentFileList)[0], CString::FromUtf8(mixed));
    Command(ID_FILE_MRU_FILE1);
    runs = Runs();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[3].program, ProgramDir() + "/VLMFBD");
    EXPECT_EQ(runs[3].handOff, "1\r\n" + mixed + "\r\n");
    // The title keeps the program's name only.
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, "VLM Client");
}

// A program of the other editor chosen with the button of one kind starts
// nothing and is named, with the editor that opens it; a file of the right
// extension that holds no such program is still not identified.
TEST_F(LauncherTest, TheOtherEditorsProgramIsNamedWithItsEditor)
{
    // A diagram begins with its header text after a byte of its length, a
    // ladder program with its 14-byte header.
    const std::string diagram = MakeFile("plant.vfb", std::string("\x0bKAV Ver:3.6") + std::string(64, '\0'));
    const std::string ladder = MakeFile("pump.vor", std::string("KAV LAD Ver:26") + std::string(64, '\0'));
    const std::string other = MakeFile("other.vfb", "just some notes");
    ASSERT_TRUE(Start());
    const struct {
        const std::string* file;
        UINT button;
        const char* editor; // null: not identified
    } cases[] = {
        {&diagram, IDC_OPEN_LAD_BUTTON, "VLMFBD"},
        {&ladder, IDC_OPEN_DUD_BUTTON, "VLMLAD"},
        {&other, IDC_OPEN_LAD_BUTTON, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.file);
        fileAnswer = *c.file;
        Click(c.button);
        const std::vector<std::string> messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        if (c.editor) {
            EXPECT_NE(messages[0].find(*c.file), std::string::npos) << messages[0];
            EXPECT_NE(messages[0].find(c.editor), std::string::npos) << messages[0];
        } else {
            EXPECT_EQ(messages[0], "Can not be identified file format!");
        }
    }
    EXPECT_TRUE(Runs().empty());
}

TEST_F(LauncherTest, AltKeysOpenEveryMenu)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(menukeys::OpenEveryMenuByItsAltKey(frame->MainWindow()), (QStringList{"&File", "&Help"}));
    EXPECT_TRUE(Runs().empty()); // opening a menu starts nothing
}

TEST_F(LauncherTest, ARecentFileWhoseNameEndsInVorInAnyCaseStartsTheLadderEditor)
{
    const std::string odd = MakeFile("legacy.xVoR");
    ASSERT_TRUE(Start());
    app->OpenDocumentFile(CString::FromUtf8(odd));
    std::vector<EditorRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].program, ProgramDir() + "/VLMLAD");
    // A file that is not there starts no editor.
    app->OpenDocumentFile(CString::FromUtf8(DocDir() + "/gone.vor"));
    EXPECT_EQ(Runs().size(), 1u);
}

// An editor that did not open the file handed to it says so by its exit
// status: the file stays out of the recent-file list, and a recent entry that
// no longer opens leaves the list. A file the editor opened heads it.
TEST_F(LauncherTest, AFileTheEditorDidNotOpenStaysOutOfTheRecentList)
{
    const std::string good = MakeFile("good.vor");
    const std::string damaged = MakeFile("damaged.vor");
    ASSERT_TRUE(Start());
    app->OpenDocumentFile(CString::FromUtf8(good));
    setenv("VLM_STANDIN_EXIT", std::to_string(kHandOffFileNotOpened).c_str(), 1);
    app->OpenDocumentFile(CString::FromUtf8(damaged));
    ASSERT_EQ(Runs().size(), 2u) << "the editor was started for both";
    EXPECT_EQ((*app->m_pRecentFileList)[0], CString::FromUtf8(good));
    EXPECT_TRUE((*app->m_pRecentFileList)[1].IsEmpty());

    // The good file, damaged since, is not opened from its entry: it leaves.
    Command(ID_FILE_MRU_FILE1);
    unsetenv("VLM_STANDIN_EXIT");
    EXPECT_EQ(Runs().size(), 3u);
    EXPECT_TRUE((*app->m_pRecentFileList)[0].IsEmpty());
    // Any other exit status records the file as before.
    setenv("VLM_STANDIN_EXIT", "1", 1);
    app->OpenDocumentFile(CString::FromUtf8(damaged));
    unsetenv("VLM_STANDIN_EXIT");
    EXPECT_EQ((*app->m_pRecentFileList)[0], CString::FromUtf8(damaged));
}

TEST_F(LauncherTest, ADoubleClickStartsTheEditorOnceAndTheHoverFrameFollowsTheMouse)
{
    ASSERT_TRUE(Start());
    CPictureButton* b = Button(IDC_NEW_DUD_BUTTON);
    ASSERT_NE(b, nullptr);
    QWidget* w = b->GetClientWidget();
    EXPECT_TRUE(w->hasMouseTracking()) << "moves without a held button reach the button";

    const QColor light = QColor(GetRValue(GetSysColor(COLOR_BTNHIGHLIGHT)), GetGValue(GetSysColor(COLOR_BTNHIGHLIGHT)),
                                GetBValue(GetSysColor(COLOR_BTNHIGHLIGHT)));
    QImage plain = w->grab().toImage();
    EXPECT_EQ(b->GetButtonState(), CPictureButton::STATE_NORMAL);
    EXPECT_NE(plain.pixelColor(0, 0), light);
    // The button shows the face painted on the picture under it.
    CBitmap picture;
    ASSERT_TRUE(LoadBackgroundPicture(picture));
    const QImage& pic = *picture.Image();
    const RECT place = {181, 37, 309, 95}; // the new-diagram face
    EXPECT_EQ(plain.pixelColor(30, 20), pic.pixelColor(place.left + 30, place.top + 20));
    EXPECT_EQ(plain.size(), QSize(place.right - place.left, place.bottom - place.top));

    QTest::mouseMove(w, QPoint(30, 30));
    QApplication::processEvents();
    EXPECT_EQ(b->GetButtonState(), CPictureButton::STATE_HOVER);
    QImage hover = w->grab().toImage();
    EXPECT_EQ(hover.pixelColor(0, 0), light) << "a raised frame under the mouse";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
    EXPECT_EQ(b->GetButtonState(), CPictureButton::STATE_NORMAL);
    EXPECT_EQ(w->grab().toImage().pixelColor(0, 0), plain.pixelColor(0, 0)) << "the frame goes with the mouse";

    // A double click as the desktop delivers it: press, release, double click, release.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    EXPECT_EQ(b->GetButtonState(), CPictureButton::STATE_PRESSED) << "the double click presses the button";
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    vlm::PumpMessages(0);
    vlm::PumpMessages(0);
    EXPECT_EQ(Runs().size(), 1u) << "one double click, one editor";
    // The next click is a new request.
    Click(IDC_NEW_DUD_BUTTON);
    EXPECT_EQ(Runs().size(), 2u);
}

TEST(LauncherPicture, EveryWindowGetsThePictureAsDrawnAndAPictureOfItsOwn)
{
    // The view and the four buttons each keep the picture: the later ones
    // are copies of the first drawing, pixel for pixel, and drawing into one
    // leaves the others as they were.
    CBitmap first, second;
    ASSERT_TRUE(LoadBackgroundPicture(first));
    ASSERT_TRUE(LoadBackgroundPicture(second));
    ASSERT_NE(first.Image(), nullptr);
    ASSERT_NE(second.Image(), nullptr);
    const QImage drawn = *first.Image();
    EXPECT_EQ(drawn.size(), QSize(kBackgroundWidth, kBackgroundHeight));
    EXPECT_EQ(*second.Image(), drawn);
    // The title's white text is on it, over the dark top.
    int white = 0;
    for (int y = 8; y < 28; ++y)
        for (int x = 0; x < kBackgroundWidth / 2; ++x)
            white += drawn.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(white, 20);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap* old = dc.SelectObject(&second);
    dc.FillSolidRect(0, 0, kBackgroundWidth, kBackgroundHeight, RGB(255, 0, 0));
    dc.SelectObject(old);
    EXPECT_EQ(second.Image()->pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(*first.Image(), drawn);
    CBitmap third;
    ASSERT_TRUE(LoadBackgroundPicture(third));
    EXPECT_EQ(*third.Image(), drawn);
}

TEST_F(LauncherTest, TheEditorIsTakenFromTheLaunchersDirectoryNotFromTheRegisteredPath)
{
    // A registered program path with an editor of its own: it only becomes
    // the current directory.
    const std::string other = testenv::ScratchDir() + "/elsewhere";
    fs::create_directories(other);
    testenv::WriteFile(other + "/VLMFBD", "#!/bin/sh\necho impostor >> \"$VLM_STANDIN_RECORD\"\n");
    fs::permissions(other + "/VLMFBD", fs::perms::owner_all);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE,
                             "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\KAV\\VLM Client.exe", 0,
                             nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(other.c_str()),
                            DWORD(other.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);

    ASSERT_TRUE(Start());
    Command(ID_FILE_NEW_DUD);
    std::vector<EditorRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].program, ProgramDir() + "/VLMFBD");
    EXPECT_EQ(fs::canonical(runs[0].cwd), fs::canonical(other));
}

TEST_F(LauncherTest, APlantedLinkOrAForeignFileInPlaceOfTheHandOffIsReplacedNotFollowed)
{
    ASSERT_TRUE(Start());
    const std::string target = testenv::ScratchDir() + "/precious.txt";
    testenv::WriteFile(target, "keep me");
    fs::remove(HandOffPath());
    fs::create_symlink(target, HandOffPath());
    Command(ID_FILE_NEW_LAD);
    EXPECT_EQ(testenv::ReadFile(target), "keep me") << "the link was followed";
    std::vector<EditorRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].handOff, std::string("0\r\n", 3));

    // A file of another user, left with a request of its own.
    testenv::WriteFile(HandOffPath(), "1\r\n/etc/passwd.vfb\r\n");
    if (chown(HandOffPath().c_str(), 4321, 4321) != 0)
        GTEST_SKIP() << "cannot give a file to another user here";
    Command(ID_FILE_NEW_DUD);
    runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].handOff, std::string("0\r\n", 3));
    EXPECT_TRUE(TakeMessages().empty());
}

// What the test below lets the group do in the fallback runtime folder.
constexpr fs::perms kLoosened = fs::perms::group_read | fs::perms::group_exec;

TEST_F(LauncherTest, WithoutASafePlaceForTheHandOffNoEditorStartsAndTheUserIsTold)
{
    // The runtime folders may be entered by others: no safe place.
    const std::string open = testenv::ScratchDir() + "/open-run";
    fs::create_directories(open);
    fs::permissions(open, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // The later tests of this process get their runtime folder back.
    struct Restore {
        std::string runtime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        std::string loosenedDir;
        ~Restore()
        {
            if (runtime.empty())
                unsetenv("XDG_RUNTIME_DIR");
            else
                setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            std::error_code ignored;
            if (!loosenedDir.empty())
                fs::permissions(loosenedDir, kLoosened, fs::perm_options::remove, ignored);
        }
    } restore;
    setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
    CString own;
    ASSERT_TRUE(vlm::RuntimeDir(own)); // the fallback under the temporary folder
    restore.loosenedDir = own.ToUtf8();
    fs::permissions(restore.loosenedDir, kLoosened, fs::perm_options::add);

    const std::string file = MakeFile("tank.vfb");
    ASSERT_TRUE(Start());
    Command(ID_FILE_NEW_LAD);
    app->OpenDocumentFile(CString::FromUtf8(file));
    EXPECT_TRUE(Runs().empty());
    std::vector<std::string> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    for (const std::string& m : messages) {
        EXPECT_EQ(m.rfind("authority is not enough and open file failed!\n", 0), 0u) << m;
        EXPECT_NE(m.find(own.ToUtf8()), std::string::npos) << "says which folder and why: " << m;
    }
    EXPECT_FALSE(fs::exists(own.ToUtf8() + "/curfile.ini"));
    EXPECT_TRUE(frame->IsWindowVisible());
}

TEST_F(LauncherTest, AMissingEditorIsReportedAndTheLauncherStaysVisible)
{
    leaveOut = {"VLMLAD"};
    const std::string file = MakeFile("conveyor.vor");
    ASSERT_TRUE(Start());
    bool hidden = false;
    watcher.onEvent = [&](QEvent::Type t) { hidden = hidden || t == QEvent::Hide; };
    Click(IDC_NEW_LAD_BUTTON);
    fileAnswer = file;
    Click(IDC_OPEN_LAD_BUTTON);
    watcher.onEvent = nullptr;
    EXPECT_TRUE(Runs().empty());
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(frame->IsWindowVisible());
    std::vector<std::string> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    for (const std::string& m : messages) {
        EXPECT_EQ(m.rfind("CreateProcess failed.\n" + ProgramDir() + "/VLMLAD", 0), 0u) << m;
    }
    // The file still went into the recent-file list.
    EXPECT_EQ((*app->m_pRecentFileList)[0], CString::FromUtf8(file));
}

TEST_F(LauncherTest, WithoutItsResourceLibraryTheLauncherSaysSoAndEnds)
{
    leaveOut = {"VLMDll.res"};
    EXPECT_FALSE(Start());
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Can not open source DLL file!"});
}

TEST_F(LauncherTest, AFileOnTheCommandLineIsHandedToItsEditorBeforeTheWindowOpens)
{
    const std::string file = MakeFile("boiler.vfb");
    args = {CString::FromUtf8(file)};
    ASSERT_TRUE(Start());
    std::vector<EditorRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].handOff, "1\r\n" + file + "\r\n");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(frame->GetActiveDocument()->GetPathName(), CString::FromUtf8(file));
}

TEST_F(LauncherTest, TheWindowFitsThePictureHasNoSizingBorderAndKeepsAScreenshot)
{
    ASSERT_TRUE(Start());
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(client.Width(), kBackgroundWidth);
    EXPECT_EQ(client.Height(), kBackgroundHeight);
    QWidget* top = frame->GetWidget();
    EXPECT_FALSE(top->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(top->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(top->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(top->minimumSize(), top->maximumSize()) << "the user cannot resize it";
    // The four buttons lie over the picture's faces: new ladder, new
    // diagram, open ladder, open diagram (left, top, right, bottom).
    const struct {
        UINT id;
        CRect rect;
    } faces[] = {
        {140, CRect(33, 37, 161, 95)},
        {141, CRect(181, 37, 309, 95)},
        {142, CRect(33, 107, 161, 165)},
        {143, CRect(181, 107, 309, 165)},
    };
    for (const auto& face : faces) {
        CPictureButton* b = Button(face.id);
        ASSERT_NE(b, nullptr) << face.id;
        CRect r;
        b->GetWindowRect(&r);
        view->ScreenToClient(&r);
        EXPECT_EQ(r, face.rect) << face.id;
        EXPECT_TRUE(b->IsWindowVisible());
    }
    // The title, the faces and the version label are painted.
    QImage shot = view->GetClientWidget()->grab().toImage();
    EXPECT_NE(shot.pixelColor(60, 60), shot.pixelColor(10, 60)) << "a face differs from the background";

    // Kept in the build tree for a look by hand.
    const fs::path dir = fs::path(testenv::OutputSubdir("screenshots"));
    fs::create_directories(dir);
    EXPECT_TRUE(top->grab().save(QString::fromStdString((dir / "VLMClient.png").string())));
}

TEST_F(LauncherTest, HelpOpensTheLaunchersPagesOrSaysTheyAreMissing)
{
    std::vector<std::string> urls;
    vlm::SetUrlRecorder([&](const CString& u) { urls.push_back(u.ToUtf8()); });
    ASSERT_TRUE(Start());
    Command(ID_HELP_HOWTO);
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].find("/program/VLM Client/index.html"), std::string::npos) << urls[0];
    EXPECT_TRUE(TakeMessages().empty());
    vlm::SetUrlRecorder({});
}

TEST_F(LauncherTest, HowToWithoutABrowserShowsThePagesInTheHelpWindow)
{
    ASSERT_TRUE(Start());
    vlm::SetDesktopOpener([](const CString&) { return FALSE; });
    Command(ID_HELP_HOWTO);
    vlm::SetDesktopOpener({});
    EXPECT_TRUE(TakeMessages().empty());
    QWidget* w = vlm::HelpWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    auto* browser = w->findChild<QTextBrowser*>("HelpBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_NE(browser->source().toLocalFile().toStdString().find("/program/VLM Client/index.html"), std::string::npos);
    EXPECT_FALSE(browser->toPlainText().isEmpty());
    w->close();
}

TEST_F(LauncherTest, WithoutTheHelpPagesHelpSaysSo)
{
    leaveOut = {"VLM Client"};
    std::vector<std::string> urls;
    vlm::SetUrlRecorder([&](const CString& u) { urls.push_back(u.ToUtf8()); });
    ASSERT_TRUE(Start());
    Command(ID_HELP_HOWTO);
    EXPECT_TRUE(urls.empty());
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"The help file was not found!"});
    vlm::SetUrlRecorder({});
}

TEST_F(LauncherTest, HandOffBytesAndEditorChoice)
{
    EXPECT_EQ(HandOffBytes(0, "/ignored"), std::string("0\r\n", 3));
    EXPECT_EQ(HandOffBytes(1, "/a b/c.vfb"), "1\r\n/a b/c.vfb\r\n");
    const struct {
        const char* path;
        const char* editor;
    } cases[] = {
        {"/p/x.vfb", "/dir/VLMFBD"}, {"/p/x.VFB", "/dir/VLMFBD"}, {"/p/x.vor", "/dir/VLMLAD"},
        {"/p/x.VoR", "/dir/VLMLAD"}, {"/p/x.wfb", ""},           {"/p/x.txt", ""},
        {"vfb", "/dir/VLMFBD"},       {"fb", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditorForFile("/dir", c.path), CString(c.editor)) << c.path;
}

} // namespace
} // namespace clienttest

namespace clienttest {
namespace {

TEST_F(LauncherTest, AboutShowsItsBoxAndFileNewOnlyRenewsTheLaunchersDocument)
{
    ASSERT_TRUE(Start());
    CRect before;
    frame->GetWindowRect(&before);
    Command(ID_APP_ABOUT);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, vlm::ModalRequest::Dialog);
    EXPECT_EQ(asked[0].dialogId, IDD_ABOUTBOX);
    asked.clear();

    // Ctrl+N is the framework's File New: a new, empty launcher document.
    QTest::keyClick(frame->GetWidget(), Qt::Key_N, Qt::ControlModifier);
    vlm::PumpMessages(0);
    EXPECT_TRUE(Runs().empty());
    EXPECT_TRUE(frame->IsWindowVisible());
    CRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after, before);
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(client.Width(), kBackgroundWidth);
    EXPECT_EQ(client.Height(), kBackgroundHeight);
}

} // namespace
} // namespace clienttest

// File dialogs and help pages.
#include "tests/platform-gui/dialog_fixture.h"
#include "platform/gui/filedlg.h"
#include "platform/gui/help.h"
#include "platform/gui/helpwindow.h"
#include "platform/gui/qtsettings.h"
#include "platform/core/paths.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <filesystem>

// Runs file dialogs and help calls without a user and checks what they return, ask and open. A
// modal hook plays the user: it sees each request, fills in a file name and returns the button
// pressed. For help, a recorder or a desktop opener receives the address that would be opened, and
// the help tests take it out again before they end. Pages and files are written to a scratch
// folder first, since existence decides many of the results.
TEST(FileDialogFilter, WindowsFiltersBecomeQtFilters)
{
    // Parentheses alone do not count as naming the patterns: "Diagrams (old)" still gets "(*.vpc)"
    // added. Several patterns change from semicolons to blanks, as in "*.bmp *.png". A description
    // without a pattern, as in "Broken|", yields no filter, and one closing bar is as good as two.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        // A description that names its patterns shows them once.
        {"Diagram (*.vpc)|*.vpc|All files (*.*)|*.*||", "Diagram (*.vpc);;All files (*.*)"},
        {"VLM LAD files (*.vor)|*.vor|", "VLM LAD files (*.vor)"},
        {"Firmware images (*.bin)|*.bin||", "Firmware images (*.bin)"},
        {"RQ7 DUD Files(*.vfb)|*.vfb||", "RQ7 DUD Files(*.vfb)"},
        {"Images|*.bmp;*.png||", "Images (*.bmp *.png)"},
        {"Diagrams (old)|*.vpc||", "Diagrams (old) (*.vpc)"},
        {"", ""},
        {"Broken|", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CFileDialog::QtFilterOf(c.in).GetString(), c.out) << c.in;
}

TEST_F(DialogTest, SaveDialogAddsTheExtensionAndAsksBeforeReplacing)
{
    std::string dir = testenv::ScratchDir();
    testenv::WriteFile(dir + "/old.vpc", "x");
    std::vector<std::string> seen;
    int round = 0;
    // The expected path: "/old" becomes old.vpc, which exists, so the box appears; IDNO brings the
    // file dialog back, and this time the answer is "/new", which is free.
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        if (r.kind == vlm::ModalRequest::MessageBox) {
            seen.push_back(std::string("box:") + r.text.GetString());
            return IDNO; // do not replace
        }
        EXPECT_EQ(r.kind, vlm::ModalRequest::FileDialog);
        EXPECT_FALSE(r.openFile);
        EXPECT_STREQ(r.defaultExt.GetString(), "vpc");
        seen.push_back("file");
        r.fileName = (dir + (round++ == 0 ? "/old" : "/new")).c_str();
        return IDOK;
    });
    CFileDialog dlg(FALSE, "vpc", "untitled", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Diagram (*.vpc)|*.vpc||");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The hook gave the name without an extension; ".vpc" comes from the default extension.
    EXPECT_EQ(std::string(dlg.GetPathName().GetString()), dir + "/new.vpc");
    EXPECT_STREQ(dlg.GetFileExt().GetString(), "vpc");
    EXPECT_STREQ(dlg.GetFileTitle().GetString(), "new");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "file");
    EXPECT_EQ(seen[1], "box:" + dir + "/old.vpc already exists.\nDo you want to replace it?");
    EXPECT_EQ(seen[2], "file");
    // The refused replacement left the old file's content as it was.
    EXPECT_EQ(testenv::ReadFile(dir + "/old.vpc"), "x");
}

TEST_F(DialogTest, OpenDialogRefusesAMissingFile)
{
    std::vector<int> kinds;
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        kinds.push_back(r.kind);
        if (r.kind == vlm::ModalRequest::FileDialog) {
            // The list already holds this request. It has one entry the first time, and the
            // missing name is given; after the message box it has three, and the dialog is
            // cancelled. Naming the missing file again would only repeat the refusal.
            if (kinds.size() > 1)
                return IDCANCEL;
            r.fileName = (testenv::ScratchDir() + "/missing.vpc").c_str();
        }
        return IDOK;
    });
    CFileDialog dlg(TRUE, "vpc", nullptr, OFN_FILEMUSTEXIST, "Diagram (*.vpc)|*.vpc||");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(kinds, (std::vector<int>{vlm::ModalRequest::FileDialog, vlm::ModalRequest::MessageBox,
                                       vlm::ModalRequest::FileDialog}));
}

// What Qt's own file dialog remembers (its folders and view) is kept in the
// programs' settings folder, not in a file of Qt's own beside it.
TEST_F(DialogTest, TheFileDialogsMemoryIsKeptInTheSettingsFolder)
{
    // Comes before the dialog is made, because Qt's dialog restores and saves its settings during
    // its own life.
    vlm::KeepQtSettingsInSettingsFolder();
    bool shown = false;
    vlm::SetModalHook([&](vlm::ModalRequest&) {
        // Only queued here: it runs once the real dialog has its event loop going, after this hook
        // has returned.
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = nullptr;
            shown = QTest::qWaitFor([&] {
                dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return dialog && dialog->isVisible();
            });
            // Closes the dialog even if it was found but never became visible, since DoModal would
            // otherwise not return.
            if (dialog)
                dialog->reject();
        });
        // Neither button is reported, so the request stays unanswered and Qt's real dialog opens.
        return -1;
    });
    CFileDialog open(TRUE, "vpc", nullptr, 0, "Diagram (*.vpc)|*.vpc||");
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    // Without a dialog that really appeared, the file checks below would prove nothing.
    ASSERT_TRUE(shown);
    const std::filesystem::path config = vlm::ConfigHomeOsPath();
    EXPECT_TRUE(std::filesystem::is_regular_file(config / "VLM" / "QtProject.conf"));
    EXPECT_FALSE(std::filesystem::exists(config / "QtProject.conf"));
}

TEST(HelpTest, TopicsOpenAtTheirAnchorInTheHelpFolder)
{
    std::string dir = testenv::ScratchDir() + "/prog";
    std::filesystem::create_directories(dir + "/DUD");
    testenv::WriteFile(dir + "/DUD/index.html", "<html></html>");
    testenv::WriteFile(dir + "/DUD/blocks.htm", "<html></html>");
    // This page does exist, one level above the help folder, so its refusal below is due to its
    // place and not to a missing file.
    testenv::WriteFile(dir + "/secret.htm", "<html></html>");
    std::vector<std::string> urls;
    vlm::SetUrlRecorder([&](const CString& u) { urls.push_back(u.GetString()); });

    // No DUD.chm is ever written. The name, here with a Windows separator, stands for the folder
    // DUD beside it, and "::/" introduces a page in that folder.
    std::string chm = dir + "\\DUD.chm";
    EXPECT_NE(HtmlHelp(nullptr, (chm + "::/blocks.htm#B012").c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    // ShellExecute reports success by a value above 32. Opening the help file without a page leads
    // to index.html.
    EXPECT_GT(reinterpret_cast<std::uintptr_t>(ShellExecute(nullptr, "open", chm.c_str(), nullptr, nullptr, SW_SHOWNORMAL)), 32u);
    // Missing pages and pages outside the folder open nothing.
    EXPECT_EQ(HtmlHelp(nullptr, (chm + "::/nothere.htm").c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_EQ(HtmlHelp(nullptr, (chm + "::/../secret.htm").c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(
                  ShellExecute(nullptr, "open", (dir + "\\VLM Client.chm").c_str(), nullptr, nullptr, SW_SHOWNORMAL)),
              std::uintptr_t(SE_ERR_FNF));
    // Taken out before the next assertion, which leaves the test when it fails; the recorder
    // refers to the local list of addresses.
    vlm::SetUrlRecorder({});
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], "file://" + dir + "/DUD/blocks.htm#B012");
    EXPECT_EQ(urls[1], "file://" + dir + "/DUD/index.html");
}

namespace {

// A small help folder: two pages that link to each other, an anchor far down
// the first one, and a picture.
struct HelpFolder {
    std::string dir = testenv::ScratchDir() + "/helpprog";
    // Built from dir, so dir must stay declared before it.
    std::string chm = dir + "/DUD.chm";
    HelpFolder()
    {
        std::filesystem::create_directories(dir + "/DUD/pictures");
        std::string filler;
        // This text stands both before and after the anchor: before, to push it below the visible
        // part; after, to leave room to scroll to it.
        for (int i = 0; i < 200; ++i)
            filler += "<p>line " + std::to_string(i) + "</p>\n";
        testenv::WriteFile(dir + "/DUD/blocks.htm",
                           "<html><head><title>Blocks</title></head><body><h1>Blocks</h1>" + filler +
                               "<h2 id=\"timer\"><a name=\"timer\"></a>Timer</h2>"
                               "<p><img src=\"pictures/dot.png\" alt=\"dot\"></p>"
                               "<p><a href=\"other.htm\">Other page</a></p>" + filler + "</body></html>");
        testenv::WriteFile(dir + "/DUD/other.htm",
                           "<html><head><title>Other</title></head><body><h1>Other</h1></body></html>");
        // The size is what the test later compares to tell that the picture was loaded.
        QImage dot(24, 24, QImage::Format_RGB32);
        dot.fill(QColor(200, 0, 0));
        dot.save(QString::fromStdString(dir + "/DUD/pictures/dot.png"));
    }
};

} // namespace

TEST(HelpTest, WithoutABrowserThePageShowsInTheHelpWindow)
{
    HelpFolder f;
    std::vector<std::string> asked;
    vlm::SetDesktopOpener([&](const CString& u) {
        asked.push_back(u.GetString());
        return FALSE; // no program for local pages
    });
    ASSERT_NE(HtmlHelp(nullptr, (f.chm + "::/blocks.htm#timer").c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    // Lets queued events run before the window's state is read.
    vlm::PumpMessages(0);
    ASSERT_EQ(asked.size(), 1u); // the desktop is asked first
    QWidget* w = vlm::HelpWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    auto* browser = w->findChild<QTextBrowser*>("HelpBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().fileName(), "blocks.htm");
    EXPECT_EQ(browser->source().fragment(), "timer");
    EXPECT_TRUE(w->windowTitle().contains("Blocks"));
    // At the anchor: the page is scrolled down to the timer's heading.
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    // Its picture is loaded.
    QImage picture = browser->document()->resource(QTextDocument::ImageResource, QUrl("pictures/dot.png")).value<QImage>();
    EXPECT_EQ(picture.size(), QSize(24, 24));

    // A link leads to the other page; Back and Forward walk the history.
    auto* back = w->findChild<QAction*>("HelpBack");
    auto* forward = w->findChild<QAction*>("HelpForward");
    ASSERT_TRUE(back && forward);
    EXPECT_FALSE(back->isEnabled());
    // Stands in for a click on the link; the browser resolves the relative name against
    // blocks.htm.
    browser->setSource(QUrl("other.htm"));
    EXPECT_EQ(browser->source().fileName(), "other.htm");
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(browser->source().fileName(), "blocks.htm");
    EXPECT_TRUE(forward->isEnabled());
    forward->trigger();
    EXPECT_EQ(browser->source().fileName(), "other.htm");

    // The shell's open of the help file reuses the window at the start page
    // (the folder's index.html).
    testenv::WriteFile(f.dir + "/DUD/index.html", "<html><head><title>Start</title></head><body>Start</body></html>");
    EXPECT_GT(reinterpret_cast<std::uintptr_t>(ShellExecute(nullptr, "open", f.chm.c_str(), nullptr, nullptr, SW_SHOWNORMAL)), 32u);
    // The same window, so the browser pointer found earlier is still good for the next check.
    EXPECT_EQ(vlm::HelpWindow(), w);
    EXPECT_EQ(browser->source().fileName(), "index.html");

    // A page that really is missing still fails, so the caller's message shows.
    EXPECT_EQ(HtmlHelp(nullptr, (f.chm + "::/nothere.htm").c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    // The opener refers to the local list, so it must not outlive this test.
    vlm::SetDesktopOpener({});
    w->close();
}

TEST(HelpTest, ADesktopThatOpensThePageGetsItAndNoHelpWindowShows)
{
    HelpFolder f;
    // An earlier test may have left the window behind; hidden first, it can be visible at the end
    // only if this call showed it.
    if (QWidget* w = vlm::HelpWindow())
        w->hide();
    std::vector<std::string> opened;
    vlm::SetDesktopOpener([&](const CString& u) {
        opened.push_back(u.GetString());
        // TRUE says the desktop took the page, which ends the search for a way to show it.
        return TRUE;
    });
    EXPECT_NE(HtmlHelp(nullptr, (f.chm + "::/blocks.htm#timer").c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    vlm::SetDesktopOpener({});
    ASSERT_EQ(opened.size(), 1u);
    // The anchor is passed on to the desktop along with the page.
    EXPECT_EQ(opened[0], "file://" + f.dir + "/DUD/blocks.htm#timer");
    // Either no help window was ever made or it is still hidden; both are right here.
    EXPECT_TRUE(!vlm::HelpWindow() || !vlm::HelpWindow()->isVisible());
}

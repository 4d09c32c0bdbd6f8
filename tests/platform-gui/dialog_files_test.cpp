// File dialogs and help pages.
#include "dialog_fixture.h"
#include "filedlg.h"
#include "help.h"

#include <filesystem>

TEST(FileDialogFilter, WindowsFiltersBecomeQtFilters)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Diagram (*.vpc)|*.vpc|All files (*.*)|*.*||", "Diagram (*.vpc) (*.vpc);;All files (*.*) (*.*)"},
        {"Images|*.bmp;*.png||", "Images (*.bmp *.png)"},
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
    EXPECT_EQ(std::string(dlg.GetPathName().GetString()), dir + "/new.vpc");
    EXPECT_STREQ(dlg.GetFileExt().GetString(), "vpc");
    EXPECT_STREQ(dlg.GetFileTitle().GetString(), "new");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "file");
    EXPECT_EQ(seen[1], "box:" + dir + "/old.vpc already exists.\nDo you want to replace it?");
    EXPECT_EQ(seen[2], "file");
    EXPECT_EQ(testenv::ReadFile(dir + "/old.vpc"), "x");
}

TEST_F(DialogTest, OpenDialogRefusesAMissingFile)
{
    std::vector<int> kinds;
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        kinds.push_back(r.kind);
        if (r.kind == vlm::ModalRequest::FileDialog) {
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

TEST(HelpTest, TopicsOpenAtTheirAnchorInTheHelpFolder)
{
    std::string dir = testenv::ScratchDir() + "/prog";
    std::filesystem::create_directories(dir + "/DUD");
    testenv::WriteFile(dir + "/DUD/index.html", "<html></html>");
    testenv::WriteFile(dir + "/DUD/blocks.htm", "<html></html>");
    testenv::WriteFile(dir + "/secret.htm", "<html></html>");
    std::vector<std::string> urls;
    vlm::SetUrlRecorder([&](const CString& u) { urls.push_back(u.GetString()); });

    std::string chm = dir + "\\DUD.chm";
    EXPECT_NE(HtmlHelp(nullptr, (chm + "::/blocks.htm#B012").c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_GT(reinterpret_cast<std::uintptr_t>(ShellExecute(nullptr, "open", chm.c_str(), nullptr, nullptr, SW_SHOWNORMAL)), 32u);
    // Missing pages and pages outside the folder open nothing.
    EXPECT_EQ(HtmlHelp(nullptr, (chm + "::/nothere.htm").c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_EQ(HtmlHelp(nullptr, (chm + "::/../secret.htm").c_str(), HH_DISPLAY_TOPIC, 0), nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(
                  ShellExecute(nullptr, "open", (dir + "\\VLM Client.chm").c_str(), nullptr, nullptr, SW_SHOWNORMAL)),
              std::uintptr_t(SE_ERR_FNF));
    vlm::SetUrlRecorder({});
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], "file://" + dir + "/DUD/blocks.htm#B012");
    EXPECT_EQ(urls[1], "file://" + dir + "/DUD/index.html");
}

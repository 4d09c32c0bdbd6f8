// The ladder editor's link interface: the relay's messages reach the user in
// the editor's message dialog, the link library's in message boxes.
#include "ladder/app/ladlinkui.h"
#include "link/linkport.h"
#include "platform/gui/modal.h"
#include "shell/shelldlg.h"

#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

struct Shown {
    vlm::ModalRequest::Kind kind;
    CString text;
};

class LadLinkUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vlm::SetModalHook([this](vlm::ModalRequest& r) {
            auto* dlg = dynamic_cast<CMessageDlg*>(r.dialog);
            shown.push_back({r.kind, dlg ? dlg->Text : r.text});
            return r.kind == vlm::ModalRequest::Dialog ? IDCANCEL : IDOK;
        });
        SetLinkUi(&ui);
    }
    void TearDown() override
    {
        SetLinkUi(nullptr);
        vlm::SetModalHook({});
    }
    CLadLinkUi ui;
    std::vector<Shown> shown;
};

TEST_F(LadLinkUiTest, MissingLinkLibraryIsShownOnceInAMessageBox)
{
    const std::string empty = testenv::ScratchDir() + "/nolib";
    std::filesystem::create_directories(empty);
    CLinkPort port(empty);
    ASSERT_FALSE(port.IsLibraryLoaded());
    port.ReportLoadFailure();
    port.ReportLoadFailure();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, vlm::ModalRequest::MessageBox);
    EXPECT_EQ(shown[0].text, "Fail to load dll!");
}

// The relay's messages (ShowMessage) go to the editor's message dialog,
// which needs the program's resource library: the ladder link tests show
// them in the running program.
TEST_F(LadLinkUiTest, LinkLibraryMessagesAreShownInMessageBoxes)
{
    LinkUi().MessageBox("Fail to load dll!");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, vlm::ModalRequest::MessageBox);
    EXPECT_EQ(shown[0].text, "Fail to load dll!");
}

} // namespace

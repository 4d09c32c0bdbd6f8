// The size-mode setting of VLMLAD against the fake relay: the system
// settings send it in "SWU", the program keeps it apart from the model
// dialog's extension choice and from the second "XW" flag, the next Write
// sends it again, a save keeps it, and a Read takes the relay's.
#include "tests/ladder-link/ladimage_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "tests/ladder-link/ladlink_fixture.h"

#include "link/linkdlgres.h"
#include "link/syssettingsdlg.h"

#include <algorithm>

namespace {

using namespace ladlinkapp;

// "SWU" and six values of two hex digits: the size-mode setting is the fourth.
constexpr std::size_t kSwuSizeMode = 3 + 3 * 2;

class SizeModeTest : public LadderAppAnsweredImageTest {
protected:
    // The first command sent that begins with `head`, empty when none.
    static std::string Sent(const std::vector<std::string>& sent, const std::string& head)
    {
        auto it = std::find_if(sent.begin(), sent.end(),
                               [&head](const std::string& c) { return c.compare(0, head.size(), head) == 0; });
        return it == sent.end() ? std::string() : *it;
    }
    static std::string SizeModeOf(const std::string& swu)
    {
        return swu.size() >= kSwuSizeMode + 2 ? swu.substr(kSwuSizeMode, 2) : std::string("none");
    }
};

TEST_F(SizeModeTest, SystemSettingsSizeModeSurvivesWriteSaveAndRead)
{
    constexpr int kExtensionChoice = 2;
    view->ExtensionSetting() = kExtensionChoice;

    // The second mode with the third size (list index 2): 2 + 5 = 7; the
    // second "XW" flag on besides.
    handlers[IDD_SYSTEM_SETTINGS] = [](CDialog* dlg) {
        vlm::ClickDlgButton(dlg, IDC_SYS_EXT_THIRD);
        static_cast<CComboBox*>(dlg->GetDlgItem(IDC_SYS_EXT_LIST))->SetCurSel(2);
        static_cast<CButton*>(dlg->GetDlgItem(IDC_SYS_XR_HIGH))->SetCheck(BST_CHECKED);
        return int(IDOK);
    };
    TakeCommands();
    Command(ID_LAD_SYSTEM_SETTINGS);
    std::vector<std::string> sent = TakeCommands();
    EXPECT_EQ(SizeModeOf(Sent(sent, "SWU")), "07");
    const std::string xw = Sent(sent, "XW");
    ASSERT_EQ(xw.size(), 4u) << xw;
    EXPECT_EQ(xw[3], '3') << "first flag 1 + 2 x second flag 1";
    EXPECT_EQ(relay.State().extSetting, 7);
    EXPECT_EQ(view->ExtensionSetting(), kExtensionChoice) << "the model dialog's choice is not the size mode";

    // The next Write sends the same size mode and the same flags.
    WriteToRelay();
    ASSERT_FALSE(HasFatalFailure());
    sent = TakeCommands();
    EXPECT_EQ(SizeModeOf(Sent(sent, "SWU")), "07");
    EXPECT_EQ(Sent(sent, "XW"), xw);
    EXPECT_EQ(relay.State().extSetting, 7);
    EXPECT_EQ(relay.State().expansionSwitches, 3);
    EXPECT_EQ(view->ExtensionSetting(), kExtensionChoice);

    // Saved and opened again, the program holds the size mode and the extension choice.
    const std::string path = testenv::ScratchDir() + "/sizemode.vor";
    fileAnswers = {CString(path.c_str())};
    Command(ID_FILE_SAVE);
    ASSERT_FALSE(doc->IsModified());
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SizeModeSetting() = 0; });
    view->ExtensionSetting() = 0;
    fileAnswers = {CString(path.c_str())};
    Command(ID_FILE_OPEN);
    CRQ7LADDERView* reopened = View();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Program().SizeModeSetting(), 7);
    EXPECT_EQ(reopened->ExtensionSetting(), kExtensionChoice);
}

// A Read takes the relay's size mode ("SRU" bytes 14-15) and its "XW"
// flags; the following Write sends them back as they came.
TEST_F(SizeModeTest, ReadTakesTheRelaysSizeModeAndFlags)
{
    constexpr int kExtensionChoice = 1;
    view->ExtensionSetting() = kExtensionChoice;
    relay.Update([](fakerelay::RelayState& s) {
        s.extSetting = 4;
        s.expansionUnits = 1;
        s.expansionSwitches = 2; // first flag 0, second flag 1
        s.swm[3] = 0;            // four elements a row, which firmware 3.1 writes
    });
    ReadFromRelay();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(view->Program().SizeModeSetting(), 4);
    EXPECT_EQ(view->ExtensionSetting(), kExtensionChoice);

    relay.Update([](fakerelay::RelayState& s) {
        s.extSetting = 0;
        s.expansionSwitches = 0;
    });
    TakeCommands();
    WriteToRelay();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> sent = TakeCommands();
    EXPECT_EQ(SizeModeOf(Sent(sent, "SWU")), "04");
    EXPECT_EQ(Sent(sent, "XW"), "XW12");
    EXPECT_EQ(relay.State().extSetting, 4);
}

} // namespace

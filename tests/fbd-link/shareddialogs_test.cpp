// The relay dialogs both editors share, opened from VLMFBD: every frame they
// send is the diagram editor's (station, edition character, checksum), and
// its "SW" carries the diagram edit mode '1' at byte 8, which keeps the
// relay in diagram mode. The same dialogs opened from VLMLAD send '0'
// there (tests/ladder-link/shareddialogs_test.cpp).
#include "tests/fbd-link/online_fixture.h"

#include "link/passworddlg.h"
#include "link/setanalogdlg.h"
#include "link/setrtcdlg.h"

namespace onlinetest {
namespace {

class DiagramSharedDialogsTest : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        if (HasFatalFailure())
            return;
        LinkOverPty();
        ASSERT_EQ(view->Link().LinkOpen(), 1);
        relay.ClearFrames();
    }

    // The letters of every frame since the last call, each checked to be
    // addressed to station 01 with the edition character and closed by its checksum.
    std::vector<std::string> TakeDiagramFrames()
    {
        std::vector<std::string> letters;
        for (const std::string& f : relay.Frames()) {
            EXPECT_EQ(f.substr(0, 5), std::string("\x02?01K")) << f;
            const std::string body = f.substr(0, f.size() - 3);
            EXPECT_EQ(f, fakerelay::Finish(body)) << "checksum and ETX of " << f;
            letters.push_back(body.substr(5));
        }
        relay.ClearFrames();
        return letters;
    }
};

TEST_F(DiagramSharedDialogsTest, EveryFrameOfASharedDialogIsTheDiagramEditors)
{
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> heads; // the command letters of each frame
    };
    const Case cases[] = {
        {"system settings, OK with nothing changed",
         [this] {
             handlers[IDD_SYSTEM_SETTINGS] = [](CDialog*) { return int(IDOK); };
             Command(ID_SET_ID);
         },
         {"IW", "SW", "SWM", "SWU", "XW"}},
        {"language, the third",
         [this] {
             handlers[IDD_MODULE_LANGUAGE] = [](CDialog* dlg) {
                 vlm::ClickDlgButton(dlg, IDC_LANG_FIRST + 2);
                 return int(IDOK);
             };
             Command(ID_LINK_LANGUAGE);
         },
         {"SR", "SW", "SWU"}},
        {"relay clock",
         [this] {
             Command(ID_LINK_SET_RTC);
             CSetRTCDlg& dlg = view->LinkDialogs().SetRtc();
             ASSERT_TRUE(dlg.GetSafeHwnd());
             relay.ClearFrames();
             ASSERT_TRUE(vlm::ClickDlgButton(&dlg, IDOK));
         },
         {"IR", "BWR", "SWN"}},
        {"password",
         [this] {
             Command(ID_LINK_PASSWORD);
             CPasswordSetDlg& dlg = view->LinkDialogs().PasswordSet();
             ASSERT_TRUE(dlg.GetSafeHwnd());
             vlm::TypeDlgItemText(&dlg, IDC_PW_SET, "ab");
             ASSERT_TRUE(vlm::ClickDlgButton(&dlg, IDOK));
         },
         {"MR", "PA"}},
        {"analog channels",
         [this] {
             handlers[IDD_SET_ANALOG] = [](CDialog*) { return int(IDOK); };
             Command(ID_SET_ANALOG);
         },
         {"AW", "AW", "AW", "AW", "AW", "AW", "AW", "AW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        const auto letters = TakeDiagramFrames();
        ASSERT_EQ(letters.size(), c.heads.size());
        for (std::size_t k = 0; k < letters.size(); ++k) {
            EXPECT_EQ(letters[k].compare(0, c.heads[k].size(), c.heads[k]), 0) << letters[k];
            if (c.heads[k] == "SW") {
                ASSERT_EQ(letters[k].size(), 8u);
                EXPECT_EQ(letters[k][3], '1') << "byte 8 of \"SW\" from the diagram editor";
            }
        }
        EXPECT_TRUE(relay.State().diagramMode);
    }
}

} // namespace
} // namespace onlinetest

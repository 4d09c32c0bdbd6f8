// The relay dialogs both editors share, opened from VLMLAD against a relay in
// ladder edit mode: every frame they send is the ladder editor's (station,
// edition character, its own "SW" edit-mode character '0'), the relay stays
// in ladder mode and Monitor goes on working; monitoring leaves the
// program's settings as they were; the clock's daylight-saving rule becomes
// the program's; the system settings name what they set.
#include "tests/ladder-link/ladapp_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "link/linkdlgres.h"
#include "link/passworddlg.h"
#include "link/setanalogdlg.h"
#include "link/setrtcdlg.h"

#include <cstring>

namespace {

using namespace ladlinkapp;

class SharedDialogsTest : public LadderAppLinkTest {
protected:
    void SetUp() override
    {
        LadderAppLinkTest::SetUp();
        if (HasFatalFailure())
            return;
        relay.Update([](fakerelay::RelayState& s) {
            s.ladder = true;
            s.diagramMode = false;
            s.running = false;
            LadderRelayAllOff(s, s.modelCode);
        });
        // A program Monitor accepts: I01 - - Q01.
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memcpy(prog.LadderTextGrid, "I01 --- ---  Q01", 16);
            prog.ResetCellLiveStates();
        });
        TakeCommands();
    }

    // The program's relay settings of the system settings case.
    void KnownSettings()
    {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.LcdLanguage = 2;
            prog.SecondAlphabet = 0;
            prog.EditionFlag = 0;
        });
        // Memory keep 1, remote I/O 2, backlight 0, counters kept 1, I/O
        // alarm 1; no Z keys, no expansion units, no size mode.
        int s[LAD_SYSTEM_SETTINGS] = {};
        s[LSS_MEMORY_KEEP] = 1;
        s[LSS_REMOTE_IO] = 2;
        s[LSS_COUNTER_KEEP] = 1;
        s[LSS_IO_ALARM] = 1;
        std::copy(std::begin(s), std::end(s), view->Program().SystemSettings);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.ModuleM1 = 0;
            prog.ModuleM2 = 3;
            prog.ModuleM3 = 0;
            prog.ModuleM5 = 0;
            prog.SignedData = 0;
            prog.RowLayout = 0;
        });
    }

    // Every frame since the last call, whole, is addressed to station 01 with
    // the edition character and closed by its checksum; their commands.
    std::vector<std::string> TakeLadderFrames()
    {
        const std::vector<std::string> frames = relay.Frames();
        std::vector<std::string> commands;
        for (const std::string& f : frames) {
            EXPECT_EQ(f.substr(0, 5), std::string("\x02?01K")) << f;
            const std::string body = f.substr(0, f.size() - 3);
            EXPECT_EQ(f, fakerelay::Finish(body)) << "checksum and ETX of " << f;
            commands.push_back(body.substr(5));
        }
        relay.ClearFrames();
        return commands;
    }
};

// Each shared dialog from the ladder editor, as the ladder's Parts give its
// frames: "SW" carries '0' at byte 8, so the relay stays in ladder mode.
TEST_F(SharedDialogsTest, EveryFrameOfASharedDialogIsTheLadderEditors)
{
    struct Case {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> commands;
    };
    const Case cases[] = {
        {"system settings, OK with nothing changed",
         [this] {
             KnownSettings();
             handlers[IDD_SYSTEM_SETTINGS] = [](CDialog*) { return int(IDOK); };
             Command(ID_LAD_SYSTEM_SETTINGS);
         },
         // "IW" new station; "SW" language, '0', S1..S4; "SWM" M1, M2, M3, row
         // layout, M5 as "00", range; "SWU" six two-digit values; "XW" X1, X2 + 2 X3.
         {"IW01", "SW201201", "SWM0300000", "SWU020000000000", "XW01"}},
        {"module language, the third language",
         [this] {
             handlers[IDD_MODULE_LANGUAGE] = [](CDialog* dlg) {
                 vlm::ClickDlgButton(dlg, IDC_LANG_FIRST + 2);
                 return int(IDOK);
             };
             Command(ID_LAD_MODULE_SETTINGS);
         },
         // The relay's "SR" reports the settings the case before wrote (1, 2,
         // 0, 1), which go back as they are.
         {"SR", "SW301201", "SWU030000000000"}},
        {"relay clock",
         [this] {
             Command(ID_LAD_SET_CLOCK);
             CSetRTCDlg* dlg = view->ClockDialog();
             ASSERT_TRUE(dlg && dlg->GetSafeHwnd());
             relay.ClearFrames();
             vlm::TypeDlgItemText(dlg, IDC_RTC_HOUR, "8");
             ASSERT_TRUE(vlm::ClickDlgButton(dlg, IDOK));
         },
         {"IR", "BWR0103083456261212", ""}},
        {"password",
         [this] {
             Command(ID_LAD_PASSWORD);
             CPasswordSetDlg* set = view->PasswordSetDialog();
             ASSERT_TRUE(set && set->GetSafeHwnd());
             vlm::TypeDlgItemText(set, IDC_PW_SET, "ab");
             ASSERT_TRUE(vlm::ClickDlgButton(set, IDOK));
         },
         {"MR", "PA00AB"}},
        {"analog channels",
         [this] {
             handlers[IDD_SET_ANALOG] = [](CDialog* dlg) {
                 vlm::TypeDlgItemText(dlg, kAnalogGainIds[0], "250");
                 vlm::TypeDlgItemText(dlg, kAnalogOffsetIds[0], "-12");
                 return int(IDOK);
             };
             Command(ID_LAD_ANALOG_CHANNELS);
         },
         {"AW1250-12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        const auto commands = TakeLadderFrames();
        ASSERT_EQ(commands.size(), c.commands.size());
        for (std::size_t k = 0; k < commands.size(); ++k)
            if (!c.commands[k].empty()) {
                EXPECT_EQ(commands[k], c.commands[k]);
            } else {
                EXPECT_EQ(commands[k].substr(0, 3), "SWN"); // the daylight-saving settings follow the clock
            }
        for (const std::string& command : commands) {
            if (command.size() == 8 && command.compare(0, 2, "SW") == 0) {
                EXPECT_EQ(command[3], '0') << "byte 8 of \"SW\" from the ladder editor";
            }
        }
        EXPECT_FALSE(relay.State().diagramMode) << "the relay stays in ladder mode";
    }

    // Monitor still finds the relay in ladder mode.
    Command(ID_LAD_MONITOR);
    EXPECT_EQ(view->OnlineMode(), 1);
    EXPECT_TRUE(std::find(messages.begin(), messages.end(), Text(IDS_LAD_NOT_LADDER_MODE)) == messages.end());
}

// "SR" carries the settings where "SW" writes them: byte 9 is the memory
// keep. A relay that holds the program's settings (as Write left them)
// changes none of them through Monitor and Stop, and the next "SW" is the
// one before.
TEST_F(SharedDialogsTest, MonitoringChangesNoSettingOfTheProgram)
{
    KnownSettings();
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.SystemSettings[LSS_MEMORY_KEEP] = 0; // memory kept, remote I/O mode 1
        prog.SystemSettings[LSS_REMOTE_IO] = 1;
    });
    relay.Update([](fakerelay::RelayState& s) {
        s.memoryKeep = 0;
        s.remoteIo = 1;
        s.backlight = 0;
        s.setting4 = 1;
    });
    handlers[IDD_SYSTEM_SETTINGS] = [](CDialog* dlg) {
        EXPECT_EQ(static_cast<CButton*>(dlg->GetDlgItem(IDC_SYS_REMOTE_IO))->GetCheck(), BST_CHECKED)
            << "remote I/O mode 1 is chosen";
        return int(IDOK);
    };
    Command(ID_LAD_SYSTEM_SETTINGS);
    const auto before = TakeLadderFrames();
    ASSERT_GE(before.size(), 2u);
    EXPECT_EQ(before[1], "SW200101");

    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode(), 1);
    Command(ID_LAD_STOP);
    ASSERT_EQ(view->OnlineMode(), 0);
    EXPECT_EQ(view->Program().SystemSettings[LSS_MEMORY_KEEP], 0);
    EXPECT_EQ(view->Program().SystemSettings[LSS_REMOTE_IO], 1) << "remote I/O is no setting \"SR\" byte 9 carries";
    TakeLadderFrames();

    Command(ID_LAD_SYSTEM_SETTINGS);
    EXPECT_EQ(TakeLadderFrames(), before);

    // A relay whose memory keep differs hands it to the program's memory
    // keep, and to no other setting (the Z keys least of all).
    relay.Update([](fakerelay::RelayState& s) { s.memoryKeep = 1; });
    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode(), 1);
    Command(ID_LAD_STOP);
    const int expected[LAD_SYSTEM_SETTINGS] = {0, 1, 0, 1, 1, 1, 0, 0};
    for (int i = 0; i < LAD_SYSTEM_SETTINGS; ++i)
        EXPECT_EQ(view->Program().SystemSettings[i], expected[i]) << "S" << i + 1;
}

// The clock dialog's daylight-saving mode and user rule go to the relay and
// stay the program's: saved, reopened, and sent again by the next clock OK.
TEST_F(SharedDialogsTest, TheClocksDaylightSavingRuleIsKeptInTheProgram)
{
    vlm::SetModalHook([this](vlm::ModalRequest& r) { return HookWithAnswers(r); });
    doc->SetModifiedFlag(FALSE);
    Command(ID_LAD_SET_CLOCK);
    CSetRTCDlg* dlg = view->ClockDialog();
    ASSERT_TRUE(dlg && dlg->GetSafeHwnd());
    auto choose = [dlg](UINT id, int index) {
        auto* combo = static_cast<CComboBox*>(dlg->GetDlgItem(int(id)));
        combo->SetCurSel(index);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(combo->GetSafeHwnd()));
    };
    choose(IDC_RTC_RULE_MODE, 3); // the user's rule
    // Summer: April, list 1271 at 1, 1272 at 0; winter: October, 1274 at 2.
    const UINT lists[] = {IDC_RTC_RULE1, IDC_RTC_RULE2, IDC_RTC_RULE3, IDC_RTC_RULE4, IDC_RTC_RULE5};
    const int chosen[] = {3, 1, 0, 9, 2};
    for (int k = 0; k < 5; ++k)
        choose(lists[k], chosen[k]);
    relay.ClearFrames();
    ASSERT_TRUE(vlm::ClickDlgButton(dlg, IDOK));
    const auto sent = TakeLadderFrames();
    ASSERT_EQ(sent.size(), 3u);
    // Mode 3; the user rule is the third: summer month 04 and its value 1,
    // winter month 10 and its value 2, then the two-digit value 01.
    EXPECT_EQ(sent[2].substr(0, 4), "SWN3");
    EXPECT_EQ(sent[2].substr(sent[2].size() - 8), "04110201");
    EXPECT_EQ(relay.State().swn[0], 3);

    // The program holds them (rule = 1270 + 1, 1271, 1272 + 1, 1273 + 1, 1274).
    EXPECT_EQ(view->Program().DaylightSavingMode, 3);
    const int rule[5] = {4, 1, 1, 10, 2};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(view->Program().DaylightSets[2][k], rule[k]) << k;
    EXPECT_TRUE(doc->IsModified());

    // Saved and opened again.
    const std::string path = testenv::ScratchDir() + "/rule.vor";
    fileAnswers = {CString(path.c_str())};
    Command(ID_FILE_SAVE);
    ASSERT_FALSE(doc->IsModified());
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.DaylightSavingMode = 0; });
    fileAnswers = {CString(path.c_str())};
    Command(ID_FILE_OPEN);
    CRQ7LADDERView* reopened = View();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Program().DaylightSavingMode, 3);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(reopened->Program().DaylightSets[2][k], rule[k]) << k;
}

// The system settings name the data-register range by its two ranges.
TEST_F(SharedDialogsTest, SystemSettingsNameTheDataRegisterRange)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SignedData = 1; });
    handlers[IDD_SYSTEM_SETTINGS] = [](CDialog* dlg) {
        EXPECT_EQ(ItemText(dlg, IDC_SYS_SWM6), "0~65535");
        EXPECT_EQ(ItemText(dlg, IDC_SYS_SWM6 + 2), "-32768~32767");
        EXPECT_EQ(static_cast<CButton*>(dlg->GetDlgItem(IDC_SYS_SWM6 + 2))->GetCheck(), BST_CHECKED);
        Shot(dlg, "system-settings-named");
        return int(IDCANCEL);
    };
    Command(ID_LAD_SYSTEM_SETTINGS);
}

} // namespace

// The relay commands of the diagram view against the fake relay: Run, Stop,
// Set RTC, Password, Language, Set ID (system settings) and Set Analog; the
// frames the relay receives and what the dialogs show of its answers.
#include "tests/fbd-link/online_fixture.h"

#include "fbd/model/blockfactory.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "link/idsearchdlg.h"
#include "link/languagedlg.h"
#include "link/linkdlgres.h"
#include "link/linkchoice.h"
#include "link/linkui.h"
#include "link/passworddlg.h"
#include "link/setanalogdlg.h"
#include "link/setrtcdlg.h"
#include "link/syssettingsdlg.h"
#include "tests/relay/silentrelay.h"

#include <functional>

namespace onlinetest {
namespace {

// CString::Find returns the position of the match or -1, so a match at position 0 counts as found.
bool Contains(const CString& text, const char* part) { return text.Find(part) >= 0; }

// Reads the text a control shows at this moment, so the tests can check what a field kept after a
// key was refused.
CString ItemText(CWnd* dlg, UINT id)
{
    CString t;
    dlg->GetDlgItemText(int(id), t);
    return t;
}

// Every test here starts with the link to the fake relay already open and with no frames or
// messages left over from opening it, so an exact list of commands holds just what the test itself
// caused.
class CommandsTest : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the code below would go on with a view that may not exist.
        if (HasFatalFailure())
            return;
        LinkOverPty();
        ASSERT_EQ(view->Link().LinkOpen(), 1);
        messages.clear();
        relay.ClearFrames();
    }
};

// Follows one monitoring session through three places that must agree: the view's online state,
// the relay's running flag and the status bar pane. TakeCommands empties the recorded frames, so
// each expected list covers the steps since the call before it.
TEST_F(CommandsTest, RunStartsMonitoringWithRUAndStopLeavesItWithST)
{
    // Run asks whether to read the relay's program first. Cancel declines the read but not the
    // run, so the expected commands go on to RU with no program transfer between them.
    confirmAnswer = IDCANCEL; // no read first
    Command(ID_LINK_RUN);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"SR", "MR", "SRU", "RU"}));
    EXPECT_EQ(messages, (std::vector<CString>{"Do you want to read program from Module ?"}));
    EXPECT_TRUE(view->Online());
    EXPECT_EQ(view->Link().MonitorRunning(), 1);
    EXPECT_TRUE(relay.State().running);
    EXPECT_TRUE(Contains(Pane(2), "Run")) << Pane(2).str();

    Command(ID_LINK_STOP);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"ST"}));
    EXPECT_FALSE(view->Online());
    EXPECT_FALSE(relay.State().running);
    EXPECT_TRUE(Contains(Pane(2), "Stop")) << Pane(2).str();
    EXPECT_EQ(view->Link().LinkOpen(), 1) << "Stop keeps the link";

    // Linked and not monitoring: Stop sends ST by itself.
    Command(ID_LINK_STOP);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"ST"}));
}

TEST_F(CommandsTest, RunOnARelayInLadderModeSaysSoAndStaysOffline)
{
    // With the relay out of diagram mode the SR answer is enough to end Run: no MR, SRU or RU
    // follows, and the view never goes online.
    relay.Update([](fakerelay::RelayState& s) { s.diagramMode = false; });
    Command(ID_LINK_RUN);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"SR"}));
    EXPECT_EQ(messages, (std::vector<CString>{"Ladder mode !!!\nCan not read program from module."}));
    EXPECT_FALSE(view->Online());
}

// The dialog is modeless: Command returns with it open, and the test types into it directly
// instead of through a handler. The fields are first compared with the relay's clock, then edited
// key by key, then sent with OK.
TEST_F(CommandsTest, SetRtcShowsTheRelaysClockAndWritesTheNewOne)
{
    Command(ID_LINK_SET_RTC);
    CSetRTCDlg& dlg = view->LinkDialogs().SetRtc();
    ASSERT_TRUE(dlg.GetSafeHwnd());
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"BRR01", "SRN"}));
    EXPECT_EQ(ItemText(&dlg, IDC_RTC_HOUR), "12");
    EXPECT_EQ(ItemText(&dlg, IDC_RTC_MINUTE), "34");
    EXPECT_EQ(ItemText(&dlg, IDC_RTC_DAY), "12");
    EXPECT_EQ(ItemText(&dlg, IDC_RTC_MONTH), "12");
    EXPECT_EQ(ItemText(&dlg, IDC_RTC_YEAR), "26");
    // This is the weekday the relay answered. 12 December 2026 is a Saturday, which would be 6, so
    // a 3 here shows that opening the dialog does not work the weekday out from the date.
    EXPECT_EQ(Combo(&dlg, IDC_RTC_WEEKDAY)->GetCurSel(), 3);
    EXPECT_TRUE(dlg.GetDlgItemEnabled(IDC_RTC_HOUR));
    Shot(&dlg, "set-rtc");

    // Typed over the whole text, a key that would leave the field's range
    // is refused: the digits before it stay.
    vlm::TypeDlgItemText(&dlg, IDC_RTC_HOUR, "24");
    EXPECT_EQ(ItemText(&dlg, IDC_RTC_HOUR), "2");
    vlm::TypeDlgItemText(&dlg, IDC_RTC_MINUTE, "60");
    EXPECT_EQ(ItemText(&dlg, IDC_RTC_MINUTE), "6");
    vlm::TypeDlgItemText(&dlg, IDC_RTC_MONTH, "13");
    EXPECT_EQ(ItemText(&dlg, IDC_RTC_MONTH), "1");
    // The order of these edits matters. The refused 13 left the month at 1, so 31 is a valid day
    // when it is typed, and changing the month to 2 afterwards builds the impossible 31 February
    // that the fields must tolerate.
    vlm::TypeDlgItemText(&dlg, IDC_RTC_YEAR, "24");
    vlm::TypeDlgItemText(&dlg, IDC_RTC_DAY, "31");
    vlm::TypeDlgItemText(&dlg, IDC_RTC_MONTH, "2");
    EXPECT_EQ(ItemText(&dlg, IDC_RTC_MONTH), "2");
    EXPECT_EQ(ItemText(&dlg, IDC_RTC_DAY), "31") << "the day stays as typed (OK refuses 31 February)";
    vlm::TypeDlgItemText(&dlg, IDC_RTC_DAY, "32");
    EXPECT_EQ(ItemText(&dlg, IDC_RTC_DAY), "3");

    // Replaces the 3 left by the refused 32, so that OK gets a real date: 14 February 2024.
    vlm::TypeDlgItemText(&dlg, IDC_RTC_DAY, "14");
    vlm::TypeDlgItemText(&dlg, IDC_RTC_HOUR, "8");
    vlm::TypeDlgItemText(&dlg, IDC_RTC_MINUTE, "5");
    EXPECT_EQ(Combo(&dlg, IDC_RTC_WEEKDAY)->GetCurSel(), 3) << "14 February 2024 is a Wednesday";
    ASSERT_TRUE(vlm::ClickDlgButton(&dlg, IDOK));
    auto sent = TakeCommands();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], "IR");
    // The typed values can be read in the frame: 08 and 05 are the hour and minute, and the
    // closing 240214 is year, month and day, each as two digits.
    EXPECT_EQ(sent[1], "BWR0103080556240214");
    EXPECT_EQ(sent[2].substr(0, 3), "SWN");
    const auto st = relay.State();
    EXPECT_EQ(st.hour, 8);
    EXPECT_EQ(st.minute, 5);
    EXPECT_EQ(st.day, 14);
    EXPECT_EQ(st.month, 2);
    EXPECT_EQ(st.year, 24);
    // OK hides the dialog, and the reference taken at the top stays usable because the view's
    // LinkDialogs holds the dialog.
    EXPECT_FALSE(dlg.IsWindowVisible());
}

// Choosing a rule mode fills the five lists with that mode's preset and locks them. OK must then
// store the chosen mode without copying the preset over the values the user set up earlier.
TEST_F(CommandsTest, SetRtcRuleModeShowsItsPresetAndOnlyTheUsersSetIsStored)
{
    Command(ID_LINK_SET_RTC);
    CSetRTCDlg& dlg = view->LinkDialogs().SetRtc();
    ASSERT_TRUE(dlg.GetSafeHwnd());
    CComboBox* mode = Combo(&dlg, IDC_RTC_RULE_MODE);
    mode->SetCurSel(2);
    // SetCurSel changes the selection without notifying the parent, so the test sends the
    // CBN_SELCHANGE a user's choice would cause. Without it the dialog would not refresh the five
    // lists.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RTC_RULE_MODE, CBN_SELCHANGE), LPARAM(mode->GetSafeHwnd()));
    const UINT lists[] = {IDC_RTC_RULE1, IDC_RTC_RULE2, IDC_RTC_RULE3, IDC_RTC_RULE4, IDC_RTC_RULE5};
    std::vector<int> shown;
    for (UINT id : lists)
        shown.push_back(Combo(&dlg, id)->GetCurSel());
    EXPECT_EQ(shown, (std::vector<int>{2, 2, 1, 10, 1}));
    EXPECT_FALSE(dlg.GetDlgItemEnabled(IDC_RTC_RULE1));
    ASSERT_TRUE(vlm::ClickDlgButton(&dlg, IDOK));
    // The mode index chosen above is stored as setting 0, while settings 6 and 9 keep values that
    // differ from the preset shown in the lists.
    EXPECT_EQ(view->Link().SettingValue(0), 2);
    EXPECT_EQ(view->Link().SettingValue(6), 3) << "set 2 unchanged";
    EXPECT_EQ(view->Link().SettingValue(9), 11);
}

TEST_F(CommandsTest, SetRtcOfflineShowsThePcClockAndSendsNothing)
{
    Command(ID_LINK_COM_PORT); // the hook answers OK: nothing changes while linked
    // The view's link flag and the port are separate states, so both are reset to make the program
    // offline. The frames are cleared after that, so the later check for silence covers the dialog
    // alone.
    view->Link().ClearLinkOpen();
    g_LinkPort.Close();
    relay.ClearFrames();
    Command(ID_LINK_SET_RTC);
    CSetRTCDlg& dlg = view->LinkDialogs().SetRtc();
    ASSERT_TRUE(dlg.GetSafeHwnd());
    EXPECT_FALSE(dlg.GetDlgItemEnabled(IDC_RTC_HOUR));
    CTime now = CTime::GetCurrentTime();
    // The dialog shows a two-digit year, hence the remainder: 2026 is compared as 26. Comparing
    // numbers instead of texts makes a leading zero irrelevant.
    EXPECT_EQ(std::atoi(ItemText(&dlg, IDC_RTC_YEAR).GetString()), now.GetYear() % 100);
    ASSERT_TRUE(vlm::ClickDlgButton(&dlg, IDOK));
    EXPECT_TRUE(relay.Frames().empty());
    // OK sends nothing while offline, yet ModuleClock holds the PC's year afterwards.
    EXPECT_EQ(ModuleClock.year, now.GetYear() % 100);
}

// A relay without a password gets the dialog with a single field. The change dialog must not even
// have a window, which is how the test tells which of the two was opened.
TEST_F(CommandsTest, PasswordSetsAHexPasswordOnARelayWithoutOne)
{
    Command(ID_LINK_PASSWORD);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"MR"}));
    CPasswordSetDlg& dlg = view->LinkDialogs().PasswordSet();
    ASSERT_TRUE(dlg.GetSafeHwnd());
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_FALSE(view->LinkDialogs().PasswordChange().GetSafeHwnd());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_PW_SET)->GetStyle() & ES_PASSWORD) << "the password is masked";
    EXPECT_EQ(ItemText(&dlg, IDC_PW_SET), "0");
    Shot(&dlg, "password-set");

    // The very first key is refused, so the selected text is never replaced and the old 0 stays.
    // In the clock test a valid first digit had already replaced the text before a later key was
    // refused.
    vlm::TypeDlgItemText(&dlg, IDC_PW_SET, "G");
    EXPECT_EQ(ItemText(&dlg, IDC_PW_SET), "0") << "not a hex digit";
    vlm::TypeDlgItemText(&dlg, IDC_PW_SET, "ab");
    ASSERT_TRUE(vlm::ClickDlgButton(&dlg, IDOK));
    // The typed text is read as a hexadecimal number and sent as four upper-case digits, so ab
    // becomes 00AB.
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PA00AB"}));
    EXPECT_EQ(view->Link().ProgramPassword(), 0xAB);
    EXPECT_TRUE(doc->IsModified());

    // FFFF means no password.
    Command(ID_LINK_PASSWORD);
    vlm::TypeDlgItemText(&view->LinkDialogs().PasswordSet(), IDC_PW_SET, "FFFF");
    ASSERT_TRUE(vlm::ClickDlgButton(&view->LinkDialogs().PasswordSet(), IDOK));
    // The MR comes from opening the dialog, since the commands were not taken between opening and
    // OK. FFFF is turned into 0 both in the frame and in the stored password.
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"MR", "PA0000"}));
    EXPECT_EQ(view->Link().ProgramPassword(), 0);
}

// A relay that already has a password needs the old one accepted before the new one is sent. The
// test goes through the dialog twice, first with a wrong old password and then with the right one.
TEST_F(CommandsTest, PasswordChangeSendsTheOldOneFirstAndStopsWhenItIsRefused)
{
    relay.Update([](fakerelay::RelayState& s) {
        s.passwordSet = true;
        s.password = 0x1234;
    });
    Command(ID_LINK_PASSWORD);
    CPasswordChangeDlg& dlg = view->LinkDialogs().PasswordChange();
    ASSERT_TRUE(dlg.GetSafeHwnd());
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"MR", "IR", "MR"}));
    EXPECT_TRUE(dlg.GetDlgItemEnabled(IDC_PW_OLD));
    EXPECT_TRUE(dlg.GetDlgItem(IDC_PW_OLD)->GetStyle() & ES_PASSWORD);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_PW_NEW)->GetStyle() & ES_PASSWORD);
    Shot(&dlg, "password-change");

    vlm::TypeDlgItemText(&dlg, IDC_PW_OLD, "1111");
    vlm::TypeDlgItemText(&dlg, IDC_PW_NEW, "5678");
    ASSERT_TRUE(vlm::ClickDlgButton(&dlg, IDOK));
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PA1111"})) << "no second request";
    EXPECT_EQ(messages, (std::vector<CString>{"Password error!!!"}));
    // A refused change must not leave the new password in the program, or later exchanges would
    // use one the relay does not know.
    EXPECT_EQ(view->Link().ProgramPassword(), 0);

    Command(ID_LINK_PASSWORD);
    // Opening the dialog again sends its requests again. They are dropped here so that the next
    // list holds just the two PA commands of the change.
    TakeCommands();
    vlm::TypeDlgItemText(&view->LinkDialogs().PasswordChange(), IDC_PW_OLD, "1234");
    vlm::TypeDlgItemText(&view->LinkDialogs().PasswordChange(), IDC_PW_NEW, "5678");
    ASSERT_TRUE(vlm::ClickDlgButton(&view->LinkDialogs().PasswordChange(), IDOK));
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PA1234", "PA5678"}));
    EXPECT_EQ(view->Link().ProgramPassword(), 0x5678);
}

// Goes through the outcomes of the prompt: accepted by the relay, refused by it, cancelled, and
// accepted without asking it. The first argument decides whether the user may tick the box for
// going on without a password: 1 disables the box and 0 leaves it usable.
TEST_F(CommandsTest, PasswordPromptAsksTheRelayOrLetsAWriteGoWithout)
{
    relay.Update([](fakerelay::RelayState& s) {
        s.passwordSet = true;
        s.password = 0xBEEF;
    });
    // The handler stands in for the user in a modal dialog: it runs on the open dialog, and the
    // value it returns is the dialog's answer.
    handlers[IDD_PASSWORD_PROMPT] = [](CDialog* dlg) {
        EXPECT_FALSE(dlg->GetDlgItemEnabled(IDC_PW_NO_PASSWORD)) << "Read and Monitor need the password";
        Shot(dlg, "password-prompt");
        vlm::TypeDlgItemText(dlg, IDC_PW_PROMPT, "beef");
        return int(IDOK);
    };
    int accepted = -1;
    EXPECT_EQ(LinkUi().PromptPassword(1, &accepted), PasswordAnswer::Accepted);
    // The password is compared as a number, so beef typed in lower case is 0xBEEF here and PABEEF
    // in the frame.
    EXPECT_EQ(accepted, 0xBEEF);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PABEEF"}));

    handlers[IDD_PASSWORD_PROMPT] = [](CDialog* dlg) {
        vlm::TypeDlgItemText(dlg, IDC_PW_PROMPT, "1");
        return int(IDOK);
    };
    EXPECT_EQ(LinkUi().PromptPassword(1, &accepted), PasswordAnswer::Refused);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PA0001"}));

    handlers[IDD_PASSWORD_PROMPT] = [](CDialog* dlg) {
        // The right password is typed before cancelling, so the result shows that Cancel wins over
        // whatever the field holds.
        vlm::TypeDlgItemText(dlg, IDC_PW_PROMPT, "beef");
        return int(IDCANCEL);
    };
    EXPECT_EQ(LinkUi().PromptPassword(1, &accepted), PasswordAnswer::Cancelled) << "told apart from a refusal";
    EXPECT_TRUE(relay.Frames().empty()) << "Cancel: no exchange";

    handlers[IDD_PASSWORD_PROMPT] = [](CDialog* dlg) {
        // Ticking the box disables the password field, and OK then counts as accepted without a
        // frame, although this relay does have a password.
        vlm::ClickDlgButton(dlg, IDC_PW_NO_PASSWORD);
        EXPECT_FALSE(dlg->GetDlgItemEnabled(IDC_PW_PROMPT));
        return int(IDOK);
    };
    EXPECT_EQ(LinkUi().PromptPassword(0, &accepted), PasswordAnswer::Accepted);
    EXPECT_TRUE(relay.Frames().empty()) << "ticked: no exchange";
}

TEST_F(CommandsTest, LanguageGoesToTheRelayWithItsOwnSettingsUnchanged)
{
    handlers[IDD_MODULE_LANGUAGE] = [](CDialog* dlg) {
        Shot(dlg, "language");
        // The language buttons have consecutive ids and the languages count from 1, so the button
        // at offset 2 is language 3.
        vlm::ClickDlgButton(dlg, IDC_LANG_FIRST + 2); // the third language
        return int(IDOK);
    };
    Command(ID_LINK_LANGUAGE);
    // "SR" reply: language 1, diagram mode, keep 1, remote 2, backlight 1, switch 0.
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"SR", "SW311210", "SWU030000000000"}));
    EXPECT_EQ(view->Link().Language(), 3);
    EXPECT_EQ(relay.State().language, 3);
    // The relay's language is the relay's: the diagram's file does not keep it.
    EXPECT_FALSE(doc->IsModified());

    // The eighth language needs firmware 3.2 outside the OVK edition: 0 goes out.
    handlers[IDD_MODULE_LANGUAGE] = [](CDialog* dlg) {
        vlm::ClickDlgButton(dlg, IDC_LANG_FIRST + 7);
        return int(IDOK);
    };
    Command(ID_LINK_LANGUAGE);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"SR", "SW011210", "SWU000000000000"}));
    // The program remembers the chosen language 8 even though the relay was sent 0, so the two
    // values may differ after this command.
    EXPECT_EQ(view->Link().Language(), 8);
}

// Changing the station number splits the exchange: the command that sets it must still carry the
// old number, and everything after it must carry the new one, or the relay would not answer.
TEST_F(CommandsTest, SetIdSendsTheStationNumberAndSettings)
{
    handlers[IDD_SYSTEM_SETTINGS] = [](CDialog* dlg) {
        vlm::TypeDlgItemText(dlg, IDC_SYS_ID, "150");
        EXPECT_EQ(ItemText(dlg, IDC_SYS_ID), "15") << "the key that would pass 99 is refused";
        vlm::TypeDlgItemText(dlg, IDC_SYS_ID, "5");
        vlm::ClickDlgButton(dlg, IDC_SYS_BACKLIGHT);
        Shot(dlg, "system-settings");
        return int(IDOK);
    };
    // These settings are fixed beforehand so that the digits of the SW frame are known. The
    // backlight starts at 0, so the click in the dialog turns it on.
    view->Link().SetBacklight(0);
    view->Link().SetRemoteIoMode(2);
    view->Link().SetMemoryKeep(1);
    Command(ID_SET_ID);
    // The full frames are copied first because TakeCommands empties the record, and the station
    // number is found only in the full frames.
    auto frames = relay.Frames();
    auto sent = TakeCommands();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], "IW05");
    EXPECT_EQ(frames[0].substr(2, 2), "01") << "addressed to the old number";
    // After language 1 and diagram mode 1 come keep 1 and remote 2 as set above, then backlight 1
    // from the click and switch 0.
    EXPECT_EQ(sent[1], "SW111210");
    EXPECT_EQ(sent[2].substr(0, 3), "SWM");
    EXPECT_EQ(sent[3].substr(0, 3), "SWU");
    EXPECT_EQ(sent[4].substr(0, 2), "XW");
    EXPECT_EQ(frames[1].substr(2, 2), "05");
    EXPECT_EQ(doc->StationNumber, 5);
    EXPECT_EQ(LinkHolder().Station(), 5);
    EXPECT_EQ(relay.State().station, 5);
    EXPECT_EQ(relay.State().backlight, 1);
}

// The diagram is modified exactly when what its file keeps changed: the
// relay's settings dialogs confirmed without a change, and the password
// dialog opened and closed, leave it unmodified; a new station number (the
// file keeps it) marks it.
TEST_F(CommandsTest, SettingsDialogsModifyTheDiagramOnlyWhenItsFileChanges)
{
    // A null edit means the dialog is confirmed as it opened. The row that changes the station
    // number comes last, because the unchanged Set ID row relies on the number still being the
    // original one.
    const struct {
        UINT command, dialog;
        std::function<void(CDialog*)> edit;
        bool modified;
        const char* what;
    } cases[] = {
        {ID_SET_ANALOG, IDD_SET_ANALOG, nullptr, false, "Set Analog, OK with nothing changed"},
        {ID_SET_ID, IDD_SYSTEM_SETTINGS, nullptr, false, "Set ID, OK with nothing changed"},
        {ID_LINK_LANGUAGE, IDD_MODULE_LANGUAGE, nullptr, false, "Language, OK with nothing changed"},
        {ID_SET_ID, IDD_SYSTEM_SETTINGS, [](CDialog* dlg) { vlm::TypeDlgItemText(dlg, IDC_SYS_ID, "5"); }, true,
         "a new station number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is cleared for each row, so a change made by one dialog cannot be taken for the
        // effect of the next.
        doc->SetModifiedFlag(FALSE);
        handlers[c.dialog] = [&c](CDialog* dlg) {
            if (c.edit)
                c.edit(dlg);
            return int(IDOK);
        };
        Command(c.command);
        handlers.erase(c.dialog);
        EXPECT_EQ(bool(doc->IsModified()), c.modified);
    }
    doc->SetModifiedFlag(FALSE);
    // The password dialog is modeless and does not go through the handlers, so it is checked apart
    // from the table: once while open and once after Cancel.
    Command(ID_LINK_PASSWORD);
    CPasswordSetDlg& dlg = view->LinkDialogs().PasswordSet();
    ASSERT_TRUE(dlg.GetSafeHwnd());
    EXPECT_FALSE(doc->IsModified()) << "the password dialog opened";
    ASSERT_TRUE(vlm::ClickDlgButton(&dlg, IDCANCEL));
    EXPECT_FALSE(doc->IsModified()) << "the password dialog cancelled";
}

// OK sends one AW command per channel, including channels nobody edited. The refused keys leave
// shorter texts behind, and those texts are what goes out.
TEST_F(CommandsTest, SetAnalogWritesEveryChannel)
{
    handlers[IDD_SET_ANALOG] = [](CDialog* dlg) {
        vlm::TypeDlgItemText(dlg, kAnalogGainIds[0], "250");
        vlm::TypeDlgItemText(dlg, kAnalogGainIds[1], "1000");
        EXPECT_EQ(ItemText(dlg, kAnalogGainIds[1]), "100") << "the key past 999 is refused";
        vlm::TypeDlgItemText(dlg, kAnalogOffsetIds[0], "0");
        EXPECT_EQ(ItemText(dlg, kAnalogOffsetIds[0]), "0");
        vlm::TypeDlgItemText(dlg, kAnalogOffsetIds[0], "-12");
        vlm::TypeDlgItemText(dlg, kAnalogOffsetIds[1], "+51");
        EXPECT_EQ(ItemText(dlg, kAnalogOffsetIds[1]), "+5") << "the key past +50 is refused";
        Shot(dlg, "set-analog");
        return int(IDOK);
    };
    Command(ID_SET_ANALOG);
    auto sent = TakeCommands();
    ASSERT_EQ(sent.size(), 8u);
    // The frame is the channel, the gain in three digits and the offset with its sign and two
    // digits: channel 1, 250, -12. Channel 2 sends the 100 and +5 left after the refused keys, and
    // channel 8 its untouched 10 and +0.
    EXPECT_EQ(sent[0], "AW1250-12");
    EXPECT_EQ(sent[1], "AW2100+05");
    EXPECT_EQ(sent[7], "AW8010+00");
    EXPECT_EQ(relay.State().analogGain[0], 250);
    EXPECT_EQ(relay.State().analogOffset[0], -12);
    EXPECT_EQ(view->Link().AnalogGain(0), 250);
    EXPECT_EQ(view->Link().AnalogOffset(0), -12);
    // The sign is also available on its own: 0 means a negative offset, which matches the -12
    // above.
    EXPECT_EQ(view->Link().AnalogOffsetPositive(0), 0);
}

// The analog channels' gains and offsets: a new diagram starts at gain 10 and
// +0 on every channel; an opened file brings its own into the tables that the
// values on wires, Set Analog and Write read.
TEST_F(CommandsTest, GainsAndOffsetsStartAtTenAndComeFromTheOpenedFile)
{
    // Opens Set Analog, collects the texts of all eight channels and closes it with the given
    // answer. IDOK also writes the channels to the relay, while IDCANCEL just looks. The handler
    // refers to the caller's vectors, so it is removed before the helper returns.
    auto showAnalog = [this](std::vector<CString>& gains, std::vector<CString>& offsets, int answer) {
        gains.clear(), offsets.clear();
        handlers[IDD_SET_ANALOG] = [&gains, &offsets, answer](CDialog* dlg) {
            for (int k = 0; k < 8; ++k) {
                gains.push_back(ItemText(dlg, kAnalogGainIds[k]));
                offsets.push_back(ItemText(dlg, kAnalogOffsetIds[k]));
            }
            return answer;
        };
        Command(ID_SET_ANALOG);
        handlers.erase(IDD_SET_ANALOG);
    };
    std::vector<CString> gains, offsets;
    showAnalog(gains, offsets, IDOK);
    EXPECT_EQ(gains, std::vector<CString>(8, "10"));
    EXPECT_EQ(offsets, std::vector<CString>(8, "+0"));
    std::vector<std::string> sent = TakeCommands();
    ASSERT_EQ(sent.size(), 8u);
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(sent[std::size_t(c - 1)], "AW" + std::to_string(c) + "010+00");

    // A diagram whose V01 feeds a data register, analog input 1 at 2.50,
    // channel 1 at gain 25 and +3, channel 2 at gain 7 and -4; saved, then
    // opened as the user opens a file.
    dynamic_cast<CAinput*>(shelltest::AddNamedBlock(view, BT_AINPUT, "Ai01"))->m_fValue = 2.5f;
    shelltest::AddNamedBlock(view, BT_V, "V01");
    shelltest::AddNamedBlock(view, BT_DR, "B001");
    shelltest::WireBlocks(view, "V01", "0", "B001", "2");
    // The two channels get offsets of opposite sign, so a file that lost the sign would be
    // noticed.
    view->Diagram().Analog().SetGain(0, 25), view->Diagram().Analog().SetOffset(0, 3);
    view->Diagram().Analog().SetGain(1, 7), view->Diagram().Analog().SetOffset(1, -4);
    const std::string path = DocDir() + "/gains.vfb";
    ASSERT_TRUE(doc->SaveToFile(CString(path.c_str())));
    OpenWithFileDialog(path);
    const std::vector<CVorloPCDoc*> docs = Documents();
    // The first diagram stays open beside the new one. The checks below use the last document and
    // make sure its view is a different one, so the values must have come through the file and not
    // from the diagram they were set in.
    ASSERT_EQ(docs.size(), 2u);
    CVorloPCView* opened = docs.back()->FirstView();
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, view);
    // V01 = 25 x 2.50 + 3 = 65.50, in hundredths at the register's input.
    EXPECT_EQ(opened->Diagram().GetInputValue("B001", 2, 6), 6550);
    EXPECT_EQ(opened->Link().AnalogGain(0), 25);
    EXPECT_EQ(opened->Link().AnalogOffset(1), -4);
    EXPECT_EQ(opened->Link().AnalogOffsetPositive(1), 0);
    // The new window has no changes to send, so the dialog is cancelled after its texts are read.
    // Channels 3 to 8 still show 10 and +0.
    showAnalog(gains, offsets, IDCANCEL);
    EXPECT_EQ(gains, (std::vector<CString>{"25", "7", "10", "10", "10", "10", "10", "10"}));
    EXPECT_EQ(offsets, (std::vector<CString>{"+3", "-4", "+0", "+0", "+0", "+0", "+0", "+0"}));
}

// The document still says station 1 while the relay has moved to 2. An ordinary command fails, the
// search covers stations 0 to 3, and the number it finds must reach both the document and the link
// holder.
TEST_F(CommandsTest, ARelayThatMovedToAnotherStationIsFoundAgainQuietly)
{
    EndWaitsOnSilence(relay); // the other stations' requests go unanswered
    g_bIdSearch = 1;
    view->Link().SetIdSearchFirst(0);
    view->Link().SetIdSearchLast(3);
    relay.Update([](fakerelay::RelayState& s) { s.station = 2; });
    // The handler just looks at the dialog and returns -1, which is no button's answer. The search
    // still does its work, as the station found below shows.
    handlers[IDD_ID_SEARCH] = [](CDialog* dlg) {
        EXPECT_EQ(dynamic_cast<CIdSearchDlg*>(dlg)->m_nQuiet, 1);
        return -1;
    };
    Command(ID_LINK_STOP); // "ST" to station 1 goes unanswered
    EXPECT_EQ(doc->StationNumber, 2);
    EXPECT_EQ(LinkHolder().Station(), 2);
    EXPECT_EQ(view->Link().LinkOpen(), 1);
    EXPECT_TRUE(messages.empty()) << "the quiet search says nothing";
    Command(ID_LINK_STOP);
    // Characters 2 and 3 of a frame are the station number, so this second Stop went straight to
    // station 2.
    EXPECT_EQ(relay.Frames().back().substr(2, 5), "02KST");
}

// The second argument of CheckModuleModel decides whether the document may change: with 1 the call
// compares and records the relay's position, and with 0 the document also takes over the relay's
// model.
TEST_F(CommandsTest, ModelCheckFollowsTheCompatibilityBits)
{
    view->SetDocumentModel(7, 1); // KAV position 7: code 18
    EXPECT_EQ(view->CheckModuleModel(0x10, 1), -1) << "the relay lacks 0x08: only the reverse refuses";
    EXPECT_EQ(view->Link().ModuleModelPos(), 8);
    view->SetDocumentModel(8, 1); // code 10
    EXPECT_EQ(view->CheckModuleModel(0x18, 1), 1) << "the relay has 0x08 and the document lacks it";
    // A position other than 0 is put in first, so the 0 expected below must have been written by
    // the check.
    view->Link().SetModuleModelPos(5);
    EXPECT_EQ(view->CheckModuleModel(0x44, 1), 1);
    EXPECT_EQ(view->Link().ModuleModelPos(), 0) << "a KAV code outside the list: position 0";
    EXPECT_EQ(doc->ModelIndex, 8) << "check only";
    EXPECT_EQ(view->CheckModuleModel(0x14, 0), -1);
    // The last argument was 0 this time, so the document leaves position 8 and takes position 10
    // with code 0x14.
    EXPECT_EQ(doc->ModelIndex, 10);
    EXPECT_EQ(doc->ModelCode, 0x14);
}

// Two blocks of the same kind differ in m_nStartMode alone when the station number changes. The
// one left at its default gets a new start from the station, and the one set to 1 keeps the 9
// chosen for it.
TEST_F(CommandsTest, DataLinkBlocksFollowTheStationNumber)
{
    auto* follows = dynamic_cast<CLink*>(CreateFactoryBlock(13));
    auto* chosen = dynamic_cast<CLink*>(CreateFactoryBlock(13));
    // dynamic_cast gives null for a block of another type, so this stops the test before either
    // pointer is used.
    ASSERT_TRUE(follows && chosen);
    chosen->m_nStartMode = 1;
    chosen->m_nMemStart = 9;
    view->Diagram().m_BlockList.Add(follows);
    view->Diagram().m_BlockList.Add(chosen);
    // This 13 is a station number and has nothing to do with the factory number 13 used to create
    // the blocks.
    doc->StationNumber = 13;
    view->UpdateDataLinkBlocks();
    EXPECT_EQ(follows->m_nMemStart, 41);
    EXPECT_EQ(chosen->m_nMemStart, 9);
}

TEST_F(CommandsTest, AChoiceFilePortTheSystemDoesNotListIsNeverOpened)
{
    // A port name is planted in the stored choice to see whether the dialog would offer it. It
    // must be missing from the list and must not be preselected either.
    LinkChoice planted;
    planted.port = "/dev/planted";
    ASSERT_TRUE(WriteLinkChoice(planted));
    Command(ID_LINK_COM_PORT); // linked: close it first
    view->Link().ClearLinkOpen();
    g_LinkPort.Close();
    CString selected;
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        Combo(dlg, IDC_LP_PORTS)->GetWindowText(selected);
        // A start index of -1 searches the whole list, and a result of -1 means the text is not in
        // it.
        EXPECT_EQ(Combo(dlg, IDC_LP_PORTS)->FindStringExact(-1, "/dev/planted"), -1);
        return int(IDCANCEL);
    };
    Command(ID_LINK_COM_PORT);
    EXPECT_NE(selected, "/dev/planted");
    EXPECT_FALSE(selected.IsEmpty()) << "the first listed port";
}

TEST(RelayDialogRules, OffsetTextsAndLanguageValues)
{
    // An offset: -50 to +50, with its sign.
    const NumberFormat offset = AnalogOffsetFormat();
    // CanBecomeNumber judges a text while it is being typed, so unfinished ones such as an empty
    // field or a lone sign must pass, or the user could never begin an offset.
    for (const char* ok : {"", "+", "-", "5", "+0", "-0", "+50", "-50", "12", "0"})
        EXPECT_TRUE(CanBecomeNumber(offset, ok)) << ok;
    for (const char* bad : {"+51", "-60", "a", "+5a", "1234", "+-5"})
        EXPECT_FALSE(CanBecomeNumber(offset, bad)) << bad;
    EXPECT_EQ(NumberOfText(offset, "-50"), -50);
    // A lone sign may be typed but is not yet a number, so reading it gives no value instead of 0.
    EXPECT_EQ(NumberOfText(offset, "+"), std::nullopt);
    // A language the relay cannot show becomes 0. Language 8 needs firmware 3.2 or the OVK
    // edition, and with the second argument true language 11 needs 3.1. Each limit is tested just
    // below and exactly at the version.
    EXPECT_EQ(RelayLanguageValue(8, false, "", 3.1f), 0);
    EXPECT_EQ(RelayLanguageValue(8, false, "OVK", 3.1f), 8);
    EXPECT_EQ(RelayLanguageValue(8, false, "", 3.2f), 8);
    EXPECT_EQ(RelayLanguageValue(11, true, "", 3.0f), 0);
    EXPECT_EQ(RelayLanguageValue(11, true, "", 3.1f), 11);
    EXPECT_EQ(ExtendedPoints(1, 3), 63);
    EXPECT_EQ(ExtendedPoints(0, 3), 0);
    // Years are passed as two digits, so 24 stands for 2024, and weekdays count from Sunday as 0,
    // which makes Saturday 6.
    EXPECT_TRUE(RtcIsLeapYear(24));
    EXPECT_FALSE(RtcIsLeapYear(25));
    EXPECT_EQ(RtcDayOfWeek(26, 12, 12), 6); // a Saturday
}

} // namespace
} // namespace onlinetest

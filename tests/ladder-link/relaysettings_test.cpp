// VLMLAD's relay settings commands against the fake relay: the frames each
// dialog sends per firmware as the relay logs them, the refused station
// number, Cancel after a failed language send, the passwords; and pictures
// of the dialogs.
#include "tests/ladder-link/ladapp_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "ladder/panel/ladderpanel.h"
#include "link/languagedlg.h"
#include "ladder/link/laddermonitor.h"
#include "ladder/view/ladviewlink.h"
#include "link/linkdlgres.h"
#include "link/passworddlg.h"
#include "link/setanalogdlg.h"
#include "link/setrtcdlg.h"
#include "link/syssettingsdlg.h"

#include <cstdlib>
#include <functional>

namespace {

using namespace ladlinkapp;

using RelaySettingsTest = LadderAppLinkTest;

// Each row lists the frame heads one firmware gets for the same OK, in the order sent: 2.5 gets
// three, 3.0 adds "SWM" and 3.1 adds "SWU" as well. The dialog changes the station from 1 to 5, so
// the same run also shows under which number each frame travels.
TEST_F(RelaySettingsTest, SystemSettingsSendTheFramesOfTheFirmware)
{
    const struct {
        int major, minor;
        std::vector<std::string> heads;
    } cases[] = {
        {2, 5, {"IW", "SW", "XW"}},
        {3, 0, {"IW", "SW", "SWM", "XW"}},
        {3, 1, {"IW", "SW", "SWM", "SWU", "XW"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor);
        Firmware(c.major, c.minor);
        // The number is kept in three places, the document, the link holder and the fake relay,
        // and the case before leaves 5 behind. All three go back to 1, or typing 5 would be no
        // change and the first frame would not carry the old number.
        doc->m_nStationId = 1;
        LinkHolder().SetDocStationId(1);
        relay.Update([](fakerelay::RelayState& s) { s.station = 1; });
        handlers[IDD_SYSTEM_SETTINGS] = [](CDialog* dlg) {
            vlm::TypeDlgItemText(dlg, IDC_SYS_ID, "5");
            Shot(dlg, "system-settings");
            return int(IDOK);
        };
        // Empties the log, so that what is compared below comes from this command alone.
        TakeCommands();
        Command(ID_LAD_SYSTEM_SETTINGS);
        // The whole frames are copied before TakeCommands empties the log, because the commands it
        // returns no longer carry the station number.
        const auto frames = relay.Frames();
        const auto sent = TakeCommands();
        std::vector<std::string> heads = Heads(sent, 3);
        // Three characters are needed to tell "SWM" and "SWU" from a plain "SW", whose third
        // character is the language digit. The other heads are cut to two: "IW05" comes as "IW0"
        // and ends as "IW", "SW2" ends as "SW".
        for (std::string& h : heads)
            if (h != "SWM" && h != "SWU")
                h = h.substr(0, 2);
        EXPECT_EQ(heads, c.heads);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0], "IW05");
        // A frame starts with STX and one more character, so the two station digits are at offsets
        // 2 and 3.
        EXPECT_EQ(frames[0].substr(2, 2), "01") << "the new number goes out under the old one";
        if (frames.size() > 1) {
            EXPECT_EQ(frames[1].substr(2, 2), "05") << "and every later frame under the new one";
        }
        EXPECT_EQ(doc->m_nStationId, 5);
        EXPECT_EQ(relay.State().station, 5);
    }
}

// "SWM" carries the program's row layout fourth: the system settings send
// it as the program has it, whichever of the fourth setting's buttons is on,
// so the relay's row layout never leaves the program's.
TEST_F(RelaySettingsTest, SystemSettingsSendTheProgramsRowLayoutInSWM)
{
    // Each round clicks a different button of the fourth setting, and the expected digit comes
    // from the program's layout, not from the click.
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.RowLayout = layout;
            prog.ApplyRowLayout();
        });
        handlers[IDD_SYSTEM_SETTINGS] = [layout](CDialog* dlg) {
            vlm::ClickDlgButton(dlg, layout ? IDC_SYS_SWM4 : IDC_SYS_SWM4 + 2);
            return int(IDOK);
        };
        TakeCommands();
        Command(ID_LAD_SYSTEM_SETTINGS);
        // Stays empty when no "SWM" goes out, which the length check below then reports before
        // swm[6] is read.
        std::string swm;
        for (const std::string& c : TakeCommands())
            if (c.compare(0, 3, "SWM") == 0)
                swm = c;
        // Three letters, M1, M2, M3, the row layout, two digits of M5 and the range make ten
        // characters. In "SWM0300000" the layout is therefore the character at index 6.
        ASSERT_EQ(swm.size(), 10u);
        EXPECT_EQ(swm[6], char('0' + layout)) << swm;
        EXPECT_EQ(relay.State().swm[3], layout);
        EXPECT_EQ(view->Program().RowLayout, layout);
    }
    // The last round leaves layout 1 in the program, so the rows are laid out again as 0.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.RowLayout = 0;
        prog.ApplyRowLayout();
    });
}

// A refused "IW" has to stop the whole OK: no further settings frame goes out, the dialog stays
// open, and the number remains 1 in the document, the link holder and the relay. The data-link
// entry is watched too, since it is derived from the station number.
TEST_F(RelaySettingsTest, RefusedStationNumberLeavesTheOldOne)
{
    // The relay refuses every "IW" ("Run mode and command disable").
    relay.SetResponder("IW", [](const std::string& f) {
        // The refusal echoes the two station digits and the edition character of the request
        // (offsets 2 to 4) and puts '%' before them; Finish closes the frame with checksum and
        // ETX.
        return fakerelay::Finish(std::string("\x02%") + f.substr(2, 3) + "20");
    });
    // A sending data-link entry keeps its word with the old number.
    doc->m_nModelCode |= 0x20;
    // Byte 1 ends in 1, which makes the entry a sending one. Its word 25 belongs neither to
    // station 1 (1 x 8 + 1 = 9) nor to station 7 (7 x 8 + 1 = 57), so a renumbering for either
    // number would show.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* link = prog.Params.Record(PT_L, 1);
        link[1] = 0x11;
        link[4] = 0x25;
    });
    const BYTE* link = view->Program().Params.Record(PT_L, 1);
    // The handler runs again each time the dialog is still open after OK. Without the Cancel of
    // the second round it would confirm the refused number over and over.
    int rounds = 0;
    handlers[IDD_SYSTEM_SETTINGS] = [&](CDialog* dlg) {
        if (rounds++ == 0) {
            vlm::TypeDlgItemText(dlg, IDC_SYS_ID, "7");
            return int(IDOK);
        }
        return int(IDCANCEL); // the refused OK left the dialog open
    };
    Command(ID_LAD_SYSTEM_SETTINGS);
    const auto sent = TakeCommands();
    ASSERT_FALSE(sent.empty());
    // How often "IW" was tried is left open; what counts is that no other command follows it.
    for (const std::string& c : sent)
        EXPECT_EQ(c.substr(0, 2), "IW") << "nothing after the refused number";

    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(link[4], 0x25);
    EXPECT_EQ(doc->m_nStationId, 1);
    EXPECT_EQ(LinkHolder().Station(), 1);
    EXPECT_EQ(relay.State().station, 1);
    relay.SetResponder("IW", nullptr);
}

// A data-link entry that sends takes its first link word from the station
// number, (station mod 8) x 8 + 1; one that receives keeps its own; a model
// without the data link keeps both.
TEST_F(RelaySettingsTest, NewStationNumberRenumbersTheSendingDataLinkEntries)
{
    // Both pointers lead into the program's own parameter table. They are set up before each
    // dialog and read after it, so they see what the command wrote there.
    BYTE* send = view->Program().Params.Record(PT_L, 1);
    BYTE* receive = view->Program().Params.Record(PT_L, 2);
    const int model = doc->m_nModelCode;
    // The words are stored as decimal digits, one to a half byte. Station 13 gives 13 mod 8 = 5
    // and 5 x 8 + 1 = 41, stored as 0x41; station 8 gives 0 x 8 + 1 = 1, stored as 0x01.
    struct Case {
        const char* name;
        int modelBits;
        const char* station;
        BYTE sendWord, receiveWord;
    } cases[] = {
        {"station 13 with the data link", 0x20, "13", 0x41, 0x09},
        {"station 8 with the data link", 0x20, "8", 0x01, 0x09},
        {"a model without the data link", 0x00, "13", 0x77, 0x09},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bit 0x20 of the model code stands for the data link; the rest of the model stays as the
        // fixture set it.
        doc->m_nModelCode = (model & ~0x20) | c.modelBits;
        doc->m_nStationId = 1;
        LinkHolder().SetDocStationId(1);
        relay.Update([](fakerelay::RelayState& s) { s.station = 1; });
        send[1] = 0x31;    // three words, sending
        // The formula gives at most 7 x 8 + 1 = 57, so 77 can only be what was put here. Finding
        // it afterwards proves that the entry was left alone.
        send[4] = 0x77;
        receive[1] = 0x32; // receiving from word 9
        receive[4] = 0x09;
        handlers[IDD_SYSTEM_SETTINGS] = [&](CDialog* dlg) {
            vlm::TypeDlgItemText(dlg, IDC_SYS_ID, c.station);
            return int(IDOK);
        };
        Command(ID_LAD_SYSTEM_SETTINGS);
        EXPECT_EQ(doc->m_nStationId, std::atoi(c.station));
        EXPECT_EQ(send[4], c.sendWord);
        EXPECT_EQ(receive[4], c.receiveWord);
    }

    // A station number adopted from the relay by the exchange routine.
    doc->m_nModelCode = model | 0x20;
    // No dialog is involved here: the number is set directly and the update called by itself. 20
    // mod 8 is 4 and 4 x 8 + 1 = 33, stored as 0x33. The entry still counts as sending from the
    // loop above.
    doc->m_nStationId = 20;
    view->LinkState().UpdateDataLinkBlocks();
    EXPECT_EQ(send[4], 0x33);
    doc->m_nModelCode = model;
}

// The relay's settings are read with "SR" before "SW" writes them back with the new language, so
// an "SR" that fails must leave both the program and the relay at the old language.
TEST_F(RelaySettingsTest, LanguageFramesPerFirmwareAndCancelAfterAFailedSend)
{
    const struct {
        int major, minor;
        std::vector<std::string> heads;
    } cases[] = {{2, 5, {"SR", "SW"}}, {3, 0, {"SR", "SW"}}, {3, 1, {"SR", "SW", "SWU"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor);
        Firmware(c.major, c.minor);
        // Starts each firmware from language 1; otherwise the 3 left by the case before would
        // satisfy the checks without any change.
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.LcdLanguage = 1; });
        handlers[IDD_MODULE_LANGUAGE] = [](CDialog* dlg) {
            // The buttons in the ladder relays' order of languages.
            EXPECT_EQ(ItemText(dlg, IDC_LANG_FIRST + 1), "Francais");
            EXPECT_EQ(ItemText(dlg, IDC_LANG_FIRST + 7), "Polski");
            vlm::ClickDlgButton(dlg, IDC_LANG_FIRST + 2); // the third language, Spanish
            Shot(dlg, "module-language");
            return int(IDOK);
        };
        TakeCommands();
        Command(ID_LAD_MODULE_SETTINGS);
        const auto sent = TakeCommands();
        std::vector<std::string> heads = Heads(sent, 3);
        for (std::string& h : heads)
            if (h != "SWU")
                h = h.substr(0, 2);
        EXPECT_EQ(heads, c.heads);
        ASSERT_GE(sent.size(), 2u);
        // The digit after "SW" is the language, counted from 1, while the buttons count from 0:
        // IDC_LANG_FIRST + 2 is language 3.
        EXPECT_EQ(sent[1].substr(0, 3), "SW3");
        EXPECT_EQ(view->Program().LcdLanguage, 3);
        EXPECT_EQ(relay.State().language, 3);
    }

    // The relay refuses "SR": Cancel puts the previous language back.
    relay.QueueFault(MakeFaultFor('1'), 3);
    int rounds = 0;
    // The first OK asks for the fifth language and fails, which keeps the dialog open; the second
    // round cancels. Language 3 afterwards therefore means that the 5 was taken back.
    handlers[IDD_MODULE_LANGUAGE] = [&](CDialog* dlg) {
        if (rounds++ == 0) {
            vlm::ClickDlgButton(dlg, IDC_LANG_FIRST + 4);
            return int(IDOK);
        }
        return int(IDCANCEL);
    };
    Command(ID_LAD_MODULE_SETTINGS);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(view->Program().LcdLanguage, 3) << "the language of before the failed send";
    EXPECT_EQ(relay.State().language, 3);
}

// The alphabet chosen in the language dialog is the front panel's LCD's at
// once: device characters of the second alphabet's range change glyphs,
// plain letters keep theirs.
TEST_F(RelaySettingsTest, TheChosenAlphabetIsTheFrontPanelsAtOnce)
{
    Firmware(3, 1); // a relay that has the second alphabets
    ASSERT_TRUE(view->Panel());
    // The glyphs to compare with are taken from a map built for the first alphabet. After the
    // dialog the test doesn't rebuild the map, so the language command itself has to do it.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SecondAlphabet = 0; });
    view->Panel()->BuildLcdCharMap();
    const int accented = view->Panel()->DeviceCharToGlyph(0xC0), letter = view->Panel()->DeviceCharToGlyph('A');
    handlers[IDD_MODULE_LANGUAGE] = [](CDialog* dlg) {
        vlm::ClickDlgButton(dlg, IDC_LANG_FIRST + 8);
        // SetCurSel sends no CBN_SELCHANGE, so the dialog has to take the choice from the list
        // itself when OK comes.
        static_cast<CComboBox*>(dlg->GetDlgItem(IDC_LANG_LIST))->SetCurSel(1);
        return int(IDOK);
    };
    Command(ID_LAD_MODULE_SETTINGS);
    EXPECT_EQ(view->Program().SecondAlphabet, 1);
    EXPECT_NE(view->Panel()->DeviceCharToGlyph(0xC0), accented);
    EXPECT_EQ(view->Panel()->DeviceCharToGlyph('A'), letter);
}

// "AW" is followed by the channel digit, three digits of gain, and the offset as a sign and two
// digits: "AW1250-12" is channel 1, gain 250, offset -12. Channels 2 to 5 are not touched and send
// nothing; firmware 1.6 gets no frame for channel 6.
TEST_F(RelaySettingsTest, AnalogChannelsSendOnlyWhatDiffersFromTheDefault)
{
    const struct {
        int major, minor;
        std::vector<std::string> sent;
    } cases[] = {{3, 1, {"AW1250-12", "AW6020+05"}}, {1, 6, {"AW1250-12"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor);
        Firmware(c.major, c.minor);
        handlers[IDD_SET_ANALOG] = [](CDialog* dlg) {
            vlm::TypeDlgItemText(dlg, kAnalogGainIds[0], "250");
            vlm::TypeDlgItemText(dlg, kAnalogOffsetIds[0], "-12");
            vlm::TypeDlgItemText(dlg, kAnalogGainIds[5], "20");
            vlm::TypeDlgItemText(dlg, kAnalogOffsetIds[5], "5");
            Shot(dlg, "analog-channels");
            return int(IDOK);
        };
        TakeCommands();
        Command(ID_LAD_ANALOG_CHANNELS);
        EXPECT_EQ(TakeCommands(), c.sent);
        // The gain is kept as decimal digits over two bytes, 250 as 0x02 0x50, and the offset -12
        // as 0x10 and 0x12.
        const BYTE* one = view->Program().Params.Record(PT_ANALOG, 1);
        EXPECT_EQ(one[1], 0x02);
        EXPECT_EQ(one[2], 0x50);
        EXPECT_EQ(one[3], 0x10);
        EXPECT_EQ(one[4], 0x12);
        const BYTE* six = view->Program().Params.Record(PT_ANALOG, 6);
        EXPECT_EQ(six[2], 0x20) << "kept in the program also where the relay has no channel 6";
        // Back to the defaults for the next case.
        for (int k : {1, 6}) {
            // The default is gain 10, stored as 0x00 0x10, with offset 0.
            ShowChangedProgram(*view, [&](CLadderProgram& prog) {
                BYTE* rec = prog.Params.Record(PT_ANALOG, k);
                rec[1] = 0x00;
                rec[2] = 0x10;
                rec[3] = rec[4] = 0x00;
            });
        }
    }
}

// A gain box takes 1 to 999: 0 and 1000 fall back to the gain before at
// once; 1 stands, is kept in the channel's record and sent.
// A gain of 1 to 999: "0" may still become one ("001"), the key past 999 is
// refused and the digits before it stay.
TEST_F(RelaySettingsTest, AnalogGainRefusesTheKeyPast999)
{
    std::vector<CString> shown;
    handlers[IDD_SET_ANALOG] = [&shown](CDialog* dlg) {
        for (const char* typed : {"0", "1000", "1"}) {
            vlm::TypeDlgItemText(dlg, kAnalogGainIds[1], typed);
            shown.push_back(ItemText(dlg, kAnalogGainIds[1]));
        }
        return int(IDOK);
    };
    TakeCommands();
    Command(ID_LAD_ANALOG_CHANNELS);
    // "1000" arrives key by key: 1, 10 and 100 are accepted and the last 0 is refused, so "100"
    // stays. Only the text standing at OK is sent, here gain 1 as "001".
    EXPECT_EQ(shown, (std::vector<CString>{"0", "100", "1"}));
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"AW2001+00"}));
    const BYTE* two = view->Program().Params.Record(PT_ANALOG, 2);
    EXPECT_EQ(two[1], 0x00);
    EXPECT_EQ(two[2], 0x01);
}

// The program is modified exactly when what its file keeps changed: a
// settings dialog confirmed without a change, or the password dialog opened
// and closed, leaves it unmodified; a change marks it.
TEST_F(RelaySettingsTest, SettingsDialogsModifyTheProgramOnlyWhenItsFileChanges)
{
    // A null edit confirms the dialog as it opened. The rows without a change come first, while
    // the program still has the values the dialogs show.
    const struct {
        UINT command, dialog;
        std::function<void(CDialog*)> edit;
        bool modified;
        const char* what;
    } cases[] = {
        {ID_LAD_ANALOG_CHANNELS, IDD_SET_ANALOG, nullptr, false, "Analog Channels, OK with nothing changed"},
        {ID_LAD_SYSTEM_SETTINGS, IDD_SYSTEM_SETTINGS, nullptr, false, "System Settings, OK with nothing changed"},
        {ID_LAD_MODULE_SETTINGS, IDD_MODULE_LANGUAGE, nullptr, false, "Language, OK with nothing changed"},
        {ID_LAD_ANALOG_CHANNELS, IDD_SET_ANALOG,
         [](CDialog* dlg) { vlm::TypeDlgItemText(dlg, kAnalogGainIds[0], "250"); }, true, "a new gain"},
        {ID_LAD_SYSTEM_SETTINGS, IDD_SYSTEM_SETTINGS, [](CDialog* dlg) { vlm::TypeDlgItemText(dlg, IDC_SYS_ID, "5"); },
         true, "a new station number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before every case, so a flag set by one dialog can't be taken for the next
        // one's.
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
    // The password dialog is modeless: Command returns while it is open, so it is reached through
    // the view and clicked here, not through a handler.
    Command(ID_LAD_PASSWORD);
    ASSERT_TRUE(view->PasswordSetDialog() && view->PasswordSetDialog()->GetSafeHwnd());
    EXPECT_FALSE(doc->IsModified()) << "the password dialog opened";
    ASSERT_TRUE(vlm::ClickDlgButton(view->PasswordSetDialog(), IDCANCEL));
    EXPECT_FALSE(doc->IsModified()) << "the password dialog cancelled";
}

// Opening the command asks the relay with "MR", and the answer decides the dialog: the set dialog
// at first, the change dialog once the relay holds a password and is locked. What is typed is read
// as hexadecimal and sent as four digits, "ab" as "PA00AB".
TEST_F(RelaySettingsTest, PasswordSetChangeAndRefusal)
{
    Command(ID_LAD_PASSWORD);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"MR"}));
    CPasswordSetDlg* set = view->PasswordSetDialog();
    ASSERT_TRUE(set && set->GetSafeHwnd());
    EXPECT_TRUE(set->GetDlgItem(IDC_PW_SET)->GetStyle() & ES_PASSWORD) << "the password is masked";
    Shot(set, "password-set");
    vlm::TypeDlgItemText(set, IDC_PW_SET, "ab");
    ASSERT_TRUE(vlm::ClickDlgButton(set, IDOK));
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PA00AB"}));
    EXPECT_EQ(view->Program().Password, 0xAB);
    EXPECT_TRUE(doc->IsModified());

    // FFFF means no password.
    Command(ID_LAD_PASSWORD);
    vlm::TypeDlgItemText(view->PasswordSetDialog(), IDC_PW_SET, "FFFF");
    ASSERT_TRUE(vlm::ClickDlgButton(view->PasswordSetDialog(), IDOK));
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"MR", "PA0000"}));
    EXPECT_EQ(view->Program().Password, 0);

    relay.Update([](fakerelay::RelayState& s) {
        s.passwordSet = true;
        s.password = 0x1234;
        s.unlocked = false;
    });
    Command(ID_LAD_PASSWORD);
    CPasswordChangeDlg* change = view->PasswordChangeDialog();
    ASSERT_TRUE(change && change->GetSafeHwnd());
    EXPECT_TRUE(change->GetDlgItem(IDC_PW_OLD)->GetStyle() & ES_PASSWORD);
    EXPECT_TRUE(change->GetDlgItem(IDC_PW_NEW)->GetStyle() & ES_PASSWORD);
    Shot(change, "password-change");
    // Drops the "MR" of the opening, so that the next check sees just the frames of OK.
    TakeCommands();
    vlm::TypeDlgItemText(change, IDC_PW_OLD, "1111");
    vlm::TypeDlgItemText(change, IDC_PW_NEW, "5678");
    ASSERT_TRUE(vlm::ClickDlgButton(change, IDOK));
    // The old password goes out first, as a trial. Since the relay refuses it, "5678" is never
    // sent and the program keeps its 0.
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PA1111"})) << "no second request";
    EXPECT_EQ(messages, (std::vector<CString>{"Password error!!!"}));
    EXPECT_EQ(view->Program().Password, 0);

    Command(ID_LAD_PASSWORD);
    TakeCommands();
    change = view->PasswordChangeDialog();
    vlm::TypeDlgItemText(change, IDC_PW_OLD, "1234");
    vlm::TypeDlgItemText(change, IDC_PW_NEW, "5678");
    ASSERT_TRUE(vlm::ClickDlgButton(change, IDOK));
    // With the right old password the first "PA" unlocks the relay and the second sets the new
    // one, which the program then takes over.
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PA1234", "PA5678"}));
    EXPECT_EQ(view->Program().Password, 0x5678);
}

TEST_F(RelaySettingsTest, ClockReadsAndWritesPerFirmware)
{
    const struct {
        int major, minor;
        std::vector<std::string> opening;
    } cases[] = {{2, 5, {"BRR01"}}, {3, 1, {"BRR01", "SRN"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor);
        Firmware(c.major, c.minor);
        TakeCommands();
        Command(ID_LAD_SET_CLOCK);
        CSetRTCDlg* dlg = view->ClockDialog();
        ASSERT_TRUE(dlg && dlg->GetSafeHwnd());
        // Five characters keep "BRR01" whole, and the shorter "SRN" stays as it is. Only firmware
        // 3.1 is asked for it.
        EXPECT_EQ(Heads(TakeCommands(), 5), c.opening);
        EXPECT_EQ(ItemText(dlg, IDC_RTC_HOUR), "12");
        Shot(dlg, "relay-clock");
        vlm::TypeDlgItemText(dlg, IDC_RTC_HOUR, "8");
        ASSERT_TRUE(vlm::ClickDlgButton(dlg, IDOK));
        const auto sent = TakeCommands();
        // "IR" and the clock write are required; more may follow, as the daylight-saving settings
        // do with "SWN".
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[0], "IR");
        EXPECT_EQ(sent[1].substr(0, 6), "BWR010");
        EXPECT_EQ(relay.State().hour, 8);
        // The next case expects the dialog to open with hour 12 read from the relay, where this
        // one has just written 8.
        relay.Update([](fakerelay::RelayState& s) { s.hour = 12; });
    }
}

} // namespace

// The relay's menu pages against the fake relay: the clock set from the
// panel, the SET page's reads and writes, the analog gains read and written;
// the frames checked in the fake's log.
#include "tests/fbd-link/linktest.h"
#include "tests/fbd-panel/menu_fixture.h"

namespace paneltest {
namespace {

class RelayMenuTest : public MenuTest {
protected:
    fakerelay::FakeRelay relay;
    RecordingUi ui;
    CLinkView linkView;

    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_TRUE(g_LinkPort.LoadLibrary(testenv::BinDir())) << g_LinkPort.LoadError();
        SetLinkUi(&ui);
        g_pLinkView = &linkView;
        linkView.SetFirmware(3.1f);
        linkView.SetFirmwareText("3.1");
        g_bIdSearch = 0;
        LinkHolder().SetDocStationId(1);
        BrandCode = "KAV";
        ModuleClock = ModuleClockValues();
        ASSERT_TRUE(relay.StartPty());
        ASSERT_EQ(g_LinkPort.Open(relay.DevicePath().c_str(), 19200, 2048, 2048), 0);
        g_LinkPort.Setup(19200, 8, 0, 0);
        g_LinkPort.SetupHandshaking(2);
        g_LinkPort.SetupReadTimer(19200, kReadTimeMs);
        relay.Update([](fakerelay::RelayState& s) { s.brand = 'K'; });
        panel.linkOpen = TRUE;
        panel.firmware = 3.1f;
        panel.firmwareText = "3.1";
    }
    void TearDown() override
    {
        g_LinkPort.Close();
        relay.Stop();
        SetLinkUi(nullptr);
        g_pLinkView = nullptr;
    }
    // The data of the last frame with this command (from byte 5 on, without
    // checksum and ETX).
    std::string LastFrame(const std::string& command) const
    {
        std::string found;
        for (const std::string& f : relay.Frames())
            if (f.size() > 8 && f.compare(5, command.size(), command) == 0)
                found = f.substr(5, f.size() - 8);
        return found;
    }
    // A whole reply frame to `request` carrying `data` from byte 7.
    static std::string Reply(const std::string& request, const std::string& data)
    {
        return fakerelay::Finish(std::string(1, '\x02') + "#" + request.substr(2, 2) + "K" + request.substr(5, 2) +
                                 data);
    }
};

TEST_F(RelayMenuTest, TheClockIsSetFromThePanelAndSentToTheRelay)
{
    ModuleClock.year = 24;
    ModuleClock.month = 2;
    ModuleClock.day = 28;
    ModuleClock.weekday = 3;
    ModuleClock.hour = 9;
    ModuleClock.minute = 5;
    OpenEntry(8);
    EXPECT_EQ(panel.Row(0), "RTC SET     V3.1");
    EXPECT_EQ(panel.Row(1), "  2024.02.28");
    EXPECT_EQ(panel.Row(2), "  WE   09 05");
    Edit();
    ASSERT_EQ(panel.Menus().Edit(), 10);
    EXPECT_EQ(panel.Lcd().Cursor(), 21);
    Press(PANEL_KEY_RIGHT, 2); // year, month, day
    ASSERT_EQ(panel.Lcd().Cursor(), 27);
    Up();                  // 29: 2024 is a leap year
    Up();                  // past the month's end: 1
    EXPECT_EQ(panel.Clock().Day(), 1);
    Down();
    EXPECT_EQ(panel.Clock().Day(), 29);
    EXPECT_EQ(panel.Row(2), "  TH   09 05");
    Shot("rtc-edit-online");
    relay.ClearFrames();
    Select();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(LastFrame("BWR010"), "BWR010" "4" "09" "05" "00" "24" "02" "29");
    EXPECT_EQ(relay.FrameCount("SWN"), 1); // the daylight-saving rule follows
    const fakerelay::RelayState s = relay.State();
    EXPECT_EQ(s.day, 29);
    EXPECT_EQ(s.month, 2);
}

TEST_F(RelayMenuTest, SetPageReadsTheRelayAndWritesTheEditedSetting)
{
    relay.Update([](fakerelay::RelayState& s) {
        s.memoryKeep = 1;
        s.remoteIo = 3;
        s.backlight = 1;
        s.setting4 = 0;
    });
    OpenEntry(7);
    EXPECT_EQ(relay.FrameCount("IR"), 1);
    EXPECT_EQ(relay.FrameCount("SR"), 2); // SR and SRM
    EXPECT_EQ(relay.FrameCount("SRM"), 1);
    EXPECT_EQ(relay.FrameCount("XR"), 1);
    EXPECT_EQ(panel.Settings().RemoteIo(), 3);
    EXPECT_EQ(panel.Settings().KeepM(), 1);
    Down(2); // BACKLIGHT
    Edit();
    Up();
    relay.ClearFrames();
    Select();
    EXPECT_EQ(panel.Settings().BacklightMode(), 0);
    const std::string sw = LastFrame("SW");
    ASSERT_EQ(sw.size(), 8u);
    // The setting read back, 1, M KEEP, REMOTE I/O, BACKLIGHT, C KEEP.
    EXPECT_EQ(sw.substr(3, 4), "1130");
    EXPECT_EQ(relay.State().backlight, 0);
}

// The station number is the document's: the link addresses the relay by it.
// A new number reaches the relay by "IW", which, like the reads before it,
// goes to the station the relay still answers at.
TEST_F(RelayMenuTest, ANewStationNumberIsSentToTheStationTheRelayHad)
{
    struct DocumentHost : CLinkHost {
        explicit DocumentHost(const int& s) : station(s) {}
        int GetDocStationId() const override { return station; }
        const int& station;
    } host(panel.station);
    CLinkView documentLink(host);
    g_pLinkView = &documentLink;
    OpenEntry(7);
    Edit();
    Up(); // the station number's digit
    relay.ClearFrames();
    Select();
    ASSERT_NE(panel.station, 1);
    EXPECT_EQ(LinkHolder().Station(), panel.station);
    CString iw;
    iw.Format("IW%.2d", panel.station);
    EXPECT_EQ(LastFrame("IW"), iw.GetString());
    EXPECT_EQ(relay.State().station, panel.station);
    const std::vector<std::string> frames = relay.Frames();
    ASSERT_FALSE(frames.empty());
    for (const std::string& f : frames)
        EXPECT_EQ(f.substr(2, 2), "01") << f;
    g_pLinkView = &linkView;
}

TEST_F(RelayMenuTest, ASettingWhoseReadFailedIsNotWritten)
{
    OpenEntry(7);
    Down(); // REMOTE I/O
    ASSERT_EQ(panel.Settings().RemoteIo(), 2); // as read from the relay
    Edit();
    Up();
    relay.ClearFrames();
    relay.SetResponder("SR", [](const std::string& request) {
        // The settings read fails (no answer); the others answer normally.
        return request.compare(5, 3, "SRM") == 0 || request.compare(5, 3, "SRU") == 0 ? std::string("\x01") : std::string();
    });
    relay.SetResponder("SRM", {});
    Select();
    EXPECT_EQ(panel.Settings().RemoteIo(), 3); // the view takes the value
    EXPECT_EQ(relay.FrameCount("SW"), 0); // but nothing with zeros is sent
}

TEST_F(RelayMenuTest, AnalogGainsAreReadWhenThePageOpensAndWrittenOnCommit)
{
    relay.Update([](fakerelay::RelayState& s) {
        s.analogGain[0] = 120;
        s.analogOffset[0] = -7;
    });
    OpenEntry(9);
    EXPECT_EQ(relay.FrameCount("AR"), 8);
    EXPECT_EQ(panel.diagram.Analog().Gain(0), 120);
    EXPECT_EQ(panel.diagram.Analog().Offset(0), -7);
    EXPECT_EQ(panel.Row(0), "A01=GAIN  :120");
    EXPECT_EQ(panel.Row(1), "    OFFSET:-07");
    Edit();
    panel.Lcd().SetCursor(13);
    Up();
    relay.ClearFrames();
    Select();
    EXPECT_EQ(panel.diagram.Analog().Gain(0), 121);
    EXPECT_EQ(relay.FrameCount("AW"), 8);
    EXPECT_EQ(LastFrame("AW1").substr(0, 9), "AW1121-07");
    EXPECT_EQ(relay.State().analogGain[0], 121);

    panel.firmwareText = "1.6";
    relay.ClearFrames();
    Edit();
    Select();
    EXPECT_EQ(relay.FrameCount("AW"), 4);
}

TEST_F(RelayMenuTest, SetPageTakesTheCoilRecordFromWhereItIsWrittenAndAtMostThreeUnits)
{
    panel.firmware = 3.8f;
    relay.Update([](fakerelay::RelayState& s) {
        s.coilRec = 0x10; // the third extended value (the edition flag's place)
        s.extSetting = 3; // the fourth, which COIL REC. writes
        s.expansionUnits = 7;
        s.expansionSwitches = 3;
    });
    OpenEntry(7);
    EXPECT_EQ(relay.FrameCount("SRU"), 1);
    EXPECT_EQ(panel.Settings().CoilRecord(), 3);
    EXPECT_EQ(panel.Settings().Expansions(), 3); // a count above three is three
    EXPECT_EQ(panel.Settings().Alarm(), 1);
    EXPECT_EQ(panel.Settings().ZKeys(), 1);
    EXPECT_TRUE(panel.messages.empty());
    Down(4);
    EXPECT_EQ(panel.Row(0), "I/O NUMBER:   3");
    Down(4);
    EXPECT_EQ(panel.Row(2), "COIL REC.     3");
    // Written back into the same place.
    Down(2);
    ASSERT_EQ(panel.Lcd().Cursor(), 46);
    Edit();
    Up();
    relay.ClearFrames();
    Select();
    EXPECT_EQ(relay.State().extSetting, 4);
    EXPECT_EQ(relay.State().coilRec, 0x10);
    Back();
    Back();
    panel.Menus().SetStatus(STATUS_EXPANSION);
    panel.BuildStatusScreen();
    EXPECT_EQ(panel.Lcd().Cell(36), 3019);
    EXPECT_EQ(panel.Lcd().Cell(38), 3019);
    EXPECT_EQ(panel.Lcd().Cell(39), LCD_GLYPH_BLANK);
}

TEST_F(RelayMenuTest, AGarbledSettingsReplyIsAFailedReadWithItsMessage)
{
    panel.firmware = 3.8f;
    panel.Settings().SetExpansions(1);
    panel.Settings().SetAlarm(0);
    panel.Settings().SetCoilRecord(2);
    panel.diagram.Analog().SetGain(0, 111);
    relay.SetResponder("XR", [](const std::string& f) { return Reply(f, "2?"); });
    relay.SetResponder("SRU", [](const std::string& f) { return Reply(f, "U0100G0040000"); });
    relay.SetResponder("AR1", [](const std::string& f) { return Reply(f, "1:0+00"); });
    OpenEntry(7);
    EXPECT_EQ(relay.FrameCount("XR"), 1);
    EXPECT_EQ(panel.Settings().Expansions(), 1); // nothing of the garbled replies is kept
    EXPECT_EQ(panel.Settings().Alarm(), 0);
    EXPECT_EQ(panel.Settings().CoilRecord(), 2);
    EXPECT_EQ(panel.Settings().RemoteIo(), 2); // the other replies are read
    ASSERT_EQ(panel.messages.size(), 1u);
    EXPECT_EQ(panel.messages[0], 62126u); // "Communication Error!!!"
    Down(4);
    EXPECT_EQ(panel.Row(0), "I/O NUMBER:   1");

    // A commit whose read back is garbled sends nothing.
    Down(); // I/O ALARM
    Edit();
    Up();
    relay.ClearFrames();
    Select();
    EXPECT_EQ(panel.Settings().Alarm(), 1);
    EXPECT_EQ(relay.FrameCount("XW"), 0);
    EXPECT_EQ(panel.messages.size(), 2u);
    Back(); // the list, on SET

    panel.messages.clear();
    Down(2); // ANALOG SET
    Select();
    EXPECT_EQ(relay.FrameCount("AR"), 8);
    EXPECT_EQ(panel.diagram.Analog().Gain(0), 111);
    EXPECT_EQ(panel.diagram.Analog().Gain(1), 100);
    ASSERT_EQ(panel.messages.size(), 1u);
    EXPECT_EQ(panel.Row(0), "A01=GAIN  :111");
}

} // namespace
} // namespace paneltest

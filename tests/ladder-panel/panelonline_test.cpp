// The front panel of a linked and of a monitored relay, against the fake
// relay: each tick of timer 6 reads the relay's clock and status, the status
// display shows that clock and the relay's run state, the text screens follow
// the relay's H coils, and a relay that no longer answers closes the link.
#include "tests/ladder-link/ladapp_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "ladder/panel/ladderpanel.h"
#include "ladder/link/laddermonitor.h"
#include "tests/ladder-panel/panel_keys.h"

namespace {

using namespace ladlinkapp;
using namespace panelkeys;

// Runs the ladder view's front panel against a fake relay and judges the result from three sides:
// the glyphs on the LCD, the frames that were sent, and the values the relay ends up with. The
// first fixture sets a known clock, enters panel mode and steps the link by hand with Tick; the
// second builds on it, stops the link timer and walks the menus with mouse presses. TakeCommands
// hands over the frames sent since its last call, so a test calls it once to drop earlier traffic
// and again after the step it wants to judge.
std::string RowOf(const int* cells, int r)
{
    std::string s;
    for (int c = 0; c < 16; ++c) {
        const int g = cells[16 * r + c];
        // Glyphs 279 to 369 are ASCII 32 to 122, so 312 gives 'A' (65). Any other glyph becomes a
        // single '?', which keeps the string at 16 characters and lets substr offsets be read as
        // LCD columns; the {code} form of BufferRow would shift them.
        s += g >= 279 && g <= 369 ? char(g - 247) : '?';
    }
    return s;
}

class PanelOnlineTest : public LadderAppLinkTest {
protected:
    CLadderPanel& P() { return *view->Panel(); }
    void SetUp() override
    {
        LadderAppLinkTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the view is used.
        if (HasFatalFailure())
            return;
        relay.Update([this](fakerelay::RelayState& s) {
            LadderRelayAllOff(s, view->GetDocument()->m_nModelCode);
            // Friday 2027-03-05 09:41.
            s.weekday = 5, s.hour = 9, s.minute = 41, s.second = 7, s.year = 27, s.month = 3, s.day = 5;
        });
        Command(ID_LAD_PANEL_MODE);
        ASSERT_EQ(view->PanelMode(), 1);
        // Drops the frames sent during set-up, so that each test sees only its own.
        TakeCommands();
    }
    // One tick of timer 6 and, while online, the worker it started.
    void Tick()
    {
        // The handler is called directly, so no test waits for a real timer, and Tick still works
        // after the timer itself has been stopped.
        view->OnTimer(6);
        if (view->Monitor()->Thread())
            view->Monitor()->StopWorker();
    }
};

TEST_F(PanelOnlineTest, EachLinkTickReadsTheRelaysClockForTheStatusDisplay)
{
    Tick();
    // Heads cuts each frame to five characters, which leaves the shorter "MR" whole. Comparing the
    // whole vector checks the order and that no other frame was sent.
    EXPECT_EQ(Heads(TakeCommands(), 5), (std::vector<std::string>{"BRR01", "MR", "SRV"}));
    const std::string row = RowOf(P().Display().Cells(), 3);
    EXPECT_EQ(row.substr(0, 12), "STOP Fri. 09") << "the relay's clock, not the PC's";
    // The minutes stand in columns 13 and 14; column 12, between hour and minute, is left out of
    // the check.
    EXPECT_EQ(row.substr(13, 2), "41");
    // The relay's clock goes on: the next tick shows the new minute.
    relay.Update([](fakerelay::RelayState& s) { s.minute = 42; });
    Tick();
    EXPECT_EQ(RowOf(P().Display().Cells(), 3).substr(13, 2), "42");
    // The date page shows the relay's date.
    P().Menus().SetStatusPage(1);
    // The page was set directly and not with a key, so the screen is rebuilt before its cells are
    // read.
    P().BuildStatusScreen();
    EXPECT_EQ(RowOf(P().Display().Cells(), 3).substr(4, 10), "2027.03.05");
}

TEST_F(PanelOnlineTest, ARelayThatNoLongerAnswersClosesTheLink)
{
    relay.Update([](fakerelay::RelayState& s) { s.station = 7; }); // "MR" to station 1 gets no answer
    Tick();
    EXPECT_EQ(view->LinkOpen(), 0);
    // The relay can answer again, so the empty list below shows that the view has stopped asking,
    // not that the relay is silent.
    relay.Update([](fakerelay::RelayState& s) { s.station = 1; });
    TakeCommands();
    Tick();
    EXPECT_TRUE(TakeCommands().empty()) << "a closed link is not polled";
}

TEST_F(PanelOnlineTest, MonitoringRunsTheEmulatedRelayAndItsTextScreens)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        // A text screen is 4 rows of 16 characters. Filling all 64 with blanks first gives row 0
        // as the 9 letters of the text and 7 blanks.
        std::memset(prog.TextScreens[1], ' ', 64);
        std::memcpy(prog.TextScreens[1], "TANK FULL", 9);
    });
    Command(ID_LAD_MONITOR);
    ASSERT_EQ(view->OnlineMode(), 1);
    EXPECT_EQ(P().Menus().RunState(), 1);
    EXPECT_EQ(RowOf(P().Display().Cells(), 3).substr(0, 4), "RUN ");
    // H01 comes on in the relay: the poll brings it, the next tick shows the screen.
    relay.Update([](fakerelay::RelayState& s) { s.operands['H'][0] = '1'; });
    Tick();
    Tick();
    // The relay's operand array counts from 0 and the view from 1: operands['H'][0] is H01, which
    // brings up TextScreens[1].
    EXPECT_EQ(view->OperandState(LK_H, 1), 1);
    EXPECT_EQ(P().TextScreens().ActiveCount(), 1);
    EXPECT_EQ(P().TextScreens().Current(), 1);
    EXPECT_EQ(RowOf(P().Display().Cells(), 0), "TANK FULL       ");
    // H01 goes off: the status pages come back.
    relay.Update([](fakerelay::RelayState& s) { s.operands['H'][0] = '0'; });
    Tick();
    Tick();
    EXPECT_EQ(P().TextScreens().ActiveCount(), 0);
    // 32 is the value for no text screen chosen, which lets the status pages show.
    EXPECT_EQ(P().TextScreens().Current(), 32);
    Command(ID_LAD_STOP);
    EXPECT_EQ(view->OnlineMode(), 0);
    EXPECT_EQ(P().Menus().RunState(), 0);
    P().Menus().SetStatusPage(0);
    P().BuildStatusScreen();
    EXPECT_EQ(RowOf(P().Display().Cells(), 3).substr(0, 4), "STOP");
}

// ---- The menu's actions against the relay ----

class PanelMenuRelayTest : public PanelOnlineTest {
protected:
    void SetUp() override
    {
        PanelOnlineTest::SetUp();
        if (HasFatalFailure())
            return;
        // The link tick stays out of the frames these tests count.
        view->LinkState().LinkKillTimer(6);
        Firmware(3, 8);
        // The two values differ, so a mix-up between them would show: the page must read 5, and
        // 0x20 must survive a write.
        relay.Update([](fakerelay::RelayState& s) {
            s.extSetting = 5; // the "SRU" reply's fourth value: COIL REC.
            s.coilRec = 0x20;
        });
        TakeCommands();
    }
    void OpenSet()
    {
        Press(view, ESC);
        // In this menu the page opened is one more than the steps down from the top: 8 steps give
        // page 9, 9 give page 10 and 10 give page 11.
        Press(view, DOWN, 8);
        Press(view, OK);
        ASSERT_EQ(P().Menus().Page(), 9);
    }
    static std::string ErrorReply(const std::string& request)
    {
        // The reply repeats the request's characters at offsets 2 to 4, so it matches the request
        // it refuses.
        return fakerelay::Finish(std::string("\x02%") + request.substr(2, 3) + "40");
    }
};

TEST_F(PanelMenuRelayTest, SetPageReadsTheRelaysSettingsFirst)
{
    OpenSet();
    // Three characters are needed to tell "SR", "SRM" and "SRU" apart.
    EXPECT_EQ(Heads(TakeCommands(), 3), (std::vector<std::string>{"IR", "SR", "SRM", "XR", "SRU"}));
    EXPECT_EQ(view->Program().SizeModeSetting(), 5) << "COIL REC. is the fourth value of the \"SRU\" reply";
    Press(view, DOWN, 8);
    ASSERT_EQ(P().Menus().SetPageScreen(), 3);
    EXPECT_EQ(VisibleRow(P(), 2).substr(0, 9), "COIL REC.");
    // Cell 46 is row 2, column 14 (16 * 2 + 14), on the row that carries the COIL REC. label.
    EXPECT_EQ(P().Display().Cell(46), LCD_GLYPH_DIGIT0 + 5);
    // Written back as the fourth value.
    Press(view, DOWN, 2);
    // The two steps down take the cursor from cell 14 to cell 46, one row of 16 cells each; UP
    // then raises the 5 to 6.
    Press(view, EDIT);
    Press(view, UP);
    TakeCommands();
    Press(view, OK);
    const auto sent = TakeCommands();
    // Needed before sent.back(), which is undefined on an empty vector.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().substr(0, 3), "SWU");
    EXPECT_EQ(relay.State().extSetting, 6);
    EXPECT_EQ(relay.State().coilRec, 0x20) << "the other values pass through as read";
}

TEST_F(PanelMenuRelayTest, StationChangesOnlyWhenTheRelayAcceptsIt)
{
    OpenSet();
    Press(view, EDIT);
    Press(view, UP); // station 01 -> 02
    TakeCommands();
    Press(view, OK);
    auto sent = TakeCommands();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "IW02");
    EXPECT_EQ(relay.State().station, 2);
    EXPECT_EQ(doc->m_nStationId, 2);
    // The relay refuses the next one: the program keeps station 2.
    relay.SetResponder("IW", [](const std::string& req) { return ErrorReply(req); });
    Press(view, EDIT);
    Press(view, UP);
    Press(view, OK);
    sent = TakeCommands();
    ASSERT_FALSE(sent.empty());
    // Shows that the change was really sent, so the station kept below comes from the refusal and
    // not from a missing request.
    EXPECT_EQ(sent.back(), "IW03");
    EXPECT_EQ(doc->m_nStationId, 2) << "a refused \"IW\" changes nothing";
    EXPECT_EQ(BufferRow(P(), 0).substr(13, 2), "02");
}

TEST_F(PanelMenuRelayTest, NoSetWriteAfterAFailedRead)
{
    EndWaitsOnSilence(relay);
    OpenSet();
    Press(view, DOWN, 8);
    ASSERT_EQ(P().Menus().SetPageScreen(), 3);
    ASSERT_EQ(P().Display().CursorCell(), 14); // RS485 SET
    // An empty reply stands for silence. It is set only after the page has opened, so the reads
    // made on opening succeed and the one made for the write fails.
    relay.SetResponder("SRM", [](const std::string&) { return std::string(); });
    Press(view, EDIT);
    Press(view, UP);
    TakeCommands();
    Press(view, OK);
    for (const std::string& c : TakeCommands())
        EXPECT_NE(c.substr(0, 3), "SWM") << "the relay's other settings were not read: nothing is written";
    EXPECT_EQ(relay.State().swm[1], 2) << "the relay keeps its settings";
    // UP raised the setting from 2 to 3: the program takes the 3 while the relay stays at 2.
    EXPECT_EQ(view->Program().ModuleM2, 3) << "the program keeps the entered value";
}

TEST_F(PanelMenuRelayTest, ClockSetFromTheStatusDisplayGoesToTheRelay)
{
    Hold(view);
    Press(view, OK);
    ASSERT_EQ(P().ClockEntry().FromStatus(), 1);
    ASSERT_EQ(P().Menus().Page(), 8);
    // The 30th of February 2027, a Tuesday at 10:20.
    P().Menus().SetState(MENU_STATE_VALUE_ENTRY);
    // Cells 20 and 21 hold the last two digits of the year, here 27; the other parts of the date
    // are kept in ClockEntry.
    P().Display().SetEditValue(20, 2), P().Display().SetEditValue(21, 7);
    P().ClockEntry().SetMonth(2), P().ClockEntry().SetDay(30), P().ClockEntry().SetHour(10),
        P().ClockEntry().SetMinute(20), P().ClockEntry().SetWeekday(2);
    TakeCommands();
    Press(view, OK);
    // Stays empty if no clock frame is found, and the comparison below then fails.
    std::string clockFrame;
    for (const std::string& c : TakeCommands())
        if (c.substr(0, 6) == "BWR010")
            clockFrame = c;
    EXPECT_EQ(clockFrame.substr(0, 11), "BWR01021020");
    // 2027 is not a leap year, so the 30th is brought down to the 28th.
    EXPECT_EQ(relay.State().day, 28) << "the day kept inside February";
    EXPECT_EQ(relay.State().month, 2);
    EXPECT_EQ(relay.State().year, 27);
    EXPECT_EQ(P().Menus().Mode(), 1);
    EXPECT_EQ(P().ClockEntry().FromStatus(), 0);
}

TEST_F(PanelMenuRelayTest, RtcSetPageWritesTheSteppedClock)
{
    // Without this read the page would not start from the relay's 5 March 2027, on which the
    // checks below rest.
    Tick(); // the relay's clock read
    Press(view, ESC);
    Press(view, DOWN, 9);
    Press(view, OK);
    ASSERT_EQ(P().Menus().Page(), 10);
    Press(view, EDIT);
    ASSERT_EQ(P().Menus().State(), 10);
    // Cell 21 is row 1, column 5: the last digit of the year, which fills columns 2 to 5. UP
    // therefore steps single years.
    EXPECT_EQ(P().Display().CursorCell(), 21);
    Press(view, UP); // 2027 -> 2028
    EXPECT_EQ(VisibleRow(P(), 1).substr(2, 4), "2028");
    TakeCommands();
    Press(view, OK);
    EXPECT_EQ(relay.State().year, 28);
    EXPECT_EQ(relay.State().month, 3);
    EXPECT_EQ(relay.State().day, 5);
    EXPECT_EQ(P().Menus().State(), 0);
    // Down switches to the daylight-saving page and back.
    Press(view, DOWN);
    EXPECT_EQ(VisibleRow(P(), 0).substr(0, 11), "SUM/WIN SET");
    Press(view, DOWN);
    EXPECT_EQ(VisibleRow(P(), 0).substr(0, 7), "RTC SET");
}

TEST_F(PanelMenuRelayTest, RunFromTheMenuMonitorsTheRelay)
{
    Press(view, ESC);
    Press(view, DOWN, 3);
    Press(view, OK);
    // The entry is carried out by the second OK, after UP has changed the answer; the first OK
    // only opens it. Stopping and clearing below take the same three presses.
    Press(view, UP);
    Press(view, OK);
    EXPECT_EQ(view->OnlineMode(), 1);
    EXPECT_TRUE(relay.State().running);
    EXPECT_EQ(P().Menus().RunState(), 1);
    // Row 3 is the entry chosen with three steps down. Once the relay runs it offers STOP;
    // substr(1) skips the column before the text.
    EXPECT_EQ(Trimmed(BufferRow(P(), 3).substr(1)), "STOP");
    // READ while running is the PASSWORD line; WRITE is refused with the link open.
    messages.clear();
    Press(view, DOWN, 2);
    Press(view, OK);
    EXPECT_EQ(P().Menus().Page(), 0);
    EXPECT_FALSE(messages.empty());
    // Two steps back up return to the entry that now reads STOP.
    Press(view, UP, 2);
    Press(view, OK);
    Press(view, UP);
    TakeCommands();
    Press(view, OK);
    EXPECT_EQ(view->OnlineMode(), 0);
    EXPECT_FALSE(relay.State().running);
}

TEST_F(PanelMenuRelayTest, AnalogSetReadsEveryChannelOfTheRelay)
{
    relay.Update([](fakerelay::RelayState& s) {
        s.analogGain[0] = 123;
        s.analogOffset[0] = -7;
        s.analogGain[1] = 45;
        s.analogOffset[1] = 12;
    });
    Press(view, ESC);
    Press(view, DOWN, 10);
    Press(view, OK);
    ASSERT_EQ(P().Menus().Page(), 11);
    EXPECT_EQ(Heads(TakeCommands(), 3), (std::vector<std::string>{"AR1", "AR2", "AR3", "AR4", "AR5", "AR6", "AR7", "AR8"}));
    // Each channel fills two rows, a gain of three digits and an offset of a sign and two digits:
    // 45 shows as 045, -7 as -07 and 12 as +12.
    EXPECT_EQ(VisibleRow(P(), 0).substr(0, 14), "A01=GAIN  :123");
    EXPECT_EQ(VisibleRow(P(), 1).substr(4, 9), "OFFSET:-0");
    EXPECT_EQ(VisibleRow(P(), 1).substr(13, 1), "7");
    EXPECT_EQ(VisibleRow(P(), 2).substr(0, 14), "A02=GAIN  :045");
    EXPECT_EQ(VisibleRow(P(), 3).substr(10, 4), ":+12");
}

TEST_F(PanelMenuRelayTest, ClearingTheProgramLeavesTheRelaysProgram)
{
    // Puts an 'I' in the first cell, so the blank found there later proves the clearing.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memcpy(prog.LadderTextGrid, "I01-------- -Q01", 16); });
    Press(view, ESC);
    Press(view, DOWN, 5);
    Press(view, OK);
    Press(view, UP);
    TakeCommands();
    Press(view, OK);
    EXPECT_EQ(view->Program().LadderTextGrid[0], ' ') << "the program in the editor is cleared";
    for (const std::string& c : TakeCommands())
        EXPECT_NE(c.substr(0, 2), "CL") << "the relay keeps its program: it is written with WRITE";
}

} // namespace

// The relay's main menu and its pages, worked with the panel's keys as a
// user would: the list and its two forms, every page opened with select and
// left with back, the status screen's pages, the clock and daylight-saving
// pages, the panel password, the SET and ANALOG SET pages.
#include "tests/fbd-panel/menu_fixture.h"

#include "fbd/model/funcblocks.h"

namespace paneltest {
namespace {

// Drives a front panel object through key presses and compares the result with its glyph cells,
// row texts, menu state and stored settings. The cursor and cell numbers are 16 * row + column, so
// 192 is the start of row 12. Key helpers such as Back, Select and Edit act on the state the
// previous key left, so the order of presses within a test matters. Values written straight into
// the live data or settings reach the display only at the next build call or at a key that
// redraws. Mode 1 is the status screen and mode 2 the menu, where page 0 is the list itself.
TEST_F(MenuTest, BackOpensTheMainMenuAndTheKeysWalkItsThirteenEntries)
{
    Back();
    EXPECT_EQ(panel.Menus().Mode(), 2);
    EXPECT_EQ(panel.Menus().Page(), 0);
    EXPECT_EQ(panel.Lcd().Cursor(), 0);
    const char* const rows[] = {"DUD", "PARAMETER", "RUN", "DATA REGISTER", "CLEAR PROG.", "WRITE", "READ",
                                "SET", "RTC SET", "ANALOG SET", "PASSWORD", "LANGUAGE", "INITIAL"};
    for (int r = 0; r < 13; ++r)
        EXPECT_EQ(panel.Row(r), std::string(" ") + rows[r]) << r;
    EXPECT_EQ(panel.Row(13), "");

    Down(20);
    EXPECT_EQ(panel.Lcd().Cursor(), 192); // the last entry holds the cursor
    // The display has four rows, so with the cursor on row 12 the window starts at row 9 and shows
    // rows 9 to 12.
    EXPECT_EQ(panel.Menus().ScrollRow(), 9);
    Shot("menu-initial");
    Up(20);
    EXPECT_EQ(panel.Lcd().Cursor(), 0);
    EXPECT_EQ(panel.Menus().ScrollRow(), 0);
    Back();
    EXPECT_EQ(panel.Menus().Mode(), 1);
}

// The running list is a different, shorter list, so an entry's row depends on the run state:
// PASSWORD is row 10 when stopped and row 6 here.
TEST_F(MenuTest, WhileRunningTheListHasEightEntriesAndPolishWordsFollowTheLanguage)
{
    panel.Menus().SetRunning(1);
    Back();
    const char* const rows[] = {"DUD", "PARAMETER", "STOP", "DATA REGISTER", "WRITE", "RTC SET", "PASSWORD",
                                "LANGUAGE"};
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(panel.Row(r), std::string(" ") + rows[r]) << r;
    EXPECT_EQ(panel.Row(8), "");
    // Ten steps from row 0 stop at the eighth entry, 16 * 7 = 112, as the list does not go round.
    Down(10);
    EXPECT_EQ(panel.Lcd().Cursor(), 112);

    // Neither setter redraws the list; the explicit build below picks up both the stopped state
    // and the new language. Row 9 can hold a word again because the long list is back.
    panel.Menus().SetRunning(0);
    panel.Lcd().SetLanguage(8);
    panel.BuildMainMenu();
    EXPECT_EQ(panel.Row(0), " FDB");
    EXPECT_EQ(panel.Row(9), " USTAW ANALOG");
    EXPECT_EQ(panel.Lcd().Cursor(), 112); // rebuilding keeps the cursor
}

// Each entry opens its page (MenuPage = entry + 1); back returns to its row.
TEST_F(MenuTest, EveryPageOpensWithSelectAndBackReturnsToItsRow)
{
    // row0 is only the start of the page's first row. The rest may depend on settings, such as the
    // digits after the gain label.
    struct Page {
        int entry;
        const char* row0;
    };
    const Page pages[] = {
        {2, "RUN PROG."}, {3, "DR01="}, {4, "CLEAR PROG."}, {7, "ID SET"}, {8, "RTC SET"},
        {9, "A01=GAIN"}, {10, "PASSWORD"}, {11, " ENGLISH"}, {12, " INITIAL"},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.entry);
        OpenEntry(p.entry);
        EXPECT_EQ(panel.Menus().Page(), p.entry + 1);
        EXPECT_EQ(panel.Row(0).substr(0, std::strlen(p.row0)), p.row0);
        Back();
        EXPECT_EQ(panel.Menus().Page(), 0);
        // Back from a page puts the cursor on the entry it was opened from, for example 16 * 8 =
        // 128 for RTC SET, and not at the top of the list.
        EXPECT_EQ(panel.Lcd().Cursor(), 16 * p.entry);
        Back();
        // An assertion that stops the test: the next pass opens its entry from the status screen,
        // so going on from another mode would make the later failures meaningless.
        ASSERT_EQ(panel.Menus().Mode(), 1);
    }
    // WRITE and READ without a link tell the user and stay in the list.
    for (int entry : {5, 6}) {
        OpenEntry(entry);
        // Select leaves the page at 0 here, so a single Back is enough to leave the list, where
        // the pages above need two.
        EXPECT_EQ(panel.Menus().Page(), 0);
        EXPECT_EQ(panel.Lcd().Cursor(), 16 * entry);
        Back();
    }
    // One message for each of the two entries, and neither a write nor a read was started.
    EXPECT_EQ(panel.messages, (std::vector<UINT>{62117, 62117}));
    EXPECT_EQ(panel.writes + panel.reads, 0);
}

TEST_F(MenuTest, RunProgYesStartsNoDoesNothingAndTheListFollowsTheRunState)
{
    OpenEntry(2);
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 48);
    Select();
    EXPECT_EQ(panel.runs, 0);
    // Choosing NO closes the page and returns to the RUN row, 16 * 2 = 32. That is why the next
    // Select opens the same page again.
    EXPECT_EQ(panel.Lcd().Cursor(), 32);
    Select(); // RUN again, cursor on YES
    // The cursor is already on YES, the upper choice, so Up must leave it there.
    Up();
    Select();
    EXPECT_EQ(panel.runs, 1);
    EXPECT_EQ(panel.Menus().Page(), 0);
    // Starting the program also rebuilds the list in its running form without a call from the
    // test: its third entry is now STOP.
    EXPECT_EQ(panel.Row(2), " STOP");
}

TEST_F(MenuTest, LanguageAndInitialPagesTakeTheChoiceUnderTheCursor)
{
    OpenEntry(11);
    Down(7);
    EXPECT_EQ(panel.Lcd().Cursor(), 112);
    // The first visible row: with the cursor on row 7 the window covers rows 4 to 7.
    EXPECT_EQ(panel.Menus().LanguageRow(), 4);
    Select();
    // Rows count from 0 and languages from 1, so row 7 selects language 8.
    EXPECT_EQ(panel.Lcd().Language(), 8);
    // The mark stands in the last column of the chosen language's row, cell 16 * 7 + 15 = 127.
    EXPECT_EQ(panel.Lcd().Cell(16 * 7 + 15), 482);
    Back();
    EXPECT_EQ(panel.Row(0), " FDB");
    Back();
    panel.Lcd().SetLanguage(1);
    OpenEntry(12);
    EXPECT_EQ(panel.Lcd().Cursor(), 48); // DUD chosen
    Up();
    Select();
    EXPECT_EQ(panel.Menus().Initial(), 1);
    // Select both stores the choice and returns to the list, on the INITIAL row: 16 * 12 = 192.
    EXPECT_EQ(panel.Lcd().Cursor(), 192);
}

// ---------------------------------------------------------------- status screen

TEST_F(MenuTest, StatusHomePageShowsStatesRunStateWeekdayAndTime)
{
    // The live arrays count from 0, so index 0 is I01 and index 7 is Q08.
    panel.Live().SetInput(0, 1);
    panel.Live().SetOutput(7, 1);
    panel.BuildStatusScreen();
    // A lit digit uses a glyph that reads back as a blank, so the row text shows a gap where the 1
    // belongs. The cell checks below tell the two forms apart: 914 + digit when lit, 295 + digit
    // when plain.
    EXPECT_EQ(panel.Row(0), "I. 23456789ABC"); // I01 lit
    EXPECT_EQ(panel.Lcd().Cell(2), 914 + 1);   // I01 lit
    EXPECT_EQ(panel.Lcd().Cell(3), 295 + 2);   // I02 plain
    EXPECT_EQ(panel.Lcd().Cell(41), 914 + 8);  // Q08 lit
    EXPECT_EQ(panel.Lcd().Cell(30), 860);      // key inputs off
    EXPECT_EQ(panel.Row(3), "STOP Sat. 18 34");
    EXPECT_EQ(panel.Lcd().Cursor(), 45);

    // Simulation turns STOP into RUN, and Z SET changes the mark in cell 30. Z02 has index 1 and
    // lights in cell 19, the second digit position of row 1.
    panel.sim = TRUE;
    panel.Settings().SetZKeys(1);
    panel.Live().SetZ(1, 1);
    panel.BuildStatusScreen();
    EXPECT_EQ(panel.Row(3).substr(0, 3), "RUN");
    EXPECT_EQ(panel.Lcd().Cell(30), 482);
    EXPECT_EQ(panel.Lcd().Cell(19), 914 + 2);
    Shot("status-home");
}

TEST_F(MenuTest, UpAndDownStepTheStatusPagesSkippingHiddenOnes)
{
    panel.Settings().SetExpansions(2);
    Up();
    EXPECT_EQ(panel.Menus().Status(), 1);
    EXPECT_EQ(panel.Row(2), "EXE.");
    // Two expansion units are set, and cells 36 and 37 each carry the unit mark.
    EXPECT_EQ(panel.Lcd().Cell(36), 3019);
    EXPECT_EQ(panel.Lcd().Cell(37), 3019);
    EXPECT_EQ(panel.Row(3), "    2026.12.12");
    Up();
    EXPECT_EQ(panel.Row(0), "M0. 123456789"); // marker 00 does not exist
    // The downs undo the two ups and then go round from page 0 to page 9.
    Down(3);
    EXPECT_EQ(panel.Menus().Status(), 9);

    // Pages 1 to 9 hidden: both keys come back to page 0.
    panel.menuMask = 0x3FFE;
    panel.Menus().SetStatus(STATUS_HOME);
    Up();
    EXPECT_EQ(panel.Menus().Status(), 0);
    Down();
    EXPECT_EQ(panel.Menus().Status(), 0);
    // Page 6 alone shown.
    panel.menuMask = 0x3FFE & ~(1 << 10);
    // Going down from page 0, the hidden pages 9, 8 and 7 are passed over in one key press.
    Down();
    EXPECT_EQ(panel.Menus().Status(), 6);
}

TEST_F(MenuTest, AnalogTemperatureAndOutputPagesFormatTheirValues)
{
    // The values pin down the formatting. Plain rounding would show 12.345 as 12.35, and plain
    // cutting would show 5.2f, which is stored just below 5.2, as 05.19. Neither matches the rows
    // expected below.
    panel.Live().SetAnalogIn(0, 12.345f);
    panel.Live().SetAnalogIn(1, 5.2f);
    panel.Live().SetAnalogIn(2, -1.5f);
    panel.Menus().SetStatus(STATUS_ANALOG_LOW);
    panel.BuildStatusScreen();
    EXPECT_EQ(panel.Row(0), " A01=12.34V");
    // Ordinary characters are stored as their character code plus 247: '=' is 61, which gives 308.
    EXPECT_EQ(panel.Lcd().Cell(4), 308);
    EXPECT_EQ(panel.Row(1), " A02=05.20V");
    EXPECT_EQ(panel.Row(2), " A03=-1.49V");
    panel.Menus().SetStatus(STATUS_ANALOG_HIGH);
    panel.Live().SetAnalogIn(4, 2.5f);
    Press(PANEL_KEY_RIGHT); // the mA view
    EXPECT_EQ(panel.BlockScreens().MaView(), 1);
    // The current view multiplies the voltage by four: 2.5 V reads 10.00 mA. The key redraws the
    // page itself, so no build call is needed.
    EXPECT_EQ(panel.Row(0), " A05=10.00mA");

    panel.Menus().SetStatus(STATUS_AT);
    // AT values are whole tenths of a degree: 253 reads 25.3 and -42 reads -4.2. Only 13
    // characters are compared because the unit glyph follows in cell 13.
    panel.Live().SetAtValue(0, 253);
    panel.Live().SetAtValue(1, -42);
    panel.BuildStatusScreen();
    EXPECT_EQ(panel.Row(0).substr(0, 13), " AT01= 0025.3");
    EXPECT_EQ(panel.Row(1).substr(0, 13), " AT02=-0004.2");
    EXPECT_EQ(panel.Lcd().Cell(13), 3020);
    panel.BlockScreens().SetFahrenheit(1);
    // A temperature of 0 degrees Celsius reads 32.0 in Fahrenheit.
    panel.Live().SetAtTemperature(0, 0.0f);
    panel.BuildStatusScreen();
    EXPECT_EQ(panel.Row(0), " AT01= 0032.0 F");

    panel.Menus().SetStatus(STATUS_AQ);
    // The mode is set per output and counts from 0, so only AQ02 changes to current.
    panel.Settings().SetAqMode(1, 1);
    panel.BuildStatusScreen();
    EXPECT_EQ(panel.Row(0), " AQ01=00.00V");
    EXPECT_EQ(panel.Row(1), " AQ02=00.00mA");
    // Offline an analog output block shows its set value (current: times 4).
    CAQ* aq = static_cast<CAQ*>(panel.diagram.CreateBlock(38));
    aq->m_strName = "AQ02";
    // Values are in hundredths: 125 * 4 = 500, shown as 05.00 mA. In simulation the live value is
    // used instead, and 500 on the voltage output AQ01 reads 05.00V.
    aq->m_nConstant = 125;
    panel.diagram.AddBlockWithPins(aq);
    panel.BuildStatusScreen();
    EXPECT_EQ(panel.Row(1), " AQ02=05.00mA");
    panel.sim = TRUE;
    panel.Live().SetAqValue(0, 500);
    panel.BuildStatusScreen();
    EXPECT_EQ(panel.Row(0), " AQ01=05.00V");

    panel.Menus().SetStatus(12);
    panel.BuildStatusScreen();
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(panel.Row(r), "");
    // A status number with nothing to draw leaves four empty rows but does not leave the status
    // screen.
    EXPECT_EQ(panel.Menus().Mode(), 1);
}

// ---------------------------------------------------------------- clock

TEST_F(MenuTest, CalendarOperations)
{
    // Weekdays run from 0 for Sunday to 6 for Saturday, and a year below 100 counts from 2000:
    // year 0 is 2000, whose first day was a Saturday. Both 14 and 2014 must give the same day.
    EXPECT_EQ(CFrontPanel::DayOfWeek(0, 1, 1), 6);
    EXPECT_EQ(CFrontPanel::DayOfWeek(0, 3, 1), 3);
    EXPECT_EQ(CFrontPanel::DayOfWeek(14, 4, 15), 2);
    EXPECT_EQ(CFrontPanel::DayOfWeek(2014, 4, 15), 2);
    EXPECT_EQ(CFrontPanel::DayOfWeek(26, 12, 12), 6);
    EXPECT_TRUE(CFrontPanel::IsLeapYear(0));
    EXPECT_TRUE(CFrontPanel::IsLeapYear(2000));
    EXPECT_TRUE(CFrontPanel::IsLeapYear(2012));
    // Century years are leap years only when divisible by 400, which separates 1900 and 2100 from
    // 2000.
    EXPECT_FALSE(CFrontPanel::IsLeapYear(1900));
    EXPECT_FALSE(CFrontPanel::IsLeapYear(2100));
    // Days that do not exist are cut to the month's last day and valid ones stay: 30 February
    // becomes 28 in 2013, while 29 February 2012 is kept.
    struct { int y, m, d, want; } clamps[] = {
        {13, 2, 30, 28}, {12, 2, 31, 29}, {14, 4, 31, 30}, {14, 1, 31, 31}, {13, 2, 29, 28}, {12, 2, 29, 29},
        {14, 6, 30, 30}, {14, 12, 31, 31},
    };
    for (auto c : clamps)
        EXPECT_EQ(CFrontPanel::ClampDayToMonth(c.y, c.m, c.d), c.want) << c.y << "-" << c.m << "-" << c.d;
}

TEST_F(MenuTest, DaySteppingStaysInsideItsMonth)
{
    struct Case { int yy, month, day, up, want; };
    const Case cases[] = {
        {13, 2, 28, 1, 1}, {12, 2, 29, 1, 1}, {12, 2, 1, 0, 29}, {13, 2, 1, 0, 28}, {14, 4, 30, 1, 1},
        {14, 1, 31, 1, 1}, {14, 1, 30, 1, 31},
    };
    for (const Case& c : cases) {
        // The year being edited lives in the menu's digits 20 and 21, its tens and units, while
        // month and day live in the clock. Both must be set for the length of February to come out
        // right.
        panel.Menus().SetDigit(20, c.yy / 10);
        panel.Menus().SetDigit(21, c.yy % 10);
        panel.Clock().SetMonth(c.month);
        panel.Clock().SetDay(c.day);
        // Cell 27 is row 1, column 11, the units of the day in "  2026.12.12". The stepped field
        // is chosen by the cursor alone; 24 is the month and 21 the last digit of the year.
        panel.Lcd().SetCursor(27);
        panel.StepRtcField(c.up);
        EXPECT_EQ(panel.Clock().Day(), c.want) << c.yy << "-" << c.month << "-" << c.day;
        // Stepping the day must also refresh the weekday, computed from the new date.
        EXPECT_EQ(panel.Clock().Weekday(), CFrontPanel::DayOfWeek(c.yy, c.month, c.want));
    }
    // Day 31 of January, month stepped to April: the day becomes 30.
    panel.Clock().SetMonth(3);
    panel.Clock().SetDay(31);
    panel.Lcd().SetCursor(24);
    panel.StepRtcField(1);
    EXPECT_EQ(panel.Clock().Month(), 4);
    EXPECT_EQ(panel.Clock().Day(), 30);
    // A year digit wraps without carry.
    panel.Menus().SetDigit(21, 9);
    panel.Menus().SetDigit(20, 1);
    panel.Lcd().SetCursor(21);
    panel.StepRtcField(1);
    EXPECT_EQ(panel.Menus().Digit(21), 0);
    EXPECT_EQ(panel.Menus().Digit(20), 1);
}

TEST_F(MenuTest, OfflineTheClockShowsThePcTimeAndOnlyDaylightSavingIsEdited)
{
    OpenEntry(8);
    EXPECT_EQ(panel.Row(0), "RTC SET     Vx.x");
    EXPECT_EQ(panel.Row(1), "  2026.12.12");
    EXPECT_EQ(panel.Row(2), "  Sat. 18 34");
    Edit(); // the clock cannot be edited offline
    // Edit state 10 means a field is being changed, as the daylight-saving page shows further
    // down.
    EXPECT_NE(panel.Menus().Edit(), 10);
    Select(); // nothing to send
    EXPECT_EQ(panel.Menus().Page(), 9);
    Shot("rtc-offline");

    Up(); // the daylight-saving page
    EXPECT_EQ(panel.Row(0), "SUM/WIN SET");
    EXPECT_EQ(panel.Row(1), "    NO      H:");
    // The first Edit only enters editing; the following ones, with the cursor on the mode, step it
    // from NO through EUROPE and USA to OTHER.
    Edit();
    EXPECT_EQ(panel.Menus().Edit(), 10);
    EXPECT_EQ(panel.Lcd().Cursor(), 16);
    Edit(); // mode EUROPE
    Edit(); // USA
    EXPECT_EQ(panel.Row(1), "    USA     H:02");
    EXPECT_EQ(panel.Row(2), "SUM    M:03 D:02");
    Edit(); // OTHER
    Press(PANEL_KEY_RIGHT); // the hour
    ASSERT_EQ(panel.Lcd().Cursor(), 31);
    // The hour goes below 00 round to 23.
    Down(2);
    EXPECT_EQ(panel.Row(1), "    OTHER   H:23");
    Shot("sumwin-edit");
    Select();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    // Modes count from 0 for NO, so OTHER is 3. The hour reaches the settings together with the
    // mode when Select commits.
    EXPECT_EQ(panel.Settings().SummerMode(), 3);
    EXPECT_EQ(panel.Settings().SummerRule(2, 2), 23);
    EXPECT_EQ(panel.Lcd().Cursor(), 64);
    Back();
    EXPECT_EQ(panel.Lcd().Cursor(), 16 * 8);
}

// ---------------------------------------------------------------- password

TEST_F(MenuTest, PasswordIsSetGuardsEntriesAndIsRemovedByEnteringIt)
{
    OpenEntry(10);
    EXPECT_EQ(panel.Row(0), "PASSWORD   x");
    EXPECT_EQ(panel.Row(2), "    0000");
    Edit();
    // The four digits occupy cells 36 to 39. The key counts differ on purpose: five rights from
    // cell 36 must stop at 39 and not go round.
    Press(PANEL_KEY_LEFT, 3);
    ASSERT_EQ(panel.Lcd().Cursor(), 36);
    Up(); // 1
    Press(PANEL_KEY_RIGHT, 5);
    ASSERT_EQ(panel.Lcd().Cursor(), 39);
    // The digits are hexadecimal and wrap, so one step down from 0 gives F. Together with the
    // leading 1 this makes 0x100F.
    Down(); // F
    Select();
    EXPECT_EQ(panel.Settings().Password(), 0x100F);
    EXPECT_EQ(panel.Lcd().Cell(11), 482);
    // The stored digits are hidden: 289 is '*', code 42 plus 247.
    EXPECT_EQ(panel.Lcd().Cell(36), 289);
    EXPECT_GE(panel.modified, 1);
    Shot("password-set");
    Back();

    // A guarded entry shows the notice; any key ends it with the list unchanged.
    Up(6);
    Select(); // CLEAR PROG.
    EXPECT_EQ(panel.Menus().LockNotice(), 1);
    EXPECT_EQ(panel.Menus().Page(), 0);
    // The notice is drawn at the top of the visible window, so its row depends on how far the list
    // is scrolled.
    EXPECT_EQ(panel.Row(panel.Menus().ScrollRow()), "PASSWORD");
    EXPECT_EQ(panel.clears, 0);
    Down();
    EXPECT_EQ(panel.Menus().LockNotice(), 0);
    // The key that ends the notice is used up by it: Down does not move the cursor off CLEAR PROG.
    EXPECT_EQ(panel.Lcd().Cursor(), 16 * 4);
    EXPECT_EQ(panel.Row(4), " CLEAR PROG.");

    // Wrong digits keep it; the same digits remove it.
    Down(6);
    // The PASSWORD entry itself is not guarded, otherwise the password could not be removed.
    Select();
    Edit();
    panel.Lcd().SetCursor(36);
    // Only the first digit is entered, so 1000 is compared with 100F and refused. The next attempt
    // starts from 0000 again, which is why it enters both nonzero digits anew.
    Up();
    Select();
    EXPECT_EQ(panel.Settings().Password(), 0x100F);
    Edit();
    panel.Lcd().SetCursor(36);
    Up();
    panel.Lcd().SetCursor(39);
    Down();
    Select();
    // Zero stands for no password.
    EXPECT_EQ(panel.Settings().Password(), 0);
    // F F F F sets none.
    Edit();
    for (int c = 36; c < 40; ++c) {
        panel.Lcd().SetCursor(c);
        Down();
    }
    Select();
    EXPECT_EQ(panel.Settings().Password(), 0);
    EXPECT_EQ(panel.Row(2), "    0000");
}

TEST_F(MenuTest, HighPasswordIsAskedBeforeTheMenuAndAWrongOneIsRefused)
{
    panel.Settings().SetPassword(0xA123);
    Back();
    EXPECT_EQ(panel.Menus().MenuPrompting(), 1);
    // The prompt borrows the password page, entry 10 + 1, but the separate prompting flag makes
    // Select and Back behave differently from the page opened through the list.
    EXPECT_EQ(panel.Menus().Page(), 11);
    EXPECT_EQ(panel.Row(0), "PASSWORD");
    Edit();
    panel.Lcd().SetCursor(36);
    Down(6); // A
    Select(); // A000: refused
    EXPECT_EQ(panel.Menus().Mode(), 2);
    EXPECT_EQ(panel.Menus().Page(), 11);
    EXPECT_EQ(panel.Settings().Password(), 0xA123);
    // A refused attempt clears the digits, so the next one starts from 0000.
    EXPECT_EQ(panel.Menus().PasswordDigit(0), 0);
    Back(); // back to the status screen
    EXPECT_EQ(panel.Menus().Mode(), 1);
    EXPECT_EQ(panel.Menus().MenuPrompting(), 0);

    Back();
    Edit();
    const int digits[4] = {0xA, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        panel.Lcd().SetCursor(36 + i);
        // Each digit starts at 0, so the number of Up presses equals the digit; ten presses give
        // A.
        Up(digits[i]);
    }
    Select();
    EXPECT_EQ(panel.Menus().Mode(), 2);
    EXPECT_EQ(panel.Menus().Page(), 0);
    EXPECT_EQ(panel.Row(0), " DUD");
    // On the password page entering the right digits removes the password; at this prompt it only
    // opens the list.
    EXPECT_EQ(panel.Settings().Password(), 0xA123); // kept
}

TEST_F(MenuTest, WhileSimulatingWithATextScreenTheStatusPromptAsks)
{
    panel.sim = TRUE;
    panel.Settings().SetPassword(0x1234);
    // With simulation on and one text screen present, Back raises the prompt on the status screen,
    // with its own flag and digits in cells 28 to 31, and the mode stays 1.
    panel.TextScreens().SetCount(1);
    Back();
    EXPECT_EQ(panel.Menus().Prompting(), 1);
    EXPECT_EQ(panel.Lcd().Cursor(), 31);
    Edit();
    EXPECT_EQ(panel.Menus().Edit(), 10);
    panel.Lcd().SetCursor(28);
    Up(2);
    Select(); // 2000: refused
    // A refusal ends editing with state -1 but leaves the prompt up; the Back that follows closes
    // it.
    EXPECT_EQ(panel.Menus().Edit(), -1);
    EXPECT_EQ(panel.Menus().Mode(), 1);
    Back();
    EXPECT_EQ(panel.Menus().Prompting(), 0);
}

// ---------------------------------------------------------------- SET and ANALOG SET

TEST_F(MenuTest, SetPagesChangeTheSettingsOffline)
{
    OpenEntry(7);
    EXPECT_EQ(panel.Row(0), "ID SET       01");
    EXPECT_EQ(panel.Lcd().Cell(30), 'N' + 247); // REMOTE I/O 1 N, 2 M, 3 S
    panel.Settings().SetRemoteIo(3);
    panel.BuildSetupScreen();
    EXPECT_EQ(panel.Lcd().Cell(30), 'S' + 247);
    EXPECT_EQ(panel.Lcd().Cell(46), 498); // backlight on: check
    Shot("set-page1");
    Down(2); // BACKLIGHT
    EXPECT_EQ(panel.Lcd().Cursor(), 46);
    Edit();
    Up();
    Select();
    EXPECT_EQ(panel.Settings().BacklightMode(), 0);
    // Switched off, the cell shows a plain 'x', code 120 plus 247.
    EXPECT_EQ(panel.Lcd().Cell(46), 367);
    // The first step reaches the last row of page 1, the second the top row of page 2.
    Down(2); // page 2
    EXPECT_EQ(panel.Menus().Setup(), 2);
    EXPECT_EQ(panel.Lcd().Cursor(), 14);
    EXPECT_EQ(panel.Row(0).substr(0, 11), "I/O NUMBER:");
    Edit();
    // From 0 the five steps give 1, 2, 3, 0, 1.
    Up(5); // 0..3 wraps
    Select();
    EXPECT_EQ(panel.Settings().Expansions(), 1);
    Down(4); // page 3, COIL REC.
    EXPECT_EQ(panel.Menus().Setup(), 3);
    Down(2);
    EXPECT_EQ(panel.Lcd().Cursor(), 46);
    // Nothing follows COIL REC., so a further Down keeps the cursor there.
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 46);
    Edit();
    Down();
    EXPECT_EQ(panel.Row(2), "COIL REC.     8");
    // While editing, Back only cancels the change and stays on the page; outside editing, as at
    // the end of the test, it returns to the list and resets the SET page to 1.
    Back(); // dropped
    EXPECT_EQ(panel.Settings().CoilRecord(), 0);
    Up(3);
    EXPECT_EQ(panel.Menus().Setup(), 2);
    Back();
    EXPECT_EQ(panel.Menus().Setup(), 1);
    EXPECT_EQ(panel.Lcd().Cursor(), 16 * 7);
}

TEST_F(MenuTest, AnalogGainPageEditsGainAndOffsetWithinItsRange)
{
    // A page shows two channels of two rows each, so four inputs are needed for the paging check
    // at the end.
    panel.caps.nAnalogInputs = 4;
    panel.diagram.Analog().SetGain(0, 100);
    OpenEntry(9);
    EXPECT_EQ(panel.Row(0), "A01=GAIN  :100");
    EXPECT_EQ(panel.Row(1), "    OFFSET:+00");
    Edit();
    panel.Lcd().SetCursor(11);
    // The gain's digits are in cells 11 to 13: clearing the hundreds and raising the units by five
    // turns 100 into 005.
    Down(); // 900? no: hundreds 1 -> 0
    panel.Lcd().SetCursor(13);
    Up(5);
    panel.Lcd().SetCursor(27);
    Up(); // sign minus
    panel.Lcd().SetCursor(28);
    Down(); // tens 0 -> 5
    panel.Lcd().SetCursor(29);
    // The offset is limited to 50 either way, so a step that would give 51 has no effect.
    Up(); // the tens at 5 hold the units at 0
    Select();
    EXPECT_EQ(panel.diagram.Analog().Gain(0), 5);
    // The stored offset is signed, and the sign is also readable through its own flag; the two
    // must agree.
    EXPECT_EQ(panel.diagram.Analog().Offset(0), -50);
    EXPECT_FALSE(panel.diagram.Analog().OffsetPositive(0));
    EXPECT_EQ(panel.Row(1), "    OFFSET:-50");
    Shot("analog-set");
    // Paging: down past row 3 shows channels 3 and 4.
    panel.Lcd().SetCursor(11);
    // Three steps reach row 3 in the same column, and the fourth turns the page and returns the
    // cursor to row 0, cell 11.
    Down(4);
    EXPECT_EQ(panel.Row(0).substr(0, 3), "A03");
    EXPECT_EQ(panel.Lcd().Cursor(), 11);
}

} // namespace
} // namespace paneltest

namespace paneltest {
namespace {

TEST_F(MenuTest, MenuWordsEndWithTheirRow)
{
    for (int language = 1; language <= 10; ++language) {
        SCOPED_TRACE(language);
        panel.Lcd().SetLanguage(language);
        // The two words that take a column, from every column of row 1:
        // nothing reaches row 2.
        for (int column = 0; column < 16; ++column) {
            // All four rows are blanked for each column, so glyphs from the previous pass cannot
            // hide or fake a spill into row 2.
            for (int c = 0; c < 64; ++c)
                panel.Lcd().SetCell(c, LCD_GLYPH_BLANK);
            panel.PutLcdClearProgWord(1, column);
            panel.PutLcdPasswordWord(1, column);
            for (int c = 32; c < 48; ++c)
                ASSERT_EQ(panel.Lcd().Cell(c), LCD_GLYPH_BLANK) << "column " << column << ", cell " << c;
            // A two-cell glyph that does not fit is left out whole.
            ASSERT_NE(panel.Lcd().Cell(31), LCD_GLYPH_FONT16);
        }
        // Both lists: the cursor column of every row stays free.
        for (int run = 0; run < 2; ++run) {
            panel.Menus().SetRunning(run);
            panel.BuildMainMenu();
            // Fourteen rows cover the thirteen entries of the long list and one row beyond it; the
            // running list ends earlier and its remaining rows must be blank in this column too.
            for (int row = 0; row < 14; ++row)
                EXPECT_EQ(panel.Lcd().Cell(16 * row), LCD_GLYPH_BLANK) << "row " << row;
        }
    }
}

} // namespace
} // namespace paneltest

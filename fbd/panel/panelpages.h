// The screens of the front panel and what its keys edit on them: the family
// of screens the LCD shows (CPanelMenus), the page of the main menu
// that is open (MenuPage), the status page (StatusPage), the page of the
// relay settings (SetupPage) and the edit state (EditState).
#pragma once

// LcdMode: the status screen (or the text screens in its place), or the menu.
enum PanelLcdMode : int {
    LCD_STATUS = 1,
    LCD_MENU = 2,
};

// MenuPage while the menu shows. 0 is the list itself; any other page is the
// one entry (page - 1) of the list opened. The list has fewer entries while
// the relay runs, so pages 5 to 8 are other pages then (the RUNNING_ names).
enum PanelMenuPage : int {
    MENU_LIST = 0,
    MENU_KEYPAD = 1,        // DUD: the keypad program editor
    MENU_PARAMETER = 2,     // a block's parameter screen
    MENU_RUN_STOP = 3,      // RUN PROG. or STOP PROG. yes/no
    MENU_DATA_REGISTER = 4,
    MENU_CLEAR_PROG = 5,    // stopped: CLEAR PROG. yes/no
    MENU_WRITE = 6,         // stopped: the program written to the relay
    MENU_READ = 7,          // stopped: the program read from the relay
    MENU_SETUP = 8,         // stopped: the relay settings
    MENU_CLOCK = 9,         // stopped: RTC SET (and the summer-time page)
    MENU_ANALOG_SET = 10,
    MENU_PASSWORD = 11,
    MENU_LANGUAGE = 12,
    MENU_INITIAL = 13,
    MENU_RUNNING_WRITE = 5,    // running: the program written to the relay
    MENU_RUNNING_CLOCK = 6,    // running: RTC SET (and the summer-time page)
    MENU_RUNNING_PASSWORD = 7, // running: PASSWORD
    MENU_RUNNING_LANGUAGE = 8, // running: LANGUAGE
    MENU_LAST_PAGE = MENU_INITIAL,
};

// The list row of the entry that opens a page, and the page an entry opens.
constexpr int MenuRowOf(int page) { return page - 1; }
constexpr int MenuPageOfRow(int row) { return row + 1; }

// StatusPage: the pages of the status screen, stepped with the up and down keys.
enum PanelStatusPage : int {
    STATUS_HOME = 0,        // inputs, Z keys, outputs, run state and clock
    STATUS_EXPANSION = 1,   // expansion inputs and outputs, units, date
    STATUS_M_LOW = 2,       // markers M01 to M1F
    STATUS_M_HIGH = 3,      // markers M20 to M3F
    STATUS_N_LOW = 4,       // markers N01 to N1F
    STATUS_N_HIGH = 5,      // markers N20 to N3F
    STATUS_ANALOG_LOW = 6,  // analog inputs A01 to A04
    STATUS_ANALOG_HIGH = 7, // analog inputs A05 to A08
    STATUS_AT = 8,          // temperature inputs
    STATUS_AQ = 9,          // analog outputs
    STATUS_LAST_PAGE = STATUS_AQ,
    // The text screens past the last one show the status pages counted back
    // from this number (screen 32 the AT page, 33 the analog inputs, ...).
    STATUS_PAGE_PAST_SCREENS = 40,
};

// SetupPage: the three pages of the relay settings (MENU_SETUP).
enum PanelSetupPage : int {
    SETUP_STATION = 1,   // station number, remote I/O, backlight, M keep
    SETUP_UNITS = 2,     // expansion units, I/O alarm, C keep, Z keys
    SETUP_SERIAL = 3,    // RS485, data register sign, coil record
    SETUP_LAST_PAGE = SETUP_SERIAL,
};

// EditState: what the keys edit. 1 and 2 mean different edits on the
// keypad editor's, the parameter screen's and the DATA REGISTER page.
enum PanelEditState : int {
    EDIT_NONE = -1,          // status screen: nothing (password prompt: a wrong entry)
    EDIT_IDLE = 0,           // a page or list browsed
    EDIT_KEYPAD_FIELD = 1,   // keypad editor: a field chosen, waiting for a choice
    EDIT_KEYPAD_SOURCE = 2,  // keypad editor: a source being entered
    EDIT_DR_VALUE = 1,       // DATA REGISTER page: a register's value edited
    EDIT_PARAM_VALUE = 2,    // parameter screen: a field edited
    EDIT_DIGITS = 10,        // settings, clock, analog, password pages: digits entered
    EDIT_HMI_PRESS_HELD = 9999, // online text screens: a long press pending, status poll paused
};

// Whether a field of the keypad editor, a parameter screen or the DATA
// REGISTER page is being edited (the back key abandons it).
constexpr bool FieldEditUnderWay(int editState)
{
    return editState == EDIT_KEYPAD_FIELD || editState == EDIT_KEYPAD_SOURCE || editState == EDIT_DR_VALUE ||
           editState == EDIT_PARAM_VALUE;
}

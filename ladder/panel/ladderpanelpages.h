// The names of the emulated relay's screens and edit states: what the LCD
// shows (LcdMode), the page the main menu opened (LcdMenuPage), the state
// of the keys on it (LcdMenuState) and the SET page's three screens
// (SetMenuPage).
#pragma once

// The LCD shows the status display (with its text screens) or the relay's menus.
enum LadderLcdMode : int {
    LCD_MODE_STATUS = 1,
    LCD_MODE_MENU = 2,
};

// The page open on the menus: the main menu, or the main menu's line the
// page was chosen from, plus one. While the relay runs its menu is shorter
// (RUN becomes STOP, the lines that change the program are left out), so
// pages 6 to 9 open other screens then.
enum LadderMenuPage : int {
    MENU_PAGE_MAIN = 0,
    MENU_PAGE_LADDER = 1,       // the program display
    MENU_PAGE_FUN_BLOCK = 2,    // a function element's picture
    MENU_PAGE_PARAMETER = 3,    // a function element's parameter list
    MENU_PAGE_RUN_STOP = 4,
    MENU_PAGE_DATA_REGISTER = 5,
    MENU_PAGE_CLEAR_PROG = 6,
    MENU_PAGE_WRITE = 7,
    MENU_PAGE_READ = 8,
    MENU_PAGE_SET = 9,
    MENU_PAGE_RTC_SET = 10,     // the clock, and the daylight-saving page behind it
    MENU_PAGE_ANALOG_SET = 11,
    MENU_PAGE_PASSWORD = 12,
    MENU_PAGE_LANGUAGE = 13,
    MENU_PAGE_INITIAL = 14,
    // The same numbers while the relay runs.
    MENU_PAGE_RUNNING_WRITE = 6,
    MENU_PAGE_RUNNING_RTC_SET = 7,
    MENU_PAGE_RUNNING_PASSWORD = 8,
    MENU_PAGE_RUNNING_LANGUAGE = 9,
    // The clock page hold and OK open from the status display.
    MENU_PAGE_STATUS_CLOCK = 8,
};

// What the keys do on the open page.
enum LadderMenuState : int {
    MENU_STATE_NONE = -1,             // the status display: no menu page
    MENU_STATE_BROWSE = 0,            // the cursor moves over the page
    MENU_STATE_ELEMENT_EDIT = 1,      // an element of the program display is edited
    MENU_STATE_ROW_EDIT = 1,          // a row's value of the DATA REGISTER list is edited
    MENU_STATE_BLOCK_SCREEN = 3,      // a function element's screen is shown
    MENU_STATE_PARAM_EDIT = 4,        // a field of the element's screen is edited
    MENU_STATE_KIND_CHOICE = 5,       // the element's kind is chosen
    MENU_STATE_VALUE_ENTRY = 10,      // the values of a setting page are entered
    MENU_STATE_DELETE_ROW_PROMPT = 88,   // the prompt that deletes a program row
    MENU_STATE_CLEAR_BLOCK_PROMPT = 89,  // the prompt that clears an element
    MENU_STATE_EDIT_PRESS = 9999,     // a press on a monitored relay's text screen waits for the edit mode
};

// The SET page's three screens.
enum LadderSetPage : int {
    SET_PAGE_STATION = 1, // ID SET, REMOTE I/O, BACKLIGHT, M KEEP
    SET_PAGE_IO = 2,      // I/O NUMBER, I/O ALARM, C KEEP, Z SET
    SET_PAGE_RS485 = 3,   // RS485 SET, DR SET, COIL REC.
};

// The page the main menu's line (0 the first) opens, and back.
constexpr int MenuPageOfLine(int line)
{
    return line + 1;
}

constexpr int MenuLineOfPage(int page)
{
    return page - 1;
}

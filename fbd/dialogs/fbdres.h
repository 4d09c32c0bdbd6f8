// Resource and command ids of the diagram editor's shell (frames, document,
// application commands, message dialogs, Select Model).
#pragma once
#include "platform/core/platform.h"
#include "platform/gui/wintypes.h"
#include "link/linkui.h"

// Resources
constexpr UINT IDR_MAINFRAME = 128;      // menu, accelerators, icon, main tool bar
// Windows keeps the ids of each resource type apart, so a number may serve twice: 128 is both
// IDR_MAINFRAME and the string IDS_FRAME_TITLE. Within one type it must be unique.
constexpr UINT IDR_FBDTYPE = 129;        // document template and its menu
constexpr UINT IDR_DOCBAR = 131;         // document tool bar (top)
constexpr UINT IDR_EDITBAR = 133;        // edit tool bar (bottom)
// These three name tool-bar resources. The commands ID_PALETTE_IO, ID_PALETTE_LOGIC and
// ID_PALETTE_FUNC differ from them by one letter but have numbers of their own, and the two sets
// cannot be exchanged.
constexpr UINT IDR_PALETTE_IO = 135;     // constants and connectors palette
constexpr UINT IDR_PALETTE_LOGIC = 137;  // logic-block palette
constexpr UINT IDR_PALETTE_FUNC = 139;   // function-block palette
constexpr UINT IDR_LINKBAR = 634;        // link tool bar (top)
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_SELECT_MODEL = 153;
constexpr UINT IDD_CONFIRM = 775;
constexpr UINT IDD_MESSAGE = 776;
constexpr UINT IDD_CHOICE = 778;
constexpr UINT IDC_HOLD_CURSOR = 760;

// Controls
constexpr UINT IDC_CHOICE_SECOND = 1323;
// Control ids need to be unique only within their dialog template: 1003 is the number field in the
// counter dialog and the Ax constant in the comparator dialog.
constexpr UINT IDC_MODEL_COMBO = 1000;
constexpr UINT IDC_MODEL_DESCRIPTION = 1001;
constexpr UINT IDC_FAMILY_COMBO = 1415;
constexpr UINT IDC_MODEL_PICTURE = 1269;
constexpr UINT IDC_PICTURE_LARGE = 1292;
constexpr UINT IDC_PICTURE_NORMAL = 1293;

// Status-bar indicators (their strings are the panes' first texts)
constexpr UINT ID_INDICATOR_ONLINE = 59141;
// The run skips 59142, so a pane's id cannot be found by counting up from the first.
constexpr UINT ID_INDICATOR_FILE = 59143;
constexpr UINT ID_INDICATOR_RUN = 59144;
constexpr UINT ID_INDICATOR_MODEL = 59145;
constexpr UINT ID_INDICATOR_VERSION = 59146;
constexpr UINT ID_INDICATOR_PAGE = 59147;
constexpr UINT ID_INDICATOR_FREE_BLOCKS = 59148;

// Commands
constexpr UINT ID_FILE_NEW_DIAGRAM = 32773;
// WM_COMMAND carries the id in the low word of wParam, so a command must stay below 65536. The
// list is not in numeric order; search it for a number before giving that number to a new command.
constexpr UINT ID_FILE_CLOSE_ALL = 32774;
constexpr UINT ID_VIEW_KEYPAD = 32777;
constexpr UINT ID_VIEW_DIAGRAM = 32778;
// A separate command from ID_EDIT_DELETE (32874); a handler mapped to one does not receive the
// other.
constexpr UINT ID_EDIT_DELETE_SEL = 32779;
constexpr UINT ID_EDIT_PROPERTIES = 32785;
constexpr UINT ID_LINK_MONITOR = 32786;
constexpr UINT ID_LINK_RUN = 32788;
constexpr UINT ID_LINK_STOP = 32789;
constexpr UINT ID_LINK_READ = 32791;
constexpr UINT ID_LINK_LANGUAGE = 32794;
constexpr UINT ID_LINK_PASSWORD = 32795;
constexpr UINT ID_LINK_QUIT = 32790;
constexpr UINT ID_LINK_WRITE = 32792;
constexpr UINT ID_LINK_SET_RTC = 32793;
constexpr UINT ID_LINK_COM_PORT = 32796;
constexpr UINT ID_HELP_TOPICS = 32817;
constexpr UINT ID_ZOOM_OUT = 32819;
constexpr UINT ID_ZOOM_IN = 32820;
constexpr UINT ID_SIMULATOR = 32833;
constexpr UINT ID_SELECT_MODEL = 32776;
// Pause and stop continue the run that ID_SET_ANALOG (33054) and ID_ENTRY_TABLE (33055) begin
// further down.
constexpr UINT ID_PAUSE_SIMULATION = 33056;
constexpr UINT ID_STOP_SIMULATION = 33057;
constexpr UINT ID_HS_INPUT_PANEL = 33039;
// The numbers 32868 to 32875 are all taken, by the tools and palettes here and by ID_TOOL_CONNECT,
// ID_TOOL_CUTER, ID_EDIT_DELETE and ID_TOOL_COMMENTS below.
constexpr UINT ID_TOOL_SELECT = 32868;
constexpr UINT ID_PALETTE_IO = 32870;
constexpr UINT ID_PALETTE_LOGIC = 32871;
constexpr UINT ID_PALETTE_FUNC = 32872;
constexpr UINT ID_SET_ID = 32920;
constexpr UINT ID_PRINT_TITLE = 32922;
constexpr UINT ID_PAGE_FORMAT = 32918;
// The three languages are consecutive, but 33039 just before them is ID_HS_INPUT_PANEL, so a
// message-map range must start exactly here.
constexpr UINT ID_LANGUAGE_ENGLISH = 33040;
constexpr UINT ID_LANGUAGE_SIMPLIFIED = 33041;
constexpr UINT ID_LANGUAGE_TRADITIONAL = 33042;
constexpr UINT ID_SET_ANALOG = 33054;
constexpr UINT ID_ENTRY_TABLE = 33055;
constexpr UINT ID_HMI_TEXT = 32782;
constexpr UINT ID_MENU_MASK = 33070;
// Lies far below the other commands, in the range where dialog controls usually have their ids; a
// control numbered 2022 would send the same WM_COMMAND id.
constexpr UINT ID_ANALOG_INPUT_PANEL = 2022;
constexpr UINT ID_TEMP_SIM_PANEL = 34002;
constexpr UINT ID_COMMAND_33036 = 33036;
constexpr UINT ID_TOOL_CONNECT = 32869;
constexpr UINT ID_TOOL_CUTER = 32873;
constexpr UINT ID_EDIT_DELETE = 32874;
constexpr UINT ID_TOOL_COMMENTS = 32875;
constexpr UINT ID_DELETE_ALL_COMMENTS = 32818;
constexpr UINT ID_EDIT_PASTE_HERE = 32916;
constexpr UINT ID_ALL_PALETTES = 33069;

// Diagram view: cursors, context menus, texts
constexpr UINT IDC_CURSOR_LABEL = 248;
// In this group IDC_ marks cursor resources, loaded by id from the module, while the IDC_ names
// under Controls are children of a dialog.
constexpr UINT IDC_CURSOR_BLOCK = 249;
constexpr UINT IDC_CURSOR_CONNECT = 254;
constexpr UINT IDC_CURSOR_SIDEWAYS = 255;
constexpr UINT IDC_CURSOR_UPDOWN = 256;
constexpr UINT IDC_CURSOR_SLIDER = 565;
constexpr UINT IDC_CURSOR_PUSH = 567;
constexpr UINT IDC_CURSOR_CUT = 576;
constexpr UINT IDR_MENU_BACKGROUND = 183;
constexpr UINT IDR_MENU_SELECTION = 185;
// This and the next two are string ids and share one number space with the Strings list below, so
// a new string must avoid both places.
constexpr UINT IDS_TIMER_MODE3_OVER = 62237;
constexpr UINT IDS_CONNECT_REFUSED = 62332;
constexpr UINT IDS_CONNECT_LOOP = 62333;

// Strings
constexpr UINT IDS_FRAME_TITLE = 128;
constexpr UINT IDS_CANNOT_FIND_FILES = 62104;   // the same text as kIdsCatalogueMissing
constexpr UINT IDS_MODEL_TYPE_ERROR = 62110;
constexpr UINT IDS_LADDER_PROGRAM_FILE = 62506; // a file refused here is a ladder program
constexpr UINT IDS_FILE_MODIFIED = 62148;
constexpr UINT IDS_STOP_SIMULATION = 62154;
constexpr UINT IDS_SIM_STOP = 62114;
constexpr UINT IDS_SIM_RUN = 62193;
constexpr UINT IDS_STOP_MONITOR = 62155;
constexpr UINT IDS_VERSION_PREFIX = 62194;
constexpr UINT IDS_LANGUAGE_QUESTION = 62242;
constexpr UINT IDS_CANNOT_OPEN_KIND = 62243;
constexpr UINT IDS_MESSAGE_CAPTION = 62244;
constexpr UINT IDS_SHELL_OPEN_KEY = 62285;
constexpr UINT IDS_SHELL_OPEN_COMMAND = 62286;
constexpr UINT IDS_SHELL_DDE_KEY = 62287;
// Because the string has two uses, changing it for DDE also changes the help file that is looked
// for.
constexpr UINT IDS_SHELL_DDE_APP = 62288;     // also the help file's base name
constexpr UINT IDS_CATALOGUE_BASE = 62289;
constexpr UINT IDS_OPEN_FILTER = 62290;
constexpr UINT IDS_LAUNCHER_KEY = 62291;
constexpr UINT IDS_MODEL_LIST_BASE = 62293;
constexpr UINT IDS_SAVE_FILTER = 62295;
constexpr UINT IDS_FILE_HEADER = 62323;
constexpr UINT IDS_EDITION_CHAR = 62447;
constexpr UINT IDS_FAMILY_FIRST = 62501;
constexpr UINT IDS_FAMILY_SECOND = 62502;
constexpr UINT IDS_NO_RESOURCE_LIBRARY = 62503;
constexpr UINT IDS_NO_MAIN_WINDOW = 62504;
constexpr UINT IDS_LANGUAGE_NOT_STORED = 62505;

// Messages the link's worker posts to the main frame (WM_USER + 10, + 11)
#include "link/linkui.h" // WM_STOP_MONITOR, WM_SHOW_LINK_MESSAGE

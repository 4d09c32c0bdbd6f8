// Resource ids of the view's tool windows and table dialogs: the find and
// replace windows, the comparison list, the data-register and analog-output
// tables, the menu mask, and the view commands that reach them.
#pragma once
#include "platform/core/platform.h"

// Templates.
constexpr UINT IDD_LAD_OPERAND_TABLE = 135;
constexpr UINT IDD_LAD_FIND = 217;
constexpr UINT IDD_LAD_REPLACE = 218;
constexpr UINT IDD_LAD_DATA_REGISTERS = 268;
constexpr UINT IDD_LAD_ANALOG_OUTPUTS = 269;
constexpr UINT IDD_LAD_MENU_MASK = 280;
constexpr UINT IDD_LAD_CHECK_LIST = 517;

// Find window.
constexpr UINT IDC_LAD_FIND_BY_COMMENT = 1118;
constexpr UINT IDC_LAD_FIND_BY_OPERAND = 1163;
constexpr UINT IDC_LAD_FIND_UP = 1165;      // first of the direction (scope) group
constexpr UINT IDC_LAD_FIND_DOWN = 1166;
constexpr UINT IDC_LAD_FIND_NEXT = 1167;
constexpr UINT IDC_LAD_FIND_OPERAND = 1168;
constexpr UINT IDC_LAD_FIND_COMMENT = 1169;
constexpr UINT IDC_LAD_FIND_LIST = 1219;
constexpr UINT IDC_LAD_FIND_HITS = 1221;
// Replace window.
constexpr UINT IDC_LAD_REPLACE_WHOLE = 1222; // third button of the scope group
constexpr UINT IDC_LAD_REPLACE_SEARCH = 1170;
constexpr UINT IDC_LAD_REPLACE_WITH = 1171;
constexpr UINT IDC_LAD_REPLACE_ALL = 1175;
// Comparison list.
constexpr UINT IDC_LAD_CHECK_LIST = 1308;
// Data-register table.
constexpr UINT IDC_LAD_DR_LIST = 1279;
constexpr UINT IDC_LAD_DR_KIND_COMBO = 1000;
// Analog outputs: per output the source combo, value edit, register edit,
// type combo and description.
constexpr UINT IDC_LAD_AQ_FOCUS_TEXT = 1043;

// Strings.
constexpr UINT IDS_LAD_DUPLICATE_COIL = 61518;
constexpr UINT IDS_LAD_NOT_FOUND_OPERAND = 61533;
constexpr UINT IDS_LAD_NOT_FOUND_END = 61534;
constexpr UINT IDS_LAD_NOT_FOUND_CAPTION = 61535;
constexpr UINT IDS_LAD_NOT_FOUND_COMMENT = 61536;
constexpr UINT IDS_LAD_BAD_OPERAND_BEFORE = 61537;
constexpr UINT IDS_LAD_BAD_OPERAND_AFTER = 61538;
constexpr UINT IDS_LAD_BAD_OPERAND_MIDDLE = 61540;
constexpr UINT IDS_LAD_NOT_ON_MODEL = 61541;
constexpr UINT IDS_LAD_REPLACE_QUESTION = 61543;
constexpr UINT IDS_LAD_REPLACE_REFUSED = 61544;
constexpr UINT IDS_LAD_FIND_COL_OPERAND = 61655;
constexpr UINT IDS_LAD_FIND_COL_ROW = 61656;
// The row column's header. The library's string 61645 describes the
// horizontal link in the contact editor, so the list has a header of its own.
constexpr UINT IDS_LAD_CHECK_COL_ROW = 64700;
constexpr UINT IDS_LAD_CHECK_COL_WHAT = 61711;
constexpr UINT IDS_LAD_CHECK_CONTACT = 61712; // .. 61715 by kind 1 .. 4
constexpr UINT IDS_LAD_CHECK_NONE = 61726;
constexpr UINT IDS_LAD_CHECK_COL_NUMBER = 61727;
constexpr UINT IDS_LAD_AQ_TYPE_0 = 61694; // .. 61697
constexpr UINT IDS_LAD_DR_COL_KIND = 61718;
constexpr UINT IDS_LAD_DR_COL_VALUE = 61719;
constexpr UINT IDS_LAD_DR_COL_RANGE = 61720;
constexpr UINT IDS_LAD_DR_COL_NAME = 61721;
constexpr UINT IDS_LAD_AQ_VALUE_LABEL = 61722;
constexpr UINT IDS_LAD_PREVIEW_FAILED = 61705;
constexpr UINT IDS_LAD_NO_PRINTER = 61776;

// Commands of the view.
constexpr UINT ID_LAD_INPUT_TABLE = 32774;
constexpr UINT ID_LAD_TEXT_SCREENS = 32773;
constexpr UINT ID_LAD_TITLE_BLOCK = 32824;
constexpr UINT ID_LAD_SHOW_STATE_BLOCK = 32802;
constexpr UINT ID_LAD_SHOW_BLOCK_DETAILS = 32803;
constexpr UINT ID_LAD_SHOW_FREE_COUNT = 32804;
constexpr UINT ID_LAD_INPUT_SWITCH_PANEL = 32805;
constexpr UINT ID_LAD_DATA_LINK_PANEL = 32806;
constexpr UINT ID_LAD_ANALOG_INPUT_PANEL = 32807;
constexpr UINT ID_LAD_ANALOG_SIM_PANEL = 32808;
constexpr UINT ID_LAD_HS_INPUT_PANEL = 32809;
constexpr UINT ID_LAD_ELEMENT_BARS = 32810;
constexpr UINT ID_LAD_DATA_REGISTERS = 32870;
constexpr UINT ID_LAD_READ_WITH_PROGRESS = 32871;
constexpr UINT ID_LAD_READ = 32785;
constexpr UINT ID_LAD_WRITE = 32787;
constexpr UINT ID_LAD_READ_RELAY_ERROR = 32885;
constexpr UINT ID_LAD_ANALOG_OUTPUTS = 32872;
constexpr UINT ID_LAD_TEMP_SIM_PANEL = 32881;
constexpr UINT ID_LAD_MENU_MASK = 32884;

// The operand tables that the state block's buttons open, by message.
constexpr UINT WM_LAD_TABLE_M = WM_USER + 30;
constexpr UINT WM_LAD_TABLE_N = WM_USER + 31;
constexpr UINT WM_LAD_TABLE_T = WM_USER + 32;
constexpr UINT WM_LAD_TABLE_C = WM_USER + 33;
constexpr UINT WM_LAD_TABLE_R = WM_USER + 34;
constexpr UINT WM_LAD_TABLE_G = WM_USER + 35;
constexpr UINT WM_LAD_TABLE_H = WM_USER + 36;

// Resource ids of the link's dialogs and texts (templates, controls, strings).
#pragma once
#include "platform/core/platform.h"
#include "platform/gui/wintypes.h"

// Dialog templates
constexpr UINT IDD_LINK_PORT = 522;
constexpr UINT IDD_IP_ADDRESS = 281;
constexpr UINT IDD_IP_TEXT = 282;
constexpr UINT IDD_TRANSFER_PROGRESS = 755;
constexpr UINT IDD_ID_SEARCH = 789;
constexpr UINT IDD_PASSWORD_PROMPT = 750;
constexpr UINT IDD_PASSWORD_CHANGE = 751;
constexpr UINT IDD_PASSWORD_SET = 779;
constexpr UINT IDD_SET_RTC = 752;
constexpr UINT IDD_MODULE_LANGUAGE = 756;
constexpr UINT IDD_SYSTEM_SETTINGS = 579;
constexpr UINT IDD_SET_ANALOG = 771;

// Link Com Port (522) and its two helpers
constexpr UINT IDC_LP_PORTS = 1311;
constexpr UINT IDC_LP_KIND = 1314;      // first of the serial / TCP/IP radio pair
constexpr UINT IDC_LP_KIND_TCP = 1315;  // the second button of that pair
constexpr UINT IDC_LP_MODULES = 1312;
constexpr UINT IDC_LP_MODULE_BUTTON = 1313;
constexpr UINT IDC_LP_SET_BY_MAC = 1317;
constexpr UINT IDC_LP_MODULE_LABEL = 1410;
constexpr UINT IDC_LP_MODULE_ONLY = 1245;
constexpr UINT IDC_LP_USE_DOC_ID = 1332;
constexpr UINT IDC_LP_SEARCH_RANGE = 1333;
constexpr UINT IDC_LP_ID_FIRST = 1003;
constexpr UINT IDC_LP_ID_LAST = 1007;
constexpr UINT IDC_LP_ID_GROUP = 1094;
constexpr UINT IDC_LP_ANCHOR_COMPACT = 1406;
constexpr UINT IDC_LP_ANCHOR_COMPACT_END = 1407;
constexpr UINT IDC_LP_ANCHOR_FULL = 1408;
constexpr UINT IDC_LP_STATIC_1409 = 1409;
constexpr UINT IDC_LP_CLOSE = 1141;
constexpr UINT IDC_IP_ADDRESS = 1315;
constexpr UINT IDC_IP_NOTE = 1316;
constexpr UINT IDC_IP_MAC = 1318;

// Progress (755) and station search (789)
constexpr UINT IDC_PROGRESS_TEXT = 1281;
constexpr UINT IDC_PROGRESS_BAR = 1282;
constexpr UINT IDC_SEARCH_BAR = 1327;

// Passwords
constexpr UINT IDC_PW_NO_PASSWORD = 1273;
constexpr UINT IDC_PW_PROMPT = 1274;
constexpr UINT IDC_PW_OLD = 1275;
constexpr UINT IDC_PW_NEW = 1276;
constexpr UINT IDC_PW_SET = 1324;

// Set RTC (752)
constexpr UINT IDC_RTC_WEEKDAY = 1006;
constexpr UINT IDC_RTC_DAY = 1014;
constexpr UINT IDC_RTC_MINUTE = 1013;
constexpr UINT IDC_RTC_HOUR = 1278;
constexpr UINT IDC_RTC_MONTH = 1015;
constexpr UINT IDC_RTC_YEAR = 1009;
constexpr UINT IDC_RTC_RULE_MODE = 1269;
constexpr UINT IDC_RTC_RULE1 = 1270;
constexpr UINT IDC_RTC_RULE2 = 1271;
constexpr UINT IDC_RTC_RULE3 = 1272;
constexpr UINT IDC_RTC_RULE4 = 1273;
constexpr UINT IDC_RTC_RULE5 = 1274;
constexpr UINT IDC_RTC_PC_CLOCK = 1424;

// Language (756)
constexpr UINT IDC_LANG_FIRST = 1285; // nine radio buttons 1285..1293
constexpr UINT IDC_LANG_LIST = 1414;

// System settings (579)
constexpr UINT IDC_SYS_ID_SHOWN = 1305;
constexpr UINT IDC_SYS_ID = 1004;
constexpr UINT IDC_SYS_MEMORY_KEEP = 1314;
constexpr UINT IDC_SYS_REMOTE_IO = 1306; // three radio buttons 1306..1308
constexpr UINT IDC_SYS_BACKLIGHT = 1328;
constexpr UINT IDC_SYS_SETTING4 = 1329;
constexpr UINT IDC_SYS_EXPANSION = 1331;
constexpr UINT IDC_SYS_XR_BIT0 = 1330;
constexpr UINT IDC_SYS_XR_HIGH = 1339;
constexpr UINT IDC_SYS_SWM1 = 1235;
constexpr UINT IDC_SYS_SWM2 = 1237;
constexpr UINT IDC_SYS_SWM3 = 1011; // radio pair 1011, 1012
constexpr UINT IDC_SYS_SWM4 = 1241; // radio pair 1241, 1243
constexpr UINT IDC_SYS_SWM5_OFF = 1294;
constexpr UINT IDC_SYS_SWM5_ON = 1267;
constexpr UINT IDC_SYS_SWM5_VALUE = 1242;
constexpr UINT IDC_SYS_SWM6 = 1244; // radio pair 1244, 1246
constexpr UINT IDC_SYS_EXT_OFF = 1324;
constexpr UINT IDC_SYS_EXT_SECOND = 1109;
constexpr UINT IDC_SYS_EXT_THIRD = 1299;
constexpr UINT IDC_SYS_EXT_LIST = 1327;
constexpr UINT IDC_SYS_EXT_TEXT = 1302;
constexpr UINT IDC_SYS_DISABLED_BUTTON = 1304;

// Set Analog (771): gain and offset edits of channels 1 to 8
constexpr UINT kAnalogGainIds[8] = {1307, 1008, 1010, 1012, 1014, 1016, 1018, 1020};
constexpr UINT kAnalogOffsetIds[8] = {1308, 1009, 1011, 1013, 1015, 1017, 1019, 1021};

// Strings
constexpr UINT IDS_LINK_STOP = 62114;          // "Stop"
constexpr UINT IDS_LINK_COMMUNICATION = 62126; // "Communication Error!!!"
constexpr UINT IDS_LINK_BAD_DATE = 62131;      // "Over range:\nMonth(1~12),Day(1~31(30,29,28))"
constexpr UINT IDS_LINK_READ_QUESTION = 62147; // "Do you want to read program from Module ?"
constexpr UINT IDS_LINK_LADDER_MODE = 62149;   // "Ladder mode !!!\nCan not read program from module."
constexpr UINT IDS_LINK_PASSWORD_ERROR = 62150; // "Password error!!!"
constexpr UINT IDS_LINK_MONITORING = 62151;
constexpr UINT IDS_LINK_PHASE_FIRST = 62173;   // "Read Blocks" .. 62192 "Write Blocks"
constexpr UINT IDS_LINK_RUN = 62193;           // "Run"
constexpr UINT IDS_LINK_PORT_OPEN = 62207;     // "the port opened already!"
constexpr UINT IDS_LINK_ONLINE = 62238;        // " ONLINE"
constexpr UINT IDS_LINK_OFFLINE = 62239;       // " OFFLINE"
constexpr UINT IDS_LINK_ESTABLISHED = 62430;
constexpr UINT IDS_LINK_NO_MODULE = 62448;
constexpr UINT IDS_LINK_EXT_POINTS = 62449;
// Texts of our own: why a port did not open.
constexpr UINT IDS_LINK_OPEN_DENIED = 62540;   // "%s" may not be opened by this user
constexpr UINT IDS_LINK_OPEN_FAILED = 62541;   // "%s" cannot be opened: reason
// Lists of the dialogs' combo boxes, one entry a line, and a question.
constexpr UINT IDS_LINK_WEEKDAYS = 62542;
constexpr UINT IDS_LINK_RULE_MODES = 62543;
constexpr UINT IDS_LINK_MONTHS = 62544;
constexpr UINT IDS_LINK_WEEKS = 62545;
constexpr UINT IDS_LINK_LANGUAGES = 62546;
constexpr UINT IDS_LINK_EXPANSION = 62547;
constexpr UINT IDS_LINK_DIGITS = 62548;
constexpr UINT IDS_LINK_EXT_LIST = 62549;
constexpr UINT IDS_LINK_READDRESS = 62550;

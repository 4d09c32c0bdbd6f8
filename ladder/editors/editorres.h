// Resource ids of the element editors (templates and texts in RngLib,
// resources/RngLib/elemeditors.vrc).
#pragma once
#include "platform/core/platform.h"

// Dialog templates.
constexpr UINT IDD_LAD_CONTACT = 159;
constexpr UINT IDD_LAD_COMMENT = 283;
constexpr UINT IDD_LAD_COIL = 5762;
constexpr UINT IDD_PAGE_Q = 5764;
constexpr UINT IDD_PAGE_Y = 5765;
constexpr UINT IDD_PAGE_M = 5766;
constexpr UINT IDD_PAGE_N = 5779;
constexpr UINT IDD_PAGE_SHIFT = 5780;
constexpr UINT IDD_PAGE_T = 5771;
constexpr UINT IDD_PAGE_C = 5772;
constexpr UINT IDD_PAGE_G = 5767;
constexpr UINT IDD_PAGE_P = 5778;
constexpr UINT IDD_PAGE_R = 5773;
constexpr UINT IDD_PAGE_MU = 5782;
constexpr UINT IDD_PAGE_H = 5768;
constexpr UINT IDD_PAGE_L = 5770;
constexpr UINT IDD_A_PICKER = 279;
constexpr UINT IDD_ATAQ_PICKER = 5783;

// Controls of the coil editor and its pages.
constexpr UINT IDC_COIL_TABS = 1033;
constexpr UINT IDC_PAGE_NUMBER = 1013;
constexpr UINT IDC_PAGE_RANGE = 1014;
constexpr UINT IDC_MODE_NORMAL = 1015;
constexpr UINT IDC_MODE_RESET = 1016;
constexpr UINT IDC_MODE_SET = 1017;
constexpr UINT IDC_MODE_TOGGLE = 1018;
constexpr UINT IDC_PAGE_COMMENT = 1319;
constexpr UINT IDC_COMMENT_TEXT = 1169;
// Shift page.
constexpr UINT IDC_SHIFT_FIRST = 1003;
constexpr UINT IDC_SHIFT_INPUT_NUMBER = 1007;
constexpr UINT IDC_SHIFT_KIND = 1069;
constexpr UINT IDC_SHIFT_BITS = 1071;
constexpr UINT IDC_SHIFT_INPUT = 1277;
// Contact editor.
constexpr UINT IDC_CONTACT_TABS = 1000;
constexpr UINT IDC_CONTACT_NUMBER = 1002;
constexpr UINT IDC_CONTACT_NORMAL = 1004;
constexpr UINT IDC_CONTACT_NEGATED = 1005;
constexpr UINT IDC_CONTACT_LETTER = 1006;
constexpr UINT IDC_CONTACT_RANGE = 1007;
constexpr UINT IDC_CONTACT_DESCRIPTION = 1211;
constexpr UINT IDC_CONTACT_ZKEY = 1298;
constexpr UINT IDC_CONTACT_ZTEXT = 1322;

// Timer page.
constexpr UINT IDC_T_SINGLE = 1015, IDC_T_PAIR = 1018, IDC_T_MODE = 1019, IDC_T_MODE_TEXT = 1020;
constexpr UINT IDC_T_BASE = 1025, IDC_T_UNIT = 1027, IDC_T_UNIT2 = 1028, IDC_T_KIND = 1026;
constexpr UINT IDC_T_CONST = 1009, IDC_T_NUMBER = 1003, IDC_T_LETTER = 1031, IDC_T_LETTER_NUMBER = 1032;
constexpr UINT IDC_T_VALUE = 1008, IDC_T_BASE2 = 1034, IDC_T_UNIT_B = 1040, IDC_T_UNIT_B2 = 1041;
constexpr UINT IDC_T_KIND2 = 1037, IDC_T_CONST2 = 1036, IDC_T_NUMBER2 = 1007, IDC_T_VALUE2 = 1035;
constexpr UINT IDC_T_NAME1 = 1038, IDC_T_NAME2 = 1039, IDC_T_HIDDEN = 1047, IDC_T_EDITION = 1211;
constexpr UINT IDC_T_PICTURE = 1218;
// Clock page.
constexpr UINT IDC_R_MODE = 1019, IDC_R_MODE_TEXT = 1020, IDC_R_HEADING = 1021, IDC_R_FORMAT = 1217;
constexpr UINT IDC_R_WEEKDAY1 = 1025, IDC_R_WEEKDAY2 = 1034;
constexpr UINT IDC_R_YEAR_OFF = 1045, IDC_R_YEAR_ON = 1056, IDC_R_B4 = 1048, IDC_R_B5 = 1049, IDC_R_B6 = 1050,
               IDC_R_B7 = 1051, IDC_R_SECOND = 1052;
constexpr UINT IDC_R_ON = 1028, IDC_R_OFF = 1041, IDC_R_SEP1 = 1053, IDC_R_SEP2 = 1054, IDC_R_OFFROW = 1046,
               IDC_R_SECROW = 1055, IDC_R_CLOCK = 1008, IDC_R_EDITION = 1211, IDC_R_KINDTEXT = 1012;
constexpr UINT IDC_R_PICTURE = 1218, IDC_R_FRAME = 1212, IDC_R_FRAMETOP = 1214;
// Counter page.
constexpr UINT IDC_C_MODE = 1019, IDC_C_MODE_RANGE = 1043, IDC_C_MODE_TEXT = 1020;
constexpr UINT IDC_C_KIND1 = 1026, IDC_C_NUMBER1 = 1003, IDC_C_CONST1 = 1009;
constexpr UINT IDC_C_LETTER1 = 1031, IDC_C_LETTER1_NUMBER = 1032;
constexpr UINT IDC_C_LETTER2 = 1029, IDC_C_LETTER2_NUMBER = 1030, IDC_C_LETTER2_LABEL = 1058;
constexpr UINT IDC_C_VALUE = 1008, IDC_C_KIND3 = 1025, IDC_C_NUMBER3 = 1230, IDC_C_CONST3 = 1045;
constexpr UINT IDC_C_KIND2 = 1037, IDC_C_NUMBER2 = 1007, IDC_C_CONST2 = 1036, IDC_C_VALUE2 = 1035;
constexpr UINT IDC_C_EDITION = 1211, IDC_C_PICTURE = 1218;
// PWM page (the selectors of the first, second and third pair).
inline constexpr UINT IDC_P_SELECTOR_LIST[3] = {1067, 1065, 1063};
inline constexpr UINT IDC_P_SELECTOR_NUMBER[3] = {1068, 1066, 1064};
constexpr UINT IDC_P_MODE = 1019, IDC_P_MODE_RANGE = 1043, IDC_P_MODE_TEXT = 1020, IDC_P_PAIR = 1025, IDC_P_PAIR_LABEL = 1021;
constexpr UINT IDC_P_LABEL1 = 1038, IDC_P_LABEL2 = 1039;
constexpr UINT IDC_P_KIND1 = 1026, IDC_P_NUMBER1 = 1003, IDC_P_CONST1 = 1009;
constexpr UINT IDC_P_KIND2 = 1037, IDC_P_NUMBER2 = 1007, IDC_P_CONST2 = 1036;
constexpr UINT IDC_P_ELAPSED = 1008, IDC_P_SECOND = 1035, IDC_P_ACTIVE = 1045, IDC_P_EDITION = 1211, IDC_P_COPY = 1232;
// Comparator page.
constexpr UINT IDC_G_MODE = 1019, IDC_G_MODE_RANGE = 1043, IDC_G_MODE_TEXT = 1020, IDC_G_OPTION = 1275;
constexpr UINT IDC_G_AX_KIND = 1025, IDC_G_AX_NUMBER = 1010, IDC_G_AX_CONST = 1003;
constexpr UINT IDC_G_AY_KIND = 1034, IDC_G_AY_NUMBER = 1007, IDC_G_AY_CONST = 1230;
constexpr UINT IDC_G_REF_KIND = 1026, IDC_G_REF_NUMBER = 1004, IDC_G_REF_CONST = 1009;
constexpr UINT IDC_G_AX_VALUE = 1008, IDC_G_AY_VALUE = 1035, IDC_G_NOTE = 1028, IDC_G_EDITION = 1211;
constexpr UINT IDC_G_PICTURE = 1218;
// The value fields of the multiplexer, PID and ramp pages by slot (1 to 7 at
// index 0 to 6): the kind list, the number edit and the constant edit.
inline constexpr UINT IDC_SLOT_KIND[7] = {1026, 1037, 1238, 1236, 1251, 1252, 1253};
inline constexpr UINT IDC_SLOT_NUMBER[7] = {1003, 1007, 1225, 1004, 1254, 1256, 1258};
inline constexpr UINT IDC_SLOT_CONST[7] = {1009, 1036, 1230, 1239, 1255, 1257, 1259};
// The two selector inputs of the multiplexer and ramp pages: list and number.
inline constexpr UINT IDC_SELECTOR_LIST[2] = {1241, 1243};
inline constexpr UINT IDC_SELECTOR_NUMBER[2] = {1242, 1244};
// The live values the multiplexer (the first five), PID and ramp pages show
// while the relay runs or the program is simulated.
inline constexpr UINT IDC_LIVE_VALUE[7] = {1246, 1219, 1220, 1221, 1250, 1287, 1288};
// Ramp page.
inline constexpr UINT IDC_AR_INPUT_LABEL[2] = {1058, 1059};
inline constexpr UINT IDC_AR_LABEL[6] = {1291, 1292, 1293, 1294, 1295, 1296};
inline constexpr UINT IDC_AR_HINT[6] = {1397, 1399, 1401, 1402, 1403, 1404};
constexpr UINT IDC_AR_MODE = 1019, IDC_AR_MODE_TEXT = 1020, IDC_AR_SELECTOR = 1025, IDC_AR_SELECTOR_TEXT = 1245;
constexpr UINT IDC_AR_RATE1 = 1257, IDC_AR_RATE2 = 1299, IDC_AR_LABEL7 = 1297, IDC_AR_HINT7 = 1405, IDC_AR_LIVE7 = 1266;
constexpr UINT IDC_AR_MARKER = 1233, IDC_AR_MARKER_NUMBER = 1232;
// Modbus page.
constexpr UINT IDC_MU_MODE = 1019, IDC_MU_MODE_TEXT = 1020, IDC_MU_CONSTANT = 1299, IDC_MU_REGISTERS = 1298;
constexpr UINT IDC_MU_ADDRESS = 1009, IDC_MU_ADDRESS_DR = 1300, IDC_MU_DATA_DR = 1289, IDC_MU_ID = 1296;
constexpr UINT IDC_MU_TEXT1 = 1323, IDC_MU_TEXT2 = 1309, IDC_MU_TEXT3 = 1317;
// Data link page.
constexpr UINT IDC_L_MODE = 1019, IDC_L_MODE_TEXT = 1020, IDC_L_NOTE = 1028, IDC_L_FIRST = 1069, IDC_L_SECOND = 1070,
               IDC_L_BITS = 1071, IDC_L_OPERAND = 1025, IDC_L_EDITION = 1211;
// Operand table.
constexpr UINT IDD_OPERAND_TABLE = 135;
constexpr UINT IDC_OT_KIND = 999, IDC_OT_GRID = 1004, IDC_OT_NAMES = 1117, IDC_OT_COMMENTS = 1118, IDC_OT_BOTH = 1119,
               IDC_OT_APPLY = 1145;
// Text screen page.
constexpr UINT IDC_H_MODE = 1019, IDC_H_MODE_RANGE = 1043, IDC_H_MODE_TEXT = 1020, IDC_H_EDITION = 1211;
constexpr UINT IDC_H_PICTURE = 1218, IDC_H_EDITOR = 1321;
// Operand pickers.
constexpr UINT IDC_PICK_PLAIN = 1293, IDC_PICK_SECOND = 1294, IDC_PICK_THIRD = 1298, IDC_PICK_LIST = 1289, IDC_PICK_CHANNEL = 1297;
// Add/subtract and multiply/divide pages: the three values' kind lists,
// number edits and constant edits, then the flag.
inline constexpr UINT IDC_AS_KIND[3] = {1222, 1223, 1224};
inline constexpr UINT IDC_AS_NUMBER[3] = {1003, 1007, 1225};
inline constexpr UINT IDC_AS_CONST[3] = {1226, 1227, 1228};
constexpr UINT IDC_AS_FLAG_KIND = 1233, IDC_AS_FLAG_NUMBER = 1232, IDC_AS_FLAG_LIST = 1229, IDC_AS_FLAG_NUMBER2 = 1230;
constexpr UINT IDC_AS_OUTPUT = 1246;
// PID page.
constexpr UINT IDC_PI_MODE = 1025, IDC_PI_MODE_TEXT = 1245, IDC_PI_OUTPUT = 1233, IDC_PI_OUTPUT_NUMBER = 1232;
// Data register page.
constexpr UINT IDC_DR_KIND = 1026, IDC_DR_NUMBER = 1004, IDC_DR_DECIMAL = 1009, IDC_DR_HEX = 1036;
// Multiplexer page.
constexpr UINT IDC_MX_MODE = 1025, IDC_MX_MODE_TEXT = 1245;

// Texts.
constexpr UINT IDS_LAD_EDITION = 61504;
constexpr UINT IDS_LAD_NOT_AVAILABLE = 64962;   // a command of a later version
constexpr UINT IDS_LAD_WEEKDAY_0 = 61486;      // .. 61492: "Sun" to "Sat"
constexpr UINT IDS_DUPLICATE_ELEMENT = 61518;   // "%s": the operand name
constexpr UINT IDS_EDITOR_CAPTION = 61519;
constexpr UINT IDS_DUPLICATE_BLOCK = 61663;     // "%c%c%s": two kind letters, the digits
constexpr UINT IDS_COUNTER_INPUT_TAKEN = 61690; // "%d": the input number
constexpr UINT IDS_COUNTER_INPUT_OWN = 61717;
constexpr UINT IDS_CONTACT_DESC_FIRST = 61634;  // .. 61646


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


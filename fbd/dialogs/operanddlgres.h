// Resource ids of the operand block dialogs, the block label dialog and the
// high-speed input settings window (templates, controls, texts).
#pragma once
#include "fbd/dialogs/labelid.h"
#include "platform/core/platform.h"

// Dialog templates
enum : UINT {
    IDD_INPUT = 186,
    IDD_AINPUT = 204,
    IDD_OUTPUT = 208,
    IDD_MARKER = 217,
    IDD_X = 218,
    IDD_YOUT = 220,
    IDD_HMI = 226,
    IDD_BLOCK_LABEL = 250,
    IDD_HSINPUT = 516,
    IDD_LINK = 556,
    IDD_N = 746,
    IDD_HS_SETUP = 784,
    IDD_Z = 861,
    IDD_AT = 999,
};

// Controls
enum : UINT {
    IDC_NAME_LIST = 1002,
    IDC_HS_VALUE1 = 1003,  // the high-speed value (CHSInputDlg), input 1's value (settings window)
    IDC_LABEL_1004 = 1004, // label of CInputDlg and CATDlg
    IDC_KIND_LIST = 1006,  // data link kind, text display choice
    IDC_LABEL_1007 = 1007, // label of CNDlg and CHSInputDlg; analog value; input 2's value
    IDC_LINK_BITS = 1008,
    IDC_LINK_MEMSTART = 1009,
    IDC_LINK_FROM_STATION = 1011,
    IDC_LINK_CHOSEN = 1016,
    IDC_DISPLAY_TEXT = 1094,
    IDC_DESCRIPTION = 1106,
    IDC_HS_APPLY = 1145,
    IDC_LINK_FIRST = 1237,
    IDC_AINPUT_INFO = 1423,
};

// Texts
enum : UINT {
    IDS_AND = 61518,
    IDS_NAND = 61519,
    IDS_ANDE = 61520,
    IDS_NANDE = 61521,
    IDS_OR = 61522,
    IDS_NOR = 61523,
    IDS_NOT = 61524,
    IDS_XOR = 61526,
    IDS_PULSE = 61527,
    IDS_DISPLAY = 61533,
    IDS_NO_DISPLAY = 61534,
    IDS_RANGE_OVER = 62118,
    IDS_LINK_BIT_ERROR = 62127,
    IDS_RS = 62143,
    IDS_HIGH = 62145,
    IDS_LOW = 62146,
    IDS_STATUS = 62232,
    IDS_AINPUT_INFO2 = 62445,
    IDS_AINPUT_INFO1 = 62446,
};

// The numbers the ladder editor's code gives a meaning, by owner: timer ids,
// command and control ids used in code, frame table indices, model-code
// bits and record offsets. A number only one file uses is named beside it.
#pragma once
#include "platform/core/platform.h"

// Timer ids (each window dispatches its own timers).
// The view's timers its link, monitor, transfer and panel parts arm.
constexpr UINT LAD_TIMER_STATUS_POLL = 6;      // status poll of a linked or monitored relay
constexpr UINT LAD_TIMER_PANEL_BLINK = 10;     // LCD cursor and clock blink of the panel
constexpr UINT LAD_TIMER_PROGRAM_READ = 11;    // one tick runs the whole program read
constexpr UINT LAD_TIMER_PROGRAM_WRITE = 12;   // one tick runs the whole program write
constexpr UINT LAD_TIMER_RUN_AFTER_READ = 13;  // starts the relay once a read is over
constexpr UINT LAD_TIMER_POLL_START = 15;      // brings the polls to their pace
constexpr UINT LAD_TIMER_VALUE_SHOW = 100;     // shows the legacy value reads while monitoring
constexpr UINT LAD_TIMER_VALUE_SHOW_2 = 101;   // the second of the two

// Command and control ids used in code.

// Frame length-table indices.
// LadderCommandIndex: the ladder editor's own numbering of its exchanges, the
// index into its request and reply length tables. "Legacy" marks the frames
// of relays with firmware 2.5 and older.
enum LadderCommandIndex : int {
    LCI_READ_ID = 0,              // "IR": read the station number
    LCI_WRITE_ID = 1,             // "IW" + two digits
    LCI_READ_STATUS = 3,          // "MR": relay status
    LCI_CLEAR = 4,                // "CL"; "EW", the end of a program write
    LCI_STOP = 5,                 // "ST"
    LCI_RUN = 6,                  // "RU"
    LCI_PASSWORD = 7,             // "PA" + four hex digits
    LCI_LEGACY_TIMER_VALUE = 38,  // "BRT" + two hex digits
    LCI_LEGACY_COUNTER_VALUE = 40,   // "BRC" + two hex digits
    LCI_LEGACY_COUNTER_8_VALUE = 41, // "BRC", a counter in mode 8
    LCI_READ_CLOCK = 42,          // "BRR01"
    LCI_READ_ANALOG_INPUTS = 43,  // "BRG01"
    LCI_WRITE_CLOCK = 44,         // "BWR010" + weekday + twelve digits
    LCI_READ_P_BITS = 46,         // "CRPFF"
    LCI_READ_HTCGR_BITS = 47,     // "CRHFF", "CRTFF", "CRCFF", "CRGFF", "CRRFF"
    LCI_READ_QL_BITS = 48,        // "CRQFF", "CRLFF"
    LCI_READ_IXY_BITS = 49,       // "CRIFF", "CRXFF", "CRYFF"
    LCI_FORCE_COIL = 50,          // "CW" + coil + state
    LCI_PANEL_T_WRITE = 51,       // "PW" + T parameters (front panel)
    LCI_PANEL_C_WRITE = 53,       // "PW" + C parameters
    LCI_PANEL_C_WRITE_LONG = 55,  // "PW" + C parameters, long form
    LCI_PANEL_R4_WRITE = 56,      // "PW" + R parameters, mode 4
    LCI_PANEL_R_WRITE = 57,       // "PW" + R parameters
    LCI_PANEL_G_WRITE = 58,       // "PW" + G parameters
    LCI_READ_SETTINGS = 59,       // "SR"
    LCI_WRITE_SETTINGS = 60,      // "SW" + six hex digits
    LCI_READ_ANALOG = 61,         // "AR" + channel
    LCI_WRITE_ANALOG = 62,        // "AW" + settings
    LCI_LEGACY_READ_PWM = 63,     // "BRP01"
    LCI_READ_GLYPH = 64,          // "UR": a user glyph
    LCI_WRITE_GLYPH = 65,         // "UW" + data
    LCI_READ_EXTRA = 68,          // "XR"
    LCI_WRITE_EXTRA = 69,         // "XW" + two hex digits
    LCI_READ_ERROR = 70,          // "ER": the relay's error code
    LCI_READ_Z_BITS = 71,         // "CRZFF"
    LCI_WRITE_ROWS = 72,          // "LW" + row data
    LCI_WRITE_T = 73,             // "FWT": timer parameters
    LCI_WRITE_C = 74,             // "FWC": counter parameters
    LCI_WRITE_C_LONG = 75,        // "FWC", long form
    LCI_WRITE_G = 76,             // "FWG": comparator parameters
    LCI_WRITE_R = 77,             // "FWR": clock-switch parameters
    LCI_LEGACY_WRITE_R_SHORT = 78, // "FWR", short form
    LCI_WRITE_H = 79,             // "FWH": text-screen parameters
    LCI_WRITE_P = 80,             // "FWP": P parameters
    LCI_WRITE_L = 81,             // "FWL": data-link parameters
    LCI_READ_ROWS = 82,           // "LR": program rows
    LCI_READ_T = 83,              // "FRT": timer parameters
    LCI_READ_C = 84,              // "FRC": counter parameters
    LCI_READ_C_LONG = 85,         // "FRC" long reply, chosen by the exchange routine
    LCI_READ_G = 86,              // "FRG": comparator parameters
    LCI_READ_R = 87,              // "FRR": clock-switch parameters
    LCI_READ_H = 89,              // "FRH": text-screen parameters
    LCI_READ_P = 90,              // "FRP": P parameters
    LCI_READ_L = 91,              // "FRL": data-link parameters
    LCI_WRITE_SWM = 92,           // "SWM"
    LCI_READ_SRM = 93,            // "SRM"
    LCI_WRITE_SWN = 94,           // "SWN": daylight-saving settings
    LCI_READ_SRN = 95,            // "SRN"
    LCI_READ_P_SHORT = 96,        // "FRP" short reply, chosen by the exchange routine
    LCI_READ_S = 97,              // "FRS": shift-register parameters
    LCI_READ_ASMD = 98,           // "GRAS", "GRMD"
    LCI_READ_PI = 99,             // "GRPI"
    LCI_READ_MX = 100,            // "GRMX"
    LCI_READ_AR = 101,            // "GRAR"
    LCI_LEGACY_READ_ROWS = 102,   // "LR"
    LCI_LEGACY_READ_T = 103,      // "FRT"
    LCI_LEGACY_READ_C = 104,      // "FRC"
    LCI_LEGACY_READ_G = 105,      // "FRG"
    LCI_LEGACY_READ_R = 106,      // "FRR"
    LCI_LEGACY_READ_H = 107,      // "FRH"
    LCI_LEGACY_READ_ANALOG = 108, // "AR" + channel
    LCI_LEGACY_READ_P = 109,      // "FRP01"
    LCI_LEGACY_READ_L = 110,      // "FRL"
    LCI_LEGACY_WRITE_ROWS = 111,  // "LW" + row data
    LCI_LEGACY_WRITE_T = 112,     // "FWT"; "FWR" in modes other than 3
    LCI_LEGACY_WRITE_C = 113,     // "FWC"
    LCI_LEGACY_WRITE_P = 114,     // "FWP"
    LCI_LEGACY_WRITE_G = 115,     // "FWG"
    LCI_LEGACY_WRITE_H = 116,     // "FWH"
    LCI_WRITE_P_SHORT = 117,      // "FWP", short form
    LCI_WRITE_S = 118,            // "FWS": shift-register parameters
    LCI_WRITE_ASMD = 119,         // "GWAS", "GWMD"
    LCI_WRITE_PI = 120,           // "GWPI"
    LCI_WRITE_MX = 121,           // "GWMX"
    LCI_WRITE_AR = 122,           // "GWAR"
    LCI_READ_S_BITS = 123,        // "CRSFF"
    LCI_LEGACY_READ_BITS = 124,   // "CRMFF", "CRHFF", "CRTFF", "CRCFF", "CRGFF", "CRRFF"
    LCI_LEGACY_READ_P_BITS = 125, // "CRPFF"
    LCI_READ_MN_BITS = 126,       // "CRMFF", "CRNFF"
    LCI_LEGACY_WRITE_GLYPH = 127, // "UW" + data
    LCI_READ_DR_REGISTERS = 128,  // "PRDR" + two digits + "10"
    LCI_WRITE_DR = 129,           // "GWDR"
    LCI_READ_ANALOG_OUT = 130,    // "PRAQ" + two digits + "04"
    LCI_WRITE_ANALOG_OUT = 131,   // "PWAQ"
    LCI_READ_VALUE = 133,         // "HR" + kind + two hex digits + "01"
    LCI_READ_TIMER_VALUE = 134,   // "BRT" + two hex digits
    LCI_READ_COUNTER_VALUE = 135, // "BRC" + two hex digits
    LCI_READ_COUNTER_LONG = 136,  // "BRC" long reply, chosen by the exchange routine
    LCI_READ_PWM_LONG = 137,      // "BRP" long reply, chosen by the exchange routine
    LCI_READ_PWM = 138,           // "BRP" + two hex digits
    LCI_READ_VALUES_4 = 139,      // "HRAQ0104", "HRAT0104", "HRDR" + two digits + "04"
    LCI_WRITE_DR_VALUES = 140,    // "HWDR" + two digits + "04" + data
    LCI_WRITE_MU = 141,           // "GWMU"
    LCI_READ_MU = 142,            // "GRMU"
    LCI_WRITE_SETTINGS_EX = 143,  // "SW" + parameter character + values
    LCI_READ_LANGUAGE = 144,      // "SRU": LCD language and alphabet
    LCI_READ_VERSION = 145,       // "SRV": firmware version
    LCI_WRITE_ROWS_LONG = 146,    // "lW" + row data
    LCI_READ_ROWS_LONG = 147,     // "lR"
};

// Model-code bits.
// Both editors and the simulation panels they share test the same bits of
// the relay's model code: ModelCodeBit of shell/modelcode.h.

// Record byte offsets.

// The numbers the front panel's screens and keys share: the block types they
// tell apart, the LCD glyphs they draw and test, and the small conversions
// between characters and glyphs. One table for every file of the panel, so
// that the files can be compiled together.
#pragma once
#include "fbd/panel/frontpanel.h"
#include "fbd/model/blocktypes.h"
#include "platform/core/hexdigit.h"

// Block types (CItemBase::m_nType), under the panel's shorter names.
enum : int {
    TYPE_INPUT = BT_INPUT, TYPE_AI = BT_AINPUT, TYPE_X = BT_X, TYPE_MARKER = BT_MARKER, TYPE_N = BT_N,
    TYPE_HMI = BT_HMI, TYPE_PWM = BT_PWM, TYPE_SHIFT = BT_SHIFT, TYPE_LINK = BT_LINK, TYPE_TIMER = BT_TIMER,
    TYPE_COUNTER = BT_COUNTER, TYPE_RTC = BT_RTC, TYPE_COMPARE = BT_COMPARE, TYPE_Z = BT_Z, TYPE_V = BT_V,
    TYPE_SPLIT = BT_SPLIT, TYPE_AT = BT_AT, TYPE_AQ = BT_AQ, TYPE_DR = BT_DR, TYPE_AS = BT_AS, TYPE_MD = BT_MD,
    TYPE_PID = BT_PID, TYPE_MX = BT_MX, TYPE_AR = BT_AR, TYPE_MU = BT_MU,
};

// The kinds of source a parameter field names beside the block types: a
// block's output ("B012") and a block's second output ("b012").
enum : int { SOURCE_BLOCK = 55, SOURCE_BLOCK_SECOND = 56 };

// LCD glyphs.
enum : int {
    GLYPH_OFF_TIME_R = 266, GLYPH_ON_TIME_R = 267, GLYPH_OFF_TIME_L = 268, GLYPH_ON_TIME_L = 269,
    GLYPH_DASH = 292, GLYPH_POINT = 293, GLYPH_SLASH = 294, GLYPH_ZERO = 295, GLYPH_PAGE1 = 296,
    GLYPH_PAGE2 = 297, GLYPH_NINE = 304, GLYPH_COLON = 305, GLYPH_EQUALS = 308, GLYPH_MENU_MARK = 309,
    GLYPH_RANGE = 480, GLYPH_UPPER = 496, GLYPH_LOWER = 497, GLYPH_TO_RELAY = 507, GLYPH_FROM_RELAY = 509,
    GLYPH_MINUS = 931, GLYPH_B = 'B' + 247, GLYPH_D = 'D' + 247,
};

// Keypad program editor: the cell of a block screen that holds a function
// block's mode field and a gate's type field.
enum : int { KEYPAD_TYPE_CELL = 9 };

// Keypad program editor: the cells of an output screen that hold the output's
// letter and its low digit, and the first cell the parameter screen of an
// output-function item (text display, data link; PWM; shift) opens on.
enum : int {
    KEYPAD_OUTPUT_LETTER_CELL = 38, KEYPAD_OUTPUT_LOW_DIGIT_CELL = 40,
    OUTPUT_PARAM_MODE_CELL = 22, OUTPUT_PARAM_PWM_CELL = 39, OUTPUT_PARAM_SHIFT_CELL = 38,
};

// The glyph of a character of the panel's own texts.
constexpr int Ch(char c) { return c + 247; }

// The glyph of a character through the panel's character map.
inline int G(char c) { return CFrontPanel::CharToGlyph(c); }

// Whether a glyph is one of the digits 0 to 9.
inline bool IsDigitGlyph(int g) { return g >= GLYPH_ZERO && g <= GLYPH_NINE; }


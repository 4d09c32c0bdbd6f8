// Block type codes of the diagram editor and what every part of the editor
// shares about them: name prefixes, the factories' pin counts, and the
// bitmap ids of the blocks that the base drawing paints.
#pragma once
#include "platform/core/platform.h"

enum BlockType {
    BT_INPUT = 2,
    BT_AINPUT = 3,
    BT_HSINPUT = 4,
    BT_OUTPUT = 5,
    BT_X = 6,
    BT_Y = 7,
    BT_MARKER = 8,
    BT_N = 9,
    BT_HMI = 10,
    BT_PWM = 11,
    BT_SHIFT = 12,
    BT_LINK = 13,
    BT_HIGH = 14,
    BT_LOW = 15,
    BT_PULSE = 16,
    BT_RS = 17,
    BT_DIF = 18,
    BT_DDIF = 19,
    BT_TIMER = 20,
    BT_COUNTER = 21,
    BT_RTC = 22,
    BT_COMPARE = 23,
    BT_AND = 24,
    BT_ANDEDGE = 25,
    BT_NAND = 26,
    BT_NANDEDGE = 27,
    BT_OR = 28,
    BT_NOR = 29,
    BT_XOR = 30,
    BT_NOT = 31,
    BT_Z = 32,
    BT_V = 33,
    BT_SPLIT = 36,
    BT_AT = 37,
    BT_AQ = 38,
    BT_DR = 39,
    BT_AS = 50,
    BT_MD = 51,
    BT_PID = 52,
    BT_MX = 53,
    BT_AR = 54,
    BT_MU = 57,
    BT_BL = 58,
};

// The types after the data link: gates, timers, counters and the other
// function blocks; the data link and the types before it are inputs, outputs
// and output functions.
constexpr bool IsFunctionOrGateType(int type) { return type > BT_LINK; }

// TRUE for every code that names a block kind (2 to 33, 36 to 39, 50 to 54, 57, 58).
BOOL IsBlockType(int type);

// Name prefix of a block type: "I", "Ai", "HS-I", "Q", ... and "B" for the others.
CString GetItemPrefix(int type);

// TRUE for the types named after an operand of the operand table.
BOOL IsOperandBlockType(int type);

// Pin count that the factories give a new block of the type (0 for unknown codes).
int DefaultPinCount(int type);

// Bitmap ids that the base drawing uses: normal picture, picture with the
// output on while simulating, picture with the output on while monitoring.
// FALSE when the type draws itself or has no picture.
struct BlockPictures {
    UINT normal = 0;
    UINT sim = 0;
    UINT monitor = 0;
};
BOOL GetBlockPictures(int type, BlockPictures& out);

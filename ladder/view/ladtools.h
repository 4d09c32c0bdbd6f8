// The ladder editor's editing tools: their codes (the armed tool of the
// editing interaction, laddereditinteraction.h), the commands
// that arm them, where they act and the pointers they show; the commands of
// the edit menu and the grid's context menu.
#pragma once
#include "platform/core/platform.h"

// Tool codes (also the element kinds the element editors take).
enum LadderToolCode : int {
    LT_NONE = 0,
    LT_KEYBOARD_DONE = -1,
    LT_I = 1, LT_X = 2, LT_Z = 3, LT_Q = 4, LT_Y = 5, LT_M = 6, LT_T = 7, LT_C = 8, LT_R = 9, LT_G = 10,
    LT_D = 11, LT_H = 12, LT_P = 13, LT_L = 14,
    LT_HLINK = 15, LT_VLINK = 16, LT_ERASE = 17, LT_INSERT_ROW = 18, LT_COMMENT_ROW = 19,
    LT_AS = 20, LT_MD = 21, LT_PI = 22, LT_MX = 23, LT_AR = 24, LT_N = 26, LT_DR = 31, LT_SHIFT = 32,
    LT_INSERT_BELOW = 33, LT_MU = 34,
};

// Commands of the tools.
constexpr UINT ID_LAD_TOOL_Q = 32776;
constexpr UINT ID_LAD_TOOL_Y = 32778;
constexpr UINT ID_LAD_TOOL_M = 32780;
constexpr UINT ID_LAD_TOOL_T = 32782;
constexpr UINT ID_LAD_TOOL_C = 32784;
constexpr UINT ID_LAD_TOOL_R = 32786;
constexpr UINT ID_LAD_TOOL_G = 32788;
constexpr UINT ID_LAD_TOOL_I = 32789;
constexpr UINT ID_LAD_TOOL_D = 32790;
constexpr UINT ID_LAD_TOOL_X = 32791;
constexpr UINT ID_LAD_TOOL_H = 32792;
constexpr UINT ID_LAD_TOOL_Z = 32793;
constexpr UINT ID_LAD_TOOL_P = 32794;
constexpr UINT ID_LAD_TOOL_L = 32795;
constexpr UINT ID_LAD_TOOL_HLINK = 32796;
constexpr UINT ID_LAD_TOOL_VLINK = 32797;
constexpr UINT ID_LAD_DELETE_BLOCK_ROWS = 32798;
constexpr UINT ID_LAD_TOOL_INSERT_ROW = 32799;
constexpr UINT ID_LAD_TOOL_COMMENT_ROW = 32800;
constexpr UINT ID_LAD_TOOL_SHIFT = 32862;
constexpr UINT ID_LAD_TOOL_AS = 32864;
constexpr UINT ID_LAD_TOOL_MD = 32865;
constexpr UINT ID_LAD_TOOL_PI = 32866;
constexpr UINT ID_LAD_TOOL_MX = 32867;
constexpr UINT ID_LAD_TOOL_AR = 32868;
constexpr UINT ID_LAD_TOOL_N = 32869;
constexpr UINT ID_LAD_TOOL_DR = 32880;
constexpr UINT ID_LAD_TOOL_MU = 32882;

// Edit commands.
constexpr UINT ID_LAD_BLOCK_PASTE = 32819;
constexpr UINT ID_LAD_BLOCK_COPY = 32820;
constexpr UINT ID_LAD_BLOCK_END = 32821;
constexpr UINT ID_LAD_BLOCK_START = 32822;
constexpr UINT ID_LAD_BLOCK_CUT = 32823;
constexpr UINT ID_LAD_CHANGE_MODEL = 32812;
constexpr UINT ID_LAD_CLEAR_ROW_COMMENTS = 32813;
constexpr UINT ID_LAD_FOUR_ELEMENT_ROWS = 32877;
constexpr UINT ID_LAD_SIX_ELEMENT_ROWS = 32878;
constexpr UINT ID_LAD_HEX_DISPLAY = 32886;

// The grid's context menu.
constexpr UINT IDR_LAD_CONTEXT_MENU = 216;
// The row comment dialog.
constexpr UINT IDD_LAD_ROW_COMMENT = 169;

// Messages of the edits.
constexpr UINT IDS_LAD_DELETE_ROW = 61516;        // format: the displayed row counted from 1
constexpr UINT IDS_LAD_DELETE_ROW_CAPTION = 61517;
constexpr UINT IDS_LAD_PASTE_CAPTION = 61519;
constexpr UINT IDS_LAD_PASTE_NO_ROOM = 61545;     // every "300" shows as "200"
constexpr UINT IDS_LAD_NO_SIX_ELEMENTS = 61772;
constexpr UINT IDS_LAD_NO_FOUR_ELEMENTS = 61773;
constexpr UINT IDS_LAD_COMMENT_ROWS_FULL = 61790; // comment row refused at 800 displayed rows

// Pointers.
constexpr UINT IDC_LAD_SELECT = 163;
constexpr UINT IDC_LAD_NO_ELEMENT = 182;
constexpr UINT IDC_LAD_COIL_COLUMN = 198;
constexpr UINT IDC_LAD_NO_BLOCK = 199;

// One tool: its command, code, own pointer and refusal pointer (0: none of
// its own, the coil-column rules apply).
struct LadderToolInfo {
    UINT Command;
    int Code;
    UINT Pointer;
    UINT Refusal;
};
extern const LadderToolInfo kLadderTools[];
extern const int kLadderToolCount;
const LadderToolInfo* FindLadderTool(int code);

// Where tools act.
bool IsContactTool(int code);   // contact-type tools: 1 .. 11, 15, 26
bool IsCoilSideTool(int code);  // tools that go into the coil column
bool IsBlockTool(int code);     // function-block tools (never on a contact)
// The letter a contact tool writes (0 for other codes).
char ContactToolLetter(int code);

// PanelState: everything the emulated front panel of one diagram keeps. The
// view holds it (through CFrontPanel); each open diagram has its own. The
// relay settings kept with the program live in the view's program-file
// settings; the live image of inputs and outputs is written by the simulation
// and by the monitoring poll and read by the panel.
#pragma once
#include "platform/core/platform.h"
#include "platform/gui/gdi.h"
#include "fbd/model/itembase.h"
#include "fbd/model/pin.h"
#include "fbd/panel/panelpages.h"
#include "shell/panel/lcdglyphs.h"

#include <deque>
#include <vector>

// Picture and cursor ids of the panel in the resource library.
enum : UINT {
    IDB_PANEL_UNDERLINE = IDB_LCD_UNDERLINE,
    IDB_KEY_PANEL = 653,
    IDB_ANALOG_PRESSED_STEP = 656,
    IDB_ANALOG_PRESSED_PLUS = 658,
    IDB_ANALOG_PRESSED_MINUS = 660,
    IDB_INPUT_LAMP_OFF = 677,
    IDB_INPUT_LAMP_ON = 678,
    IDB_OUTPUT_LAMP_OFF = 679,
    IDB_OUTPUT_LAMP_ON = 680,
    IDB_KEYPANEL_LAMP_OFF = 681,
    IDB_KEYPANEL_LAMP_ON = 682,
    IDB_EXP_INPUTS_1 = 683, // 684, 685 for two and three units
    IDB_EXP_OUTPUT_1 = 686, // 687, 688: the second and third unit
    IDC_PANEL_HAND = 567,
    IDC_PANEL_HOLD = 760,
};

// The keys of the panel (PanelKey values).
enum PanelKey : int {
    PANEL_KEY_NONE = -1,
    PANEL_KEY_TOP_LEFT = 0,
    PANEL_KEY_TOP_RIGHT = 1,
    PANEL_KEY_BOTTOM_LEFT = 2,
    PANEL_KEY_BOTTOM_RIGHT = 3,
    PANEL_KEY_UP = 4,
    PANEL_KEY_DOWN = 5,
    PANEL_KEY_LEFT = 6,
    PANEL_KEY_RIGHT = 7,
    PANEL_KEYS = 8,
};

struct PanelState {
    enum {
        LCD_BUFFER = 4000,   // 250 rows of 16 cells
        LCD_VISIBLE = 64,    // 4 rows of 16
        FONT_GLYPHS = LCD_FONT_GLYPHS, // two-cell glyphs of the font glyph table
        USER_GLYPHS = LCD_USER_GLYPHS,
        GLYPH_BYTES = LCD_GLYPH_BYTES,
        PANEL_BITMAPS = 13,
    };

    // --- LCD text buffer and screen state
    int LcdCells[LCD_BUFFER];
    int LcdMode = LCD_STATUS;
    int StatusPage = STATUS_HOME;
    int MenuPage = MENU_LIST;
    int MenuScrollRow = 0;
    int LanguageTopRow = 0;
    int DataRegisterTopRow = 0;
    int CursorCell = 0;
    int CursorSavedGlyph = LCD_GLYPH_BLANK;
    int BlinkOn = 0;
    int EditState = EDIT_NONE;
    int EditDigits[64] = {};
    int CursorFieldValue = 0;
    int HoldFlag = 0;
    int RunMode = 0;
    int SetupPage = SETUP_STATION;
    // The clock page shows the clock (BuildRtcScreen), not the summer-time
    // screen (BuildSummerTimeScreen); false until the clock is first shown.
    bool ClockTimeShown = false;
    // The page (1 or 2) a two-page parameter screen shows, its digit in the
    // last cell; 0 for a one-page screen.
    int ParameterPage = 0;
    int AnalogPairPage[3] = {};
    int AnalogMaView = 0;
    int FahrenheitView = 0;
    int ParamFromKeypad = 1;
    std::deque<int> ParamBlockList;
    int ParamBlockIndex = 0;
    int LockNoticePending = 0;
    int LockNoticeTicks = 0;
    int PasswordPrompt = 0;
    int MenuPasswordPrompt = 0;
    int RtcShortcut = 0;
    int InitialChoice = 0;
    int LcdLanguage = 1;
    int LcdCharSet = 0;
    int LcdCharMap[256] = {};

    // --- relay settings the panel's own Parts read (kept with the program by
    // the settings screens)
    int ExpansionCount = 0; // attached expansion units, 0 to 3
    int ZKeysOn = 0;        // the arrow keys act as Z01 to Z04 on the home page
    int AqOutputMode[4] = {};
    int ProgramPassword = 0; // 16 bits, 0 none
    int PasswordDigits[4] = {};
    int RemoteIoMode = 1;   // 1 N, 2 M, 3 S
    int Backlight = 1;
    int MKeep = 0;
    int CKeep = 1;
    int IoAlarm = 0;
    int ExpansionFlags = 0;
    int Rs485Setting[2] = {};
    int DrSigned = 0;
    int CoilRec = 0;
    int SummerTimeMode = 0; // 0 NO, 1 EUROPE, 2 USA, 3 OTHER
    // Modes 1 to 3: summer month, summer week, change hour, winter month, winter week.
    int SummerTimeRules[3][5] = {{3, 0, 1, 10, 0}, {3, 2, 2, 11, 1}, {1, 1, 1, 1, 1}};
    int AnalogGain[8] = {100, 100, 100, 100, 100, 100, 100, 100};
    int AnalogOffset[8] = {};
    int AnalogOffsetPositive[8] = {1, 1, 1, 1, 1, 1, 1, 1};

    // --- live image of the relay's inputs and outputs
    int InputStates[12] = {};
    int ExpInputStates[12] = {};
    int OutputStates[8] = {};
    int ExpOutputStates[12] = {};
    int MarkerMStates[63] = {};
    int MarkerNStates[63] = {};
    int ZStates[4] = {};
    float AnalogInValues[8] = {};
    float AtTemperatures[4] = {};
    int AtValues[4] = {};
    int AqValues[4] = {};
    int AnalogInCounts[4] = {};

    // --- HMI screens
    int ActiveHmiScreen = 1;
    int HmiCount = 0;
    int HmiBrowse = 0;
    int HmiFieldSelect = 0;
    int HmiValueEdit = 0;
    int HmiFieldStart[64] = {};
    int HmiMarkerState = 0;
    int HmiUserStepped = 0;

    // --- clock values being edited
    int ClockEditYear = 0, ClockEditMonth = 0, ClockEditDay = 0, ClockEditWeekday = 0;
    int ClockEditHour = 0, ClockEditMinute = 0;
    int ClockEditOffWeekday = 0, ClockEditOffHour = 0, ClockEditOffMinute = 0;
    int ClockEditOffYear = 0, ClockEditOffMonth = 0, ClockEditOffDay = 0;

    // --- keypad program editor and block screens (blocks not owned but the backup)
    CItemBase* PanelBlock = nullptr;
    CItemBase* PanelBlockBackup = nullptr;
    CBlockList KeypadPath;
    CPinList KeypadPins;
    CString KeypadSourceText;
    int KeypadOutputKind = 0;
    int KeypadSourceKind = 8;
    int KeypadNumber = 1;
    int KeypadSourceGroup = 0;
    std::deque<CString> BlockChoiceList;
    std::deque<CString> SecondOutputTimers;
    std::deque<CString> BlockNumberList;
    int BlockNumberIndex = -1;
    int KeypadChanged = 0;

    // --- keys, lamps and the panel picture (LayoutPanel)
    int PanelWidth = 1020, PanelHeight = 612;
    std::vector<CRect> LcdCellRects;
    CRgn KeyRegions[PANEL_KEYS];
    int KeyImagePos[PANEL_KEYS][2] = {};
    std::vector<CRect> InputLampRects, ExpInputLampRects, OutputLampRects, ExpOutputLampRects;
    CRect AnalogDigitRects[4][4];
    CRect AnalogButtonRects[4][3];
    int AnalogDigitGlyphs[4][4] = {};
    int AnalogStepDigit[4] = {};
    int PressedKey = PANEL_KEY_NONE;
    int KeyAtPress = PANEL_KEY_NONE; // the key the left button went down on
    int KeyPressedShown = 0;
    int PressedAnalogButton = -1;
    BYTE KeyboardZHeld = 0;
    CBitmap PanelBitmaps[PANEL_BITMAPS];
    bool PanelBitmapsLoaded = false; // they are loaded when the panel is first drawn

    // --- the 16 x 16 glyphs: the font glyph table (filled from the LCD font
    // file when the view is made) and whether that file was open.
    BYTE FontGlyphTable[FONT_GLYPHS][GLYPH_BYTES] = {};
    BOOL FontFileOpen = FALSE;

    PanelState();
    ~PanelState();
    PanelState(const PanelState&) = delete;
    PanelState& operator=(const PanelState&) = delete;
};

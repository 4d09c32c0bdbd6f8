// CLadderPanel: the relay's front panel as the ladder view shows it in
// panel mode. It holds the emulated relay's LCD and screen state, lays the
// panel out for the model and mode, paints the relay picture with its lamps,
// analog rows, pressed key and LCD, turns mouse presses and the numeric
// keypad into key presses, lamp toggles and analog steps, and builds the
// status display, the clock screen and the program's text screens.
//
// The view owns one and answers its three services (window, relay link,
// document; ladderpanelservices.h); the program, the operand states, the
// live values and the relay clock are the view's, handed over at
// construction.
#pragma once
#include "shell/panel/lcdglyphs.h"
#include "ladder/model/ladderlive.h"
#include "ladder/sim/laddersim.h"
#include "ladder/panel/ladderpanelservices.h"
#include "ladder/panel/ladderpanelpages.h"
#include "ladder/panel/clockentry.h"
#include "ladder/panel/elementscreenstate.h"
#include "ladder/panel/lcddisplay.h"
#include "ladder/panel/lcdfont.h"
#include "ladder/panel/ladderpanelgeometry.h"
#include "ladder/panel/panelkeystate.h"
#include "ladder/panel/ladderpanelmenus.h"
#include "ladder/panel/setpagevalues.h"
#include "ladder/panel/textscreenstate.h"

#include <vector>
#include "ladder/model/ladconstants.h"

class CDC;
class CFile;
struct HmiRowWriter;
struct HmiField;
struct ElementPicture;
struct ElementParamList;
struct ParamValueStep;

// The view timers the panel arms.
enum LadderPanelTimer : unsigned {
    LPT_POLL = LAD_TIMER_STATUS_POLL,        // status poll of a monitored relay
    LPT_TEXT_EDIT = 7,   // text-screen edit entry
    LPT_NOTICE = 8,      // the one-second notice
    LPT_BLINK = LAD_TIMER_PANEL_BLINK,      // LCD cursor and clock blink
    LPT_POLL_START = LAD_TIMER_POLL_START, // start of the value polls
    LPT_LINE_NUMBER = 16, // end of the program display's line-number line
    LPT_PROGRAM_NOTICE = 17, // end of a notice over the program display
    LPT_LINE_OVERLAY = 18,   // end of the line number shown after a four-row jump
};

// Picture and cursor ids of the ladder editor's panel in its resource library.
enum : UINT {
    IDB_LAD_DISPLAY_UNIT = 902,
    IDB_LAD_UNIT_LAMP_OFF = 913,
    IDB_LAD_UNIT_LAMP_ON = 914,
    IDB_LAD_INPUT_LAMP_OFF = 909,
    IDB_LAD_INPUT_LAMP_ON = 910,
    IDB_LAD_OUTPUT_LAMP_OFF = 911,
    IDB_LAD_OUTPUT_LAMP_ON = 912,
    IDB_LAD_EXP_INPUTS_1 = 915,  // 916, 917: two and three units
    IDB_LAD_EXP_OUTPUT_1 = 918,  // 919, 920: the second and third unit
    IDC_LAD_PANEL_HAND = 221,
    IDC_LAD_PANEL_HOLD = 222,
};

// Glyphs of the menus: the selection mark '>', the marks of a chosen entry
// and a set password, of no password, of a setting that is on (and the lock).
enum : int {
    IDS_LAD_PANEL_NO_LINK = 61572,       // the link to the relay is not open
    IDS_LAD_PANEL_WRITE_RUNNING = 61589, // no write while the relay runs
    LCD_GLYPH_SELECT = 309,
    LCD_MARK_CHOSEN = 482,
    LCD_MARK_NONE = 367,
    LCD_MARK_CHOSEN_SET = 498,
};

class CLadderPanel {
public:
    enum {
        LCD_CELLS = CLadderLcdDisplay::LCD_CELLS,
        LCD_VISIBLE = CLadderLcdDisplay::LCD_VISIBLE,
        TEXT_SCREENS = CLadderTextScreenState::TEXT_SCREENS,
    };

    // The screens' state, part by part: the LCD's buffer and cursor, the
    // menus' position, the clock entry, the text screens, the element
    // screen, the keys held, the font, the layout.
    const CLadderLcdDisplay& Display() const { return m_display; }
    CLadderLcdDisplay& Display() { return m_display; }
    const CLadderPanelMenus& Menus() const { return m_menus; }
    CLadderPanelMenus& Menus() { return m_menus; }
    const CLadderClockEntry& ClockEntry() const { return m_clockEntry; }
    CLadderClockEntry& ClockEntry() { return m_clockEntry; }
    const CLadderTextScreenState& TextScreens() const { return m_textScreens; }
    CLadderTextScreenState& TextScreens() { return m_textScreens; }
    const CLadderElementScreenState& ElementScreen() const { return m_element; }
    CLadderElementScreenState& ElementScreen() { return m_element; }
    const CLadderPanelKeys& Keys() const { return m_keys; }
    CLadderPanelKeys& Keys() { return m_keys; }
    const CLadderLcdFont& Font() const { return m_font; }
    const CLadderPanelGeometry& Geometry() const { return m_geometry; }

    CLadderPanel(CLadderProgram& program, LadderOperandStates& states, LadderLiveValues& live, LadderClock& clock,
                 CLadderPanelWindow& window, CLadderPanelLink& relay, CLadderPanelDocument& doc);

    // ---- Panel mode ----
    // The initial screen state (construction, a new program).
    void ResetPanelState();
    // Panel mode begins: layout, status display, blink timer.
    void EnterPanelMode();
    // Panel mode ends: the text-screen state and the status page return to rest.
    void LeavePanelMode();
    // A tick of one of the panel's timers; FALSE when the id is not one.
    bool OnTimer(unsigned id);

    // ---- Glyphs and the character map ----
    void BuildLcdCharMap();
    int DeviceCharToGlyph(int c) const { return m_font.DeviceGlyph(c); }
    static int CharToGlyph(signed char c);
    // The glyph of any printable ASCII character (32 to 122; '=' and '#'
    // too), the blank for anything else.
    static int AsciiGlyph(char c);
    static char GlyphToChar(int g);
    static char NibbleToHex(unsigned char v);
    // The LCD program image's links and elements in their on or off forms.
    void MarkLcdLadderStates();
    void LoadFontGlyphs(CFile* fontFile, BOOL quibelEdition);
    // Writes ASCII text into LcdCells from `cell` through CharToGlyph.
    void PutLcdText(int cell, const char* text);

    // ---- Geometry, drawing, input ----
    void LayoutPanel(int a, int b, int c);
    void DrawPanelView(CDC* pDC);
    void OnPanelLButtonDown(UINT nFlags, CPoint point);
    void OnPanelLButtonUp(UINT nFlags, CPoint point);
    void OnPanelMouseMove(UINT nFlags, CPoint point);
    void OnPanelRButtonDown();
    // Numeric keypad keys 1 to 9 but 5; FALSE for any other key.
    bool OnPanelNumpadKeyDown(UINT nChar);
    bool OnPanelNumpadKeyUp(UINT nChar);
    // Ctrl pressed or released while the Z inputs follow the arrows.
    void OnPanelCtrlDown();
    void OnPanelCtrlUp();
    void OnPanelKeyTopRight(UINT nFlags, CPoint point);
    void OnPanelKeyBottomLeft();
    // An element edit open on the program display ends as ESC (the back
    // key) ends it; anything else on the LCD stays as it is.
    void EndProgramElementEdit();
    // The emulated relay started or stopped: a menu screen returns to the
    // main menu (its lines differ while the relay runs), an open element
    // screen is built again from the values of the new state.
    void FollowRunState();
    void OnPanelKeyBottomRight(UINT nFlags, CPoint point);
    void OnPanelKeyUp(UINT nFlags, CPoint point);
    void OnPanelKeyDown(UINT nFlags, CPoint point);
    void OnPanelKeyLeft(UINT nFlags, CPoint point);
    void OnPanelKeyRight(UINT nFlags, CPoint point);

    // ---- Screens ----
    void BuildStatusScreen();
    static CString FormatFixedPoint(float value, int intDigits, int fracDigits);
    void BuildRtcScreen();
    void PutLcdWeekday(int weekday, int cellA, int cellB);
    void PutLcdWeekdayLong(int weekday, int cellA, int cellB);
    // Text screens.
    void FormatElementSetValue(char letter, int n, int sub, int* out);
    void ComposeTextField(char letter, int n, int sub, int cell, int screenIndex);
    void ComposeTextScreens();
    // Every text screen composed afresh (the character map read again),
    // screens 1 to count copied out: the text screens as they print.
    void ComposeTextScreensFresh(int (*screens)[64], int count);
    void RenderHmiScreen(int n);
    void StepHmiScreen(int n, int direction);
    // Counts the text screens whose H coil is on (the view's timers).
    void CountActiveTextScreens();
    // The view timers' follow of the active text screens (each scan tick
    // and each poll of a monitored relay): counts them, keeps the shown
    // screen while the count holds, shows the highest active one when it
    // changes and leaves for the status pages when none is left.
    void FollowTextScreens();

    // ---- The relay's menus ----
    void BuildMainMenu();
    void BuildPasswordScreen();
    // The SET page of the standing relay, unless its values are being
    // entered, shows the settings anew (a new station ID); false when the
    // LCD shows anything else.
    bool RefreshSetPage();
    // The program display: the program's rows on the LCD (mode 0 opens it
    // with the line-number line for a second, 2 redraws it under a notice).
    void ShowProgramOnLcd(int mode);
    void BuildLadderLcdImage();
    // OK on a data-register row (the DATA REGISTER list, or a text screen's
    // register field on the status display): the value read from the row.
    void ConfirmLcdDataRegister();
    static int DaysInMonth(int year, int month, int day);

    // ---- Function-element screens, value fields, data registers ----
    // The pages the main menu opens: FUN.BLOCK (timer 1's picture),
    // PARAMETER (timer 1's parameter list), DATA REGISTER (the list of the
    // 240 registers, four rows from LcdRegisterTopRow).
    void ShowNewBlockScreen();
    void ShowNewBlockParamScreen();
    void BuildDataRegisterList();
    // The block picture of an element (first letter, kind letter, 1-based
    // number), offline from its record, live from the runtime values.
    void BuildFunctionBlockScreen(char first, char kind, int n);
    // Placeholder values of a new mode on the shown picture (kind A: AR).
    void ResetBlockScreenForMode(char kind, int mode);
    // The labelled parameter list of an element (PI, AR, MX in two pages).
    void BuildFunctionBlockEditScreen(char first, char kind, int n);
    // Live values of the four visible data registers (each paint of page 5).
    void RefreshBlockValuesOnLcd();
    // Turns the page of the PI (22) or AR (24) picture shown and fills it.
    void RefreshFunctionBlockScreen(int kind);
    // The element screen's live rebuild at paint (FUN.BLOCK, or an element
    // opened from the program display).
    void RefreshBlockScreenAtPaint();
    // One digit of a sign-and-five-digit field, within the field's range.
    void StepEditDigit(int* cells, int index, int up, int isSigned);
    // The cursor along its row onto a cell the keys can change.
    void SnapCursorToEditableCell();
    // A digit of an analog output value dd.dd on a text screen.
    void StepAnalogValueDigit(int up);
    // Operand editing on the element screens.
    void StepBlockNumber(int direction);
    void StepOperandDigit(int direction);
    void StepOperandLetter(int direction);
    // A value field read back as the three bytes of an encoding-1 value
    // (bits 23..16 the first byte); 0 for text that is not a value.
    unsigned ParseLcdParamValue(int cell, int width);
    // An element's record reset to the defaults of a confirmed new mode
    // (kind T, C, G, R, L, P, or A for AR; index n - 1).
    void ResetBlockParamsForMode(char kind, int mode, int index);
    // The first link word of every mode-1 data link from the station ID.
    int UpdateDataLinkBlocks();

    // ---- Value entry on a text screen ----
    void MoveTextFieldCursor(int direction);
    void CycleFieldOperandKind(int cell, int count);
    void StepTextFieldValue(int direction);
    void ConfirmTextFieldEntry();
    // The edit key's click on the status display: a text screen's fields
    // selected, the field's edit begun, its operand kind changed.
    void ClickTextScreenEditKey(UINT nFlags);
    // The weekday (0 Sunday .. 6) that cells a and b show in the LCD
    // language; 0 when they show none.
    int ReadLcdWeekday(int a, int b);

private:
    // ---- What the panel's own keys, screens and paint use ----
    // One glyph at (x, y) of dc, at any scale (printing).
    void DrawLcdGlyph(CDC* dc, int x, int y, int glyph, int index, float scale) const;
    LcdGlyphSource GlyphSource() const;
    BOOL IsLive() const { return m_Doc.PanelSimulating() || m_Relay.PanelOnline(); }
    int HitTestPanelKey(CPoint point) const;
    // Repaints what a blink tick changes: the LCD, and while the relay or the
    // simulation runs the lamps, the analog values and the display unit's lamp.
    void RedrawBlinkingParts();
    void DrawLcd(CDC* pDC);
    void DrawExpansionUnits(CDC* pDC, int xe, int ye);
    void DrawPressedKey(CDC* pDC);
    // The handler of key k (0 to 7).
    void PressPanelKey(int key, UINT nFlags, CPoint point);
    void OnPanelKeyTopLeft(UINT nFlags, CPoint point);
    // The up (true) or down key on the status display: status pages and text screens.
    void StepStatusDisplay(bool up);
    void FormatFieldValue(int kind, int sub, int currentValue, int* out, float value) const;
    void MarkTextFields();
    // The relay's menus: their screens, keys and actions.
    void BuildRunStopScreen();
    void BuildClearProgScreen();
    static int HexDigitGlyph(int v);
    void BuildLanguageList();
    void PutSetupLabels();
    void BuildSetupScreen();
    void BuildAnalogSetScreen();
    void BuildInitialScreen();
    void BuildSummerTimeScreen();
    void PutLcdYesWord();
    void PutLcdNoWord();
    // Writes a word in the menus' notation from `cell`; the cell after it.
    int PutLcdWord(int cell, const char* word);
    // The main menu's line n in the LCD language.
    const char* MenuWord(int line) const;
    void StepMenuPage(bool up);
    void StepSetupRow(bool up);
    void StepAnalogSetRow(bool up);
    void StepDataRegisterList(bool up);
    void OpenMainMenu();
    void BackToMainMenu(int line);
    void BackToStatusDisplay();
    void ShowLockNotice(int row, int cells);
    void ChooseMainMenuLine();
    void ConfirmMenuPage();
    void EscapeMenuPage();
    void StartValueEntry();
    void StepPasswordDigit(bool up, int base);
    void StepSetupValue(bool up);
    void StepAnalogSetValue(bool up);
    void StepRtcField(int up);
    void StepSummerTimeField(int up);
    void OpenSetupPage();
    void LoadSummerTimeValues();
    void ShowLcdLineNumber();
    void StartLcdWrite();
    void StartLcdRead();
    void ConfirmLcdRunStop();
    void ConfirmLcdClearProgram();
    void ConfirmLcdSetup();
    void ConfirmLcdRtc();
    void ConfirmLcdSummerTime();
    void ConfirmLcdAnalogSet();
    void ConfirmLcdPassword();
    void ConfirmLcdLanguage();
    void ConfirmLcdInitial();
    // The settings the SET page works on, and back.
    LadderPanelSettings CurrentSettings() const;
    // TRUE when a setting the program keeps changed.
    bool ApplySettings(const LadderPanelSettings& s);
    // The analog input values the panel shows and steps (the simulation's).
    float* AnalogInputValues();
    // The two up and down keys on the FUN.BLOCK and PARAMETER pages.
    void StepFunctionBlockKey(bool up);
    void ReadCursorMarkerField();
    void RefreshCursorValueField();
    void BeginLcdFieldEdit();
    static int GlyphToDigitValue(int glyph);
    // An analog output's field (cells r.5 .. r.10) into its record; false
    // when the field names nothing.
    bool StoreAnalogOutputField(int n, const int* F);
    // Timer 7: the text-screen edit mode opens on screen 1.
    void OpenTextScreenEditMode();
    // Up and down on a text screen: between its editable fields, or on the
    // value of the field being edited.
    void StepTextFieldKey(bool up);
    // Up and down on the value of a data register: the DATA REGISTER list
    // while a register is edited, a register field of a text screen.
    void StepDataRegisterValue(bool up);
    // Up and down on pages 1 to 3: the program display scrolled, the element
    // under the cursor stepped, the element screens' keys.
    void StepProgramDisplay(bool up, UINT nFlags, CPoint point);
    // The edit key on pages 1 to 3 (element edit, parameter edit, kind choice).
    void EditOnProgramPage();
    // DEL on pages 1 and 2 (element, link, row prompt, clear-block prompt).
    void DeleteOnProgramPage();
    // The vertical-link glyphs of the link cell under the cursor stepped.
    void ToggleLcdVerticalLink();
    // OK on pages 1 to 3: commits, row insertion and deletion, element
    // screens opened and cleared, parameters stored.
    void ConfirmProgramPage(UINT nFlags, CPoint point);
    // ESC on pages 1 to 3.
    void EscapeProgramPage();
    // The prompts written over the 3rd and 4th visible rows.
    void BuildDeleteRowPrompt();
    void BuildClearBlockPrompt();
    // The field under the cursor of a parameter edit stored in its record.
    void StoreLcdParameter();
    // Ticks of the program display's notice (17) and line-number (18) timers.
    bool OnProgramDisplayTimer(unsigned id);

    // ---- A text screen's rows (RenderHmiScreen) ----
    // A field row; the further rows it took (a clock switch's settings take three).
    int RenderHmiFieldRow(const HmiRowWriter& w, const BYTE* row, int r, int n, int cursorRow, int& skipFrom);
    void RenderHmiTimerField(const HmiField& f);
    void RenderHmiCounterField(const HmiField& f);
    int RenderHmiClockField(const HmiField& f, int n, int cursorRow, int& skipFrom);
    void RenderHmiComparatorField(const HmiField& f);
    void RenderHmiRegisterField(const HmiField& f);
    void RenderHmiTemperatureField(const HmiField& f);
    void RenderHmiAnalogOutputField(const HmiField& f);
    void RenderHmiTextRow(const HmiRowWriter& w, const BYTE* row, int r);
    bool RenderHmiInlineValue(const HmiRowWriter& w, BYTE L, BYTE b, BYTE d1, BYTE d2, int r, int c);
    // ---- An element's picture (BuildFunctionBlockScreen), by kind ----
    void BuildCounterPicture(ElementPicture& e);
    void BuildTimerPicture(ElementPicture& e);
    void BuildClockPicture(ElementPicture& e);
    void BuildRegisterPicture(ElementPicture& e);
    void BuildArPicture(ElementPicture& e);
    void BuildPiPicture(ElementPicture& e);
    void BuildAsMdPicture(ElementPicture& e);
    void BuildMxPicture(ElementPicture& e);
    void BuildMuPicture(ElementPicture& e);
    void BuildComparatorPicture(ElementPicture& e);
    void BuildHmiPicture(ElementPicture& e);
    void BuildDataLinkPicture(ElementPicture& e);
    void BuildPwmPicture(ElementPicture& e);
    void BuildShiftPicture(ElementPicture& e);
    // ---- An element's parameter list (BuildFunctionBlockEditScreen), by kind ----
    void BuildCounterParams(ElementParamList& e);
    void BuildTimerParams(ElementParamList& e);
    void BuildClockParams(ElementParamList& e);
    void BuildComparatorParams(ElementParamList& e);
    void BuildPiParams(ElementParamList& e);
    void BuildArParams(ElementParamList& e);
    void BuildAsMdParams(ElementParamList& e);
    void BuildMuParams(ElementParamList& e);
    void BuildMxParams(ElementParamList& e);
    // ---- A parameter of a shown element stepped (StepBlockParameterValue), by kind ----
    bool StepTwoLetterValue(ParamValueStep& e);
    void StepCounterValue(ParamValueStep& e);
    void StepComparatorValue(ParamValueStep& e);
    void StepDataLinkValue(ParamValueStep& e);
    void StepClockValue(ParamValueStep& e);
    void StepShiftValue(ParamValueStep& e);
    void StepTimerValue(ParamValueStep& e);
    // ---- The left and right keys ----
    void PressSideKey(bool right, UINT nFlags, CPoint point);
    void SideKeyStatusDisplay(bool right);
    void SideKeyProgramBrowse(bool right);
    void SideKeyElementEdit(bool right, UINT nFlags, CPoint point);
    void SideKeyBlockScreen(bool right);
    void SideKeyParameterPage(bool right);
    void SideKeyDataRegister(bool right);
    void SideKeySettingPage(bool right);
    // ---- Up and down on the fields of a shown element screen ----
    void StepBlockScreenField(bool up);
    void StepBlockParameterValue(bool up);
    void StepParamPageField(bool up);
    void StepParamPageValue(bool up);

    int MenuLanguage() const;
    void BlankCells(int count);
    int SetupValue(int cell) const;
    int AnalogSetPairIndex() const;
    void RefreshCursorGlyph();
    void RestoreCursorGlyph();
    // Programming on the LCD.
    void StepProgramRows(bool up);
    void ShowJumpLineNumber();
    void StepElementOnLcd(bool up, UINT nFlags, CPoint point);
    bool StepContactLetterOnLcd(int c, bool up);
    bool StepContactNumberOnLcd(int c, bool up);
    void StepLinkOnLcd(int c, bool up);
    bool StepCoilOnLcd(int c, bool up);
    void CommitLcdElement();
    bool RefuseCoilOnLcd(int g);
    void ShowProgramNotice(const char* word, int blankAt);
    void InsertProgramRow();
    void DeleteProgramRow();
    void ClearBlockFromLcd();
    void RebuildShownBlockScreen();
    void ToggleParameterField();
    // The value field under the cursor of a parameter edit into its next form.
    void ToggleValueFieldForm(int B, int r, int c, char first, char kind);
    void OpenBlockFromProgram(char first, char kind, int n);
    void NextBlockKindOnLcd(bool paramPage);
    void StepLanguageList(bool up, int lastCell);
    // The clock entered on a clock page into the relay clock.
    void TakeEnteredClock();
    // The clock the status and clock screens show: the relay's while the
    // link is open, else the PC's.
    LadderClock ShownClock() const;
    void PutTwoDigits(int cell, int value);
    BOOL PanelRunning() const { return m_menus.RunState() == 1; }
    int ContactState(char letter, int index) const;
    const BYTE* TextScreenBytes(int n) const;
    // Element screens: the first cell of the picture, value placements.
    int BlockScreenBase() const;
    CString ParamText(const BYTE* v, int width, int encoding) const;
    void PutCellText(int cell, const CString& text);
    void PlaceF5(int base, int r, const BYTE* v, bool blankCol10, bool point);
    void PlaceF4(int base, int r, int k, const BYTE* v);
    void PlaceF6(int base, int r, int k, const BYTE* v);
    void PlaceL5(int base, int r, int value);
    // t with a decimal point after its first `before` characters, from cell.
    void PlacePointed(int cell, const CString& t, int before);
    // A comparator input from cell: an operand, or a constant as dd.dd.
    void PutComparatorInput(int cell, BYTE kindByte, BYTE number);
    // The first page of an AR element's values (rows 0 to 3 from base).
    void PlaceArFirstPage(int base, const BYTE* rec, int n);
    void PutInputOperand(int base, int r, BYTE letter, BYTE number);
    void PutEnableOperand(int base, BYTE kind, BYTE number);
    void PutBlockLabel(int base, int row, char first, char kind, int n, bool twoLetters);
    // The clock the live clock-switch screens show.
    LadderClock ElementClock() const;
    int OperandKindAt(int cell) const;
    void StepAnalogButton(int row, int button);

    // The screens' state, in parts.
    CLadderLcdDisplay m_display;
    CLadderPanelMenus m_menus;
    CLadderClockEntry m_clockEntry;
    CLadderTextScreenState m_textScreens;
    CLadderElementScreenState m_element;
    CLadderPanelKeys m_keys;
    CLadderLcdFont m_font;
    CLadderPanelGeometry m_geometry;

    CLadderProgram& m_Program;
    LadderOperandStates& m_States;
    LadderLiveValues& m_Live;
    LadderClock& m_Clock;
    CLadderPanelWindow& m_Window;
    CLadderPanelLink& m_Relay;
    CLadderPanelDocument& m_Doc;
    float m_OfflineAnalog[8] = {};
    UINT m_ModulePicture = 0; // kept for a model code outside the table
    // A cell of the LCD's buffer, for the builders of the element screens.
    CLadderLcdDisplay::CellRef CellAt(int cell) { return m_display.At(cell); }

    // The builders of the element screens write through the panel's own cell writers.
    friend struct ElementPicture;
    friend struct ElementParamList;
    friend struct ParamValueStep;
};

// The glyphs of a function element's set value as a text-screen field
// shows it (the panel's set-value rows and the text-screen editor's preview):
// timer, counter (row `sub` of a mode-8 counter), comparator (1 Ax, 2 Ay,
// 3 compare value), data register, analog output (with its unit) and clock
// settings; cells the value does not fill up to its width are blank, other
// cells of `out` are left alone.
void FormatFieldSetValue(const CLadderProgram& program, char letter, int n, int sub, int* out);

// The ladder editor's module picture of a model code, offline or live; 0
// for a code outside the table.
UINT LadderModulePictureId(int modelCode, BOOL live);

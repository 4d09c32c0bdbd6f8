// CFrontPanel: the emulated front panel of the relay, the base through which
// the diagram view shows it in Key Pad mode. It lays the panel out for the
// model and mode, answers which key or lamp lies under a point, paints the
// relay picture, its lamps, analog displays, pressed keys and the LCD,
// converts characters and the relay's character bytes to LCD glyphs, and
// turns mouse presses into key presses, key inputs and input changes.
//
// What belongs to its owner (the document's model, the modes, the block list,
// cursors, timers, repaint, the relay link) it reaches through the three
// services of fbd/panel/panelservices.h, which the view answers; so the panel
// works and is tested without a window.
#pragma once
#include "fbd/panel/blockscreenstate.h"
#include "fbd/panel/keypadstate.h"
#include "fbd/panel/panelclock.h"
#include "fbd/panel/panellcd.h"
#include "fbd/panel/panelliveimage.h"
#include "fbd/panel/panelmenus.h"
#include "fbd/panel/panelpicture.h"
#include "fbd/panel/panelservices.h"
#include "fbd/panel/panelsettings.h"
#include "fbd/panel/paneltextscreens.h"
#include "fbd/model/operandtable.h"

class CDC;
struct LcdWordNotation;
class CFile;
class CModuleProtocol;
class CDiagramModel;
class CTimer;
class CCounter;
class CAnalogCompare;
class CDR;
class CRTC;
class CHMI;
class CPID;
class CMX;
class CAR;
class CMU;

class CFrontPanel {
public:
    enum {
        LCD_BUFFER = CPanelLcd::LCD_BUFFER,
        LCD_VISIBLE = CPanelLcd::LCD_VISIBLE,
        FONT_GLYPHS = CPanelLcd::FONT_GLYPHS,
        USER_GLYPHS = CPanelLcd::USER_GLYPHS,
        GLYPH_BYTES = CPanelLcd::GLYPH_BYTES,
        PANEL_BITMAPS = CPanelPicture::PANEL_BITMAPS,
    };

    CFrontPanel(CPanelWindow& window, CPanelLink& relay, CPanelDocument& doc);
    virtual ~CFrontPanel();
    CFrontPanel(const CFrontPanel&) = delete;
    CFrontPanel& operator=(const CFrontPanel&) = delete;

    // ---------------------------------------------------------------- parts
    // The parts the panel keeps its state in.
    CPanelLcd& Lcd() { return m_lcd; }
    const CPanelLcd& Lcd() const { return m_lcd; }
    CPanelMenus& Menus() { return m_menus; }
    const CPanelMenus& Menus() const { return m_menus; }
    CPanelBlockScreens& BlockScreens() { return m_blockScreens; }
    const CPanelBlockScreens& BlockScreens() const { return m_blockScreens; }
    CPanelClock& Clock() { return m_clock; }
    const CPanelClock& Clock() const { return m_clock; }
    CPanelTextScreens& TextScreens() { return m_textScreens; }
    const CPanelTextScreens& TextScreens() const { return m_textScreens; }
    CPanelKeypad& Keypad() { return m_keypad; }
    const CPanelKeypad& Keypad() const { return m_keypad; }
    CPanelSettings& Settings() { return m_settings; }
    const CPanelSettings& Settings() const { return m_settings; }
    CPanelLiveImage& Live() { return m_live; }
    const CPanelLiveImage& Live() const { return m_live; }
    CPanelPicture& Picture() { return m_picture; }
    const CPanelPicture& Picture() const { return m_picture; }

    // The key handlers, called on the release of the left button over the key.
    virtual void OnPanelKeyTopLeft(UINT nFlags, CPoint point);
    virtual void OnPanelKeyTopRight(UINT nFlags, CPoint point);
    virtual void OnPanelKeyBottomLeft();
    virtual void OnPanelKeyBottomRight(UINT nFlags, CPoint point);
    virtual void OnPanelKeyUp(UINT nFlags, CPoint point);
    virtual void OnPanelKeyDown(UINT nFlags, CPoint point);
    virtual void OnPanelKeyLeft(UINT nFlags, CPoint point);
    virtual void OnPanelKeyRight(UINT nFlags, CPoint point);

    // The screens the panel itself rebuilds while it paints.
    virtual void BuildStatusScreen();
    virtual void BuildMainMenu();
    // The output functions' screens; editCell and editValue show a setting
    // being stepped in place of the stored one (editValue below 0: none).
    virtual void BuildOutputFunctionScreen(CItemBase* block, int editCell, int editValue);
    virtual void BuildFunctionBlockScreen(CItemBase* block, int a, int b);
    virtual void BuildRtcScreen();

    // ---------------------------------------------------------------- menus and pages
    // Writes a word of the LCD notation into the cells from `cell`: plain
    // characters, [n] for glyph n, {n} for the two-cell font glyph n.
    // Returns the cell after the word. Nothing is written past lastCell.
    int PutLcdWord(int cell, const char* word, int lastCell = LCD_BUFFER - 1);
    void PutLcdClearProgWord(int row, int column);
    void PutLcdPasswordWord(int row, int column);

    void EndPasswordNotice();
    // The simulation or the monitoring started or stopped (RunMode already
    // follows): the LCD shows the status screen or the list of the new state.
    void ShowRunStateChange();

    // Function-block parameter screens.
    // The value with at least intDigits integer digits and exactly fracDigits
    // decimals (none and no point for 0).
    static CString FormatFixedPoint(float value, int intDigits, int fracDigits);
    // A timer value in the layout of newBase, its digits kept and the point moved.
    static CString FormatTimerValue(float value, int oldBase, int newBase);
    // Moves the cursor off blanks, points and marks towards the middle of its row.
    void SnapCursorToDigit();
    // A decimal number from cells a..b (the cell `point` skipped); false
    // when a cell that should hold a digit holds anything else.
    static bool ReadLcdDigits(const int* cells, int a, int b, int point, double& value);
    void OpenMenu();

    // Clock pages and the calendar.
    void StepRtcField(int up);
    static int DayOfWeek(int year, int month, int day);
    static int IsLeapYear(int year);
    static int ClampDayToMonth(int year, int month, int day);

    // Device settings and analog gain.
    void BuildSetupScreen();
    void BuildAnalogGainScreen();

    // Value stepping and the source notation.
    static char GlyphToChar(int glyph);
    // Steps one digit (position 1 to 5) or the sign (0) of a five-digit field
    // of six cells within its bounds; returns the new glyph.
    int StepLcdDigit(int* cells, int position, int up, int signedField);
    // Steps the source reference under the cursor to the next (1) or
    // previous (0) one of its kind; 0.
    int StepLcdSourceRef(int up);
    // The LCD notation of the source linked to input pin `pin` of the block:
    // " " none, B012 / b012 a block's first / second output, " A01", " V02",
    // "AT01", "AQ04", " C0A", "DR1F".
    CString GetPinSourceText(const CItemBase* block, int pin) const;
    // Links input pin `pin` of the block to the source (the panel makes no wire).
    void ConnectPinToSource(CItemBase* block, int pin, int kind, int number);
    void EnsureAiItem(int n);
    void EnsureVItem(int n);
    void EnsureAqItem(int n);
    void ClearPinSource(const CString& blockName, int pin);
    // The blocks that may feed an input (other than the shown block), by
    // number, and the flash timers among them.
    void BuildBlockChoiceLists();

    // ---------------------------------------------------------------- text display screens
    // Screen n (1 to 31, block "H" and n in two hex digits) into LCD cells 0 to 63.
    void RenderHmiScreen(int screen);
    // Screen n rendered into the 64 glyphs, as offline and outside a value
    // edit, the LCD left showing what it showed.
    void RenderHmiScreenAside(int screen, int* glyphs);
    // Glyphs of a value in the layout of its block type (4 or 6 cells).
    int FormatValueGlyphs(int blockType, int unit, int currentFlag, int out[6], float value);
    // "A": the four glyphs of analog input `index`; another name: the state
    // of the blocks of that name into out[0] (left alone when there is none).
    void GetOperandLiveValue(const CString& name, int index, int* out);
    // The output mode of AQ n (1 to 4); 0 (voltage) for any other number.
    int AqModeOf(int n) const { return n >= 1 && n <= 4 ? m_settings.AqMode(n - 1) : 0; }
    int AqIsCurrent(int n) const { return AqModeOf(n) == 1 || AqModeOf(n) == 3; }
    void StepHmiValueField(int up);
    // The status screen's periodic refresh of the text screens (timers 1 and 6).
    void RefreshHmiDisplay(int scanTimer);
    // Timer 7: HMI browsing starts on the first displayable screen.
    void StartHmiBrowsing();
    // The select key: what the LCD shows into the field's block.
    void CommitHmiValueEdit();
    static int ClampDayOfMonth(int year, int month, int day, int mode);
    // Removes references to blocks that are gone or changed from screen n;
    // ValidateAllHmiFields does it for screens 1 to 31.
    void ValidateHmiFields(int screen);
    void ValidateAllHmiFields();

    // ---------------------------------------------------------------- layout
    // Sets PanelWidth and PanelHeight from the screen's width and height.
    void SetPanelSize(int screenWidth, int screenHeight);
    CPoint ModuleOrigin() const;
    // Recomputes the LCD cells, key regions, pressed-key places, lamps and
    // analog displays.
    void LayoutPanel();
    // The key whose region holds the canvas point (keys tried 0 to 7), -1 none.
    int HitTestPanelKey(int x, int y) const;
    // The index of the first rectangle holding the point; with `expansion`
    // only the lamps of the attached units (4 per unit) count. -1 none.
    int HitTestLamp(std::vector<CRect> rects, int x, int y, int expansion) const;

    // ---------------------------------------------------------------- LCD
    // The glyph of a plain character: digits, letters, '-', '.', ':';
    // anything else is the blank.
    static int CharToGlyph(char c) { return LcdCharToGlyph(c); }
    // Rebuilds LcdCharMap for the program version or the relay firmware and
    // the LCD character set.
    void BuildLcdCharMap();
    // The glyph of a relay character byte.
    int DeviceCharToGlyph(int b) const { return m_lcd.CharMap(b & 255); }
    // Fills the font glyph table from the open LCD font file (null: blank
    // glyphs, and the LCD draws no 16 x 16 glyph).
    void LoadFontGlyphs(CFile* fontFile, BOOL quibelEdition);
    // The GB2312 text of row r (0 to 5) of the font glyph table.
    static CString FontGlyphRow(int r, BOOL quibelEdition) { return LcdFontGlyphRow(r, quibelEdition); }
    // Writes text into LcdCells from cell `cell` through CharToGlyph.
    void PutLcdText(int cell, const char* text);
    // Loads the pictures the panel keeps for the life of the view, once
    // (drawing the panel calls it first).
    void LoadPanelBitmaps();

    // ---------------------------------------------------------------- painting
    void DrawPanelView(CDC* pDC);
    // Index of the first LCD cell shown for the current screen.
    int LcdFirstVisibleCell() const;

    // ---------------------------------------------------------------- mouse
    void OnPanelLButtonDown(UINT nFlags, CPoint point);
    void OnPanelLButtonUp(UINT nFlags, CPoint point);
    void OnPanelMouseMove(UINT nFlags, CPoint point);
    void OnPanelRButtonDown(UINT nFlags, CPoint point);
    // The keyboard's Ctrl key in Key Pad mode: held down on the status home
    // page with the arrow keys as Z inputs and none of them on, it keeps the
    // Z inputs clicked on after the mouse button is released; released, it
    // turns them off again.
    void OnPanelCtrlDown();
    void OnPanelCtrlUp();
    // Whether the arrow keys are the Z inputs now: Z SET on, the status home
    // page shown and no relay monitored.
    BOOL ZKeysOnHomePage() const;

    // ---------------------------------------------------------------- keypad program editor
    // The program shown block by block in the relay's keypad notation and
    // edited with the keys (keypaddisplay.cpp, keypadeditor.cpp); every change
    // goes at once into the diagram's blocks and pins (keypadconvert.cpp).
    void BuildKeypadBlockScreen(const CItemBase* block);
    // Leaves the editor: the path emptied and the blocks the editor took out
    // of the diagram freed (nothing refers to them afterwards).
    void EndKeypadProgram();
    static CString MakeSourceName(int kind, int number);
    static CString GetKeypadPinNumber(const CItemBase* block, int offset);
    static CString MakeOutputName(int kind, int number);

private:
    // The edit key pressed on the status screen (text screens), with the
    // press's mouse flags.
    virtual void OnPanelEditKeyPress(UINT nFlags);
    // The shown block's parameter screen from its stored values, by kind.
    void RebuildParameterScreen();
    virtual void BuildSummerTimeScreen();
    virtual void RefreshDataRegisterRows();

    // ---------------------------------------------------------------- menus and pages
    // Word `word` of the menu word table (shell/panel/lcdwords.h) from
    // (row, column), cut at the row's last column.
    void PutMenuWord(int row, int column, int word);
    // How this panel reads the menu words and labels of that table.
    static const LcdWordNotation& MenuWordNotation();
    void PutLcdFbdWord(int row);
    void PutLcdInitialWord(int row);
    void PutLcdLadderWord(int row);
    void PutLcdYesWord();
    void PutLcdNoWord();
    // The word of the main-menu table (entry name as in the English list) in
    // the current language.
    const char* MenuWord(int word) const;

    void BuildPasswordScreen();
    void ConfirmLcdPassword();
    static int HexDigitToGlyph(int value);
    void ShowPasswordNotice(int form);

    void BuildRunStopConfirm();
    void ConfirmRunStop();
    void BuildClearProgConfirm();
    void ConfirmClearProg();
    void PanelWriteAction();
    void PanelReadAction();
    void BuildDataRegisterPage();
    void BuildLanguagePage();
    void SelectLcdLanguage();
    void BuildInitialPage();
    void ConfirmInitialChoice();
    int OpenParameterList();

    // Function-block parameter screens.
    // Text into row `row` from `column` (count < 0: all of it), bounded by the screen.
    void PutLcdTextAt(int row, int column, const CString& text, int count = -1);
    // The source reference of the pin in place of a field's value (stopped and offline).
    void PutPinSourceField(const CItemBase* block, int pin, int row, int column, int last, int width);
    void BuildTimerScreen(CTimer* t, int editCell, int editValue);
    void BuildCounterScreen(CCounter* k);
    void BuildCompareScreen(CAnalogCompare* g);
    void BuildDataRegisterScreen(CDR* d);
    void BuildRtcBlockScreen(CRTC* r);
    // "SU" to "SA" for weekday 0 to 6, empty for any other value.
    static CString GetWeekdayText(int weekday);
    // The analog function blocks' screens; page 1 or 2 of the two-page ones.
    void BuildArithmeticScreen(CItemBase* block, const char* kind, int number, const int (&values)[3], int result);
    void BuildPidScreen(CPID* p, int page);
    void BuildMultiplexerScreen(CMX* m, int page);
    void BuildRampScreen(CAR* a, int page);
    void BuildModbusScreen(CMU* u);
    // The page (1 or 2) the page digit in the screen's last cell names.
    int ShownParameterPage() const;
    // Screen helpers: "%.5d" whose digits end at lastColumn (a minus sign
    // before them); text ending at lastColumn; a label with its '=' glyph;
    // an operand's source reference from column 5 (its sign column blanked).
    void PutRightAligned(int row, int lastColumn, int value);
    void PutTextEndingAt(int row, int lastColumn, const CString& text);
    void PutLcdLabel(int row, int column, const char* label);
    void PutLabelledValue(int row, const char* label, int value);
    void PutOperandSource(const CItemBase* block, int pin, int row);
    // ParamBlockList made again from the diagram, sorted by block number.
    void FillParameterList();
    // The block of list position `position`; null when out of range or stale.
    CItemBase* ParameterListBlock(int position) const;
    // The up (1) and down (0) keys with the hold modifier on cell 0.
    void PageParameterBlock(int up);
    // The up and down keys on a parameter screen.
    void StepParameterScreen(int up);
    // The edit key on a parameter screen.
    void StartParameterEdit();
    // The select key on a parameter screen: the edited field into the block.
    void CommitBlockParameterEdit();
    // The value cell c stands for on the shown parameter screen.
    int GetLcdCellValue(const CItemBase* block, int cell) const;
    void TimerSnap(int up);
    void MoveParameterCursor(int up);
    // Hold with the left (0) or right (1) key: the other page of a two-page screen.
    void FlipParameterPage(int right);
    // The left and right keys on a parameter screen; false when no block is
    // shown (nothing to repaint).
    bool MoveParameterCursorSideways(int right);
    void StepParameterValue(int up);
    // The same for the clock, the data register and the analog function blocks.
    void MoveFunctionBlockCursor(int up);
    void StepFunctionBlockValue(int up);
    // Steps position `position` of the five-digit field in the six cells
    // (sign cell first) within its bounds.
    void StepFieldCells(const int (&cells)[6], int position, int up, int signedField);
    // Their commit; false when a source is refused (the edit stays open).
    bool CommitFunctionBlockEdit();
    void CommitClockBlockEdit(CRTC* r);
    // The same for the output functions; false for a kind without rules.
    bool MoveOutputFunctionCursor(int up);
    bool StepOutputFunctionValue(int up);
    bool CommitOutputFunctionEdit();
    bool MoveLinkCursorSideways(int right);
    void StepLinkValue(int up);
    void MovePwmCursor(int up);
    bool StepPwmValue(int up);
    bool CommitPwmEntry(int first, bool period, int entry);
    // A constant replaces the source of the block's parameter pin.
    void UnlinkParameterPin(CItemBase* block, int pin);
    // A sign cell (blank: positive) and the digits in a..b.
    bool ReadSignedField(int signCell, int a, int b, int& value) const;
    // The two-digit number ending at `cell` (-1: not two digits), written back.
    int ReadTwoDigitsEndingAt(int cell) const;
    void PutTwoDigitsEndingAt(int cell, int value);
    // The weekday whose two letters end at `cell` (-1: none).
    int ReadWeekdayText(int cell) const;
    void ReturnToMenu(int row);

    // Clock pages and the calendar.
    void StepSummerTimeField(int up);
    void CommitRtcEdit();
    void CommitSummerTimeEdit();
    void LoadSummerTimeDigits(int mode);
    void LoadClockEdit();
    static int YearStartOffset(int year);
    void PutWeekdayLong(int weekday, int cell, int cell2);
    void PutWeekdayShort(int weekday, int cell, int cell2);
    int ParseLcdWeekday(int cell, int cell2) const;

    // Device settings and analog gain.
    void PutSetupLabels();
    void CommitSetupEdit();
    void ReadRelaySettings();
    void PutAnalogGainLabels();
    void CommitAnalogGainEdit();
    void ReadAnalogGains();
    int AnalogPairFirstChannel() const;
    // The number of analog channels of the linked relay (8 or 4).
    int RelayAnalogChannels() const;

    // Value stepping and the source notation.
    int GetModelIoCount(int outputSide, int kind) const;
    // Source references read back from the LCD and linked into the pin table.
    static int GlyphToHexValue(int glyph);
    static int IsSourceLetterGlyph(int glyph);
    static int SourceTypeFromGlyph(int glyph);
    // The reference in the four cells from `cell`: 1 with its kind and
    // number, 0 when the cells hold no readable reference.
    int ReadSourceField(int cell, int& kind, int& number) const;
    int SourceExists(int kind, int number) const;
    // The analog item (type 3 Ai, 33 V, 37 AT, 38 AQ) of number n comes into
    // the diagram with its pins and operand entry unless it is there.
    void EnsureAnalogItem(int type, int n);
    void EnsureAtItem(int n);
    // Steps the n cells from `first` to the field's next source form.
    void CycleFieldSource(int first, int n);
    // The field under the cursor of the shown parameter screen, by block type.
    void CycleParameterFieldSource();
    // The zero constant of the field in the shown block's layout; the cursor
    // onto its first cell.
    void PutConstantTemplate(int first, int n, bool fromAnalogOutput);

    // Key helpers: the main-menu entry under the cursor, and the up and
    // down keys (up 1, down 0) on the status screen and the menu pages.
    void SelectMainMenuEntry();
    void StepPanelKey(int up);
    void StepStatusKey(int up);
    void StepMenuPage(int page, int up);
    void StepSetupPage(int up);
    void StepAnalogGainPage(int up);
    void StepDataRegisterPage(int up);
    // Value entry on the DATA REGISTER page: the edit key, the up and down
    // keys while editing, the select key's commit, the left and right keys.
    void StartDataRegisterEdit();
    void StepDataRegisterValue(int up);
    void CommitDataRegisterPage();
    void MoveDataRegisterCursor(int right);
    // The left (0) and right (1) keys on the status screen and the menu pages.
    void MovePanelCursor(int right);
    int MenuMask() const { return Doc.PanelMenuMask(); }

    // ---------------------------------------------------------------- text display screens
    void RenderHmiTextRow(int row, const char* text);
    void RenderHmiValueRow(int row, const char* text);
    void RenderHmiClockRow(int row, const CRTC* clock, int current, int selector, int number);
    // Draws the inline field at column j of a text row; returns its width in bytes.
    int RenderHmiInlineField(int row, int j, const char* text);
    int BlockExists(const CString& name, int blockType) const;
    int HasAnalogCompareBlock() const;
    static int HexCharToGlyph(char c) { return static_cast<unsigned char>(c) + 247; }
    // Which screen shows, the screens stepped by the keys, the value under
    // the cursor stepped while it is edited.
    // The first text display block of the shown screen (null: none).
    const CHMI* ActiveHmiBlock() const;
    void SelectActiveHmiScreen();
    void StepHmiScreen(int start, int direction);
    void StepHmiAqDigit(int up);
    void StepHmiDrDigit(int up);
    void StepHmiClockField(int up, const char* text);
    // Steps 4 to 6 of the up and down keys on the status screen.
    void StepHmiKeys(int up);
    // The edit key on the text screens and its helpers.
    void FetchHmiMarkerState();
    void ShowHmiFieldSource();
    void CycleHmiFieldSource();
    void OpenHmiField(int variantB);
    int TakeFirstHmiField();
    void MoveHmiFieldCursor(int right);
    void WalkHmiFields(int up);
    void CommitHmiMarker(const CString& name);
    // 0 when a named source does not exist (the field stays open).
    int CommitHmiValueRow(const char* row);
    void CommitHmiClock(CRTC* clock, int selector);
    void EndHmiValueEdit();
    void RefreshSourcedPresets();

    // One exchange through the view's protocol; nonzero on a valid reply.
    int PanelExchange(BYTE* request, int index, BYTE* reply);

    // ---------------------------------------------------------------- layout
    // The panel is live while the diagram is simulated or monitored.
    BOOL PanelLive() const { return Doc.PanelSimulating() || Relay.PanelOnline(); }
    // The module picture's size and corner for the current model and mode.
    CSize ModulePictureSize() const;

    // ---------------------------------------------------------------- painting
    void DrawExpansionUnits(CDC* pDC, int x, int y);
    void DrawPressedKey(CDC* pDC);
    void DrawLcd(CDC* pDC);

    // ---------------------------------------------------------------- mouse
    // Calls the handler of key k with the release's flags and point.
    void DispatchPanelKey(int key, UINT nFlags, CPoint point);
    // One press of analog button b (0 step, 1 minus, 2 plus) of channel c.
    void StepAnalogChannel(int channel, int button);

    // ---------------------------------------------------------------- keypad program editor
    CString GetKeypadInputSource(const CItemBase* block, int rowOffset) const;
    void StartKeypadProgram();
    void KeypadSelectKey();
    void KeypadBackKey();
    void KeypadArrowKey(int right);
    void KeypadStepKey(int up);
    void UpdateKeypadSelection(int glyph, int cell);
    void BeginKeypadSourceEdit(const CItemBase* block, int cell);
    static int OutputKindToType(int kind);
    void InheritBlockConnections(CItemBase* newBlock, const CItemBase* oldBlock);

    // Conversion between the keypad form and the diagram.
    CItemBase* CreateBlockForMode(const CItemBase* model, int mode);
    void BuildKeypadPins(const CItemBase* block);
    CItemBase* FindOrCreateKeypadBlock(int type, const CString& name);
    void StoreKeypadBlock(CItemBase* block, int replace);
    void SettoItemlabel(CString owner, CString pinNumber, CString source);
    int BlockNameExists(const CString& name) const;
    int TypeFromItemName(const CString& name) const;
    void CompleteKeypadProgram();
    // A block the editor holds outside the diagram (new, or taken out of it):
    // kept alive until the editor leaves, so the path, the backup and the
    // shown block never point at freed memory. Returns the block.
    CItemBase* KeepKeypadBlock(CItemBase* block);

    BOOL PointOnLamp(int x, int y) const;
    int AnalogButtonAt(int x, int y) const;

    // The services the panel asks of its owner (fbd/panel/panelservices.h);
    // they outlive the panel.
    CPanelWindow& Window;
    CPanelLink& Relay;
    CPanelDocument& Doc;

    CPanelLcd m_lcd;
    CPanelMenus m_menus;
    CPanelBlockScreens m_blockScreens;
    CPanelClock m_clock;
    CPanelTextScreens m_textScreens;
    CPanelKeypad m_keypad;
    CPanelSettings m_settings;
    CPanelLiveImage m_live;
    CPanelPicture m_picture;
};

// The module picture of a model code, plain or live; 0 for a code without one.
UINT PanelModulePictureId(int modelCode, BOOL live);

// Two upper-case hexadecimal digits of n ("%.2X").
CString PanelHex2(int n);

// The front panel's picture: its size, the places of the LCD cells, keys,
// lamps and analog displays laid out for the model and mode, the key or
// analog button held down, and the pictures it is drawn from. The panel lays
// it out and paints it; the view and the tests ask it where things are.
#pragma once
#include "platform/core/platform.h"
#include "platform/gui/gdi.h"
#include "shell/panel/lcdglyphs.h"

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

class CPanelPicture {
public:
    enum { PANEL_BITMAPS = 13 };

    // The width of the panel's canvas.
    int Width() const { return PanelWidth; }
    // The height of the panel's canvas.
    int Height() const { return PanelHeight; }
    // The canvas rectangles of the LCD cells laid out.
    const std::vector<CRect>& CellRects() const { return LcdCellRects; }
    // The region of key k.
    const CRgn& KeyRegion(int k) const { return KeyRegions[k]; }
    // Where the pressed picture of key k is drawn: coordinate 0 x, 1 y.
    int KeyImagePlace(int k, int coordinate) const { return KeyImagePos[k][coordinate]; }
    // The input lamps' rectangles.
    const std::vector<CRect>& InputLamps() const { return InputLampRects; }
    // The expansion input lamps' rectangles, 4 a unit.
    const std::vector<CRect>& ExpInputLamps() const { return ExpInputLampRects; }
    // The output lamps' rectangles.
    const std::vector<CRect>& OutputLamps() const { return OutputLampRects; }
    // The expansion output lamps' rectangles, 4 a unit.
    const std::vector<CRect>& ExpOutputLamps() const { return ExpOutputLampRects; }
    // The rectangle of digit d of analog display c.
    const CRect& AnalogDigitRect(int c, int d) const { return AnalogDigitRects[c][d]; }
    // The rectangle of button b (0 step, 1 minus, 2 plus) of analog display c.
    const CRect& AnalogButtonRect(int c, int b) const { return AnalogButtonRects[c][b]; }
    // The glyph of digit d of analog display c.
    int AnalogDigitGlyph(int c, int d) const { return AnalogDigitGlyphs[c][d]; }
    // The digit the step button of analog display c steps.
    int StepDigit(int c) const { return AnalogStepDigit[c]; }
    void SetStepDigit(int c, int value) { AnalogStepDigit[c] = value; }
    // The key shown pressed (PANEL_KEY_NONE: none).
    int Pressed() const { return PressedKey; }
    // 1 while a pressed key is drawn.
    int PressedShown() const { return KeyPressedShown; }
    // The analog button held down (-1: none).
    int PressedAnalog() const { return PressedAnalogButton; }
    void SetPressedAnalog(int value) { PressedAnalogButton = value; }
    void SetPressed(int key) { PressedKey = key; }
    void SetPressedShown(int value) { KeyPressedShown = value; }
    // The key the left button went down on (PANEL_KEY_NONE: none).
    int PressedAt() const { return KeyAtPress; }
    void SetPressedAt(int key) { KeyAtPress = key; }
    // Nonzero while the keyboard's Z key is held.
    BYTE ZHeld() const { return KeyboardZHeld; }
    void SetZHeld(BYTE value) { KeyboardZHeld = value; }

    // ---------------------------------------------------------------- layout
    // The size of the panel's canvas.
    void SetSize(int width, int height);
    // Forgets the LCD cells laid out, then adds one.
    void ClearCells() { LcdCellRects.clear(); }
    void AddCell(int left, int top, int right, int bottom) { LcdCellRects.emplace_back(left, top, right, bottom); }
    // Forgets the input and output lamps and the analog displays laid out.
    void ClearLamps();
    void AddInputLamp(int left, int top, int right, int bottom)
    {
        InputLampRects.emplace_back(left, top, right, bottom);
    }
    void AddOutputLamp(int left, int top, int right, int bottom)
    {
        OutputLampRects.emplace_back(left, top, right, bottom);
    }
    // Forgets the expansion units' lamps laid out, then adds one.
    void ClearExpansionLamps();
    void AddExpInputLamp(int left, int top, int right, int bottom)
    {
        ExpInputLampRects.emplace_back(left, top, right, bottom);
    }
    void AddExpOutputLamp(int left, int top, int right, int bottom)
    {
        ExpOutputLampRects.emplace_back(left, top, right, bottom);
    }
    // Places digit d and button b of analog display c.
    void SetAnalogDigitRect(int c, int d, const CRect& r) { AnalogDigitRects[c][d] = r; }
    void SetAnalogButtonRect(int c, int b, const CRect& r) { AnalogButtonRects[c][b] = r; }
    // Lays the keys out for keypad variant `variant` with the relay picture at
    // (left, top): their regions and where their pressed pictures go.
    void PlaceKeys(int variant, int left, int top);
    // The key whose region holds (x, y), or PANEL_KEY_NONE.
    int KeyAt(int x, int y) const;

    // ---------------------------------------------------------------- painting
    // Every analog display reads zero, the point, zero, zero.
    void ResetAnalogGlyphs(int zeroGlyph, int pointGlyph);
    // Loads the pictures kept for the life of the view, once.
    void LoadPictures();
    // Draws kept picture `id` at (x, y) of dc through the memory context src.
    void DrawKept(CDC* dc, CDC* src, UINT id, int x, int y);
    // Draws `text` on analog display c, remembering the digits' glyphs.
    void PaintAnalogDisplay(CDC* dc, CDC* src, int c, const char* text);

private:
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
};

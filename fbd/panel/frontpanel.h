// CFrontPanel: the emulated front panel of the relay, the base through which
// the diagram view shows it in Key Pad mode. It lays the panel out for the
// model and mode, answers which key or lamp lies under a point, paints the
// relay picture, its lamps, analog displays, pressed keys and the LCD,
// converts characters and the relay's character bytes to LCD glyphs, and
// turns mouse presses into key presses, key inputs and input changes.
//
// What belongs to the view (the document's model, the modes, the block list,
// cursors, timers, repaint) it reaches through the hooks below, which the view
// answers; so the panel works and is tested without a window.
#pragma once
#include "panelstate.h"

class CDC;
class CFile;

class CFrontPanel : public PanelState {
public:
    CFrontPanel();
    virtual ~CFrontPanel();

    // ---------------------------------------------------------------- hooks
    virtual int PanelModelCode() const = 0;       // the document's model code byte
    virtual BOOL PanelSimulating() const = 0;     // the diagram is simulated
    virtual BOOL PanelOnline() const = 0;         // the view monitors a relay
    virtual BOOL PanelLinkOpen() const { return FALSE; }
    virtual float PanelFirmware() const { return 3.0f; }     // firmware of the linked relay
    virtual CString PanelVersionText() const { return CString(); } // the program's version text
    virtual int PanelDisplayWidth() const { return 1024; }  // horizontal resolution of the screen
    virtual CPoint PanelScrollPosition() const { return CPoint(0, 0); }
    // The first block of that name, null when none.
    virtual CItemBase* PanelFindBlock(const CString& name) const = 0;
    // The 32 bytes of user glyph n (0 to 59).
    virtual const BYTE* PanelUserGlyph(int n) const;
    virtual void PanelSetCursor(UINT id) { (void)id; }  // 0: the standard arrow
    virtual void PanelSetTimer(UINT id, UINT ms) { (void)id, (void)ms; }
    virtual void PanelKillTimer(UINT id) { (void)id; }
    virtual void PanelRedraw() {}
    virtual void PanelDocModified() {}

    // The key handlers, called on the release of the left button over the key.
    virtual void OnPanelKeyTopLeft(UINT nFlags, CPoint point);
    virtual void OnPanelKeyTopRight(UINT nFlags, CPoint point);
    virtual void OnPanelKeyBottomLeft();
    virtual void OnPanelKeyBottomRight(UINT nFlags, CPoint point);
    virtual void OnPanelKeyUp(UINT nFlags, CPoint point);
    virtual void OnPanelKeyDown(UINT nFlags, CPoint point);
    virtual void OnPanelKeyLeft(UINT nFlags, CPoint point);
    virtual void OnPanelKeyRight(UINT nFlags, CPoint point);
    // The edit key pressed on the status screen (HMI editing).
    virtual void OnPanelEditKeyPress();
    // The screens the panel itself rebuilds while it paints.
    virtual void BuildStatusScreen();
    virtual void BuildMainMenu();
    virtual void BuildOutputFunctionScreen(CItemBase* block, int fieldValue, int cursor);
    virtual void BuildFunctionBlockScreen(CItemBase* block, int a, int b);
    virtual void BuildRtcScreen();
    virtual void BuildSummerTimeScreen();
    virtual void RefreshDataRegisterRows();

    // ---------------------------------------------------------------- layout
    // The panel is live while the diagram is simulated or monitored.
    BOOL PanelLive() const { return PanelSimulating() || PanelOnline(); }
    // Sets PanelWidth and PanelHeight from the screen's width and height.
    void SetPanelSize(int screenWidth, int screenHeight);
    // The module picture's size and corner for the current model and mode.
    CSize ModulePictureSize() const;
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
    static int CharToGlyph(char c);
    // Rebuilds LcdCharMap for the program version or the relay firmware and
    // the LCD character set.
    void BuildLcdCharMap();
    // The glyph of a relay character byte.
    int DeviceCharToGlyph(int b) const { return LcdCharMap[b & 255]; }
    // Fills the font glyph table from the open LCD font file (null: blank
    // glyphs, and the LCD draws no 16 x 16 glyph).
    void LoadFontGlyphs(CFile* fontFile, BOOL quibelEdition);
    // The GB2312 text of row r (0 to 5) of the font glyph table.
    static CString FontGlyphRow(int r, BOOL quibelEdition);
    // Writes text into LcdCells from cell `cell` through CharToGlyph.
    void PutLcdText(int cell, const char* text);
    // Loads the pictures the panel keeps for the life of the view.
    void LoadPanelBitmaps();

    // ---------------------------------------------------------------- painting
    void DrawPanelView(CDC* pDC);
    void DrawExpansionUnits(CDC* pDC, int x, int y);
    void DrawPressedKey(CDC* pDC);
    void DrawLcd(CDC* pDC);
    // Index of the first LCD cell shown for the current screen.
    int LcdFirstVisibleCell() const;
    // Draws one 16 x 16 glyph (32 bytes) into a white 20 x 20 square at (x, y).
    static void DrawGlyph16(CDC* pDC, int x, int y, const BYTE* glyph);

    // ---------------------------------------------------------------- mouse
    void OnPanelLButtonDown(UINT nFlags, CPoint point);
    void OnPanelLButtonUp(UINT nFlags, CPoint point);
    void OnPanelMouseMove(UINT nFlags, CPoint point);
    void OnPanelRButtonDown(UINT nFlags, CPoint point);
    // Calls the handler of key k with the release's flags and point.
    void DispatchPanelKey(int key, UINT nFlags, CPoint point);
    // One press of analog button b (0 step, 1 minus, 2 plus) of channel c.
    void StepAnalogChannel(int channel, int button);

protected:
    // Sets an input block (I, X or Z) to a new state as the panel does.
    void SwitchInputBlock(const CString& name, int state);
    BOOL PointOnLamp(int x, int y) const;
    int AnalogButtonAt(int x, int y) const;
};

// The module picture of a model code, plain or live; 0 for a code without one.
UINT PanelModulePictureId(int modelCode, BOOL live);

// Two upper-case hexadecimal digits of n ("%.2X").
CString PanelHex2(int n);

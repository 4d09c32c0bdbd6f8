// Where the ladder front panel's parts stand in the view (LayoutPanel): the
// panel's area and picture, the LCD's cells, the relay keys and their pressed
// pictures, the lamps of the unit and the expansion units, the analog rows'
// digits and buttons.
#pragma once
#include "platform/gui/platform_gui.h"

#include <vector>

class CLadderPanelGeometry {
public:
    enum { PANEL_KEYS = 8, ANALOG_ROWS = 4, ANALOG_DIGITS = 4, ANALOG_BUTTONS = 3 };

    // Layout starts again: the picture's place, and no cells, lamps or
    // analog rows.
    void Restart(CPoint origin, CSize picture);
    void AddCellRect(const CRect& r) { LcdCellRects.push_back(r); }
    void AddInputLamp(const CRect& r) { InputLampRects.push_back(r); }
    void AddOutputLamp(const CRect& r) { OutputLampRects.push_back(r); }
    void AddExpansionInputLamp(const CRect& r) { ExpansionInputRects.push_back(r); }
    void AddExpansionOutputLamp(const CRect& r) { ExpansionOutputRects.push_back(r); }
    void SetAnalogDigit(int row, int digit, const CRect& r) { AnalogDigitRects[row][digit] = r; }
    void SetAnalogButton(int row, int button, const CRect& r) { AnalogButtonRects[row][button] = r; }
    // The relay keys of keypad `variant` with the picture at (x0, y0): their
    // regions, pressed pictures and the points inside them
    // (`points`, relative to the picture).
    void PlaceKeys(int variant, int x0, int y0, const int (&points)[PANEL_KEYS][2]);
    // The relay key under a point (-1: none).
    int KeyAt(CPoint point) const;

    const CSize& Area() const { return PanelArea; }
    const CPoint& Origin() const { return PanelOrigin; }
    const CSize& Picture() const { return PictureSize; }
    // The screen rectangle of each visible LCD cell.
    const std::vector<CRect>& CellRects() const { return LcdCellRects; }
    // A point inside relay key k's area (the numeric keypad's point of it).
    const CPoint& KeyPoint(int key) const { return PanelKeyPoints[key]; }
    // Where relay key k's pressed picture goes.
    const CPoint& PressedKeyOrigin(int key) const { return PressedKeyOrigins[key]; }
    const std::vector<CRect>& InputLamps() const { return InputLampRects; }
    const std::vector<CRect>& OutputLamps() const { return OutputLampRects; }
    const std::vector<CRect>& ExpansionInputLamps() const { return ExpansionInputRects; }
    const std::vector<CRect>& ExpansionOutputLamps() const { return ExpansionOutputRects; }
    // The digit d of analog row r, and its button b.
    const CRect& AnalogDigit(int row, int digit) const { return AnalogDigitRects[row][digit]; }
    const CRect& AnalogButton(int row, int button) const { return AnalogButtonRects[row][button]; }
    // The four digits of analog row r.
    const CRect (&AnalogDigits(int row) const)[ANALOG_DIGITS] { return AnalogDigitRects[row]; }

private:
    CSize PanelArea{1020, 612};
    std::vector<CRect> LcdCellRects;
    CRgn PanelKeyRegions[PANEL_KEYS];
    CPoint PressedKeyOrigins[PANEL_KEYS];
    CPoint PanelKeyPoints[PANEL_KEYS];
    std::vector<CRect> InputLampRects, OutputLampRects, ExpansionInputRects, ExpansionOutputRects;
    CRect AnalogDigitRects[ANALOG_ROWS][ANALOG_DIGITS];
    CRect AnalogButtonRects[ANALOG_ROWS][ANALOG_BUTTONS];
    CPoint PanelOrigin;
    CSize PictureSize;
};

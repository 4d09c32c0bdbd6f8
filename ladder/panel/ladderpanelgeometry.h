// Where the ladder front panel's parts stand in the view (LayoutPanel): the
// panel's area and picture, the LCD's cells, the relay keys and their pressed
// pictures, the lamps of the unit and the expansion units, the analog rows'
// digits and buttons.
#pragma once
#include "platform/gui/platform_gui.h"

#include <vector>

class CLadderPanelGeometry {
public:
    enum { PANEL_KEYS = 8 };

    const CSize& Area() const { return PanelArea; }
    const CPoint& Origin() const { return PanelOrigin; }
    const CSize& Picture() const { return PictureSize; }
    // The screen rectangle of each visible LCD cell.
    const std::vector<CRect>& CellRects() const { return LcdCellRects; }
    // A point inside relay key k's area (the numeric keypad's point of it).
    const CPoint& KeyPoint(int key) const { return PanelKeyPoints[key]; }
    const std::vector<CRect>& InputLamps() const { return InputLampRects; }
    const std::vector<CRect>& OutputLamps() const { return OutputLampRects; }
    const std::vector<CRect>& ExpansionInputLamps() const { return ExpansionInputRects; }
    const std::vector<CRect>& ExpansionOutputLamps() const { return ExpansionOutputRects; }
    // The digit d of analog row r, and its button b.
    const CRect& AnalogDigit(int row, int digit) const { return AnalogDigitRects[row][digit]; }
    const CRect& AnalogButton(int row, int button) const { return AnalogButtonRects[row][button]; }

private:
    friend class CLadderPanel;
    CSize PanelArea{1020, 612};
    std::vector<CRect> LcdCellRects;
    CRgn PanelKeyRegions[PANEL_KEYS];
    CPoint PressedKeyOrigins[PANEL_KEYS];
    CPoint PanelKeyPoints[PANEL_KEYS];
    std::vector<CRect> InputLampRects, OutputLampRects, ExpansionInputRects, ExpansionOutputRects;
    CRect AnalogDigitRects[4][4];
    CRect AnalogButtonRects[4][3];
    CPoint PanelOrigin;
    CSize PictureSize;
};

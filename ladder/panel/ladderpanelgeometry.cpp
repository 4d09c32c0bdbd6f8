// Where the ladder front panel's parts stand: laid out afresh, and the relay
// keys placed for the keypad variant.
#include "ladder/panel/ladderpanelgeometry.h"

#include "shell/panel/analogvalue.h"
#include "shell/panel/panelgeometry.h"
#include "shell/panel/panelkeys.h"

// Key regions, pressed-picture origins and key points keep their old values here; only PlaceKeys
// renews them.
void CLadderPanelGeometry::Restart(CPoint origin, CSize picture)
{
    PanelOrigin = origin;
    PictureSize = picture;
    // The Add methods append, so a second layout without this would list each cell and lamp twice.
    LcdCellRects.clear();
    InputLampRects.clear();
    OutputLampRects.clear();
    ExpansionInputRects.clear();
    ExpansionOutputRects.clear();
    EmptyAnalogRects(AnalogDigitRects);
    EmptyAnalogRects(AnalogButtonRects);
}

void CLadderPanelGeometry::PlaceKeys(int variant, int x0, int y0, const int (&points)[PANEL_KEYS][2])
{
    CreatePanelKeyRegions(PanelKeyRegions, variant, x0, y0);
    for (int k = 0; k < PANEL_KEYS; ++k) {
        // Table offsets are relative to the picture: with x0 = 100, an offset of 20 gives 120.
        // `variant` indexes the table unchecked.
        PressedKeyOrigins[k] = CPoint(x0 + kPanelKeyImagePos[variant][k][0], y0 + kPanelKeyImagePos[variant][k][1]);
        PanelKeyPoints[k] = CPoint(x0 + points[k][0], y0 + points[k][1]);
    }
}

int CLadderPanelGeometry::KeyAt(CPoint point) const
{
    // Tests the regions PlaceKeys built, so `point` must use the coordinates of its x0 and y0.
    return HitTestPanelKeyRegions(PanelKeyRegions, point.x, point.y);
}

// Key regions of the panel.
#include "shell/panel/panelkeys.h"

#include "shell/panel/panelgeometry.h"

int PanelKeypadVariant(int modelCode, BOOL live)
{
    // Relies on each live variant following its plain one in the enum: bit 0x02 with live on gives
    // 2 + 1 = 3.
    return ((modelCode & 0x02) ? PANEL_VARIANT_KEYPANEL : PANEL_VARIANT_MODULE) + (live ? 1 : 0);
}

void CreatePanelKeyRegions(CRgn (&regions)[8], int variant, int x, int y)
{
    for (int k = 0; k < 8; ++k) {
        const PanelKeyShape& shape = kPanelKeyShapes[variant][k];
        POINT pts[4];
        for (int i = 0; i < shape.count; ++i)
            pts[i] = POINT{x + shape.points[i][0], y + shape.points[i][1]};
        // Frees the previous region first, so the same array can be rebuilt for another variant or
        // position.
        regions[k].DeleteObject();
        regions[k].CreatePolygonRgn(pts, shape.count, WINDING);
    }
}

int HitTestPanelKeyRegions(const CRgn (&regions)[8], int x, int y)
{
    // Where regions overlap the lowest key number wins; regions not yet created are skipped.
    for (int k = 0; k < 8; ++k)
        if (regions[k].GetSafeHandle() && regions[k].PtInRegion(x, y))
            return k;
    return -1;
}

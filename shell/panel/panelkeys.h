// The panel's eight keys as regions over the relay picture: made for a key
// pad variant at the picture's origin, and the key under a point.
#pragma once
#include "platform/core/platform.h"
#include "platform/gui/gdi.h"

// The key pad variant (panelgeometry.h) of a model code in plain or live mode.
int PanelKeypadVariant(int modelCode, BOOL live);
// Makes region k of the eight from the key shapes of `variant` with the
// picture's corner at (x, y) (winding fill).
void CreatePanelKeyRegions(CRgn (&regions)[8], int variant, int x, int y);
// The first key 0 to 7 whose region holds the point, -1 when none.
int HitTestPanelKeyRegions(const CRgn (&regions)[8], int x, int y);

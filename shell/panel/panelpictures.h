// Copying the front panel's pictures (relay, key panel, lamps, pressed keys)
// from the resource library onto a panel being composed.
#pragma once
#include "platform/core/platform.h"
#include "platform/gui/gdi.h"

class CDC;

// Copies a whole loaded picture to (x, y) of dc through src; nothing for an
// empty one.
void CopyPanelPicture(CDC* dc, CDC* src, CBitmap* bmp, int x, int y);
// Loads picture `id` of the resource library, copies it whole to (x, y) and
// releases it; FALSE when the library lacks it.
BOOL CopyResourcePicture(CDC* dc, CDC* src, UINT id, int x, int y);
// Where picture `id` of the resource library stands when copied to (x, y);
// empty when the library lacks it.
CRect ResourcePictureRect(UINT id, int x, int y);

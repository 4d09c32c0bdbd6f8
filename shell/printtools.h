// What both editors' printing draws with: the resource texts of a page and
// the fixed-pitch "Courier New" fonts sized in device units.
#pragma once
#include "platform/gui/platform_gui.h"

// The resource text of a string id (empty when the library has none).
CString PrintText(UINT id);
// A "Courier New" font of the given device-unit height, width (0: the
// face's own) and weight.
BOOL CreatePrintFont(CFont& font, int height, int width, int weight);

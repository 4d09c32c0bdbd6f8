/*
 * Fetches page texts by string id and fills a font object the caller owns, reporting a font
 * failure as FALSE.
 */
#include "shell/printtools.h"

CString PrintText(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

BOOL CreatePrintFont(CFont& font, int height, int width, int weight)
{
    return font.CreateFont(height, width, 0, 0, weight, FALSE, FALSE, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
}

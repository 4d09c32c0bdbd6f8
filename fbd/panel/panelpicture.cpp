// The panel picture's layout, the pictures it keeps and its analog displays.
#include "fbd/panel/panelpicture.h"
#include "platform/gui/dc.h"
#include "shell/panel/analogvalue.h"
#include "shell/panel/panelgeometry.h"
#include "shell/panel/panelkeys.h"
#include "shell/panel/panelpictures.h"

namespace {

// The pictures kept for the life of the view, in PanelBitmaps order.
const UINT kKeptBitmaps[CPanelPicture::PANEL_BITMAPS] = {
    IDB_KEY_PANEL,
    683,
    684,
    685,
    686,
    687,
    688,
    IDB_KEYPANEL_LAMP_ON,
    IDB_KEYPANEL_LAMP_OFF,
    IDB_INPUT_LAMP_ON,
    IDB_INPUT_LAMP_OFF,
    IDB_OUTPUT_LAMP_ON,
    IDB_OUTPUT_LAMP_OFF,
};
} // namespace

void CPanelPicture::SetSize(int width, int height)
{
    PanelWidth = width;
    PanelHeight = height;
}

// Empties the analog displays' digit and button rectangles as well, but leaves the expansion lamps
// to ClearExpansionLamps.
void CPanelPicture::ClearLamps()
{
    InputLampRects.clear();
    OutputLampRects.clear();
    EmptyAnalogRects(AnalogDigitRects);
    EmptyAnalogRects(AnalogButtonRects);
}

void CPanelPicture::ClearExpansionLamps()
{
    ExpInputLampRects.clear();
    ExpOutputLampRects.clear();
}

void CPanelPicture::PlaceKeys(int variant, int left, int top)
{
    // Hit regions and pressed-key pictures are placed from the same corner, so they stay aligned.
    // With left 100, a table offset of 20 gives 120. The variant indexes the table unchecked.
    CreatePanelKeyRegions(KeyRegions, variant, left, top);
    for (int k = 0; k < PANEL_KEYS; ++k) {
        KeyImagePos[k][0] = left + kPanelKeyImagePos[variant][k][0];
        KeyImagePos[k][1] = top + kPanelKeyImagePos[variant][k][1];
    }
}

int CPanelPicture::KeyAt(int x, int y) const
{
    return HitTestPanelKeyRegions(KeyRegions, x, y);
}

void CPanelPicture::ResetAnalogGlyphs(int zeroGlyph, int pointGlyph)
{
    for (auto& glyphs : AnalogDigitGlyphs) {
        // Slot 1 is the decimal point, so each display starts as 0.00, the same shape as the
        // "%.2f" text painted later.
        glyphs[0] = glyphs[2] = glyphs[3] = zeroGlyph;
        glyphs[1] = pointGlyph;
    }
}

void CPanelPicture::LoadPictures()
{
    // DrawPanelView asks for the pictures at each paint, so later calls return at once.
    if (PanelBitmapsLoaded)
        return;
    for (int i = 0; i < PANEL_BITMAPS; ++i)
        PanelBitmaps[i].LoadBitmap(kKeptBitmaps[i]);
    PanelBitmapsLoaded = true;
}

void CPanelPicture::DrawKept(CDC* dc, CDC* src, UINT id, int x, int y)
{
    CBitmap* kept = nullptr;
    // Slot i holds the picture of kKeptBitmaps[i] once LoadPictures has run, so that must come
    // first. An id not in the list leaves the pointer null.
    for (int i = 0; i < PANEL_BITMAPS && !kept; ++i)
        if (kKeptBitmaps[i] == id)
            kept = &PanelBitmaps[i];
    CopyPanelPicture(dc, src, kept, x, y);
}

void CPanelPicture::PaintAnalogDisplay(CDC* dc, CDC* src, int c, const char* text)
{
    // The channel selects the rectangles, step digit and glyphs together, so c must be a valid
    // index for all three.
    PaintAnalogValue(dc, src, text, AnalogDigitRects[c], AnalogStepDigit[c], AnalogDigitGlyphs[c]);
}

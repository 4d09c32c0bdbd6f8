// The ladder front panel's LCD font: the 16 x 16 glyphs loaded from the font
// file, whether the file was open, and the map from the relay's character
// codes to glyphs.
#pragma once
#include "shell/panel/lcdcharmap.h"
#include "shell/panel/lcdglyphs.h"

class CLadderLcdFont {
public:
    // The glyph table (LCD_FONT_GLYPHS entries).
    const BYTE (*GlyphTable() const)[LCD_GLYPH_BYTES] { return FontGlyphTable; }
    bool FileOpen() const { return FontFileOpen != FALSE; }
    // The glyph of a relay character code.
    int DeviceGlyph(int c) const { return LcdCharMap[c & 255]; }

    // The glyphs read from the open font file (none without one).
    void Load(CFile* fontFile, BOOL quibelEdition)
    {
        FontFileOpen = LoadLcdFontGlyphs(fontFile, quibelEdition, FontGlyphTable);
    }
    // The character map of the relay's alphabet (the upper or lower range of
    // codes, the second alphabet or not).
    void BuildCharMap(bool upper, bool variant, const LcdCharMapIds& ids)
    {
        BuildLcdCharMapTable(LcdCharMap, upper, variant, ids);
    }

private:
    BYTE FontGlyphTable[LCD_FONT_GLYPHS][LCD_GLYPH_BYTES] = {};
    BOOL FontFileOpen = FALSE;
    int LcdCharMap[256] = {};
};

// The front panel's program display: the LCD's text buffer of 250 rows of 16
// cells (the screen shows four of them), the cursor and the glyph under it,
// the blink phase, the LCD's language and character set with the map of the
// relay's character bytes, and the 16 x 16 glyphs of the LCD font file.
#pragma once
#include "platform/core/platform.h"
#include "shell/panel/lcdglyphs.h"

class CPanelLcd {
public:
    enum {
        LCD_BUFFER = 4000,             // 250 rows of 16 cells
        LCD_VISIBLE = 64,              // 4 rows of 16
        FONT_GLYPHS = LCD_FONT_GLYPHS, // two-cell glyphs of the font glyph table
        USER_GLYPHS = LCD_USER_GLYPHS,
        GLYPH_BYTES = LCD_GLYPH_BYTES,
    };

    CPanelLcd();

    // The glyph in cell i of the buffer.
    int Cell(int i) const { return LcdCells[i]; }
    void SetCell(int i, int value) { LcdCells[i] = value; }
    // The whole buffer, for reading.
    const int* Cells() const { return LcdCells; }
    // The cell the cursor is on.
    int Cursor() const { return CursorCell; }
    void SetCursor(int value) { CursorCell = value; }
    // The glyph of the cursor's cell while the blink shows the cursor.
    int SavedGlyph() const { return CursorSavedGlyph; }
    void SetSavedGlyph(int value) { CursorSavedGlyph = value; }
    // The blink phase: 1 while the cursor shows.
    int Blink() const { return BlinkOn; }
    void SetBlink(int value) { BlinkOn = value; }
    // The language of the LCD's words, 1 to 10.
    int Language() const { return LcdLanguage; }
    void SetLanguage(int value) { LcdLanguage = value; }
    // The LCD character set of the relay.
    int CharSet() const { return LcdCharSet; }
    void SetCharSet(int value) { LcdCharSet = value; }
    // The glyph of relay character byte b.
    int CharMap(int b) const { return LcdCharMap[b]; }
    // The 32 bytes of 16 x 16 font glyph n.
    const BYTE* FontGlyph(int n) const { return FontGlyphTable[n]; }
    // Whether the LCD font file was open when the glyphs were loaded.
    BOOL FontOpen() const { return FontFileOpen; }

private:
    friend class CFrontPanel;

    int LcdCells[LCD_BUFFER];
    int CursorCell = 0;
    int CursorSavedGlyph = LCD_GLYPH_BLANK;
    int BlinkOn = 0;
    int LcdLanguage = 1;
    int LcdCharSet = 0;
    int LcdCharMap[256] = {};
    // The font glyph table (filled from the LCD font file when the view is
    // made) and whether that file was open.
    BYTE FontGlyphTable[FONT_GLYPHS][GLYPH_BYTES] = {};
    BOOL FontFileOpen = FALSE;
};

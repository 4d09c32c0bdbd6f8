// The front panel's program display: the LCD's text buffer of 250 rows of 16
// cells (the screen shows four of them), the cursor and the glyph under it,
// the blink phase, the LCD's language and character set with the map of the
// relay's character bytes, and the 16 x 16 glyphs of the LCD font file.
#pragma once
#include "platform/core/platform.h"
#include "shell/panel/lcdcharmap.h"
#include "shell/panel/lcdglyphs.h"
#include "shell/panel/lcdwords.h"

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
    // Copies `count` glyphs from `values` into the cells from `first` on.
    void SetCells(int first, const int* values, int count);
    // Blanks the cells from `first` up to, not including, `end`.
    void Blank(int first, int end);
    // Writes `value` (0 to 99, below 0 as 0) as two digit glyphs into the
    // cells `cell` and `cell` + 1.
    void PutTwoDigits(int cell, int value);
    // Writes `word` from `cell` on, no further than `lastCell`, and gives
    // the cell after it.
    int PutWord(int lastCell, int cell, const char* word, const LcdWordNotation& notation);
    // Writes the menu list of `count` words in `language`.
    void PutMenuList(const int* words, int count, int language, const LcdOwnWords& own,
                     const LcdWordNotation& notation);
    // Writes the ANALOG SET page's labels in `language`.
    void PutGainLabels(int language, const LcdWordNotation& notation);

    // The cell the cursor is on.
    int Cursor() const { return CursorCell; }
    void SetCursor(int value) { CursorCell = value; }
    // Moves the cursor `cells` on (back when negative).
    void MoveCursor(int cells) { CursorCell += cells; }
    // The glyph in the cursor's cell.
    int CursorGlyph() const { return LcdCells[CursorCell]; }
    void SetCursorGlyph(int value) { LcdCells[CursorCell] = value; }
    // The glyph of the cursor's cell while the blink shows the cursor.
    int SavedGlyph() const { return CursorSavedGlyph; }
    void SetSavedGlyph(int value) { CursorSavedGlyph = value; }
    // Keeps the glyph in the cursor's cell as the saved glyph / puts the
    // saved glyph back into the cursor's cell.
    void SaveCursorGlyph() { CursorSavedGlyph = LcdCells[CursorCell]; }
    void RestoreCursorGlyph() { LcdCells[CursorCell] = CursorSavedGlyph; }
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
    // Makes the map of the relay's character bytes for the character set,
    // with the second alphabets when `upper`.
    void BuildCharMap(bool upper, const LcdCharMapIds& ids);
    // The 32 bytes of 16 x 16 font glyph n.
    const BYTE* FontGlyph(int n) const { return FontGlyphTable[n]; }
    // The font glyph table, for reading.
    const BYTE (*FontGlyphs() const)[GLYPH_BYTES] { return FontGlyphTable; }
    // Whether the LCD font file was open when the glyphs were loaded.
    BOOL FontOpen() const { return FontFileOpen; }
    // Loads the font glyph table from the LCD font file.
    void LoadFont(CFile* fontFile, BOOL quibelEdition);

private:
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

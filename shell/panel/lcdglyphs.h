// The relay LCD's glyphs as both editors' front panels (and the ladder
// printing) draw them. An LCD cell holds a glyph code: the resource id of an
// 8 x 18 picture (black on white), or one of the two two-cell codes whose
// next cell indexes a 16 x 16 glyph of the built-in font glyph table or of
// the program's user glyphs.
#pragma once
#include "platform/core/platform.h"
#include "platform/gui/gdi.h"

#include <vector>
#include <functional>

class CDC;
class CFile;

// Glyph codes both panels name.
enum : int {
    LCD_GLYPH_BLANK = 279,
    LCD_GLYPH_HASH = 282,
    LCD_GLYPH_MINUS = 292,
    LCD_GLYPH_POINT = 293,
    LCD_GLYPH_DIGIT0 = 295,
    LCD_GLYPH_COLON = 305,
    LCD_GLYPH_EQUALS = 308,
    LCD_GLYPH_LETTER_A = 312,
    LCD_GLYPH_CURSOR = 506,
    LCD_GLYPH_USER16 = 1210, // next cell: index into the user glyphs
    LCD_GLYPH_FONT16 = 1216, // next cell: index into the font glyph table
};

// Sizes of the 16 x 16 glyph tables.
enum : int {
    LCD_FONT_GLYPHS = 96,
    LCD_USER_GLYPHS = 60,
    LCD_GLYPH_BYTES = 32,
};

// The picture of the underline cursor (10 x 2).
constexpr UINT IDB_LCD_UNDERLINE = 514;

// The glyph of an ASCII character: digits and letters c + 247, '-', '.' and
// ':' their marks, anything else (the space too) the blank.
int LcdCharToGlyph(char c);

// Row r (0 to 5) of the font glyph table as GB2312 text: sixteen characters
// of the relay's Chinese menus. Row 4 starts with the edition's characters.
CString LcdFontGlyphRow(int r, BOOL quibelEdition);
// Fills the 96 glyphs of the font glyph table from the LCD font file (32
// bytes per glyph at its GB2312 place); a missing file leaves them blank,
// a short or damaged one blanks the glyphs it cannot give. TRUE when a
// file was given.
BOOL LoadLcdFontGlyphs(CFile* fontFile, BOOL quibelEdition, BYTE (*table)[LCD_GLYPH_BYTES]);

// Paints a 16 x 16 glyph (rows of two bytes, leftmost pixel in the high bit)
// two pixels in from the top-left of a white 20 x 20 square, stretched to
// trunc(20 x scale) at (x, y).
void DrawLcdGlyph16(CDC* pDC, int x, int y, const BYTE* glyph, float scale = 1.0f);

// What a glyph painter needs beside the code: the two 16 x 16 tables (null
// when absent) and whether the font file was open.
struct LcdGlyphSource {
    const BYTE (*FontGlyphs)[LCD_GLYPH_BYTES] = nullptr; // LCD_FONT_GLYPHS entries
    std::function<const BYTE*(int)> UserGlyph;          // user glyph n (0 to 59), null when none
    BOOL FontOpen = FALSE;
    // The 16 x 16 glyph of a two-cell code and its index; null when the
    // index lies outside its table.
    const BYTE* Glyph16(int code, int index) const;
};

// Paints one glyph with its top-left at (x, y): a two-cell code as its 16 x 16
// glyph (20 x 20 square scaled), any other code as its 8 x 18 picture
// stretched to trunc(8 x scale) x trunc(18 x scale) with the raster
// operation given (SRCAND leaves a page's white alone). A picture the
// library lacks, or a two-cell index outside its table, paints nothing.
void DrawLcdGlyph(CDC* pDC, int x, int y, int code, int index, float scale, const LcdGlyphSource& source,
                  DWORD rop);

// Paints `count` cells (at most the rectangles given) from cells[0] into the
// rectangles' top-left corners, 1:1. A two-cell code takes the next cell as
// its index (of the `available` cells readable from cells[0]; none past
// them) and that cell is not painted; two-cell glyphs are painted only
// while the font file is open.
void PaintLcdCells(CDC* pDC, const int* cells, int count, int available, const std::vector<CRect>& rects,
                   const LcdGlyphSource& source);

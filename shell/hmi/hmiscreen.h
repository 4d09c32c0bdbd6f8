// The content of a text screen of the relay's 4 x 16 LCD as both editors keep
// it: the 64 device bytes, the glyph codes the text-screen editors show for
// them, the palettes of characters and 16 x 16 glyphs, and the rules that
// keep fields, value rows and two-cell glyphs whole when other content is
// written over them. Both text-screen editors work on these records.
#pragma once
#include "platform/core/platform.h"

class CDC;

#include <functional>

struct HmiScreenRecord {
    HmiScreenRecord();
    int nBlockType = 0;  // item records only: the block's type code
    int nModePlus1 = 0;  // item records only: the block's mode + 1
    int nGlyph[64];      // glyph code of each cell
    BYTE bytes[64];      // device bytes, line L column c at 16L + c
    int nDisplay = 0;    // the block's display flag (0 display)
};

namespace hmi {

enum : int {
    CELLS = 64,
    COLUMNS = 16,
    CHAR_ENTRIES = 215,
    FONT_ENTRIES = 85,
    USER_ENTRIES = 60,
    GLYPH_BLANK = 279,
    GLYPH_HASH = 282,
    GLYPH_MINUS = 292,
    GLYPH_POINT = 293,
    GLYPH_DIGIT0 = 295,
    GLYPH_EQUAL = 308,
    GLYPH_DEGREE = 3020,
    GLYPH_USER16 = 1210,
    GLYPH_FONT16 = 1216,
};

enum : BYTE {
    MARK_PRESET_ROW = 0xF0,
    MARK_VALUE_ROW = 0xF1,
    MARK_INLINE = 0xF2,
    MARK_PHONE = 0xF3,
    MARK_USER_GLYPH = 0xFE,
    MARK_FONT_GLYPH = 0xFF,
};

// The glyph codes of the second character set in an editor's resource
// library: entries 129 to 146 from `first`, entries 147 to 184 from `plain`,
// or from `variant` with the LCD's alphabet variant.
struct SecondAlphabetGlyphs {
    int first, plain, variant;
};
constexpr SecondAlphabetGlyphs kDiagramSecondAlphabet{1413, 1431, 1469};
constexpr SecondAlphabetGlyphs kLadderSecondAlphabet{646, 664, 702};

// Fills the character palette: device byte and glyph code of each of the
// 215 entries; `secondAlphabet` and `variant` choose the glyphs of the
// upper entries as the LCD's character map does, from the editor's codes.
void BuildCharPalette(int glyph[CHAR_ENTRIES], BYTE byte[CHAR_ENTRIES], BOOL secondAlphabet, BOOL variant,
                      const SecondAlphabetGlyphs& codes);
// Second bytes of the built-in glyph palette (the QUIBEL edition stores four
// of them under other numbers).
void BuildFontPaletteBytes(BYTE out[FONT_ENTRIES], BOOL quibelEdition);
// The built-in glyph that palette entry k shows: 0, 1, then 4 to 86.
inline int FontPaletteGlyph(int k) { return k < 2 ? k : k + 2; }
// The palette entry of a typed character, -1 outside 0x20 to 0x7A.
int CharPaletteEntry(int ch);
// The character a key types into a preview, with the keyboard state as the
// system's key translation gives it: letters follow Shift and Caps Lock,
// digits give their shifted signs with Shift, the space bar a blank, the
// keypad's digits their digits; -1 for any other key.
int TypedCharacter(UINT vk);

// The glyph of a character inside a field: '-', '.', digits and letters;
// anything else is the blank.
int FieldGlyph(char c);
// Hexadecimal digit value of a field's number digit ('0'-'9', 'A'-'F'); 1
// for any other character.
int HexDigitValue(char c);
// '0'-'9', 'A'-'F' of 0 to 15.
char NibbleToHex(int v);

// True when the counter whose number the field writes as the two digit
// characters `hi` `lo` is in its mode whose inline field is 4 cells. Each
// editor reads the digits its own way.
using CompareCounter = std::function<bool(char hi, char lo)>;

// Cells the inline field starting at `cell` takes (the marker included), by
// the kind letter after it.
int InlineFieldWidth(const HmiScreenRecord& r, int cell, const CompareCounter& compare);
// The line starts with a preset or current-value marker.
bool IsValueRow(const HmiScreenRecord& r, int line);
bool IsPhoneScreen(const HmiScreenRecord& r);
// Sets the line's 16 bytes to spaces and its glyphs to the blank.
void ClearLine(HmiScreenRecord& r, int line);
// Blanks `width` cells from `cell` (bytes and glyphs), not past the line.
void BlankCells(HmiScreenRecord& r, int cell, int width);
// Clears the value row or phone-number row under the cursor (a clock preset
// with all its lines); with `allClockRows` every clock preset row as well.
// `phoneScreen` is reset when the phone-number row is cleared.
void ClearFieldRow(HmiScreenRecord& r, int cursor, bool allClockRows, int& phoneScreen);
// Makes room in the cursor's line for an inline field of `width` cells.
void MakeRoomForInlineField(HmiScreenRecord& r, int cursor, int width, int& phoneScreen,
                            const CompareCounter& compare);
// Erases the inline fields that `count` cells written at the cursor would cut.
// The field holding the cursor is looked for up to `lookback` cells before it.
void RemoveOverwrittenFields(HmiScreenRecord& r, int cursor, int count, const CompareCounter& compare,
                             int lookback = 5);
// Blanks the two-cell glyphs that a write at the cursor would cut; on a glyph
// page also the one starting at the next cell.
void ClearGlyphPairsAtCursor(HmiScreenRecord& r, int cursor, bool glyphPage);
// The start of the inline field holding the cell (the nearest marker at most
// `lookback` cells before it on the same line), -1 none.
int InlineFieldAt(const HmiScreenRecord& r, int cell, const CompareCounter& compare, int lookback = 5);
// On a phone-number screen, the first cell of lines 1 to 3 whose byte the
// relay cannot show there; -1 when the screen is sound.
int BadPhoneScreenCell(const HmiScreenRecord& r);

// Paints a 16 x 16 glyph black into a white sw x sh square, its top-left
// pixel at (ox, oy) of the square, and copies the square stretched to w x h
// at (x, y): the two-cell cells of the previews and the glyph palettes.
void DrawGlyphSquare(CDC* pDC, const BYTE* glyph, int x, int y, int w, int h, int sw, int sh, int ox, int oy);
// Paints the preview's cursor bar under a cell: the 13 x 2 bar bitmap
// `bitmapId` stretched to the cell's width (13 pixels in the large layout, 8
// in the small one), 2 pixels high, at (x, y); a bar of `fallback` when the
// bitmap is missing.
void DrawCursorBar(CDC* pDC, int x, int y, bool large, UINT bitmapId, COLORREF fallback);

} // namespace hmi

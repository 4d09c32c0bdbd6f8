/*
 * Fills and edits 64-cell text screens, keeping each cell's device byte and glyph code in step.
 * Marker bytes tell what starts at a cell or line, so the routines find fields and two-cell glyphs
 * by looking for markers, and every clearing routine ends in BlankCells. Room has to be made
 * before new bytes are written: once a marker is overwritten, the rest of its field can no longer
 * be found. The width of a counter field depends on a callback the caller supplies. The two
 * drawing routines at the end work on a device context and touch no record.
 */
#include "shell/hmi/hmiscreen.h"

#include "platform/gui/dc.h"
#include "platform/gui/wnd.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include <cstring>

HmiScreenRecord::HmiScreenRecord()
{
    // Neither array has an initialiser of its own, so without these two lines a new record would
    // hold indeterminate cells. Byte 0x20 and glyph 279 are the same blank, palette entry 0.
    std::fill(nGlyph, nGlyph + hmi::CELLS, int(hmi::GLYPH_BLANK));
    std::memset(bytes, ' ', sizeof bytes);
}

namespace hmi {

namespace {

// Ranges of the character palette: entries [first, last] hold the device
// bytes from `byte` on, shown by the glyphs from `glyph` on.
struct PaletteRun {
    int first, last;
    int byte;
    int glyph;
};
// The runs join without a gap from entry 0 to 210 and the tail fills 211 to 214, which makes up
// CHAR_ENTRIES. Entry 33 lies in the first run: byte 0x20 + 33 = 0x41, 'A', and glyph 279 + 33 =
// 312.
const PaletteRun kPaletteRuns[] = {
    {0, 90, 0x20, 279},   {91, 95, 0x7B, 507},   {96, 127, 0x80, 375},  {128, 184, 0xA0, 413},
    {185, 196, 0xD9, 487}, {197, 203, 0xE8, 499}, {204, 205, 0x10, 263}, {206, 210, 0xF8, 800},
};
// The last four entries are single characters out of order.
const int kPaletteTail[4][2] = {{0xF4, 471}, {0xF5, 470}, {0xFD, 473}, {0xF6, 475}};

int LineOf(int cell) { return cell / COLUMNS; }
int ColumnOf(int cell) { return cell % COLUMNS; }
bool GlyphPairAt(const HmiScreenRecord& r, int cell)
{
    // Tells only whether a pair starts here. To learn whether a cell is the second half of a pair,
    // ask about the cell before it.
    return cell >= 0 && cell < CELLS && (r.bytes[cell] == MARK_FONT_GLYPH || r.bytes[cell] == MARK_USER_GLYPH);
}
void BlankPairAt(HmiScreenRecord& r, int cell) { BlankCells(r, cell, 2); }
bool StartsClockPreset(const HmiScreenRecord& r, int line)
{
    return r.bytes[16 * line] == MARK_PRESET_ROW && r.bytes[16 * line + 1] == 'R';
}
void ClearClockPresets(HmiScreenRecord& r)
{
    for (int line = 0; line < 4; ++line)
        if (StartsClockPreset(r, line))
            ClearLine(r, line);
}
// Erases every inline field that starts in columns 0 to 13 of the line.
void EraseInlineFields(HmiScreenRecord& r, int line, const CompareCounter& compare)
{
    for (int c = 0; c < 14; ++c) {
        const int cell = 16 * line + c;
        if (r.bytes[cell] == MARK_INLINE)
            BlankCells(r, cell, InlineFieldWidth(r, cell, compare));
    }
}

} // namespace

void BuildCharPalette(int glyph[CHAR_ENTRIES], BYTE byte[CHAR_ENTRIES], BOOL secondAlphabet, BOOL variant,
                      const SecondAlphabetGlyphs& codes)
{
    for (const PaletteRun& run : kPaletteRuns)
        for (int k = run.first; k <= run.last; ++k) {
            byte[k] = BYTE(run.byte + k - run.first);
            glyph[k] = run.glyph + k - run.first;
        }
    for (int i = 0; i < 4; ++i) {
        byte[211 + i] = BYTE(kPaletteTail[i][0]);
        glyph[211 + i] = kPaletteTail[i][1];
    }
    // Must follow the loops above, because it overwrites glyphs they set; the device bytes stay as
    // they are. With kDiagramSecondAlphabet entry 150 becomes 1431 + 3 = 1434, or 1469 + 3 = 1472
    // with the variant.
    if (secondAlphabet) {
        for (int k = 129; k <= 146; ++k)
            glyph[k] = codes.first + k - 129;
        for (int k = 147; k <= 184; ++k)
            glyph[k] = (variant ? codes.variant : codes.plain) + k - 147;
    }
}

void BuildFontPaletteBytes(BYTE out[FONT_ENTRIES], BOOL quibelEdition)
{
    for (int k = 0; k < FONT_ENTRIES; ++k)
        out[k] = BYTE(FontPaletteGlyph(k));
    // Entries 62 to 65 held 0x40 to 0x43 after the loop above and now become 0x57 to 0x5A.
    if (quibelEdition)
        for (int k = 62; k <= 65; ++k)
            out[k] = BYTE(0x57 + k - 62);
}

int CharPaletteEntry(int ch)
{
    // Only the plain characters the relay shows from its first table can be
    // typed; anything else would land in the glyph-pair and marker range.
    return ch >= 0x20 && ch <= 0x7A ? ch - 0x20 : -1;
}

int TypedCharacter(UINT vk)
{
    // GetKeyState reports a held key in the sign bit and a toggled one in bit 0, hence the two
    // different tests.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (vk >= 'A' && vk <= 'Z') {
        const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
        // Shift and Caps Lock cancel each other, so the A key with both gives 'a'.
        return shift != caps ? int(vk) : int(vk) - 'A' + 'a';
    }
    if (vk >= '0' && vk <= '9')
        return shift ? ")!@#$%^&*("[vk - '0'] : int(vk);
    if (vk == VK_SPACE)
        return ' ';
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return int(vk - VK_NUMPAD0) + '0';
    return -1;
}

int FieldGlyph(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '-')
        return GLYPH_MINUS;
    if (c == '.')
        return GLYPH_POINT;
    // Glyph codes run parallel to character codes here, 279 - 0x20 = 247 apart, so '7' (55) gives
    // 302.
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
        return u + 247;
    return GLYPH_BLANK;
}

int HexDigitValue(char c)
{
    const int v = UpperHexDigitValue(c);
    return v < 0 ? 1 : v; // any other character counts as 1
}

char NibbleToHex(int v) { return HexDigitChar(unsigned(v) & 15); }

int InlineFieldWidth(const HmiScreenRecord& r, int cell, const CompareCounter& compare)
{
    // The kind letter would lie beyond the screen, so only the marker counts.
    if (cell < 0 || cell + 1 >= CELLS)
        return 1;
    switch (r.bytes[cell + 1]) {
    case 'T':
    case 'A':
        return 5;
    case 'C': {
        // The counter's digits are the two cells after the letter. If they would pass cell 63, '0'
        // '0' is used and nothing outside the array is read.
        const bool inside = cell + 3 < CELLS;
        const char hi = inside ? char(r.bytes[cell + 2]) : '0', lo = inside ? char(r.bytes[cell + 3]) : '0';
        // Calling an empty std::function throws, so it is tested first; without a callback the
        // field counts as 6 cells.
        return compare && compare(hi, lo) ? 4 : 6;
    }
    case 'D':
    case 'O':
        return 6;
    case 'W':
        return 7;
    case 'I':
    case 'X':
    case 'M':
    case 'N':
    case 'Z':
        return 4;
    default:
        return 1;
    }
}

bool IsValueRow(const HmiScreenRecord& r, int line)
{
    if (line < 0 || line > 3)
        return false;
    const BYTE b = r.bytes[16 * line];
    return b == MARK_PRESET_ROW || b == MARK_VALUE_ROW;
}

bool IsPhoneScreen(const HmiScreenRecord& r) { return r.bytes[0] == MARK_PHONE; }

void ClearLine(HmiScreenRecord& r, int line) { BlankCells(r, 16 * line, COLUMNS); }

void BlankCells(HmiScreenRecord& r, int cell, int width)
{
    if (cell < 0 || cell >= CELLS)
        return;
    const int end = std::min(16 * (LineOf(cell) + 1), cell + width);
    for (int i = cell; i < end; ++i) {
        r.bytes[i] = ' ';
        r.nGlyph[i] = GLYPH_BLANK;
    }
}

void ClearFieldRow(HmiScreenRecord& r, int cursor, bool allClockRows, int& phoneScreen)
{
    // Needs a cursor from 0 to 63, because the line's first byte is read directly further down.
    const int line = LineOf(cursor);
    if (IsValueRow(r, line)) {
        if (StartsClockPreset(r, line))
            ClearClockPresets(r);
        else
            ClearLine(r, line);
    } else if (r.bytes[16 * line] == MARK_PHONE) {
        ClearLine(r, line);
        phoneScreen = 0;
    }
    if (allClockRows)
        ClearClockPresets(r);
}

void MakeRoomForInlineField(HmiScreenRecord& r, int cursor, int width, int& phoneScreen,
                            const CompareCounter& compare)
{
    // A pair starting one cell earlier has its second half under the cursor. At column 0 the cell
    // before belongs to another line.
    if (ColumnOf(cursor) != 0 && GlyphPairAt(r, cursor - 1))
        BlankPairAt(r, cursor - 1);
    // A pair that starts in the field's last cell would keep its second half outside the field.
    // With cursor 18 and width 5 that cell is 22, and blanking clears 22 and 23.
    const int last = cursor + width - 1;
    if (last < CELLS && ColumnOf(last) != 15 && GlyphPairAt(r, last))
        BlankPairAt(r, last);
    ClearFieldRow(r, cursor, false, phoneScreen);
    // Clears fields along the line, even those the new field would not touch.
    EraseInlineFields(r, LineOf(cursor), compare);
}

int InlineFieldAt(const HmiScreenRecord& r, int cell, const CompareCounter& compare, int lookback)
{
    if (cell < 0 || cell >= CELLS)
        return -1;
    const int lineStart = 16 * LineOf(cell);
    // The nearest marker decides. A 'T' field at 20 covers 20 to 24, so cell 24 gives 20, while
    // cell 25 gives -1 with no search further left.
    for (int s = cell; s >= lineStart && s >= cell - lookback; --s)
        if (r.bytes[s] == MARK_INLINE)
            return cell < s + InlineFieldWidth(r, s, compare) ? s : -1;
    return -1;
}

void RemoveOverwrittenFields(HmiScreenRecord& r, int cursor, int count, const CompareCounter& compare,
                             int lookback)
{
    // This field may start before the cursor, where the loop below does not look.
    const int start = InlineFieldAt(r, cursor, compare, lookback);
    if (start >= 0)
        BlankCells(r, start, InlineFieldWidth(r, start, compare));
    for (int i = 0; i < count; ++i) {
        const int cell = cursor + i;
        if (cell < CELLS && LineOf(cell) == LineOf(cursor) && r.bytes[cell] == MARK_INLINE)
            BlankCells(r, cell, InlineFieldWidth(r, cell, compare));
    }
}

void ClearGlyphPairsAtCursor(HmiScreenRecord& r, int cursor, bool glyphPage)
{
    if (GlyphPairAt(r, cursor))
        BlankPairAt(r, cursor);
    if (ColumnOf(cursor) != 0 && GlyphPairAt(r, cursor - 1))
        BlankPairAt(r, cursor - 1);
    // A glyph takes two cells, so it would also overwrite the first half of a pair starting at the
    // next cell.
    if (glyphPage && ColumnOf(cursor) != 15 && GlyphPairAt(r, cursor + 1))
        BlankPairAt(r, cursor + 1);
}

int BadPhoneScreenCell(const HmiScreenRecord& r)
{
    if (!IsPhoneScreen(r))
        return -1;
    for (int i = 16; i < CELLS; ++i) {
        const BYTE b = r.bytes[i];
        if ((b < 0x20 || b > 0x7A) && b != MARK_PRESET_ROW && b != MARK_VALUE_ROW && b != MARK_INLINE)
            return i;
    }
    return -1;
}

void DrawGlyphSquare(CDC* pDC, const BYTE* glyph, int x, int y, int w, int h, int sw, int sh, int ox, int oy)
{
    CBitmap square;
    square.CreateCompatibleBitmap(pDC, sw, sh);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* old = mem.SelectObject(&square);
    mem.FillSolidRect(0, 0, sw, sh, RGB(255, 255, 255));
    // Each row is two bytes with the leftmost pixel in the top bit: pixel 10 of row 3 is byte 7,
    // mask 0x20. Rows and pixels beyond the square's right or bottom edge are skipped.
    for (int row = 0; row < 16 && oy + row < sh; ++row)
        for (int bit = 0; bit < 16 && ox + bit < sw; ++bit)
            if (glyph[2 * row + bit / 8] & (0x80 >> (bit % 8)))
                mem.SetPixel(ox + bit, oy + row, RGB(0, 0, 0));
    pDC->StretchBlt(x, y, w, h, &mem, 0, 0, sw, sh, SRCCOPY);
    // GDI cannot delete a bitmap while it is selected into a device context, so the old one goes
    // back first.
    mem.SelectObject(old);
}

void DrawCursorBar(CDC* pDC, int x, int y, bool large, UINT bitmapId, COLORREF fallback)
{
    const int w = large ? 13 : 8;
    CBitmap bar;
    if (bar.LoadBitmap(bitmapId)) {
        CDC src;
        src.CreateCompatibleDC(pDC);
        CBitmap* old = src.SelectObject(&bar);
        pDC->StretchBlt(x, y, w, 2, &src, 0, 0, 13, 2, SRCCOPY);
        src.SelectObject(old);
    } else {
        pDC->FillSolidRect(x, y, w, 2, fallback);
    }
}

} // namespace hmi

// The LCD's glyph codes, the built-in font glyph rows and the painting of
// single glyphs and of a row of cells.
#include "shell/panel/lcdglyphs.h"

#include "platform/gui/dc.h"
#include "platform/core/file.h"

#include <algorithm>
#include <cstring>

namespace {

// The six 16-character rows of the font glyph table: the words of the
// relay's Chinese menus, in the code page of the font's file (GB2312), so that
// loading the glyphs converts nothing. Row 4 starts with four characters of
// the edition (the QUIBEL edition has its own row).
const char* const kFontGlyphRows[6] = {
    // 置远端控制日一二三四五六七八九十
    "\xD6\xC3\xD4\xB6\xB6\xCB\xBF\xD8\xD6\xC6\xC8\xD5\xD2\xBB\xB6\xFE"
    "\xC8\xFD\xCB\xC4\xCE\xE5\xC1\xF9\xC6\xDF\xB0\xCB\xBE\xC5\xCA\xAE",
    // 梯形图功能块运行停止清除程序读入
    "\xCC\xDD\xD0\xCE\xCD\xBC\xB9\xA6\xC4\xDC\xBF\xE9\xD4\xCB\xD0\xD0"
    "\xCD\xA3\xD6\xB9\xC7\xE5\xB3\xFD\xB3\xCC\xD0\xF2\xB6\xC1\xC8\xEB",
    // 记忆卡设中时间密码选择语言第文背
    "\xBC\xC7\xD2\xE4\xBF\xA8\xC9\xE8\xD6\xD0\xCA\xB1\xBC\xE4\xC3\xDC"
    "\xC2\xEB\xD1\xA1\xD4\xF1\xD3\xEF\xD1\xD4\xB5\xDA\xCE\xC4\xB1\xB3",
    // 光简体是否无偏定保持实钟版本增益
    "\xB9\xE2\xBC\xF2\xCC\xE5\xCA\xC7\xB7\xF1\xCE\xDE\xC6\xAB\xB6\xA8"
    "\xB1\xA3\xB3\xD6\xCA\xB5\xD6\xD3\xB0\xE6\xB1\xBE\xD4\xF6\xD2\xE6",
    // 逻辑控制多重输模拟量空存储器出参
    "\xC2\xDF\xBC\xAD\xBF\xD8\xD6\xC6\xB6\xE0\xD6\xD8\xCA\xE4\xC4\xA3"
    "\xC4\xE2\xC1\xBF\xBF\xD5\xB4\xE6\xB4\xA2\xC6\xF7\xB3\xF6\xB2\xCE",
    // 数写系统方错误告警通讯寄滤波扫描
    "\xCA\xFD\xD0\xB4\xCF\xB5\xCD\xB3\xB7\xBD\xB4\xED\xCE\xF3\xB8\xE6"
    "\xBE\xAF\xCD\xA8\xD1\xB6\xBC\xC4\xC2\xCB\xB2\xA8\xC9\xA8\xC3\xE8",
};
// 告警通讯多重输模拟量空存储器出参
const char* const kQuibelRow4 = "\xB8\xE6\xBE\xAF\xCD\xA8\xD1\xB6\xB6\xE0\xD6\xD8\xCA\xE4\xC4\xA3"
                                 "\xC4\xE2\xC1\xBF\xBF\xD5\xB4\xE6\xB4\xA2\xC6\xF7\xB3\xF6\xB2\xCE";

} // namespace

int LcdCharToGlyph(char ch)
{
    // Plain char may be signed; the cast keeps bytes from 128 up from turning negative.
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return c + 247;
    switch (c) {
    case '-': return LCD_GLYPH_MINUS;
    case '.': return LCD_GLYPH_POINT;
    case ':': return LCD_GLYPH_COLON;
    default: return LCD_GLYPH_BLANK;
    }
}

CString LcdFontGlyphRow(int r, BOOL quibelEdition)
{
    // A row out of range gives an empty string, which the loader's loop passes over.
    if (r < 0 || r > 5)
        return CString();
    return CString(r == 4 && quibelEdition ? kQuibelRow4 : kFontGlyphRows[r]);
}

// The table must have room for LCD_FONT_GLYPHS entries. TRUE does not mean that every glyph was
// read, since failures inside the loop only leave blanks.
BOOL LoadLcdFontGlyphs(CFile* fontFile, BOOL quibelEdition, BYTE (*table)[LCD_GLYPH_BYTES])
{
    // Clearing first makes every glyph that is skipped below a blank one.
    std::memset(table, 0, std::size_t(LCD_FONT_GLYPHS) * LCD_GLYPH_BYTES);
    if (!fontFile)
        return FALSE;
    for (int s = 0; s < 6; ++s) {
        CString row = LcdFontGlyphRow(s, quibelEdition);
        for (int k = 0; k < 16 && 2 * k + 1 < row.GetLength(); ++k) {
            const int hi = static_cast<unsigned char>(row[2 * k]);
            const int lo = static_cast<unsigned char>(row[2 * k + 1]);
            // Both bytes of a GB2312 character start at 0xA1; a lower one would give a wrong or
            // negative place in the file.
            if (hi < 0xA1 || lo < 0xA1)
                continue;
            BYTE* glyph = table[16 * s + k];
            try {
                // The file holds 94 glyphs per lead byte. For the bytes D6 C3 the place is 53 * 94
                // + 34 = 5016, so the offset is 160512.
                fontFile->Seek(32LL * ((hi - 0xA1) * 94 + (lo - 0xA1)), CFile::begin);
                const UINT got = fontFile->Read(glyph, LCD_GLYPH_BYTES);
                // At the end of the file a read may come up short; the rows it did give stay and
                // the rest is cleared.
                if (got < UINT(LCD_GLYPH_BYTES))
                    std::memset(glyph + got, 0, LCD_GLYPH_BYTES - got);
            } catch (CException* e) {
                // A short or damaged font file leaves that glyph blank.
                e->Delete();
                // The failed read may have filled part of the glyph, so all of it is cleared.
                std::memset(glyph, 0, LCD_GLYPH_BYTES);
            }
        }
    }
    return TRUE;
}

void DrawLcdGlyph16(CDC* pDC, int x, int y, const BYTE* glyph, float scale)
{
    CBitmap square;
    square.CreateCompatibleBitmap(pDC, 20, 20);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* old = mem.SelectObject(&square);
    mem.FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
    // Byte b of a row covers eight columns: the high bit of the second byte lands at x = 2 + 8 =
    // 10. The two-pixel margin stays white on all four sides.
    for (int row = 0; row < 16; ++row)
        for (int b = 0; b < 2; ++b)
            for (int bit = 0; bit < 8; ++bit)
                if (glyph[2 * row + b] & (0x80 >> bit))
                    mem.SetPixel(2 + 8 * b + bit, 2 + row, RGB(0, 0, 0));
    // The cast truncates, so a scale of 1.5 gives 30 and 1.0 takes the unstretched copy.
    const int side = int(scale * 20);
    if (side == 20)
        pDC->BitBlt(x, y, 20, 20, &mem, 0, 0, SRCCOPY);
    else
        pDC->StretchBlt(x, y, side, side, &mem, 0, 0, 20, 20, SRCCOPY);
    // The bitmap must be out of the DC before it is destroyed.
    mem.SelectObject(old);
}

// The result points into the tables themselves and is not a copy, so it holds only as long as they
// do. One-cell codes give null.
const BYTE* LcdGlyphSource::Glyph16(int code, int index) const
{
    if (code == LCD_GLYPH_FONT16)
        return FontGlyphs && index >= 0 && index < LCD_FONT_GLYPHS ? FontGlyphs[index] : nullptr;
    if (code == LCD_GLYPH_USER16)
        return UserGlyph && index >= 0 && index < LCD_USER_GLYPHS ? UserGlyph(index) : nullptr;
    return nullptr;
}

// The raster operation applies to one-cell pictures only; a two-cell glyph is always copied with
// its white square.
void DrawLcdGlyph(CDC* pDC, int x, int y, int code, int index, float scale, const LcdGlyphSource& source,
                  DWORD rop)
{
    if (code == LCD_GLYPH_FONT16 || code == LCD_GLYPH_USER16) {
        if (const BYTE* glyph = source.Glyph16(code, index))
            DrawLcdGlyph16(pDC, x, y, glyph, scale);
        // Returns even when no glyph was found, so a two-cell code is never looked up as a picture
        // resource.
        return;
    }
    CBitmap picture;
    if (!picture.LoadBitmap(UINT(code) & 0xFFFF))
        return;
    CDC src;
    src.CreateCompatibleDC(pDC);
    CBitmap* old = src.SelectObject(&picture);
    // Both sides truncate: a scale of 1.5 gives 12 x 27.
    const int w = int(scale * 8), h = int(scale * 18);
    if (w == 8 && h == 18)
        pDC->BitBlt(x, y, 8, 18, &src, 0, 0, rop);
    else
        pDC->StretchBlt(x, y, w, h, &src, 0, 0, 8, 18, rop);
    src.SelectObject(old);
}

// Here available may exceed count: with count 16 and available 64, a two-cell code in cell 15
// still finds its index in cell 16.
void PaintLcdCells(CDC* pDC, const int* cells, int count, int available, const std::vector<CRect>& rects,
                   const LcdGlyphSource& source)
{
    const int n = std::min<int>(count, int(rects.size()));
    for (int i = 0; i < n; ++i) {
        const int v = cells[i];
        const CRect& r = rects[std::size_t(i)];
        if (v != LCD_GLYPH_FONT16 && v != LCD_GLYPH_USER16) {
            // A cell of zero or below paints nothing and leaves what the DC already shows there.
            if (v > 0)
                DrawLcdGlyph(pDC, r.left, r.top, v, 0, 1.0f, source, SRCCOPY);
            continue;
        }
        // A two-cell glyph: the next cell holds its index, which a damaged
        // screen text may have out of range; such a pair paints nothing.
        const int index = i + 1 < available ? cells[i + 1] : -1;
        // With the font file closed the user glyphs are left out too, not just those of the font
        // table.
        if (source.FontOpen)
            DrawLcdGlyph(pDC, r.left, r.top, v, index, 1.0f, source, SRCCOPY);
        // The index cell is skipped whether or not the glyph was painted; otherwise its number
        // would be taken as a glyph code of its own.
        ++i;
    }
}

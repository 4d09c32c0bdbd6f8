// The analog value windows beside both front panels.
#include "shell/panel/analogvalue.h"

#include "platform/gui/dc.h"
#include "platform/gui/gdi.h"
#include "shell/panel/lcdglyphs.h"

namespace {
// The part of an 8 x 18 glyph picture a cell shows: all of its columns and
// the character's rows (the last two are the LCD cursor's line).
constexpr int kGlyphColumns = 8, kGlyphRows = 16;
// A cell, and the underline: its picture, the gap below the cell and its
// height, stretched to the cell's width.
constexpr int kCellSize = 10;
constexpr int kUnderlinePictureWidth = 8, kUnderlineHeight = 2, kUnderlineGap = 1;
constexpr int kCharacters = 4;
} // namespace

void PaintAnalogValue(CDC* dc, CDC* src, const char* text, const CRect (&cells)[4], int step, int* glyphs)
{
    if (!dc || !src || !text)
        return;
    for (int k = 0; k < kCharacters && text[k]; ++k) {
        const int g = LcdCharToGlyph(text[k]);
        if (glyphs)
            glyphs[k] = g;
        CBitmap glyph;
        if (!glyph.LoadBitmap(UINT(g)))
            continue;
        CBitmap* old = src->SelectObject(&glyph);
        const CRect& r = cells[k];
        dc->StretchBlt(r.left, r.top, kCellSize, kCellSize, src, 0, 0, kGlyphColumns, kGlyphRows, SRCCOPY);
        src->SelectObject(old);
    }
    if (step < 0 || step >= kCharacters)
        return;
    CBitmap underline;
    if (!underline.LoadBitmap(IDB_LCD_UNDERLINE))
        return;
    CBitmap* old = src->SelectObject(&underline);
    const CRect& r = cells[step];
    dc->StretchBlt(r.left, r.bottom + kUnderlineGap, kCellSize, kUnderlineHeight, src, 0, 0, kUnderlinePictureWidth,
                   kUnderlineHeight, SRCCOPY);
    src->SelectObject(old);
}

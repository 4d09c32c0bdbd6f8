// The LCD's glyph codes: plain characters, the relay's character bytes, and
// the 16 x 16 glyphs of the font glyph table.
#include "frontpanel.h"

#include "file.h"

#include <cstdlib>

void CFrontPanel::BuildLcdCharMap()
{
    // The second alphabets came with firmware 3.1 and program version 3.5.
    BOOL upper;
    if (PanelLinkOpen()) {
        upper = PanelFirmware() > 3.099f;
    } else {
        CString text = PanelVersionText();
        int colon = text.Find(':');
        CString number = colon >= 0 ? text.Mid(colon + 1) : text;
        upper = std::atof(number.GetString()) > 3.4;
    }
    for (int b = 0; b < 256; ++b) {
        int g;
        if (b <= 15)
            g = LCD_GLYPH_BLANK;
        else if (b <= 122)
            g = b + 247;
        else if (b <= 127)
            g = b + 384;
        else if (b <= 159)
            g = b + 247;
        else if (b == 160)
            g = 423;
        else if (b <= 178)
            g = upper ? b + 1252 : b + 253;
        else if (b <= 216)
            g = !upper ? b + 253 : LcdCharSet == 1 ? b + 1290 : b + 1252;
        else if (b <= 228)
            g = b + 270;
        else if (b <= 231)
            g = LCD_GLYPH_BLANK;
        else if (b <= 239)
            g = b + 267;
        else if (b >= 248 && b <= 252)
            g = b + 552;
        else {
            switch (b) {
            case 241: g = 860; break;
            case 244: g = 471; break;
            case 245: g = 470; break;
            case 246: g = 475; break;
            case 247: g = 483; break;
            case 253: g = 473; break;
            default: g = LCD_GLYPH_BLANK; break; // 240, 242, 243, 254, 255
            }
        }
        LcdCharMap[b] = g;
    }
}

void CFrontPanel::LoadFontGlyphs(CFile* fontFile, BOOL quibelEdition)
{
    FontFileOpen = LoadLcdFontGlyphs(fontFile, quibelEdition, FontGlyphTable);
}

void CFrontPanel::PutLcdText(int cell, const char* text)
{
    for (; *text && cell >= 0 && cell < LCD_BUFFER; ++text, ++cell)
        LcdCells[cell] = CharToGlyph(*text);
}

CString PanelHex2(int n)
{
    CString s;
    s.Format("%.2X", n);
    return s;
}

// The LCD's glyph codes: plain characters, the relay's character bytes, and
// the 16 x 16 glyphs of the font glyph table.
#include "fbd/panel/frontpanel.h"

#include "platform/core/file.h"
#include "shell/panel/lcdcharmap.h"

#include <cstdlib>

void CFrontPanel::BuildLcdCharMap()
{
    // The second alphabets came with firmware 3.1 and program version 3.5.
    BOOL upper;
    if (Relay.PanelLinkOpen()) {
        upper = Relay.PanelFirmware() > 3.099f;
    } else {
        CString text = Window.PanelVersionText();
        int colon = text.Find(':');
        CString number = colon >= 0 ? text.Mid(colon + 1) : text;
        upper = std::atof(number.GetString()) > 3.4;
    }
    m_lcd.BuildCharMap(upper != FALSE, kFbdCharMapIds);
}

void CFrontPanel::LoadFontGlyphs(CFile* fontFile, BOOL quibelEdition)
{
    m_lcd.LoadFont(fontFile, quibelEdition);
}

void CFrontPanel::PutLcdText(int cell, const char* text)
{
    for (; *text && cell >= 0 && cell < LCD_BUFFER; ++text, ++cell)
        m_lcd.SetCell(cell, CharToGlyph(*text));
}

CString PanelHex2(int n)
{
    CString s;
    s.Format("%.2X", n);
    return s;
}

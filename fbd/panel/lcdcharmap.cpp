// The LCD's glyph codes: plain characters, the relay's character bytes, and
// the 16 x 16 glyphs of the font glyph table.
#include "frontpanel.h"

#include "file.h"

#include <cstdlib>
#include <cstring>

namespace {

// The six 16-character rows of the font glyph table: the words of the
// relay's Chinese menus. Row 4 starts with four characters of the edition
// (the QUIBEL edition has its own row).
const char* const kFontGlyphRows[6] = {
    "置远端控制日一二三四五六七八九十",
    "梯形图功能块运行停止清除程序读入",
    "记忆卡设中时间密码选择语言第文背",
    "光简体是否无偏定保持实钟版本增益",
    "逻辑控制多重输模拟量空存储器出参",
    "数写系统方错误告警通讯寄滤波扫描",
};
const char* const kQuibelRow4 = "告警通讯多重输模拟量空存储器出参";

} // namespace

int CFrontPanel::CharToGlyph(char ch)
{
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

CString CFrontPanel::FontGlyphRow(int r, BOOL quibelEdition)
{
    if (r < 0 || r > 5)
        return CString();
    return CString::FromUtf8(r == 4 && quibelEdition ? kQuibelRow4 : kFontGlyphRows[r]);
}

void CFrontPanel::LoadFontGlyphs(CFile* fontFile, BOOL quibelEdition)
{
    std::memset(FontGlyphTable, 0, sizeof FontGlyphTable);
    FontFileOpen = fontFile != nullptr;
    if (!fontFile)
        return;
    for (int s = 0; s < 6; ++s) {
        CString row = FontGlyphRow(s, quibelEdition);
        for (int k = 0; k < 16 && 2 * k + 1 < row.GetLength(); ++k) {
            const int hi = static_cast<unsigned char>(row[2 * k]);
            const int lo = static_cast<unsigned char>(row[2 * k + 1]);
            if (hi < 0xA1 || lo < 0xA1)
                continue;
            try {
                fontFile->Seek(32LL * ((hi - 0xA1) * 94 + (lo - 0xA1)), CFile::begin);
                const UINT got = fontFile->Read(FontGlyphTable[16 * s + k], GLYPH_BYTES);
                if (got < UINT(GLYPH_BYTES))
                    std::memset(FontGlyphTable[16 * s + k] + got, 0, GLYPH_BYTES - got);
            } catch (CException* e) {
                // A short or damaged font file leaves that glyph blank.
                e->Delete();
                std::memset(FontGlyphTable[16 * s + k], 0, GLYPH_BYTES);
            }
        }
    }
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

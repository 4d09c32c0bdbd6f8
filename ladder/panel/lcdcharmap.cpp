// The ladder panel's glyph codes: the relay's character bytes through the
// character map, ASCII to glyphs and back, the ladder image's on and off
// forms, and one glyph painted at any scale.
#include "ladder/panel/ladderpanel.h"

#include "platform/gui/dc.h"
#include "shell/panel/lcdcharmap.h"
#include "platform/core/hexdigit.h"

#include <cstring>

CLadderPanel::CLadderPanel(CLadderProgram& program, LadderOperandStates& states, LadderLiveValues& live,
                           LadderClock& clock, CLadderPanelWindow& window, CLadderPanelLink& relay,
                           CLadderPanelDocument& doc)
    : m_Program(program), m_States(states), m_Live(live), m_Clock(clock), m_Window(window), m_Relay(relay),
      m_Doc(doc)
{
    ResetPanelState();
    BuildLcdCharMap();
}

void CLadderPanel::BuildLcdCharMap()
{
    // The second alphabets came with firmware 3.1 and program version 28:
    // the linked relay's firmware decides, else the program header's last
    // two digits.
    bool upper;
    if (m_Relay.PanelLinkOpen()) {
        upper = m_Relay.PanelFirmware() > 3.099f;
    } else {
        const BYTE* h = m_Program.ProgramHeader;
        const int d1 = h[12] >= '0' && h[12] <= '9' ? h[12] - '0' : 0;
        const int d2 = h[13] >= '0' && h[13] <= '9' ? h[13] - '0' : 0;
        upper = 10 * d1 + d2 >= 28;
    }
    const bool variant = m_Program.SecondAlphabet == 1;
    m_font.BuildCharMap(upper, variant, kLadderCharMapIds);
}

int CLadderPanel::CharToGlyph(signed char c)
{
    return LcdCharToGlyph(char(c));
}

int CLadderPanel::AsciiGlyph(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 32 && u <= 122 ? u + 247 : LCD_GLYPH_BLANK;
}

char CLadderPanel::GlyphToChar(int g)
{
    if (g == LCD_GLYPH_POINT)
        return '.';
    if ((g >= 295 && g <= 304) || (g >= 312 && g <= 337) || (g >= 344 && g <= 369))
        return char(g - 247);
    if (g == LCD_GLYPH_MINUS || g == 942)
        return '-';
    return ' ';
}

char CLadderPanel::NibbleToHex(unsigned char v)
{
    return HexDigitChar(v);
}

void CLadderPanel::MarkLcdLadderStates()
{
    // On forms and their off forms, paired in order.
    static const int kOn[4] = {292, 943, 944, 945};
    static const int kOff[4] = {942, 772, 773, 774};
    const bool live = IsLive();
    const int cells = m_Program.RowLayout == 1 ? 6 : 4;
    for (int r = 0; r < 300; ++r)
        for (int k = 0; k < 3; ++k) {
            int on = 0;
            if (live && k + 1 < cells) {
                // The power node right of element k of program row r: the
                // node at the left end of the next cell (node 0 is the rail).
                const int* node = m_Program.CellPowerPairs[r * LAD_CELLS_PER_ROW_MAX + k + 1];
                on = node[0] == 1;
            }
            for (int i = 0; i < 4; ++i) {
                auto g = m_display.At(16 * r + 4 * k + i);
                for (int f = 0; f < 4; ++f)
                    if (g == kOn[f] || g == kOff[f]) {
                        g = on ? kOn[f] : kOff[f];
                        break;
                    }
            }
        }
}

LcdGlyphSource CLadderPanel::GlyphSource() const
{
    LcdGlyphSource s;
    s.FontGlyphs = m_font.GlyphTable();
    s.UserGlyph = [this](int n) -> const BYTE* { return m_Program.UserGlyphs[n]; };
    s.FontOpen = m_font.FileOpen();
    return s;
}

void CLadderPanel::DrawLcdGlyph(CDC* dc, int x, int y, int glyph, int index, float scale) const
{
    ::DrawLcdGlyph(dc, x, y, glyph, index, scale, GlyphSource(), SRCAND);
}

void CLadderPanel::LoadFontGlyphs(CFile* fontFile, BOOL quibelEdition)
{
    m_font.Load(fontFile, quibelEdition);
}

void CLadderPanel::PutLcdText(int cell, const char* text)
{
    for (; *text && cell >= 0 && cell < LCD_CELLS; ++text, ++cell)
        m_display.PutGlyph(cell, AsciiGlyph(*text));
}

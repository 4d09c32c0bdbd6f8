// Reading values back from the LCD and the counts of the current model that
// the panel's stepping uses.
#include "frontpanel.h"

char CFrontPanel::GlyphToChar(int glyph)
{
    if (glyph == LCD_GLYPH_POINT) return '.';
    if (glyph == LCD_GLYPH_MINUS) return '-';
    if (glyph >= 295 && glyph <= 304) return char('0' + glyph - 295);
    if (glyph >= 312 && glyph <= 337) return char('A' + glyph - 312);
    if (glyph >= 344 && glyph <= 369) return char('a' + glyph - 344);
    return ' ';
}

int CFrontPanel::HexCharToInt(char c)
{
    if (c >= '1' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

int CFrontPanel::GetModelIoCount(int outputSide, int kind) const
{
    const OperandCapacities m = PanelModelCapacities();
    if (outputSide) {
        switch (kind) {
        case 0: return m.nOutputs;
        case 1: return m.nY;
        case 2: return m.nMarkers;
        case 3: return m.nNMarkers;
        case 4: return m.nH;
        case 5: return m.nL;
        case 6: return m.nPWM;
        case 7: return m.nShift;
        default: return -1;
        }
    }
    switch (kind) {
    case -1: return m.nAnalogInputs;
    case 0: return m.nInputs;
    case 1: return m.nX;
    case 2: return m.nOutputs;
    case 3: return m.nY;
    case 4: return m.nMarkers;
    case 5: return m.nNMarkers;
    default: return -1;
    }
}

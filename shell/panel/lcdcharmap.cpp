// The relay's character map, shared by both front panels.
#include "shell/panel/lcdcharmap.h"

#include "shell/panel/lcdglyphs.h"

const LcdCharMapIds kFbdCharMapIds = {1252, 1290, 860};
const LcdCharMapIds kLadderCharMapIds = {485, 523, 937};

// Writes all 256 entries of map. The variant counts only together with upper: byte 200 with the
// ladder ids gives 453 without upper, 685 with it and 723 with both.
void BuildLcdCharMapTable(int* map, bool upper, bool variant, const LcdCharMapIds& ids)
{
    // Each test relies on those above it for its lower bound, so the order of the ranges must
    // stay.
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
            g = upper ? b + ids.SecondAlphabet : b + 253;
        else if (b <= 216)
            g = !upper ? b + 253 : variant ? b + ids.Variant : b + ids.SecondAlphabet;
        else if (b <= 228)
            g = b + 270;
        else if (b <= 231)
            g = LCD_GLYPH_BLANK;
        else if (b <= 239)
            g = b + 267;
        else if (b >= 248 && b <= 252)
            g = b + 552;
        else {
            // Reached only by bytes 240 to 247 and 253 to 255; the ranges above take the rest.
            switch (b) {
            case 241: g = ids.Byte241; break;
            case 244: g = 471; break;
            case 245: g = 470; break;
            case 246: g = 475; break;
            case 247: g = 483; break;
            case 253: g = 473; break;
            default: g = LCD_GLYPH_BLANK; break; // 240, 242, 243, 254, 255
            }
        }
        map[b] = g;
    }
}

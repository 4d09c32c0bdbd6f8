// The relay's character bytes to LCD glyph codes: one routine for both
// front panels, with a table of what differs between their glyph ids.
#pragma once

// Where an editor's glyph ids put what the two panels name differently.
struct LcdCharMapIds {
    int SecondAlphabet; // added to bytes 161 to 216 when the second alphabet is on
    int Variant;        // added to bytes 179 to 216 in its variant
    int Byte241;        // the glyph of byte 241
};

// The diagram editor's and the ladder editor's ids.
extern const LcdCharMapIds kFbdCharMapIds;
extern const LcdCharMapIds kLadderCharMapIds;

// Fills map[256]: blanks below 16, ASCII and the relay's own letters, the
// second alphabet (`upper`, firmware 3.1 and later) and its variant.
void BuildLcdCharMapTable(int* map, bool upper, bool variant, const LcdCharMapIds& ids);

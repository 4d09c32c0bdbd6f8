// The program display's buffer writers, character map and font glyphs.
#include "fbd/panel/panellcd.h"

#include <algorithm>
#include <iterator>

namespace {
// Fills an array of glyph numbers that the painter reads later, so nothing here draws. The digit
// writer sets its cells itself, while words, menus and gain labels go through shell helpers that
// get the array and its last usable index. Cell numbers are not checked here, so callers keep them
// inside the buffer.
constexpr int kDecimalBase = 10;
constexpr int kTwoDigitLimit = 100;
} // namespace

CPanelLcd::CPanelLcd()
{
    std::fill(std::begin(LcdCells), std::end(LcdCells), int(LCD_GLYPH_BLANK));
}

void CPanelLcd::SetCells(int first, const int* values, int count)
{
    std::copy(values, values + count, LcdCells + first);
}

void CPanelLcd::Blank(int first, int end)
{
    for (int c = first; c < end; ++c)
        LcdCells[c] = LCD_GLYPH_BLANK;
}

void CPanelLcd::PutTwoDigits(int cell, int value)
{
    // Keeps only the last two digits: 2024 becomes 24 and gives the glyphs 2 and 4.
    value = value < 0 ? 0 : value % kTwoDigitLimit;
    LcdCells[cell] = LCD_GLYPH_DIGIT0 + value / kDecimalBase;
    LcdCells[cell + 1] = LCD_GLYPH_DIGIT0 + value % kDecimalBase;
}

int CPanelLcd::PutWord(int lastCell, int cell, const char* word, const LcdWordNotation& notation)
{
    return ::PutLcdWord(LcdCells, lastCell, cell, word, notation);
}

void CPanelLcd::PutMenuList(const int* words, int count, int language, const LcdOwnWords& own,
                            const LcdWordNotation& notation)
{
    PutLcdMenuList(LcdCells, LCD_BUFFER - 1, words, count, language, own, notation);
}

void CPanelLcd::PutGainLabels(int language, const LcdWordNotation& notation)
{
    PutLcdGainLabels(LcdCells, LCD_BUFFER - 1, language, notation);
}

void CPanelLcd::BuildCharMap(bool upper, const LcdCharMapIds& ids)
{
    // Setting the character set does not rebuild the map, so this has to run again afterwards.
    BuildLcdCharMapTable(LcdCharMap, upper, LcdCharSet == 1, ids);
}

void CPanelLcd::LoadFont(CFile* fontFile, BOOL quibelEdition)
{
    FontFileOpen = LoadLcdFontGlyphs(fontFile, quibelEdition, FontGlyphTable);
}

// The analog value windows beside both front panels: a channel's value as
// four LCD characters ("5.00"), each squeezed into a 10 x 10 cell, with a
// short underline below the digit the window's buttons step.
#pragma once
#include "platform/core/platform.h"

#include <cstddef>

class CDC;

// Paints the first four characters of `text` into cells[0..3] of dc
// (through src) and, when `step` is 0 to 3, the underline below that cell.
// Each cell shows only its glyph's own picture: its eight columns and the
// sixteen rows of the character. `glyphs`, when given, receives the glyph
// code of each character painted.
void PaintAnalogValue(CDC* dc, CDC* src, const char* text, const CRect (&cells)[4], int step, int* glyphs = nullptr);

// Empties the rectangles of every channel's analog window (its digit cells or
// its buttons): a panel laid out afresh places only the windows its model has.
template <std::size_t Channels, std::size_t Places>
void EmptyAnalogRects(CRect (&rects)[Channels][Places])
{
    for (auto& channel : rects)
        for (CRect& r : channel)
            r.SetRectEmpty();
}

// The LCD part's cell handles, which the element screens' builders write
// through: a handle reads and writes its own cell of the buffer, and a handle
// set from another takes that cell's glyph, never its place.
#include "ladder/panel/lcddisplay.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(LadderLcdHandles, AChainedAssignmentWritesEachCellAndEachHandleKeepsItsCell)
{
    // The buffer holds the program display's 300 rows: kept off the stack.
    const auto lcd = std::make_unique<CLadderLcdDisplay>();
    lcd->Reset();
    const int kDigit7 = LCD_GLYPH_DIGIT0 + 7;

    auto first = lcd->At(3);
    auto second = lcd->At(9);
    first = second = kDigit7;
    EXPECT_EQ(lcd->Cell(3), kDigit7);
    EXPECT_EQ(lcd->Cell(9), kDigit7);
    second = LCD_GLYPH_MINUS;
    EXPECT_EQ(lcd->Cell(3), kDigit7) << "the first handle still writes cell 3, not cell 9";
    EXPECT_EQ(int(first), kDigit7);

    // A run of cells from an element's first cell: index 0 is that cell.
    const CLadderLcdDisplay::CellRun slot = lcd->CellsFrom(32);
    slot[1] = slot[2] = LCD_GLYPH_MINUS;
    EXPECT_EQ(lcd->Cell(31), LCD_GLYPH_BLANK);
    EXPECT_EQ(lcd->Cell(32), LCD_GLYPH_BLANK);
    EXPECT_EQ(lcd->Cell(33), LCD_GLYPH_MINUS);
    EXPECT_EQ(lcd->Cell(34), LCD_GLYPH_MINUS);
    EXPECT_EQ(lcd->Cell(35), LCD_GLYPH_BLANK);
}

} // namespace

// The LCD's picture in the ladder editor's front panel: the cell buffer (the
// program display's 300 rows and the menu screens), the cursor and its blink,
// the first row shown, the notices over it and what they cover, the values a
// setting page's digits are entered into, and a vertical link that awaits its
// commit. The panel writes it; others read it and place glyphs and the cursor.
#pragma once
#include "shell/panel/lcdglyphs.h"

#include <algorithm>
#include <iterator>

class CLadderLcdDisplay {
public:
    enum {
        LCD_CELLS = 5000, // the program display's 300 rows and the menus
        LCD_VISIBLE = 64,
    };

    // The glyph of a cell of the buffer, and the whole buffer.
    int Cell(int cell) const { return LcdCells[cell]; }
    const int* Cells() const { return LcdCells; }
    void PutGlyph(int cell, int glyph) { LcdCells[cell] = glyph; }
    // Cells first to last - 1 show one glyph.
    void FillCells(int first, int last, int glyph) { std::fill(LcdCells + first, LcdCells + last, glyph); }
    // The cursor's cell, and the glyph it hides while it blinks.
    int CursorCell() const { return LcdCursorCell; }
    void SetCursorCell(int cell) { LcdCursorCell = cell; }
    int CursorGlyph() const { return LcdCursorGlyph; }
    void SetCursorGlyph(int glyph) { LcdCursorGlyph = glyph; }
    // The cursor on a cell, hiding the glyph the cell shows.
    void PlaceCursorOver(int cell)
    {
        LcdCursorCell = cell;
        LcdCursorGlyph = LcdCells[cell];
    }
    // The first buffer row the program display and the main menu show.
    int TopRow() const { return LcdTopRow; }
    void SetTopRow(int row) { LcdTopRow = row; }
    // A value a setting page's digits are entered into.
    int EditValue(int index) const { return LcdEditValues[index]; }
    void SetEditValue(int index, int value) { LcdEditValues[index] = value; }
    // A vertical link of the program display was stepped and awaits its commit.
    int VerticalLinkPending() const { return LinkEditPending; }
    void SetVerticalLinkPending(int pending) { LinkEditPending = pending; }
    // The program display's cursor under an element screen opened from it.
    int ProgramCursorSaved() const { return LcdProgramCursorSaved; }
    // The cursor's blink: 1 while it shows.
    int BlinkPhase() const { return LcdBlinkPhase; }
    // A notice holds the LCD.
    int MessageHold() const { return LcdMessageHold; }
    // The panel's initial state: a blank LCD with the cursor on the first
    // cell, no notice, nothing entered.
    void Reset()
    {
        std::fill(std::begin(LcdCells), std::end(LcdCells), LCD_GLYPH_BLANK);
        LcdTopRow = 0;
        LcdCursorCell = 0;
        LcdCursorGlyph = LCD_GLYPH_BLANK;
        LcdBlinkPhase = 0;
        LcdMessageHold = 0;
        LcdMessageTicks = 0;
        LcdLineNumber = 0;
        std::fill(std::begin(LcdEditValues), std::end(LcdEditValues), 0);
    }

private:
    friend class CLadderPanel;
    int LcdCells[LCD_CELLS];
    int LcdCellsSaved[LCD_CELLS] = {};
    int LcdTopRow = 0;
    int LcdCursorCell = 0;
    int LcdCursorGlyph = LCD_GLYPH_BLANK;
    int LcdBlinkPhase = 0;
    int LcdMessageHold = 0;
    int LcdMessageTicks = 0;
    int LcdLineNumber = 0;
    int LcdEditValues[64] = {};
    int LinkEditPending = 0;       // a vertical link was stepped and awaits its commit
    int LcdProgramCursorSaved = 0; // program-display cursor under an element screen opened from it
    int LcdOverlayActive = 0;      // the line number of a four-row jump is shown
    int LcdCellGroupSaved[4] = {}; // the element's cells under a notice
    int LcdScreenSaved[64] = {};   // the screen under a kind choice
    int LcdLineSaved[16] = {};     // 12 to 15: the label of the element to clear
};

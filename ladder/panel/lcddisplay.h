// The LCD's picture in the ladder editor's front panel: the cell buffer (the
// program display's 300 rows and the menu screens), the cursor and its blink,
// the first row shown, the notices over it and what they cover, the values a
// setting page's digits are entered into, and a vertical link that awaits its
// commit. The panel writes it; others read it and place glyphs and the cursor.
#pragma once
#include "shell/panel/lcdglyphs.h"
#include "shell/panel/lcdstep.h"
#include "shell/panel/lcdwords.h"

#include <algorithm>
#include <array>
#include <iterator>

class CLadderLcdDisplay {
public:
    enum {
        LCD_CELLS = 5000, // the program display's 300 rows and the menus
        LCD_VISIBLE = 64,
        EDIT_VALUES = 64,
        CELL_GROUP = 4, // an element's cells on a program row
    };
    using EditValueSet = std::array<int, EDIT_VALUES>;

    // The glyph of a cell of the buffer, and the whole buffer.
    int Cell(int cell) const { return LcdCells[cell]; }
    const int* Cells() const { return LcdCells; }
    void PutGlyph(int cell, int glyph) { LcdCells[cell] = glyph; }
    // A cell of the buffer as a value the element screens' builders read and
    // write in place: reading gives the glyph, assigning puts one.
    class CellRef {
    public:
        CellRef(CLadderLcdDisplay& lcd, int cell) : m_lcd(lcd), m_cell(cell) {}
        CellRef(const CellRef&) = default;
        operator int() const { return m_lcd.Cell(m_cell); }
        CellRef& operator=(int glyph)
        {
            m_lcd.PutGlyph(m_cell, glyph);
            return *this;
        }
        CellRef& operator=(const CellRef& other) { return *this = int(other); }

    private:
        CLadderLcdDisplay& m_lcd;
        int m_cell;
    };
    CellRef At(int cell) { return {*this, cell}; }
    // The cells from `first` on, indexed from 0 (a row or an element's slot).
    class CellRun {
    public:
        CellRun(CLadderLcdDisplay& lcd, int first) : m_lcd(lcd), m_first(first) {}
        CellRef operator[](int i) const { return {m_lcd, m_first + i}; }

    private:
        CLadderLcdDisplay& m_lcd;
        int m_first;
    };
    CellRun CellsFrom(int first) { return {*this, first}; }

    // Cells first to last - 1 show one glyph.
    void FillCells(int first, int last, int glyph) { std::fill(LcdCells + first, LcdCells + last, glyph); }
    // A word from `cell` in the panel's notation; the cell after it.
    int PutWord(int cell, const char* word, const LcdWordNotation& notation)
    {
        return ::PutLcdWord(LcdCells, LCD_CELLS - 1, cell, word, notation);
    }
    // A menu list from the top of the buffer: word k of `words` on row k.
    void PutMenuList(const int* words, int count, int language, const LcdOwnWords& own, const LcdWordNotation& notation)
    {
        PutLcdMenuList(LcdCells, LCD_CELLS - 1, words, count, language, own, notation);
    }
    // The ANALOG SET page's labels on the first four rows.
    void PutGainLabels(int language, const LcdWordNotation& notation)
    {
        PutLcdGainLabels(LcdCells, LCD_CELLS - 1, language, notation);
    }
    // The buffer's first `count` cells are kept, and put back (a notice over
    // the program display).
    void SaveCells(int count) { std::copy(LcdCells, LcdCells + count, LcdCellsSaved); }
    void RestoreCells(int count) { std::copy(LcdCellsSaved, LcdCellsSaved + count, LcdCells); }
    // The element's cells from `first` are kept under a notice, and put back.
    void SaveCellGroup(int first) { std::copy(LcdCells + first, LcdCells + first + CELL_GROUP, LcdCellGroupSaved); }
    void RestoreCellGroup(int first)
    {
        std::copy(std::begin(LcdCellGroupSaved), std::end(LcdCellGroupSaved), LcdCells + first);
    }
    // The screen's 64 cells are kept under a kind choice, and put back.
    void SaveScreen() { std::copy(LcdCells, LcdCells + LCD_VISIBLE, LcdScreenSaved); }
    void RestoreScreen() { std::copy(std::begin(LcdScreenSaved), std::end(LcdScreenSaved), LcdCells); }
    // A cell of the line kept before a clear prompt (12 to 15: the label of
    // the element to clear).
    int LineSaved(int column) const { return LcdLineSaved[column]; }
    void SaveLineCell(int column, int glyph) { LcdLineSaved[column] = glyph; }

    // The cursor's cell, and the glyph it hides while it blinks.
    int CursorCell() const { return LcdCursorCell; }
    void SetCursorCell(int cell) { LcdCursorCell = cell; }
    void MoveCursor(int step) { LcdCursorCell += step; }
    int CursorGlyph() const { return LcdCursorGlyph; }
    void SetCursorGlyph(int glyph) { LcdCursorGlyph = glyph; }
    // The cursor on a cell, hiding the glyph the cell shows.
    void PlaceCursorOver(int cell)
    {
        LcdCursorCell = cell;
        LcdCursorGlyph = LcdCells[cell];
    }
    // The glyph under the cursor is kept while the cursor blinks over it,
    // and put back.
    void SaveGlyphUnderCursor() { LcdCursorGlyph = LcdCells[LcdCursorCell]; }
    void RestoreGlyphUnderCursor() { LcdCells[LcdCursorCell] = LcdCursorGlyph; }
    // The cursor stands on a cell of the buffer.
    bool CursorInBuffer() const { return LcdCursorCell >= 0 && LcdCursorCell < LCD_CELLS; }
    // The first buffer row the program display and the main menu show.
    int TopRow() const { return LcdTopRow; }
    void SetTopRow(int row) { LcdTopRow = row; }
    void ScrollRows(int rows) { LcdTopRow += rows; }
    // A value a setting page's digits are entered into, all of them, and
    // values first to last - 1 cleared.
    int EditValue(int index) const { return LcdEditValues[index]; }
    void SetEditValue(int index, int value) { LcdEditValues[index] = value; }
    EditValueSet EditValues() const
    {
        EditValueSet values;
        std::copy(std::begin(LcdEditValues), std::end(LcdEditValues), values.begin());
        return values;
    }
    void SetEditValues(const EditValueSet& values) { std::copy(values.begin(), values.end(), LcdEditValues); }
    void ClearEditValues(int first, int last) { std::fill(LcdEditValues + first, LcdEditValues + last, 0); }
    // Value i steps up or down inside low..high, wrapping at the ends; a
    // yes/no value turns over.
    void StepEditValue(int index, bool up, int low, int high)
    {
        LcdEditValues[index] = LcdStepWrapped(LcdEditValues[index], up, low, high);
    }
    void ToggleEditValue(int index) { LcdEditValues[index] = LcdEditValues[index] ? 0 : 1; }

    // A vertical link of the program display was stepped and awaits its commit.
    int VerticalLinkPending() const { return LinkEditPending; }
    void SetVerticalLinkPending(int pending) { LinkEditPending = pending; }
    // The program display's cursor under an element screen opened from it.
    int ProgramCursorSaved() const { return LcdProgramCursorSaved; }
    void SaveProgramCursor() { LcdProgramCursorSaved = LcdCursorCell; }
    // The cursor's blink: 1 while it shows.
    int BlinkPhase() const { return LcdBlinkPhase; }
    void SetBlinkPhase(int phase) { LcdBlinkPhase = phase; }
    void ToggleBlink() { LcdBlinkPhase = LcdBlinkPhase ? 0 : 1; }
    // A notice holds the LCD, and the ticks it has shown.
    int MessageHold() const { return LcdMessageHold; }
    void SetMessageHold(int hold) { LcdMessageHold = hold; }
    void SetMessageTicks(int ticks) { LcdMessageTicks = ticks; }
    // The program line a four-row jump shows, and whether it is shown.
    int LineNumber() const { return LcdLineNumber; }
    void SetLineNumber(int line) { LcdLineNumber = line; }
    int OverlayActive() const { return LcdOverlayActive; }
    void SetOverlayActive(int active) { LcdOverlayActive = active; }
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
    int LcdCells[LCD_CELLS];
    int LcdCellsSaved[LCD_CELLS] = {};
    int LcdTopRow = 0;
    int LcdCursorCell = 0;
    int LcdCursorGlyph = LCD_GLYPH_BLANK;
    int LcdBlinkPhase = 0;
    int LcdMessageHold = 0;
    int LcdMessageTicks = 0;
    int LcdLineNumber = 0;
    int LcdEditValues[EDIT_VALUES] = {};
    int LinkEditPending = 0;       // a vertical link was stepped and awaits its commit
    int LcdProgramCursorSaved = 0; // program-display cursor under an element screen opened from it
    int LcdOverlayActive = 0;      // the line number of a four-row jump is shown
    int LcdCellGroupSaved[CELL_GROUP] = {}; // the element's cells under a notice
    int LcdScreenSaved[LCD_VISIBLE] = {};   // the screen under a kind choice
    int LcdLineSaved[16] = {};              // 12 to 15: the label of the element to clear
};

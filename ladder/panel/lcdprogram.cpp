// The program display of the relay's menu: the ladder program as text on
// the LCD, one program row per LCD row (three element slots and the coil),
// with the line-number line shown for a second when the display opens.
#include "ladder/panel/ladderpanel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Draws the whole program into the LCD buffer, not just the visible rows. The text grid gives the
// elements and the link grid gives the vertical links; slots with no known content stay blank from
// the opening clear.
void CLadderPanel::BuildLadderLcdImage()
{
    BlankCells(LCD_CELLS);
    if (m_Program.RowLayout == 1) {
        PutLcdText(0, "No");
        PutLcdText(3, "LAD");
        PutLcdText(7, "Display");
        m_menus.SetState(MENU_STATE_BROWSE);
        m_display.PlaceCursorOver(0);
        return;
    }
    const BYTE* text = m_Program.LadderTextGrid;
    const BYTE* links = m_Program.LadderLinkGrid;
    const int rows = std::min(300, LCD_CELLS / 16);
    for (int r = 0; r < rows; ++r) {
        const BYTE* row = text + 16 * r;
        const CLadderLcdDisplay::CellRun cells = m_display.CellsFrom(16 * r);
        for (int k = 0; k < 3; ++k) {
            const BYTE c = row[4 * k];
            const CLadderLcdDisplay::CellRun slot = m_display.CellsFrom(16 * r + 4 * k);

            if (c == 'D' || c == 'd') {
                slot[0] = AsciiGlyph(char(c));
                slot[1] = slot[2] = 942;
            } else if (c > 64) {
                for (int i = 0; i < 3; ++i)
                    slot[i] = AsciiGlyph(char(row[4 * k + i]));
            } else if (c == '-') {
                // A plain wire fills the link column too, but a vertical link found below still
                // replaces its fourth cell.
                slot[0] = slot[1] = slot[2] = slot[3] = 942;
            }
            // The link column: a vertical link down to the next row, up to
            // the row above, or the horizontal link.
            const int at = 4 * k + 2;
            // A link is stored with the lower of the two rows it joins, so the way down is read
            // from the next row: for row 4, slot 1, up is byte 70 and down is byte 86. The row
            // test comes first to stay inside the grid.
            const bool down = r + 1 < rows && links[16 * (r + 1) + at] == 3;
            const bool up = links[16 * r + at] == 3;
            if (down)
                slot[3] = r == 0 ? 773 : (up ? 772 : 773);
            else if (up)
                slot[3] = 774;
            else if (row[4 * k + 3] == '-')
                slot[3] = 942;
        }
        const BYTE kind = row[13];
        if (kind > 'A' && kind < '{') {
            for (int i = 13; i <= 15; ++i)
                cells[i] = AsciiGlyph(char(row[i]));
            const BYTE f = row[12];
            // This choice is provisional, as the chain below can overwrite it: a 7 before kind 'X'
            // first puts 771 and then 'M'.
            if (f == 7)
                cells[12] = 771;
            else if (f == 'P')
                cells[12] = AsciiGlyph('P');
            else if (f == 0xE2)
                cells[12] = 496;
            else if (f == 0xE3)
                cells[12] = 497;
            // The function-block coils show their kind's letter.
            if (row[12] == 'A' && row[13] == 'R')
                cells[12] = AsciiGlyph('A');
            else if (row[12] == 'D' && row[13] == 'R')
                cells[12] = AsciiGlyph('D');
            else if (kind == 'X' || kind == 'D' || kind == 'U')
                cells[12] = AsciiGlyph('M');
            else if (kind == 'I')
                cells[12] = AsciiGlyph('P');
            else if (row[12] == 'A' && row[13] == 'S')
                cells[12] = AsciiGlyph('A');
        }
    }
}

void CLadderPanel::ShowLcdLineNumber()
{
    const int row = m_display.TopRow() + 3;
    // The text needs twelve cells, and a row where they would not fit is skipped.
    if (row < 0 || 16 * row + 12 > LCD_CELLS)
        return;
    char text[32];
    // Both formats come to twelve characters, the running one through its trailing space, so
    // either covers the other completely. Line number 0 is shown as 001, and the clamp stops the
    // display at 300.
    std::snprintf(text, sizeof text, PanelRunning() ? "RUN LINE%.3d " : "STOP LINE%.3d",
                  std::clamp(m_display.LineNumber(), 0, 299) + 1);
    PutLcdText(16 * row, text);
}

// Mode 0 opens the display with the line number, mode 2 redraws the picture and leaves menu state
// and cursor alone, and other modes go straight to browsing. The five-contact layout shows a
// message whatever the mode.
void CLadderPanel::ShowProgramOnLcd(int mode)
{
    if (m_Program.RowLayout == 1) {
        BlankCells(LCD_CELLS);
        PutLcdText(0, "5-Contact");
        PutLcdText(10, "mode");
        PutLcdText(16, "can");
        m_display.PutGlyph(19, 286);
        PutLcdText(20, "t");
        PutLcdText(22, "display");
        m_menus.SetState(MENU_STATE_BROWSE);
        m_display.PlaceCursorOver(0);
        return;
    }
    BuildLadderLcdImage();
    if (mode == 0) {
        // The save has to come before the line number is drawn, so that the saved cells hold the
        // program's own row. 4800 cells are 300 rows of 16.
        m_display.SaveCells(4800);
        m_Window.PanelSetTimer(LPT_LINE_NUMBER, 1000);
        ShowLcdLineNumber();
    } else if (mode == 2) {
        return;
    }
    m_menus.SetState(MENU_STATE_BROWSE);
    m_display.PlaceCursorOver(0);
}

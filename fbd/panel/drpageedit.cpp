// Entering a data register's value on the DATA REGISTER page: the edit key
// picks the register of the cursor's row (and then switches the row between
// a constant and its sources), the arrow keys step the digits, the sign or the
// source, and the select key commits the row into the register's block.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <algorithm>

void CFrontPanel::StartDataRegisterEdit()
{
    const int row = CursorCell / 16, column = CursorCell % 16;
    if (EditState == EDIT_IDLE) {
        if ((DrSigned == 0 && column <= 5) || (DrSigned == 1 && column <= 4) || DrSigned < 0 || DrSigned > 1)
            return;
        const CDiagramModel* diagram = Doc.PanelDiagram();
        if (!diagram)
            return;
        CItemBase* found = nullptr;
        for (CItemBase* b : diagram->m_BlockList.m_List)
            if (b && b->m_nType == TYPE_DR && static_cast<const CDR*>(b)->m_nNumber == row + 1)
                found = b;
        if (!found)
            return;
        PanelBlock = found;
        BuildBlockChoiceLists();
        LcdCells[CursorCell] = CursorSavedGlyph;
        EditState = EDIT_DR_VALUE;
        CursorSavedGlyph = LcdCells[CursorCell];
        return;
    }
    if (EditState == EDIT_DR_VALUE) {
        LcdCells[CursorCell] = CursorSavedGlyph;
        const int keep = CursorCell;
        CycleFieldSource(16 * row + 6, 5);
        CursorCell = keep;
        SnapCursorToDigit();
        CursorSavedGlyph = LcdCells[CursorCell];
    }
}

void CFrontPanel::StepDataRegisterValue(int up)
{
    LcdCells[CursorCell] = CursorSavedGlyph;
    const int column = CursorCell % 16, r = CursorCell - column;
    if (!IsDigitGlyph(LcdCells[r + 6])) {
        StepLcdSourceRef(up);
    } else if (column == 5 && DrSigned == 1) {
        if (LcdCells[r + 5] == LCD_GLYPH_BLANK) {
            LcdCells[r + 5] = GLYPH_DASH;
            if (up)
                for (int c = r + 6; c <= r + 10; ++c)
                    LcdCells[c] = GLYPH_ZERO;
        } else {
            LcdCells[r + 5] = LCD_GLYPH_BLANK;
        }
    } else if (column >= 6 && column <= 10) {
        int field[6];
        for (int i = 0; i < 6; ++i)
            field[i] = LcdCells[r + 5 + i];
        StepLcdDigit(field, column - 5, up, DrSigned == 1);
        LcdCells[CursorCell] = field[column - 5];
    }
    CursorSavedGlyph = LcdCells[CursorCell];
}

void CFrontPanel::CommitDataRegisterPage()
{
    if (EditState != EDIT_DR_VALUE || !PanelBlock || PanelBlock->m_nType != TYPE_DR)
        return;
    // The row is read back in the data register screen's layout: its
    // columns 0-14 one cell right in row 2, the cursor on the value.
    int saved[64];
    std::copy(LcdCells, LcdCells + 64, saved);
    const int cursor = CursorCell, first = CursorCell - CursorCell % 16;
    int row[15];
    std::copy(LcdCells + first, LcdCells + first + 15, row);
    for (int i = 0; i < 15; ++i)
        LcdCells[33 + i] = row[i] == GLYPH_DASH ? 931 : row[i];
    CursorCell = 41;
    CommitBlockParameterEdit();
    std::copy(saved, saved + 64, LcdCells);
    CursorCell = cursor;
    if (EditState == EDIT_IDLE)
        Doc.PanelDocModified();
}

void CFrontPanel::MoveDataRegisterCursor(int right)
{
    const int c = CursorCell % 16, r = CursorCell - c;
    if (EditState == EDIT_IDLE) {
        if (!right) {
            if (LcdCells[r + 10] == LCD_GLYPH_BLANK) {
                if (c == 9) --CursorCell;
                else if (c == 8) CursorCell = r + 3;
            } else if (c >= 7 && c <= 10) {
                --CursorCell;
            } else if (c == 6) {
                CursorCell = DrSigned == 1 ? CursorCell - 1 : r + 3;
            } else if (c == 5) {
                CursorCell = r + 3;
            }
        } else {
            if (LcdCells[r + 10] == LCD_GLYPH_BLANK) {
                if (c == 3) CursorCell = r + 8;
                else if (c == 8) ++CursorCell;
            } else if (c >= 5 && c <= 9) {
                ++CursorCell;
            } else if (c == 3) {
                CursorCell = DrSigned == 1 ? r + 5 : r + 6;
            }
        }
        return;
    }
    if (IsDigitGlyph(LcdCells[r + 6])) {
        if (!right && c >= 6 && c <= 10) --CursorCell;
        if (right && c >= 5 && c <= 9) ++CursorCell;
    } else if (!right && c > 0 && IsDigitGlyph(LcdCells[CursorCell - 1])) {
        --CursorCell;
    } else if (right && c < 15 && IsDigitGlyph(LcdCells[CursorCell + 1])) {
        ++CursorCell;
    }
}

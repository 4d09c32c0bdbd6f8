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
    const int row = m_lcd.Cursor() / 16, column = m_lcd.Cursor() % 16;
    if (m_menus.Edit() == EDIT_IDLE) {
        // The cursor has to be on the value: column 6 or later, or 5 when registers are signed,
        // since column 5 then holds the sign. A setting other than 0 or 1 opens no edit.
        if ((m_settings.SignedRegisters() == 0 && column <= 5) || (m_settings.SignedRegisters() == 1 && column <= 4) ||
            m_settings.SignedRegisters() < 0 || m_settings.SignedRegisters() > 1)
            return;
        const CDiagramModel* diagram = Doc.PanelDiagram();
        if (!diagram)
            return;
        CItemBase* found = nullptr;
        // The search does not stop at a match, so with duplicate numbers the last block in the
        // list is taken.
        for (CItemBase* b : diagram->m_BlockList.m_List)
            if (b && b->m_nType == TYPE_DR && static_cast<const CDR*>(b)->m_nNumber == row + 1)
                found = b;
        if (!found)
            return;
        m_blockScreens.SetBlock(found);
        BuildBlockChoiceLists();
        m_lcd.RestoreCursorGlyph();
        m_menus.SetEdit(EDIT_DR_VALUE);
        m_lcd.SaveCursorGlyph();
        return;
    }
    if (m_menus.Edit() == EDIT_DR_VALUE) {
        m_lcd.RestoreCursorGlyph();
        const int keep = m_lcd.Cursor();
        // The field is the five cells from column 6. The cursor is put back afterwards and then
        // snapped, because the digits may now sit in other columns.
        CycleFieldSource(16 * row + 6, 5);
        m_lcd.SetCursor(keep);
        SnapCursorToDigit();
        m_lcd.SaveCursorGlyph();
    }
}

void CFrontPanel::StepDataRegisterValue(int up)
{
    m_lcd.RestoreCursorGlyph();
    const int column = m_lcd.Cursor() % 16, r = m_lcd.Cursor() - column;
    // A digit in column 6 marks a constant; anything else there is a source reference, which has
    // its own stepping.
    if (!IsDigitGlyph(m_lcd.Cell(r + 6))) {
        StepLcdSourceRef(up);
    } else if (column == 5 && m_settings.SignedRegisters() == 1) {
        if (m_lcd.Cell(r + 5) == LCD_GLYPH_BLANK) {
            m_lcd.SetCell(r + 5, GLYPH_DASH);
            if (up)
                for (int c = r + 6; c <= r + 10; ++c)
                    m_lcd.SetCell(c, GLYPH_ZERO);
        } else {
            m_lcd.SetCell(r + 5, LCD_GLYPH_BLANK);
        }
    } else if (column >= 6 && column <= 10) {
        // Entry 0 is the sign cell and entries 1 to 5 are the digits, so column 8 is entry 3. Only
        // the entry under the cursor is written back.
        int field[6];
        for (int i = 0; i < 6; ++i)
            field[i] = m_lcd.Cell(r + 5 + i);
        StepLcdDigit(field, column - 5, up, m_settings.SignedRegisters() == 1);
        m_lcd.SetCursorGlyph(field[column - 5]);
    }
    m_lcd.SaveCursorGlyph();
}

void CFrontPanel::CommitDataRegisterPage()
{
    if (m_menus.Edit() != EDIT_DR_VALUE || !m_blockScreens.Block() || m_blockScreens.Block()->m_nType != TYPE_DR)
        return;
    // The row is read back in the data register screen's layout: its
    // columns 0-14 one cell right in row 2, the cursor on the value.
    int saved[64];
    std::copy(m_lcd.Cells(), m_lcd.Cells() + 64, saved);
    const int cursor = m_lcd.Cursor(), first = m_lcd.Cursor() - m_lcd.Cursor() % 16;
    int row[15];
    std::copy(m_lcd.Cells() + first, m_lcd.Cells() + first + 15, row);
    // Column c lands in cell 33 + c: the sign goes from column 5 to 38 and the digits to 39 to 43,
    // so cursor cell 41 is the middle digit.
    for (int i = 0; i < 15; ++i)
        m_lcd.SetCell(33 + i, row[i] == GLYPH_DASH ? 931 : row[i]);
    m_lcd.SetCursor(41);
    CommitBlockParameterEdit();
    // The borrowed layout is undone whether or not the commit succeeded. An edit state of
    // EDIT_IDLE afterwards is taken as success, and only then is the document marked modified.
    m_lcd.SetCells(0, saved, 64);
    m_lcd.SetCursor(cursor);
    if (m_menus.Edit() == EDIT_IDLE)
        Doc.PanelDocModified();
}

void CFrontPanel::MoveDataRegisterCursor(int right)
{
    const int c = m_lcd.Cursor() % 16, r = m_lcd.Cursor() - c;
    // While idle, the stops are column 3, the sign at 5 if registers are signed, and the digits at
    // 6 to 10. If column 10 is blank they are 3, 8 and 9.
    if (m_menus.Edit() == EDIT_IDLE) {
        if (!right) {
            if (m_lcd.Cell(r + 10) == LCD_GLYPH_BLANK) {
                if (c == 9)
                    m_lcd.MoveCursor(-1);
                else if (c == 8)
                    m_lcd.SetCursor(r + 3);
            } else if (c >= 7 && c <= 10) {
                m_lcd.MoveCursor(-1);
            } else if (c == 6) {
                m_lcd.SetCursor(m_settings.SignedRegisters() == 1 ? m_lcd.Cursor() - 1 : r + 3);
            } else if (c == 5) {
                m_lcd.SetCursor(r + 3);
            }
        } else {
            if (m_lcd.Cell(r + 10) == LCD_GLYPH_BLANK) {
                if (c == 3)
                    m_lcd.SetCursor(r + 8);
                else if (c == 8)
                    m_lcd.MoveCursor(1);
            } else if (c >= 5 && c <= 9) {
                m_lcd.MoveCursor(1);
            } else if (c == 3) {
                m_lcd.SetCursor(m_settings.SignedRegisters() == 1 ? r + 5 : r + 6);
            }
        }
        return;
    }
    if (IsDigitGlyph(m_lcd.Cell(r + 6))) {
        if (!right && c >= 6 && c <= 10)
            m_lcd.MoveCursor(-1);
        if (right && c >= 5 && c <= 9)
            m_lcd.MoveCursor(1);
    } else if (!right && c > 0 && IsDigitGlyph(m_lcd.Cell(m_lcd.Cursor() - 1))) {
        // In a source reference the cursor moves only onto a neighbouring digit, and the column
        // checks keep it within its row.
        m_lcd.MoveCursor(-1);
    } else if (right && c < 15 && IsDigitGlyph(m_lcd.Cell(m_lcd.Cursor() + 1))) {
        m_lcd.MoveCursor(1);
    }
}

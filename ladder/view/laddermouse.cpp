// The mouse over the ladder: the edit cursor, the armed tool's clicks,
// block marks by dragging, the parameter-box hover mark and pinning, the
// pointer shapes, the right button and the double click that opens an
// element's editor.
#include "ladder/view/ladtools.h"
#include "ladder/view/rowcommentdlg.h"
#include "ladder/view/rq7ladderview.h"
#include "ladder/panel/ladderpanel.h"

#include <cstring>

void CRQ7LADDERView::OnMouseMove(UINT nFlags, CPoint point)
{
    // Hit tests need the scroll offset added: client y 40 in a view scrolled down by 100 is
    // logical y 140. The panel gets logical points too.
    if (m_PanelMode) {
        const CPoint scroll = GetScrollPosition();
        if (m_Panel)
            m_Panel->OnPanelMouseMove(nFlags, CPoint(point.x + scroll.x, point.y + scroll.y));
        return;
    }
    const CPoint scroll = GetScrollPosition();
    const CPoint logical(point.x + scroll.x, point.y + scroll.y);
    const int column = GridColumnAt(logical.x);
    const int d = DisplayedRowAt(logical.y);
    m_Edit.SetPointerRow(d);
    // A drag with the left button marks a block of rows: the first row reached
    // outside the pressed cell starts it, the pointer's row ends it.
    if ((nFlags & MK_LBUTTON) && !SimulationRunning() && !OnlineMode() && column >= 0 && column < GridColumns() &&
        d >= 0 && d < DisplayedRows) {
        // Pressed in column 2, row 3, a move to column 3 starts the block at row 3, and a next
        // move at row 5 ends it there. Further moves shift just the end.
        if (!m_BlockMarks.StartMarked()) {
            if (m_Edit.PressedElsewhere(column, d))
                SetBlockMark(true, m_Edit.PointerRow());
        } else {
            SetBlockMark(false, m_Edit.PointerRow());
            // With the press forgotten, PressedElsewhere() stays false until a new press inside
            // the grid, so this drag can't start a second block.
            m_Edit.ForgetPress();
        }
    }
    if (UpdateParamBoxHover(logical))
        InvalidateParamColumn();
    UpdatePointer(logical);
    UpdateCommentTip(point, logical);
}

CString CRQ7LADDERView::ElementCommentAt(int column, int row) const
{
    // Odd columns are links and comment rows hold no elements, so both give an empty text. The row
    // limit is tested before RowFlagTable is indexed.
    if (column < 0 || column >= GridColumns() || column % 2 == 1 || row < 0 || row >= DisplayedRows ||
        row >= LAD_MAX_DISPLAYED_ROWS || RowFlagTable[row] == 1)
        return CString();
    const int p = ProgramRowOf(row);
    if (p < 0 || (p + 1) * CharsPerRow > LAD_GRID_BYTES)
        return CString();
    // Contacts by their first letter, the coil cell by its kind letter.
    const int coilColumn = GridColumns() - 1;
    // Even columns start four characters apart, so column 4 starts at 8 within its row; the coil's
    // kind letter stands one character after its cell's start.
    return GetCellComment(column == coilColumn ? p * CharsPerRow + 2 * column + 1 : p * CharsPerRow + 2 * column);
}

void CRQ7LADDERView::UpdateCommentTip(CPoint client, CPoint logical)
{
    m_CommentTip.Show(*this, ElementCommentAt(GridColumnAt(logical.x), DisplayedRowAt(logical.y)), client);
}

void CRQ7LADDERView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_PanelMode) {
        SetFocus();
        const CPoint scroll = GetScrollPosition();
        if (m_Panel)
            m_Panel->OnPanelLButtonDown(nFlags, CPoint(point.x + scroll.x, point.y + scroll.y));
        return;
    }
    SetFocus();
    // A click picks the negated contact only while Shift is down for it.
    SetShiftHeld((nFlags & MK_SHIFT) ? 1 : 0);
    const CPoint scroll = GetScrollPosition();
    const CPoint logical(point.x + scroll.x, point.y + scroll.y);
    const int d = DisplayedRowAt(logical.y);
    const int column = GridColumnAt(logical.x);
    const bool inGrid = InGridArea(logical) && d >= 0 && d < DisplayedRows && d < LAD_MAX_DISPLAYED_ROWS &&
                        column >= 0 && column < GridColumns();
    if (m_BlockMarks.AnyMarked())
        InvalidateLadder();
    ClearBlockMarks();
    m_Edit.SetPointerRow(-1);
    if (inGrid) {
        SetCursor(column, d);
        m_Edit.Press(column, d);
    }
    UpdatePointer(logical);
    const int tool = m_Edit.Tool();
    // A comment row takes just the erase, insert-row and comment-row tools. With another tool the
    // click still moves the cursor, but nothing is applied and the tool stays armed.
    if (m_Edit.SelectMode() == 0 && inGrid && RowFlagTable[d] == 1 && tool != LT_ERASE &&
        tool != LT_INSERT_ROW && tool != LT_COMMENT_ROW) {
        RefreshScrollRange();
        InvalidateLadder();
        return;
    }
    // The -1 left by a keyboard edit fails this test and counts as no tool. A contact tool clicked
    // on a link column, odd and left of the coil, applies nothing.
    if (tool >= 1) {
        if (!(IsContactTool(tool) && column % 2 == 1 && column < GridColumns() - 1)) {
            ApplyToolAt(logical.x, logical.y);
            RefreshScrollRange();
        }
    } else if (inGrid && column == GridColumns() - 1 && RowFlagTable[d] != 1) {
        // A click on a used coil cell with no tool armed pins its box, or
        // releases a pinned one.
        const int p = d - CommentRowsAbove(d);
        // The text grid holds no comment rows: displayed row 5 with two comment rows above is
        // program row 3, whose coil kind letter is at 4 * CharsPerRow - 3. A blank there means an
        // unused coil.
        if (LadderTextGrid[(p + 1) * CharsPerRow - 3] != ' ') {
            m_BoxMarks.TogglePin(d);
        }
        InvalidateParamColumn();
    }
    InvalidateLadder();
}

void CRQ7LADDERView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_PanelMode) {
        const CPoint scroll = GetScrollPosition();
        if (m_Panel)
            m_Panel->OnPanelLButtonUp(nFlags, CPoint(point.x + scroll.x, point.y + scroll.y));
        return;
    }
    // The press has already applied the tool, so the release just updates the pointer and leaves
    // block marks standing.
    const CPoint scroll = GetScrollPosition();
    UpdatePointer(CPoint(point.x + scroll.x, point.y + scroll.y));
}

void CRQ7LADDERView::OnRButtonDown(UINT, CPoint point)
{
    if (m_PanelMode) {
        if (m_Panel)
            m_Panel->OnPanelRButtonDown();
        return;
    }
    const CPoint scroll = GetScrollPosition();
    const CPoint logical(point.x + scroll.x, point.y + scroll.y);
    // The first right click just drops an armed tool; the menu needs another one. After a keyboard
    // edit Tool() is -1 with the pointer selecting, so the menu opens at once.
    if (m_Edit.SelectMode() == 0 || m_Edit.Tool() > 0) {
        m_Edit.Disarm();
        UpdatePointer(logical);
        return;
    }
    if (!InGridArea(logical))
        return;
    m_Edit.SetPointerRow(DisplayedRowAt(logical.y));
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowContextMenu(screen);
}

void CRQ7LADDERView::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (m_PanelMode) {
        CScrollView::OnRButtonUp(nFlags, point);
        return;
    }
    const CPoint scroll = GetScrollPosition();
    m_Edit.Disarm();
    UpdatePointer(CPoint(point.x + scroll.x, point.y + scroll.y));
}

void CRQ7LADDERView::OnLButtonDblClk(UINT, CPoint point)
{
    // Windows sends this in place of the second press, so a double click doesn't apply an armed
    // tool twice. The Space key calls it too, with the cursor cell's client point.
    if (m_PanelMode || m_Edit.Tool() > 0)
        return;
    const CPoint scroll = GetScrollPosition();
    const CPoint logical(point.x + scroll.x, point.y + scroll.y);
    if (!InGridArea(logical))
        return;
    if (m_Edit.SelectMode() == 1)
        UpdatePointer(logical);
    const int d = DisplayedRowAt(logical.y);
    if (d < 0 || d >= DisplayedRows || d >= LAD_MAX_DISPLAYED_ROWS)
        return;
    if (RowFlagTable[d] == 1) {
        CRowCommentDlg dlg(this);
        dlg.LoadLines(RowCommentTable[d]);
        if (dlg.DoModal() != IDOK)
            return;
        char before[LAD_COMMENT_LINES][LAD_COMMENT_LINE_BYTES];
        // Copied before StoreLines() overwrites the row, so that OK with unchanged text doesn't
        // count as a program change.
        std::memcpy(before, RowCommentTable[d], sizeof before);
        dlg.StoreLines(RowCommentTable[d]);
        const LadderCursor cursor = FindCursor();
        if (cursor.Row + 1 < DisplayedRows)
            SetCursor(cursor.Column, cursor.Row + 1);
        RefreshScrollRange();
        if (std::memcmp(before, RowCommentTable[d], sizeof before) != 0)
            FinishProgramChange();
        InvalidateLadder();
        return;
    }
    const int cell = CellIndexAt(logical.x, logical.y);
    if (cell < 0)
        return;
    const bool live = OnlineMode() || SimulationRunning();
    if (GridColumnAt(logical.x) == GridColumns() - 1) {
        // While monitoring or simulating, a used coil can still be opened but a blank one can't,
        // and contacts don't open at all.
        if (live && LadderTextGrid[cell + 1] == ' ')
            return;
        EditCoilCell(cell);
        ValidateHmiFields();
    } else if (!live) {
        EditContactCell(cell);
    }
    RecountUsage();
    ValidateHmiFields();
    RefreshScrollRange();
    InvalidateLadder();
    InvalidateParamColumn();
}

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
    if (PanelMode) {
        const CPoint scroll = GetScrollPosition();
        if (Panel)
            Panel->OnPanelMouseMove(nFlags, CPoint(point.x + scroll.x, point.y + scroll.y));
        return;
    }
    const CPoint scroll = GetScrollPosition();
    const CPoint logical(point.x + scroll.x, point.y + scroll.y);
    const int column = GridColumnAt(logical.x);
    const int d = DisplayedRowAt(logical.y);
    PointerRow = d;
    // A drag with the left button marks a block of rows: the first row reached
    // outside the pressed cell starts it, the pointer's row ends it.
    if ((nFlags & MK_LBUTTON) && !SimulationRunning && !OnlineMode && column >= 0 && column < GridColumns() &&
        d >= 0 && d < DisplayedRows) {
        if (!BlockStartMarked) {
            if (PressedCell[0] >= 0 && (PressedCell[0] != column || PressedCell[1] != d))
                SetBlockMark(true, PointerRow);
        } else {
            SetBlockMark(false, PointerRow);
            PressedCell[0] = PressedCell[1] = -1;
        }
    }
    if (UpdateParamBoxHover(logical))
        InvalidateParamColumn();
    UpdatePointer(logical);
    UpdateCommentTip(point, logical);
}

CString CRQ7LADDERView::ElementCommentAt(int column, int row) const
{
    if (column < 0 || column >= GridColumns() || column % 2 == 1 || row < 0 || row >= DisplayedRows ||
        row >= LAD_MAX_DISPLAYED_ROWS || RowFlagTable[row] == 1)
        return CString();
    const int p = ProgramRowOf(row);
    if (p < 0 || (p + 1) * CharsPerRow > LAD_GRID_BYTES)
        return CString();
    // Contacts by their first letter, the coil cell by its kind letter.
    const int coilColumn = GridColumns() - 1;
    return GetCellComment(column == coilColumn ? p * CharsPerRow + 2 * column + 1 : p * CharsPerRow + 2 * column);
}

void CRQ7LADDERView::UpdateCommentTip(CPoint client, CPoint logical)
{
    const CString text = ElementCommentAt(GridColumnAt(logical.x), DisplayedRowAt(logical.y));
    if (text == CommentTipText)
        return;
    CommentTipText = text;
    if (!GetSafeHwnd())
        return;
    if (!CommentTip) {
        CommentTip = std::make_unique<CToolTipCtrl>();
        CommentTip->Create(this);
        CommentTip->Activate(TRUE);
    }
    if (text.IsEmpty()) {
        CommentTip->DelTool(this, 0);
        return;
    }
    // One tool over the whole window whose text follows the element; the
    // pointer's move shows it at once.
    CRect all;
    GetClientRect(&all);
    CommentTip->AddTool(this, text, &all, 0);
    MSG move{};
    move.hwnd = GetSafeHwnd();
    move.message = WM_MOUSEMOVE;
    move.lParam = MAKELPARAM(client.x, client.y);
    CommentTip->RelayEvent(&move);
}

void CRQ7LADDERView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (PanelMode) {
        SetFocus();
        const CPoint scroll = GetScrollPosition();
        if (Panel)
            Panel->OnPanelLButtonDown(nFlags, CPoint(point.x + scroll.x, point.y + scroll.y));
        return;
    }
    SetFocus();
    // A click picks the negated contact only while Shift is down for it.
    ShiftHeld = (nFlags & MK_SHIFT) ? 1 : 0;
    const CPoint scroll = GetScrollPosition();
    const CPoint logical(point.x + scroll.x, point.y + scroll.y);
    const int d = DisplayedRowAt(logical.y);
    const int column = GridColumnAt(logical.x);
    const bool inGrid = InGridArea(logical) && d >= 0 && d < DisplayedRows && d < LAD_MAX_DISPLAYED_ROWS &&
                        column >= 0 && column < GridColumns();
    if (BlockStartMarked || BlockEndMarked)
        InvalidateLadder();
    ClearBlockMarks();
    PointerRow = -1;
    if (inGrid) {
        SetCursor(column, d);
        PressedCell[0] = column;
        PressedCell[1] = d;
    }
    UpdatePointer(logical);
    if (SelectMode == 0 && inGrid && RowFlagTable[d] == 1 && LadderTool != LT_ERASE &&
        LadderTool != LT_INSERT_ROW && LadderTool != LT_COMMENT_ROW) {
        RefreshScrollRange();
        InvalidateLadder();
        return;
    }
    if (LadderTool >= 1) {
        if (!(IsContactTool(LadderTool) && column % 2 == 1 && column < GridColumns() - 1)) {
            ApplyToolAt(logical.x, logical.y);
            RefreshScrollRange();
        }
    } else if (inGrid && column == GridColumns() - 1 && RowFlagTable[d] != 1) {
        // A click on a used coil cell with no tool armed pins its box, or
        // releases a pinned one.
        const int p = d - CommentRowsAbove(d);
        if (LadderTextGrid[(p + 1) * CharsPerRow - 3] != ' ') {
            ParamBoxPinned[d] = !ParamBoxPinned[d];
            if (!ParamBoxPinned[d]) {
                ParamBoxSuppressed[d] = 1;
                ParamBoxHover[d] = 0;
            }
        }
        InvalidateParamColumn();
    }
    InvalidateLadder();
}

void CRQ7LADDERView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (PanelMode) {
        const CPoint scroll = GetScrollPosition();
        if (Panel)
            Panel->OnPanelLButtonUp(nFlags, CPoint(point.x + scroll.x, point.y + scroll.y));
        return;
    }
    const CPoint scroll = GetScrollPosition();
    UpdatePointer(CPoint(point.x + scroll.x, point.y + scroll.y));
}

void CRQ7LADDERView::OnRButtonDown(UINT, CPoint point)
{
    if (PanelMode) {
        if (Panel)
            Panel->OnPanelRButtonDown();
        return;
    }
    const CPoint scroll = GetScrollPosition();
    const CPoint logical(point.x + scroll.x, point.y + scroll.y);
    if (SelectMode == 0 || LadderTool > 0) {
        SelectMode = 1;
        LadderTool = LT_NONE;
        UpdatePointer(logical);
        return;
    }
    if (!InGridArea(logical))
        return;
    PointerRow = DisplayedRowAt(logical.y);
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowContextMenu(screen);
}

void CRQ7LADDERView::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (PanelMode) {
        CScrollView::OnRButtonUp(nFlags, point);
        return;
    }
    const CPoint scroll = GetScrollPosition();
    LadderTool = LT_NONE;
    SelectMode = 1;
    UpdatePointer(CPoint(point.x + scroll.x, point.y + scroll.y));
}

void CRQ7LADDERView::OnLButtonDblClk(UINT, CPoint point)
{
    if (PanelMode || LadderTool > 0)
        return;
    const CPoint scroll = GetScrollPosition();
    const CPoint logical(point.x + scroll.x, point.y + scroll.y);
    if (!InGridArea(logical))
        return;
    if (SelectMode == 1)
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
        std::memcpy(before, RowCommentTable[d], sizeof before);
        dlg.StoreLines(RowCommentTable[d]);
        const LadderCursor cursor = FindCursor();
        if (cursor.Row + 1 < DisplayedRows)
            SetCursor(cursor.Column, cursor.Row + 1);
        RefreshScrollRange();
        if (std::memcmp(before, RowCommentTable[d], sizeof before) != 0) {
            SaveUndoSnapshot();
            MarkModified();
        }
        InvalidateLadder();
        return;
    }
    const int cell = CellIndexAt(logical.x, logical.y);
    if (cell < 0)
        return;
    const bool live = OnlineMode || SimulationRunning;
    if (GridColumnAt(logical.x) == GridColumns() - 1) {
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

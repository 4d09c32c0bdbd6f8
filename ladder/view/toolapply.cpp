// The armed tool applied at one point of the grid: elements through their
// editors, horizontal and vertical links, erasing, program rows and comment
// rows; and the deletion of a marked block of rows.
#include "ladder/view/ladtools.h"
#include "shell/shelldlg.h"
#include "ladder/view/rowcommentdlg.h"
#include "ladder/view/ladderdocument.h"
#include "ladder/view/rq7ladderview.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsBlankChar(BYTE c)
{
    return c == ' ' || c == 0;
}

} // namespace

// ---- The end of an edit ------------------------------------------------------------

void CRQ7LADDERView::MarkModified()
{
    if (CLadderDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
}

void CRQ7LADDERView::FinishProgramChange(BOOL snapshot)
{
    RecountUsage();
    ValidateHmiFields();
    RefreshScrollRange();
    if (snapshot)
        SaveUndoSnapshot();
    MarkModified();
    // Everything the window shows may follow the program: the rows and their
    // numbers (rows come and go, the view may scroll after this), the free
    // count of the header band, the used operands of the state block and the
    // parameter boxes. The window is painted anew as a whole.
    Invalidate();
}

// ---- Row moves ---------------------------------------------------------------------

void CRQ7LADDERView::ShiftDisplayedRowsDown(int d, int n)
{
    if (d < 0 || n <= 0)
        return;
    for (int k = LAD_MAX_DISPLAYED_ROWS - 1; k >= d + n; --k) {
        RowFlagTable[k] = RowFlagTable[k - n];
        std::memcpy(RowCommentTable[k], RowCommentTable[k - n], sizeof RowCommentTable[k]);
    }
    for (int k = d; k < d + n && k < LAD_MAX_DISPLAYED_ROWS; ++k) {
        RowFlagTable[k] = 0;
        std::memset(RowCommentTable[k], 0, sizeof RowCommentTable[k]);
    }
    m_BoxMarks.ShiftDown(d, n);
}

void CRQ7LADDERView::ShiftDisplayedRowsUp(int d, int n)
{
    if (d < 0 || n <= 0)
        return;
    for (int k = d; k < LAD_MAX_DISPLAYED_ROWS; ++k) {
        const int from = k + n;
        if (from < LAD_MAX_DISPLAYED_ROWS) {
            RowFlagTable[k] = RowFlagTable[from];
            std::memcpy(RowCommentTable[k], RowCommentTable[from], sizeof RowCommentTable[k]);
        } else {
            RowFlagTable[k] = 0;
            std::memset(RowCommentTable[k], 0, sizeof RowCommentTable[k]);
        }
    }
    m_BoxMarks.ShiftUp(d, n);
}

void CRQ7LADDERView::ClearProgramRow(int p)
{
    if (p < 0 || p >= ProgramRows)
        return;
    BYTE* text = LadderTextGrid + p * CharsPerRow;
    std::memset(text, ' ', std::size_t(CharsPerRow));
    for (int k = 3; k < CharsPerRow - 4; k += 4)
        text[k] = 0; // the connectors between the contact cells
    std::memset(LadderLinkGrid + p * CharsPerRow, 0, std::size_t(CharsPerRow));
}

void CRQ7LADDERView::ShiftProgramRowsDown(int p, int n)
{
    if (p < 0 || n <= 0 || p >= ProgramRows)
        return;
    const int r = CharsPerRow;
    for (int k = ProgramRows - 1; k >= p + n; --k) {
        std::memcpy(LadderTextGrid + k * r, LadderTextGrid + (k - n) * r, std::size_t(r));
        std::memcpy(LadderLinkGrid + k * r, LadderLinkGrid + (k - n) * r, std::size_t(r));
    }
    for (int k = p; k < p + n && k < ProgramRows; ++k)
        ClearProgramRow(k);
}

void CRQ7LADDERView::ShiftProgramRowsUp(int p, int n)
{
    if (p < 0 || n <= 0 || p >= ProgramRows)
        return;
    const int r = CharsPerRow;
    for (int k = p; k < ProgramRows; ++k) {
        if (k + n < ProgramRows) {
            std::memcpy(LadderTextGrid + k * r, LadderTextGrid + (k + n) * r, std::size_t(r));
            std::memcpy(LadderLinkGrid + k * r, LadderLinkGrid + (k + n) * r, std::size_t(r));
        } else {
            ClearProgramRow(k);
        }
    }
    // The first program row has no row above it to link to.
    std::memset(LadderLinkGrid, 0, std::size_t(r));
}

// ---- Row deletion ------------------------------------------------------------------

BOOL CRQ7LADDERView::AskDeleteRow(int d)
{
    CString text;
    text.Format(LoadText(IDS_LAD_DELETE_ROW).GetString(), d + 1);
    return ::MessageBox(GetSafeHwnd(), text, LoadText(IDS_LAD_DELETE_ROW_CAPTION), MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

void CRQ7LADDERView::DeleteDisplayedRow(int d)
{
    ShiftDisplayedRowsUp(d, 1);
    --DisplayedRows;
    --HeaderCounter;
}

void CRQ7LADDERView::DeleteProgramRow(int d, int p)
{
    ShiftDisplayedRowsUp(d, 1);
    ShiftProgramRowsUp(p, 1);
}

void CRQ7LADDERView::DeleteMarkedBlock()
{
    int lo = 0, hi = 0;
    MarkedRange(lo, hi);
    int n = 0;
    for (int d = lo; d <= hi; ++d)
        n += RowFlagTable[d] != 1;
    const int p0 = lo - CommentRowsAbove(lo);
    ShiftProgramRowsUp(p0, n);
    ClearProgramRow(ProgramRows - 1);
    const int rows = hi - lo + 1;
    const int comments = rows - n;
    ShiftDisplayedRowsUp(lo, rows);
    DisplayedRows -= comments;
    HeaderCounter -= comments;
    std::memset(LadderLinkGrid, 0, std::size_t(CharsPerRow));
    ClearBlockMarks();
    m_CopyBuffer.BlockDeleted();
    FinishProgramChange();
    // Keep the cursor's row (moved by the deleted rows) in view.
    CRect client;
    GetClientRect(&client);
    const int top = GetScrollPosition().y / kLadCellSize;
    const int bottom = top + client.Height() / kLadCellSize;
    const int c = FindCursor().Row + rows;
    int move = 0;
    if (c > bottom - 2)
        move = c - bottom + 2;
    else if (c < top)
        move = c - top;
    if (move)
        SetScrollPos(SB_VERT, std::max(0, GetScrollPosition().y + move * kLadCellSize), TRUE);
}

void CRQ7LADDERView::OnDeleteBlockRows()
{
    if (!m_BlockMarks.AnyMarked()) {
        m_Edit.Arm(LT_ERASE);
        return;
    }
    DeleteMarkedBlock();
}

// ---- Comment rows ------------------------------------------------------------------

BOOL CRQ7LADDERView::InsertCommentRow(int d)
{
    if (DisplayedRows >= LAD_MAX_DISPLAYED_ROWS) {
        // Every per-row table holds 800 displayed rows.
        ::MessageBox(GetSafeHwnd(), LoadText(IDS_LAD_COMMENT_ROWS_FULL), LoadText(IDS_LAD_DELETE_ROW_CAPTION), MB_OK);
        return FALSE;
    }
    RefreshScrollRange();
    CRowCommentDlg dlg(this);
    if (dlg.DoModal() != IDOK) {
        RefreshScrollRange();
        return FALSE;
    }
    ++DisplayedRows;
    ShiftDisplayedRowsDown(d, 1);
    RowFlagTable[d] = 1;
    dlg.StoreLines(RowCommentTable[d]);
    SetCursor(0, std::min(d + 1, DisplayedRows - 1));
    return TRUE;
}

// ---- The tool ----------------------------------------------------------------------

void CRQ7LADDERView::ApplyToolAt(int x, int y)
{
    const CPoint pt(x, y);
    if (!InGridArea(pt))
        return;
    const int d = DisplayedRowAt(y);
    if (d < 0 || d >= DisplayedRows || d >= LAD_MAX_DISPLAYED_ROWS)
        return;
    const int column = GridColumnAt(x);
    const int coilColumn = GridColumns() - 1;
    if (column < 0 || column > coilColumn)
        return;
    const bool commentRow = RowFlagTable[d] == 1;
    const bool linkColumn = column % 2 == 1;
    const int cell = CellIndexAt(x, y);
    const int c = ConnectorIndexAt(x, y);
    const int p = d - CommentRowsAbove(d); // the program row at or below d
    const int r = CharsPerRow;
    const int tool = m_Edit.Tool();
    BYTE* text = LadderTextGrid;
    BYTE* link = LadderLinkGrid;

    if (IsCoilSideTool(tool) && column == coilColumn) {
        if (!commentRow)
            EditCoilCell(cell);
        return;
    }
    switch (tool) {
    case LT_I: case LT_X: case LT_Z: case LT_Q: case LT_Y: case LT_M: case LT_T: case LT_C: case LT_R:
    case LT_G: case LT_D: case LT_N:
        if (commentRow || linkColumn || column == coilColumn || cell < 0)
            return;
        // The editor's OK finishes the change; Cancel changes nothing.
        EditContactCell(cell);
        return;
    case LT_HLINK:
        if (commentRow || linkColumn || column == coilColumn || cell < 0)
            return;
        std::memcpy(text + cell, "---", 3);
        if (link[cell + 2] == 0 && (p == 0 || cell + 2 + r >= LAD_GRID_BYTES || link[cell + 2 + r] == 0))
            text[cell + 3] = '-';
        SetCursor(column + 2, d);
        SaveUndoSnapshot();
        break;
    case LT_VLINK: {
        if (commentRow || !linkColumn || c < r)
            return;
        const int c2 = c - r;
        link[c - 1] = 3;
        switch (text[c]) {
        case 3: text[c] = 5; break;
        case 5: text[c] = 3; link[c - 1] = 0; break;
        case 13: text[c] = text[c - 1] == ' ' ? 0 : '-'; link[c - 1] = 0; break;
        default: text[c] = 13; break;
        }
        switch (text[c2]) {
        case 13: text[c2] = 5; break;
        case 5: text[c2] = 13; break;
        case 3: text[c2] = IsBlankChar(text[c2 - 3]) ? 0 : '-'; break;
        default: text[c2] = 3; break;
        }
        link[c - 2] = link[c - 3] = 0;
        SaveUndoSnapshot();
        break;
    }
    case LT_ERASE:
        if (m_BlockMarks.StartMarked()) {
            DeleteMarkedBlock();
            MarkModified();
            return;
        }
        if (commentRow) {
            if (!AskDeleteRow(d))
                return; // declined: nothing changed
            DeleteDisplayedRow(d);
            RefreshScrollRange();
        } else if (!linkColumn) {
            const bool empty = IsBlankChar(text[cell]) || (text[cell] == '-' && text[cell + 1] != '-');
            if (empty) {
                if (!AskDeleteRow(d))
                    return;
                DeleteProgramRow(d, p);
            } else {
                std::memset(text + cell, ' ', 3);
                if (column == coilColumn)
                    text[cell + 3] = ' ';
                else if (text[cell + 3] == '-')
                    text[cell + 3] = 0;
            }
        } else if (c < 0 || link[c - 1] == 0) {
            if (!AskDeleteRow(d))
                return;
            DeleteProgramRow(d, p);
        } else {
            link[c - 1] = link[c - 2] = link[c - 3] = 0;
            if (text[c] == 13)
                text[c] = text[c - 1] == ' ' ? 0 : '-';
            else if (text[c] == 5)
                text[c] = 3;
            if (c >= r) {
                const int c2 = c - r;
                if (text[c2] == 3)
                    text[c2] = IsBlankChar(text[c2 - 3]) ? 0 : '-';
                else if (text[c2] == 5)
                    text[c2] = 13;
            }
        }
        SaveUndoSnapshot();
        break;
    case LT_INSERT_ROW:
        if (!IsRowEmpty(DisplayedRows - 1))
            return;
        ShiftProgramRowsDown(p, 1);
        ShiftDisplayedRowsDown(d, 1);
        SaveUndoSnapshot();
        break;
    case LT_INSERT_BELOW: {
        if (!IsRowEmpty(DisplayedRows - 1) || d + 1 >= LAD_MAX_DISPLAYED_ROWS)
            return;
        ShiftProgramRowsDown(commentRow ? p : p + 1, 1);
        ShiftDisplayedRowsDown(d + 1, 1);
        SaveUndoSnapshot();
        break;
    }
    case LT_COMMENT_ROW:
        if (!InsertCommentRow(d))
            return;
        SaveUndoSnapshot();
        break;
    default: return;
    }
    // Each step above took its undo snapshot.
    FinishProgramChange(FALSE);
}

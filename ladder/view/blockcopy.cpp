// Block copy of the ladder view: marking displayed rows, copying them (with
// their comment rows) into the view's buffer, cutting them out, and pasting
// the buffer above the cursor's row.
#include "ladder/view/ladtools.h"
#include "shell/shelldlg.h"
#include "ladder/view/rq7ladderview.h"

#include <algorithm>
#include <cstring>

// Copies, cuts and pastes whole ladder rows by moving them between the view and m_CopyBuffer.
// Displayed rows include the comment rows and program rows do not, so a displayed row becomes a
// program row by subtracting the comment rows above it, and both sets have to be shifted. Marks
// come first; a copy or cut then fills the buffer and clears them, and a paste needs a buffer that
// CanPaste() accepts. Cut and paste finish with FinishProgramChange, while a copy leaves the
// program as it was.
void CRQ7LADDERView::MarkedRange(int& lo, int& hi)
{
    m_BlockMarks.Range(DisplayedRows, lo, hi);
}

void CRQ7LADDERView::ClearBlockMarks()
{
    m_BlockMarks.Clear();
}

void CRQ7LADDERView::SetBlockMark(bool start, int row)
{
    if (m_BlockMarks.Set(start, row))
        InvalidateLadder();
}

void CRQ7LADDERView::OnBlockStart()
{
    SetBlockMark(true, m_Edit.PointerRow());
}

void CRQ7LADDERView::OnBlockEnd()
{
    SetBlockMark(false, m_Edit.PointerRow());
}

void CRQ7LADDERView::EmptyCopyBuffer()
{
    m_CopyBuffer.Empty();
}

void CRQ7LADDERView::CopyMarkedBlock()
{
    int lo = 0, hi = 0;
    MarkedRange(lo, hi);
    m_CopyBuffer.Copy(*this, lo, hi, lo - CommentRowsAbove(lo));
}

void CRQ7LADDERView::OnBlockCopy()
{
    if (!m_BlockMarks.AnyMarked())
        return;
    CopyMarkedBlock();
    m_CopyBuffer.Fill(false);
    ClearBlockMarks();
    InvalidateLadder();
}

void CRQ7LADDERView::ScrollTargetIntoView(int target)
{
    CRect client;
    GetClientRect(&client);
    const int pos = GetScrollPosition().y;
    const int first = pos / kLadCellSize;
    // n counts the rows that fit in full. With n = 10 and the view at row 0, target 12 lies beyond
    // 8, so the view scrolls to row 12 - 8 = 4 and one full row stays visible below the target.
    const int n = client.Height() / kLadCellSize;
    if (target < first)
        SetScrollPos(SB_VERT, target * kLadCellSize, TRUE);
    else if (target > first + n - 2)
        SetScrollPos(SB_VERT, std::max(0, (target - (n - 2)) * kLadCellSize), TRUE);
}

void CRQ7LADDERView::OnBlockCut()
{
    if (!m_BlockMarks.AnyMarked())
        return;
    CopyMarkedBlock();
    const int copiedRows = m_CopyBuffer.Rows(), copiedProgramRows = m_CopyBuffer.ProgramRows();
    // The copy above has already filled in a missing mark. With only the end marked, on row 7,
    // both rows are 7 by now; read before the copy, the smaller would be -1.
    const int lo = std::min(m_BlockMarks.StartRow(), m_BlockMarks.EndRow());
    const int p = std::max(0, lo - CommentRowsAbove(lo));
    ShiftProgramRowsUp(p, copiedProgramRows);
    ShiftDisplayedRowsUp(lo, copiedRows);
    // The number of program rows stays the same, so only the comment rows come off: a cut of 5
    // rows with 2 comments lowers the count by 2.
    DisplayedRows -= copiedRows - copiedProgramRows;
    std::memset(LadderLinkGrid, 0, std::size_t(CharsPerRow));
    m_CopyBuffer.Fill(true);
    ClearBlockMarks();
    // A cut changes the program: it is to be saved.
    FinishProgramChange();
    OnInitialUpdate();
    ScrollTargetIntoView(FindCursor().Row + copiedRows);
}

void CRQ7LADDERView::OnBlockPaste()
{
    if (!m_CopyBuffer.CanPaste())
        return;
    const int copiedRows = m_CopyBuffer.Rows(), copiedProgramRows = m_CopyBuffer.ProgramRows();
    const LadderCursor cursor = FindCursor();
    const int c = cursor.Row;
    const int q = c - CommentRowsAbove(c);
    const int comments = DisplayedRows - ProgramRows;
    int empty = 0;
    // Counts the empty rows at the end, going up no further than the cursor. The pasted program
    // rows need that much room, since the program does not grow.
    for (int d = DisplayedRows - 1; d >= c && IsRowEmpty(d); --d)
        ++empty;
    const int newComments = copiedRows - copiedProgramRows;
    // The limits are checked before any row moves, so a refused paste changes nothing.
    if (empty < copiedProgramRows || comments + newComments > 500 || DisplayedRows + newComments > LAD_MAX_DISPLAYED_ROWS) {
        CString text = LoadText(IDS_LAD_PASTE_NO_ROOM);
        // The message names 300 rows, which is replaced for a program of 200.
        if (ProgramRows == 200)
            text.Replace("300", "200");
        ::MessageBox(GetSafeHwnd(), text, LoadText(IDS_LAD_PASTE_CAPTION), MB_OK);
        return;
    }
    ShiftProgramRowsDown(q, copiedProgramRows);
    m_CopyBuffer.PasteProgramRows(*this, q);
    std::memset(LadderLinkGrid, 0, std::size_t(CharsPerRow));
    ShiftDisplayedRowsDown(c, copiedRows);
    DisplayedRows += m_CopyBuffer.PasteDisplayedRows(*this, c);
    // The cursor moves below the pasted rows before the snapshot, so that a
    // redo puts it back there.
    SetCursor(cursor.Column, std::min(c + copiedRows, DisplayedRows - 1));
    FinishProgramChange();
    ScrollTargetIntoView(c + copiedRows);
}

void CRQ7LADDERView::OnUpdateBlockCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_BlockMarks.AnyMarked() && !m_PanelMode);
}

void CRQ7LADDERView::OnUpdateBlockPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((m_CopyBuffer.Filled() || m_CopyBuffer.FilledByCut()) && !m_PanelMode);
}

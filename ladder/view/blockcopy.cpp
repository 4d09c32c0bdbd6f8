// Block copy of the ladder view: marking displayed rows, copying them (with
// their comment rows) into the view's buffer, cutting them out, and pasting
// the buffer above the cursor's row.
#include "ladder/view/ladtools.h"
#include "shell/shelldlg.h"
#include "ladder/view/rq7ladderview.h"

#include <algorithm>
#include <cstring>

// The rows of a copied block: program rows packed without gaps, and the row
// flags and comments of every displayed row of the block.
struct LadderCopyBuffer {
    BYTE Text[LAD_GRID_BYTES];
    BYTE Link[LAD_GRID_BYTES];
    BYTE RowFlags[LAD_MAX_DISPLAYED_ROWS];
    char Comments[LAD_MAX_DISPLAYED_ROWS][LAD_COMMENT_LINES][LAD_COMMENT_LINE_BYTES];
};

void LadderCopyBufferDeleter::operator()(LadderCopyBuffer* p) const
{
    delete p;
}

void CRQ7LADDERView::MarkedRange(int& lo, int& hi)
{
    if (!BlockStartMarked)
        BlockStartRow = BlockEndRow;
    if (!BlockEndMarked)
        BlockEndRow = BlockStartRow;
    lo = std::clamp(std::min(BlockStartRow, BlockEndRow), 0, DisplayedRows - 1);
    hi = std::clamp(std::max(BlockStartRow, BlockEndRow), 0, DisplayedRows - 1);
}

void CRQ7LADDERView::ClearBlockMarks()
{
    BlockStartRow = BlockEndRow = -1;
    BlockStartMarked = BlockEndMarked = 0;
}

void CRQ7LADDERView::SetBlockMark(bool start, int row)
{
    int& mark = start ? BlockStartRow : BlockEndRow;
    (start ? BlockStartMarked : BlockEndMarked) = 1;
    if (mark != row) {
        mark = row;
        InvalidateLadder();
    }
}

void CRQ7LADDERView::OnBlockStart()
{
    SetBlockMark(true, PointerRow);
}

void CRQ7LADDERView::OnBlockEnd()
{
    SetBlockMark(false, PointerRow);
}

void CRQ7LADDERView::EmptyCopyBuffer()
{
    BufferFilled = FilledByCopy = FilledByCut = 0;
    CopiedRows = CopiedProgramRows = 0;
}

void CRQ7LADDERView::CopyMarkedBlock()
{
    if (!m_CopyBuffer)
        m_CopyBuffer.reset(new LadderCopyBuffer);
    LadderCopyBuffer& b = *m_CopyBuffer;
    int lo = 0, hi = 0;
    MarkedRange(lo, hi);
    int p = lo - CommentRowsAbove(lo);
    CopiedRows = hi - lo + 1;
    std::memset(b.Text, ' ', sizeof b.Text);
    for (int k = 3; k < LAD_GRID_BYTES; k += 4)
        if (k % CharsPerRow != CharsPerRow - 1)
            b.Text[k] = 0;
    std::memset(b.Link, 0, sizeof b.Link);
    std::memset(b.RowFlags, 0, sizeof b.RowFlags);
    std::memset(b.Comments, 0, sizeof b.Comments);
    int packed = 0;
    for (int d = lo; d <= hi; ++d) {
        if (RowFlagTable[d] != 1) {
            std::memcpy(b.Text + packed * CharsPerRow, LadderTextGrid + p * CharsPerRow, std::size_t(CharsPerRow));
            std::memcpy(b.Link + packed * CharsPerRow, LadderLinkGrid + p * CharsPerRow, std::size_t(CharsPerRow));
            ++packed;
            ++p;
            b.RowFlags[d - lo] = 0;
        } else {
            b.RowFlags[d - lo] = 1;
            --HeaderCounter;
        }
        std::memcpy(b.Comments[d - lo], RowCommentTable[d], sizeof b.Comments[0]);
    }
    CopiedProgramRows = packed;
}

void CRQ7LADDERView::OnBlockCopy()
{
    if (!BlockStartMarked && !BlockEndMarked)
        return;
    CopyMarkedBlock();
    FilledByCopy = 1;
    FilledByCut = 0;
    BufferFilled = 1;
    ClearBlockMarks();
    InvalidateLadder();
}

void CRQ7LADDERView::ScrollTargetIntoView(int target)
{
    CRect client;
    GetClientRect(&client);
    const int pos = GetScrollPosition().y;
    const int first = pos / kLadCellSize;
    const int n = client.Height() / kLadCellSize;
    if (target < first)
        SetScrollPos(SB_VERT, target * kLadCellSize, TRUE);
    else if (target > first + n - 2)
        SetScrollPos(SB_VERT, std::max(0, (target - (n - 2)) * kLadCellSize), TRUE);
}

void CRQ7LADDERView::OnBlockCut()
{
    if (!BlockStartMarked && !BlockEndMarked)
        return;
    CopyMarkedBlock();
    const int lo = std::min(BlockStartRow, BlockEndRow);
    const int p = std::max(0, lo - CommentRowsAbove(lo));
    ShiftProgramRowsUp(p, CopiedProgramRows);
    ShiftDisplayedRowsUp(lo, CopiedRows);
    DisplayedRows -= CopiedRows - CopiedProgramRows;
    std::memset(LadderLinkGrid, 0, std::size_t(CharsPerRow));
    FilledByCut = 1;
    FilledByCopy = 0;
    BufferFilled = 1;
    ClearBlockMarks();
    RecountUsage();
    ValidateHmiFields();
    SaveUndoSnapshot();
    // A cut changes the program: it is to be saved.
    MarkModified();
    OnInitialUpdate();
    ScrollTargetIntoView(FindCursor().Row + CopiedRows);
    Invalidate();
}

void CRQ7LADDERView::OnBlockPaste()
{
    if (!BufferFilled || !m_CopyBuffer)
        return;
    const LadderCopyBuffer& b = *m_CopyBuffer;
    const LadderCursor cursor = FindCursor();
    const int c = cursor.Row;
    const int q = c - CommentRowsAbove(c);
    const int comments = DisplayedRows - ProgramRows;
    int empty = 0;
    for (int d = DisplayedRows - 1; d >= c && IsRowEmpty(d); --d)
        ++empty;
    const int newComments = CopiedRows - CopiedProgramRows;
    if (empty < CopiedProgramRows || comments + newComments > 500 || DisplayedRows + newComments > LAD_MAX_DISPLAYED_ROWS) {
        CString text = LoadText(IDS_LAD_PASTE_NO_ROOM);
        if (ProgramRows == 200)
            text.Replace("300", "200");
        ::MessageBox(GetSafeHwnd(), text, LoadText(IDS_LAD_PASTE_CAPTION), MB_OK);
        return;
    }
    const int k = CopiedProgramRows;
    ShiftProgramRowsDown(q, k);
    std::memcpy(LadderTextGrid + q * CharsPerRow, b.Text, std::size_t(k * CharsPerRow));
    std::memcpy(LadderLinkGrid + q * CharsPerRow, b.Link, std::size_t(k * CharsPerRow));
    std::memset(LadderLinkGrid, 0, std::size_t(CharsPerRow));
    ShiftDisplayedRowsDown(c, CopiedRows);
    int inserted = 0;
    for (int i = 0; i < CopiedRows && c + i < LAD_MAX_DISPLAYED_ROWS; ++i) {
        RowFlagTable[c + i] = b.RowFlags[i];
        if (b.RowFlags[i] == 1) {
            std::memcpy(RowCommentTable[c + i], b.Comments[i], sizeof b.Comments[0]);
            ++inserted;
        }
    }
    DisplayedRows += inserted;
    // The cursor moves below the pasted rows before the snapshot, so that a
    // redo puts it back there.
    SetCursor(cursor.Column, std::min(c + CopiedRows, DisplayedRows - 1));
    SaveUndoSnapshot();
    RecountUsage();
    ValidateHmiFields();
    MarkModified();
    RefreshScrollRange();
    ScrollTargetIntoView(c + CopiedRows);
    Invalidate();
}

void CRQ7LADDERView::OnUpdateBlockCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((BlockStartMarked || BlockEndMarked) && !PanelMode);
}

void CRQ7LADDERView::OnUpdateBlockPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((BufferFilled || FilledByCut) && !PanelMode);
}

// The undo ring of the ladder view: four snapshots of the program's grids,
// row tables, cursor, text screens and the T, C, G, R, H, L and P records;
// undo goes back one snapshot, redo forward.
#include "ladder/view/ladtools.h"
#include "ladder/view/rq7ladderview.h"

#include <algorithm>
#include <cstring>
#include <vector>

// One row of the row comment table that carries text, with its number.
struct LadderUndoCommentRow {
    int Row;
    char Lines[LAD_COMMENT_LINES][LAD_COMMENT_LINE_BYTES];
};

// One state of the program kept by the ring.
struct LadderUndoSlot {
    BYTE Text[LAD_GRID_BYTES];
    BYTE Link[LAD_GRID_BYTES];
    BYTE RowFlags[LAD_MAX_DISPLAYED_ROWS];
    BYTE Records[7][400]; // T, C, G, R, H, L, P
    // The rows of the row comment table that hold a byte that is set; every
    // other row is zero. A program comments few of its rows, so each state of
    // the ring keeps a few rows of comments, not the whole table, wherever in
    // the program they stand.
    std::vector<LadderUndoCommentRow> Comments;
    int DisplayedRows;
    int Cursor[LAD_CURSOR_COLUMNS * LAD_MAX_DISPLAYED_ROWS];
    BYTE Screens[LAD_TEXT_SCREENS][LAD_TEXT_SCREEN_BYTES];
};

namespace {

constexpr int kSlots = 4;

// The parameter tables the ring keeps, in slot order.
BYTE* RingRecords(BlockParamTables& t, int i)
{
    BYTE* tables[7] = {t.T, t.C, t.G, t.R, t.H, t.L, t.P};
    return tables[i];
}

} // namespace

void LadderUndoRingDeleter::operator()(LadderUndoSlot* p) const
{
    delete[] p;
}

void CRQ7LADDERView::ResetUndoRing()
{
    UndoDepth = -1;
    RedoCount = 0;
    RingIndex = -1;
}

void CRQ7LADDERView::SaveUndoSnapshot()
{
    if (!m_UndoRing)
        m_UndoRing.reset(new LadderUndoSlot[kSlots]);
    RedoCount = 0;
    if (UndoDepth < 3)
        ++UndoDepth;
    RingIndex = (RingIndex + 1) % kSlots;
    LadderUndoSlot& s = m_UndoRing[std::size_t(RingIndex)];
    std::memcpy(s.Text, LadderTextGrid, sizeof s.Text);
    std::memcpy(s.Link, LadderLinkGrid, sizeof s.Link);
    std::memcpy(s.RowFlags, RowFlagTable, sizeof s.RowFlags);
    for (int i = 0; i < 7; ++i)
        std::memcpy(s.Records[i], RingRecords(Params, i), 400);
    s.Comments.clear();
    for (int row = 0; row < LAD_MAX_DISPLAYED_ROWS; ++row) {
        const char* text = &RowCommentTable[row][0][0];
        if (std::any_of(text, text + sizeof RowCommentTable[row], [](char c) { return c != 0; })) {
            LadderUndoCommentRow& kept = s.Comments.emplace_back();
            kept.Row = row;
            std::memcpy(kept.Lines, RowCommentTable[row], sizeof kept.Lines);
        }
    }
    s.DisplayedRows = DisplayedRows;
    std::memcpy(s.Cursor, CursorMatrix, sizeof s.Cursor);
    std::memcpy(s.Screens, TextScreens, sizeof s.Screens);
}

void CRQ7LADDERView::RestoreUndoSlot(int slot)
{
    const LadderUndoSlot& s = m_UndoRing[std::size_t(slot)];
    std::memcpy(LadderTextGrid, s.Text, sizeof s.Text);
    std::memcpy(LadderLinkGrid, s.Link, sizeof s.Link);
    std::memcpy(RowFlagTable, s.RowFlags, sizeof s.RowFlags);
    for (int i = 0; i < 7; ++i)
        std::memcpy(RingRecords(Params, i), s.Records[i], 400);
    std::memset(RowCommentTable, 0, sizeof RowCommentTable);
    for (const LadderUndoCommentRow& kept : s.Comments)
        std::memcpy(RowCommentTable[kept.Row], kept.Lines, sizeof kept.Lines);
    DisplayedRows = s.DisplayedRows;
    std::memcpy(TextScreens, s.Screens, sizeof s.Screens);
    std::memcpy(CursorMatrix, s.Cursor, sizeof s.Cursor);
    RecountUsage();
    ValidateHmiFields();
    RefreshScrollRange();
    ScrollToRow(FindCursor().Row);
    // The program changed back or forth: it differs from what was saved.
    MarkModified();
    Invalidate();
}

BOOL CRQ7LADDERView::CanUndo() const
{
    return UndoDepth > 0 && UndoDepth < 4 && RingIndex >= 0 && !InPanelOrLive() && m_UndoRing;
}

BOOL CRQ7LADDERView::CanRedo() const
{
    return RedoCount > 0 && RedoCount < 4 && !InPanelOrLive() && m_UndoRing;
}

void CRQ7LADDERView::OnEditUndo()
{
    if (!CanUndo())
        return;
    RedoCount = std::min(RedoCount + 1, 3);
    --UndoDepth;
    RingIndex = (RingIndex + kSlots - 1) % kSlots;
    RestoreUndoSlot(RingIndex);
}

void CRQ7LADDERView::OnEditRedo()
{
    if (!CanRedo())
        return;
    --RedoCount;
    ++UndoDepth;
    RingIndex = (RingIndex + 1) % kSlots;
    RestoreUndoSlot(RingIndex);
}

void CRQ7LADDERView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanUndo());
}

void CRQ7LADDERView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanRedo());
}

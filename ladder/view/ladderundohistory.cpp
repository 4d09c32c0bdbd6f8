#include "ladder/view/ladderundohistory.h"

#include "ladder/model/ladderprogram.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kSlots = 4;
// Steps either way the ring gives back (one slot holds the current state).
constexpr int kMaxSteps = kSlots - 1;
constexpr int kRingRecords = 7;
constexpr int kRecordBytes = 400;

// One row of the row comment table that carries text, with its number.
struct CommentRow {
    int Row;
    char Lines[LAD_COMMENT_LINES][LAD_COMMENT_LINE_BYTES];
};

// The parameter tables the ring keeps, in slot order.
BYTE* RingRecords(BlockParamTables& t, int i)
{
    BYTE* tables[kRingRecords] = {t.T, t.C, t.G, t.R, t.H, t.L, t.P};
    return tables[i];
}

const BYTE* RingRecords(const BlockParamTables& t, int i)
{
    return RingRecords(const_cast<BlockParamTables&>(t), i);
}

} // namespace

// One state of the program kept by the ring.
struct CLadderUndoHistory::Slot {
    BYTE Text[LAD_GRID_BYTES];
    BYTE Link[LAD_GRID_BYTES];
    BYTE RowFlags[LAD_MAX_DISPLAYED_ROWS];
    BYTE Records[kRingRecords][kRecordBytes]; // T, C, G, R, H, L, P
    // The rows of the row comment table that hold a byte that is set; every
    // other row is zero. A program comments few of its rows, so each state of
    // the ring keeps a few rows of comments, not the whole table, wherever in
    // the program they stand.
    std::vector<CommentRow> Comments;
    int DisplayedRows;
    // The row layout and its program rows: a step may go back across a
    // conversion between four and six elements a row.
    int RowLayout;
    int ProgramRows;
    int Cursor[LAD_CURSOR_COLUMNS * LAD_MAX_DISPLAYED_ROWS];
    BYTE Screens[LAD_TEXT_SCREENS][LAD_TEXT_SCREEN_BYTES];
};

CLadderUndoHistory::CLadderUndoHistory() = default;
CLadderUndoHistory::~CLadderUndoHistory() = default;

void CLadderUndoHistory::Reset()
{
    m_Depth = -1;
    m_Redo = 0;
    m_Index = -1;
}

void CLadderUndoHistory::Save(const CLadderProgram& program)
{
    if (!m_Slots)
        m_Slots.reset(new Slot[kSlots]);
    m_Redo = 0;
    if (m_Depth < kMaxSteps)
        ++m_Depth;
    m_Index = (m_Index + 1) % kSlots;
    Slot& s = m_Slots[std::size_t(m_Index)];
    std::memcpy(s.Text, program.LadderTextGrid, sizeof s.Text);
    std::memcpy(s.Link, program.LadderLinkGrid, sizeof s.Link);
    std::memcpy(s.RowFlags, program.RowFlagTable, sizeof s.RowFlags);
    for (int i = 0; i < kRingRecords; ++i)
        std::memcpy(s.Records[i], RingRecords(program.Params, i), kRecordBytes);
    s.Comments.clear();
    for (int row = 0; row < LAD_MAX_DISPLAYED_ROWS; ++row) {
        const char* text = &program.RowCommentTable[row][0][0];
        if (std::any_of(text, text + sizeof program.RowCommentTable[row], [](char c) { return c != 0; })) {
            CommentRow& kept = s.Comments.emplace_back();
            kept.Row = row;
            std::memcpy(kept.Lines, program.RowCommentTable[row], sizeof kept.Lines);
        }
    }
    s.DisplayedRows = program.DisplayedRows;
    s.RowLayout = program.RowLayout;
    s.ProgramRows = program.ProgramRows;
    std::memcpy(s.Cursor, program.CursorMatrix, sizeof s.Cursor);
    std::memcpy(s.Screens, program.TextScreens, sizeof s.Screens);
}

void CLadderUndoHistory::Restore(CLadderProgram& program) const
{
    const Slot& s = m_Slots[std::size_t(m_Index)];
    std::memcpy(program.LadderTextGrid, s.Text, sizeof s.Text);
    std::memcpy(program.LadderLinkGrid, s.Link, sizeof s.Link);
    std::memcpy(program.RowFlagTable, s.RowFlags, sizeof s.RowFlags);
    for (int i = 0; i < kRingRecords; ++i)
        std::memcpy(RingRecords(program.Params, i), s.Records[i], kRecordBytes);
    std::memset(program.RowCommentTable, 0, sizeof program.RowCommentTable);
    for (const CommentRow& kept : s.Comments)
        std::memcpy(program.RowCommentTable[kept.Row], kept.Lines, sizeof kept.Lines);
    if (program.RowLayout != s.RowLayout) {
        program.RowLayout = s.RowLayout;
        program.ApplyRowLayout();
        program.ProgramRows = s.ProgramRows;
        program.ResetCellLiveStates();
    }
    program.DisplayedRows = s.DisplayedRows;
    std::memcpy(program.TextScreens, s.Screens, sizeof s.Screens);
    std::memcpy(program.CursorMatrix, s.Cursor, sizeof s.Cursor);
}

bool CLadderUndoHistory::CanUndo() const
{
    return m_Depth > 0 && m_Depth <= kMaxSteps && m_Index >= 0 && m_Slots;
}

bool CLadderUndoHistory::CanRedo() const
{
    return m_Redo > 0 && m_Redo <= kMaxSteps && m_Slots;
}

bool CLadderUndoHistory::StepBack(CLadderProgram& program)
{
    if (!CanUndo())
        return false;
    m_Redo = std::min(m_Redo + 1, kMaxSteps);
    --m_Depth;
    m_Index = (m_Index + kSlots - 1) % kSlots;
    Restore(program);
    return true;
}

bool CLadderUndoHistory::StepForward(CLadderProgram& program)
{
    if (!CanRedo())
        return false;
    --m_Redo;
    ++m_Depth;
    m_Index = (m_Index + 1) % kSlots;
    Restore(program);
    return true;
}

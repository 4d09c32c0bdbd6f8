/*
 * Lifts a span of displayed ladder rows out of a program and writes it back elsewhere. Two
 * numberings run side by side: grid text and links go by program row, row flags and comments by
 * displayed row. Copy must come first, because it allocates the block that both paste methods
 * read; Fill then marks it ready. Pasting overwrites what lies at the target rows and shifts
 * nothing.
 */
#include "ladder/view/copybuffer.h"

#include "ladder/model/ladderprogram.h"

#include <cstring>

// The rows of a copied block.
struct CLadderCopyBuffer::Block {
    BYTE Text[LAD_GRID_BYTES];
    BYTE Link[LAD_GRID_BYTES];
    BYTE RowFlags[LAD_MAX_DISPLAYED_ROWS];
    char Comments[LAD_MAX_DISPLAYED_ROWS][LAD_COMMENT_LINES][LAD_COMMENT_LINE_BYTES];
};

namespace {
// Every fourth byte of a text-grid row ends an element cell's text.
constexpr int kCellBytes = 4;
} // namespace

CLadderCopyBuffer::CLadderCopyBuffer() = default;
CLadderCopyBuffer::~CLadderCopyBuffer() = default;

void CLadderCopyBuffer::Copy(CLadderProgram& program, int lo, int hi, int firstProgramRow)
{
    if (!m_Rows)
        m_Rows = std::make_unique<Block>();
    Block& b = *m_Rows;
    const int charsPerRow = program.CharsPerRow;
    int p = firstProgramRow;
    m_RowCount = hi - lo + 1;
    std::memset(b.Text, ' ', sizeof b.Text);
    // Blank cells still need their terminators, except at a row's last byte. In a row of 12
    // characters, bytes 3 and 7 become 0 and byte 11 stays a space.
    for (int k = kCellBytes - 1; k < LAD_GRID_BYTES; k += kCellBytes)
        if (k % charsPerRow != charsPerRow - 1)
            b.Text[k] = 0;
    std::memset(b.Link, 0, sizeof b.Link);
    std::memset(b.RowFlags, 0, sizeof b.RowFlags);
    std::memset(b.Comments, 0, sizeof b.Comments);
    int packed = 0;
    for (int d = lo; d <= hi; ++d) {
        // A row flagged 1 has no grid row, so p and packed stand still for it. With lo 4, hi 6,
        // flags 0, 1, 0 and firstProgramRow 3, grid rows 3 and 4 land in packed rows 0 and 1.
        if (program.RowFlagTable[d] != 1) {
            std::memcpy(b.Text + packed * charsPerRow, program.LadderTextGrid + p * charsPerRow, std::size_t(charsPerRow));
            std::memcpy(b.Link + packed * charsPerRow, program.LadderLinkGrid + p * charsPerRow, std::size_t(charsPerRow));
            ++packed;
            ++p;
            b.RowFlags[d - lo] = 0;
        } else {
            b.RowFlags[d - lo] = 1;
            --program.HeaderCounter;
        }
        std::memcpy(b.Comments[d - lo], program.RowCommentTable[d], sizeof b.Comments[0]);
    }
    m_ProgramRowCount = packed;
}

void CLadderCopyBuffer::Fill(bool byCut)
{
    m_FilledByCut = byCut ? 1 : 0;
    m_FilledByCopy = byCut ? 0 : 1;
    m_Filled = 1;
}

void CLadderCopyBuffer::Empty()
{
    m_Filled = m_FilledByCopy = m_FilledByCut = 0;
    m_RowCount = m_ProgramRowCount = 0;
}

void CLadderCopyBuffer::PasteProgramRows(CLadderProgram& program, int row) const
{
    const std::size_t bytes = std::size_t(m_ProgramRowCount * program.CharsPerRow);
    std::memcpy(program.LadderTextGrid + row * program.CharsPerRow, m_Rows->Text, bytes);
    std::memcpy(program.LadderLinkGrid + row * program.CharsPerRow, m_Rows->Link, bytes);
}

int CLadderCopyBuffer::PasteDisplayedRows(CLadderProgram& program, int row) const
{
    int inserted = 0;
    // Rows that would run past the displayed-row tables are dropped, and their comments are not
    // counted.
    for (int i = 0; i < m_RowCount && row + i < LAD_MAX_DISPLAYED_ROWS; ++i) {
        program.RowFlagTable[row + i] = m_Rows->RowFlags[i];
        if (m_Rows->RowFlags[i] == 1) {
            std::memcpy(program.RowCommentTable[row + i], m_Rows->Comments[i], sizeof m_Rows->Comments[0]);
            ++inserted;
        }
    }
    return inserted;
}

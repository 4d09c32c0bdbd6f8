// The copy buffer of the ladder view: the rows of a copied or cut block (the
// program rows packed without gaps, and the row flags and comments of every
// displayed row of the block), pasted above the cursor's row.
#pragma once
#include <memory>

class CLadderProgram;

class CLadderCopyBuffer {
public:
    CLadderCopyBuffer();
    ~CLadderCopyBuffer();
    CLadderCopyBuffer(const CLadderCopyBuffer&) = delete;
    CLadderCopyBuffer& operator=(const CLadderCopyBuffer&) = delete;

    // Takes displayed rows lo .. hi of the program, whose first program row
    // is `firstProgramRow`. Each comment row taken counts the program's
    // header counter down by one.
    void Copy(CLadderProgram& program, int lo, int hi, int firstProgramRow);
    // The copied rows are ready to paste, taken by Block Copy or Block Cut.
    void Fill(bool byCut);
    // A block was deleted: the context menu no longer offers to paste a
    // copied block (Block Paste still does).
    void BlockDeleted() { m_FilledByCopy = 0; }
    // Nothing to paste (a new program, a layout change).
    void Empty();

    bool Filled() const { return m_Filled != 0; }
    bool FilledByCopy() const { return m_FilledByCopy != 0; }
    bool FilledByCut() const { return m_FilledByCut != 0; }
    // Whether rows are held to paste.
    bool CanPaste() const { return m_Filled && m_Rows; }
    // Displayed rows copied, and the program rows among them.
    int Rows() const { return m_RowCount; }
    int ProgramRows() const { return m_ProgramRowCount; }

    // Writes the copied program rows into the program's grids from program
    // row `row` on.
    void PasteProgramRows(CLadderProgram& program, int row) const;
    // Writes the row flags of the copied rows, and the comments of their
    // comment rows, from displayed row `row` on; the comment rows written.
    int PasteDisplayedRows(CLadderProgram& program, int row) const;

private:
    struct Block;
    std::unique_ptr<Block> m_Rows;
    int m_RowCount = 0;
    int m_ProgramRowCount = 0;
    int m_Filled = 0;
    int m_FilledByCopy = 0;
    int m_FilledByCut = 0;
};

// The undo history of the ladder view: a ring of four states of the program
// (its grids, row layout, row tables, cursor, text screens and the T, C, G,
// R, H, L and P records). Every finished edit saves a state; undo goes back one state and
// redo forward again, at most three steps either way.
#pragma once
#include <memory>

class CLadderProgram;

class CLadderUndoHistory {
public:
    CLadderUndoHistory();
    ~CLadderUndoHistory();
    CLadderUndoHistory(const CLadderUndoHistory&) = delete;
    CLadderUndoHistory& operator=(const CLadderUndoHistory&) = delete;

    // Forgets every state (a new program).
    void Reset();
    // Keeps the program's state as the newest; the states undone before are
    // no longer redone.
    void Save(const CLadderProgram& program);
    // Whether a step back (forward) is held.
    bool CanUndo() const;
    bool CanRedo() const;
    // Puts the state one step back (forward) into the program; nothing when
    // no such step is held.
    bool StepBack(CLadderProgram& program);
    bool StepForward(CLadderProgram& program);

    // The steps back held (-1 before the first state) and the ring position
    // of the current state.
    int Depth() const { return m_Depth; }
    int Position() const { return m_Index; }

private:
    struct Slot;
    void Restore(CLadderProgram& program) const;

    std::unique_ptr<Slot[]> m_Slots;
    int m_Depth = -1;
    int m_Redo = 0;
    int m_Index = -1;
};

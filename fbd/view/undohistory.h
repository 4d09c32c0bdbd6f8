// The undo and redo history of a diagram view: after every completed edit a
// full copy of the diagram is pushed; Undo and Redo move the current step and
// hand back the copy the diagram takes. The history owns the block clones of
// its copies.
#pragma once
#include "fbd/model/diagramsettings.h"
#include "fbd/model/itembase.h"
#include "fbd/model/pin.h"
#include "fbd/model/textlabel.h"
#include "fbd/model/wire.h"

#include <array>
#include <deque>

// One state of the diagram: blocks (clones), pins, wires, labels, the page
// grid and the print title's texts, which the file keeps and which move with
// the pages.
struct CDiagramSnapshot {
    using TitleTexts = std::array<CString, CDiagramFileSettings::TITLE_TEXTS>;
    CBlockList Blocks;
    CPinList Pins;
    CWireList Wires;
    CTextLabelList Labels;
    int PagesDown = 1, PagesAcross = 1;
    TitleTexts Titles;
};

class CUndoHistory {
public:
    CUndoHistory() = default;
    ~CUndoHistory();
    CUndoHistory(const CUndoHistory&) = delete;
    CUndoHistory& operator=(const CUndoHistory&) = delete;

    // After an edit: the steps above the current one are dropped and `state`
    // becomes the current and newest step.
    void Push(CDiagramSnapshot state);
    // The history starts again with `state` alone.
    void Reset(CDiagramSnapshot state);
    // Moves the current step by `step` (-1 Undo, +1 Redo) and returns the
    // state there; null, and nothing moves, where there is no such step.
    const CDiagramSnapshot* Step(int step);
    // The current step goes one back without restoring anything (not below
    // the first): the step an automatic layout pushed first gives way to the
    // one its caller pushes after it.
    void GiveWayOneStep();

    // The current step and the newest one (0 while the history is empty).
    int Position() const { return m_position; }
    int Newest() const { return m_steps.empty() ? 0 : int(m_steps.size()) - 1; }
    bool CanUndo() const { return m_position > 0; }
    bool CanRedo() const { return m_position < Newest(); }
    std::size_t StepCount() const { return m_steps.size(); }
    const CDiagramSnapshot& At(int i) const { return m_steps[std::size_t(i)]; }
    // The wires of the newest step (null while the history is empty): what it
    // keeps of them carries no simulation or monitoring colouring.
    CWireList* NewestWires() { return m_steps.empty() ? nullptr : &m_steps.back().Wires; }

private:
    void DropAbove(int position);
    // Puts `state` on top without copying its items.
    void Append(CDiagramSnapshot& state);

    std::deque<CDiagramSnapshot> m_steps;
    int m_position = 0;
};

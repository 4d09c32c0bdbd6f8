// The undo and redo history of the diagram view: after every completed edit a
// full copy of the diagram (block clones, pins, wires, labels, page counts,
// the print title's texts) is pushed; Undo and Redo copy one of them back.
// Operand use and the block counters are not kept in a snapshot: they are
// rebuilt from the blocks.
#include "fbd/view/vorlopcview.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/model/operandtable.h"
#include "fbd/model/diagramdocument.h"

#include <algorithm>

namespace {

// A new block list holding a clone of every block of `from`.
CBlockList CloneBlocks(const CBlockList& from)
{
    CBlockList copy;
    for (CItemBase* p : from.m_List)
        if (p)
            copy.Add(p->Clone());
    return copy;
}

// Drops the snapshots above position pos, freeing their blocks.
template <typename T>
void DropAbove(std::deque<T>& stack, int pos)
{
    while (int(stack.size()) > pos + 1)
        stack.pop_back();
}

CVorloPCView::TitleTexts TitlesOf(const CDiagramFileSettings& s)
{
    CVorloPCView::TitleTexts t;
    std::copy(std::begin(s.PrintTitleBlock), std::end(s.PrintTitleBlock), t.begin());
    return t;
}

void DropBlocksAbove(std::deque<CBlockList>& stack, int pos)
{
    while (int(stack.size()) > pos + 1) {
        stack.back().DeleteAll();
        stack.pop_back();
    }
}

} // namespace

void CVorloPCView::PushUndoState()
{
    // Every stack moves with the others: one position, one top.
    DropAbove(UndoPins, UndoPinPos);
    UndoPins.push_back(m_PinList);
    UndoPinCount = UndoPinPos = int(UndoPins.size()) - 1;

    DropBlocksAbove(UndoBlocks, UndoBlockPos);
    UndoBlocks.push_back(CloneBlocks(m_BlockList));
    UndoBlockCount = UndoBlockPos = int(UndoBlocks.size()) - 1;

    DropAbove(UndoLabels, UndoPos);
    UndoLabels.push_back(m_LabelList);
    UndoLabelCount = UndoPos = int(UndoLabels.size()) - 1;

    DropAbove(UndoWires, UndoWirePos);
    UndoWires.push_back(m_WireList);
    UndoWireCount = UndoWirePos = int(UndoWires.size()) - 1;

    DropAbove(UndoPagesDown, UndoPagePos);
    DropAbove(UndoPagesAcross, UndoPagePos);
    DropAbove(UndoTitles, UndoPagePos);
    UndoPagesDown.push_back(PagesDown);
    UndoPagesAcross.push_back(PagesAcross);
    UndoTitles.push_back(TitlesOf(Settings));
    UndoPageCount = UndoPagePos = int(UndoPagesDown.size()) - 1;

    ShowFreeBlockCount();
}

void CVorloPCView::ResetUndoHistory()
{
    UndoPins.clear();
    for (CBlockList& l : UndoBlocks)
        l.DeleteAll();
    UndoBlocks.clear();
    UndoLabels.clear();
    UndoWires.clear();
    UndoPagesDown.clear();
    UndoPagesAcross.clear();
    UndoTitles.clear();
    UndoPinPos = UndoBlockPos = UndoPos = UndoWirePos = UndoPagePos = 0;
    UndoPins.push_back(m_PinList);
    UndoBlocks.push_back(CloneBlocks(m_BlockList));
    UndoLabels.push_back(m_LabelList);
    UndoWires.push_back(m_WireList);
    UndoPagesDown.push_back(PagesDown);
    UndoPagesAcross.push_back(PagesAcross);
    UndoTitles.push_back(TitlesOf(Settings));
    UndoPinCount = UndoBlockCount = UndoLabelCount = UndoWireCount = UndoPageCount = 0;
}

void CVorloPCView::RefreshDerivedCounts()
{
    // The document's table: a model change replaces it.
    if (CDiagramDocument* doc = GetDocument())
        m_pOperands = doc->OperandTable.get();
    RecountOperandUse();
    FunctionBlockCount = m_nFunctionBlocks;
    ProgramWeight = m_nProgramUnits;
    if (CDiagramDocument* doc = GetDocument())
        doc->HighSpeedCounters = m_nFastCounters;
}

namespace {

// One step of Undo (-1) or Redo (+1): every stack moves by step and the
// diagram takes that snapshot.
void StepHistory(CVorloPCView& v, int step)
{
    int pos = v.UndoBlockPos + step;
    if (pos < 0 || pos >= int(v.UndoBlocks.size()))
        return;
    auto lock = v.LockDiagram();
    v.UndoBlockPos = pos;
    v.m_BlockList.DeleteAll();
    for (CItemBase* p : v.UndoBlocks[std::size_t(pos)].m_List)
        if (p)
            v.m_BlockList.Add(p->Clone());
    v.RefreshDerivedCounts();

    v.UndoPos = std::clamp(v.UndoPos + step, 0, int(v.UndoLabels.size()) - 1);
    v.m_LabelList = v.UndoLabels[std::size_t(v.UndoPos)];
    v.UndoWirePos = std::clamp(v.UndoWirePos + step, 0, int(v.UndoWires.size()) - 1);
    v.m_WireList = v.UndoWires[std::size_t(v.UndoWirePos)];
    v.m_WireList.m_pBlocks = &v.m_BlockList;
    v.UndoPinPos = std::clamp(v.UndoPinPos + step, 0, int(v.UndoPins.size()) - 1);
    v.m_PinList = v.UndoPins[std::size_t(v.UndoPinPos)];
    v.UndoPagePos = std::clamp(v.UndoPagePos + step, 0, int(v.UndoPagesDown.size()) - 1);
    v.PagesDown = v.UndoPagesDown[std::size_t(v.UndoPagePos)];
    v.PagesAcross = v.UndoPagesAcross[std::size_t(v.UndoPagePos)];
    const CVorloPCView::TitleTexts& titles = v.UndoTitles[std::size_t(v.UndoPagePos)];
    std::copy(titles.begin(), titles.end(), std::begin(v.Settings.PrintTitleBlock));
    v.SetPageLayout(g_nPageWidth, g_nPageHeight, v.PagesDown, v.PagesAcross);
}

} // namespace

void CVorloPCView::OnEditUndo()
{
    StepHistory(*this, -1);
    ClearSelection();
    Interaction().SetHoverBlock(-1);
    // The restored diagram may hold another number of function blocks.
    ShowFreeBlockCount();
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
    Redraw(TRUE);
}

void CVorloPCView::OnEditRedo()
{
    StepHistory(*this, +1);
    ClearSelection();
    Interaction().SetHoverBlock(-1);
    // The restored diagram may hold another number of function blocks.
    ShowFreeBlockCount();
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
    Redraw(TRUE);
}

void CVorloPCView::OnUpdateEditUndo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!KeypadMode && !m_bSimulating && !Online() && UndoPos > 0);
}

void CVorloPCView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!KeypadMode && !m_bSimulating && !Online() && UndoPos < UndoLabelCount);
}

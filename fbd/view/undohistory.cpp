// The undo and redo history of the diagram view (CUndoHistory, undohistory.h)
// and the view's Undo and Redo: after every completed edit a full copy of the
// diagram is pushed; Undo and Redo copy one of them back. Operand use and the
// block counters are not kept in a snapshot: they are rebuilt from the blocks.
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

// Exchanges the items of the two states' lists, nothing else.
void SwapItems(CDiagramSnapshot& a, CDiagramSnapshot& b)
{
    a.Blocks.m_List.swap(b.Blocks.m_List);
    a.Pins.m_List.swap(b.Pins.m_List);
    a.Wires.m_List.swap(b.Wires.m_List);
    a.Labels.m_List.swap(b.Labels.m_List);
}

} // namespace

CUndoHistory::~CUndoHistory()
{
    for (CDiagramSnapshot& s : m_steps)
        s.Blocks.DeleteAll();
}

// Drops the steps above `position`, freeing their blocks.
void CUndoHistory::DropAbove(int position)
{
    while (int(m_steps.size()) > position + 1) {
        m_steps.back().Blocks.DeleteAll();
        m_steps.pop_back();
    }
}

// The list types copy their items when moved: the items are handed over by
// swapping, and only the rest of the state (counts, page grid, titles) is
// copied.
void CUndoHistory::Append(CDiagramSnapshot& state)
{
    CDiagramSnapshot items;
    SwapItems(items, state);
    m_steps.push_back(state);
    SwapItems(m_steps.back(), items);
}

void CUndoHistory::Push(CDiagramSnapshot state)
{
    DropAbove(m_position);
    Append(state);
    m_position = int(m_steps.size()) - 1;
}

void CUndoHistory::Reset(CDiagramSnapshot state)
{
    DropAbove(-1);
    Append(state);
    m_position = 0;
}

const CDiagramSnapshot* CUndoHistory::Step(int step)
{
    const int position = m_position + step;
    if (position < 0 || position >= int(m_steps.size()))
        return nullptr;
    m_position = position;
    return &m_steps[std::size_t(position)];
}

void CUndoHistory::GiveWayOneStep()
{
    m_position = std::max(0, m_position - 1);
}

CDiagramSnapshot CVorloPCView::DiagramSnapshot() const
{
    CDiagramSnapshot s;
    s.Blocks = CloneBlocks(m_BlockList);
    s.Pins = m_PinList;
    s.Wires = m_WireList;
    s.Labels = m_LabelList;
    s.PagesDown = PagesDown;
    s.PagesAcross = PagesAcross;
    std::copy(std::begin(Settings.PrintTitleBlock), std::end(Settings.PrintTitleBlock), s.Titles.begin());
    return s;
}

void CVorloPCView::PushUndoState()
{
    m_undo.Push(DiagramSnapshot());
    ShowFreeBlockCount();
}

void CVorloPCView::ResetUndoHistory()
{
    m_undo.Reset(DiagramSnapshot());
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

// One step of Undo (-1) or Redo (+1): the diagram takes the history's
// state there.
void CVorloPCView::StepHistory(int step)
{
    const CDiagramSnapshot* s = m_undo.Step(step);
    if (!s)
        return;
    auto lock = LockDiagram();
    m_BlockList.DeleteAll();
    for (CItemBase* p : s->Blocks.m_List)
        if (p)
            m_BlockList.Add(p->Clone());
    RefreshDerivedCounts();

    m_LabelList = s->Labels;
    m_WireList = s->Wires;
    m_WireList.m_pBlocks = &m_BlockList;
    m_PinList = s->Pins;
    PagesDown = s->PagesDown;
    PagesAcross = s->PagesAcross;
    std::copy(s->Titles.begin(), s->Titles.end(), std::begin(Settings.PrintTitleBlock));
    SetPageLayout(g_nPageWidth, g_nPageHeight, PagesDown, PagesAcross);
}

void CVorloPCView::OnEditUndo()
{
    StepHistory(-1);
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
    StepHistory(+1);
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
    pCmdUI->Enable(!KeypadMode && !m_bSimulating && !Online() && m_undo.CanUndo());
}

void CVorloPCView::OnUpdateEditRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!KeypadMode && !m_bSimulating && !Online() && m_undo.CanRedo());
}

// The selection of the diagram view (blocks, text labels, wires), the
// commands that fill or clear it, and deletion with everything that hangs on
// a deleted block: its wires, its pins, the split line wired to it, and its
// operand, which becomes free again.
#include "fbd/view/vorlopcview.h"

#include "fbd/model/blocktypes.h"
#include "fbd/view/diagramframe.h"
#include "fbd/model/diagramdocument.h"

#include <algorithm>

namespace {

// A block name counts as a split point's when its first character lies
// between "1" and "9".
bool IsSplitPointName(const CString& name)
{
    if (name.IsEmpty())
        return false;
    char c = name[0];
    return c >= '1' && c <= '9';
}

} // namespace

void CVorloPCView::Redraw(BOOL erase)
{
    if (GetSafeHwnd())
        Invalidate(erase);
}

BOOL CVorloPCView::IsNearPoint(int x, int y, int a, int b)
{
    return a - 4 <= x && x < a + 4 && b - 4 <= y && y < b + 4;
}

void CVorloPCView::ClearSelection()
{
    m_selection.Clear();
    for (CItemBase* p : m_BlockList.m_List)
        if (p)
            p->m_bSelected = 0;
    for (CTextLabel& l : m_LabelList.m_List)
        l.m_bSelected = 0;
    for (CWire& w : m_WireList.m_List)
        w.m_bSelected = 0;
}

void CVorloPCView::SelectBlock(int i)
{
    CItemBase* p = m_BlockList.GetAt(i);
    if (!p || p->m_bSelected)
        return;
    p->m_bSelected = 1;
    m_selection.AddBlock(i);
}

void CVorloPCView::OnEditSelectAll()
{
    ClearSelection();
    for (int i = 0; i < m_BlockList.GetCount(); ++i)
        SelectBlock(i);
    for (int i = 0; i < m_LabelList.GetCount(); ++i) {
        m_LabelList.GetAt(i).m_bSelected = 1;
        m_selection.AddLabel(i);
    }
    for (int i = 0; i < m_WireList.GetCount(); ++i) {
        m_WireList.GetAt(i).m_bSelected = 1;
        m_selection.AddWire(i);
    }
    Redraw(TRUE);
}

void CVorloPCView::OnUpdateEditSelectAll(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bSimulating && !Online() && !KeypadMode);
}

void CVorloPCView::HidePaletteBars()
{
    CDiagramFrame* frame = DiagramFrame();
    if (!frame)
        return;
    frame->ConstPaletteShown = frame->LogicPaletteShown = frame->FuncPaletteShown = 0;
    for (CToolBar* bar : {&frame->PaletteBar135, &frame->PaletteBar137, &frame->PaletteBar139})
        if (bar->GetSafeHwnd())
            frame->ShowControlBar(bar, FALSE, FALSE);
    frame->RecalcLayout();
}

void CVorloPCView::OnToolSelect()
{
    ChooseTool(TOOL_SELECT, 0);
    Tool().SetAllPalettes(0);
    Interaction().EndWire();
    Interaction().SetHoverPin(-1);
    Tool().ForgetTemporaryConnect();
    Redraw(TRUE);
}

void CVorloPCView::OnUpdateToolSelect(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(Tool().Code() == TOOL_SELECT);
}

void CVorloPCView::SelectAttachedSplitPoints()
{
    auto selectNamed = [this](const CString& name) {
        for (int k = 0; k < m_BlockList.GetCount(); ++k) {
            CItemBase* p = m_BlockList.GetAt(k);
            if (p && p->m_strName == name)
                SelectBlock(k);
        }
    };
    for (int wi : std::deque<int>(m_selection.Wires())) {
        if (wi < 0 || wi >= m_WireList.GetCount())
            continue;
        const CWire& w = m_WireList.GetAt(wi);
        if (!IsSplitPointName(w.m_strSource))
            continue;
        selectNamed(w.m_strSource);
        if (IsSplitPointName(w.m_strTarget))
            selectNamed(w.m_strTarget);
    }
    // The list grows while it is walked: every split point taken in brings
    // its partner, every block the split lines wired to it.
    for (std::size_t i = 0; i < m_selection.Blocks().size(); ++i) {
        CItemBase* p = m_BlockList.GetAt(m_selection.Blocks()[i]);
        if (!p)
            continue;
        if (p->m_nType == BT_SPLIT) {
            int n = atoi(p->m_strName);
            CString partner;
            partner.Format("%d", n % 2 ? n + 1 : n - 1);
            selectNamed(partner);
            continue;
        }
        const CString name = p->m_strName;
        for (int wi = 0; wi < m_WireList.GetCount(); ++wi) {
            const CWire& w = m_WireList.GetAt(wi);
            CString other;
            if (w.m_strSource == name)
                other = w.m_strTarget;
            else if (w.m_strTarget == name)
                other = w.m_strSource;
            else
                continue;
            if (IsSplitPointName(other))
                selectNamed(other);
        }
    }
}

void CVorloPCView::SortSelectionDescending()
{
    m_selection.SortDescending();
}

void CVorloPCView::DeleteSelection()
{
    Interaction().SetHoverBlock(-1);
    SelectAttachedSplitPoints();
    SortSelectionDescending();
    if (m_selection.Any()) {
        auto lock = LockDiagram();
        for (int wi : m_selection.Wires()) {
            if (wi < 0 || wi >= m_WireList.GetCount())
                continue;
            const CWire& w = m_WireList.GetAt(wi);
            for (CPin& pin : m_PinList.m_List) {
                if (pin.m_nId == w.m_nSourcePin && pin.m_nFanOut > 0)
                    --pin.m_nFanOut;
                if (pin.m_nId == w.m_nTargetPin) {
                    pin.m_bConnected = 0;
                    pin.m_strSource.Empty();
                }
            }
            m_WireList.RemoveAt(wi);
        }
        // The block goes with its pins and every wire at them; its operand
        // is given back by the recount below, which also frees the operand a
        // shift block's name holds (whatever its number).
        for (int bi : m_selection.Blocks())
            DeleteBlock(bi);
        for (int li : m_selection.Labels())
            m_LabelList.RemoveAt(li);
        ClearSelection();
        RefreshDerivedCounts();
    }
    // Text screens lose the fields that named the deleted blocks.
    Panel().ValidateAllHmiFields();
}

void CVorloPCView::OnEditDelete()
{
    DeleteSelection();
    PushUndoState();
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
    Redraw(TRUE);
}

void CVorloPCView::OnUpdateEditCut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!KeypadMode && !m_bSimulating && !Online() && m_selection.Any());
}

void CVorloPCView::OnUpdateEditDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_selection.Any() && !Online() && !m_bSimulating);
    pCmdUI->SetCheck(0);
}

void CVorloPCView::OnDeleteAllComments()
{
    m_selection.ClearLabels();
    {
        auto lock = LockDiagram();
        for (int i = m_LabelList.GetCount() - 1; i >= 0; --i)
            m_LabelList.RemoveAt(i);
    }
    PushUndoState();
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
    Redraw(TRUE);
}

void CVorloPCView::OnUpdateDeleteAllComments(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!KeypadMode && !m_bSimulating && !Online() && m_LabelList.GetCount() > 0);
}

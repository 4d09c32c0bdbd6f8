// Alignment of the selected blocks and labels on one edge, and the automatic
// layout that places every block by the blocks it feeds (layoutplan.h), then
// re-creates every wire and routes it clear of the blocks and of the other
// outputs' wires.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/view/viewcmdres.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/view/vorlopcview.h"
#include "fbd/view/layoutlabels.h"
#include "fbd/view/layoutplan.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace {
// The automatic layout's columns: where the first stands from the page's
// left edge, and the least step between two, the page's width less the
// margins shared by eight (diagram units).
constexpr int kLayoutColumnsAPage = 8;
constexpr int kLayoutFirstX = 65;
constexpr int kLayoutMargins = 60;
// A drawing covers at least a block's picture (diagram units).
constexpr int kLayoutLeastDrawing = 60;
// The most pages down or across a layout may take.
constexpr int kLayoutMostPages = 8;
// The types before this one end a loop: inputs, outputs, markers and the
// output functions, whose outputs the connection rules let feed back.
constexpr int kFirstLoopingType = BT_PULSE;

// A loop through a block of the type is opened at the wire out of it.
bool EndsLoops(int type)
{
    return type < kFirstLoopingType;
}
} // namespace

// ---- Edge alignment

void CVorloPCView::AlignSelection(int edge)
{
    const bool vertical = edge == ALIGN_UP || edge == ALIGN_DOWN;
    const bool smallest = edge == ALIGN_UP || edge == ALIGN_LEFT;
    auto coord = [vertical](int x, int y) { return vertical ? y : x; };
    int ref = 0;
    bool first = true;
    for (int bi : m_selection.Blocks())
        if (const CItemBase* b = m_BlockList.GetAt(bi)) {
            const int v = coord(b->m_nX, b->m_nY);
            ref = smallest ? (first ? v : std::min(ref, v)) : std::max(ref, v);
            first = false;
        }
    for (int li : m_selection.Labels())
        if (li >= 0 && li < m_LabelList.GetCount()) {
            const CTextLabel& l = m_LabelList.GetAt(li);
            const int v = coord(l.m_nX, l.m_nY);
            ref = smallest ? (first ? v : std::min(ref, v)) : std::max(ref, v);
            first = false;
        }
    auto lock = LockDiagram();
    bool changed = false;
    for (int li : m_selection.Labels()) {
        if (li < 0 || li >= m_LabelList.GetCount())
            continue;
        CTextLabel& l = m_LabelList.GetAt(li);
        const CRect box = l.Box();
        int v = ref;
        if (edge == ALIGN_DOWN)
            v = std::min(ref, PagesDown * g_nPageHeight - box.Height());
        else if (edge == ALIGN_RIGHT)
            v = std::min(ref, g_nPageWidth - box.Width());
        int& field = vertical ? l.m_nY : l.m_nX;
        changed = changed || field != v;
        field = v;
    }
    for (int bi : m_selection.Blocks()) {
        CItemBase* b = m_BlockList.GetAt(bi);
        if (!b)
            continue;
        int v = ref;
        if (edge == ALIGN_DOWN)
            v = std::min(ref, PagesDown * g_nPageHeight - 52);
        else if (edge == ALIGN_RIGHT)
            v = std::min(ref, g_nPageWidth - 52);
        int& field = vertical ? b->m_nY : b->m_nX;
        const int d = v - field;
        if (d == 0)
            continue;
        field = v;
        changed = true;
        MoveBlockPins(vertical ? 0 : d, vertical ? d : 0, bi, 0);
    }
    lock.unlock();
    if (!changed)
        return;
    Invalidate(TRUE);
    PushUndoState();
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
}

void CVorloPCView::OnAlignUp() { AlignSelection(ALIGN_UP); }
void CVorloPCView::OnAlignDown() { AlignSelection(ALIGN_DOWN); }
void CVorloPCView::OnAlignLeft() { AlignSelection(ALIGN_LEFT); }
void CVorloPCView::OnAlignRight() { AlignSelection(ALIGN_RIGHT); }

void CVorloPCView::OnUpdateAlign(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!KeypadMode && !m_bSimulating && m_selection.BlockCount() + m_selection.LabelCount() >= 2);
}

// ---- Automatic alignment

void CVorloPCView::OnAutoAlign()
{
    // A refused layout leaves the diagram as it was: no step to undo and
    // nothing to save.
    const bool laidOut = AutoAlignBlocks() != 0;
    ClearSelection();
    if (laidOut) {
        PushUndoState();
        if (CDiagramDocument* doc = GetDocument())
            doc->SetModifiedFlag(TRUE);
    }
    Invalidate(TRUE);
}

void CVorloPCView::OnUpdateAutoAlign(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_BlockList.GetCount() > 0 && !Online() && !KeypadMode && !m_bSimulating);
}

int CVorloPCView::AutoAlignBlocks()
{
    // The snapshot of the diagram before the layout; it gives way to the
    // caller's once the layout is done. A layout that does not fit the
    // pages moves no block and leaves the history as it was.
    CDiagramSnapshot before = DiagramSnapshot();
    // What every drawing covers does not change with its place: measured
    // once, at zoom 1, texts included. Each free text label stays by the
    // block it stood by: the drawings place them after the wires.
    const std::vector<CRect> drawings = BlockDrawings();
    std::vector<layoutlabels::Anchor> anchors;
    if (m_LabelList.GetCount() > 0) {
        auto lock = LockDiagram();
        anchors = layoutlabels::AnchorLabels(Diagram(), drawings);
    }
    if (!LayoutBlocks(drawings)) {
        before.Blocks.DeleteAll();
        MessageDialog.ShowText(IDS_TOO_MANY_TO_ALIGN);
        return 0;
    }
    m_undo.Push(std::move(before));
    auto lock = LockDiagram();
    SetPageLayout(g_nPageWidth, g_nPageHeight, PagesDown, PagesAcross);
    m_undo.GiveWayOneStep();

    m_WireList.RemoveAll();
    for (CPin& p : m_PinList.m_List)
        p.m_nFanOut = 0;
    const CPinList pins = m_PinList;
    std::map<int, const CPin*> outputs;
    for (const CPin& i : pins.m_List)
        if (i.m_nDir == 1)
            outputs[i.m_nId] = &i;
    for (const CPin& t : pins.m_List) {
        if (t.m_strSource.IsEmpty())
            continue;
        if (const auto i = outputs.find(t.m_nSourcePin); i != outputs.end() && i->second->m_strOwner == t.m_strSource)
            ConnectPins(*i->second, t, 1);
    }
    // No wire runs through a block or its texts, and no two wires of
    // different sources run along each other.
    RouteWiresClear();
    if (!anchors.empty()) {
        const layoutlabels::Grid grid = layoutlabels::PlaceLabels(
            Diagram(), anchors, drawings, {g_nPageWidth, g_nPageHeight, int(PagesAcross), int(PagesDown)},
            kLayoutMostPages);
        if (grid.down != int(PagesDown)) {
            PagesDown = grid.down;
            SetPageLayout(g_nPageWidth, g_nPageHeight, PagesDown, PagesAcross);
        }
    }
    return 1;
}

std::vector<CRect> CVorloPCView::BlockDrawings()
{
    std::vector<CRect> out;
    // Drawn on a DC that only measures: the texts' sizes without painting
    // a picture or a letter.
    CDC measure;
    const bool measured = measure.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    auto lock = LockDiagram();
    // The values the blocks show (a V block's scaled value) as the next
    // painting shows them, so that their texts are measured at their width.
    PrepareDrawing();
    for (CItemBase* b : m_BlockList.m_List) {
        const CSize box = b->BoxSize();
        CRect drawing(0, 0, std::max(int(box.cx), kLayoutLeastDrawing), box.cy);
        if (measured) {
            b->Draw(&measure, 0, 0, 0, 0, 1.0f);
            const CRect& e = b->m_DrawnExtent;
            drawing = CRect(std::min(drawing.left, e.left), std::min(drawing.top, e.top),
                            std::max(drawing.right, e.right), std::max(drawing.bottom, e.bottom));
        }
        out.push_back(drawing);
    }
    return out;
}

bool CVorloPCView::LayoutBlocks(const std::vector<CRect>& drawings)
{
    auto lock = LockDiagram();
    LayoutAllBlockPins();
    CLayoutPlan plan;
    for (int i = 0; i < m_BlockList.GetCount(); ++i)
        plan.AddBlock(drawings[std::size_t(i)], EndsLoops(m_BlockList.GetAt(i)->m_nType));
    // Which block feeds which, and how far below their blocks' points the
    // two pins of each wire stand.
    std::map<CString, int> blockOf;
    for (int i = 0; i < m_BlockList.GetCount(); ++i)
        blockOf[m_BlockList.GetAt(i)->m_strName] = i;
    std::map<int, const CPin*> pinOf;
    for (const CPin& p : m_PinList.m_List)
        pinOf[p.m_nId] = &p;
    for (const CWire& w : m_WireList.m_List) {
        const auto from = blockOf.find(w.m_strSource), to = blockOf.find(w.m_strTarget);
        const auto out = pinOf.find(w.m_nSourcePin), in = pinOf.find(w.m_nTargetPin);
        if (from == blockOf.end() || to == blockOf.end() || out == pinOf.end() || in == pinOf.end())
            continue;
        plan.AddWire(from->second, out->second->m_nY - m_BlockList.GetAt(from->second)->m_nY, to->second,
                     in->second->m_nY - m_BlockList.GetAt(to->second)->m_nY, w.m_nSourcePin);
    }
    // The two halves of a cut line stand one after the other: the odd one
    // first, as if it fed the even one.
    for (int i = 0; i < m_BlockList.GetCount(); ++i) {
        const CItemBase* b = m_BlockList.GetAt(i);
        if (b->m_nType != BT_SPLIT || b->m_strName.IsEmpty() || b->m_strName[0] < '1' || b->m_strName[0] > '9')
            continue;
        const int n = atoi(b->m_strName);
        if (n % 2 != 0)
            continue;
        CString partner;
        partner.Format("%d", n - 1);
        if (const auto it = blockOf.find(partner); it != blockOf.end())
            plan.AddPair(it->second, i);
    }
    CLayoutPlan::Pages pages;
    pages.Width = g_nPageWidth;
    pages.Height = g_nPageHeight;
    pages.Most = kLayoutMostPages;
    pages.FirstX = kLayoutFirstX;
    pages.ColumnStep = (g_nPageWidth - kLayoutMargins) / kLayoutColumnsAPage;
    if (!plan.Place(pages))
        return false;
    for (int i = 0; i < m_BlockList.GetCount(); ++i) {
        CItemBase* b = m_BlockList.GetAt(i);
        b->m_nX = plan.At(i).x;
        b->m_nY = plan.At(i).y;
        b->m_bLaidOut = 1;
    }
    LayoutAllBlockPins();
    PagesDown = plan.PagesDown();
    PagesAcross = plan.PagesAcross();
    return true;
}

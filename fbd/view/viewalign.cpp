// Alignment of the selected blocks and labels on one edge, and the automatic
// layout that places every block on a grid by following the connections from
// the outputs back to the inputs and then re-creates every wire.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/view/viewcmdres.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/view/vorlopcview.h"

#include <algorithm>
#include <cstdlib>

namespace {
// The grid of the automatic layout: eight columns and five rows a page, or
// wider and taller where a block's drawing needs it, with this much room
// between two drawings (diagram units).
constexpr int kLayoutColumnsAPage = 8;
constexpr int kLayoutRowsAPage = 5;
constexpr int kLayoutGap = 12;
// The first slot's place on a page, and what of a page's width and height
// the plain grid's steps share out (diagram units).
constexpr int kLayoutFirstX = 65;
constexpr int kLayoutFirstY = 40;
constexpr int kLayoutMargins = 60;
// What a page keeps free of drawings: at its bottom edge what the plain
// grid leaves there, at its other edges at least this.
constexpr int kLayoutBottomEdge = kLayoutMargins - kLayoutFirstY;
constexpr int kLayoutPageEdge = 8;
// A drawing covers at least a block's picture (diagram units).
constexpr int kLayoutLeastDrawing = 60;
// The most pages down or across a layout may take.
constexpr int kLayoutMostPages = 8;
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
    AutoAlignBlocks();
    ClearSelection();
    PushUndoState();
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
    Invalidate(TRUE);
}

void CVorloPCView::OnUpdateAutoAlign(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_BlockList.GetCount() > 0 && !Online() && !KeypadMode && !m_bSimulating);
}

int CVorloPCView::AutoAlignBlocks()
{
    PushUndoState();
    m_layout.ForgetOpenedWire();
    // What the drawings cover does not change with their places: measured once.
    const CRect reach = BlockDrawingReach();
    LayoutBlocks(reach, true);
    // A diagram that the roomy grid would spread over more than the pages
    // allow is laid out on the plain grid.
    if (!LayoutFitsPages())
        LayoutBlocks(reach, false);
    auto lock = LockDiagram();
    if (m_layout.HoldsOpenedWire()) {
        // The wire cut to open the loop comes back between the very pins it
        // joined; the loop rule would refuse it, so no rule is asked.
        ConnectPins(m_layout.OpenedFrom(), m_layout.OpenedTo(), 1);
        m_layout.ForgetOpenedWire();
    }
    int down = 0, across = 0;
    LayoutPages(down, across);
    if (down > kLayoutMostPages || across > kLayoutMostPages) {
        lock.unlock();
        MessageDialog.ShowText(IDS_TOO_MANY_TO_ALIGN);
        OnEditUndo();
        return 0;
    }
    PagesDown = down;
    PagesAcross = across;
    SetPageLayout(g_nPageWidth, g_nPageHeight, PagesDown, PagesAcross);
    // The snapshot taken before the layout gives way to the caller's.
    m_undo.GiveWayOneStep();

    m_WireList.RemoveAll();
    for (CPin& p : m_PinList.m_List)
        p.m_nFanOut = 0;
    const CPinList pins = m_PinList;
    for (const CPin& t : pins.m_List) {
        if (t.m_strSource.IsEmpty())
            continue;
        for (const CPin& i : pins.m_List)
            if (i.m_strOwner == t.m_strSource && i.m_nDir == 1 && i.m_nId == t.m_nSourcePin)
                ConnectPins(i, t, 1);
    }
    // No wire runs through a block or its texts, and no two wires of
    // different sources run along each other.
    RouteWiresClear();
    return 1;
}


void CVorloPCView::LayoutPages(int& down, int& across) const
{
    int maxX = 0, maxY = 0;
    for (const CItemBase* b : m_BlockList.m_List) {
        maxX = std::max(maxX, b->m_nX);
        maxY = std::max(maxY, b->m_nY);
    }
    down = (maxY + 64) / g_nPageHeight + 1;
    across = (maxX + 64) / g_nPageWidth + 1;
}

bool CVorloPCView::LayoutFitsPages() const
{
    int down = 0, across = 0;
    LayoutPages(down, across);
    return down <= kLayoutMostPages && across <= kLayoutMostPages;
}

CRect CVorloPCView::BlockDrawingReach()
{
    CDC measure;
    if (!measure.CreateCompatibleDC(nullptr))
        return CRect(0, 0, 0, 0);
    // One block's drawing may reach far to the right and its neighbour's
    // far to the left: the room spans the extremes of all of them.
    CRect reach(0, 0, 0, 0);
    auto lock = LockDiagram();
    for (CItemBase* b : m_BlockList.m_List) {
        if (!b)
            continue;
        b->Draw(&measure, 0, 0, 0, 0, 1.0f);
        const CRect& e = b->m_DrawnExtent;
        reach = CRect(std::min(reach.left, e.left), std::min(reach.top, e.top), std::max(reach.right, e.right),
                      std::max(reach.bottom, e.bottom));
    }
    return reach;
}

void CVorloPCView::LayoutBlocks(const CRect& reach, bool roomy)
{
    // On the roomy grid no two drawings overlap: a step is at least the
    // largest drawing and the gap. A drawing covers at least a picture.
    const CRect drawing(std::min(0, int(reach.left)), std::min(0, int(reach.top)),
                        std::max(kLayoutLeastDrawing, int(reach.right)),
                        std::max(kLayoutLeastDrawing, int(reach.bottom)));
    CLayoutGrid::Spacing grid;
    grid.ColumnStep = (g_nPageWidth - kLayoutMargins) / kLayoutColumnsAPage;
    grid.RowStep = (g_nPageHeight - kLayoutMargins) / kLayoutRowsAPage;
    if (roomy) {
        grid.ColumnStep = std::max(grid.ColumnStep, int(drawing.Width()) + kLayoutGap);
        grid.RowStep = std::max(grid.RowStep, int(drawing.Height()) + kLayoutGap);
    }
    grid.First = CPoint(std::max(kLayoutFirstX, kLayoutPageEdge - int(drawing.left)),
                        std::max(kLayoutFirstY, kLayoutPageEdge - int(drawing.top)));
    // Every drawing stays inside its page: a band holds the columns that
    // fit across a page, a page the rows that fit down it; the row after a
    // page's last starts the next page.
    grid.Columns =
        1 + std::max(0, g_nPageWidth - kLayoutPageEdge - int(grid.First.x) - int(drawing.right)) / grid.ColumnStep;
    grid.RowsAPage =
        1 + std::max(0, g_nPageHeight - kLayoutBottomEdge - int(grid.First.y) - int(drawing.bottom)) / grid.RowStep;
    grid.PageHeight = g_nPageHeight;
    m_layout.Space(grid);
    auto lock = LockDiagram();
    for (CPin& p : m_PinList.m_List)
        p.m_nFanOut = 0;
    for (const CPin& t : m_PinList.m_List) {
        if (t.m_strSource.IsEmpty())
            continue;
        for (CPin& o : m_PinList.m_List)
            if (o.m_nDir == 1 && o.m_strOwner == t.m_strSource && o.m_nId == t.m_nSourcePin)
                ++o.m_nFanOut;
    }
    std::deque<int> start;
    for (int i = 0; i < m_BlockList.GetCount(); ++i) {
        CItemBase* b = m_BlockList.GetAt(i);
        b->m_bLaidOut = 0;
        if (b->m_nType >= BT_HMI && b->m_nType <= BT_LINK)
            start.push_back(i);
    }
    for (int i = 0; i < m_BlockList.GetCount(); ++i) {
        const CItemBase* b = m_BlockList.GetAt(i);
        if ((b->m_nType >= BT_HMI && b->m_nType <= BT_LINK) || b->m_nType == BT_SPLIT)
            continue;
        if (!IsOutputUsed(b->m_strName, 0) && !IsOutputUsed(b->m_strName, 1) && !IsOutputUsed(b->m_strName, 2))
            start.push_back(i);
    }
    m_layout.StartRows();
    if (start.empty()) {
        for (CItemBase* b : m_BlockList.m_List) {
            const int t = b->m_nType;
            if (t != BT_OUTPUT && t != BT_Y && t != BT_MARKER && t != BT_N)
                continue;
            int s = -1, g = -1;
            FindWireEndsAtPin(b, 1, 0, s, g);
            if (m_layout.HoldsOpenedWire() || s < 0 || g < 0)
                break;
            // Opens the loop through this block: its input wire goes, and
            // its two end pins are kept to make it again after the layout.
            m_layout.KeepOpenedWire(m_PinList.GetAt(s), m_PinList.GetAt(g));
            for (int w = m_WireList.GetCount() - 1; w >= 0; --w) {
                const CWire& x = m_WireList.GetAt(w);
                if (x.m_nSourcePin == m_layout.OpenedFrom().m_nId && x.m_nTargetPin == m_layout.OpenedTo().m_nId) {
                    m_WireList.RemoveAt(w);
                    break;
                }
            }
            CPin& in = m_PinList.GetAt(g);
            in.m_bConnected = 0;
            in.m_strSource.Empty();
            in.m_nSourcePin = 0;
            lock.unlock();
            LayoutBlocks(reach, roomy);
            return;
        }
        return;
    }
    LayoutColumn(start, m_layout.Columns() - 1, 0);
    // The layout starts at the page's left: a diagram that took only the
    // columns on the right moves left by the columns it left free.
    int leftmost = -1;
    for (const CItemBase* b : m_BlockList.m_List)
        if (b->m_bLaidOut)
            leftmost = leftmost < 0 ? b->m_nX : std::min(leftmost, b->m_nX);
    const int freeWidth = leftmost - m_layout.Slot(0, 0).x;
    if (leftmost >= 0 && freeWidth > 0)
        for (CItemBase* b : m_BlockList.m_List)
            if (b->m_bLaidOut) {
                b->m_nX -= freeWidth;
                LayoutBlockPins(b);
            }
}

void CVorloPCView::LayoutColumn(std::deque<int> blocks, int column, int row)
{
    // The grid has LAYOUT_ROWS rows: a layout that reaches the last one has
    // outgrown the eight pages, which the caller reports.
    if (blocks.empty() || m_layout.Full())
        return;
    if (blocks.size() > 50) {
        MessageDialog.ShowText(IDS_TOO_MANY_TO_ALIGN);
        return;
    }
    std::deque<int> next;
    auto inNext = [&](int i) { return std::find(next.begin(), next.end(), i) != next.end(); };
    int r = row;
    auto advance = [&] {
        ++r;
        m_layout.ReachRow(r);
    };
    for (int bi : blocks) {
        CItemBase* b = m_BlockList.GetAt(bi);
        if (!b)
            continue;
        const CPoint slot = m_layout.Slot(r, column);
        b->m_nX = slot.x;
        b->m_nY = slot.y;
        b->m_bLaidOut = 1;
        LayoutBlockPins(b);
        const int firstRow = r;
        int below = 0, above = 0;
        const bool split = !b->m_strName.IsEmpty() && b->m_strName[0] >= '1' && b->m_strName[0] <= '9';
        for (const CPin& p : m_PinList.m_List) {
            if (p.m_strOwner == b->m_strName && p.m_bConnected) {
                const int q = FindBlock(p.m_strSource);
                if (q >= 0 && !inNext(q)) {
                    const CItemBase* Q = m_BlockList.GetAt(q);
                    if (!Q->m_bLaidOut) {
                        next.push_back(q);
                        advance();
                    } else if (Q->m_nX >= b->m_nX) {
                        if (b->m_nY < Q->m_nY)
                            ++below;
                        if (Q->m_nY < b->m_nY)
                            ++above;
                        if (below > 1) {
                            next.push_back(q);
                            advance();
                            --below;
                        } else if (above > 1) {
                            next.push_back(q);
                            advance();
                            --above;
                        }
                    }
                }
            }
            if (split) {
                const int n = atoi(b->m_strName);
                if (n % 2 == 0) {
                    CString partner;
                    partner.Format("%d", n - 1);
                    const int q = FindBlock(partner);
                    if (q >= 0 && !inNext(q) && !m_BlockList.GetAt(q)->m_bLaidOut) {
                        next.push_back(q);
                        advance();
                    }
                }
            }
        }
        if (r == firstRow)
            advance();
    }
    if (column - 1 < 0)
        LayoutColumn(next, m_layout.Columns() - 1, m_layout.MaxRow());
    else
        LayoutColumn(next, column - 1, row);
}

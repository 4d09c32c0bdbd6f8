// Mouse buttons over the diagram view: the dispatch by mode (front panel,
// online, simulation, editing), the left-button press of every tool (place a
// block or a label, connect, select and start a drag), the release that ends
// a drag or a selection rectangle, the double click that opens a block's
// properties, and the right button with its two context menus.
#include "fbd/view/vorlopcview.h"
#include "fbd/view/viewclipboard.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/view/commenttextdlg.h"
#include "fbd/dialogs/fbdres.h"
#include "fbd/view/diagramframe.h"
#include "fbd/model/diagramdocument.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

bool IsTallBlock(const CItemBase* b)
{
    return b && (b->m_nType == BT_PID || b->m_nType == BT_MX || b->m_nType == BT_AR);
}

void SetCursorId(UINT id)
{
    ::SetCursor(AfxGetApp()->LoadCursor(id));
}

} // namespace

CPoint CVorloPCView::ClientToDiagram(CPoint client, CPoint* logical) const
{
    const CPoint scroll = GetScrollPosition();
    const CPoint lp(client.x + scroll.x, client.y + scroll.y);
    if (logical)
        *logical = lp;
    int ox = 0, oy = 0;
    GridOffsets(ox, oy);
    // In double precision: 80 pixels at the zoom 0.8 (a float slightly
    // above 0.8) are 99.99999 units, truncated to 99.
    return CPoint(int(double(lp.x - ox) / double(Zoom)), int(double(lp.y - oy) / double(Zoom)));
}

namespace {
// How far a block's picture may lie before its units on the screen: the
// whole pixel it is placed at and half a pixel of its stretching.
constexpr double kPictureShiftPixels = 1.5;
} // namespace

int CVorloPCView::PinAtPixel(CPoint logical) const
{
    int ox = 0, oy = 0;
    GridOffsets(ox, oy);
    // ClientToDiagram names the unit a pixel starts in. Above zoom 1 a block's
    // picture lands at a whole pixel (up to one pixel before its unit) and is
    // stretched by whole pixels (half a pixel more): the pixel of an output's
    // stub next to the block's border can lie wholly in the unit before the
    // stub. There the unit a pixel and a half further on, towards the tip,
    // counts too.
    const double zoom = double(Zoom);
    const int y = int(double(logical.y - oy) / zoom);
    const int p = m_PinList.FindPinAt(int(double(logical.x - ox) / zoom), y);
    if (p > 0 || zoom <= 1.0)
        return p;
    const int further = int(std::nextafter((double(logical.x - ox) + kPictureShiftPixels) / zoom, 0.0));
    const int q = m_PinList.FindPinAt(further, y);
    const int i = q > 0 ? m_PinList.FindById(q) : -1;
    return i >= 0 && m_PinList.GetAt(i).m_nDir == 1 ? q : p;
}

// ---- dispatch

void CVorloPCView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!PanelMouse(&CFrontPanel::OnPanelLButtonDown, nFlags, point))
        OnDiagramLButtonDown(nFlags, point);
}

void CVorloPCView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!PanelMouse(&CFrontPanel::OnPanelMouseMove, nFlags, point) && !Online())
        DiagramMouseMove(nFlags, point);
}

void CVorloPCView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!PanelMouse(&CFrontPanel::OnPanelLButtonUp, nFlags, point))
        OnDiagramLButtonUp(nFlags, point);
}

void CVorloPCView::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!PanelMouse(&CFrontPanel::OnPanelRButtonDown, nFlags, point))
        OnDiagramRButtonDown(nFlags, point);
}

// ---- left button

void CVorloPCView::OnDiagramLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    CPoint logical;
    ClickPoint = ClientToDiagram(point, &logical);
    int ox = 0, oy = 0;
    GridOffsets(ox, oy);
    const float z = Zoom;
    const CPoint scroll = GetScrollPosition();

    // Page indicator: row and column of the page under the press.
    for (int r = 0; r < PagesDown; ++r) {
        if (!(float(oy) + float(r * g_nPageHeight) * z < float(logical.y) &&
              float(logical.y) < float(oy) + float((r + 1) * g_nPageHeight) * z))
            continue;
        for (int c = 0; c < PagesAcross; ++c) {
            if (float(ox) + float(c * g_nPageWidth) * z < float(logical.x) &&
                float(logical.x) < float(ox) + float((c + 1) * g_nPageWidth) * z) {
                CString page;
                page.Format("%d-%c", r + 1, 'A' + c);
                if (CDiagramFrame* frame = DiagramFrame())
                    frame->SetStatusText(5, page);
                break;
            }
        }
        break;
    }

    if (m_bSimulating) {
        const int hit = m_BlockList.HitTest(ClickPoint.x, ClickPoint.y);
        const CItemBase* b = m_BlockList.GetAt(hit);
        if (!b)
            CloseValueSlider();
        if (b && b->m_nType == BT_HSINPUT) {
            SetCursorId(IDC_CURSOR_SLIDER);
            OpenValueSlider(hit, point);
        } else if (b && (b->m_nType == BT_INPUT || b->m_nType == BT_X || b->m_nType == BT_MARKER ||
                         b->m_nType == BT_N || b->m_nType == BT_Z || b->m_nType == BT_AT || b->m_nType == BT_AQ))
            SetCursorId(IDC_CURSOR_PUSH);
        return;
    }
    if (Online()) {
        const CItemBase* b = m_BlockList.GetAt(m_BlockList.HitTest(ClickPoint.x, ClickPoint.y));
        if (b && (b->m_nType == BT_INPUT || b->m_nType == BT_X || b->m_nType == BT_MARKER || b->m_nType == BT_N ||
                  b->m_nType == BT_Z))
            SetCursorId(IDC_CURSOR_PUSH);
        return;
    }

    auto endPress = [&] {
        BandAnchor = BandCorner = point;
        BandAnchor.y += scroll.y;
    };

    if (ToolArmed) {
        if (BlockDropAllowed && ToolCode != 35 && ToolCode != 1) {
            if (!PlaceBlock())
                return;
        }
        if (ToolCode == 1 && LabelDropAllowed) {
            CPoint screen = point;
            ClientToScreen(&screen);
            if (!PlaceTextLabel(screen))
                return;
        }
        if (ToolCode == 35) {
            // A pin id that no pin has any more (the diagram changed under a
            // resting pointer) counts as no pin.
            const int hovered = HoverPinId > 0 ? m_PinList.FindById(HoverPinId) : -1;
            if (WireStartReady == 1 && hovered >= 0) {
                const int p = hovered;
                const CPin& pin = m_PinList.GetAt(p);
                if (pin.m_nDir == 0 && pin.m_bConnected)
                    return; // an input takes one wire
                WireStartPin = p;
                WireDrawing = 1;
                WireStartReady = 0;
                WireStartPoint = logical;
            } else if (WireStartReady == 0 && WireDrawing == 1 && hovered >= 0) {
                const int q = hovered;
                if (WireStartPin >= 0 && WireStartPin < m_PinList.GetCount()) {
                    const CPin first = m_PinList.GetAt(WireStartPin);
                    const CPin second = m_PinList.GetAt(q);
                    ConnectPins(first, second, 0);
                }
                WireDrawing = 0;
                WireStartReady = 1;
                PushUndoState();
                if (TemporaryConnect) {
                    ToolCode = PreviousToolCode;
                    TemporaryConnect = 0;
                }
                Redraw(TRUE);
                if (CDiagramDocument* doc = GetDocument())
                    doc->SetModifiedFlag(TRUE);
            }
        }
        endPress();
        return;
    }
    if (ToolCode == 36) {
        CuterPress();
        endPress();
        return;
    }

    // Select tool. Drawn corners are taken in logical pixels, as the
    // painter places them.
    auto drawnCorner = [&](const CItemBase* b) {
        return CPoint(int(float(b->m_nX) * z - float(scroll.x) + float(ox)) + scroll.x,
                      int(float(b->m_nY) * z - float(scroll.y) + float(oy)) + scroll.y);
    };
    auto labelCorner = [&](const CTextLabel& l) {
        return CPoint(l.m_rcDrawn.right + scroll.x, l.m_rcDrawn.bottom + scroll.y);
    };
    PressPointX = ClickPoint.x;
    PressPointY = ClickPoint.y;
    DragBlockOffsets.clear();
    DragLabelOffsets.clear();
    DragLabelCorners.clear();
    DragBlockPixelOffsets.clear();
    const bool hadSelection = m_selection.Any();
    bool hit = false;
    if (m_selection.Any()) {
        DragBox = CRect(0, 0, 0, 0);
        for (int bi : m_selection.Blocks())
            if (const CItemBase* b = m_BlockList.GetAt(bi))
                if (b->HitTest(ClickPoint.x, ClickPoint.y))
                    hit = true;
        if (!hit)
            for (int li : m_selection.Labels())
                if (li >= 0 && li < m_LabelList.GetCount() && m_LabelList.GetAt(li).HitTest(ClickPoint.x, ClickPoint.y))
                    hit = true;
        if (!hit)
            for (int wi : m_selection.Wires())
                if (wi >= 0 && wi < m_WireList.GetCount() &&
                    m_WireList.GetAt(wi).HitTest(ClickPoint.x, ClickPoint.y, m_PinList))
                    hit = true;
    }
    auto grabSegment = [&](int wi, int seg) {
        CWire& w = m_WireList.GetAt(wi);
        DragWireIndex = wi;
        DragSegment = seg;
        for (int k = seg - 1; k <= seg; ++k)
            SegmentOffsets[k] = CPoint(w.m_Bends[std::size_t(k)].x - ClickPoint.x,
                                       w.m_Bends[std::size_t(k)].y - ClickPoint.y);
        SegmentDragActive = 1;
        w.FindEnds(m_PinList, WireEndS, WireEndT);
    };
    auto onSegment = [&](const CWire& w, int seg) {
        const auto& B = w.m_Bends;
        return B.size() >= 4 && IsPointOnSegment(ClickPoint.x, ClickPoint.y, B[std::size_t(seg - 1)].x,
                                                 B[std::size_t(seg - 1)].y, B[std::size_t(seg)].x,
                                                 B[std::size_t(seg)].y);
    };
    if (hit && m_selection.BlockCount() == 0 && m_selection.LabelCount() == 0) {
        for (int wi : m_selection.Wires()) {
            if (wi < 0 || wi >= m_WireList.GetCount())
                continue;
            const CWire& w = m_WireList.GetAt(wi);
            int seg = 0;
            for (int s = 1; s <= 3 && !seg; ++s)
                if (onSegment(w, s))
                    seg = s;
            if (seg) {
                grabSegment(wi, seg);
                break;
            }
            const int si = m_PinList.FindById(w.m_nSourcePin), ti = m_PinList.FindById(w.m_nTargetPin);
            if (si >= 0) {
                const CPin& p = m_PinList.GetAt(si);
                if (IsNearPoint(ClickPoint.x, ClickPoint.y, p.m_nX, p.m_nY) && !p.m_strOwner.IsEmpty() &&
                    p.m_strOwner[0] != '1') {
                    WireEndDragActive = 1;
                    WireEndDragTarget = 0;
                    DragWireIndex = wi;
                    WireStartPoint = CPoint(p.m_nX, p.m_nY);
                }
            }
            if (ti >= 0) {
                const CPin& p = m_PinList.GetAt(ti);
                if (IsNearPoint(ClickPoint.x, ClickPoint.y, p.m_nX, p.m_nY) && !p.m_strOwner.IsEmpty() &&
                    p.m_strOwner[0] != '1') {
                    WireEndDragActive = 1;
                    WireEndDragTarget = 1;
                    DragWireIndex = wi;
                    WireStartPoint = CPoint(p.m_nX, p.m_nY);
                }
            }
        }
    } else if (hit) {
        const int zx = int(60 * z), zy120 = int(120 * z);
        int minX = INT_MAX, minY = INT_MAX, right = INT_MIN;
        for (int bi : m_selection.Blocks()) {
            const CItemBase* b = m_BlockList.GetAt(bi);
            if (!b)
                continue;
            DragBlockOffsets.push_back(CPoint(b->m_nX - PressPointX, b->m_nY - PressPointY));
            const CPoint corner = drawnCorner(b);
            DragBlockPixelOffsets.push_back(CPoint(corner.x - logical.x, corner.y - logical.y));
            minX = std::min<int>(minX, b->m_nX - PressPointX);
            minY = std::min<int>(minY, b->m_nY - PressPointY);
            right = std::max<int>(right, corner.x - logical.x + zx);
        }
        int bottom = INT_MIN;
        // The lowest block decides the bottom; tall blocks reach 120 units.
        for (std::size_t i = 0; i < DragBlockPixelOffsets.size(); ++i) {
            const CItemBase* b = m_BlockList.GetAt(m_selection.Blocks()[i]);
            const int h = IsTallBlock(b) ? zy120 : zx;
            bottom = std::max<int>(bottom, DragBlockPixelOffsets[i].y + h);
        }
        for (int li : m_selection.Labels()) {
            if (li < 0 || li >= m_LabelList.GetCount())
                continue;
            const CTextLabel& l = m_LabelList.GetAt(li);
            DragLabelOffsets.push_back(CPoint(l.m_nX - PressPointX, l.m_nY - PressPointY));
            const CPoint corner = labelCorner(l);
            DragLabelCorners.push_back(CPoint(corner.x - logical.x, corner.y - logical.y));
            minX = std::min<int>(minX, l.m_nX - PressPointX);
            minY = std::min<int>(minY, l.m_nY - PressPointY);
            right = std::max<int>(right, corner.x - logical.x);
            bottom = std::max<int>(bottom, corner.y - logical.y);
        }
        DragBox = CRect(minX == INT_MAX ? 0 : minX, minY == INT_MAX ? 0 : minY, right == INT_MIN ? 0 : right,
                        bottom == INT_MIN ? 0 : bottom);
    } else {
        ClearSelection();
        const int bi = m_BlockList.HitTest(ClickPoint.x, ClickPoint.y);
        const int li = bi < 0 ? m_LabelList.HitTest(ClickPoint.x, ClickPoint.y) : -1;
        const int wi = bi < 0 && li < 0 ? m_WireList.HitTest(ClickPoint.x, ClickPoint.y, m_PinList) : -1;
        if (bi >= 0) {
            SelectBlock(bi);
            const CItemBase* b = m_BlockList.GetAt(bi);
            const CPoint off(b->m_nX - PressPointX, b->m_nY - PressPointY);
            DragBlockOffsets.push_back(off);
            const CPoint corner = drawnCorner(b);
            DragBox = CRect(off.x, off.y, int(float(corner.x - logical.x) + 60 * z),
                            int(float(corner.y - logical.y) + (IsTallBlock(b) ? 120 : 60) * z));
            Redraw(TRUE);
        } else if (li >= 0) {
            CTextLabel& l = m_LabelList.GetAt(li);
            l.m_bSelected = 1;
            m_selection.AddLabel(li);
            const CPoint off(l.m_nX - PressPointX, l.m_nY - PressPointY);
            DragLabelOffsets.push_back(off);
            const CPoint corner = labelCorner(l);
            DragBox = CRect(off.x, off.y, corner.x - logical.x, corner.y - logical.y);
            Redraw(TRUE);
        } else if (wi >= 0) {
            CWire& w = m_WireList.GetAt(wi);
            w.m_bSelected = 1;
            m_selection.AddWire(wi);
            if (onSegment(w, 1))
                grabSegment(wi, 1);
            if (!hadSelection) {
                if (onSegment(w, 2))
                    grabSegment(wi, 2);
                if (onSegment(w, 3))
                    grabSegment(wi, 3);
            }
            Redraw(TRUE);
        }
        if (!m_selection.Any()) {
            endPress();
            if (hadSelection)
                Redraw(TRUE);
            return;
        }
    }
    endPress();
}

BOOL CVorloPCView::PlaceTextLabel(CPoint screenPoint)
{
    SetCursorId(IDC_CURSOR_LABEL);
    CCommentTextDlg dlg(this);
    dlg.PlaceAt(screenPoint);
    if (dlg.DoModal() != IDOK || dlg.Text.IsEmpty())
        return FALSE;
    NewLabel = CTextLabel();
    NewLabel.m_strText = dlg.Text;
    NewLabel.m_nX = ClickPoint.x;
    NewLabel.m_nY = ClickPoint.y;
    {
        auto lock = LockDiagram();
        m_LabelList.Add(NewLabel);
    }
    PushUndoState();
    Redraw(TRUE);
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
    return TRUE;
}

void CVorloPCView::OnDiagramLButtonUp(UINT nFlags, CPoint point)
{
    (void)nFlags;
    ::ClipCursor(nullptr);
    CPoint logical;
    const CPoint R = ClientToDiagram(point, &logical);
    CDiagramDocument* doc = GetDocument();

    if (Online() || m_bSimulating) {
        const int index = m_BlockList.HitTest(R.x, R.y);
        CItemBase* b = m_BlockList.GetAt(index);
        if (!b)
            return;
        const int t = b->m_nType;
        const bool switchable = t == BT_INPUT || t == BT_X || t == BT_MARKER || t == BT_N || t == BT_Z ||
                                (m_bSimulating && (t == BT_AQ || t == BT_DR));
        if (m_bSimulating && t == BT_HSINPUT) {
            SetCursorId(IDC_CURSOR_SLIDER);
            return;
        }
        if (!switchable)
            return;
        SetCursorId(IDC_CURSOR_PUSH);
        if (b->m_bEdge)
            return;
        if (m_bSimulating) {
            // The simulation switches the operand in its input image; the
            // next scan reads it.
            ToggleSimulatedInput(index);
            Redraw(TRUE);
            return;
        }
        // The monitoring worker writes the outputs under the diagram lock.
        CString name;
        int state = 0;
        {
            auto lock = LockDiagram();
            b->m_nPrevOutput = b->m_nOutput;
            b->m_nOutput = b->m_nPrevOutput == 0 ? 1 : 0;
            if (CInput* in = dynamic_cast<CInput*>(b))
                in->m_bChanged = 1;
            name = b->m_strName;
            state = b->m_nOutput;
        }
        SendCoilForce(name, state);
        Redraw(TRUE);
        return;
    }

    if (!ToolArmed && ToolCode != 36) {
        if (SelectionMoving) {
            if (R != ClickPoint) {
                PushUndoState();
                if (doc)
                    doc->SetModifiedFlag(TRUE);
            }
            SelectionMoving = 0;
        } else if (SegmentDragActive) {
            SegmentDragActive = 0;
            DragSegment = 0;
            PushUndoState();
            if (doc)
                doc->SetModifiedFlag(TRUE);
        } else if (WireEndDragActive) {
            if (HoverPinId < 1) {
                WireEndDragActive = 0;
            } else {
                const int p = m_PinList.FindById(HoverPinId);
                if (p >= 0)
                    ReconnectWireEnd(DragWireIndex, WireEndDragTarget, p, 0);
                WireEndDragActive = 0;
                PushUndoState();
                if (doc)
                    doc->SetModifiedFlag(TRUE);
                Redraw(TRUE);
            }
        } else {
            BandEndPoint = R;
            if (R.x != PressPointX || R.y != PressPointY) {
                CRect band(PressPointX, PressPointY, R.x, R.y);
                band.NormalizeRect();
                for (int i = 0; i < m_BlockList.GetCount(); ++i) {
                    CItemBase* b = m_BlockList.GetAt(i);
                    if (b && !b->m_bSelected && b->HitRect(band))
                        SelectBlock(i);
                }
                for (int i = 0; i < m_LabelList.GetCount(); ++i) {
                    CTextLabel& l = m_LabelList.GetAt(i);
                    if (!l.m_bSelected && l.HitRect(band)) {
                        l.m_bSelected = 1;
                        m_selection.AddLabel(i);
                    }
                }
                for (int i = 0; i < m_WireList.GetCount(); ++i) {
                    CWire& w = m_WireList.GetAt(i);
                    if (!w.m_bSelected && w.IsInsideRect(band, m_PinList)) {
                        w.m_bSelected = 1;
                        m_selection.AddWire(i);
                    }
                }
            }
        }
    }
    Redraw(TRUE);
    BandAnchor = BandCorner = point;
    BandAnchor.y += GetScrollPosition().y;
}

void CVorloPCView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (KeypadMode || Online() || ToolCode == 36)
        return;
    const CPoint D = ClientToDiagram(point);
    ClearSelection();
    HoverBlockIndex = -1;
    const int bi = m_BlockList.HitTest(D.x, D.y);
    if (bi >= 0)
        SelectBlock(bi);
    const int li = m_LabelList.HitTest(D.x, D.y);
    if (li >= 0) {
        m_LabelList.GetAt(li).m_bSelected = 1;
        m_selection.AddLabel(li);
    }
    Redraw(TRUE);
    if (!m_selection.Any())
        return;
    if (li >= 0) {
        EditLabelText();
        return;
    }
    const CItemBase* b = m_BlockList.GetAt(m_selection.Blocks().front());
    if (m_bSimulating && b) {
        const int t = b->m_nType;
        if (t == BT_INPUT || t == BT_AINPUT || t == BT_HSINPUT || t == BT_X || t == BT_Z || t == BT_V || t == BT_AT)
            return;
    }
    EditBlockProperties(m_selection.Blocks().front());
}

void CVorloPCView::EditLabelText()
{
    if (m_selection.Labels().empty() || m_selection.Labels().front() >= m_LabelList.GetCount())
        return;
    CTextLabel& label = m_LabelList.GetAt(m_selection.Labels().front());
    CCommentTextDlg dlg(this);
    dlg.Text = label.m_strText;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    dlg.PlaceAt(cursor);
    if (dlg.DoModal() != IDOK || dlg.Text == label.m_strText)
        return;
    label.m_strText = dlg.Text;
    PropertyEditTail();
}

void CVorloPCView::OnDiagramRButtonDown(UINT nFlags, CPoint point)
{
    if (nFlags != MK_RBUTTON || Online() || m_bSimulating)
        return;
    CPoint logical;
    const CPoint C = ClientToDiagram(point, &logical);
    int ox = 0, oy = 0;
    GridOffsets(ox, oy);
    const CRect pages(ox, oy, int(float(ox) + float(g_nPageWidth * PagesAcross) * Zoom),
                      int(float(oy) + float(g_nPageHeight * PagesDown) * Zoom));
    if (!pages.PtInRect(logical))
        return;
    HoverBlockIndex = -1;
    if (ToolCode == 36 || ToolArmed) {
        OnToolSelect();
        return;
    }
    ContextMenuPoint = C;
    CPoint screen;
    ::GetCursorPos(&screen);

    bool hit = false;
    for (int bi : m_selection.Blocks())
        if (const CItemBase* b = m_BlockList.GetAt(bi))
            hit = hit || b->HitTest(C.x, C.y);
    for (int li : m_selection.Labels())
        hit = hit || (li >= 0 && li < m_LabelList.GetCount() && m_LabelList.GetAt(li).HitTest(C.x, C.y));
    for (int wi : m_selection.Wires())
        hit = hit || (wi >= 0 && wi < m_WireList.GetCount() && m_WireList.GetAt(wi).HitTest(C.x, C.y, m_PinList));
    bool selectionMenu = hit;
    if (!hit) {
        ClearSelection();
        const int bi = m_BlockList.HitTest(C.x, C.y);
        const int li = bi < 0 ? m_LabelList.HitTest(C.x, C.y) : -1;
        if (bi >= 0) {
            SelectBlock(bi);
            selectionMenu = true;
        } else if (li >= 0) {
            m_LabelList.GetAt(li).m_bSelected = 1;
            m_selection.AddLabel(li);
            selectionMenu = true;
        }
    }
    Redraw(TRUE);

    CMenu menu;
    if (!menu.LoadMenu(selectionMenu ? IDR_MENU_SELECTION : IDR_MENU_BACKGROUND))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    if (!selectionMenu) {
        auto enable = [popup](UINT id, bool on) { popup->EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
        enable(ID_EDIT_PASTE_HERE, (g_clipboard.HasData || ClipboardOffered()) && !m_bSimulating && !Online());
        enable(ID_EDIT_UNDO, m_undo.CanUndo());
        enable(ID_EDIT_REDO, m_undo.CanRedo());
        enable(ID_EDIT_PROPERTIES, m_selection.BlockCount() > 0);
    }
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

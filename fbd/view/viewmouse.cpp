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
// Pins further than this from the pixel (diagram units, beyond the pixel's
// own size) cannot catch it: their blocks are not looked up.
constexpr double kPinReach = 16.0;
} // namespace

int CVorloPCView::PinAtPixel(CPoint logical) const
{
    // A pixel shows a piece of a block's picture: the picture starts at the
    // whole pixel its corner falls in and is stretched to whole pixels, so
    // the pixel's piece is measured from the picture's own corner, in the
    // picture's own scale. That way every pixel the paint gives a pin's stub
    // catches the pin, at every zoom.
    int ox = 0, oy = 0;
    GridOffsets(ox, oy);
    const CPoint scroll = GetScrollPosition();
    const float zoom = Zoom;
    const double unitsAPixel = double(CItemBase::kPictureWidth) /
                               double(std::max(1, CItemBase::ScreenLength(CItemBase::kPictureWidth, zoom)));
    const CPoint pixel(logical.x - scroll.x, logical.y - scroll.y);
    const double ux = double(logical.x - ox) / double(zoom), uy = double(logical.y - oy) / double(zoom);
    return m_PinList.FindPinCatching([&](const CPin& pin) {
        const CUnitArea plain{ux, uy, ux + unitsAPixel, uy + unitsAPixel};
        if (std::abs(double(pin.m_nX) - ux) > kPinReach + unitsAPixel ||
            std::abs(double(pin.m_nY) - uy) > kPinReach + unitsAPixel)
            return plain;
        const int bi = FindBlock(pin.m_strOwner);
        const CItemBase* b = bi >= 0 ? m_BlockList.GetAt(bi) : nullptr;
        if (!b)
            return plain;
        const int x0 = CItemBase::ScreenPixel(b->m_nX, zoom, scroll.x, ox);
        const int y0 = CItemBase::ScreenPixel(b->m_nY, zoom, scroll.y, oy);
        const double left = b->m_nX + double(pixel.x - x0) * unitsAPixel;
        const double top = b->m_nY + double(pixel.y - y0) * unitsAPixel;
        return CUnitArea{left, top, left + unitsAPixel, top + unitsAPixel};
    });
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
    Interaction().SetClickPoint(ClientToDiagram(point, &logical));
    const CPoint click = Interaction().ClickPoint();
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
        const int hit = m_BlockList.HitTest(click.x, click.y);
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
        const CItemBase* b = m_BlockList.GetAt(m_BlockList.HitTest(click.x, click.y));
        if (b && (b->m_nType == BT_INPUT || b->m_nType == BT_X || b->m_nType == BT_MARKER || b->m_nType == BT_N ||
                  b->m_nType == BT_Z))
            SetCursorId(IDC_CURSOR_PUSH);
        return;
    }

    auto endPress = [&] { Interaction().StartBand(point, scroll.y); };

    if (Tool().Armed()) {
        if (Interaction().BlockDropAllowed() && Tool().Code() != 35 && Tool().Code() != 1) {
            if (!PlaceBlock())
                return;
        }
        if (Tool().Code() == 1 && Interaction().LabelDropAllowed()) {
            CPoint screen = point;
            ClientToScreen(&screen);
            if (!PlaceTextLabel(screen))
                return;
        }
        if (Tool().Code() == 35) {
            // A pin id that no pin has any more (the diagram changed under a
            // resting pointer) counts as no pin.
            const int hovered = Interaction().HoverPin() > 0 ? m_PinList.FindById(Interaction().HoverPin()) : -1;
            if (Interaction().WireStartReady() == 1 && hovered >= 0) {
                const int p = hovered;
                const CPin& pin = m_PinList.GetAt(p);
                if (pin.m_nDir == 0 && pin.m_bConnected)
                    return; // an input takes one wire
                Interaction().StartWire(p, click);
            } else if (Interaction().WireStartReady() == 0 && Interaction().WireDrawing() == 1 && hovered >= 0) {
                const int q = hovered;
                if (Interaction().WireStartPin() >= 0 && Interaction().WireStartPin() < m_PinList.GetCount()) {
                    const CPin first = m_PinList.GetAt(Interaction().WireStartPin());
                    const CPin second = m_PinList.GetAt(q);
                    ConnectPins(first, second, 0);
                }
                Interaction().EndWire();
                PushUndoState();
                Tool().EndTemporaryConnect();
                Redraw(TRUE);
                if (CDiagramDocument* doc = GetDocument())
                    doc->SetModifiedFlag(TRUE);
            }
        }
        endPress();
        return;
    }
    if (Tool().Code() == 36) {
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
    Interaction().BeginSelectionPress(click);
    const CPoint press = Interaction().PressPoint();
    const bool hadSelection = m_selection.Any();
    bool hit = false;
    if (m_selection.Any()) {
        Interaction().SetDragBox(CRect(0, 0, 0, 0));
        for (int bi : m_selection.Blocks())
            if (const CItemBase* b = m_BlockList.GetAt(bi))
                if (b->HitTest(click.x, click.y))
                    hit = true;
        if (!hit)
            for (int li : m_selection.Labels())
                if (li >= 0 && li < m_LabelList.GetCount() && m_LabelList.GetAt(li).HitTest(click.x, click.y))
                    hit = true;
        if (!hit)
            for (int wi : m_selection.Wires())
                if (wi >= 0 && wi < m_WireList.GetCount() && m_WireList.GetAt(wi).HitTest(click.x, click.y, m_PinList))
                    hit = true;
    }
    auto grabSegment = [&](int wi, int seg) {
        CWire& w = m_WireList.GetAt(wi);
        CPoint offsets[2];
        for (int k = seg - 1; k <= seg; ++k)
            offsets[k - (seg - 1)] =
                CPoint(w.m_Bends[std::size_t(k)].x - click.x, w.m_Bends[std::size_t(k)].y - click.y);
        CPoint endS = Interaction().WireEndS(), endT = Interaction().WireEndT();
        w.FindEnds(m_PinList, endS, endT);
        Interaction().GrabSegment(wi, seg, offsets[0], offsets[1], endS, endT);
    };
    auto onSegment = [&](const CWire& w, int seg) {
        const auto& B = w.m_Bends;
        return B.size() >= 4 && IsPointOnSegment(click.x, click.y, B[std::size_t(seg - 1)].x, B[std::size_t(seg - 1)].y,
                                                 B[std::size_t(seg)].x, B[std::size_t(seg)].y);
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
                if (IsNearPoint(click.x, click.y, p.m_nX, p.m_nY) && !p.m_strOwner.IsEmpty() &&
                    p.m_strOwner[0] != '1') {
                    Interaction().GrabWireEnd(wi, 0, CPoint(p.m_nX, p.m_nY));
                }
            }
            if (ti >= 0) {
                const CPin& p = m_PinList.GetAt(ti);
                if (IsNearPoint(click.x, click.y, p.m_nX, p.m_nY) && !p.m_strOwner.IsEmpty() &&
                    p.m_strOwner[0] != '1') {
                    Interaction().GrabWireEnd(wi, 1, CPoint(p.m_nX, p.m_nY));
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
            Interaction().AddBlockOffset(CPoint(b->m_nX - press.x, b->m_nY - press.y));
            const CPoint corner = drawnCorner(b);
            Interaction().AddBlockPixelOffset(CPoint(corner.x - logical.x, corner.y - logical.y));
            minX = std::min<int>(minX, b->m_nX - press.x);
            minY = std::min<int>(minY, b->m_nY - press.y);
            right = std::max<int>(right, corner.x - logical.x + zx);
        }
        int bottom = INT_MIN;
        // The lowest block decides the bottom; tall blocks reach 120 units.
        for (std::size_t i = 0; i < Interaction().BlockPixelOffsets().size(); ++i) {
            const CItemBase* b = m_BlockList.GetAt(m_selection.Blocks()[i]);
            const int h = IsTallBlock(b) ? zy120 : zx;
            bottom = std::max<int>(bottom, Interaction().BlockPixelOffsets()[i].y + h);
        }
        for (int li : m_selection.Labels()) {
            if (li < 0 || li >= m_LabelList.GetCount())
                continue;
            const CTextLabel& l = m_LabelList.GetAt(li);
            Interaction().AddLabelOffset(CPoint(l.m_nX - press.x, l.m_nY - press.y));
            const CPoint corner = labelCorner(l);
            Interaction().AddLabelCorner(CPoint(corner.x - logical.x, corner.y - logical.y));
            minX = std::min<int>(minX, l.m_nX - press.x);
            minY = std::min<int>(minY, l.m_nY - press.y);
            right = std::max<int>(right, corner.x - logical.x);
            bottom = std::max<int>(bottom, corner.y - logical.y);
        }
        Interaction().SetDragBox(CRect(minX == INT_MAX ? 0 : minX, minY == INT_MAX ? 0 : minY,
                                       right == INT_MIN ? 0 : right, bottom == INT_MIN ? 0 : bottom));
    } else {
        ClearSelection();
        const int bi = m_BlockList.HitTest(click.x, click.y);
        const int li = bi < 0 ? m_LabelList.HitTest(click.x, click.y) : -1;
        const int wi = bi < 0 && li < 0 ? m_WireList.HitTest(click.x, click.y, m_PinList) : -1;
        if (bi >= 0) {
            SelectBlock(bi);
            const CItemBase* b = m_BlockList.GetAt(bi);
            const CPoint off(b->m_nX - press.x, b->m_nY - press.y);
            Interaction().AddBlockOffset(off);
            const CPoint corner = drawnCorner(b);
            Interaction().SetDragBox(CRect(off.x, off.y, int(float(corner.x - logical.x) + 60 * z),
                                           int(float(corner.y - logical.y) + (IsTallBlock(b) ? 120 : 60) * z)));
            Redraw(TRUE);
        } else if (li >= 0) {
            CTextLabel& l = m_LabelList.GetAt(li);
            l.m_bSelected = 1;
            m_selection.AddLabel(li);
            const CPoint off(l.m_nX - press.x, l.m_nY - press.y);
            Interaction().AddLabelOffset(off);
            const CPoint corner = labelCorner(l);
            Interaction().SetDragBox(CRect(off.x, off.y, corner.x - logical.x, corner.y - logical.y));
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

BOOL CVorloPCView::CancelWireDrawing()
{
    if (Interaction().WireDrawing() != 1)
        return FALSE;
    Interaction().EndWire();
    Tool().EndTemporaryConnect();
    Redraw(TRUE);
    return TRUE;
}

BOOL CVorloPCView::PlaceTextLabel(CPoint screenPoint)
{
    SetCursorId(IDC_CURSOR_LABEL);
    CCommentTextDlg dlg(this);
    dlg.PlaceAt(screenPoint);
    if (dlg.DoModal() != IDOK || dlg.Text.IsEmpty())
        return FALSE;
    CTextLabel label;
    label.m_strText = dlg.Text;
    label.m_nX = Interaction().ClickPoint().x;
    label.m_nY = Interaction().ClickPoint().y;
    {
        auto lock = LockDiagram();
        m_LabelList.Add(label);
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

    if (!Tool().Armed() && Tool().Code() != 36) {
        if (Interaction().SelectionMoving()) {
            if (R != Interaction().ClickPoint()) {
                PushUndoState();
                if (doc)
                    doc->SetModifiedFlag(TRUE);
            }
            Interaction().SetSelectionMoving(0);
        } else if (Interaction().SegmentDragActive()) {
            Interaction().ReleaseSegment();
            PushUndoState();
            if (doc)
                doc->SetModifiedFlag(TRUE);
        } else if (Interaction().WireEndDragActive()) {
            if (Interaction().HoverPin() < 1) {
                Interaction().ReleaseWireEnd();
            } else {
                const int p = m_PinList.FindById(Interaction().HoverPin());
                if (p >= 0)
                    ReconnectWireEnd(Interaction().DragWireIndex(), Interaction().WireEndDragTarget(), p, 0);
                Interaction().ReleaseWireEnd();
                PushUndoState();
                if (doc)
                    doc->SetModifiedFlag(TRUE);
                Redraw(TRUE);
            }
        } else {
            Interaction().SetBandEnd(R);
            if (R.x != Interaction().PressPoint().x || R.y != Interaction().PressPoint().y) {
                CRect band(Interaction().PressPoint().x, Interaction().PressPoint().y, R.x, R.y);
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
    Interaction().StartBand(point, GetScrollPosition().y);
}

void CVorloPCView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (KeypadMode || Online() || Tool().Code() == 36)
        return;
    const CPoint D = ClientToDiagram(point);
    ClearSelection();
    Interaction().SetHoverBlock(-1);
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
    Interaction().SetHoverBlock(-1);
    if (Tool().Code() == 36 || Tool().Armed()) {
        OnToolSelect();
        return;
    }
    Interaction().SetContextMenuPoint(C);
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

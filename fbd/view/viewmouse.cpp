// Mouse buttons over the diagram view: the dispatch by mode (front panel,
// online, simulation, editing), the page indicator, the presses and releases
// that switch blocks while simulating or monitoring, the hand-over of an
// editing press and release to the tool in use (fbd/view/tools), the
// Comments tool's new label, the double click that opens a block's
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
#include <cmath>

namespace {

constexpr int kPagePane = 5; // status pane of the page a press is on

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

ToolPointer CVorloPCView::PointerAt(UINT nFlags, CPoint client) const
{
    ToolPointer at;
    at.Flags = nFlags;
    at.Client = client;
    at.Unit = ClientToDiagram(client, &at.Logical);
    at.Scroll = GetScrollPosition();
    return at;
}

void CVorloPCView::OnDiagramLButtonDown(UINT nFlags, CPoint point)
{
    const ToolPointer at = PointerAt(nFlags, point);
    Interaction().SetClickPoint(at.Unit);
    ShowPageOfPress(at.Logical);
    if (m_bSimulating) {
        SimulationPress(at);
        return;
    }
    if (Online()) {
        OnlinePress(at);
        return;
    }
    Tool().Active().Press(at);
}

void CVorloPCView::ShowPageOfPress(CPoint logical)
{
    // Row and column of the page under the press (status pane 5).
    int ox = 0, oy = 0;
    GridOffsets(ox, oy);
    const float z = Zoom;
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
                    frame->SetStatusText(kPagePane, page);
                break;
            }
        }
        break;
    }
}

void CVorloPCView::SimulationPress(const ToolPointer& at)
{
    // The switch itself is the release's; a 1 kHz input's press opens its slider.
    const int hit = m_BlockList.HitTest(at.Unit.x, at.Unit.y);
    const CItemBase* b = m_BlockList.GetAt(hit);
    if (!b)
        CloseValueSlider();
    if (b && b->m_nType == BT_HSINPUT) {
        SetCursorId(IDC_CURSOR_SLIDER);
        OpenValueSlider(hit, at.Client);
    } else if (b && (b->m_nType == BT_INPUT || b->m_nType == BT_X || b->m_nType == BT_MARKER || b->m_nType == BT_N ||
                     b->m_nType == BT_Z || b->m_nType == BT_AT || b->m_nType == BT_AQ))
        SetCursorId(IDC_CURSOR_PUSH);
}

void CVorloPCView::OnlinePress(const ToolPointer& at)
{
    // The coil is forced on the release.
    const CItemBase* b = m_BlockList.GetAt(m_BlockList.HitTest(at.Unit.x, at.Unit.y));
    if (b && (b->m_nType == BT_INPUT || b->m_nType == BT_X || b->m_nType == BT_MARKER || b->m_nType == BT_N ||
              b->m_nType == BT_Z))
        SetCursorId(IDC_CURSOR_PUSH);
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
    ::ClipCursor(nullptr);
    const ToolPointer at = PointerAt(nFlags, point);
    if (Online() || m_bSimulating) {
        SwitchBlockRelease(at);
        return;
    }
    Tool().Active().Release(at);
    Redraw(TRUE);
    Interaction().StartBand(point, GetScrollPosition().y);
}

void CVorloPCView::SwitchBlockRelease(const ToolPointer& at)
{
    const int index = m_BlockList.HitTest(at.Unit.x, at.Unit.y);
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
}

void CVorloPCView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (KeypadMode || Online() || Tool().Code() == TOOL_CUTER)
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
    if (Tool().Code() == TOOL_CUTER || Tool().Armed()) {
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

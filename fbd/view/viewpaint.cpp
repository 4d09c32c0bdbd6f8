// Painting of the diagram view: the page grid, the labels, blocks and wires,
// and on top of them the marks of editing (kind caption of the hovered block,
// the hovered pin with its caption, the refusal tool tip of a pending wire,
// junction dots, rubber lines, the selection rectangle). Everything is drawn
// into an off-screen bitmap and copied to the window in one transfer.
#include "fbd/view/vorlopcview.h"

#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/fbdres.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/wirelines.h"
#include "fbd/view/diagramframe.h"
#include "platform/gui/tooltip.h"
#include "shell/offscreendc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// One caption box: a green box in "Courier New" at the zoom's point size,
// its top-left corner at (x, y).
void DrawCaptionBox(CDC* dc, int x, int y, const CString& text, float zoom)
{
    CFont font;
    font.CreatePointFont(int(zoom * 100), "Courier New", dc);
    CBrush brush(RGB(0, 200, 0));
    CFont* oldFont = dc->SelectObject(&font);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CRect r(x, y, x, y);
    dc->DrawText(text, &r, DT_CALCRECT);
    dc->Rectangle(&r);
    dc->DrawText(text, &r, 0);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldFont);
}

CString Res(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// Caption of input pin n of a block (empty when the table has none).
CString InputCaption(const CItemBase* b, int n)
{
    if (!b)
        return CString();
    const int mode = b->GetMode();
    auto num = [](int k) {
        CString s;
        s.Format("%d", k);
        return s;
    };
    switch (b->m_nType) {
    case BT_OUTPUT: case BT_Y: case BT_MARKER: case BT_N: case BT_PULSE: case BT_DIF: case BT_DDIF: case BT_AQ:
    case BT_AND: case BT_ANDEDGE: case BT_NAND: case BT_NANDEDGE: case BT_OR: case BT_NOR: case BT_XOR:
    case BT_NOT: case BT_BL:
        return num(n);
    case BT_HMI: case BT_LINK: case BT_RTC: case BT_MU:
        return Res(62385);
    case BT_RS:
        return Res(n == 1 ? 62383 : 62384);
    case BT_DR:
        return Res(n == 1 ? 62385 : 62386);
    case BT_PWM:
        if (n == 1)
            return Res(62385);
        if (n >= 2 && n <= 4)
            return Res(62387) + num(n - 1);
        return CString();
    case BT_SHIFT:
        return n == 1 ? Res(62385) : n == 2 ? Res(62388) : CString();
    case BT_TIMER:
        if (mode == 6) {
            if (n == 1) return Res(62394);
            if (n == 2 || n == 3) return Res(62386) + num(n - 1);
            return CString();
        }
        if (mode == 0 || mode == 4 || mode == 7)
            return n == 1 ? Res(62385) : (n == 2 || n == 3) ? Res(62386) : CString();
        return n == 1 ? Res(62385) : n == 2 ? Res(62390) : n == 3 ? Res(62386) : CString();
    case BT_COUNTER:
        if (mode == 6) {
            const UINT ids[] = {62389, 62385, 62390, 62386};
            return n >= 1 && n <= 4 ? Res(ids[n - 1]) : CString();
        }
        if (mode == 7) {
            if (n == 1) return Res(62389);
            if (n == 2) return Res(62385);
            if (n == 3) return "T";
            if (n == 4) return Res(62391);
            return Res(62392);
        }
        if (mode == 8)
            return n == 1 ? Res(62385) : (n >= 2 && n <= 4) ? CString(" ") : CString();
        {
            const UINT ids[] = {62389, 62393, 62390, 62386};
            return n >= 1 && n <= 4 ? Res(ids[n - 1]) : CString();
        }
    case BT_COMPARE:
        if (n == 1) return Res(62385);
        if (n == 2) return "Ax";
        if (n == 3) return (mode == 3 || mode == 4 || mode == 6 || mode == 7) ? Res(62386) : CString("Ay");
        if (n == 4) return Res(62386);
        return CString();
    case BT_AS: case BT_MD: {
        const char* t[] = {"", "", "V1", "V2", "V3"};
        if (n == 1) return Res(62385);
        return n >= 2 && n <= 4 ? CString(t[n]) : CString();
    }
    case BT_PID:
        if (n == 1) return Res(62385);
        return n >= 2 && n <= 7 ? Res(UINT(62395 + n - 2)) : CString();
    case BT_MX: {
        const char* t[] = {"", "", "S1", "S2", "V1", "V2", "V3", "V4"};
        if (n == 1) return Res(62385);
        return n >= 2 && n <= 7 ? CString(t[n]) : CString();
    }
    case BT_AR:
        if (n == 1) return Res(62385);
        if (mode == 1) {
            if (n == 2) return Res(62401);
            if (n == 3) return Res(62408);
            if (n == 4 || n == 5) return Res(62402) + num(n - 3);
            return n >= 6 && n <= 10 ? Res(UINT(62403 + n - 6)) : CString();
        }
        if (n == 2 || n == 3) return Res(62401) + num(n - 1);
        if (n >= 4 && n <= 7) return Res(62402) + num(n - 4);
        if (n == 8) return Res(62403);
        if (n == 9) return "Ta";
        return CString();
    }
    return CString();
}

const char* KindCaption(int type)
{
    switch (type) {
    case BT_INPUT: return "Input";
    case BT_AINPUT: return "Analog Input";
    case BT_HSINPUT: return "1KHz Input";
    case BT_OUTPUT: return "Output";
    case BT_X: return "X Input";
    case BT_Y: return "Y Output";
    case BT_MARKER: return "Marker";
    case BT_N: return "N marker";
    case BT_HMI: return "HMI";
    case BT_PWM: return "PWM";
    case BT_SHIFT: return "Shift";
    case BT_LINK: return "Link";
    case BT_HIGH: return "High";
    case BT_LOW: return "Low";
    case BT_PULSE: return "Pulse";
    case BT_RS: return "RS Trigger";
    case BT_DIF: return "D";
    case BT_DDIF: return "d";
    case BT_TIMER: return "Timer";
    case BT_COUNTER: return "Counter";
    case BT_RTC: return "RTC";
    case BT_COMPARE: return "Analog";
    case BT_AND: return "AND";
    case BT_ANDEDGE: return "AND(Edge)";
    case BT_NAND: return "NAND";
    case BT_NANDEDGE: return "NAND(Edge)";
    case BT_OR: return "OR";
    case BT_NOR: return "NOR";
    case BT_XOR: return "XOR";
    case BT_NOT: return "NOT";
    case BT_Z: return "Z Input";
    case BT_V: return "V Input";
    case BT_SPLIT: return nullptr;
    case BT_AT: return "AT Input";
    case BT_AQ: return "AQ Output";
    case BT_DR: return "DR";
    case BT_AS: return "AS";
    case BT_MD: return "MD";
    case BT_PID: return "PID";
    case BT_MX: return "MX";
    case BT_AR: return "AR";
    case BT_MU: return "MU";
    case BT_BL: return "BL";
    }
    return "New";
}

} // namespace

int CVorloPCView::PalettesRoom() const
{
    const CDiagramFrame* frame = DiagramFrame();
    const CFrameWnd* own = GetParentFrame();
    if (!frame || !own || own == frame || !own->IsZoomed())
        return 0;
    return frame->ShownPalettesHeight();
}

void CVorloPCView::GridOffsets(int& ox, int& oy) const
{
    ox = oy = 0;
    CRect client;
    GetClientRect(&client);
    // A window smaller than a page both ways shows the pages from their corner.
    if (float(client.Width()) < float(g_nPageWidth) * Zoom && float(client.Height()) < float(g_nPageHeight) * Zoom)
        return;
    const float tw = float(PagesAcross * g_nPageWidth) * Zoom;
    const float th = float(PagesDown * g_nPageHeight) * Zoom;
    // The pages keep their place on the screen when a bar comes or goes, so
    // that a press just after lands on the pin the user aimed at. Across, they
    // are centred in the view's width with its vertical scroll bar, as far as
    // they fit beside it. Down, they are centred in the height the view has
    // without the palette bars, which come and go below a maximised diagram
    // with the tools; the part of the pages a palette covers then is reached
    // by scrolling (ScrollExtent).
    CRect outer;
    GetWindowRect(&outer);
    const float width = float(std::max(outer.Width(), client.Width()));
    if (tw < width)
        ox = std::min(int((width - tw) * 0.5f), std::max(0, client.Width() - int(tw)));
    const float height = float(client.Height() + PalettesRoom());
    if (th < height)
        oy = int((height - th) * 0.5f);
}

CSize CVorloPCView::ScrollExtent() const
{
    CSize extent = DiagramExtent();
    if (!GetSafeHwnd())
        return extent;
    int ox = 0, oy = 0;
    GridOffsets(ox, oy);
    CRect client;
    GetClientRect(&client);
    if (oy > 0 && oy + extent.cy > client.Height())
        extent.cy += oy;
    return extent;
}

BOOL CVorloPCView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

BOOL CVorloPCView::IsPointOnSegment(int px, int py, int x1, int y1, int x2, int y2)
{
    const int l = std::min(x1, x2) - 1, r = std::max(x1, x2) + 1;
    const int t = std::min(y1, y2) - 1, b = std::max(y1, y2) + 1;
    if (px < l || px >= r || py < t || py >= b)
        return FALSE;
    const double dx = x2 - x1, dy = y2 - y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len == 0)
        return TRUE;
    const double d = std::sqrt(double(px - x1) * (px - x1) + double(py - y1) * (py - y1));
    const double p = (dx * (px - x1) + dy * (py - y1)) / len;
    return std::fabs(p - d) < 1.0;
}

void CVorloPCView::DrawDiagram(CDC* pDC)
{
    const float zoom = Zoom;
    const float tw = float(PagesAcross * g_nPageWidth) * zoom;
    const float th = float(PagesDown * g_nPageHeight) * zoom;
    // A new extent can move the scroll position and show or hide a bar. The
    // window's size and the DC's origin are taken after it: a DC still at the
    // old position would put the picture off by the difference and leave a
    // strip of the old drawing at the bottom or the right.
    if (const CSize extent = ScrollExtent(); GetTotalSize() != extent) {
        const CPoint before = GetScrollPosition();
        SetScrollSizes(MM_TEXT, extent);
        if (GetScrollPosition() != before)
            OnPrepareDC(pDC);
    }
    CRect client;
    GetClientRect(&client);
    const int cw = client.Width(), ch = client.Height();
    int ox = 0, oy = 0;
    GridOffsets(ox, oy);
    SetPageLayout(g_nPageWidth, g_nPageHeight, PagesDown, PagesAcross);
    PrepareDrawing();
    const CPoint scroll = GetScrollPosition();
    const int sx = scroll.x, sy = scroll.y;

    const bool small = float(cw) < float(g_nPageWidth) * zoom && float(ch) < float(g_nPageHeight) * zoom;
    // The picture is drawn in client coordinates straight into the window's
    // paint buffer, which the window system shows in one piece once the paint
    // is over: no flicker, and no window-sized picture of our own to allocate,
    // fill and copy at every paint.
    COffscreenDC buffer(pDC);
    CDC* dc = &buffer;
    dc->SetViewportOrg(0, 0);

    // Background: the pages in white with a thin frame on gray, or white alone
    // when the client shows less than one page.
    CGdiObject* oldBrush = dc->SelectStockObject(small ? WHITE_BRUSH : GRAY_BRUSH);
    dc->Rectangle(-1, -1, cw + 2, ch + 2);
    // The pages' corner on the window. A grid wider or higher than the
    // window fills it that way (its frame lies beyond the window there); a
    // grid centred with room to spare is framed where it is drawn, scrolled
    // with it (below the palette bars a part of it may be scrolled to).
    const int left = ox > 0 ? ox - sx : 0, top = oy > 0 ? oy - sy : 0;
    if (!small) {
        dc->SelectStockObject(WHITE_BRUSH);
        dc->Rectangle(left - 1, top - 1, int(tw) + left, int(th) + top);
    }
    dc->SelectStockObject(HOLLOW_BRUSH);
    DrawPageBoundaries(dc, ox, oy, sx, sy, zoom);

    // The damaged part of the window (client coordinates): a paint draws
    // only what reaches it.
    CRect damaged(0, 0, cw, ch);
    {
        CRect clip;
        if (dc->GetClipBox(&clip) != ERROR && !clip.IsRectEmpty())
            damaged.IntersectRect(damaged, clip);
    }
    // The damaged part in diagram coordinates.
    const CRect damagedArea(int(std::floor(float(sx + damaged.left - ox) / zoom)),
                            int(std::floor(float(sy + damaged.top - oy) / zoom)),
                            int(std::ceil(float(sx + damaged.right - ox) / zoom)),
                            int(std::ceil(float(sy + damaged.bottom - oy) / zoom)));
    {
        auto lock = LockDiagram();
        // Only what can reach the damaged part of the window is drawn: a
        // large diagram shows a few of its pages at a time, and a small change
        // repaints a small rectangle. The margin takes in names, labels and
        // value lines drawn beside a block's box.
        const int margin = 200;
        CRect visible(damagedArea);
        visible.InflateRect(margin, margin);
        auto drawBlocks = [&] {
            for (CItemBase* p : m_BlockList.m_List) {
                if (!p)
                    continue;
                p->m_Layout = m_BlockList.m_Layout;
                const CSize box = p->BoxSize();
                if (p->m_nX + box.cx < visible.left || p->m_nX > visible.right ||
                    p->m_nY + box.cy < visible.top || p->m_nY > visible.bottom)
                    continue;
                p->Draw(dc, ox, oy, sx, sy, zoom);
            }
        };
        auto drawWires = [&] {
            // Each wire finds its two end pins in a list of just those two.
            // The wires' lines are drawn together (CWireLines).
            CWireLines lines(dc);
            CPinList ends;
            std::unordered_map<int, int> pinIndex;
            pinIndex.reserve(std::size_t(m_PinList.GetCount()));
            for (int i = 0; i < m_PinList.GetCount(); ++i)
                pinIndex[m_PinList.GetAt(i).m_nId] = i;
            for (CWire& w : m_WireList.m_List) {
                w.m_Layout = m_WireList.m_Layout;
                w.m_pBlocks = &m_BlockList;
                auto a = pinIndex.find(w.m_nSourcePin), b = pinIndex.find(w.m_nTargetPin);
                if (a == pinIndex.end() || b == pinIndex.end())
                    continue;
                const CPin& pa = m_PinList.GetAt(a->second);
                const CPin& pb = m_PinList.GetAt(b->second);
                CRect r(pa.m_nX, pa.m_nY, pa.m_nX, pa.m_nY);
                auto take = [&r](int x, int y) {
                    r.left = std::min<int>(r.left, x);
                    r.right = std::max<int>(r.right, x);
                    r.top = std::min<int>(r.top, y);
                    r.bottom = std::max<int>(r.bottom, y);
                };
                take(pb.m_nX, pb.m_nY);
                for (const POINT& q : w.m_Bends)
                    take(q.x, q.y);
                if (r.right < visible.left || r.left > visible.right || r.bottom < visible.top ||
                    r.top > visible.bottom)
                    continue;
                ends.RemoveAll();
                ends.Add(pa);
                ends.Add(pb);
                w.Draw(dc, ox, oy, ends, sx, sy, zoom, &lines);
            }
        };
        if (small) {
            drawBlocks();
            if (m_LabelList.GetCount())
                m_LabelList.DrawAll(dc, -1, ox, oy, sx, sy, zoom);
            drawWires();
            if (Interaction().HoverBlock() >= 0)
                DrawBlockKindCaption(dc, Interaction().HoverBlock(), sx, sy, ox, oy, zoom);
        } else {
            if (m_LabelList.GetCount())
                m_LabelList.DrawAll(dc, -1, ox, oy, sx, sy, zoom);
            drawBlocks();
            if (Interaction().HoverBlock() >= 0)
                DrawBlockKindCaption(dc, Interaction().HoverBlock(), sx, sy, ox, oy, zoom);
            drawWires();
        }
    }

    // The hovered pin, and why the pending wire would be refused there.
    if (Tool().Code() == TOOL_CONNECT && Interaction().HoverPin() > 0) {
        DrawHoverPin(dc, Interaction().HoverPin(), sx, sy, zoom);
        if (Interaction().WireDrawing() == 1 && !small) {
            const int i = m_PinList.FindById(Interaction().HoverPin());
            const int start = Interaction().WireStartPin();
            if (i >= 0 && i != start && start >= 0 && start < m_PinList.GetCount() &&
                !CheckConnection(m_PinList.GetAt(start), m_PinList.GetAt(i), 0, 0)) {
                CString text;
                text.LoadString(m_nLoopFound == 1 ? IDS_CONNECT_LOOP : IDS_CONNECT_REFUSED);
                m_paintMarks.ShowRefusal(this, text);
            }
        }
    } else {
        m_paintMarks.HideRefusal(this);
    }
    if (Interaction().WireEndDragActive() == 1 && Interaction().HoverPin() > 0)
        DrawHoverPin(dc, Interaction().HoverPin(), sx, sy, zoom);

    DrawJunctionDots(dc, damagedArea, ox, oy, sx, sy, zoom);

    // Rubber lines of a wire being drawn and of a dragged wire end: from
    // their diagram point, as the pin lies now, to the pointer.
    if (Interaction().WireDrawing() == 1 || Interaction().WireEndDragActive() == 1) {
        dc->MoveTo(int(float(Interaction().WireStartPoint().x) * zoom - float(sx) + float(ox)),
                   int(float(Interaction().WireStartPoint().y) * zoom - float(sy) + float(oy)));
        const int ex = Interaction().RubberLineEnd().x - sx, ey = Interaction().RubberLineEnd().y - sy;
        dc->LineTo(ex, ey);
        if (Interaction().WireEndDragActive() == 1) {
            const int h = int(4 * zoom);
            dc->Rectangle(ex - h, ey - h, ex + h, ey + h);
        }
    }

    // Margins in gray cover whatever was drawn beside the pages.
    dc->SelectStockObject(GRAY_BRUSH);
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    dc->Rectangle(0, 0, left, ch);
    dc->Rectangle(int(tw) + left, 0, cw + 1, ch);
    dc->Rectangle(0, 0, cw, top);
    dc->Rectangle(0, int(th) + top, cw, ch + 1);

    // The selection rectangle (its corners meet outside a rectangle drag).
    dc->SelectStockObject(HOLLOW_BRUSH);
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    dc->SelectObject(&dotted);
    if (CPoint(Interaction().BandAnchor().x, Interaction().BandAnchor().y - sy) != Interaction().BandCorner())
        dc->Rectangle(Interaction().BandAnchor().x, Interaction().BandAnchor().y - sy, Interaction().BandCorner().x,
                      Interaction().BandCorner().y);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

void CVorloPCView::DrawPageBoundaries(CDC* dc, int ox, int oy, int sx, int sy, float zoom)
{
    CPen pen(PS_SOLID, 2, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    const float w = float(g_nPageWidth), h = float(g_nPageHeight);
    const int right = int(float(PagesAcross) * w * zoom + float(ox - sx));
    const int bottom = int(float(PagesDown) * h * zoom + float(oy - sy));
    if (PagesDown > 1)
        for (int i = 1; i <= PagesDown; ++i) {
            const int y = int(h * float(i) * zoom - float(sy) + float(oy));
            dc->MoveTo(ox - sx, y);
            dc->LineTo(right, y);
        }
    if (PagesAcross > 1)
        for (int i = 1; i <= PagesAcross; ++i) {
            const int x = int(w * float(i) * zoom + float(ox) - float(sx));
            dc->MoveTo(x, oy - sy);
            dc->LineTo(x, bottom);
        }
    dc->SelectObject(old);
}

void CVorloPCView::DrawHoverPin(CDC* dc, int pinId, int sx, int sy, float zoom)
{
    int ox = 0, oy = 0;
    GridOffsets(ox, oy);
    const int i = m_PinList.FindById(pinId);
    if (i < 0)
        return;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* old = dc->SelectObject(&pen);
    const CPin& pin = m_PinList.GetAt(i);
    if (pin.m_nDir == 0)
        DrawInputPinCaption(dc, i, pin.m_nX, pin.m_nY, sx, sy, ox, oy, zoom);
    else
        DrawOutputPinCaption(dc, i, pin.m_nX, pin.m_nY, sx, sy, ox, oy, zoom);
    auto px = [&](int x) { return int(float(x) * zoom - float(sx) + float(ox)); };
    auto py = [&](int y) { return int(float(y) * zoom - float(sy) + float(oy)); };
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    dc->Rectangle(px(pin.m_nX - 8), py(pin.m_nY - 8), px(pin.m_nX + 8), py(pin.m_nY + 8));
    dc->SelectObject(oldBrush);
    dc->SelectObject(old);
}

void CVorloPCView::DrawInputPinCaption(CDC* dc, int pinIndex, int x, int y, int sx, int sy, int ox, int oy,
                                       float zoom)
{
    if (pinIndex < 0 || pinIndex >= m_PinList.GetCount())
        return;
    const CPin& pin = m_PinList.GetAt(pinIndex);
    const CString text = InputCaption(GetBlock(pin.m_strOwner), atoi(pin.m_strPinNumber));
    DrawCaptionBox(dc, int(float(x - 40) * zoom - float(sx) + float(ox)),
                   int(float(y + 20) * zoom - float(sy) + float(oy)), text, zoom);
}

void CVorloPCView::DrawOutputPinCaption(CDC* dc, int pinIndex, int x, int y, int sx, int sy, int ox, int oy,
                                        float zoom)
{
    if (pinIndex < 0 || pinIndex >= m_PinList.GetCount())
        return;
    const CPin& pin = m_PinList.GetAt(pinIndex);
    const CItemBase* owner = GetBlock(pin.m_strOwner);
    if (!owner || owner->m_nType != BT_TIMER || owner->GetMode() != 6)
        return;
    const int n = atoi(pin.m_strPinNumber);
    if (n != 1 && n != 2)
        return;
    DrawCaptionBox(dc, int(float(x + 20) * zoom - float(sx) + float(ox)),
                   int(float(y + 10) * zoom - float(sy) + float(oy)), n == 1 ? "On Time" : "Off Time", zoom);
}

void CVorloPCView::DrawBlockKindCaption(CDC* dc, int blockIndex, int sx, int sy, int ox, int oy, float zoom)
{
    const CItemBase* b = m_BlockList.GetAt(blockIndex);
    if (!b)
        return;
    const char* text = KindCaption(b->m_nType);
    if (!text)
        return;
    const int below = (b->m_nType == BT_PID || b->m_nType == BT_MX || b->m_nType == BT_AR) ? 110 : 50;
    DrawCaptionBox(dc, int(float(b->m_nX) * zoom - float(sx) + float(ox)),
                   int(float(b->m_nY + below) * zoom - float(sy) + float(oy)), text, zoom);
}

namespace {

struct Route {
    CPoint s, t;
    CPoint b[4];
    // The rectangle around all six points.
    CRect bounds;
    bool On(const CPoint& p) const
    {
        // A point on a segment lies at most one unit above or left of it (see
        // IsPointOnSegment): a point further from the whole route is on none
        // of its segments.
        if (p.x < bounds.left - 1 || p.x > bounds.right || p.y < bounds.top - 1 || p.y > bounds.bottom)
            return false;
        const CPoint pts[6] = {s, b[0], b[1], b[2], b[3], t};
        for (int i = 0; i < 5; ++i)
            if (CVorloPCView::IsPointOnSegment(p.x, p.y, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y))
                return true;
        return false;
    }
};

bool Aligned(const CPoint& t, const CPoint& s)
{
    return std::abs(t.x - s.x) <= 1 || std::abs(t.y - s.y) <= 1;
}

bool OnStraight(const CPoint& p, const CPoint& a, const CPoint& b)
{
    return CVorloPCView::IsPointOnSegment(p.x, p.y, a.x, a.y, b.x, b.y);
}

// Where two wires from one output part company.
CPoint JunctionOf(Route A, Route B)
{
    const CPoint S = A.s;
    if (B.t.x < S.x && S.x < A.t.x)
        std::swap(A, B);
    const CPoint &TA = A.t, &TB = B.t;
    if (B.On(A.b[3]))
        return Aligned(TA, S) ? (OnStraight(B.b[0], S, TA) ? B.b[0] : TA) : A.b[3];
    if (A.On(B.b[3]))
        return Aligned(TB, S) ? (OnStraight(A.b[0], S, TB) ? A.b[0] : TB) : B.b[3];
    if (B.On(A.b[2]))
        return Aligned(TA, S) && TB.x >= S.x ? TA : A.b[2];
    if (A.On(B.b[2]))
        return Aligned(TB, S) && TA.x > S.x ? TB : B.b[2];
    if (B.On(A.b[1]))
        return Aligned(TA, S) && TB.x >= S.x ? (OnStraight(B.b[0], S, TA) ? B.b[0] : TA) : A.b[1];
    if (A.On(B.b[1]))
        return Aligned(TB, S) && TA.x < S.x ? (OnStraight(A.b[0], S, TB) ? A.b[0] : TB) : B.b[1];
    if (B.On(A.b[0])) {
        if (std::abs(A.b[0].x - S.x) <= 1 && std::abs(A.b[0].y - S.y) <= 1)
            return A.On(B.b[0]) ? B.b[0] : S;
        return A.b[0];
    }
    if (A.On(B.b[0]))
        return B.b[0];
    return S;
}

} // namespace

namespace {

// A junction dot's half size, diagram units.
constexpr int kJunctionDotRadius = 3;
// The page rows whose junction points are kept (the printout's pages).
constexpr int kJunctionRows = CPaintMarks::kJunctionRows;

// Visits, for every pair of wires leaving one output, the point where the
// two part company: outputs in pin-list order, pairs in wire-list order. With
// `area` (diagram coordinates) only the pairs whose routes come near it: the
// point is a corner or an end of one of the two routes, so a pair whose
// routes stay away from the area has no dot in it.
template <class Visit>
void ForEachJunction(const CDiagramModel& d, const CRect* area, Visit&& visit)
{
    std::unordered_map<int, int> pinIndex;
    pinIndex.reserve(std::size_t(d.m_PinList.GetCount()));
    for (int i = 0; i < d.m_PinList.GetCount(); ++i)
        pinIndex[d.m_PinList.GetAt(i).m_nId] = i;
    // Each wire's route and the rectangle around it (the dot's size added).
    const int wires = d.m_WireList.GetCount();
    const std::size_t count = static_cast<std::size_t>(wires);
    std::vector<Route> routes(count);
    std::vector<CRect> boxes(count);
    std::vector<char> routed(count, 0);
    // Wires by output pin, in list order.
    std::vector<std::pair<int, int>> leaving;
    leaving.reserve(count);
    for (int i = 0; i < wires; ++i) {
        const CWire& w = d.m_WireList.GetAt(i);
        leaving.emplace_back(w.m_nSourcePin, i);
        auto s = pinIndex.find(w.m_nSourcePin), t = pinIndex.find(w.m_nTargetPin);
        if (s == pinIndex.end() || t == pinIndex.end() || w.m_Bends.size() < 4)
            continue;
        Route& r = routes[std::size_t(i)];
        r.s = CPoint(d.m_PinList.GetAt(s->second).m_nX, d.m_PinList.GetAt(s->second).m_nY);
        r.t = CPoint(d.m_PinList.GetAt(t->second).m_nX, d.m_PinList.GetAt(t->second).m_nY);
        CRect box(r.s.x, r.s.y, r.s.x, r.s.y);
        auto take = [&box](const CPoint& p) {
            box.left = std::min<int>(box.left, p.x);
            box.right = std::max<int>(box.right, p.x);
            box.top = std::min<int>(box.top, p.y);
            box.bottom = std::max<int>(box.bottom, p.y);
        };
        take(r.t);
        for (int k = 0; k < 4; ++k) {
            r.b[k] = CPoint(w.m_Bends[std::size_t(k)]);
            take(r.b[k]);
        }
        r.bounds = box;
        box.InflateRect(kJunctionDotRadius, kJunctionDotRadius);
        boxes[std::size_t(i)] = box;
        routed[std::size_t(i)] = 1;
    }
    std::stable_sort(leaving.begin(), leaving.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
    auto near = [&](int i) {
        const CRect& b = boxes[std::size_t(i)];
        return b.right >= area->left && b.left <= area->right && b.bottom >= area->top && b.top <= area->bottom;
    };
    for (const CPin& pin : d.m_PinList.m_List) {
        if (pin.m_nDir != 1 || pin.m_nFanOut <= 1)
            continue;
        const auto range = std::equal_range(
            leaving.begin(), leaving.end(), std::make_pair(pin.m_nId, 0),
            [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
        const int n = int(range.second - range.first);
        for (int j = 1; j < n; ++j) {
            const int a = range.first[j].second;
            if (!routed[std::size_t(a)])
                continue;
            const bool aNear = !area || near(a);
            for (int k = 0; k < j; ++k) {
                const int b = range.first[k].second;
                if (!routed[std::size_t(b)] || (!aNear && !near(b)))
                    continue;
                visit(JunctionOf(routes[std::size_t(a)], routes[std::size_t(b)]));
            }
        }
    }
}

// The page row of a junction point kept, or -1.
int JunctionRow(const CPoint& j)
{
    const int row = g_nPageHeight > 0 ? j.y / g_nPageHeight : -1;
    return row >= 0 && row < kJunctionRows ? row : -1;
}

} // namespace

void CVorloPCView::DrawJunctionDots(CDC* dc, const CRect& area, int ox, int oy, int sx, int sy, float zoom)
{
    m_paintMarks.ClearJunctions();
    CGdiObject* oldBrush = dc->SelectStockObject(BLACK_BRUSH);
    // Many pairs from one output part at the same point: its dot is drawn
    // once (the same opaque dot again would change no pixel).
    std::unordered_set<std::uint64_t> drawn;
    ForEachJunction(*this, &area, [&](const CPoint& j) {
        const std::uint64_t key = (std::uint64_t(std::uint32_t(j.x)) << 32) | std::uint32_t(j.y);
        if (drawn.insert(key).second)
            dc->Ellipse(int(float(j.x - kJunctionDotRadius) * zoom - float(sx) + float(ox)),
                        int(float(j.y - kJunctionDotRadius) * zoom - float(sy) + float(oy)),
                        int(float(j.x + kJunctionDotRadius) * zoom - float(sx) + float(ox)),
                        int(float(j.y + kJunctionDotRadius) * zoom - float(sy) + float(oy)));
        if (const int row = JunctionRow(j); row >= 0)
            m_paintMarks.AddJunction(row, j);
    });
    dc->SelectObject(oldBrush);
}

std::vector<CPoint> CVorloPCView::AllJunctionPoints() const
{
    std::deque<CPoint> rows[kJunctionRows];
    ForEachJunction(*this, nullptr, [&](const CPoint& j) {
        if (const int row = JunctionRow(j); row >= 0)
            rows[row].push_back(j);
    });
    std::vector<CPoint> all;
    for (const auto& row : rows)
        all.insert(all.end(), row.begin(), row.end());
    return all;
}

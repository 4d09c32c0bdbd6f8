// Drawing of blocks, wires and labels on a screen or printer device context.
// A diagram point (X, Y) lands at (zoom * X - scroll x + origin x, zoom * Y -
// scroll y + origin y), computed in floating point and truncated.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/textlabel.h"
#include "fbd/model/wire.h"
#include "fbd/model/wirelines.h"

#include "platform/gui/platform_gui.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

struct CItemBase::DrawContext {
    CDC* pDC = nullptr;
    int ox = 0, oy = 0, sx = 0, sy = 0;
    float zoom = 1.0f;
    bool print = false;
    CFont font;
    float pitch = 0; // on paper: device units from one text line's top to the next
    CFont* pOldFont = nullptr;

    int X(int ux) const { return ScreenPixel(ux, zoom, sx, ox); }
    int Y(int uy) const { return ScreenPixel(uy, zoom, sy, oy); }
    int L(int len) const { return ScreenLength(len, zoom); }
};

namespace {
// Picture of the current resource library as a device-independent bitmap:
// the pixels of the loaded picture, 24 bits a pixel.
BOOL LoadPictureDib(UINT id, CDib& dib)
{
    CBitmap bmp;
    if (!bmp.LoadBitmap(id)) return FALSE;
    BITMAP info;
    bmp.GetBitmap(&info);
    if (info.bmWidth <= 0 || info.bmHeight <= 0) return FALSE;
    // Read the pixels through a memory DC: colour and monochrome pictures alike.
    CDC mem;
    if (!mem.CreateCompatibleDC(nullptr)) return FALSE;
    CBitmap* old = mem.SelectObject(&bmp);
    std::vector<DWORD> px(std::size_t(info.bmWidth) * std::size_t(info.bmHeight));
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x) {
            COLORREF c = mem.GetPixel(x, y);
            px[std::size_t(y) * std::size_t(info.bmWidth) + std::size_t(x)] =
                DWORD(GetRValue(c)) << 16 | DWORD(GetGValue(c)) << 8 | DWORD(GetBValue(c));
        }
    mem.SelectObject(old);
    return dib.CreateFromPixels(info.bmWidth, info.bmHeight, px.data());
}

// The diagram's texts on screen: "Courier New" of 10 points at zoom 1,
// measured for the window. The screen's fonts come in whole pixels, so its
// characters and lines are a little smaller than the point size says. On
// paper the texts keep the size and line pitch the screen gives them at the
// standard zoom, in diagram units, scaled with the page: lines apart on the
// screen stay apart on paper. `pitch` gets the paper's line pitch in device
// units (0 on screen, where a text's lines follow its font).
constexpr int kTextTenthsAtZoom1 = 100;
constexpr const char* kTextFace = "Courier New";
void CreateDiagramFont(CFont& font, CDC* pDC, float zoom, bool print, float& pitch)
{
    pitch = 0;
    if (!print) {
        font.CreatePointFont(int(zoom * kTextTenthsAtZoom1), kTextFace, pDC);
        return;
    }
    constexpr float standard = CItemBase::kStandardZoom;
    CFont screen;
    screen.CreatePointFont(int(standard * kTextTenthsAtZoom1), kTextFace, nullptr);
    LOGFONT lf;
    screen.GetLogFont(&lf);
    TEXTMETRIC tm{};
    CFont* old = pDC->SelectObject(&screen);
    pDC->GetTextMetrics(&tm);
    pDC->SelectObject(old);
    const float height = float(std::abs(lf.lfHeight)) / standard * zoom;
    pitch = float(tm.tmHeight) / standard * zoom;
    lf.lfHeight = -std::max(1, int(height + 0.5f));
    font.CreateFontIndirect(&lf);
}

// Lines of text on paper, the first with its top-left corner at (x, y), the
// next ones `pitch` apart; a line that lies wholly outside the page's clip is
// left out (a clipped text would still be in a PDF page's text). The size
// the lines take.
CSize PaperLines(CDC* pDC, int x, int y, const CString& text, float pitch)
{
    CSize size(0, 0);
    int start = 0, line = 0;
    while (start <= text.GetLength()) {
        int end = text.Find('\n', start);
        if (end < 0)
            end = text.GetLength();
        CString piece = text.Mid(start, end - start);
        piece.Remove('\r');
        const int top = y + int(float(line) * pitch);
        const CSize extent = pDC->GetTextExtent(piece);
        const CRect box(x, top, x + extent.cx, top + std::max(1, int(pitch)));
        if (!piece.IsEmpty() && pDC->RectVisible(&box))
            pDC->TextOut(x, top, piece);
        size.cx = std::max(size.cx, extent.cx);
        ++line;
        start = end + 1;
    }
    size.cy = int(float(line) * pitch);
    return size;
}
} // namespace

void CItemBase::BeginDraw(DrawContext& ctx, CDC* pDC, int ox, int oy, int sx, int sy, float zoom, bool print)
{
    ctx.pDC = pDC;
    ctx.ox = ox;
    ctx.oy = oy;
    ctx.zoom = zoom;
    ctx.print = print;
    // Printed text keeps the screen's size relative to the block on every
    // printer.
    CreateDiagramFont(ctx.font, pDC, zoom, print, ctx.pitch);
    ctx.pOldFont = pDC->SelectObject(&ctx.font);
    UpdatePages(m_Layout);
    // While printing, the part of the block on the page being printed lands
    // relative to that page.
    if (m_bPrinting) {
        CSize shift = PrintPageShift(m_Layout, zoom);
        sx += shift.cx;
        sy += shift.cy;
    }
    ctx.sx = sx;
    ctx.sy = sy;
    if (!print) {
        m_nDrawnX = ctx.X(m_nX);
        m_nDrawnY = ctx.Y(m_nY);
    }
    pDC->SetBkMode(TRANSPARENT);
}

void CItemBase::EndDraw(DrawContext& ctx)
{
    ctx.pDC->SelectObject(ctx.pOldFont);
    ctx.font.DeleteObject();
}

namespace {
// The texts above a block are drawn centred, this many units per character.
constexpr int kTextUnitsPerChar = 8;
// Their lines: the label this far above the block, the name half as far
// (one line of text is as tall as the name's rise).
constexpr int kLabelRise = 32;
constexpr int kNameRise = 16;
// A split point's label is centred over this many characters' width.
constexpr int kSplitLabelChars = 6;

// The characters of the longest line of a text.
int LongestLine(const CString& text)
{
    int longest = 0, line = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        line = text[i] == '\n' ? 0 : line + 1;
        longest = std::max(longest, line);
    }
    return longest;
}

// Where a text above a block starts, from the block's left edge: centred
// over the picture, or over a split point's tag.
int TextAboveLeft(const CString& text, bool split)
{
    if (split)
        return (kSplitLabelChars - text.GetLength()) * kTextUnitsPerChar / 2;
    return (CItemBase::kPictureWidth - kTextUnitsPerChar * text.GetLength()) / 2;
}
} // namespace

void CItemBase::TextAbove(DrawContext& ctx, const CString& text, int left, int rise)
{
    const int x = ctx.X(m_nX + left), y = ctx.Y(m_nY - rise);
    if (ctx.print)
        PaperLines(ctx.pDC, x, y, text, ctx.pitch);
    else
        ctx.pDC->TextOut(x, y, text);
}

void CItemBase::DrawNameAndLabel(DrawContext& ctx)
{
    if (!m_strLabel.IsEmpty())
        TextAbove(ctx, m_strLabel, TextAboveLeft(m_strLabel, false), kLabelRise);
    TextAbove(ctx, m_strName, TextAboveLeft(m_strName, false), kNameRise);
}

CItemBase::DrawnParts CItemBase::PartsDrawn() const
{
    DrawnParts parts;
    const CSize box = BoxSize();
    parts.Picture = CRect(m_nX, m_nY, m_nX + box.cx, m_nY + box.cy);
    const bool split = m_nType == BT_SPLIT;
    auto above = [&](const CString& text, int rise) {
        if (text.IsEmpty())
            return;
        const int left = m_nX + TextAboveLeft(text, split);
        parts.Texts.push_back(
            CRect(left, m_nY - rise, left + kTextUnitsPerChar * text.GetLength(), m_nY - rise + kNameRise));
    };
    // A split point shows its label, never its name.
    above(m_strLabel, split ? kNameRise : kLabelRise);
    if (split)
        return parts;
    above(m_strName, kNameRise);
    if (!m_DrawnValue.IsRectEmpty()) {
        CRect value = m_DrawnValue;
        value.OffsetRect(m_nX, m_nY);
        parts.Texts.push_back(value);
    }
    return parts;
}

void CItemBase::DrawPicture(DrawContext& ctx, UINT bitmapId, int w, int h, int srcW, int srcH)
{
    if (bitmapId == 0) return;
    if (ctx.print) {
        // Print: the picture goes through the block's bitmap, loaded afresh;
        // a picture outside the page's clip is left out of the page.
        const CRect area(ctx.X(m_nX), ctx.Y(m_nY), ctx.X(m_nX) + ctx.L(w), ctx.Y(m_nY) + ctx.L(h));
        if (!ctx.pDC->RectVisible(&area))
            return;
        if (!LoadPictureDib(bitmapId, m_Dib)) return;
        m_Dib.m_nDestX = ctx.X(m_nX);
        m_Dib.m_nDestY = ctx.Y(m_nY);
        m_Dib.m_nDestWidth = ctx.L(w);
        m_Dib.m_nDestHeight = ctx.L(h);
        m_Dib.m_nSrcX = 0;
        m_Dib.m_nSrcY = 0;
        m_Dib.m_nSrcWidth = srcW;
        m_Dib.m_nSrcHeight = srcH;
        m_Dib.ApplyPalette(ctx.pDC);
        m_Dib.Draw(ctx.pDC);
        return;
    }
    CBitmap bmp;
    if (!bmp.LoadBitmap(bitmapId)) return; // a missing picture leaves texts and handles
    CDC mem;
    if (!mem.CreateCompatibleDC(ctx.pDC)) return;
    CBitmap* old = mem.SelectObject(&bmp);
    ctx.pDC->StretchBlt(ctx.X(m_nX), ctx.Y(m_nY), ctx.L(w), ctx.L(h), &mem, 0, 0, srcW, srcH, SRCAND);
    mem.SelectObject(old);
}

CSize CItemBase::DrawValueText(DrawContext& ctx, const CString& text, int below)
{
    if (text.IsEmpty()) return CSize(0, 0);
    CRect r(ctx.X(m_nX), ctx.Y(m_nY + below), ctx.X(m_nX), ctx.Y(m_nY + below));
    COLORREF old = ctx.pDC->SetTextColor(RGB(0, 0, 250));
    CSize size;
    if (ctx.print) {
        size = PaperLines(ctx.pDC, r.left, r.top, text, ctx.pitch);
    } else {
        ctx.pDC->DrawText(text, &r, DT_CALCRECT | DT_LEFT | DT_NOPREFIX);
        size = r.Size();
        ctx.pDC->DrawText(text, &r, DT_LEFT | DT_NOPREFIX);
    }
    ctx.pDC->SetTextColor(RGB(0, 0, 0));
    (void)old;
    return size;
}

void CItemBase::DrawSelection(DrawContext& ctx, int w, int h)
{
    if (!m_bSelected) return;
    CBrush brush(RGB(250, 0, 0));
    CBrush* old = ctx.pDC->SelectObject(&brush);
    const int cx[2] = {m_nX, m_nX + w};
    const int cy[2] = {m_nY, m_nY + h};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
            ctx.pDC->Rectangle(ctx.X(cx[i] - 4), ctx.Y(cy[j] - 4), ctx.X(cx[i] + 4), ctx.Y(cy[j] + 4));
    ctx.pDC->SelectObject(old);
}

void CItemBase::DrawBlock(CDC* pDC, int ox, int oy, int sx, int sy, float zoom, bool print, UINT picture,
                          const CString& value)
{
    if (!pDC) { // no device: only the print pages follow the position
        UpdatePages(m_Layout);
        return;
    }
    // The picture fills the block's box; the library's pictures hold 48
    // pixels for every 60 units.
    const CSize box = BoxSize();
    DrawContext ctx;
    BeginDraw(ctx, pDC, ox, oy, sx, sy, zoom, print);
    DrawNameAndLabel(ctx);
    DrawPicture(ctx, picture, box.cx, box.cy, box.cx * kPicturePixels / kPictureWidth,
                box.cy * kPicturePixels / kPictureWidth);
    const CSize valueSize = DrawValueText(ctx, value, box.cy);
    DrawSelection(ctx, box.cx, box.cy);
    EndDraw(ctx);
    if (!print && zoom > 0) {
        // The area the texts and the picture cover, for the layout.
        const int nameWidth = kTextUnitsPerChar * std::max(m_strName.GetLength(), m_strLabel.GetLength());
        const int left = std::min(0, (box.cx - nameWidth) / 2);
        // The value lines as the screen's font measured them, and at least
        // as wide as the printed page's font sets them.
        CSize lines(int(float(valueSize.cx) / zoom + 0.5f), int(float(valueSize.cy) / zoom + 0.5f));
        if (lines.cx > 0)
            lines.cx = std::max(int(lines.cx), kTextUnitsPerChar * LongestLine(value));
        m_DrawnExtent = CRect(left, m_strLabel.IsEmpty() ? -kNameRise : -kLabelRise,
                              std::max({int(box.cx), left + nameWidth, int(lines.cx)}), box.cy + lines.cy);
        m_DrawnValue =
            lines.cx > 0 && lines.cy > 0 ? CRect(0, box.cy, lines.cx, box.cy + lines.cy) : CRect(0, 0, 0, 0);
    }
}

// ---- blocks drawn with the picture of their type

namespace {
UINT TypePicture(const CItemBase& b, bool print)
{
    BlockPictures p;
    return GetBlockPictures(b.m_nType, p) ? b.ChoosePicture(p.normal, p.sim, p.monitor, print) : 0;
}
} // namespace

void CItemBase::Draw(CDC* pDC, int ox, int oy, int sx, int sy, float zoom)
{
    DrawBlock(pDC, ox, oy, sx, sy, zoom, false, TypePicture(*this, false), CString());
}

void CItemBase::DrawPrint(CDC* pDC, int ox, int oy, int sx, int sy, float zoom)
{
    DrawBlock(pDC, ox, oy, sx, sy, zoom, true, TypePicture(*this, true), CString());
}

// ---- blocks with drawings of their own: the screen and the paper show the
// same picture and value lines

void CAinput::Draw(CDC* pDC, int ox, int oy, int sx, int sy, float zoom)
{
    DrawBlock(pDC, ox, oy, sx, sy, zoom, false, 206, MakeValueText(m_fShownValue));
}

void CAinput::DrawPrint(CDC* pDC, int ox, int oy, int sx, int sy, float zoom)
{
    DrawBlock(pDC, ox, oy, sx, sy, zoom, true, 206, MakeValueText(m_fShownValue));
}

void CHSInput::Draw(CDC* pDC, int ox, int oy, int sx, int sy, float zoom)
{
    BuildValueText();
    DrawBlock(pDC, ox, oy, sx, sy, zoom, false, 517, m_strValue);
}

void CHSInput::DrawPrint(CDC* pDC, int ox, int oy, int sx, int sy, float zoom)
{
    BuildValueText();
    DrawBlock(pDC, ox, oy, sx, sy, zoom, true, 517, m_strValue);
}

// Screen and paper draw a function block by one routine (DrawShown); the
// device flag reaches only the picture choice and DrawBlock's table.
#define VLM_DRAW_ON_BOTH(name)                                                                                   \
    void name::Draw(CDC* pDC, int ox, int oy, int sx, int sy, float zoom)                                       \
    {                                                                                                            \
        DrawShown(pDC, ox, oy, sx, sy, zoom, false);                                                             \
    }                                                                                                            \
    void name::DrawPrint(CDC* pDC, int ox, int oy, int sx, int sy, float zoom)                                  \
    {                                                                                                            \
        DrawShown(pDC, ox, oy, sx, sy, zoom, true);                                                              \
    }
// The value text is rebuilt into m_strValue at every drawing.
#define VLM_DRAW_SHOWN(name)                                                                                     \
    VLM_DRAW_ON_BOTH(name)                                                                                       \
    void name::DrawShown(CDC* pDC, int ox, int oy, int sx, int sy, float zoom, bool print)                      \
    {                                                                                                            \
        m_strValue = MakeValueText();                                                                            \
        DrawBlock(pDC, ox, oy, sx, sy, zoom, print, PictureId(print), m_strValue);                               \
    }
VLM_DRAW_SHOWN(CTimer)
VLM_DRAW_SHOWN(CCounter)
VLM_DRAW_SHOWN(CRTC)
VLM_DRAW_SHOWN(CAnalogCompare)
VLM_DRAW_SHOWN(CMD)
VLM_DRAW_SHOWN(CMX)
VLM_DRAW_SHOWN(CDR)
VLM_DRAW_SHOWN(CMU)
VLM_DRAW_SHOWN(CPID)
VLM_DRAW_SHOWN(CAR)
VLM_DRAW_SHOWN(CAS)
VLM_DRAW_SHOWN(CAT)
VLM_DRAW_SHOWN(CAQ)
VLM_DRAW_ON_BOTH(CV)
VLM_DRAW_ON_BOTH(CPWM)
#undef VLM_DRAW_SHOWN
#undef VLM_DRAW_ON_BOTH

void CV::DrawShown(CDC* pDC, int ox, int oy, int sx, int sy, float zoom, bool print)
{
    DrawBlock(pDC, ox, oy, sx, sy, zoom, print, PictureId(print), MakeValueText());
    // The screen's drawing moves the shown value on.
    if (!print) {
        m_fPrevValue = m_fValue;
        m_fValue = m_fViewValue;
    }
}

// Run-time values show only while the view shows live values.
void CPWM::DrawShown(CDC* pDC, int ox, int oy, int sx, int sy, float zoom, bool print)
{
    CString text;
    if (m_bShowLive) {
        text = MakeValueText();
        if (m_nMode != 2) m_strValue = text;
    }
    DrawBlock(pDC, ox, oy, sx, sy, zoom, print, PictureId(print), text);
}

// ---- split points: a 48 x 24 tag that shows its label, never its name

void CSplitBlock::Draw(CDC* pDC, int ox, int oy, int sx, int sy, float zoom)
{
    DrawSplit(pDC, ox, oy, sx, sy, zoom, false);
}

void CSplitBlock::DrawPrint(CDC* pDC, int ox, int oy, int sx, int sy, float zoom)
{
    DrawSplit(pDC, ox, oy, sx, sy, zoom, true);
}

void CSplitBlock::DrawSplit(CDC* pDC, int ox, int oy, int sx, int sy, float zoom, bool print)
{
    if (!pDC) {
        UpdatePages(m_Layout);
        return;
    }
    DrawContext ctx;
    BeginDraw(ctx, pDC, ox, oy, sx, sy, zoom, print);
    if (!m_strLabel.IsEmpty())
        TextAbove(ctx, m_strLabel, TextAboveLeft(m_strLabel, true), kNameRise);
    DrawPicture(ctx, PictureId(), 48, 24, 48, 24);
    DrawSelection(ctx, 48, 24);
    EndDraw(ctx);
}

// ---- wires

namespace {
void DrawWirePath(CDC* pDC, const std::deque<CPoint>& path, COLORREF colour, int ox, int oy, int sx, int sy,
                  float zoom, CWireLines* lines = nullptr)
{
    auto X = [&](int x) { return int(zoom * float(x) - float(sx) + float(ox)); };
    auto Y = [&](int y) { return int(zoom * float(y) - float(sy) + float(oy)); };
    // On a printer a wire is one pixel of the 96 dpi reference wide.
    int width = 1;
    if (pDC->IsPrinting()) {
        int dpi = pDC->GetDeviceCaps(LOGPIXELSX);
        width = dpi > 96 ? (dpi + 48) / 96 : 1;
    }
    if (lines && width == 1) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            lines->Line(colour, CPoint(X(path[i].x), Y(path[i].y)), CPoint(X(path[i + 1].x), Y(path[i + 1].y)));
        return;
    }
    CPen pen(PS_SOLID, width, colour);
    CPen* old = pDC->SelectObject(&pen);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        pDC->MoveTo(X(path[i].x), Y(path[i].y));
        pDC->LineTo(X(path[i + 1].x), Y(path[i + 1].y));
    }
    pDC->SelectObject(old);
}

void DrawWireHandles(CDC* pDC, const std::deque<CPoint>& path, int ox, int oy, int sx, int sy, float zoom)
{
    auto X = [&](int x) { return int(zoom * float(x) - float(sx) + float(ox)); };
    auto Y = [&](int y) { return int(zoom * float(y) - float(sy) + float(oy)); };
    auto square = [&](const CPoint& p) { pDC->Rectangle(X(p.x - 4), Y(p.y - 4), X(p.x + 4), Y(p.y + 4)); };
    CBrush ends(RGB(0, 0, 255));
    CBrush* old = pDC->SelectObject(&ends);
    square(path.front());
    square(path.back());
    CBrush bends(RGB(255, 0, 0));
    pDC->SelectObject(&bends);
    for (std::size_t i = 1; i + 1 < path.size(); ++i) square(path[i]);
    pDC->SelectObject(old);
}
} // namespace

void CWire::Draw(CDC* pDC, int ox, int oy, const CPinList& pins, int sx, int sy, float zoom, CWireLines* lines)
{
    CPoint a, b;
    if (!FindEnds(pins, a, b)) return;
    UpdateEndPages(a, b);
    if (m_bPrinting && m_nCurPage > 0 && m_Layout.m_nPagesDown > 0) {
        int p = m_nCurPage - 1;
        sy += int(zoom * float((p % m_Layout.m_nPagesDown) * m_Layout.m_nPageHeight));
        sx += int(zoom * float((p / m_Layout.m_nPagesDown) * m_Layout.m_nPageWidth));
    }
    if (!pDC) return;
    std::deque<CPoint> path;
    Path(pins, path);
    if (!m_Bends.empty()) DrawWirePath(pDC, path, PenColor(), ox, oy, sx, sy, zoom, lines);
    if (m_bSelected) {
        // The handles lie over the wire's lines and under the wires after it.
        if (lines) lines->Flush();
        DrawWireHandles(pDC, path, ox, oy, sx, sy, zoom);
    }
}

void CWire::DrawPrint(CDC* pDC, int ox, int oy, const CPinList& pins, int sx, int sy, float zoom)
{
    CPoint a, b;
    if (!FindEnds(pins, a, b)) return;
    UpdateEndPages(a, b);
    if (m_Bends.empty()) MakeDefaultRoute(pins, m_Bends);
    if (m_nCurPage > 0 && m_Layout.m_nPagesDown > 0) {
        int p = m_nCurPage - 1;
        sy += int(zoom * float((p % m_Layout.m_nPagesDown) * m_Layout.m_nPageHeight));
        sx += int(zoom * float((p / m_Layout.m_nPagesDown) * m_Layout.m_nPageWidth));
    }
    if (!pDC) return;
    std::deque<CPoint> path;
    Path(pins, path);
    DrawWirePath(pDC, path, PenColor(), ox, oy, sx, sy, zoom);
    if (m_bSelected) DrawWireHandles(pDC, path, ox, oy, sx, sy, zoom);
}

// ---- text labels

void CTextLabel::Draw(CDC* pDC, int ox, int oy, int sx, int sy, float zoom)
{
    if (!pDC) {
        UpdatePages(m_Layout);
        return;
    }
    pDC->SetBkMode(TRANSPARENT);
    CFont font;
    float pitch = 0;
    CreateDiagramFont(font, pDC, zoom, m_bPrinting != 0, pitch);
    CFont* oldFont = pDC->SelectObject(&font);
    m_fDrawnZoom = zoom;
    UpdatePages(m_Layout);
    // While printing, the cell of the page being printed lands at the origin.
    if (m_bPrinting && m_nCurPage > 0 && m_Layout.m_nPageWidth > 0 && m_Layout.m_nPageHeight > 0) {
        const CRect cell = m_Layout.CellOf(m_nCurPage);
        sy += int(float(cell.top) * zoom);
        sx += int(float(cell.left) * zoom);
    }
    m_nDrawnX = int(float(m_nX) * zoom + float(ox));
    m_nDrawnY = int(float(m_nY) * zoom + float(oy));
    m_rcDrawn = CRect(m_nDrawnX - sx, m_nDrawnY - sy, m_nDrawnX - sx, m_nDrawnY - sy);
    if (m_bPrinting) {
        const CSize size = PaperLines(pDC, m_rcDrawn.left, m_rcDrawn.top, m_strText, pitch);
        m_rcDrawn.right = m_rcDrawn.left + size.cx;
        m_rcDrawn.bottom = m_rcDrawn.top + size.cy;
    } else {
        pDC->DrawText(m_strText, &m_rcDrawn, DT_CALCRECT | DT_LEFT | DT_NOPREFIX);
        pDC->DrawText(m_strText, &m_rcDrawn, DT_LEFT | DT_NOPREFIX);
    }
    pDC->SelectObject(oldFont);
    if (m_bSelected) {
        int side = int(8 * zoom);
        CBrush brush(RGB(250, 0, 0));
        CBrush* old = pDC->SelectObject(&brush);
        const CRect& r = m_rcDrawn;
        pDC->Rectangle(r.left, r.top, r.left + side, r.top + side);
        pDC->Rectangle(r.right - side, r.top, r.right, r.top + side);
        pDC->Rectangle(r.left, r.bottom - side, r.left + side, r.bottom);
        pDC->Rectangle(r.right - side, r.bottom - side, r.right, r.bottom);
        pDC->SelectObject(old);
    }
}

// ---- device-independent bitmap

int CDib::ApplyPalette(CDC*)
{
    // Devices here are true-colour: the palette needs no realising.
    return int(m_Palette.size());
}

BOOL CDib::Draw(CDC* pDC)
{
    if (IsEmpty() || !pDC) return FALSE;
    int w = m_Header.biWidth;
    int h = m_Header.biHeight < 0 ? -m_Header.biHeight : m_Header.biHeight;
    std::vector<DWORD> px(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            COLORREF c = GetPixel(x, y);
            if (c == 0xFFFFFFFF) c = RGB(255, 255, 255);
            px[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                DWORD(GetRValue(c)) << 16 | DWORD(GetGValue(c)) << 8 | DWORD(GetBValue(c));
        }
    CBitmap bmp;
    if (!bmp.CreateBitmap(w, h, 1, 32, px.data())) return FALSE;
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC)) return FALSE;
    CBitmap* old = mem.SelectObject(&bmp);
    pDC->SetStretchBltMode(COLORONCOLOR);
    pDC->StretchBlt(m_nDestX, m_nDestY, m_nDestWidth, m_nDestHeight, &mem, m_nSrcX, m_nSrcY, m_nSrcWidth,
                    m_nSrcHeight, SRCAND);
    mem.SelectObject(old);
    return TRUE;
}

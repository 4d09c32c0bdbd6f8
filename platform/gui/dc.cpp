/*
 * Implements a Windows-style drawing context on top of QPainter. A CDC's handle is a DCImpl, whose
 * st holds the attributes; setters mostly just store there, and a drawing call takes the painter
 * from P(), turns the stored values into pen, brush and composition mode, and draws. Mapping and
 * clip are pushed to the painter when they change and again whenever painting starts anew. Memory
 * contexts paint into the selected bitmap, window and device contexts on a Qt paint device. Blits
 * that need recoloured or shrunk pixels get them from ReadySource, which can reuse an earlier
 * result.
 */
#include "platform/gui/dcimpl.h"
#include "platform/gui/keptblits.h"
#include "platform/gui/laidouttext.h"
#include "platform/gui/thinlines.h"
#include "platform/gui/wnd.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <string_view>

using vlm::DCImpl;
using vlm::DrawLaidOutText;
using vlm::ToQColor;

namespace vlm {

// The state takes both the stock objects' descriptions and pointers to them. Drawing works from
// the descriptions; the pointers are what SelectObject and the GetCurrent methods hand back.
DCImpl::DCImpl()
{
    st.pen = static_cast<CPen*>(CGdiObject::FromHandle(GetStockObject(BLACK_PEN)))->m_log;
    st.brush = static_cast<CBrush*>(CGdiObject::FromHandle(GetStockObject(WHITE_BRUSH)))->m_log;
    st.font = static_cast<CFont*>(CGdiObject::FromHandle(GetStockObject(SYSTEM_FONT)))->m_log;
    st.curPen = static_cast<CPen*>(CGdiObject::FromHandle(GetStockObject(BLACK_PEN)));
    st.curBrush = static_cast<CBrush*>(CGdiObject::FromHandle(GetStockObject(WHITE_BRUSH)));
    st.curFont = static_cast<CFont*>(CGdiObject::FromHandle(GetStockObject(SYSTEM_FONT)));
}

DCImpl::~DCImpl()
{
    End();
}

// Clears beginPending too, so a start that was put off is cancelled and not carried out after the
// end.
void DCImpl::End()
{
    beginPending = false;
    if (painter && painter->isActive())
        painter->end();
    painter.reset();
}

// Starts painting afresh on the present target. A memory context only notes that a painter is
// wanted, provided it has an image; the other kinds get theirs at once.
void DCImpl::Begin()
{
    End();
    if (kind == Memory)
        beginPending = SurfaceImage() != nullptr;
    else
        StartPainter();
}

void DCImpl::StartPainter()
{
    beginPending = false;
    QPaintDevice* dev = nullptr;
    if (kind == Window)
        dev = widget;
    else if (kind == Memory)
        dev = SurfaceImage();
    else if (kind == Device)
        dev = device;
    // An Info context matches none of the kinds above, so it leaves here without a painter.
    if (!dev)
        return;
    painter = std::make_unique<QPainter>();
    // A painter that could not start is dropped, so a painter that exists is one that began.
    if (!painter->begin(dev)) {
        painter.reset();
        return;
    }
    // A new painter knows nothing of the stored state, so mapping and clip are applied here. Pen,
    // brush and mode are set by the drawing calls themselves.
    ApplyTransform();
    ApplyClip();
}

// Gives device = (logical - winOrg) * vpExt / winExt + vpOrg. With winOrg 100, winExt 200, vpExt
// 50 and vpOrg 10, logical 300 becomes 200 * 0.25 + 10 = 60. Qt applies the step added last to a
// point first, so the steps stand in reverse order.
QTransform DCImpl::Transform() const
{
    QTransform t;
    t.translate(st.vpOrg.x(), st.vpOrg.y());
    if (st.mapMode == MM_ANISOTROPIC || st.mapMode == MM_ISOTROPIC) {
        // A zero window extent counts as scale 1, which avoids a division by zero.
        double sx = st.winExt.width() ? double(st.vpExt.width()) / st.winExt.width() : 1.0;
        double sy = st.winExt.height() ? double(st.vpExt.height()) / st.winExt.height() : 1.0;
        if (st.mapMode == MM_ISOTROPIC) {
            // Both axes take the smaller scale but keep their own direction: 2 and -0.5 become 0.5
            // and -0.5.
            double s = std::min(std::abs(sx), std::abs(sy));
            sx = sx < 0 ? -s : s;
            sy = sy < 0 ? -s : s;
        }
        t.scale(sx, sy);
    }
    t.translate(-st.winOrg.x(), -st.winOrg.y());
    return t;
}

void DCImpl::ApplyTransform()
{
    // Without an active painter nothing is lost: StartPainter applies the stored mapping later.
    if (QPainter* p = Active())
        p->setWorldTransform(Transform());
}

void DCImpl::ApplyClip()
{
    QPainter* p = Active();
    if (!p)
        return;
    if (st.hasClip) {
        // The clip is kept in device pixels, so it has to be set with no world transform in force;
        // otherwise the mapping would move and scale it. The mapping is put back straight after.
        p->resetTransform();
        p->setClipRegion(st.clip);
        p->setWorldTransform(Transform());
    } else {
        p->setClipping(false);
    }
}

bool DCImpl::SupportsRasterOps()
{
    // A missing painter or engine counts as no support, so callers take their fallback.
    QPainter* p = P();
    return p && p->paintEngine() && p->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
}

void DCImpl::UseRop(QPainter* p)
{
    // Pen modes without a case below, and each mode on an engine without raster operations, paint
    // as a plain copy.
    QPainter::CompositionMode m = QPainter::CompositionMode_SourceOver;
    if (SupportsRasterOps()) {
        switch (st.rop2) {
        case R2_NOT: m = QPainter::RasterOp_NotDestination; break;
        case R2_XORPEN: m = QPainter::RasterOp_SourceXorDestination; break;
        case R2_NOTXORPEN: m = QPainter::RasterOp_NotSourceXorDestination; break;
        case R2_MASKPEN: m = QPainter::RasterOp_SourceAndDestination; break;
        case R2_MERGEPEN: m = QPainter::RasterOp_SourceOrDestination; break;
        case R2_NOTCOPYPEN: m = QPainter::RasterOp_NotSource; break;
        default: break;
        }
    }
    p->setCompositionMode(m);
}

// Sets mode, background and pen together, because other drawing calls leave their own values on
// the painter. It does not touch the brush, so callers that want only an outline must clear that
// themselves.
void DCImpl::UsePen(QPainter* p)
{
    UseRop(p);
    p->setBackgroundMode(st.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    p->setBackground(QBrush(ToQColor(st.bkColor)));
    int style = int(st.pen.lopnStyle & PS_STYLE_MASK);
    // The null pen leaves only after the mode and background are set, so a shape drawn without an
    // outline still has them.
    if (style == PS_NULL) {
        p->setPen(Qt::NoPen);
        return;
    }
    QColor c = ToQColor(st.pen.lopnColor);
    // R2_BLACK and R2_WHITE have no raster operation in UseRop; a plain copy with a pen of that
    // colour gives the result.
    if (st.rop2 == R2_BLACK)
        c = Qt::black;
    else if (st.rop2 == R2_WHITE)
        c = Qt::white;
    else if (st.rop2 == R2_NOT)
        c = Qt::white; // the destination is inverted whatever the pen's colour
    int w = st.pen.lopnWidth.x;
    QPen pen(c);
    // Widths 0 and 1 become a cosmetic pen, which stays one pixel wide whatever the mapping. A
    // wider pen is scaled along with the drawing.
    if (w <= 1) {
        pen.setWidth(0);
        pen.setCosmetic(true);
    } else {
        pen.setWidth(w);
    }
    switch (style) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: pen.setStyle(Qt::DashDotDotLine); break;
    default: pen.setStyle(Qt::SolidLine); break;
    }
    // Thin lines leave out their end point; thick ones end round.
    pen.setCapStyle(w <= 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(w <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
    p->setPen(pen);
}

void DCImpl::UseBrush(QPainter* p)
{
    UseRop(p);
    p->setBackgroundMode(st.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    p->setBackground(QBrush(ToQColor(st.bkColor)));
    // MakeQBrush takes a brush object, while the state holds only the description and the pattern,
    // so a temporary one is put together from the two.
    CBrush tmp;
    tmp.m_log = st.brush;
    tmp.m_pattern = st.brushPattern;
    QBrush b = MakeQBrush(tmp);
    // Solid white replaces a hatch or pattern, so the whole interior is inverted and not just the
    // brush's marks. A null brush stays null and inverts nothing.
    if (st.rop2 == R2_NOT && b.style() != Qt::NoBrush)
        b = QBrush(Qt::white);
    p->setBrush(b);
}

} // namespace vlm

// ---------------------------------------------------------------- CDC basics

static int ScreenDpi() { return 96; }

static QSize ScreenSize()
{
    // The fixed size below serves when Qt reports no primary screen.
    if (QScreen* s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    return QSize(1024, 768);
}

// The context owns its DCImpl: unless Detach has taken the handle away, it is deleted here.
CDC::~CDC()
{
    DeleteDC();
}

CDC* CDC::FromHandle(HDC h)
{
    return h ? vlm::Impl(h)->owner : nullptr;
}

BOOL CDC::Attach(HDC h)
{
    // A context that already has a handle refuses a second one, since overwriting it would lose
    // the first DCImpl.
    if (!h || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = h;
    // FromHandle finds the CDC through owner, so the new holder has to be entered there.
    vlm::Impl(h)->owner = this;
    m_bPrinting = vlm::Impl(h)->printing;
    return TRUE;
}

// Gives the handle up without deleting it. The DCImpl then belongs to the caller, who must attach
// it to another CDC or see to its deletion.
HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    DCImpl* d = Impl();
    // The handles are cleared before the delete, so this object never points at a DCImpl that is
    // being destroyed.
    m_hDC = m_hAttribDC = nullptr;
    delete d;
    return TRUE;
}

QPainter* CDC::Painter() const
{
    return Impl() ? Impl()->P() : nullptr;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    DeleteDC();
    auto* d = new DCImpl;
    d->kind = DCImpl::Memory;
    d->owner = this;
    d->printing = false;
    // A one-pixel monochrome bitmap stands in until a real one is selected. It gives the context a
    // surface, and gives the first SelectObject a previous bitmap to return, which callers can
    // select back later.
    d->defaultBitmap = std::make_unique<CBitmap>();
    d->defaultBitmap->CreateBitmap(1, 1, 1, 1, nullptr);
    d->bitmap = d->defaultBitmap.get();
    d->paintRect = QRect(0, 0, 1, 1);
    (void)pDC;
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(d);
    m_bPrinting = FALSE;
    // Begin looks for the surface image, so it has to come after the bitmap is set.
    d->Begin();
    return TRUE;
}

BOOL CDC::CreateIC(const char* lpszDriverName, const char*, const char*, const void*)
{
    DeleteDC();
    // Only the screen can be asked for in this way; another driver name, or none, fails after the
    // old context has already been deleted.
    if (!lpszDriverName || std::string_view(lpszDriverName) != "DISPLAY")
        return FALSE;
    auto* d = new DCImpl;
    // An information context has no paint device, so Begin is not called. It serves for measuring
    // and for GetDeviceCaps, which answers for the screen.
    d->kind = DCImpl::Info;
    d->owner = this;
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(d);
    m_bPrinting = FALSE;
    return TRUE;
}

// The device is borrowed: only its pointer is stored, so it must stay alive while the context
// paints on it. If no painter can be started the result is FALSE, yet the DCImpl stays attached
// until DeleteDC.
BOOL CDC::CreateDeviceDC(QPaintDevice* device, BOOL bPrinting)
{
    DeleteDC();
    if (!device)
        return FALSE;
    auto* d = new DCImpl;
    d->kind = DCImpl::Device;
    d->owner = this;
    d->device = device;
    d->printing = bPrinting;
    d->paintRect = QRect(0, 0, device->width(), device->height());
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(d);
    m_bPrinting = bPrinting;
    d->Begin();
    return d->P() != nullptr;
}

int CDC::StartDoc(const DOCINFO*)
{
    if (!Impl())
        return -1;
    // StartPage looks at this count to tell the first page from later ones.
    Impl()->pageCount = 0;
    return 1;
}

int CDC::StartDoc(const char*)
{
    return StartDoc(static_cast<const DOCINFO*>(nullptr));
}

int CDC::StartPage()
{
    DCImpl* d = Impl();
    if (!d)
        return -1;
    // Qt's paged devices begin with their first page open, so a new one is asked for only from the
    // second StartPage on. Images, widgets and pixmaps are ruled out before the cast because they
    // have no pages.
    if (d->kind == DCImpl::Device && d->pageCount > 0 && d->device && d->device->devType() != QInternal::Image &&
        d->device->devType() != QInternal::Widget && d->device->devType() != QInternal::Pixmap) {
        static_cast<QPagedPaintDevice*>(d->device)->newPage();
    }
    ++d->pageCount;
    // Each page starts with the default attributes, as on a printer.
    d->st.winOrg = d->st.vpOrg = QPoint();
    d->ApplyTransform();
    return 1;
}

int CDC::EndPage() { return Impl() ? 1 : -1; }

int CDC::EndDoc()
{
    if (!Impl())
        return -1;
    // Ending the painter is what completes the output on a paged device. The context itself stays,
    // with its attributes, but without a painter.
    Impl()->End();
    return 1;
}

int CDC::AbortDoc() { return EndDoc(); }

// ---------------------------------------------------------------- objects

CPen* CDC::SelectObject(CPen* pPen)
{
    DCImpl* d = Impl();
    if (!d || !pPen || !pPen->GetSafeHandle())
        return nullptr;
    CPen* old = d->st.curPen;
    // The description is copied, so a later change to the pen object does not reach this context
    // until the pen is selected again.
    d->st.pen = pPen->m_log;
    d->st.curPen = pPen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    DCImpl* d = Impl();
    if (!d || !pBrush || !pBrush->GetSafeHandle())
        return nullptr;
    CBrush* old = d->st.curBrush;
    d->st.brush = pBrush->m_log;
    // The pattern is stored apart from the description; leaving it out would keep the previous
    // brush's pattern in UseBrush.
    d->st.brushPattern = pBrush->m_pattern;
    d->st.curBrush = pBrush;
    return old;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    DCImpl* d = Impl();
    if (!d || !pFont || !pFont->GetSafeHandle())
        return nullptr;
    CFont* old = d->st.curFont;
    d->st.font = pFont->m_log;
    d->st.curFont = pFont;
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    DCImpl* d = Impl();
    // Only a memory context can take a bitmap, and the bitmap must already hold an image. A null
    // result therefore means nothing was changed.
    if (!d || d->kind != DCImpl::Memory || !pBitmap || !pBitmap->Image())
        return nullptr;
    CBitmap* old = d->bitmap;
    // Selecting the bitmap already in use changes nothing and does not interrupt the painting.
    if (old == pBitmap)
        return old;
    // Painting on the old image must stop before that image is normalised or exchanged. The
    // attributes live in st and survive this; StartPainter applies mapping and clip to the new
    // surface.
    d->End();
    // Drawing may have left other shades in a monochrome bitmap, so it is brought back to black
    // and white as it leaves the context.
    if (old)
        old->NormalizeMono();
    d->bitmap = pBitmap;
    d->paintRect = QRect(QPoint(0, 0), pBitmap->Image()->size());
    d->Begin();
    return old;
}

int CDC::SelectObject(CRgn* pRgn)
{
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectObject(CGdiObject* o)
{
    if (!o)
        return nullptr;
    switch (o->GetKind()) {
    case CGdiObject::Pen: return SelectObject(static_cast<CPen*>(o));
    case CGdiObject::Brush: return SelectObject(static_cast<CBrush*>(o));
    case CGdiObject::Font: return SelectObject(static_cast<CFont*>(o));
    case CGdiObject::Bitmap: return SelectObject(static_cast<CBitmap*>(o));
    // A clip region has no previous object to hand back, so null does not mean failure here.
    case CGdiObject::Region: SelectClipRgn(static_cast<CRgn*>(o)); return nullptr;
    default: return nullptr;
    }
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    // Passes through the general overload, so the result is the previous object of the same kind
    // as the stock one.
    return SelectObject(CGdiObject::FromHandle(GetStockObject(nIndex)));
}

CPen* CDC::GetCurrentPen() const { return Impl() ? Impl()->st.curPen : nullptr; }
CBrush* CDC::GetCurrentBrush() const { return Impl() ? Impl()->st.curBrush : nullptr; }
CFont* CDC::GetCurrentFont() const { return Impl() ? Impl()->st.curFont : nullptr; }
CBitmap* CDC::GetCurrentBitmap() const { return Impl() ? Impl()->bitmap : nullptr; }

// Pushes a copy of the attributes and returns its level, counted from 1, which RestoreDC accepts.
// The selected bitmap is not part of st, so it is neither saved nor restored.
int CDC::SaveDC()
{
    DCImpl* d = Impl();
    if (!d)
        return 0;
    d->saved.push_back(d->st);
    return int(d->saved.size());
}

BOOL CDC::RestoreDC(int n)
{
    DCImpl* d = Impl();
    if (!d || d->saved.empty())
        return FALSE;
    // A negative n counts back from the newest level: with three saved, -1 gives index 2, while n
    // = 1 gives index 0. A level out of range, such as n = 0, fails and changes nothing.
    int idx = n < 0 ? int(d->saved.size()) + n : n - 1;
    if (idx < 0 || idx >= int(d->saved.size()))
        return FALSE;
    d->st = d->saved[std::size_t(idx)];
    // The restored level goes together with those above it: restoring index 1 of three leaves one.
    d->saved.resize(std::size_t(idx));
    // The painter still has the mapping and clip from before; the other attributes are read at the
    // next drawing call.
    d->ApplyTransform();
    d->ApplyClip();
    return TRUE;
}

// ---------------------------------------------------------------- attributes

#define DC_SET(field, value)                                                                                     \
    DCImpl* d = Impl();                                                                                          \
    if (!d)                                                                                                      \
        return {};                                                                                               \
    auto old = d->st.field;                                                                                      \
    d->st.field = value;                                                                                         \
    return old;

// The DC_SET setters return the previous value, or zero when there is no context. They leave the
// painter alone, because drawing calls read the stored value when they need it.
COLORREF CDC::SetTextColor(COLORREF c) { DC_SET(textColor, c) }
COLORREF CDC::GetTextColor() const { return Impl() ? Impl()->st.textColor : 0; }
COLORREF CDC::SetBkColor(COLORREF c) { DC_SET(bkColor, c) }
COLORREF CDC::GetBkColor() const { return Impl() ? Impl()->st.bkColor : 0; }
int CDC::SetBkMode(int m) { DC_SET(bkMode, m) }
int CDC::GetBkMode() const { return Impl() ? Impl()->st.bkMode : 0; }
int CDC::SetROP2(int m) { DC_SET(rop2, m) }
int CDC::GetROP2() const { return Impl() ? Impl()->st.rop2 : 0; }
int CDC::SetPolyFillMode(int m) { DC_SET(polyFill, m) }
int CDC::GetPolyFillMode() const { return Impl() ? Impl()->st.polyFill : 0; }
int CDC::SetStretchBltMode(int nStretchMode)
{
    DCImpl* d = Impl();
    if (!d)
        return 0;
    const int old = d->st.stretchMode;
    // Read by ReadySource when a blit shrinks its picture.
    d->st.stretchMode = nStretchMode;
    return old;
}
UINT CDC::SetTextAlign(UINT f) { DC_SET(textAlign, f) }
UINT CDC::GetTextAlign() const { return Impl() ? Impl()->st.textAlign : 0; }
int CDC::SetTextCharacterExtra(int n) { DC_SET(charExtra, n) }
int CDC::GetTextCharacterExtra() const { return Impl() ? Impl()->st.charExtra : 0; }

// ---------------------------------------------------------------- coordinates

int CDC::SetMapMode(int m)
{
    DCImpl* d = Impl();
    if (!d)
        return 0;
    int old = d->st.mapMode;
    d->st.mapMode = m;
    // The other modes use no extents. Resetting them here means a later switch to a scalable mode
    // starts at scale 1 and not with leftovers.
    if (m != MM_ANISOTROPIC && m != MM_ISOTROPIC) {
        d->st.winExt = QSize(1, 1);
        d->st.vpExt = QSize(1, 1);
    }
    d->ApplyTransform();
    return old;
}

int CDC::GetMapMode() const { return Impl() ? Impl()->st.mapMode : 0; }

CPoint CDC::SetWindowOrg(int x, int y)
{
    DCImpl* d = Impl();
    if (!d)
        return CPoint();
    CPoint old(d->st.winOrg.x(), d->st.winOrg.y());
    d->st.winOrg = QPoint(x, y);
    d->ApplyTransform();
    return old;
}

CPoint CDC::GetWindowOrg() const { return Impl() ? CPoint(Impl()->st.winOrg.x(), Impl()->st.winOrg.y()) : CPoint(); }

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    // Goes through the getter and setter, so the mapping is refreshed and the origin from before
    // the shift is returned.
    CPoint o = GetWindowOrg();
    return SetWindowOrg(o.x + dx, o.y + dy);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    DCImpl* d = Impl();
    if (!d)
        return CPoint();
    CPoint old(d->st.vpOrg.x(), d->st.vpOrg.y());
    d->st.vpOrg = QPoint(x, y);
    d->ApplyTransform();
    return old;
}

CPoint CDC::GetViewportOrg() const { return Impl() ? CPoint(Impl()->st.vpOrg.x(), Impl()->st.vpOrg.y()) : CPoint(); }

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    CPoint o = GetViewportOrg();
    return SetViewportOrg(o.x + dx, o.y + dy);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    DCImpl* d = Impl();
    if (!d)
        return CSize();
    CSize old(d->st.winExt.width(), d->st.winExt.height());
    // Extents can be changed only in the two scalable modes; in another mode the call just reports
    // the present ones.
    if (d->st.mapMode == MM_ANISOTROPIC || d->st.mapMode == MM_ISOTROPIC) {
        d->st.winExt = QSize(cx ? cx : 1, cy ? cy : 1);
        d->ApplyTransform();
    }
    return old;
}

CSize CDC::GetWindowExt() const { return Impl() ? CSize(Impl()->st.winExt.width(), Impl()->st.winExt.height()) : CSize(); }

CSize CDC::SetViewportExt(int cx, int cy)
{
    DCImpl* d = Impl();
    if (!d)
        return CSize();
    CSize old(d->st.vpExt.width(), d->st.vpExt.height());
    if (d->st.mapMode == MM_ANISOTROPIC || d->st.mapMode == MM_ISOTROPIC) {
        // A viewport extent of zero would flatten the drawing and leave the mapping without an
        // inverse for DPtoLP, so 1 is stored in its place.
        d->st.vpExt = QSize(cx ? cx : 1, cy ? cy : 1);
        d->ApplyTransform();
    }
    return old;
}

CSize CDC::GetViewportExt() const { return Impl() ? CSize(Impl()->st.vpExt.width(), Impl()->st.vpExt.height()) : CSize(); }

static QPoint MapPoint(const QTransform& t, int x, int y)
{
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    // Plain truncation would pull points towards zero.
    QPointF p = t.map(QPointF(x, y));
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
}

void CDC::DPtoLP(LPPOINT pts, int n) const
{
    if (!Impl() || !pts)
        return;
    // The inverse is worked out once, outside the loop, as it is the same for all the points.
    QTransform t = Impl()->Transform().inverted();
    for (int i = 0; i < n; ++i) {
        QPoint q = MapPoint(t, pts[i].x, pts[i].y);
        pts[i].x = q.x();
        pts[i].y = q.y();
    }
}

// The rectangle is read as two points, left-top and right-bottom. A mapping with a negative scale
// can swap them, so callers that need an ordered rectangle normalise it afterwards.
void CDC::DPtoLP(LPRECT r) const { DPtoLP(reinterpret_cast<LPPOINT>(r), 2); }

void CDC::DPtoLP(SIZE* s) const
{
    if (!Impl() || !s)
        return;
    QTransform t = Impl()->Transform().inverted();
    // A size has no position, so the mapped origin is taken off and the two origins cancel out. At
    // scale 0.25, 10 device pixels become 40 logical units.
    QPointF v = t.map(QPointF(s->cx, s->cy)) - t.map(QPointF(0, 0));
    s->cx = LONG(std::lround(v.x()));
    s->cy = LONG(std::lround(v.y()));
}

void CDC::LPtoDP(LPPOINT pts, int n) const
{
    if (!Impl() || !pts)
        return;
    QTransform t = Impl()->Transform();
    for (int i = 0; i < n; ++i) {
        QPoint q = MapPoint(t, pts[i].x, pts[i].y);
        pts[i].x = q.x();
        pts[i].y = q.y();
    }
}

void CDC::LPtoDP(LPRECT r) const { LPtoDP(reinterpret_cast<LPPOINT>(r), 2); }

void CDC::LPtoDP(SIZE* s) const
{
    if (!Impl() || !s)
        return;
    QTransform t = Impl()->Transform();
    // The same subtraction as in DPtoLP, the other way round: 40 logical units at scale 0.25
    // become 10 pixels. A negative scale gives a negative size.
    QPointF v = t.map(QPointF(s->cx, s->cy)) - t.map(QPointF(0, 0));
    s->cx = LONG(std::lround(v.x()));
    s->cy = LONG(std::lround(v.y()));
}

// ---------------------------------------------------------------- clipping

int CDC::GetClipBox(LPRECT lpRect) const
{
    DCImpl* d = Impl();
    if (!d || !lpRect)
        return ERROR;
    // paintRect and the clip are both in device pixels, so they can be intersected directly; only
    // the resulting box is converted to logical units.
    QRegion vis(d->paintRect);
    if (d->st.hasClip)
        vis &= d->st.clip;
    QRect b = vis.boundingRect();
    CRect r = vlm::FromQRect(b);
    DPtoLP(&r);
    // An axis that runs upwards swaps top and bottom in the conversion; this puts them in order
    // again.
    r.NormalizeRect();
    *lpRect = r;
    if (vis.isEmpty())
        return NULLREGION;
    // Judged by the region and not by its box: an L-shaped clip is complex although its box is a
    // single rectangle.
    return vis.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    DCImpl* d = Impl();
    if (!d)
        return ERROR;
    // No region at all lifts the clip, while a region without area stays a clip and hides
    // everything. The region is taken as device pixels and is not mapped.
    if (!pRgn || !pRgn->Region()) {
        d->st.hasClip = false;
        d->st.clip = QRegion();
    } else {
        d->st.hasClip = true;
        d->st.clip = *pRgn->Region();
    }
    d->ApplyClip();
    return d->st.hasClip ? (d->st.clip.isEmpty() ? NULLREGION : SIMPLEREGION) : SIMPLEREGION;
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    DCImpl* d = Impl();
    if (!d)
        return ERROR;
    if (nMode == RGN_COPY || !d->st.hasClip)
        return SelectClipRgn(pRgn);
    if (!pRgn || !pRgn->Region())
        return ERROR;
    // The combination is made on a copy, so an unknown mode returns without having changed the
    // clip.
    QRegion cur = d->st.clip;
    const QRegion& r = *pRgn->Region();
    switch (nMode) {
    case RGN_AND: cur &= r; break;
    case RGN_OR: cur |= r; break;
    case RGN_XOR: cur ^= r; break;
    case RGN_DIFF: cur -= r; break;
    default: return ERROR;
    }
    d->st.clip = cur;
    d->ApplyClip();
    return cur.isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    DCImpl* d = Impl();
    if (!d)
        return ERROR;
    CRect r(x1, y1, x2, y2);
    // The corners come in logical units but the clip is in device pixels, so they are converted
    // before the two meet.
    LPtoDP(&r);
    r.NormalizeRect();
    // Without a clip the starting point is the whole paintRect: with 0 to 100 there, intersecting
    // with 20 to 150 leaves 20 to 100.
    QRegion base = d->st.hasClip ? d->st.clip : QRegion(d->paintRect);
    d->st.clip = base & QRegion(vlm::ToQRect(r));
    d->st.hasClip = true;
    d->ApplyClip();
    return d->st.clip.isEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    DCImpl* d = Impl();
    if (!d)
        return ERROR;
    CRect r(x1, y1, x2, y2);
    LPtoDP(&r);
    r.NormalizeRect();
    // An exclusion needs something to cut from, so the whole paintRect serves when no clip is set.
    QRegion base = d->st.hasClip ? d->st.clip : QRegion(d->paintRect);
    d->st.clip = base - QRegion(vlm::ToQRect(r));
    d->st.hasClip = true;
    d->ApplyClip();
    return d->st.clip.isEmpty() ? NULLREGION : COMPLEXREGION;
}

BOOL CDC::PtVisible(int x, int y) const
{
    CRect box;
    // The box comes back in logical units, the same as x and y, so no conversion is needed here.
    // The test is against the box, not the exact shape of the clip.
    GetClipBox(&box);
    return box.PtInRect(CPoint(x, y));
}

BOOL CDC::RectVisible(LPCRECT r) const
{
    if (!r)
        return FALSE;
    CRect box, out;
    GetClipBox(&box);
    return out.IntersectRect(box, *r);
}

// ---------------------------------------------------------------- device

int CDC::GetDeviceCaps(int nIndex) const
{
    DCImpl* d = Impl();
    // Only a Device context answers from its own paint device. Window, memory and information
    // contexts, and a CDC without a handle, report the primary screen.
    QPaintDevice* dev = d && d->kind == DCImpl::Device ? d->device : nullptr;
    bool printer = d && d->printing && dev;
    QSize screen = ScreenSize();
    switch (nIndex) {
    case TECHNOLOGY: return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZRES: return dev ? dev->width() : screen.width();
    case VERTRES: return dev ? dev->height() : screen.height();
    // Millimetres follow from the pixels at the fixed 96 dots per inch: 1920 pixels give 1920 *
    // 25.4 / 96 = 508.
    case HORZSIZE: return dev ? dev->widthMM() : int(screen.width() * 25.4 / ScreenDpi());
    case VERTSIZE: return dev ? dev->heightMM() : int(screen.height() * 25.4 / ScreenDpi());
    case LOGPIXELSX: return dev ? dev->logicalDpiX() : ScreenDpi();
    case LOGPIXELSY: return dev ? dev->logicalDpiY() : ScreenDpi();
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case PHYSICALWIDTH: return dev ? dev->width() : 0;
    case PHYSICALHEIGHT: return dev ? dev->height() : 0;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    default: return 0;
    }
}

// ---------------------------------------------------------------- shapes

CPoint CDC::MoveTo(int x, int y)
{
    DCImpl* d = Impl();
    if (!d)
        return CPoint();
    CPoint old(d->st.curPos.x(), d->st.curPos.y());
    d->st.curPos = QPoint(x, y);
    return old;
}

CPoint CDC::GetCurrentPosition() const
{
    return Impl() ? CPoint(Impl()->st.curPos.x(), Impl()->st.curPos.y()) : CPoint();
}

BOOL CDC::LineTo(int x, int y)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    QPoint from = d->st.curPos;
    // The position moves on even when there is no painter, so later lines still start from the
    // right place.
    d->st.curPos = QPoint(x, y);
    if (QPainter* p = d->P()) {
        d->UsePen(p);
        const QPoint to(x, y);
        // A thin solid pen painting plainly: its level and upright lines are
        // filled as the rectangles they cover.
        const bool thinSolid = (d->st.pen.lopnStyle & PS_STYLE_MASK) == PS_SOLID && d->st.pen.lopnWidth.x <= 1 &&
                               d->st.rop2 == R2_COPYPEN;
        // FillThinLine tells whether it has drawn the line itself; if not, drawLine does it. Equal
        // ends draw nothing, in keeping with a thin line leaving out its end point.
        if (from != to && !(thinSolid && vlm::FillThinLine(*p, from, to, p->pen().color())))
            p->drawLine(from, to);
    }
    return TRUE;
}

// Leaves the current position alone, unlike PolylineTo, which draws through LineTo and ends at the
// last point.
BOOL CDC::Polyline(const POINT* pts, int n)
{
    DCImpl* d = Impl();
    if (!d || !pts || n < 2)
        return FALSE;
    if (QPainter* p = d->P()) {
        d->UsePen(p);
        QPolygon poly;
        for (int i = 0; i < n; ++i)
            poly << QPoint(pts[i].x, pts[i].y);
        p->drawPolyline(poly);
    }
    return TRUE;
}

BOOL CDC::PolylineTo(const POINT* pts, int n)
{
    for (int i = 0; i < n; ++i)
        LineTo(pts[i].x, pts[i].y);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* pts, int n)
{
    DCImpl* d = Impl();
    if (!d || !pts || n < 2)
        return FALSE;
    if (QPainter* p = d->P()) {
        QPolygon poly;
        for (int i = 0; i < n; ++i)
            poly << QPoint(pts[i].x, pts[i].y);
        Qt::FillRule rule = d->st.polyFill == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
        // The interior is filled first without a pen and the outline drawn second without a brush.
        // The outline so lies on top, and the second pass does not fill again.
        d->UseBrush(p);
        p->setPen(Qt::NoPen);
        p->drawPolygon(poly, rule);
        d->UsePen(p);
        p->setBrush(Qt::NoBrush);
        p->drawPolygon(poly, rule);
    }
    return TRUE;
}

BOOL CDC::PolyPolygon(const POINT* pts, const int* counts, int nCount)
{
    if (!pts || !counts)
        return FALSE;
    int k = 0;
    for (int i = 0; i < nCount; ++i) {
        // The points of the polygons lie one after another: counts 3 and 4 use points 0 to 2 and
        // then 3 to 6. k must advance even past a polygon that was too short to draw.
        Polygon(pts + k, counts[i]);
        k += counts[i];
    }
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    QPainter* p = d->P();
    // Having no painter still counts as success; only a missing context is an error.
    if (!p)
        return TRUE;
    CRect r(x1, y1, x2, y2);
    r.NormalizeRect();
    bool nullPen = (d->st.pen.lopnStyle & PS_STYLE_MASK) == PS_NULL;
    // The interior; without a pen the rectangle is one pixel smaller.
    if (d->st.brush.lbStyle != BS_NULL) {
        d->UseBrush(p);
        // The right and bottom edges are exclusive. A rectangle from 0 to 10 fills 10 pixels a
        // side, or 9 with the null pen.
        QRect fill(r.left, r.top, r.Width() - (nullPen ? 1 : 0), r.Height() - (nullPen ? 1 : 0));
        if (fill.width() > 0 && fill.height() > 0)
            p->fillRect(fill, p->brush());
    }
    // Qt's thin outline covers one pixel more than the width it is given, hence the minus 1: from
    // 0 to 10 the edges fall on 0 and 9. A rectangle one unit thick would be left with a size of
    // 0, so it is drawn as a line.
    if (!nullPen && r.Width() > 0 && r.Height() > 0) {
        d->UsePen(p);
        p->setBrush(Qt::NoBrush);
        if (r.Width() == 1 || r.Height() == 1)
            p->drawLine(r.left, r.top, r.right - 1, r.bottom - 1);
        else
            p->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    }
    return TRUE;
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    if (QPainter* p = d->P()) {
        d->UseBrush(p);
        QBrush b = p->brush();
        d->UsePen(p);
        p->setBrush(b);
        // The corner arguments are the full width and height of the corner ellipse, while Qt takes
        // radii: 10 becomes 5.0.
        p->drawRoundedRect(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1), x3 / 2.0, y3 / 2.0);
    }
    return TRUE;
}

BOOL CDC::RoundRect(LPCRECT r, POINT pt)
{
    return RoundRect(r->left, r->top, r->right, r->bottom, pt.x, pt.y);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    if (QPainter* p = d->P()) {
        CRect r(x1, y1, x2, y2);
        // Corners may come in either order; the width and height taken below rely on their being
        // sorted.
        r.NormalizeRect();
        d->UseBrush(p);
        QBrush b = p->brush();
        d->UsePen(p);
        p->setBrush(b);
        p->drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    }
    return TRUE;
}

// Angle in degrees (counter-clockwise, y up) of point (x, y) seen from the centre of r.
static double ArcAngle(const CRect& r, int x, int y)
{
    double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    // y grows downwards on the surface, so it is negated. In a rectangle from 0 to 100, the point
    // (50, 0) gives atan2(50, 0), which is 90 degrees: straight up.
    return std::atan2(-(y - cy), x - cx) * 180.0 / M_PI;
}

static void ArcParams(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, QRect& rect, int& start,
                      int& span)
{
    CRect r(x1, y1, x2, y2);
    r.NormalizeRect();
    double a1 = ArcAngle(r, x3, y3), a2 = ArcAngle(r, x4, y4);
    double sweep = a2 - a1;
    // A start at 90 and an end at 0 give -90, which becomes 270. Equal angles give 0 and so become
    // 360, the whole ellipse.
    while (sweep <= 0)
        sweep += 360.0; // arcs run counter-clockwise from start to end
    rect = QRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
    // Qt counts arc angles in sixteenths of a degree, so 90 degrees is passed as 1440.
    start = int(std::lround(a1 * 16));
    span = int(std::lround(sweep * 16));
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    if (QPainter* p = d->P()) {
        QRect rect;
        int start, span;
        ArcParams(x1, y1, x2, y2, x3, y3, x4, y4, rect, start, span);
        d->UsePen(p);
        p->setBrush(Qt::NoBrush);
        p->drawArc(rect, start, span);
    }
    return TRUE;
}

BOOL CDC::Arc(LPCRECT r, POINT a, POINT b)
{
    return Arc(r->left, r->top, r->right, r->bottom, a.x, a.y, b.x, b.y);
}

// Closes the arc with two lines to the centre, where Chord joins its two ends directly. Both fill
// with the selected brush; Arc draws the curve alone.
BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    if (QPainter* p = d->P()) {
        QRect rect;
        int start, span;
        ArcParams(x1, y1, x2, y2, x3, y3, x4, y4, rect, start, span);
        d->UseBrush(p);
        QBrush b = p->brush();
        d->UsePen(p);
        p->setBrush(b);
        p->drawPie(rect, start, span);
    }
    return TRUE;
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    if (QPainter* p = d->P()) {
        QRect rect;
        int start, span;
        ArcParams(x1, y1, x2, y2, x3, y3, x4, y4, rect, start, span);
        d->UseBrush(p);
        QBrush b = p->brush();
        d->UsePen(p);
        p->setBrush(b);
        p->drawChord(rect, start, span);
    }
    return TRUE;
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    DCImpl* d = Impl();
    if (!d || !lpRect || !pBrush)
        return;
    if (QPainter* p = d->P()) {
        CRect r(*lpRect);
        // An empty rectangle, or one with its corners swapped, draws nothing: unlike
        // FillSolidRect, this does not sort the corners first.
        if (r.IsRectEmpty())
            return;
        // The pen mode has no say here: the brush passed in is painted as a plain copy, whatever
        // SetROP2 last stored.
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        // With an opaque background, the gaps of a hatched brush are filled with the background
        // colour; otherwise what lies under them stays visible.
        p->setBackgroundMode(d->st.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        p->setBackground(QBrush(ToQColor(d->st.bkColor)));
        p->fillRect(vlm::ToQRect(r), vlm::MakeQBrush(*pBrush));
    }
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    if (!lpRect)
        return;
    FillSolidRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    DCImpl* d = Impl();
    if (!d)
        return;
    // As in the class library, the background colour is left set to clr.
    d->st.bkColor = clr;
    // By now the background colour has changed, even if there is no painter or the rectangle turns
    // out to be empty.
    if (QPainter* p = d->P()) {
        CRect r(x, y, x + cx, y + cy);
        r.NormalizeRect();
        if (r.IsRectEmpty())
            return;
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->fillRect(vlm::ToQRect(r), ToQColor(clr));
    }
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (!lpRect || !pBrush)
        return;
    CRect r(*lpRect);
    if (r.IsRectEmpty())
        return;
    // Four strips, one unit thick, lie just inside the rectangle, since right and bottom are
    // exclusive. They are in logical units, so a scaled mapping scales their thickness as well.
    CRect edges[4] = {CRect(r.left, r.top, r.right, r.top + 1), CRect(r.left, r.bottom - 1, r.right, r.bottom),
                      CRect(r.left, r.top, r.left + 1, r.bottom), CRect(r.right - 1, r.top, r.right, r.bottom)};
    for (auto& e : edges)
        FillRect(&e, pBrush);
}

void CDC::InvertRect(LPCRECT lpRect)
{
    DCImpl* d = Impl();
    if (!d || !lpRect)
        return;
    if (QPainter* p = d->P()) {
        // Inverting needs the pixels already there; an engine without raster operations cannot
        // combine with them, so the area is left as it is.
        if (!d->SupportsRasterOps())
            return;
        // The operation ignores the source colour, so white merely marks the area. Inverting the
        // same rectangle twice brings the first picture back.
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        p->fillRect(vlm::ToQRect(CRect(*lpRect)), Qt::white);
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

void CDC::Draw3dRect(LPCRECT r, COLORREF tl, COLORREF br)
{
    if (r)
        Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, tl, br);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br)
{
    // The top and left strips stop one short and leave the shared corners to br: at 10 by 10 from
    // 0, the top covers x 0 to 8 and the right column is x = 9. As FillSolidRect does the work,
    // the background colour ends up as br.
    FillSolidRect(x, y, cx - 1, 1, tl);
    FillSolidRect(x, y, 1, cy - 1, tl);
    FillSolidRect(x + cx - 1, y, 1, cy, br);
    FillSolidRect(x, y + cy - 1, cx, 1, br);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    DCImpl* d = Impl();
    if (!d || !lpRect)
        return;
    if (QPainter* p = d->P()) {
        CRect r(*lpRect);
        if (r.Width() < 1 || r.Height() < 1)
            return;
        QPen pen(Qt::white);
        pen.setCosmetic(true);
        pen.setStyle(Qt::DotLine);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->setBackgroundMode(Qt::TransparentMode);
        // Exclusive-or makes the frame its own eraser: drawing it a second time in the same place
        // removes it. Without raster operations it is a plain grey dotted frame, which a second
        // call does not remove.
        p->setCompositionMode(d->SupportsRasterOps() ? QPainter::RasterOp_SourceXorDestination
                                                     : QPainter::CompositionMode_SourceOver);
        if (!d->SupportsRasterOps())
            p->setPen(QPen(Qt::gray, 0, Qt::DotLine));
        p->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

static QPainterPath RegionPath(const CRgn* rgn)
{
    // A missing region gives an empty path, so filling it draws nothing. The path goes through the
    // painter's mapping, unlike a clip region, which is taken as device pixels.
    QPainterPath path;
    if (rgn && rgn->Region())
        path.addRegion(*rgn->Region());
    return path;
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    DCImpl* d = Impl();
    if (!d || !pRgn || !pBrush)
        return FALSE;
    if (QPainter* p = d->P()) {
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->fillPath(RegionPath(pRgn), vlm::MakeQBrush(*pBrush));
    }
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    DCImpl* d = Impl();
    if (!d || !pRgn || !pBrush || !pRgn->Region())
        return FALSE;
    if (QPainter* p = d->P()) {
        QRegion inner = *pRgn->Region();
        // A point stays in shrunk only if the region also covers the points nWidth to either side
        // and nHeight above and below. A span from 0 to 10 with width 2 keeps 2 to 8, and taking
        // that away leaves a border 2 wide.
        QRegion shrunk = inner.translated(nWidth, 0) & inner.translated(-nWidth, 0) & inner.translated(0, nHeight) &
                         inner.translated(0, -nHeight);
        QPainterPath path;
        path.addRegion(inner - shrunk);
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->fillPath(path, vlm::MakeQBrush(*pBrush));
    }
    return TRUE;
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    DCImpl* d = Impl();
    if (!d || !pRgn)
        return FALSE;
    if (QPainter* p = d->P()) {
        // Paints with the selected brush and the current pen mode, whereas FillRgn takes a brush
        // and always paints a plain copy.
        d->UseBrush(p);
        p->fillPath(RegionPath(pRgn), p->brush());
    }
    return TRUE;
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    DCImpl* d = Impl();
    if (!d || !pRgn)
        return FALSE;
    if (QPainter* p = d->P()) {
        if (!d->SupportsRasterOps())
            return FALSE;
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        p->fillPath(RegionPath(pRgn), Qt::white);
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c)
{
    DCImpl* d = Impl();
    if (!d)
        return CLR_INVALID;
    if (QPainter* p = d->P()) {
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The square is one logical unit, so under an enlarging mapping it covers several device
        // pixels. The colour returned is the one asked for, not one read back.
        p->fillRect(QRect(x, y, 1, 1), ToQColor(c));
        return c;
    }
    return CLR_INVALID;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    DCImpl* d = Impl();
    if (!d)
        return CLR_INVALID;
    // Only a context with a surface image can be read; for others, and for points outside the
    // image, the result is CLR_INVALID.
    QImage* img = d->SurfaceImage();
    if (!img)
        return CLR_INVALID;
    QPoint dp = MapPoint(d->Transform(), x, y);
    if (!img->rect().contains(dp))
        return CLR_INVALID;
    QRgb v = img->pixel(dp);
    // A monochrome bitmap may hold other shades until it is next normalised, so the reading is
    // rounded to black or white at grey 128.
    if (d->bitmap && d->bitmap->IsMonochrome())
        return qGray(v) >= 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return RGB(qRed(v), qGreen(v), qBlue(v));
}

// ---------------------------------------------------------------- text

static QString TextOf(const char* s, int n)
{
    if (!s)
        return QString();
    // A negative length means the text runs to its terminating zero.
    if (n < 0)
        n = int(std::strlen(s));
    return vlm::ToQString(s, n);
}

static int TextWidth(const QFontMetrics& fm, const QString& t, int extra)
{
    // The extra space counts after each character, the last included: three characters with an
    // extra of 2 are 6 wider.
    return fm.horizontalAdvance(t) + extra * int(t.size());
}

// Whether nothing of a line of height `h` with its top-left corner at (x, y)
// can reach a pixel the painter may change. Drawing such a line still lays
// it out and renders every glyph of it before the clip drops them (a view
// draws its rows and side panels whole, a window shows part of them). The
// line's right end is not measured, so only a line wholly above, below or to
// the right of what may change is left out, with a margin of its height on
// every side for glyphs reaching past their cell. Only the raster engine is
// asked: its clip and device size are those of the pixels.
static bool LineIsClippedAway(QPainter* p, int x, int y, int h)
{
    // The device the engine paints on: a window's paint buffer when the
    // painter's own device (the window) is painted through it, whose
    // coordinates the device transform and the system clip are in.
    QPaintEngine* engine = p->paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || engine->type() != QPaintEngine::Raster)
        return false;
    // Starts from the whole device and is narrowed by the system clip and the painter's clip. What
    // remains is a bounding box, so it may be larger than the real clip but not smaller.
    QRectF reach(0, 0, device->width(), device->height());
    const QRegion system = engine->systemClip();
    if (!system.isEmpty())
        reach &= QRectF(system.boundingRect());
    const QTransform& toDevice = p->deviceTransform();
    // The painter reports its clip in logical units, so the box has to be mapped before it can
    // meet the device rectangle.
    if (p->hasClipping())
        reach &= toDevice.mapRect(p->clipBoundingRect());
    // Far enough right for any line: its width is not known.
    constexpr qreal kFarRight = 1 << 20;
    // With a line height of 16 at y = 100 the box runs from 84 to 132: the line itself and one
    // height of margin on either side.
    const QRectF line = toDevice.mapRect(QRectF(x - h, y - h, kFarRight, 3.0 * h));
    return !line.intersects(reach);
}

// Draws one line with its top-left corner at (x, y) in the DC's colours.
static void DrawLine(DCImpl* d, QPainter* p, const QFont& f, int x, int y, const QString& t, bool opaque)
{
    QFontMetrics fm(f);
    // Asked before anything is measured or laid out, as that is the work being spared.
    if (LineIsClippedAway(p, x, y, fm.height()))
        return;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The width is measured only for an opaque background.
    const int w = opaque ? TextWidth(fm, t, d->st.charExtra) : 0;
    if (w > 0)
        p->fillRect(QRect(x, y, w, fm.height()), ToQColor(d->st.bkColor));
    // The background, if wanted, has just been filled to the height of the line, so the painter
    // must not add one of its own.
    p->setBackgroundMode(Qt::TransparentMode);
    p->setPen(ToQColor(d->st.textColor));
    // y is the top of the line, while the text is placed by its baseline, which lies one ascent
    // lower.
    DrawLaidOutText(*p, QPointF(x, y + fm.ascent()), t);
}

BOOL CDC::TextOut(int x, int y, const char* s, int n)
{
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    QString t = TextOf(s, n);
    QFont f = d->Font();
    if (d->st.charExtra)
        f.setLetterSpacing(QFont::AbsoluteSpacing, d->st.charExtra);
    QFontMetrics fm(f);
    UINT align = d->st.textAlign;
    // Left-aligned text without the current position needs no width.
    const bool measure = (align & TA_UPDATECP) || (align & TA_RIGHT) || (align & TA_CENTER);
    // f already carries the letter spacing, so no extra is added to the width.
    const int w = measure ? TextWidth(fm, t, 0) : 0;
    // In this mode the x and y passed in are ignored and the text starts at the current position.
    if (align & TA_UPDATECP) {
        x = d->st.curPos.x();
        y = d->st.curPos.y();
    }
    // TA_CENTER includes the TA_RIGHT bit, so the full value is compared first; testing for the
    // right edge first would catch centred text too. TA_BASELINE and TA_BOTTOM below are related
    // in the same way.
    if ((align & TA_CENTER) == TA_CENTER)
        x -= w / 2;
    else if (align & TA_RIGHT)
        x -= w;
    if ((align & TA_BASELINE) == TA_BASELINE)
        y -= fm.ascent();
    else if (align & TA_BOTTOM)
        y -= fm.height();
    // Only x moves on, so the next call continues on the same line. This happens even without a
    // painter.
    if (align & TA_UPDATECP)
        d->st.curPos.setX(d->st.curPos.x() + w);
    if (QPainter* p = d->P()) {
        // DrawLine uses f for measuring but draws with the painter's font, so the two must be the
        // same.
        p->setFont(f);
        DrawLine(d, p, f, x, y, t, d->st.bkMode == OPAQUE);
    }
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return TextOut(x, y, str.GetString(), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const char* s, UINT n, const int*)
{
    const UINT ETO_OPAQUE = 2, ETO_CLIPPED = 4;
    DCImpl* d = Impl();
    if (!d)
        return FALSE;
    QPainter* p = d->P();
    // The rectangle is filled before the text and independently of it, so an empty string still
    // clears the area.
    if (p && lpRect && (nOptions & ETO_OPAQUE)) {
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->fillRect(vlm::ToQRect(CRect(*lpRect)), ToQColor(d->st.bkColor));
    }
    if (p && lpRect && (nOptions & ETO_CLIPPED)) {
        // Saving and restoring confines the extra clip to this call. It is intersected with the
        // clip in force, so text cannot escape the context's own clip.
        p->save();
        p->setClipRect(vlm::ToQRect(CRect(*lpRect)), Qt::IntersectClip);
        TextOut(x, y, s, int(n));
        p->restore();
        return TRUE;
    }
    return TextOut(x, y, s, int(n));
}

CSize CDC::GetTextExtent(const char* s, int n) const
{
    DCImpl* d = Impl();
    if (!d)
        return CSize();
    QFontMetrics fm(d->Font());
    QString t = TextOf(s, n);
    // The font here has no letter spacing set, so the extra is added by TextWidth. The height is
    // that of a line even when the text is empty.
    return CSize(TextWidth(fm, t, d->st.charExtra), fm.height());
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str.GetString(), str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const
{
    DCImpl* d = Impl();
    if (!d || !tm)
        return FALSE;
    QFont f = d->Font();
    QFontMetrics fm(f);
    tm->tmHeight = fm.height();
    tm->tmAscent = fm.ascent();
    tm->tmDescent = fm.descent();
    // Internal leading is what the line height has beyond the font's pixel size: height 16 and
    // size 13 give 3. A font without a pixel size gives 0.
    tm->tmInternalLeading = std::max(0, fm.height() - (f.pixelSize() > 0 ? f.pixelSize() : fm.height()));
    tm->tmExternalLeading = std::max(0, fm.leading());
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    // A weight of 0 in the font description means none was chosen, so the normal weight is
    // reported.
    tm->tmWeight = d->st.font.lfWeight ? d->st.font.lfWeight : FW_NORMAL;
    tm->tmItalic = d->st.font.lfItalic;
    tm->tmPitchAndFamily = d->st.font.lfPitchAndFamily;
    tm->tmCharSet = d->st.font.lfCharSet;
    return TRUE;
}

int CDC::GetTextFace(int nCount, char* out) const
{
    DCImpl* d = Impl();
    if (!d || !out || nCount <= 0)
        return 0;
    std::strncpy(out, d->st.font.lfFaceName, std::size_t(nCount) - 1);
    // strncpy adds no terminator when it cuts a name short, so the last byte is set by hand. With
    // nCount 5, "Arial" comes out as "Aria" and the result is 4.
    out[nCount - 1] = 0;
    return int(std::strlen(out));
}

// Removes '&' prefixes ("&&" stands for one '&').
static QString StripPrefix(const QString& t)
{
    QString out;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('&')) {
            // "A&&B &C" becomes "A&B C": the second of a pair is skipped by the extra ++i, and a
            // lone or trailing '&' just vanishes.
            if (i + 1 < t.size() && t[i + 1] == QLatin1Char('&'))
                out += QLatin1Char('&'), ++i;
            continue;
        }
        out += t[i];
    }
    return out;
}

int CDC::DrawText(const char* s, int n, LPRECT lpRect, UINT fmt)
{
    DCImpl* d = Impl();
    if (!d || !lpRect)
        return 0;
    QString text = TextOf(s, n);
    // The prefixes go before anything is measured, so they take no part in widths, wrapping or
    // centring. No underline is drawn for them.
    if (!(fmt & DT_NOPREFIX))
        text = StripPrefix(text);
    // A tab becomes eight spaces wherever it stands; it is not aligned to a column.
    if (fmt & DT_EXPANDTABS)
        text.replace(QLatin1Char('\t'), QStringLiteral("        "));
    QFont f = d->Font();
    if (d->st.charExtra)
        f.setLetterSpacing(QFont::AbsoluteSpacing, d->st.charExtra);
    QFontMetrics fm(f);
    CRect rc(*lpRect);
    int lineH = fm.height();

    // Break into lines.
    QStringList lines;
    if (fmt & DT_SINGLELINE) {
        QString t = text;
        // The pair is replaced first, so a line end of two characters gives one space and not two.
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        lines << t;
    } else {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        for (const QString& para : t.split(QLatin1Char('\n'))) {
            // A paragraph that fits, or is not to be wrapped, is kept whole, spaces and all. An
            // empty one still counts as a line.
            if (!(fmt & DT_WORDBREAK) || fm.horizontalAdvance(para) <= rc.Width()) {
                lines << para;
                continue;
            }
            QString cur;
            for (const QString& word : para.split(QLatin1Char(' '))) {
                QString trial = cur.isEmpty() ? word : cur + QLatin1Char(' ') + word;
                // Words are added while the line fits, and the first one that does not fit starts
                // the next line. The test for an empty cur lets a word wider than the rectangle
                // stand alone on its line; it is not split.
                if (!cur.isEmpty() && fm.horizontalAdvance(trial) > rc.Width()) {
                    lines << cur;
                    cur = word;
                } else {
                    cur = trial;
                }
            }
            lines << cur;
        }
    }
    // DT_SINGLELINE has left exactly one entry in the list, so shortening the first covers the
    // whole text.
    if ((fmt & DT_END_ELLIPSIS) && (fmt & DT_SINGLELINE))
        lines[0] = fm.elidedText(lines[0], Qt::ElideRight, rc.Width());

    int totalH = lineH * int(lines.size());

    // Measuring a line lays it out as drawing it does: a line is measured
    // only where its width is asked for or places it.
    if (fmt & DT_CALCRECT) {
        // When wrapping, the caller's width decided the line breaks and is kept. Otherwise the
        // right edge moves to the widest line. The bottom is set in both cases, and nothing is
        // drawn.
        if (!(fmt & DT_WORDBREAK) || (fmt & DT_SINGLELINE)) {
            int maxW = 0;
            for (const QString& l : lines)
                maxW = std::max(maxW, fm.horizontalAdvance(l));
            lpRect->right = lpRect->left + maxW;
        }
        lpRect->bottom = lpRect->top + totalH;
        return totalH;
    }

    int y = rc.top;
    // Vertical placement applies to a single line only; several lines start at the top. In a
    // rectangle 30 high, a line of 16 is centred 7 below the top.
    if (fmt & DT_SINGLELINE) {
        if (fmt & DT_VCENTER)
            y = rc.top + (rc.Height() - lineH) / 2;
        else if (fmt & DT_BOTTOM)
            y = rc.bottom - lineH;
    }
    QPainter* p = d->P();
    if (!p)
        return totalH;
    // The font, colours and clip set below are for this text only; restore() brings the earlier
    // ones back.
    p->save();
    if (!(fmt & DT_NOCLIP))
        p->setClipRect(vlm::ToQRect(rc), Qt::IntersectClip);
    p->setFont(f);
    for (const QString& l : lines) {
        // Lines are placed one by one, so centred or right-aligned lines of different widths each
        // start at their own x.
        int x = rc.left;
        if (fmt & DT_CENTER)
            x = rc.left + (rc.Width() - fm.horizontalAdvance(l)) / 2;
        else if (fmt & DT_RIGHT)
            x = rc.right - fm.horizontalAdvance(l);
        DrawLine(d, p, f, x, y, l, d->st.bkMode == OPAQUE);
        y += lineH;
    }
    p->restore();
    return totalH;
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

// ---------------------------------------------------------------- blocks of pixels

// The source pixels of a blit as a colour image, with monochrome sources
// (black and white already: ReadySource saw to it) coloured by the
// destination's text (black) and background (white) colours.
static QImage SourcePixels(DCImpl* src, DCImpl* dst, const QRect& srcDev)
{
    QImage* img = src ? src->SurfaceImage() : nullptr;
    if (!img)
        return QImage();
    // Recolouring is needed only when exactly one side is monochrome; between two of the same kind
    // the pixels go over as they are.
    const bool monoToColour =
        src->bitmap && src->bitmap->IsMonochrome() && !(dst->bitmap && dst->bitmap->IsMonochrome());
    const QRgb fg = ToQColor(dst->st.textColor).rgb(), bg = ToQColor(dst->st.bkColor).rgb();
    // A black and white picture in black text on white is its own colouring:
    // the whole picture goes as it stands, shared, not copied.
    constexpr QRgb kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
    if (monoToColour && srcDev == img->rect() && fg == kBlack && bg == kWhite)
        return *img;
    // A copy of its own, so recolouring leaves the source bitmap untouched.
    QImage part = img->copy(srcDev);
    if (monoToColour) {
        for (int y = 0; y < part.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x)
                line[x] = qGray(line[x]) >= 128 ? bg : fg;
        }
    } else if (dst->bitmap && dst->bitmap->IsMonochrome() && !(src->bitmap && src->bitmap->IsMonochrome())) {
        // Colour to monochrome: the source's background colour becomes white.
        QRgb bk = ToQColor(src->st.bkColor).rgb() | 0xFF000000u;
        // Both sides are compared with alpha forced to full, so only the colour decides. A pixel
        // of any other colour than the background turns black.
        for (int y = 0; y < part.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x)
                line[x] = ((line[x] | 0xFF000000u) == bk) ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    return part;
}

// Shrinking in the default stretch modes keeps the dark (BLACKONWHITE) or
// light (WHITEONBLACK) pixels of the rows and columns it drops, as the
// platform does: thin lines of a picture survive a smaller zoom.
static QImage Shrunk(const QImage& part, const QSize& target, int stretch)
{
    // Sizes that do not shrink in either direction, and other stretch modes, return the picture as
    // it is, and the painter scales it while drawing.
    if ((stretch != BLACKONWHITE && stretch != WHITEONBLACK) || target.width() <= 0 || target.height() <= 0 ||
        (target.width() >= part.width() && target.height() >= part.height()))
        return part;
    const int sw = part.width(), sh = part.height(), tw = target.width(), th = target.height();
    QImage src = part.convertToFormat(QImage::Format_ARGB32);
    QImage out(tw, th, QImage::Format_ARGB32);
    const bool dark = stretch == BLACKONWHITE;
    for (int ty = 0; ty < th; ++ty) {
        // Each target row gathers a run of source rows: 10 rows shrunk to 4 give rows 0-1, 2-4,
        // 5-6 and 7-9, so none is skipped. The max keeps at least one row when this direction
        // grows while the other shrinks.
        const int y0 = int(qint64(ty) * sh / th), y1 = std::max(y0 + 1, int(qint64(ty + 1) * sh / th));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(ty));
        for (int tx = 0; tx < tw; ++tx) {
            const int x0 = int(qint64(tx) * sw / tw), x1 = std::max(x0 + 1, int(qint64(tx + 1) * sw / tw));
            // Starts at the opposite extreme, so the first source pixel always replaces it.
            int r = dark ? 255 : 0, g = r, b = r, a = 0;
            for (int yy = y0; yy < y1 && yy < sh; ++yy) {
                const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(yy));
                for (int xx = x0; xx < x1 && xx < sw; ++xx) {
                    const QRgb c = in[xx];
                    // The channels are compared separately: in the dark mode a red and a blue
                    // pixel together give black, as each channel takes its lower value.
                    r = dark ? std::min(r, qRed(c)) : std::max(r, qRed(c));
                    g = dark ? std::min(g, qGreen(c)) : std::max(g, qGreen(c));
                    b = dark ? std::min(b, qBlue(c)) : std::max(b, qBlue(c));
                    a = std::max(a, qAlpha(c));
                }
            }
            line[tx] = qRgba(r, g, b, a);
        }
    }
    return out.convertToFormat(part.format());
}

// The source's part coloured for the target and shrunk to the target's size.
// On a raster target it is made once for each picture, part and size and
// kept, unless the source is being painted on: its pixels then change under
// the same cache key.
static QImage ReadySource(DCImpl* s, DCImpl* d, const QRect& srcDev, const QRect& targetDev, bool raster)
{
    const QImage* img = s->SurfaceImage();
    if (!img)
        return QImage();
    // Comes before the cache key is read: changing the pixels gives the image a new key, and a
    // result kept under the old one would not be found again.
    if (s->bitmap)
        s->bitmap->NormalizeMono();
    // The key has to name whatever can alter the prepared pixels. If SourcePixels or Shrunk comes
    // to depend on something more, it must be added here, or an outdated picture would be reused.
    vlm::BlitSource key;
    key.picture = img->cacheKey();
    key.part = srcDev;
    key.target = targetDev.size();
    key.stretchMode = d->st.stretchMode;
    key.textColour = ToQColor(d->st.textColor).rgb();
    key.backColour = ToQColor(d->st.bkColor).rgb();
    key.sourceBackColour = ToQColor(s->st.bkColor).rgb();
    key.sourceMono = s->bitmap && s->bitmap->IsMonochrome();
    key.targetMono = d->bitmap && d->bitmap->IsMonochrome();
    const bool keep = raster && !s->Active();
    if (keep)
        if (const QImage* kept = vlm::KeptBlit(key))
            return *kept;
    QImage part = SourcePixels(s, d, srcDev);
    if (part.isNull())
        return part;
    part = Shrunk(part, targetDev.size(), d->st.stretchMode);
    return keep ? vlm::KeepBlit(key, part) : part;
}

static bool BlitImpl(CDC* dst, int x, int y, int w, int h, CDC* srcDC, int xs, int ys, int ws, int hs, DWORD rop)
{
    DCImpl* d = dst->Impl();
    if (!d)
        return false;
    QPainter* p = d->P();
    // With nothing to paint on, the blit counts as done; false is for a missing context or missing
    // source pixels.
    if (!p)
        return true;
    QRect target(x, y, w, h);
    target = target.normalized();
    // Operations that need no source are dealt with before the source is looked at, which is why
    // PatBlt can pass a null one.
    if (rop == BLACKNESS || rop == WHITENESS) {
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->fillRect(target, rop == BLACKNESS ? Qt::black : Qt::white);
        return true;
    }
    if (rop == DSTINVERT) {
        if (d->SupportsRasterOps()) {
            p->setCompositionMode(QPainter::RasterOp_NotDestination);
            p->fillRect(target, Qt::white);
            p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        return true;
    }
    if (rop == PATCOPY || rop == PATINVERT) {
        d->UseBrush(p);
        // UseBrush sets the composition mode from the pen mode, so the exclusive-or has to be set
        // after it.
        if (rop == PATINVERT && d->SupportsRasterOps())
            p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p->fillRect(target, p->brush());
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        return true;
    }
    DCImpl* s = srcDC ? srcDC->Impl() : nullptr;
    if (!s)
        return false;
    // Source rectangle in the source's device pixels.
    QTransform st = s->Transform();
    QRect srcDev = st.mapRect(QRect(xs, ys, ws, hs)).normalized();
    // A plain copy between two colour pictures draws straight from the
    // source: no copy of its pixels (the source may be painted on).
    if (rop == SRCCOPY && s != d && s->SurfaceImage() && s->SurfaceImage()->rect().contains(srcDev) &&
        !(s->bitmap && s->bitmap->IsMonochrome()) &&
        !(d->bitmap && d->bitmap->IsMonochrome())) {
        // The source lies wholly inside its picture here, and the two contexts differ, so no image
        // is drawn onto itself. The target is in logical units and the painter does any scaling;
        // the stretch mode plays no part on this path.
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->drawImage(QRectF(target), *s->SurfaceImage(), QRectF(srcDev));
        return true;
    }
    bool raster = d->SupportsRasterOps();
    // Shrinking must aim at real pixels: a target 100 units wide at scale 0.5 is 50 pixels, and
    // the picture is reduced to 50.
    const QRect targetDev = d->Transform().mapRect(target).normalized();
    QImage part = ReadySource(s, d, srcDev, targetDev, raster);
    if (part.isNull())
        return false;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (rop) {
    case SRCCOPY: break;
    case SRCAND:
        if (raster) {
            mode = QPainter::RasterOp_SourceAndDestination;
        } else {
            // No raster operations (PDF, printers): white source pixels leave
            // the page as it is, so the picture acts as a mask.
            part = part.convertToFormat(QImage::Format_ARGB32);
            // Setting a pixel to 0 makes it transparent, so SourceOver leaves what is under it.
            // The other pixels are painted in their own colours.
            for (int yy = 0; yy < part.height(); ++yy) {
                QRgb* line = reinterpret_cast<QRgb*>(part.scanLine(yy));
                for (int xx = 0; xx < part.width(); ++xx)
                    if ((line[xx] & 0xFFFFFFu) == 0xFFFFFFu)
                        line[xx] = 0;
            }
        }
        break;
    // Without raster operations this and the cases below keep SourceOver, which paints the source
    // pixels as they are.
    case SRCPAINT: mode = raster ? QPainter::RasterOp_SourceOrDestination : mode; break;
    case SRCINVERT: mode = raster ? QPainter::RasterOp_SourceXorDestination : mode; break;
    case NOTSRCCOPY: mode = raster ? QPainter::RasterOp_NotSource : mode; break;
    case SRCERASE: mode = raster ? QPainter::RasterOp_SourceAndNotDestination : mode; break;
    case NOTSRCERASE: mode = raster ? QPainter::RasterOp_NotSourceAndNotDestination : mode; break;
    case MERGEPAINT: mode = raster ? QPainter::RasterOp_NotSourceOrDestination : mode; break;
    default: break;
    }
    p->setCompositionMode(mode);
    p->drawImage(target, part);
    // Put back, so drawing that sets no mode of its own is not left with a raster operation.
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // The same width and height serve for both sides, each in its own context's units, so two
    // contexts with different mappings still stretch the picture.
    return BlitImpl(this, x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nWidth, nHeight, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return BlitImpl(this, x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    // There is no source, so an operation that needs one makes BlitImpl return false once a
    // painter exists.
    return BlitImpl(this, x, y, nWidth, nHeight, nullptr, 0, 0, 0, 0, dwRop);
}

/*
 * Implements drawing objects that hold their settings as plain records or Qt values, and turns
 * those records into the fonts and brushes that Qt paints with. The Create functions check their
 * input, store the values and finish with MarkCreated, which makes the object's own address its
 * handle; DeleteObject clears the handle and any Qt data. Bitmaps are held as 32-bit pictures even
 * when monochrome, so colours drawn into them are brought back to black and white by NormalizeMono
 * before the picture is used as a pattern. Stock objects are built once and found by index.
 * MakeQFont and MakeQBrush do the conversion, with CachedQFont keeping recent fonts per thread.
 */
#include "platform/gui/dcimpl.h"
#include "platform/gui/wnd.h"

#include <QFontMetrics>
#include <QRawFont>
#include <QPainterPath>
#include <QPolygon>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

// ---------------------------------------------------------------- objects

BOOL CGdiObject::DeleteObject()
{
    // A null handle means not created or already deleted, so a second delete returns FALSE.
    if (!m_hObject)
        return FALSE;
    // Only the handle is cleared here. The record in m_log keeps its values, but GetLogPen and its
    // siblings test the handle and then report 0.
    m_hObject = nullptr;
    return TRUE;
}

// Copies the stock object's record into this object, which gets a handle of its own, so deleting
// it later leaves the shared stock object as it was.
BOOL CGdiObject::CreateStockObject(int nIndex)
{
    CGdiObject* stock = FromHandle(GetStockObject(nIndex));
    // The kinds must agree before the casts below are valid: a pen asked for WHITE_BRUSH fails
    // here instead of reading a brush as a pen.
    if (!stock || stock->m_kind != m_kind)
        return FALSE;
    switch (m_kind) {
    case Pen: static_cast<CPen*>(this)->m_log = static_cast<CPen*>(stock)->m_log; break;
    // The record alone is enough, because the stock brushes are solid or null and have no pattern
    // picture.
    case Brush: static_cast<CBrush*>(this)->m_log = static_cast<CBrush*>(stock)->m_log; break;
    case Font: static_cast<CFont*>(this)->m_log = static_cast<CFont*>(stock)->m_log; break;
    default: return FALSE;
    }
    MarkCreated();
    return TRUE;
}

BOOL DeleteObject(HGDIOBJ h)
{
    // The handle is the object's address, so it must belong to an object that still exists. The
    // call is virtual, so brushes, bitmaps and regions also let go of their Qt data.
    CGdiObject* o = CGdiObject::FromHandle(h);
    return o ? o->DeleteObject() : FALSE;
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    m_log.lopnStyle = UINT(nPenStyle);
    // The width lives in the x member alone; y is not set here.
    m_log.lopnWidth.x = nWidth;
    m_log.lopnColor = crColor;
    MarkCreated();
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lp)
{
    if (!lp)
        return FALSE;
    m_log = *lp;
    MarkCreated();
    return TRUE;
}

int CPen::GetLogPen(LOGPEN* p) const
{
    if (!m_hObject || !p)
        return 0;
    *p = m_log;
    return sizeof(LOGPEN);
}

CBrush::CBrush() : CGdiObject(Brush) {}
CBrush::CBrush(COLORREF c) : CGdiObject(Brush) { CreateSolidBrush(c); }
CBrush::CBrush(int nIndex, COLORREF c) : CGdiObject(Brush) { CreateHatchBrush(nIndex, c); }
CBrush::CBrush(CBitmap* b) : CGdiObject(Brush) { CreatePatternBrush(b); }
CBrush::~CBrush() = default;

BOOL CBrush::CreateSolidBrush(COLORREF c)
{
    m_log = LOGBRUSH{BS_SOLID, c, 0};
    MarkCreated();
    return TRUE;
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF c)
{
    m_log = LOGBRUSH{BS_HATCHED, c, std::uintptr_t(nIndex)};
    MarkCreated();
    return TRUE;
}

// The brush takes its own copy of the picture, so the bitmap may be drawn on or deleted
// afterwards. QImage shares pixels until one side writes, which keeps the copy cheap.
BOOL CBrush::CreatePatternBrush(CBitmap* b)
{
    if (!b || !b->Image())
        return FALSE;
    // Must come before the copy: colours drawn into a monochrome bitmap would otherwise be carried
    // into the pattern. A colour bitmap passes through unchanged.
    b->NormalizeMono();
    m_log = LOGBRUSH{BS_PATTERN, 0, 0};
    m_pattern = std::make_shared<QImage>(*b->Image());
    MarkCreated();
    return TRUE;
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    return CreateSolidBrush(GetSysColor(nIndex));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb)
        return FALSE;
    m_log = *lb;
    MarkCreated();
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* p) const
{
    if (!m_hObject || !p)
        return 0;
    *p = m_log;
    return sizeof(LOGBRUSH);
}

BOOL CBrush::DeleteObject()
{
    // Releases this brush's share of the picture even if the base call then returns FALSE for a
    // missing handle.
    m_pattern.reset();
    return CGdiObject::DeleteObject();
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf)
        return FALSE;
    m_log = *lf;
    // The caller's name may fill all 32 bytes. Ending it here lets later code read it as a C
    // string.
    m_log.lfFaceName[LF_FACESIZE - 1] = 0;
    MarkCreated();
    return TRUE;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, const char* lpszFacename)
{
    // The record starts zeroed and at most 31 name bytes are copied, so the name is ended even
    // when it is cut short. A null face name leaves it empty, and MapFace then chooses by pitch
    // and family.
    LOGFONT lf;
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    if (lpszFacename)
        std::strncpy(lf.lfFaceName, lpszFacename, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, const char* lpszFaceName, CDC* pDC)
{
    LOGFONT lf;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The height holds tenths of a point only until CreatePointFontIndirect replaces it with
    // pixels.
    lf.lfHeight = nPointSize;
    if (lpszFaceName)
        std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (!lpLogFont)
        return FALSE;
    // Works on a copy so that the caller's record keeps its height in tenths of a point.
    LOGFONT lf = *lpLogFont;
    // An inch has 72 points, hence 720 tenths. At 96 pixels per inch a size of 120 (12 points)
    // gives 96 * 120 / 720 = 16, stored as -16. A size so small that it gives 0 ends up at
    // MakeQFont's default height.
    int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
    // Tenths of a point to pixels of character height (negative: without leading).
    int px = int(long(dpi) * lf.lfHeight / 720);
    lf.lfHeight = -std::abs(px);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* p) const
{
    if (!m_hObject || !p)
        return 0;
    *p = m_log;
    return sizeof(LOGFONT);
}

// ---------------------------------------------------------------- bitmaps

CBitmap::CBitmap() : CGdiObject(Bitmap) {}
// Defined here because the header only forward-declares QImage, and destroying the unique_ptr
// needs the complete type.
CBitmap::~CBitmap() = default;

// The creating functions in this file hand their picture over here. Passing normalized as true
// skips the pixel scan, so the caller must be sure that the picture holds only opaque black and
// white.
void CBitmap::SetImage(const QImage& img, bool mono, bool normalized)
{
    // The pixel loops in this class read scan lines as QRgb values, which needs a 32-bit format.
    m_image = std::make_unique<QImage>(img.convertToFormat(QImage::Format_RGB32));
    m_mono = mono;
    // The old key belongs to the replaced picture and must go before NormalizeMono consults it.
    m_cleanKey = 0;
    if (mono && !normalized)
        NormalizeMono();
    else if (mono)
        MarkClean();
    MarkCreated();
}

// Reads the picture without a null test, so callers must check m_image first, as NormalizeMono
// does.
bool CBitmap::KnownClean() const
{
    return m_cleanKey != 0 && !m_image->paintingActive() && m_image->cacheKey() == m_cleanKey;
}

void CBitmap::MarkClean()
{
    // A painter may still draw into it without moving the key: not known then.
    m_cleanKey = m_image->paintingActive() ? 0 : m_image->cacheKey();
}

// Does nothing for colour bitmaps or before creation. Otherwise it scans for a pixel that is
// neither pure black nor pure white, and rewrites the picture only if it finds one.
void CBitmap::NormalizeMono()
{
    if (!m_mono || !m_image)
        return;
    // Painting selects and blits the same pictures often: one known clean
    // since it was last looked at is not looked at again.
    if (KnownClean())
        return;
    // A picture that is black and white already is left alone, and so stays
    // shared with its copies.
    bool clean = true;
    for (int y = 0; y < m_image->height() && clean; ++y) {
        // constScanLine reads without detaching. scanLine would copy shared pixels and move the
        // cache key even though nothing was changed.
        const QRgb* line = reinterpret_cast<const QRgb*>(m_image->constScanLine(y));
        for (int x = 0, w = m_image->width(); x < w; ++x)
            if (line[x] != 0xFFFFFFFFu && line[x] != 0xFF000000u) {
                // Clearing the flag also ends the outer loop, so the scan stops at the first
                // offending pixel.
                clean = false;
                break;
            }
    }
    if (clean) {
        MarkClean();
        return;
    }
    for (int y = 0; y < m_image->height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(m_image->scanLine(y));
        for (int x = 0; x < m_image->width(); ++x) {
            QRgb p = line[x];
            // Splits at half brightness by qGray's weights: pure red has grey 87 and turns black,
            // while yellow has grey 215 and turns white.
            bool white = qGray(p) >= 128;
            line[x] = white ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    // Has to follow the last write, since each scanLine call above moved the cache key.
    MarkClean();
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    if (nWidth <= 0 || nHeight <= 0 || nPlanes != 1)
        return FALSE;
    QImage img(nWidth, nHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    // Only a bit count of 1 makes a monochrome bitmap. Without lpBits any other count gives a
    // black 32-bit picture; with lpBits only 1 and 32 are accepted.
    bool mono = nBitcount == 1;
    if (lpBits) {
        const BYTE* bits = static_cast<const BYTE*>(lpBits);
        if (mono) {
            // Rows are padded to whole 16-bit words: a width of 20 gives (35 / 16) * 2 = 4 bytes.
            // The leftmost pixel is the top bit, so x = 10 is found in byte 1 under mask 0x20, and
            // a set bit is white.
            int stride = ((nWidth + 15) / 16) * 2;
            for (int y = 0; y < nHeight; ++y)
                for (int x = 0; x < nWidth; ++x)
                    if (bits[y * stride + x / 8] & (0x80 >> (x % 8)))
                        img.setPixel(x, y, 0xFFFFFFFFu);
        } else if (nBitcount == 32) {
            // Source rows follow each other without padding. Widening y first keeps the offset of
            // a large picture from overflowing int.
            for (int y = 0; y < nHeight; ++y)
                std::memcpy(img.scanLine(y), bits + std::size_t(y) * nWidth * 4, std::size_t(nWidth) * 4);
        } else {
            // Leaves before SetImage, so a picture the object already had is kept.
            return FALSE;
        }
    }
    SetImage(img, mono);
    return TRUE;
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bm)
{
    return bm ? CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits) : FALSE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;
    // Colour is the default; only a memory DC whose selected bitmap is monochrome gives a
    // monochrome result.
    bool mono = false;
    if (pDC && pDC->Impl() && pDC->Impl()->kind == vlm::DCImpl::Memory && pDC->Impl()->bitmap)
        mono = pDC->Impl()->bitmap->IsMonochrome();
    QImage img(nWidth, nHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    SetImage(img, mono);
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* p) const
{
    if (!m_image || !p)
        return 0;
    p->bmType = 0;
    p->bmWidth = m_image->width();
    p->bmHeight = m_image->height();
    p->bmPlanes = 1;
    p->bmBitsPixel = m_mono ? 1 : 32;
    // Describes the layout that GetBitmapBits and SetBitmapBits use, not the storage in memory: a
    // row 20 pixels wide counts 4 bytes in monochrome and 80 in colour.
    p->bmWidthBytes = m_mono ? ((m_image->width() + 15) / 16) * 2 : m_image->width() * 4;
    // No pixel pointer is given out; the pixels are fetched with GetBitmapBits.
    p->bmBits = nullptr;
    return sizeof(BITMAP);
}

CSize CBitmap::GetBitmapDimension() const
{
    return m_image ? CSize(m_image->width(), m_image->height()) : CSize();
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, void* lpBits) const
{
    if (!m_image || !lpBits)
        return 0;
    BITMAP bm;
    GetBitmap(&bm);
    DWORD total = DWORD(bm.bmWidthBytes) * bm.bmHeight;
    // Copies no more than the picture holds, and the return value tells the caller how much that
    // was.
    DWORD n = std::min(dwCount, total);
    if (!m_mono && m_image->depth() == 32) {
        // A colour picture's rows are the 32-bit pixels as the picture holds them.
        auto* to = static_cast<BYTE*>(lpBits);
        // The last row may be cut short. For a 10 by 10 picture and a count of 50, the first pass
        // copies 40 bytes and the second copies the 10 that are left.
        for (int y = 0, left = int(n); y < bm.bmHeight && left > 0; ++y) {
            const int row = std::min(left, int(bm.bmWidthBytes));
            std::memcpy(to, m_image->constScanLine(y), std::size_t(row));
            to += row;
            left -= row;
        }
        return n;
    }
    // Starts zeroed because the loop only sets bits, so black pixels and row padding come out as
    // 0.
    std::vector<BYTE> out(total, 0);
    for (int y = 0; y < bm.bmHeight; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(m_image->constScanLine(y));
        for (int x = 0; x < bm.bmWidth; ++x) {
            if (m_mono) {
                // Uses the same threshold as NormalizeMono, so colours not yet normalized read as
                // the bits they would become, without changing the picture in this const method.
                if (qGray(line[x]) >= 128)
                    out[y * bm.bmWidthBytes + x / 8] |= BYTE(0x80 >> (x % 8));
            } else {
                std::memcpy(&out[y * bm.bmWidthBytes + x * 4], &line[x], 4);
            }
        }
    }
    std::memcpy(lpBits, out.data(), n);
    return n;
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    if (!m_image || !lpBits)
        return 0;
    BITMAP bm;
    GetBitmap(&bm);
    DWORD total = DWORD(bm.bmWidthBytes) * bm.bmHeight;
    std::vector<BYTE> in(total, 0);
    DWORD n = std::min(dwCount, total);
    std::memcpy(in.data(), lpBits, n);
    for (int y = 0; y < bm.bmHeight; ++y) {
        // Writing through scanLine moves the cache key, so a monochrome picture no longer counts
        // as known clean and NormalizeMono will scan it again.
        QRgb* line = reinterpret_cast<QRgb*>(m_image->scanLine(y));
        for (int x = 0; x < bm.bmWidth; ++x) {
            if (m_mono) {
                bool on = in[y * bm.bmWidthBytes + x / 8] & (0x80 >> (x % 8));
                line[x] = on ? 0xFFFFFFFFu : 0xFF000000u;
            } else {
                QRgb v;
                std::memcpy(&v, &in[y * bm.bmWidthBytes + x * 4], 4);
                // The caller's top byte is unused, so the pixel is made opaque: 0x00123456 is
                // stored as 0xFF123456.
                line[x] = v | 0xFF000000u;
            }
        }
    }
    return n;
}

BOOL CBitmap::DeleteObject()
{
    m_image.reset();
    return CGdiObject::DeleteObject();
}

// ---------------------------------------------------------------- regions

CRgn::CRgn() : CGdiObject(Kind::Region) {}
CRgn::~CRgn() = default;

void CRgn::SetRegion(const QRegion& r)
{
    m_region = std::make_unique<QRegion>(r);
    MarkCreated();
}

// Gives the result code for the region functions. RGN_ERROR means that there is no region at all,
// which differs from a region that exists but covers nothing.
int CRgn::Complexity() const
{
    if (!m_region)
        return RGN_ERROR;
    // Has to come before the count, because an empty region has no rectangles and would otherwise
    // be reported as complex.
    if (m_region->isEmpty())
        return NULLREGION;
    return m_region->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    CRect r(x1, y1, x2, y2);
    // Allows the corners in any order: (30, 10, 5, 20) becomes (5, 10, 30, 20).
    r.NormalizeRect();
    SetRegion(QRegion(vlm::ToQRect(r)));
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT r)
{
    return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    CRect r(x1, y1, x2, y2);
    r.NormalizeRect();
    SetRegion(QRegion(vlm::ToQRect(r), QRegion::Ellipse));
    return TRUE;
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT r)
{
    return r ? CreateEllipticRgn(r->left, r->top, r->right, r->bottom) : FALSE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* pts, int n, int mode)
{
    if (!pts || n < 2)
        return FALSE;
    QPolygon poly;
    for (int i = 0; i < n; ++i)
        poly << QPoint(pts[i].x, pts[i].y);
    SetRegion(QRegion(poly, mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
    return TRUE;
}

// pts holds the polygons one after another and counts gives their lengths, so pts must have as
// many points as the counts add up to.
BOOL CRgn::CreatePolyPolygonRgn(const POINT* pts, const int* counts, int nCount, int mode)
{
    if (!pts || !counts || nCount <= 0)
        return FALSE;
    QPainterPath path;
    path.setFillRule(mode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // Runs on across the polygons: with counts of 4 and 3, the first takes points 0 to 3 and the
    // second points 4 to 6.
    int k = 0;
    for (int i = 0; i < nCount; ++i) {
        QPolygon poly;
        for (int j = 0; j < counts[i]; ++j, ++k)
            poly << QPoint(pts[k].x, pts[k].y);
        path.addPolygon(QPolygonF(poly));
        path.closeSubpath();
    }
    // Qt joins subpaths whose bounds overlap into one fill polygon, so a square inside another
    // still leaves a hole under the odd-even rule. The separate polygons are then united.
    QRegion r;
    for (const QPolygonF& p : path.toFillPolygons())
        r += QRegion(p.toPolygon(), path.fillRule());
    SetRegion(r);
    return TRUE;
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    QPainterPath path;
    // x3 and y3 are the full width and height of the corner ellipse, while Qt wants radii: an x3
    // of 10 gives a radius of 5.
    path.addRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), x3 / 2.0, y3 / 2.0);
    SetRegion(QRegion(path.toFillPolygon().toPolygon()));
    return TRUE;
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    CreateRectRgn(x1, y1, x2, y2);
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    if (!a || !a->m_region)
        return RGN_ERROR;
    // The result is built in a copy, so this object may itself be a or b, and a failed call leaves
    // it unchanged.
    QRegion r = *a->m_region;
    // RGN_COPY needs only the first region, which is why CopyRgn can pass null for the second.
    if (mode != RGN_COPY) {
        if (!b || !b->m_region)
            return RGN_ERROR;
        switch (mode) {
        case RGN_AND: r &= *b->m_region; break;
        case RGN_OR: r |= *b->m_region; break;
        case RGN_XOR: r ^= *b->m_region; break;
        case RGN_DIFF: r -= *b->m_region; break;
        default: return RGN_ERROR;
        }
    }
    SetRegion(r);
    return Complexity();
}

int CRgn::CopyRgn(const CRgn* src)
{
    return CombineRgn(src, nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* o) const
{
    // Both regions must exist: two objects without a region do not compare as equal.
    return m_region && o && o->m_region && *m_region == *o->m_region;
}

int CRgn::OffsetRgn(int x, int y)
{
    if (!m_region)
        return RGN_ERROR;
    m_region->translate(x, y);
    return Complexity();
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return m_region && m_region->contains(QPoint(x, y));
}

BOOL CRgn::RectInRegion(LPCRECT r) const
{
    if (!m_region || !r)
        return FALSE;
    CRect rc(*r);
    rc.NormalizeRect();
    // Any overlap is enough; the rectangle need not lie wholly inside the region.
    return m_region->intersects(vlm::ToQRect(rc));
}

int CRgn::GetRgnBox(LPRECT r) const
{
    if (!m_region || !r)
        return RGN_ERROR;
    *r = vlm::FromQRect(m_region->boundingRect());
    return Complexity();
}

BOOL CRgn::DeleteObject()
{
    m_region.reset();
    return CGdiObject::DeleteObject();
}

// ---------------------------------------------------------------- stock objects

namespace {

// The array order is what GetStockObject indexes by: brushes 0 to 5, pens from 6 and fonts from
// 10. Reordering the entries would change which object an index returns.
struct StockObjects {
    CBrush brushes[6];
    CPen pens[3];
    CFont fonts[8];
    StockObjects()
    {
        const COLORREF colors[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                                    RGB(0, 0, 0)};
        for (int i = 0; i < 5; ++i)
            brushes[i].CreateSolidBrush(colors[i]);
        // A null brush has no create function of its own, so it is made from a record.
        LOGBRUSH nb{BS_NULL, 0, 0};
        brushes[5].CreateBrushIndirect(&nb);
        pens[0].CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        pens[1].CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        pens[2].CreatePen(PS_NULL, 1, 0);
        // Fonts 10..17: fixed faces for the fixed stock fonts, the desktop face otherwise.
        for (int i = 0; i < 8; ++i) {
            // Index 15 has no named constant but still gets an ordinary font, which keeps the
            // array position equal to the index minus 10.
            int id = 10 + i;
            bool fixed = id == OEM_FIXED_FONT || id == ANSI_FIXED_FONT || id == SYSTEM_FIXED_FONT;
            fonts[i].CreateFont(fixed ? -13 : -12, 0, 0, 0, id == SYSTEM_FONT ? FW_BOLD : FW_NORMAL, 0, 0, 0,
                                DEFAULT_CHARSET, 0, 0, 0, fixed ? (FIXED_PITCH | FF_MODERN) : FF_SWISS,
                                fixed ? "Courier New" : "MS Sans Serif");
        }
    }
};

StockObjects& Stock()
{
    // Built on the first call and kept for the rest of the program. Handles are the addresses of
    // these members, so the object must stay in one place.
    static StockObjects s;
    return s;
}

} // namespace

HGDIOBJ GetStockObject(int i)
{
    StockObjects& s = Stock();
    if (i >= WHITE_BRUSH && i <= NULL_BRUSH)
        return s.brushes[i].GetSafeHandle();
    // The two DC entries lie outside the array ranges and share existing objects: the white brush
    // here and the black pen below. Indices without an entry, such as 9, give null.
    if (i == DC_BRUSH)
        return s.brushes[WHITE_BRUSH].GetSafeHandle();
    if (i >= WHITE_PEN && i <= NULL_PEN)
        return s.pens[i - WHITE_PEN].GetSafeHandle();
    if (i == DC_PEN)
        return s.pens[1].GetSafeHandle();
    if (i >= OEM_FIXED_FONT && i <= DEFAULT_GUI_FONT)
        return s.fonts[i - 10].GetSafeHandle();
    return nullptr;
}

// ---------------------------------------------------------------- conversions

namespace vlm {

// Tries the lower-cased name in the table first, then a leading non-ASCII byte, then pitch and
// family if the name is empty. An unlisted name is passed on in its original spelling.
static QString MapFace(const char* face, BYTE pitchAndFamily)
{
    std::string f = face ? face : "";
    // tolower is undefined for negative values, which a plain char above 0x7F can be, hence the
    // cast.
    for (auto& c : f)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, const char*> faces = {
        {"courier new", "Liberation Mono"}, {"courier", "Liberation Mono"}, {"fixedsys", "Liberation Mono"},
        {"terminal", "Liberation Mono"}, {"lucida console", "Liberation Mono"},
        {"arial", "Liberation Sans"}, {"ms sans serif", "Liberation Sans"}, {"ms shell dlg", "Liberation Sans"},
        {"tahoma", "Liberation Sans"}, {"system", "Liberation Sans"}, {"verdana", "Liberation Sans"},
        {"times new roman", "Liberation Serif"}, {"ms serif", "Liberation Serif"},
    };
    auto it = faces.find(f);
    if (it != faces.end())
        return QString::fromLatin1(it->second);
    if (!f.empty() && static_cast<unsigned char>(f[0]) >= 0x80)
        return QStringLiteral("WenQuanYi Zen Hei"); // a Chinese face name
    if (f.empty()) {
        // The low two bits hold the pitch and the high four the family: 0x31 is both fixed and
        // FF_MODERN. Either one is enough to choose the fixed face.
        if ((pitchAndFamily & 0x3) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
            return QStringLiteral("Liberation Mono");
        if ((pitchAndFamily & 0xF0) == FF_ROMAN)
            return QStringLiteral("Liberation Serif");
        return QStringLiteral("Liberation Sans");
    }
    return ToQString(face);
}

// The cell of the usual faces (the desktop's and their metric twins) is
// about 8/7 of their em size.
constexpr int kUsualEmPerCell = 7;
constexpr int kUsualCellPerEm = 8;

// The largest size from 1 to `height` whose cell (measured by `cell`) fits
// the height, found by walking from `px`; cells grow with the size.
template <typename Cell>
int LargestFittingSize(int px, int height, Cell cell)
{
    // At most one of the two loops moves the size: once this one has stepped down, the next size
    // up is known not to fit. Size 1 is returned even if its cell is too tall.
    while (px > 1 && cell(px) > height)
        --px;
    while (px < height && cell(px + 1) <= height)
        ++px;
    return px;
}

// Height has three cases: negative is the em size in pixels, zero stands for -12, and positive is
// a whole cell that must be searched for. Escapement and orientation are not read here.
QFont MakeQFont(const LOGFONT& lf)
{
    // One family: characters the face lacks (Chinese text in a Latin face)
    // come from the face the font configuration names for them, which it
    // looks up only when such a character is drawn. Naming a fallback face
    // here would have Qt sort every installed face for each new font.
    QFont f(MapFace(lf.lfFaceName, lf.lfPitchAndFamily));
    f.setStyleStrategy(QFont::PreferMatch);
    // The style first: a positive height is fitted with the face as it is
    // drawn, whose engine the fit then leaves loaded for the drawing.
    int weight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    // The weight falls into three steps: 600 and above is bold, 300 and below is light, and the
    // rest, such as 500, is normal. Zero was turned into normal above, so it does not count as
    // light.
    f.setWeight(weight >= FW_SEMIBOLD ? QFont::Bold : weight <= FW_LIGHT ? QFont::Light : QFont::Normal);
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    // setStyleStrategy replaces the earlier value, so PreferMatch is given again.
    if (lf.lfQuality == NONANTIALIASED_QUALITY)
        f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferMatch | QFont::NoAntialias));
    f.setKerning(false);
    int h = lf.lfHeight;
    if (h == 0)
        h = -12;
    if (h < 0) {
        f.setPixelSize(std::max(1, -h));
    } else {
        // A positive height is the whole cell (ascent + descent): the face is
        // drawn at the largest em size, at most the height, whose cell fits.
        // A size measured on the font loads a font engine for it (and asks the
        // font configuration about it), so the walk starts where the usual
        // faces' cells put it and measures other sizes on copies of that
        // engine made at their size. The size found is checked on the font.
        auto cell = [&f](int px) {
            f.setPixelSize(px);
            return QFontMetrics(f).height();
        };
        // Multiplies before dividing to keep precision: a height of 16 starts at 14. A height of 1
        // gives 0, which the clamp raises to 1.
        int px = std::clamp(h * kUsualEmPerCell / kUsualCellPerEm, 1, h);
        f.setPixelSize(px);
        QRawFont sized = QRawFont::fromFont(f);
        if (sized.isValid()) {
            px = LargestFittingSize(px, h, [&sized](int size) {
                sized.setPixelSize(size);
                // Ascent and descent are rounded separately: 12.4 and 3.4 count as 12 + 3 = 15,
                // although their sum would round to 16.
                return qRound(sized.ascent()) + qRound(sized.descent());
            });
            // The font's own metrics have the last word, and can only lower the size found on the
            // raw copy.
            while (px > 1 && cell(px) > h)
                --px;
        } else {
            px = LargestFittingSize(px, h, cell);
        }
        // Measuring through cell changes f, which may be left at a size that was only tried, so
        // the chosen size is set again.
        f.setPixelSize(px);
    }
    if (lf.lfWidth > 0) {
        // A width is the average character width; stretch the face to it.
        QFontMetrics fm(f);
        // Measured after the size is final, since the stretch is a percentage of the natural
        // width: a wanted width of 9 against an average of 6 gives 150. An average of 0 is skipped
        // to avoid dividing by it.
        int avg = fm.averageCharWidth();
        if (avg > 0 && avg != lf.lfWidth)
            f.setStretch(std::clamp(int(std::lround(100.0 * lf.lfWidth / avg)), 1, 4000));
    }
    return f;
}

QFont CachedQFont(const LOGFONT& lf)
{
    // Matching is byte for byte: a face name with stray bytes after its end
    // only misses the cache.
    // Never destroyed: fonts must not outlive the application's font
    // database at program exit.
    thread_local auto* cache = new std::vector<std::pair<LOGFONT, QFont>>;
    // A plain search will do for at most 16 entries, and no lock is needed because each thread has
    // its own list.
    for (const auto& entry : *cache)
        if (std::memcmp(&entry.first, &lf, sizeof lf) == 0)
            return entry.second;
    QFont f = MakeQFont(lf);
    // Drops the entry added longest ago, even if it was used recently, since a hit does not move
    // an entry.
    if (cache->size() >= 16)
        cache->erase(cache->begin());
    cache->emplace_back(lf, f);
    return f;
}

QBrush MakeQBrush(const CBrush& b)
{
    switch (b.m_log.lbStyle) {
    case BS_SOLID: return QBrush(ToQColor(b.m_log.lbColor));
    case BS_HATCHED: {
        static const Qt::BrushStyle hs[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern, Qt::BDiagPattern,
                                            Qt::CrossPattern, Qt::DiagCrossPattern};
        // The table follows the HS_ constants, so HS_CROSS (4) gives the cross pattern. Values
        // outside it fall back to horizontal lines; a negative index was stored as a huge unsigned
        // number and ends up there too.
        std::size_t i = b.m_log.lbHatch < 6 ? b.m_log.lbHatch : 0;
        return QBrush(ToQColor(b.m_log.lbColor), hs[i]);
    }
    case BS_PATTERN:
        if (b.m_pattern)
            return QBrush(*b.m_pattern);
        // A pattern brush without a picture gets Qt's default brush, which fills nothing.
        return QBrush();
    // Covers BS_NULL as well as unknown styles.
    default: return QBrush(Qt::NoBrush);
    }
}

} // namespace vlm

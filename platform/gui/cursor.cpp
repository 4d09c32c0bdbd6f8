/*
 * Turns resource ids into cursor and icon handles and shows them through Qt. Loads from a library
 * go through FromPicture, which decodes a picture once and keeps its handle in g_loaded, while
 * standard shapes are built on demand in g_standard. Nothing here erases from either map, so a
 * handle stays valid after it is returned. g_mutex guards the two maps; g_current and g_showCount
 * are used without it. Bitmaps share DecodePicture but have a cache of their own, looked up by id
 * and checked against the stored bytes.
 */
#include "platform/gui/cursor.h"
#include "platform/gui/dcimpl.h"
#include "platform/core/resourcelib.h"
#include "platform/gui/wndimpl.h"
#include "platform/gui/xpmtext.h"

#include <QBuffer>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

#include <map>
#include <memory>
#include <mutex>
#include <string>

// Cursors and icons share this one type. image is filled for pictures decoded from a library; a
// standard shape leaves it null, and IconOf and DrawIcon then fall back to the cursor's pixmap.
struct HCURSOR__ {
    QCursor cursor;
    QImage image; // icons
    UINT id = 0;
    const char* standard = nullptr;
    std::shared_ptr<const vlm::ResourceLibrary> lib; // keeps the picture's library (and cache key) alive
};

namespace {

std::mutex g_mutex;
std::map<std::pair<const void*, UINT>, std::unique_ptr<HCURSOR__>> g_loaded;
std::map<std::uintptr_t, std::unique_ptr<HCURSOR__>> g_standard;
// Changed by SetCursor and SetDefaultCursor. Null until one of them runs, and again after
// SetCursor(nullptr).
HCURSOR g_current = nullptr;
int g_showCount = 0;

Qt::CursorShape ShapeOf(std::uintptr_t id)
{
    switch (id) {
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32646: return Qt::SizeAllCursor;
    case 32648: return Qt::ForbiddenCursor;
    case 32649: return Qt::PointingHandCursor;
    case 32650: return Qt::BusyCursor;
    case 32651: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

HCURSOR FromPicture(std::shared_ptr<const vlm::ResourceLibrary> lib, const vlm::Picture* pic, UINT id, bool icon)
{
    if (!pic)
        return nullptr;
    // Held across the decoding as well, so two threads asking for the same picture cannot both
    // build a handle for it.
    std::lock_guard<std::mutex> lock(g_mutex);
    // The top bit keeps an icon apart from a cursor of the same picture and id: id 5 gives 5 as a
    // cursor and 0x80000005 as an icon.
    auto key = std::make_pair(static_cast<const void*>(pic), id | (icon ? 0x80000000u : 0u));
    auto it = g_loaded.find(key);
    if (it != g_loaded.end())
        return it->second.get();
    QImage img;
    // A picture that fails to decode is not remembered, so the next load tries it again.
    if (!vlm::DecodePicture(pic->Data(), img))
        return nullptr;
    auto h = std::make_unique<HCURSOR__>();
    h->cursor = QCursor(QPixmap::fromImage(img), pic->hotX, pic->hotY);
    h->image = img;
    h->id = id;
    h->lib = lib;
    HCURSOR r = h.get();
    g_loaded[key] = std::move(h);
    return r;
}

} // namespace

namespace vlm {

// Goes from the most specific decoder to the most general: the XPM text reader, Qt's XPM reader,
// then Qt's own format detection. Callers use out only when this returns true.
bool DecodePicture(const std::string& data, QImage& out)
{
    // The resource libraries' pictures are XPM.
    if (DecodeXpmText(data, out))
        return true;
    QByteArray bytes(data.data(), qsizetype(data.size()));
    {
        // Qt reads XPM itself: told so, it does not first offer the bytes to
        // every picture format plug-in, loading them all.
        QBuffer buffer(&bytes);
        QImageReader xpm(&buffer, "XPM");
        xpm.setAutoDetectImageFormat(false);
        if (xpm.read(&out))
            return true;
    }
    return out.loadFromData(bytes);
}

QIcon IconOf(HICON h)
{
    if (!h)
        return QIcon();
    if (!h->image.isNull())
        return QIcon(QPixmap::fromImage(h->image));
    return QIcon(h->cursor.pixmap());
}

UINT CursorResourceId(HCURSOR h)
{
    return h ? h->id : 0;
}

void SetDefaultCursor(CWnd* wnd)
{
    // A null wnd skips the widget but still makes the arrow the current cursor below.
    if (QWidget* c = wnd ? wnd->GetClientWidget() : nullptr) {
        if (c->cursor().shape() != Qt::ArrowCursor)
            c->setCursor(Qt::ArrowCursor);
    }
    g_current = LoadStandardCursorHandle(IDC_ARROW);
}

} // namespace vlm

// The name is an integer id carried in a pointer and is used only as a number here. An id that
// ShapeOf does not list gets a slot of its own showing the arrow.
HCURSOR LoadStandardCursorHandle(const char* name)
{
    auto id = reinterpret_cast<std::uintptr_t>(name);
    std::lock_guard<std::mutex> lock(g_mutex);
    auto& slot = g_standard[id];
    if (!slot) {
        slot = std::make_unique<HCURSOR__>();
        slot->cursor = QCursor(ShapeOf(id));
        slot->standard = name;
    }
    return slot.get();
}

HCURSOR LoadCursorFromLibrary(UINT nID)
{
    auto lib = vlm::CurrentResourceLibrary();
    return lib ? FromPicture(lib, lib->Cursor(nID), nID, false) : nullptr;
}

// Only integer ids are accepted; a real string gives null. A null instance means the standard
// shapes here, whereas in LoadIcon it means the current library.
HCURSOR LoadCursor(HINSTANCE hInstance, const char* name)
{
    if (!IS_INTRESOURCE(name))
        return nullptr;
    auto id = UINT(reinterpret_cast<std::uintptr_t>(name));
    if (!hInstance)
        return LoadStandardCursorHandle(name);
    auto lib = vlm::LibraryFromHandle(hInstance);
    return lib ? FromPicture(lib, lib->Cursor(id), id, false) : nullptr;
}

HICON LoadIconFromLibrary(UINT nID)
{
    auto lib = vlm::CurrentResourceLibrary();
    return lib ? FromPicture(lib, lib->Icon(nID), nID, true) : nullptr;
}

HICON LoadIcon(HINSTANCE hInstance, const char* name)
{
    if (!IS_INTRESOURCE(name))
        return nullptr;
    auto id = UINT(reinterpret_cast<std::uintptr_t>(name));
    auto lib = hInstance ? vlm::LibraryFromHandle(hInstance) : vlm::CurrentResourceLibrary();
    return lib ? FromPicture(lib, lib->Icon(id), id, true) : nullptr;
}

HCURSOR SetCursor(HCURSOR h)
{
    // The handle is recorded even when no window can show it. The capturing window goes before the
    // one under the pointer, and a null handle hides the pointer with a blank cursor.
    HCURSOR old = g_current;
    g_current = h;
    CWnd* target = CWnd::GetCapture();
    if (!target)
        target = vlm::PointerWindow();
    if (QWidget* c = target ? target->GetClientWidget() : nullptr) {
        if (h)
            c->setCursor(h->cursor);
        else
            c->setCursor(Qt::BlankCursor);
    }
    return old;
}

HCURSOR GetCursor()
{
    return g_current;
}

int ShowCursor(BOOL bShow)
{
    // The new count is returned: from 0, one hide gives -1.
    g_showCount += bShow ? 1 : -1;
    return g_showCount;
}

CWaitCursor::CWaitCursor()
{
    // Qt stacks override cursors, so nested objects each push one and each destructor pops one.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    QPainter* p = Painter();
    if (!p || !hIcon)
        return FALSE;
    // Clears any raster operation left by earlier drawing, so the icon's transparent pixels are
    // blended.
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!hIcon->image.isNull())
        p->drawImage(QPoint(x, y), hIcon->image);
    else
        p->drawPixmap(QPoint(x, y), hIcon->cursor.pixmap());
    return TRUE;
}

// ---------------------------------------------------------------- bitmaps from the library

namespace {
// Pictures decoded once: painting loads the same block pictures on every
// paint. Keyed by the picture's bytes as stored (packed), so another
// library's picture of the same id is decoded afresh. UI thread only, like all
// drawing.
struct DecodedPicture {
    std::string packed;
    QImage image;
    bool mono = false;
};
std::map<UINT, DecodedPicture>& DecodedPictures()
{
    static std::map<UINT, DecodedPicture> cache;
    return cache;
}
} // namespace

static BOOL LoadLibraryBitmap(CBitmap* bmp, UINT id)
{
    auto lib = vlm::CurrentResourceLibrary();
    const vlm::Picture* pic = lib ? lib->Bitmap(id) : nullptr;
    if (!pic)
        return FALSE;
    auto cached = DecodedPictures().find(id);
    if (cached != DecodedPictures().end() && cached->second.packed == pic->packed) {
        bmp->SetImage(cached->second.image, cached->second.mono, true);
        return TRUE;
    }
    QImage img;
    if (!vlm::DecodePicture(pic->Data(), img))
        return FALSE;
    // Bitmaps have no transparency: transparent pixels show white. One pass
    // lays the picture on white and finds whether it is black and white only.
    // The decoders give ARGB32, which is worked on in place, not copied; most
    // pixels are opaque and stay as they are.
    QImage rgb = std::move(img).convertToFormat(QImage::Format_ARGB32);
    bool mono = true;
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(rgb.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb v = line[x];
            // Half-transparent black shows the sum: alpha 128 premultiplies to colour 0, under is
            // 127, and the pixel becomes grey 127. A fully transparent pixel has under 255 and
            // becomes white.
            if (qAlpha(v) != 255) {
                // Premultiplied, the colour over white adds white's share.
                const QRgb c = qPremultiply(v);
                const int under = 255 - qAlpha(c);
                v = qRgb(qRed(c) + under, qGreen(c) + under, qBlue(c) + under);
                line[x] = v;
            }
            const QRgb colour = v & 0xFFFFFFu;
            // A single pixel of another colour makes mono false for the rest of the picture.
            mono &= (colour == 0) | (colour == 0xFFFFFFu);
        }
    }
    // Each alpha is 255 by now, so the pixels already suit RGB32 and only the format label has to
    // change.
    rgb.reinterpretAsFormat(QImage::Format_RGB32);
    // A black and white picture is pure black and white already.
    bmp->SetImage(rgb, mono, true);
    // The image is read back from the bitmap after SetImage, so a later hit starts from what this
    // load ended up with. A different picture under the same id replaces the old entry.
    DecodedPictures()[id] = DecodedPicture{std::string(pic->packed), *bmp->Image(), mono};
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    // The old object goes before the lookup, so a failed load does not leave the previous picture
    // in place.
    DeleteObject();
    return LoadLibraryBitmap(this, nIDResource);
}

BOOL CBitmap::LoadBitmap(const char* name)
{
    if (!IS_INTRESOURCE(name))
        return FALSE;
    return LoadBitmap(UINT(reinterpret_cast<std::uintptr_t>(name)));
}

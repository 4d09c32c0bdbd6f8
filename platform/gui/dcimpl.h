// Internal to the windowing layer: the state behind a CDC handle, and the
// conversions between the system's values and Qt's.
#pragma once
#include "platform/gui/dc.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

class QWidget;

namespace vlm {

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline QString ToQString(const char* gb) { return QString::fromStdString(vlm::GbToUtf8(gb ? gb : "")); }
inline QString ToQString(const CString& s) { return QString::fromStdString(s.ToUtf8()); }
inline QString ToQString(const char* gb, int n)
{
    return QString::fromStdString(vlm::GbToUtf8(std::string_view(gb ? gb : "", gb ? std::size_t(n) : 0)));
}
inline CString FromQString(const QString& s) { return CString::FromUtf8(s.toStdString()); }
inline QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline CRect FromQRect(const QRect& r) { return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }

// The Qt font for a logical font at `dpi` pixels per inch. "Courier New" and
// the other faces of the system's desktop map to their metric twins.
QFont MakeQFont(const LOGFONT& lf);
// MakeQFont through a small per-thread cache of the fonts used last: a DC
// asks for its font at every text it draws.
QFont CachedQFont(const LOGFONT& lf);
// A brush as Qt fills with it (hatches use the DC's background when opaque).
QBrush MakeQBrush(const CBrush& b);

struct DCState {
    LOGPEN pen;
    LOGBRUSH brush;
    std::shared_ptr<QImage> brushPattern;
    LOGFONT font;
    CPen* curPen = nullptr;
    CBrush* curBrush = nullptr;
    CFont* curFont = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFill = ALTERNATE;
    int stretchMode = BLACKONWHITE; // the device default
    UINT textAlign = TA_TOP | TA_LEFT;
    int charExtra = 0;
    int mapMode = MM_TEXT;
    QPoint winOrg, vpOrg;
    QSize winExt{1, 1}, vpExt{1, 1};
    QPoint curPos;
    bool hasClip = false;
    QRegion clip; // device coordinates
};

struct DCImpl {
    enum Kind { Window, Memory, Device, Info } kind = Info;
    CDC* owner = nullptr;
    QWidget* widget = nullptr;          // Window
    QPaintDevice* device = nullptr;     // Device
    CBitmap* bitmap = nullptr;          // Memory: the selected picture
    std::unique_ptr<CBitmap> defaultBitmap;
    QRect paintRect;                    // device rectangle that may be drawn on
    bool printing = false;
    int pageCount = 0;
    DCState st;
    std::vector<DCState> saved;
    std::unique_ptr<QPainter> painter;
    bool beginPending = false;          // Memory: the painter starts at the first drawing

    DCImpl();
    ~DCImpl();
    // (Re)starts the painter on the current surface. A memory DC's painter
    // starts when something first draws on its picture: a picture that is
    // only read (the source of a blit) is then neither locked by a painter
    // nor copied away from the pictures that share its pixels.
    void Begin();
    void End();
    // The painter to draw with, started if it was waiting.
    QPainter* P()
    {
        if (beginPending)
            StartPainter();
        return Active();
    }
    // The painter if it is drawing already; never starts one.
    QPainter* Active() const { return painter && painter->isActive() ? painter.get() : nullptr; }
    QTransform Transform() const;
    void ApplyTransform();
    void ApplyClip();
    // Prepares the painter for an outline (pen) or fill (brush) operation.
    void UsePen(QPainter* p);
    void UseBrush(QPainter* p);
    void UseRop(QPainter* p);
    bool SupportsRasterOps();
    void StartPainter();
    QFont Font() const { return CachedQFont(st.font); }
    QImage* SurfaceImage() const { return kind == Memory && bitmap ? bitmap->Image() : nullptr; }
};

inline DCImpl* Impl(HDC h) { return reinterpret_cast<DCImpl*>(h); }

} // namespace vlm

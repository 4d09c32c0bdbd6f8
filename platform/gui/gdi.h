// Drawing objects: pens, brushes, fonts, bitmaps and regions.
//
// Each object is a plain value holder; a device context (CDC) copies the values
// of the pen, brush and font selected into it and draws into the bitmap
// selected into a memory DC. A handle (HGDIOBJ) is the object's own address
// and is null until the object is created.
#pragma once
#include "platform/gui/wintypes.h"

#include <memory>

class CDC;
class QImage;
class QRegion;

enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
    PS_INSIDEFRAME = 6, PS_STYLE_MASK = 0xF, PS_GEOMETRIC = 0x10000, PS_ENDCAP_FLAT = 0x200 };
enum : UINT { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3 };
enum : int { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
    HS_DIAGCROSS = 5 };
enum : int { WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4, NULL_BRUSH = 5,
    HOLLOW_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8, OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11,
    ANSI_VAR_FONT = 12, SYSTEM_FONT = 13, DEVICE_DEFAULT_FONT = 14, SYSTEM_FIXED_FONT = 16,
    DEFAULT_GUI_FONT = 17, DC_BRUSH = 18, DC_PEN = 19 };
enum : int { FW_DONTCARE = 0, FW_THIN = 100, FW_LIGHT = 300, FW_NORMAL = 400, FW_MEDIUM = 500,
    FW_SEMIBOLD = 600, FW_BOLD = 700, FW_HEAVY = 900 };
enum : BYTE { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136, OEM_CHARSET = 255 };
enum : BYTE { OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0, DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1,
    PROOF_QUALITY = 2, NONANTIALIASED_QUALITY = 3, ANTIALIASED_QUALITY = 4 };
enum : BYTE { DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2, FF_DONTCARE = 0x00, FF_ROMAN = 0x10,
    FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40, FF_DECORATIVE = 0x50 };
enum : int { ALTERNATE = 1, WINDING = 2 };
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
enum : int { RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
constexpr int LF_FACESIZE = 32;

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth;
    COLORREF lopnColor = 0;
};
struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    std::uintptr_t lbHatch = 0;
};
struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};
typedef LOGFONT* LPLOGFONT;
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

class CGdiObject : public CObject {
public:
    enum Kind { None, Pen, Brush, Font, Bitmap, Region };
    ~CGdiObject() override = default;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    static CGdiObject* FromHandle(HGDIOBJ h) { return reinterpret_cast<CGdiObject*>(h); }
    virtual BOOL DeleteObject();
    BOOL CreateStockObject(int nIndex);
    Kind GetKind() const { return m_kind; }
    HGDIOBJ m_hObject = nullptr;

protected:
    explicit CGdiObject(Kind k) : m_kind(k) {}
    void MarkCreated() { m_hObject = reinterpret_cast<HGDIOBJ>(this); }
    Kind m_kind;
};

class CPen : public CGdiObject {
public:
    CPen() : CGdiObject(Pen) {}
    CPen(int nPenStyle, int nWidth, COLORREF crColor) : CGdiObject(Pen) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePenIndirect(const LOGPEN* lpLogPen);
    int GetLogPen(LOGPEN* pLogPen) const;
    operator HPEN() const { return m_hObject; }
    static CPen* FromHandle(HPEN h) { return static_cast<CPen*>(CGdiObject::FromHandle(h)); }
    LOGPEN m_log;
};

class CBrush : public CGdiObject {
public:
    CBrush();
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);
    explicit CBrush(class CBitmap* pBitmap);
    ~CBrush() override;
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreatePatternBrush(class CBitmap* pBitmap);
    BOOL CreateSysColorBrush(int nIndex);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    int GetLogBrush(LOGBRUSH* pLogBrush) const;
    BOOL DeleteObject() override;
    static CBrush* FromHandle(HBRUSH h) { return static_cast<CBrush*>(CGdiObject::FromHandle(h)); }
    LOGBRUSH m_log;
    std::shared_ptr<QImage> m_pattern; // BS_PATTERN
};

class CFont : public CGdiObject {
public:
    CFont() : CGdiObject(Font) {}
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, const char* lpszFacename);
    // Size in tenths of a point, converted with the DC's (or the screen's) pixels per inch.
    BOOL CreatePointFont(int nPointSize, const char* lpszFaceName, CDC* pDC = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLogFont) const;
    static CFont* FromHandle(HFONT h) { return static_cast<CFont*>(CGdiObject::FromHandle(h)); }
    LOGFONT m_log;
};

// A picture: 32-bit colour, or monochrome (black and white only).
class CBitmap : public CGdiObject {
public:
    CBitmap();
    ~CBitmap() override;
    // Loads picture `nIDResource` from the current resource library.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(const char* lpszResourceName);
    // Monochrome when nBitcount is 1; lpBits holds rows padded to 16 bits
    // (monochrome) or 32-bit pixels 0x00RRGGBB (colour); null gives black.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateBitmapIndirect(const BITMAP* lpBitmap);
    // A bitmap of the format of the picture selected in pDC (a memory DC that
    // still holds its default picture gives a monochrome bitmap, as usual).
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const;
    CSize GetBitmapDimension() const;
    DWORD GetBitmapBits(DWORD dwCount, void* lpBits) const;
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits);
    BOOL DeleteObject() override;
    static CBitmap* FromHandle(HBITMAP h) { return static_cast<CBitmap*>(CGdiObject::FromHandle(h)); }
    operator HBITMAP() const { return m_hObject; }

    // Internal: the picture (null before creation) and its kind.
    QImage* Image() const { return m_image.get(); }
    bool IsMonochrome() const { return m_mono; }
    // normalized: a mono picture that is pure black and white already.
    void SetImage(const QImage& img, bool mono, bool normalized = false);
    // Turns colours drawn into a monochrome picture into black or white.
    void NormalizeMono();

private:
    // Whether the mono picture is known to be pure black and white: it was
    // found or made so, or handed over so, and has not changed since (the
    // picture's cache key moves with every write into its pixels, and no
    // painter draws into it).
    bool KnownClean() const;
    void MarkClean();

    std::unique_ptr<QImage> m_image;
    bool m_mono = false;
    long long m_cleanKey = 0; // the picture's cache key when last known clean; 0 none
};

class CRgn : public CGdiObject {
public:
    CRgn();
    ~CRgn() override;
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect);
    // nPolyFillMode: ALTERNATE or WINDING.
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nPolyFillMode);
    BOOL CreatePolyPolygonRgn(const POINT* lpPoints, const int* lpPolyCounts, int nCount, int nPolyFillMode);
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    int CopyRgn(const CRgn* pRgnSrc);
    BOOL EqualRgn(const CRgn* pRgn) const;
    int OffsetRgn(int x, int y);
    int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    BOOL RectInRegion(LPCRECT lpRect) const;
    int GetRgnBox(LPRECT lpRect) const;
    BOOL DeleteObject() override;
    static CRgn* FromHandle(HRGN h) { return static_cast<CRgn*>(CGdiObject::FromHandle(h)); }
    operator HRGN() const { return m_hObject; }

    const QRegion* Region() const { return m_region.get(); }
    void SetRegion(const QRegion& r);

private:
    int Complexity() const;
    std::unique_ptr<QRegion> m_region;
};

// Stock objects shared by every DC.
HGDIOBJ GetStockObject(int nIndex);
BOOL DeleteObject(HGDIOBJ h);

// Device contexts over QPainter: a window being painted (CPaintDC), a window's
// client area outside painting (CClientDC, for measuring and coordinate set-up;
// what is drawn on it is not shown), an off-screen bitmap (a memory DC from
// CreateCompatibleDC with a bitmap selected), and a printer or PDF page.
//
// Coordinates follow the system's drawing rules: a rectangle's right and
// bottom edges are excluded (Rectangle(0, 0, 10, 10) outlines pixels 0..9),
// LineTo does not paint its end point, and in MM_TEXT one logical unit is one
// device pixel with the window and viewport origins shifting the two.
#pragma once
#include "platform/gui/gdi.h"

class CWnd;
class QPaintDevice;
class QPainter;

namespace vlm {
// An HDC is a pointer to this struct under another type. With only the name declared here, users
// of CDC need none of the Qt headers its definition pulls in.
struct DCImpl;
}

enum : int { TRANSPARENT = 1, OPAQUE = 2 };
// Each code minus one is a four-bit truth table, indexed by pen bit times 2 plus destination bit.
// R2_XORPEN is 7, so 6 = 0110: the result is 1 at index 1 and 2, where pen and destination differ.
enum : int { R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5,
    R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11,
    R2_MERGENOTPEN = 12, R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16 };
// Bits 16 to 23 are a truth table indexed by pattern times 4, source times 2 and destination.
// SRCCOPY has 0xCC = 11001100, set at 2, 3, 6 and 7, which is wherever the source bit is 1.
enum : DWORD { SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
    SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6, MERGECOPY = 0x00C000CA,
    MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021, PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049,
    DSTINVERT = 0x00550009, BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062 };
enum : int { MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5, MM_TWIPS = 6,
    MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8 };
// DT_TOP and DT_LEFT are zero, so they cannot be tested with &; they hold when the centre, right
// and bottom bits are absent. The UINT base lets flags joined with | pass as nFormat without a
// cast.
enum : UINT { DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_TABSTOP = 0x80, DT_NOCLIP = 0x100,
    DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_INTERNAL = 0x1000,
    DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000, DT_MODIFYSTRING = 0x10000,
    DT_WORD_ELLIPSIS = 0x40000 };
// These are not all single bits: TA_CENTER (6) contains TA_RIGHT (2), and TA_BASELINE (24)
// contains TA_BOTTOM (8). Mask and compare, as in (align & TA_CENTER) == TA_CENTER, since a plain
// test for TA_RIGHT also accepts centred text.
enum : UINT { TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0,
    TA_BOTTOM = 8, TA_BASELINE = 24 };
enum : int { DRIVERVERSION = 0, TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10,
    BITSPIXEL = 12, PLANES = 14, NUMCOLORS = 24, RASTERCAPS = 38, LOGPIXELSX = 88, LOGPIXELSY = 90,
    PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113 };
// Values that the TECHNOLOGY index reports, not DrawText flags, despite the shared prefix:
// DT_RASDISPLAY and DT_CENTER are both 1.
enum : int { DT_PLOTTER = 0, DT_RASDISPLAY = 1, DT_RASPRINTER = 2 };
enum : int { RC_BITBLT = 1, RC_STRETCHBLT = 0x800 };
enum : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };
enum : int { ERROR = 0 };
// RGB leaves the top byte zero, so no colour built with it can equal this value.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// By the system's definition the height is ascent plus descent, with internal leading inside it
// and external leading outside. Ascent 13, descent 3 and external leading 1 give a height of 16
// and a line step of 17.
struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};
typedef TEXTMETRIC* LPTEXTMETRIC;

// The strings are borrowed pointers, so the caller keeps them alive at least until StartDoc
// returns.
struct DOCINFO {
    int cbSize = sizeof(DOCINFO);
    const char* lpszDocName = nullptr;
    const char* lpszOutput = nullptr;
};

// The attributes, the saved states and the painter live in the DCImpl behind m_hDC, not in this
// object. DCImpl also points back to its owning CDC.
class CDC : public CObject {
public:
    CDC() = default;
    ~CDC() override;
    // A copy would put one handle in two objects, while DCImpl::owner can name only one of them.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Null in a default-constructed DC, so a Create call or Attach has to supply a handle before
    // the DC is used.
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    static CDC* FromHandle(HDC h);
    BOOL Attach(HDC h);
    HDC Detach();
    BOOL DeleteDC();

    // A memory DC; its default picture is a 1x1 monochrome bitmap.
    BOOL CreateCompatibleDC(CDC* pDC);
    // An information context: fonts, text sizes and the mapping as a
    // display's, and no surface; what is drawn on it paints nothing. Only
    // the display is known.
    BOOL CreateIC(const char* lpszDriverName, const char* lpszDeviceName, const char* lpszOutput,
                  const void* lpInitData);
    // A DC over any paint device (printer, PDF writer, image); for printers and
    // PDF, IsPrinting is true and StartPage/EndPage turn the pages.
    BOOL CreateDeviceDC(QPaintDevice* device, BOOL bPrinting);
    // Reads the flag of this object; DCImpl::printing is a separate member, and setting one does
    // not change the other.
    BOOL IsPrinting() const { return m_bPrinting; }
    int StartDoc(const DOCINFO* lpDocInfo);
    int StartDoc(const char* lpszDocName);
    int StartPage();
    int EndPage();
    int EndDoc();
    int AbortDoc();

    // --- objects
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    // A region becomes part of the clip instead of staying selected, so this overload returns a
    // region result and not a previous object to put back.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject);
    CGdiObject* SelectStockObject(int nIndex);
    // The state holds the selected pen, brush and font as bare pointers, so an object must outlive
    // its selection. The usual pattern is to select the previous object back before destroying the
    // new one.
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;
    // A saved level is a DCState: pen, brush, font, colours, mapping, position and clip. The
    // selected bitmap is a field of DCImpl and so is not in that copy. By the system's convention
    // RestoreDC takes the level SaveDC returned, or a negative number counting back from the
    // latest.
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);

    // --- attributes
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    int SetROP2(int nDrawMode);
    int GetROP2() const;
    int SetPolyFillMode(int nPolyFillMode);
    int GetPolyFillMode() const;
    int SetStretchBltMode(int nStretchMode);
    UINT SetTextAlign(UINT nFlags);
    UINT GetTextAlign() const;
    int SetTextCharacterExtra(int nCharExtra);
    int GetTextCharacterExtra() const;

    // --- coordinates
    int SetMapMode(int nMapMode);
    int GetMapMode() const;
    // In MM_TEXT, device = logical - window origin + viewport origin. With window origin x 100 and
    // viewport origin x 10, logical x 120 lands on device x 30.
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    CPoint OffsetWindowOrg(int nWidth, int nHeight);
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    // Only the ratio of viewport to window extent sets the scale: window 1000 and viewport 500 put
    // logical 200 at 100 from the origin. The system heeds extents set here only in MM_ISOTROPIC
    // and MM_ANISOTROPIC.
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    CSize GetWindowExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CSize GetViewportExt() const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;
    void DPtoLP(SIZE* lpSize) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    void LPtoDP(SIZE* lpSize) const;

    // --- clipping
    int GetClipBox(LPRECT lpRect) const;
    // The state keeps hasClip apart from the region, because an empty clip hides everything while
    // no clip hides nothing. The system reads pRgn in device coordinates, whereas
    // IntersectClipRect and ExcludeClipRect take logical ones.
    int SelectClipRgn(CRgn* pRgn);
    int SelectClipRgn(CRgn* pRgn, int nMode);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    // Like the other inline rectangle overloads, this reads through lpRect without a check, so it
    // must not be null.
    int IntersectClipRect(LPCRECT lpRect) { return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect) { return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL PtVisible(int x, int y) const;
    BOOL RectVisible(LPCRECT lpRect) const;

    // --- device
    int GetDeviceCaps(int nIndex) const;

    // --- lines and shapes
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // From (0, 0), LineTo(10, 0) paints x 0 to 9, and the next LineTo paints the corner. Joined
    // lines thus touch each corner once, which matters with R2_XORPEN, where a second touch would
    // undo the first.
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL PolylineTo(const POINT* lpPoints, int nCount);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    // nCount is the number of polygons, not of points. Counts {4, 3} with nCount 2 take seven
    // consecutive points from lpPoints.
    BOOL PolyPolygon(const POINT* lpPoints, const int* lpPolyCounts, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // x3 and y3 are the width and height of the ellipse that rounds the corners, not a third
    // point.
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    BOOL RoundRect(LPCRECT lpRect, POINT point);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // The last two points only give directions from the ellipse's centre, so they need not lie on
    // the curve. The system draws counterclockwise from the first to the second by default.
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd);
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    // Takes a size where Rectangle takes a second corner: (5, 5, 10, 10) covers pixels 5 to 14
    // here, but 5 to 9 there.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void DrawFocusRect(LPCRECT lpRect);
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    BOOL PaintRgn(CRgn* pRgn);
    BOOL InvertRgn(CRgn* pRgn);
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
    BOOL SetPixelV(int x, int y, COLORREF crColor) { SetPixel(x, y, crColor); return TRUE; }
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

    // --- text (CString bytes are GB18030)
    BOOL TextOut(int x, int y, const char* lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const char* lpszString, UINT nCount,
                    const int* lpDxWidths);
    // lpRect is not const because DT_CALCRECT makes the call measure the text and write the size
    // back into it instead of drawing.
    int DrawText(const char* lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    CSize GetTextExtent(const char* lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    CSize GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;
    int GetTextFace(int nCount, char* lpszFacename) const;

    // --- blocks of pixels
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop);
    // With no source bitmap, only codes that ignore the source make sense: PATCOPY, PATINVERT,
    // DSTINVERT, BLACKNESS and WHITENESS.
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    BOOL DrawIcon(int x, int y, HICON hIcon);

    // Internal: the painter of this DC (null for a measuring DC).
    QPainter* Painter() const;
    // An unchecked cast: the handle must be one this layer made, and a null handle gives a null
    // pointer.
    vlm::DCImpl* Impl() const { return reinterpret_cast<vlm::DCImpl*>(m_hDC); }
};

// The DC of a window's paint handler: paints the region that needs repainting.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    struct PAINTSTRUCT {
        HDC hdc = nullptr;
        BOOL fErase = FALSE;
        RECT rcPaint;
    } m_ps;

protected:
    CWnd* m_pWnd;
};

// A window's client-area DC outside painting: measuring and coordinate set-up.
class CClientDC : public CDC {
public:
    // Explicit, so that a CWnd pointer is not silently turned into a temporary DC.
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    CWnd* m_pWnd;
};

// Adds nothing to CClientDC but its constructor, so it covers the client area too, and coordinates
// do not start at the window's frame.
class CWindowDC : public CClientDC {
public:
    explicit CWindowDC(CWnd* pWnd) : CClientDC(pWnd) {}
};

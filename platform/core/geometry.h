// Points, sizes and rectangles in integer device or diagram units.
// A rectangle's right and bottom edges are exclusive, as the system's drawing
// and hit tests expect.
#pragma once
#include "platform/core/vlmtypes.h"
#include <algorithm>

// POINT, SIZE and RECT hold the coordinates; CPoint, CSize and CRect derive from them and add no
// data, so converting in either direction copies the plain struct and loses nothing.
struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int x, int y) { cx = x; cy = y; }
    CSize(SIZE s) : SIZE(s) {}
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
    bool operator!=(const CSize& o) const { return !(*this == o); }
    CSize operator+(CSize o) const { return CSize(cx + o.cx, cy + o.cy); }
    CSize operator-(CSize o) const { return CSize(cx - o.cx, cy - o.cy); }
};

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int px, int py) { x = px; y = py; }
    CPoint(POINT p) : POINT(p) {}
    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(CSize s) { Offset(s.cx, s.cy); }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const CPoint& o) const { return !(*this == o); }
    CPoint operator+(CSize s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(CSize s) const { return CPoint(x - s.cx, y - s.cy); }
    // The distance between two points is a size, while subtracting a size above gives another
    // point: (7, 9) minus (2, 3) is the size (5, 6).
    CSize operator-(CPoint p) const { return CSize(x - p.x, y - p.y); }
    CPoint& operator+=(CSize s) { Offset(s); return *this; }
    CPoint& operator-=(CSize s) { Offset(-s.cx, -s.cy); return *this; }
};

class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(RECT r) : RECT(r) {}
    CRect(CPoint tl, CPoint br) : CRect(tl.x, tl.y, br.x, br.y) {}
    // The far corner lies just outside: (10, 20) with size (30, 40) gives right 40 and bottom 60,
    // so Width() returns 30 again.
    CRect(CPoint tl, CSize s) : CRect(tl.x, tl.y, tl.x + s.cx, tl.y + s.cy) {}

    // Negative while the edges are reversed; NormalizeRect puts them in order.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Reversed edges count as empty too, and an empty rectangle need not be null: (5, 5, 5, 5) is
    // empty, but IsRectNull is false for it.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // With left 0 and right 10, x from 0 to 9 is inside and 10 is not. A rectangle with reversed
    // edges contains no point, so normalize it first.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(CSize s) { OffsetRect(s.cx, s.cy); }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    // Both sides move, so the width changes by twice dx. Deflating a width of 4 by 3 leaves -2, a
    // reversed rectangle that IsRectEmpty reports as empty.
    void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    // The common part of a and b; empty (all zero) and false when they do not meet.
    bool IntersectRect(const RECT& a, const RECT& b)
    {
        // Built in a local, so a or b may be this very rectangle. Rectangles that only touch, one
        // ending at 10 and the other starting there, get left and right both 10 and count as not
        // meeting.
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom));
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        *this = r;
        return true;
    }
    // The smallest rectangle around both. An empty one is ignored, whatever its position, so a
    // union can be gathered starting from an empty rectangle; when both are empty, b's edges are
    // taken as they stand and the result is false.
    bool UnionRect(const RECT& a, const RECT& b)
    {
        CRect ra(a), rb(b);
        if (ra.IsRectEmpty()) { *this = rb; return !rb.IsRectEmpty(); }
        if (rb.IsRectEmpty()) { *this = ra; return true; }
        SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom));
        return true;
    }
    // Compares edges, not areas: two empty rectangles at different places are unequal.
    bool operator==(const CRect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const CRect& o) const { return !(*this == o); }
};

typedef const RECT* LPCRECT;
typedef RECT* LPRECT;
typedef POINT* LPPOINT;

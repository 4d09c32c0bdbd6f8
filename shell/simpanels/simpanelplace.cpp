/*
 * Turns a model code's bits into the set of panels it calls for, and moves open panels so that
 * they hide little of the program. PlaceBesideEditor gathers the visible panels and the rectangles
 * and hands them to PlaceSideBySide, which tries the free strips of the screen first and the
 * corners of the editor after that. Both tries lay the windows out with Fill, and Covered scores
 * the corners.
 */
#include "shell/simpanels/simpanelplace.h"

#include <algorithm>

namespace {

// Model code bits: an AC supply has no analog inputs; the wide housing takes
// extension units (analog A05..A08, temperatures).
constexpr int kCodeAcSupply = 0x08;
constexpr int kCodeWideHousing = 0x10;

// The corner the windows fill an area from.
struct Corner {
    bool right, bottom;
};
constexpr Corner kCorners[] = {{true, true}, {false, true}, {true, false}, {false, false}};

// Where each window goes when the windows fill `area` from a corner, along
// its edge and row after row away from it; false when they do not all fit.
bool Fill(const std::vector<CSize>& sizes, const CRect& area, Corner from, std::vector<CPoint>& at)
{
    at.clear();
    int used = 0, edge = 0, rowHeight = 0; // along the row; rows before this one
    for (const CSize& s : sizes) {
        // In an area 300 wide, two windows of 120 use 240 and a third would reach 360, so it opens
        // a new row. Testing used > 0 keeps a window wider than the area from leaving an empty row
        // before it.
        if (used > 0 && used + s.cx > area.Width()) {
            edge += rowHeight;
            used = 0;
            rowHeight = 0;
        }
        const int x = from.right ? area.right - used - s.cx : area.left + used;
        const int y = from.bottom ? area.bottom - edge - s.cy : area.top + edge;
        at.push_back(CPoint(x, y));
        used += s.cx;
        rowHeight = std::max(rowHeight, int(s.cy));
    }
    return used <= area.Width() && edge + rowHeight <= area.Height();
}

// The area of `avoid` the windows would cover.
long Covered(const std::vector<CSize>& sizes, const std::vector<CPoint>& at, const CRect& avoid)
{
    long area = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        CRect r(at[i].x, at[i].y, at[i].x + sizes[i].cx, at[i].y + sizes[i].cy), both;
        if (both.IntersectRect(r, avoid))
            area += long(both.Width()) * both.Height();
    }
    return area;
}

} // namespace

SimPanelSet SimPanelsOfModel(int modelCode)
{
    SimPanelSet set;
    // The two bits are independent: 0x18 gives no analog inputs but the extension ones, 0 the
    // reverse.
    set.analogInputs = !(modelCode & kCodeAcSupply);
    set.extensionInputs = (modelCode & kCodeWideHousing) != 0;
    return set;
}

void PlaceSideBySide(const std::vector<CWnd*>& windows, const CRect& screen, const CRect& program, const CRect& inside,
                     const CRect& avoid)
{
    std::vector<CWnd*> shown;
    std::vector<CSize> sizes;
    for (CWnd* w : windows)
        if (w && w->GetSafeHwnd()) {
            // Windows without a handle are left out of both lists, so shown, sizes and the places
            // share one index.
            CRect r;
            w->GetWindowRect(&r);
            shown.push_back(w);
            sizes.push_back(r.Size());
        }
    if (shown.empty())
        return;
    const CRect strips[] = {
        CRect(program.right, screen.top, screen.right, screen.bottom),
        CRect(screen.left, program.bottom, screen.right, screen.bottom),
        CRect(screen.left, screen.top, program.left, screen.bottom),
    };
    std::vector<CPoint> at;
    bool placed = false;
    // The order of the strips is the order of preference. A program reaching past a screen edge
    // gives a strip of negative width there, which is passed over.
    for (const CRect& strip : strips)
        if (strip.Width() > 0 && strip.Height() > 0 && Fill(sizes, strip, kCorners[0], at)) {
            placed = true;
            break;
        }
    if (!placed) {
        // -1 means no corner has been tried yet. The strict comparison below keeps the earlier
        // corner on a tie.
        long least = -1;
        std::vector<CPoint> tried;
        for (Corner c : kCorners) {
            // The result is ignored because this is the last resort: the places count even when
            // the windows overrun the area.
            Fill(sizes, inside, c, tried);
            const long covered = Covered(sizes, tried, avoid);
            if (least < 0 || covered < least) {
                least = covered;
                at = tried;
            }
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->SetWindowPos(nullptr, at[i].x, at[i].y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceBesideEditor(const std::vector<CWnd*>& panels, CWnd* editor, const CRect* avoid)
{
    CWnd* main = AfxGetMainWnd();
    if (!main || !editor || !editor->GetSafeHwnd())
        return;
    CRect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)), program, inside;
    main->GetWindowRect(&program);
    editor->GetWindowRect(&inside);
    std::vector<CWnd*> shown;
    for (CWnd* w : panels)
        if (w && w->GetSafeHwnd() && w->IsWindowVisible())
            shown.push_back(w);
    // An editor of 800 by 600 at (100, 50) gives the quarter from (100, 50) to (500, 350).
    const CRect upperLeft(inside.left, inside.top, inside.left + inside.Width() / 2, inside.top + inside.Height() / 2);
    PlaceSideBySide(shown, screen, program, inside, avoid ? *avoid : upperLeft);
}

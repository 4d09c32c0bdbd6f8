// The parameter boxes beside the function-block coils: which rows get a box,
// its frame, bracket symbol and name label, the extension box of the
// two-box elements, the dispatch by element kind, and the one painter that
// draws a box's picture. What each kind shows inside its box is built in
// timerboxes.cpp, clockboxes.cpp and analogboxes.cpp.
#include "ladder/view/rq7ladderview.h"

#include "platform/core/hexdigit.h"

#include <algorithm>

namespace {

constexpr COLORREF kBoxMagenta = RGB(255, 0, 255);

void Frame(ParamBoxPicture& box, BYTE c0, BYTE c1, BYTE c2, BYTE c3)
{
    box.Thin(662, 51, 672, 51);
    box.Thin(672, 20, 672, 82);
    box.Thin(672, 20, 788, 20);
    box.Thin(672, 82, 788, 82);
    box.Thin(788, 20, 788, 82);
    if (c1 == 'G') {
        box.Thick(704, 30, 704, 72);
        box.Thick(703, 30, 708, 30);
        box.Thick(703, 72, 708, 72);
        box.Thick(760, 30, 760, 72);
        box.Thick(754, 30, 760, 30);
        box.Thick(754, 72, 760, 72);
        box.Thick(760, 51, 764, 51);
        box.Text(763, 43, Fmt("%c%c%c", 'G', c2, c3));
        return;
    }
    box.Thick(698, 30, 698, 72);
    box.Thick(698, 30, 703, 30);
    box.Thick(698, 72, 703, 72);
    box.Thick(755, 30, 755, 72);
    box.Thick(749, 30, 755, 30);
    box.Thick(749, 72, 755, 72);
    box.Thick(755, 51, 759, 51);
    const bool twoLetters = (c0 == 'A' && (c1 == 'S' || c1 == 'R')) ||
                            (c0 == 'M' && (c1 == 'D' || c1 == 'X' || c1 == 'U')) || (c0 == 'P' && c1 == 'I') ||
                            (c0 == 'D' && c1 == 'R');
    box.Text(760, 43, twoLetters ? Fmt("%c%c%c%c", c0, c1, c2, c3) : Fmt(" %c%c%c", c1, c2, c3));
}

} // namespace

void ExtensionBox(ParamBoxPicture& box)
{
    box.Thin(787, 20, 897, 20);
    box.Thin(787, 82, 897, 82);
    box.Thin(897, 20, 897, 82);
    box.Thick(812, 30, 812, 72);
    box.Thick(811, 30, 817, 30);
    box.Thick(811, 72, 817, 72);
    box.Thick(863, 30, 863, 72);
    box.Thick(857, 30, 863, 30);
    box.Thick(857, 72, 863, 72);
    box.Thick(863, 51, 867, 51);
}

BOOL CRQ7LADDERView::BuildParamBox(int d, ParamBoxPicture& box) const
{
    box.Clear();
    if (d < 0 || d >= LAD_MAX_DISPLAYED_ROWS || d >= DisplayedRows || RowFlagTable[d] == 1)
        return FALSE;
    const int p = d - CommentRowsAbove(d);
    const int r = CharsPerRow;
    if (p < 0 || (p + 1) * r > LAD_GRID_BYTES)
        return FALSE;
    const BYTE* coil = LadderTextGrid + (p + 1) * r - 4;
    const BYTE c0 = coil[0], c1 = coil[1], c2 = coil[2], c3 = coil[3];
    if (c1 == ' ' || c1 == 'Y' || c1 == 'Q' || c1 == 'M' || c1 == 'N' || c1 == 0)
        return FALSE;
    Frame(box, c0, c1, c2, c3);
    const int n = 16 * HexDigitValue(char(c2)) + HexDigitValue(char(c3));
    switch (CoilKindFromLetters(char(c0), char(c1))) {
    case LK_T: BuildTimerBox(n, box); break;
    case LK_C: BuildCounterBox(n, box); break;
    case LK_R: BuildClockBox(n, box); break;
    case LK_G: BuildComparatorBox(n, box); break;
    case LK_H: BuildTextDisplayBox(n, box); break;
    case LK_P: BuildPwmBox(n, box); break;
    case LK_L: BuildDataLinkBox(n, box); break;
    case LK_SHIFT: if (n == 1) BuildShiftBox(box); break;
    case LK_AS: BuildAddSubBox(LK_AS, n, box); break;
    case LK_MD: BuildAddSubBox(LK_MD, n, box); break;
    case LK_PI: BuildPiBox(n, box); break;
    case LK_MX: BuildMuxBox(n, box); break;
    case LK_AR: BuildArBox(n, box); break;
    case LK_DR: BuildDataRegisterBox(n, box); break;
    case LK_MU: BuildModbusBox(n, box); break;
    default: break;
    }
    return TRUE;
}

void CRQ7LADDERView::DrawParamBoxes4(CDC* pDC)
{
    if (RowLayout != 0) {
        DrawParamBoxes6(pDC);
        return;
    }
    DrawParamBoxes(pDC);
}

void CRQ7LADDERView::DrawParamBoxes6(CDC* pDC)
{
    DrawParamBoxes(pDC);
}

void CRQ7LADDERView::DrawParamBoxes(CDC* dc)
{
    CFont font;
    font.CreateFont(14, 7, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0x21, "Courier New");
    CPen thin(PS_SOLID, 1, RGB(0, 0, 0));
    CPen thick(PS_SOLID, 2, RGB(0, 0, 0));
    CFont* oldFont = dc->SelectObject(&font);
    CPen* oldPen = dc->GetCurrentPen();
    const COLORREF oldColor = dc->SetTextColor(RGB(0, 0, 0));

    // Box x positions are those of the 6-element layout; 4-element rows stand
    // four grid columns further left.
    const int x = LadderOriginX() - (RowLayout ? 0 : 248);
    // A box stands within its row's band: only rows that meet the painted
    // area are built.
    CRect clip;
    dc->GetClipBox(&clip);
    const int first = std::max(0, DisplayedRowAt(clip.top) - 1);
    const int last = std::min(int(LAD_MAX_DISPLAYED_ROWS) - 1, DisplayedRowAt(clip.bottom) + 1);
    ParamBoxPicture box;
    for (int d = first; d <= last; ++d) {
        if (!m_BoxMarks.Hovered(d) && !m_BoxMarks.Pinned(d))
            continue;
        // A comment row may inherit a mark when rows move: it has no box.
        if (!BuildParamBox(d, box))
            continue;
        const int y = 62 * d;
        for (const ParamBoxLine& l : box.Lines) {
            dc->SelectObject(l.Thick ? &thick : &thin);
            dc->MoveTo(x + l.X1, y + l.Y1);
            dc->LineTo(x + l.X2, y + l.Y2);
        }
        for (const ParamBoxText& t : box.Texts) {
            dc->SetTextColor(t.Magenta ? kBoxMagenta : RGB(0, 0, 0));
            dc->TextOut(x + t.X, y + t.Y, t.Text);
        }
        dc->SetTextColor(RGB(0, 0, 0));
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
    dc->SetTextColor(oldColor);
}

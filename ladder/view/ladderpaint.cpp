// The ladder picture outside panel mode: the power rails, the dotted grid,
// the row numbers, the cursor header, the operand state block, the rows
// (elementpainters.cpp), the parameter boxes (paramboxes.cpp) and the header
// band with the free-cell count and the mode word. Both row layouts are one
// procedure with different widths; it draws into an off-screen buffer the
// size of the update region and copies it to the window in one transfer.
#include "ladder/view/rq7ladderview.h"
#include "ladder/panel/ladderpanel.h"

#include "shell/offscreendc.h"
#include "shell/shelldlg.h"

#include <algorithm>

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGreen = RGB(50, 150, 56);
constexpr COLORREF kLightGreen = RGB(80, 150, 56);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// What differs between the two row layouts.
struct LayoutWidths {
    int RightRail;     // x of the right rail, relative to X0
    int DottedColumns; // dotted column lines
    int SeparatorEnd;  // row separators end here
    int BandEnd;       // the header band ends here
};

LayoutWidths WidthsOf(int rowLayout)
{
    return rowLayout ? LayoutWidths{662, 10, 662, 730} : LayoutWidths{414, 6, 412, 630};
}

// One row of the operand state block.
struct StateRow {
    const char* Label;
    int LabelY;
    int Usage; // the usage string shown under it, -1 for none
    UINT Button; // 0 for none
};

const StateRow kStateRows[] = {
    {"I:123456789ABC", 71, US_I, 0},
    {"Z:1234", 105, US_Z, 0},
    {"X:123456789ABC", 139, US_X, 0},
    {"Q:12345678 P:1", 173, US_Q, 0},
    {"Y:123456789ABC", 207, US_Y, 0},
    {"M:123456789ABCDEF", 241, US_M, ID_LAD_STATE_M},
    {"T:123456789ABCDEF", 275, US_T, ID_LAD_STATE_T},
    {"C:123456789ABCDEF", 309, US_C, ID_LAD_STATE_C},
    {"R:123456789ABCDEF", 343, US_R, ID_LAD_STATE_R},
    {"G:123456789ABCDEF", 377, US_G, ID_LAD_STATE_G},
    {"H:123456789ABCDEF", 411, US_H, ID_LAD_STATE_H},
    {"L:12345678", 445, US_L, 0},
    {"D:", 479, -1, 0},
};

// Places a child button and shows it; nothing when it stands there already.
void PlaceButton(CWnd* button, const CRect& where)
{
    if (!button || !button->GetSafeHwnd())
        return;
    CRect now;
    button->GetWindowRect(&now);
    CWnd* parent = button->GetParent();
    if (parent)
        parent->ScreenToClient(&now);
    if (now != where)
        button->MoveWindow(&where, TRUE);
    if (!button->IsWindowVisible())
        button->ShowWindow(SW_SHOW);
}

} // namespace

BOOL CRQ7LADDERView::OnEraseBkgnd(CDC*)
{
    return TRUE; // the renderer fills the whole buffer itself
}

void CRQ7LADDERView::OnDraw(CDC* pDC)
{
    if (m_PanelMode && m_Panel) {
        m_Panel->DrawPanelView(pDC);
    } else if (RowLayout == 1) {
        DrawLadder6(pDC);
    } else {
        DrawLadder4(pDC);
    }
    // The progress window outlives its transfer only until the next paint.
    if (!m_Relay.ProgramReadRunning() && !m_Relay.ProgramWriteRunning())
        HideProgressWindow();
}

void CRQ7LADDERView::DrawLadder4(CDC* pDC)
{
    DrawLadder(pDC);
}

void CRQ7LADDERView::DrawLadder6(CDC* pDC)
{
    DrawLadder(pDC);
}

CString CRQ7LADDERView::CursorOperandText(const LadderCursor& cursor) const
{
    if (cursor.Row < 0 || cursor.Row >= LAD_MAX_DISPLAYED_ROWS || RowFlagTable[cursor.Row] == 1)
        return CString();
    const int p = cursor.Row - CommentRowsAbove(cursor.Row);
    const int r = CharsPerRow;
    if (p < 0 || (p + 1) * r > LAD_GRID_BYTES)
        return CString();
    const BYTE* row = LadderTextGrid + p * r;
    const int coilColumn = GridColumns() - 1;
    if (cursor.Column == coilColumn) {
        const BYTE f = row[r - 4], k = row[r - 3], d1 = row[r - 2], d2 = row[r - 1];
        if (f == 0x07 || f == 0xE2 || f == 0xE3)
            return Fmt("%c%c%c", k, d1, d2);
        if (f == 'P')
            return k == 'I' ? Fmt("PI%c%c", d1, d2) : Fmt("%c%c%c", k, d1, d2);
        return Fmt("%c%c%c%c", f, k, d1, d2);
    }
    if (cursor.Column % 2 == 1)
        return CString(); // a link column
    const BYTE* cell = row + 4 * (cursor.Column / 2);
    if (cell[0] == 'D')
        return CString("D");
    return Fmt("%c%c%c", cell[0], cell[1], cell[2]);
}

void CRQ7LADDERView::DrawCursorHeader(CDC* dc, int left, int top, CFont* large)
{
    // The labels in the small font, the operand and its comment in the large.
    dc->SetTextColor(kGreen);
    dc->TextOut(left + 5, top + 1, LoadText(IDS_LAD_CURSOR_LABEL));
    dc->TextOut(left + 5, top + 18, LoadText(IDS_LAD_COMMENT_LABEL));
    dc->SelectObject(large);
    dc->SetTextColor(kBlack);
    const LadderCursor cursor = FindCursor();
    if (cursor.Row >= LAD_MAX_DISPLAYED_ROWS || RowFlagTable[cursor.Row] == 1)
        return;
    const int p = cursor.Row - CommentRowsAbove(cursor.Row);
    const bool coil = cursor.Column == GridColumns() - 1;
    const int position = coil ? p * CharsPerRow + CharsPerRow - 3 : p * CharsPerRow + 4 * (cursor.Column / 2);
    dc->SetTextColor(kBlue);
    dc->TextOut(left + 120, top + 1, CursorOperandText(cursor));
    if (coil || cursor.Column % 2 == 0)
        dc->TextOut(left + 60, top + 18, GetCellComment(position));
    dc->SetTextColor(kBlack);
}

void CRQ7LADDERView::DrawStateBlock(CDC* dc, int left, int top, int hScroll)
{
    const bool live = OnlineMode() || SimulationRunning();
    const int extra = dc->SetTextCharacterExtra(1); // 8-pixel characters advance 9 pixels
    dc->SetTextColor(kBlack);
    for (const StateRow& row : kStateRows)
        dc->TextOut(left + 5, top + row.LabelY, row.Label);
    dc->SetTextColor(live ? kMagenta : kBlue);
    dc->TextOut(left + 5, top + 53, LoadText(live ? IDS_LAD_STATE_TITLE : IDS_LAD_USAGE_TITLE));
    for (const StateRow& row : kStateRows) {
        if (row.Usage < 0)
            continue;
        const CString& marks = live ? OperandStateStrings[row.Usage] : OperandUsageStrings[row.Usage];
        const int count = int(std::strlen(row.Label));
        dc->TextOut(left + 5, top + row.LabelY + 17, marks.Left(count));
    }
    if (!live)
        dc->TextOut(left + 25, top + 479, Fmt("%2d", EdgeContactCount));
    dc->SetTextCharacterExtra(extra);
    dc->SetTextColor(kBlack);
    PlaceStateButtons(left, hScroll);
}

void CRQ7LADDERView::PlaceStateButtons(int left, int hScroll)
{
    // The buttons stand at client positions beside their rows.
    for (int i = 1; i < 8; ++i) {
        CButton* b = m_StateButtons.Button(i);
        if (!b)
            continue;
        for (const StateRow& row : kStateRows)
            if (row.Button && row.Button == UINT(b->GetDlgCtrlID()))
                PlaceButton(b, CRect(CPoint(left + 165 - hScroll, row.LabelY), CSize(15, 14)));
    }
    if (CButton* first = m_StateButtons.Button(0))
        PlaceButton(first, CRect(CPoint(left + 5 - hScroll, 511), CSize(60, 20)));
}

void CRQ7LADDERView::DrawLadder(CDC* pDC)
{
    COffscreenDC buffer(pDC);
    CDC* dc = &buffer;
    const CRect area = buffer.Area();
    dc->FillSolidRect(&area, RGB(255, 255, 255));
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);

    CFont small, large;
    small.CreateFont(14, 7, 0, 0, 100, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x21, "Courier New");
    large.CreateFont(16, 8, 0, 0, 100, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x20, "Courier New");
    CFont* oldFont = dc->SelectObject(&small);
    CPen whitePen(PS_SOLID, 1, RGB(255, 255, 255));
    CBrush whiteBrush(RGB(255, 255, 255));
    CPen railPen(PS_SOLID, 3, kBlack);
    CPen gridPen(PS_DOT, 1, RGB(200, 200, 200));
    CPen bluePen(PS_SOLID, 1, kBlue);
    CPen* oldPen = dc->GetCurrentPen();
    dc->SetBkMode(TRANSPARENT);

    // The placement follows the widest client area seen so far. It is taken
    // before anything is placed, so the first paint of a window that grew
    // (the program's window is laid out at its full size only after its view
    // was set up) draws at the new origin.
    bool grew = false;
    CRect client;
    GetClientRect(&client);
    if (m_Display.Widen(client))
        grew = true;
    const int x0 = LadderOriginX();
    const int left = m_Display.LayoutRect().left;
    const CPoint scroll = GetScrollPosition();
    const int s = scroll.y, h = scroll.x;
    const LayoutWidths widths = WidthsOf(RowLayout);
    const int rows = std::clamp(DisplayedRows, 0, int(LAD_MAX_DISPLAYED_ROWS));
    const int bottom = kLadTopMargin + kLadCellSize * rows;

    // Rails and the dotted grid.
    dc->SelectObject(&railPen);
    dc->MoveTo(x0 - 20, kLadTopMargin);
    dc->LineTo(x0 - 20, bottom);
    dc->MoveTo(x0 + widths.RightRail, kLadTopMargin);
    dc->LineTo(x0 + widths.RightRail, bottom);
    dc->SelectObject(&gridPen);
    const int top = std::max(kLadTopMargin, int(area.top) - 1);
    const int end = std::min(bottom, int(area.bottom) + 1);
    if (top < end)
        for (int k = 0; k < widths.DottedColumns; ++k) {
            // Dots keep their phase whatever part of the column is painted.
            const int from = top - ((top - kLadTopMargin) & 1);
            dc->MoveTo(x0 + 42 + kLadCellSize * k, from);
            dc->LineTo(x0 + 42 + kLadCellSize * k, end);
        }
    const int firstRow = std::max(0, DisplayedRowAt(area.top) - 1);
    const int lastRow = std::min(rows - 1, DisplayedRowAt(area.bottom) + 1);
    for (int r = firstRow; r <= lastRow && r <= rows - 2; ++r) {
        dc->MoveTo(x0 - 18, 82 + kLadCellSize * r);
        dc->LineTo(x0 + widths.SeparatorEnd, 82 + kLadCellSize * r);
    }

    // The cursor header and the operand state block stay at the top.
    DrawCursorHeader(dc, left, s, &large);
    dc->SelectObject(&large);
    if (m_Display.ShowStateBlock()) {
        DrawStateBlock(dc, left, s, h);
    } else {
        m_StateButtons.HideAll();
    }

    // Row numbers count every displayed row.
    dc->SetTextColor(kBlack);
    for (int r = firstRow; r <= lastRow; ++r)
        dc->TextOut(x0 - 60, 50 + kLadCellSize * r, Fmt("%.3d", r + 1));

    dc->SelectObject(&bluePen);
    if (RowLayout)
        DrawElements6(dc);
    else
        DrawElements4(dc);
    dc->SelectObject(&bluePen);
    dc->SelectObject(&large);
    if (m_Display.ShowBlockDetails()) {
        if (RowLayout)
            DrawParamBoxes6(dc);
        else
            DrawParamBoxes4(dc);
    }

    // The header band covers whatever rows are scrolled under it.
    dc->SelectObject(&whitePen);
    dc->SelectObject(&whiteBrush);
    dc->Rectangle(x0 - 30, s, x0 + widths.BandEnd, s + 20);
    if (m_Display.ShowFreeCount()) {
        dc->SetTextColor(kLightGreen);
        dc->TextOut(x0 + 70, s, LoadText(IDS_LAD_FREE_BEFORE));
        dc->SetTextColor(kBlue);
        dc->TextOut(x0 + 140, s, Fmt("%d", FreeCellCount));
        dc->SetTextColor(kGreen);
        dc->TextOut(x0 + 175, s, LoadText(IDS_LAD_FREE_AFTER));
    }
    dc->SetTextColor(kBlue);
    dc->TextOut(x0 + 450, s, LoadText(IDS_LAD_MODE_LABEL));
    const UINT mode = SimulationRunning() ? IDS_LAD_MODE_SIMULATION : OnlineMode() ? IDS_LAD_MODE_MONITOR : IDS_LAD_MODE_EDIT;
    dc->TextOut(x0 + 545, s, LoadText(mode));
    dc->SetTextColor(kBlack);

    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldBrush);
    // The buffer goes to the window here, at the end of its scope. A paint of
    // part of the window that moved the origin leaves the rest drawn at the
    // old one: the whole window is painted again.
    CRect shown = client;
    shown.OffsetRect(scroll);
    CRect painted;
    painted.IntersectRect(area, shown);
    if (grew && painted != shown)
        Invalidate(TRUE);
}

// The rows of the ladder picture: the highlighted block of rows and the
// cursor cell, operand labels and comments, the text lines of comment rows,
// and every contact, horizontal link, coil and vertical link of the program
// rows, in the pen that shows whether the element conducts while the
// program is monitored or simulated. Both row layouts are one procedure:
// C contact cells and one coil cell, R characters a row.
#include "ladder/view/rq7ladderview.h"

#include <algorithm>

namespace {

constexpr COLORREF kHighlight = RGB(75, 125, 100);
constexpr COLORREF kCommentText = RGB(130, 115, 2);
// An operand comment under its element shows its first 8 characters, under
// a contact and a coil alike; the tool tip shows all of it.
constexpr int kCommentChars = 8;
// A comment starts this far left of its element's cell, which is this wide.
constexpr int kCommentLeft = -15, kElementCellPitch = 124;

bool IsUpper(BYTE ch)
{
    return ch >= 'B' && ch <= 'Z';
}

bool IsLower(BYTE ch)
{
    return ch >= 'b' && ch <= 'z';
}

// The two letters of a two-letter function element in the coil cell.
bool IsFunctionElement(BYTE f, BYTE kl)
{
    return (f == 'A' && kl == 'S') || (f == 'M' && kl == 'D') || (f == 'D' && kl == 'R') || (f == 'A' && kl == 'R') ||
           (f == 'P' && kl == 'I') || (f == 0x07 && kl == 'S') || (f == 'M' && kl == 'U') || (f == 'M' && kl == 'X');
}

bool IsTwoLetterKind(BYTE f, BYTE kl)
{
    return (f == 'A' && (kl == 'S' || kl == 'R')) || (f == 'M' && (kl == 'D' || kl == 'X' || kl == 'U')) ||
           (f == 'P' && kl == 'I') || (f == 'D' && kl == 'R');
}

// Whether program row p of r characters lies inside the grids and the
// per-cell tables (a damaged row count never reads past them).
bool ProgramRowFits(int p, int r)
{
    return p >= 0 && p < LAD_MAX_PROGRAM_ROWS && (p + 1) * r <= LAD_GRID_BYTES;
}

void Line(CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

} // namespace

void CRQ7LADDERView::DrawElements4(CDC* pDC)
{
    if (RowLayout != 0) {
        DrawElements6(pDC);
        return;
    }
    DrawElements(pDC);
}

void CRQ7LADDERView::DrawElements6(CDC* pDC)
{
    DrawElements(pDC);
}

void CRQ7LADDERView::DrawElements(CDC* dc)
{
    const int x0 = LadderOriginX();
    const int c = RowLayout ? 5 : 3; // contact cells
    const int r = CharsPerRow;
    const int shift = RowLayout ? 248 : 0; // coil-cell positions of the 6-element layout
    const int rail = 414 + shift;
    const int rows = std::clamp(DisplayedRows, 0, int(LAD_MAX_DISPLAYED_ROWS));

    // Only the rows that reach the painted area are drawn; a vertical link
    // reaches up across the comment rows above its row.
    CRect clip;
    dc->GetClipBox(&clip);
    const int firstRow = std::max(0, DisplayedRowAt(clip.top) - 1);
    int lastRow = std::min(rows - 1, DisplayedRowAt(clip.bottom) + 1);
    while (lastRow + 1 < rows && RowFlagTable[lastRow] == 1)
        ++lastRow;
    if (lastRow + 1 < rows)
        ++lastRow;
    auto X = [x0](int x) { return x0 + x; };

    // 1. Highlight: the block of rows and the cursor cell.
    CPen highlightPen(PS_SOLID, 1, kHighlight);
    CBrush highlightBrush(kHighlight);
    CPen* oldPen = dc->SelectObject(&highlightPen);
    CBrush* oldBrush = dc->SelectObject(&highlightBrush);
    auto band = [&](int d) {
        if (d >= firstRow && d <= lastRow)
            dc->Rectangle(X(-18), 62 * d + 20, X(rail), 62 * d + 82);
    };
    const CLadderBlockMarks& marks = m_BlockMarks;
    if (marks.StartMarked())
        band(marks.StartRow());
    if (marks.EndMarked())
        band(marks.EndRow());
    if (marks.StartMarked() && marks.EndMarked())
        for (int d = std::min(marks.StartRow(), marks.EndRow()) + 1; d < std::max(marks.StartRow(), marks.EndRow()); ++d)
            band(d);
    for (int col = 0; col < LAD_CURSOR_COLUMNS; ++col)
        for (int d = firstRow; d <= lastRow; ++d)
            if (CursorMatrix[col * LAD_MAX_DISPLAYED_ROWS + d] != 0)
                dc->Rectangle(X(-18 + 62 * col), 62 * d + 20, X(42 + 62 * col), 62 * d + 82);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);

    CPen normalPen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen monitorPen(PS_SOLID, 2, RGB(255, 0, 255));
    CPen simulationPen(PS_SOLID, 2, RGB(0, 255, 0));
    CFont labelFont;
    labelFont.CreateFont(14, 7, 0, 0, 100, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0x21, "Courier New");
    dc->SelectObject(&normalPen);
    CFont* oldFont = dc->SelectObject(&labelFont);
    const int oldBkMode = dc->SetBkMode(TRANSPARENT);
    CPen* energised = OnlineMode() ? &monitorPen : SimulationRunning() ? &simulationPen : &normalPen;
    auto penOf = [&](int state) { return state == 1 ? energised : &normalPen; };

    int p = firstRow - CommentRowsAbove(firstRow);
    const int firstProgramRow = p;

    // 2. and 3. Operand labels above and comments below the elements.
    if (ShowOperandLabels() || ShowOperandComments()) {
        int q = firstProgramRow;
        for (int d = firstRow; d <= lastRow; ++d) {
            if (RowFlagTable[d] == 1)
                continue;
            if (!ProgramRowFits(q, r))
                break;
            const BYTE* row = LadderTextGrid + q * r;
            if (ShowOperandLabels()) {
                for (int k = 0; k < c; ++k) {
                    const BYTE ch = row[4 * k];
                    if (ch > 'A' && ch < '{')
                        dc->TextOut(X(6 + 124 * k), 62 * d + 25,
                                    (ch == 'D' || ch == 'd') ? Fmt("%c", ch) : Fmt("%c%c%c", ch, row[4 * k + 1], row[4 * k + 2]));
                }
                const BYTE f = row[r - 4], kl = row[r - 3];
                if (kl > 'A' && kl < '{')
                    dc->TextOut(X(6 + 124 * c), 62 * d + 25,
                                IsTwoLetterKind(f, kl) ? Fmt("%c%c%c%c", f, kl, row[r - 2], row[r - 1])
                                                       : Fmt("%c%c%c", kl, row[r - 2], row[r - 1]));
            }
            if (ShowOperandComments()) {
                for (int k = 0; k <= c; ++k) {
                    const int position = k < c ? q * r + 4 * k : q * r + 4 * c + 1;
                    const CString comment = GetCellComment(position);
                    if (!comment.IsEmpty())
                        dc->TextOut(X(kCommentLeft + kElementCellPitch * k), 62 * d + 65, comment.Left(kCommentChars));
                }
            }
            ++q;
        }
    }

    // 4. The rows.
    for (int d = firstRow; d <= lastRow; ++d) {
        if (RowFlagTable[d] == 1) {
            const int spacing = dc->SetTextCharacterExtra(1);
            dc->SetTextColor(kCommentText);
            for (int line = 0; line < LAD_COMMENT_LINES; ++line) {
                char text[LAD_COMMENT_LINE_BYTES];
                std::memcpy(text, RowCommentTable[d][line], sizeof text);
                text[LAD_COMMENT_LINE_BYTES - 1] = 0;
                dc->TextOut(X(-18), 62 * d + 21 + 15 * line, CString(text));
            }
            dc->SetTextColor(RGB(0, 0, 0));
            dc->SetTextCharacterExtra(spacing);
            continue;
        }
        if (!ProgramRowFits(p, r))
            break;
        const BYTE* row = LadderTextGrid + p * r;
        const int* states = CellDisplayStates + p * LAD_CELLS_PER_ROW_MAX;
        const int m = 62 * d + 51;
        const int y = 62 * d;
        // Contacts.
        for (int k = 0; k < c; ++k) {
            const BYTE ch = row[4 * k];
            const int xa = 7 + 124 * k, xb = 17 + 124 * k, junction = 75 + 124 * k;
            const int leftEnd = k == 0 ? -18 : 124 * k - 49;
            dc->SelectObject(penOf(states[k]));
            if (IsUpper(ch) || IsLower(ch)) {
                Line(dc, X(leftEnd), m, X(xa), m);
                Line(dc, X(xb), m, X(junction), m);
                Line(dc, X(xa), y + 38, X(xa), y + 64);
                Line(dc, X(xb), y + 38, X(xb), y + 64);
                if (IsLower(ch))
                    Line(dc, X(xa), y + 64, X(xb), y + 38);
            } else if (ch == '-') {
                Line(dc, X(leftEnd), m, X(junction), m);
            }
        }
        // The coil cell.
        const BYTE f = row[r - 4], kl = row[r - 3];
        const int junction = 323 + shift;
        if (IsUpper(kl)) {
            const bool function = IsFunctionElement(f, kl);
            dc->SelectObject(function ? penOf(CellPowerPairs[p * LAD_CELLS_PER_ROW_MAX + c][0]) : penOf(states[c]));
            const int cx = 390 + shift;
            dc->Arc(X(376 + shift), y + 40, X(403 + shift), y + 67, X(cx), y + 40, X(cx), y + 40);
            Line(dc, X(junction), m, X(376 + shift), m);
            Line(dc, X(402 + shift), m, X(416 + shift), m);
            const int shaft = 389 + shift;
            if (f == 'P' && kl != 'I') {
                dc->TextOut(X(387 + shift), y + 47, "P");
            } else if (f == 0xE2) {
                Line(dc, X(shaft), y + 50, X(shaft), y + 60);
                Line(dc, X(shaft), y + 50, X(shaft - 3), y + 53);
                Line(dc, X(shaft), y + 50, X(shaft + 3), y + 53);
            } else if (f == 0xE3) {
                Line(dc, X(shaft), y + 50, X(shaft), y + 60);
                Line(dc, X(shaft), y + 60, X(shaft - 3), y + 57);
                Line(dc, X(shaft), y + 60, X(shaft + 3), y + 57);
            }
        } else if (IsLower(kl)) {
            dc->SelectObject(penOf(states[c]));
            const int bar1 = 379 + shift, bar2 = 389 + shift;
            Line(dc, X(junction), m, X(bar1), m);
            Line(dc, X(bar2), m, X(416 + shift), m);
            Line(dc, X(bar1), y + 38, X(bar1), y + 64);
            Line(dc, X(bar2), y + 38, X(bar2), y + 64);
            Line(dc, X(bar1), y + 64, X(bar2), y + 38);
        } else if (kl == '-') {
            dc->SelectObject(penOf(states[c]));
            Line(dc, X(junction), m, X(447 + shift), m);
        }
        // Vertical links come down from the program row above, across any
        // comment rows in between.
        dc->SelectObject(energised);
        int t = d;
        while (t > 0 && RowFlagTable[t - 1] == 1)
            --t;
        const BYTE* links = LadderLinkGrid + p * r;
        for (int j = 0; j < c; ++j)
            if (links[4 * j + 2] == 3)
                Line(dc, X(75 + 124 * j), 62 * t - 10, X(75 + 124 * j), 62 * d + 52);
        ++p;
    }

    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldBkMode);
}

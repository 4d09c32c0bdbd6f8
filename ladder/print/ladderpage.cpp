// The printed ladder pages: headings, the ruled frame with both rails, the
// row numbers, the program rows (contacts, coils, mode marks, operand labels
// and comments), the comment rows and the vertical links, drawn as lines,
// one arc and text in fixed millimetre geometry.
#include "ladder/print/ladderprint.h"
#include "shell/printtools.h"

#include <algorithm>
#include <cstring>

namespace {

// The element columns of a row layout, in millimetres from the page origin.
struct RowGeometry {
    // Contacts per row; only that many entries of the arrays of five are used, and the rest stay
    // zero.
    int contacts;
    // A contact is a wire from start to bar1, two upright bars, and a wire from bar2 to end. Each
    // end equals the next start, so neighbouring elements join without a gap.
    double start[5], bar1[5], bar2[5], end[5];
    double diagonalTop, diagonalBottom; // millimetres below r of the negation stroke's ends
    // Where the last contact's wire ends, and so where the coil's wire must begin.
    double coilLeadIn;
    double contactLabel[5];
    // Label positions for a coil named with three characters and with four.
    double coilLabel3, coilLabel4;
    double contactComment[5];
    double coilComment;
    // The columns that can carry a vertical link, in the order of the second index of
    // LinkPrintTable.
    int boundaries;
    double boundary[5];
};
// The second entry serves RowLayout 1, the first any other layout.
const RowGeometry kRowGeometry[2] = {
    // 4-element rows: three contacts and the coil.
    {3, {25, 60, 92}, {38, 73, 103}, {42, 77, 107}, {60, 92, 124}, 1, 5, 124, {43.5, 77.5, 108.5}, 138.5, 139,
     {35, 69, 100}, 130, 3, {60, 92, 124}},
    // 6-element rows: five contacts and the coil.
    {5, {25, 45, 65, 85, 105}, {33, 53, 73, 93, 113}, {37, 57, 77, 97, 117}, {45, 65, 85, 105, 125}, 0, 6, 125,
     {38, 58, 78, 98, 118}, 138, 144, {28, 48, 68, 88, 108}, 128, 5, {45, 65, 85, 105, 125}},
};

bool IsLetter(BYTE c)
{
    // A plain wire's '-' and blanks fall below this range, so they get no label.
    return c >= 0x41 && c <= 0x7A;
}

} // namespace

// Draws the given number of rows from firstPrintedRow, which counts from 1. The page's tools must
// exist and the link table must be built beforehand; without tools, a program or rows nothing is
// drawn.
void CLadderPrintJob::PrintLadderPage(CDC* pDC, const LadderPrintMetrics& m, int page, int firstPrintedRow, int rows)
{
    (void)page;
    if (!m_tools || !Program || rows <= 0)
        return;
    const CLadderProgram& pr = *Program;
    const RowGeometry& g = kRowGeometry[pr.RowLayout == 1 ? 1 : 0];
    // Rows on a full page, needed below to tell whether a link runs on to the next page.
    const int R = RowsPerPage > 0 ? RowsPerPage : 12;
    const bool commentRows = Options.CommentRows != 0;
    CPen* oldPen = pDC->SelectObject(&m_tools->thin);
    CFont* oldFont = pDC->SelectObject(&m_tools->bold);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    auto X = [&](double x) { return m.X(m.x0, x); };
    // The x values are millimetres, but the y values are already device units, as Y returns them.
    auto line = [&](double x1, int y1, double x2, int y2) {
        pDC->MoveTo(X(x1), y1);
        pDC->LineTo(X(x2), y2);
    };

    // Headings and frame.
    pDC->TextOut(X(15), m.Y(m.T, 13), PrintText(IDS_LADPRINT_LADDER_HEAD1));
    pDC->TextOut(X(35), m.Y(m.T, 13), PrintText(IDS_LADPRINT_LADDER_HEAD2));
    // Each row is 16 mm high, so twelve rows put the bottom 212 mm below the content top.
    const int top = m.Y(m.T, 20), bottom = m.Y(m.T, 20 + 16 * rows);
    line(15, top, 195, top);
    for (double x : {15.0, 25.0, 157.0, 195.0})
        line(x, top, x, bottom);
    // The 6 here is in device units, not millimetres, so this second rule lies close under the
    // frame.
    line(15, bottom + 6, 195, bottom + 6);
    pDC->SelectObject(&m_tools->small);
    for (int i = 0; i < rows; ++i) {
        CString number;
        number.Format("%.3d", firstPrintedRow + i);
        pDC->TextOut(X(18), m.Y(m.T, 25 + 16 * i), number);
    }

    // The program row the page starts with.
    const int d0 = firstPrintedRow - 1;
    // With comment rows printed, the printed rows are display rows, and the program row is found
    // by counting the others before it: starting at printed row 13 with two comment rows above
    // gives p = 10. Without them the two numberings agree.
    int p = 0;
    if (commentRows) {
        for (int d = 0; d < d0 && d < LAD_MAX_DISPLAYED_ROWS; ++d)
            if (pr.RowFlagTable[d] != 1)
                ++p;
    } else {
        p = d0;
    }
    const int r4 = pr.CharsPerRow;
    for (int i = 0; i < rows; ++i) {
        const int printed = d0 + i; // 0-based printed row: a display row or a program row
        // The flag, comment and link tables are all indexed by the printed row, so the page stops
        // at their end.
        if (printed < 0 || printed >= LAD_MAX_DISPLAYED_ROWS)
            break;
        // The row's reference height, 4 mm below its upper edge; the wires run 3 mm below this.
        const int r = m.Y(m.T, 24 + 16 * i);
        auto Y = [&](double b) { return m.Y(r, b); };
        if (commentRows && pr.RowFlagTable[printed] == 1) {
            // A comment row: its four lines in brown.
            const int extra = pDC->SetTextCharacterExtra(1);
            pDC->SetTextColor(RGB(130, 115, 2));
            pDC->SelectObject(&m_tools->bold);
            const double lineY[4] = {-3, 1, 5, 9};
            for (int k = 0; k < LAD_COMMENT_LINES; ++k) {
                const char* text = pr.RowCommentTable[printed][k];
                // The length is bounded, so a line that fills its field without a terminator is
                // not read beyond it.
                pDC->TextOut(X(27), Y(lineY[k]),
                             CString(text, int(strnlen(text, std::size_t(LAD_COMMENT_LINE_BYTES - 1)))));
            }
            pDC->SetTextColor(RGB(0, 0, 0));
            // The wider spacing applies to the whole device context and would otherwise spread the
            // labels of the rows that follow.
            pDC->SetTextCharacterExtra(extra);
        } else if (p >= 0 && (p + 1) * r4 <= LAD_GRID_BYTES) {
            const BYTE* text = pr.LadderTextGrid + p * r4;
            for (int k = 0; k < g.contacts; ++k) {
                const BYTE ch = text[4 * k];
                // Each contact has four bytes, beginning with its letter. Lower case means negated
                // and adds the stroke between the bars; 'A' and 'a' draw no contact.
                if ((ch >= 'B' && ch <= 'Z') || (ch >= 'b' && ch <= 'z')) {
                    pDC->SelectObject(&m_tools->thin);
                    line(g.start[k], Y(3), g.bar1[k], Y(3));
                    line(g.bar2[k], Y(3), g.end[k], Y(3));
                    pDC->SelectObject(&m_tools->thick);
                    line(g.bar1[k], Y(0), g.bar1[k], Y(6));
                    line(g.bar2[k], Y(0), g.bar2[k], Y(6));
                    if (ch >= 'b')
                        line(g.bar2[k], Y(g.diagonalTop), g.bar1[k], Y(g.diagonalBottom));
                } else if (ch == '-') {
                    pDC->SelectObject(&m_tools->thin);
                    line(g.start[k], Y(3), g.end[k], Y(3));
                }
            }
            // The coil is the last four bytes of the row: a code, the kind letter and two
            // characters of its number.
            const BYTE* coil = text + r4 - 4;
            const BYTE code = coil[0], kind = coil[1];
            if (kind >= 'B' && kind <= 'Z') {
                pDC->SelectObject(&m_tools->thick);
                // Equal start and end points make Arc draw the complete ellipse, here 7 mm across.
                pDC->Arc(X(132), Y(0), X(139), Y(7), X(132), Y(3), X(132), Y(3));
                pDC->SelectObject(&m_tools->thin);
                line(g.coilLeadIn, Y(3), 132, Y(3));
                line(139, Y(3), 157, Y(3));
                // P is a mark inside the circle unless the kind is I; then both letters belong to
                // the label, which is written with four characters below.
                if (code == 'P' && kind != 'I') {
                    pDC->SelectObject(&m_tools->bold);
                    pDC->TextOut(X(135), Y(1), CString("P"));
                } else if (code == 0xE2) {
                    // An upright stroke with its head at the top, since y grows downward; the next
                    // case puts the head at the bottom.
                    line(135.6, Y(1), 135.6, Y(5));
                    line(135.5, Y(1), 133.5, Y(3));
                    line(135.5, Y(1), 137.5, Y(3));
                } else if (code == 0xE3) {
                    line(135.6, Y(1), 135.6, Y(5));
                    line(135.6, Y(5), 133.6, Y(3));
                    line(135.6, Y(5), 137.6, Y(3));
                }
            }
            // Operand labels.
            pDC->SelectObject(&m_tools->bold);
            pDC->SetTextColor(RGB(0, 0, 0));
            for (int k = 0; k < g.contacts; ++k) {
                const BYTE ch = text[4 * k];
                if (!IsLetter(ch))
                    continue;
                CString label;
                if (ch == 'D' || ch == 'd')
                    label.Format("%c", ch);
                else
                    label.Format("%c%c%c", ch, text[4 * k + 1], text[4 * k + 2]);
                pDC->TextOut(X(g.contactLabel[k]), Y(-3), label);
            }
            // The arrow codes E2 and E3 lie outside IsLetter's range and a P mark is excluded
            // here, so those coils get the three-character label without the code.
            if (IsLetter(code) && IsLetter(kind) && !(code == 'P' && kind != 'I')) {
                CString label;
                label.Format("%c%c%c%c", code, kind, coil[2], coil[3]);
                pDC->TextOut(X(g.coilLabel4), Y(-3), label);
            } else if (IsLetter(kind)) {
                CString label;
                label.Format("%c%c%c", kind, coil[2], coil[3]);
                pDC->TextOut(X(g.coilLabel3), Y(-3), label);
            }
            // Operand comments in blue under the elements.
            if (Options.ElementComments) {
                pDC->SetTextColor(RGB(0, 0, 255));
                for (int k = 0; k <= g.contacts; ++k) {
                    const bool isCoil = k == g.contacts;
                    // Comments are looked up by the position of the operand's letter in the grid.
                    // For the coil that is its second byte, hence r4 - 3, not the code before it.
                    const int letterIndex = p * r4 + (isCoil ? r4 - 3 : 4 * k);
                    const CString comment = pr.GetCellComment(letterIndex);
                    if (!comment.IsEmpty())
                        pDC->TextOut(X(isCoil ? g.coilComment : g.contactComment[k]), Y(7), comment);
                }
                pDC->SetTextColor(RGB(0, 0, 0));
            }
            // Only a program row moves on in the grid; a comment row leaves p for the row after
            // it.
            ++p;
        }
        // Vertical links into this row, comment rows included.
        pDC->SelectObject(&m_tools->thin);
        for (int j = 0; j < g.boundaries; ++j) {
            if (!LinkPrintTable[printed][j])
                continue;
            // The row above has its wire 16 mm higher, at 3 - 16 = -13. The page's first row has
            // none above it, so its link starts 2 mm under the frame's top.
            line(g.boundary[j], i == 0 ? Y(-2) : Y(-13), g.boundary[j], Y(3));
            // On the last row of a full page a link that continues overleaf is drawn on to 11, 1
            // mm short of the frame's bottom at 12.
            if (i == R - 1 && printed + 1 < LAD_MAX_DISPLAYED_ROWS && LinkPrintTable[printed + 1][j])
                line(g.boundary[j], Y(3), g.boundary[j], Y(11));
        }
    }
    // The page's own font and pen must not be left selected in the device context when they are
    // deleted.
    pDC->SelectObject(oldFont);
    pDC->SelectObject(oldPen);
}

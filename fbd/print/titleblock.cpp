// The page frame and the title block of every printed page. The margins are
// blanked first, so diagram content drawn past the drawing area does not show.
#include "fbd/print/diagramprint.h"

namespace {
// Per paper: title-block columns 2, 3 and 4 in xu from the frame's left
// edge, and the font in tenths of a point (times the scale).
struct TitleColumns {
    int col2, col3, col4, fontTenths;
};
constexpr TitleColumns kTitleColumns[3] = {
    {35, 200, 225, 80},  // A4
    {67, 300, 340, 100}, // A3
    {16, 100, 115, 60},  // A5
};
// Label strings of the title block: Title, Company Name, Programmer, Remark,
// Version, Date, Page.
constexpr UINT IDS_TITLE_TITLE = 62198;
constexpr UINT IDS_TITLE_COMPANY = 62199;
constexpr UINT IDS_TITLE_PROGRAMMER = 62200;
constexpr UINT IDS_TITLE_REMARK = 62201;
constexpr UINT IDS_TITLE_VERSION = 62202;
constexpr UINT IDS_TITLE_DATE = 62203;
constexpr UINT IDS_TITLE_PAGE = 62204;

} // namespace

void CDiagramPrintJob::DrawTitleBlock(CDC* pDC, int page, const CPrintPageMetrics& m)
{
    const TitleColumns& tc = kTitleColumns[m.paper];
    const float s = m.s, xu = m.xu, yu = m.yu;
    const int mx = int(m.mx), my = int(m.my);
    const CRect& r = m.rect;
    const int X0 = mx, X1 = r.right - mx;
    const int Yb = r.bottom - my;
    const int Yt = m.titleTop;

    CFont font;
    CreatePrintPointFont(font, int(float(tc.fontTenths) * s));
    CFont* oldFont = pDC->SelectObject(&font);
    CGdiObject* oldBrush = pDC->SelectStockObject(WHITE_BRUSH);
    CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);

    // Blank margins: left, top, right, and the bottom with the title block's area.
    pDC->Rectangle(int(-3.3333f * s), 0, X0, r.bottom);
    pDC->Rectangle(0, int(-1.6667f * s), r.right, r.top + my);
    pDC->Rectangle(X1, r.top - my, r.right + 100, r.bottom);
    pDC->Rectangle(0, Yt, int(float(mx) * s) + r.right, r.bottom + my);

    CPen pen(PS_SOLID, PrintLineWidth(pDC, 1), RGB(0, 0, 0));
    pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    if (!Settings || !Settings->TitleBlock) {
        pDC->Rectangle(X0, my, X1, Yt);
    } else {
        pDC->Rectangle(X0, my, X1, Yb);
        auto rowLine = [&](int rowsUp) { return int(float(Yb) - float(rowsUp * kTitleRowUnits) * yu); };
        const int row2 = rowLine(3), row3 = rowLine(2), row4 = rowLine(1);
        auto colX = [&](int col) { return int(float(X0) + float(col) * xu); };
        pDC->MoveTo(colX(tc.col2), Yt);
        pDC->LineTo(colX(tc.col2), Yb);
        for (int col : {tc.col3, tc.col4}) {
            pDC->MoveTo(colX(col), Yt);
            pDC->LineTo(colX(col), row4);
        }
        for (int y : {row4, row3, row2, Yt}) {
            pDC->MoveTo(X0, y);
            pDC->LineTo(X1, y);
        }
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(0, 0, 0));
        const int dy = int(3.3333f * s);
        auto textX = [&](int col) { return int(float(X0) + float(col + 1) * xu); };
        const int rows[4] = {Yt, row2, row3, row4};
        static const CString kEmpty;
        auto title = [&](int i) -> const CString& { return Titles ? Titles[i] : kEmpty; };
        // Row 1: title and version; row 2: company and date; row 3:
        // programmer and page; row 4: the remark, which runs to the right edge.
        pDC->TextOut(int(float(X0) + xu), rows[0] + dy, PrintText(IDS_TITLE_TITLE));
        pDC->TextOut(textX(tc.col2), rows[0] + dy, title(0));
        pDC->TextOut(textX(tc.col3), rows[0] + dy, PrintText(IDS_TITLE_VERSION));
        pDC->TextOut(textX(tc.col4), rows[0] + dy, title(4));
        pDC->TextOut(int(float(X0) + xu), rows[1] + dy, PrintText(IDS_TITLE_COMPANY));
        pDC->TextOut(textX(tc.col2), rows[1] + dy, title(1));
        pDC->TextOut(textX(tc.col3), rows[1] + dy, PrintText(IDS_TITLE_DATE));
        pDC->TextOut(textX(tc.col4), rows[1] + dy, title(5));
        pDC->TextOut(int(float(X0) + xu), rows[2] + dy, PrintText(IDS_TITLE_PROGRAMMER));
        pDC->TextOut(textX(tc.col2), rows[2] + dy, title(2));
        pDC->TextOut(textX(tc.col3), rows[2] + dy, PrintText(IDS_TITLE_PAGE));
        CString number;
        number.Format("%d", page);
        pDC->TextOut(textX(tc.col4), rows[2] + dy, number);
        pDC->TextOut(int(float(X0) + xu), rows[3] + dy, PrintText(IDS_TITLE_REMARK));
        pDC->TextOut(textX(tc.col2), rows[3] + dy, title(3));
    }
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldFont);
}

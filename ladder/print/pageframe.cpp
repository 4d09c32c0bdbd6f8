// What every printed page of a ladder program shares: the millimetre scale
// of the printer, the page origin, the pens and fonts, the title block and
// the content top; and the page sequence, which tells a page's kind from its
// number alone. The parameter pages' frame and listing are drawn here too.
#include "ladder/print/ladderprint.h"
#include "shell/printtools.h"

#include <algorithm>
#include <ctime>

namespace {
const COLORREF kBlack = RGB(0, 0, 0);
// The widest and the deepest drawing of any page, in millimetres from the
// page origin: the frames' right rules at 195 mm, the parameter page's last
// closing rule 288 mm down with the title block; a pen's width beyond.
constexpr double kPageWidthMm = 196, kPageDepthMm = 289;
} // namespace

LadderPrintMetrics CLadderPrintJob::BeginPrintPage(CDC* pDC, const CRect& rectDraw)
{
    LadderPrintMetrics m;
    pDC->SetMapMode(MM_TEXT);
    const int hs = pDC->GetDeviceCaps(HORZSIZE), vs = pDC->GetDeviceCaps(VERTSIZE);
    m.mx = hs > 0 ? float(pDC->GetDeviceCaps(HORZRES)) / float(hs) : 1.0f;
    m.my = vs > 0 ? float(pDC->GetDeviceCaps(VERTRES)) / float(vs) : 1.0f;
    const int H = rectDraw.bottom;
    m.x0 = -5 * (H / 288);
    m.y0 = -2 * (H / 201);
    // The pages are laid out in millimetres for an upright A4 sheet. Where
    // the printable area is smaller (Letter, a sheet on its side), every
    // page shrinks evenly until its widest and deepest drawing fit, the
    // same for every page of the run.
    const double across = (double(rectDraw.right) - m.x0) / (kPageWidthMm * double(m.mx));
    const double down = (double(H) - m.y0) / (kPageDepthMm * double(m.my));
    const float fit = float(std::clamp(std::min(across, down), 0.1, 1.0));
    m.mx *= fit;
    m.my *= fit;
    m.glyphScale = 0.3f * m.my;
    if (m_tools) {
        m_tools->thin.CreatePen(PS_SOLID, 5, kBlack);
        m_tools->thick.CreatePen(PS_SOLID, 7, kBlack);
        CreatePrintFont(m_tools->small, int(3.5f * m.my), 0, 100);
    }
    m.T = m.y0;
    if (Options.TitleBlock) {
        m.T = m.Y(m.y0, 30);
    }
    // The bold font's size is the device's default character size, a
    // character of about 3 mm.
    if (m_tools)
        CreatePrintFont(m_tools->bold, -int(3.0f * m.my), 0, 800);
    return m;
}

void CLadderPrintJob::DrawTitleBlock(CDC* pDC, const LadderPrintMetrics& m, int currentPage, int lastPage)
{
    if (!m_tools || !Program)
        return;
    CPen* oldPen = pDC->SelectObject(&m_tools->thin);
    CFont* oldFont = pDC->SelectObject(&m_tools->small);
    const int xT = m.X(m.x0, 15), yT = m.Y(m.y0, 10);
    auto line = [&](double x1, double y1, double x2, double y2) {
        pDC->MoveTo(m.X(xT, x1), m.Y(yT, y1));
        pDC->LineTo(m.X(xT, x2), m.Y(yT, y2));
    };
    for (double y : {0.0, 5.0, 10.0, 15.0, 30.0})
        line(0, y, 180, y);
    line(23, 20, 180, 20);
    line(23, 25, 180, 25);
    line(0, 0, 0, 30);
    line(180, 0, 180, 30);
    line(23, 0, 23, 5);
    line(37, 5, 37, 10);
    line(31, 10, 31, 15);
    line(23, 15, 23, 30);
    line(121, 0, 121, 15);

    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kBlack);
    auto text = [&](double x, double y, const CString& s) { pDC->TextOut(m.X(xT, x), m.Y(yT, y), s); };
    auto title = [&](int k) {
        const char* field = Program->TitleTexts[kTitleTextField[k - 1]];
        return CString(field, int(strnlen(field, std::size_t(kTitleTextBytes[kTitleTextField[k - 1]]))));
    };
    text(5, 0.6, PrintText(IDS_LADPRINT_TITLE_1));
    text(28, 0.5, title(1));
    text(5, 5.5, PrintText(IDS_LADPRINT_TITLE_1 + 1));
    text(42, 5.5, title(3));
    text(5, 10.5, PrintText(IDS_LADPRINT_TITLE_1 + 2));
    text(36, 10.5, title(5));
    text(5, 20.5, PrintText(IDS_LADPRINT_TITLE_1 + 3));
    text(28, 15.5, title(6));
    text(28, 20.5, title(7));
    text(28, 25.5, title(8));
    text(128, 0.6, PrintText(IDS_LADPRINT_TITLE_1 + 4));
    text(155, 0.5, title(2));
    text(132, 5.5, PrintText(IDS_LADPRINT_TITLE_1 + 5));
    text(155, 5.5, title(4));
    text(132, 10.5, PrintText(IDS_LADPRINT_TITLE_1 + 6));
    CString number;
    number.Format("%d/%d", currentPage, lastPage);
    text(155, 10.5, number);
    pDC->SelectObject(oldFont);
    pDC->SelectObject(oldPen);
}

void CLadderPrintJob::PrintPage(CDC* pDC, int page, int lastPage, int F, int E, const CRect& rectDraw)
{
    if (!pDC || !Program)
        return;
    PageTools tools;
    m_tools = &tools;
    CPen* oldPen = pDC->GetCurrentPen();
    CFont* oldFont = pDC->GetCurrentFont();
    LadderPrintMetrics m = BeginPrintPage(pDC, rectDraw);
    if (Options.TitleBlock)
        DrawTitleBlock(pDC, m, page, lastPage);

    // The sections follow from the page number: ladder pages 1..L, then the
    // parameter pages, then the last K pages the text screens.
    const int R = RowsPerPage > 0 ? RowsPerPage : 12;
    const int n = F == 0 && E == 0 ? 0 : E - F + 1;
    const int L = n > 0 ? (n + R - 1) / R : 0;
    const int K = Options.TextScreens ? Pages.TextScreen : 0;
    const int M = Pages.Total();
    const int P = Options.ParameterPages ? std::max(0, M - L - K) : 0;
    if (page >= 1 && page <= L) {
        const int first = F + (page - 1) * R;
        const int last = std::min(F + page * R - 1, E);
        PrintLadderPage(pDC, m, page, first, last - first + 1);
    } else if (Options.ParameterPages && page > L && page <= L + P) {
        PrintParameterFrame(pDC, m, page == L + 1);
        // The listing draws with the frame's thin pen and small font.
        pDC->SelectObject(&tools.thin);
        pDC->SelectObject(&tools.small);
        PrintParameterListing(pDC, m, page - L);
    } else if (Options.TextScreens && page > M - K && page <= M) {
        PrintTextScreenPage(pDC, m, page - (M - K));
    }
    if (oldPen)
        pDC->SelectObject(oldPen);
    if (oldFont)
        pDC->SelectObject(oldFont);
    m_tools = nullptr;
}

void CLadderPrintJob::PrintParameterFrame(CDC* pDC, const LadderPrintMetrics& m, bool firstParameterPage)
{
    if (!m_tools)
        return;
    const int yP = m.Y(m.T, -3);
    CPen* oldPen = pDC->SelectObject(&m_tools->thin);
    CFont* oldFont = pDC->SelectObject(&m_tools->bold);
    auto hline = [&](double y) {
        pDC->MoveTo(m.X(m.x0, 15), m.Y(yP, y));
        pDC->LineTo(m.X(m.x0, 195), m.Y(yP, y));
    };
    for (double y : {20.0, 26.0, 260.0})
        hline(y);
    for (double x : {15.0, 36.0, 50.0, 115.0, 195.0}) {
        pDC->MoveTo(m.X(m.x0, x), m.Y(yP, 20));
        pDC->LineTo(m.X(m.x0, x), m.Y(yP, 260));
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kBlack);
    pDC->TextOut(m.X(m.x0, 15), m.Y(yP, 14), PrintText(IDS_LADPRINT_PARAM_TITLE));
    pDC->SelectObject(&m_tools->small);
    pDC->TextOut(m.X(m.x0, 17), m.Y(yP, 21), PrintText(IDS_LADPRINT_COLUMN_1));
    pDC->TextOut(m.X(m.x0, 38), m.Y(yP, 21), PrintText(IDS_LADPRINT_COLUMN_2));
    pDC->TextOut(m.X(m.x0, 79), m.Y(yP, 21), PrintText(IDS_LADPRINT_COLUMN_3));
    pDC->TextOut(m.X(m.x0, 138), m.Y(yP, 21), PrintText(IDS_LADPRINT_COLUMN_4));
    if (firstParameterPage) {
        // The date line: when the listing was printed.
        hline(31);
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char hm[16], date[16];
        std::strftime(hm, sizeof hm, "%H:%M", &local);
        std::strftime(date, sizeof date, "%y.%m.%d", &local);
        const int y = m.Y(yP, 27);
        pDC->TextOut(m.X(m.x0, 17), y, PrintText(IDS_LADPRINT_DATE_LABEL));
        pDC->TextOut(m.X(m.x0, 120), y, PrintText(IDS_LADPRINT_WEEKDAY_0 + UINT(local.tm_wday % 7)));
        pDC->TextOut(m.X(m.x0, 130), y, CString(hm));
        pDC->TextOut(m.X(m.x0, 145), y, CString(date));
    }
    pDC->SelectObject(oldFont);
    pDC->SelectObject(oldPen);
}

void CLadderPrintJob::PrintParameterListing(CDC* pDC, const LadderPrintMetrics& m, int p)
{
    if (p < 1)
        return;
    // Page 1 carries lines g = 0..45 on print lines 1..46, page p >= 2 the
    // lines 47p - 48 .. 47p - 2 on print lines 0..46.
    const int firstLine = p == 1 ? 0 : 47 * p - 48;
    const int lastLine = p == 1 ? 45 : 47 * p - 2;
    int g = 0;
    for (int group = 0; group < LG_COUNT; ++group) {
        const int size = int(ParameterListing[group].size());
        const int from = std::max(g, firstLine), to = std::min(g + size - 1, lastLine);
        if (from <= to)
            PrintParameterGroup(pDC, m, group, from - g, from - 47 * (p - 1) + 1);
        g += size;
        if (g > lastLine)
            break;
    }
}

void CLadderPrintJob::PrintParameterGroup(CDC* pDC, const LadderPrintMetrics& m, int group, int s, int a)
{
    static const char* const kLiteralTitles[LG_COUNT] = {nullptr, nullptr, nullptr, nullptr, nullptr, "AS", "MD",
                                                         "Shift", "PID", "MX", "AR", "DR", "MU"};
    static const UINT kTitleIds[5] = {61562, 61563, 61565, 61564, 61566};
    if (group < 0 || group >= LG_COUNT)
        return;
    const std::vector<CString>& lines = ParameterListing[group];
    if (lines.empty() || a > 46 || s < 0 || s >= int(lines.size()))
        return;
    const int yP = m.Y(m.T, -3);
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(m.X(m.x0, 17), m.Y(yP, 27 + 5 * a),
                 kLiteralTitles[group] ? CString(kLiteralTitles[group]) : PrintText(kTitleIds[group]));
    int drawn = 0;
    int index = s;
    for (int k = a; k <= 46 && index < int(lines.size()); ++k, ++index, ++drawn) {
        const CString& line = lines[std::size_t(index)];
        const int y = m.Y(yP, 27 + 5 * k);
        const int semi1 = line.Find(';');
        const CString name = semi1 < 0 ? line : line.Left(semi1);
        CString rest = semi1 < 0 ? CString() : line.Mid(semi1 + 1);
        const int semi2 = rest.Find(';');
        const CString column2 = semi2 < 0 ? CString() : rest.Left(semi2);
        const CString column3 = semi2 < 0 ? rest : rest.Mid(semi2 + 1);
        pDC->TextOut(m.X(m.x0, 40), y, name);
        pDC->TextOut(m.X(m.x0, 52), y, column2);
        pDC->TextOut(m.X(m.x0, 120), y, column3);
    }
    // The group's closing rule, on the page where it ends.
    if (index >= int(lines.size())) {
        const int y = m.Y(yP, 26 + 5 * (a + drawn));
        pDC->MoveTo(m.X(m.x0, 15), y);
        pDC->LineTo(m.X(m.x0, 195), y);
    }
}

// The page plan of a diagram print run and the drawing of one page: the
// section a page belongs to follows from its number alone.
#include "fbd/print/diagramprint.h"
#include "platform/gui/print.h"

#include <algorithm>
#include <cstdlib>

std::deque<int> ParamPrintOrder;
std::deque<int> ParamPageEnds;

namespace {
// Per paper: the x and y margins are 5 and 2 units of the drawing
// rectangle's height divided by these; the layout units xu and yu divide
// the rectangle's width and height.
struct PaperUnits {
    int marginX, marginY, unitsAcross, unitsDown;
};
// A wire junction's dot: its radius in diagram units.
constexpr int kJunctionRadius = 3;
constexpr PaperUnits kPaperUnits[3] = {
    {288, 201, 288, 201}, // A4
    {411, 288, 411, 288}, // A3
    {201, 144, 201, 144}, // A5
};
} // namespace

BOOL PageCellOfPaperCombo(int comboIndex, int& width, int& height)
{
    switch (comboIndex) {
    case 0: width = 1360; height = 1090; return TRUE;
    case 1: width = 1090; height = 680; return TRUE;
    case 2: width = 680; height = 545; return TRUE;
    default: return FALSE;
    }
}

short DevPaperOf(int paper)
{
    switch (paper) {
    case PRINT_PAPER_A3: return DMPAPER_A3;
    case PRINT_PAPER_A5: return DMPAPER_A5;
    default: return DMPAPER_A4;
    }
}

CPrintPageMetrics CPrintPageMetrics::Compute(int paper, const CRect& rect, int cellWidth, int cellHeight)
{
    CPrintPageMetrics m;
    m.paper = paper >= 0 && paper <= 2 ? paper : PRINT_PAPER_A4;
    const PaperUnits& u = kPaperUnits[m.paper];
    m.rect = rect;
    // Both margins derive from the rectangle's height.
    m.mx = float(5 * (rect.bottom / u.marginX));
    m.my = float(2 * (rect.bottom / u.marginY));
    m.xu = float(rect.right / u.unitsAcross);
    m.yu = float(rect.bottom / u.unitsDown);
    m.titleTop = int(float(rect.bottom - int(m.my)) - float(kTitleBlockUnits) * m.yu);
    auto fit = [&](float height) {
        const float across = cellWidth > 0 ? (float(rect.right) - 2 * m.mx) / float(cellWidth) : 1.0f;
        const float down = cellHeight > 0 ? height / float(cellHeight) : 1.0f;
        const float scale = std::min(across, down);
        return scale > 0 ? scale : 1.0f;
    };
    m.s = fit(float(rect.bottom) - 2 * m.my);
    m.cellScale = fit(float(m.titleTop) - m.my);
    return m;
}

CRect CPrintPageMetrics::CellRect(int cellWidth, int cellHeight) const
{
    const CPoint topLeft = CellPoint(0, 0), bottomRight = CellPoint(cellWidth, cellHeight);
    return CRect(topLeft, bottomRight);
}

BOOL CreatePrintPointFont(CFont& font, int tenths)
{
    // No device context: the height is measured at the 96 dpi reference.
    return font.CreatePointFont(tenths, "Courier New", nullptr);
}

int PrintLineWidth(CDC* pDC, float refPixels)
{
    int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSX) : 96;
    if (dpi <= 0) dpi = 96;
    int w = int(refPixels * float(dpi) / 96.0f + 0.5f);
    return w < 1 ? 1 : w;
}

// ---------------------------------------------------------------- page plan

int CDiagramPrintJob::DiagramPageCount() const
{
    return Settings && Settings->DiagramPages ? PagesAcross * PagesDown : 0;
}

int CDiagramPrintJob::ParamPageCount() const
{
    return Settings && Settings->ParamTable ? Settings->ParamPageCount : 0;
}

int CDiagramPrintJob::ScreenPageCount() const
{
    return Settings && Settings->ScreenPages ? Settings->ScreenPageCount : 0;
}

void CDiagramPrintJob::PreparePages()
{
    ParamPrintOrder.clear();
    ParamPageEnds.clear();
    BuildParamPrintOrder();
    PaginateParamTable();
    if (Settings) {
        Settings->ParamPageCount = int(ParamPageEnds.size());
        ListPrintedScreens();
        Settings->ScreenPageCount = (int(PrintedScreens.size()) + kScreensPerPage - 1) / kScreensPerPage;
    }
}

void CDiagramPrintJob::PrintPage(CDC* pDC, int page, const CRect& rect)
{
    if (!pDC || !Settings) return;
    CPrintPageMetrics m = CPrintPageMetrics::Compute(Settings->Paper, rect, CellWidth, CellHeight);
    pDC->SetMapMode(MM_TEXT);
    // Nothing lands outside the drawing rectangle, whatever the device
    // lets a page draw into its unprintable border.
    pDC->SaveDC();
    pDC->IntersectClipRect(&rect);
    const int D = DiagramPageCount();
    if (Settings->DiagramPages && page >= 1 && page <= PagesAcross * PagesDown && Model) {
        // A page shows its cell and nothing beyond it, the parts of blocks,
        // texts and wires from the next cells included, as the screen does.
        pDC->SaveDC();
        const CRect cell = m.CellRect(CellWidth, CellHeight);
        pDC->IntersectClipRect(cell.left, cell.top, cell.right, cell.bottom);
        DrawDiagramPage(pDC, page, m);
        pDC->RestoreDC(-1);
    }
    DrawTitleBlock(pDC, page, m);
    const int P = ParamPageCount();
    if (Settings->ParamTable && Settings->ParamPageCount > 0 && page > D && page <= D + Settings->ParamPageCount) {
        int k = page - D;
        int first = k == 1 ? 0 : ParamPageEnds[std::size_t(k - 2)] + 1;
        int last = ParamPageEnds[std::size_t(k - 1)];
        PrintParamTable(pDC, first, last, m);
    }
    if (Settings->ScreenPages)
        for (int h = 1; h <= Settings->ScreenPageCount; ++h)
            if (page == D + P + h) PrintScreenPage(pDC, h, m);
    pDC->RestoreDC(-1);
}

void CDiagramPrintJob::DrawDiagramPage(CDC* pDC, int page, const CPrintPageMetrics& m)
{
    CDiagramModel& d = *Model;
    auto lock = d.LockDiagram();
    d.SetPageLayout(CellWidth, CellHeight, PagesDown, PagesAcross);
    d.PrepareDrawing();
    // Every element lands relative to the cell of the page it prints on
    // (its print page), which starts at the frame's top-left corner.
    const int mx = int(m.mx), my = int(m.my);
    for (CTextLabel& t : d.m_LabelList.m_List) {
        t.m_bPrinting = 1;
        t.m_bSelected = 0;
    }
    d.m_LabelList.PrintAll(pDC, page, 0, 0, -mx, -my, m.cellScale);
    for (CItemBase* b : d.m_BlockList.m_List) {
        if (!b) continue;
        b->m_bPrinting = 1;
        b->m_bSelected = 0;
    }
    d.m_BlockList.PrintAll(pDC, page, 0, 0, -mx, -my, m.cellScale);
    if (Settings->ScreenOutput == 0)
        PrintBlockOutlines(pDC, page, m);
    for (CWire& w : d.m_WireList.m_List) {
        w.m_bPrinting = 1;
        w.m_bSelected = 0;
    }
    CPinList pins(d.m_PinList);
    d.m_WireList.PrintAll(pDC, page, 0, 0, pins, -mx, -my, m.cellScale);

    // Junction dots of the page's cell and on its edges.
    const CRect cell = d.PageLayout().CellOf(page);
    CGdiObject* oldBrush = pDC->SelectStockObject(BLACK_BRUSH);
    const int rad = int(kJunctionRadius * m.cellScale);
    for (const CPoint& p : Junctions) {
        if (p.x < cell.left - kJunctionRadius || p.x > cell.right + kJunctionRadius ||
            p.y < cell.top - kJunctionRadius || p.y > cell.bottom + kJunctionRadius)
            continue;
        const CPoint at = m.CellPoint(p.x - cell.left, p.y - cell.top);
        pDC->Ellipse(at.x - rad, at.y - rad, at.x + rad, at.y + rad);
    }
    pDC->SelectObject(oldBrush);
}

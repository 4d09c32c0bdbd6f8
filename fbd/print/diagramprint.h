// Printing of a diagram. One print run has up to three sections, in this
// order: the diagram pages, the pages of the parameter table and the pages of
// the relay's text screens; every page gets the page frame and, when chosen,
// the title block. CDiagramPrintJob holds what the view's print handlers
// share across a run and draws one page at a time; the view fills it from
// its own state (settings, diagram, front panel) before each run.
//
// Sizes: every page is laid out in the units of its drawing rectangle
// (device units). Fonts are point fonts measured at a fixed reference of 96
// dots per inch and line widths are reference pixels at 96 dots per inch
// scaled to the device's resolution, so a page looks the same on any
// printer, in the preview and in a PDF.
#pragma once
#include "fbd/model/diagrammodel.h"
#include "platform/gui/platform_gui.h"
#include "shell/printtools.h"

#include <deque>
#include <functional>
#include <vector>

// Text screens on one printed page, and the screens of each model family.
constexpr int kScreensPerPage = 16;
constexpr int kFirstFamilyScreens = 31;
constexpr int kSecondFamilyScreens = 15;

// Paper of a diagram print run (always landscape).
enum PrintPaperKind { PRINT_PAPER_A4 = 0, PRINT_PAPER_A3 = 1, PRINT_PAPER_A5 = 2 };

// The print settings a view keeps for its diagram (the title texts and the
// page grid are kept with the diagram's file settings and the view).
struct CDiagramPrintSettings {
    int Paper = PRINT_PAPER_A4;     // PrintPaper
    int TitleBlock = 1;             // option: title block
    int DiagramPages = 1;           // option: diagram pages
    int ParamTable = 1;             // option: parameter table
    int ScreenPages = 1;            // option: text-screen pages
    int ParamPageCount = 0;         // computed by the preparation
    int ScreenPageCount = 0;        // pages of the screens that hold something
    int ScreenOutput = 1;           // 1 on screen, 0 while printing or previewing the paper
};

// The page cell W x H of a paper choice of the title dialog (0 A3, 1 A4,
// 2 A5); FALSE for any other index.
BOOL PageCellOfPaperCombo(int comboIndex, int& width, int& height);
// The printer's paper code of a print paper (DMPAPER_A4, _A3, _A5).
short DevPaperOf(int paper);

// The title block's height in layout units down: four rows of seven.
constexpr int kTitleRowUnits = 7;
constexpr int kTitleBlockUnits = 4 * kTitleRowUnits;

// Units of one printed page (Parts of the page use them all).
struct CPrintPageMetrics {
    CRect rect;        // drawing rectangle
    float mx = 0;      // x margin
    float my = 0;      // y margin
    float s = 1;       // device units per diagram unit: the page's fonts and LCD glyphs
    float xu = 1;      // layout unit across
    float yu = 1;      // layout unit down
    int titleTop = 0;  // the title block's top line; the frame ends there without it
    float cellScale = 1; // device units per diagram unit on a diagram page
    int paper = PRINT_PAPER_A4;

    // Margins, scales and units for the paper, the drawing rectangle and the
    // page cell W x H. A diagram page's cell fills the frame above the title
    // block as far as its shape allows (cellScale), its top-left corner at
    // the frame's (the frame's bottom is the title block's top line with and
    // without the title block), so all of the cell shows on the page.
    static CPrintPageMetrics Compute(int paper, const CRect& rect, int cellWidth, int cellHeight);
    // Where a point of a page cell lands: (x, y) in diagram units from the
    // cell's top-left corner.
    CPoint CellPoint(int x, int y) const
    {
        return CPoint(int(mx + cellScale * float(x)), int(my + cellScale * float(y)));
    }
    // The cell of W x H units on the page, in device units.
    CRect CellRect(int cellWidth, int cellHeight) const;
};

// A point font of tenths of a point, measured at the fixed 96 dpi reference.
BOOL CreatePrintPointFont(CFont& font, int tenths);
// A line width of `refPixels` pixels at 96 dpi on this device.
int PrintLineWidth(CDC* pDC, float refPixels);

// The counts of the model that decide which operand blocks are listed (V
// blocks follow the analog inputs' count, high-speed inputs the inputs').
struct CParamTableCounts {
    int Input = 0, AnalogInput = 0, At = 0, Output = 0, X = 0, Z = 0, Y = 0, L = 0, H = 0, Marker = 0, NMarker = 0,
        Aq = 0, Pwm = 0, Shift = 0;
};

// The front panel's rendering of one text screen: screen number (1..31)
// into 64 LCD glyph codes in reading order.
using HmiScreenRenderer = std::function<void(int screen, int cells[64])>;

// The program-wide lists of the parameter table: block indices in print
// order, and for page k the position of its last block (entry k - 1).
extern std::deque<int> ParamPrintOrder;
extern std::deque<int> ParamPageEnds;

class CDiagramPrintJob {
public:
    // --- filled by the view before a run
    CDiagramModel* Model = nullptr;
    CDiagramPrintSettings* Settings = nullptr;
    const CString* Titles = nullptr;        // six texts: title, company, programmer, remark, version, date
    int PagesAcross = 1;
    int PagesDown = 1;
    int CellWidth = 1090;
    int CellHeight = 680;
    CParamTableCounts Counts;
    int BlockLimit = 260;
    int SecondFamily = 0;
    HmiScreenRenderer RenderScreen;
    const BYTE* FontGlyphs = nullptr;       // 96 built-in 16 x 16 glyphs of 32 bytes
    int FontGlyphCount = 0;
    const BYTE* UserGlyphs = nullptr;       // 60 user glyphs of 32 bytes
    int UserGlyphCount = 0;
    std::vector<CPoint> Junctions;          // junction points of the wires (diagram units)

    // --- left by the page plan: the screens (1..31) the text-screen pages
    // show, in order; those of the model family that hold something.
    std::vector<int> PrintedScreens;

    // --- page plan
    // Rebuilds the parameter order and pages and the page counts.
    void PreparePages();
    int DiagramPageCount() const;
    int ParamPageCount() const;
    int ScreenPageCount() const;
    // The print dialog's highest page.
    int HighestPage() const { return DiagramPageCount() + ParamPageCount() + ScreenPageCount(); }

    // Draws printed page p inside rect.
    void PrintPage(CDC* pDC, int page, const CRect& rect);

    // --- the parts of a page
    void DrawDiagramPage(CDC* pDC, int page, const CPrintPageMetrics& m);
    void DrawTitleBlock(CDC* pDC, int page, const CPrintPageMetrics& m);
    void PrintParamTable(CDC* pDC, int first, int last, const CPrintPageMetrics& m);
    void PrintScreenPage(CDC* pDC, int screenPage, const CPrintPageMetrics& m);
    // The 64 glyph codes of screen 1..31 (all blank without a renderer).
    void RenderScreenCells(int screen, int cells[64]) const;
    // PrintedScreens from the rendered screens.
    void ListPrintedScreens();
    void PrintBlockOutlines(CDC* pDC, int page, const CPrintPageMetrics& m);
    // One LCD cell: pairKind 1216 or 1210 draws the 16 x 16 glyph `code`,
    // anything else the glyph code.
    void DrawLcdCellPrint(CDC* pDC, int x, int y, int pairKind, int code, float s);
    void DrawLcdCellBitmap(CDC* pDC, int x, int y, int pairKind, int code, float s);
    void DrawLcdCellText(CDC* pDC, int x, int y, int pairKind, int code, float s);

    // --- the parameter table's order and pages
    void BuildParamPrintOrder();
    void PaginateParamTable();
    int FindNamedBlock(const CString& name) const;
    static CString OperandBlockName(int kind, int number);
    // Rows a listed block takes in the table (base rows and label rows).
    static int ParamRowsOf(const CItemBase* block);
    // The function text and parameter rows of one listed block.
    struct ParamText {
        CString function;
        int functionColumn = 2;              // 1 or 2 steps after column 2
        std::vector<CString> params;         // one per row
        int paramColumn = 2;                 // steps after column 3
        CString extra;                       // the second time of a timer in mode 6
    };
    static ParamText ParamTextsOf(const CItemBase* block);

private:
    void Draw16x16Glyph(CDC* pDC, int x, int y, const BYTE* glyph, float s);
    void DrawLcdFigure(CDC* pDC, int x, int y, int code, float s);
};

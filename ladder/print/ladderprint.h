// Printing of a ladder program. A print run has up to three sections, in
// this order: the ladder pages (the rows of the print range), the parameter
// pages (every function block the program uses, three columns a line) and
// the text-screen pages (eight screens a page in LCD glyphs). Every page may
// carry the title block at its top.
//
// CLadderPrintJob keeps the print settings of one program window and what a
// page plan leaves for the pages (rows per page, the parameter listing, the
// vertical-link table, the composed screens). The view owns one, fills in
// its program and lookups, calls PlanPages from its print preparation and
// PrintPage once per page.
//
// Sizes: a page works in device units, from millimetres at the printer's
// own scale (device units per millimetre across and down), so a page is
// the same on paper, in the preview and in a PDF.
#pragma once
#include "ladder/model/ladderprogram.h"
#include "shell/panel/lcdglyphs.h"
#include "platform/gui/platform_gui.h"

#include <functional>
#include <vector>

class CDC;
struct CPrintInfo;

// The print settings of a program window.
struct LadderPrintOptions {
    int TitleBlock = 1;      // the title block on every page
    int ElementComments = 1; // operand comments under the elements
    int CommentRows = 1;     // comment rows printed and counted among the rows
    int ParameterPages = 1;  // the parameter listing
    int TextScreens = 1;     // the text-screen pages
    int Option6 = 1;         // the dialog's sixth check box, kept and shown again only
    int RangeGiven = 0;      // the options dialog was confirmed once
    int PaperSize = 1;       // printer paper code: 1 Letter, 9 A4, 8 A3
};

// The geometry of one printed page.
struct LadderPrintMetrics {
    float mx = 1, my = 1;    // device units per millimetre across and down
    int x0 = 0, y0 = 0;      // page origin
    int T = 0;               // content top (below the title block when printed)
    float glyphScale = 0.3f; // device units per LCD glyph pixel
    // The device point (a, b) millimetres from (x, y).
    int X(int x, double a) const { return int(double(x) + a * double(mx)); }
    int Y(int y, double b) const { return int(double(y) + b * double(my)); }
};

// The page counts of a plan.
struct LadderPageCounts {
    int Ladder = 0;     // L
    int Parameter = 0;  // P
    int TextScreen = 0; // K
    int Total() const { return Ladder + Parameter + TextScreen; }
};

// Glyph codes of an LCD cell: 279 the blank cell, c + 247 a printable
// character c; 1216 and 1210 start a two-cell glyph whose number follows.
constexpr int kLcdBlankGlyph = LCD_GLYPH_BLANK;
constexpr int kLcdFontPair = LCD_GLYPH_FONT16;
constexpr int kLcdUserPair = LCD_GLYPH_USER16;
constexpr int kLadTextScreenCount = 31;
// Text screens of the small models (H01 to H0F).
constexpr int kLadSmallModelScreenCount = 15;
// Text screens on one printed page.
constexpr int kLadScreensPerPage = 8;

// The listing's thirteen groups in printing order.
enum ListingGroup { LG_T, LG_C, LG_G, LG_R, LG_H, LG_AS, LG_MD, LG_SHIFT, LG_PI, LG_MX, LG_AR, LG_DR, LG_MU, LG_COUNT };

// Resource strings of the printed pages.
enum : UINT {
    IDS_LADPRINT_TITLE_1 = 61546, // .. 61552: the title block's seven labels
    IDS_LADPRINT_LADDER_HEAD2 = 61553,
    IDS_LADPRINT_LADDER_HEAD1 = 61554,
    IDS_LADPRINT_COLUMN_1 = 61555, // also the heading word of the text-screen pages
    IDS_LADPRINT_PARAM_TITLE = 61556,
    IDS_LADPRINT_COLUMN_2 = 61557,
    IDS_LADPRINT_COLUMN_3 = 61558,
    IDS_LADPRINT_COLUMN_4 = 61559,
    IDS_LADPRINT_DATE_LABEL = 61561,
    IDS_LADPRINT_WEEKDAY_0 = 61486,
};

class CLadderPrintJob {
public:
    // ---- filled by the view
    const CLadderProgram* Program = nullptr;
    // Whether a display row is a program row with nothing on it.
    std::function<bool(int displayedRow)> IsRowEmpty;
    // The text of a three-byte parameter value (widths 4, 5, 6; encodings 1, 2).
    CString (*FormatParamValue)(const BYTE* value, int digits, int encoding) = nullptr;
    // The 96 built-in 16 x 16 glyphs of the LCD font, when loaded.
    const BYTE (*FontGlyphs)[LCD_GLYPH_BYTES] = nullptr;
    // The text screens as the relay's front panel composes them: 31 screens
    // (H01 first) of 64 LCD glyph codes, field values and the character map
    // included. Screens stay blank without it.
    std::function<void(int (*screens)[64])> ComposeScreens;
    int SmallModelFlag = 0;
    LadderPrintOptions Options;

    // ---- left by the page plan
    int RowsPerPage = 12;
    LadderPageCounts Pages;
    std::vector<CString> ParameterListing[LG_COUNT];
    int LinkPrintTable[LAD_MAX_DISPLAYED_ROWS][5] = {};
    int TextScreenGlyphs[kLadTextScreenCount][64] = {};
    // The 0-based screens the text-screen pages show, in order: those of the
    // model that hold something.
    std::vector<int> PrintedScreens;

    // The print settings of a new program (the paper stays).
    void ResetOptions();

    // ---- page plan
    // The 1-based last display row worth printing, 0 when none.
    int FindLastUsedRow() const;
    // The first and last print row inside the display rows: a first row
    // after the last is swapped with it, rows past the last display row
    // are cut to it, and 0 with a positive last row starts at 1.
    static void ClampPrintRange(int& first, int& last, int displayedRows);
    // Everything before the first page: print range, rows per page, the page
    // counts, the listing, the link table and the screens. `first` and
    // `last` are the program's print range, brought up to date.
    LadderPageCounts PlanPages(int& first, int& last);
    void BuildLinkPrintTable();
    // The text screens' glyph codes, through ComposeScreens.
    void ComposeTextScreens();
    // PrintedScreens from the composed screens.
    void ListPrintedScreens();

    // ---- parameter listing
    int BuildParameterListing();
    int FindListingInsertIndex(int group, int n) const;
    int ListingLineCount() const;
    // The lines of one block (one, two for a timer pair, three for a ramp).
    std::vector<CString> ListingLinesOf(int group, int n) const;
    CString TimerLine(int n) const;

    // ---- pages
    // Draws page `page` (1-based) of the plan; `lastPage` numbers the title block.
    void PrintPage(CDC* pDC, int page, int lastPage, int firstRow, int lastRow, const CRect& rectDraw);
    LadderPrintMetrics BeginPrintPage(CDC* pDC, const CRect& rectDraw);
    void DrawTitleBlock(CDC* pDC, const LadderPrintMetrics& m, int currentPage, int lastPage);
    void PrintLadderPage(CDC* pDC, const LadderPrintMetrics& m, int page, int firstPrintedRow, int rows);
    void PrintParameterFrame(CDC* pDC, const LadderPrintMetrics& m, bool firstParameterPage);
    void PrintParameterListing(CDC* pDC, const LadderPrintMetrics& m, int p);
    void PrintParameterGroup(CDC* pDC, const LadderPrintMetrics& m, int group, int s, int a);
    void PrintTextScreenPage(CDC* pDC, const LadderPrintMetrics& m, int p);
    // One LCD cell: kind 1216 or 1210 draws 16 x 16 glyph `value` of the font
    // or the user glyphs; kind 0 the 8 x 18 glyph of code `value`.
    void DrawLcdGlyph(CDC* pDC, int x, int y, int kind, int value, float scale);

private:
    // The tools of a page (pens in device units, fonts from the page's scale).
    struct PageTools {
        CPen thin;  // 5 device units
        CPen thick; // 7 device units
        CFont small;
        CFont bold;
    };
    PageTools* m_tools = nullptr;
};

// The title texts in the printed block's reading order 1..8 and their
// places in the program's title fields.
extern const int kTitleTextField[LAD_TITLE_TEXTS];
// The character limits of the reading-order texts (one fewer than the field).
int TitleTextLimit(int readingText);

// The print run of a diagram to PDF: the sections and page count, the frame
// and title block, the blocks, outlines and wires of each diagram page, the
// parameter table and the text screens, and the preview's pages.
#include "tests/fbd-print/print_fixture.h"

using namespace printtest;

namespace {
// The six title texts and where the title block shows them: column
// position (xu from the frame's left edge) and row (1 at the top).
struct TitleCell {
    const char* text;
    int column, row;
};
} // namespace

TEST_F(PrintTest, PagesShowFrameTitleBlockBlocksWiresTableAndScreens)
{
    BuildDiagram();
    RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/diagram.pdf");
    EXPECT_EQ(printAsked, std::vector<BOOL>{FALSE});
    std::vector<QImage> pages = Pages("diagram");
    ASSERT_EQ(pages.size(), 4u);
    const Geometry g = Geometry::A4();
    const double X0 = g.mx, X1 = g.right - g.mx, Yb = g.bottom - g.my, Yt = Yb - 28 * g.yu;

    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QImage& page = pages[i];
        // The frame's four sides and the title block's rows and columns.
        EXPECT_GT(DarkIn(page, Around(g.Px(X0, g.bottom / 2), 1)), 0);
        EXPECT_GT(DarkIn(page, Around(g.Px(X1, g.bottom / 2), 1)), 0);
        EXPECT_GT(DarkIn(page, Around(g.Px(g.right / 2, g.my), 1)), 0);
        for (double y : {Yt, Yb - 21 * g.yu, Yb - 14 * g.yu, Yb - 7 * g.yu, Yb})
            EXPECT_GT(DarkIn(page, Around(g.Px(g.right / 2, y), 1)), 0) << y;
        EXPECT_GT(DarkIn(page, Around(g.Px(X0 + 35 * g.xu, Yb - 3 * g.yu), 1)), 0);  // column 2, all rows
        EXPECT_GT(DarkIn(page, Around(g.Px(X0 + 200 * g.xu, Yt + 3 * g.yu), 1)), 0); // column 3, first rows
        EXPECT_EQ(DarkIn(page, Around(g.Px(X0 + 200 * g.xu, Yb - 3 * g.yu), 1)), 0); // not in the remark row
        // Texts start one xu right of their column, about a third of a row down.
        const TitleCell cells[] = {
            {"Title:", 0, 1}, {"Water works", 35, 1}, {"Version:", 200, 1}, {"1.2", 225, 1},
            {"Company Name:", 0, 2}, {"ACME", 35, 2}, {"Date:", 200, 2}, {"2026-12-12", 225, 2},
            {"Programmer:", 0, 3}, {"Ada", 35, 3}, {" Page:", 200, 3}, {"n", 225, 3},
            {"Remark:", 0, 4}, {"Remark text", 35, 4},
        };
        for (const TitleCell& c : cells) {
            double top = Yt + (c.row - 1) * 7 * g.yu;
            QPoint a = g.Px(X0 + (c.column + 1.5) * g.xu, top + 2 * g.yu);
            QPoint b = g.Px(X0 + (c.column + 4) * g.xu, top + 5.5 * g.yu);
            EXPECT_GT(DarkIn(page, QRect(a, b)), 0) << c.text;
        }
        // Cells past the texts stay empty.
        EXPECT_EQ(DarkIn(page, QRect(g.Px(X0 + 120 * g.xu, Yt + 1.5 * g.yu), g.Px(X0 + 190 * g.xu, Yt + 5.5 * g.yu))), 0);
    }

    // Page 1: I01 and Q01 with their outlines (yellow body, blue panel) and
    // the wire between them; the AND gate of page 2 is not there.
    const QImage& p1 = pages[0];
    for (int x : {100, 700}) {
        EXPECT_GT(Count(p1, Around(g.Diagram(x + 10.5 * 1.25, 100 + 24 * 1.25), 1), Yellow), 0) << x;
        EXPECT_GT(Count(p1, Around(g.Diagram(x + 30 * 1.25, 100 + 40 * 1.25), 1), Blue), 0) << x;
    }
    const CPin& out = view->Diagram().m_PinList.GetAt(PinOf("I01", 1));
    const CPin& in = view->Diagram().m_PinList.GetAt(PinOf("Q01", 0));
    EXPECT_GT(DarkIn(p1, Around(g.Diagram((out.m_nX + in.m_nX) / 2.0, out.m_nY), 1)), 0);
    EXPECT_EQ(Count(p1, Around(g.Diagram(300 + 30 * 1.25, 200 + 40 * 1.25), 3), Blue), 0);
    // Page 2 is the second page row: the AND gate, and no wire.
    const QImage& p2 = pages[1];
    EXPECT_GT(Count(p2, Around(g.Diagram(300 + 30 * 1.25, 880 + 40 * 1.25, 1), 1), Blue), 0);
    EXPECT_EQ(DarkIn(p2, Around(g.Diagram((out.m_nX + in.m_nX) / 2.0, out.m_nY), 3)), 0);

    // Page 3: the parameter table; header under row 0, I01 on row 1, the
    // timer's preset on row 4 in the parameter column, its label on row 5.
    const QImage& p3 = pages[2];
    const double row = 7 * g.yu, top = g.my;
    EXPECT_GT(DarkIn(p3, Around(g.Px(g.right / 2, top + row), 1)), 0);
    EXPECT_GT(DarkIn(p3, Around(g.Px(g.mx + 22 * g.xu, top + row / 2), 1)), 0);
    EXPECT_GT(DarkIn(p3, Around(g.Px(g.mx + 230 * g.xu, top + row / 2), 1)), 0);
    auto cell = [&](double col, int r, double width) {
        return QRect(g.Px(g.mx + col * g.xu, top + r * row + g.yu), g.Px(g.mx + (col + width) * g.xu, top + (r + 1) * row - g.yu));
    };
    EXPECT_GT(DarkIn(p3, cell(2, 1, 10)), 0);    // I01
    EXPECT_GT(DarkIn(p3, cell(232, 4, 20)), 0);  // 5.50Sec
    EXPECT_EQ(DarkIn(p3, cell(232, 1, 20)), 0);  // an input has no parameters
    EXPECT_GT(DarkIn(p3, cell(24, 5, 20)), 0);   // Pump delay
    EXPECT_EQ(DarkIn(p3, cell(2, 7, 10)), 0);    // five blocks, six rows

    // Page 4: the one screen that holds something, H01, in a 4 x 4 grid;
    // the empty screens get no page and no slot.
    const double w = (g.right - 2 * g.mx) / 4;
    auto caption = [&](int r, int c) {
        return QRect(g.Px(g.mx + c * w + 6 * g.xu, g.my + (r * 40 + 3) * g.yu),
                     g.Px(g.mx + c * w + 14 * g.xu, g.my + (r * 40 + 8) * g.yu));
    };
    auto firstCells = [&](int r, int c) {
        return QRect(g.Px(g.mx + c * w + 6 * g.xu, g.my + (r * 40 + 10) * g.yu),
                     g.Px(g.mx + c * w + 26 * g.xu, g.my + (r * 40 + 16) * g.yu));
    };
    EXPECT_GT(DarkIn(pages[3], caption(0, 0)), 0);
    EXPECT_GT(DarkIn(pages[3], firstCells(0, 0)), 0);   // HELLO
    EXPECT_EQ(DarkIn(pages[3], caption(0, 1)), 0);      // H02 is blank: not printed
    EXPECT_EQ(DarkIn(pages[3], caption(3, 3)), 0);
    for (int k = 1; k <= 3; ++k)
        EXPECT_GT(DarkIn(pages[3], Around(g.Px(g.mx + k * w, g.my + 60 * g.yu), 1)), 0) << k;
}

TEST_F(PrintTest, PreviewShowsThePagesThatPrint)
{
    BuildDiagram();
    RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/paper.pdf");
    std::vector<QImage> paper = Pages("paper");
    RunPrintCommand(ID_FILE_PRINT_PREVIEW, testenv::ScratchDir() + "/preview.pdf");
    EXPECT_EQ(printAsked, (std::vector<BOOL>{FALSE, TRUE}));
    std::vector<QImage> preview = Pages("preview");
    ASSERT_EQ(preview.size(), paper.size());
    ASSERT_EQ(preview.size(), 4u);
    // The blocks' blue and yellow figures with their texts, the title
    // block, the table and the screens: page for page the printout.
    EXPECT_GT(Count(preview[0], preview[0].rect(), Yellow), 100);
    EXPECT_GT(Count(preview[0], preview[0].rect(), Blue), 100);
    for (std::size_t i = 0; i < paper.size(); ++i)
        EXPECT_EQ(preview[i], paper[i]) << "page " << i + 1;
    // The print run does not leave the paper form behind.
    EXPECT_EQ(view->Printing().Settings().ScreenOutput, 1);
    EXPECT_EQ(frame->PreviewActive, 0);
}

TEST_F(PrintTest, PageGridRunsDownEachColumnFirst)
{
    view->SetPageGrid(3, 2);
    view->Printing().Settings().ParamTable = 0;
    view->Printing().Settings().ScreenPages = 0;
    // Column 1, row 1 of a 2 x 3 grid is printed page 5.
    Place(BT_INPUT, "I01", 1090 + 100, 680 + 100);
    RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/grid.pdf");
    std::vector<QImage> pages = Pages("grid");
    ASSERT_EQ(pages.size(), 6u);
    const Geometry g = Geometry::A4();
    for (int i = 0; i < 6; ++i) {
        // Page-relative: the block lies at (100, 100) of its cell.
        int blue = Count(pages[std::size_t(i)], Around(g.Diagram(100 + 30 * 1.25, 100 + 40 * 1.25), 1), Blue);
        EXPECT_EQ(blue > 0, i == 4) << i + 1;
    }
}

TEST_F(PrintTest, PageCountFollowsTheOptionsAndTheModelFamily)
{
    BuildDiagram();
    struct Case {
        int diagram, params, screens, secondFamily;
        int highest;
    } cases[] = {
        {1, 1, 1, 0, 2 + 1 + 1}, // H01 holds something: one screen page
        {0, 1, 1, 0, 1 + 1},
        {1, 0, 0, 0, 2},
        {0, 0, 0, 0, 0},
        {1, 1, 1, 1, 2 + 1 + 1},
        {1, 1, 1, 0, 2 + 1 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.diagram << c.params << c.screens << c.secondFamily);
        view->Printing().Settings().DiagramPages = c.diagram;
        view->Printing().Settings().ParamTable = c.params;
        view->Printing().Settings().ScreenPages = c.screens;
        doc->Family = c.secondFamily ? MODEL_FAMILY_SECOND : MODEL_FAMILY_FIRST;
        view->FillPrintJob();
        view->Printing().Job().PreparePages();
        EXPECT_EQ(view->Printing().Job().HighestPage(), c.highest);
    }
}

TEST_F(PrintTest, WithoutDiagramPagesTheTableStartsOnPageOne)
{
    BuildDiagram();
    view->Printing().Settings().DiagramPages = 0;
    view->Printing().Settings().TitleBlock = 0;
    RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/table.pdf");
    std::vector<QImage> pages = Pages("table");
    ASSERT_EQ(pages.size(), 2u); // the table and the page of H01
    const Geometry g = Geometry::A4();
    EXPECT_GT(DarkIn(pages[0], Around(g.Px(g.right / 2, g.my + 7 * g.yu), 1)), 0);
    // Without the title block the frame ends where it would begin and the
    // strip below stays blank.
    const double Yt = g.bottom - g.my - 28 * g.yu;
    EXPECT_GT(DarkIn(pages[0], Around(g.Px(g.right / 2, Yt), 1)), 0);
    EXPECT_EQ(DarkIn(pages[0], QRect(g.Px(g.mx - 5, Yt + g.yu), g.Px(g.right, g.bottom))), 0);
}

TEST_F(PrintTest, PreviewWithoutPrinterAsksToInstallOne)
{
    vlm::SetNoPrinterForTests(true);
    asked.clear();
    Command(ID_FILE_PRINT_PREVIEW);
    std::vector<CString> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Please Install Printer Before Print!");
    vlm::SetNoPrinterForTests(false);
}

TEST_F(PrintTest, ScreenCellsPrintGlyphPairsCharactersAndFigures)
{
    // H01, first row: a user glyph (two cells), 'A', a blank, the clock
    // figure, then katakana "ア" (the relay's bytes).
    auto* h = static_cast<CHMI*>(Place(BT_HMI, "H01", 100, 100));
    const unsigned char row[] = {0xFE, 5, 'A', ' ', '^', 171};
    std::copy(std::begin(row), std::end(row), h->m_achText);
    for (int r = 0; r < 16; ++r) view->FileSettings().UserGlyphs[0][r * 2] = 0xFF; // left half black
    view->Printing().Settings().DiagramPages = 0;
    view->Printing().Settings().ParamTable = 0;
    doc->Family = MODEL_FAMILY_SECOND; // one screen page, H01..H0F
    RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/screens.pdf");
    std::vector<QImage> pages = Pages("screens");
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages[0];
    const Geometry g = Geometry::A4();
    // Cell k of screen row 0, column 0 starts at (mx + (4k + 6) xu, my + 10 yu).
    auto cellBox = [&](int k, double w, double h) {
        QPoint a = g.Px(g.mx + (4 * k + 6) * g.xu, g.my + 10 * g.yu);
        QPoint b = g.Px(g.mx + (4 * k + 6) * g.xu + w * g.s, g.my + 10 * g.yu + h * g.s);
        return QRect(a, b);
    };
    // The glyph square: black left half (pixels 2..9 of 20), white right half.
    EXPECT_GT(DarkIn(page, cellBox(0, 9, 18).adjusted(1, 1, 0, 0)), 10);
    EXPECT_EQ(DarkIn(page, QRect(g.Px(g.mx + 6 * g.xu + 12 * g.s, g.my + 10 * g.yu + 3 * g.s),
                                 g.Px(g.mx + 6 * g.xu + 17 * g.s, g.my + 10 * g.yu + 17 * g.s))), 0);
    EXPECT_GT(DarkIn(page, cellBox(2, 10, 18)), 0);  // 'A' in the cell after the pair
    EXPECT_EQ(DarkIn(page, cellBox(3, 10, 18)), 0);  // the blank
    EXPECT_GT(DarkIn(page, cellBox(4, 10, 18)), 0);  // the clock
    EXPECT_GT(DarkIn(page, QRect(g.Px(g.mx + 26 * g.xu - 5 * g.s, g.my + 10 * g.yu + 3 * g.s),
                                 g.Px(g.mx + 26 * g.xu + 5 * g.s, g.my + 10 * g.yu + 21 * g.s))), 0); // ア
    // Only H01 holds something: the slot after it stays empty.
    const double w = (g.right - 2 * g.mx) / 4;
    EXPECT_GT(DarkIn(page, QRect(g.Px(g.mx + 6 * g.xu, g.my + 3 * g.yu), g.Px(g.mx + 14 * g.xu, g.my + 8 * g.yu))), 0);
    EXPECT_EQ(DarkIn(page, QRect(g.Px(g.mx + w + 6 * g.xu, g.my + 3 * g.yu),
                                 g.Px(g.mx + w + 14 * g.xu, g.my + 8 * g.yu))), 0);
}

// The text-screen pages show the screens that hold something, one after
// the other with their own captions: none at all gives no page, seventeen
// give two.
TEST_F(PrintTest, ScreenPagesPrintOnlyTheScreensThatHoldSomething)
{
    view->Printing().Settings().DiagramPages = 0;
    view->Printing().Settings().ParamTable = 0;
    view->FillPrintJob();
    view->Printing().Job().PreparePages();
    EXPECT_EQ(view->Printing().Job().HighestPage(), 0) << "every screen is empty";

    const char* const screens[] = {"H05", "H1F", "H11"};
    for (const char* name : screens) {
        auto* h = static_cast<CHMI*>(Place(BT_HMI, name, 100, 100));
        h->m_achText[0] = 'A';
    }
    RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/used-screens.pdf");
    std::vector<QImage> pages = Pages("used-screens");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(view->Printing().Job().PrintedScreens, (std::vector<int>{5, 17, 31}));
    const Geometry g = Geometry::A4();
    const double w = (g.right - 2 * g.mx) / 4;
    auto caption = [&](int c) {
        return QRect(g.Px(g.mx + c * w + 6 * g.xu, g.my + 3 * g.yu), g.Px(g.mx + c * w + 14 * g.xu, g.my + 8 * g.yu));
    };
    auto firstCell = [&](int c) {
        return QRect(g.Px(g.mx + c * w + 6 * g.xu, g.my + 10 * g.yu), g.Px(g.mx + c * w + 9 * g.xu, g.my + 16 * g.yu));
    };
    for (int c = 0; c < 3; ++c) {
        EXPECT_GT(DarkIn(pages[0], caption(c)), 0) << c;
        EXPECT_GT(DarkIn(pages[0], firstCell(c)), 0) << c; // its 'A'
    }
    EXPECT_EQ(DarkIn(pages[0], caption(3)), 0);

    for (int n = 1; n <= 14; ++n) {
        CString name;
        name.Format("H%.2X", n < 5 ? n : n + 1);
        static_cast<CHMI*>(Place(BT_HMI, name, 100, 100))->m_achText[0] = 'B';
    }
    view->FillPrintJob();
    view->Printing().Job().PreparePages();
    EXPECT_EQ(view->Printing().Job().HighestPage(), 2) << "seventeen screens";
}

TEST_F(PrintTest, OutlinesFollowTheBlockModeAndReachEveryPageTheBoxReaches)
{
    view->SetPageGrid(2, 2);
    view->Printing().Settings().ParamTable = 0;
    view->Printing().Settings().ScreenPages = 0;
    Place(BT_COUNTER, "B001", 100, 100);                               // mode 0
    static_cast<CCounter*>(Place(BT_COUNTER, "B002", 400, 100))->m_nMode = 8; // the same pins
    Place(BT_OR, "B003", 300, 680 - 30);                              // over the lower border
    Place(BT_OR, "B004", 1090 - 30, 300);                             // over the right border
    Place(BT_SPLIT, "1101", 600, 300);                                 // arrow to the right
    static_cast<CSplitBlock*>(Place(BT_SPLIT, "1102", 700, 300))->m_nHalf = 1; // notched
    RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/outlines.pdf");
    std::vector<QImage> pages = Pages("outlines");
    ASSERT_EQ(pages.size(), 4u);
    const Geometry g = Geometry::A4();
    const double u = 1.25;
    // Both counters, placed here with four pins, show a stub at each of
    // their two inputs (y + 20 and y + 40), where their wires end, and none
    // at mid-height between them.
    for (int x : {100, 400}) {
        for (int d : {20, 40})
            EXPECT_GT(DarkIn(pages[0], Around(g.Diagram(x + 4.5 * u, 100 + d + 0.5 * u), 1)), 0) << x << " " << d;
        EXPECT_EQ(DarkIn(pages[0], Around(g.Diagram(x + 4.5 * u, 100 + 30 + 0.5 * u), 1)), 0) << x;
    }
    EXPECT_GT(Count(pages[0], Around(g.Diagram(400 + 10.5 * u, 100 + 24 * u), 1), Yellow), 0);
    // Split points: yellow band, blue core, in units of the scale.
    for (int x : {600, 700}) {
        EXPECT_GT(Count(pages[0], Around(g.Diagram(x + 25, 300 + 3.5), 1), Yellow), 0) << x;
        EXPECT_GT(Count(pages[0], Around(g.Diagram(x + 25, 300 + 12.5), 1), Blue), 0) << x;
    }
    // The page below shows the part of B003 that reaches into it, outline and all.
    EXPECT_GT(Count(pages[0], Around(g.Diagram(300 + 10.5 * u, 650 + 10 * u), 1), Yellow), 0);
    EXPECT_GT(Count(pages[1], Around(g.Diagram(300 + 10.5 * u, 650 + 40 * u, 1), 1), Yellow), 0);
    // B004 shows on each page the part of its outline that lies there, as
    // the screen shows the part of its picture: the body's left side on
    // page 1, its right side on page 3, the page to the right.
    EXPECT_GT(Count(pages[0], Around(g.Diagram(1060 + 10.5 * u, 300 + 24 * u), 1), Yellow), 0);
    const QPointF right = g.Device(1060 + 38.5 * u, 300 + 24 * u, 0, 1);
    EXPECT_GT(Count(pages[2], Around(g.Px(right.x(), right.y()), 1), Yellow), 0);
    EXPECT_EQ(Count(pages[3], pages[3].rect(), Yellow), 0);
    // Nothing shows above the frame, even where a block reaches up into the page.
    const QPoint corner = g.Px(0, g.my - 2);
    for (const QImage& page : pages) EXPECT_EQ(DarkIn(page, QRect(0, 0, page.width(), corner.y())), 0);
}

namespace {
// What an update handler decides for a command.
struct UiState : CCmdUI {
    int enabled = -1;
    void Enable(BOOL on) override
    {
        enabled = on ? 1 : 0;
        m_bEnableChanged = TRUE; // as every item's Enable does: the handler decided
    }
};
} // namespace

TEST_F(PrintTest, PrintCommandsAreOffWhileSimulatingAndACancelledRunChangesNothing)
{
    for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}) {
        UiState ui;
        ui.m_nID = id;
        ui.DoUpdate(view, TRUE);
        EXPECT_EQ(ui.enabled, 1) << id;
        view->Diagram().SetSimulating(1);
        ui.DoUpdate(view, TRUE);
        EXPECT_EQ(ui.enabled, 0) << id;
        view->Diagram().SetSimulating(0);
    }
    // Print clears the selection first; a run cancelled in the print dialog
    // leaves the view drawing its screen form.
    CItemBase* b = Place(BT_INPUT, "I01", 100, 100);
    b->m_bSelected = 1;
    view->Selection().AddBlock(0);
    asked.clear();
    Command(ID_FILE_PRINT);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, vlm::ModalRequest::PrintDialog);
    EXPECT_EQ(b->m_bSelected, 0);
    EXPECT_TRUE(view->Selection().Blocks().empty());
    EXPECT_EQ(view->Printing().Settings().ScreenOutput, 1);
    EXPECT_EQ(b->m_bPrinting, 0);
}

TEST_F(PrintTest, WithoutASystemPrinterPrintWritesAPdfBesideTheDiagram)
{
    // The machine has no printer of its own: the PDF file printer is the
    // default, and the print dialog offers a file beside the diagram's.
    BuildDiagram();
    const std::string folder = DocDir() + "/works";
    fs::create_directories(folder);
    fileAnswer = (folder + "/pumps.vfb").c_str();
    Command(ID_FILE_SAVE_AS);
    fileAnswer.Empty();
    ASSERT_EQ(doc->GetPathName(), CString((folder + "/pumps.vfb").c_str()));
    PRINTDLG pd;
    ASSERT_TRUE(AfxGetPrinterDeviceDefaults(&pd));
    EXPECT_STREQ(static_cast<DEVMODE*>(GlobalLock(pd.hDevMode))->dmDeviceName, "Print to file (PDF)");
    GlobalUnlock(pd.hDevMode);

    std::vector<std::string> offered;
    vlm::SetModalHook([&](vlm::ModalRequest& r) -> int {
        if (r.kind != vlm::ModalRequest::PrintDialog)
            return Answer(r);
        offered.push_back(r.fileName.GetString());
        return IDOK; // the user prints as offered
    });
    asked.clear();
    Command(ID_FILE_PRINT);
    vlm::SetModalHook([this](vlm::ModalRequest& r) { return Answer(r); });
    EXPECT_TRUE(TakeTexts().empty()); // no "no printer" message
    ASSERT_EQ(offered, std::vector<std::string>{folder + "/pumps.pdf"});
    pdf = folder + "/pumps.pdf";
    std::vector<QImage> pages = Pages("pumps");
    ASSERT_EQ(pages.size(), 4u);
    // Landscape A4 pages with the frame, and on page 1 the two operand blocks
    // (yellow body) of the fixture diagram.
    const Geometry g = Geometry::A4();
    for (const QImage& page : pages)
        EXPECT_GT(page.width(), page.height());
    EXPECT_GT(DarkIn(pages[0], Around(g.Px(g.mx, g.bottom / 2), 1)), 0);
    for (int x : {100, 700})
        EXPECT_GT(Count(pages[0], Around(g.Diagram(x + 10.5 * 1.25, 100 + 24 * 1.25), 1), Yellow), 0) << x;
}

TEST_F(PrintTest, PreviewNeedsNoPrinterOfTheSystem)
{
    // Whatever printers the machine has: the preview opens, no message.
    vlm::SetPdfPrinterForTests(false);
    BuildDiagram();
    asked.clear();
    RunPrintCommand(ID_FILE_PRINT_PREVIEW, testenv::ScratchDir() + "/preview-any.pdf");
    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_EQ(printAsked, std::vector<BOOL>{TRUE});
    EXPECT_EQ(Pages("preview-any").size(), 4u);
}

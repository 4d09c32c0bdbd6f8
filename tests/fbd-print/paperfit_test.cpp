// Every printed page of a diagram fits the paper the user prints on: A4 and
// Letter, upright and on its side, chosen in the print dialog. Each page's
// drawing lies inside the printable area with a clear edge, and the lowest
// thing on it is the frame's bottom rule across the page.
#include "tests/fbd-print/print_fixture.h"
#include "tests/harness/pagefit.h"

using namespace printtest;

namespace fbdpaperfit {

// The clear band inside the printable area's edges: half a millimetre.
constexpr int kEdgeBand = 2;

TEST_F(PrintTest, EveryPageFitsEachPaperUprightAndOnItsSide)
{
    BuildDiagram();
    // Timers enough for the parameter table to go on to a second page.
    for (int k = 0; k < 30; ++k) {
        char name[8];
        std::snprintf(name, sizeof name, "B%.3d", 10 + k);
        static_cast<CTimer*>(Place(BT_TIMER, name, 100 + 90 * (k % 10), 420 + 80 * (k / 10)))->m_fPreset1 = 1.5f;
    }
    for (const pagefit::Paper& paper : pagefit::kPapers) {
        SCOPED_TRACE(paper.name);
        printPaper = paper.paperSize;
        printOrientation = paper.orientation;
        RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/" + paper.name + ".pdf");
        std::vector<QImage> pages = Pages(std::string("fit-") + paper.name);
        // Two diagram pages, two or more of the parameter table, the text screen.
        ASSERT_GE(pages.size(), 5u);
        // The lowest rule: the frame's bottom rule across the page.
        const QRect printable = pagefit::PrintableArea(paper, kPictureDpi);
        pagefit::ExpectPagesFit(pages, paper, kPictureDpi, kEdgeBand, printable.width() * 3 / 4);
    }
}

} // namespace fbdpaperfit

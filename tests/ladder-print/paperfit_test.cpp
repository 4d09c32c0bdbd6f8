// Every printed page of a ladder program fits the paper the user prints on:
// A4 and Letter, upright and on its side, chosen in the print dialog. Each
// page's drawing lies inside the printable area with a clear edge, and the
// lowest thing on it is a closing rule across the page, so no frame or
// listing runs off the sheet.
#include "tests/ladder-print/ladprint_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "tests/harness/pagefit.h"

using namespace ladprinttest;

namespace paperfit {

// The frames' rules run from 15 to 195 mm across the page.
constexpr double kFrameRuleMm = 180;
// The clear band inside the printable area's edges: half a millimetre.
constexpr int kEdgeBand = 2;

class PaperFitTest : public LadPrintTest {
protected:
    // The fixture with 31 timers more, so the parameter listing fills its
    // first page to the last line and goes on to a second.
    void BuildLongListing()
    {
        BuildPrintFixture(0);
        for (int n = 1; n <= 31; ++n) {
            char coil[5];
            std::snprintf(coil, sizeof coil, "\x07T%.2X", n);
            Row(30 + n, "I02");
            Coil(30 + n, coil);
            ShowChangedProgram(*view, [&](CLadderProgram& prog) {
                BYTE* t = prog.Params.Record(PT_T, n);
                t[1] = 0x21;
                t[2] = 0x05;
            });
        }
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RecountUsage(); });
    }
};

TEST_F(PaperFitTest, EveryPageFitsEachPaperUprightAndOnItsSide)
{
    BuildLongListing();
    for (const pagefit::Paper& paper : pagefit::kPapers) {
        SCOPED_TRACE(paper.name);
        printPaper = paper.paperSize;
        printOrientation = paper.orientation;
        RunPrint(ID_FILE_PRINT, Pdf(paper.name));
        std::vector<QImage> pages = Pages(std::string("fit-") + paper.name);
        // Ladder pages, two parameter pages, a text-screen page.
        ASSERT_GE(pages.size(), 5u);
        // The lowest rule: the frame's or the listing's closing rule.
        const double fit = Geometry::Of(paper.qtPaper, true, paper.qtOrientation).fit;
        pagefit::ExpectPagesFit(pages, paper, kPictureDpi, kEdgeBand, 0.9 * kFrameRuleMm * fit * kPictureDpi / 25.4);
    }
}

} // namespace paperfit

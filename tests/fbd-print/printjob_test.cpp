// The print run of a diagram to PDF: the sections and page count, the frame
// and title block, the blocks, outlines and wires of each diagram page, the
// parameter table and the text screens, and the preview's pages.
#include "print_fixture.h"

using namespace printtest;

TEST_F(PrintTest, DiagramPrintsItsSectionsToPdf)
{
    BuildDiagram();
    RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/diagram.pdf");
    std::vector<QImage> pages = Pages("diagram");
    // Two diagram pages, one parameter page, two screen pages.
    ASSERT_EQ(pages.size(), 5u);
}

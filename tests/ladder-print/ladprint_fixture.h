// A running VLMLAD with the view's fixture program (every element kind,
// vertical links, comment rows, one coil of each function-block kind),
// printed to PDF through the File menu's commands. The pages are turned into
// pictures (pdftoppm at 100 dpi, kept in the build tree under
// ladder-print-pages) whose pixels the tests check at the millimetre places
// of the page layout.
#pragma once
#include "tests/ladder-view/ladview_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "ladder/print/ladderprint.h"
#include "ladder/print/ladprintdlgs.h"
#include "platform/gui/print.h"
#include "tests/harness/testenv.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace ladprinttest {

using namespace ladviewtest;

constexpr int kPictureDpi = 100;
// The extent of the page layout from its origin, in millimetres: the
// frames' right rules at 195, the deepest parameter page's last rule at 288.
constexpr double kLayoutWidthMm = 196, kLayoutDepthMm = 289;

// The printed page's geometry in device units, from the printer Qt makes for
// a run: paper in portrait, the high-resolution PDF printer.
struct Geometry {
    int offX = 0, offY = 0; // drawing rectangle's place on the sheet
    int H = 0;              // printable height
    double mx = 0, my = 0;
    double fit = 1; // the page's shrink to the printable area
    int x0 = 0, y0 = 0, T = 0;
    int dpi = 1200;

    static Geometry Of(QPageSize::PageSizeId paper, bool titleBlock,
                       QPageLayout::Orientation orientation = QPageLayout::Portrait)
    {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setPageSize(QPageSize(paper));
        p.setPageOrientation(orientation);
        Geometry g;
        g.dpi = p.resolution();
        QRect paint = p.pageLayout().paintRectPixels(p.resolution());
        g.offX = paint.left();
        g.offY = paint.top();
        g.H = p.height();
        g.mx = double(p.width()) / double(p.widthMM());
        g.my = double(p.height()) / double(p.heightMM());
        g.x0 = -5 * (g.H / 288);
        g.y0 = -2 * (g.H / 201);
        // The page is laid out for upright A4: 196 mm across and 289 mm
        // down from its origin; a smaller printable area shrinks it evenly.
        g.fit = std::min({1.0, (p.width() - g.x0) / (kLayoutWidthMm * g.mx), (g.H - g.y0) / (kLayoutDepthMm * g.my)});
        g.mx *= g.fit;
        g.my *= g.fit;
        g.T = titleBlock ? int(g.y0 + 30 * g.my) : g.y0;
        return g;
    }
    // Device point to picture pixel.
    QPoint Px(double x, double y) const
    {
        return QPoint(int((x + offX) * kPictureDpi / dpi), int((y + offY) * kPictureDpi / dpi));
    }
    // (a, b) millimetres from the page origin across and from the content top down.
    QPoint Mm(double a, double b) const { return Px(x0 + a * mx, T + b * my); }
    // (a, b) millimetres from the title block's corner.
    QPoint Title(double a, double b) const
    {
        const int xT = int(x0 + 15 * mx), yT = int(y0 + 10 * my);
        return Px(xT + a * mx, yT + b * my);
    }
};

inline bool Dark(QRgb c) { return qGray(c) < 140; }
inline bool Blue(QRgb c) { return qBlue(c) > 170 && qRed(c) < 120 && qGreen(c) < 120; }
inline bool Brown(QRgb c) { return qRed(c) > 90 && qRed(c) < 190 && qGreen(c) > 70 && qGreen(c) < 170 && qBlue(c) < 80; }

template <class Pred>
int Count(const QImage& img, QRect box, Pred pred)
{
    int n = 0;
    box = box.intersected(img.rect());
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (pred(img.pixel(x, y))) ++n;
    return n;
}
inline int DarkIn(const QImage& img, QRect box) { return Count(img, box, Dark); }
inline QRect Around(QPoint p, int r) { return QRect(p.x() - r, p.y() - r, 2 * r + 1, 2 * r + 1); }
// The box between two picture points.
inline QRect Span(QPoint a, QPoint b) { return QRect(a, b).normalized(); }

class LadPrintTest : public LadViewTest {
protected:
    void SetUp() override
    {
        vlm::SetNoPrinterForTests(false);
        vlm::SetPdfPrinterForTests(true);
        vlm::Printer() = vlm::PrinterDefaults{};
        LadViewTest::SetUp();
        onAsk = [this](vlm::ModalRequest& r) { OnAsk(r); };
    }
    void TearDown() override
    {
        LadViewTest::TearDown();
        vlm::SetPdfPrinterForTests(false);
        vlm::Printer() = vlm::PrinterDefaults{};
    }

    // The print options dialog's answer: its fields as the test sets them,
    // then the button to press (IDOK prints, 1192 previews, IDCANCEL).
    std::function<void(CPrintOptionsDlg*)> onOptions;
    UINT optionsButton = IDOK;
    std::vector<std::pair<int, int>> optionsShown; // the rows the dialog opened with
    std::vector<BOOL> printAsked;                  // print dialogs: preview or not
    short printPaper = 0, printOrientation = 0;    // chosen in the print dialog (0: as offered)

    void OnAsk(vlm::ModalRequest& r)
    {
        if (auto* d = dynamic_cast<CPrintOptionsDlg*>(r.dialog)) {
            optionsShown.push_back({d->FirstRow, d->LastRow});
            if (onOptions) onOptions(d);
        }
    }


    // Hook answers for a print run: the options dialog's button, the PDF file.
    int PrintAnswer(vlm::ModalRequest& r)
    {
        if (r.kind == vlm::ModalRequest::PrintDialog) {
            r.fileName = pdf.c_str();
            // The paper and orientation the user picks in the print dialog.
            r.paperSize = printPaper;
            r.orientation = printOrientation;
            printAsked.push_back(r.preview);
            return IDOK;
        }
        if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_LAD_PRINT_OPTIONS) {
            OnAsk(r);
            return int(optionsButton);
        }
        return LadViewTest::Answer(r);
    }
    // Runs a print command into `file`; posted commands (Preview) run too.
    void RunPrint(UINT id, const std::string& file)
    {
        pdf = file;
        std::remove(pdf.c_str());
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return PrintAnswer(r); });
        Command(id);
        vlm::PumpMessages(20);
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return LadViewTest::Answer(r); });
    }
    std::string Pdf(const char* name) const { return testenv::ScratchDir() + "/" + name + ".pdf"; }

    // The pages of the PDF as pictures, kept in the build tree as
    // ladder-print-pages/<stem>-<page>.png.
    std::vector<QImage> Pages(const std::string& stem)
    {
        std::string dir = testenv::OutputSubdir("ladder-print-pages");
        std::filesystem::create_directories(dir);
        std::string prefix = dir + "/" + stem;
        std::filesystem::copy_file(pdf, prefix + ".pdf", std::filesystem::copy_options::overwrite_existing);
        for (int i = 1; i <= 40; ++i) {
            std::filesystem::remove(prefix + "-" + std::to_string(i) + ".png");
            std::filesystem::remove(prefix + "-0" + std::to_string(i) + ".png");
        }
        std::string cmd = "pdftoppm -r " + std::to_string(kPictureDpi) + " -png '" + pdf + "' '" + prefix + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::vector<QImage> pages;
        for (int i = 1; i <= 40; ++i) {
            QImage img(QString::fromStdString(prefix + "-" + std::to_string(i) + ".png"));
            if (img.isNull()) img = QImage(QString::fromStdString(prefix + "-0" + std::to_string(i) + ".png"));
            if (img.isNull()) break;
            pages.push_back(img.convertToFormat(QImage::Format_RGB32));
        }
        return pages;
    }

    // The fixture program with title texts, an operand comment and text
    // screens: H01 "HELLO" with a user glyph, H02 a full first line.
    void BuildPrintFixture(int layout)
    {
        BuildFixture(layout);
        const char* titles[8] = {"Water works", "1.2", "ACME", "2026-12", "Ada", "Remark one", "Remark two",
                                 "Remark three"};
        for (int k = 1; k <= 8; ++k)
            ShowChangedProgram(*view, [&](CLadderProgram& prog) {
                std::strncpy(prog.TitleTexts[kTitleTextField[k - 1]], titles[k - 1], std::size_t(TitleTextLimit(k)));
            });
        view->SetOperandComment("II01", "Start");
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memset(prog.TextScreens, ' ', sizeof prog.TextScreens);
            std::memcpy(prog.TextScreens[1], "HELLO", 5);
            prog.TextScreens[1][16] = 0xFE; // user glyph 0 on line 1
            prog.TextScreens[1][17] = 5;
            std::memset(prog.UserGlyphs[0], 0xFF, LAD_GLYPH_BYTES);
            std::memcpy(prog.TextScreens[2], "0123456789ABCDEF", 16);
        });
    }

    std::string pdf;
};

} // namespace ladprinttest

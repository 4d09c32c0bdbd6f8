// A running VLMFBD with one diagram of two pages down, printed to PDF through
// the File menu's commands; the pages are turned into pictures (pdftoppm at
// 100 dpi, kept in the build tree) whose pixels the tests check at the places
// the page layout gives.
#pragma once
#include "tests/fbd-app/shell_fixture.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "platform/gui/print.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>

#include <cstdlib>

namespace printtest {

using namespace shelltest;

// The picture resolution and the printer's (Qt's high-resolution PDF).
constexpr int kPictureDpi = 100;
constexpr int kDeviceDpi = 1200;

// Page geometry in device units, as the page layout defines it.
struct Geometry {
    int offX = 0, offY = 0;   // drawing rectangle's place on the sheet
    int right = 0, bottom = 0;
    double mx = 0, my = 0, s = 0, xu = 0, yu = 0;
    double titleTop = 0;  // the title block's top line, where the frame ends without it
    double cellScale = 0; // a diagram page's cell: device units per diagram unit
    int cellWidth = 0, cellHeight = 0;

    // The paper landscape, the divisors of its margins and layout units (the
    // rectangle's height by `marginX` and `down` for mx, my and yu, its width
    // by `across` for xu), and the page cell W x H that prints on it.
    static Geometry Of(QPageSize::PageSizeId paper, int marginX, int across, int down, int W, int H)
    {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setPageSize(QPageSize(paper));
        p.setPageOrientation(QPageLayout::Landscape);
        Geometry g;
        QRect paint = p.pageLayout().paintRectPixels(p.resolution());
        g.offX = paint.left();
        g.offY = paint.top();
        g.right = paint.width();
        g.bottom = paint.height();
        g.mx = 5 * (g.bottom / marginX);
        g.my = 2 * (g.bottom / down);
        g.xu = g.right / across;
        g.yu = g.bottom / down;
        g.s = std::min((g.right - 2 * g.mx) / W, (g.bottom - 2 * g.my) / H);
        // Four rows of 7 yu above the frame's inner bottom.
        g.titleTop = int(g.bottom - int(g.my) - 28 * g.yu);
        // The cell fills the frame above the title block as far as its
        // shape allows, from the frame's top-left corner.
        g.cellScale = std::min((g.right - 2 * g.mx) / W, (g.titleTop - g.my) / H);
        g.cellWidth = W;
        g.cellHeight = H;
        return g;
    }
    // A4 landscape, page cell 1090 x 680.
    static Geometry A4() { return Of(QPageSize::A4, 288, 288, 201, 1090, 680); }
    // Device point to picture pixel.
    QPoint Px(double x, double y) const
    {
        return QPoint(int((x + offX) * kPictureDpi / kDeviceDpi), int((y + offY) * kPictureDpi / kDeviceDpi));
    }
    // Device point to PDF points (1/72 inch) on the sheet.
    QPointF Pt(double x, double y) const
    {
        return QPointF((x + offX) * 72.0 / kDeviceDpi, (y + offY) * 72.0 / kDeviceDpi);
    }
    // A diagram point on the page of page row r and column c, in device units.
    QPointF Device(double x, double y, int row = 0, int column = 0) const
    {
        return QPointF(mx + cellScale * (x - double(cellWidth) * column),
                       my + cellScale * (y - double(cellHeight) * row));
    }
    // Diagram point of page row r to picture pixel.
    QPoint Diagram(double x, double y, int row = 0) const
    {
        const QPointF d = Device(x, y, row);
        return Px(d.x(), d.y());
    }
};

// A word of a PDF page as pdftotext reads it: its box in points.
struct Word {
    double x, y; // top-left corner
    double xMax, yMax;
    std::string text;
};
inline std::vector<Word> WordsOf(const std::string& pdf, int page)
{
    const std::string html = pdf + ".words.html";
    const std::string cmd =
        "pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' '" + html + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    QFile f(QString::fromStdString(html));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression re(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        auto m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5).replace("&amp;", "&").toStdString()});
    }
    return words;
}

inline bool Dark(QRgb c) { return qGray(c) < 140; }
inline bool Yellow(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 90; }
inline bool Blue(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) > 170; }

// Number of pixels of a kind in a box of the picture.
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

class PrintTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        vlm::SetNoPrinterForTests(false);
        vlm::SetPdfPrinterForTests(true);
        vlm::Printer() = vlm::PrinterDefaults{};
        ASSERT_TRUE(Start());
        doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        view = frame->ActiveDiagramView();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        vlm::SetPdfPrinterForTests(false);
        vlm::Printer() = vlm::PrinterDefaults{};
    }

    // Print dialogs and previews send their pages to the test's PDF.
    int PrintAnswer(vlm::ModalRequest& r)
    {
        if (r.kind != vlm::ModalRequest::PrintDialog) return Answer(r);
        r.fileName = pdf.c_str();
        // The paper and orientation the user picks in the print dialog.
        r.paperSize = printPaper;
        r.orientation = printOrientation;
        printAsked.push_back(r.preview);
        return IDOK;
    }
    void RunPrintCommand(UINT id, const std::string& file)
    {
        pdf = file;
        std::remove(pdf.c_str());
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return PrintAnswer(r); });
        Command(id);
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return Answer(r); });
    }

    CItemBase* Place(int type, const char* name, int x, int y)
    {
        CItemBase* b = type == BT_SPLIT ? NewBlockObject(type) : view->Diagram().CreateBlock(type);
        b->m_nType = type;
        b->SetName(name);
        b->m_nX = x;
        b->m_nY = y;
        view->Diagram().AddBlockWithPins(b);
        return b;
    }
    int PinOf(const char* owner, int dir) const
    {
        for (int i = 0; i < view->Diagram().m_PinList.GetCount(); ++i)
            if (view->Diagram().m_PinList.GetAt(i).m_strOwner == owner &&
                view->Diagram().m_PinList.GetAt(i).m_nDir == dir)
                return i;
        return -1;
    }

    // The fixture diagram: two pages down; on page 1 I01 -> Q01 and a timer,
    // on page 2 an AND gate; text screen H01 holds "HELLO".
    void BuildDiagram()
    {
        view->SetPageGrid(2, 1);
        Place(BT_INPUT, "I01", 100, 100);
        Place(BT_OUTPUT, "Q01", 700, 100);
        auto* t = static_cast<CTimer*>(Place(BT_TIMER, "B001", 400, 300));
        t->m_fPreset1 = 5.5f;
        t->m_strLabel = "Pump delay";
        Place(BT_AND, "B002", 300, 680 + 200);
        auto* h = static_cast<CHMI*>(Place(BT_HMI, "H01", 900, 400));
        const char* hello = "HELLO";
        for (int i = 0; hello[i]; ++i) h->m_achText[i] = hello[i];
        view->Diagram().AddWire(PinOf("I01", 1), PinOf("Q01", 0));
        CString* titles = view->FileSettings().PrintTitleBlock;
        titles[CDiagramFileSettings::TITLE] = "Water works";
        titles[CDiagramFileSettings::COMPANY] = "ACME";
        titles[CDiagramFileSettings::PROGRAMMER] = "Ada";
        titles[CDiagramFileSettings::REMARK] = "Remark text";
        titles[CDiagramFileSettings::VERSION] = "1.2";
        titles[CDiagramFileSettings::DATE] = "2026-12-12";
    }

    // The pages of the PDF as pictures, kept in the build tree as
    // <stem>-<page>.png.
    std::vector<QImage> Pages(const std::string& stem)
    {
        std::string dir = testenv::OutputSubdir("print-pages");
        std::filesystem::create_directories(dir);
        std::string prefix = dir + "/" + stem;
        std::filesystem::copy_file(pdf, prefix + ".pdf", std::filesystem::copy_options::overwrite_existing);
        for (int i = 1; i <= 9; ++i) std::filesystem::remove(prefix + "-" + std::to_string(i) + ".png");
        std::string cmd = "pdftoppm -r " + std::to_string(kPictureDpi) + " -png '" + pdf + "' '" + prefix + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::vector<QImage> pages;
        for (int i = 1; i <= 9; ++i) {
            QImage img(QString::fromStdString(prefix + "-" + std::to_string(i) + ".png"));
            if (img.isNull()) break;
            pages.push_back(img.convertToFormat(QImage::Format_RGB32));
        }
        return pages;
    }

    CVorloPCDoc* doc = nullptr;
    CVorloPCView* view = nullptr;
    std::string pdf;
    std::vector<BOOL> printAsked;
    short printPaper = 0, printOrientation = 0; // chosen in the print dialog (0: as offered)
};

} // namespace printtest

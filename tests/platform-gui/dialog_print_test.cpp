// Printing through a view: PDF output on the chosen paper, preview, the
// printer defaults and the case of no printer.
#include "tests/platform-gui/dialog_fixture.h"
#include "platform/gui/print.h"

#include <QApplication>
#include <QWidget>
#include <QRegularExpression>

#include <cmath>

namespace {

// A two-page view that logs a print run: OnPreparePrinting decides whether it goes ahead, then
// come one begin, one OnPrint for each page and one end. Tests read the log afterwards.
class CPagesView : public CView {
public:
    std::vector<UINT> printed;
    std::vector<CRect> rects;
    int begins = 0, ends = 0;
    void OnDraw(CDC* pDC) override { pDC->TextOut(10, 10, "page", 4); }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // Set before DoPreparePrinting, so the page range is known when the print dialog comes up.
        pInfo->SetMaxPage(2);
        // A false result, from a cancelled dialog or a missing printer, stops the run before any
        // page.
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++begins; }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        printed.push_back(pInfo->m_nCurPage);
        rects.push_back(pInfo->m_rectDraw);
        pDC->Rectangle(0, 0, 100, 100);
        OnDraw(pDC);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++ends; }
};

struct PdfPages {
    int count = 0;
    std::vector<std::pair<double, double>> sizes; // points
};

// Searches the raw bytes instead of parsing the PDF, which works as long as the page dictionaries
// are stored uncompressed. Latin-1 maps each byte to one character, so binary data does no harm.
// Empty input gives count 0 and no sizes.
PdfPages ReadPdf(const std::string& path)
{
    PdfPages out;
    std::string bytes = testenv::ReadFile(path);
    QString s = QString::fromLatin1(bytes.data(), int(bytes.size()));
    // The [^s] keeps the "/Type /Pages" tree node from being counted as a page.
    QRegularExpression page("/Type\\s*/Page[^s]");
    out.count = int(s.count(page));
    // Captures the left, bottom, right and top edges; [0 0 595 842] becomes 595 by 842.
    QRegularExpression box("/MediaBox\\s*\\[\\s*([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+([-0-9.]+)\\s*\\]");
    for (auto it = box.globalMatch(s); it.hasNext();) {
        auto m = it.next();
        out.sizes.push_back({m.captured(3).toDouble() - m.captured(1).toDouble(),
                             m.captured(4).toDouble() - m.captured(2).toDouble()});
    }
    return out;
}

class PrintTest : public DialogTest {
protected:
    void SetUp() override
    {
        // Goes first because the base clears the modal hook, which would remove the one installed
        // below.
        DialogTest::SetUp();
        pdf = testenv::ScratchDir() + "/out.pdf";
        // Output left by an earlier test must not pass for this one's.
        std::remove(pdf.c_str());
        vlm::SetNoPrinterForTests(false);
        vlm::SetPdfPrinterForTests(true);
        // The defaults are global and the tests change them, so each test starts and ends with
        // fresh ones.
        vlm::Printer() = vlm::PrinterDefaults{};
        // Captures the fixture, not copies of its fields, so a test can still change `answer` or
        // `toFile` after SetUp.
        vlm::SetModalHook([this](vlm::ModalRequest& r) {
            requests.push_back(int(r.kind));
            if (r.kind == vlm::ModalRequest::MessageBox)
                messages.push_back(r.text.GetString());
            // Naming a file in the request sends the print run to the scratch PDF.
            if (r.kind == vlm::ModalRequest::PrintDialog && toFile)
                r.fileName = pdf.c_str();
            return answer;
        });
    }
    void TearDown() override
    {
        vlm::SetNoPrinterForTests(false);
        vlm::SetPdfPrinterForTests(false);
        vlm::Printer() = vlm::PrinterDefaults{};
        DialogTest::TearDown();
    }
    std::string pdf;
    std::vector<int> requests;
    std::vector<std::string> messages;
    int answer = IDOK;
    bool toFile = true;
};

} // namespace

// The sizes are in points, 1/72 inch: A4 is 210 mm wide, and 210 / 25.4 * 72 gives 595.3.
// Landscape swaps the sides, so A5 (148 by 210 mm) is 595.3 wide and 419.5 high.
TEST_F(PrintTest, TwoPagesToPdfOnThePaperOfThePrinterDefaults)
{
    struct Case {
        short paper, orientation;
        double w, h; // points
    } cases[] = {
        {DMPAPER_A4, DMORIENT_PORTRAIT, 595.3, 841.9},
        {DMPAPER_A3, DMORIENT_LANDSCAPE, 1190.6, 841.9},
        {DMPAPER_A5, DMORIENT_LANDSCAPE, 595.3, 419.5},
        {DMPAPER_LETTER, DMORIENT_PORTRAIT, 612.0, 792.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        std::remove(pdf.c_str());
        // The program changes the defaults through the device mode, as the
        // diagram editor does before it prints.
        PRINTDLG pd;
        ASSERT_TRUE(AfxGetPrinterDeviceDefaults(&pd));
        auto* dm = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
        EXPECT_STREQ(dm->dmDeviceName, "Print to file (PDF)");
        // Written straight into the locked block; no call hands it back, yet the print run below
        // must use it.
        dm->dmPaperSize = c.paper;
        dm->dmOrientation = c.orientation;
        GlobalUnlock(pd.hDevMode);

        CPagesView view;
        // The request list belongs to the fixture and would grow from case to case, while the view
        // and its counters are new each time.
        requests.clear();
        view.OnFilePrint();
        EXPECT_EQ(requests, std::vector<int>{vlm::ModalRequest::PrintDialog});
        EXPECT_EQ(view.printed, (std::vector<UINT>{1, 2}));
        EXPECT_EQ(view.begins, 1);
        EXPECT_EQ(view.ends, 1);
        ASSERT_EQ(view.rects.size(), 2u);
        // The drawing rectangle has the page's proportions.
        double ratio = double(view.rects[0].Width()) / view.rects[0].Height();
        // A4 portrait gives about 0.71 and landscape about 1.41, so a missed orientation falls far
        // outside the tolerance.
        EXPECT_NEAR(ratio, c.w / c.h, 0.03);
        PdfPages p = ReadPdf(pdf);
        EXPECT_EQ(p.count, 2);
        ASSERT_FALSE(p.sizes.empty());
        for (auto& s : p.sizes) {
            // 1.5 points is about half a millimetre, which leaves room for rounding.
            EXPECT_NEAR(s.first, c.w, 1.5);
            EXPECT_NEAR(s.second, c.h, 1.5);
        }
    }
}

TEST_F(PrintTest, DeviceModeChangesBecomeTheDefaults)
{
    // The device mode handed out is the program's: what the code writes there
    // is what the next print run uses.
    PRINTDLG pd;
    ASSERT_TRUE(AfxGetPrinterDeviceDefaults(&pd));
    auto* dm = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    dm->dmPaperSize = DMPAPER_A3;
    dm->dmOrientation = DMORIENT_LANDSCAPE;
    GlobalUnlock(pd.hDevMode);
    EXPECT_EQ(vlm::Printer().paperSize, DMPAPER_A3);
    EXPECT_EQ(vlm::Printer().orientation, DMORIENT_LANDSCAPE);
    // Locked again to check that a second write through the same handle is looked at too.
    dm = static_cast<DEVMODE*>(GlobalLock(pd.hDevMode));
    dm->dmPaperSize = 999; // a paper we do not know changes nothing
    GlobalUnlock(pd.hDevMode);
    EXPECT_EQ(vlm::Printer().paperSize, DMPAPER_A3);
}

// The hook still names the output file, so the missing PDF comes from the cancel and not from a
// missing name.
TEST_F(PrintTest, CancelledPrintDialogPrintsNothing)
{
    answer = IDCANCEL;
    CPagesView view;
    view.OnFilePrint();
    EXPECT_TRUE(view.printed.empty());
    EXPECT_TRUE(testenv::ReadFile(pdf).empty());
}

TEST_F(PrintTest, PreviewRendersBothPages)
{
    CPagesView view;
    view.OnFilePrintPreview();
    EXPECT_EQ(view.printed, (std::vector<UINT>{1, 2}));
    EXPECT_EQ(ReadPdf(pdf).count, 2);
    vlm::PumpMessages();
    // A top-level widget still visible after the pump would be a preview window left open.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
}

TEST_F(PrintTest, NoPrinterStopsWithAMessage)
{
    vlm::SetNoPrinterForTests(true);
    // Without a file name the run has nowhere else to go.
    toFile = false;
    CPrintInfo direct;
    // Calls the preparation directly, outside any print command, to check that it refuses by
    // itself.
    EXPECT_FALSE(CPagesView().DoPreparePrinting(&direct));
    // Drops whatever the direct call reported, so the single message expected below comes from the
    // steps that follow.
    messages.clear();
    PRINTDLG pd;
    EXPECT_FALSE(AfxGetPrinterDeviceDefaults(&pd));
    CPagesView view;
    view.OnFilePrint();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("No printer"), std::string::npos);
    EXPECT_TRUE(view.printed.empty());
}

TEST_F(PrintTest, PrintSetupAnswersThroughTheHook)
{
    // Replaces the fixture's hook, so nothing is added to `requests` here. It changes the paper
    // itself, as a user would in the setup dialog, and the OK must leave that choice in place.
    vlm::SetModalHook([](vlm::ModalRequest& r) {
        EXPECT_EQ(r.kind, vlm::ModalRequest::Dialog);
        EXPECT_EQ(r.dialogId, vlm::kPrintSetupDialogId);
        vlm::Printer().paperSize = DMPAPER_A5;
        return IDOK;
    });
    EXPECT_TRUE(vlm::PrintSetup(nullptr));
    EXPECT_EQ(vlm::Printer().paperSize, DMPAPER_A5);
    // The same call with a cancel must report false.
    vlm::SetModalHook([](vlm::ModalRequest&) { return IDCANCEL; });
    EXPECT_FALSE(vlm::PrintSetup(nullptr));
}

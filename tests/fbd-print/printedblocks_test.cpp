// The printed block is the block the screen shows, for every kind: the same
// picture, box and value lines when both drawings go to one canvas, and on
// paper an outline as tall as the block's box, the pins on its body, the
// kind's name in its panel and the value lines the screen shows.
#include "tests/fbd-print/print_fixture.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>

#include <array>
#include <map>
#include <sstream>

using namespace printtest;

namespace printedblocks {

// A canvas of 32-bit pixels that a block draws on, white at first.
struct BlockCanvas {
    CDC dc;
    CBitmap bmp;
    CBitmap* old = nullptr;
    BlockCanvas(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    ~BlockCanvas() { dc.SelectObject(old); }
    QImage Image() const { return bmp.Image() ? bmp.Image()->convertToFormat(QImage::Format_RGB32) : QImage(); }
};

// One block to draw: its kind, its mode where it has one, and what sets its
// values so that every line it shows holds something.
struct KindCase {
    const char* what;
    int type, mode;
};

void SetValues(CItemBase* b, int mode)
{
    if (auto* t = dynamic_cast<CTimer*>(b)) {
        t->m_nMode = mode;
        t->m_nNumber1 = 3;
        t->m_nTimeBase1 = mode == 7 ? 2 : 0;
        t->m_fPreset1 = 12.0f;
        t->m_fCurrent1 = 2.0f;
        t->m_nTimeBase2 = 2;
        t->m_fPreset2 = 30.0f;
    }
    if (auto* c = dynamic_cast<CCounter*>(b)) {
        c->m_nMode = mode;
        c->m_nNumber = 2;
        c->m_nPreset = 25;
        c->m_nCurrent = 7;
    }
    if (auto* r = dynamic_cast<CRTC*>(b)) r->m_nMode = mode;
    if (auto* g = dynamic_cast<CAnalogCompare*>(b)) {
        g->m_nMode = mode;
        g->m_fRefValue = 2.5f;
    }
    if (auto* p = dynamic_cast<CPWM*>(b)) p->m_nMode = mode;
    if (auto* a = dynamic_cast<CAR*>(b)) {
        a->m_nMode = mode;
        a->m_nNumber = 1;
        a->m_fGain = 2.5f;
        a->m_nOffset = 3;
    }
    if (auto* x = dynamic_cast<CMX*>(b)) {
        x->m_nNumber = 1;
        x->m_nValue1 = 11;
        x->m_nValue2 = 12;
        x->m_nValue3 = 13;
        x->m_nValue4 = 14;
    }
    if (auto* q = dynamic_cast<CPID*>(b)) {
        q->m_nNumber = 1;
        q->m_nSV = 50;
        q->m_nPV = 20;
        q->m_nTs = 1;
        q->m_nKp = 100;
        q->m_nTi = 10;
        q->m_nTd = 5;
    }
    if (auto* m = dynamic_cast<CMU*>(b)) m->m_nNumber = 1;
    // The analog input's stored value differs from the one on show.
    if (auto* ai = dynamic_cast<CAinput*>(b)) {
        ai->m_fValue = 1.25f;
        ai->m_fShownValue = 4.5f;
    }
}

std::vector<KindCase> EveryKind()
{
    std::vector<KindCase> cases;
    const int plain[] = {BT_INPUT, BT_AINPUT, BT_HSINPUT, BT_OUTPUT, BT_X,      BT_Y,      BT_MARKER, BT_N,
                         BT_HMI,   BT_SHIFT,  BT_LINK,    BT_HIGH,   BT_LOW,    BT_PULSE,  BT_RS,     BT_DIF,
                         BT_DDIF,  BT_AND,    BT_ANDEDGE, BT_NAND,   BT_NANDEDGE, BT_OR,   BT_NOR,    BT_XOR,
                         BT_NOT,   BT_Z,      BT_V,       BT_AT,     BT_AQ,     BT_DR,     BT_AS,     BT_MD,
                         BT_PID,   BT_MX,     BT_MU,      BT_BL};
    for (int type : plain) cases.push_back({"kind", type, 0});
    for (int mode = 0; mode <= 7; ++mode) cases.push_back({"timer", BT_TIMER, mode});
    for (int mode = 0; mode <= 8; ++mode) cases.push_back({"counter", BT_COUNTER, mode});
    for (int mode = 0; mode <= 4; ++mode) cases.push_back({"clock", BT_RTC, mode});
    for (int mode = 0; mode <= 7; ++mode) cases.push_back({"comparator", BT_COMPARE, mode});
    for (int mode = 1; mode <= 2; ++mode) cases.push_back({"PWM", BT_PWM, mode});
    for (int mode = 1; mode <= 2; ++mode) cases.push_back({"ramp", BT_AR, mode});
    return cases;
}

// Where the test puts the block on its canvas, and the zoom at which the
// library's 48 pixels make the block's 60 units (no stretching).
constexpr int kAtX = 60, kAtY = 60;
constexpr float kOneToOne = 0.8f;
constexpr int kCanvasW = 260, kCanvasH = 300;

int DifferingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

// The lines of words inside a box of the page (points), top to bottom, the
// words of a line joined by one space.
std::vector<std::string> LinesIn(const std::vector<Word>& words, double left, double top, double right, double bottom)
{
    std::map<int, std::vector<const Word*>> rows;  // by the line's top in tenths of a point
    for (const Word& w : words) {
        if (w.x < left || w.x >= right || w.y < top || w.y >= bottom) continue;
        int key = int(w.y * 10);
        // Words of one line share their top within a point.
        for (const auto& [k, v] : rows)
            if (std::abs(k - key) < 10) key = k;
        rows[key].push_back(&w);
    }
    std::vector<std::string> lines;
    for (auto& [k, v] : rows) {
        std::sort(v.begin(), v.end(), [](const Word* a, const Word* b) { return a->x < b->x; });
        std::string line;
        for (const Word* w : v) line += (line.empty() ? "" : " ") + w->text;
        lines.push_back(line);
    }
    return lines;
}

} // namespace printedblocks

using namespace printedblocks;

// Both drawings of every kind, in every mode, on one canvas at one zoom:
// the printed drawing puts the same pixels where the screen's does (the
// picture in the block's whole box, the texts above and the value lines
// below).
TEST_F(PrintTest, PrintedDrawingOfEveryKindEqualsTheScreens)
{
    const std::vector<KindCase> cases = EveryKind();
    // Every drawing also goes on a sheet per device, kept in the build tree.
    constexpr int kSheetColumns = 10;
    const int sheetRows = int(cases.size() + kSheetColumns - 1) / kSheetColumns;
    QImage sheets[2];
    for (QImage& sheet : sheets) {
        sheet = QImage(kSheetColumns * kCanvasW, sheetRows * kCanvasH, QImage::Format_RGB32);
        sheet.fill(Qt::white);
    }
    int n = 0;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " type " + std::to_string(c.type) + " mode " + std::to_string(c.mode));
        CItemBase* b = view->Diagram().CreateBlock(c.type);
        ASSERT_NE(b, nullptr);
        b->m_nType = c.type;
        CString name;
        name.Format("B%.3d", n + 1);
        b->SetName(name);
        b->SetLabel("Label");
        b->m_nX = kAtX;
        b->m_nY = kAtY;
        SetValues(b, c.mode);
        view->Diagram().AddBlockWithPins(b);

        BlockCanvas screen(kCanvasW, kCanvasH), paper(kCanvasW, kCanvasH);
        b->Draw(&screen.dc, 0, 0, 0, 0, kOneToOne);
        b->DrawPrint(&paper.dc, 0, 0, 0, 0, kOneToOne);
        const QImage s = screen.Image(), p = paper.Image();
        ASSERT_FALSE(s.isNull());
        ASSERT_FALSE(p.isNull());
        // The screen's drawing fills the block's box with its picture: dark
        // strokes in the lowest eighth of the box.
        const int boxHeight = int(float(b->BoxSize().cy) * kOneToOne);
        const int boxBottom = int(float(kAtY) * kOneToOne) + boxHeight;
        EXPECT_GT(DarkIn(s, QRect(int(kAtX * kOneToOne), boxBottom - boxHeight / 8, int(60 * kOneToOne), boxHeight / 8)),
                  0);
        // The paper's drawing puts every pixel where the screen's does.
        EXPECT_EQ(DifferingPixels(s, p), 0);
        const QPoint cell((n % kSheetColumns) * kCanvasW, (n / kSheetColumns) * kCanvasH);
        for (int k = 0; k < 2; ++k) {
            QPainter painter(&sheets[k]);
            painter.drawImage(cell, k == 0 ? s : p);
        }
        ++n;
    }
    const std::string dir = testenv::OutputSubdir("printed-blocks");
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(sheets[0].save(QString::fromStdString(dir + "/screen.png")));
    EXPECT_TRUE(sheets[1].save(QString::fromStdString(dir + "/paper.png")));
}

namespace printedblocks {
// The blocks of the printed page: kind, mode, where it stands.
struct PaperCase {
    const char* what;
    int type, mode, x, y;
};

// A new block of the case's kind, named "B" and the number n, at the case's
// place; the caller adds it to the diagram.
CItemBase* MakePaperBlock(CDiagramModel& diagram, const PaperCase& c, int n)
{
    CItemBase* b = diagram.CreateBlock(c.type);
    b->m_nType = c.type;
    CString name;
    name.Format("B%.3d", n);
    b->SetName(name);
    b->m_nX = c.x;
    b->m_nY = c.y;
    return b;
}
} // namespace printedblocks

// On paper every block's outline is as tall as its box: PID, MX and the
// ramp in both forms twice as tall as the others; their pins stand on the
// body, the kind's name lies in the panel, and the value lines are the
// screen's, the ramp's mode line and the multiplexer's presets 1 to 4 among
// them.
TEST_F(PrintTest, PaperOutlineOfEveryKindFillsItsBoxWithPinsNameAndTexts)
{
    view->Printing().Settings().ParamTable = 0;
    view->Printing().Settings().ScreenPages = 0;
    const PaperCase cases[] = {
        {"PID", BT_PID, 0, 60, 60},       {"MX", BT_MX, 0, 230, 60},       {"AR mode 1", BT_AR, 1, 400, 60},
        {"AR mode 2", BT_AR, 2, 570, 60}, {"DR", BT_DR, 0, 740, 60},       {"AS", BT_AS, 0, 910, 60},
        {"MD", BT_MD, 0, 60, 440},        {"MU", BT_MU, 0, 230, 440},      {"BL", BT_BL, 0, 400, 440},
        {"AND", BT_AND, 0, 570, 440},     {"timer", BT_TIMER, 1, 740, 440}, {"output", BT_OUTPUT, 0, 910, 440},
    };
    std::vector<CItemBase*> blocks;
    int n = 0;
    for (const PaperCase& c : cases) {
        CItemBase* b = MakePaperBlock(view->Diagram(), c, ++n);
        SetValues(b, c.mode);
        // The pins the mode has: the ramp's second form has one input
        // fewer, the timer's mode 1 three inputs.
        if (c.type == BT_AR && c.mode == 2) b->m_nPinCount = 11;
        if (c.type == BT_TIMER) b->m_nPinCount = 5;
        view->Diagram().AddBlockWithPins(b);
        blocks.push_back(b);
    }
    RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/tall.pdf");
    std::vector<QImage> pages = Pages("tall");
    ASSERT_FALSE(pages.empty());
    const QImage& page = pages[0];
    const Geometry g = Geometry::A4();
    const double u = 1.25;  // diagram units in one unit of the outline

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const PaperCase& c = cases[i];
        SCOPED_TRACE(c.what);
        const int height = c.type == BT_PID || c.type == BT_MX || c.type == BT_AR ? 120 : 60;
        // The body's yellow frame (from 9 to 12 units in) reaches from the
        // top of the box to its bottom.
        for (double y = 4 * u; y < height - 4 * u; y += 6) {
            SCOPED_TRACE(y);
            EXPECT_GT(Count(page, Around(g.Diagram(c.x + 10.5 * u, c.y + y), 1), Yellow), 0);
        }
        // Right below the box the blank ends: no yellow body there.
        EXPECT_EQ(Count(page, QRect(g.Diagram(c.x + 9.5 * u, c.y + height + 4), g.Diagram(c.x + 39 * u, c.y + height + 8)),
                        Yellow),
                  0);
        // Every pin stands on the body: its stub left or right of the body
        // at its row, the body's yellow beside it.
        int pins = 0;
        for (int k = 0; k < view->Diagram().m_PinList.GetCount(); ++k) {
            const CPin& pin = view->Diagram().m_PinList.GetAt(k);
            if (pin.m_strOwner != blocks[i]->m_strName) continue;
            ++pins;
            const int dy = pin.m_nY - c.y;
            SCOPED_TRACE(dy);
            EXPECT_GT(dy, 0);
            EXPECT_LT(dy, height);
            // The stub reaches from the box's edge to the body.
            for (double stubX : pin.m_nDir != 0 ? std::array{42 * u, 46 * u} : std::array{2 * u, 7 * u})
                EXPECT_GT(DarkIn(page, Around(g.Diagram(c.x + stubX, pin.m_nY + 0.5 * u), 1)), 0) << "the stub";
            const double bodyX = pin.m_nDir != 0 ? c.x + 38.5 * u : c.x + 10.5 * u;
            EXPECT_GT(Count(page, Around(g.Diagram(bodyX, pin.m_nY + 0.5 * u), 1), Yellow), 0) << "the body";
        }
        EXPECT_GT(pins, 0);
        // The kind's name: yellow strokes inside the blue panel, about its
        // middle.
        const double mid = c.y + height / 2.0;
        EXPECT_GT(Count(page, QRect(g.Diagram(c.x + 13 * u, mid - 10 * u), g.Diagram(c.x + 36 * u, mid + 10 * u)), Yellow),
                  4);
    }

    // The value lines below the tall blocks, as the page's text holds them.
    const std::vector<Word> words = WordsOf(pdf, 1);
    auto linesBelow = [&](const PaperCase& c) {
        auto pt = [&](double x, double y) {
            const QPointF d = g.Device(x, y);
            return g.Pt(d.x(), d.y());
        };
        const QPointF a = pt(c.x - 2, c.y + 118), b = pt(c.x + 160, c.y + 360);
        return LinesIn(words, a.x(), a.y(), b.x(), b.y());
    };
    using Lines = std::vector<std::string>;
    EXPECT_EQ(linesBelow(cases[0]), (Lines{"PID: 01", "Cur Value: 0", "SV: 50", "PV: 20", "Ts: 1", "Kp: 100",
                                           "Ti: 10", "Td: 5"}));
    EXPECT_EQ(linesBelow(cases[1]), (Lines{"MX: 01", "Cur Value: 0", "Pre Value1: 11", "Pre Value2: 12",
                                           "Pre Value3: 13", "Pre Value4: 14"}));
    const Lines ramp1 = linesBelow(cases[2]);
    ASSERT_GE(ramp1.size(), 3u);
    EXPECT_EQ(ramp1[0], "mode: 1");
    EXPECT_EQ(ramp1[1], "AR: 01");
    EXPECT_EQ(ramp1.back(), "Offset: 3");
    const Lines ramp2 = linesBelow(cases[3]);
    ASSERT_GE(ramp2.size(), 3u);
    EXPECT_EQ(ramp2[0], "mode: 2");
    EXPECT_EQ(ramp2.back(), "Ramp Time:2.5");
}

// The edge relays on paper: each panel holds its letter, D for the rising
// and d for the falling edge, not an empty box, and the two differ.
TEST_F(PrintTest, EdgeRelaysPrintTheirLettersOnPaper)
{
    view->Printing().Settings().ParamTable = 0;
    view->Printing().Settings().ScreenPages = 0;
    const PaperCase cases[] = {{"D", BT_DIF, 0, 60, 60}, {"d", BT_DDIF, 0, 230, 60}};
    int n = 0;
    for (const PaperCase& c : cases)
        view->Diagram().AddBlockWithPins(MakePaperBlock(view->Diagram(), c, ++n));
    RunPrintCommand(ID_FILE_PRINT, testenv::ScratchDir() + "/edges.pdf");
    std::vector<QImage> pages = Pages("edges");
    ASSERT_FALSE(pages.empty());
    const QImage& page = pages[0];
    pages[0].save(QString::fromStdString(testenv::OutputSubdir("printed-blocks") + "/edge-relays.png"));
    const Geometry g = Geometry::A4();
    const double u = 1.25;
    // The panel's middle, where the letter stands, as a picture of its yellow.
    std::vector<QImage> letters;
    for (const PaperCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect panel(g.Diagram(c.x + 13 * u, c.y + 30 - 10 * u), g.Diagram(c.x + 36 * u, c.y + 30 + 10 * u));
        EXPECT_GT(Count(page, panel, Yellow), 4) << "the letter in the panel";
        QImage yellow(panel.size(), QImage::Format_Mono);
        for (int y = 0; y < panel.height(); ++y)
            for (int x = 0; x < panel.width(); ++x)
                yellow.setPixel(x, y, Yellow(page.pixel(panel.left() + x, panel.top() + y)) ? 1 : 0);
        letters.push_back(yellow);
    }
    EXPECT_NE(letters[0], letters[1]) << "D and d print as two figures";
}

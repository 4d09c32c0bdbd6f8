// Drawing a diagram into an image: block frames, value lines in blue,
// selection handles in red and wire colours land where they belong, on
// screen and in print, at zoom 1.0 and 0.8.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "platform/gui/platform_gui.h"
#include "platform/core/resourcelib.h"
#include "tests/harness/testenv.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Every block kind once, in a grid of 8 columns, 150 units apart and 230
// units between rows (room for the value lines below a tall block).
struct Diagram {
    CDiagramModel m;
    std::vector<CItemBase*> blocks;
    CItemBase* gate = nullptr;
    CItemBase* timer = nullptr;
    CItemBase* selected = nullptr;

    Diagram()
    {
        const int types[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                             23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 37, 38, 39, 50, 51, 52, 53, 54, 57, 58};
        int i = 0;
        for (int type : types) {
            CItemBase* b = m.CreateBlock(type);
            b->m_strName.Format("%s%.3d", GetItemPrefix(type).GetString(), i + 1);
            b->m_nX = 40 + (i % 8) * 150;
            b->m_nY = 60 + (i / 8) * 230;
            m.AddBlockWithPins(b);
            blocks.push_back(b);
            if (type == BT_AND) gate = b;
            if (type == BT_TIMER) timer = b;
            if (type == BT_OR) selected = b;
            ++i;
        }
        selected->m_bSelected = 1;
        CSplitBlock* s1 = new CSplitBlock;
        s1->m_strName = "1001";
        s1->m_strLabel = "B025";
        s1->m_nX = 40 + (i % 8) * 150;
        s1->m_nY = 60 + (i / 8) * 230;
        m.AddBlockWithPins(s1);
        CSplitBlock* s2 = new CSplitBlock;
        s2->m_strName = "1002";
        s2->m_nHalf = 1;
        s2->m_nX = s1->m_nX + 70;
        s2->m_nY = s1->m_nY;
        m.AddBlockWithPins(s2);
    }

    // A straight wire between two points with an output and an input pin.
    void AddWire(int x1, int x2, int y, BOOL live, BOOL signal, BOOL simDisplay)
    {
        int id = m.m_PinList.GetMaxPinId();
        CPin out, in;
        out.m_nId = id + 1;
        out.m_nDir = 1;
        out.m_nX = x1;
        out.m_nY = y;
        out.m_strOwner = "Q005";
        in.m_nId = id + 2;
        in.m_nX = x2;
        in.m_nY = y;
        in.m_strPinNumber = "1";
        in.m_strOwner = "Q005";
        m.m_PinList.Add(out);
        m.m_PinList.Add(in);
        CWire w;
        w.m_nSourcePin = id + 1;
        w.m_nTargetPin = id + 2;
        w.m_Bends = {POINT{(x1 + x2) / 2, y}, POINT{(x1 + x2) / 2, y}, POINT{(x1 + x2) / 2, y},
                     POINT{(x1 + x2) / 2, y}};
        w.m_bLive = live;
        w.m_bSignal = signal;
        w.m_bSimDisplay = simDisplay;
        m.m_WireList.Add(w);
    }
};

struct Canvas {
    CDC dc;
    CBitmap bmp;
    CBitmap* old = nullptr;
    Canvas(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateBitmap(w, h, 1, 32, nullptr);
        old = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    ~Canvas() { dc.SelectObject(old); }
    COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
    // Whether some pixel of the device rectangle passes the test.
    bool Any(int l, int t, int r, int b, const std::function<bool(COLORREF)>& test) const
    {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                if (test(At(x, y))) return true;
        return false;
    }
    void Save(const std::string& name) const
    {
        if (bmp.Image()) bmp.Image()->save(QString::fromStdString(testenv::OutputDir() + "/" + name));
    }
};

bool Dark(COLORREF c) { return GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80; }
bool Blue(COLORREF c) { return GetBValue(c) > 150 && GetRValue(c) < 110 && GetGValue(c) < 110; }
bool Red(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60; }
bool Green(COLORREF c) { return GetGValue(c) > 200 && GetRValue(c) < 60 && GetBValue(c) < 60; }

class FbdDraw : public ::testing::TestWithParam<float> {
protected:
    static void SetUpTestSuite()
    {
        HMODULE lib = LoadLibrary((testenv::BinDir() + "/BlkRes.res").c_str());
        ASSERT_NE(lib, nullptr);
        AfxSetResourceHandle(lib);
    }
};
} // namespace

TEST_P(FbdDraw, BlocksValuesHandlesAndWiresLandWhereTheyBelong)
{
    const float zoom = GetParam();
    Diagram d;
    d.AddWire(40, 400, 1500, 1, 1, 1);   // live and on: green
    d.AddWire(40, 400, 1530, 1, 0, 1);   // live and off: red
    d.AddWire(40, 400, 1560, 0, 0, 0);   // at rest: black
    d.m.m_WireList.GetAt(2).m_bSelected = 1;
    CTextLabel note;
    note.m_nX = 600;
    note.m_nY = 1500;
    note.m_strText = "Pump\nstation";
    d.m.m_LabelList.Add(note);
    auto* t = dynamic_cast<CTimer*>(d.timer);
    t->m_nNumber1 = 3;
    Canvas c(int(1300 * zoom), int(1650 * zoom));
    d.m.DrawDiagram(&c.dc, -1, 0, 0, 0, 0, zoom);
    c.Save(zoom == 1.0f ? "fbd-model-diagram-zoom100.png" : "fbd-model-diagram-zoom80.png");

    auto X = [&](int u) { return int(zoom * float(u)); };
    // Every block shows its frame: the body's left edge lies 10 units in.
    for (CItemBase* b : d.blocks) {
        SCOPED_TRACE(b->m_nType);
        EXPECT_TRUE(c.Any(X(b->m_nX + 8), X(b->m_nY + 20), X(b->m_nX + 12), X(b->m_nY + 40), Dark));
        // Nothing dark left of the block's pin stubs' reach above it.
        EXPECT_FALSE(c.Any(X(b->m_nX - 10), X(b->m_nY + 5), X(b->m_nX - 2), X(b->m_nY + 50), Dark));
    }
    // The gate's input stubs at 15, 30, 45 units.
    EXPECT_TRUE(c.Any(X(d.gate->m_nX + 2), X(d.gate->m_nY + 14), X(d.gate->m_nX + 6), X(d.gate->m_nY + 17), Dark));
    // The timer's value lines are blue, below the block.
    EXPECT_TRUE(c.Any(X(t->m_nX), X(t->m_nY + 60), X(t->m_nX + 140), X(t->m_nY + 120), Blue));
    EXPECT_EQ(t->m_strValue.Left(8), "mode: 1\n");
    EXPECT_FALSE(c.Any(X(t->m_nX), X(t->m_nY - 40), X(t->m_nX + 60), X(t->m_nY), Blue));
    // The selected block has red handles on its four corners, the others none.
    CItemBase* s = d.selected;
    for (int dx : {0, 60})
        for (int dy : {0, 60}) EXPECT_TRUE(c.Any(X(s->m_nX + dx) - 2, X(s->m_nY + dy) - 2, X(s->m_nX + dx) + 2, X(s->m_nY + dy) + 2, Red));
    EXPECT_FALSE(c.Any(X(d.gate->m_nX) - 3, X(d.gate->m_nY) - 3, X(d.gate->m_nX) + 3, X(d.gate->m_nY) + 3, Red));
    // Wires: green, red, black.
    EXPECT_TRUE(Green(c.At(X(200), X(1500))));
    EXPECT_TRUE(Red(c.At(X(200), X(1530))));
    EXPECT_TRUE(Dark(c.At(X(200), X(1560))));
    // A selected wire: blue squares on its ends, red on its bends.
    EXPECT_TRUE(c.Any(X(40) - 2, X(1560) - 2, X(40) + 2, X(1560) + 2, Blue));
    EXPECT_TRUE(c.Any(X(220) - 2, X(1560) - 2, X(220) + 2, X(1560) + 2, Red));
    // The label is drawn and its hit box follows the drawing, in units.
    const CTextLabel& drawn = d.m.m_LabelList.GetAt(0);
    EXPECT_FLOAT_EQ(drawn.m_fDrawnZoom, zoom);
    EXPECT_TRUE(c.Any(X(600), X(1500), X(660), X(1540), Dark));
    EXPECT_TRUE(drawn.HitTest(601, 1501));
    EXPECT_TRUE(drawn.HitTest(620, 1520));  // the second line counts too
    EXPECT_FALSE(drawn.HitTest(599, 1501));
    EXPECT_NEAR(drawn.Box().Width(), 56, 16);  // "station": 7 characters of about 8 units
}

INSTANTIATE_TEST_SUITE_P(Zoom, FbdDraw, ::testing::Values(1.0f, 0.8f));

TEST_P(FbdDraw, PrintedPageShowsEachBlockRelativeToItsPage)
{
    const float zoom = GetParam();
    CDiagramModel m;
    m.SetPageLayout(1090, 680, 2, 2);
    CItemBase* low = m.CreateBlock(BT_OUTPUT);  // on page 2: column 0, row 1
    low->m_strName = "Q01";
    low->m_nX = 100;
    low->m_nY = 680 + 100;
    low->m_nOutput = 1;  // printed with its "output on" picture
    m.AddBlockWithPins(low);
    CItemBase* across = m.CreateBlock(BT_AND);  // page 1, reaching into page 3
    across->m_strName = "B001";
    across->m_nX = 1060;
    across->m_nY = 300;
    m.AddBlockWithPins(across);
    for (CItemBase* b : m.m_BlockList.m_List) b->m_bPrinting = 1;

    Canvas c(int(1090 * zoom), int(680 * zoom));
    m.PrintDiagram(&c.dc, 2, 0, 0, 0, 0, zoom);
    c.Save(zoom == 1.0f ? "fbd-model-print-page2-zoom100.png" : "fbd-model-print-page2-zoom80.png");
    auto X = [&](int u) { return int(zoom * float(u)); };
    EXPECT_EQ(low->m_nPage, 2);
    EXPECT_EQ(low->m_nCurPage, 2);
    // The block lies 100 units below the page's top, its body filled in the
    // "output on" colour of the monitoring picture.
    EXPECT_TRUE(c.Any(X(108), X(120), X(112), X(140), Dark));
    EXPECT_TRUE(c.Any(X(120), X(105), X(140), X(115), [](COLORREF k) {
        return GetRValue(k) > 230 && GetGValue(k) > 150 && GetGValue(k) < 220 && GetBValue(k) < 160;
    }));
    // The gate of page 1 is not on this page.
    EXPECT_FALSE(c.Any(X(1000), X(280), X(1089), X(380), Dark));

    // Page 3 shows the part of the gate that reaches into it, at its left edge.
    Canvas c3(int(1090 * zoom), int(680 * zoom));
    m.PrintDiagram(&c3.dc, 3, 0, 0, 0, 0, zoom);
    c3.Save(zoom == 1.0f ? "fbd-model-print-page3-zoom100.png" : "fbd-model-print-page3-zoom80.png");
    EXPECT_EQ(across->m_nPageRight, 3);
    EXPECT_TRUE(c3.Any(0, X(320), X(30), X(345), Dark));
}

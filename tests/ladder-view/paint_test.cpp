// Pixels of the ladder picture at known places, in both row layouts and in
// the colours of editing, simulation and monitoring; the cursor frame, the
// pinned parameter box, the header band; screenshots of both layouts kept
// in the build tree.
#include "tests/ladder-view/ladview_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include <QColor>

namespace ladviewtest {
namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlackPx = 0x000000;
constexpr QRgb kBluePx = 0x0000FF;
constexpr QRgb kMagentaPx = 0xFF00FF;
constexpr QRgb kGreenPx = 0x00FF00;
constexpr QRgb kHighlightPx = 0x4B7D64; // RGB(75,125,100)

class PaintTest : public LadViewTest, public ::testing::WithParamInterface<int> {
protected:
    int Shift() const { return view->Program().RowLayout ? 248 : 0; }
    int Rail() const { return view->Program().RowLayout ? 662 : 414; }
    // Pixels of one colour inside a client rectangle.
    static int Count(const QImage& img, QRect r, QRgb colour)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == colour;
        return n;
    }
    void Save(const QImage& img, const char* name)
    {
        img.save(QString::fromStdString(testenv::OutputDir() + "/" + name));
    }
};

TEST_P(PaintTest, EditingPicture)
{
    BuildFixture(GetParam());
    view->SetCursor(view->GridColumns() - 1, ROW_LINKED);
    view->BoxMarks().Pin(ROW_FIRST_BLOCK); // the timer's box
    QImage img = Grab();
    Save(img, GetParam() ? "ladder-view-6.png" : "ladder-view-4.png");
    const int x0 = X0();
    // The layout rectangle is the client area: 4-element rows start at a
    // third, 6-element rows at a quarter.
    CRect rc;
    view->GetClientRect(&rc);
    EXPECT_EQ(x0, GetParam() ? rc.Width() / 3 - rc.Width() / 12 : rc.Width() / 3);

    // Rails (black, three pixels) beside the rows.
    const int y = Y(20 + 62 * 4 + 30);
    EXPECT_EQ(PixelAt(img, x0 - 20, y), kBlackPx);
    EXPECT_EQ(PixelAt(img, x0 - 21, y), kBlackPx);
    EXPECT_EQ(PixelAt(img, x0 + Rail(), y), kBlackPx);
    // A normally open contact I01 in row 0: its left bar at x 7, blue, one pixel.
    const int m0 = Y(51);
    EXPECT_EQ(PixelAt(img, x0 + 7, Y(50 - 5)), kBluePx);
    EXPECT_EQ(PixelAt(img, x0 + 8, Y(50 - 5)), kWhite);
    EXPECT_EQ(PixelAt(img, x0, m0), kBluePx); // the wire from the rail
    // The vertical link at junction 0 from row 0 down to row 1.
    EXPECT_EQ(PixelAt(img, x0 + 75, Y(62 + 20)), kBluePx);
    // The vertical link at junction 1 crosses the comment row into row 3.
    EXPECT_EQ(PixelAt(img, x0 + 75 + 124, Y(62 * 2 + 50)), kBluePx);
    // The plain coil Q01: the top of its circle and the wire past the rail.
    EXPECT_EQ(PixelAt(img, x0 + 390 + Shift(), Y(40)), kBluePx);
    EXPECT_EQ(PixelAt(img, x0 + 410 + Shift(), m0), kBluePx);
    // The comment row's text in its own colour (olive, blended at the edges).
    int olive = 0;
    for (int yy = Y(62 * ROW_COMMENT + 21); yy < Y(62 * ROW_COMMENT + 50); ++yy)
        for (int xx = x0 - 18; xx < x0 + 200; ++xx) {
            const QColor px = img.pixelColor(xx, yy);
            olive += px.red() > px.blue() + 60 && px.green() > px.blue() + 50 && px.red() < 220;
        }
    EXPECT_GT(olive, 40);
    // The cursor cell on the coil of row 1 is filled.
    EXPECT_EQ(PixelAt(img, x0 - 18 + 62 * (view->GridColumns() - 1) + 3, Y(62 * ROW_LINKED + 25)), kHighlightPx);
    // The pinned box of the timer: its left side at x 672 (6-element x).
    const int bx = x0 - (GetParam() ? 0 : 248);
    EXPECT_EQ(PixelAt(img, bx + 672, Y(62 * ROW_FIRST_BLOCK + 60)), kBlackPx);
    EXPECT_EQ(PixelAt(img, bx + 700, Y(62 * ROW_FIRST_BLOCK + 20)), kBlackPx);
    // No box beside an unmarked block row.
    EXPECT_EQ(PixelAt(img, bx + 672, Y(62 * (ROW_FIRST_BLOCK + 1) + 60)), kWhite);
    // Row numbers left of the rail.
    EXPECT_GT(Count(img, QRect(x0 - 60, Y(50), 24, 14), kBlackPx), 10);
}

TEST_P(PaintTest, EnergisedElementsInTheModeColours)
{
    BuildFixture(GetParam());
    const int c = view->Program().RowLayout ? 5 : 3;
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.CellDisplayStates[0] = 1; // I01 of row 0 conducts
        prog.CellDisplayStates[c] = 1; // and its coil
    });
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        view->SetOnlineMode(mode == 2);
        view->SetSimulationRunning(mode >= 1); // monitoring takes precedence
        QImage img = Grab();
        const int x0 = X0();
        const QRgb on = mode == 0 ? kBluePx : mode == 1 ? kGreenPx : kMagentaPx;
        // The conducting contact bar: two pixels wide while live.
        EXPECT_EQ(PixelAt(img, x0 + 7, Y(45)), on);
        if (mode) {
            EXPECT_TRUE(PixelAt(img, x0 + 6, Y(45)) == on || PixelAt(img, x0 + 8, Y(45)) == on);
        }
        // The coil circle's top.
        EXPECT_EQ(PixelAt(img, x0 + 390 + Shift(), Y(40)), on);
        // i02 does not conduct: blue, one pixel.
        EXPECT_EQ(PixelAt(img, x0 + 7 + 124, Y(45)), kBluePx);
        // Vertical links take the mode pen whatever the states.
        EXPECT_EQ(PixelAt(img, x0 + 75, Y(62 + 20)), on);
        if (mode == 1)
            Save(img, GetParam() ? "ladder-view-6-sim.png" : "ladder-view-4-sim.png");
    }
    view->SetOnlineMode(0);
    view->SetSimulationRunning(0);
}

TEST_P(PaintTest, EveryBoxPinned)
{
    BuildFixture(GetParam());
    for (int i = 0; i < kBlockCoilCount; ++i)
        view->BoxMarks().Pin(ROW_FIRST_BLOCK + i);
    // Scroll the block rows into view.
    view->SetScrollPos(SB_VERT, 62 * (ROW_FIRST_BLOCK - 1));
    QImage img = Grab();
    Save(img, GetParam() ? "ladder-view-6-boxes.png" : "ladder-view-4-boxes.png");
    const int bx = X0() - (GetParam() ? 0 : 248);
    // The PI block's second box closes at x 897; a timer in mode 1 has none.
    const int pi = ROW_FIRST_BLOCK + 10;
    EXPECT_EQ(PixelAt(img, Xc(bx + 897), Y(62 * pi + 50)), kBlackPx);
    EXPECT_EQ(PixelAt(img, Xc(bx + 897), Y(62 * ROW_FIRST_BLOCK + 50)), kWhite);
    // Text inside the boxes: dark pixels in the value column of each row.
    for (int i = 0; i < kBlockCoilCount; ++i) {
        int dark = 0;
        const int y0 = Y(62 * (ROW_FIRST_BLOCK + i) + 20);
        if (y0 + 62 > img.height())
            break;
        for (int y = y0; y < y0 + 62; ++y)
            for (int x = Xc(bx + 673); x < Xc(bx + 788); ++x)
                dark += qGray(img.pixel(x, y)) < 140;
        EXPECT_GT(dark, 30) << kBlockCoils[i] + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PaintTest, ::testing::Values(0, 1));

} // namespace
} // namespace ladviewtest

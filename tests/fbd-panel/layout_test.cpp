// Where the picture, the LCD cells, the keys and the lamps lie for each model
// and mode, and the two hit tests.
#include "tests/fbd-panel/panel_fixture.h"

namespace paneltest {
namespace {

TEST_F(PanelTest, NarrowPlainPanelOnA1024Screen)
{
    // The canvas is smaller than the screen here, and the module is centred on it by integer
    // division. A stopped narrow module is 263 x 377, so its corner lies at (1020 - 263) / 2 = 378
    // and (612 - 377) / 2 = 117.
    panel.SetPanelSize(1024, 768);
    EXPECT_EQ(panel.Picture().Width(), 1020);
    EXPECT_EQ(panel.Picture().Height(), 612);
    panel.code = 8;
    panel.LayoutPanel();
    EXPECT_EQ(panel.ModuleOrigin(), CPoint(378, 117));
    ASSERT_EQ(panel.Picture().CellRects().size(), 112u);
    // The first cell lies 17 right of and 147 below the module's corner. Cells are 10 wide but
    // only 8 apart, so neighbours share two columns. With 16 cells to a row, cell 17 is the second
    // cell of the second row: 395 + 8 = 403 and 264 + 21 = 285.
    EXPECT_EQ(panel.Picture().CellRects()[0], CRect(395, 264, 405, 285));
    EXPECT_EQ(panel.Picture().CellRects()[17], CRect(403, 285, 413, 306));
    EXPECT_TRUE(panel.Picture().InputLamps().empty());
    EXPECT_TRUE(panel.Picture().OutputLamps().empty());
    EXPECT_TRUE(panel.Picture().AnalogButtonRect(0, 0).IsRectEmpty());
    // Key 0's pressed picture and region (variant A).
    EXPECT_EQ(panel.Picture().KeyImagePlace(0, 0), 378 + 154);
    EXPECT_EQ(panel.Picture().KeyImagePlace(0, 1), 117 + 132);
    EXPECT_EQ(panel.HitTestPanelKey(378 + 157, 117 + 136), 0);
}

TEST_F(PanelTest, ScreenSizesGiveTheCanvas)
{
    panel.SetPanelSize(800, 600);
    EXPECT_EQ(CSize(panel.Picture().Width(), panel.Picture().Height()), CSize(795, 445));
    panel.SetPanelSize(1280, 1024);
    EXPECT_EQ(CSize(panel.Picture().Width(), panel.Picture().Height()), CSize(1280, 1024));
}

// Lamps and analog channels of the live picture by model bits.
TEST_F(PanelTest, LiveLampsAndAnalogChannelsFollowTheModelBits)
{
    struct Case {
        int code;
        std::size_t inputs, outputs;
        int firstInputRight; // right edge of lamp 0, from the picture's corner
        int channels;
    };
    // Bit 0x10 selects the wide layout and bit 0x08 takes away the analog channels; on wide models
    // that gives 12 inputs instead of 8. Bit 0x40 adds two inputs only together with 0x08: 0x48
    // has 8, while 0x40 alone keeps the 6 inputs and 2 channels of code 0.
    const Case cases[] = {
        {0x48, 8, 4, 101, 0}, {0x08, 6, 4, 137, 0}, {0x00, 6, 4, 101, 2},
        {0x18, 12, 8, 120, 0}, {0x10, 8, 8, 120, 4}, {0x40, 6, 4, 101, 2},
    };
    panel.sim = TRUE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        panel.code = c.code;
        panel.LayoutPanel();
        const CPoint o = panel.ModuleOrigin();
        EXPECT_EQ(panel.Picture().InputLamps().size(), c.inputs);
        EXPECT_EQ(panel.Picture().OutputLamps().size(), c.outputs);
        EXPECT_EQ(panel.Picture().InputLamps()[0].right, o.x + c.firstInputRight);
        EXPECT_EQ(panel.Picture().InputLamps()[0].Width(), 13);
        // All four channels are asked for on every model. A channel the model lacks has to give an
        // empty rectangle, so the rectangles that are not empty give the count.
        int channels = 0;
        for (int ch = 0; ch < 4; ++ch)
            channels += !panel.Picture().AnalogButtonRect(ch, 0).IsRectEmpty();
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(panel.Picture().ExpInputLamps().size(), 12u);
        EXPECT_EQ(panel.Picture().ExpOutputLamps().size(), 12u);
    }
    // Wide: the third group of inputs starts 180 pixels after the first.
    panel.code = 0x18;
    panel.LayoutPanel();
    EXPECT_EQ(panel.Picture().InputLamps()[8].right - panel.Picture().InputLamps()[0].right, 180);
    EXPECT_EQ(panel.Picture().InputLamps()[0].bottom - panel.Picture().InputLamps()[0].top, 28);
    // Narrow analog: channel 1's third character and its plus button.
    panel.code = 0;
    panel.LayoutPanel();
    const CPoint o = panel.ModuleOrigin();
    EXPECT_EQ(panel.Picture().AnalogDigitRect(1, 2), CRect(o.x + 330, o.y + 182, o.x + 340, o.y + 192));
    EXPECT_EQ(panel.Picture().AnalogButtonRect(1, 2), CRect(o.x + 350, o.y + 220, o.x + 372, o.y + 234));
}

TEST_F(PanelTest, GoingLiveOnAn800ScreenMovesThePicture)
{
    panel.SetPanelSize(800, 600);
    panel.displayWidth = 800;
    panel.sim = TRUE;
    panel.code = 0;
    // LayoutPanel is not called between these changes, so ModuleOrigin has to work from the
    // current code and sim, not from a stored layout. The narrow live corner comes to (198, 2),
    // the wide one to (172, 7).
    EXPECT_EQ(panel.ModuleOrigin(), CPoint((795 - 398) / 2, (445 - 377) / 2 - 32));
    panel.code = 0x10;
    EXPECT_EQ(panel.ModuleOrigin(), CPoint((795 - 590) / 2 + 70, (445 - 400) / 2 - 15));
    panel.LayoutPanel();
    // The expansion row moves up by a further 33 on wide models only.
    const int e = (445 - 400) / 2 - 15;
    EXPECT_EQ(panel.Picture().ExpInputLamps()[0],
              CRect((795 - 583) / 2 - 80, e + 400 + 10 - 33 + 8, (795 - 583) / 2 - 80 + 16, e + 400 + 10 - 33 + 35));
    panel.sim = FALSE;
    panel.code = 0;
    EXPECT_EQ(panel.ModuleOrigin(), CPoint((795 - 263) / 2, (445 - 377) / 2));
}

TEST_F(PanelTest, KeypanelModelsPutTheLcdBesideTheModule)
{
    panel.code = 0x02;
    panel.LayoutPanel();
    CPoint o = panel.ModuleOrigin();
    EXPECT_EQ(panel.Picture().CellRects()[0].TopLeft(), CPoint(o.x - 119, o.y + 129));
    EXPECT_EQ(panel.HitTestPanelKey(o.x + 20, o.y + 118), 0);
    // Going online lowers the LCD by ten pixels against the module, from 129 to 139. The corner is
    // read again after the new layout because it can change with the mode.
    panel.online = TRUE;
    panel.LayoutPanel();
    o = panel.ModuleOrigin();
    EXPECT_EQ(panel.Picture().CellRects()[0].TopLeft(), CPoint(o.x - 119, o.y + 139));
    EXPECT_EQ(panel.Picture().KeyImagePlace(7, 0), o.x + 73);
    EXPECT_EQ(panel.Picture().KeyImagePlace(7, 1), o.y + 150);
}

TEST_F(PanelTest, EveryKeyOfEveryVariantIsFoundInsideItsRegion)
{
    for (int code : {0x00, 0x02})
        for (BOOL live : {FALSE, TRUE}) {
            panel.code = code;
            panel.sim = live;
            panel.LayoutPanel();
            for (int k = 0; k < PANEL_KEYS; ++k) {
                SCOPED_TRACE(testing::Message() << "code " << code << " live " << live << " key " << k);
                // The point is taken from key k's own region, so the hit test has to lead back to
                // k. The layout is redone for each pairing of code and live mode, as the regions
                // differ between them.
                CPoint p = InsideKey(panel, k);
                EXPECT_EQ(panel.HitTestPanelKey(p.x, p.y), k);
            }
            EXPECT_EQ(panel.HitTestPanelKey(0, 0), -1);
        }
}

TEST_F(PanelTest, CornerKeyWinsWhereItOverlapsAnArrow)
{
    panel.code = 0;
    panel.LayoutPanel();
    const CPoint o = panel.ModuleOrigin();
    // Wherever two key regions of variant A overlap, the lower key number wins.
    for (int y = 0; y < 377; ++y)
        for (int x = 0; x < 263; ++x) {
            const int px = o.x + x, py = o.y + y;
            int inside = 0, first = -1;
            // Keys are tried in ascending order and the scan does not stop at the first match:
            // first keeps the lowest key number, while inside counts how many regions share the
            // pixel.
            for (int k = 0; k < PANEL_KEYS; ++k)
                if (panel.Picture().KeyRegion(k).PtInRegion(px, py)) {
                    ++inside;
                    if (first < 0)
                        first = k;
                }
            if (inside > 1) {
                // ASSERT ends the test at the first wrong pixel; EXPECT could report a failure for
                // each of up to 263 x 377 = 99151 points.
                ASSERT_EQ(panel.HitTestPanelKey(px, py), first);
            }
        }
}

TEST_F(PanelTest, ExpansionLampsCountOnlyAttachedUnits)
{
    panel.sim = TRUE;
    panel.code = 0;
    panel.LayoutPanel();
    // Each unit owns four lamps of the twelve, so lamp 9 belongs to unit 3 (lamps 8 to 11). With
    // two units attached only the first 2 x 4 = 8 lamps count and the point finds nothing; with
    // three it finds lamp 9.
    const CRect unit3 = panel.Picture().ExpInputLamps()[9];
    const CPoint inside(unit3.left, unit3.top); // left and top are inside
    for (int units = 0; units <= 3; ++units) {
        panel.Settings().SetExpansions(units);
        EXPECT_EQ(panel.HitTestLamp(panel.Picture().ExpInputLamps(), inside.x, inside.y, 1), units == 3 ? 9 : -1);
    }
    // Right and bottom edges are outside.
    EXPECT_EQ(panel.HitTestLamp(panel.Picture().ExpInputLamps(), unit3.right, unit3.top, 1), -1);
    // The loop above leaves three units attached, so the -1 comes from the edge and not from the
    // unit count.
    EXPECT_EQ(panel.HitTestLamp(panel.Picture().ExpInputLamps(), unit3.left, unit3.bottom, 1), -1);
    // Without the expansion flag the whole list counts.
    panel.Settings().SetExpansions(0);
    EXPECT_EQ(panel.HitTestLamp(panel.Picture().ExpInputLamps(), inside.x, inside.y, 0), 9);
}

} // namespace
} // namespace paneltest

// The painted panel: the relay picture of each model family with its lamps,
// analog displays, expansion units and pressed keys, and the LCD's glyphs.
#include "tests/fbd-panel/panel_fixture.h"

#include "platform/core/file.h"

namespace paneltest {
namespace {

struct Family {
    int code;
    const char* name;
};
// One model code of each family the panel distinguishes.
const Family kFamilies[] = {
    {0, "narrow-analog"},     {8, "narrow-6-inputs"},    {72, "narrow-8-inputs"}, {2, "narrow-keypanel"},
    {10, "narrow-keypanel-no-analog"}, {16, "wide-analog"}, {24, "wide-12-inputs"}, {18, "wide-keypanel"},
    {26, "wide-keypanel-no-analog"},
};

bool IsWhite(QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }
bool IsDark(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }
bool IsLitGreen(QRgb c) { return qGreen(c) > 180 && qRed(c) < 120; }

// Dark pixels of the 8 x 18 area of an LCD cell.
int DarkPixels(const QImage& img, const CRect& cell)
{
    int n = 0;
    for (int y = cell.top; y < cell.top + 18; ++y)
        for (int x = cell.left; x < cell.left + 8; ++x)
            n += IsDark(img.pixel(x, y));
    return n;
}

TEST_F(PanelTest, EachFamilysPictureIsPaintedWithItsLampsAndLcd)
{
    for (const Family& f : kFamilies) {
        for (BOOL live : {FALSE, TRUE}) {
            SCOPED_TRACE(std::string(f.name) + (live ? " live" : " plain"));
            panel.code = f.code;
            panel.sim = live;
            panel.Settings().SetExpansions(2);
            for (int i = 0; i < 12; ++i)
                panel.Live().SetInput(i, 0);
            panel.Live().SetInput(0, 1);
            panel.Live().SetOutput(1, 1);
            panel.Live().SetExpInput(4, 1);
            panel.Live().SetAnalogIn(0, 5.0f);
            panel.Live().SetAnalogIn(1, 9.87f);
            panel.LayoutPanel();
            panel.Menus().SetMode(3); // a screen the painter does not rebuild
            panel.PutLcdText(0, "RUN  I:12345678");
            panel.PutLcdText(16, "abcdefghijklmnop");
            panel.PutLcdText(32, "0123456789.-: AZ");
            panel.PutLcdText(48, "VLM logic relay");
            QImage img = panel.Paint();
            img.save(QString::fromStdString(ShotDir() + "/" + f.name + (live ? "-live" : "") + ".png"));

            const CPoint o = panel.ModuleOrigin();
            // The module picture covers its corner area (not the white page).
            EXPECT_FALSE(IsWhite(img.pixel(o.x + (f.code & 0x02 ? 230 : 2), o.y + 200)));
            // LCD: a letter has dark pixels, a blank cell none, every cell's
            // picture starts at its rectangle's corner.
            EXPECT_GT(DarkPixels(img, panel.Picture().CellRects()[0]), 10); // R
            EXPECT_EQ(DarkPixels(img, panel.Picture().CellRects()[3]), 0);  // blank
            EXPECT_GT(DarkPixels(img, panel.Picture().CellRects()[63 - 1]), 0);
            if (!live) {
                EXPECT_TRUE(panel.Picture().InputLamps().empty());
                continue;
            }
            ASSERT_FALSE(panel.Picture().InputLamps().empty());
            // Input I01 lit, I02 not; output Q02 lit (red), Q01 not.
            const CRect& i1 = panel.Picture().InputLamps()[0];
            const CRect& i2 = panel.Picture().InputLamps()[1];
            EXPECT_TRUE(IsLitGreen(img.pixel(i1.left + 8, i1.top + 15)));
            EXPECT_FALSE(IsLitGreen(img.pixel(i2.left + 8, i2.top + 15)));
            const CRect& q2 = panel.Picture().OutputLamps()[1];
            EXPECT_GT(qRed(img.pixel(q2.left + 9, q2.top + 9)), 200);
            EXPECT_LT(
                qRed(img.pixel(panel.Picture().OutputLamps()[0].left + 9, panel.Picture().OutputLamps()[0].top + 9)),
                200);
            // Expansion unit 2's first input lamp (X05) lit, unit 3 not drawn.
            const CRect& x5 = panel.Picture().ExpInputLamps()[4];
            EXPECT_TRUE(IsLitGreen(img.pixel(x5.left + 8, x5.top + 15)));
            const CRect& x9 = panel.Picture().ExpInputLamps()[8];
            EXPECT_TRUE(IsWhite(img.pixel(x9.left + 8, x9.top + 15)));
            if (!(f.code & 0x08)) {
                // The analog display shows 5.00 and 9.87: digits drawn dark.
                EXPECT_EQ(panel.Picture().AnalogDigitGlyph(0, 0), 300);
                EXPECT_EQ(panel.Picture().AnalogDigitGlyph(1, 3), 302);
                const CRect& d = panel.Picture().AnalogDigitRect(0, 0);
                int dark = 0;
                for (int y = d.top; y < d.bottom; ++y)
                    for (int x = d.left; x < d.right; ++x)
                        dark += IsDark(img.pixel(x, y));
                EXPECT_GT(dark, 4);
            }
        }
    }
}
// The analog value windows beside the panel: each character of "0.00" or
// "5.00" shows its glyph in its own cell, and the glyph's blank last column
// (the gap between two LCD characters) stays white: nothing dark runs down
// the edge between two characters.
TEST_F(PanelTest, AnalogValueWindowsShowTheirGlyphsWithWhiteBetween)
{
    for (int code : {0, 16}) { // two windows on a narrow model, four on a wide one
        SCOPED_TRACE(code);
        panel.code = code;
        panel.sim = TRUE;
        const float values[4] = {0.0f, 5.0f, 0.0f, 9.87f};
        for (int i = 0; i < 4; ++i)
            panel.Live().SetAnalogIn(i, values[i]);
        panel.LayoutPanel();
        panel.Menus().SetMode(3); // a screen the painter does not rebuild
        const QImage img = panel.Paint();
        img.save(QString::fromStdString(ShotDir() + "/analog-values-" + std::to_string(code) + ".png"));
        const int channels = code ? 4 : 2;
        for (int c = 0; c < channels; ++c)
            for (int k = 0; k < 4; ++k) {
                SCOPED_TRACE(testing::Message() << "channel " << c << " character " << k);
                const CRect& r = panel.Picture().AnalogDigitRect(c, k);
                ASSERT_EQ(r.Width(), 10);
                int dark = 0, darkAtEdge = 0;
                for (int y = r.top; y < r.top + 10; ++y) {
                    for (int x = r.left; x < r.left + 10; ++x)
                        dark += IsDark(img.pixel(x, y));
                    darkAtEdge += IsDark(img.pixel(r.left + 9, y));
                }
                EXPECT_GT(dark, 0) << "the character shows";
                EXPECT_EQ(darkAtEdge, 0) << "the gap after the character";
            }
    }
}
}  // namespace
}  // namespace paneltest

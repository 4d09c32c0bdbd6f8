// Characters and the relay's character bytes as LCD glyphs.
#include "tests/fbd-panel/panel_fixture.h"

namespace paneltest {
namespace {

// Checks how characters and the relay's character bytes become LCD glyph numbers, and that those
// glyphs exist as bitmaps. Plain characters go through the static CharToGlyph; device bytes go
// through a map that BuildLcdCharMap fills from the link state, firmware, version text and
// character set, so it must run again after a change to any of these.
TEST(CharToGlyph, DigitsLettersAndThreeSignsHaveGlyphsTheRestIsBlank)
{
    // Characters with a glyph lie at their code plus 247: '0' is 48 and gives 295, 'z' is 122 and
    // gives 369. The rest share the blank, 279, even '/', which would otherwise be 294.
    const std::pair<char, int> cases[] = {
        {'0', 295}, {'9', 304}, {'A', 312}, {'Z', 337}, {'a', 344}, {'z', 369}, {'-', 292}, {'.', 293},
        {':', 305}, {' ', 279}, {'/', 279}, {'=', 279}, {'#', 279}, {'*', 279}, {'\xA1', 279}, {'\x7F', 279},
    };
    for (auto [c, g] : cases)
        EXPECT_EQ(CFrontPanel::CharToGlyph(c), g) << int(static_cast<unsigned char>(c));
}

TEST_F(PanelTest, CharacterMapFollowsFirmwareOrProgramVersion)
{
    // Bytes whose glyph does not depend on the version.
    const std::pair<int, int> fixed[] = {
        {0, 279}, {15, 279}, {16, 263}, {35, 282}, {65, 312}, {122, 369}, {123, 507}, {127, 511},
        {128, 375}, {144, 391}, {159, 406}, {160, 423}, {217, 487}, {228, 498}, {229, 279}, {231, 279},
        {232, 499}, {239, 506}, {240, 279}, {241, 860}, {242, 279}, {243, 279}, {244, 471}, {245, 470},
        {246, 475}, {247, 483}, {248, 800}, {252, 804}, {253, 473}, {254, 279}, {255, 279},
    };
    struct Case {
        BOOL link;
        float firmware;
        const char* version;
        int charSet;
        int g161, g178, g179, g216;
    };
    // With the link open the firmware number decides and the version text is ignored; with it
    // closed, the reverse. The newer glyphs start at firmware 3.1 or version 3.5 and lie 999
    // higher, 414 becoming 1413. Character set 1 then moves bytes 179 and 216 up by another 38,
    // 1431 becoming 1469.
    const Case cases[] = {
        {TRUE, 3.099f, "KAV Ver:3.9", 0, 414, 431, 432, 469},
        {TRUE, 3.1f, "KAV Ver:3.0", 0, 1413, 1430, 1431, 1468},
        {TRUE, 3.1f, "KAV Ver:3.0", 1, 1413, 1430, 1469, 1506},
        {FALSE, 9.0f, "KAV Ver:3.4", 0, 414, 431, 432, 469},
        {FALSE, 1.0f, "KAV Ver:3.5", 0, 1413, 1430, 1431, 1468},
        {FALSE, 1.0f, "KAV Ver:3.5", 1, 1413, 1430, 1469, 1506},
        {FALSE, 1.0f, "3.6", 0, 1413, 1430, 1431, 1468},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.link << " " << c.firmware << " " << c.version << " " << c.charSet);
        panel.linkOpen = c.link;
        panel.firmware = c.firmware;
        panel.version = c.version;
        panel.Lcd().SetCharSet(c.charSet);
        panel.BuildLcdCharMap();
        EXPECT_EQ(panel.DeviceCharToGlyph(161), c.g161);
        EXPECT_EQ(panel.DeviceCharToGlyph(178), c.g178);
        EXPECT_EQ(panel.DeviceCharToGlyph(179), c.g179);
        EXPECT_EQ(panel.DeviceCharToGlyph(216), c.g216);
        for (auto [b, g] : fixed)
            EXPECT_EQ(panel.DeviceCharToGlyph(b), g) << b;
    }
}

TEST_F(PanelTest, EveryGlyphOfTheMapIsAnEightByEighteenPicture)
{
    // Runs through both version ranges and both character sets, four maps of 256 bytes.
    for (BOOL upper : {FALSE, TRUE})
        for (int set : {0, 1}) {
            panel.version = upper ? "Ver:3.6" : "Ver:3.0";
            panel.Lcd().SetCharSet(set);
            panel.BuildLcdCharMap();
            for (int b = 0; b < 256; ++b) {
                CBitmap bmp;
                const int g = panel.DeviceCharToGlyph(b);
                // Stops the test on a failed load, since the size check below needs a loaded
                // bitmap.
                ASSERT_TRUE(bmp.LoadBitmap(UINT(g))) << "byte " << b << " glyph " << g;
                BITMAP info{};
                bmp.GetBitmap(&info);
                EXPECT_EQ(info.bmWidth, 8);
                EXPECT_EQ(info.bmHeight, 18);
            }
        }
    // The glyphs the screens name directly.
    for (int g : {506, 480, 482, 496, 497, 498, 860, 914, 923, 924, 929, 931, 3019, 3020}) {
        CBitmap bmp;
        EXPECT_TRUE(bmp.LoadBitmap(UINT(g))) << g;
    }
}

} // namespace
} // namespace paneltest

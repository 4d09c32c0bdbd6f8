// The LCD: plain glyphs, the two-cell 16 x 16 glyphs of the font and of the
// program, the visible window of the menus, and the cursor.
#include "tests/fbd-panel/panel_fixture.h"

#include "platform/core/file.h"

namespace paneltest {
namespace {

bool Dark(const QImage& img, int x, int y)
{
    const QRgb c = img.pixel(x, y);
    return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
}

int DarkIn(const QImage& img, const CRect& r, int w, int h)
{
    int n = 0;
    for (int y = r.top; y < r.top + h; ++y)
        for (int x = r.left; x < r.left + w; ++x)
            n += Dark(img, x, y);
    return n;
}

class LcdTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        ASSERT_TRUE(font.Open((testenv::BinDir() + "/CHS16.FON").c_str(), CFile::modeRead));
        panel.LoadFontGlyphs(&font, FALSE);
        panel.code = 8;
        panel.Menus().SetMode(LCD_MENU); // a menu page: nothing rebuilds the cells while painting
        panel.Menus().SetPage(MENU_RUN_STOP);
        panel.Menus().SetEdit(EDIT_IDLE);
        panel.Menus().SetLockNotice(1); // and no cursor
        panel.LayoutPanel();
        for (int c = 0; c < CFrontPanel::LCD_BUFFER; ++c)
            panel.Lcd().SetCell(c, LCD_GLYPH_BLANK);
    }
    // The 16 x 16 glyph drawn at cell i matches the 32 bytes, two pixels in.
    // The white square of a pair that follows covers the last two columns.
    void ExpectGlyphAt(const QImage& img, int cell, const BYTE* glyph, int columns = 16)
    {
        const CRect& r = panel.Picture().CellRects()[std::size_t(cell)];
        int mismatches = 0;
        for (int row = 0; row < 16; ++row)
            for (int col = 0; col < columns; ++col) {
                const bool on = glyph[2 * row + col / 8] & (0x80 >> (col % 8));
                mismatches += on != Dark(img, r.left + 2 + col, r.top + 2 + row);
            }
        EXPECT_EQ(mismatches, 0) << "cell " << cell;
    }
    CFile font;
};

TEST_F(LcdTest, FontGlyphTableHoldsTheSixRowsOfMenuCharacters)
{
    // Row 0 begins with the character of GB2312 row 0xD6, column 0xC3.
    BYTE expected[32];
    font.Seek(32LL * ((0xD6 - 0xA1) * 94 + (0xC3 - 0xA1)), CFile::begin);
    ASSERT_EQ(font.Read(expected, 32), 32u);
    EXPECT_EQ(std::memcmp(panel.Lcd().FontGlyph(0), expected, 32), 0);
    // The rows are the words of the relay's Chinese menus.
    const char* const rows[] = {
        "置远端控制日一二三四五六七八九十", "梯形图功能块运行停止清除程序读入", "记忆卡设中时间密码选择语言第文背",
        "光简体是否无偏定保持实钟版本增益", "逻辑控制多重输模拟量空存储器出参", "数写系统方错误告警通讯寄滤波扫描",
    };
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(CFrontPanel::FontGlyphRow(r, FALSE), CString::FromUtf8(rows[r])) << "row " << r;
    EXPECT_EQ(CFrontPanel::FontGlyphRow(4, TRUE), CString::FromUtf8("告警通讯多重输模拟量空存储器出参"));
    EXPECT_EQ(CFrontPanel::FontGlyphRow(5, TRUE), CString::FromUtf8(rows[5]));
    for (int n = 0; n < CFrontPanel::FONT_GLYPHS; ++n) {
        int bits = 0;
        for (int i = 0; i < CFrontPanel::GLYPH_BYTES; ++i)
            bits += panel.Lcd().FontGlyph(n)[i] != 0;
        EXPECT_GT(bits, 0) << "glyph " << n << " is empty";
    }
}

TEST_F(LcdTest, EveryFontGlyphShowsOverTwoCells)
{
    for (int screen = 0; screen < 3; ++screen) {
        for (int k = 0; k < 32; ++k) {
            panel.Lcd().SetCell(2 * k, LCD_GLYPH_FONT16);
            panel.Lcd().SetCell(2 * k + 1, 32 * screen + k);
        }
        QImage img = panel.Paint();
        if (screen == 0)
            img.save(QString::fromStdString(ShotDir() + "/lcd-font-glyphs.png"));
        for (int k = 0; k < 32; ++k)
            ExpectGlyphAt(img, 2 * k, panel.Lcd().FontGlyph(32 * screen + k), k % 8 == 7 ? 16 : 14);
    }
}

TEST_F(LcdTest, EveryPlainGlyphOfTheSetShowsInItsCell)
{
    // All glyph codes of the character map, 64 a screen.
    std::vector<int> codes;
    for (BOOL upper : {FALSE, TRUE})
        for (int set : {0, 1}) {
            panel.version = upper ? "Ver:3.6" : "Ver:3.0";
            panel.Lcd().SetCharSet(set);
            panel.BuildLcdCharMap();
            for (int b = 0; b < 256; ++b)
                if (std::find(codes.begin(), codes.end(), panel.Lcd().CharMap(b)) == codes.end())
                    codes.push_back(panel.Lcd().CharMap(b));
        }
    for (std::size_t first = 0; first < codes.size(); first += 64) {
        for (int i = 0; i < 64; ++i)
            panel.Lcd().SetCell(i, first + std::size_t(i) < codes.size() ? codes[first + std::size_t(i)] : 279);
        QImage img = panel.Paint();
        if (first == 0)
            img.save(QString::fromStdString(ShotDir() + "/lcd-glyphs.png"));
        for (int i = 0; i < 64 && first + std::size_t(i) < codes.size(); ++i) {
            const int code = codes[first + std::size_t(i)];
            const int dark = DarkIn(img, panel.Picture().CellRects()[std::size_t(i)], 8, 18);
            if (code == LCD_GLYPH_BLANK)
                EXPECT_EQ(dark, 0);
            else
                EXPECT_GT(dark, 1) << "glyph " << code;
        }
    }
}

TEST_F(LcdTest, TwoCellGlyphIndexesOutOfRangeDrawNothing)
{
    // An index past the table (a damaged screen text) draws nothing, and the
    // cell after the pair is drawn as usual.
    panel.Lcd().SetCell(0, LCD_GLYPH_FONT16);
    panel.Lcd().SetCell(1, 96);
    panel.Lcd().SetCell(2, CFrontPanel::CharToGlyph('A'));
    panel.Lcd().SetCell(4, LCD_GLYPH_USER16);
    panel.Lcd().SetCell(5, 60);
    panel.Lcd().SetCell(6, LCD_GLYPH_USER16);
    panel.Lcd().SetCell(7, -1);
    panel.Lcd().SetCell(62, LCD_GLYPH_USER16); // the last pair: nothing drawn after it
    panel.Lcd().SetCell(63, 59);
    std::fill(std::begin(panel.user[59]), std::end(panel.user[59]), BYTE(0xFF));
    QImage img = panel.Paint();
    EXPECT_EQ(DarkIn(img, panel.Picture().CellRects()[0], 16, 20), 0);
    EXPECT_GT(DarkIn(img, panel.Picture().CellRects()[2], 8, 18), 5);
    EXPECT_EQ(DarkIn(img, panel.Picture().CellRects()[4], 16, 20), 0);
    EXPECT_EQ(DarkIn(img, panel.Picture().CellRects()[6], 16, 20), 0);
    EXPECT_EQ(DarkIn(img, panel.Picture().CellRects()[62], 20, 20), 256); // user glyph 59: all set
}

TEST_F(LcdTest, TheLastVisibleCellTakesItsIndexFromBelowTheWindow)
{
    panel.Lcd().SetCell(63, LCD_GLYPH_FONT16);
    panel.Lcd().SetCell(64, 5);
    QImage img = panel.Paint();
    ExpectGlyphAt(img, 63, panel.Lcd().FontGlyph(5));
}

TEST_F(LcdTest, WithoutTheFontFileTwoCellGlyphsStayEmpty)
{
    panel.LoadFontGlyphs(nullptr, FALSE);
    panel.Lcd().SetCell(0, LCD_GLYPH_FONT16);
    panel.Lcd().SetCell(1, 3);
    QImage img = panel.Paint();
    EXPECT_EQ(DarkIn(img, panel.Picture().CellRects()[0], 20, 20), 0);
}

TEST_F(LcdTest, TheMainMenuShowsItsScrolledRows)
{
    panel.Menus().SetPage(MENU_LIST);
    panel.Menus().SetScrollRow(2);
    panel.Lcd().SetCell(32, CFrontPanel::CharToGlyph('W'));
    QImage img = panel.Paint();
    EXPECT_GT(DarkIn(img, panel.Picture().CellRects()[0], 8, 18), 5);
    EXPECT_EQ(panel.LcdFirstVisibleCell(), 32);
}

TEST_F(LcdTest, CursorBlinksAsABlockOrAnUnderline)
{
    panel.Menus().SetLockNotice(0);
    panel.Lcd().SetCursor(20);
    panel.Lcd().SetSavedGlyph(CFrontPanel::CharToGlyph('K'));
    panel.Lcd().SetBlink(1);
    panel.Paint();
    EXPECT_EQ(panel.Lcd().Cell(20), LCD_GLYPH_CURSOR);
    panel.Lcd().SetBlink(0);
    QImage img = panel.Paint(); // the cell changes now, shows at the next paint
    EXPECT_EQ(panel.Lcd().Cell(20), CFrontPanel::CharToGlyph('K'));
    img = panel.Paint();
    EXPECT_GT(DarkIn(img, panel.Picture().CellRects()[20], 8, 18), 5);
    EXPECT_LT(DarkIn(img, panel.Picture().CellRects()[20], 8, 18), 8 * 18);
    // Editing a value: an underline under the cell, two pixels high.
    panel.Menus().SetEdit(EDIT_DIGITS);
    panel.Lcd().SetBlink(1);
    img = panel.Paint();
    const CRect& r = panel.Picture().CellRects()[20];
    EXPECT_TRUE(Dark(img, r.left + 5, r.bottom - 3));
    EXPECT_TRUE(Dark(img, r.left + 5, r.bottom - 2));
    EXPECT_EQ(panel.Lcd().Cell(20), CFrontPanel::CharToGlyph('K'));
}

TEST_F(LcdTest, StatusHomePageBlinksTheColonOfTheTime)
{
    panel.Menus().SetMode(LCD_STATUS);
    panel.Menus().SetStatus(STATUS_HOME);
    panel.Lcd().SetBlink(1);
    panel.Paint();
    EXPECT_EQ(panel.Lcd().Cell(60), LCD_GLYPH_COLON);
    panel.Lcd().SetBlink(0);
    panel.Paint();
    EXPECT_EQ(panel.Lcd().Cell(60), LCD_GLYPH_BLANK);
    // Not on an HMI screen.
    panel.TextScreens().SetBrowsing(1);
    panel.Lcd().SetCell(60, 300);
    panel.Lcd().SetBlink(1);
    panel.Paint();
    EXPECT_EQ(panel.Lcd().Cell(60), 300);
}

} // namespace
} // namespace paneltest

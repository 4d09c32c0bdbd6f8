// Drawing into memory DCs: the pixels the system's painters rely on.
#include "platform/gui/platform_gui.h"
#include "platform/gui/dcimpl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPdfWriter>

#include "tests/harness/testenv.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A white memory DC of w x h pixels.
struct Canvas {
    CDC dc;
    CBitmap bmp;
    CBitmap* old = nullptr;
    Canvas(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        bmp.SetImage(img, false);
        old = dc.SelectObject(&bmp);
    }
    ~Canvas() { dc.SelectObject(old); }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
};

TEST(DrawingTest, RectangleLeavesOutRightAndBottomEdges)
{
    Canvas c(20, 20);
    c.dc.SelectStockObject(BLACK_PEN);
    CBrush red(RGB(255, 0, 0));
    c.dc.SelectObject(&red);
    c.dc.Rectangle(0, 0, 10, 10);
    for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {0, 9}, {9, 9}, {5, 0}, {0, 5}, {9, 5}, {5, 9}})
        EXPECT_EQ(c.At(x, y), kBlack) << x << "," << y;
    for (auto [x, y] : {std::pair{10, 0}, {0, 10}, {10, 10}, {10, 5}, {5, 10}})
        EXPECT_EQ(c.At(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(c.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(c.At(8, 8), RGB(255, 0, 0));

    // Without a pen the filled area is one pixel smaller.
    Canvas n(20, 20);
    n.dc.SelectStockObject(NULL_PEN);
    n.dc.SelectStockObject(BLACK_BRUSH);
    n.dc.Rectangle(2, 2, 6, 6);
    EXPECT_EQ(n.At(2, 2), kBlack);
    EXPECT_EQ(n.At(4, 4), kBlack);
    EXPECT_EQ(n.At(5, 5), kWhite);
    EXPECT_EQ(n.At(5, 2), kWhite);
}

TEST(DrawingTest, LinesLeaveOutTheirEndPoint)
{
    Canvas c(20, 20);
    c.dc.MoveTo(2, 5);
    c.dc.LineTo(12, 5);
    EXPECT_EQ(c.At(2, 5), kBlack);
    EXPECT_EQ(c.At(11, 5), kBlack);
    EXPECT_EQ(c.At(12, 5), kWhite);
    EXPECT_EQ(c.dc.GetCurrentPosition(), CPoint(12, 5));
    c.dc.LineTo(12, 15); // continues from the current position
    EXPECT_EQ(c.At(12, 5), kBlack);
    EXPECT_EQ(c.At(12, 14), kBlack);
    EXPECT_EQ(c.At(12, 15), kWhite);

    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    c.dc.SelectObject(&blue);
    POINT pts[] = {{0, 18}, {5, 18}, {5, 13}};
    c.dc.Polyline(pts, 3);
    EXPECT_EQ(c.At(0, 18), RGB(0, 0, 255));
    EXPECT_EQ(c.At(5, 15), RGB(0, 0, 255));
}

// Level and upright thin solid lines give the pixels of the painter's own
// thin lines, whichever way they go, however they are clipped or moved; a
// scaled DC and a dotted or thick pen draw as before.
TEST(DrawingTest, ThinLevelAndUprightLinesCoverThePixelsOfThePaintersLines)
{
    constexpr int kSize = 40;
    const struct {
        const char* what;
        QPoint from, to;
    } lines[] = {
        {"right", {3, 5}, {30, 5}},          {"left", {30, 9}, {3, 9}},
        {"down", {7, 2}, {7, 33}},           {"up", {11, 33}, {11, 2}},
        {"one pixel", {14, 20}, {15, 20}},   {"no length", {16, 22}, {16, 22}},
        {"off the left", {-12, 25}, {8, 25}}, {"past the bottom", {20, 30}, {20, 60}},
        {"slanted", {2, 36}, {30, 28}},
    };
    const struct {
        const char* what;
        int pen;
        int width;
        QPoint origin;    // the viewport's origin
        int scale;        // logical units to pixels
        bool clipped;     // to (5, 4)-(26, 31)
    } setups[] = {
        {"plain", PS_SOLID, 1, {0, 0}, 1, false},
        {"clipped", PS_SOLID, 1, {0, 0}, 1, true},
        {"moved", PS_SOLID, 1, {4, -3}, 1, false},
        {"moved and clipped", PS_SOLID, 1, {-2, 5}, 1, true},
        {"scaled", PS_SOLID, 1, {0, 0}, 2, false},
        {"dotted", PS_DOT, 1, {0, 0}, 1, false},
        {"thick", PS_SOLID, 3, {0, 0}, 1, false},
    };
    const COLORREF colour = RGB(200, 40, 20);
    for (const auto& setup : setups) {
        for (const auto& line : lines) {
            SCOPED_TRACE(std::string(setup.what) + ", " + line.what);
            Canvas c(kSize, kSize);
            CPen pen(setup.pen, setup.width, colour);
            c.dc.SelectObject(&pen);
            c.dc.SetViewportOrg(setup.origin.x(), setup.origin.y());
            if (setup.scale != 1) {
                c.dc.SetMapMode(MM_ANISOTROPIC);
                c.dc.SetWindowExt(1, 1);
                c.dc.SetViewportExt(setup.scale, setup.scale);
            }
            const CRect clip(5, 4, 26, 31);
            if (setup.clipped)
                c.dc.IntersectClipRect(&clip);
            c.dc.MoveTo(line.from.x(), line.from.y());
            c.dc.LineTo(line.to.x(), line.to.y());

            // The same line from the painter, with the pen the DC makes.
            QImage expected(kSize, kSize, QImage::Format_RGB32);
            expected.fill(Qt::white);
            QPainter p(&expected);
            p.translate(setup.origin);
            p.scale(setup.scale, setup.scale);
            if (setup.clipped)
                p.setClipRect(QRect(clip.left, clip.top, clip.Width(), clip.Height()));
            QPen qpen(QColor(200, 40, 20));
            qpen.setCosmetic(setup.width <= 1);
            qpen.setWidth(setup.width <= 1 ? 0 : setup.width);
            qpen.setStyle(setup.pen == PS_DOT ? Qt::DotLine : Qt::SolidLine);
            qpen.setCapStyle(setup.width <= 1 ? Qt::FlatCap : Qt::RoundCap);
            qpen.setJoinStyle(setup.width <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
            p.setPen(qpen);
            if (line.from != line.to)
                p.drawLine(line.from, line.to);
            p.end();
            EXPECT_TRUE(*c.bmp.Image() == expected);
        }
    }
}

TEST(DrawingTest, FillsFramesAndPixels)
{
    Canvas c(20, 20);
    CRect r(2, 2, 8, 8);
    c.dc.FillSolidRect(&r, RGB(0, 255, 0));
    EXPECT_EQ(c.At(2, 2), RGB(0, 255, 0));
    EXPECT_EQ(c.At(7, 7), RGB(0, 255, 0));
    EXPECT_EQ(c.At(8, 8), kWhite);
    EXPECT_EQ(c.dc.GetBkColor(), RGB(0, 255, 0)); // FillSolidRect leaves the background colour set

    CBrush black(kBlack);
    CRect f(10, 10, 15, 15);
    c.dc.FrameRect(&f, &black);
    EXPECT_EQ(c.At(10, 10), kBlack);
    EXPECT_EQ(c.At(14, 14), kBlack);
    EXPECT_EQ(c.At(12, 12), kWhite);
    EXPECT_EQ(c.At(15, 15), kWhite);

    c.dc.Draw3dRect(0, 16, 4, 4, RGB(255, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(c.At(0, 16), RGB(255, 0, 0));
    EXPECT_EQ(c.At(3, 19), RGB(0, 0, 255));

    EXPECT_EQ(c.dc.SetPixel(19, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(c.At(19, 0), RGB(1, 2, 3));
    EXPECT_EQ(c.At(25, 0), CLR_INVALID);
}

TEST(DrawingTest, WindowOriginShiftsLogicalCoordinates)
{
    Canvas c(20, 20);
    c.dc.SetWindowOrg(100, 50);
    c.dc.SetPixel(105, 52, kBlack);
    c.dc.SetWindowOrg(0, 0);
    EXPECT_EQ(c.At(5, 2), kBlack);

    c.dc.SetViewportOrg(-10, -10);
    CPoint p(3, 4);
    c.dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(-7, -6));
    c.dc.DPtoLP(&p);
    EXPECT_EQ(p, CPoint(3, 4));
    CRect box;
    c.dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(10, 10, 30, 30));
}

TEST(DrawingTest, AMemoryDCDrawsWithTheStateSetBeforeItsFirstDrawing)
{
    // Two bitmaps share one picture's pixels, as pictures loaded twice do.
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    CBitmap first, second;
    first.SetImage(picture, false);
    second.SetImage(picture, false);

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&first);
    // Origin and clip are set before anything is drawn; the drawing obeys both.
    dc.SetWindowOrg(100, 50);
    dc.IntersectClipRect(100, 50, 110, 60);
    dc.FillSolidRect(95, 45, 30, 30, kBlack);
    EXPECT_EQ(dc.GetPixel(100, 50), kBlack);
    EXPECT_EQ(dc.GetPixel(109, 59), kBlack);
    EXPECT_EQ(dc.GetPixel(110, 59), kWhite);
    EXPECT_EQ(dc.GetPixel(109, 60), kWhite);
    dc.SelectObject(old);

    // The other bitmap keeps its white picture, and blits as it is.
    Canvas page(20, 20);
    page.dc.FillSolidRect(0, 0, 20, 20, kBlack);
    CDC source;
    source.CreateCompatibleDC(nullptr);
    old = source.SelectObject(&second);
    page.dc.BitBlt(0, 0, 20, 20, &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
    EXPECT_EQ(page.At(0, 0), kWhite);
    EXPECT_EQ(page.At(19, 19), kWhite);
}

TEST(DrawingTest, TextIsDrawnInsideItsExtent)
{
    Canvas c(120, 40);
    CFont font;
    font.CreateFont(16, 8, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN, "Courier New");
    CFont* old = c.dc.SelectObject(&font);
    EXPECT_EQ(QFontInfo(vlm::MakeQFont(font.m_log)).family(), QStringLiteral("Liberation Mono"));
    c.dc.SetBkMode(TRANSPARENT);
    c.dc.SetTextColor(kBlack);
    c.dc.TextOut(10, 10, CString("MW"));
    CSize ext = c.dc.GetTextExtent(CString("MW"));
    EXPECT_GT(ext.cx, 10);
    EXPECT_LE(ext.cy, 18);
    int inside = 0, outside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            bool dark = c.At(x, y) != kWhite;
            bool in = x >= 10 && x < 10 + ext.cx && y >= 10 && y < 10 + ext.cy;
            if (dark && in)
                ++inside;
            if (dark && !in)
                ++outside;
        }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);

    // Opaque text fills its box with the background colour.
    c.dc.SetBkMode(OPAQUE);
    c.dc.SetBkColor(RGB(255, 255, 0));
    c.dc.TextOut(60, 10, CString("  "));
    EXPECT_EQ(c.At(61, 11), RGB(255, 255, 0));
    c.dc.SelectObject(old);

    // DrawText measures with DT_CALCRECT and centres single lines.
    CRect calc(0, 0, 10, 10);
    int h = c.dc.DrawText(CString("Timer"), &calc, DT_CALCRECT);
    EXPECT_EQ(calc.Height(), h);
    EXPECT_GT(calc.Width(), 10);
    CDC m;
    m.CreateCompatibleDC(nullptr);
    CSize e = m.GetTextExtent(CString("&File"));
    CRect r2(0, 0, 10, 10);
    m.DrawText(CString("&File"), &r2, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_LT(r2.Width(), e.cx); // the '&' prefix is not drawn
}

TEST(DrawingTest, AnInformationContextMeasuresAsTheDisplayAndPaintsNothing)
{
    CDC ic, memory;
    ASSERT_TRUE(ic.CreateIC("DISPLAY", nullptr, nullptr, nullptr));
    memory.CreateCompatibleDC(nullptr);
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    CFont* oldIc = ic.SelectObject(&font);
    CFont* oldMemory = memory.SelectObject(&font);
    for (const char* text : {"T01", "Preset 1200\nCount 0042", "Analog W"}) {
        CRect measured(5, 7, 5, 7), drawn(5, 7, 5, 7);
        const int h = ic.DrawText(CString(text), &measured, DT_CALCRECT | DT_LEFT | DT_NOPREFIX);
        EXPECT_EQ(h, memory.DrawText(CString(text), &drawn, DT_CALCRECT | DT_LEFT | DT_NOPREFIX)) << text;
        EXPECT_EQ(measured, drawn) << text;
        EXPECT_EQ(ic.GetTextExtent(CString(text)), memory.GetTextExtent(CString(text))) << text;
    }
    // Drawing on it is a no-op that succeeds, as a block's drawing asks.
    EXPECT_TRUE(ic.TextOut(0, 0, CString("Q01")));
    ic.Rectangle(0, 0, 20, 20);
    CRect box(0, 0, 40, 20);
    ic.DrawText(CString("I01"), &box, DT_LEFT);
    EXPECT_EQ(ic.Painter(), nullptr);
    ic.SelectObject(oldIc);
    memory.SelectObject(oldMemory);
    // Only the display is known.
    CDC printer;
    EXPECT_FALSE(printer.CreateIC("WINSPOOL", "Some printer", nullptr, nullptr));
}

TEST(DrawingTest, APositiveFontHeightIsTheCellOfTheLargestFittingSize)
{
    // Faces whose cells are near their em size and far above it, in sizes the
    // programs use and larger ones.
    for (const char* face : {"Courier New", "Arial", "Times New Roman", "WenQuanYi Zen Hei"})
        for (int height : {8, 14, 16, 24, 40, 72}) {
            for (int weight : {FW_NORMAL, FW_BOLD}) {
                SCOPED_TRACE(testing::Message() << face << " " << height << " " << weight);
                LOGFONT lf{};
                lf.lfHeight = height;
                lf.lfWeight = weight;
                std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
                QFont fitted = vlm::MakeQFont(lf);
                const int px = fitted.pixelSize();
                ASSERT_GE(px, 1);
                ASSERT_LE(px, height);
                EXPECT_LE(QFontMetrics(fitted).height(), height);
                if (px < height) {
                    QFont larger = fitted;
                    larger.setPixelSize(px + 1);
                    EXPECT_GT(QFontMetrics(larger).height(), height);
                }
            }
        }
}

TEST(DrawingTest, ChineseTextInALatinFaceIsDrawnWithTheChineseFace)
{
    // The Latin faces have no Chinese characters: their text falls back to
    // a Chinese face (the font configuration may pick a sister face of the
    // one named here, hinted a little apart), not to empty boxes.
    const CString text("\xD6\xD0\xCE\xC4"); // two characters in GB18030
    auto inkOf = [&text](const char* face) {
        Canvas c(80, 40);
        CFont font;
        font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
        CFont* old = c.dc.SelectObject(&font);
        c.dc.SetBkMode(TRANSPARENT);
        c.dc.SetTextColor(kBlack);
        c.dc.TextOut(10, 10, text);
        c.dc.SelectObject(old);
        // The ink alone: the faces put their baselines apart.
        QRect box;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x)
                if (c.At(x, y) != kWhite)
                    box |= QRect(x, y, 1, 1);
        std::vector<bool> ink; // the pixels more than half dark
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink.push_back(GetGValue(c.At(x, y)) < 128);
        return std::make_pair(box.size(), ink);
    };
    const auto chinese = inkOf("WenQuanYi Zen Hei");
    ASSERT_GT(chinese.first.width(), 20);
    for (const char* face : {"Courier New", "Arial"}) {
        SCOPED_TRACE(face);
        const auto latin = inkOf(face);
        ASSERT_EQ(latin.first, chinese.first);
        std::size_t same = 0;
        for (std::size_t i = 0; i < latin.second.size(); ++i)
            same += latin.second[i] == chinese.second[i];
        EXPECT_GE(same * 10, latin.second.size() * 9) << same << " of " << latin.second.size();
    }
}

TEST(DrawingTest, CharacterExtraWidensText)
{
    CDC m;
    m.CreateCompatibleDC(nullptr);
    CSize plain = m.GetTextExtent(CString("ABCD"));
    m.SetTextCharacterExtra(3);
    EXPECT_EQ(m.GetTextExtent(CString("ABCD")).cx, plain.cx + 12);
}

TEST(DrawingTest, BitmapBitsComeBackAsTheyWentIn)
{
    // A colour bitmap's bits are its rows of 32-bit pixels 0x00RRGGBB; a
    // shorter buffer takes the first bytes of them.
    constexpr int kW = 5, kH = 3;
    std::vector<std::uint32_t> pixels(kW * kH);
    for (int i = 0; i < kW * kH; ++i)
        pixels[std::size_t(i)] = (0x00102030u * std::uint32_t(i + 1)) & 0x00FFFFFFu;
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(kW, kH, 1, 32, pixels.data()));
    std::vector<std::uint32_t> back(kW * kH, 0xDEADBEEFu);
    ASSERT_EQ(bmp.GetBitmapBits(DWORD(back.size() * 4), back.data()), DWORD(kW * kH * 4));
    for (int i = 0; i < kW * kH; ++i)
        EXPECT_EQ(back[std::size_t(i)] & 0x00FFFFFFu, pixels[std::size_t(i)]) << i;
    std::vector<std::uint32_t> part(kW * kH, 0xDEADBEEFu);
    const DWORD partBytes = (kW + 2) * 4; // the first row and two pixels of the next
    ASSERT_EQ(bmp.GetBitmapBits(partBytes, part.data()), partBytes);
    for (int i = 0; i < kW * kH; ++i) {
        if (i < kW + 2)
            EXPECT_EQ(part[std::size_t(i)] & 0x00FFFFFFu, pixels[std::size_t(i)]) << i;
        else
            EXPECT_EQ(part[std::size_t(i)], 0xDEADBEEFu) << i;
    }
}

TEST(DrawingTest, BitBltCopiesAndSrcAndMasks)
{
    Canvas src(10, 10);
    src.dc.FillSolidRect(0, 0, 5, 10, kBlack); // left half black, right half white
    Canvas dst(20, 20);
    dst.dc.FillSolidRect(0, 0, 20, 20, RGB(0, 0, 255));
    dst.dc.BitBlt(2, 2, 10, 10, &src.dc, 0, 0, SRCAND);
    EXPECT_EQ(dst.At(3, 3), kBlack);            // black & blue
    EXPECT_EQ(dst.At(9, 3), RGB(0, 0, 255));    // white & blue
    EXPECT_EQ(dst.At(15, 15), RGB(0, 0, 255));  // outside the block

    dst.dc.BitBlt(0, 0, 10, 10, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), kBlack);
    EXPECT_EQ(dst.At(7, 0), kWhite);

    Canvas big(40, 40);
    big.dc.StretchBlt(0, 0, 40, 40, &src.dc, 0, 0, 10, 10, SRCCOPY);
    EXPECT_EQ(big.At(19, 20), kBlack);
    EXPECT_EQ(big.At(21, 20), kWhite);
}

TEST(DrawingTest, MonochromeBitmapsTakeTheTextAndBackgroundColours)
{
    CDC mono;
    mono.CreateCompatibleDC(nullptr);
    CBitmap bm;
    const BYTE bits[] = {0xF0, 0x00, 0xF0, 0x00}; // 8x2: left four pixels white (1)
    ASSERT_TRUE(bm.CreateBitmap(8, 2, 1, 1, bits));
    BITMAP info;
    bm.GetBitmap(&info);
    EXPECT_EQ(info.bmBitsPixel, 1);
    EXPECT_EQ(info.bmWidth, 8);
    CBitmap* old = mono.SelectObject(&bm);
    Canvas dst(8, 2);
    dst.dc.SetTextColor(RGB(255, 0, 0));
    dst.dc.SetBkColor(RGB(0, 255, 0));
    dst.dc.BitBlt(0, 0, 8, 2, &mono, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), RGB(0, 255, 0)); // 1 bits take the background colour
    EXPECT_EQ(dst.At(7, 1), RGB(255, 0, 0)); // 0 bits the text colour

    // In the default black on white, and with the raster operations the
    // diagrams' pictures use, over a blue page.
    const COLORREF kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0);
    const struct {
        const char* what;
        COLORREF text, back;
        DWORD rop;
        int fromX, width; // the part of the picture blitted
        COLORREF one, zero; // where a 1 bit and a 0 bit land
    } cases[] = {
        {"black on white, the whole picture", kBlack, kWhite, SRCCOPY, 0, 8, kWhite, kBlack},
        {"black on white, masked", kBlack, kWhite, SRCAND, 0, 8, kBlue, kBlack},
        {"black on white, a part", kBlack, kWhite, SRCCOPY, 2, 4, kWhite, kBlack},
        {"white on black", kWhite, kBlack, SRCCOPY, 0, 8, kBlack, kWhite},
        {"red on green, masked", kRed, kGreen, SRCAND, 0, 8, RGB(0, 0, 0), RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas page(8, 2);
        page.dc.FillSolidRect(0, 0, 8, 2, kBlue);
        page.dc.SetTextColor(c.text);
        page.dc.SetBkColor(c.back);
        page.dc.BitBlt(0, 0, c.width, 2, &mono, c.fromX, 0, c.rop);
        // Pixel x of the page shows bit fromX + x: bits 0-3 are 1, 4-7 are 0.
        for (int x = 0; x < c.width; ++x)
            EXPECT_EQ(page.At(x, 1), c.fromX + x < 4 ? c.one : c.zero) << x;
        for (int x = c.width; x < 8; ++x)
            EXPECT_EQ(page.At(x, 1), kBlue) << x;
    }
    // The picture itself is as it was.
    EXPECT_EQ(mono.GetPixel(0, 0), kWhite);
    EXPECT_EQ(mono.GetPixel(7, 1), kBlack);
    mono.SelectObject(old);

    // A bitmap compatible with a memory DC that holds its default picture is monochrome.
    CDC fresh;
    fresh.CreateCompatibleDC(nullptr);
    CBitmap compat;
    compat.CreateCompatibleBitmap(&fresh, 4, 4);
    EXPECT_TRUE(compat.IsMonochrome());
}

// A picture blitted again comes from a copy made ready at its first blit
// (coloured, shrunk, in 32 bits a pixel): the same pixels as the painter's
// own raster operation with the one-bit picture, and a picture changed since,
// or being painted on, shows as it is now.
TEST(DrawingTest, APictureBlittedAgainShowsItsPixelsAsTheyAreNow)
{
    constexpr int kSide = 16, kShrunk = 8;
    const COLORREF kBlue = RGB(0, 0, 255);
    // A one-bit picture: a black diagonal and a black top row on white.
    CDC mono;
    mono.CreateCompatibleDC(nullptr);
    CBitmap bm;
    ASSERT_TRUE(bm.CreateBitmap(kSide, kSide, 1, 1, nullptr));
    CBitmap* oldBm = mono.SelectObject(&bm);
    mono.FillSolidRect(0, 0, kSide, kSide, kWhite);
    for (int i = 0; i < kSide; ++i)
        mono.SetPixel(i, i, kBlack);
    mono.FillSolidRect(0, 0, kSide, 1, kBlack);
    mono.SelectObject(oldBm);
    auto masked = [&](int size) {
        auto page = std::make_unique<Canvas>(kSide, kSide);
        page->dc.FillSolidRect(0, 0, kSide, kSide, kBlue);
        CDC from;
        from.CreateCompatibleDC(nullptr);
        CBitmap* old = from.SelectObject(&bm);
        page->dc.StretchBlt(0, 0, size, size, &from, 0, 0, kSide, kSide, SRCAND);
        from.SelectObject(old);
        return QImage(*page->bmp.Image());
    };

    // At its own size: the painter's raster operation with the picture.
    const QImage first = masked(kSide);
    QImage expected(kSide, kSide, QImage::Format_RGB32);
    expected.fill(QColor(0, 0, 255));
    {
        QPainter p(&expected);
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(0, 0, *bm.Image());
    }
    EXPECT_TRUE(first == expected);
    EXPECT_TRUE(masked(kSide) == first);

    // Shrunk, again and again: the same pixels.
    const QImage shrunk = masked(kShrunk);
    EXPECT_EQ(QColor(shrunk.pixel(3, 3)), QColor(Qt::black)); // the diagonal survives
    EXPECT_TRUE(masked(kShrunk) == shrunk);

    // The picture changed: its new pixels show at both sizes.
    oldBm = mono.SelectObject(&bm);
    mono.FillSolidRect(0, 0, kSide, kSide, kWhite);
    mono.SelectObject(oldBm);
    EXPECT_EQ(QColor(masked(kSide).pixel(5, 5)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(masked(kShrunk).pixel(3, 3)), QColor(0, 0, 255));

    // A colour picture being painted on between two blits.
    Canvas painted(kSide, kSide);
    painted.dc.FillSolidRect(0, 0, kSide, kSide, kWhite);
    Canvas page(kSide, kSide);
    page.dc.FillSolidRect(0, 0, kSide, kSide, kBlue);
    page.dc.BitBlt(0, 0, kSide, kSide, &painted.dc, 0, 0, SRCAND);
    EXPECT_EQ(page.At(4, 4), kBlue);
    painted.dc.FillSolidRect(0, 0, kSide, kSide, kBlack);
    page.dc.BitBlt(0, 0, kSide, kSide, &painted.dc, 0, 0, SRCAND);
    EXPECT_EQ(page.At(4, 4), kBlack);
}

TEST(DrawingTest, PolygonRegionsHitTestWithWindingFill)
{
    // A five-pointed star: its centre is inside with winding fill, outside with alternate fill.
    POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    CRgn winding, alternate;
    ASSERT_TRUE(winding.CreatePolygonRgn(star, 5, WINDING));
    ASSERT_TRUE(alternate.CreatePolygonRgn(star, 5, ALTERNATE));
    EXPECT_TRUE(winding.PtInRegion(50, 50));
    EXPECT_FALSE(alternate.PtInRegion(50, 50));
    EXPECT_TRUE(alternate.PtInRegion(50, 10));
    EXPECT_FALSE(winding.PtInRegion(5, 80));
    CRect r(45, 45, 55, 55);
    EXPECT_TRUE(winding.RectInRegion(&r));
    CRect far(200, 200, 210, 210);
    EXPECT_FALSE(winding.RectInRegion(&far));

    CRgn box;
    box.CreateRectRgn(0, 0, 10, 10);
    EXPECT_TRUE(box.PtInRegion(9, 9));
    EXPECT_FALSE(box.PtInRegion(10, 10));
    box.OffsetRgn(5, 5);
    CRect b;
    box.GetRgnBox(&b);
    EXPECT_EQ(b, CRect(5, 5, 15, 15));
}

TEST(DrawingTest, RasterOperationsOfPens)
{
    Canvas c(10, 10);
    c.dc.SetROP2(R2_NOT);
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(5, 0);
    EXPECT_EQ(c.At(2, 0), kBlack); // white inverted
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(5, 0);
    EXPECT_EQ(c.At(2, 0), kWhite); // inverted back
    c.dc.SetROP2(R2_COPYPEN);
}

TEST(DrawingTest, SrcAndBecomesAMaskOnPdf)
{
    Canvas src(10, 10);
    src.dc.FillSolidRect(0, 0, 5, 10, kBlack);
    std::string path = testenv::ScratchDir() + "/mask.pdf";
    {
        QPdfWriter pdf(QString::fromStdString(path));
        CDC dc;
        ASSERT_TRUE(dc.CreateDeviceDC(&pdf, TRUE));
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_GT(dc.GetDeviceCaps(LOGPIXELSX), 96);
        dc.StartDoc("mask");
        dc.StartPage();
        dc.FillSolidRect(0, 0, 100, 100, RGB(0, 0, 255));
        EXPECT_TRUE(dc.BitBlt(0, 0, 10, 10, &src.dc, 0, 0, SRCAND));
        dc.EndPage();
        dc.EndDoc();
    }
    EXPECT_GT(testenv::ReadFile(path).size(), 100u);
}

} // namespace

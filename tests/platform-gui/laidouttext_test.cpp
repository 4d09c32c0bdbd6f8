// Text drawn from kept glyphs: the pixels of Qt's own text drawing, first
// time and every time after, in the fonts and transforms the programs use.
#include "platform/gui/platform_gui.h"
#include "platform/gui/dcimpl.h"
#include "platform/gui/laidouttext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTransform>

#include "tests/harness/testenv.h"

namespace {

constexpr int kCanvasWidth = 260;
constexpr int kCanvasHeight = 70;

struct FontCase {
    const char* face;
    int height;
    int width;
    int weight;
    BYTE quality;
    int letterSpacing;
};

QFont FontOf(const FontCase& c)
{
    LOGFONT lf{};
    lf.lfHeight = c.height;
    lf.lfWidth = c.width;
    lf.lfWeight = c.weight;
    lf.lfQuality = c.quality;
    std::strncpy(lf.lfFaceName, c.face, sizeof lf.lfFaceName - 1);
    QFont f = vlm::MakeQFont(lf);
    if (c.letterSpacing)
        f.setLetterSpacing(QFont::AbsoluteSpacing, c.letterSpacing);
    return f;
}

QImage Draw(const QFont& font, const QTransform& transform, const QString& text,
            const std::function<void(QPainter&, const QPointF&, const QString&)>& draw)
{
    QImage image(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setTransform(transform);
    p.setFont(font);
    p.setPen(QColor(20, 40, 160));
    draw(p, QPointF(6, 30), text);
    return image;
}

TEST(LaidOutTextTest, KeptGlyphsGiveThePixelsOfQtsTextDrawing)
{
    const FontCase fonts[] = {
        {"Courier New", 14, 7, 100, 0, 0},              // the ladder's labels: a stretched face
        {"Courier New", 16, 8, 100, 0, 1},              // ... and its comments, one pixel apart
        {"Arial", -12, 0, FW_BOLD, 0, 0},               // the diagram's block names
        {"Liberation Sans", -13, 0, FW_NORMAL, ANTIALIASED_QUALITY, 0},
        {"Times New Roman", -15, 0, FW_NORMAL, NONANTIALIASED_QUALITY, 3},
        {"WenQuanYi Zen Hei", -16, 0, FW_NORMAL, 0, 0},
    };
    const QString texts[] = {
        QStringLiteral("X01"),
        QStringLiteral("M001 Q02 T0F"),
        QStringLiteral(" lead and trail  "),
        QStringLiteral("fi fl ffi AVAWToTy"),           // ligatures and kerning pairs
        QStringLiteral("\u4E2D\u6587\u6CE8\u91CA"),     // Chinese: a fallback face in a Latin font
        QStringLiteral("I01 \u8F93\u5165 1"),
        QStringLiteral("a\tb"),                         // a tab: drawn by Qt itself
        QStringLiteral("\u05D0\u05D1 ab"),              // right to left: drawn by Qt itself
    };
    const QTransform transforms[] = {QTransform(), QTransform::fromTranslate(-3, 5),
                                      QTransform::fromScale(1.5, 1.5), QTransform::fromScale(0.5, 0.75)};
    const auto qt = [](QPainter& p, const QPointF& at, const QString& t) { p.drawText(at, t); };
    const auto kept = [](QPainter& p, const QPointF& at, const QString& t) { vlm::DrawLaidOutText(p, at, t); };
    for (const FontCase& fc : fonts) {
        const QFont font = FontOf(fc);
        for (const QString& text : texts)
            for (const QTransform& transform : transforms) {
                SCOPED_TRACE(testing::Message() << fc.face << " " << fc.height << " spacing " << fc.letterSpacing
                                                << " '" << text.toStdString() << "' scale " << transform.m11()
                                                << " shift " << transform.dx());
                const QImage expected = Draw(font, transform, text, qt);
                // Drawn once, then laid out and kept, then drawn from what was kept.
                for (int round = 0; round < 3; ++round)
                    EXPECT_EQ(Draw(font, transform, text, kept), expected) << "drawing " << round + 1;
            }
    }
}

TEST(LaidOutTextTest, ALineIsKeptAtItsSecondDrawingAndNotLaidOutAgain)
{
    const QFont font = FontOf({"Courier New", 14, 7, 100, 0, 0});
    const auto kept = [](QPainter& p, const QPointF& at, const QString& t) { vlm::DrawLaidOutText(p, at, t); };
    const QString text = QStringLiteral("kept once: M0F");
    const int before = vlm::LaidOutTextCount();
    Draw(font, QTransform(), text, kept);
    EXPECT_EQ(vlm::LaidOutTextCount(), before);
    Draw(font, QTransform(), text, kept);
    EXPECT_EQ(vlm::LaidOutTextCount(), before + 1);
    Draw(font, QTransform(), text, kept);
    Draw(font, QTransform::fromScale(2, 2), text, kept);
    EXPECT_EQ(vlm::LaidOutTextCount(), before + 1);
    // Another font is another line.
    QFont bold = font;
    bold.setBold(true);
    Draw(bold, QTransform(), text, kept);
    Draw(bold, QTransform(), text, kept);
    EXPECT_EQ(vlm::LaidOutTextCount(), before + 2);
}

TEST(LaidOutTextTest, APrintedOrFiledLineIsLeftToQtAndKeepsItsCharacters)
{
    // A PDF file (as a printer) carries the characters of its text: its
    // lines are drawn by Qt itself, never from kept glyphs.
    const QString file = QString::fromStdString(testenv::ScratchDir() + "/laidout.pdf");
    QPdfWriter pdf(file);
    QPainter p(&pdf);
    p.setFont(FontOf({"Arial", -12, 0, FW_NORMAL, 0, 0}));
    const int before = vlm::LaidOutTextCount();
    for (int i = 0; i < 3; ++i)
        vlm::DrawLaidOutText(p, QPointF(100, 100 + 200 * i), QStringLiteral("printed line"));
    EXPECT_EQ(vlm::LaidOutTextCount(), before);
}

TEST(LaidOutTextTest, TextOutOfADeviceContextDrawsAsQtDoes)
{
    // The whole path of a program's label: the DC's font, colour and place.
    LOGFONT lf{};
    lf.lfHeight = 14;
    lf.lfWidth = 7;
    lf.lfWeight = 100;
    std::strncpy(lf.lfFaceName, "Courier New", sizeof lf.lfFaceName - 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    const COLORREF colour = RGB(0, 0, 255);
    const CString text("Q01 M1F");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        QImage blank(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
        blank.fill(Qt::white);
        CBitmap bmp;
        bmp.SetImage(blank, false);
        CBitmap* oldBitmap = dc.SelectObject(&bmp);
        CFont* oldFont = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(colour);
        dc.TextOut(6, 12, text);
        QImage expected = blank;
        {
            QPainter p(&expected);
            QFont f = vlm::MakeQFont(lf);
            p.setFont(f);
            p.setPen(vlm::ToQColor(colour));
            p.drawText(QPoint(6, 12 + QFontMetrics(f).ascent()), vlm::ToQString(text));
        }
        for (int y = 0; y < kCanvasHeight; ++y)
            for (int x = 0; x < kCanvasWidth; ++x)
                ASSERT_EQ(dc.GetPixel(x, y), RGB(qRed(expected.pixel(x, y)), qGreen(expected.pixel(x, y)),
                                                 qBlue(expected.pixel(x, y))))
                    << x << "," << y;
        dc.SelectObject(oldFont);
        dc.SelectObject(oldBitmap);
    }
}

TEST(LaidOutTextTest, TextAtTheEdgesOfTheClipDrawsAsQtDoesAndTextOutsideIsNotLaidOut)
{
    // Lines around a clip rectangle, in a DC whose window origin is moved:
    // a line is left out only where none of its pixels could show.
    constexpr int kOriginX = 8, kOriginY = 4;
    const QRect clip(60, 30, 80, 40); // logical
    LOGFONT lf{};
    lf.lfHeight = -20;
    lf.lfItalic = TRUE;
    std::strncpy(lf.lfFaceName, "Times New Roman", sizeof lf.lfFaceName - 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    const QFont qfont = vlm::MakeQFont(lf);
    const int h = QFontMetrics(qfont).height();
    const CString text("fjgy|W"); // overhanging italics and descenders
    const int xs[] = {clip.left() - 200, clip.left() - 30, clip.right() - 1, clip.right() + 1, clip.right() + 40};
    const int ys[] = {clip.top() - 2 * h, clip.top() - h + 1, clip.top(), clip.bottom() - 1, clip.bottom() + 1,
                      clip.bottom() + h};
    for (int x : xs)
        for (int y : ys) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            QImage blank(kCanvasWidth, kCanvasHeight + 60, QImage::Format_RGB32);
            blank.fill(Qt::white);
            QImage expected = blank;
            {
                QPainter p(&expected);
                p.translate(-kOriginX, -kOriginY);
                p.setClipRect(clip);
                p.setFont(qfont);
                p.setPen(Qt::black);
                p.drawText(QPoint(x, y + QFontMetrics(qfont).ascent()), vlm::ToQString(text));
            }
            for (int round = 0; round < 3; ++round) {
                CDC dc;
                dc.CreateCompatibleDC(nullptr);
                CBitmap bmp;
                bmp.SetImage(blank, false);
                CBitmap* oldBitmap = dc.SelectObject(&bmp);
                CFont* oldFont = dc.SelectObject(&font);
                dc.SetWindowOrg(kOriginX, kOriginY);
                dc.IntersectClipRect(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
                dc.SetBkMode(TRANSPARENT);
                dc.TextOut(x, y, text);
                dc.SetWindowOrg(0, 0);
                for (int py = 0; py < expected.height(); ++py)
                    for (int px = 0; px < expected.width(); ++px)
                        ASSERT_EQ(dc.GetPixel(px, py),
                                  RGB(qRed(expected.pixel(px, py)), qGreen(expected.pixel(px, py)),
                                      qBlue(expected.pixel(px, py))))
                            << "round " << round << " at " << px << "," << py;
                dc.SelectObject(oldFont);
                dc.SelectObject(oldBitmap);
            }
        }

    // A line wholly below the clip is never laid out however often it is
    // drawn; one inside it is kept at its second drawing.
    auto drawAt = [&](int y, const CString& t) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        QImage blank(kCanvasWidth, kCanvasHeight, QImage::Format_RGB32);
        CBitmap bmp;
        bmp.SetImage(blank, false);
        CBitmap* oldBitmap = dc.SelectObject(&bmp);
        CFont* oldFont = dc.SelectObject(&font);
        dc.IntersectClipRect(clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1);
        dc.TextOut(clip.left(), y, t);
        dc.SelectObject(oldFont);
        dc.SelectObject(oldBitmap);
    };
    const int before = vlm::LaidOutTextCount();
    for (int i = 0; i < 3; ++i)
        drawAt(clip.bottom() + 2 * h, CString("never shown"));
    EXPECT_EQ(vlm::LaidOutTextCount(), before);
    drawAt(clip.top(), CString("shown twice"));
    drawAt(clip.top(), CString("shown twice"));
    EXPECT_EQ(vlm::LaidOutTextCount(), before + 1);
}

} // namespace

// The printed pages, printed to PDF through File Print and Print Preview and
// looked at as pictures: the title block with the dialog's texts, the ladder
// rows of both layouts with their labels, comments and links, the parameter
// listing and the text screens, at the places of the page layout.
#include "tests/ladder-print/ladprint_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "ladder/panel/ladderpanel.h"

#include <QFile>
#include <QRegularExpression>

using namespace ladprinttest;

namespace {

class PagesTest : public LadPrintTest {
protected:
    // The inside of the text-screen page's box in row r and column c, clear
    // of its rules (boxes 90 mm wide from 15 mm, 35 mm high from 20 mm).
    static QRect ScreenBoxInside(const Geometry& g, int r, int c)
    {
        return Span(g.Mm(15 + 90 * c + 1, 20 + 35 * r + 1), g.Mm(105 + 90 * c - 1, 55 + 35 * r - 1));
    }
    // A word of a printed page as pdftotext reads it, its box in picture
    // pixels.
    struct Word {
        std::string text;
        QRectF box;
    };
    // The words of page `page` (1-based) of the last PDF printed.
    std::vector<Word> WordsOfPage(int page)
    {
        const std::string html = testenv::ScratchDir() + "/words.html";
        std::remove(html.c_str());
        const std::string cmd = "pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                                pdf + "' '" + html + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        QFile file(QString::fromStdString(html));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << html;
        const QString text = QString::fromUtf8(file.readAll());
        // Points (1/72 inch) to picture pixels.
        const double scale = kPictureDpi / 72.0;
        static const QRegularExpression word(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>");
        std::vector<Word> words;
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QPointF a(m.captured(1).toDouble() * scale, m.captured(2).toDouble() * scale);
            const QPointF b(m.captured(3).toDouble() * scale, m.captured(4).toDouble() * scale);
            words.push_back({m.captured(5).toStdString(), QRectF(a, b)});
        }
        return words;
    }
    // The words whose box begins inside `area`, left to right.
    static std::vector<std::string> WordsIn(const std::vector<Word>& words, QRect area)
    {
        std::vector<const Word*> in;
        for (const Word& w : words)
            if (area.contains(w.box.topLeft().toPoint()))
                in.push_back(&w);
        std::sort(in.begin(), in.end(), [](const Word* a, const Word* b) { return a->box.left() < b->box.left(); });
        std::vector<std::string> texts;
        for (const Word* w : in)
            texts.push_back(w->text);
        return texts;
    }
    // Prints the fixture of a layout with the default options; Letter paper.
    std::vector<QImage> PrintFixture(int layout, const char* stem)
    {
        BuildPrintFixture(layout);
        RunPrint(ID_FILE_PRINT, Pdf(stem));
        return Pages(stem);
    }
};

} // namespace

TEST_F(PagesTest, FourElementProgramPrintsLadderListingAndScreens)
{
    std::vector<QImage> pages = PrintFixture(0, "four");
    // 23 rows (2 ladder pages), one parameter page, one page of the two
    // text screens that hold something.
    ASSERT_EQ(pages.size(), 4u);
    ASSERT_EQ(printAsked.size(), 1u);
    EXPECT_FALSE(printAsked[0]);
    const Geometry g = Geometry::Of(QPageSize::Letter, true);
    const QImage& p1 = pages[0];

    // Title block: its top edge, the first text and the page number's place.
    EXPECT_GT(DarkIn(p1, Span(g.Title(60, 0), g.Title(100, 0)).adjusted(0, -1, 0, 1)), 30);
    EXPECT_GT(DarkIn(p1, Span(g.Title(28, 1), g.Title(50, 4))), 20);   // "Water works"
    EXPECT_GT(DarkIn(p1, Span(g.Title(155, 1), g.Title(165, 4))), 5);  // "1.2"
    EXPECT_GT(DarkIn(p1, Span(g.Title(155, 11), g.Title(165, 14))), 5); // "1/4"
    EXPECT_EQ(DarkIn(p1, Span(g.Title(60, 16), g.Title(110, 19))), 0);  // nothing between the rules but text 6
    // Rails and the frame.
    EXPECT_GT(DarkIn(p1, Span(g.Mm(24.5, 30), g.Mm(25.5, 60))), 50);
    EXPECT_GT(DarkIn(p1, Span(g.Mm(156.5, 30), g.Mm(157.5, 60))), 50);
    // Row 0: contact bars of I01 at 38 and 42 mm (r = T + 24), its label
    // above, the plain coil's circle at 132..139 and the blue comment.
    const double r0 = 24;
    EXPECT_GT(DarkIn(p1, Span(g.Mm(37.7, r0 + 1), g.Mm(38.3, r0 + 5))), 5);
    EXPECT_GT(DarkIn(p1, Span(g.Mm(41.7, r0 + 1), g.Mm(42.3, r0 + 5))), 5);
    EXPECT_EQ(DarkIn(p1, Span(g.Mm(39, r0 + 1), g.Mm(41, r0 + 2.5))), 0); // normally open: no diagonal
    EXPECT_GT(DarkIn(p1, Span(g.Mm(43.5, r0 - 3), g.Mm(50, r0 - 0.5))), 10); // "I01"
    EXPECT_GT(DarkIn(p1, Span(g.Mm(131.5, r0 + 2), g.Mm(132.5, r0 + 4))), 2);
    EXPECT_GT(Count(p1, Span(g.Mm(35, r0 + 7), g.Mm(50, r0 + 10)), Blue), 10); // "Start"
    // The negated contact i02 has its diagonal between the bars.
    EXPECT_GT(DarkIn(p1, Span(g.Mm(74, r0 + 2), g.Mm(76, r0 + 4))), 2);
    // Vertical link at junction 0 (60 mm) from row 0 into row 1.
    const double r1 = 24 + 16;
    EXPECT_GT(DarkIn(p1, Span(g.Mm(59.8, r1 - 10), g.Mm(60.2, r1 - 2))), 5);
    // Comment row 2 in brown, and the link at junction 1 (92 mm) runs
    // through it into row 3.
    const double r2 = 24 + 32, r3 = 24 + 48;
    EXPECT_GT(Count(p1, Span(g.Mm(27, r2 - 3), g.Mm(60, r2 + 1)), Brown), 10);
    EXPECT_GT(DarkIn(p1, Span(g.Mm(91.8, r2 - 10), g.Mm(92.2, r2 - 2))), 5);
    EXPECT_GT(DarkIn(p1, Span(g.Mm(91.8, r3 - 10), g.Mm(92.2, r3 - 2))), 5);
    EXPECT_EQ(DarkIn(p1, Span(g.Mm(59.8, r3 - 10), g.Mm(60.2, r3 - 2))), 0);
    // Row numbers 001 at (18, T + 25).
    EXPECT_GT(DarkIn(p1, Span(g.Mm(18, 25), g.Mm(24, 28))), 5);

    // Page 2 holds rows 13..23: eleven rows, the frame ends under row 23.
    const QImage& p2 = pages[1];
    EXPECT_GT(DarkIn(p2, Span(g.Mm(24.5, 20 + 16 * 11 - 8), g.Mm(25.5, 20 + 16 * 11 - 2))), 5);
    EXPECT_EQ(DarkIn(p2, Span(g.Mm(24.5, 20 + 16 * 11 + 3), g.Mm(25.5, 20 + 16 * 11 + 10))), 0);

    // The parameter page: its frame's column rules and the first lines
    // (print line 1 is the first timer's, after the date line).
    const QImage& p3 = pages[2];
    const double yP = -3;
    EXPECT_GT(DarkIn(p3, Span(g.Mm(35.8, yP + 40), g.Mm(36.2, yP + 200))), 100);
    EXPECT_GT(DarkIn(p3, Span(g.Mm(17, yP + 32), g.Mm(30, yP + 35))), 5); // group title
    EXPECT_GT(DarkIn(p3, Span(g.Mm(40, yP + 32), g.Mm(48, yP + 35))), 5); // "T01"
    EXPECT_GT(DarkIn(p3, Span(g.Mm(52, yP + 32), g.Mm(80, yP + 35))), 5); // column 2
    EXPECT_GT(DarkIn(p3, Span(g.Mm(17, yP + 27), g.Mm(30, yP + 30))), 5); // date line

    // Text screen page 1: the grid, the labels and HELLO in the first box,
    // the user glyph's 6 mm square on line 1, and the right-hand screen's
    // line reaching the box's right part.
    const QImage& s1 = pages[3];
    EXPECT_GT(DarkIn(s1, Span(g.Mm(40, 19.8), g.Mm(100, 20.2))), 50);
    EXPECT_GT(DarkIn(s1, Span(g.Mm(17, 26), g.Mm(30, 29))), 10); // "H01:"
    EXPECT_GT(DarkIn(s1, Span(g.Mm(37, 25), g.Mm(39.4, 30.4))), 5); // 'H'
    EXPECT_GT(DarkIn(s1, Span(g.Mm(53, 25), g.Mm(55.4, 30.4))), 5); // 'O'
    EXPECT_EQ(DarkIn(s1, Span(g.Mm(57, 25), g.Mm(99, 30.4))), 0);   // blanks after it
    EXPECT_GT(DarkIn(s1, Span(g.Mm(38, 32), g.Mm(42, 35))), 50);    // the user glyph
    EXPECT_GT(DarkIn(s1, Span(g.Mm(186, 25), g.Mm(188.4, 30.4))), 3); // H02 'F' at 37 + 90 + 60
    // No other screen holds anything: the boxes below stay empty, no label.
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(DarkIn(s1, ScreenBoxInside(g, r, c)), 0) << r << "," << c;
}

TEST_F(PagesTest, SixElementProgramPrintsItsColumnsAndKeepsScreenGlyphsInTheirBoxes)
{
    std::vector<QImage> pages = PrintFixture(1, "six");
    ASSERT_EQ(pages.size(), 4u);
    const Geometry g = Geometry::Of(QPageSize::Letter, true);
    const QImage& p1 = pages[0];
    const double r0 = 24;
    // I01 at 25..45: bars at 33 and 37; d-- (the fourth contact) is an edge contact.
    EXPECT_GT(DarkIn(p1, Span(g.Mm(32.7, r0 + 1), g.Mm(33.3, r0 + 5))), 5);
    EXPECT_GT(DarkIn(p1, Span(g.Mm(36.7, r0 + 1), g.Mm(37.3, r0 + 5))), 5);
    // The horizontal link in the fifth contact cell (105..125).
    EXPECT_GT(DarkIn(p1, Span(g.Mm(106, r0 + 2.5), g.Mm(124, r0 + 3.5))), 20);
    // The coil's lead-in from 125.
    EXPECT_GT(DarkIn(p1, Span(g.Mm(126, r0 + 2.5), g.Mm(131, r0 + 3.5))), 5);
    // Text screens: labels 5 mm lower, right-hand label at 113 mm, and the
    // right-hand glyphs end inside the box (37 + 92 + 60 + 2.4 = 191.4).
    const QImage& s1 = pages[3];
    EXPECT_GT(DarkIn(s1, Span(g.Mm(17, 31), g.Mm(30, 34))), 10);   // "H01:"
    EXPECT_GT(DarkIn(s1, Span(g.Mm(113, 31), g.Mm(126, 34))), 10); // "H02:"
    EXPECT_GT(DarkIn(s1, Span(g.Mm(189, 25), g.Mm(191.4, 30.4))), 3); // 'F'
    EXPECT_EQ(DarkIn(s1, Span(g.Mm(192, 24), g.Mm(194.5, 31))), 0);
}

TEST_F(PagesTest, WithoutTitleBlockEverythingMovesUpThirtyMillimetres)
{
    BuildPrintFixture(0);
    view->PreparedPrintJob().Options.TitleBlock = 0;
    onOptions = [](CPrintOptionsDlg* d) { d->CheckDlgButton(IDC_LADPRINT_OPTION_1, 0); };
    RunPrint(ID_FILE_PRINT, Pdf("notitle"));
    std::vector<QImage> pages = Pages("notitle");
    ASSERT_EQ(pages.size(), 4u); // 23 rows at 16 a page
    const Geometry g = Geometry::Of(QPageSize::Letter, false);
    EXPECT_EQ(g.T, g.y0);
    const QImage& p1 = pages[0];
    EXPECT_EQ(DarkIn(p1, Span(g.Title(60, -0.5), g.Title(100, 0.5))), 0); // no title block
    EXPECT_GT(DarkIn(p1, Span(g.Mm(37.7, 25), g.Mm(38.3, 29))), 5);       // I01's bar
    // The first page holds 16 rows.
    EXPECT_GT(DarkIn(p1, Span(g.Mm(24.5, 20 + 16 * 16 - 8), g.Mm(25.5, 20 + 16 * 16 - 2))), 5);
}

TEST_F(PagesTest, PreviewShowsTheSamePages)
{
    BuildPrintFixture(0);
    RunPrint(ID_FILE_PRINT, Pdf("printed"));
    std::vector<QImage> printed = Pages("printed");
    // Preview from the options dialog's button: the options are stored, the
    // preview command runs once the dialog is gone.
    optionsButton = IDC_LADPRINT_PREVIEW;
    printAsked.clear();
    RunPrint(ID_FILE_PRINT, Pdf("preview"));
    ASSERT_EQ(printAsked.size(), 1u);
    EXPECT_TRUE(printAsked[0]);
    std::vector<QImage> shown = Pages("preview");
    ASSERT_EQ(shown.size(), printed.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i == 2)
            continue; // the parameter page's date line holds the time of printing
        EXPECT_TRUE(shown[i] == printed[i]) << "page " << i + 1;
    }
    // The preview command itself (menu) shows them too.
    printAsked.clear();
    RunPrint(ID_FILE_PRINT_PREVIEW, Pdf("preview2"));
    ASSERT_EQ(printAsked.size(), 1u);
    EXPECT_EQ(Pages("preview2").size(), printed.size());
}

// A timer's set value row on H01 prints as the front panel composes it, and
// a built-in font glyph pair as the font's 16 x 16 glyph.
TEST_F(PagesTest, TextScreenPrintsFieldValuesAndBuiltInGlyphs)
{
    BuildPrintFixture(0);
    BYTE* t = view->Program().Params.Record(PT_T, 1);
    ASSERT_NE(t, nullptr);
    t[1] = 0x11; // mode 1, unit 0.01 s: " T01=12.34Sec"
    t[2] = 0x12, t[3] = 0x34;
    const BYTE field[6] = {0xF0, 'T', '0', '1', ' ', '1'};
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        std::memcpy(prog.TextScreens[1] + 32, field, sizeof field);
        prog.TextScreens[1][48] = 0xFF; // built-in glyph 3 on line 3
        prog.TextScreens[1][49] = 3;
    });
    // A font file whose glyph 3 (the fourth of the first row) is all ink.
    const CString glyphRow = LcdFontGlyphRow(0, FALSE);
    ASSERT_GE(glyphRow.GetLength(), 8);
    const int hi = static_cast<unsigned char>(glyphRow[6]), lo = static_cast<unsigned char>(glyphRow[7]);
    ASSERT_GE(hi, 0xA1);
    ASSERT_GE(lo, 0xA1);
    std::vector<BYTE> font(std::size_t(LCD_GLYPH_BYTES) * ((hi - 0xA1) * 94 + (lo - 0xA1) + 1), 0);
    std::fill(font.end() - LCD_GLYPH_BYTES, font.end(), BYTE(0xFF));
    const std::string fontPath = testenv::ScratchDir() + "/glyph3.fnt";
    {
        CFile out;
        ASSERT_TRUE(out.Open(fontPath.c_str(), CFile::modeCreate | CFile::modeWrite));
        out.Write(font.data(), UINT(font.size()));
    }
    CFile fontFile;
    ASSERT_TRUE(fontFile.Open(fontPath.c_str(), CFile::modeRead));
    view->Panel()->LoadFontGlyphs(&fontFile, FALSE);
    RunPrint(ID_FILE_PRINT, Pdf("fields"));
    std::vector<QImage> pages = Pages("fields");
    ASSERT_EQ(pages.size(), 4u);
    const Geometry g = Geometry::Of(QPageSize::Letter, true);
    const QImage& s1 = pages[3];
    // Cell k of line 2 at 37 + 4k mm across, 37 mm down: the marker byte
    // itself prints nothing, then "T01=" from cell 1 and the value's digits
    // where the record holds only blanks.
    auto cell = [&](int k, int line) {
        return Span(g.Mm(37 + 4 * k, 25 + 6 * line), g.Mm(39.4 + 4 * k, 30.4 + 6 * line));
    };
    EXPECT_EQ(DarkIn(s1, cell(0, 2)), 0);
    for (int k : {1, 5, 6, 8, 9, 10})
        EXPECT_GT(DarkIn(s1, cell(k, 2)), 3) << "cell " << k; // T, 1, 2, 3, 4, S
    EXPECT_EQ(DarkIn(s1, cell(14, 2)), 0);
    // The built-in glyph: its 6 mm square, all ink.
    EXPECT_GT(DarkIn(s1, Span(g.Mm(38, 44), g.Mm(42, 47))), 50);
}

// The screens that hold something print one after the other with their own
// labels; a program whose screens are all empty prints no screen page.
TEST_F(PagesTest, OnlyTheTextScreensThatHoldSomethingArePrinted)
{
    BuildPrintFixture(0);
    ShowChangedProgram(*view,
                       [&](CLadderProgram& prog) { std::memset(prog.TextScreens, ' ', sizeof prog.TextScreens); });
    view->PreparedPrintJob().Options.ParameterPages = 0;
    RunPrint(ID_FILE_PRINT, Pdf("noscreens"));
    EXPECT_EQ(Pages("noscreens").size(), 2u) << "the ladder pages only";

    ShowChangedProgram(*view,
                       [&](CLadderProgram& prog) { std::memcpy(prog.TextScreens[0x1A], "PUMP", 4); }); // H1A alone
    RunPrint(ID_FILE_PRINT, Pdf("onescreen"));
    std::vector<QImage> pages = Pages("onescreen");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(view->PreparedPrintJob().PrintedScreens, std::vector<int>{0x19});
    const Geometry g = Geometry::Of(QPageSize::Letter, true);
    const QImage& s1 = pages[2];
    EXPECT_GT(DarkIn(s1, Span(g.Mm(17, 26), g.Mm(30, 29))), 10);    // "H1A:" in the first box
    EXPECT_GT(DarkIn(s1, Span(g.Mm(37, 25), g.Mm(39.4, 30.4))), 5); // its 'P'
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            if (r || c) {
                EXPECT_EQ(DarkIn(s1, ScreenBoxInside(g, r, c)), 0) << r << "," << c; // nothing else
            }
    s1.save(QString::fromStdString(testenv::OutputDir() + "/ladder-print-one-screen.png"));
}

// A mode text longer than its column wraps at blanks onto the next print
// lines inside the column; nothing of it runs towards the value column.
TEST_F(PagesTest, ModeTextsWrapWithinTheirColumn)
{
    BuildPrintFixture(0);
    view->PreparedPrintJob().Options.TextScreens = 0;
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* t = prog.Params.Record(PT_T, 1);
        t[1] = 0x10; // mode 1: the long "On delay" text
    });
    RunPrint(ID_FILE_PRINT, Pdf("wrapped"));
    std::vector<QImage> pages = Pages("wrapped");
    ASSERT_EQ(pages.size(), 3u);
    const Geometry g = Geometry::Of(QPageSize::Letter, true);
    const QImage& p = pages[2];
    p.save(QString::fromStdString(testenv::OutputDir() + "/ladder-print-wrapped-mode.png"));
    const double yP = -3;
    // Print line k is 5 mm high from 27 + 5k mm; line 1 is T01's.
    auto line = [&](double from, double to, int k) {
        return Span(g.Mm(from, yP + 27 + 5 * k + 1), g.Mm(to, yP + 27 + 5 * k + 4));
    };
    EXPECT_GT(DarkIn(p, line(52, 110, 1)), 20); // "1:On delay: on when the"
    EXPECT_GT(DarkIn(p, line(52, 110, 2)), 20); // "input has been on for the"
    EXPECT_GT(DarkIn(p, line(52, 110, 3)), 10); // "preset time"
    EXPECT_EQ(DarkIn(p, line(38, 48, 2)), 0) << "a continuation has no name";
    // (Clear of the group's closing rule 5 mm under the line's top, which
    // the page's shrink to Letter brings a pixel nearer.)
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(DarkIn(p, Span(g.Mm(116, yP + 27 + 5 * k + 1), g.Mm(119.5, yP + 27 + 5 * k + 3.5))), 0)
            << "line " << k << " stays in its column";
    EXPECT_GT(DarkIn(p, line(120, 150, 1)), 5) << "the values stay on the block's line";
}

// Each column of the parameter page has a heading that names what the column
// holds: the names (T01) and the modes ("0:...") each their own, and the
// word "Mode" stands over the modes.
TEST_F(PagesTest, ParameterPageHeadingsStandOverTheirColumns)
{
    BuildPrintFixture(0);
    view->PreparedPrintJob().Options.TextScreens = 0;
    RunPrint(ID_FILE_PRINT, Pdf("headings"));
    std::vector<QImage> pages = Pages("headings");
    ASSERT_EQ(pages.size(), 3u);
    const Geometry g = Geometry::Of(QPageSize::Letter, true);
    const QImage& p = pages[2];
    p.save(QString::fromStdString(testenv::OutputDir() + "/ladder-print-parameter-headings.png"));
    const double yP = -3;
    // The columns between the frame's rules, with the heading row from
    // yP + 20 to yP + 26 and print line 1 (the first timer's) from yP + 32.
    struct Column {
        double left, right;
    };
    const Column groups{15, 36}, names{36, 50}, modes{50, 115}, values{115, 195};
    auto heading = [&](Column c) { return Span(g.Mm(c.left + 0.5, yP + 20.5), g.Mm(c.right - 0.5, yP + 25.5)); };
    auto firstLine = [&](Column c) { return Span(g.Mm(c.left + 0.5, yP + 31.5), g.Mm(c.right - 0.5, yP + 36.5)); };
    for (Column c : {groups, names, modes, values})
        EXPECT_GT(DarkIn(p, heading(c)), 10) << "a heading over the column from " << c.left << " mm";

    const std::vector<Word> words = WordsOfPage(3);
    ASSERT_FALSE(words.empty());
    // What the columns hold: the timer's name, then its mode ("n:" first).
    ASSERT_EQ(WordsIn(words, firstLine(names)), std::vector<std::string>{"T01"});
    const std::vector<std::string> mode = WordsIn(words, firstLine(modes));
    ASSERT_FALSE(mode.empty());
    EXPECT_TRUE(mode[0].size() >= 2 && std::isdigit(static_cast<unsigned char>(mode[0][0])) && mode[0][1] == ':')
        << mode[0];
    // The headings over them.
    EXPECT_EQ(WordsIn(words, heading(modes)), std::vector<std::string>{"Mode"});
    const std::vector<std::string> overNames = WordsIn(words, heading(names));
    EXPECT_EQ(overNames.size(), 1u);
    EXPECT_EQ(std::count(overNames.begin(), overNames.end(), "Mode"), 0) << "the names have their own heading";
}

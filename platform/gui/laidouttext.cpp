#include "platform/gui/laidouttext.h"

#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <QTextLayout>
#include <QTextOption>

#include <atomic>
#include <utility>
#include <vector>

namespace vlm {

namespace {

// Fonts a thread keeps lines for, and lines kept per font: past either, the
// oldest font, or all lines of the font, are dropped and laid out again when
// drawn.
constexpr std::size_t kFontsKept = 16;
constexpr qsizetype kLinesPerFont = 4096;

// Code points whose lines are laid out left to right with no special
// character: Latin to Armenian, Devanagari to the end of the letter blocks
// before general punctuation (which holds the direction marks and line
// separators), letterlike symbols to Hangul, the compatibility ideographs and
// the Latin ligatures, and the full- and half-width forms.
struct Range {
    char16_t first, last;
};
constexpr Range kPlainRanges[] = {
    {u'\u0020', u'\u058F'}, {u'\u0900', u'\u1FFF'}, {u'\u2070', u'\uD7FF'},
    {u'\uF900', u'\uFB1C'}, {u'\uFF00', u'\uFFEF'},
};

bool IsPlain(QChar c)
{
    const char16_t u = c.unicode();
    for (const Range& r : kPlainRanges)
        if (u >= r.first && u <= r.last)
            return true;
    return false;
}

bool IsPlainLine(const QString& text)
{
    for (QChar c : text)
        if (!IsPlain(c))
            return false;
    return true;
}

// Raised whenever the font database changes (a font added or removed): kept
// glyphs hold the font engines found before it.
std::atomic<int> fontGeneration{0};

struct FontLines {
    QFont font;
    int dpi = 0;
    QHash<QString, QList<QGlyphRun>> lines;
    // Lines drawn once, not yet kept.
    QSet<QString> seen;
};

struct ThreadLines {
    int generation = 0;
    std::vector<FontLines> fonts;
};

ThreadLines& Kept()
{
    // Never destroyed: glyphs must not outlive the application's font
    // database at program exit.
    thread_local auto* kept = new ThreadLines;
    static std::atomic<bool> watching{false};
    if (qApp && !watching.exchange(true))
        QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, qApp, [] { ++fontGeneration; });
    const int generation = fontGeneration.load();
    if (kept->generation != generation) {
        kept->fonts.clear();
        kept->generation = generation;
    }
    return *kept;
}

FontLines& LinesOf(const QFont& font, int dpi)
{
    auto& fonts = Kept().fonts;
    for (auto it = fonts.begin(); it != fonts.end(); ++it)
        if (it->dpi == dpi && it->font == font)
            return *it;
    if (fonts.size() >= kFontsKept)
        fonts.erase(fonts.begin());
    fonts.push_back(FontLines{font, dpi, {}, {}});
    return fonts.back();
}

// The glyphs of one line, placed from the left end of its baseline.
QList<QGlyphRun> LayOut(const QString& text, const QFont& font, QPaintDevice* device, Qt::LayoutDirection direction)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    const qreal ascent = line.ascent();
    QList<QGlyphRun> runs = layout.glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& at : positions)
            at.ry() -= ascent;
        run.setPositions(positions);
    }
    return runs;
}

} // namespace

void DrawLaidOutText(QPainter& painter, const QPointF& baseline, const QString& text)
{
    const QFont& font = painter.font();
    QPaintDevice* device = painter.device();
    // Only pictures of pixels: a printer or a PDF file keeps the characters
    // of the text it is given, which glyphs alone would not carry.
    const QPaintEngine* engine = painter.paintEngine();
    if (text.isEmpty() || !device || !engine || engine->type() != QPaintEngine::Raster || font.underline() ||
        font.overline() || font.strikeOut() || !IsPlainLine(text)) {
        painter.drawText(baseline, text);
        return;
    }
    FontLines& kept = LinesOf(font, device->logicalDpiY());
    auto it = kept.lines.constFind(text);
    if (it == kept.lines.constEnd()) {
        // Laying a line out to keep it costs more than drawing it once, and
        // most lines of a program's first picture are drawn once: a line is
        // kept when it is drawn the second time.
        if (!kept.seen.contains(text)) {
            if (kept.seen.size() >= kLinesPerFont)
                kept.seen.clear();
            kept.seen.insert(text);
            painter.drawText(baseline, text);
            return;
        }
        kept.seen.remove(text);
        if (kept.lines.size() >= kLinesPerFont)
            kept.lines.clear();
        it = kept.lines.insert(text, LayOut(text, font, device, painter.layoutDirection()));
    }
    for (const QGlyphRun& run : *it)
        painter.drawGlyphRun(baseline, run);
}

int LaidOutTextCount()
{
    int count = 0;
    for (const FontLines& f : Kept().fonts)
        count += int(f.lines.size());
    return count;
}

} // namespace vlm

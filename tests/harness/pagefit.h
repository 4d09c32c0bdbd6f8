// Whether a printed page fits its paper, for the print tests of both editors:
// the papers a user may pick in the print dialog, their printable areas as
// pictures of the pages see them, and what a page picture shows at its edges
// and at its bottom. For test programs that link Qt's print support.
#pragma once
#include "platform/gui/print.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>
#include <vector>

namespace pagefit {

struct Paper {
    const char* name;
    short paperSize; // as the print dialog offers it
    short orientation;
    QPageSize::PageSizeId qtPaper;
    QPageLayout::Orientation qtOrientation;
    bool Landscape() const { return orientation == DMORIENT_LANDSCAPE; }
};
inline const Paper kPapers[] = {
    {"a4-portrait", DMPAPER_A4, DMORIENT_PORTRAIT, QPageSize::A4, QPageLayout::Portrait},
    {"letter-portrait", DMPAPER_LETTER, DMORIENT_PORTRAIT, QPageSize::Letter, QPageLayout::Portrait},
    {"a4-landscape", DMPAPER_A4, DMORIENT_LANDSCAPE, QPageSize::A4, QPageLayout::Landscape},
    {"letter-landscape", DMPAPER_LETTER, DMORIENT_LANDSCAPE, QPageSize::Letter, QPageLayout::Landscape},
};

// The printable area of a paper in the pixels of a picture at `dpi`.
inline QRect PrintableArea(const Paper& paper, int dpi)
{
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setPageSize(QPageSize(paper.qtPaper));
    p.setPageOrientation(paper.qtOrientation);
    const QRect paint = p.pageLayout().paintRectPixels(p.resolution());
    const double k = double(dpi) / p.resolution();
    return QRect(QPoint(int(paint.left() * k), int(paint.top() * k)),
                 QPoint(int(paint.right() * k), int(paint.bottom() * k)));
}

inline bool Ink(QRgb c) { return qGray(c) < 140; }

// What a page picture shows where it could run off its paper.
struct PageEdges {
    int outside = 0;    // inked pixels outside the printable area or in its edge band
    int lowest = -1;    // the lowest inked picture row, -1 on a blank page
    int lowestRule = 0; // the longest inked run across the page in the lowest rows
};

// `band` pixels inside the printable area's edges stay clear; the lowest
// rule is looked for in the lowest four rows that hold ink.
inline PageEdges EdgesOf(const QImage& page, const QRect& printable, int band)
{
    PageEdges e;
    const QRect inside = printable.adjusted(band, band, -band, -band);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (Ink(page.pixel(x, y))) {
                if (!inside.contains(x, y))
                    ++e.outside;
                e.lowest = std::max(e.lowest, y);
            }
    for (int y = std::max(0, e.lowest - 3); e.lowest >= 0 && y <= e.lowest; ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = Ink(page.pixel(x, y)) ? run + 1 : 0;
            e.lowestRule = std::max(e.lowestRule, run);
        }
    }
    return e;
}

// Checks every page picture of a run on `paper`: the page lies as the paper
// does, nothing is drawn outside the printable area or in its edge band of
// `band` pixels, and the lowest thing drawn is a rule of at least `minRule`
// pixels across the page (a frame or a table closed, not cut by the edge).
inline void ExpectPagesFit(const std::vector<QImage>& pages, const Paper& paper, int dpi, int band, double minRule)
{
    const QRect printable = PrintableArea(paper, dpi);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_EQ(pages[k].width() > pages[k].height(), paper.Landscape());
        const PageEdges e = EdgesOf(pages[k], printable, band);
        EXPECT_EQ(e.outside, 0) << "drawn at the paper's edge or beyond its printable area";
        ASSERT_GE(e.lowest, 0) << "a blank page";
        EXPECT_GT(e.lowestRule, minRule) << "lowest ink at row " << e.lowest;
    }
}

} // namespace pagefit

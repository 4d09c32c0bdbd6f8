#include "platform/gui/thinlines.h"

#include <QColor>
#include <QPaintEngine>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vlm {
namespace {

// Whether the painter puts its drawing straight onto pixels, moved by whole
// pixels at most, with no smoothed edges and plain painting over.
bool DrawsWholePixels(QPainter& p)
{
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    if (p.testRenderHint(QPainter::Antialiasing) || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QTransform t = p.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

} // namespace

bool FillThinLine(QPainter& p, const QPoint& from, const QPoint& to, const QColor& colour)
{
    if ((from.x() != to.x() && from.y() != to.y()) || !DrawsWholePixels(p))
        return false;
    if (from == to)
        return true; // a line of no length covers nothing
    const QRect covered = from.y() == to.y()
                              ? QRect(std::min(from.x(), to.x()), from.y(), std::abs(to.x() - from.x()), 1)
                              : QRect(from.x(), std::min(from.y(), to.y()), 1, std::abs(to.y() - from.y()));
    p.fillRect(covered, colour);
    return true;
}

} // namespace vlm

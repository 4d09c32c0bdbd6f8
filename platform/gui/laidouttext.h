// One line of text drawn from glyphs laid out once per font and text.
//
// Shaping a line (finding its glyphs and their places) is most of what
// drawing a short label costs once its glyphs are in the font's cache, and a
// view draws the same labels at every repaint. The glyphs and places of a
// line drawn a second time are kept per font and text, and drawn as they
// are from then on: the same font
// engine, the same glyphs at the same places, so the pixels are those
// QPainter::drawText gives.
#pragma once

class QFont;
class QPainter;
class QPointF;
class QString;

namespace vlm {

// Draws `text` on one line with the left end of its baseline at `baseline`,
// in the painter's font, pen and transform, as QPainter::drawText(baseline,
// text) does. Text the kept glyphs could place otherwise (right-to-left
// scripts, control characters, tabs), decorated fonts (underline, overline,
// strike-out) and painters of printers and files are left to
// QPainter::drawText itself.
void DrawLaidOutText(QPainter& painter, const QPointF& baseline, const QString& text);

// Lines kept for the calling thread (for tests).
int LaidOutTextCount();

} // namespace vlm

// Level and upright thin lines filled as the rectangles they cover: a
// diagram's or a ladder's paint draws hundreds of them. On a painter drawing
// on pixels this gives the pixels the painter's line drawing gives, and it
// declines (returns false) where it cannot be sure of that.
#pragma once

class QColor;
class QPainter;
class QPoint;

namespace vlm {

// A level or upright line of a thin (cosmetic, flat-ended) solid pen of
// `colour` from `from` to `to`, drawn as the one-pixel-wide rectangle it
// covers: from its left or top end up to the pixel before its right or
// bottom end, whichever way it goes. The line stroker walks it pixel by
// pixel; a rectangle is filled a row at a time. Declines a slanted line, a
// painter that is not drawing on pixels, draws smoothed edges or is turned
// or scaled.
bool FillThinLine(QPainter& p, const QPoint& from, const QPoint& to, const QColor& colour);

} // namespace vlm

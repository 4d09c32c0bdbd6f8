// Pictures made ready for a blit, kept for the next blit of the same part at
// the same size. A diagram blits each kind of block's picture, a black and
// white bitmap, hundreds of times a paint: made ready once (coloured, shrunk
// to the zoom, opaque pixels of 32 bits) it is drawn without being made
// again, and without the per-row conversion the painter gives pictures that
// may be transparent.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace vlm {

// What the ready pixels of a blit depend on.
struct BlitSource {
    qint64 picture = 0;   // the source picture's cache key: it changes when its pixels do
    QRect part;           // the part of it, in its pixels
    QSize target;         // the size drawn, in device pixels
    int stretchMode = 0;
    QRgb textColour = 0, backColour = 0; // the target's, which colour a one-bit picture
    QRgb sourceBackColour = 0;           // the source's, which a colour-to-one-bit copy drops
    bool sourceMono = false, targetMono = false;

    bool operator==(const BlitSource&) const = default;
};

// The ready pixels kept for `source`, or null.
const QImage* KeptBlit(const BlitSource& source);

// Keeps `ready` for `source` and returns what is kept: one-bit, indexed and
// opaque pictures are kept as opaque 32-bit pixels of the same colours,
// others as they are. A large picture is returned as it is, not kept.
QImage KeepBlit(const BlitSource& source, const QImage& ready);

} // namespace vlm

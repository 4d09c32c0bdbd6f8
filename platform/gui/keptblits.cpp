#include "platform/gui/keptblits.h"

#include <algorithm>
#include <deque>

namespace vlm {
namespace {

// Enough for every kind of block of a diagram at one zoom, and the next.
constexpr std::size_t kKeptBlits = 256;
// Larger pictures (a background, a picture shown big) are not kept.
constexpr qint64 kLargestKeptPixels = 256 * 256;
// The most memory the kept pictures of one thread take.
constexpr qsizetype kKeptBytes = 8 * 1024 * 1024;

struct Kept {
    BlitSource source;
    QImage ready;
};

struct KeptTable {
    std::deque<Kept> entries;
    qsizetype bytes = 0;
};

bool Opaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

// Each painting thread keeps its own.
KeptTable& Table()
{
    thread_local KeptTable table;
    return table;
}

} // namespace

const QImage* KeptBlit(const BlitSource& source)
{
    auto& entries = Table().entries;
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Kept& k) { return k.source == source; });
    return it == entries.end() ? nullptr : &it->ready;
}

QImage KeepBlit(const BlitSource& source, const QImage& ready)
{
    if (qint64(ready.width()) * ready.height() > kLargestKeptPixels)
        return ready;
    QImage kept = ready;
    switch (ready.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
        kept = ready.convertToFormat(ready.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        break;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        // Opaque throughout (the black and white pictures are): the painter
        // then takes the pixels as they are, without working out their
        // transparency.
        if (Opaque(ready))
            kept = ready.convertToFormat(QImage::Format_RGB32);
        break;
    default: break;
    }
    auto& table = Table();
    const qsizetype bytes = kept.sizeInBytes();
    while (!table.entries.empty() &&
           (table.entries.size() >= kKeptBlits || table.bytes + bytes > kKeptBytes)) {
        table.bytes -= table.entries.front().ready.sizeInBytes();
        table.entries.pop_front();
    }
    table.entries.push_back({source, kept});
    table.bytes += bytes;
    return kept;
}

} // namespace vlm

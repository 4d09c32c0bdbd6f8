// Where the panel tests keep their pictures: ladder-panel-shots in the
// test program's output folder.
#pragma once
#include "tests/harness/testenv.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <string>

namespace paneltest {

inline void KeepPanelShot(const QImage& img, const char* name)
{
    const QString dir = QString::fromStdString(testenv::OutputSubdir("ladder-panel-shots"));
    QDir().mkpath(dir);
    img.save(dir + "/" + name + ".png");
}

// The black pixels of the LCD's window cell i (its 8 x 18 glyph; the cell
// rectangles overlap their neighbours) in a picture of the view scrolled to
// `scroll`, as a string of bits.
template <typename Panel>
std::string LcdCellBits(const QImage& img, const Panel& panel, int i, QPoint scroll)
{
    const auto& r = panel.Geometry().CellRects()[std::size_t(i)];
    std::string bits;
    for (int y = r.top; y < r.top + 18; ++y)
        for (int x = r.left; x < r.left + 8; ++x)
            bits += (img.pixel(x - scroll.x(), y - scroll.y()) & 0xFFFFFF) == 0 ? '1' : '0';
    return bits;
}

} // namespace paneltest

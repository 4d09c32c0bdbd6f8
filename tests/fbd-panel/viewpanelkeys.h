// The front panel of a running diagram view as the user meets it: a key
// clicked with the mouse on the view's window, and a row of the LCD read
// back as text.
#pragma once
#include "fbd/view/vorlopcview.h"
#include "tests/fbd-panel/panel_fixture.h"

#include <QTest>

#include <string>

namespace paneltest {

// Clicks the panel's key `key` on the view's window.
inline void ClickViewPanelKey(CVorloPCView& view, int key)
{
    const CPoint c = InsideKey(view.Panel(), key);
    const CPoint s = view.GetScrollPosition();
    const QPoint at(c.x - s.x, c.y - s.y);
    QTest::mousePress(view.GetClientWidget(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view.GetClientWidget(), Qt::LeftButton, Qt::NoModifier, at);
}

// Row r of the panel's LCD, its printable characters, trailing blanks cut.
inline std::string ViewLcdRow(const CVorloPCView& view, int r)
{
    constexpr int kAsciiGlyph = 247; // an ASCII character's LCD glyph is its code + 247
    std::string s;
    for (int c = 0; c < 16; ++c) {
        const int g = view.Panel().Lcd().Cell(16 * r + c) - kAsciiGlyph;
        s += (g > 32 && g < 127) ? char(g) : ' ';
    }
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

} // namespace paneltest

// Where a diagram point is in the diagram editor's view, and a click there
// as the user clicks: at the view's zoom, scroll and page placement now.
#pragma once
#include "fbd/view/vorlopcview.h"
#include "platform/gui/modal.h"

#include <QPoint>
#include <QTest>
#include <QWidget>

namespace viewclick {

// The client pixel of diagram point `diagram`.
inline QPoint ClientPointOf(CVorloPCView& view, CPoint diagram)
{
    int ox = 0, oy = 0;
    view.GridOffsets(ox, oy); // where the view places the pages now
    const CPoint scroll = view.GetScrollPosition();
    return QPoint(int(float(diagram.x) * view.GetZoom()) - scroll.x + ox,
                  int(float(diagram.y) * view.GetZoom()) - scroll.y + oy);
}

// The mouse moved to diagram point `diagram` and clicked there.
inline void ClickAt(CVorloPCView& view, CPoint diagram)
{
    const QPoint at = ClientPointOf(view, diagram);
    QWidget* w = view.GetClientWidget();
    QTest::mouseMove(w, at);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace viewclick

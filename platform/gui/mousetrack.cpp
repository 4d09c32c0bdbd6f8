/*
 * Switches on Qt mouse tracking for a window's client and outer widgets, where they exist.
 */
#include "platform/gui/mousetrack.h"

#include <QWidget>

namespace vlm {

void ReportAllMouseMoves(CWnd* wnd)
{
    if (!wnd)
        return;
    if (QWidget* w = wnd->GetClientWidget())
        w->setMouseTracking(true);
    if (QWidget* w = wnd->GetWidget())
        w->setMouseTracking(true);
}

} // namespace vlm

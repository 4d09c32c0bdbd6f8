// Mouse moves over controls. A window of the system hears every move of the
// mouse over it; a control built on a Qt widget (a button, say) reports moves
// only while a mouse button is held. A control that follows the mouse (a
// button that lights up under it) asks for every move here.
#pragma once
#include "platform/gui/wnd.h"

namespace vlm {
// From now on every mouse move over `wnd` reaches its OnMouseMove.
void ReportAllMouseMoves(CWnd* wnd);
} // namespace vlm

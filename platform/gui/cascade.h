// Cascade placement of an MDI area's windows.
#pragma once
#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace vlm {

// Places `order` (the last one on top) in steps of one title bar down and to
// the right, all of one size and as large as the area allows with every title
// bar in view; when too many are open for a window of at least half the area,
// the steps start again at the top-left corner.
void CascadeSubWindows(QMdiArea* area, const std::vector<QMdiSubWindow*>& order);

} // namespace vlm

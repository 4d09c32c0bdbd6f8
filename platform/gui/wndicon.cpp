// CWnd::SetIcon: the picture the desktop shows for a top-level window (title
// bar, task bar, the minimised window). Kept apart from wnd.cpp.
#include "platform/gui/cursor.h"
#include "platform/gui/wnd.h"

#include <QIcon>
#include <QVariant>
#include <QWidget>

namespace {
// The handle last given to a window, kept on its widget for SetIcon's result.
const char kIconProperty[] = "vlmIconHandle";
} // namespace

HICON CWnd::SetIcon(HICON hIcon, BOOL)
{
    if (!m_pWidget)
        return nullptr;
    HICON previous = reinterpret_cast<HICON>(m_pWidget->property(kIconProperty).value<quintptr>());
    m_pWidget->setProperty(kIconProperty, QVariant::fromValue(reinterpret_cast<quintptr>(hIcon)));
    m_pWidget->setWindowIcon(hIcon ? vlm::IconOf(hIcon) : QIcon());
    return previous;
}

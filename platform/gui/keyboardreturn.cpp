#include "platform/gui/keyboardreturn.h"
#include "platform/gui/wnd.h"

#include <QApplication>

namespace vlm {

KeyboardReturn::KeyboardReturn() : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget()) {}

KeyboardReturn::~KeyboardReturn()
{
    Restore();
}

void KeyboardReturn::Restore()
{
    if (m_done)
        return;
    m_done = true;
    QWidget* window = m_window && m_window->isVisible() ? m_window.data() : nullptr;
    if (!window) {
        // The window it opened over has gone (or there was none): the main
        // window takes the keyboard, unless another window has it now.
        CWnd* main = AfxGetMainWnd();
        QWidget* active = QApplication::activeWindow();
        if (active && active->isVisible())
            return;
        window = main && main->GetWidget() && main->GetWidget()->isVisible() ? main->GetWidget()->window() : nullptr;
    }
    // A modal window still open (the one this one opened from) keeps the
    // keyboard from the windows behind it.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal != window)
        window = modal;
    if (!window)
        return;
    window->raise();
    window->activateWindow();
    if (m_focus && m_focus->window() == window && m_focus->isVisible() && m_focus->isEnabled())
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace vlm

#include "platform/gui/keyboardreturn.h"
#include "platform/gui/wnd.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

namespace vlm {

KeyboardReturn::KeyboardReturn()
    : m_window(QApplication::activeWindow()), m_focus(QApplication::focusWidget()), m_shown(ShownWindows())
{
}

KeyboardReturn::Windows KeyboardReturn::ShownWindows()
{
    Windows shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.emplace_back(w);
    return shown;
}

KeyboardReturn::~KeyboardReturn()
{
    Restore();
}

void KeyboardReturn::Restore()
{
    if (m_done)
        return;
    m_done = true;
    // The keyboard is handed back once the program is back in its event
    // loop: a modal window closed from another one that closes at once (a
    // message box shown by a dialog's OK) then asks the window manager once,
    // for the window that stays, and never for one that is going away, whose
    // request could come to the window manager after it has gone and leave
    // the keyboard with no window at all.
    QTimer::singleShot(0, qApp, [window = m_window, focus = m_focus, shown = m_shown] { GiveBack(window, focus, shown); });
}

void KeyboardReturn::GiveBack(const QPointer<QWidget>& noted, const QPointer<QWidget>& focus,
                              const Windows& shownBefore)
{
    QWidget* window = noted && noted->isVisible() ? noted.data() : nullptr;
    // Another window of the program that took the keyboard since keeps it,
    // and so does a window shown since that takes the keyboard as it shows
    // (the window manager gives it the keyboard; menus, tool tips and tool
    // windows that show without it do not count).
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && active != window)
        return;
    for (QWidget* w : ShownWindows()) {
        const bool before = std::find(shownBefore.begin(), shownBefore.end(), w) != shownBefore.end();
        const bool takesKeyboard = !w->testAttribute(Qt::WA_ShowWithoutActivating) &&
                                   !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip);
        if (!before && w != window && takesKeyboard && !w->isModal())
            return;
    }
    if (!window) {
        // The window it opened over has gone (or there was none): the main
        // window takes the keyboard.
        CWnd* main = AfxGetMainWnd();
        window = main && main->GetWidget() && main->GetWidget()->isVisible() ? main->GetWidget()->window() : nullptr;
    }
    // A modal window still open (the one this one opened from, or one opened
    // since) keeps the keyboard from the windows behind it.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal != window)
        window = modal;
    if (!window)
        return;
    window->raise();
    window->activateWindow();
    // The window's own control with the keyboard takes it back as the window
    // becomes active. Only a window left with none gets the noted one: a
    // command that ended the modal window may have moved the keyboard on
    // since (File > New gives it to the new document, and the document the
    // user worked in before must not come back to the front).
    QWidget* current = window->focusWidget();
    const bool hasOwn = current && current->isVisible() && current->isEnabled();
    if (!hasOwn && focus && focus->window() == window && focus->isVisible() && focus->isEnabled())
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace vlm

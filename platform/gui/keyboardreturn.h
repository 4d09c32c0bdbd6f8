// Internal to the windowing layer: where the keyboard goes when a modal window
// (a dialog, a message box, a file or print dialog) closes. The window that
// was active when it opened becomes active again, with the control that had
// the keyboard there, as the desktop of the original platform does; a window
// manager left to itself may give the keyboard to no window at all, or to a
// window the closed one lay over.
#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace vlm {

class KeyboardReturn {
public:
    // Notes the active window and its focus widget now, and the windows shown.
    KeyboardReturn();
    // Gives the keyboard back (see Restore).
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

    // Once the program is back in its event loop, the noted window, while it
    // is still shown, becomes active again with its own control that has the
    // keyboard (the noted one when it has none); a window that has gone leaves it to the main window, and a
    // modal window still open takes it before either. A window the program
    // has shown since (one that takes the keyboard when it shows), or one
    // that has the keyboard by then, keeps it. Runs once.
    void Restore();

private:
    using Windows = std::vector<QPointer<QWidget>>;
    static Windows ShownWindows();
    static void GiveBack(const QPointer<QWidget>& window, const QPointer<QWidget>& focus, const Windows& shownBefore);

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
    Windows m_shown; // the windows shown when the modal window opened
    bool m_done = false;
};

} // namespace vlm

// Internal to the windowing layer: where the keyboard goes when a modal window
// (a dialog, a message box, a file or print dialog) closes. The window that
// was active when it opened becomes active again, with the control that had
// the keyboard there, as the desktop of the original platform does; a window
// manager left to itself may give the keyboard to no window at all, or to a
// window the closed one lay over.
#pragma once

#include <QPointer>
#include <QWidget>

namespace vlm {

class KeyboardReturn {
public:
    // Notes the active window and its focus widget now.
    KeyboardReturn();
    // Gives the keyboard back (see Restore).
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

    // The noted window, while it is still shown, becomes active again and its
    // noted control takes the keyboard; a window that has gone leaves it to
    // the main window, and a modal window still open takes it before either.
    // Runs once.
    void Restore();

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
    bool m_done = false;
};

} // namespace vlm

// Internal to the windowing layer: the Qt side of CWnd.
#pragma once
#include "platform/gui/wnd.h"

#include <QObject>
#include <QPointer>
#include <QRegion>

class QPaintEvent;

namespace vlm {

// Watches the widgets of one CWnd and hands their events to it.
class WndHook : public QObject {
public:
    explicit WndHook(CWnd* wnd) : m_wnd(wnd) {}
    bool eventFilter(QObject* obj, QEvent* e) override;
    CWnd* m_wnd;
};

// The property that gives a widget no CWnd is attached to its id (a control
// made by other code, found by its parent's GetDlgItem). A window's own id is
// its CWnd's.
constexpr const char* kIdProperty = "vlmId";

// The CWnd attached to this very widget, null if none (its parents are not
// searched, as FromWidget does). A look-up in the table the windows keep as
// they attach and let go of their widgets, so a walk over a widget tree costs
// no property search. Only the UI thread calls it.
CWnd* AttachedWindow(const QObject* w);

// The paint event being handled for a window (null outside painting).
QPaintEvent* CurrentPaintEvent(const CWnd* wnd);

// Key and mouse state of the last input event, for GetKeyState.
void NoteInputState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);
UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
// The virtual key code of a Qt key event (0 when it has none).
UINT VirtualKeyOf(int qtKey, Qt::KeyboardModifiers mods);

// Shows the window's default pointer (the arrow) over its client area.
void SetDefaultCursor(CWnd* wnd);

// The window the pointer was last seen over.
CWnd* PointerWindow();

// True while `wnd` with `serial` is a live window.
bool IsLiveWindow(const CWnd* wnd, std::uint64_t serial);
// Gives a window a new size; a window of fixed size (a dialog without a
// sizing border) keeps it fixed at the new one.
void ResizeWindow(QWidget* w, int cx, int cy);

} // namespace vlm

class CWnd::InvalidState {
public:
    QRegion region;
    QPaintEvent* paintEvent = nullptr;
};

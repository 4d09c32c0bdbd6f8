// Internal to CWnd's own files: the state of the window system they share
// (live windows, capture, focus, input state, the pointer and its clip).
#pragma once
#include "platform/gui/wndimpl.h"

#include <QPoint>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace vlm::wndstate {

// Windows that have a widget, by their serial (see vlm::IsLiveWindow).
extern std::mutex g_liveMutex;
extern std::unordered_map<const CWnd*, std::uint64_t> g_live;
extern std::atomic<std::uint64_t> g_nextSerial;

// The window attached to each widget (see vlm::AttachedWindow): entered when a
// window takes its widget, removed when it lets go of it or the widget goes.
extern std::unordered_map<const QObject*, CWnd*> g_attached;

extern CWnd* g_capture;
extern CWnd* g_focus;
extern CWnd* g_mouseWnd; // the window the pointer was last seen over
extern Qt::KeyboardModifiers g_mods;
extern Qt::MouseButtons g_buttons;
extern bool g_haveCursorPos;
extern QPoint g_cursorPos;
extern bool g_haveClip;
extern CRect g_clipCursor;

// Collects the windows of the widget tree below `w` (parents first).
void CollectWindows(QWidget* w, std::vector<CWnd*>& out);
// Stops and forgets every timer of `w`.
void KillAllTimers(const CWnd* w);

} // namespace vlm::wndstate

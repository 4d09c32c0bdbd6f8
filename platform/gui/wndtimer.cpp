// Window timers, and the manual timers that tests fire by hand.
#include "platform/gui/wndstate.h"

#include <QTimer>

#include <map>

using namespace vlm::wndstate;

namespace {

struct TimerEntry {
    QTimer* timer = nullptr;
    UINT interval = 0;
};
// Keyed by window, then by timer id. An entry with a null timer was set in manual mode: its
// interval is recorded but nothing ticks.
std::map<const CWnd*, std::map<UINT_PTR, TimerEntry>> g_timers;
bool g_manualTimers = false;

} // namespace

namespace vlm::wndstate {

void KillAllTimers(const CWnd* w)
{
    auto it = g_timers.find(w);
    if (it == g_timers.end())
        return;
    for (auto& [id, t] : it->second)
        if (t.timer) {
            t.timer->stop();
            t.timer->deleteLater();
        }
    g_timers.erase(it);
}

} // namespace vlm::wndstate

namespace vlm {

void SetManualTimers(bool manual)
{
    // Affects later SetTimer calls only; a QTimer already running goes on ticking until its id is
    // set again or killed.
    g_manualTimers = manual;
}

bool ManualTimers()
{
    return g_manualTimers;
}

BOOL FireTimer(CWnd* wnd, UINT_PTR id)
{
    // An unknown timer gives -1, since 0 is a valid interval; a timer set with interval 0 can
    // still be fired.
    if (TimerInterval(wnd, id) < 0)
        return FALSE;
    wnd->SendMessage(WM_TIMER, id, 0);
    return TRUE;
}

int TimerInterval(const CWnd* wnd, UINT_PTR id)
{
    auto it = g_timers.find(wnd);
    if (it == g_timers.end())
        return -1;
    auto t = it->second.find(id);
    return t == it->second.end() ? -1 : int(t->second.interval);
}

} // namespace vlm

// ---------------------------------------------------------------- timers

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (*)(HWND, UINT, UINT_PTR, DWORD))
{
    if (!m_pWidget)
        return 0;
    TimerEntry& t = g_timers[this][nIDEvent];
    t.interval = nElapse;
    if (g_manualTimers) {
        // The id may have been set before manual mode was switched on; its QTimer has to go, or it
        // would tick by itself.
        if (t.timer) {
            t.timer->stop();
            t.timer->deleteLater();
            t.timer = nullptr;
        }
        return nIDEvent;
    }
    // A known id keeps its QTimer and connection, so setting it again does not add a second tick.
    if (!t.timer) {
        t.timer = new QTimer;
        CWnd* self = this;
        // Captured beside the pointer so that the tick can check both before it uses the window,
        // which may be gone by then.
        std::uint64_t serial = m_serial;
        QObject::connect(t.timer, &QTimer::timeout, t.timer, [self, serial, nIDEvent]() {
            if (vlm::IsLiveWindow(self, serial))
                self->SendMessage(WM_TIMER, nIDEvent, 0);
        });
    }
    // Re-arming an id restarts its period.
    t.timer->start(int(nElapse));
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    auto it = g_timers.find(this);
    if (it == g_timers.end())
        return FALSE;
    auto t = it->second.find(nIDEvent);
    if (t == it->second.end())
        return FALSE;
    if (t->second.timer) {
        t->second.timer->stop();
        t->second.timer->deleteLater(); // it may be the one whose tick is running
    }
    it->second.erase(t);
    return TRUE;
}

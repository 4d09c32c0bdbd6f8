// The view's timer dispatcher: every periodic task of the diagram view runs
// on a window timer of the view and arrives here; each id goes to the part
// that owns it. The ids are named by their owners: the link's
// (link/linkview.h), the front panel's and the view's (fbd/model/fbdconstants.h)
// and the simulation's (fbd/sim/diagramsim.h).
//
//   link        the status refresh and monitoring tick, the program read and
//               write, the run command after a read (OnLinkTimer,
//               viewtimers_link.cpp)
//   panel       the key follow-ups, the LCD blink, monitoring going on after
//               Key Pad came up, the repaints while monitoring (PanelTimer,
//               viewpanel.cpp)
//   simulation  its scan, time bases, gate times, PWM time bases and input
//               triggers (CDiagramSimulation::DispatchSimTimer)
// Any other id is ignored.
#include "fbd/view/vorlopcview.h"
#include "fbd/model/fbdconstants.h"
#include "link/linkview.h"

namespace {

// The view's timers that are not the simulation's, each with the handler of
// its owner.
struct ViewTimerRoute {
    UINT id;
    BOOL (CVorloPCView::*handler)(UINT_PTR);
};
constexpr ViewTimerRoute kViewTimerRoutes[] = {
    {LINK_TIMER_STATUS, &CVorloPCView::OnLinkTimer},
    {LINK_TIMER_READ, &CVorloPCView::OnLinkTimer},
    {LINK_TIMER_WRITE, &CVorloPCView::OnLinkTimer},
    {TIMER_RELAY_RUN, &CVorloPCView::OnLinkTimer},
    {TIMER_HMI_BROWSE, &CVorloPCView::PanelTimer},
    {TIMER_PASSWORD_NOTICE, &CVorloPCView::PanelTimer},
    {TIMER_PANEL_BLINK, &CVorloPCView::PanelTimer},
    {TIMER_MONITOR_RESUME, &CVorloPCView::PanelTimer},
    {TIMER_MONITOR_REPAINT, &CVorloPCView::PanelTimer},
    {TIMER_MONITOR_SLOW_REPAINT, &CVorloPCView::PanelTimer},
};

} // namespace

void CVorloPCView::OnTimer(UINT_PTR nIDEvent)
{
    const UINT id = UINT(nIDEvent);
    // In Key Pad mode the poll's tick also refreshes the text screens.
    if (id == LINK_TIMER_STATUS && KeypadMode == 1)
        Panel().RefreshHmiDisplay(0);
    for (const ViewTimerRoute& route : kViewTimerRoutes) {
        if (route.id == id) {
            (this->*route.handler)(nIDEvent);
            return;
        }
    }
    // The simulation answers for its own ids; other ids are no timers of
    // this view.
    Sim().DispatchSimTimer(id);
}

void CVorloPCView::PauseMonitorTick(bool repaints)
{
    KillTimer(LINK_TIMER_STATUS);
    if (repaints) {
        KillTimer(TIMER_MONITOR_REPAINT);
        KillTimer(TIMER_MONITOR_SLOW_REPAINT);
    }
}

void CVorloPCView::ResumeMonitorTick(bool repaint)
{
    SetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
    if (repaint)
        SetTimer(TIMER_MONITOR_REPAINT, MONITOR_REPAINT_MS);
}

void CVorloPCView::PauseSimulationClock()
{
    KillTimer(CDiagramSimulation::TIMER_SCAN);
    KillTimer(CDiagramSimulation::TIMER_TIME_BASE);
}

void CVorloPCView::ResumeSimulationClock()
{
    SetTimer(CDiagramSimulation::TIMER_SCAN, CDiagramSimulation::SCAN_MS);
    SetTimer(CDiagramSimulation::TIMER_TIME_BASE, CDiagramSimulation::SCAN_MS);
}

// The view's timer dispatcher: every periodic task of the diagram view runs
// on a window timer of the view and arrives here.
//
//   1, 2, 5     simulation scan, timer blocks, counter gate times (400, 400, 500 ms)
//   6           monitoring tick (400 ms)
//   7, 8        one-shot follow-ups of the front-panel keys
//   10          LCD blink (400 or 700 ms)
//   11, 12      one-shot program read and write
//   13          one-shot run command to the relay
//   15          one-shot: starts 6, 100 and 101
//   16, 17      PWM time bases (400 ms)
//   100, 101    repaints while monitoring (800, 4000 ms)
//   1000 + n    one-shot input trigger n of the simulation
// Any other id is ignored.
#include "fbd/view/vorlopcview.h"

void CVorloPCView::OnTimer(UINT_PTR nIDEvent)
{
    const UINT id = UINT(nIDEvent);
    // In Key Pad mode the poll's tick also refreshes the text screens.
    if (id == 6 && KeypadMode == 1)
        Panel.RefreshHmiDisplay(0);
    // The link's timers: the online refresh (6) and the transfers (11, 12).
    if (OnLinkTimer(nIDEvent))
        return;
    // The front panel's blink (10), its pause of the monitoring (15) and the
    // panel's refresh while online (100, 101).
    if (PanelTimer(nIDEvent))
        return;
    switch (id) {
    case CDiagramSimulation::TIMER_SCAN:
    case CDiagramSimulation::TIMER_TIME_BASE:
    case CDiagramSimulation::TIMER_GATE:
    case CDiagramSimulation::TIMER_PWM1:
    case CDiagramSimulation::TIMER_PWM2:
        Sim.DispatchSimTimer(id);
        return;
    case 7:
        // A long press of the edit key on the status screen: browsing the
        // text screens starts.
        Panel.StartHmiBrowsing();
        return;
    case 8:
        // The password notice of a guarded menu entry ends after a second.
        ++Panel.LockNoticeTicks;
        Panel.EndPasswordNotice();
        Invalidate(TRUE);
        return;
    case 13: {
        KillTimer(13);
        BYTE request[64] = {};
        BYTE reply[256] = {};
        Protocol.BuildRunFrame(request);
        Protocol.Transact(request, 6, reply);
        return;
    }
    default:
        break;
    }
    if (id >= CDiagramSimulation::TIMER_TRIGGER_BASE) {
        Sim.FireTrigger(int(id - CDiagramSimulation::TIMER_TRIGGER_BASE));
        return;
    }
    // Other ids are no timers of this view.
}

// The link tick of the ladder view (the status-poll timer while the link is open): the
// relay's clock and status read on every tick, the front panel's text
// screens and clock page following the relay, then the monitor worker; and
// the timers that start and run the value polls (15, 100, 101).
#include "ladder/view/rq7ladderview.h"

#include "ladder/panel/ladderpanel.h"
#include "ladder/link/laddermonitor.h"
#include "ladder/view/ladderframe.h"
#include "ladder/view/ladres.h"
#include "ladder/view/ladviewlink.h"
#include "link/linkglobals.h"
#include "link/modprotocol.h"
#include "ladder/view/ladderdocument.h"
#include "shell/shelldlg.h"
#include "ladder/model/ladconstants.h"

namespace {

void PollPane(int pane, const CString& text)
{
    if (CLadderFrame* frame = LadderFrame())
        frame->SetStatusText(pane, text);
}

} // namespace

bool CRQ7LADDERView::PollRelayStatus()
{
    TakeLink();
    // The relay's clock for the status display and the clock page.
    m_Protocol.ReadClock();
    LadderClock& clock = RelayClockToFill();
    clock.Year = ::ModuleClock.year;
    clock.Month = ::ModuleClock.month;
    clock.Day = ::ModuleClock.day;
    clock.Weekday = ::ModuleClock.weekday;
    clock.Hour = ::ModuleClock.hour;
    clock.Minute = ::ModuleClock.minute;
    clock.Second = ::ModuleClock.second;
    ::CModuleProtocol shared;
    BYTE f[64] = {}, r[200] = {};
    shared.BuildReadStatusFrame(f);
    if (m_Protocol.Exchange(f, LCI_READ_STATUS, r) != lad::TRANSACT_OK) {
        // The relay no longer answers: the link is closed and the poll ends.
        LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
        CloseLinkPort();
        return false;
    }
    if (!IsDecDigit(r[8]) || !IsDecDigit(r[9]))
        return false;
    const int code = ApplyStatus(r);
    PollPane(1, m_Relay.FirmwareVersionText());
    PollPane(3, LoadText(IDS_LAD_LINKED));
    if (!RefineFirmware())
        return false;
    // A relay of another model makes its model the document's.
    const int before = m_ModelListIndex;
    if (CheckModuleModel(code, 1) != -2 && m_ModelListIndex >= 0) {
        CLadderDocument* doc = GetDocument();
        if (doc && m_ModelListIndex != doc->m_nModelIndex) {
            CheckModuleModel(code, 0);
            if (CLadderFrame* frame = LadderFrame())
                frame->RecalcLayout();
        }
    } else {
        m_ModelListIndex = before;
    }
    return true;
}

void CRQ7LADDERView::OnLinkTick()
{
    if (!LinkOpen() && !OnlineMode()) {
        // The link is gone: the worker of the last poll ends, the tick stops.
        if (m_Monitor->Thread())
            m_Monitor->StopWorker();
        LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
        return;
    }
    if (LinkOpen() && !m_Relay.ReadInProgress() && !m_Relay.ProgramReadRunning() && !m_Relay.ProgramWriteRunning()) {
        if (!PollRelayStatus()) {
            if (!LinkOpen() && OnlineMode())
                LeaveOnlineMode(false);
            return;
        }
    }
    // The last poll's states first: the panel follows what the relay reported.
    if (OnlineMode())
        ShowMonitorResult();
    if (m_PanelMode && m_Panel) {
        // The text screens follow the relay's H coils while it is monitored.
        if (OnlineMode() && !m_Relay.ReadInProgress() && !m_Panel->TextScreens().Hold())
            m_Panel->FollowTextScreens();
        // The status display shows the clock just read.
        if (m_Panel->Menus().Mode() == 1 && !m_Panel->TextScreens().EditMode() &&
            !m_Panel->TextScreens().ActiveCount() && !m_Panel->Menus().PasswordPrompt())
            m_Panel->BuildStatusScreen();
        // The clock page of a running relay shows its clock as it ticks.
        if (m_Panel->Menus().Mode() == 2 && m_Panel->Menus().Page() == 7 && m_Panel->Menus().RunState() == 1 &&
            m_Panel->Menus().State() != 10)
            m_Panel->BuildRtcScreen();
    }
    if (OnlineMode() || m_Monitor->Thread()) {
        OnMonitorTick();
        return;
    }
    if (m_PanelMode && GetSafeHwnd())
        Invalidate(TRUE);
}

bool CRQ7LADDERView::OnValuePollTimer(UINT_PTR id)
{
    if (id == LPT_POLL_START) {
        // Panel mode or monitoring has begun: the polls run at their pace,
        // one per tick (a tick while the last poll runs starts none).
        KillTimer(LPT_POLL_START);
        if (OnlineMode() || LinkOpen())
            LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, LAD_STATUS_POLL_MS);
        if (OnlineMode()) {
            LinkState().LinkSetTimer(LAD_TIMER_VALUE_SHOW, 800);
            LinkState().LinkSetTimer(LAD_TIMER_VALUE_SHOW_2, 800);
        }
        return true;
    }
    if (id == LAD_TIMER_VALUE_SHOW || id == LAD_TIMER_VALUE_SHOW_2) {
        if (!OnlineMode()) {
            LinkState().LinkKillTimer(UINT(id));
            return true;
        }
        // The monitor worker reads the values of an older relay with each
        // poll (its legacy value reads); these ticks show them.
        if (GetSafeHwnd())
            Invalidate(TRUE);
        return true;
    }
    return false;
}

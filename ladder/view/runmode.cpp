// Run mode of the ladder view: the program simulated on the PC. Entering
// checks the program and its parameter chains, starts the scan and opens the
// tool windows that were open in the last run; leaving closes them and puts
// every live state back to rest. The view's timer dispatcher feeds the
// simulation its ticks.
#include "ladder/view/rq7ladderview.h"
#include "shell/shelldlg.h"

#include "shell/simpanels/datalinkpanel.h"
#include "ladder/panel/ladderpanel.h"

#include "shell/simpanels/inputpanels.h"
#include "ladder/view/ladderframe.h"
#include "ladder/view/ladres.h"
#include "ladder/link/laddermonitor.h"
#include "ladder/view/ladviewlink.h"
#include "ladder/sim/laddersim.h"
#include "ladder/view/ladderdocument.h"
#include "ladder/view/runhost.h"
#include "ladder/view/timerowners.h"
#include "shell/simpanels/simpanelplace.h"
#include "shell/modelcode.h"
#include "ladder/model/ladconstants.h"

namespace {

BOOL Shown(CWnd* w)
{
    return w && w->GetSafeHwnd() && w->IsWindowVisible();
}

} // namespace

void CRQ7LADDERView::OnSimulator()
{
    CLadderFrame* frame = LadderFrame();
    if (!SimulationRunning()) {
        if (!CheckProgram())
            return;
        CString name;
        int number = 0;
        if (m_Simulation->FindTooDeepReference(name, number)) {
            CString text, digits;
            digits.Format("%.2X", number);
            AfxFormatString2(text, IDS_LAD_CHAIN_TOO_DEEP, name, digits);
            AfxMessageBox(text, MB_OK);
            return;
        }
        SetSimulationRunning(1);
        LayoutPanel(1, 0, 0);
        CLadderDocument* doc = GetDocument();
        m_Simulation->ModelCode = ModelCode();
        m_Simulation->StationNumber = doc ? doc->m_nStationId : 0;
        m_Simulation->LinkOpen = LinkOpen();
        m_Simulation->ModuleClock = &RelayClock();
        // The size-mode setting (the relay's COIL REC.) chooses the retained-coil range.
        m_Simulation->CoilRec = SizeModeSetting();
        // Markers are not cleared at the start: the program's marker-clear setting is always off, as
        // nothing in the editor sets it and the .vor layout has no field for it, so M keeps its states
        // from run to run.
        m_Simulation->Start(false);
        // The emulated relay runs with the simulation; its status display shows it.
        m_Panel->Menus().SetRunState(1);
        if (m_PanelMode) {
            // An element edit open on the LCD is dropped before the program runs.
            m_Panel->EndProgramElementEdit();
            if (m_Panel->Menus().Mode() == 1)
                m_Panel->BuildStatusScreen();
            m_Panel->FollowRunState();
        }
        if (frame)
            frame->SetStatusText(2, LoadText(IDS_LAD_RUNNING));
        // The tool windows of the last run.
        if (m_Tools.ShowOnRun(CLadderToolWindows::RUN_SWITCHES) && !Shown(m_Tools.InputSwitchPanel()))
            OnInputSwitchPanel();
        if (m_PanelMode) {
            if (m_Tools.InputSwitchPanel() && m_Tools.InputSwitchPanel()->GetSafeHwnd())
                m_Tools.InputSwitchPanel()->ShowWindow(SW_HIDE);
            if (!Shown(m_Tools.HSInputPanel()))
                OnHSInputPanel();
        } else if (!(ModelCode() & MODEL_NO_ANALOG)) {
            if (m_Tools.ShowOnRun(CLadderToolWindows::RUN_HS_INPUTS) && !Shown(m_Tools.HSInputPanel()))
                OnHSInputPanel();
            if (m_Tools.ShowOnRun(CLadderToolWindows::RUN_ANALOG_INPUTS) && !Shown(m_Tools.AnalogInputPanel()))
                OnAnalogInputPanel();
        }
        if (m_Tools.ShowOnRun(CLadderToolWindows::RUN_ANALOG_SIM) && !Shown(m_Tools.AnalogSimPanel()))
            OnAnalogSimPanel();
        if (m_Tools.ShowOnRun(CLadderToolWindows::RUN_TEMPERATURES) && !Shown(m_Tools.TempSimPanel()))
            OnTempSimPanel();
        if (m_Tools.ArrangedFor() != ModelCode())
            ArrangeSimPanels();
        if (frame && frame->GetSafeHwnd())
            frame->SetFocus();
        if (GetSafeHwnd())
            Invalidate(TRUE);
        return;
    }
    // What is open now opens again with the next run.
    // (A model without the extension inputs leaves their choice as it was.)
    if (SimPanelsOfModel(ModelCode()).extensionInputs) {
        m_Tools.SetShowOnRun(CLadderToolWindows::RUN_ANALOG_SIM, Shown(m_Tools.AnalogSimPanel()));
        m_Tools.SetShowOnRun(CLadderToolWindows::RUN_TEMPERATURES, Shown(m_Tools.TempSimPanel()));
    }
    m_Tools.SetShowOnRun(CLadderToolWindows::RUN_ANALOG_INPUTS, Shown(m_Tools.AnalogInputPanel()));
    m_Tools.SetShowOnRun(CLadderToolWindows::RUN_HS_INPUTS, Shown(m_Tools.HSInputPanel()));
    if (!m_PanelMode)
        m_Tools.SetShowOnRun(CLadderToolWindows::RUN_SWITCHES, Shown(m_Tools.InputSwitchPanel()));
    SetSimulationRunning(0);
    LayoutPanel(1, 0, 0);
    m_Simulation->Stop();
    CSimToolPanel::ClosePanels({m_Tools.AnalogInputPanel(), m_Tools.DataLinkPanel(), m_Tools.InputSwitchPanel(), m_Tools.HSInputPanel(),
                                m_Tools.AnalogSimPanel(), m_Tools.TempSimPanel()});
    m_Panel->Menus().SetRunState(0);
    m_Panel->TextScreens().ClearActive();
    m_Panel->MarkLcdLadderStates();
    if (m_PanelMode) {
        if (m_Panel->Menus().Mode() == 1)
            m_Panel->BuildStatusScreen();
        m_Panel->FollowRunState();
    }
    if (frame)
        frame->SetStatusText(2, LoadText(IDS_LAD_STOPPED));
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

float CRQ7LADDERView::PwmElapsedTime(int i) const
{
    if (!SimulationRunning() || !m_Simulation || i < 0 || i > 1)
        return 0.0f;
    return m_Simulation->PwmTimeBase[i];
}

void CRQ7LADDERView::OnSimulatorPause()
{
    if (SimulationRunning())
        m_Simulation->SetPaused(!m_Simulation->Paused());
}

void CRQ7LADDERView::OnSimulatorStop()
{
    if (SimulationRunning())
        OnSimulator();
}

void CRQ7LADDERView::OnUpdateSimulatorPause(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SimulationRunning() != 0);
    pCmdUI->SetCheck(SimulationRunning() && m_Simulation->Paused() ? 1 : 0);
}

void CRQ7LADDERView::OnUpdateSimulatorStop(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SimulationRunning() != 0);
}

void CRQ7LADDERView::OnTimer(UINT_PTR nIDEvent)
{
    // While the element editor is open every tick is dropped (the timers
    // keep running).
    if (m_Edit.EditorOpen())
        return;
    // The scan's first step: the panel's text screens follow the H coils.
    if (nIDEvent == LST_SCAN && SimulationRunning() && !m_Simulation->Paused() && m_PanelMode && m_Panel)
        m_Panel->FollowTextScreens();
    // Each tick goes to its one owner (timerowners.h); the panel's status poll
    // and start of the value polls share the polls' ids and are answered there.
    bool taken = false;
    switch (OwnerOfLadderTimer(nIDEvent)) {
    case LadderTimerOwner::Simulation:
        taken = SimulationRunning() && m_Simulation->OnTimer(unsigned(nIDEvent));
        break;
    case LadderTimerOwner::StatusPoll:
        // Without a link the tick has nothing to poll: it stops itself.
        if (LinkOpen() || OnlineMode() || m_Monitor->Thread())
            OnLinkTick();
        else
            LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
        taken = true;
        break;
    case LadderTimerOwner::ValuePoll:
        taken = OnValuePollTimer(nIDEvent);
        break;
    case LadderTimerOwner::Panel:
        taken = m_PanelMode && m_Panel && m_Panel->OnTimer(unsigned(nIDEvent));
        break;
    case LadderTimerOwner::Transfer:
        taken = OnTransferTimer(nIDEvent);
        break;
    case LadderTimerOwner::None:
        break;
    }
    if (!taken)
        CScrollView::OnTimer(nIDEvent);
}

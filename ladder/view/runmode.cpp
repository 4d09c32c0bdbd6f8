// Run mode of the ladder view: the program simulated on the PC. Entering
// checks the program and its parameter chains, starts the scan and opens the
// tool windows that were open in the last run; leaving closes them and puts
// every live state back to rest. The view's timer dispatcher feeds the
// simulation its ticks.
#include "ladder/view/rq7ladderview.h"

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
    if (!SimulationRunning) {
        if (!CheckProgram())
            return;
        CString name;
        int number = 0;
        if (Simulation->FindTooDeepReference(name, number)) {
            CString text, digits;
            digits.Format("%.2X", number);
            AfxFormatString2(text, IDS_LAD_CHAIN_TOO_DEEP, name, digits);
            AfxMessageBox(text, MB_OK);
            return;
        }
        SimulationRunning = 1;
        LayoutPanel(1, 0, 0);
        CLadderDocument* doc = GetDocument();
        Simulation->ModelCode = ModelCode();
        Simulation->StationNumber = doc ? doc->m_nStationId : 0;
        Simulation->LinkOpen = LinkOpen;
        Simulation->ModuleClock = &ModuleClock;
        // The COIL REC. setting of the relay's SET page chooses the retained-coil range.
        Simulation->CoilRec = Panel->CoilRec;
        // Markers are not cleared at the start: the program's marker-clear setting is always off, as
        // nothing in the editor sets it and the .vor layout has no field for it, so M keeps its states
        // from run to run.
        Simulation->Start(false);
        // The emulated relay runs with the simulation; its status display shows it.
        Panel->PanelRunState = 1;
        if (PanelMode) {
            // An element edit open on the LCD is dropped before the program runs.
            Panel->EndProgramElementEdit();
            if (Panel->LcdMode == 1)
                Panel->BuildStatusScreen();
            Panel->FollowRunState();
        }
        if (frame)
            frame->SetStatusText(2, LoadText(IDS_LAD_RUNNING));
        // The tool windows of the last run.
        if (ShowOnRun[0] && !Shown(InputSwitchPanel.get()))
            OnInputSwitchPanel();
        if (PanelMode) {
            if (InputSwitchPanel && InputSwitchPanel->GetSafeHwnd())
                InputSwitchPanel->ShowWindow(SW_HIDE);
            if (!Shown(HSInputPanel.get()))
                OnHSInputPanel();
        } else if (!(ModelCode() & MODEL_NO_ANALOG)) {
            if (ShowOnRun[4] && !Shown(HSInputPanel.get()))
                OnHSInputPanel();
            if (ShowOnRun[2] && !Shown(AnalogInputPanel.get()))
                OnAnalogInputPanel();
        }
        if (ShowOnRun[3] && !Shown(AnalogSimPanel.get()))
            OnAnalogSimPanel();
        if (ShowOnRun[1] && !Shown(TempSimPanel.get()))
            OnTempSimPanel();
        if (SimPanelsArrangedFor != ModelCode())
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
        ShowOnRun[3] = Shown(AnalogSimPanel.get());
        ShowOnRun[1] = Shown(TempSimPanel.get());
    }
    ShowOnRun[2] = Shown(AnalogInputPanel.get());
    ShowOnRun[4] = Shown(HSInputPanel.get());
    if (!PanelMode)
        ShowOnRun[0] = Shown(InputSwitchPanel.get());
    SimulationRunning = 0;
    LayoutPanel(1, 0, 0);
    Simulation->Stop();
    CSimToolPanel::ClosePanels({AnalogInputPanel.get(), DataLinkPanel.get(), InputSwitchPanel.get(), HSInputPanel.get(),
                                AnalogSimPanel.get(), TempSimPanel.get()});
    Panel->PanelRunState = 0;
    Panel->ActiveTextScreenCount = Panel->LastActiveTextScreen = Panel->FirstActiveTextScreen = 0;
    Panel->MarkLcdLadderStates();
    if (PanelMode) {
        if (Panel->LcdMode == 1)
            Panel->BuildStatusScreen();
        Panel->FollowRunState();
    }
    if (frame)
        frame->SetStatusText(2, LoadText(IDS_LAD_STOPPED));
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

float CRQ7LADDERView::PwmElapsedTime(int i) const
{
    if (!SimulationRunning || !Simulation || i < 0 || i > 1)
        return 0.0f;
    return Simulation->PwmTimeBase[i];
}

void CRQ7LADDERView::OnSimulatorPause()
{
    if (SimulationRunning)
        Simulation->SetPaused(!Simulation->Paused());
}

void CRQ7LADDERView::OnSimulatorStop()
{
    if (SimulationRunning)
        OnSimulator();
}

void CRQ7LADDERView::OnUpdateSimulatorPause(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SimulationRunning != 0);
    pCmdUI->SetCheck(SimulationRunning && Simulation->Paused() ? 1 : 0);
}

void CRQ7LADDERView::OnUpdateSimulatorStop(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SimulationRunning != 0);
}

void CRQ7LADDERView::OnTimer(UINT_PTR nIDEvent)
{
    // While the element editor is open every tick is dropped (the timers
    // keep running).
    if (EditorOpen)
        return;
    // The scan's first step: the panel's text screens follow the H coils.
    if (nIDEvent == LST_SCAN && SimulationRunning && !Simulation->Paused() && PanelMode && Panel)
        Panel->FollowTextScreens();
    // Each tick goes to its one owner (timerowners.h); the panel's status poll
    // and start of the value polls share the polls' ids and are answered there.
    bool taken = false;
    switch (OwnerOfLadderTimer(nIDEvent)) {
    case LadderTimerOwner::Simulation:
        taken = SimulationRunning && Simulation->OnTimer(unsigned(nIDEvent));
        break;
    case LadderTimerOwner::StatusPoll:
        // Without a link the tick has nothing to poll: it stops itself.
        if (LinkOpen || OnlineMode || Monitor->Thread())
            OnLinkTick();
        else
            LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
        taken = true;
        break;
    case LadderTimerOwner::ValuePoll:
        taken = OnValuePollTimer(nIDEvent);
        break;
    case LadderTimerOwner::Panel:
        taken = PanelMode && Panel && Panel->OnTimer(unsigned(nIDEvent));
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

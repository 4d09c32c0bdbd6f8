// Online monitoring of the ladder view: entering and leaving it, the timer-6
// tick that shows the last poll and starts the next worker, Run, Stop and
// Leave online mode with their enabling rules, and the single-bit write the
// input panels use while online.
#include "ladder/view/rq7ladderview.h"
#include "platform/core/hexdigit.h"

#include "shell/simpanels/datalinkpanel.h"
#include "shell/simpanels/inputpanels.h"
#include "shell/modelcode.h"
#include "ladder/link/laddermonitor.h"
#include "ladder/panel/ladderpanel.h"
#include "ladder/view/ladderframe.h"
#include "ladder/view/ladres.h"
#include "ladder/view/ladviewlink.h"
#include "link/linkglobals.h"
#include "link/linkui.h"
#include "ladder/link/onlinerules.h"
#include "ladder/view/ladderdocument.h"
#include "ladder/view/runhost.h"
#include "shell/shelldlg.h"

#include <cstring>
#include "ladder/model/ladconstants.h"

namespace {

// Byte of the "SR" reply that carries setting S1 ("SW" position 9).
constexpr int SR_FIRST_SETTING = 9;

void ModePane(int pane, const CString& text)
{
    if (CLadderFrame* frame = LadderFrame())
        frame->SetStatusText(pane, text);
}

bool IsPanelShown(const CSimToolPanel* panel) { return panel && panel->IsShown(); }

LadderModeFlags FlagsOf(const CRQ7LADDERView& v)
{
    LadderModeFlags f;
    f.Link = v.LinkOpen() != 0;
    f.Online = v.OnlineMode() != 0;
    f.RunMode = v.SimulationRunning() != 0;
    f.Busy = v.RelayState().Busy();
    return f;
}

void Apply(CCmdUI* ui, LadderModeCommand command, const LadderModeFlags& flags, bool enable = true, bool check = true)
{
    const LadderCommandState s = LadderCommandStateOf(command, flags);
    if (enable)
        ui->Enable(s.Enabled);
    if (check)
        ui->SetCheck(s.Checked ? 1 : 0);
}

} // namespace

void CRQ7LADDERView::OnMonitor()
{
    if (OnlineMode())
        LeaveOnlineMode(true);
    else
        EnterOnlineMode();
}

void CRQ7LADDERView::EnterOnlineMode()
{
    lad::g_bLinkErrorPosted = 0;
    if (SimulationRunning())
        OnSimulator();
    if (!CheckProgram())
        return;
    TakeLink();
    BYTE f[64] = {}, sr[200] = {}, r[200] = {};
    lad::CModuleProtocol::BuildFrame(f, "SR", LCI_READ_SETTINGS);
    if (m_Protocol.Exchange(f, LCI_READ_SETTINGS, sr) != lad::TRANSACT_OK)
        return;
    if (sr[8] != '0') {
        CMessageDlg().ShowText(IDS_LAD_NOT_LADDER_MODE);
        return;
    }
    lad::CModuleProtocol::BuildFrame(f, "MR", LCI_READ_STATUS);
    if (m_Protocol.Exchange(f, LCI_READ_STATUS, r) != lad::TRANSACT_OK)
        return;
    // Right after Write stopped the relay its program is the editor's: no question then.
    if (!m_Relay.StoppedForWrite() && LinkUi().Confirm(LoadText(IDS_LAD_READ_FIRST))) {
        m_Relay.SetReadRelayLocked(r[12] == '1');
        if (m_Relay.ReadRelayLocked() && !PasswordStep(1))
            return;
        m_Relay.SetReadInProgress(1);
        // Cancel, or a save that fails, ends the command before anything runs.
        if (!SaveBeforeRead()) {
            m_Relay.SetReadInProgress(0);
            return;
        }
        CheckModuleModel(16 * HexCharToInt(char(r[10])) + HexCharToInt(char(r[11])), 1);
        SetDocumentModel(m_ModelListIndex, DocumentStationId());
        if (GetSafeHwnd())
            Invalidate(TRUE);
        LinkState().LinkSetTimer(LAD_TIMER_PROGRAM_READ, 200);
    }
    m_Relay.SetStoppedForWrite(0);
    LcdLanguage = HexCharToInt(char(sr[7]));
    // "SR" carries the settings in the places "SW" writes them: byte 9 is
    // the memory keep, the only one taken here.
    if (IsDecDigit(sr[SR_FIRST_SETTING]))
        SystemSettings[LSS_MEMORY_KEEP] = sr[SR_FIRST_SETTING] - '0';
    if (CompareFirmware(FirmwareVersion, 3.099) > 0) {
        lad::CModuleProtocol::BuildFrame(f, "SRU", LCI_READ_LANGUAGE);
        BYTE u[200] = {};
        if (m_Protocol.Exchange(f, LCI_READ_LANGUAGE, u) != lad::TRANSACT_OK)
            return;
        TakeRelayLanguage(u);
    }
    if (m_Relay.ReadInProgress()) {
        m_Relay.SetRunPending(1);
        LinkState().LinkSetTimer(LAD_TIMER_RUN_AFTER_READ, 400);
    } else {
        lad::CModuleProtocol::BuildFrame(f, "RU", LCI_RUN);
        if (m_Protocol.Exchange(f, LCI_RUN, r) != lad::TRANSACT_OK)
            return;
    }
    ResetCellLiveStates();
    m_Monitor->BeginOnline();
    SetOnlineMode(1);
    LinkState().SetOnline(1);
    LinkState().m_bLinkErrorFlag = 0;
    ReopenOnlinePanels();
    // The first poll follows at once; the status poll starts one per tick, and
    // the poll-start timer brings the polls to their pace a second later.
    LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
    LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, LAD_STATUS_POLL_MS);
    LinkState().LinkSetTimer(LAD_TIMER_POLL_START, 1000);
    // The emulated relay runs as the relay does: its status display and menu show it.
    if (m_Panel) {
        m_Panel->Menus().SetRunState(1);
        m_Panel->TextScreens().SetHold(0);
        if (m_PanelMode && m_Panel->Menus().Mode() == 1)
            m_Panel->BuildStatusScreen();
    }
    ModePane(2, LoadText(IDS_LAD_RUNNING));
    if (CLadderFrame* frame = LadderFrame()) {
        frame->RecalcLayout();
        if (frame->GetSafeHwnd())
            frame->SetFocus();
    }
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

void CRQ7LADDERView::LeaveOnlineMode(bool sendStop)
{
    lad::g_bLinkErrorPosted = 0;
    if (SimulationRunning())
        OnSimulator();
    // The worker ends before the tables it fills are cleared; a result it
    // left behind is dropped.
    m_Monitor->StopWorker();
    LadderMonitorResult dropped;
    m_Monitor->TakeResult(dropped);
    SetOnlineMode(0);
    LinkState().SetOnline(0);
    LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
    LinkState().LinkKillTimer(LAD_TIMER_VALUE_SHOW);
    LinkState().LinkKillTimer(LAD_TIMER_VALUE_SHOW_2);
    LinkState().LinkKillTimer(LAD_TIMER_POLL_START);
    if (m_Panel) {
        m_Panel->Menus().SetRunState(0);
        m_Panel->TextScreens().SetHold(0);
        m_Panel->TextScreens().ClearActive();
        if (m_PanelMode && m_Panel->Menus().Mode() == 1)
            m_Panel->BuildStatusScreen();
    }
    ModePane(2, LoadText(IDS_LAD_STOPPED));
    if (lad::g_bLinkLost) {
        AfxMessageBox(LoadText(lad::IDS_LAD_COMM_ERROR), MB_OK);
        lad::g_bLinkLost = 0;
    }
    // The tool windows that monitoring feeds close with it, keeping their
    // places: states shown there after this would be stale. Which of them
    // were open is kept for the next time online mode is entered (the input
    // switches only where the front panel does not stand in for them).
    if (!m_PanelMode)
        m_Tools.SetShowOnOnline(CLadderToolWindows::ONLINE_SWITCHES, IsPanelShown(m_Tools.InputSwitchPanel()));
    m_Tools.SetShowOnOnline(CLadderToolWindows::ONLINE_ANALOG_SIM, IsPanelShown(m_Tools.AnalogSimPanel()));
    m_Tools.SetShowOnOnline(CLadderToolWindows::ONLINE_DATA_LINK, IsPanelShown(m_Tools.DataLinkPanel()));
    CSimToolPanel::ClosePanels({m_Tools.DataLinkPanel(), m_Tools.AnalogSimPanel(), m_Tools.InputSwitchPanel(), m_Tools.TempSimPanel()});
    ClearMonitoredValues(!sendStop);
    if (sendStop && LinkOpen() && !LinkState().m_bLinkErrorFlag) {
        BYTE f[64] = {}, r[200] = {};
        lad::CModuleProtocol::BuildFrame(f, "ST", LCI_STOP);
        m_Protocol.Exchange(f, LCI_STOP, r);
    }
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

// The tool windows open when online mode was last left open again at their places.
void CRQ7LADDERView::ReopenOnlinePanels()
{
    if (m_Tools.ShowOnOnline(CLadderToolWindows::ONLINE_SWITCHES) && !IsPanelShown(m_Tools.InputSwitchPanel()))
        OnInputSwitchPanel();
    if (m_Tools.ShowOnOnline(CLadderToolWindows::ONLINE_ANALOG_SIM) && !IsPanelShown(m_Tools.AnalogSimPanel()))
        OnAnalogSimPanel();
    if (m_Tools.ShowOnOnline(CLadderToolWindows::ONLINE_DATA_LINK) && (ModelCode() & MODEL_DATA_LINK) && !IsPanelShown(m_Tools.DataLinkPanel()))
        OnDataLinkPanel();
}

void CRQ7LADDERView::ClearMonitoredValues(bool keepN)
{
    LadderOperandStates cleared;
    if (keepN)
        std::memcpy(cleared.State[LK_N], OperandStates().State[LK_N], sizeof cleared.State[LK_N]);
    SetOperandStates(cleared);
    SetLiveValues(LadderLiveValues());
    *m_MonitorValues = LadderMonitorValues();
    std::memset(m_Simulation->AnalogInputValues, 0, sizeof m_Simulation->AnalogInputValues);
    std::memset(m_Simulation->ScaledAnalogValues, 0, sizeof m_Simulation->ScaledAnalogValues);
    std::memset(m_Simulation->AnalogOutputValues, 0, sizeof m_Simulation->AnalogOutputValues);
    std::memset(m_Simulation->TemperatureValues, 0, sizeof m_Simulation->TemperatureValues);
    ResetCellLiveStates();
}

void CRQ7LADDERView::ResetRowLiveStates() { ResetCellLiveStates(); }

void CRQ7LADDERView::OnMonitorTick()
{
    if (!OnlineMode()) {
        if (m_Monitor->Thread()) {
            m_Monitor->StopWorker();
            LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
        }
        return;
    }
    if (m_Relay.ReadInProgress() || m_Relay.RunPending() || m_Monitor->WorkerRunning())
        return;
    ShowMonitorResult();
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd())
        GetClientRect(&client);
    m_Monitor->Prepare(*this, OperandStates(), LiveValues(), *m_MonitorValues, ModelCode(), FirmwareVersion,
                     m_Relay.FirmwareVersionText(), GetScrollPosition().y, client.Height());
    TakeLink();
    m_Monitor->StartWorker();
    RefreshDataLinkPanel();
}

// The last poll's findings become the view's in one step on this thread.
void CRQ7LADDERView::ShowMonitorResult()
{
    auto result = std::make_unique<LadderMonitorResult>();
    if (!m_Monitor->TakeResult(*result))
        return;
    if (result->StatesRead) {
        SetOperandStates(result->States);
        std::memcpy(CellDisplayStates, result->CellDisplayStates, sizeof CellDisplayStates);
        std::memcpy(CellPowerPairs, result->CellPowerPairs, sizeof CellPowerPairs);
        for (int i = 0; i < LAD_USAGE_STRINGS; ++i)
            OperandStateStrings[i] = result->OperandStateStrings[i];
    }
    SetLiveValues(result->Live);
    *m_MonitorValues = result->Values;
    std::memcpy(m_Simulation->AnalogInputValues, result->Values.A, sizeof m_Simulation->AnalogInputValues);
    std::memcpy(m_Simulation->ScaledAnalogValues, result->Values.Scaled, sizeof m_Simulation->ScaledAnalogValues);
    std::memcpy(m_Simulation->AnalogOutputValues, result->Values.AQ, sizeof m_Simulation->AnalogOutputValues);
    std::memcpy(m_Simulation->TemperatureValues, result->Values.AT, sizeof m_Simulation->TemperatureValues);
    if (m_Tools.InputSwitchPanel() && m_Tools.InputSwitchPanel()->GetSafeHwnd())
        m_RunHost->InputsChanged();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CRQ7LADDERView::SendCoilForce(CString operand, BOOL on)
{
    // Online the view is the link's view already; the exchange waits for a
    // running poll's frame through the link lock.
    ::SendCoilForce(m_Protocol, operand, on);
}

void CRQ7LADDERView::OnRun()
{
    switch (LadderRunActionOf(FlagsOf(*this))) {
    case LRA_RUN_MODE:
        OnSimulator();
        break;
    case LRA_MONITOR:
        OnMonitor();
        break;
    case LRA_NOTHING:
        break;
    }
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

void CRQ7LADDERView::OnStop()
{
    if (SimulationRunning())
        OnSimulator();
    else if (LinkOpen() && OnlineMode())
        LeaveOnlineMode(false);
    if (LinkOpen()) {
        TakeLink();
        BYTE f[64] = {}, r[200] = {};
        lad::CModuleProtocol::BuildFrame(f, "ST", LCI_STOP);
        if (m_Protocol.Exchange(f, LCI_STOP, r) != lad::TRANSACT_OK)
            return;
    }
    ModePane(2, LoadText(IDS_LAD_STOPPED));
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

void CRQ7LADDERView::OnLeaveOnline()
{
    if (OnlineMode()) {
        // Leaving online mode without stopping the relay; the N markers keep their states.
        LeaveOnlineMode(false);
        LayoutPanel(1, 0, 0);
    }
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

void CRQ7LADDERView::OnUpdateRun(CCmdUI* pCmdUI) { Apply(pCmdUI, LMC_RUN, FlagsOf(*this)); }
void CRQ7LADDERView::OnUpdateStop(CCmdUI* pCmdUI) { Apply(pCmdUI, LMC_STOP, FlagsOf(*this), false); }
void CRQ7LADDERView::OnUpdateMonitor(CCmdUI* pCmdUI) { Apply(pCmdUI, LMC_MONITOR, FlagsOf(*this)); }
void CRQ7LADDERView::OnUpdateSimulator(CCmdUI* pCmdUI) { Apply(pCmdUI, LMC_SIMULATOR, FlagsOf(*this)); }

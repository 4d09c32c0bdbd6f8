// The view's side of the PC simulation: the Simulator, pause and stop
// commands, the keys that belong to it, the toggle of a simulated input and
// the simulation's hooks (window timers, repaint, the relay's clock, the
// stimulus records). The windowless simulation is CDiagramSimulation.
#include "fbd/view/vorlopcview.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/dialogs/hssetupdlg.h"
#include "link/linkglobals.h"
#include "fbd/view/diagramframe.h"
#include "fbd/view/simpanels.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagramdocument.h"
#include "shell/modelcode.h"

namespace {

CString SimText(UINT id, const char* fallback)
{
    CString s;
    if (s.LoadString(id) && !s.IsEmpty()) return s;
    return fallback;
}

} // namespace

void CVorloPCView::OnSimulator()
{
    CDiagramFrame* frame = DiagramFrame();
    CDiagramDocument* doc = GetDocument();
    // An edit under way on the front panel is dropped first.
    if (KeypadMode && (Panel().Menus().Edit() == 1 || Panel().Menus().Edit() == 2))
        Panel().OnPanelKeyBottomLeft();
    if (!Sim().SimulationMode) {
        if (doc)
            Sim().ModelCode = doc->ModelCode;
        ToolWindows().NoteUserInputs();
        Sim().StartSimulationCore();
        // The front panel follows: run flag, layout and the text screens' stepping.
        PanelFollowRunState();
        if (KeypadMode) {
            RepairWires(); // the keypad editor may have changed the diagram
            if (Panel().Lcd().Cursor() >= 0 && Panel().Lcd().Cursor() < CFrontPanel::LCD_BUFFER)
                Panel().Lcd().SetCell(Panel().Lcd().Cursor(), Panel().Lcd().SavedGlyph());
        }
        if (frame)
            frame->SetStatusText(2, SimText(IDS_SIM_RUN, "Run"));
        CloseEditingTools();
        SimScanFlag = 1;
        // The tool windows open at the last stop open again; in keypad mode
        // the 1 kHz input values take the place of the input switches.
        ReopenSimPanels();
    } else {
        ToolWindows().CloseHSInputForStop();
        CloseSimPanels();
        Sim().StopSimulationCore();
        MarkUserInputsChanged();
        PanelTakeLiveImage(); // the lamps go dark with the stopped image
        PanelFollowRunState();
        Tool().SetCode(TOOL_SELECT);
        Tool().ForgetTemporaryConnect();
        SimScanFlag = 0;
        if (frame)
            frame->SetStatusText(2, SimText(IDS_SIM_STOP, "Stop"));
    }
    Sim().SimulationPaused = 0;
    Invalidate(TRUE);
}

void CVorloPCView::MarkUserInputsChanged()
{
    // Decided on the whole run, not at each key: a voltage typed over with
    // the value it had leaves the diagram as it was.
    if (CDiagramDocument* doc = GetDocument())
        if (ToolWindows().UserInputsChanged())
            doc->SetModifiedFlag(TRUE);
}

void CVorloPCView::CloseEditingTools()
{
    if (CDiagramFrame* frame = DiagramFrame()) {
        CToolBar* palettes[3] = {&frame->PaletteBar135, &frame->PaletteBar137, &frame->PaletteBar139};
        for (CToolBar* bar : palettes)
            if (bar->GetSafeHwnd())
                frame->ShowControlBar(bar, FALSE, FALSE);
        frame->ConstPaletteShown = frame->LogicPaletteShown = frame->FuncPaletteShown = 0;
        Tool().SetAllPalettes(0);
        frame->RecalcLayout();
    }
    // A wire being drawn, a drag or a cut under way ends with the editing tools.
    Interaction().EndAll();
    ::ClipCursor(nullptr);
    Tool().Take(TOOL_NONE, 0);
    Tool().ForgetTemporaryConnect();
    m_selection.Clear();
    for (CItemBase* b : m_BlockList.m_List)
        b->m_bSelected = 0;
    for (CWire& w : m_WireList.m_List)
        w.m_bSelected = 0;
    for (CTextLabel& l : m_LabelList.m_List)
        l.m_bSelected = 0;
}

void CVorloPCView::OnPauseSimulation()
{
    if (!Sim().SimulationMode)
        return;
    Sim().SetSimulationPaused(!Sim().SimulationPaused);
}

void CVorloPCView::OnUpdateSimulator(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!Online() && !TransferRunning());
    pCmdUI->SetCheck(Simulating());
}

void CVorloPCView::OnUpdatePauseSimulation(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Sim().SimulationMode == 1);
    pCmdUI->SetCheck(Sim().SimulationPaused == 1);
}

void CVorloPCView::OnStopSimulation()
{
    if (Sim().SimulationMode == 1)
        OnSimulator();
}

void CVorloPCView::OnUpdateStopSimulation(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Sim().SimulationMode == 1);
    pCmdUI->SetCheck(0);
}

void CVorloPCView::OnUpdateSelectModel(CCmdUI* pCmdUI)
{
    // In keypad mode only while the LCD shows its status screen; never while
    // a link is open or a transfer runs.
    pCmdUI->Enable((!KeypadMode || SimPanelOnFirstStatusPage()) && !Link().LinkOpen() && !TransferRunning());
}

void CVorloPCView::ToggleSimulatedInput(int blockIndex)
{
    if (!Sim().SimulationMode)
        return;
    int value = Sim().ToggleSimBlock(blockIndex);
    if (value < 0)
        return;
    // Inputs I09 to I0C double as the analog inputs of the analog input panel.
    const CItemBase* b = m_BlockList.GetAt(blockIndex);
    const int n = b ? SimOperandNumber(b->m_strName) : -1;
    const bool plainDigital = (PanelModelCodeOfDoc() & MODEL_DIGITAL_WIDE) == MODEL_DIGITAL_WIDE;
    if (b && b->m_nType == BT_INPUT && n >= 9 && n <= 12 && !plainDigital && ToolWindows().AnalogInputOpen())
        SimAnalogPanelFollow(n - 9, value);
    ToolWindows().RefreshInputSwitch();
    Invalidate(FALSE);
}

void CVorloPCView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_ESCAPE && CancelWireDrawing())
        return;
    if (nChar == VK_CONTROL && KeypadMode) {
        // Ctrl held keeps the Z inputs clicked on the panel on until it is
        // released: the panel's release of an arrow leaves them, Ctrl's
        // release turns them off in the panel and in the scan.
        Sim().OnCtrlKeyDown(Panel().ZKeysOnHomePage());
        Panel().OnPanelCtrlDown();
    }
    CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CVorloPCView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_CONTROL && KeypadMode) {
        Sim().OnCtrlKeyUp(Panel().ZKeysOnHomePage());
        Panel().OnPanelCtrlUp();
        Invalidate(FALSE);
    }
    CScrollView::OnKeyUp(nChar, nRepCnt, nFlags);
}

BOOL CVorloPCView::SimPanelOnFirstStatusPage() const
{
    return Panel().Menus().Mode() == 1 && Panel().Menus().Status() == 0;
}

// ---- hooks

// The simulation keeps its own list of the timers; the window's follow.
void CVorloPCView::SimSetTimer(UINT id, UINT ms)
{
    if (GetSafeHwnd())
        SetTimer(id, ms);
}

void CVorloPCView::SimKillTimer(UINT id)
{
    if (GetSafeHwnd())
        KillTimer(id);
}

void CVorloPCView::SimRedraw()
{
    PanelTakeLiveImage();
    // A tick that changed nothing the diagram shows leaves it as painted:
    // a simulation at rest costs no repaints. The front panel in Key Pad
    // mode shows a clock and blinking fields: it is always repainted.
    if (GetSafeHwnd() && (KeypadMode || Sim().RunStateChanged()))
        Invalidate(TRUE);
}

BOOL CVorloPCView::SimRelayClock(SimClockValues& c) const
{
    if (!Link().LinkOpen())
        return FALSE;
    c.year = ModuleClock.year;
    c.month = ModuleClock.month;
    c.day = ModuleClock.day;
    c.weekday = ModuleClock.weekday;
    c.hour = ModuleClock.hour;
    c.minute = ModuleClock.minute;
    c.second = ModuleClock.second;
    return TRUE;
}

int CVorloPCView::TriggerRecordCount() const
{
    return int(Settings.EntryRecords.size());
}

SimTriggerRecord CVorloPCView::TriggerRecordAt(int n) const
{
    // The entry table's record, field by field as its page edits them.
    const EntryRecord& e = Settings.EntryRecords.at(std::size_t(n));
    SimTriggerRecord r;
    r.FirstOutput = e.Value1;
    r.FirstLevel = e.Value2;
    r.SecondCondition = e.Value3;
    r.SecondOutput = e.Value4;
    r.SecondLevel = e.Value5;
    r.Delay = e.Value6;
    r.TargetInput = e.Value7;
    r.SetLevel = e.Value8;
    return r;
}

void CVorloPCView::SimRefreshPanels()
{
    ToolWindows().RefreshDataLink();
    ToolWindows().RefreshInputSwitch();
}

void CVorloPCView::SimAnalogPanelFollow(int channel, int on)
{
    ToolWindows().AnalogInputFollow(channel, on);
}

void CVorloPCView::SimRefreshLcd()
{
    // Each scan chooses the text screen the enable inputs switch on and
    // shows it (or the status screen) with the scan's values.
    if (KeypadMode == 1)
        Panel().RefreshHmiDisplay(1);
}

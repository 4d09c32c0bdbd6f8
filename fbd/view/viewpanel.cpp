// The diagram view in Key Pad mode: the Key Pad and DUD commands that switch
// between the diagram and the relay's front panel, the panel's share of the
// view's paint, mouse, cursor and timer messages, the menu mask command, and
// the view's answers to the front panel's hooks.
#include "fbd/view/vorlopcview.h"
#include "fbd/model/fbdconstants.h"
#include "link/linkview.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/dialogs/hssetupdlg.h"
#include "fbd/view/diagramframe.h"
#include "fbd/view/simtoolwindows.h"
#include "shell/simpanels/inputpanels.h"
#include "shell/menumaskdlg.h"
#include "fbd/dialogs/msgdlg.h"
#include "fbd/model/diagramdocument.h"

#include "platform/gui/cursor.h"

namespace {
constexpr UINT IDS_KEYPAD_REFUSED = 62133;
constexpr UINT IDS_REPLACE_POSITIONS = 62116;
// The analog inputs A01 to A08 the panel's live image holds.
constexpr int PANEL_ANALOG_CHANNELS = 8;
} // namespace

// ---------------------------------------------------------------- hooks

int CVorloPCView::PanelModelCode() const
{
    CDiagramDocument* doc = GetDocument();
    return doc ? doc->ModelCode : 0;
}

CString CVorloPCView::PanelVersionText() const
{
    CDiagramDocument* doc = GetDocument();
    return doc ? doc->HeaderText : CString();
}

int CVorloPCView::PanelDisplayWidth() const
{
    CClientDC screen(nullptr);
    return screen.GetDeviceCaps(HORZRES);
}

CPoint CVorloPCView::PanelScrollPosition() const
{
    return GetSafeHwnd() ? GetScrollPosition() : CPoint(0, 0);
}

const BYTE* CVorloPCView::PanelUserGlyph(int n) const
{
    if (n < 0 || n >= CDiagramFileSettings::USER_GLYPHS)
        return CPanelDocument::PanelUserGlyph(n);
    return Settings.UserGlyphs[n];
}

void CVorloPCView::PanelSetCursor(UINT id)
{
    HCURSOR cursor = id ? LoadCursorFromLibrary(id) : nullptr;
    ::SetCursor(cursor ? cursor : LoadStandardCursorHandle(IDC_ARROW));
}

void CVorloPCView::PanelDocModified()
{
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
}

void CVorloPCView::PanelStoreAnalogInput(int channel, float volts, int digitalState)
{
    // The same store as the analog input panel's: one value per channel.
    ToolWindows().Host()->StoreAnalogInput(channel, volts, digitalState);
}

void CVorloPCView::PanelSwitchInput(char letter, int index, int state)
{
    // While simulating, the same switch as the input switch panel's: the
    // input's state, which the scan, the panel's lamps and the input switch
    // panel all show, and its block.
    if (!m_bSimulating) {
        CPanelDocument::PanelSwitchInput(letter, index, state);
        return;
    }
    ToolWindows().Host()->SetBitState(letter, index, state);
    ToolWindows().RefreshInputSwitch();
}

// ---------------------------------------------------------------- Key Pad and DUD

void CVorloPCView::OnKeyPad()
{
    if (KeypadMode == 1)
        return;
    Panel().BuildLcdCharMap();
    Panel().Keypad().SetChanged(0);
    if (Link().Online()) {
        // Monitoring pauses for a second while the panel comes up.
        LinkKillTimer(LINK_TIMER_STATUS);
        LinkSetTimer(TIMER_MONITOR_RESUME, MONITOR_RESUME_MS);
    }
    if (!IsProgramComplete()) {
        MessageDialog.ShowText(IDS_KEYPAD_REFUSED);
        return;
    }
    KeypadMode = 1;
    PanelTakeLiveImage(); // the panel opens on the current inputs and values

    // The simulation's windows: the panel takes over the inputs.
    SimPanelsForKeypad(TRUE);
    if (ToolWindows().ShowHSInputValues(m_anHSValue[1], m_anHSValue[2])) {
        ToolWindows().HSInput()->ShowWindow(SW_SHOW);
    } else if (m_bSimulating) {
        OnHSInputPanel();
    }

    SetScrollSizes(MM_TEXT, CSize(Panel().Picture().Width(), Panel().Picture().Height()));
    if (CDiagramFrame* frame = DiagramFrame()) {
        frame->EditBarShown = 0;
        frame->ConstPaletteShown = 0;
        frame->LogicPaletteShown = 0;
        frame->FuncPaletteShown = 0;
        frame->UpdateBars();
    }
    Panel().LayoutPanel();
    PanelLoadSettings();
    Panel().BuildStatusScreen();
    SetTimer(TIMER_PANEL_BLINK, PANEL_BLINK_MS);
    Invalidate(TRUE);
}

void CVorloPCView::OnUpdateKeyPad(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(KeypadMode == 1);
}

void CVorloPCView::OnFbd()
{
    if (KeypadMode == 0)
        return;
    CDiagramDocument* doc = GetDocument();
    int blocksBefore = 0, blocksAfter = 0;
    {
        auto lock = LockDiagram();
        blocksBefore = m_BlockList.GetCount();
        RemoveUnusedSplitPoints();
        blocksAfter = m_BlockList.GetCount();
    }
    // Only a change is an edit: the keypad editor marks its own, and a view
    // that was only looked at stays as it was.
    if (doc && blocksAfter != blocksBefore)
        doc->SetModifiedFlag(TRUE);
    Panel().Menus().SetPrompting(0);
    KillTimer(TIMER_PANEL_BLINK);
    if (FieldEditUnderWay(Panel().Menus().Edit()))
        Panel().OnPanelKeyBottomLeft(); // abandons the edit under way
    if (Panel().Menus().Page() == MENU_KEYPAD) {
        // The keypad editor is left with the view: its path and the blocks
        // it took out of the diagram go.
        Panel().EndKeypadProgram();
        Panel().Menus().SetPage(MENU_LIST);
    }
    LinkKillTimer(LINK_TIMER_STATUS);
    {
        auto lock = LockDiagram();
        RepairWires();
    }
    CConfirmDlg confirm;
    const int undoBeforeAlign = m_undo.Position();
    if (confirm.AskText(IDS_REPLACE_POSITIONS) == IDOK)
        OnAutoAlign();
    LinkSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
    if (CDiagramFrame* frame = DiagramFrame()) {
        frame->EditBarShown = 1;
        frame->UpdateBars();
    }
    KeypadMode = 0;

    Panel().TextScreens().SetValueEdit(0);
    Panel().TextScreens().SetFieldSelect(0);
    Panel().TextScreens().SetBrowsing(0);
    Panel().Menus().SetMode(LCD_STATUS);
    Panel().Menus().SetStatus(STATUS_HOME);
    Panel().TextScreens().SetCount(0);

    // The analog input panel (with the values the panel's analog buttons
    // set) and the input switch panel come back.
    SimPanelsForKeypad(FALSE);
    ToolWindows().HideHSInput();
    if (Panel().Keypad().Changed()) {
        // What the panel changed is one undo step (the alignment's own step
        // already holds it when the blocks were aligned).
        if (m_undo.Position() == undoBeforeAlign)
            PushUndoState();
        Panel().Keypad().SetChanged(0);
    }
    if (CWireList* kept = m_undo.NewestWires())
        for (CWire& w : kept->m_List)
            w.m_bLive = 0;

    const BOOL sim = m_bSimulating, online = Link().Online();
    if (sim || online) {
        auto lock = LockDiagram();
        for (int i = 0; i < m_BlockList.GetCount(); ++i) {
            CItemBase* b = m_BlockList.GetAt(i);
            b->m_bSimDisplay = sim ? 1 : 0;
            b->m_bMonitorDisplay = sim ? 0 : 1;
        }
        for (int i = 0; i < m_WireList.GetCount(); ++i) {
            CWire& w = m_WireList.GetAt(i);
            w.m_bSimDisplay = sim ? 1 : 0;
            w.m_bMonitorDisplay = sim ? 0 : 1;
        }
    }
    SetScrollSizes(MM_TEXT, ScrollExtent());
    Invalidate(TRUE);
}

void CVorloPCView::OnUpdateFbd(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(KeypadMode == 0);
}

void CVorloPCView::PanelFollowRunState()
{
    Panel().Menus().SetRunning((m_bSimulating || Link().Online()) ? 1 : 0);
    Panel().TextScreens().SetBrowsing(0);
    Panel().TextScreens().SetFieldSelect(0);
    Panel().TextScreens().SetValueEdit(0);
    Panel().TextScreens().SetCount(0);
    Panel().TextScreens().SetUserStepped(0);
    Panel().LayoutPanel();
    if (KeypadMode)
        Panel().ShowRunStateChange();
}

void CVorloPCView::PanelTakeLiveImage()
{
    auto lock = LockDiagram();
    const bool online = Link().Online() != 0;
    // The states of the inputs and outputs: the simulation's (the panel's
    // own keys, the input switch panel, the triggers and a click on a block
    // set the inputs) or, while monitoring, the relay's.
    using SetState = void (CPanelLiveImage::*)(int, int);
    CPanelLiveImage& live = Panel().Live();
    auto states = [&](const int* image, SetState set, int count) {
        for (int i = 0; i < count; ++i)
            (live.*set)(i, image[i + 1] != 0);
    };
    states(Sim().OperandImage.I, &CPanelLiveImage::SetInput, 12);
    states(Sim().OperandImage.X, &CPanelLiveImage::SetExpInput, 12);
    states(Sim().OperandImage.Z, &CPanelLiveImage::SetZ, 4);
    states(Sim().OperandImage.Q, &CPanelLiveImage::SetOutput, 8);
    states(Sim().OperandImage.Y, &CPanelLiveImage::SetExpOutput, 12);
    states(Sim().OperandImage.M, &CPanelLiveImage::SetMarkerM, 63);
    states(Sim().OperandImage.N, &CPanelLiveImage::SetMarkerN, 63);
    // The analog values: the relay's while monitoring, the simulated ones
    // (which the panel's analog buttons also set) while simulating.
    if (online || m_bSimulating)
        for (int c = 0; c < PANEL_ANALOG_CHANNELS; ++c)
            Panel().Live().SetAnalogIn(c, m_afAnalogInput[c + 1]);
}

// ---------------------------------------------------------------- menu mask

void CVorloPCView::OnMenuMask()
{
    CMenuMaskDlg dlg(nullptr);
    dlg.m_nMask = MenuHideMask();
    if (dlg.DoModal() == IDOK)
        MenuHideMask() = dlg.m_nMask;
}

// ---------------------------------------------------------------- messages

BOOL CVorloPCView::PanelPaint(CDC* pDC)
{
    if (KeypadMode != 1)
        return FALSE;
    Panel().DrawPanelView(pDC);
    return TRUE;
}

BOOL CVorloPCView::PanelMouse(void (CFrontPanel::*handler)(UINT, CPoint), UINT nFlags, CPoint point)
{
    if (KeypadMode != 1)
        return FALSE;
    (Panel().*handler)(nFlags, point);
    return TRUE;
}

BOOL CVorloPCView::PanelSetCursorMessage()
{
    if (KeypadMode == 1 && Panel().Menus().Hold())
        PanelSetCursor(IDC_PANEL_HOLD);
    return FALSE; // the default processing runs as well
}

BOOL CVorloPCView::PanelTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case TIMER_HMI_BROWSE:
        // A long press of the edit key on the status screen: browsing the
        // text screens starts.
        Panel().StartHmiBrowsing();
        return TRUE;
    case TIMER_PASSWORD_NOTICE:
        // The password notice of a guarded menu entry ends after a second.
        Panel().Menus().SetLockTicks(Panel().Menus().LockTicks() + 1);
        Panel().EndPasswordNotice();
        Invalidate(TRUE);
        return TRUE;
    case TIMER_PANEL_BLINK:
        Panel().Lcd().SetBlink(!Panel().Lcd().Blink());
        Invalidate(FALSE);
        return TRUE;
    case TIMER_MONITOR_RESUME:
        LinkKillTimer(TIMER_MONITOR_RESUME);
        LinkSetTimer(LINK_TIMER_STATUS, LINK_STATUS_MS);
        SetTimer(TIMER_MONITOR_REPAINT, MONITOR_REPAINT_MS);
        SetTimer(TIMER_MONITOR_SLOW_REPAINT, MONITOR_SLOW_REPAINT_MS);
        return TRUE;
    case TIMER_MONITOR_REPAINT:
    case TIMER_MONITOR_SLOW_REPAINT:
        Invalidate(FALSE);
        return TRUE;
    default: return FALSE;
    }
}

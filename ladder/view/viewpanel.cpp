// Panel mode of the ladder view: the two commands that switch between the
// ladder grid and the relay's front panel, and the view's small adapters of
// the panel's three services (its window, the relay link, the document).
#include "ladder/view/rq7ladderview.h"

#include "platform/gui/dc.h"
#include "ladder/panel/ladderpanel.h"
#include "ladder/view/ladderframe.h"
#include "ladder/view/ladviewlink.h"
#include "ladder/view/ladderdocument.h"
#include "ladder/view/runhost.h"
#include "shell/simpanels/inputpanels.h"
#include "shell/simpanels/simtoolpanel.h"
#include "ladder/model/ladconstants.h"

// The window the panel shows in: the view's window, and the run host's clock
// for the PC's time.
class CLadderPanelWindowAdapter final : public CLadderPanelWindow {
public:
    // Both references are only held, not owned: the view and the run host must outlive the
    // adapter.
    CLadderPanelWindowAdapter(CScrollView& window, LadderSimHost& clock) : m_Window(window), m_Clock(clock) {}
    LadderSimTime PanelLocalTime() const override { return m_Clock.LocalTime(); }
    int PanelDisplayWidth() const override
    {
        // A device context for a null window covers the whole screen, so the width is the
        // display's in pixels, not the view's.
        CClientDC dc(nullptr);
        return dc.GetDeviceCaps(HORZRES);
    }
    void PanelSetCursor(UINT id) override
    {
        ::SetCursor(id ? AfxGetApp()->LoadCursor(id) : ::LoadCursor(nullptr, IDC_ARROW));
    }
    void PanelSetTimer(UINT id, UINT ms) override
    {
        // A timer belongs to a window, so the request is dropped while the view has none. With a
        // null callback the ticks arrive as timer messages at the view.
        if (m_Window.GetSafeHwnd())
            m_Window.SetTimer(id, ms, nullptr);
    }
    void PanelKillTimer(UINT id) override
    {
        if (m_Window.GetSafeHwnd())
            m_Window.KillTimer(id);
    }
    void PanelRedraw() override
    {
        if (m_Window.GetSafeHwnd())
            m_Window.Invalidate(TRUE);
    }
    void PanelRedrawRect(const CRect& area) override
    {
        if (!m_Window.GetSafeHwnd())
            return;
        // The panel is drawn at the scroll position's offset.
        CRect client(area);
        // The area comes in panel coordinates, while InvalidateRect wants client ones. With the
        // view scrolled down by 120, an area whose top is 300 is invalidated from 180.
        const CPoint scroll = m_Window.GetScrollPosition();
        client.OffsetRect(-scroll.x, -scroll.y);
        m_Window.InvalidateRect(&client, TRUE);
    }
    void PanelMessage(UINT id) override { AfxMessageBox(id, MB_OK); }
    void PanelMovePointer(CPoint client) override
    {
        if (!m_Window.GetSafeHwnd())
            return;
        // The point counts from the panel's origin in spite of its name: the scroll position comes
        // off first, and only then does ClientToScreen apply. Scrolled by (0, 120), the point (50,
        // 300) becomes client (50, 180).
        const CPoint scroll = m_Window.GetScrollPosition();
        CPoint screen(client.x - scroll.x, client.y - scroll.y);
        m_Window.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
    }

private:
    CScrollView& m_Window;
    LadderSimHost& m_Clock;
};

// The relay link: the view's link flags and firmware, and its relay commands.
class CLadderPanelLinkAdapter final : public CLadderPanelLink {
public:
    explicit CLadderPanelLinkAdapter(CRQ7LADDERView& view) : m_View(view) {}
    BOOL PanelOnline() const override { return m_View.OnlineMode() != 0; }
    BOOL PanelLinkOpen() const override { return m_View.LinkOpen() != 0; }
    float PanelFirmware() const override { return m_View.Program().FirmwareVersion; }
    CString PanelFirmwareText() const override { return m_View.RelayState().FirmwareVersionText(); }
    void PanelRun() override { m_View.OnRun(); }
    void PanelStop() override { m_View.OnStop(); }
    void PanelWriteProgram() override
    {
        // The monitor poll rests while the program goes to the relay.
        m_View.LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
        m_View.OnWrite();
        m_View.LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, 400);
    }
    void PanelReadProgram() override { m_View.OnRead(); }
    void PanelClearProgram() override { m_View.ClearProgramFromPanel(); }
    void PanelReadRelaySettings(LadderPanelSettings& s) override { m_View.ReadPanelSettings(s); }
    void PanelWriteRelaySetting(int page, int cell, LadderPanelSettings& s) override
    {
        m_View.WritePanelSetting(page, cell, s);
    }
    void PanelWriteClock() override { m_View.WritePanelClock(); }
    bool PanelReadAnalogSettings() override { return m_View.ReadPanelAnalogSettings(); }
    int PanelRelayExpansionUnits() const override { return m_View.RelayState().RelayExpansionUnitCount(); }
    // Any nonzero value of on counts as TRUE.
    void PanelSendCoilForce(const CString& operand, int on) override { m_View.SendCoilForce(operand, on ? TRUE : FALSE); }
    void PanelSendElementParameters(char kind, int n) override { m_View.SendPanelElementParameters(kind, n); }

private:
    CRQ7LADDERView& m_View;
};

// The document: the program's model, its simulation and edits, the settings
// the document keeps.
class CLadderPanelDocumentAdapter final : public CLadderPanelDocument {
public:
    explicit CLadderPanelDocumentAdapter(CRQ7LADDERView& view) : m_View(view) {}
    int PanelModelCode() const override { return m_View.ModelCode(); }
    BOOL PanelSimulating() const override { return m_View.SimulationRunning() != 0; }
    CLadderSimulation* PanelSimulation() override { return m_View.Simulation(); }
    void PanelDocModified() override { m_View.MarkModified(); }
    void PanelProgramEdited(bool undoStep) override { m_View.ProgramEditedOnPanel(undoStep); }
    CString PanelFormatParamValue(const BYTE* value, int digits, int encoding) const override
    {
        return CRQ7LADDERView::FormatParamValue(value, digits, encoding);
    }
    int PanelExpansionUnits() const override { return m_View.ExtensionSetting(); }
    // The panel has no switch of its own for this: it follows the view's free count toggle.
    bool PanelShowsUsage() const override { return m_View.Display().ShowFreeCount() != 0; }
    int PanelStationId() const override { return m_View.DocumentStationId(); }
    void PanelSetStationId(int id) override
    {
        // Without a document the id is dropped. Only the field is set here; marking the document
        // modified is a separate call, PanelDocModified.
        if (CLadderDocument* doc = m_View.GetDocument())
            doc->m_nStationId = id;
    }

private:
    CRQ7LADDERView& m_View;
};

// The three services the view gives its front panel.
class CLadderPanelAdapter {
public:
    // The run host is dereferenced here, so the view must already have one when the adapter is
    // built.
    explicit CLadderPanelAdapter(CRQ7LADDERView& view) : Window(view, *view.RunHost()), Relay(view), Doc(view) {}
    CLadderPanelWindowAdapter Window;
    CLadderPanelLinkAdapter Relay;
    CLadderPanelDocumentAdapter Doc;
};

// Deleting needs the complete class, which is defined in this source file; code that knows only
// its declaration can still own one through this deleter.
void CLadderPanelAdapterDeleter::operator()(CLadderPanelAdapter* p) const
{
    delete p;
}

void CRQ7LADDERView::CreatePanel()
{
    // The host comes first because the panel is constructed on its three members. The panel must
    // not use them after the host is gone.
    m_PanelHost.reset(new CLadderPanelAdapter(*this));
    m_Panel = std::make_unique<CLadderPanel>(Program(), OperandStatesToFill(), LiveValuesToFill(), RelayClockToFill(),
                                             m_PanelHost->Window, m_PanelHost->Relay, m_PanelHost->Doc);
    m_Panel->LoadFontGlyphs(g_pLadFontFile, EditionWord() == "QUIBEL");
}

// Switches from the ladder grid to the front panel. OnLadderMode is the counterpart: a window or
// bar changed here has to be dealt with there too.
void CRQ7LADDERView::OnPanelMode()
{
    if (m_PanelMode || !m_Panel)
        return;
    // This test stands before the first change, so a refused program leaves timers, windows and
    // mode as they were.
    if (!CheckProgram())
        return;
    // The running poll is stopped for the switch; the start timer first fires about a second
    // later, after this method has laid out the panel.
    if (OnlineMode()) {
        KillTimer(LPT_POLL);
        SetTimer(LPT_POLL_START, 1000, nullptr);
    }
    m_PanelMode = 1;
    // The window is hidden, not destroyed, so OnLadderMode can show the same one again.
    if (SimulationRunning() && m_Tools.InputSwitchPanel() && m_Tools.InputSwitchPanel()->GetSafeHwnd())
        m_Tools.InputSwitchPanel()->ShowWindow(SW_HIDE);
    // This window goes the other way from the two input panels: shown in panel mode, hidden on
    // return. OnHSInputPanel is a toggle, but it is reached here only when no window exists, so it
    // creates one, or does nothing on a MODEL_NO_ANALOG model.
    if (m_Tools.HSInputPanel() && m_Tools.HSInputPanel()->GetSafeHwnd())
        m_Tools.HSInputPanel()->ShowWindow(SW_SHOW);
    else if (SimulationRunning())
        OnHSInputPanel();
    if (m_Tools.AnalogInputPanel() && m_Tools.AnalogInputPanel()->GetSafeHwnd())
        m_Tools.AnalogInputPanel()->ShowWindow(SW_HIDE);
    m_StateButtons.HideForPanel();
    CRect client;
    GetClientRect(&client);
    // Each direction takes the larger of the client area and the layout. A client of 800 x 600
    // with a layout of 1000 x 500 gives 1000 x 600, which scrolls sideways only.
    SetScrollSizes(MM_TEXT, CSize(std::max(client.Width(), m_Display.LayoutRect().Width()), std::max(client.Height(), m_Display.LayoutRect().Height())));
    if (CLadderFrame* frame = LadderFrame())
        frame->ShowElementBars(FALSE);
    // The layout is done before the panel enters its mode and before the repaint is requested.
    LayoutPanel(1, 0, 0);
    m_Panel->EnterPanelMode();
    Invalidate(TRUE);
}

// Returns to the ladder grid. The panel finishes its work first, while m_PanelMode is still set;
// the windows follow, and the flag is cleared near the end.
void CRQ7LADDERView::OnLadderMode()
{
    if (!m_PanelMode || !m_Panel)
        return;
    // Leaving changes nothing by itself: what the panel stored in the program
    // marked the document when it was stored.
    // An element edit on the LCD's program display ends as ESC ends it.
    m_Panel->EndProgramElementEdit();
    m_Panel->LeavePanelMode();
    if (SimulationRunning() && m_Tools.AnalogInputPanel() && m_Tools.AnalogInputPanel()->GetSafeHwnd())
        m_Tools.AnalogInputPanel()->ShowWindow(SW_SHOW);
    if (m_Tools.InputSwitchPanel() && m_Tools.InputSwitchPanel()->GetSafeHwnd() && SimulationRunning()) {
        m_Tools.InputSwitchPanel()->ShowWindow(SW_SHOW);
        // The panel was hidden during panel mode, so it is brought up to date with the view once
        // it shows again.
        m_Tools.InputSwitchPanel()->UpdateFromView();
    }
    // Hiding keeps the window, so the next OnPanelMode shows it again instead of creating another.
    if (m_Tools.HSInputPanel() && m_Tools.HSInputPanel()->GetSafeHwnd())
        m_Tools.HSInputPanel()->ShowWindow(SW_HIDE);
    if (CLadderFrame* frame = LadderFrame())
        frame->ShowElementBars(TRUE);
    // Cleared before the state buttons, the scroll range and the repaint are handled, so that code
    // reading the flag from here on finds ladder mode.
    m_PanelMode = 0;
    // The buttons that showed before come back; the next paint places them.
    m_StateButtons.ShowAfterPanel(m_Display.ShowStateBlock());
    // OnPanelMode had set scroll sizes for the panel; they must not stay in force for the grid.
    RefreshScrollRange();
    Invalidate(TRUE);
}

void CRQ7LADDERView::ProgramEditedOnPanel(bool undoStep)
{
    // TRUE lets the change take an undo step of its own; FALSE finishes it without one, as
    // TakeUndoState does.
    FinishProgramChange(undoStep ? TRUE : FALSE);
}

void CRQ7LADDERView::OnUpdatePanelMode(CCmdUI* pCmdUI)
{
    // Together with OnUpdateLadderMode this works as a radio pair: both read the same flag, so
    // exactly one of the two commands is checked.
    pCmdUI->SetCheck(m_PanelMode ? 1 : 0);
}

void CRQ7LADDERView::OnUpdateLadderMode(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_PanelMode ? 0 : 1);
}

void CRQ7LADDERView::LayoutPanel(int a, int b, int c)
{
    // Before CreatePanel has run there is nothing to lay out, and the call does nothing.
    if (m_Panel)
        m_Panel->LayoutPanel(a, b, c);
}

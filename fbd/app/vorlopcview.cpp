/*
 * Ties the window of one diagram to its document, its drawing model and the relay link. The
 * constructor sizes the page, loads the panel pictures and prepares the helper dialogs;
 * OnInitialUpdate then takes the operand table from the document. Painting, timer ticks and button
 * presses are offered to the front panel first and go on to the diagram or the base class when it
 * declines. The simulating, online and transfer flags decide which commands are enabled. The
 * current-view and link-view pointers, the port and the page size are global, so views share them.
 */
#include "vorlopcview.h"

#include "fbdres.h"
#include "blockmessage.h"
#include "hssetupdlg.h"
#include "operandprops.h"
#include "linkport.h"
#include "mainfrm.h"
#include "operandtable.h"
#include "vorlopcapp.h"
#include "vorlopcdoc.h"
#include "linkdlgres.h"
#include "linkglobals.h"

#include <cstdio>

// Unzoomed size of one page. Code that needs pixels multiplies by Zoom, and each new view writes
// the same two numbers back.
int g_nPageWidth = 1090;
int g_nPageHeight = 680;

// The macro lets the framework create the view by class, which needs the constructor without
// arguments. In the map below several commands share one update handler, so such a handler may
// test only the state of the view, not the command it was called for.
IMPLEMENT_DYNCREATE(CVorloPCView, CScrollView)

BEGIN_MESSAGE_MAP(CVorloPCView, CScrollView)
    ON_WM_MOUSEWHEEL()
    ON_WM_RBUTTONUP()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_COMMAND(ID_VIEW_KEYPAD, &CVorloPCView::OnKeyPad)
    ON_UPDATE_COMMAND_UI(ID_VIEW_KEYPAD, &CVorloPCView::OnUpdateKeyPad)
    ON_COMMAND(ID_VIEW_DIAGRAM, &CVorloPCView::OnFbd)
    ON_UPDATE_COMMAND_UI(ID_VIEW_DIAGRAM, &CVorloPCView::OnUpdateFbd)
    ON_COMMAND(ID_TEMP_SIM_PANEL, &CVorloPCView::OnTempSimPanel)
    ON_UPDATE_COMMAND_UI(ID_TEMP_SIM_PANEL, &CVorloPCView::OnUpdateTempSimPanel)
    ON_COMMAND(ID_ANALOG_INPUT_PANEL, &CVorloPCView::OnAnalogInputPanel)
    ON_UPDATE_COMMAND_UI(ID_ANALOG_INPUT_PANEL, &CVorloPCView::OnUpdateAnalogInputPanel)
    ON_COMMAND(ID_MENU_MASK, &CVorloPCView::OnMenuMask)
    ON_COMMAND(ID_ENTRY_TABLE, &CVorloPCView::OnEntryTable)
    ON_UPDATE_COMMAND_UI(ID_LINK_RUN, &CVorloPCView::OnUpdateNotOnlineOrTransfer)
    ON_UPDATE_COMMAND_UI(ID_ENTRY_TABLE, &CVorloPCView::OnUpdateNotOnlineOrTransfer)
    ON_UPDATE_COMMAND_UI(ID_COMMAND_33036, &CVorloPCView::OnUpdateNotOnlineOrTransfer)
    ON_UPDATE_COMMAND_UI(ID_SET_ID, &CVorloPCView::OnUpdateNotRunning)
    ON_UPDATE_COMMAND_UI(ID_SET_ANALOG, &CVorloPCView::OnUpdateNotRunning)
    ON_UPDATE_COMMAND_UI(ID_PRINT_TITLE, &CVorloPCView::OnUpdateNotRunning)
    ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE_ALL, &CVorloPCView::OnUpdateNotRunning)
    ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, &CVorloPCView::OnUpdateNotRunning)
    ON_UPDATE_COMMAND_UI(ID_FILE_NEW_DIAGRAM, &CVorloPCView::OnUpdateNotRunning)
    ON_COMMAND(ID_SIMULATOR, &CVorloPCView::OnSimulator)
    ON_COMMAND(ID_LINK_MONITOR, &CVorloPCView::OnMonitor)
    ON_COMMAND(ID_HS_INPUT_PANEL, &CVorloPCView::OnHSInputPanel)
    ON_UPDATE_COMMAND_UI(ID_HS_INPUT_PANEL, &CVorloPCView::OnUpdateHSInputPanel)
    ON_UPDATE_COMMAND_UI(ID_LINK_MONITOR, &CVorloPCView::OnUpdateMonitor)
    ON_COMMAND(ID_LINK_COM_PORT, &CVorloPCView::OnLinkComPort)
    ON_UPDATE_COMMAND_UI(ID_LINK_COM_PORT, &CVorloPCView::OnUpdateLinkComPort)
    ON_COMMAND(ID_LINK_RUN, &CVorloPCView::OnRun)
    ON_COMMAND(ID_LINK_STOP, &CVorloPCView::OnStop)
    ON_COMMAND(ID_LINK_SET_RTC, &CVorloPCView::OnSetRTC)
    ON_UPDATE_COMMAND_UI(ID_LINK_SET_RTC, &CVorloPCView::OnUpdateSetRTC)
    ON_COMMAND(ID_LINK_PASSWORD, &CVorloPCView::OnPassword)
    ON_UPDATE_COMMAND_UI(ID_LINK_PASSWORD, &CVorloPCView::OnUpdatePassword)
    ON_COMMAND(ID_LINK_LANGUAGE, &CVorloPCView::OnLanguage)
    ON_UPDATE_COMMAND_UI(ID_LINK_LANGUAGE, &CVorloPCView::OnUpdateModuleCommand)
    ON_COMMAND(ID_SET_ID, &CVorloPCView::OnSetId)
    ON_COMMAND(ID_SET_ANALOG, &CVorloPCView::OnSetAnalog)
END_MESSAGE_MAP()

CVorloPCView::CVorloPCView()
{
    // Two edition words set the flag; with any other word it stays 0.
    CString word = EditionWord();
    EditionFlag = (word == "ZAF" || word == "QUIBEL") ? 1 : 0;

    // A null window gives a DC for the whole screen, so the sizes read here are those of the
    // display, not of this view.
    CClientDC screen(nullptr);
    int w = screen.GetDeviceCaps(HORZRES), h = screen.GetDeviceCaps(VERTRES);
    // Screens 1024 or 800 pixels wide get fixed extents a little smaller than the screen; any
    // other width uses the real size, so 1280 by 1024 stays 1280 by 1024. Only the width is
    // compared.
    if (w == 1024) {
        ScreenExtentX = 1020;
        ScreenExtentY = 612;
    } else if (w == 800) {
        ScreenExtentX = 795;
        ScreenExtentY = 445;
    } else {
        ScreenExtentX = w;
        ScreenExtentY = h;
    }
    // 96 dots per inch is the normal Windows text size; 120, for example, sets the flag.
    LargeFonts = screen.GetDeviceCaps(LOGPIXELSX) > 96 ? 1 : 0;

    g_nPageWidth = 1090;
    g_nPageHeight = 680;
    SetPageLayout(g_nPageWidth, g_nPageHeight, PagesDown, PagesAcross);

    // The block dialogs show their refusals in the editor's message dialog.
    SetBlockMessageHandler(&ShowInMessageDialog);
    // Only the object is made here. Its window comes and goes in OnHSInputPanel, while the object
    // lives until the destructor.
    HSInputPanel = new CHSInputSetupDlg();
    m_nEditionFlag = EditionFlag;
    m_pProgressDlg = new CTransferProgressDlg;
    m_pProgressDlg->Create(IDD_TRANSFER_PROGRESS, nullptr);

    // The front panel: its canvas, its kept pictures and the font's glyphs.
    SetPanelSize(w, h);
    LoadPanelBitmaps();
    LoadFontGlyphs(g_pFontFile, EditionFlag && word == "QUIBEL");
}

CVorloPCView::~CVorloPCView()
{
    // The global pointers are cleared only when they name this view; another view may have taken
    // them over, and its pointer must survive.
    if (g_pCurrentView == this)
        g_pCurrentView = nullptr;
    if (HSInputPanel && HSInputPanel->GetSafeHwnd())
        HSInputPanel->DestroyWindow();
    delete HSInputPanel;
    // The port is shared, so only a view that has its link open closes it.
    if (m_bLinkOpen)
        g_LinkPort.Close();
    if (g_pLinkView == this)
        g_pLinkView = nullptr;
    // These dialogs are members, so their windows are destroyed but the objects are not deleted.
    // The progress dialog below came from new and needs both steps.
    for (CDialog* d : {static_cast<CDialog*>(&m_PasswordChangeDlg), static_cast<CDialog*>(&m_PasswordSetDlg),
                       static_cast<CDialog*>(&m_SetRTCDlg)})
        if (d->GetSafeHwnd())
            d->DestroyWindow();
    if (m_pProgressDlg) {
        if (m_pProgressDlg->GetSafeHwnd())
            m_pProgressDlg->DestroyWindow();
        delete m_pProgressDlg;
        m_pProgressDlg = nullptr;
    }
}

CVorloPCDoc* CVorloPCView::GetDocument() const
{
    // Gives null when no document is attached or it has another type, so callers test the result.
    return dynamic_cast<CVorloPCDoc*>(m_pDocument);
}

CSize CVorloPCView::DiagramExtent() const
{
    // One page at zoom 0.8 gives 1090 * 0.8 = 872 by 680 * 0.8 = 544 pixels; fractions are cut
    // off.
    return CSize(long(PagesAcross * g_nPageWidth * Zoom), long(g_nPageHeight * PagesDown * Zoom));
}

void CVorloPCView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    // The view only borrows this pointer; the table stays owned by the document.
    if (CVorloPCDoc* doc = GetDocument())
        m_pOperands = doc->OperandTable.get();
    // The scroll sizes must follow DiagramExtent, otherwise the scroll bars would not reach the
    // whole page grid.
    SetScrollSizes(MM_TEXT, DiagramExtent());
    RefreshStatusPanes();
}

void CVorloPCView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    pDC->SetMapMode(MM_TEXT);
    // The base class moves the origin by the scroll position, so OnDraw works in scrolled
    // coordinates and need not subtract the position itself.
    CScrollView::OnPrepareDC(pDC, pInfo);
}

void CVorloPCView::OnDraw(CDC* pDC)
{
    // Counts each paint, including those the front panel takes over in the next step.
    ++PaintCount;
    if (PanelPaint(pDC))
        return;
    // The page grid on white; the diagram itself is drawn by the diagram's
    // painter over it.
    CRect client;
    GetClientRect(&client);
    CPoint scroll = GetScrollPosition();
    CSize extent = DiagramExtent();
    // A grid smaller than the client is centred: 872 pixels in a client of 1000 start at (1000 -
    // 872) * 0.5 = 64. A larger one starts at 0 and is scrolled.
    int ox = extent.cx < client.Width() ? int((client.Width() - extent.cx) * 0.5) : 0;
    int oy = extent.cy < client.Height() ? int((client.Height() - extent.cy) * 0.5) : 0;
    // The grey starts at the scroll position because the origin is already shifted; starting at 0
    // would leave part of a scrolled window unpainted. The white page must come second, as it lies
    // on top.
    pDC->FillSolidRect(scroll.x, scroll.y, client.Width() + 1, client.Height() + 1, RGB(192, 192, 192));
    pDC->FillSolidRect(ox, oy, extent.cx, extent.cy, RGB(255, 255, 255));
    CPen pen(PS_DOT, 1, RGB(128, 128, 128));
    CPen* old = pDC->SelectObject(&pen);
    // Lines are drawn only between pages, hence the start at 1: a single page gets none, and two
    // pages across at zoom 0.8 get one at ox + 872.
    for (int i = 1; i < PagesAcross; ++i) {
        int x = ox + int(i * g_nPageWidth * Zoom);
        pDC->MoveTo(x, oy);
        pDC->LineTo(x, oy + extent.cy);
    }
    for (int j = 1; j < PagesDown; ++j) {
        int y = oy + int(j * g_nPageHeight * Zoom);
        pDC->MoveTo(ox, y);
        pDC->LineTo(ox + extent.cx, y);
    }
    // The old pen goes back before the local pen is destroyed, since a GDI object must not be
    // deleted while selected.
    pDC->SelectObject(old);
    DrawDiagram(pDC, -1, ox, oy, 0, 0, Zoom);
}

void CVorloPCView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (bActivate)
        OnDiagramActivated();
}

void CVorloPCView::OnDiagramActivated()
{
    // The palette's block limit is that of the active diagram's own family.
    // The frame's active child decides which diagram that is: a late focus
    // event of another view does not.
    CMainFrame* frame = FbdMainFrame();
    // Without a main frame this view counts as the active one, and when the frame reports no
    // active diagram the update goes ahead too.
    CVorloPCView* active = frame ? frame->ActiveDiagramView() : this;
    if (active != this && active)
        return;
    if (CVorloPCDoc* doc = GetDocument())
        ApplyFamilyBlockLimit(doc->Family);
    RefreshStatusPanes();
}

BOOL CVorloPCView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    Invalidate(TRUE);
    return CScrollView::OnMouseWheel(nFlags, zDelta, pt);
}

void CVorloPCView::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (KeypadMode && HoldFlag)
        ::SetCursor(AfxGetApp()->LoadCursor(IDC_HOLD_CURSOR));
    CScrollView::OnRButtonUp(nFlags, point);
}

BOOL CVorloPCView::PreTranslateMessage(MSG* pMsg)
{
    return CScrollView::PreTranslateMessage(pMsg);
}

void CVorloPCView::OnTimer(UINT_PTR nIDEvent)
{
    // The simulation, monitoring and transfer timers are handled by their
    // own code.
    if (PanelTimer(nIDEvent))
        return;
    // Reached only for timers that PanelTimer did not claim.
    CScrollView::OnTimer(nIDEvent);
}

// In Key Pad mode the mouse works the front panel.
void CVorloPCView::OnLButtonDown(UINT nFlags, CPoint point)
{
    // PanelMouse receives the panel handler as a member pointer; a false result means the panel
    // did not take the event, and the base class gets it. The next three mouse handlers work the
    // same way.
    if (!PanelMouse(&CFrontPanel::OnPanelLButtonDown, nFlags, point))
        CScrollView::OnLButtonDown(nFlags, point);
}

void CVorloPCView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!PanelMouse(&CFrontPanel::OnPanelLButtonUp, nFlags, point))
        CScrollView::OnLButtonUp(nFlags, point);
}

void CVorloPCView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!PanelMouse(&CFrontPanel::OnPanelMouseMove, nFlags, point))
        CScrollView::OnMouseMove(nFlags, point);
}

void CVorloPCView::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (!PanelMouse(&CFrontPanel::OnPanelRButtonDown, nFlags, point))
        CScrollView::OnRButtonDown(nFlags, point);
}

BOOL CVorloPCView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    PanelSetCursorMessage();
    return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

void CVorloPCView::OnSimulator()
{
    // The command is a toggle. Stopping ends timers 1, 2 and 5 and puts ToolCode back to 0;
    // starting sets it to -1 and raises SimScanFlag, but starts no timer here.
    if (m_bSimulating) {
        KillTimer(1);
        KillTimer(2);
        KillTimer(5);
        m_bSimulating = 0;
        ToolCode = 0;
    } else {
        m_bSimulating = 1;
        SimScanFlag = 1;
        ToolCode = -1;
    }
    // Called after the flag has changed, so that the panel follows the new state and not the old
    // one.
    PanelFollowRunState();
    Invalidate(FALSE);
}

void CVorloPCView::OnTempSimPanel()
{
    TempPanelShown = !TempPanelShown;
}

void CVorloPCView::OnUpdateTempSimPanel(CCmdUI* pCmdUI)
{
    // The shown flag keeps its value while no simulation runs; only the check mark is suppressed,
    // so it returns with the next simulation.
    pCmdUI->Enable(m_bSimulating);
    pCmdUI->SetCheck(TempPanelShown && m_bSimulating);
}

void CVorloPCView::OnAnalogInputPanel()
{
    CVorloPCDoc* doc = GetDocument();
    if (!doc || (doc->ModelCode & 0x08))
        return; // a model without analog inputs
    AnalogPanelShown = !AnalogPanelShown;
}

void CVorloPCView::OnUpdateAnalogInputPanel(CCmdUI* pCmdUI)
{
    CVorloPCDoc* doc = GetDocument();
    // Unlike the temperature panel, this one also needs a document whose model has analog inputs,
    // and it is unavailable in Key Pad mode.
    pCmdUI->Enable(m_bSimulating && !KeypadMode && doc && !(doc->ModelCode & 0x08));
    pCmdUI->SetCheck(AnalogPanelShown && m_bSimulating);
}

void CVorloPCView::OnEntryTable()
{
    // The entry-table dialog edits the view's entry records.
}

void CVorloPCView::OnUpdateNotOnlineOrTransfer(CCmdUI* pCmdUI)
{
    // A running simulation does not disable these commands; OnUpdateNotRunning is the test that
    // includes it.
    pCmdUI->Enable(!Online() && !m_bReading && !m_bWriting);
}

void CVorloPCView::OnUpdateNotRunning(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!Online() && !m_bSimulating);
}

void CVorloPCView::LinkSetTimer(UINT id, UINT ms)
{
    // The link state is told first in either case. The window timer is added only when a window
    // exists, because SetTimer and KillTimer need a valid handle.
    CLinkView::LinkSetTimer(id, ms);
    if (GetSafeHwnd())
        SetTimer(id, ms);
}

void CVorloPCView::LinkKillTimer(UINT id)
{
    CLinkView::LinkKillTimer(id);
    if (GetSafeHwnd())
        KillTimer(id);
}

int CVorloPCView::GetDocStationId() const
{
    CVorloPCDoc* doc = GetDocument();
    // The document's number wins; the link state's own copy serves only when there is no document.
    return doc ? doc->StationNumber : CLinkView::GetDocStationId();
}

void CVorloPCView::SetDocStationId(int id)
{
    // Both copies are written, so the fallback in GetDocStationId agrees with the document.
    if (CVorloPCDoc* doc = GetDocument())
        doc->StationNumber = id;
    CLinkView::SetDocStationId(id);
}

void CVorloPCView::OnHSInputPanel()
{
    CVorloPCDoc* doc = GetDocument();
    if (!HSInputPanel || !doc || (doc->ModelCode & 0x08))
        return;
    if (HSInputPanel->GetSafeHwnd() && HSInputPanel->IsWindowVisible()) {
        // The position has to be read before the window is destroyed; the next opening uses it.
        HSInputPanel->GetWindowRect(&HSInputPanelRect);
        HSInputPanel->DestroyWindow();
        return;
    }
    // A window that exists but is hidden is removed first, since one dialog object can hold only
    // one window.
    if (HSInputPanel->GetSafeHwnd())
        HSInputPanel->DestroyWindow();
    // The view pointers and values are set before Create because dialog initialisation runs inside
    // that call.
    HSInputPanel->m_pView = this;
    HSInputPanel->m_pViewWnd = this;
    HSInputPanel->m_nValue1 = m_anHSValue[1];
    HSInputPanel->m_nValue2 = m_anHSValue[2];
    if (!HSInputPanel->Create())
        return;
    // The rectangle is empty until the window has been closed once from here, so the first opening
    // keeps the default place. Only the position is restored, not the size.
    if (!HSInputPanelRect.IsRectEmpty())
        HSInputPanel->SetWindowPos(nullptr, HSInputPanelRect.left, HSInputPanelRect.top, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER);
    HSInputPanel->ShowWindow(SW_SHOW);
}

void CVorloPCView::OnUpdateHSInputPanel(CCmdUI* pCmdUI)
{
    CVorloPCDoc* doc = GetDocument();
    pCmdUI->Enable(doc && !(doc->ModelCode & 0x08) && Simulating());
    pCmdUI->SetCheck(HSInputPanel && HSInputPanel->GetSafeHwnd() && HSInputPanel->IsWindowVisible() ? 1 : 0);
}

/*
 * Holds the diagram view's life cycle: the message map that leads window messages, commands and
 * their enabled states to the view's methods, and the set-up, painting and tear-down of the
 * window. The constructor connects the simulation, monitor, link and front panel to the view while
 * it has neither window nor document; OnInitialUpdate then does the work that needs both. The
 * destructor begins with the monitor's worker, because that thread reads the view. A repaint shows
 * either the front panel or the diagram. The link's timer and station calls are answered twice, by
 * the link host and by the view's own window or document.
 */
#include "fbd/view/vorlopcview.h"
#include "link/mythread.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/view/viewcmdres.h"
#include "fbd/dialogs/blockmessage.h"
#include "fbd/dialogs/hssetupdlg.h"
#include "fbd/dialogs/operandprops.h"
#include "link/linkport.h"
#include "fbd/view/diagramframe.h"
#include "fbd/model/operandtable.h"
#include "fbd/model/programdata.h"
#include "fbd/model/diagramdocument.h"
#include "link/linkdlgres.h"
#include "link/linkglobals.h"
#include "platform/gui/tooltip.h"
#include "fbd/dialogs/listdlgres.h"
#include "fbd/dialogs/symboldlg.h"
#include "fbd/view/simpanels.h"
#include "fbd/view/simpanelhost.h"
#include "shell/modelcode.h"

#include <cstdio>

// Makes the two map entries of one block tool. ON_COMMAND_EX passes the command id to its handler,
// so a single OnBlockTool can serve the whole palette and tell the tools apart by number. A tool
// whose id has no such entry in the map below does not reach OnBlockTool from here.
#define VIEW_BLOCK_TOOL(id) ON_COMMAND_EX(id, &CVorloPCView::OnBlockTool) ON_UPDATE_COMMAND_UI(id, &CVorloPCView::OnUpdateBlockTool)

// Borrowed, not owned: the destructor sets it back to null if it still points to the view that is
// going away.
CVorloPCView* g_pCurrentView = nullptr;
// Size of one page at zoom 1, shared by all views; DiagramExtent multiplies it by the page counts
// and the zoom.
int g_nPageWidth = 1090;
int g_nPageHeight = 680;

// Lets MFC create the view from its run-time class, which is why the constructor takes no
// arguments.
IMPLEMENT_DYNCREATE(CVorloPCView, CScrollView)

BEGIN_MESSAGE_MAP(CVorloPCView, CScrollView)
    ON_WM_MOUSEWHEEL()
    ON_WM_RBUTTONUP()
    ON_WM_TIMER()
    ON_MESSAGE(WM_MONITOR_POLLED, &CVorloPCView::OnMonitorPolled)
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
    ON_COMMAND(ID_DATA_LINK_PANEL, &CVorloPCView::OnDataLinkPanel)
    ON_UPDATE_COMMAND_UI(ID_DATA_LINK_PANEL, &CVorloPCView::OnUpdateDataLinkPanel)
    ON_COMMAND(ID_ANALOG_SIM_PANEL, &CVorloPCView::OnAnalogSimPanel)
    ON_UPDATE_COMMAND_UI(ID_ANALOG_SIM_PANEL, &CVorloPCView::OnUpdateAnalogSimPanel)
    ON_COMMAND(ID_INPUT_SWITCH_PANEL, &CVorloPCView::OnInputSwitchPanel)
    ON_UPDATE_COMMAND_UI(ID_INPUT_SWITCH_PANEL, &CVorloPCView::OnUpdateInputSwitchPanel)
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
    ON_UPDATE_COMMAND_UI(ID_SIMULATOR, &CVorloPCView::OnUpdateSimulator)
    ON_COMMAND(ID_PAUSE_SIMULATION, &CVorloPCView::OnPauseSimulation)
    ON_UPDATE_COMMAND_UI(ID_PAUSE_SIMULATION, &CVorloPCView::OnUpdatePauseSimulation)
    ON_COMMAND(ID_STOP_SIMULATION, &CVorloPCView::OnStopSimulation)
    ON_UPDATE_COMMAND_UI(ID_STOP_SIMULATION, &CVorloPCView::OnUpdateStopSimulation)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_UPDATE_COMMAND_UI(ID_SELECT_MODEL, &CVorloPCView::OnUpdateSelectModel)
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
    ON_COMMAND(ID_LINK_WRITE, &CVorloPCView::OnWrite)
    ON_UPDATE_COMMAND_UI(ID_LINK_WRITE, &CVorloPCView::OnUpdateModuleCommand)
    ON_COMMAND(ID_LINK_READ, &CVorloPCView::OnRead)
    ON_UPDATE_COMMAND_UI(ID_LINK_READ, &CVorloPCView::OnUpdateModuleCommand)
    ON_COMMAND(ID_LINK_QUIT, &CVorloPCView::OnQuit)
    ON_UPDATE_COMMAND_UI(ID_LINK_QUIT, &CVorloPCView::OnUpdateQuit)
    ON_COMMAND(ID_SET_ID, &CVorloPCView::OnSetId)
    ON_COMMAND(ID_SET_ANALOG, &CVorloPCView::OnSetAnalog)
    // editing: selection, deletion, undo
    ON_COMMAND(ID_TOOL_SELECT, &CVorloPCView::OnToolSelect)
    ON_UPDATE_COMMAND_UI(ID_TOOL_SELECT, &CVorloPCView::OnUpdateToolSelect)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CVorloPCView::OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CVorloPCView::OnUpdateEditSelectAll)
    ON_COMMAND(ID_EDIT_DELETE_SEL, &CVorloPCView::OnEditDelete)
    ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE_SEL, &CVorloPCView::OnUpdateEditCut)
    ON_COMMAND(ID_EDIT_DELETE, &CVorloPCView::OnEditDelete)
    ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE, &CVorloPCView::OnUpdateEditDelete)
    ON_COMMAND(ID_DELETE_ALL_COMMENTS, &CVorloPCView::OnDeleteAllComments)
    ON_UPDATE_COMMAND_UI(ID_DELETE_ALL_COMMENTS, &CVorloPCView::OnUpdateDeleteAllComments)
    ON_COMMAND(ID_EDIT_UNDO, &CVorloPCView::OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CVorloPCView::OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CVorloPCView::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CVorloPCView::OnUpdateEditRedo)
    // clipboard
    ON_COMMAND(ID_EDIT_CUT, &CVorloPCView::OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CVorloPCView::OnUpdateEditCut)
    ON_COMMAND(ID_EDIT_COPY, &CVorloPCView::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CVorloPCView::OnUpdateEditCut)
    ON_COMMAND(ID_EDIT_PASTE, &CVorloPCView::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CVorloPCView::OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_PASTE_HERE, &CVorloPCView::OnEditPasteHere)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_HERE, &CVorloPCView::OnUpdateEditPasteHere)
    // alignment and layout
    ON_COMMAND(ID_ALIGN_UP, &CVorloPCView::OnAlignUp)
    ON_COMMAND(ID_ALIGN_DOWN, &CVorloPCView::OnAlignDown)
    ON_COMMAND(ID_ALIGN_LEFT, &CVorloPCView::OnAlignLeft)
    ON_COMMAND(ID_ALIGN_RIGHT, &CVorloPCView::OnAlignRight)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_UP, &CVorloPCView::OnUpdateAlign)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_DOWN, &CVorloPCView::OnUpdateAlign)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_LEFT, &CVorloPCView::OnUpdateAlign)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_RIGHT, &CVorloPCView::OnUpdateAlign)
    ON_COMMAND(ID_ALIGN_AUTO, &CVorloPCView::OnAutoAlign)
    ON_UPDATE_COMMAND_UI(ID_ALIGN_AUTO, &CVorloPCView::OnUpdateAutoAlign)
    // zoom and page
    ON_COMMAND(ID_ZOOM_IN, &CVorloPCView::OnZoomIn)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_IN, &CVorloPCView::OnUpdateZoomIn)
    ON_COMMAND(ID_ZOOM_OUT, &CVorloPCView::OnZoomOut)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_OUT, &CVorloPCView::OnUpdateZoomOut)
    ON_COMMAND(ID_ZOOM_BACK, &CVorloPCView::OnZoomBack)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_BACK, &CVorloPCView::OnUpdateNotKeypad)
    ON_COMMAND(ID_GRID_DOT, &CVorloPCView::OnGridDot)
    ON_UPDATE_COMMAND_UI(ID_GRID_DOT, &CVorloPCView::OnUpdateGridDot)
    // find, text screens, model change
    ON_COMMAND(ID_EDIT_FIND, &CVorloPCView::OnEditFind)
    ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, &CVorloPCView::OnUpdateNotKeypad)
    ON_COMMAND(ID_SELECT_MODEL, &CVorloPCView::OnSelectModel)
    // palette tools
    ON_COMMAND(ID_TOOL_COMMENTS, &CVorloPCView::OnToolComments)
    ON_UPDATE_COMMAND_UI(ID_TOOL_COMMENTS, &CVorloPCView::OnUpdateToolComments)
    ON_COMMAND(ID_TOOL_CONNECT, &CVorloPCView::OnToolConnect)
    ON_UPDATE_COMMAND_UI(ID_TOOL_CONNECT, &CVorloPCView::OnUpdateToolComments)
    ON_COMMAND(ID_TOOL_CUTER, &CVorloPCView::OnToolCuter)
    ON_UPDATE_COMMAND_UI(ID_TOOL_CUTER, &CVorloPCView::OnUpdateToolCuter)
    ON_COMMAND_EX(ID_PALETTE_IO, &CVorloPCView::OnPaletteBarCommand)
    ON_COMMAND_EX(ID_PALETTE_LOGIC, &CVorloPCView::OnPaletteBarCommand)
    ON_COMMAND_EX(ID_PALETTE_FUNC, &CVorloPCView::OnPaletteBarCommand)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_IO, &CVorloPCView::OnUpdatePaletteBar)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_LOGIC, &CVorloPCView::OnUpdatePaletteBar)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_FUNC, &CVorloPCView::OnUpdatePaletteBar)
    ON_COMMAND(ID_ALL_PALETTES, &CVorloPCView::OnAllPalettes)
    ON_UPDATE_COMMAND_UI(ID_ALL_PALETTES, &CVorloPCView::OnUpdateAllPalettes)
    VIEW_BLOCK_TOOL(32878) VIEW_BLOCK_TOOL(32879) VIEW_BLOCK_TOOL(32921) VIEW_BLOCK_TOOL(32880)
    VIEW_BLOCK_TOOL(32883) VIEW_BLOCK_TOOL(32884) VIEW_BLOCK_TOOL(32881) VIEW_BLOCK_TOOL(33016)
    VIEW_BLOCK_TOOL(32885) VIEW_BLOCK_TOOL(32886) VIEW_BLOCK_TOOL(33038) VIEW_BLOCK_TOOL(32887)
    VIEW_BLOCK_TOOL(32977) VIEW_BLOCK_TOOL(32978) VIEW_BLOCK_TOOL(32896) VIEW_BLOCK_TOOL(32971)
    VIEW_BLOCK_TOOL(32899) VIEW_BLOCK_TOOL(32900) VIEW_BLOCK_TOOL(32901) VIEW_BLOCK_TOOL(32907)
    VIEW_BLOCK_TOOL(32906) VIEW_BLOCK_TOOL(32908) VIEW_BLOCK_TOOL(32888) VIEW_BLOCK_TOOL(32889)
    VIEW_BLOCK_TOOL(32890) VIEW_BLOCK_TOOL(32891) VIEW_BLOCK_TOOL(32892) VIEW_BLOCK_TOOL(32893)
    VIEW_BLOCK_TOOL(32894) VIEW_BLOCK_TOOL(32895) VIEW_BLOCK_TOOL(33050) VIEW_BLOCK_TOOL(33053)
    VIEW_BLOCK_TOOL(33064) VIEW_BLOCK_TOOL(33065) VIEW_BLOCK_TOOL(33067) VIEW_BLOCK_TOOL(33058)
    VIEW_BLOCK_TOOL(33059) VIEW_BLOCK_TOOL(33060) VIEW_BLOCK_TOOL(33062) VIEW_BLOCK_TOOL(33063)
    VIEW_BLOCK_TOOL(33066) VIEW_BLOCK_TOOL(33068)
    ON_COMMAND(ID_PARAMETERS_LIST, &CVorloPCView::OnParametersList)
    ON_UPDATE_COMMAND_UI(ID_PARAMETERS_LIST, &CVorloPCView::OnUpdateParametersList)
    ON_COMMAND(ID_EDIT_PROPERTIES, &CVorloPCView::OnProperties)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PROPERTIES, &CVorloPCView::OnUpdateProperties)
    ON_COMMAND(ID_SYMBOL, &CVorloPCView::OnSymbol)
    ON_COMMAND(ID_HMI_TEXT, &CVorloPCView::OnHmiText)
    ON_UPDATE_COMMAND_UI(ID_HMI_TEXT, &CVorloPCView::OnUpdateLinkComPort)
    ON_COMMAND(ID_FILE_PRINT, &CVorloPCView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CVorloPCView::OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CVorloPCView::OnUpdatePrintCommands)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CVorloPCView::OnUpdatePrintCommands)
    ON_COMMAND(ID_PAGE_FORMAT, &CVorloPCView::OnPageFormat)
    ON_UPDATE_COMMAND_UI(ID_PAGE_FORMAT, &CVorloPCView::OnUpdatePageFormat)
    ON_COMMAND(ID_PRINT_TITLE, &CVorloPCView::OnPrintTitle)
END_MESSAGE_MAP()

CVorloPCView::CVorloPCView()
{
    // The view is the simulation's window, link and stimulus records.
    Sim().Window = this;
    Sim().LinkState = this;
    Sim().Stimuli = this;
    CString word = EditionWord();
    // Both words set the flag; the font loading at the end of the constructor tells them apart
    // again.
    EditionFlag = (word == "ZAF" || word == "QUIBEL") ? 1 : 0;

    // The context of the whole screen, since the view has no window of its own yet. The same w and
    // h later give the panel its size.
    CClientDC screen(nullptr);
    int w = screen.GetDeviceCaps(HORZRES), h = screen.GetDeviceCaps(VERTRES);
    // Two screen widths have fixed extents, chosen by the width alone: 1024 gives 1020 by 612
    // whatever the height is.
    if (w == 1024) {
        ScreenExtentX = 1020;
        ScreenExtentY = 612;
    } else if (w == 800) {
        ScreenExtentX = 795;
        ScreenExtentY = 445;
    } else {
        // Any other width takes the screen as it is, so 1920 by 1080 stays 1920 by 1080.
        ScreenExtentX = w;
        ScreenExtentY = h;
    }
    // 96 dots per inch is Windows' normal text size: 96 gives 0, 120 gives 1.
    LargeFonts = screen.GetDeviceCaps(LOGPIXELSX) > 96 ? 1 : 0;

    // The page size is global, so creating a view puts it back to these values for the views
    // already open too.
    g_nPageWidth = 1090;
    g_nPageHeight = 680;
    SetPageLayout(g_nPageWidth, g_nPageHeight, PagesDown, PagesAcross);

    // The block dialogs show their refusals in the editor's message dialog.
    SetBlockMessageHandler(&ShowInMessageDialog);
    // The monitor reads the document's model on its worker and asks for
    // the polled states to be shown on the UI thread.
    Monitor().CurrentModel = [this]() -> const CModelType* {
        // Looked up at each call and not captured: MFC attaches the document after construction,
        // so at this point there is none.
        const CDiagramDocument* doc = GetDocument();
        // The pointer is borrowed from the document's smart pointer and holds only as long as the
        // document keeps that model. Null means no document or no model.
        return doc ? doc->CurrentModel.get() : nullptr;
    };
    // PostMessage returns at once, so the worker does not wait for the UI thread; the message map
    // hands the message to OnMonitorPolled.
    Monitor().PostPolled = [this]() { PostMessage(WM_MONITOR_POLLED, 0, 0); };
    // The simulation's tool windows (windows created on demand).
    m_toolWindows.CreateObjects();
    Link().SetEditionFlag(EditionFlag);
    TakeRelaySettings(); // the link starts from the program's settings
    ResetUndoHistory();

    // The front panel: its canvas and the font's glyphs (its kept pictures
    // are loaded when it is first drawn: a diagram's first picture needs none).
    Panel().SetPanelSize(w, h);
    // The second argument is true for QUIBEL alone; ZAF sets EditionFlag as well but passes false.
    Panel().LoadFontGlyphs(g_pFontFile, EditionFlag && word == "QUIBEL");
}

CVorloPCView::~CVorloPCView()
{
    // A poll still running reads this view: it ends first.
    Monitor().StopMonitorWorker();
    m_paintMarks.DestroyToolTip();
    // Cleared only if it points here, so that a pointer to another view outlives this one.
    if (g_pCurrentView == this)
        g_pCurrentView = nullptr;
    DestroySimPanels();
    // The window goes before its C++ object, which still has to receive the messages that
    // DestroyWindow sends. With no dialog the pointer is null and the delete does nothing.
    if (SymbolDialog && SymbolDialog->GetSafeHwnd())
        SymbolDialog->DestroyWindow();
    delete SymbolDialog;
    // The port is one object for the whole program, so it is closed only if this view's link is
    // open; otherwise it is left as it is.
    if (Link().LinkOpen())
        g_LinkPort.Close();
    // Same rule as for the current view: another view's link stays registered.
    if (g_pLinkView == &Link())
        g_pLinkView = nullptr;
    m_linkDialogs.Close();
}

CDiagramDocument* CVorloPCView::GetDocument() const
{
    // Gives null both without a document and with one of another class, so callers test the result
    // before using it.
    return dynamic_cast<CDiagramDocument*>(m_pDocument);
}

void CVorloPCView::ShowDiagram(CDiagramModel& diagram)
{
    // The diagram goes in as a changeable reference; the caller should not count on it holding the
    // same content afterwards.
    ExchangeContent(diagram);
    // May run before the window exists; then there is nothing to repaint, and the first paint
    // shows the new content.
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

CSize CVorloPCView::DiagramExtent() const
{
    // The casts drop the fraction. One page at zoom 0.64 (one Zoom Out from 0.8) gives 697 by 435,
    // from 697.6 and 435.2.
    return CSize(long(PagesAcross * g_nPageWidth * Zoom), long(g_nPageHeight * PagesDown * Zoom));
}

void CVorloPCView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    // A borrowed pointer into the document: if the document ever replaces its table, this must be
    // fetched again.
    if (CDiagramDocument* doc = GetDocument())
        m_pOperands = doc->OperandTable.get();
    // CScrollView needs its mapping mode and extent before the first paint, and asserts without
    // them.
    SetScrollSizes(MM_TEXT, ScrollExtent());
    SetPageLayout(g_nPageWidth, g_nPageHeight, PagesDown, PagesAcross);
    RefreshDerivedCounts();
    // The history starts with the diagram as it was opened or created.
    ResetUndoHistory();
    // Done here and not in the constructor, because the tooltip needs the view's window as its
    // parent.
    m_paintMarks.CreateToolTip(this);
    RefreshStatusPanes();
}

void CVorloPCView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // One logical unit is one pixel. On screen the base class then moves the origin by the scroll
    // position, so drawing code works in diagram coordinates; pointer positions need the scroll
    // position added, as KeepRubberLineAtPointer does.
    pDC->SetMapMode(MM_TEXT);
    CScrollView::OnPrepareDC(pDC, pInfo);
}

void CVorloPCView::OnDraw(CDC* pDC)
{
    // Counted before the choice below, so paints of the panel and of the diagram both add one.
    ++PaintCount;
    // In Key Pad mode the front panel is drawn instead of the diagram.
    if (!PanelPaint(pDC))
        DrawDiagram(pDC);
    // A finished transfer's progress window goes with the next repaint.
    if (!Link().Reading() && !Link().Writing())
        HideTransferProgress();
}

void CVorloPCView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // Runs on deactivation too and gets the flag to tell the two apart; the block limit and status
    // panes are renewed on activation only.
    SimPanelsForActivation(bActivate);
    if (bActivate)
        OnDiagramActivated();
}

void CVorloPCView::OnDiagramActivated()
{
    // The palette's block limit is that of the active diagram's own family.
    // The frame's active child decides which diagram that is: a late focus
    // event of another view does not.
    CDiagramFrame* frame = DiagramFrame();
    // Without a frame the view takes itself as the active one.
    CVorloPCView* active = frame ? frame->ActiveDiagramView() : this;
    // Only a different, existing active view stops the update. If the frame names none, this view
    // goes on.
    if (active != this && active)
        return;
    if (CDiagramDocument* doc = GetDocument())
        ApplyFamilyBlockLimit(doc->Family);
    RefreshStatusPanes();
}

BOOL CVorloPCView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // The base scrolls by moving the pixels and repainting the uncovered strip; with the whole
    // view invalid, the picture is drawn anew instead.
    Invalidate(TRUE);
    return CScrollView::OnMouseWheel(nFlags, zDelta, pt);
}

void CVorloPCView::OnRButtonUp(UINT nFlags, CPoint point)
{
    // The hold cursor is put back after a right click, but only in Key Pad mode while the panel's
    // menus report a hold.
    if (KeypadMode && Panel().Menus().Hold())
        ::SetCursor(AfxGetApp()->LoadCursor(IDC_HOLD_CURSOR));
    CScrollView::OnRButtonUp(nFlags, point);
}

BOOL CVorloPCView::PreTranslateMessage(MSG* pMsg)
{
    // Comes before the base call, which may consume the message; the tooltip would then miss the
    // mouse movement it works from.
    m_paintMarks.RelayEvent(pMsg);
    return CScrollView::PreTranslateMessage(pMsg);
}

BOOL CVorloPCView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The panel has its turn first, but the answer returned to Windows is the base class's.
    PanelSetCursorMessage();
    return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

// Shared by several commands in the map. During a program read, for example, Reading() is nonzero
// and they are grey; OnLinkTimer sets it to 0 at the end, and the next update enables them again.
void CVorloPCView::OnUpdateNotOnlineOrTransfer(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!Online() && !Link().Reading() && !Link().Writing());
}

// Tests monitoring and simulation, not transfers, unlike the handler above.
void CVorloPCView::OnUpdateNotRunning(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!Online() && !m_bSimulating);
}

void CVorloPCView::LinkSetTimer(UINT id, UINT ms)
{
    // The qualified name calls CLinkHost's own version without virtual dispatch, so an override in
    // the host's class is not entered.
    m_linkHost.CLinkHost::LinkSetTimer(id, ms);
    // The window timer uses the same id, so its ticks arrive in OnTimer and are routed by that id.
    // Setting an id that is already running restarts its interval. Without a window only the host
    // is told.
    if (GetSafeHwnd())
        SetTimer(id, ms);
}

// Counterpart of LinkSetTimer; a plain KillTimer would leave the host uninformed. OnLinkTimer
// calls this before it starts a read or write: a window timer repeats until killed, and a tick
// during the transfer would start it a second time.
void CVorloPCView::LinkKillTimer(UINT id)
{
    m_linkHost.CLinkHost::LinkKillTimer(id);
    if (GetSafeHwnd())
        KillTimer(id);
}

int CVorloPCView::GetDocStationId() const
{
    CDiagramDocument* doc = GetDocument();
    // The document's number wins; the host's answer is used only while no diagram document is
    // attached.
    return doc ? doc->StationNumber : m_linkHost.CLinkHost::GetDocStationId();
}

void CVorloPCView::SetDocStationId(int id)
{
    if (CDiagramDocument* doc = GetDocument())
        doc->StationNumber = id;
    // The host is told with or without a document, as GetDocStationId turns to it when there is
    // none.
    m_linkHost.CLinkHost::SetDocStationId(id);
}

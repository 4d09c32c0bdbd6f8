/*
 * Runs the editor's main window and its diagram windows: tool bars, status panes, help and
 * closing. Diagram windows report activation and destruction to the main frame, where UpdateBars
 * derives the visible bars from the active window. Closing, of one diagram or of the program,
 * first has a running simulation or monitoring stopped with the user's consent and only then deals
 * with unsaved documents. The frame is looked up through the application each time and may be
 * missing during startup and shutdown, so callers test it.
 */
#include "fbd/app/mainfrm.h"

#include "fbd/dialogs/fbdres.h"
#include "platform/gui/help.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "shell/themeicons.h"
#include "platform/core/threads.h"
#include "fbd/app/vorlopcapp.h"
#include "fbd/app/vorlopcdoc.h"
#include "fbd/view/vorlopcview.h"

#include <vector>

namespace {

// The position here is the pane number used by SetStatusText and SetPaneWidths, so the order must
// match their cases and tables.
const UINT kIndicators[] = {ID_INDICATOR_FILE, ID_INDICATOR_VERSION, ID_INDICATOR_RUN, ID_INDICATOR_ONLINE,
                            ID_INDICATOR_MODEL, ID_INDICATOR_PAGE, ID_INDICATOR_FREE_BLOCKS};

// The prefix of a pane: its string up to and including the last ':'.
CString PrefixOf(UINT id)
{
    CString s = LoadText(id);
    int colon = s.ReverseFind(':');
    // "a:b:c" gives "a:b:"; a string without a colon gives an empty prefix.
    return colon < 0 ? CString() : s.Left(colon + 1);
}

int ScreenWidth()
{
    CClientDC dc(nullptr); // the screen
    int w = dc.GetDeviceCaps(HORZRES);
    // A device that reports no width counts as 1024 pixels, so the pane width derived from it is
    // never zero.
    return w > 0 ? w : 1024;
}

CVorloPCView* FirstDiagramView(CDocument* doc)
{
    // The document must not be null. The result is null if it has no view or its first view is of
    // another class.
    POSITION pos = doc->GetFirstViewPosition();
    return pos ? dynamic_cast<CVorloPCView*>(doc->GetNextView(pos)) : nullptr;
}

// How long a monitoring poll already on its way is given to finish before
// the question opens.
constexpr DWORD kMonitorSettleMs = 400;

// Before a diagram's window closes: a running simulation or monitoring stops
// once the user confirms it. With `holdSimulationClock` the simulation's
// clock stands while the question is open. False when the user keeps it
// running: the window stays.
bool StopRunningModesFirst(CVorloPCView* view, bool holdSimulationClock)
{
    if (view && view->Simulating()) {
        // The clock resumes only when the user refuses; after a confirmation OnSimulator ends the
        // simulation anyway.
        if (holdSimulationClock)
            view->PauseSimulationClock();
        CConfirmDlg dlg;
        if (dlg.AskText(IDS_STOP_SIMULATION) != IDOK) {
            if (holdSimulationClock)
                view->ResumeSimulationClock();
            return false;
        }
        view->OnSimulator();
    } else if (view && view->Online()) {
        // The tick is paused before the wait, so that no new poll starts while the last one
        // finishes. The wait blocks this thread.
        view->PauseMonitorTick();
        Sleep(kMonitorSettleMs);
        CConfirmDlg dlg;
        if (dlg.AskText(IDS_STOP_MONITOR) != IDOK) {
            view->ResumeMonitorTick();
            return false;
        }
        view->OnMonitor();
    }
    // A missing view, or one with nothing running, is no obstacle to closing.
    return true;
}

} // namespace

fbd::CMainFrame* FbdMainFrame()
{
    CVorloPCApp* app = FbdApp();
    return app ? app->MainFrame() : nullptr;
}

namespace fbd {

// ---------------------------------------------------------------- CMainFrame

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_CLOSE()
    ON_COMMAND(ID_HELP_TOPICS, &CMainFrame::OnHelp)
    ON_MESSAGE(WM_STOP_MONITOR, &CMainFrame::OnStopMonitor)
    ON_MESSAGE(WM_SHOW_LINK_MESSAGE, &CMainFrame::OnShowLinkMessage)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    DocMenu.LoadMenu(IDR_FBDTYPE);
    // Owned by the frame and deleted in the destructor.
    ConfirmDialog = new CConfirmDlg;
}

CMainFrame::~CMainFrame()
{
    // A port still open is closed with the main frame, at the latest.
    if (g_LinkPort.IsOpen())
        g_LinkPort.Close();
    delete ConfirmDialog;
    ConfirmDialog = nullptr;
    DocMenu.DestroyMenu();
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Each -1 below makes the creation of the window fail, so the frame never appears with only
    // part of its bars.
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_strTitle = LoadText(IDS_FRAME_TITLE);
    SetWindowText(m_strTitle);

    const DWORD top = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    const DWORD bottom = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    struct BarSpec {
        CToolBar* bar;
        UINT id;
        DWORD style;
    };
    const BarSpec topBars[] = {{&ToolBar128, IDR_MAINFRAME, top}, {&ToolBar634, IDR_LINKBAR, top},
                               {&ToolBar131, IDR_DOCBAR, top}};
    // The buttons are loaded only once the bar's window exists; the || stops at the first failure.
    for (const BarSpec& b : topBars)
        if (!b.bar->CreateEx(this, TBSTYLE_FLAT, b.style, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
            !b.bar->LoadToolBar(b.id))
            return -1;
    if (!StatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !StatusBar.SetIndicators(kIndicators, int(sizeof kIndicators / sizeof kIndicators[0])))
        return -1;
    const BarSpec bottomBars[] = {{&ToolBar133, IDR_EDITBAR, bottom}, {&PaletteBar135, IDR_PALETTE_IO, bottom},
                                  {&PaletteBar137, IDR_PALETTE_LOGIC, bottom},
                                  {&PaletteBar139, IDR_PALETTE_FUNC, bottom}};
    for (const BarSpec& b : bottomBars)
        if (!b.bar->CreateEx(this, TBSTYLE_FLAT, b.style, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
            !b.bar->LoadToolBar(b.id))
            return -1;
    // The palettes start hidden; UpdateBars shows them by their flags once a diagram is active.
    for (CToolBar* p : {&PaletteBar135, &PaletteBar137, &PaletteBar139})
        ShowControlBar(p, FALSE, FALSE);
    // The standard commands show the desktop theme's icons where it has them.
    for (CToolBar* bar : {&ToolBar128, &ToolBar131})
        SetThemeIcons(*bar, {{ID_FILE_NEW_DIAGRAM, "document-new"}, {ID_HELP_TOPICS, "help-contents"}});

    // Both the bar and the frame must allow docking before DockControlBar is called. The other
    // bars are not made dockable.
    ToolBar128.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&ToolBar128);
    // No diagram is open yet, so this leaves only ToolBar128 visible.
    UpdateBars();
    return 0;
}

CVorloPCView* CMainFrame::OpenDiagramForRelay()
{
    // The flag is set just for this one call and cleared even if no document results, so that
    // diagrams opened later are not affected. The null path asks for a new, empty document.
    g_bSkipModelSelect = 1;
    CDocument* created = g_pDocTemplate ? g_pDocTemplate->OpenDocumentFile(nullptr, TRUE) : nullptr;
    g_bSkipModelSelect = 0;
    auto* doc = dynamic_cast<CVorloPCDoc*>(created);
    // Null when the template is missing, the creation failed or the document is of another class.
    return doc ? doc->FirstView() : nullptr;
}

// `closing` is a window about to go that may still be the active one; it does not count as an open
// diagram.
void CMainFrame::UpdateBars(CMDIChildWnd* closing)
{
    auto shownBars = [this] {
        std::vector<bool> shown;
        for (const CControlBar* bar : m_bars)
            shown.push_back((bar->GetStyle() & WS_VISIBLE) != 0);
        return shown;
    };
    // Taken before any bar is switched and compared at the end to see whether a layout is needed.
    const std::vector<bool> shownBefore = shownBars();
    CMDIChildWnd* active = MDIGetActive();
    bool diagram = false;
    if (active && active != closing && dynamic_cast<CChildFrame*>(active))
        diagram = true;
    // Example: A is closing and active while B is open, so B keeps the diagram bars visible. With
    // no active and no closing window both pointers are null and equal, and any open diagram frame
    // counts.
    if (!diagram && active == closing) {
        // Another diagram's frame takes over when the active one goes.
        for (CMDIChildWnd* c : Children())
            if (c != closing && dynamic_cast<CChildFrame*>(c))
                diagram = true;
    }
    // Without a diagram only ToolBar128 remains, even while PreviewActive is set.
    if (!diagram) {
        ShowControlBar(&ToolBar131, FALSE, FALSE);
        ShowControlBar(&ToolBar634, FALSE, FALSE);
        ShowControlBar(&ToolBar133, FALSE, FALSE);
        ShowControlBar(&PaletteBar135, FALSE, FALSE);
        ShowControlBar(&PaletteBar137, FALSE, FALSE);
        ShowControlBar(&PaletteBar139, FALSE, FALSE);
        ShowControlBar(&StatusBar, FALSE, FALSE);
        ShowControlBar(&ToolBar128, TRUE, FALSE);
    } else if (!PreviewActive) {
        // With a diagram open and PreviewActive set, neither branch runs and the bars stay as they
        // are.
        ShowControlBar(&ToolBar128, FALSE, FALSE);
        ShowControlBar(&ToolBar131, TRUE, FALSE);
        ShowControlBar(&ToolBar634, TRUE, FALSE);
        ShowControlBar(&StatusBar, TRUE, FALSE);
        // These four follow flags that are not changed here, so a bar hidden for lack of a diagram
        // comes back as it was before.
        ShowControlBar(&ToolBar133, EditBarShown, FALSE);
        ShowControlBar(&PaletteBar135, ConstPaletteShown, FALSE);
        ShowControlBar(&PaletteBar137, LogicPaletteShown, FALSE);
        ShowControlBar(&PaletteBar139, FuncPaletteShown, FALSE);
        SetPaneWidths();
    }
    // The frame is laid out again only when a bar came or went: a layout pass
    // measures every button of every bar, and this runs at each paint of the
    // frame and each activation of a diagram.
    if (shownBars() != shownBefore)
        RecalcLayout();
}

void CMainFrame::OnPaint()
{
    // A layout may cause another paint, but that one finds the bars unchanged and lays out
    // nothing, so the painting comes to rest.
    UpdateBars();
    CMDIFrameWnd::OnPaint();
}

void CMainFrame::SetPaneWidths()
{
    if (!StatusBar.GetSafeHwnd())
        return;
    // The file name gets a sixth of the screen width, for example 320 of 1920 pixels.
    StatusBar.SetPaneInfo(0, ID_INDICATOR_FILE, SBPS_NORMAL, ScreenWidth() / 6);
    // Indexed by pane; entry 0 is a placeholder, as the loop starts at 1. The width is ten pixels
    // per character of the string, so 12 characters give 120.
    const UINT lengthOf[] = {0, ID_INDICATOR_VERSION, ID_INDICATOR_RUN, ID_INDICATOR_ONLINE, ID_INDICATOR_MODEL,
                             ID_INDICATOR_PAGE, ID_INDICATOR_PAGE};
    for (int i = 1; i < 7; ++i)
        StatusBar.SetPaneInfo(i, kIndicators[i], SBPS_NORMAL, 10 * LoadText(lengthOf[i]).GetLength());
}

void CMainFrame::SetStatusText(int pane, CString text)
{
    CString shown;
    // Pane 0 is not served here but by SetFileNameText; unknown numbers are ignored. With the pane
    // string "Page:00", the text "3" shows as "Page:3".
    switch (pane) {
    case 1: shown = " " + PrefixOf(IDS_VERSION_PREFIX) + text; break;
    case 2: shown = " " + PrefixOf(ID_INDICATOR_RUN) + text; break;
    case 3: shown = " " + text; break;
    case 4: shown = " " + PrefixOf(ID_INDICATOR_MODEL) + text; break;
    case 5: shown = PrefixOf(ID_INDICATOR_PAGE) + text; break;
    case 6: shown = PrefixOf(ID_INDICATOR_FREE_BLOCKS) + text; break;
    default: return;
    }
    if (StatusBar.GetSafeHwnd())
        StatusBar.SetPaneText(pane, shown, TRUE);
}

void CMainFrame::SetFileNameText(const CString& name)
{
    if (StatusBar.GetSafeHwnd())
        StatusBar.SetPaneText(0, name);
}

void CMainFrame::OnClose()
{
    // In this state the base class alone decides; no document is asked and no running mode is
    // stopped here.
    if (PreviewActive) {
        CMDIFrameWnd::OnClose();
        return;
    }
    // The documents are collected first, because closing one takes it out of the template's list
    // while the loop would still be walking it.
    std::vector<CVorloPCDoc*> docs;
    if (g_pDocTemplate)
        for (POSITION pos = g_pDocTemplate->GetFirstDocPosition(); pos;)
            if (auto* d = dynamic_cast<CVorloPCDoc*>(g_pDocTemplate->GetNextDoc(pos)))
                docs.push_back(d);
    bool keptOpen = false;
    for (CVorloPCDoc* doc : docs) {
        // Keeping a simulation or monitoring running ends the whole close at once; documents
        // already closed in earlier rounds stay closed.
        if (!StopRunningModesFirst(FirstDiagramView(doc), false))
            return;
        // Unmodified documents are left to the base class. A Cancel does not end the loop: the
        // remaining documents are still asked.
        if (doc->IsModified() && !doc->CloseWithQuestion())
            keptOpen = true;
    }
    // A document that stays open (Cancel, or a save that did not happen)
    // keeps the program running: nothing unsaved is thrown away.
    if (keptOpen)
        return;
    CMDIFrameWnd::OnClose();
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    // Taken before the key is dispatched, so F1 opens help whichever child window has the focus.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
        OnHelp();
        return TRUE;
    }
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

} // namespace fbd

namespace {
// Help topics by block type code.
const struct {
    // Compared with CItemBase::m_nType.
    int type;
    // Appended to the path of the help file: "::" leads to a page inside it, "#" to a place on
    // that page.
    const char* topic;
} kHelpTopics[] = {
    {2, "::/contact/contact.htm#input"}, {3, "::/contact/contact.htm#analog"},
    {4, "::/contact/contact.htm#hsinput"}, {5, "::/contact/contact.htm#output"},
    {6, "::/contact/contact.htm#x"}, {7, "::/contact/contact.htm#y"}, {8, "::/contact/contact.htm#marker"},
    {9, "::/contact/contact.htm#n"}, {10, "::/contact/contact.htm#hmi"}, {11, "::/contact/contact.htm#pwm"},
    {12, "::/contact/contact.htm#Shift"}, {13, "::/contact/contact.htm#data"}, {14, "::/contact/contact.htm#hi"},
    {15, "::/contact/contact.htm#lo"}, {16, "::/Logic Block/logicblock.htm#pulse"},
    {17, "::/Logic Block/logicblock.htm#rs"}, {18, "::/Logic Block/logicblock.htm#dif"},
    {19, "::/Logic Block/logicblock.htm#ddif"}, {20, "::/Function Block/timer.htm"},
    {21, "::/Function Block/counter.htm"}, {22, "::/Function Block/rtc.htm"},
    {23, "::/Function Block/analog.htm"}, {24, "::/Logic Block/logicblock.htm#and"},
    {25, "::/Logic Block/logicblock.htm#ande"}, {26, "::/Logic Block/logicblock.htm#nand"},
    {27, "::/Logic Block/logicblock.htm#nande"}, {28, "::/Logic Block/logicblock.htm#or"},
    {29, "::/Logic Block/logicblock.htm#nor"}, {30, "::/Logic Block/logicblock.htm#xor"},
    {31, "::/Logic Block/logicblock.htm#not"}, {32, "::/contact/contact.htm#z"}, {33, "::/contact/contact.htm#v"},
    {36, "::/edit/DUD.htm#splitline"}, {37, "::/contact/contact.htm#at"}, {38, "::/contact/contact.htm#aq"},
    {39, "::/Function Block/dr.htm"}, {50, "::/Function Block/add-subtract.htm"},
    {51, "::/Function Block/md.htm"}, {52, "::/Function Block/pid.htm"}, {53, "::/Function Block/mx.htm"},
    {54, "::/Function Block/ar.htm"}, {57, "::/Function Block/mu.htm"},
    {58, "::/Logic Block/logicblock.htm#bl"},
};
} // namespace

const char* HelpTopicOfType(int type)
{
    for (const auto& t : kHelpTopics)
        if (t.type == type)
            return t.topic;
    // Types without an entry, such as 34 and 35, have no topic.
    return nullptr;
}

namespace fbd {

void CMainFrame::OnHelp()
{
    CString file = g_strAppDir + "/" + LoadText(IDS_SHELL_DDE_APP) + ".chm";
    CVorloPCView* view = ActiveDiagramView();
    // With a selection, help concerns its first block only. If that block has no topic, nothing
    // opens, not even the general help.
    if (view && !view->Selection().Blocks().empty()) {
        int index = view->Selection().Blocks().front();
        // The index is checked against the list before the block is fetched, so a selection that
        // no longer fits the diagram yields no topic.
        CItemBase* block = index >= 0 && index < view->Diagram().m_BlockList.GetCount()
                               ? view->Diagram().m_BlockList.GetAt(index)
                               : nullptr;
        if (const char* topic = block ? HelpTopicOfType(block->m_nType) : nullptr)
            HtmlHelp(nullptr, file + topic, HH_DISPLAY_TOPIC, 0);
        return;
    }
    HINSTANCE r = ShellExecute(nullptr, "open", file, nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute returns a value above 32 on success; anything else is an error code.
    if (reinterpret_cast<std::intptr_t>(r) <= 32) {
        CMessageDlg dlg;
        dlg.ShowText(IDS_CANNOT_FIND_FILES);
    }
}

LRESULT CMainFrame::OnStopMonitor(WPARAM, LPARAM)
{
    // The view that monitors is the one that holds the link, whichever
    // diagram is active.
    auto* link = g_pLinkView ? dynamic_cast<CViewLink*>(&g_pLinkView->Host()) : nullptr;
    CVorloPCView* view = link ? &link->Owner() : nullptr;
    // Without a link view, or with one hosted by something other than a CViewLink, the active
    // diagram is taken.
    if (!view)
        view = ActiveDiagramView();
    // A request that arrives after monitoring has ended finds Online() false and does nothing.
    if (view && view->Online())
        view->OnMonitor();
    return 0;
}

LRESULT CMainFrame::OnShowLinkMessage(WPARAM wParam, LPARAM)
{
    ShowPostedText(wParam, MessageShowing);
    return 0;
}

// ---------------------------------------------------------------- CChildFrame

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
    ON_COMMAND(ID_FILE_CLOSE, &CChildFrame::OnFileClose)
    ON_WM_SYSCOMMAND()
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CChildFrame::~CChildFrame()
{
    if (CMainFrame* frame = FbdMainFrame())
        frame->ChildDestroyed = 1;
}

void CChildFrame::OnFileClose()
{
    if (CMainFrame* frame = FbdMainFrame())
        frame->UpdateBars(this);
}

void CChildFrame::OnDestroy()
{
    CMainFrame* frame = FbdMainFrame();
    CMDIChildWnd::OnDestroy();
    // The diagram windows also go when the main frame itself is destroyed; its bars are touched
    // only while its window exists.
    if (frame && frame->GetSafeHwnd()) {
        frame->ChildDestroyed = 1;
        // This window may still be the active one, so it is passed as closing and not counted.
        frame->UpdateBars(this);
    }
}

void CChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    // The view learns of its activation first, then the name pane is written, then the bars are
    // updated. When the window is deactivated only the bars are.
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (bActivate)
        if (auto* view = dynamic_cast<CVorloPCView*>(GetActiveView()))
            view->OnDiagramActivated();
    if (CMainFrame* frame = FbdMainFrame())
        if (frame->GetSafeHwnd()) {
            if (bActivate)
                NameInFirstPane();
            frame->UpdateBars();
        }
}

void CChildFrame::NameInFirstPane()
{
    // The first pane names the diagram the user now works on, as the title
    // does.
    CMainFrame* frame = FbdMainFrame();
    auto* doc = dynamic_cast<CVorloPCDoc*>(GetActiveDocument());
    // If the document is missing or of another class, the pane keeps its previous text.
    if (frame && frame->GetSafeHwnd() && doc)
        frame->SetFileNameText(doc->StatusFileName());
}

void CChildFrame::ActivateFrame(int)
{
    // The requested show state is ignored: a diagram window always opens maximized.
    CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
    // Shown with its document complete (named, read): the desktop may have
    // made it the active window before its view and title were there.
    NameInFirstPane();
}

void CChildFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The view is used before the base class is called, because a close command handled there can
    // destroy this window together with its view.
    auto* view = dynamic_cast<CVorloPCView*>(GetActiveView());
    auto* doc = view ? view->GetDocument() : nullptr;
    if (doc && doc->CurrentModel)
        if (CMainFrame* frame = FbdMainFrame())
            frame->SetStatusText(4, doc->CurrentModel->Mode);
    if (view)
        view->SimPanelsForFrameCommand(nID);
    CMDIChildWnd::OnSysCommand(nID, lParam);
}

void CChildFrame::OnClose()
{
    auto* view = dynamic_cast<CVorloPCView*>(GetActiveView());
    // Here the simulation clock stands while the question is open, unlike when the whole program
    // closes.
    if (!StopRunningModesFirst(view, true))
        return;
    // The document closes its own window, and a Cancel there leaves it open. The base class would
    // close without regard to that answer, so it serves only frames without such a document.
    if (auto* doc = view ? dynamic_cast<CVorloPCDoc*>(view->GetDocument()) : nullptr)
        doc->CloseWithQuestion();
    else
        CMDIChildWnd::OnClose();
}

void CChildFrame::OnSetFocus(CWnd* pOldWnd)
{
    CMDIChildWnd::OnSetFocus(pOldWnd);
    // The simulation's tool windows follow the active diagram: each view
    // hides and shows its own as it gives way and becomes active again.
}

} // namespace fbd

#include "ladder/app/ladmainfrm.h"
#include "ladder/app/ladcatalog.h"
#include "ladder/view/viewtoolres.h"

#include "platform/gui/help.h"
#include "link/linkui.h"
#include "ladder/view/ladres.h"
#include "ladder/view/ladtools.h"
#include "platform/gui/modal.h"
#include "ladder/app/rq7ladderapp.h"
#include "ladder/app/rq7ladderdoc.h"
#include "ladder/view/rq7ladderview.h"
#include "shell/shelldlg.h"
#include "shell/themeicons.h"

#include <cctype>
#include <cstdint>

namespace {

// The status panes: indicator ids in pane order.
const UINT kIndicators[] = {IDS_LAD_NEW_PROGRAM_NAME, IDS_LAD_PANE_VERSION, IDS_LAD_PANE_RUN,
                            IDS_LAD_OFFLINE, IDS_LAD_PANE_MODEL, IDS_LAD_PANE_STATION};
// The panes of the program's name and model.
constexpr int kNamePane = 0, kModelPane = 4;

// The label of a pane: its indicator string up to and including the last ':'.
CString LabelOf(UINT id)
{
    CString s = LoadText(id);
    int colon = s.ReverseFind(':');
    return colon < 0 ? CString() : s.Left(colon + 1);
}

int ScreenWidth(CWnd* wnd)
{
    CClientDC dc(wnd);
    int w = dc.GetDeviceCaps(HORZRES);
    return w > 0 ? w : 1024;
}

// Context-help topics by element key, compared exactly in this order.
const struct {
    const char* key;
    const char* topic;
} kHelpTopics[] = {
    {"I", "::/LadderToolsBar.htm#I"}, {"X", "::/LadderToolsBar.htm#X"}, {"Z", "::/LadderToolsBar.htm#Z"},
    {"Q", "::/LadderToolsBar.htm#Q"}, {"Y", "::/LadderToolsBar.htm#Y"}, {"M", "::/LadderToolsBar.htm#M"},
    {"T", "::/FunctionBlock.htm#T"},  {"C", "::/FunctionBlock.htm#C"},  {"R", "::/FunctionBlock.htm#R"},
    {"G", "::/FunctionBlock.htm#G"},  {"N", "::/LadderToolsBar.htm#N"}, {"D", "::/LadderToolsBar.htm#D"},
    {"H", "::/FunctionBlock.htm#HMI"}, {"P", "::/FunctionBlock.htm#PWM"}, {"L", "::/FunctionBlock.htm#link"},
    {"AS", "::/FunctionBlock.htm#AS"}, {"MD", "::/FunctionBlock.htm#MD"}, {"PI", "::/FunctionBlock.htm#PID"},
    {"MX", "::/FunctionBlock.htm#MX"}, {"AR", "::/FunctionBlock.htm#AR"}, {"S", "::/FunctionBlock.htm#shift"},
    {"DR", "::/FunctionBlock.htm#DR"}, {"MU", "::/FunctionBlock.htm#MU"},
};

// The two-letter coil kinds: second letter after first letter.
const struct {
    char first, second;
    const char* key;
} kTwoLetterKinds[] = {
    {'A', 'S', "AS"}, {'M', 'D', "MD"}, {'P', 'I', "PI"}, {'M', 'X', "MX"},
    {'A', 'R', "AR"}, {'D', 'R', "DR"}, {'M', 'U', "MU"},
};

CString HelpFilePath()
{
    return g_strLadAppDir + "\\" + LoadText(IDS_LAD_HELP_NAME) + ".chm";
}

} // namespace

void LadOpenHelpFile(CWnd* owner)
{
    HINSTANCE r = ShellExecute(owner ? owner->GetSafeHwnd() : nullptr, "open", HelpFilePath(), nullptr, nullptr,
                               SW_SHOWNORMAL);
    if (reinterpret_cast<std::intptr_t>(r) <= 32) {
        CMessageDlg dlg;
        dlg.ShowText(IDS_LAD_MISSING_FILES);
    }
}

void LadOpenHelpTopic(CWnd* owner, const char* topic)
{
    if (!topic) {
        LadOpenHelpFile(owner);
        return;
    }
    HtmlHelp(nullptr, HelpFilePath() + topic, HH_DISPLAY_TOPIC, 0);
}

const char* LadHelpTopicOfKey(const CString& key)
{
    for (const auto& t : kHelpTopics)
        if (key == t.key)
            return t.topic;
    return nullptr;
}

CString LadHelpKeyAtCursor(const CLadderProgram& p)
{
    int column = -1, displayed = -1;
    for (int c = 0; c < LAD_CURSOR_COLUMNS && column < 0; ++c)
        for (int d = 0; d < LAD_MAX_DISPLAYED_ROWS; ++d)
            if (p.CursorMatrix[c * LAD_MAX_DISPLAYED_ROWS + d] == 1) {
                column = c;
                displayed = d;
                break;
            }
    if (column < 0)
        return CString();
    const int row = p.ProgramRowOf(displayed);
    if (row < 0)
        return CString(); // a comment row
    // Element cells stand in the even columns; the last is the coil.
    const int coilColumn = 2 * (p.ElementsPerRow() - 1);
    const int base = row * p.CharsPerRow;
    if (column % 2 != 0 || column > coilColumn || base < 0 || base + 2 * coilColumn + 1 >= LAD_GRID_BYTES)
        return CString();
    auto at = [&](int pos) { return char(p.LadderTextGrid[base + pos]); };
    // A negated contact (lower case) and the falling edge 'd' have the page
    // of their kind.
    if (column < coilColumn)
        return CString(char(std::toupper(static_cast<unsigned char>(at(2 * column)))), 1);
    const char second = at(2 * column + 1), first = at(2 * column);
    for (const auto& k : kTwoLetterKinds)
        if (second == k.second && first == k.first)
            return CString(k.key);
    return CString(second, 1);
}

lad::CMainFrame* LadMainFrame()
{
    CRQ7LADDERApp* app = LadApp();
    return app ? app->MainFrame() : nullptr;
}

// ---------------------------------------------------------------- CToolBarEx

IMPLEMENT_DYNAMIC(CToolBarEx, CToolBar)

void CToolBarEx::OnWindowPosChanged(void* lpwndpos)
{
    CToolBar::OnWindowPosChanged(lpwndpos);
    if (!IsFloating()) {
        m_bSysMenuRemoved = 0; // the next float removes the close box again
        return;
    }
    if (m_pDockBar && !m_bSysMenuRemoved)
        if (auto* mini = dynamic_cast<CMiniFrameWnd*>(m_pDockBar->GetParent())) {
            mini->ModifyStyle(WS_SYSMENU, 0);
            m_bSysMenuRemoved = 1;
        }
}

namespace lad {

// ---------------------------------------------------------------- CMainFrame

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_CLOSE()
    ON_WM_DROPFILES()
    ON_COMMAND(ID_LAD_CONTEXT_HELP, &CMainFrame::OnContextHelp)
    ON_MESSAGE(WM_LAD_LINK_ERROR, &CMainFrame::OnLinkError)
    ON_MESSAGE(WM_SHOW_LINK_MESSAGE, &CMainFrame::OnShowLinkMessage)
    ON_COMMAND(ID_LAD_ELEMENT_BARS, &CMainFrame::OnToggleElementBars)
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC,
                               CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_LAD_MAINFRAME))
        return -1;
    // The standard commands show the desktop theme's icons, as in the diagram
    // editor; the bar's own pictures stand in where the theme has none.
    SetThemeIcons(m_wndToolBar, {{ID_LAD_BLOCK_COPY, "edit-copy"},
                                 {ID_LAD_BLOCK_CUT, "edit-cut"},
                                 {ID_LAD_BLOCK_PASTE, "edit-paste"},
                                 {ID_LAD_HELP_FILE, "help-contents"}});
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, int(sizeof kIndicators / sizeof kIndicators[0])))
        return -1;
    const DWORD elementStyle =
        WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    const struct {
        CToolBarEx* bar;
        UINT id;
    } elementBars[] = {{&m_wndElementBar1, IDR_LAD_CONTACTBAR},
                       {&m_wndElementBar2, IDR_LAD_COILBAR},
                       {&m_wndElementBar3, IDR_LAD_BLOCKBAR}};
    for (const auto& b : elementBars)
        if (!b.bar->CreateEx(this, TBSTYLE_FLAT, elementStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
            !b.bar->LoadToolBar(b.id))
            return -1;

    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    for (const auto& b : elementBars)
        b.bar->EnableDocking(CBRS_ALIGN_BOTTOM);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    DockControlBar(&m_wndElementBar1);
    DockControlBarLeftOf(&m_wndElementBar2, &m_wndElementBar1);
    DockControlBarLeftOf(&m_wndElementBar3, &m_wndElementBar2);

    ShowControlBar(&m_wndStatusBar, TRUE, FALSE);
    m_wndStatusBar.SetPaneInfo(0, kIndicators[0], SBPS_NORMAL, ScreenWidth(this) / 6);
    for (int i = 1; i < 6; ++i)
        m_wndStatusBar.SetPaneInfo(i, kIndicators[i], SBPS_NORMAL, 10 * LoadText(kIndicators[i]).GetLength());
    for (int i = 0; i < 6; ++i)
        ShowIndicator(i);
    ShowNoProgramPanes();
    return 0;
}

void CMainFrame::DockControlBarLeftOf(CToolBar* bar, CToolBar* leftOf)
{
    // The bar joins leftOf's row, right of it. A bar docked with a place goes
    // into the row its side of the frame filled last, which is leftOf's, so
    // the frame is not laid out first to find where leftOf lies: each layout
    // pass measures every button of every bar again, a few ms of each start.
    CRect rect;
    leftOf->GetWindowRect(&rect);
    rect.OffsetRect(1, 0);
    const DWORD style = leftOf->GetBarStyle();
    UINT n = 0;
    if (style & CBRS_ALIGN_TOP)
        n = AFX_IDW_DOCKBAR_TOP;
    else if (style & CBRS_ALIGN_BOTTOM)
        n = AFX_IDW_DOCKBAR_BOTTOM;
    else if (style & CBRS_ALIGN_LEFT)
        n = AFX_IDW_DOCKBAR_LEFT;
    else if (style & CBRS_ALIGN_RIGHT)
        n = AFX_IDW_DOCKBAR_RIGHT;
    DockControlBar(bar, n, &rect);
}

void CMainFrame::OnPaint()
{
    // The client area is the MDI area; nothing of the frame's own to paint.
    ValidateRect(nullptr);
}

void CMainFrame::SetStatusText(int pane, const CString& text)
{
    if (pane < 0 || pane > 5)
        return;
    CString label = LabelOf(kIndicators[pane]);
    CString shown;
    switch (pane) {
    case 3: shown = " " + text; break;
    case 5: shown = label + text; break;
    default: shown = " " + label + text; break;
    }
    SetPaneTextDirect(pane, shown);
}

void CMainFrame::SetPaneTextDirect(int pane, const CString& text)
{
    if (m_wndStatusBar.GetSafeHwnd())
        m_wndStatusBar.SetPaneText(pane, text, TRUE);
}

void CMainFrame::ShowNoProgramPanes()
{
    ShowIndicator(kNamePane);
    // The model a new program starts from, the catalogue's first; without a
    // catalogue none, rather than a model of no catalogue.
    const LadCatalogue catalogue = ReadLadCatalogue(MODEL_FAMILY_FIRST);
    SetStatusText(kModelPane, catalogue.Records.empty() ? CString() : catalogue.Records.front().Mode);
}

void CMainFrame::ShowIndicator(int pane)
{
    if (pane < 0 || pane >= int(sizeof kIndicators / sizeof kIndicators[0]))
        return;
    // The indicator's value written as every later text of the pane is
    // ("Status:Stop" from the start, as after a run), not as it stands.
    const CString indicator = LoadText(kIndicators[pane]);
    CString value = indicator.Mid(LabelOf(kIndicators[pane]).GetLength());
    value.Trim();
    SetStatusText(pane, value);
}

CString CMainFrame::PaneText(int pane) const
{
    return m_wndStatusBar.GetSafeHwnd() ? m_wndStatusBar.GetPaneText(pane) : CString();
}

void CMainFrame::ShowLinkState(CRQ7LADDERView* view)
{
    SetStatusText(3, LoadText(view && view->LinkOpen() ? IDS_LAD_LINKED : IDS_LAD_OFFLINE));
}

void CMainFrame::OnClose()
{
    CRQ7LADDERView* view = ActiveLadderView();
    CLadderDocument* doc = view ? view->GetDocument() : nullptr;
    if (view) {
        // The program window goes with the frame: monitoring (and its worker)
        // ends first, on the user's word.
        if (view->OnlineMode()) {
            if (AfxMessageBox(LoadText(IDS_LAD_STOP_MONITOR), MB_YESNO | MB_ICONINFORMATION) != IDYES)
                return;
            view->OnMonitor();
        }
    }
    // Printing or not, a modified program is not closed without the question.
    if (doc && doc->IsModified()) {
        switch (MessageBox(LoadText(IDS_LAD_SAVE_QUESTION), LoadText(IDS_LAD_MESSAGE_CAPTION),
                           MB_YESNOCANCEL | MB_ICONINFORMATION)) {
        case IDYES:
            if (!view->CheckProgram() || !doc->SaveProgram())
                return; // not written: the frame and the program stay
            doc->SetModifiedFlag(FALSE);
            break;
        case IDNO: doc->SetModifiedFlag(FALSE); break;
        default: return;
        }
    }
    CMDIFrameWnd::OnClose();
}

void CMainFrame::OnDropFiles(HDROP hDropInfo)
{
    // Dropped files open as the shell's open request does: the first one.
    char name[4096];
    UINT n = DragQueryFile(hDropInfo, 0, name, sizeof name);
    DragFinish(hDropInfo);
    if (n > 0)
        if (CWinApp* app = AfxGetApp())
            app->OpenDocumentFile(name);
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
        OnContextHelp();
        return TRUE;
    }
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

void CMainFrame::OnContextHelp()
{
    CRQ7LADDERView* view = ActiveLadderView();
    LadOpenHelpTopic(this, view ? LadHelpTopicOfKey(LadHelpKeyAtCursor(view->Program())) : nullptr);
}

LRESULT CMainFrame::OnShowLinkMessage(WPARAM wParam, LPARAM)
{
    ShowPostedText(wParam, MessageShowing);
    return 0;
}

LRESULT CMainFrame::OnLinkError(WPARAM, LPARAM)
{
    CRQ7LADDERView* view = ActiveLadderView();
    if (!view || !view->OnlineMode())
        return 0;
    // A lost link or a stopped relay: online mode ends without a stop frame.
    view->OnLeaveOnline();
    ShowLinkState(view);
    RecalcLayout();
    view->LayoutPanel(1, 0, 0);
    view->Invalidate();
    return 0;
}

// ---------------------------------------------------------------- CChildFrame

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style = WS_CHILD | WS_CAPTION | WS_THICKFRAME;
    return TRUE;
}

void CChildFrame::ActivateFrame(int)
{
    CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}

void CMainFrame::OnToggleElementBars()
{
    CToolBarEx* bars[3] = {&m_wndElementBar1, &m_wndElementBar2, &m_wndElementBar3};
    // The small frame a floating bar lives in.
    auto floatingFrame = [](CToolBarEx* bar) -> CWnd* {
        return bar->IsFloating() && bar->m_pDockBar ? bar->m_pDockBar->GetParent() : nullptr;
    };
    if (m_bElementBarsShown) {
        m_bElementBarsShown = 0;
        for (CToolBarEx* bar : bars) {
            if (!bar->GetSafeHwnd())
                continue;
            ShowControlBar(bar, FALSE, FALSE);
            if (CWnd* f = floatingFrame(bar))
                f->ShowWindow(SW_HIDE);
        }
    } else {
        for (CToolBarEx* bar : bars)
            if (CWnd* f = bar->GetSafeHwnd() ? floatingFrame(bar) : nullptr)
                f->ShowWindow(SW_SHOW);
        m_bElementBarsShown = 1;
        for (CToolBarEx* bar : bars) {
            if (!bar->GetSafeHwnd())
                continue;
            bar->EnableWindow(TRUE);
            ShowControlBar(bar, TRUE, FALSE);
        }
    }
    RecalcLayout();
    if (CRQ7LADDERView* view = ActiveLadderView()) {
        view->LayoutPanel(1, 0, 0);
        view->Invalidate(TRUE);
    }
}

void CMainFrame::ShowElementBars(BOOL show)
{
    if ((show != FALSE) != (m_bElementBarsShown != 0))
        OnToggleElementBars();
}

} // namespace lad

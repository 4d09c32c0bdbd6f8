#include "platform/gui/app.h"
#include "platform/gui/bars.h"
#include "platform/gui/cascade.h"
#include "platform/gui/cursor.h"
#include "platform/gui/dcimpl.h"
#include "platform/core/resourcelib.h"
#include "platform/gui/view.h"
#include "platform/gui/wndimpl.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QIcon>
#include <QKeySequence>
#include <QPaintEvent>
#include <QEvent>
#include <QVBoxLayout>
#include <QLayout>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

const CRect CFrameWnd::rectDefault(0, 0, 0, 0);

namespace {

// The Window menu's list of open windows: the first window's command, the rest follow.
constexpr UINT kFirstWindowItem = 0xFF00;
constexpr UINT kLastWindowItem = 0xFF08;

bool IsWindowCommand(UINT id)
{
    return id == ID_WINDOW_CASCADE || id == ID_WINDOW_TILE_HORZ || id == ID_WINDOW_TILE_VERT ||
           (id >= kFirstWindowItem && id <= kLastWindowItem);
}

// While the user's Cascade or Tile arrangement holds, the children keep their
// places instead of being shown maximised; maximising one ends it. The MDI
// area carries the mark.
const char kArranged[] = "vlmArranged";

bool Arranged(QMdiArea* area)
{
    return area && area->property(kArranged).toBool();
}

void SetArranged(QMdiArea* area, bool on)
{
    if (area)
        area->setProperty(kArranged, on);
}

// Cascade or Tile: the children leave their maximised state and the area
// places them; they keep those places until one is maximised again.
template <class Place>
void Arrange(QMdiArea* area, const std::vector<CMDIChildWnd*>& children, Place place)
{
    if (!area)
        return;
    SetArranged(area, true);
    for (CMDIChildWnd* c : children)
        c->MDIRestore();
    place();
}

} // namespace

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
END_MESSAGE_MAP()

CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(p);
    return nullptr;
}

static QString TitleString(UINT id)
{
    CString s;
    s.LoadString(id);
    int nl = s.Find('\n');
    if (nl >= 0)
        s = s.Left(nl);
    return vlm::ToQString(s);
}

// ---------------------------------------------------------------- CFrameWnd

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    DestroyOwnedMenu();
    if (m_hAccelTable)
        DestroyAcceleratorTable(m_hAccelTable);
}

void CFrameWnd::DestroyOwnedMenu()
{
    if (m_pMenuDefault) {
        CMenu* m = m_pMenuDefault;
        m_pMenuDefault = nullptr;
        if (m_pMenu == m)
            m_pMenu = nullptr;
        delete m;
    }
}

QMainWindow* CFrameWnd::MainWindow() const
{
    return qobject_cast<QMainWindow*>(m_pWidget);
}

QWidget* CFrameWnd::GetChildParentWidget() const
{
    return m_pCentral ? m_pCentral : CWnd::GetChildParentWidget();
}

BOOL CFrameWnd::LoadAccelTable(UINT nIDResource)
{
    HACCEL h = LoadAcceleratorsFromLibrary(nIDResource);
    if (!h)
        return FALSE;
    if (m_hAccelTable)
        DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = h;
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    QString title = TitleString(nIDResource);
    m_strTitle = vlm::FromQString(title);
    const HICON icon = LoadIconFromLibrary(nIDResource);
    // The program's first frame gives the program its icon: the windows
    // without one of their own show it (a document window until its
    // document's icon is set) rather than a picture of the style's. Set
    // before the frame's widgets are made, it has none to tell.
    if (icon && QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(vlm::IconOf(icon));
    if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0,
                pContext))
        return FALSE;
    LoadAccelTable(nIDResource);
    if (icon)
        m_pWidget->setWindowIcon(vlm::IconOf(icon));
    return TRUE;
}

BOOL CFrameWnd::Create(const char*, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, const char* lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    if (m_pWidget)
        return FALSE;
    if (lpszMenuName) {
        auto* menu = new CMenu;
        if (!menu->LoadMenu(lpszMenuName)) {
            // The frame's menu lives in the resource library; without it there is no frame.
            delete menu;
            return FALSE;
        }
        m_pMenuDefault = menu;
    }
    CREATESTRUCT cs;
    cs.style = LONG(dwStyle);
    cs.dwExStyle = dwExStyle;
    cs.lpszName = lpszWindowName;
    if (!PreCreateWindow(cs)) {
        DestroyOwnedMenu();
        return FALSE;
    }
    // PreCreateWindow may give the window its place and size.
    CRect place(rect);
    if (cs.cx > 0 && cs.cy > 0)
        place = CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    if (!BuildWindow(cs.lpszName, DWORD(cs.style), place, pParentWnd, cs.dwExStyle, pContext)) {
        DestroyOwnedMenu();
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::BuildWindow(const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                            DWORD dwExStyle, CCreateContext* pContext)
{
    auto* mw = new QMainWindow(pParentWnd ? pParentWnd->GetWidget() : nullptr);
    mw->setWindowFlags(Qt::Window);
    if ((dwStyle & WS_OVERLAPPEDWINDOW) != WS_OVERLAPPEDWINDOW) {
        // A frame that leaves out boxes or the sizing border of the usual
        // main window asks the desktop for just the decorations it has.
        Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (dwStyle & WS_SYSMENU)
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (dwStyle & WS_MINIMIZEBOX)
            f |= Qt::WindowMinimizeButtonHint;
        if ((dwStyle & WS_MAXIMIZEBOX) && (dwStyle & WS_THICKFRAME))
            f |= Qt::WindowMaximizeButtonHint;
        mw->setWindowFlags(f);
    }
    m_pCentral = new QWidget(mw);
    auto* lay = new QVBoxLayout(m_pCentral);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    mw->setCentralWidget(m_pCentral);
    mw->setDockNestingEnabled(false);
    InitWidget(mw, mw, 0, dwStyle);
    m_dwExStyle = dwExStyle;
    m_bOwnsWidget = true;
    if (m_pMenuDefault)
        SetMenu(m_pMenuDefault);
    m_pCreateContextForCreate = pContext;
    CRect r(rect);
    if (r.IsRectEmpty())
        mw->resize(800, 600);
    BOOL ok = FinishCreate(lpszWindowName, dwStyle & ~WS_VISIBLE, pParentWnd, r);
    m_pCreateContextForCreate = nullptr;
    if (ok && (dwStyle & WS_VISIBLE))
        mw->show();
    return ok;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (!OnCreateClient(lpcs, m_pCreateContextForCreate))
        return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    CObject* obj = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(obj);
    if (!view) {
        delete obj;
        return nullptr;
    }
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext)) {
        // A view that failed deletes itself in PostNcDestroy only when it had a window.
        if (!view->GetSafeHwnd())
            delete view;
        return nullptr;
    }
    if (QWidget* w = view->GetWidget())
        if (QLayout* lay = GetChildParentWidget()->layout())
            lay->addWidget(w);
    return view;
}

CView* CFrameWnd::GetActiveView() const
{
    return m_pViewActive;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* old = m_pViewActive;
    if (old == pViewNew)
        return;
    m_pViewActive = pViewNew;
    if (bNotify && old)
        old->OnActivateView(FALSE, pViewNew, old);
    if (bNotify && pViewNew) {
        pViewNew->OnActivateView(TRUE, pViewNew, old);
        pViewNew->SetFocus();
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* v = GetActiveView();
    return v ? v->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
        nCmdShow = IsWindowVisible() ? SW_SHOWNA : SW_SHOW;
    ShowWindow(nCmdShow);
    if (nCmdShow != SW_HIDE)
        BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // The first view becomes the active one and every view gets its first update.
    CView* first = nullptr;
    if (m_pWidget) {
        std::vector<CWnd*> all;
        for (QObject* o : m_pWidget->findChildren<QWidget*>()) {
            CWnd* w = vlm::AttachedWindow(o);
            if (!w)
                continue;
            if (w->IsKindOf(RUNTIME_CLASS(CView)) && static_cast<CView*>(w)->GetDocument() == pDoc &&
                w->GetParentFrame() == this)
                all.push_back(w);
        }
        for (CWnd* w : all) {
            auto* view = static_cast<CView*>(w);
            if (!first)
                first = view;
            view->OnInitialUpdate();
        }
    }
    if (first && !GetActiveView())
        SetActiveView(first, FALSE);
    if (bMakeVisible) {
        ActivateFrame();
        if (first) {
            first->OnActivateView(TRUE, first, nullptr);
            first->SetFocus();
        }
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!m_pWidget)
        return;
    CDocument* doc = GetActiveDocument();
    CString title = m_strTitle;
    if (bAddToTitle && (m_dwStyle & FWS_ADDTOTITLE) && doc) {
        if (m_dwStyle & FWS_PREFIXTITLE)
            title = doc->GetTitle() + " - " + m_strTitle;
        else
            title = m_strTitle + " - " + doc->GetTitle();
    }
    SetWindowText(title);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Bars, client area and the windows in it take their places now, also
    // while the frame is hidden (Qt would wait until it is shown).
    for (QWidget* w : {m_pWidget, m_pCentral}) {
        if (w && w->layout()) {
            w->layout()->invalidate();
            w->layout()->activate();
        }
    }
}

void CFrameWnd::EnableDocking(DWORD) {}

static Qt::ToolBarArea AreaOf(DWORD style)
{
    if (style & CBRS_ALIGN_BOTTOM)
        return Qt::BottomToolBarArea;
    if (style & CBRS_ALIGN_LEFT)
        return Qt::LeftToolBarArea;
    if (style & CBRS_ALIGN_RIGHT)
        return Qt::RightToolBarArea;
    return Qt::TopToolBarArea;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    QMainWindow* mw = MainWindow();
    auto* tb = pBar && pBar->IsKindOf(RUNTIME_CLASS(CToolBar)) ? static_cast<CToolBar*>(pBar) : nullptr;
    if (!mw || !tb)
        return;
    Qt::ToolBarArea area;
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: area = Qt::TopToolBarArea; break;
    case AFX_IDW_DOCKBAR_BOTTOM: area = Qt::BottomToolBarArea; break;
    case AFX_IDW_DOCKBAR_LEFT: area = Qt::LeftToolBarArea; break;
    case AFX_IDW_DOCKBAR_RIGHT: area = Qt::RightToolBarArea; break;
    default: area = AreaOf(pBar->GetBarStyle()); break;
    }
    bool wasVisible = !pBar->IsFloating() ? pBar->IsWindowVisible() || (pBar->GetStyle() & WS_VISIBLE) : true;
    QWidget* oldHolder = pBar->IsFloating() && pBar->m_pDockBar ? pBar->m_pDockBar->GetTopLevelParent()->GetWidget()
                                                                 : nullptr;
    CWnd* oldDock = pBar->IsFloating() ? pBar->m_pDockBar : nullptr;
    mw->removeToolBar(tb->Bar());
    // Without a rectangle a bar starts a row of its own, as docked bars do.
    bool hasBars = false;
    for (QToolBar* other : mw->findChildren<QToolBar*>())
        if (other != tb->Bar() && mw->toolBarArea(other) == area && !other->isHidden())
            hasBars = true;
    if (!lpRect && hasBars)
        mw->addToolBarBreak(area);
    mw->addToolBar(area, tb->Bar());
    tb->Bar()->setVisible(wasVisible);
    pBar->SetFloatingState(false, nullptr);
    // The bar's alignment follows the side it docks at.
    DWORD align = area == Qt::BottomToolBarArea ? CBRS_ALIGN_BOTTOM
                  : area == Qt::LeftToolBarArea ? CBRS_ALIGN_LEFT
                  : area == Qt::RightToolBarArea ? CBRS_ALIGN_RIGHT
                                                 : CBRS_ALIGN_TOP;
    pBar->SetBarStyle((pBar->GetBarStyle() & ~CBRS_ALIGN_ANY) | align);
    if (oldDock) {
        CWnd* mini = oldDock->GetParent();
        if (mini)
            mini->DestroyWindow();
        else if (oldHolder)
            oldHolder->deleteLater();
    }
    pBar->SendMessage(WM_WINDOWPOSCHANGED);
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD)
{
    QMainWindow* mw = MainWindow();
    auto* tb = pBar && pBar->IsKindOf(RUNTIME_CLASS(CToolBar)) ? static_cast<CToolBar*>(pBar) : nullptr;
    if (!mw || !tb || pBar->IsFloating())
        return;
    auto* mini = new CMiniFrameWnd;
    QSize hint = tb->Bar()->sizeHint();
    CRect r(point.x, point.y, point.x + std::max(hint.width(), 40), point.y + std::max(hint.height(), 20));
    if (!mini->Create(nullptr, nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_SYNCACTIVE, r, this, 0)) {
        delete mini;
        return;
    }
    // The dock bar of a floating bar: a container inside the mini frame.
    auto* dock = new CWnd;
    dock->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), mini, AFX_IDW_DOCKBAR_FLOAT);
    if (QLayout* lay = mini->GetChildParentWidget()->layout())
        lay->addWidget(dock->GetWidget());
    auto* dockLay = new QVBoxLayout(dock->GetWidget());
    dockLay->setContentsMargins(0, 0, 0, 0);
    mw->removeToolBar(tb->Bar());
    tb->Bar()->setParent(dock->GetWidget());
    dockLay->addWidget(tb->Bar());
    tb->Bar()->show();
    pBar->SetFloatingState(true, dock);
    mini->m_pDockedBar = pBar;
    mini->m_pOwnedDock = dock;
    mini->ShowWindow(SW_SHOWNA);
    pBar->SendMessage(WM_WINDOWPOSCHANGED);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    if (pBar->IsFloating() && pBar->m_pDockBar) {
        CWnd* mini = pBar->m_pDockBar->GetParent();
        if (mini)
            mini->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    }
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    // A tool bar coming into view shows its buttons' states at once, not
    // only when the program is next idle (a dialog may be open till then).
    if (bShow && pBar->IsKindOf(RUNTIME_CLASS(CToolBar)))
        pBar->OnUpdateCmdUI(this, TRUE);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    for (CControlBar* b : m_bars)
        if (b->GetDlgCtrlID() == nID)
            return b;
    return nullptr;
}

CStatusBar* CFrameWnd::GetMessageBar()
{
    for (CControlBar* b : m_bars)
        if (b->IsKindOf(RUNTIME_CLASS(CStatusBar)))
            return static_cast<CStatusBar*>(b);
    return nullptr;
}

void CFrameWnd::SetMessageText(const char* text)
{
    if (CStatusBar* sb = GetMessageBar())
        sb->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString s;
    s.LoadString(nID);
    int nl = s.Find('\n');
    if (nl >= 0)
        s = s.Left(nl);
    SetMessageText(s);
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    m_bars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), pBar), m_bars.end());
}

void CFrameWnd::OnUpdateCmdUIBars()
{
    std::vector<CControlBar*> bars = m_bars;
    for (CControlBar* b : bars)
        if (b->GetSafeHwnd())
            b->OnUpdateCmdUI(this, TRUE);
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    return m_hAccelTable;
}

BOOL CFrameWnd::SetMenu(CMenu* pMenu)
{
    m_pMenu = pMenu;
    QMainWindow* mw = MainWindow();
    if (!mw)
        return TRUE;
    QMenuBar* bar = mw->menuBar();
    bar->clear();
    if (pMenu && pMenu->GetQMenu()) {
        CMenu::SetOwner(pMenu->GetQMenu(), this);
        for (QAction* a : pMenu->GetQMenu()->actions())
            bar->addAction(a);
        bar->show();
    } else {
        bar->hide();
    }
    return TRUE;
}

void CWnd::DrawMenuBar()
{
    if (auto* f = dynamic_cast<CFrameWnd*>(this))
        f->SetMenu(f->GetMenu());
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view (and its document) first, then the frame, then the application.
    CView* view = GetActiveView();
    if (view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return FALSE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL h = GetDefaultAccelerator();
        if (h && TranslateAccelerator(GetSafeHwnd(), h, pMsg))
            return TRUE;
        return OpenMenuOfKey(*pMsg);
    }
    return FALSE;
}

BOOL CFrameWnd::OpenMenuOfKey(const MSG& msg)
{
    // Typed into the frame itself, the menu bar has taken such a key before
    // it became a message; this one comes from another window of the program
    // (a tool window) or names no menu.
    const UINT key = UINT(msg.wParam);
    const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (msg.message != WM_SYSKEYDOWN || !letterOrDigit || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_SHIFT) < 0)
        return FALSE;
    QMainWindow* mw = MainWindow();
    QMenuBar* bar = mw ? mw->menuBar() : nullptr;
    if (!bar || !bar->isVisible() || !bar->isEnabled())
        return FALSE;
    // The virtual keys of letters and digits are Qt's key codes of them.
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
    for (QAction* a : bar->actions()) {
        if (!a->menu() || !a->isVisible() || !a->isEnabled() || QKeySequence::mnemonic(a->text()) != wanted)
            continue;
        mw->raise();
        mw->activateWindow();
        bar->setActiveAction(a);
        return TRUE;
    }
    return FALSE;
}

// A pop-up that holds a window command (Cascade, Tile) is an MDI frame's
// Window menu: it ends with the list of open windows, the active one checked.
static void ListWindows(CMDIFrameWnd* frame, CMenu* pMenu)
{
    bool windowMenu = false;
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
        UINT id = pMenu->GetMenuItemID(i);
        windowMenu = windowMenu || (IsWindowCommand(id) && id < kFirstWindowItem);
    }
    if (!windowMenu)
        return;
    // The list of the last opening goes; the present one takes its place.
    for (int i = pMenu->GetMenuItemCount() - 1; i >= 0; --i) {
        UINT id = pMenu->GetMenuItemID(i);
        if (id >= kFirstWindowItem && id <= kLastWindowItem)
            pMenu->DeleteMenu(UINT(i), MF_BYPOSITION);
    }
    int last = pMenu->GetMenuItemCount() - 1;
    if (last >= 0 && pMenu->GetMenuItemID(last) == 0 && !pMenu->GetSubMenu(last))
        pMenu->DeleteMenu(UINT(last), MF_BYPOSITION);
    const std::vector<CMDIChildWnd*> children = frame->Children();
    const std::size_t shown = std::min<std::size_t>(children.size(), kLastWindowItem - kFirstWindowItem + 1);
    if (shown > 0)
        pMenu->AppendMenu(MF_SEPARATOR);
    for (std::size_t i = 0; i < shown; ++i) {
        CString title;
        children[i]->GetWindowText(title);
        title.Replace("&", "&&");
        CString item;
        item.Format("&%d %s", int(i + 1), title.GetString());
        pMenu->AppendMenu(MF_STRING, kFirstWindowItem + i, item);
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || !pMenu)
        return;
    if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(this))
        ListWindows(mdi, pMenu);
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = UINT(pMenu->GetMenuItemCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pMenu->GetMenuItemID(int(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == 0xFFFFFFFFu)
            continue; // separators and pop-ups (a pop-up updates itself when it opens)
        state.m_pSubMenu = nullptr;
        const BOOL autoEnable = m_bAutoMenuEnable && state.m_nID < 0xF000;
        if (state.DoUpdate(this, autoEnable) && autoEnable && !state.m_bEnableChanged) {
            // A handler that only sets the check mark: the command decides.
            AFX_CMDHANDLERINFO info;
            state.Enable(OnCmdMsg(state.m_nID, CN_COMMAND, &state, &info));
        }
        // An update may have added or removed items (the recent-file list does).
        UINT count = UINT(pMenu->GetMenuItemCount());
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - count);
            while (state.m_nIndex < count && pMenu->GetMenuItemID(int(state.m_nIndex)) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = count;
    }
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Closing the main window closes every document, each asking to save.
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
        // Closing the documents may have destroyed this very window: the
        // frame of a single-document program is the frame of its document,
        // and goes (deleting itself) with it. Its OnDestroy has then let go
        // of the main window and ended the message loop; `this` is gone and
        // must not be touched.
        if (app->m_pMainWnd != this)
            return;
        DestroyWindow();
        return;
    }
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    if (doc) {
        // The last frame of a document closes the document.
        int frames = 0;
        for (POSITION pos = doc->GetFirstViewPosition(); pos;) {
            CView* v = doc->GetNextView(pos);
            if (v->GetParentFrame() != this)
                ++frames;
        }
        if (frames == 0) {
            doc->OnCloseDocument();
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    std::vector<CControlBar*> bars = m_bars;
    for (CControlBar* b : bars)
        if (b->IsFloating() && b->m_pDockBar)
            if (CWnd* mini = b->m_pDockBar->GetParent())
                mini->DestroyWindow();
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

BOOL CFrameWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    // A frame given the keyboard hands it on to its active view; an MDI
    // frame's active view is its active child's, which takes the keys typed
    // into the main window.
    CView* view = GetActiveView();
    if (view && view->GetSafeHwnd())
        view->SetFocus();
}

bool CFrameWnd::HandleQtEvent(QObject* obj, QEvent* e)
{
    if (obj == m_pWidget && e->type() == QEvent::Show && m_pWidget->isWindow() && !(m_dwStyle & WS_THICKFRAME) &&
        !m_pWidget->parentWidget())
        // Without a sizing border the user cannot resize the window: it keeps
        // the size it has when it is shown.
        m_pWidget->setFixedSize(m_pWidget->size());
    if (obj == m_pWidget && e->type() == QEvent::Paint) {
        // The frame's own paint handler runs; Qt still draws the frame.
        m_pInvalid->paintEvent = static_cast<QPaintEvent*>(e);
        OnPaint();
        m_pInvalid->paintEvent = nullptr;
        return false;
    }
    if (obj == m_pWidget && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
                             e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::Wheel ||
                             e->type() == QEvent::MouseButtonDblClick))
        return false; // the frame's own area: Qt's separators and handles
    return CWnd::HandleQtEvent(obj, e);
}

// ---------------------------------------------------------------- CMDIFrameWnd

CMDIFrameWnd::CMDIFrameWnd() = default;
CMDIFrameWnd::~CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    QMainWindow* mw = MainWindow();
    m_pArea = new QMdiArea(mw);
    m_pArea->setViewMode(QMdiArea::SubWindowView);
    m_pArea->setBackground(QBrush(vlm::ToQColor(GetSysColor(COLOR_APPWORKSPACE))));
    mw->setCentralWidget(m_pArea);
    m_pCentral = m_pArea;
    QObject::connect(m_pArea, &QMdiArea::subWindowActivated, m_pArea, [this](QMdiSubWindow* sub) {
        if (!sub)
            return;
        CWnd* w = CWnd::FromWidget(sub);
        if (w && w->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
            NoteChildActivated(static_cast<CMDIChildWnd*>(w));
    });
    return TRUE;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::Children() const
{
    return m_children;
}

void CMDIFrameWnd::NoteChildActivated(CMDIChildWnd* child)
{
    if (child && std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        m_children.push_back(child);
    CMDIChildWnd* old = m_pActiveChild;
    if (old == child)
        return;
    m_pActiveChild = child;
    if (old && old->GetSafeHwnd())
        old->OnMDIActivate(FALSE, child, old);
    if (child)
        child->OnMDIActivate(TRUE, child, old);
    OnUpdateFrameMenu();
    OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::NoteChildGone(CMDIChildWnd* child)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    if (m_pActiveChild == child) {
        m_pActiveChild = nullptr;
        CMDIChildWnd* next = m_children.empty() ? nullptr : m_children.back();
        if (next)
            next->MDIActivate();
        else {
            OnUpdateFrameMenu();
            OnUpdateFrameTitle(TRUE);
        }
    }
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    if (pbMaximized)
        *pbMaximized = m_pActiveChild && m_pActiveChild->IsZoomed();
    return m_pActiveChild;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWnd)
{
    if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        static_cast<CMDIChildWnd*>(pWnd)->MDIActivate();
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    if (pWnd)
        pWnd->ShowWindow(SW_SHOWMAXIMIZED);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    if (pWnd)
        pWnd->ShowWindow(SW_RESTORE);
}

void CMDIFrameWnd::MDINext()
{
    if (m_children.size() < 2)
        return;
    auto it = std::find(m_children.begin(), m_children.end(), m_pActiveChild);
    std::size_t i = it == m_children.end() ? 0 : std::size_t(it - m_children.begin());
    m_children[(i + 1) % m_children.size()]->MDIActivate();
}

void CMDIFrameWnd::MDIPrev()
{
    if (m_children.size() < 2)
        return;
    auto it = std::find(m_children.begin(), m_children.end(), m_pActiveChild);
    std::size_t i = it == m_children.end() ? 0 : std::size_t(it - m_children.begin());
    m_children[(i + m_children.size() - 1) % m_children.size()]->MDIActivate();
}

void CMDIFrameWnd::MDICascade()
{
    Arrange(m_pArea, m_children, [this] {
        // The active window goes last, on top; hidden ones are left out.
        std::vector<QMdiSubWindow*> order;
        QMdiSubWindow* active = m_pActiveChild ? qobject_cast<QMdiSubWindow*>(m_pActiveChild->GetWidget()) : nullptr;
        for (CMDIChildWnd* c : m_children)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(c->GetWidget()); sub && sub != active && sub->isVisible())
                order.push_back(sub);
        if (active && active->isVisible())
            order.push_back(active);
        vlm::CascadeSubWindows(m_pArea, order);
    });
}

void CMDIFrameWnd::MDITile()
{
    Arrange(m_pArea, m_children, [this] { m_pArea->tileSubWindows(); });
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    return m_pActiveChild ? static_cast<CFrameWnd*>(m_pActiveChild) : this;
}

CView* CMDIFrameWnd::GetActiveView() const
{
    return m_pActiveChild ? m_pActiveChild->GetActiveView() : nullptr;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    return m_pActiveChild ? m_pActiveChild->GetActiveDocument() : nullptr;
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL)
{
    if (!m_pWidget)
        return;
    // A maximised child's title joins the frame's as "title - [child]", the
    // form the MDI area gives it when the child is maximised in a shown
    // frame; set here too, so that a child maximised before the frame shows
    // (a file given at start-up) is named at once.
    CString title = m_strTitle;
    if (m_pActiveChild && m_pActiveChild->GetSafeHwnd() && m_pActiveChild->IsZoomed()) {
        CString child;
        m_pActiveChild->GetWindowText(child);
        if (!child.IsEmpty())
            title = title.IsEmpty() ? child : title + " - [" + child + "]";
    }
    SetWindowText(title);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMenu* show = m_pMenuDefault;
    if (hMenuAlt)
        show = CMenu::FromHandle(hMenuAlt);
    else if (m_pActiveChild && m_pActiveChild->m_hMenuShared)
        show = CMenu::FromHandle(m_pActiveChild->m_hMenuShared);
    if (show != m_pShownMenu || show != m_pMenu) {
        m_pShownMenu = show;
        CFrameWnd::SetMenu(show);
    }
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child (its view, document and itself), then this frame, then the application.
    if (m_pActiveChild && m_pActiveChild->GetSafeHwnd() &&
        m_pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The Window menu's commands: Cascade, Tile and the list of windows.
    if (IsWindowCommand(nID) && (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI)) {
        if (pHandlerInfo)
            return TRUE;
        const bool listed = nID >= kFirstWindowItem;
        const std::size_t index = listed ? std::size_t(nID - kFirstWindowItem) : 0;
        if (nCode == CN_UPDATE_COMMAND_UI) {
            auto* ui = static_cast<CCmdUI*>(pExtra);
            ui->Enable(listed ? index < m_children.size() : !m_children.empty());
            if (listed)
                ui->SetCheck(index < m_children.size() && m_children[index] == m_pActiveChild);
        } else if (listed) {
            if (index < m_children.size())
                m_children[index]->MDIActivate();
        } else if (nID == ID_WINDOW_CASCADE) {
            MDICascade();
        } else {
            MDITile();
        }
        return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWinApp* app = AfxGetApp(); app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return FALSE;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        // The active document type's accelerators first, then the frame's own.
        if (m_pActiveChild) {
            HACCEL h = m_pActiveChild->GetDefaultAccelerator();
            if (h && TranslateAccelerator(GetSafeHwnd(), h, pMsg))
                return TRUE;
        }
        HACCEL h = GetDefaultAccelerator();
        if (h && TranslateAccelerator(GetSafeHwnd(), h, pMsg))
            return TRUE;
        return OpenMenuOfKey(*pMsg);
    }
    return FALSE;
}

// ---------------------------------------------------------------- CMDIChildWnd

CMDIChildWnd::CMDIChildWnd() = default;
CMDIChildWnd::~CMDIChildWnd() = default;

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    return m_pMDIFrame;
}

QWidget* CMDIChildWnd::GetChildParentWidget() const
{
    return m_pCentral ? m_pCentral : CWnd::GetChildParentWidget();
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CWnd* parent = pParentWnd ? pParentWnd : AfxGetMainWnd();
    auto* mdi = parent && parent->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(parent) : nullptr;
    if (!mdi)
        return FALSE;
    m_strTitle = vlm::FromQString(TitleString(nIDResource));
    if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, mdi, pContext))
        return FALSE;
    if (HICON icon = LoadIconFromLibrary(nIDResource))
        m_pWidget->setWindowIcon(vlm::IconOf(icon));
    return TRUE;
}

BOOL CMDIChildWnd::Create(const char*, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (m_pWidget)
        return FALSE;
    if (!pParentWnd) {
        CWnd* main = AfxGetMainWnd();
        if (main && main->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
            pParentWnd = static_cast<CMDIFrameWnd*>(main);
    }
    if (!pParentWnd || !pParentWnd->MdiArea())
        return FALSE;
    CREATESTRUCT cs;
    cs.style = LONG(dwStyle | WS_CHILD);
    cs.lpszName = lpszWindowName;
    if (!PreCreateWindow(cs))
        return FALSE;
    if (pContext && pContext->m_pNewDocTemplate) {
        m_hMenuShared = pContext->m_pNewDocTemplate->SharedMenu();
        m_hAccelTable = nullptr;
    }
    return BuildWindow(cs.lpszName, DWORD(cs.style), rect, pParentWnd, 0, pContext);
}

BOOL CMDIChildWnd::BuildWindow(const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                               DWORD dwExStyle, CCreateContext* pContext)
{
    auto* mdi = static_cast<CMDIFrameWnd*>(pParentWnd);
    m_pMDIFrame = mdi;
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // A maximised child is covered by its client and shows no frame, so its
    // own background would only be painted over (a window-sized fill at every
    // full repaint); the framed child keeps it under its border.
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                     [sub](Qt::WindowStates, Qt::WindowStates now) {
                         sub->setAutoFillBackground(!(now & Qt::WindowMaximized));
                     });
    m_pCentral = new QWidget;
    auto* lay = new QVBoxLayout(m_pCentral);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    sub->setWidget(m_pCentral);
    m_pSub = sub;
    InitWidget(sub, m_pCentral, 0, dwStyle);
    m_dwExStyle = dwExStyle;
    m_bOwnsWidget = true;
    m_pCreateContextForCreate = pContext;
    mdi->MdiArea()->addSubWindow(sub);
    if (pContext && pContext->m_pNewDocTemplate && pContext->m_pNewDocTemplate->m_hAccelTable)
        m_hAccelTable = nullptr; // the template's table is used (GetDefaultAccelerator)
    m_pDocTemplateForAccel = pContext ? pContext->m_pNewDocTemplate : nullptr;
    BOOL ok = FinishCreate(lpszWindowName, dwStyle & ~WS_VISIBLE, pParentWnd, rect);
    m_pCreateContextForCreate = nullptr;
    // The child joins the frame's windows when it is shown and activated, so
    // a window that never shows (a file that fails to open) changes nothing.
    return ok;
}

void CMDIChildWnd::ActivateFrame(int)
{
    if (!m_pSub)
        return;
    if (m_pMDIFrame)
        SetArranged(m_pMDIFrame->MdiArea(), false);
    m_pSub->showMaximized();
    MDIActivate();
}

void CMDIChildWnd::MDIActivate()
{
    if (!m_pSub || !m_pMDIFrame)
        return;
    if (m_pMDIFrame->MdiArea())
        m_pMDIFrame->MdiArea()->setActiveSubWindow(m_pSub);
    m_pMDIFrame->NoteChildActivated(this);
}

void CMDIChildWnd::MDIDestroy()
{
    DestroyWindow();
}

void CMDIChildWnd::MDIMaximize()
{
    if (m_pMDIFrame)
        SetArranged(m_pMDIFrame->MdiArea(), false);
    if (m_pSub)
        m_pSub->showMaximized();
}

void CMDIChildWnd::MDIRestore()
{
    if (m_pSub)
        m_pSub->showNormal();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* doc = GetActiveDocument();
    if (doc && bAddToTitle)
        SetWindowText(doc->GetTitle());
    else
        SetWindowText(m_strTitle);
    if (m_pMDIFrame && m_pMDIFrame->MDIGetActive() == this)
        m_pMDIFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd*, CWnd*)
{
    CView* view = GetActiveView();
    if (view)
        view->OnActivateView(bActivate, bActivate ? view : nullptr, bActivate ? nullptr : view);
    if (bActivate && view)
        view->SetFocus();
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view (with its document), then this frame; the main frame and the
    // application come after, through the MDI frame.
    CView* view = GetActiveView();
    if (view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

HACCEL CMDIChildWnd::GetDefaultAccelerator()
{
    if (m_pDocTemplateForAccel && m_pDocTemplateForAccel->m_hAccelTable)
        return m_pDocTemplateForAccel->m_hAccelTable;
    return m_hAccelTable;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG*)
{
    return FALSE; // the MDI frame translates the accelerators
}

void CMDIChildWnd::OnDestroy()
{
    if (m_pMDIFrame)
        m_pMDIFrame->NoteChildGone(this);
    CFrameWnd::OnDestroy();
}

bool CMDIChildWnd::HandleQtEvent(QObject* obj, QEvent* e)
{
    if (obj == m_pWidget && e->type() == QEvent::Paint)
        return false;
    if (obj == m_pWidget && (e->type() == QEvent::WindowStateChange)) {
        // The desktop's minimise and restore buttons arrive as system commands.
        auto* se = static_cast<QWindowStateChangeEvent*>(e);
        bool wasMin = se->oldState() & Qt::WindowMinimized;
        bool isMin = m_pSub && m_pSub->isMinimized();
        if (!m_bInSysCommand && isMin != wasMin) {
            m_bInSysCommand = true;
            OnSysCommand(isMin ? SC_MINIMIZE : SC_RESTORE, 0);
            m_bInSysCommand = false;
        }
        // The active child is shown maximised whatever the desktop asks,
        // unless minimised or placed by the user's Cascade or Tile;
        // maximising one ends that. The others lie behind it as the MDI area
        // leaves them: maximising one of them would make it the active one
        // and put it on top of the diagram the user just opened or chose.
        QMdiArea* area = m_pMDIFrame ? m_pMDIFrame->MdiArea() : nullptr;
        if (m_pSub && m_pSub->isMaximized())
            SetArranged(area, false);
        if (m_pSub && !m_pSub->isMaximized() && !m_pSub->isMinimized() && !Arranged(area)) {
            QMdiSubWindow* sub = m_pSub;
            QTimer::singleShot(0, sub, [sub]() {
                auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(sub));
                CMDIFrameWnd* frame = child ? child->GetMDIFrame() : nullptr;
                if (!frame || frame->MDIGetActive() != child || Arranged(frame->MdiArea()))
                    return;
                if (!sub->isMaximized() && !sub->isMinimized())
                    sub->showMaximized();
            });
        }
        return false;
    }
    return CFrameWnd::HandleQtEvent(obj, e);
}

// ---------------------------------------------------------------- CMiniFrameWnd

CMiniFrameWnd::CMiniFrameWnd() = default;

BOOL CMiniFrameWnd::Create(const char* lpClassName, const char* lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, const char*, const char* lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (m_pWidget)
        return FALSE;
    auto* w = new QWidget(pParentWnd ? pParentWnd->GetWidget() : nullptr);
    w->setWindowFlags(Qt::Tool);
    if (!(dwStyle & WS_SYSMENU)) {
        w->setWindowFlag(Qt::CustomizeWindowHint, true);
        w->setWindowFlag(Qt::WindowCloseButtonHint, false);
    }
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    m_pCentral = w;
    InitWidget(w, w, nID, dwStyle);
    m_dwExStyle = dwExStyle;
    m_bOwnsWidget = true;
    return FinishCreate(lpWindowName, dwStyle, pParentWnd, rect);
}

void CMiniFrameWnd::OnClose()
{
    // The close box of a floating bar hides the bar.
    if (m_pDockedBar) {
        m_pDockedBar->ShowWindow(SW_HIDE);
        ShowWindow(SW_HIDE);
        return;
    }
    CFrameWnd::OnClose();
}

void CMiniFrameWnd::PostNcDestroy()
{
    delete this;
}

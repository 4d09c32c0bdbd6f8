// Frame windows: CFrameWnd (a main window with menu, tool bars and status
// bar around one view), CMDIFrameWnd (the same with an MDI area holding child
// frames), CMDIChildWnd (one document's window inside it, always maximised)
// and CMiniFrameWnd (a small tool window, e.g. a floating tool bar).
//
// Commands are routed: the active view, its document, the child frame, the
// main frame, then the application. Before a menu opens, and on idle for the
// tool bars, each item's update handler (CCmdUI) decides its state; an item
// whose command nobody handles is greyed.
#pragma once
#include "platform/gui/menu.h"

#include <vector>

class CView;
class CDocument;
class CDocTemplate;
class CControlBar;
class CStatusBar;
class CMDIChildWnd;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;

struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    class CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;
    // Creates the window with menu, accelerators, title and icon of resource
    // `nIDResource`. FALSE when the window cannot be created or the resource
    // library has no such menu.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL Create(const char* lpszClassName, const char* lpszWindowName,
                        DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CWnd* pParentWnd = nullptr, const char* lpszMenuName = nullptr, DWORD dwExStyle = 0,
                        CCreateContext* pContext = nullptr);
    BOOL LoadAccelTable(UINT nIDResource);

    // Views and documents
    virtual CView* GetActiveView() const;
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame();
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    virtual void ActivateFrame(int nCmdShow = -1);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void SetTitle(const char* lpszTitle) { m_strTitle = lpszTitle; }
    CString GetTitle() const { return m_strTitle; }

    // Bars
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    CStatusBar* GetMessageBar();
    void SetMessageText(const char* lpszText);
    void SetMessageText(UINT nID);
    // Runs the update handlers of every tool bar and status pane (done on idle).
    virtual void OnUpdateCmdUIBars();

    virtual HACCEL GetDefaultAccelerator();
    BOOL SetMenu(CMenu* pMenu) override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    void OnClose() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    bool HandleQtEvent(QObject* obj, QEvent* e) override;
    QWidget* GetChildParentWidget() const override;

    QMainWindow* MainWindow() const;
    // Internal: control bars register with their frame.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);

    BOOL m_bAutoMenuEnable = TRUE;
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;
    CString m_strTitle;

protected:
    virtual BOOL BuildWindow(const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                             DWORD dwExStyle, CCreateContext* pContext);
    void DestroyOwnedMenu();
    // Alt with a letter or digit that reaches the frame as a message: the
    // menu of the menu bar whose underlined letter it is opens. FALSE when no
    // menu has it.
    BOOL OpenMenuOfKey(const MSG& msg);
    CView* m_pViewActive = nullptr;
    CCreateContext* m_pCreateContextForCreate = nullptr;
    CMenu* m_pMenuDefault = nullptr; // the menu loaded by LoadFrame, owned
    QWidget* m_pCentral = nullptr;
    std::vector<CControlBar*> m_bars;
    bool m_bBreakNext[4] = {false, false, false, false};
    DECLARE_MESSAGE_MAP()
};

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDIMaximize(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDICascade();
    void MDITile();
    void MDIRestore(CWnd* pWnd);
    CFrameWnd* GetActiveFrame() override;
    CView* GetActiveView() const override;
    CDocument* GetActiveDocument() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // Shows the menu of the active child's document type (or the frame's own).
    void OnUpdateFrameMenu(HMENU hMenuAlt = nullptr);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    QMdiArea* MdiArea() const { return m_pArea; }
    // Internal: a child frame was activated, created or destroyed.
    void NoteChildActivated(CMDIChildWnd* pChild);
    void NoteChildGone(CMDIChildWnd* pChild);
    std::vector<CMDIChildWnd*> Children() const;

protected:
    QMdiArea* m_pArea = nullptr;
    CMDIChildWnd* m_pActiveChild = nullptr;
    std::vector<CMDIChildWnd*> m_children;
    CMenu* m_pShownMenu = nullptr;
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL Create(const char* lpszClassName, const char* lpszWindowName,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();
    void MDIMaximize();
    void MDIRestore();
    // Always shown maximised inside the MDI area.
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDestroy() override;
    bool HandleQtEvent(QObject* obj, QEvent* e) override;
    QWidget* GetChildParentWidget() const override;
    HACCEL GetDefaultAccelerator() override;
    HMENU m_hMenuShared = nullptr;

protected:
    CDocTemplate* m_pDocTemplateForAccel = nullptr;
    bool m_bInSysCommand = false;
    BOOL BuildWindow(const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                     DWORD dwExStyle, CCreateContext* pContext) override;
    QMdiSubWindow* m_pSub = nullptr;
    CMDIFrameWnd* m_pMDIFrame = nullptr;
};

class CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd();
    BOOL Create(const char* lpClassName, const char* lpWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd = nullptr, UINT nID = 0);
    BOOL CreateEx(DWORD dwExStyle, const char* lpClassName, const char* lpWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd = nullptr, UINT nID = 0);
    void OnClose() override;
    void PostNcDestroy() override;
    // A floating tool bar held by this window (its close box hides the bar).
    CControlBar* m_pDockedBar = nullptr;
    CWnd* m_pOwnedDock = nullptr;
};

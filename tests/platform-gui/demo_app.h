// The demonstration program of the windowing layer: a small sketch editor
// built the way the editors are (an MDI frame with a menu, two tool bars and a
// status bar from its resource library, a scroll view that paints and takes
// the mouse, a document saved and read through CArchive).
#pragma once
#include "platform/gui/platform_gui.h"

#include "tests/fixtures/platform-gui/demo_ids.h"

#include <vector>

namespace demo {

constexpr UINT WM_SHOW_TEXT = WM_USER + 11;

class CSketchDoc : public CDocument {
    DECLARE_DYNCREATE(CSketchDoc)
public:
    std::vector<CPoint> m_points;
    bool m_failSave = false; // a save that breaks off half-way
    void DeleteContents() override { m_points.clear(); }
    void Serialize(CArchive& ar) override;
    void AddPoint(CPoint p);
    void OnEditClear();
    void OnUpdateEditClear(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CSketchView : public CScrollView {
    DECLARE_DYNCREATE(CSketchView)
public:
    CSketchDoc* GetDocument() const { return static_cast<CSketchDoc*>(m_pDocument); }
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnContextMenu(CWnd* pWnd, CPoint pos) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    std::vector<UINT> m_printedPages;
    void OnViewGrid();
    void OnUpdateViewGrid(CCmdUI* pCmdUI);
    void OnTool(UINT nID);
    void OnUpdateTool(CCmdUI* pCmdUI);

    bool m_grid = false;
    UINT m_tool = ID_TOOL_PEN;
    UINT m_lastFlags = 0;
    CPoint m_lastMove;
    int m_draws = 0;
    DECLARE_MESSAGE_MAP()
};

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    std::vector<UINT> m_sysCommands;
    void OnSysCommand(UINT nID, LPARAM lParam) override
    {
        m_sysCommands.push_back(nID);
        CMDIChildWnd::OnSysCommand(nID, lParam);
    }
};

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    LRESULT OnShowText(WPARAM wParam, LPARAM lParam);
    CToolBar m_wndToolBar;
    CToolBar m_wndTools;
    CStatusBar m_wndStatusBar;
    std::vector<CString> m_shown;
    DECLARE_MESSAGE_MAP()
};

class CDemoApp : public CWinApp {
public:
    CDemoApp() : CWinApp("SketchDemo") {}
    BOOL InitInstance() override;
    int ExitInstance() override;
    void OnAppAbout() { ++m_abouts; }
    CMultiDocTemplate* m_pTemplate = nullptr;
    HINSTANCE m_hRes = nullptr;
    int m_abouts = 0;
    DECLARE_MESSAGE_MAP()
};

// Where the demo's packed resource library is.
std::string LibraryPath();

} // namespace demo

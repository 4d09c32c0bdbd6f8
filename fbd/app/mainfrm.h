// The diagram editor's windows: the MDI main frame CMainFrame (seven tool
// bars, seven status panes, help, the messages of the link's worker) and the
// child frame CChildFrame of each open diagram.
#pragma once
#include "fbd/view/diagramframe.h"
#include "fbd/dialogs/msgdlg.h"

class CVorloPCView;
class CVorloPCDoc;

namespace fbd {

class CMainFrame : public CDiagramFrame {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // Pane texts: 1 version, 2 run state, 3 online state, 4 model, 5 page,
    // 6 station; each with its prefix (see the .cpp). Other panes: nothing.
    void SetStatusText(int pane, CString text) override;
    // Pane 0: the file name.
    void SetFileNameText(const CString& name);

    void UpdateBars(CMDIChildWnd* closing = nullptr) override;
    CVorloPCView* OpenDiagramForRelay() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    void OnClose() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnHelp();
    LRESULT OnStopMonitor(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowLinkMessage(WPARAM wParam, LPARAM lParam);

    CMenu DocMenu;
    int FrameState0 = 0;
    int FrameState1 = 1;
    int MessageShowing = 0;
    CToolBar ToolBar131;
    CToolBar ToolBar634;
    CToolBar ToolBar133;
    CToolBar ToolBar128;
    CStatusBar StatusBar;
    int ChildDestroyed = 0;
    CConfirmDlg* ConfirmDialog = nullptr;

protected:
    void SetPaneWidths();
    DECLARE_MESSAGE_MAP()
};

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame() = default;
    ~CChildFrame() override;

    void OnFileClose();
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    void OnClose() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnDestroy() override;
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) override;
    void ActivateFrame(int nCmdShow = -1) override;
    // Names the frame's diagram in the main frame's first status pane.
    void NameInFirstPane();

protected:
    DECLARE_MESSAGE_MAP()
};

} // namespace fbd

// The help topic of a block type code ("::/page.htm#anchor"), null when none.
const char* HelpTopicOfType(int type);

// The main frame of the running program, null before it exists.
fbd::CMainFrame* FbdMainFrame();

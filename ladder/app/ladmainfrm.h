// The ladder editor's windows: the MDI main frame CMainFrame (main tool bar,
// three element tool bars, six status panes, context help per element, the
// close question, the link-failure message), the tool bar CToolBarEx whose
// floating palette has no close box, and the always-maximised program window
// CChildFrame.
#pragma once
#include "platform/gui/platform_gui.h"
#include "platform/gui/frame.h"
#include "platform/gui/bars.h"
#include "ladder/view/ladderframe.h"

class CRQ7LADDERView;

// Posted by the relay exchange and the monitoring worker when an exchange
// with the relay fails.
constexpr UINT WM_LAD_LINK_ERROR = WM_USER + 1;

class CToolBarEx : public CToolBar {
    DECLARE_DYNAMIC(CToolBarEx)
public:
    void OnWindowPosChanged(void* lpwndpos) override;
    int m_bSysMenuRemoved = 0;
};

namespace lad {

class CMainFrame : public CLadderFrame {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame() = default;
    ~CMainFrame() override = default;

    // Sets a status pane (0 .. 5) with its label (the indicator string up to
    // and including its last ':'): panes 0, 1, 2 and 4 " " + label + text,
    // pane 3 " " + text, pane 5 label + text. Other numbers do nothing.
    void SetStatusText(int pane, const CString& text) override;
    // Puts a text into a pane as it stands (the file name of an open program).
    void SetPaneTextDirect(int pane, const CString& text);
    // Panes 0 (program name) and 4 (model: the one a new program starts
    // from) as they stand while no program is open; the relay's panes keep
    // what the link last reported.
    void ShowNoProgramPanes();
    // Puts back the indicator text a pane shows before anything filled it.
    void ShowIndicator(int pane) override;
    // The text a pane shows.
    CString PaneText(int pane) const;
    // The link-state pane from the active view's link-open flag.
    void ShowLinkState(CRQ7LADDERView* view);
    // Docks `bar` right of the already docked `leftOf`.
    void DockControlBarLeftOf(CToolBar* bar, CToolBar* leftOf);

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    void OnPaint() override;
    void OnClose() override;
    void OnDropFiles(HDROP hDropInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnContextHelp();
    LRESULT OnLinkError(WPARAM wParam, LPARAM lParam);
    // A link message the monitor worker posted: shown here, on the window's thread.
    LRESULT OnShowLinkMessage(WPARAM wParam, LPARAM lParam);
    int MessageShowing = 0; // a posted link message is showing
    // Hides or shows the three element tool bars (with their floating frames).
    void OnToggleElementBars();
    // Panel mode hides the element tool bars and shows them again after.
    void ShowElementBars(BOOL show) override;

    CStatusBar m_wndStatusBar;
    CToolBarEx m_wndToolBar;
    CToolBarEx m_wndElementBar1;
    CToolBarEx m_wndElementBar2;
    CToolBarEx m_wndElementBar3;

protected:
    DECLARE_MESSAGE_MAP()
};

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame() = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void ActivateFrame(int nCmdShow = -1) override;
};

} // namespace lad

// The context-help topic of an element key ("::/page.htm#anchor"), null when
// the key has none.
const char* LadHelpTopicOfKey(const CString& key);
// The element key under the cursor of a program (the element letter of a
// contact in upper case, whether the contact is negated or not, or the
// coil's kind letters); empty
// when the cursor stands on a comment row, a link column or nowhere.
class CLadderProgram;
CString LadHelpKeyAtCursor(const CLadderProgram& program);

// Opens the help file at its start page (the desktop's "open"); a missing
// help file is told with string 61502.
void LadOpenHelpFile(CWnd* owner);
// Opens a topic of the help file ("::/page.htm#anchor"); the start page
// when `topic` is null.
void LadOpenHelpTopic(CWnd* owner, const char* topic);
// The help topic of a dialog by its help id (its template id, or the
// platform's ids of Print Setup and of the print dialog); null for none.
const char* LadHelpTopicOfDialog(UINT helpId);

// The main frame of the running program, null before it exists.
lad::CMainFrame* LadMainFrame();

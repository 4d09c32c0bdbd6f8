// The launcher's main window: a title bar with only the system menu (no
// sizing border, no minimise or maximise box), the menu, one tool bar, and
// the view with the picture buttons below it.
#pragma once
#include "client/clientres.h"

namespace vlmclient {

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    // Help "How to..." (F1): the launcher's help pages.
    void OnHelpHowTo();

    CToolBar m_wndToolBar;

protected:
    DECLARE_MESSAGE_MAP()
};

} // namespace vlmclient

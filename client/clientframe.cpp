/*
 * Builds the launcher's main window and opens its help. The framework calls PreCreateWindow for
 * style, size and place before the window exists, and OnCreate then adds the tool bar. The help
 * command finds its file through the application object.
 */
#include "client/clientframe.h"

#include "client/clientapp.h"
#include "platform/gui/help.h"

#include <cstdint>

namespace vlmclient {

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_COMMAND(ID_HELP_HOWTO, &CMainFrame::OnHelpHowTo)
END_MESSAGE_MAP()

namespace {
constexpr int kCreateWidth = 400;
constexpr int kCreateHeight = 300;
const char kHelpFile[] = "VLM Client.chm";
const char kNoHelp[] = "The help file was not found!";
} // namespace

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // A title bar with the system menu, nothing else; the document's name
    // stays out of the title. The view later fits the window to its picture.
    cs.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    cs.cx = kCreateWidth;
    cs.cy = kCreateHeight;
    // Centred on the primary screen: 1920 pixels across give x = (1920 - 400) / 2 = 760.
    cs.x = (GetSystemMetrics(SM_CXSCREEN) - kCreateWidth) / 2;
    cs.y = (GetSystemMetrics(SM_CYSCREEN) - kCreateHeight) / 2;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Returning -1 makes the framework give up the window, so a tool bar that fails stops its
    // creation.
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    return 0;
}

void CMainFrame::OnHelpHowTo()
{
    CRQ7ClientApp* app = ClientApp();
    CString file = (app ? app->m_strProgramDir : CString(".")) + "/" + kHelpFile;
    HINSTANCE result = ShellExecute(GetSafeHwnd(), "open", file, nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecute reports success with a value above 32.
    if (reinterpret_cast<std::uintptr_t>(result) <= 32)
        AfxMessageBox(kNoHelp);
}

} // namespace vlmclient

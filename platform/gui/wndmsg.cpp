// Messages: sending, posting, the window procedure and command routing.
#include "platform/gui/wndstate.h"
#include "platform/gui/menu.h"
#include "platform/gui/dc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

using namespace vlm::wndstate;

namespace vlm {

void PumpMessages(int ms)
{
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (t.elapsed() < ms);
}

void PumpPaintMessages()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace vlm

// ---------------------------------------------------------------- messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (QThread::currentThread() != qApp->thread()) {
        // Another thread: run it on the UI thread and wait for the result.
        LRESULT result = 0;
        CWnd* self = this;
        std::uint64_t serial;
        {
            std::lock_guard<std::mutex> lock(g_liveMutex);
            auto it = g_live.find(this);
            if (it == g_live.end())
                return 0;
            serial = it->second;
        }
        QMetaObject::invokeMethod(
            qApp,
            [&result, self, serial, message, wParam, lParam]() {
                if (vlm::IsLiveWindow(self, serial))
                    result = self->WindowProc(message, wParam, lParam);
            },
            Qt::BlockingQueuedConnection);
        return result;
    }
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    std::uint64_t serial;
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        auto it = g_live.find(this);
        if (it == g_live.end())
            return FALSE;
        serial = it->second;
    }
    if (!qApp)
        return FALSE;
    CWnd* self = this;
    // A window destroyed before the message arrives does not receive it.
    QMetaObject::invokeMethod(
        qApp,
        [self, serial, message, wParam, lParam]() {
            if (vlm::IsLiveWindow(self, serial))
                self->WindowProc(message, wParam, lParam);
        },
        Qt::QueuedConnection);
    return TRUE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    if (!m_pWidget)
        return;
    std::vector<CWnd*> all;
    CollectWindows(m_pWidget, all);
    for (CWnd* w : all) {
        if (!bDeep && w->GetParent() != this)
            continue;
        w->SendMessage(message, wParam, lParam);
    }
}

static short SignedLo(LPARAM l) { return short(LOWORD(DWORD(l))); }
static short SignedHi(LPARAM l) { return short(HIWORD(DWORD(l))); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = 0;
    if (DispatchMapMessage(message, wParam, lParam, &r))
        return r;
    CPoint pt(SignedLo(lParam), SignedHi(lParam));
    UINT flags = UINT(wParam);
    switch (message) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam))
            return 0;
        break;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_SIZE: OnSize(UINT(wParam), SignedLo(lParam), SignedHi(lParam)); return 0;
    case WM_MOVE: OnMove(SignedLo(lParam), SignedHi(lParam)); return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
    case WM_LBUTTONDOWN: OnLButtonDown(flags, pt); return 0;
    case WM_LBUTTONUP: OnLButtonUp(flags, pt); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, pt); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, pt); return 0;
    case WM_RBUTTONUP: OnRButtonUp(flags, pt); return 0;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, pt); return 0;
    case WM_MBUTTONDOWN: OnMButtonDown(flags, pt); return 0;
    case WM_MBUTTONUP: OnMButtonUp(flags, pt); return 0;
    case WM_MOUSEMOVE: OnMouseMove(flags, pt); return 0;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(LOWORD(DWORD(wParam)), GET_WHEEL_DELTA_WPARAM(wParam), pt);
    case WM_MOUSELEAVE: OnMouseLeave(); return 0;
    case WM_KEYDOWN: OnKeyDown(UINT(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam))); return 0;
    case WM_KEYUP: OnKeyUp(UINT(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam))); return 0;
    case WM_CHAR: OnChar(UINT(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam))); return 0;
    case WM_SYSKEYDOWN: OnSysKeyDown(UINT(wParam), LOWORD(DWORD(lParam)), HIWORD(DWORD(lParam))); return 0;
    case WM_SETCURSOR:
        return OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(DWORD(lParam)),
                           HIWORD(DWORD(lParam)));
    case WM_CONTEXTMENU: OnContextMenu(FromHandle(reinterpret_cast<HWND>(wParam)), pt); return 0;
    case WM_HSCROLL:
        OnHScroll(LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam)),
                  reinterpret_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam))));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(DWORD(wParam)), HIWORD(DWORD(wParam)),
                  reinterpret_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam))));
        return 0;
    case WM_SETFOCUS: OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return 0;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam))); return 0;
    case WM_SYSCOMMAND: OnSysCommand(UINT(wParam), lParam); return 0;
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_SHOWWINDOW: OnShowWindow(BOOL(wParam), UINT(lParam)); return 0;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(reinterpret_cast<void*>(lParam)); return 0;
    case WM_ACTIVATE: OnActivate(LOWORD(DWORD(wParam)), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(DWORD(wParam))); return 0;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_SYSCOMMAND:
        switch (UINT(wParam) & 0xFFF0) {
        case SC_CLOSE: SendMessage(WM_CLOSE); break;
        case SC_MINIMIZE: ShowWindow(SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(SW_RESTORE); break;
        default: break;
        }
        return 0;
    case WM_CLOSE: DestroyWindow(); return 0;
    default: return 0;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

namespace {

// Whether `w` is the open modal window `modal` or a window it owns (its
// drop-down lists, the tool windows it opened).
bool InsideModalWindow(const QWidget* w, const QWidget* modal)
{
    for (; w; w = w->parentWidget())
        if (w == modal)
            return true;
    return false;
}

} // namespace

BOOL CWnd::WalkPreTranslateTree(CWnd* pTarget, MSG* pMsg)
{
    CWnd* main = AfxGetMainWnd();
    // While a modal window (a dialog, a message box, a file dialog) is open,
    // what happens in it is its own: the walk ends at its border, so the
    // windows behind it (the frame and its accelerators) never act on a key
    // typed into it. A key that still reaches a window behind it is taken
    // here, unused.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && !(pTarget && InsideModalWindow(pTarget->GetWidget(), modal)))
        return pMsg && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    CWnd* top = nullptr;
    for (CWnd* w = pTarget; w; w = w->GetParent()) {
        if (w->PreTranslateMessage(pMsg))
            return TRUE;
        top = w;
        if (w == main || (modal && w->GetWidget() == modal))
            return FALSE;
        // A control's keys end at its own window (a dialog, modal or not):
        // the main window that owns that window does not translate them.
        if (pTarget->m_bNativeInput && w->GetWidget() && w->GetWidget()->isWindow())
            return FALSE;
    }
    // A window outside the main window (a floating tool bar) still gets the
    // main window's accelerators; a control of a dialog keeps its keys.
    if (!modal && main && top != main && main->GetSafeHwnd() && pTarget && !pTarget->m_bNativeInput)
        return main->PreTranslateMessage(pMsg);
    return FALSE;
}

// A command update that only records whether the command is enabled.
namespace {
class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(const char*) override {}
};
} // namespace

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(DWORD(wParam));
    int nCode = HIWORD(DWORD(wParam));
    if (lParam == 0) {
        // From a menu or an accelerator: a disabled command is not carried out.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

CMenu* CWnd::GetMenu() const
{
    return m_pMenu;
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    m_pMenu = pMenu;
    return TRUE;
}

CMenu* CWnd::GetSystemMenu(BOOL) const
{
    return nullptr;
}

void PostQuitMessage(int nExitCode)
{
    QMetaObject::invokeMethod(qApp, [nExitCode]() { QCoreApplication::exit(nExitCode); }, Qt::QueuedConnection);
}

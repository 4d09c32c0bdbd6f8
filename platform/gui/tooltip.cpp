/*
 * Puts short text tips over windows, or rectangles of them, using Qt's tool-tip window for the
 * display. Mouse messages come in through RelayEvent, which finds the tool under the pointer with
 * ToolAt and passes it to Show; Update does the same from the cursor position. The text last put
 * up is held in m_shown, which tells Pop whether there is a tip to hide and RelayEvent whether the
 * tip has to change. WindowProc maps the TTM_ messages onto the same methods.
 */
#include "platform/gui/tooltip.h"
#include "platform/gui/dcimpl.h"
#include "platform/gui/wndimpl.h"

#include <QToolTip>
#include <QWidget>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

CToolTipCtrl::CToolTipCtrl() = default;
// Qt's tip window is shared by the whole application, so it is hidden here only if this control
// put a text up.
CToolTipCtrl::~CToolTipCtrl()
{
    if (!m_shown.IsEmpty())
        QToolTip::hideText();
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    if (GetSafeHwnd())
        return FALSE;
    // An invisible window of its own; the tip itself is Qt's tool-tip window.
    auto* w = new QWidget(pParentWnd ? pParentWnd->GetWidget() : nullptr);
    w->hide();
    InitWidget(w, w, 0, dwStyle);
    m_bOwnsWidget = true;
    SetOwner(pParentWnd);
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, const char* text, LPCRECT lpRect, UINT_PTR nIDTool)
{
    if (!pWnd)
        return FALSE;
    Tool t;
    t.wnd = pWnd;
    // The serial is kept with the pointer so that ToolAt and Update can ask whether the window is
    // still live before they use it.
    t.serial = pWnd->Serial();
    t.id = nIDTool;
    t.wholeWindow = lpRect == nullptr;
    if (lpRect)
        t.rect = *lpRect;
    if (text && text != LPSTR_TEXTCALLBACK)
        t.text = text;
    // The old tool goes first, so a window and id pair stands in the list once. The new text is
    // already copied into t, so a pointer into the replaced tool's text does no harm.
    DelTool(pWnd, nIDTool);
    m_tools.push_back(t);
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRect, UINT_PTR nIDTool)
{
    CString s;
    s.LoadString(nIDText);
    return AddTool(pWnd, s, lpRect, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    for (auto it = m_tools.begin(); it != m_tools.end();)
        if (it->wnd == pWnd && it->id == nIDTool)
            it = m_tools.erase(it);
        else
            ++it;
    if (m_tools.empty())
        Pop();
}

void CToolTipCtrl::UpdateTipText(const char* text, CWnd* pWnd, UINT_PTR nIDTool)
{
    for (Tool& t : m_tools)
        if (t.wnd == pWnd && t.id == nIDTool)
            t.text = text ? text : "";
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    m_active = bActivate != 0;
    if (!m_active)
        Pop();
}

// Takes client coordinates. Where tools overlap, the one added first wins. The result points into
// m_tools and is good until that list changes.
CToolTipCtrl::Tool* CToolTipCtrl::ToolAt(CWnd* wnd, CPoint pt)
{
    for (Tool& t : m_tools) {
        if (t.wnd != wnd || !vlm::IsLiveWindow(t.wnd, t.serial))
            continue;
        CRect r = t.rect;
        if (t.wholeWindow)
            wnd->GetClientRect(&r);
        if (r.PtInRect(pt))
            return &t;
    }
    return nullptr;
}

void CToolTipCtrl::Show(Tool* t, CWnd* wnd)
{
    if (!t || !m_active || t->text.IsEmpty()) {
        Pop();
        return;
    }
    CPoint screen;
    GetCursorPos(&screen);
    m_shown = t->text;
    QToolTip::showText(QPoint(screen.x, screen.y + 16), vlm::ToQString(t->text), wnd->GetClientWidget());
}

void CToolTipCtrl::RelayEvent(LPMSG msg)
{
    if (!msg || msg->message < WM_MOUSEFIRST || msg->message > WM_MOUSELAST)
        return;
    CWnd* wnd = CWnd::FromHandle(msg->hwnd);
    if (!wnd)
        return;
    if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN) {
        Pop();
        return;
    }
    // The coordinates are signed 16-bit halves: 0xFFFB must read as -5, left of the window, not as
    // 65531.
    CPoint pt(short(LOWORD(DWORD(msg->lParam))), short(HIWORD(DWORD(msg->lParam))));
    Tool* t = ToolAt(wnd, pt);
    if (!t)
        Pop();
    else if (m_shown != t->text)
        Show(t, wnd);
}

void CToolTipCtrl::Update()
{
    CPoint screen;
    GetCursorPos(&screen);
    for (Tool& t : m_tools) {
        if (!vlm::IsLiveWindow(t.wnd, t.serial))
            continue;
        CPoint pt = screen;
        t.wnd->ScreenToClient(&pt);
        // The address is compared so that an earlier tool covering the same point keeps its
        // precedence.
        if (ToolAt(t.wnd, pt) == &t) {
            Show(&t, t.wnd);
            return;
        }
    }
    Pop();
}

void CToolTipCtrl::Pop()
{
    if (!m_shown.IsEmpty())
        QToolTip::hideText();
    m_shown.Empty();
}

LRESULT CToolTipCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TTM_ACTIVATE: Activate(BOOL(wParam)); return 0;
    case TTM_GETTOOLCOUNT: return GetToolCount();
    case TTM_UPDATE: Update(); return 0;
    case TTM_POP: Pop(); return 0;
    case TTM_RELAYEVENT: RelayEvent(reinterpret_cast<LPMSG>(lParam)); return 0;
    case TTM_ADDTOOL:
    case TTM_DELTOOL:
    case TTM_UPDATETIPTEXT: {
        auto* ti = reinterpret_cast<LPTOOLINFO>(lParam);
        if (!ti)
            return FALSE;
        CWnd* wnd = CWnd::FromHandle(ti->hwnd);
        if (ti->uFlags & TTF_IDISHWND) {
            // With this flag uId is itself the window's handle, and the tool covers the whole
            // window.
            wnd = CWnd::FromHandle(reinterpret_cast<HWND>(ti->uId));
        }
        if (message == TTM_DELTOOL) {
            DelTool(wnd, ti->uId);
            return TRUE;
        }
        if (message == TTM_UPDATETIPTEXT) {
            UpdateTipText(ti->lpszText && ti->lpszText != LPSTR_TEXTCALLBACK ? ti->lpszText : "", wnd, ti->uId);
            return TRUE;
        }
        CRect r(ti->rect);
        return AddTool(wnd, ti->lpszText, (ti->uFlags & TTF_IDISHWND) ? nullptr : &r, ti->uId);
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

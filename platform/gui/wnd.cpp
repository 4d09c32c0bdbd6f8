#include "wndimpl.h"
#include "dialog.h"
#include "dcimpl.h"
#include "menu.h"
#include "notify.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CWnd, CObject)

const CWnd CWnd::wndTop;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;
const CWnd CWnd::wndBottom;

namespace {

std::mutex g_liveMutex;
std::unordered_map<const CWnd*, std::uint64_t> g_live;
std::atomic<std::uint64_t> g_nextSerial{1};

CWnd* g_capture = nullptr;
CWnd* g_focus = nullptr;
CWnd* g_mouseWnd = nullptr; // the window the pointer was last seen over
Qt::KeyboardModifiers g_mods;
Qt::MouseButtons g_buttons;
bool g_haveCursorPos = false;
QPoint g_cursorPos;
bool g_haveClip = false;
CRect g_clipCursor;
bool g_manualTimers = false;

struct TimerEntry {
    QTimer* timer = nullptr;
    UINT interval = 0;
};
std::map<const CWnd*, std::map<UINT_PTR, TimerEntry>> g_timers;

QElapsedTimer& Clock()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}

void KillAllTimers(const CWnd* w)
{
    auto it = g_timers.find(w);
    if (it == g_timers.end())
        return;
    for (auto& [id, t] : it->second)
        if (t.timer) {
            t.timer->stop();
            t.timer->deleteLater();
        }
    g_timers.erase(it);
}

} // namespace

namespace vlm {

bool IsLiveWindow(const CWnd* wnd, std::uint64_t serial)
{
    std::lock_guard<std::mutex> lock(g_liveMutex);
    auto it = g_live.find(wnd);
    return it != g_live.end() && it->second == serial;
}

void NoteInputState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    g_mods = mods;
    g_buttons = buttons;
}

UINT MouseFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    UINT f = 0;
    if (b & Qt::LeftButton)
        f |= MK_LBUTTON;
    if (b & Qt::RightButton)
        f |= MK_RBUTTON;
    if (b & Qt::MiddleButton)
        f |= MK_MBUTTON;
    if (m & Qt::ShiftModifier)
        f |= MK_SHIFT;
    if (m & Qt::ControlModifier)
        f |= MK_CONTROL;
    return f;
}

UINT VirtualKeyOf(int k, Qt::KeyboardModifiers mods)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return UINT('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (mods & Qt::KeypadModifier) ? UINT(VK_NUMPAD0 + (k - Qt::Key_0)) : UINT('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return UINT(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Asterisk: return (mods & Qt::KeypadModifier) ? VK_MULTIPLY : UINT('8');
    case Qt::Key_Plus: return (mods & Qt::KeypadModifier) ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus: return (mods & Qt::KeypadModifier) ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Period: return (mods & Qt::KeypadModifier) ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Slash: return (mods & Qt::KeypadModifier) ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    // Shifted digits on a US keyboard
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}

CWnd* PointerWindow()
{
    return g_mouseWnd;
}

QPaintEvent* CurrentPaintEvent(const CWnd* wnd)
{
    return wnd ? wnd->CurrentPaint() : nullptr;
}

bool WndHook::eventFilter(QObject* obj, QEvent* e)
{
    CWnd* w = m_wnd;
    if (!w || !w->GetWidget())
        return false;
    return w->HandleQtEvent(obj, e);
}

void SetManualTimers(bool manual)
{
    g_manualTimers = manual;
}

bool ManualTimers()
{
    return g_manualTimers;
}

BOOL FireTimer(CWnd* wnd, UINT_PTR id)
{
    if (TimerInterval(wnd, id) < 0)
        return FALSE;
    wnd->SendMessage(WM_TIMER, id, 0);
    return TRUE;
}

int TimerInterval(const CWnd* wnd, UINT_PTR id)
{
    auto it = g_timers.find(wnd);
    if (it == g_timers.end())
        return -1;
    auto t = it->second.find(id);
    return t == it->second.end() ? -1 : int(t->second.interval);
}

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

} // namespace vlm

// ---------------------------------------------------------------- life cycle

CWnd::CWnd()
{
    m_pInvalid = new InvalidState;
}

CWnd::~CWnd()
{
    if (m_pWidget) {
        QWidget* w = m_pWidget;
        bool owns = m_bOwnsWidget;
        DetachWidget();
        if (owns) {
            w->hide();
            w->deleteLater();
        }
    }
    delete m_pInvalid;
    if (g_capture == this)
        g_capture = nullptr;
    if (g_focus == this)
        g_focus = nullptr;
    if (g_mouseWnd == this)
        g_mouseWnd = nullptr;
}

void CWnd::InitWidget(QWidget* w, QWidget* client, UINT nID, DWORD dwStyle)
{
    m_pWidget = w;
    m_pClient = client ? client : w;
    m_nID = nID;
    m_dwStyle = dwStyle;
    m_serial = g_nextSerial++;
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        g_live[this] = m_serial;
    }
    w->setProperty(vlm::kWndProperty, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(this)));
    w->setProperty(vlm::kIdProperty, QVariant::fromValue<int>(int(nID)));
    m_pHook = new vlm::WndHook(this);
    w->installEventFilter(m_pHook);
    if (m_pClient != w)
        m_pClient->installEventFilter(m_pHook);
    QObject::connect(w, &QObject::destroyed, m_pHook, [this](QObject*) {
        // The widget went away with its Qt parent: forget it.
        KillAllTimers(this);
        {
            std::lock_guard<std::mutex> lock(g_liveMutex);
            g_live.erase(this);
        }
        m_pWidget = nullptr;
        m_pClient = nullptr;
        if (m_pHook) {
            m_pHook->m_wnd = nullptr;
            m_pHook->deleteLater();
            m_pHook = nullptr;
        }
    });
}

void CWnd::AttachWidget(QWidget* w, QWidget* client)
{
    if (!w)
        return;
    bool ok = false;
    int id = w->property(vlm::kIdProperty).toInt(&ok);
    InitWidget(w, client, ok ? UINT(id) : 0, w->isWindow() ? 0 : WS_CHILD);
    if (w->isVisible())
        m_dwStyle |= WS_VISIBLE;
    m_bOwnsWidget = false;
    m_bNativeInput = true;
}

QWidget* CWnd::DetachWidget()
{
    QWidget* w = m_pWidget;
    if (!w)
        return nullptr;
    KillAllTimers(this);
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        g_live.erase(this);
    }
    if (m_pHook) {
        w->removeEventFilter(m_pHook);
        if (m_pClient)
            m_pClient->removeEventFilter(m_pHook);
        QObject::disconnect(w, nullptr, m_pHook, nullptr);
        m_pHook->m_wnd = nullptr;
        m_pHook->deleteLater();
        m_pHook = nullptr;
    }
    w->setProperty(vlm::kWndProperty, QVariant());
    m_pWidget = nullptr;
    m_pClient = nullptr;
    if (g_capture == this) {
        g_capture = nullptr;
    }
    return w;
}

QWidget* CWnd::GetClientWidget() const
{
    return m_pClient ? m_pClient : m_pWidget;
}

QWidget* CWnd::GetChildParentWidget() const
{
    return GetClientWidget();
}

CWnd* CWnd::FromWidget(QWidget* w, bool bCreate)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        QVariant v = p->property(vlm::kWndProperty);
        if (v.isValid())
            return reinterpret_cast<CWnd*>(v.value<quintptr>());
        if (bCreate) {
            // A widget nobody wrapped yet (a control built by other code): give
            // it a wrapper that lives as long as the widget.
            CWnd* wrapper = new CWnd;
            wrapper->AttachWidget(p);
            QObject::connect(p, &QObject::destroyed, [wrapper](QObject*) { delete wrapper; });
            return wrapper;
        }
        if (p->isWindow())
            break;
    }
    return nullptr;
}

CWnd* CWnd::FromHandle(HWND h)
{
    return reinterpret_cast<CWnd*>(h);
}

HWND CWnd::GetSafeHwnd() const
{
    return m_pWidget ? reinterpret_cast<HWND>(const_cast<CWnd*>(this)) : nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CWnd::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void*)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, void*)
{
    if (m_pWidget)
        return FALSE;
    CREATESTRUCT cs;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.dwExStyle = dwExStyle;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    cs.hMenu = nID;
    if (!PreCreateWindow(cs))
        return FALSE;
    dwStyle = DWORD(cs.style);
    QWidget* parentW = pParentWnd ? pParentWnd->GetChildParentWidget() : nullptr;
    auto* w = new QWidget(parentW);
    if (!(dwStyle & WS_CHILD)) {
        Qt::WindowFlags f = (cs.dwExStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
        if (dwStyle & WS_POPUP && !(dwStyle & WS_CAPTION))
            f |= Qt::FramelessWindowHint;
        w->setWindowFlags(f);
    }
    w->setAttribute(Qt::WA_OpaquePaintEvent);
    w->setAttribute(Qt::WA_NoSystemBackground);
    w->setMouseTracking(true);
    w->setFocusPolicy(Qt::StrongFocus);
    InitWidget(w, w, nID, dwStyle);
    m_dwExStyle = cs.dwExStyle;
    m_bOwnsWidget = true;
    return FinishCreate(cs.lpszName, dwStyle, pParentWnd, CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy));
}

BOOL CWnd::FinishCreate(const char* lpszWindowName, DWORD dwStyle, CWnd*, const RECT& rect)
{
    QWidget* w = m_pWidget;
    if (lpszWindowName)
        w->setWindowTitle(vlm::ToQString(lpszWindowName));
    CRect r(rect);
    if (r.Width() > 0 && r.Height() > 0)
        w->setGeometry(r.left, r.top, r.Width(), r.Height());
    else if (!w->isWindow())
        w->move(r.left, r.top);
    if (dwStyle & WS_DISABLED)
        w->setEnabled(false);
    CREATESTRUCT cs;
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = r.Width();
    cs.cy = r.Height();
    if (OnCreate(&cs) == -1) {
        QWidget* gone = DetachWidget();
        if (m_bOwnsWidget && gone) {
            gone->hide();
            gone->deleteLater();
        }
        return FALSE;
    }
    if (m_pWidget && (dwStyle & WS_VISIBLE)) {
        if (dwStyle & WS_MAXIMIZE)
            m_pWidget->showMaximized();
        else
            m_pWidget->show();
    }
    return m_pWidget != nullptr;
}

// Collects the windows of the widget tree below `w` (parents first).
static void CollectWindows(QWidget* w, std::vector<CWnd*>& out)
{
    for (QObject* o : w->children()) {
        auto* cw = qobject_cast<QWidget*>(o);
        if (!cw)
            continue;
        QVariant v = cw->property(vlm::kWndProperty);
        if (v.isValid())
            out.push_back(reinterpret_cast<CWnd*>(v.value<quintptr>()));
        CollectWindows(cw, out);
    }
}

BOOL CWnd::DestroyWindow()
{
    if (!m_pWidget || m_bDestroying)
        return FALSE;
    QWidget* widget = m_pWidget;
    std::vector<CWnd*> all{this};
    CollectWindows(widget, all);
    for (CWnd* w : all)
        w->m_bDestroying = true;
    for (CWnd* w : all) {
        KillAllTimers(w);
        if (g_capture == w) {
            if (w->m_pClient)
                w->m_pClient->releaseMouse();
            g_capture = nullptr;
        }
        if (w->m_pWidget)
            w->OnDestroy();
    }
    bool owns = m_bOwnsWidget;
    widget->hide();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        CWnd* w = *it;
        w->DetachWidget();
        w->m_bDestroying = false;
        w->PostNcDestroy(); // may delete w
    }
    (void)owns;
    widget->deleteLater();
    return TRUE;
}

// ---------------------------------------------------------------- identity

int CWnd::SetDlgCtrlID(int nID)
{
    int old = int(m_nID);
    m_nID = UINT(nID);
    if (m_pWidget)
        m_pWidget->setProperty(vlm::kIdProperty, QVariant::fromValue<int>(nID));
    return old;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    QWidget* root = GetChildParentWidget();
    if (!root)
        return nullptr;
    // Breadth first, so direct children are found before grandchildren.
    std::deque<QWidget*> queue{root};
    if (m_pWidget && m_pWidget != root)
        queue.push_back(m_pWidget);
    while (!queue.empty()) {
        QWidget* p = queue.front();
        queue.pop_front();
        for (QObject* o : p->children()) {
            auto* c = qobject_cast<QWidget*>(o);
            if (!c || c->isWindow())
                continue;
            bool ok = false;
            int id = c->property(vlm::kIdProperty).toInt(&ok);
            if (ok && id == nID && c != m_pWidget)
                return FromWidget(c, true);
            queue.push_back(c);
        }
    }
    return nullptr;
}

CWnd* CWnd::GetParent() const
{
    if (!m_pWidget)
        return nullptr;
    QWidget* p = m_pWidget->parentWidget();
    return p ? FromWidget(p) : nullptr;
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    CWnd* old = GetParent();
    if (m_pWidget) {
        Qt::WindowFlags f = m_pWidget->windowFlags();
        m_pWidget->setParent(pWndNewParent ? pWndNewParent->GetChildParentWidget() : nullptr, f);
    }
    return old;
}

CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* w = this;
    while (CWnd* p = w->GetParent())
        w = p;
    return const_cast<CWnd*>(w);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    for (CWnd* p = pWnd ? pWnd->GetParent() : nullptr; p; p = p->GetParent())
        if (p == this)
            return TRUE;
    return FALSE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
    DWORD old = m_dwStyle;
    m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
    if (m_pWidget && m_pWidget->isWindow() && ((old ^ m_dwStyle) & WS_SYSMENU)) {
        // Without a system menu a top-level window shows no close box.
        bool visible = m_pWidget->isVisible();
        m_pWidget->setWindowFlag(Qt::WindowCloseButtonHint, (m_dwStyle & WS_SYSMENU) != 0);
        m_pWidget->setWindowFlag(Qt::CustomizeWindowHint, (m_dwStyle & WS_SYSMENU) == 0);
        if (visible)
            m_pWidget->show();
    }
    return old != m_dwStyle;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT)
{
    DWORD old = m_dwExStyle;
    m_dwExStyle = (m_dwExStyle & ~dwRemove) | dwAdd;
    return old != m_dwExStyle;
}

// ---------------------------------------------------------------- geometry

void CWnd::GetClientRect(LPRECT r) const
{
    if (!r)
        return;
    QWidget* c = GetClientWidget();
    *r = c ? CRect(0, 0, c->width(), c->height()) : CRect();
}

void CWnd::GetWindowRect(LPRECT r) const
{
    if (!r)
        return;
    if (!m_pWidget) {
        *r = CRect();
        return;
    }
    if (m_pWidget->isWindow()) {
        QRect g = m_pWidget->frameGeometry();
        *r = vlm::FromQRect(g);
    } else {
        QPoint tl = m_pWidget->mapToGlobal(QPoint(0, 0));
        *r = CRect(tl.x(), tl.y(), tl.x() + m_pWidget->width(), tl.y() + m_pWidget->height());
    }
}

void CWnd::ClientToScreen(LPPOINT p) const
{
    QWidget* c = GetClientWidget();
    if (!c || !p)
        return;
    QPoint g = c->mapToGlobal(QPoint(p->x, p->y));
    p->x = g.x();
    p->y = g.y();
}

void CWnd::ClientToScreen(LPRECT r) const
{
    ClientToScreen(reinterpret_cast<LPPOINT>(r));
    ClientToScreen(reinterpret_cast<LPPOINT>(r) + 1);
}

void CWnd::ScreenToClient(LPPOINT p) const
{
    QWidget* c = GetClientWidget();
    if (!c || !p)
        return;
    QPoint l = c->mapFromGlobal(QPoint(p->x, p->y));
    p->x = l.x();
    p->y = l.y();
}

void CWnd::ScreenToClient(LPRECT r) const
{
    ScreenToClient(reinterpret_cast<LPPOINT>(r));
    ScreenToClient(reinterpret_cast<LPPOINT>(r) + 1);
}

void CWnd::MoveWindow(int x, int y, int w, int h, BOOL bRepaint)
{
    if (!m_pWidget)
        return;
    if (m_pWidget->isWindow()) {
        m_pWidget->move(x, y);
        m_pWidget->resize(std::max(0, w), std::max(0, h));
    } else {
        m_pWidget->setGeometry(x, y, std::max(0, w), std::max(0, h));
    }
    if (bRepaint)
        Invalidate();
}

void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint)
{
    if (r)
        MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags)
{
    if (!m_pWidget)
        return FALSE;
    if (!(flags & SWP_NOMOVE))
        m_pWidget->move(x, y);
    if (!(flags & SWP_NOSIZE))
        m_pWidget->resize(std::max(0, cx), std::max(0, cy));
    if (!(flags & SWP_NOZORDER) && after) {
        if (after == &wndTop || after == &wndTopMost)
            m_pWidget->raise();
        else if (after == &wndBottom)
            m_pWidget->lower();
        if (m_pWidget->isWindow() && (after == &wndTopMost || after == &wndNoTopMost)) {
            bool visible = m_pWidget->isVisible();
            m_pWidget->setWindowFlag(Qt::WindowStaysOnTopHint, after == &wndTopMost);
            if (visible)
                m_pWidget->show();
        }
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    if (!m_pWidget)
        return;
    QRect area;
    CWnd* owner = pAlternateOwner ? pAlternateOwner : GetParent();
    if (owner && owner->m_pWidget && m_pWidget->isWindow())
        area = QRect(owner->m_pWidget->mapToGlobal(QPoint(0, 0)), owner->m_pWidget->size());
    else if (owner && owner->m_pWidget)
        area = owner->GetClientWidget()->rect();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    QSize sz = m_pWidget->size();
    m_pWidget->move(area.x() + (area.width() - sz.width()) / 2, area.y() + (area.height() - sz.height()) / 2);
}

// ---------------------------------------------------------------- state

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_pWidget)
        return FALSE;
    BOOL was = m_pWidget->isVisible();
    switch (nCmdShow) {
    case SW_HIDE: m_pWidget->hide(); break;
    case SW_SHOWMAXIMIZED: m_pWidget->showMaximized(); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: m_pWidget->showMinimized(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL: m_pWidget->showNormal(); break;
    default: m_pWidget->show(); break;
    }
    if (nCmdShow != SW_HIDE && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE &&
        nCmdShow != SW_SHOWMINNOACTIVE && m_pWidget->isWindow()) {
        m_pWidget->raise();
        m_pWidget->activateWindow();
    }
    if (nCmdShow == SW_HIDE)
        m_dwStyle &= ~WS_VISIBLE;
    else
        m_dwStyle |= WS_VISIBLE;
    return was;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_pWidget && m_pWidget->isVisible();
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!m_pWidget)
        return FALSE;
    BOOL wasDisabled = !m_pWidget->isEnabled();
    m_pWidget->setEnabled(bEnable != 0);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_pWidget && m_pWidget->isEnabled();
}

BOOL CWnd::IsIconic() const
{
    return m_pWidget && m_pWidget->isMinimized();
}

BOOL CWnd::IsZoomed() const
{
    return m_pWidget && m_pWidget->isMaximized();
}

void CWnd::BringWindowToTop()
{
    if (!m_pWidget)
        return;
    m_pWidget->raise();
    if (m_pWidget->isWindow())
        m_pWidget->activateWindow();
}

BOOL CWnd::SetForegroundWindow()
{
    BringWindowToTop();
    return m_pWidget != nullptr;
}

void CWnd::SetWindowText(const char* s)
{
    if (!m_pWidget)
        return;
    QString t = vlm::ToQString(s);
    QWidget* w = m_pWidget;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(t);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(t);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        pe->setPlainText(t);
    else if (auto* te = qobject_cast<QTextEdit*>(w))
        te->setPlainText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(t);
    else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
        c->setEditText(t);
    else
        w->setWindowTitle(t);
}

void CWnd::GetWindowText(CString& out) const
{
    out.Empty();
    if (!m_pWidget)
        return;
    QWidget* w = m_pWidget;
    QString t;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        t = e->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        t = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
        t = l->text();
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        t = pe->toPlainText();
    else if (auto* te = qobject_cast<QTextEdit*>(w))
        t = te->toPlainText();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        t = g->title();
    else if (auto* c = qobject_cast<QComboBox*>(w))
        t = c->currentText();
    else
        t = w->windowTitle();
    out = vlm::FromQString(t);
}

int CWnd::GetWindowText(char* buf, int n) const
{
    if (!buf || n <= 0)
        return 0;
    CString s;
    GetWindowText(s);
    int len = std::min(n - 1, s.GetLength());
    std::memcpy(buf, s.GetString(), std::size_t(len));
    buf[len] = 0;
    return len;
}

int CWnd::GetWindowTextLength() const
{
    CString s;
    GetWindowText(s);
    return s.GetLength();
}

void CWnd::SetFont(CFont* pFont, BOOL)
{
    m_pFont = pFont;
    if (m_pWidget && pFont && pFont->GetSafeHandle())
        m_pWidget->setFont(vlm::MakeQFont(pFont->m_log));
}

void CWnd::SetDlgItemText(int nID, const char* s)
{
    if (CWnd* c = GetDlgItem(nID))
        c->SetWindowText(s);
}

int CWnd::GetDlgItemText(int nID, CString& s) const
{
    s.Empty();
    if (CWnd* c = GetDlgItem(nID))
        c->GetWindowText(s);
    return s.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT v, BOOL bSigned)
{
    CString s;
    if (bSigned)
        s.Format("%d", int(v));
    else
        s.Format("%u", v);
    SetDlgItemText(nID, s);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString s;
    GetDlgItemText(nID, s);
    s.Trim();
    char* end = nullptr;
    long long v = bSigned ? std::strtoll(s.GetString(), &end, 10) : (long long)std::strtoull(s.GetString(), &end, 10);
    bool ok = !s.IsEmpty() && end && *end == 0;
    if (lpTrans)
        *lpTrans = ok;
    return ok ? UINT(v) : 0;
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    if (m_pWidget)
        m_pWidget->setAcceptDrops(bAccept != 0);
    if (bAccept)
        m_dwExStyle |= WS_EX_ACCEPTFILES;
    else
        m_dwExStyle &= ~WS_EX_ACCEPTFILES;
}

// ---------------------------------------------------------------- focus and capture

CWnd* CWnd::SetFocus()
{
    CWnd* old = GetFocus();
    if (QWidget* c = GetClientWidget()) {
        c->setFocus(Qt::OtherFocusReason);
        if (!c->hasFocus() && g_focus != this) {
            // The window is not active (no desktop focus): deliver the focus
            // change ourselves so the handlers still see it.
            CWnd* prev = g_focus;
            g_focus = this;
            if (prev && prev != this && prev->m_pWidget)
                prev->OnKillFocus(this);
            OnSetFocus(prev);
        }
    }
    return old;
}

CWnd* CWnd::GetFocus()
{
    if (QWidget* f = QApplication::focusWidget())
        return FromWidget(f);
    return g_focus;
}

CWnd* CWnd::SetCapture()
{
    CWnd* old = g_capture;
    g_capture = this;
    if (QWidget* c = GetClientWidget(); c && c->isVisible())
        c->grabMouse();
    return old;
}

CWnd* CWnd::GetCapture()
{
    return g_capture;
}

BOOL ReleaseCapture()
{
    if (g_capture) {
        if (QWidget* c = g_capture->GetClientWidget())
            c->releaseMouse();
        g_capture = nullptr;
    }
    return TRUE;
}

CWnd* CWnd::GetActiveWindow()
{
    if (QWidget* w = QApplication::activeWindow())
        return FromWidget(w);
    return nullptr;
}

// ---------------------------------------------------------------- painting

void CWnd::Invalidate(BOOL bErase)
{
    InvalidateRect(nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    QWidget* c = GetClientWidget();
    if (!c)
        return;
    QRect r = lpRect ? vlm::ToQRect(CRect(*lpRect)).normalized() : c->rect();
    if (r.isEmpty())
        return;
    m_pInvalid->region += r;
    if (bErase)
        m_bEraseNeeded = true;
    c->update(r);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    QWidget* c = GetClientWidget();
    if (!c)
        return;
    if (!pRgn || !pRgn->Region()) {
        Invalidate(bErase);
        return;
    }
    m_pInvalid->region += *pRgn->Region();
    if (bErase)
        m_bEraseNeeded = true;
    c->update(*pRgn->Region());
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    if (!lpRect)
        m_pInvalid->region = QRegion();
    else
        m_pInvalid->region -= vlm::ToQRect(CRect(*lpRect));
}

void CWnd::UpdateWindow()
{
    QWidget* c = GetClientWidget();
    if (!c || m_pInvalid->region.isEmpty() || !c->isVisible())
        return;
    QRegion r = m_pInvalid->region;
    c->repaint(r);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRect, CRgn* prgn, UINT)
{
    if (prgn)
        InvalidateRgn(prgn, TRUE);
    else
        InvalidateRect(lpRect, TRUE);
    UpdateWindow();
    return TRUE;
}

void CWnd::DispatchPaint(QEvent* e)
{
    auto* pe = static_cast<QPaintEvent*>(e);
    // Every paint starts with the background: Qt does not keep the old pixels
    // of the region being painted (a grab starts from nothing at all).
    m_pInvalid->paintEvent = pe;
    {
        m_bEraseNeeded = false;
        CPaintDC eraseDC(this);
        OnEraseBkgnd(&eraseDC);
    }
    OnPaint();
    m_pInvalid->paintEvent = nullptr;
    m_pInvalid->region -= pe->region();
}

QPaintEvent* CWnd::CurrentPaint() const
{
    return m_pInvalid ? m_pInvalid->paintEvent : nullptr;
}

CDC* CWnd::GetDC()
{
    return new CClientDC(this);
}

int CWnd::ReleaseDC(CDC* pDC)
{
    delete pDC;
    return 1;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    auto* d = new vlm::DCImpl;
    d->owner = this;
    QPaintEvent* pe = vlm::CurrentPaintEvent(pWnd);
    QWidget* c = pWnd ? pWnd->GetClientWidget() : nullptr;
    if (c && pe) {
        d->kind = vlm::DCImpl::Window;
        d->widget = c;
        d->paintRect = pe ? pe->rect() : c->rect();
    } else {
        d->kind = vlm::DCImpl::Info;
    }
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(d);
    m_ps.hdc = m_hDC;
    m_ps.rcPaint = vlm::FromQRect(d->paintRect);
    m_ps.fErase = FALSE;
    if (d->kind == vlm::DCImpl::Window)
        d->Begin();
    if (c)
        d->st.font = pWnd->GetFont() && pWnd->GetFont()->GetSafeHandle() ? pWnd->GetFont()->m_log : d->st.font;
}

CPaintDC::~CPaintDC()
{
    DeleteDC();
}

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    auto* d = new vlm::DCImpl;
    d->owner = this;
    d->kind = vlm::DCImpl::Info;
    QWidget* c = pWnd ? pWnd->GetClientWidget() : nullptr;
    if (c)
        d->paintRect = c->rect();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        d->paintRect = s->geometry();
    m_hDC = m_hAttribDC = reinterpret_cast<HDC>(d);
}

CClientDC::~CClientDC()
{
    DeleteDC();
}

// ---------------------------------------------------------------- scroll bars

int CWnd::SetScrollPos(int nBar, int nPos, BOOL)
{
    if (nBar != SB_HORZ && nBar != SB_VERT)
        return 0;
    WndScroll& s = m_scroll[nBar];
    int old = s.nPos;
    int maxPos = s.nMax - std::max(0, int(s.nPage) - 1);
    s.nPos = std::clamp(nPos, s.nMin, std::max(s.nMin, maxPos));
    return old;
}

int CWnd::GetScrollPos(int nBar) const
{
    return (nBar == SB_HORZ || nBar == SB_VERT) ? m_scroll[nBar].nPos : 0;
}

void CWnd::SetScrollRange(int nBar, int nMin, int nMax, BOOL)
{
    if (nBar != SB_HORZ && nBar != SB_VERT)
        return;
    m_scroll[nBar].nMin = nMin;
    m_scroll[nBar].nMax = nMax;
    SetScrollPos(nBar, m_scroll[nBar].nPos);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMin, LPINT lpMax) const
{
    if (nBar != SB_HORZ && nBar != SB_VERT)
        return;
    if (lpMin)
        *lpMin = m_scroll[nBar].nMin;
    if (lpMax)
        *lpMax = m_scroll[nBar].nMax;
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO si, BOOL bRedraw)
{
    if (!si || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    if (si->fMask & SIF_RANGE)
        SetScrollRange(nBar, si->nMin, si->nMax, FALSE);
    if (si->fMask & SIF_PAGE)
        m_scroll[nBar].nPage = si->nPage;
    if (si->fMask & SIF_POS)
        SetScrollPos(nBar, si->nPos, bRedraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO si, UINT)
{
    if (!si || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    int mn, mx;
    GetScrollRange(nBar, &mn, &mx);
    si->nMin = mn;
    si->nMax = mx;
    si->nPos = GetScrollPos(nBar);
    si->nTrackPos = si->nPos;
    si->nPage = m_scroll[nBar].nPage;
    return TRUE;
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO si;
    GetScrollInfo(nBar, &si);
    return std::max(si.nMin, si.nMax - std::max(0, int(si.nPage) - 1));
}

void CWnd::ShowScrollBar(UINT, BOOL) {}

void CWnd::ScrollWindow(int, int, LPCRECT lpRect, LPCRECT)
{
    // The window is painted again rather than its pixels moved.
    InvalidateRect(lpRect, TRUE);
}

// ---------------------------------------------------------------- timers

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (*)(HWND, UINT, UINT_PTR, DWORD))
{
    if (!m_pWidget)
        return 0;
    TimerEntry& t = g_timers[this][nIDEvent];
    t.interval = nElapse;
    if (g_manualTimers) {
        if (t.timer) {
            t.timer->stop();
            t.timer->deleteLater();
            t.timer = nullptr;
        }
        return nIDEvent;
    }
    if (!t.timer) {
        t.timer = new QTimer;
        CWnd* self = this;
        std::uint64_t serial = m_serial;
        QObject::connect(t.timer, &QTimer::timeout, t.timer, [self, serial, nIDEvent]() {
            if (vlm::IsLiveWindow(self, serial))
                self->SendMessage(WM_TIMER, nIDEvent, 0);
        });
    }
    // Re-arming an id restarts its period.
    t.timer->start(int(nElapse));
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    auto it = g_timers.find(this);
    if (it == g_timers.end())
        return FALSE;
    auto t = it->second.find(nIDEvent);
    if (t == it->second.end())
        return FALSE;
    if (t->second.timer) {
        t->second.timer->stop();
        t->second.timer->deleteLater(); // it may be the one whose tick is running
    }
    it->second.erase(t);
    return TRUE;
}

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

BOOL CWnd::WalkPreTranslateTree(CWnd* pTarget, MSG* pMsg)
{
    CWnd* main = AfxGetMainWnd();
    CWnd* top = nullptr;
    for (CWnd* w = pTarget; w; w = w->GetParent()) {
        if (w->PreTranslateMessage(pMsg))
            return TRUE;
        top = w;
        if (w == main)
            return FALSE;
        // A dialog window keeps its controls' keys: the accelerators of the
        // window that owns it (the main window's Space, Delete ...) do not act
        // on text typed into the dialog.
        if (w != pTarget && pTarget->m_bNativeInput && !(w->GetStyle() & WS_CHILD) && dynamic_cast<CDialog*>(w))
            return FALSE;
    }
    // A window outside the main window (a floating tool bar) still gets the
    // main window's accelerators; a control of a dialog keeps its keys.
    if (main && top != main && main->GetSafeHwnd() && pTarget && !pTarget->m_bNativeInput)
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

// ---------------------------------------------------------------- default handlers

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnDestroy() {}
void CWnd::OnClose() { DefWindowProc(WM_CLOSE, 0, 0); }
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnMove(int, int) {}

void CWnd::OnPaint()
{
    CPaintDC dc(this);
}

BOOL CWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect r;
    GetClientRect(&r);
    pDC->FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
    return TRUE;
}

void CWnd::OnTimer(UINT_PTR) {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}

void CWnd::OnRButtonUp(UINT, CPoint point)
{
    // As the default processing does: a released right button asks for the
    // context menu at the pointer's screen position.
    CPoint screen = point;
    ClientToScreen(&screen);
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()), MAKELPARAM(screen.x, screen.y));
}

void CWnd::OnRButtonDblClk(UINT, CPoint) {}
void CWnd::OnMButtonDown(UINT, CPoint) {}
void CWnd::OnMButtonUp(UINT, CPoint) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return FALSE; }
void CWnd::OnMouseLeave() {}
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnKeyUp(UINT, UINT, UINT) {}
void CWnd::OnChar(UINT, UINT, UINT) {}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {}

BOOL CWnd::OnSetCursor(CWnd*, UINT nHitTest, UINT)
{
    if (nHitTest == HTCLIENT)
        vlm::SetDefaultCursor(this);
    return FALSE;
}

void CWnd::OnContextMenu(CWnd*, CPoint) {}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::OnKillFocus(CWnd*) {}
void CWnd::OnSysCommand(UINT nID, LPARAM lParam) { DefWindowProc(WM_SYSCOMMAND, nID, lParam); }
void CWnd::OnDropFiles(HDROP h) { DragFinish(h); }
void CWnd::OnShowWindow(BOOL, UINT) {}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) {}
void CWnd::OnWindowPosChanged(void*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    return vlm::ExchangeData(this, bSaveAndValidate); // dialog.cpp
}

// ---------------------------------------------------------------- Qt events

struct HDROP__ {
    std::vector<CString> files;
};

HDROP AfxMakeDrop(const std::vector<CString>& files)
{
    return new HDROP__{files};
}

UINT DragQueryFile(HDROP h, UINT i, char* buf, UINT cch)
{
    if (!h)
        return 0;
    if (i == 0xFFFFFFFFu)
        return UINT(h->files.size());
    if (i >= h->files.size())
        return 0;
    const CString& f = h->files[i];
    if (!buf)
        return UINT(f.GetLength());
    if (cch == 0)
        return 0;
    UINT n = std::min<UINT>(cch - 1, UINT(f.GetLength()));
    std::memcpy(buf, f.GetString(), n);
    buf[n] = 0;
    return n;
}

void DragFinish(HDROP h)
{
    delete h;
}

static MSG MakeMsg(CWnd* w, UINT message, WPARAM wp, LPARAM lp)
{
    MSG m;
    m.hwnd = w->GetSafeHwnd();
    m.message = message;
    m.wParam = wp;
    m.lParam = lp;
    m.time = DWORD(Clock().elapsed());
    CPoint p;
    GetCursorPos(&p);
    m.pt = p;
    return m;
}

bool CWnd::HandleQtEvent(QObject* obj, QEvent* e)
{
    const bool isClient = obj == m_pClient;
    const bool isOuter = obj == m_pWidget;
    switch (e->type()) {
    case QEvent::Paint:
        if (isClient && !m_bNativeInput) {
            DispatchPaint(e);
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        if (!isClient)
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        vlm::NoteInputState(me->modifiers(), me->buttons());
        g_cursorPos = me->globalPosition().toPoint();
        g_haveCursorPos = true;
        g_mouseWnd = this;
        CPoint pt(int(me->position().x()), int(me->position().y()));
        UINT flags = vlm::MouseFlags(me->buttons(), me->modifiers());
        UINT msgId = WM_MOUSEMOVE;
        Qt::MouseButton b = me->button();
        if (e->type() == QEvent::MouseButtonPress)
            msgId = b == Qt::RightButton ? WM_RBUTTONDOWN : b == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
        else if (e->type() == QEvent::MouseButtonRelease)
            msgId = b == Qt::RightButton ? WM_RBUTTONUP : b == Qt::MiddleButton ? WM_MBUTTONUP : WM_LBUTTONUP;
        else if (e->type() == QEvent::MouseButtonDblClick)
            msgId = b == Qt::RightButton ? WM_RBUTTONDBLCLK : b == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDBLCLK;
        if (msgId == WM_LBUTTONDOWN || msgId == WM_RBUTTONDOWN)
            if (QWidget* c = GetClientWidget(); c && c->focusPolicy() != Qt::NoFocus && !c->hasFocus())
                c->setFocus(Qt::MouseFocusReason);
        MSG msg = MakeMsg(this, msgId, flags, MAKELPARAM(pt.x, pt.y));
        if (WalkPreTranslateTree(this, &msg))
            return true;
        if (!m_pWidget)
            return true;
        if (msgId == WM_MOUSEMOVE) {
            m_bMouseInside = true;
            if (!m_bNativeInput)
                OnSetCursor(this, HTCLIENT, WM_MOUSEMOVE);
            if (!m_pWidget)
                return true;
        }
        if (m_bNativeInput && msgId == WM_RBUTTONUP)
            return false; // the control shows its own context menu
        WindowProc(msgId, flags, MAKELPARAM(pt.x, pt.y));
        return !m_bNativeInput;
    }
    case QEvent::Wheel: {
        if (!isClient)
            return false;
        auto* we = static_cast<QWheelEvent*>(e);
        vlm::NoteInputState(we->modifiers(), we->buttons());
        UINT flags = vlm::MouseFlags(we->buttons(), we->modifiers());
        int delta = we->angleDelta().y();
        if (delta == 0)
            delta = we->angleDelta().x();
        QPoint g = we->globalPosition().toPoint();
        MSG msg = MakeMsg(this, WM_MOUSEWHEEL, MAKEWPARAM(flags, delta), MAKELPARAM(g.x(), g.y()));
        if (WalkPreTranslateTree(this, &msg))
            return true;
        BOOL handled = OnMouseWheel(flags, short(delta), CPoint(g.x(), g.y()));
        return !m_bNativeInput || handled;
    }
    case QEvent::Leave:
        if (isClient && m_bMouseInside) {
            m_bMouseInside = false;
            OnMouseLeave();
        }
        return false;
    case QEvent::ShortcutOverride:
        // Keys of our windows are ours: accelerators are translated by the
        // frames, not by Qt shortcuts.
        if ((isClient || isOuter) && !m_bNativeInput) {
            e->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!isClient && !isOuter)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        Qt::KeyboardModifiers mods = ke->modifiers();
        vlm::NoteInputState(mods, g_buttons);
        UINT vk = vlm::VirtualKeyOf(ke->key(), mods);
        bool press = e->type() == QEvent::KeyPress;
        bool alt = mods & Qt::AltModifier;
        UINT keyFlags = (ke->isAutoRepeat() ? 0x4000u : 0u) | (alt ? 0x2000u : 0u);
        if (!press)
            keyFlags |= 0xC000u;
        if (vk) {
            UINT msgId = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
            MSG msg = MakeMsg(this, msgId, vk, MAKELPARAM(1, keyFlags));
            if (WalkPreTranslateTree(this, &msg))
                return true;
            if (!m_pWidget)
                return true;
            if (msgId == WM_KEYDOWN)
                OnKeyDown(vk, 1, keyFlags);
            else if (msgId == WM_KEYUP)
                OnKeyUp(vk, 1, keyFlags);
            else if (msgId == WM_SYSKEYDOWN)
                OnSysKeyDown(vk, 1, keyFlags);
        }
        if (press && !alt && m_pWidget) {
            // Characters: Ctrl with a letter gives its control code; other text
            // arrives byte by byte in the code page.
            std::string bytes;
            if ((mods & Qt::ControlModifier) && vk >= 'A' && vk <= 'Z')
                bytes.assign(1, char(vk - 'A' + 1));
            else if (!(mods & Qt::ControlModifier))
                bytes = vlm::Utf8ToGb(ke->text().toStdString());
            for (char ch : bytes) {
                unsigned char c = static_cast<unsigned char>(ch);
                if (c == 0x7F || c == 0)
                    continue;
                MSG msg = MakeMsg(this, WM_CHAR, c, MAKELPARAM(1, keyFlags));
                if (WalkPreTranslateTree(this, &msg))
                    continue;
                if (!m_pWidget)
                    break;
                if (!m_bNativeInput)
                    OnChar(c, 1, keyFlags);
            }
        }
        return !m_bNativeInput;
    }
    case QEvent::FocusIn:
        if (isClient || isOuter) {
            CWnd* prev = g_focus;
            g_focus = this;
            OnSetFocus(prev != this ? prev : nullptr);
        }
        return false;
    case QEvent::FocusOut:
        if (isClient || isOuter) {
            QWidget* nf = QApplication::focusWidget();
            OnKillFocus(nf ? FromWidget(nf) : nullptr);
        }
        return false;
    case QEvent::Resize:
        if (isClient) {
            auto* re = static_cast<QResizeEvent*>(e);
            UINT type = m_pWidget && m_pWidget->isMaximized() ? SIZE_MAXIMIZED
                        : m_pWidget && m_pWidget->isMinimized() ? SIZE_MINIMIZED
                                                                : SIZE_RESTORED;
            m_bEraseNeeded = true;
            OnSize(type, re->size().width(), re->size().height());
        }
        return false;
    case QEvent::Move:
        if (isOuter)
            OnMove(m_pWidget->x(), m_pWidget->y());
        return false;
    case QEvent::Show:
        if (isOuter)
            OnShowWindow(TRUE, 0);
        return false;
    case QEvent::Hide:
        if (isOuter)
            OnShowWindow(FALSE, 0);
        return false;
    case QEvent::Close:
        if (isOuter) {
            // Closing is the window's decision (OnClose); the desktop's request
            // only asks.
            e->ignore();
            SendMessage(WM_CLOSE);
            return true;
        }
        return false;
    case QEvent::DragEnter:
        if (isOuter || isClient) {
            auto* de = static_cast<QDragEnterEvent*>(e);
            if ((m_dwExStyle & WS_EX_ACCEPTFILES) && de->mimeData()->hasUrls()) {
                de->acceptProposedAction();
                return true;
            }
        }
        return false;
    case QEvent::Drop:
        if (isOuter || isClient) {
            auto* de = static_cast<QDropEvent*>(e);
            if (!(m_dwExStyle & WS_EX_ACCEPTFILES) || !de->mimeData()->hasUrls())
                return false;
            std::vector<CString> files;
            for (const QUrl& u : de->mimeData()->urls())
                if (u.isLocalFile())
                    files.push_back(CString(u.toLocalFile().toStdString()));
            de->acceptProposedAction();
            if (!files.empty())
                SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(AfxMakeDrop(files)));
            return true;
        }
        return false;
    default: return false;
    }
}

// ---------------------------------------------------------------- global helpers

short GetKeyState(int vk)
{
    bool down = false;
    switch (vk) {
    case VK_SHIFT: down = g_mods & Qt::ShiftModifier; break;
    case VK_CONTROL: down = g_mods & Qt::ControlModifier; break;
    case VK_MENU: down = g_mods & Qt::AltModifier; break;
    case VK_LBUTTON: down = g_buttons & Qt::LeftButton; break;
    case VK_RBUTTON: down = g_buttons & Qt::RightButton; break;
    case VK_MBUTTON: down = g_buttons & Qt::MiddleButton; break;
    default: break;
    }
    return down ? short(0x8000) : short(0);
}

short GetAsyncKeyState(int vk)
{
    return GetKeyState(vk);
}

BOOL GetCursorPos(LPPOINT p)
{
    if (!p)
        return FALSE;
    QPoint q = g_haveCursorPos ? g_cursorPos : QCursor::pos();
    p->x = q.x();
    p->y = q.y();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    g_cursorPos = QPoint(x, y);
    g_haveCursorPos = true;
    QCursor::setPos(x, y);
    return TRUE;
}

BOOL ClipCursor(LPCRECT r)
{
    g_haveClip = r != nullptr;
    if (r)
        g_clipCursor = *r;
    return TRUE;
}

BOOL GetClipCursor(LPRECT r)
{
    if (!r)
        return FALSE;
    if (g_haveClip) {
        *r = g_clipCursor;
    } else if (QScreen* s = QGuiApplication::primaryScreen()) {
        *r = vlm::FromQRect(s->virtualGeometry());
    }
    return TRUE;
}

BOOL TrackMouseEvent(void*)
{
    return TRUE;
}

void PostQuitMessage(int nExitCode)
{
    QMetaObject::invokeMethod(qApp, [nExitCode]() { QCoreApplication::exit(nExitCode); }, Qt::QueuedConnection);
}

COLORREF GetSysColor(int i)
{
    switch (i) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT:
    case COLOR_BTNTEXT:
    case COLOR_INFOTEXT:
    case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_BTNFACE:
    case COLOR_MENU:
    case COLOR_SCROLLBAR:
    case COLOR_3DLIGHT:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER: return RGB(212, 208, 200);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
    case COLOR_APPWORKSPACE: return RGB(128, 128, 128);
    case COLOR_BTNHIGHLIGHT:
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_CAPTIONTEXT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(64, 64, 64);
    case COLOR_HIGHLIGHT:
    case COLOR_ACTIVECAPTION: return RGB(10, 36, 106);
    case COLOR_INACTIVECAPTION: return RGB(128, 128, 128);
    case COLOR_INACTIVECAPTIONTEXT: return RGB(212, 208, 200);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_BACKGROUND: return RGB(58, 110, 165);
    default: return RGB(0, 0, 0);
    }
}

int GetSystemMetrics(int i)
{
    QRect g = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    switch (i) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return g.width();
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN: return g.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 18;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 19;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
    }
}

BOOL MessageBeep(UINT)
{
    QApplication::beep();
    return TRUE;
}

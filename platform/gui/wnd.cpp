// CWnd: life cycle, identity, geometry, state and the default handlers.
#include "platform/gui/wndstate.h"
#include "platform/gui/dcimpl.h"
#include "platform/gui/menu.h"
#include "platform/gui/notify.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>

using namespace vlm::wndstate;

// Ties each CWnd to a Qt widget and carries window calls over to it: creation, lookup by id,
// geometry, visibility, text, fonts and default message handlers. InitWidget makes the link,
// entering the window in the live and attached tables and hooking an event filter; DetachWidget,
// or the widget's own destruction, undoes it. Creation runs from CreateEx through InitWidget to
// FinishCreate, and DestroyWindow takes down a whole tree of windows at once. Lookups go from a
// widget back to its window through the attached table. Methods that need a widget test m_pWidget
// first, so a CWnd without one gives empty or false results.
IMPLEMENT_DYNAMIC(CWnd, CObject)

const CWnd CWnd::wndTop;
// SetWindowPos compares its `after` argument with the addresses of these objects, so they serve as
// markers and need no widget.
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;
const CWnd CWnd::wndBottom;

namespace vlm::wndstate {

// Guards g_live, which maps each window that has a widget to its serial. The attached table and
// the pointers below are used here without this lock.
std::mutex g_liveMutex;
std::unordered_map<const CWnd*, std::uint64_t> g_live;
// Starts at 1, so 0 is never the serial of a freshly linked window.
std::atomic<std::uint64_t> g_nextSerial{1};
std::unordered_map<const QObject*, CWnd*> g_attached;

CWnd* g_capture = nullptr;
CWnd* g_focus = nullptr;
CWnd* g_mouseWnd = nullptr; // the window the pointer was last seen over
Qt::KeyboardModifiers g_mods;
Qt::MouseButtons g_buttons;
bool g_haveCursorPos = false;
QPoint g_cursorPos;
bool g_haveClip = false;
CRect g_clipCursor;

// Collects the windows of the widget tree below `w` (parents first).
void CollectWindows(QWidget* w, std::vector<CWnd*>& out)
{
    // The walk goes through widgets that have no window of their own, so a window nested in a
    // plain container is still found. It also enters child widgets that are top-level windows,
    // such as owned dialogs, which GetDescendantWindows leaves out.
    for (QObject* o : w->children()) {
        auto* cw = qobject_cast<QWidget*>(o);
        if (!cw)
            continue;
        if (CWnd* wnd = vlm::AttachedWindow(cw))
            out.push_back(wnd);
        CollectWindows(cw, out);
    }
}

} // namespace vlm::wndstate

namespace vlm {

CWnd* AttachedWindow(const QObject* w)
{
    const auto it = g_attached.find(w);
    return it != g_attached.end() ? it->second : nullptr;
}

// The address alone is not enough: a new CWnd can be allocated where a deleted one stood.
// InitWidget gives every link a new serial, so a caller that kept address and serial gets false
// once the old window is gone, even if the address is in use again.
bool IsLiveWindow(const CWnd* wnd, std::uint64_t serial)
{
    std::lock_guard<std::mutex> lock(g_liveMutex);
    auto it = g_live.find(wnd);
    return it != g_live.end() && it->second == serial;
}

bool WindowLogFont(const CWnd* wnd, LOGFONT& lf)
{
    const QWidget* w = wnd ? wnd->GetWidget() : nullptr;
    if (!w)
        return false;
    // The face and size the window's font resolved to on this desktop.
    const QFontInfo shown(w->font());
    lf = LOGFONT();
    // A negative lfHeight means character height rather than cell height, so a 16 pixel font gives
    // -16. The minimum of 1 avoids 0, which would ask for a default height.
    lf.lfHeight = -std::max(1, shown.pixelSize());
    lf.lfWeight = shown.bold() ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = shown.italic() ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    const CString face = FromQString(shown.family());
    // Copies at most LF_FACESIZE - 1 bytes; a longer family name is cut, and the last byte keeps
    // the zero from the reset above.
    std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    return true;
}

} // namespace vlm

// ---------------------------------------------------------------- life cycle

CWnd::CWnd()
{
    m_pInvalid = new InvalidState;
}

// Deleting a CWnd that still has its widget unlinks it without calling OnDestroy or PostNcDestroy.
// The widget is deleted only if this window owns it, and through deleteLater, since the destructor
// may run inside one of the widget's own events. The globals are cleared last so that none keeps a
// pointer to freed memory.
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

// Common linking step for created and attached widgets. A null client means that the widget is its
// own client area. The serial must be set before it is stored in g_live, and the hook must exist
// before the destroyed signal is connected, because it is the context object of that connection.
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
    g_attached[w] = this;
    w->setProperty(vlm::kIdProperty, QVariant::fromValue<int>(int(nID)));
    m_pHook = new vlm::WndHook(this);
    w->installEventFilter(m_pHook);
    // With a separate client widget the filter goes on both; when they are the same widget one
    // installation is enough.
    if (m_pClient != w)
        m_pClient->installEventFilter(m_pHook);
    // Does the work of DetachWidget when Qt deletes the widget first, for example with its parent.
    // Clearing m_pWidget keeps ~CWnd from touching a dead widget. The hook is released with
    // deleteLater because it is the context of the very connection now running.
    QObject::connect(w, &QObject::destroyed, m_pHook, [this](QObject* gone) {
        // The widget went away with its Qt parent: forget it.
        g_attached.erase(gone);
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

// Wraps a widget built elsewhere. An id already stored on it is kept, otherwise the id is 0, and
// InitWidget writes the value back to the property. Ownership stays with the widget's creator, so
// ~CWnd unlinks it but does not delete it.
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

// Breaks the link and returns the widget, still alive, for the caller to delete or keep; returns
// null if there was none. m_bOwnsWidget is left as it was, so FinishCreate can still read it
// afterwards.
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
        // The destroyed handler captures `this`, and the hook lives on until the event loop
        // deletes it. Without this disconnect, a widget dying in between would call into a CWnd
        // that may already be gone.
        QObject::disconnect(w, nullptr, m_pHook, nullptr);
        m_pHook->m_wnd = nullptr;
        m_pHook->deleteLater();
        m_pHook = nullptr;
    }
    g_attached.erase(w);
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

// Without bCreate, climbs from `w` to the nearest widget with a window, stopping after the first
// top-level widget; null if none is found. With bCreate the climb ends at `w` itself, which is
// given a wrapper if it has no window.
CWnd* CWnd::FromWidget(QWidget* w, bool bCreate)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (CWnd* attached = vlm::AttachedWindow(p))
            return attached;
        if (bCreate) {
            // A widget nobody wrapped yet (a control built by other code): give
            // it a wrapper that lives as long as the widget.
            CWnd* wrapper = new CWnd;
            wrapper->AttachWidget(p);
            // Connected after AttachWidget because Qt calls slots in the order of connection: the
            // handler from InitWidget clears the link first, then this one deletes a wrapper that
            // no longer points to a widget.
            QObject::connect(p, &QObject::destroyed, [wrapper](QObject*) { delete wrapper; });
            return wrapper;
        }
        if (p->isWindow())
            break;
    }
    return nullptr;
}

// A window handle is the CWnd pointer itself, as GetSafeHwnd makes it, so this is a plain cast
// with no check that the window still exists. IsLiveWindow is the test for that.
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

// Fails if the window already has a widget or PreCreateWindow refuses. Only the style, extended
// style, name and rectangle are read back from `cs`, so an override can change those; parent and
// id are taken from the arguments.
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
    // Without WS_CHILD the widget becomes a top-level window even when it has a Qt parent, which
    // then acts as its owner. WS_POPUP without WS_CAPTION drops the frame; WS_EX_TOOLWINDOW
    // selects a tool window.
    if (!(dwStyle & WS_CHILD)) {
        Qt::WindowFlags f = (cs.dwExStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
        if (dwStyle & WS_POPUP && !(dwStyle & WS_CAPTION))
            f |= Qt::FramelessWindowHint;
        w->setWindowFlags(f);
    }
    // These two attributes stop Qt from filling the background before a paint event, so the
    // window's own painting must cover every pixel it is asked for.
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
    // An empty rectangle gives no usable size: a child is then only moved and keeps its default
    // size, while a top-level window is left for Qt and the desktop to place.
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
    // The widget is linked and placed by now, so OnCreate can create children in it. A result of
    // -1 cancels creation: the link is broken, an owned widget is deleted and the caller gets
    // FALSE.
    if (OnCreate(&cs) == -1) {
        QWidget* gone = DetachWidget();
        if (m_bOwnsWidget && gone) {
            gone->hide();
            gone->deleteLater();
        }
        return FALSE;
    }
    // OnCreate or a handler run by showing may destroy the window, hence the test here and again
    // in the return value. WS_MAXIMIZE has an effect only together with WS_VISIBLE.
    if (m_pWidget && (dwStyle & WS_VISIBLE)) {
        if (dwStyle & WS_MAXIMIZE)
            m_pWidget->showMaximized();
        else
            m_pWidget->show();
    }
    return m_pWidget != nullptr;
}

// Ends this window and every window below it in two passes: OnDestroy runs parents first while all
// links still stand, then PostNcDestroy runs children first after each link is cut. Returns FALSE
// without a widget or when called again during destruction.
BOOL CWnd::DestroyWindow()
{
    if (!m_pWidget || m_bDestroying)
        return FALSE;
    QWidget* widget = m_pWidget;
    std::vector<CWnd*> all{this};
    CollectWindows(widget, all);
    // The whole tree is marked before any handler runs, so a DestroyWindow call from inside some
    // OnDestroy returns at once instead of starting a second teardown.
    for (CWnd* w : all)
        w->m_bDestroying = true;
    for (CWnd* w : all) {
        KillAllTimers(w);
        if (g_capture == w) {
            // The mouse grab must be released here, while m_pClient is still set; DetachWidget
            // only clears g_capture.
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
        // Everything that touches `w` has to come before PostNcDestroy, since an override may
        // delete the object. The same goes for `this`, which is last in the reverse order; the
        // code after the loop uses only locals.
        w->m_bDestroying = false;
        w->PostNcDestroy(); // may delete w
    }
    (void)owns;
    // One deletion is enough for the whole tree, because Qt deletes the child widgets along with
    // their parent.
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

// Lists windows depth first, each parent before its children, without entering separate top-level
// windows. Children are pushed in reverse so that they pop in order: with A holding A1, followed
// by B, the stack yields A, A1, B.
std::vector<CWnd*> CWnd::GetDescendantWindows() const
{
    std::vector<CWnd*> found;
    QWidget* root = GetChildParentWidget();
    if (!root)
        return found;
    std::vector<QWidget*> stack;
    auto pushChildren = [&stack](QWidget* p) {
        const QObjectList& children = p->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* c = qobject_cast<QWidget*>(*it); c && !c->isWindow())
                stack.push_back(c);
    };
    pushChildren(root);
    while (!stack.empty()) {
        QWidget* c = stack.back();
        stack.pop_back();
        if (CWnd* w = vlm::AttachedWindow(c); w && w != this)
            found.push_back(w);
        pushChildren(c);
    }
    return found;
}

namespace {

// A widget's id: its window's, or for a widget without one the id other code
// gave it. Most widgets of a tree carry neither (the inner parts of lists,
// scroll areas and tab pages), so the property is read only where one was set.
std::optional<int> IdOf(const QWidget* w)
{
    if (const CWnd* wnd = vlm::AttachedWindow(w))
        return int(wnd->GetDlgCtrlID());
    if (!w->dynamicPropertyNames().contains(vlm::kIdProperty))
        return std::nullopt;
    // A property that does not convert to a number counts as no id, and an empty optional never
    // equals the id that GetDlgItem looks for.
    bool ok = false;
    const int id = w->property(vlm::kIdProperty).toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

} // namespace

// Returns the first match, so with duplicate ids the shallowest widget wins. A widget that carries
// the id but has no window gets a wrapper through FromWidget. Controls inside owned top-level
// windows are not searched.
CWnd* CWnd::GetDlgItem(int nID) const
{
    QWidget* root = GetChildParentWidget();
    if (!root)
        return nullptr;
    // Breadth first, so direct children are found before grandchildren.
    std::deque<QWidget*> queue{root};
    // When children live in an inner widget, the outer one is searched too, so controls placed
    // beside the client area are also found.
    if (m_pWidget && m_pWidget != root)
        queue.push_back(m_pWidget);
    while (!queue.empty()) {
        QWidget* p = queue.front();
        queue.pop_front();
        for (QObject* o : p->children()) {
            auto* c = qobject_cast<QWidget*>(o);
            if (!c || c->isWindow())
                continue;
            if (c != m_pWidget && IdOf(c) == std::optional<int>(nID))
                return FromWidget(c, true);
            queue.push_back(c);
        }
    }
    return nullptr;
}

// Gives the nearest ancestor that has a window, skipping plain Qt containers in between. The
// search starts at the parent widget, so for a top-level window with a parent it reaches the
// owner.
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
        // Passing the old flags keeps a top-level window top-level; setParent without them would
        // turn it into a child. Qt hides a widget when its parent changes, so it must be shown
        // again afterwards.
        m_pWidget->setParent(pWndNewParent ? pWndNewParent->GetChildParentWidget() : nullptr, f);
    }
    return old;
}

// Follows owners as well as parents: for a control in a dialog owned by the main window the result
// is the main window, not the dialog. A window without a parent returns itself.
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

// Most bits are only recorded: adding WS_VISIBLE here does not show the window. Only a change of
// WS_SYSMENU on a top-level window reaches the widget. Returns TRUE if the style really changed.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
    DWORD old = m_dwStyle;
    m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd;
    if (m_pWidget && m_pWidget->isWindow() && ((old ^ m_dwStyle) & WS_SYSMENU)) {
        // Without a system menu a top-level window shows no close box.
        bool visible = m_pWidget->isVisible();
        m_pWidget->setWindowFlag(Qt::WindowCloseButtonHint, (m_dwStyle & WS_SYSMENU) != 0);
        m_pWidget->setWindowFlag(Qt::CustomizeWindowHint, (m_dwStyle & WS_SYSMENU) == 0);
        // Changing window flags hides a Qt window, so one that was visible has to be shown again.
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

// Gives screen coordinates: with the frame for a top-level window, the bare widget area for a
// child. Right and bottom are exclusive, so a child at x 100 with width 50 ends at 150.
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
    // Treats the rectangle as two points in a row, left/top then right/bottom, and so depends on
    // that field order.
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

void vlm::ResizeWindow(QWidget* w, int cx, int cy)
{
    const QSize size(std::max(0, cx), std::max(0, cy));
    // Equal minimum and maximum sizes mean a fixed-size window. A plain resize would be clamped to
    // the old size, so both limits are moved along with it.
    if (w->isWindow() && w->minimumSize() == w->maximumSize())
        w->setFixedSize(size);
    else
        w->resize(size);
}

void CWnd::MoveWindow(int x, int y, int w, int h, BOOL bRepaint)
{
    if (!m_pWidget)
        return;
    if (m_pWidget->isWindow()) {
        // For a top-level window Qt's move places the frame, while the resize sets the area inside
        // it.
        m_pWidget->move(x, y);
        vlm::ResizeWindow(m_pWidget, w, h);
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
        vlm::ResizeWindow(m_pWidget, cx, cy);
    // Only the four marker objects have an effect; the address of an ordinary window changes
    // nothing in the stacking order. wndTopMost raises the window and sets the stay-on-top flag,
    // wndNoTopMost only clears that flag.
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
    // Shown only after it has been moved, sized and stacked, so it appears in its final place. If
    // both flags are given, hiding comes last and wins.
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
    // A window whose owner is not on the screen (a dialog before the main
    // window shows) or fills it (maximised, which the desktop may not have
    // carried out yet) is centred on the screen.
    QWidget* ownerTop = owner && owner->m_pWidget ? owner->m_pWidget->window() : nullptr;
    const bool ownerPlaced = ownerTop && ownerTop->isVisible() &&
                             !(ownerTop->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    QScreen* screen = ownerTop && ownerTop->screen() ? ownerTop->screen() : QGuiApplication::primaryScreen();
    // The area must be in the coordinates that move expects: screen coordinates for a top-level
    // window, the owner's client coordinates for a child.
    if (ownerPlaced && m_pWidget->isWindow())
        area = QRect(owner->m_pWidget->mapToGlobal(QPoint(0, 0)), owner->m_pWidget->size());
    else if (owner && owner->m_pWidget && !m_pWidget->isWindow())
        area = owner->GetClientWidget()->rect();
    else if (screen)
        area = screen->availableGeometry();
    QSize sz = m_pWidget->size();
    // With an area starting at x 100 and 800 wide, a window 300 wide goes to 100 + (800 - 300) / 2
    // = 350. The result is negative relative to the area if the window is larger than it.
    m_pWidget->move(area.x() + (area.width() - sz.width()) / 2, area.y() + (area.height() - sz.height()) / 2);
}

// ---------------------------------------------------------------- state

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (!m_pWidget)
        return FALSE;
    BOOL was = m_pWidget->isVisible();
    const bool activate = !m_bShowWithoutActivating && nCmdShow != SW_HIDE && nCmdShow != SW_SHOWNA &&
                          nCmdShow != SW_SHOWNOACTIVATE && nCmdShow != SW_SHOWMINNOACTIVE;
    // A window shown without activation tells the window manager so when it
    // is mapped; otherwise most window managers give it the focus anyway.
    if (m_pWidget->isWindow() && nCmdShow != SW_HIDE)
        m_pWidget->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    switch (nCmdShow) {
    case SW_HIDE: m_pWidget->hide(); break;
    case SW_SHOWMAXIMIZED:
        // Some window managers keep the size a window had when it was first
        // mapped and ignore the maximised state asked for later: a main
        // window that is still hidden takes the screen's working area first.
        if (m_pWidget->isWindow() && !m_pWidget->isVisible())
            if (QScreen* screen = m_pWidget->screen())
                m_pWidget->setGeometry(screen->availableGeometry());
        m_pWidget->showMaximized();
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: m_pWidget->showMinimized(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL: m_pWidget->showNormal(); break;
    default: m_pWidget->show(); break;
    }
    if (activate && m_pWidget->isWindow()) {
        m_pWidget->raise();
        m_pWidget->activateWindow();
    }
    // The style follows the request, so a minimised window still counts as WS_VISIBLE.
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

// Ignores whether the top-level window itself is on screen: a control in a dialog not yet shown
// can be TRUE here while IsWindowVisible is FALSE.
BOOL CWnd::IsVisibleInWindow() const
{
    return m_pWidget && m_pWidget->isVisibleTo(m_pWidget->window());
}

// Returns TRUE if the window was disabled before. Qt also counts a widget as disabled when an
// ancestor is, so the result can be TRUE for a control that was never disabled itself.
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

// What counts as the text depends on the kind of widget: content for edits, caption for buttons,
// labels and group boxes, the title for anything else. A combo box takes it as its text only when
// editable.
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
    // Leaves room for the terminator: with n = 5, "Hello!" is stored as "Hell" and the result is
    // 4.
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

// m_pFont keeps the address, not a copy, so the CFont has to outlive its use by this window. The
// widget gets a QFont built now; later changes to the CFont do not reach it.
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

// A missing control and an empty one look the same: empty string, result 0.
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
    // The whole trimmed text must be a number: " 12 " gives 12, while "12a" fails because parsing
    // stops at the "a". Empty text needs its own test, as there the parser stops at the terminator
    // too. On failure the result is 0, so only lpTrans tells it from a real zero.
    bool ok = !s.IsEmpty() && end && *end == 0;
    if (lpTrans)
        *lpTrans = ok;
    // A signed value comes back in a UINT: -5 is returned as 4294967291 and the caller casts it to
    // int.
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
// ---------------------------------------------------------------- default handlers

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnDestroy() {}
void CWnd::OnClose() { DefWindowProc(WM_CLOSE, 0, 0); }
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnMove(int, int) {}

// Builds and releases the paint DC without drawing any content; a window with something to show
// overrides this.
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
    // Each coordinate is packed into 16 bits, so the receiver must read both halves as signed: x =
    // -10, on a screen left of the main one, travels as 0xFFF6.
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
// Ends the drop by releasing its handle; an override that does not call this one has to call
// DragFinish itself.
void CWnd::OnDropFiles(HDROP h) { DragFinish(h); }
void CWnd::OnShowWindow(BOOL, UINT) {}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) {}
void CWnd::OnWindowPosChanged(void*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    return vlm::ExchangeData(this, bSaveAndValidate); // dialog.cpp
}

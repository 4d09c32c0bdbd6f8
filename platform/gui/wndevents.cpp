// Qt events of a window's widgets become its messages; dropped files.
#include "platform/gui/wndstate.h"
#include "platform/gui/dcimpl.h"
#include "platform/gui/menu.h"
#include "platform/gui/notify.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <unordered_map>

using namespace vlm::wndstate;

namespace {

QElapsedTimer& Clock()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}

// Alt with a letter or digit and no other modifier: what opens a menu by its
// underlined letter.
bool IsMnemonicKey(const QKeyEvent& ke)
{
    const Qt::KeyboardModifiers mods = ke.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const int key = ke.key();
    const bool letterOrDigit = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    return mods == Qt::AltModifier && letterOrDigit;
}

// The virtual key each physical key held down was pressed as, by its scan
// code. A release names the key of its press: the window system decodes a
// release by the lock state of the moment, so a keypad key whose press came
// with Num Lock on and whose release came after Num Lock went off would
// otherwise be released as another key (keypad 1 pressed, End released), and
// the press it ends would never be seen to end.
std::unordered_map<quint32, UINT>& HeldKeys()
{
    static std::unordered_map<quint32, UINT> held;
    return held;
}

// The virtual key of a key event: a press as it decodes, a release as its
// press was. Events without a scan code (made by a program) decode as they
// stand.
UINT VirtualKeyOfEvent(const QKeyEvent& ke, bool press)
{
    const UINT decoded = vlm::VirtualKeyOf(ke.key(), ke.modifiers());
    const quint32 scan = ke.nativeScanCode();
    if (scan == 0)
        return decoded;
    auto& held = HeldKeys();
    if (press) {
        held[scan] = decoded;
        return decoded;
    }
    const auto it = held.find(scan);
    if (it == held.end())
        return decoded;
    const UINT pressedAs = it->second;
    // An automatic repeat releases the key only to press it again.
    if (!ke.isAutoRepeat())
        held.erase(it);
    return pressedAs;
}

} // namespace

namespace vlm {

bool WndHook::eventFilter(QObject* obj, QEvent* e)
{
    CWnd* w = m_wnd;
    if (!w || !w->GetWidget())
        return false;
    return w->HandleQtEvent(obj, e);
}

} // namespace vlm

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
        // frames, not by Qt shortcuts. Alt with a letter or digit is left to
        // the menu bar's mnemonics first; when no menu takes it, the key
        // still arrives here as a key press.
        if ((isClient || isOuter) && !m_bNativeInput && !IsMnemonicKey(*static_cast<QKeyEvent*>(e))) {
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
        bool press = e->type() == QEvent::KeyPress;
        UINT vk = VirtualKeyOfEvent(*ke, press);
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
        // A drop-down list or menu closing gives the focus back to a window
        // that never lost it.
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason)
            return false;
        if (isClient || isOuter) {
            CWnd* prev = g_focus;
            g_focus = this;
            OnSetFocus(prev != this ? prev : nullptr);
        }
        return false;
    case QEvent::FocusOut:
        // A combo box's drop-down list or a menu opening keeps the focus
        // where it is: an in-place editor must not end when its list drops.
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason)
            return false;
        if (isClient || isOuter) {
            QWidget* nf = QApplication::focusWidget();
            // The focus going into the control's own drop-down list (a
            // window of its own whose parent is the control) stays with it.
            for (QWidget* up = nf ? nf->parentWidget() : nullptr; up; up = up->parentWidget())
                if (up == m_pWidget && nf->window() != m_pWidget->window())
                    return false;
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

// The control window base: control helpers, notifications to the parent,
// and the way input reaches a control's handlers before its widget.
#include "platform/gui/ctlimpl.h"
#include "platform/gui/dc.h"
#include "platform/gui/gdi.h"
#include "platform/gui/cursor.h"
#include "platform/gui/listctrl.h"
#include "platform/gui/flexgrid.h"
#include "platform/gui/dialog.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cstring>

// Carries notifications from controls to their parents and brings Qt input to a control's handlers
// before the widget acts on it. A notification is offered to the control object's own message map
// first and goes to the parent if no entry there takes it. Input travels from HandleQtEvent
// through the virtual handlers; where these reach Default or DefWindowProc, a pass flag is set and
// Qt's widget gets the event, otherwise it is swallowed. Handlers may destroy the control, so code
// that continues after one checks a shared alive flag before touching members.
IMPLEMENT_DYNAMIC(CCtrlWnd, CWnd)

using vlm::ToQString;

// ---------------------------------------------------------------- helpers

namespace vlm {

// Converts the text before index and counts its bytes; an index outside the text is clamped. For a
// letter, a Chinese character of two bytes and a letter, index 2 gives 3.
int ByteOffset(const QString& s, int index)
{
    index = std::clamp(index, 0, int(s.size()));
    return int(Utf8ToGb(s.left(index).toStdString()).size());
}

// The reverse of ByteOffset. An offset inside a character gives that character's index: in a
// letter followed by a two-byte character, offsets 1 and 2 both give 1. Offsets past the end give
// the length.
int CharIndex(const QString& s, int byteOffset)
{
    if (byteOffset <= 0)
        return 0;
    int bytes = 0;
    for (int i = 0; i < s.size(); ++i) {
        int n = int(Utf8ToGb(QString(s.at(i)).toStdString()).size());
        if (s.at(i).isHighSurrogate() && i + 1 < s.size()) {
            // A surrogate pair is one character and is converted as a whole, since half a pair has
            // no encoding of its own. The result therefore does not fall between the two halves.
            n = int(Utf8ToGb(s.mid(i, 2).toStdString()).size());
            if (bytes + n > byteOffset)
                return i;
            bytes += n;
            ++i;
            continue;
        }
        if (bytes + n > byteOffset)
            return i;
        bytes += n;
    }
    return int(s.size());
}

std::string ControlClass(const QWidget* w)
{
    return w ? w->property(kCtlClassProperty).toString().toStdString() : std::string();
}

DWORD ControlStyle(const QWidget* w)
{
    return w ? DWORD(w->property(kCtlStyleProperty).toULongLong()) : 0;
}

CWnd* OwnCWnd(const QWidget* w)
{
    return w ? AttachedWindow(w) : nullptr;
}

// ---------------------------------------------------------------- notifications

NotifyState& CurrentNotify()
{
    // One state is shared by nested notifications, so code that changes it saves the old value and
    // puts it back.
    static NotifyState s;
    return s;
}

namespace {
std::vector<CWnd*>& Suppressors()
{
    // Works as a stack of active suppressors. A window may be listed several times and stays quiet
    // until the last of its entries is gone.
    static std::vector<CWnd*> v;
    return v;
}
} // namespace

NotifySuppressor::NotifySuppressor(CWnd* wnd) : m_wnd(wnd)
{
    Suppressors().push_back(wnd);
}

NotifySuppressor::~NotifySuppressor()
{
    auto& v = Suppressors();
    auto it = std::find(v.rbegin(), v.rend(), m_wnd);
    // The search runs from the back to remove the latest entry. erase needs a forward iterator,
    // and next(it).base() is the one for the same element: in {A, B, A} the match for A is index
    // 2.
    if (it != v.rend())
        v.erase(std::next(it).base());
}

bool NotificationsSuppressed(const CWnd* wnd)
{
    QWidget* w = wnd ? wnd->GetWidget() : nullptr;
    if (!w)
        return false;
    // Suppressing a window also silences the controls inside it. The entries are dereferenced
    // here, so a window must outlive its suppressors.
    for (CWnd* s : Suppressors()) {
        QWidget* sw = s->GetWidget();
        if (sw && (sw == w || sw->isAncestorOf(w)))
            return true;
    }
    return false;
}

void NotifyCommand(CWnd* ctrl, UINT code)
{
    if (!ctrl || !ctrl->GetSafeHwnd() || NotificationsSuppressed(ctrl))
        return;
    // Control id in the low word, code in the high word: id 1001 (0x3E9) with code 0x0300 gives
    // 0x030003E9.
    WPARAM wp = MAKEWPARAM(int(ctrl->GetDlgCtrlID() & 0xFFFF), int(code & 0xFFFF));
    LPARAM lp = reinterpret_cast<LPARAM>(ctrl->GetSafeHwnd());
    if (auto* c = dynamic_cast<CCtrlWnd*>(ctrl)) {
        LRESULT r = 0;
        // The control object's own map comes first; an entry that handles the code there keeps it
        // from the parent.
        if (c->OnChildNotify(WM_COMMAND, wp, lp, &r))
            return;
    }
    // Checked again because the reflected handler may have destroyed the window.
    if (!ctrl->GetSafeHwnd())
        return;
    if (CWnd* parent = ctrl->GetParent())
        parent->SendMessage(WM_COMMAND, wp, lp);
}

// Sends a WM_NOTIFY style notification and returns the handler's result, or 0 when nobody sets
// one, the control has no window or it is suppressed.
LRESULT NotifyParent(CWnd* ctrl, NMHDR* hdr)
{
    if (!ctrl || !ctrl->GetSafeHwnd() || !hdr || NotificationsSuppressed(ctrl))
        return 0;
    // Only empty fields are filled in, so a caller may name another sender beforehand.
    if (!hdr->hwndFrom)
        hdr->hwndFrom = ctrl->GetSafeHwnd();
    if (!hdr->idFrom)
        hdr->idFrom = ctrl->GetDlgCtrlID();
    LRESULT result = 0;
    NotifyState saved = CurrentNotify();
    CurrentNotify() = {hdr, &result};
    bool done = false;
    if (auto* c = dynamic_cast<CCtrlWnd*>(ctrl))
        done = c->OnChildNotify(WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr), &result);
    if (!done && ctrl->GetSafeHwnd()) {
        if (CWnd* parent = ctrl->GetParent()) {
            CurrentNotify() = {hdr, &result};
            // The parent is tried in steps: a dialog's OnNotify, then its message map, then plain
            // command routing. The first that handles the notification ends the search.
            if (auto* dlg = dynamic_cast<CDialog*>(parent))
                done = dlg->OnNotify(hdr->idFrom, reinterpret_cast<LPARAM>(hdr), &result);
            if (!done) {
                LRESULT r = 0;
                if (parent->DispatchMapMessage(WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr), &r))
                    result = r;
                else
                    parent->OnCmdMsg(UINT(hdr->idFrom), int(hdr->code), nullptr, nullptr);
            }
        }
    }
    CurrentNotify() = saved;
    return result;
}

void NotifyScroll(CWnd* ctrl, bool vertical, UINT code, int pos)
{
    if (!ctrl || !ctrl->GetSafeHwnd() || NotificationsSuppressed(ctrl))
        return;
    // Scroll messages go straight to the parent and are not reflected to the control. The position
    // is cut to 16 bits, so values from 0 to 65535 arrive whole; 70000 would arrive as 4464.
    if (CWnd* parent = ctrl->GetParent())
        parent->SendMessage(vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(int(code), pos & 0xFFFF),
                            reinterpret_cast<LPARAM>(ctrl->GetSafeHwnd()));
}

} // namespace vlm

namespace {

// Runs the Control entries of `map` (and its bases) for (id, code); also takes
// BN_CLICKED-like code 0 entries, which plain command routing does not look at.
bool RunControlEntry(const vlm::MessageMap* map, CCmdTarget* target, UINT id, UINT code)
{
    // Maps are walked from the derived class to its bases, so a derived entry hides a base entry
    // for the same code.
    for (; map; map = map->base ? map->base() : nullptr)
        for (const vlm::MsgEntry& e : map->entries)
            if (e.kind == vlm::MsgEntry::Control && e.code == code && id >= e.first && id <= e.last) {
                e.call(target, id, 0, 0, nullptr);
                return true;
            }
    return false;
}

Qt::Key QtKeyOf(UINT vk)
{
    if (vk >= 'A' && vk <= 'Z')
        return Qt::Key(Qt::Key_A + int(vk - 'A'));
    if (vk >= '0' && vk <= '9')
        return Qt::Key(Qt::Key_0 + int(vk - '0'));
    if (vk >= VK_F1 && vk <= VK_F12)
        return Qt::Key(Qt::Key_F1 + int(vk - VK_F1));
    switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    // EmulateKey drops keys that have no counterpart here.
    default: return Qt::Key_unknown;
    }
}

// The characters a key press gives, byte by byte, as the windows deliver them.
std::string CharsOf(QKeyEvent* ke)
{
    Qt::KeyboardModifiers mods = ke->modifiers();
    if (mods & Qt::AltModifier)
        return {};
    UINT vk = vlm::VirtualKeyOf(ke->key(), mods);
    std::string bytes;
    // Ctrl with a letter gives its control code, so Ctrl+C is 'C' - 'A' + 1 = 3. Other Ctrl
    // combinations give no character.
    if ((mods & Qt::ControlModifier) && vk >= 'A' && vk <= 'Z')
        bytes.assign(1, char(vk - 'A' + 1));
    else if (!(mods & Qt::ControlModifier))
        bytes = vlm::Utf8ToGb(ke->text().toStdString());
    std::string out;
    for (char c : bytes)
        if (c != 0 && c != 0x7F)
            out += c;
    return out;
}

} // namespace

// ---------------------------------------------------------------- CCtrlWnd

namespace {
// The wrapper a widget was created with: released when a member takes over.
void ReleaseAutoWrapper(QWidget* w)
{
    QVariant v = w->property("vlmAutoWrap");
    if (!v.isValid())
        return;
    auto* obj = reinterpret_cast<CWnd*>(v.value<quintptr>());
    // The mark is cleared before the delete, so the destroyed handler set in CreateTemplateControl
    // will not delete the wrapper again. Detaching comes first because the widget lives on under
    // its new object.
    w->setProperty("vlmAutoWrap", QVariant());
    obj->DetachWidget();
    delete obj;
}
} // namespace

BOOL CCtrlWnd::SubclassWindow(HWND hWnd)
{
    CWnd* cur = CWnd::FromHandle(hWnd);
    // Fails for an unknown handle, a window without a widget, or when this object already holds
    // one.
    if (!cur || !cur->GetWidget() || m_pWidget)
        return FALSE;
    // Everything needed is read now, because ReleaseAutoWrapper below may delete cur.
    QWidget* w = cur->GetWidget();
    QWidget* client = cur->GetClientWidget();
    UINT id = cur->GetDlgCtrlID();
    DWORD style = cur->GetStyle(), ex = cur->GetExStyle();
    if (w->property("vlmAutoWrap").isValid())
        ReleaseAutoWrapper(w);
    else
        cur->DetachWidget();
    InitWidget(w, client, id, style);
    m_dwExStyle = ex;
    m_bOwnsWidget = false;
    return TRUE;
}

BOOL CCtrlWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* c = pParent ? pParent->GetDlgItem(int(nID)) : nullptr;
    return c ? SubclassWindow(c->GetSafeHwnd()) : FALSE;
}

HWND CCtrlWnd::UnsubclassWindow()
{
    // Read first, since the object no longer has the window after detaching.
    HWND h = GetSafeHwnd();
    DetachWidget();
    return h;
}

BOOL CCtrlWnd::CreateControl(const char* className, const char* text, DWORD dwStyle, const RECT& rect,
                             CWnd* pParentWnd, UINT nID, DWORD dwExStyle)
{
    if (m_pWidget || !pParentWnd || !pParentWnd->GetChildParentWidget())
        return FALSE;
    QWidget* client = nullptr;
    QWidget* w = vlm::MakeControlWidget(className, dwStyle | WS_CHILD, ToQString(text ? text : ""),
                                        pParentWnd->GetChildParentWidget(), &client);
    vlm::PlaceControl(w, vlm::ToQRect(rect));
    w->setProperty(vlm::kIdProperty, QVariant::fromValue<int>(int(nID)));
    // Here the object owns the widget, unlike in CreateTemplateControl. The widget has no
    // vlmAutoWrap mark, so a later SubclassWindow detaches this object without deleting it.
    AttachControl(w, client, nID, dwStyle | WS_CHILD, dwExStyle, true);
    if (dwStyle & WS_VISIBLE)
        w->show();
    else
        w->hide();
    return TRUE;
}

// The flag is shared so that it can outlive the object. Functions that call handlers keep a copy
// and can tell afterwards whether the destructor has set it to false.
CCtrlWnd::CCtrlWnd() : m_alive(std::make_shared<bool>(true)) {}

CCtrlWnd::~CCtrlWnd()
{
    *m_alive = false;
}

void CCtrlWnd::AttachControl(QWidget* w, QWidget* client, UINT id, DWORD style, DWORD exStyle, bool owns)
{
    InitWidget(w, client, id, style);
    m_dwExStyle = exStyle;
    m_bOwnsWidget = owns;
}

BOOL CCtrlWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT code;
    if (message == WM_COMMAND)
        code = HIWORD(DWORD(wParam));
    else if (message == WM_NOTIFY && lParam)
        code = reinterpret_cast<NMHDR*>(lParam)->code;
    else
        return FALSE;
    // WM_COMMAND carries 16 bits of the code, while the map holds the full value: 0xFFFB becomes
    // 0xFFFFFFFB again and can match.
    if (message == WM_COMMAND && code >= 0x8000)
        code |= 0xFFFF0000u; // back to the full code of WM_NOTIFY-style values
    vlm::NotifyState saved = vlm::CurrentNotify();
    if (message == WM_NOTIFY)
        vlm::CurrentNotify() = {reinterpret_cast<NMHDR*>(lParam), pResult};
    // Reflected entries are registered under kReflectId, not the control's own id, so they are
    // told apart from entries for child controls.
    bool done = RunControlEntry(GetMessageMap(), this, vlm::kReflectId, code);
    vlm::CurrentNotify() = saved;
    return done;
}

LRESULT CCtrlWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Counts nested messages, which lets DefWindowProc tell the user's own input from a message a
    // handler sends. The guard lowers the count on each way out.
    ++m_nSendDepth;
    struct Guard {
        int& d;
        ~Guard() { --d; }
    } g{m_nSendDepth};
    if (message == WM_GETDLGCODE) {
        LRESULT r = 0;
        // A message map entry wins over the virtual OnGetDlgCode.
        if (DispatchMapMessage(message, wParam, lParam, &r))
            return r;
        return LRESULT(OnGetDlgCode());
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

UINT CCtrlWnd::OnGetDlgCode()
{
    return UINT(DefWindowProc(WM_GETDLGCODE, 0, 0));
}

LRESULT CCtrlWnd::Default()
{
    // Inside a handler of the user's input: that input goes on to the widget.
    if (m_pQtEvent) {
        // The pass flags are read back in HandleQtEvent once the handler returns. Outside an input
        // event there is nothing to pass on and the call does nothing.
        auto t = m_pQtEvent->type();
        if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
            m_bPassKey = true;
            return 0;
        }
        m_bPassMouse = true;
    }
    return 0;
}

bool CCtrlWnd::HandleQtEvent(QObject* obj, QEvent* e)
{
    // Keys made by EmulateKey go straight to the widget; without this test they would enter the
    // handlers again.
    if (m_bForwarding)
        return false;
    switch (e->type()) {
    case QEvent::Paint:
        // A control that does not paint itself is drawn by its Qt widget.
        if (!PaintsItself() || obj != m_pClient)
            return false;
        return CWnd::HandleQtEvent(obj, e);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: {
        if (obj != m_pClient)
            return false;
        // Input can nest, for instance when a handler opens a modal loop, so the outer event's
        // state is saved and restored below.
        QEvent* savedEvent = m_pQtEvent;
        bool savedPass = m_bPassMouse;
        int savedDepth = m_nSendDepth;
        m_pQtEvent = e;
        m_bPassMouse = false;
        m_nSendDepth = -1; // the WindowProc of the input itself counts as depth 0
        std::shared_ptr<bool> alive = m_alive;
        bool r = CWnd::HandleQtEvent(obj, e);
        // The object is gone, so no member may be touched, not even to restore the saved state.
        // True keeps the event from the widget.
        if (!*alive)
            return true;
        bool pass = m_bPassMouse;
        m_pQtEvent = savedEvent;
        m_bPassMouse = savedPass;
        m_nSendDepth = savedDepth;
        if (!m_pWidget)
            return true;
        // False lets Qt deliver the event to the widget, as a handler that reached Default() asked
        // for.
        return pass ? false : r;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (obj != m_pWidget && obj != m_pClient)
            return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        std::string expected = e->type() == QEvent::KeyPress ? CharsOf(ke) : std::string();
        UINT vk = vlm::VirtualKeyOf(ke->key(), ke->modifiers());
        QEvent* savedEvent = m_pQtEvent;
        bool savedKey = m_bPassKey;
        std::string savedChars = m_passedChars;
        int savedDepth = m_nSendDepth;
        m_pQtEvent = e;
        m_bPassKey = false;
        m_passedChars.clear();
        m_nSendDepth = 0;
        std::shared_ptr<bool> alive = m_alive;
        DeliverKey(ke);
        if (!*alive)
            return true;
        // A key without a virtual key code has no key message that a handler could hold back, so
        // it counts as passed.
        bool keyOk = vk == 0 || m_bPassKey;
        std::string passed = m_passedChars;
        m_pQtEvent = savedEvent;
        m_bPassKey = savedKey;
        m_passedChars = savedChars;
        m_nSendDepth = savedDepth;
        if (!m_pWidget)
            return true;
        if (keyOk && passed == expected)
            return false; // the widget takes the key as it came
        // The handlers changed the characters, so the passed ones are replayed. If OnChar turns
        // "a" into "A", only "A" is typed; if it drops the character, nothing is. A key that was
        // held back brings no characters either.
        if (keyOk)
            for (char c : passed)
                EmulateKey(WM_CHAR, static_cast<unsigned char>(c));
        return true;
    }
    default: return CWnd::HandleQtEvent(obj, e);
    }
}

BOOL CCtrlWnd::WalkKeyMessage(MSG* msg)
{
    // A control's keys go through its own and its parents' pre-translation
    // (the dialog's Enter, Esc and Tab); the main window's accelerators do not
    // act on keys typed into a control.
    bool saved = m_bNativeInput;
    m_bNativeInput = true;
    std::shared_ptr<bool> alive = m_alive;
    BOOL r = WalkPreTranslateTree(this, msg);
    if (*alive)
        m_bNativeInput = saved;
    return r;
}

void CCtrlWnd::DeliverKey(QKeyEvent* ke)
{
    Qt::KeyboardModifiers mods = ke->modifiers();
    vlm::NoteInputState(mods, QApplication::mouseButtons());
    UINT vk = vlm::VirtualKeyOf(ke->key(), mods);
    const bool press = ke->type() == QEvent::KeyPress;
    const bool alt = mods & Qt::AltModifier;
    // Flags for the high word of lParam: 0x4000 for a key already down, 0x2000 for Alt. A release
    // adds 0xC000, so an Alt release has 0xE000.
    UINT keyFlags = (ke->isAutoRepeat() ? 0x4000u : 0u) | (alt ? 0x2000u : 0u);
    if (!press)
        keyFlags |= 0xC000u;
    auto makeMsg = [this](UINT message, WPARAM wp, LPARAM lp) {
        MSG m;
        m.hwnd = GetSafeHwnd();
        m.message = message;
        m.wParam = wp;
        m.lParam = lp;
        CPoint p;
        GetCursorPos(&p);
        m.pt = p;
        return m;
    };
    std::shared_ptr<bool> alive = m_alive;
    if (vk) {
        UINT msgId = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        MSG msg = makeMsg(msgId, vk, MAKELPARAM(1, keyFlags));
        // A key taken by pre-translation ends here, without OnKeyDown and without its characters.
        // The pass flag stays false, so the widget does not see it either.
        if (WalkKeyMessage(&msg) || !*alive || !m_pWidget)
            return;
        if (msgId == WM_KEYDOWN)
            OnKeyDown(vk, 1, keyFlags);
        else if (msgId == WM_KEYUP)
            OnKeyUp(vk, 1, keyFlags);
        else if (msgId == WM_SYSKEYDOWN)
            OnSysKeyDown(vk, 1, keyFlags);
        if (!*alive)
            return;
    }
    if (!press || alt)
        return;
    // Characters go out byte by byte, so a two-byte character makes two OnChar calls. Each byte
    // has its own pre-translation, and one that is eaten does not stop the rest.
    for (char ch : CharsOf(ke)) {
        if (!m_pWidget)
            return;
        MSG msg = makeMsg(WM_CHAR, static_cast<unsigned char>(ch), MAKELPARAM(1, keyFlags));
        if (WalkKeyMessage(&msg)) {
            if (!*alive)
                return;
            continue;
        }
        if (!*alive || !m_pWidget)
            return;
        OnChar(static_cast<unsigned char>(ch), 1, keyFlags);
        if (!*alive)
            return;
    }
}

LRESULT CCtrlWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handlers for typed keys run at depth 0. A message sent through WindowProc from inside
    // such a handler raises the depth to 1 and is emulated as a new key instead of marking the
    // current one as passed.
    const bool fromInput = m_pQtEvent && m_nSendDepth <= 0;
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
        if (fromInput)
            m_bPassKey = true;
        else if (message == WM_KEYDOWN)
            EmulateKey(message, wParam);
        return 0;
    case WM_CHAR:
        if (fromInput)
            m_passedChars += char(wParam & 0xFF);
        else
            EmulateKey(message, wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
        if (m_pQtEvent)
            m_bPassMouse = true;
        return 0;
    case WM_SETTEXT:
        SetWindowText(reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_GETTEXT: return GetWindowText(reinterpret_cast<char*>(lParam), int(wParam));
    case WM_GETDLGCODE: return 0;
    default: return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CCtrlWnd::EmulateKey(UINT message, WPARAM wParam)
{
    if (!m_pWidget)
        return;
    QString text;
    Qt::Key key = Qt::Key_unknown;
    if (message == WM_CHAR) {
        unsigned char c = static_cast<unsigned char>(wParam & 0xFF);
        if (!m_pendingLead.empty()) {
            std::string two = m_pendingLead + char(c);
            m_pendingLead.clear();
            text = ToQString(two.c_str());
        } else if (c >= 0x81 && c != 0xFF) {
            // Bytes 0x81 to 0xFE open a double-byte character. The byte waits until the next
            // WM_CHAR completes it, and no key is sent for it alone.
            m_pendingLead.assign(1, char(c));
            return;
        } else if (c == 0x08) {
            key = Qt::Key_Backspace;
        } else if (c == 0x0D) {
            key = Qt::Key_Return;
            text = "\r";
        } else if (c == 0x09) {
            key = Qt::Key_Tab;
            text = "\t";
        } else if (c >= 0x20) {
            text = QString(QChar(c));
        } else {
            return;
        }
    } else {
        key = QtKeyOf(UINT(wParam));
        if (key == Qt::Key_unknown)
            return;
    }
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (GetKeyState(VK_SHIFT) < 0)
        mods |= Qt::ShiftModifier;
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    // Makes HandleQtEvent step aside for both events. The widget is tested again before the
    // release because its reaction to the press may have detached it.
    m_bForwarding = true;
    QWidget* target = m_pWidget;
    QCoreApplication::sendEvent(target, &press);
    if (m_pWidget)
        QCoreApplication::sendEvent(target, &release);
    m_bForwarding = false;
}

void CCtrlWnd::OnPaint()
{
    CWnd::OnPaint();
}

BOOL CCtrlWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect r;
    GetClientRect(&r);
    pDC->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

// The default mouse handlers hand the event on to the widget. An override that does not call its
// base version or Default() keeps the event from it.
void CCtrlWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CCtrlWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CCtrlWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CCtrlWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CCtrlWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CCtrlWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CCtrlWnd::OnMouseWheel(UINT, short, CPoint)
{
    Default();
    return TRUE;
}
BOOL CCtrlWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return FALSE; // the widget keeps its own pointer (the I-beam of an edit)
}

void CCtrlWnd::OnKeyDown(UINT nChar, UINT, UINT nFlags)
{
    DefWindowProc(WM_KEYDOWN, nChar, MAKELPARAM(1, nFlags));
}

void CCtrlWnd::OnKeyUp(UINT nChar, UINT, UINT nFlags)
{
    DefWindowProc(WM_KEYUP, nChar, MAKELPARAM(1, nFlags));
}

void CCtrlWnd::OnSysKeyDown(UINT nChar, UINT, UINT nFlags)
{
    DefWindowProc(WM_SYSKEYDOWN, nChar, MAKELPARAM(1, nFlags));
}

void CCtrlWnd::OnChar(UINT nChar, UINT, UINT nFlags)
{
    // The character passed here is what gets typed, so an override can change the input by calling
    // the base with another nChar.
    DefWindowProc(WM_CHAR, nChar, MAKELPARAM(1, nFlags));
}

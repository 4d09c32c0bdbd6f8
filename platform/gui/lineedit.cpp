/*
 * Runs a Qt line edit as a CEdit whose input passes through virtual handlers. Qt events enter at
 * HandleQtEvent, key presses go on to KeyPress, and the handlers it calls fall back on the
 * Plain... operations, which edit the Qt control. While one of those operations changes the text,
 * a Guard keeps m_nInternal above zero, so TextChanged reports just the changes made from outside
 * to OnTextSet. Callers count in code page bytes and Qt in UTF-16 units, so positions are
 * converted at each crossing. A handler may destroy the control, which is why m_pWidget is tested
 * again after handlers run.
 */
#include "platform/gui/lineedit.h"

#include "platform/gui/dcimpl.h"
#include "platform/gui/wndimpl.h"
#include "platform/core/winconst.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QContextMenuEvent>
#include <QTimer>

namespace {

QLineEdit* Edit(QWidget* w) { return qobject_cast<QLineEdit*>(w); }

// Byte length in the code page of the first `index` UTF-16 units of s.
int BytesBefore(const QString& s, int index)
{
    // Converts the prefix and measures it: for "a中b", index 2 gives 1 + 2 = 3 bytes.
    if (index <= 0)
        return 0;
    return vlm::FromQString(s.left(index)).GetLength();
}

// The UTF-16 index at which `bytes` bytes of s in the code page are reached.
int IndexAtBytes(const QString& s, int bytes)
{
    // An offset inside a character rounds up to that character's end: in "a中b", 2 bytes gives
    // index 2, since the count goes from 1 to 3 on passing 中. An offset past the end gives the
    // text's length.
    if (bytes <= 0)
        return 0;
    int acc = 0;
    for (int i = 0; i < s.size();) {
        // A surrogate pair is converted as one step, because neither half is a character that
        // could be measured alone.
        int step = (s[i].isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
        acc += vlm::FromQString(s.mid(i, step)).GetLength();
        i += step;
        if (acc >= bytes)
            return i;
    }
    return int(s.size());
}

// Whether a GB18030 byte sequence is one whole character.
bool WholeCharacter(const CString& b)
{
    // The first byte tells a single byte from the start of a longer character, and a digit as
    // second byte marks the four-byte form. So D6 waits, D6 D0 is whole, and 81 30 waits until
    // four bytes are there.
    const int n = b.GetLength();
    if (n == 0)
        return false;
    const unsigned char c0 = static_cast<unsigned char>(b[0]);
    if (c0 < 0x81 || c0 == 0xFF)
        return true;
    if (n == 1)
        return false;
    const unsigned char c1 = static_cast<unsigned char>(b[1]);
    if (c1 >= 0x30 && c1 <= 0x39)
        return n >= 4;
    return true;
}

} // namespace

// Marks text changes as the control's own for as long as it lives. It counts instead of setting a
// flag because guards nest: PlainChar holds one while OnPaste leads to PlainPaste, which takes
// another. The window object must outlive the guard, whose destructor writes to it.
class CLineEditWnd::Guard {
public:
    explicit Guard(CLineEditWnd* w) : m_w(w) { ++m_w->m_nInternal; }
    ~Guard() { --m_w->m_nInternal; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    CLineEditWnd* m_w;
};

CLineEditWnd::CLineEditWnd() = default;
CLineEditWnd::~CLineEditWnd() = default;

BOOL CLineEditWnd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CEdit::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    // The base class may succeed with a widget that is not a line edit; the window is then
    // destroyed, so a failed call leaves none behind.
    if (!Edit(m_pWidget)) {
        DestroyWindow();
        return FALSE;
    }
    SetUp();
    return TRUE;
}

BOOL CLineEditWnd::SubclassWindow(HWND hWnd)
{
    CWnd* current = CWnd::FromHandle(hWnd);
    // The widget's type is tested before the base class takes it over, so a control of another
    // kind is refused untouched.
    if (!current || !Edit(current->GetWidget()) || !CEdit::SubclassWindow(hWnd))
        return FALSE;
    SetUp();
    return TRUE;
}

BOOL CLineEditWnd::SubclassWidget(QWidget* pWidget)
{
    // Goes by way of the window handle so that SubclassWindow makes its checks and runs SetUp here
    // too.
    CWnd* wrapper = Edit(pWidget) ? CWnd::FromWidget(pWidget, true) : nullptr;
    return wrapper ? SubclassWindow(wrapper->GetSafeHwnd()) : FALSE;
}

void CLineEditWnd::SetUp()
{
    QLineEdit* le = Edit(m_pWidget);
    if (!le)
        return;
    // Text arrives through the handlers only.
    le->setDragEnabled(false);
    le->setAcceptDrops(false);
    // The hook is the connection's receiver, so the connection ends with it. The window is looked
    // up through the hook at each signal, not captured, and the cast skips a hook that has no
    // CLineEditWnd by then.
    vlm::WndHook* hook = m_pHook;
    QObject::connect(le, &QLineEdit::textChanged, hook, [hook](const QString& t) {
        if (auto* w = dynamic_cast<CLineEditWnd*>(hook->m_wnd))
            w->TextChanged(vlm::FromQString(t));
    });
}

void CLineEditWnd::TextChanged(const CString& text)
{
    if (m_nInternal > 0)
        return;
    // OnTextSet may correct the text; under the guard that change does not come back here and call
    // it again.
    Guard guard(this);
    OnTextSet(text);
}

CString CLineEditWnd::GetEditText() const
{
    QLineEdit* le = Edit(m_pWidget);
    return le ? vlm::FromQString(le->text()) : CString();
}

void CLineEditWnd::SetEditTextRaw(const CString& text)
{
    if (QLineEdit* le = Edit(m_pWidget)) {
        Guard guard(this);
        le->setText(vlm::ToQString(text));
    }
}

void CLineEditWnd::GetSel(int& nStart, int& nEnd) const
{
    // Without a selection both ends are the caret's position; without a control both are 0.
    nStart = nEnd = 0;
    QLineEdit* le = Edit(m_pWidget);
    if (!le)
        return;
    const QString t = le->text();
    if (le->hasSelectedText()) {
        int s = le->selectionStart();
        nStart = BytesBefore(t, s);
        nEnd = BytesBefore(t, s + int(le->selectedText().size()));
    } else {
        nStart = nEnd = BytesBefore(t, le->cursorPosition());
    }
}

void CLineEditWnd::SetSel(int nStart, int nEnd, BOOL)
{
    QLineEdit* le = Edit(m_pWidget);
    if (!le)
        return;
    const QString t = le->text();
    if (nStart < 0) {
        le->deselect();
        return;
    }
    int s = IndexAtBytes(t, nStart);
    // A negative end means the end of the text, so 0, -1 selects everything. Ends given in reverse
    // order are swapped, as setSelection gets a start and a length.
    int e = nEnd < 0 ? int(t.size()) : IndexAtBytes(t, nEnd);
    if (e < s)
        std::swap(s, e);
    if (s == e)
        le->setCursorPosition(s);
    else
        le->setSelection(s, e - s);
}

void CLineEditWnd::ReplaceSel(const char* lpszNewText, BOOL)
{
    if (QLineEdit* le = Edit(m_pWidget)) {
        Guard guard(this);
        // Inserting replaces the selected text, so a null or empty string just deletes the
        // selection.
        le->insert(vlm::ToQString(lpszNewText ? lpszNewText : ""));
    }
}

void CLineEditWnd::TakeFocusLater()
{
    // The line edit is the timer's context: if it is destroyed before the timer fires, the call is
    // dropped.
    if (QLineEdit* le = Edit(m_pWidget))
        QTimer::singleShot(0, le, [le] { le->setFocus(Qt::OtherFocusReason); });
}

void CLineEditWnd::PlainChar(UINT nChar)
{
    QLineEdit* le = Edit(m_pWidget);
    if (!le || le->isReadOnly())
        return;
    Guard guard(this);
    switch (nChar) {
    // Backspace also drops a half-typed character, whose first byte would otherwise join the next
    // one typed.
    case 0x08: m_pending.Empty(); le->backspace(); return;
    case 0x01: le->selectAll(); return;
    case 0x1A: le->undo(); return;
    // Copy, paste and cut go to the virtual handlers, not the plain operations, so an override
    // sees them however they were asked for.
    case 0x03: OnCopy(); return;
    case 0x16: OnPaste(); return;
    case 0x18: OnCut(); return;
    default: break;
    }
    if (nChar < 0x20 || nChar == 0x7F || nChar > 0xFF)
        return;
    // Bytes gather until they make a whole character: D6 inserts nothing, and D0 after it inserts
    // 中. Converted one at a time, the two bytes would not give that character.
    m_pending += char(nChar);
    if (!WholeCharacter(m_pending))
        return;
    le->insert(vlm::ToQString(m_pending));
    m_pending.Empty();
}

void CLineEditWnd::PlainKeyDown(UINT nKey)
{
    QLineEdit* le = Edit(m_pWidget);
    if (!le)
        return;
    Guard guard(this);
    // The key being typed goes to the control as it came, modifiers and all
    // (Shift with the arrows selects), unless it is a character key.
    if (QKeyEvent* ke = m_pCurrentKey) {
        const QString text = ke->text();
        // Delete can carry the text 0x7F, so that code does not count as a character and the key
        // still reaches the control below.
        const bool character = !text.isEmpty() && text[0].unicode() >= 0x20 && text[0].unicode() != 0x7F;
        // Backspace is left out because KeyPress sends it again as character 0x08, and it would
        // delete twice. The key codes must match because a handler may pass on another key than
        // the one pressed; that one is handled by the switch below.
        if (!character && nKey != VK_BACK && vlm::VirtualKeyOf(ke->key(), ke->modifiers()) == nKey) {
            // Calling event() directly passes by the event filters, so the key is not sent through
            // the handlers a second time.
            static_cast<QObject*>(le)->event(ke);
            return;
        }
    }
    // Reached when no key is being handled or the handler substituted another. Character keys do
    // nothing here; their text comes through OnChar.
    switch (nKey) {
    case VK_DELETE:
        if (!le->isReadOnly())
            le->del();
        break;
    case VK_LEFT: le->cursorBackward(false); break;
    case VK_RIGHT: le->cursorForward(false); break;
    case VK_HOME: le->home(false); break;
    case VK_END: le->end(false); break;
    default: break;
    }
}

void CLineEditWnd::PlainPaste()
{
    if (QLineEdit* le = Edit(m_pWidget)) {
        Guard guard(this);
        le->paste();
    }
}

CString CLineEditWnd::ClipboardText()
{
    return vlm::FromQString(QApplication::clipboard()->text());
}

BOOL CLineEditWnd::IsReadOnly() const
{
    QLineEdit* le = Edit(m_pWidget);
    // With no control there is nothing to edit, which counts as read-only.
    return !le || le->isReadOnly();
}

void CLineEditWnd::PlainCopy()
{
    if (QLineEdit* le = Edit(m_pWidget))
        le->copy();
}

void CLineEditWnd::PlainCut()
{
    if (QLineEdit* le = Edit(m_pWidget)) {
        Guard guard(this);
        le->cut();
    }
}

void CLineEditWnd::PlainClear()
{
    // Without a selection del() would remove the character after the caret, hence the test.
    if (QLineEdit* le = Edit(m_pWidget); le && le->hasSelectedText() && !le->isReadOnly()) {
        Guard guard(this);
        le->del();
    }
}

void CLineEditWnd::KeyPress(QKeyEvent* ke)
{
    QLineEdit* le = Edit(m_pWidget);
    // The editing shortcuts are matched first and return, so they reach neither OnKeyDown nor
    // OnChar.
    if (ke->matches(QKeySequence::Paste)) {
        OnPaste();
        return;
    }
    if (ke->matches(QKeySequence::Cut)) {
        OnCut();
        return;
    }
    if (ke->matches(QKeySequence::Copy)) {
        OnCopy();
        return;
    }
    if (ke->matches(QKeySequence::SelectAll)) {
        le->selectAll();
        return;
    }
    if (ke->matches(QKeySequence::Undo) || ke->matches(QKeySequence::Redo)) {
        // Undo and redo put back texts the rules once accepted.
        Guard guard(this);
        if (ke->matches(QKeySequence::Undo))
            le->undo();
        else
            le->redo();
        return;
    }
    const Qt::KeyboardModifiers mods = ke->modifiers();
    vlm::NoteInputState(mods, QApplication::mouseButtons());
    const UINT vk = vlm::VirtualKeyOf(ke->key(), mods);
    const UINT flags = ke->isAutoRepeat() ? 0x4000u : 0u;
    // Kept and put back at the end, so a key handled inside another key's handler leaves the outer
    // one's event in place.
    QKeyEvent* previous = m_pCurrentKey;
    m_pCurrentKey = ke;
    if (vk) {
        MSG msg;
        msg.hwnd = GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        // The flags go in the high word above a repeat count of 1: an auto-repeated key gives
        // 0x40000001.
        msg.lParam = MAKELPARAM(1, flags);
        if (!WalkPreTranslateTree(this, &msg) && m_pWidget)
            OnKeyDown(vk, 1, flags);
    }
    if (m_pWidget && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // The text is sent on as code page bytes, so 中 makes two OnChar calls, D6 and D0, which
        // PlainChar joins again. Control codes other than backspace are skipped.
        const std::string bytes = vlm::Utf8ToGb(ke->text().toStdString());
        for (char ch : bytes) {
            const unsigned char c = static_cast<unsigned char>(ch);
            if ((c < 0x20 && c != 0x08) || c == 0x7F)
                continue;
            OnChar(c, 1, flags);
            if (!m_pWidget)
                break;
        }
    }
    m_pCurrentKey = previous;
}

void CLineEditWnd::ShowContextMenu(int x, int y)
{
    QLineEdit* le = Edit(m_pWidget);
    if (!le)
        return;
    const bool selected = le->hasSelectedText();
    const bool editable = !le->isReadOnly();
    QMenu menu(le);
    QAction* undo = menu.addAction(QObject::tr("&Undo"));
    undo->setEnabled(editable && le->isUndoAvailable());
    menu.addSeparator();
    QAction* cut = menu.addAction(QObject::tr("Cu&t"));
    cut->setEnabled(editable && selected);
    QAction* copy = menu.addAction(QObject::tr("&Copy"));
    copy->setEnabled(selected);
    QAction* paste = menu.addAction(QObject::tr("&Paste"));
    paste->setEnabled(editable && !QApplication::clipboard()->text().isEmpty());
    QAction* clear = menu.addAction(QObject::tr("&Delete"));
    clear->setEnabled(editable && selected);
    menu.addSeparator();
    QAction* all = menu.addAction(QObject::tr("Select &All"));
    QAction* chosen = menu.exec(le->mapToGlobal(QPoint(x, y)));
    // The menu runs its own event loop, during which the control may have gone.
    if (!chosen || !m_pWidget)
        return;
    // Undo and select all act on the control directly; the other commands go through the handlers.
    if (chosen == undo) {
        Guard guard(this);
        le->undo();
    } else if (chosen == cut) {
        OnCut();
    } else if (chosen == copy) {
        OnCopy();
    } else if (chosen == paste) {
        OnPaste();
    } else if (chosen == clear) {
        OnClear();
    } else if (chosen == all) {
        le->selectAll();
    }
}

LRESULT CLineEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CUT: OnCut(); return 0;
    case WM_COPY: OnCopy(); return 0;
    case WM_PASTE: OnPaste(); return 0;
    case WM_CLEAR: OnClear(); return 0;
    default: return CEdit::WindowProc(message, wParam, lParam);
    }
}

bool CLineEditWnd::HandleQtEvent(QObject* obj, QEvent* e)
{
    // From here on, true means the event is used up and the line edit does not see it, while false
    // lets the line edit process it.
    if (obj != m_pWidget || !Edit(m_pWidget))
        return CEdit::HandleQtEvent(obj, e);
    switch (e->type()) {
    case QEvent::Paint:
    case QEvent::Wheel:
    case QEvent::InputMethodQuery:
        return false; // the control draws and measures itself
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    // A move event reports no button, so moves pass through even with the middle button held.
    case QEvent::MouseMove:
        // The middle button would paste the primary selection past the handlers.
        return static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton;
    case QEvent::ContextMenu: {
        auto* ce = static_cast<QContextMenuEvent*>(e);
        ShowContextMenu(ce->pos().x(), ce->pos().y());
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::ShortcutOverride:
        // Accepting makes Qt deliver the key to this control as a key press instead of triggering
        // a shortcut elsewhere.
        e->accept();
        return true;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        switch (ke->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: {
            // The dialog's keys: the control and its parents see them first
            // (an editor over a list cell ends with them), then the dialog.
            MSG msg;
            msg.hwnd = GetSafeHwnd();
            msg.message = WM_KEYDOWN;
            msg.wParam = vlm::VirtualKeyOf(ke->key(), ke->modifiers());
            msg.lParam = MAKELPARAM(1, 0);
            // False when no window in the walk takes the key, which then goes on through Qt.
            // OnKeyDown is not called from here.
            return msg.wParam && WalkPreTranslateTree(this, &msg);
        }
        default:
            break;
        }
        KeyPress(ke);
        return true;
    }
    case QEvent::KeyRelease:
        return true;
    case QEvent::InputMethod: {
        auto* ime = static_cast<QInputMethodEvent*>(e);
        // Only committed text is used, sent byte by byte as for typed characters but without
        // OnKeyDown; text still being composed is not inserted.
        const std::string bytes = vlm::Utf8ToGb(ime->commitString().toStdString());
        for (char ch : bytes) {
            OnChar(static_cast<unsigned char>(ch), 1, 0);
            if (!m_pWidget)
                break;
        }
        return true;
    }
    default:
        return CEdit::HandleQtEvent(obj, e);
    }
}

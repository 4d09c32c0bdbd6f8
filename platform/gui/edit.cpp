// Edit controls: single-line and multi-line text.
#include "platform/gui/ctlimpl.h"
#include "platform/gui/cursor.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>
#include <cstring>

// The casts below pick between the two Qt widgets one CEdit may wrap, a QLineEdit or a
// QPlainTextEdit. Edits and selection changes made through messages end in DefWindowProc, so code
// that handles those messages sees the calls of CEdit's methods too.
IMPLEMENT_DYNAMIC(CEdit, CCtrlWnd)

using vlm::FromQString;
using vlm::ToQString;
using vlm::EditValidator;
using vlm::ValidatorOf;
using vlm::EditText;
using vlm::EditSel;
using vlm::SetEditSelection;

// ---------------------------------------------------------------- CEdit

namespace {
// Gives null for a null widget as well as for one of another class, so callers can try LineOf,
// then TextOf, and do nothing when neither fits.
QLineEdit* LineOf(QWidget* w) { return qobject_cast<QLineEdit*>(w); }
QPlainTextEdit* TextOf(QWidget* w) { return qobject_cast<QPlainTextEdit*>(w); }

// Inserts at the caret, replacing a selection. Qt's read-only flag stops only the user's typing,
// not calls from the program, so it is checked here.
void InsertText(QWidget* w, const QString& s)
{
    if (auto* e = LineOf(w)) {
        if (!e->isReadOnly())
            e->insert(s);
    } else if (auto* t = TextOf(w)) {
        if (!t->isReadOnly())
            t->insertPlainText(s);
    }
}
} // namespace

namespace vlm {

QString EditText(QWidget* w)
{
    if (auto* e = LineOf(w))
        return e->text();
    if (auto* t = TextOf(w))
        return t->toPlainText();
    return {};
}

// Selection as character indexes; the caret is at `end` unless reversed.
void EditSel(QWidget* w, int& start, int& end)
{
    // A widget that is neither kind of edit, or no widget, reports an empty selection at 0.
    start = end = 0;
    if (auto* e = LineOf(w)) {
        if (e->hasSelectedText()) {
            start = e->selectionStart();
            end = e->selectionEnd();
        } else {
            start = end = e->cursorPosition();
        }
    } else if (auto* t = TextOf(w)) {
        // These two are the lower and the higher end, so a selection made backwards comes out in
        // ascending order, without its direction.
        QTextCursor c = t->textCursor();
        start = c.selectionStart();
        end = c.selectionEnd();
    }
}

// Takes character indexes, not bytes. In a text of 5 characters, (0, -1) selects 0 to 5 and (2,
// 99) selects 2 to 5. A start above the end is kept: (4, 1) selects backwards and leaves the caret
// at 1.
void SetEditSelection(QWidget* w, int start, int end)
{
    int len = int(EditText(w).size());
    if (start < 0) {
        // -1 as start removes the selection and keeps the caret
        int s, e;
        EditSel(w, s, e);
        start = end = e;
    }
    if (end < 0 || end > len)
        end = len;
    start = std::clamp(start, 0, len);
    if (auto* e = LineOf(w)) {
        e->setSelection(start, end - start);
        if (start == end)
            e->setCursorPosition(end);
    } else if (auto* t = TextOf(w)) {
        // textCursor() returns a copy. The first setPosition moves anchor and caret to start, the
        // second leaves the anchor there and moves the caret alone; nothing shows until
        // setTextCursor hands the copy back.
        QTextCursor c = t->textCursor();
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        t->setTextCursor(c);
    }
}
// Installs the validator on first request, so later settings reach the same object. A validator of
// another class fails the cast and is replaced.
EditValidator* ValidatorOf(QLineEdit* e)
{
    auto* v = const_cast<EditValidator*>(dynamic_cast<const EditValidator*>(e->validator()));
    if (!v) {
        v = new EditValidator(e);
        e->setValidator(v);
    }
    return v;
}

} // namespace vlm


BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl("Edit", "", dwStyle, rect, pParentWnd, nID);
}

// Carries out a key by calling the widget directly, without a Qt event. As such calls pass Qt's
// read-only flag, each deleting branch tests it first.
void CEdit::EmulateKey(UINT message, WPARAM wParam)
{
    QWidget* w = m_pWidget;
    if (!w)
        return;
    auto* le = LineOf(w);
    auto* te = TextOf(w);
    // GetKeyState sets the top bit of its signed result while the key is down, hence the test for
    // a negative value. With Shift held, the movement keys extend the selection.
    bool shift = GetKeyState(VK_SHIFT) < 0;
    if (message == WM_KEYDOWN) {
        switch (UINT(wParam)) {
        case VK_DELETE:
            // deleteChar acts through a copy of the cursor, but the edit lands in the shared
            // document. With a selection, both calls remove that instead of one character.
            if (le && !le->isReadOnly())
                le->del();
            else if (te && !te->isReadOnly())
                te->textCursor().deleteChar();
            return;
        case VK_LEFT:
            if (le)
                le->cursorBackward(shift);
            else if (te)
                te->moveCursor(QTextCursor::Left, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            return;
        case VK_RIGHT:
            if (le)
                le->cursorForward(shift);
            else if (te)
                te->moveCursor(QTextCursor::Right, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            return;
        case VK_HOME:
            if (le)
                le->home(shift);
            else if (te)
                te->moveCursor(QTextCursor::StartOfLine, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            return;
        case VK_END:
            if (le)
                le->end(shift);
            else if (te)
                te->moveCursor(QTextCursor::EndOfLine, shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            return;
        default: CCtrlWnd::EmulateKey(message, wParam); return;
        }
    }
    if (message == WM_CHAR) {
        unsigned char c = static_cast<unsigned char>(wParam & 0xFF);
        // Ctrl with a letter arrives as the letter's place in the alphabet: V is 22 (0x16), X is
        // 24 (0x18), Z is 26 (0x1A). Ctrl+A selects everything through SetSel(0, -1).
        switch (c) {
        case 0x16: SendMessage(WM_PASTE); return;
        case 0x18: SendMessage(WM_CUT); return;
        case 0x03: SendMessage(WM_COPY); return;
        case 0x1A: SendMessage(WM_UNDO); return;
        case 0x01: SetSel(0, -1); return;
        case 0x08:
            if (le && !le->isReadOnly())
                le->backspace();
            else if (te && !te->isReadOnly())
                te->textCursor().deletePreviousChar();
            return;
        // Enter breaks the line only in a multi-line edit with ES_WANTRETURN; otherwise it is
        // swallowed.
        case 0x0D:
            if (te && (GetStyle() & ES_WANTRETURN))
                InsertText(w, "\n");
            return;
        default: break;
        }
        // Control codes left over, such as Tab and Escape, must not end up as text.
        if (c < 0x20)
            return;
        CCtrlWnd::EmulateKey(message, wParam); // collects two-byte characters
    }
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    QWidget* w = m_pWidget;
    auto* le = LineOf(w);
    auto* te = TextOf(w);
    // True only while a Qt event is being handled and no send is nested in it. The shortcuts below
    // depend on it; the same message from a program's SendMessage goes to the base class.
    const bool fromInput = m_pQtEvent && m_nSendDepth <= 0;
    switch (message) {
    case WM_CHAR: {
        unsigned char c = static_cast<unsigned char>(wParam & 0xFF);
        // Clipboard keys become the clipboard messages, so handlers of
        // WM_PASTE and WM_CUT see the user's Ctrl+V and Ctrl+X.
        if (fromInput && c < 0x20 && c != 0x08 && c != 0x09 && c != 0x0D && c != 0x1B) {
            EmulateKey(WM_CHAR, wParam);
            return 0;
        }
        return CCtrlWnd::DefWindowProc(message, wParam, lParam);
    }
    case WM_KEYDOWN:
        if (fromInput && UINT(wParam) == VK_INSERT && GetKeyState(VK_SHIFT) < 0) {
            SendMessage(WM_PASTE);
            return 0;
        }
        // Must come before the base class, where Shift+Delete would be handled as an ordinary key
        // instead of a cut.
        if (fromInput && UINT(wParam) == VK_DELETE && GetKeyState(VK_SHIFT) < 0) {
            SendMessage(WM_CUT);
            return 0;
        }
        return CCtrlWnd::DefWindowProc(message, wParam, lParam);
    case WM_CUT:
        if (le && !le->isReadOnly())
            le->cut();
        else if (te && !te->isReadOnly())
            te->cut();
        return 0;
    // Copying changes nothing, so it is not refused on a read-only control.
    case WM_COPY:
        if (le)
            le->copy();
        else if (te)
            te->copy();
        return 0;
    case WM_PASTE:
        if (le && !le->isReadOnly())
            le->paste();
        else if (te && !te->isReadOnly())
            te->paste();
        return 0;
    case WM_CLEAR:
        // The selection test matters: without one, del() would delete the character after the
        // caret.
        if (le && le->hasSelectedText() && !le->isReadOnly())
            le->del();
        else if (te && te->textCursor().hasSelection() && !te->isReadOnly())
            te->textCursor().removeSelectedText();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        if (le && le->isUndoAvailable()) {
            le->undo();
            return TRUE;
        }
        if (te && te->document()->isUndoAvailable()) {
            te->undo();
            return TRUE;
        }
        return FALSE;
    case EM_CANUNDO: return le ? le->isUndoAvailable() : te ? te->document()->isUndoAvailable() : FALSE;
    case EM_EMPTYUNDOBUFFER:
        if (te)
            te->document()->clearUndoRedoStacks();
        else if (le) {
            // A line edit keeps its history until its text is set anew.
            QString t = le->text();
            int s, e;
            EditSel(le, s, e);
            // The text stays the same, so listeners must not hear of a change. setText moves the
            // caret to the end, which is why the selection was read before and is set again after.
            QSignalBlocker b(le);
            le->setText(t);
            SetEditSelection(le, s, e);
        }
        return 0;
    case EM_SETSEL: {
        QString t = EditText(w);
        // Positions in the message are byte offsets, while Qt counts characters; after one
        // two-byte character, byte 2 is index 1. The value -1 is passed on unconverted because
        // SetEditSelection gives it a meaning of its own.
        int s = int(LPARAM(wParam) == -1 ? -1 : vlm::CharIndex(t, int(wParam)));
        int e = lParam == -1 ? -1 : vlm::CharIndex(t, int(lParam));
        SetEditSelection(w, s, e);
        return 0;
    }
    case EM_GETSEL: {
        QString t = EditText(w);
        int s, e;
        EditSel(w, s, e);
        // Converted back to bytes, the inverse of EM_SETSEL. Either pointer may be null. The
        // packed result has 16 bits for each end, so an offset of 70000 reads as 4464 there; the
        // pointers receive it whole.
        DWORD bs = DWORD(vlm::ByteOffset(t, s)), be = DWORD(vlm::ByteOffset(t, e));
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = bs;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = be;
        return LRESULT(MAKELONG(bs, be));
    }
    case EM_REPLACESEL: InsertText(w, ToQString(reinterpret_cast<const char*>(lParam))); return 0;
    case EM_SCROLLCARET: return TRUE;
    // The limit counts bytes and is kept in the line edit's validator.
    case EM_LIMITTEXT:
        if (le)
            ValidatorOf(le)->limitBytes = int(wParam);
        return 0;
    case EM_SETREADONLY:
        if (le)
            le->setReadOnly(wParam != 0);
        else if (te)
            te->setReadOnly(wParam != 0);
        // The style bit follows the widget, so GetStyle agrees with what the user can do.
        if (wParam)
            m_dwStyle |= ES_READONLY;
        else
            m_dwStyle &= ~ES_READONLY;
        return TRUE;
    case EM_SETPASSWORDCHAR:
        // Only zero or not zero counts: the masking character shown is Qt's own.
        if (le)
            le->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
        return 0;
    // Counts paragraphs, so a long line wrapped on screen is still one.
    case EM_GETLINECOUNT: return te ? te->document()->blockCount() : 1;
    // Claims characters and arrow keys for the control, so a dialog does not use them for
    // navigation.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS;
    default: return CCtrlWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
// Looks for the validator without installing one. With no positive limit set, the answer is 30000.
UINT CEdit::GetLimitText() const
{
    if (auto* le = LineOf(m_pWidget))
        if (auto* v = dynamic_cast<const EditValidator*>(le->validator()); v && v->limitBytes > 0)
            return UINT(v->limitBytes);
    return 30000;
}
void CEdit::SetSel(int s, int e, BOOL) { SendMessage(EM_SETSEL, WPARAM(s), LPARAM(e)); }
void CEdit::GetSel(int& s, int& e) const
{
    // Both start at 0, so the result is defined even if a handler answers the message without
    // filling them in.
    DWORD a = 0, b = 0;
    const_cast<CEdit*>(this)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    s = int(a);
    e = int(b);
}
DWORD CEdit::GetSel() const
{
    int s, e;
    GetSel(s, e);
    return MAKELONG(s, e);
}
void CEdit::ReplaceSel(const char* t, BOOL) { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(t)); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
BOOL CEdit::Undo() { return BOOL(SendMessage(EM_UNDO)); }
BOOL CEdit::CanUndo() const { return BOOL(const_cast<CEdit*>(this)->SendMessage(EM_CANUNDO)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
BOOL CEdit::SetReadOnly(BOOL b) { return BOOL(SendMessage(EM_SETREADONLY, WPARAM(b))); }
void CEdit::SetPasswordChar(char ch) { SendMessage(EM_SETPASSWORDCHAR, WPARAM(static_cast<unsigned char>(ch))); }
int CEdit::GetLineCount() const { return int(const_cast<CEdit*>(this)->SendMessage(EM_GETLINECOUNT)); }
int CEdit::LineLength(int) const
{
    CString s;
    GetWindowText(s);
    return s.GetLength();
}
int CEdit::GetLine(int nIndex, char* buf, int nMax) const
{
    QString t = EditText(m_pWidget);
    QStringList lines = t.split('\n');
    if (nIndex < 0 || nIndex >= lines.size() || !buf || nMax <= 0)
        return 0;
    CString l = FromQString(lines[nIndex]);
    int n = std::min(nMax, l.GetLength());
    std::memcpy(buf, l.GetString(), std::size_t(n));
    return n;
}
// The flag is Qt's own, held by the line edit or by the text's document; editing sets it and
// SetModify overwrites it.
BOOL CEdit::GetModify() const
{
    if (auto* le = LineOf(m_pWidget))
        return le->isModified();
    if (auto* te = TextOf(m_pWidget))
        return te->document()->isModified();
    return FALSE;
}
void CEdit::SetModify(BOOL b)
{
    if (auto* le = LineOf(m_pWidget))
        le->setModified(b != 0);
    else if (auto* te = TextOf(m_pWidget))
        te->document()->setModified(b != 0);
}

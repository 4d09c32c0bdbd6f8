// Keyboard and mouse state: key codes, focus, capture and the pointer.
#include "platform/gui/wndstate.h"
#include "platform/gui/dcimpl.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QWidget>

using namespace vlm::wndstate;

namespace vlm {

// Replaces both values whole, so a caller passes the complete modifier and button state of an
// event, not just what changed. GetKeyState later answers from this snapshot.
void NoteInputState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons)
{
    g_mods = mods;
    g_buttons = buttons;
}

// Builds the MK_ mask used as the flags of mouse messages: the left button with Shift held gives
// 0x0001 | 0x0004 = 0x0005. Alt has no MK_ bit and is dropped.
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

// Qt names a key by the symbol it produces, while a virtual key code names the key itself. So both
// symbols of one key, such as ; and :, are folded to one code, following the US layout.
UINT VirtualKeyOf(int k, Qt::KeyboardModifiers mods)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return UINT('A' + (k - Qt::Key_A));
    // The keypad modifier is the only thing that tells the two sets of digits apart: Key_7 gives
    // VK_NUMPAD7 with it and '7' without.
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (mods & Qt::KeypadModifier) ? UINT(VK_NUMPAD0 + (k - Qt::Key_0)) : UINT('0' + (k - Qt::Key_0));
    // Both sides number the function keys consecutively, so an offset is enough: Key_F5 gives
    // VK_F1 + 4, which is VK_F5.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return UINT(VK_F1 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab, though it is the same key.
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
    // Without the keypad modifier an asterisk is Shift+8, hence '8'. The operators below are split
    // between keypad and main block in the same way.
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

} // namespace vlm

// ---------------------------------------------------------------- focus and capture

CWnd* CWnd::SetFocus()
{
    // Must be read before setFocus, which changes the answer.
    CWnd* old = GetFocus();
    if (QWidget* c = GetClientWidget()) {
        c->setFocus(Qt::OtherFocusReason);
        // The test on g_focus keeps a window already recorded as focused from being notified again
        // on a repeated call.
        if (!c->hasFocus() && g_focus != this) {
            // The window is not active (no desktop focus): deliver the focus
            // change ourselves so the handlers still see it.
            CWnd* prev = g_focus;
            // Recorded before the handlers run, so a GetFocus inside them already falls back to
            // this window when Qt has no focus widget.
            g_focus = this;
            // A previous window without a widget gets no OnKillFocus, yet it is still passed to
            // OnSetFocus below.
            if (prev && prev != this && prev->m_pWidget)
                prev->OnKillFocus(this);
            OnSetFocus(prev);
        }
    }
    return old;
}

// Qt's own focus widget wins; g_focus answers only when Qt reports none, as when the application
// is inactive.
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
    // Qt can grab the mouse only for a visible widget. For a hidden window the capture is just
    // recorded, and GetCapture still reports it.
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
        // g_capture is cleared last because it leads to the widget holding the grab. With no
        // capture set, the call does nothing and still succeeds.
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
    // 0x8000 is the sign bit of a short, so callers can test either for a negative result or for
    // the bit.
    return down ? short(0x8000) : short(0);
}

BOOL GetCursorPos(LPPOINT p)
{
    if (!p)
        return FALSE;
    // While a recorded position is flagged as present it takes precedence over the real pointer.
    QPoint q = g_haveCursorPos ? g_cursorPos : QCursor::pos();
    p->x = q.x();
    p->y = q.y();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    // Recorded before Qt is asked to move the pointer, so GetCursorPos returns this point even
    // where the platform ignores setPos.
    g_cursorPos = QPoint(x, y);
    g_haveCursorPos = true;
    QCursor::setPos(x, y);
    return TRUE;
}

BOOL ClipCursor(LPCRECT r)
{
    // Null lifts the clip. Otherwise the rectangle is copied, so the caller's need not outlive the
    // call.
    g_haveClip = r != nullptr;
    if (r)
        g_clipCursor = *r;
    return TRUE;
}

BOOL GetClipCursor(LPRECT r)
{
    if (!r)
        return FALSE;
    // With no clip set, the answer is the whole virtual desktop, spanning the screens together.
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

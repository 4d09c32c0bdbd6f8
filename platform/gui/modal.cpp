/*
 * Asks the user a question and returns the Win32 id of the button chosen. The public message-box
 * calls settle owner, text and caption, then meet in ShowMessageBox, which asks the installed hook
 * first and builds a QMessageBox only when the answer is -1. The hook is one process-wide object,
 * read and replaced without a lock.
 */
#include "platform/gui/modal.h"
#include "platform/gui/dcimpl.h"
#include "platform/gui/frame.h"
#include "platform/gui/keyboardreturn.h"
#include "platform/gui/wnd.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Built on the first call, so a hook can be installed even from another file's static initialiser.
vlm::ModalHook& Hook()
{
    static vlm::ModalHook h;
    return h;
}
} // namespace

namespace vlm {

ModalHook SetModalHook(ModalHook hook)
{
    ModalHook old = Hook();
    Hook() = std::move(hook);
    return old;
}

int AskModalHook(ModalRequest& r)
{
    // Calling an empty std::function throws std::bad_function_call, so the case without a hook
    // ends here.
    if (!Hook())
        return -1;
    return Hook()(r);
}

} // namespace vlm

static int ShowMessageBox(CWnd* owner, const CString& text, const CString& caption, UINT type)
{
    vlm::ModalRequest req;
    req.kind = vlm::ModalRequest::MessageBox;
    req.text = text;
    req.caption = caption;
    req.type = type;
    int answer = vlm::AskModalHook(req);
    // The hook's answer is passed on unchecked: 0, or an id this box has no button for, reaches
    // the caller as it is.
    if (answer != -1)
        return answer;

    // Once the box closes, the window it opened over has the keyboard again.
    const vlm::KeyboardReturn keyboard;
    QMessageBox box(owner ? owner->GetWidget() : nullptr);
    box.setWindowTitle(vlm::ToQString(caption));
    box.setText(vlm::ToQString(text));
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B {
        QMessageBox::StandardButton q;
        int id;
    };
    // The order of the entries counts: the default button is picked by index, and the first entry
    // is the last-resort result.
    std::vector<B> buttons;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
        buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons all;
    for (auto& b : buttons)
        all |= b.q;
    box.setStandardButtons(all);
    // A zero-based index: MB_YESNO with MB_DEFBUTTON2 gives 1, the No button. MB_DEFBUTTON3 on the
    // same box gives 2, which the size check rejects, leaving the default to Qt.
    std::size_t def = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
    if (def < buttons.size())
        box.setDefaultButton(buttons[def].q);
    int r = box.exec();
    for (auto& b : buttons)
        if (r == b.q)
            return b.id;
    // Closing the box counts as its cancelling button.
    for (auto& b : buttons)
        if (b.id == IDCANCEL || b.id == IDNO)
            return b.id;
    // Reached when the set has neither Cancel nor No: an OK box yields IDOK, Abort/Retry/Ignore
    // yields IDABORT.
    return buttons.front().id;
}

// The program's name as its main window gives it, without the document
// the window shows now: a message may be about another file.
static CString AppTitle()
{
    CWnd* main = AfxGetMainWnd();
    CString t;
    if (auto* frame = dynamic_cast<CFrameWnd*>(main))
        t = frame->GetTitle();
    // Later sources are tried only while the title is still empty; the window text also needs a
    // live handle.
    if (t.IsEmpty() && main && main->GetSafeHwnd())
        main->GetWindowText(t);
    if (t.IsEmpty() && qApp)
        t = vlm::FromQString(QApplication::applicationName());
    return t;
}

int AfxMessageBox(const char* text, UINT nType, UINT)
{
    return ShowMessageBox(AfxGetMainWnd(), CString(text), AppTitle(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT)
{
    CString s;
    s.LoadString(nIDPrompt);
    return ShowMessageBox(AfxGetMainWnd(), s, AppTitle(), nType);
}

int MessageBox(HWND hWnd, const char* text, const char* caption, UINT type)
{
    // A null caption becomes "Error" here, whereas CWnd::MessageBox falls back on AppTitle; both
    // keep an empty one.
    return ShowMessageBox(CWnd::FromHandle(hWnd), CString(text), CString(caption ? caption : "Error"), type);
}

int CWnd::MessageBox(const char* lpszText, const char* lpszCaption, UINT nType)
{
    CString caption = lpszCaption ? CString(lpszCaption) : AppTitle();
    return ShowMessageBox(this, CString(lpszText), caption, nType);
}

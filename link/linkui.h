// CLinkUi: what the relay link asks of the user interface.
//
// The link code runs on the user-interface thread and on the monitoring
// worker. It never touches a window itself: messages, questions and the
// station search go through this interface, which the program implements
// with its dialogs; messages for the main window are posted (safe from any
// thread). The default answers as a user who cancels every question would,
// and shows messages on the standard error stream.
#pragma once

#include "platform/core/cstring.h"

class CLinkView;

// How the relay password prompt ended: Cancel, a password the relay took,
// or one it refused.
enum class PasswordAnswer { Cancelled, Accepted, Refused };

// Posted to the main window by the link code: leave monitoring (both
// parameters 0), and show a link message (wParam: a CString* the receiver
// shows and deletes). WM_USER + 10 and WM_USER + 11.
constexpr UINT WM_STOP_MONITOR = 0x0400 + 10;
constexpr UINT WM_SHOW_LINK_MESSAGE = 0x0400 + 11;

class CLinkUi {
public:
    virtual ~CLinkUi() = default;

    // True on the thread that may show dialogs: the program's main thread,
    // wherever and whenever this interface was made.
    virtual bool IsUiThread() const;
    // A message dialog with one OK button (CMessageDlg).
    virtual void ShowMessage(const CString& text);
    // A plain message box (texts that exist only in the resource library).
    virtual void MessageBox(const CString& text);
    // An OK/Cancel question (CConfirmDlg); true for OK. Default: Cancel.
    virtual bool Confirm(const CString& text);
    // The station search over first..last in its quiet mode (CIdSearchDlg);
    // true with the station found. Default: nothing found.
    virtual bool RunIdSearch(int first, int last, int* found);
    // The relay password prompt (CPasswordPromptDlg); mode 1 for Read and
    // Monitor, 0 for Write. Accepted with the password the relay took in
    // `accepted`; Refused when the user confirmed one the relay refused.
    // Default: cancelled.
    virtual PasswordAnswer PromptPassword(int mode, int* accepted);
    // The view of the main frame's active child window; default: the view
    // that holds the link.
    virtual CLinkView* ActiveView();
    // Posts a message to the main window; callable from any thread. The
    // default drops it, freeing the text of WM_SHOW_LINK_MESSAGE after
    // printing it.
    virtual void PostMainMessage(UINT message, WPARAM wParam, LPARAM lParam);
};

// Shows a link message: a dialog when `onUiThread`, else posted to the main
// window as WM_SHOW_LINK_MESSAGE.
void ShowLinkMessage(const CString& text, bool onUiThread);

// One message per failure. The exchange routine reports the failures it
// meets itself (ShowLinkMessage); a command that has a message of its own for
// a failed exchange takes a mark before the exchange and shows its text only
// when the routine has reported nothing since.
class CLinkReportMark {
public:
    CLinkReportMark();
    // Whether a link message was shown or posted since the mark was taken.
    bool Reported() const;
    // The command's own message, unless the failure has been reported.
    void ShowUnlessReported(const CString& text) const;

private:
    unsigned long long m_count;
};

// The interface in force (never null); SetLinkUi(nullptr) restores the default.
CLinkUi& LinkUi();
void SetLinkUi(CLinkUi* ui);

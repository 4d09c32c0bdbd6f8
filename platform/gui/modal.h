// Message boxes and the one hook through which every modal question passes.
//
// Tests (and only tests) install a hook that answers message boxes, modal
// dialogs, pop-up menus and file dialogs without showing them: the hook sees
// what would be shown and returns the answer. A hook that returns -1 lets the
// real window appear.
#pragma once
#include "platform/gui/wintypes.h"

#include <functional>

class CMenu;

namespace vlm {

struct ModalRequest {
    enum Kind { MessageBox, Dialog, PopupMenu, FileDialog, PrintDialog } kind = MessageBox;
    // MessageBox
    CString text;
    CString caption;
    UINT type = 0; // MB_...
    // Dialog: the template id and the dialog window (already created, not shown)
    UINT dialogId = 0;
    CWnd* dialog = nullptr;
    // PopupMenu: the menu; the answer is the chosen command id (0 = none)
    CMenu* menu = nullptr;
    // FileDialog: open (TRUE) or save; the hook writes the chosen path into
    // fileName (code page) and answers IDOK, or answers IDCANCEL
    BOOL openFile = TRUE;
    CString fileName;
    CString filter;
    CString defaultExt;
    // PrintDialog (and print preview): IDOK prints; a fileName set by the hook
    // sends the pages to that PDF file instead of a printer. The hook may
    // choose the paper (DMPAPER_...) and the orientation (DMORIENT_...) as the
    // user does in the print dialog; 0 keeps what the program set.
    BOOL preview = FALSE;
    short paperSize = 0;
    short orientation = 0;
};

using ModalHook = std::function<int(ModalRequest&)>;
// Installs (or with an empty function removes) the hook; returns the previous one.
ModalHook SetModalHook(ModalHook hook);
// The hook's answer, or -1 when there is no hook or it lets the window show.
int AskModalHook(ModalRequest& request);

} // namespace vlm

int AfxMessageBox(const char* lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
int MessageBox(HWND hWnd, const char* lpText, const char* lpCaption, UINT uType);

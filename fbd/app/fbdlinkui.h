// CFbdLinkUi: the diagram editor's link user interface. Messages and
// questions are the editor's own message dialogs (CMessageDlg, CConfirmDlg);
// the station search and password prompt are the link's dialogs; the view
// the link commands work for is the main frame's active diagram; and what the
// monitoring worker posts reaches the main frame's handlers.
#pragma once
#include "link/dialoglinkui.h"

class CFbdLinkUi : public CDialogLinkUi {
public:
    using CDialogLinkUi::CDialogLinkUi;

    void ShowMessage(const CString& text) override;
    bool Confirm(const CString& text) override;
    CLinkView* ActiveView() override;
};

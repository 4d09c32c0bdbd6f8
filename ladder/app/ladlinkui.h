// The ladder editor's side of the relay link's user interface: the link's
// dialogs (station search, password prompt), which build and exchange their
// frames as the ladder editor does; the relay's messages in the editor's
// message dialog; what the monitor worker posts goes to the main frame,
// which shows it.
#pragma once
#include "link/dialoglinkui.h"

class CLadLinkUi : public CDialogLinkUi {
public:
    explicit CLadLinkUi(CWnd* mainWnd = nullptr);
    void ShowMessage(const CString& text) override;
};

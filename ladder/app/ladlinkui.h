// The ladder editor's side of the relay link's user interface: the link's
// dialogs (station search, password prompt) and messages in message boxes
// over the main window.
#pragma once
#include "dialoglinkui.h"

class CLadLinkUi : public CDialogLinkUi {
public:
    using CDialogLinkUi::CDialogLinkUi;
    void ShowMessage(const CString& text) override;
};

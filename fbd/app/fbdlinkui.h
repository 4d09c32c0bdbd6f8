// The diagram editor's side of the relay link's user interface: the link's
// messages reach the user in the editor's own message dialog or in a message
// box over the main window.
#pragma once
#include "linkui.h"

class CFbdLinkUi : public CLinkUi {
public:
    void ShowMessage(const CString& text) override;
    void MessageBox(const CString& text) override;
    // Not built yet: the station search, password prompt, questions and the
    // main window's posted messages of going online (the defaults answer as
    // a user who cancels).
};

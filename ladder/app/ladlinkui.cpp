#include "ladlinkui.h"

#include "modal.h"

void CLadLinkUi::ShowMessage(const CString& text)
{
    // Not built yet: the ladder editor's own message dialog; a plain box
    // stands in for it.
    MessageBox(text);
}

void CLadLinkUi::MessageBox(const CString& text)
{
    AfxMessageBox(text.GetString(), MB_OK);
}

#include "ladlinkui.h"

void CLadLinkUi::ShowMessage(const CString& text)
{
    // Not built yet: the ladder editor's own message dialog; a plain box
    // stands in for it.
    MessageBox(text);
}

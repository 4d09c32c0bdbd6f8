#include "ladlinkui.h"

#include "shelldlg.h"

void CLadLinkUi::ShowMessage(const CString& text)
{
    CMessageDlg dlg;
    dlg.Text = text;
    dlg.DoModal();
}

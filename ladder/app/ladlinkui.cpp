#include "ladder/app/ladlinkui.h"

#include "shell/shelldlg.h"

void CLadLinkUi::ShowMessage(const CString& text)
{
    CMessageDlg dlg;
    dlg.Text = text;
    dlg.DoModal();
}

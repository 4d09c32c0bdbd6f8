#include "fbdlinkui.h"

#include "msgdlg.h"

void CFbdLinkUi::ShowMessage(const CString& text)
{
    CMessageDlg dlg;
    dlg.Text = text;
    dlg.DoModal();
}

void CFbdLinkUi::MessageBox(const CString& text)
{
    AfxMessageBox(text.GetString(), MB_OK);
}

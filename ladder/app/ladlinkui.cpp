/*
 * Gives the link dialogs the shared ladder editor; a message blocks its caller until dismissed.
 */
#include "ladder/app/ladlinkui.h"

#include "ladder/link/sharededitor.h"
#include "shell/shelldlg.h"

CLadLinkUi::CLadLinkUi(CWnd* mainWnd) : CDialogLinkUi(mainWnd) { SetEditor(lad::LadderEditor()); }

void CLadLinkUi::ShowMessage(const CString& text)
{
    CMessageDlg dlg;
    dlg.Text = text;
    dlg.DoModal();
}

#include "fbdlinkui.h"

#include "linkglobals.h"
#include "mainfrm.h"
#include "msgdlg.h"
#include "vorlopcview.h"

void CFbdLinkUi::ShowMessage(const CString& text)
{
    CMessageDlg dlg;
    dlg.Text = text;
    dlg.DoModal();
}

bool CFbdLinkUi::Confirm(const CString& text)
{
    CConfirmDlg dlg;
    dlg.Text = text;
    return dlg.DoModal() == IDOK;
}

CLinkView* CFbdLinkUi::ActiveView()
{
    if (CMainFrame* frame = FbdMainFrame())
        if (CVorloPCView* view = frame->ActiveDiagramView())
            return &view->Link;
    return g_pLinkView;
}

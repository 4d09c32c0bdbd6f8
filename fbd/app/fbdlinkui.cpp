/*
 * Shows link messages and questions as modal dialogs and finds the link view that commands work
 * on.
 */
#include "fbd/app/fbdlinkui.h"

#include "link/linkglobals.h"
#include "fbd/app/mainfrm.h"
#include "fbd/dialogs/msgdlg.h"
#include "fbd/view/vorlopcview.h"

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
    // With no frame or active diagram, the global link view answers, possibly null.
    if (fbd::CMainFrame* frame = FbdMainFrame())
        if (CVorloPCView* view = frame->ActiveDiagramView())
            return &view->Link();
    return g_pLinkView;
}

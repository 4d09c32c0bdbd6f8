// The view's command that opens the editor of the diagram's text screens.
#include "fbd/dialogs/hmitextdlg.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/view/vorlopcview.h"

void CVorloPCView::OnHmiText()
{
    fbd::CHmiTextDlg dlg;
    dlg.m_pView = &EditHost();
    CDiagramDocument* doc = GetDocument();
    dlg.m_pModelType = doc ? doc->CurrentModel.get() : nullptr;
    if (dlg.DoModal() != IDOK)
        return;
    PushUndoState();
    if (doc)
        doc->SetModifiedFlag(TRUE);
}

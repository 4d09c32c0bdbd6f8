#include "selectmodel.h"

#include "fbdres.h"
#include "vorlopcapp.h"

CSelectModelDlg::CSelectModelDlg(CWnd* pParent) : m_pParent(pParent) {}

INT_PTR CSelectModelDlg::DoModal()
{
    // Until the dialog window exists the choice is asked through the modal
    // hook: the first model of the family (or the preset one) is taken.
    vlm::ModalRequest req;
    req.kind = vlm::ModalRequest::Dialog;
    req.dialogId = IDD_SELECT_MODEL;
    if (vlm::AskModalHook(req) != IDOK)
        return IDCANCEL;
    if (!Restricted && LoadModelCatalogue(g_strAppDir, g_strResLibName, Family, Catalogue) != CATALOGUE_OK) {
        CMessageDlg().ShowText(IDS_CANNOT_FIND_FILES);
        return IDCANCEL;
    }
    ModelCount = Catalogue.ModelCount();
    int index = Restricted ? (AllowedModels.empty() ? -1 : AllowedModels.front()) : (ChosenModel ? ChosenIndex : 0);
    if (!Catalogue.IsValidIndex(index))
        return IDCANCEL; // no model to choose: OK is refused
    ChosenIndex = index;
    ChosenModel = Catalogue.At(index);
    Description = Catalogue.Descriptions[index];
    ApplyFamilyBlockLimit(Family);
    return IDOK;
}

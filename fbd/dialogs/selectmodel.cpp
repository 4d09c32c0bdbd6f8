/*
 * Offers the models of a catalogue in a combo and hands back the chosen one as an index and a
 * record pointer. The list has two forms: the whole catalogue, or with Restricted set only the
 * indices in AllowedModels; IndexOfEntry turns a combo position into a catalogue index for both.
 * Changing the family loads another catalogue and refills the list. ChosenIndex and ChosenModel
 * are set in OnOK only, whereas Family and Catalogue change as soon as another family has loaded.
 */
#include "fbd/dialogs/selectmodel.h"

#include "fbd/dialogs/fbdres.h"
#include "fbd/model/programdata.h"

namespace fbd {

BEGIN_MESSAGE_MAP(CSelectModelDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_MODEL_COMBO, &CSelectModelDlg::OnSelchangeModel)
    ON_CBN_SELCHANGE(IDC_FAMILY_COMBO, &CSelectModelDlg::OnSelchangeFamily)
END_MESSAGE_MAP()

CSelectModelDlg::CSelectModelDlg(CWnd* pParent) : CDialog(IDD_SELECT_MODEL, pParent) {}

void CSelectModelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MODEL_COMBO, ModelCombo);
    DDX_Text(pDX, IDC_MODEL_DESCRIPTION, Description);
    DDX_CBIndex(pDX, IDC_FAMILY_COMBO, Family);
}

// Example: with AllowedModels {2, 5}, entry 1 gives index 5 in the restricted form and index 1
// otherwise. The last check matters after a change of family, when an allowed index may lie
// outside the new catalogue.
int CSelectModelDlg::IndexOfEntry(int sel) const
{
    if (sel < 0)
        return -1;
    int index = sel;
    if (Restricted) {
        if (std::size_t(sel) >= AllowedModels.size())
            return -1;
        index = AllowedModels[std::size_t(sel)];
    }
    return Catalogue.IsValidIndex(index) ? index : -1;
}

// Empties the combo first, since a change of family fills it again. That also drops the selection,
// so callers select an entry afterwards.
void CSelectModelDlg::FillModelCombo()
{
    ModelCombo.ResetContent();
    if (Restricted) {
        for (int k : AllowedModels)
            if (const CModelType* m = Catalogue.At(k))
                ModelCombo.AddString(m->Mode);
    } else {
        for (const CModelType& m : Catalogue.Records)
            ModelCombo.AddString(m.Mode);
    }
}

BOOL CSelectModelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* family = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FAMILY_COMBO))) {
        family->ResetContent();
        family->AddString(LoadText(IDS_FAMILY_FIRST));
        family->AddString(LoadText(IDS_FAMILY_SECOND));
        // ResetContent has cleared the selection the first exchange made, so it is set again here.
        family->SetCurSel(Family == MODEL_FAMILY_SECOND ? 1 : 0);
    }
    // The restricted form loads nothing: the caller must have filled Catalogue and AllowedModels
    // before the dialog opens.
    if (!Restricted) {
        CModelCatalogue fresh;
        // Loaded into a separate object, so a failure leaves Catalogue untouched. The set-up then
        // ends here, before the model list is filled.
        if (LoadModelCatalogue(g_strAppDir, g_strResLibName, Family, fresh) != CATALOGUE_OK) {
            CMessageDlg().ShowText(IDS_CANNOT_FIND_FILES);
            return TRUE;
        }
        Catalogue = std::move(fresh);
        Catalogue.Family = Family;
    }
    ModelCount = Catalogue.ModelCount();
    FillModelCombo();

    int sel = 0;
    // ChosenIndex counts only when ChosenModel is set. In the restricted form it has to be turned
    // into a list position: index 5 in {2, 5, 7} selects entry 1. An index not found selects the
    // first entry.
    if (ChosenModel) {
        if (Restricted) {
            sel = 0;
            for (std::size_t k = 0; k < AllowedModels.size(); ++k)
                if (AllowedModels[k] == ChosenIndex)
                    sel = int(k);
        } else if (Catalogue.IsValidIndex(ChosenIndex)) {
            sel = ChosenIndex;
        }
    }
    if (ModelCombo.GetCount() > 0)
        ModelCombo.SetCurSel(sel);
    if (!FamilyEnabled)
        if (CWnd* family = GetDlgItem(IDC_FAMILY_COMBO))
            family->EnableWindow(FALSE);
    // SetCurSel sends no selection message, so the description has to be brought up to date by a
    // direct call.
    OnSelchangeModel();

    // The picture for large or normal screen fonts.
    CClientDC dc(this);
    auto* picture = dynamic_cast<CStatic*>(GetDlgItem(IDC_MODEL_PICTURE));
    auto* source = dynamic_cast<CStatic*>(
        GetDlgItem(dc.GetDeviceCaps(LOGPIXELSX) > 96 ? IDC_PICTURE_LARGE : IDC_PICTURE_NORMAL));
    if (picture && source && source->GetIcon())
        picture->SetIcon(source->GetIcon());
    return TRUE;
}

void CSelectModelDlg::OnSelchangeModel()
{
    if (Restricted && ModelCombo.GetCurSel() < 0 && ModelCombo.GetCount() > 0)
        ModelCombo.SetCurSel(0);
    int index = IndexOfEntry(ModelCombo.GetCurSel());
    // The descriptions are a list of their own, so the index is checked against their size too; a
    // model without one shows an empty text.
    Description = index >= 0 && index < Catalogue.Descriptions.GetSize() ? Catalogue.Descriptions[index] : CString();
    Description.Replace("\n", "\r\n");
    SetDlgItemText(IDC_MODEL_DESCRIPTION, Description);
}

void CSelectModelDlg::OnSelchangeFamily()
{
    auto* family = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FAMILY_COMBO));
    // Only entry 1 means the second family; no selection counts as the first.
    int newFamily = family && family->GetCurSel() == 1 ? MODEL_FAMILY_SECOND : MODEL_FAMILY_FIRST;
    CModelCatalogue fresh;
    if (LoadModelCatalogue(g_strAppDir, g_strResLibName, newFamily, fresh) != CATALOGUE_OK) {
        // The other family's files are missing: the choice stays as it was.
        if (family)
            family->SetCurSel(Family == MODEL_FAMILY_SECOND ? 1 : 0);
        CMessageDlg().ShowText(IDS_CANNOT_FIND_FILES);
        return;
    }
    // The names, the models that fit and the description all come from the
    // new family's catalogue; the same model stays chosen when it is there.
    int before = IndexOfEntry(ModelCombo.GetCurSel());
    // The old selection was turned into an index above, while the old catalogue and allowed list
    // were still in place; from here on IndexOfEntry answers for the new ones.
    Family = newFamily;
    Catalogue = std::move(fresh);
    Catalogue.Family = Family;
    ModelCount = Catalogue.ModelCount();
    // Must come before FillModelCombo, which lists what AllowedModels holds.
    if (Restricted && FittingModels)
        AllowedModels = FittingModels(Catalogue);
    FillModelCombo();
    int sel = 0;
    // The match goes by catalogue index, not by name: index 4 stays selected if the new list has
    // an index 4, otherwise the first entry is taken.
    if (before >= 0) {
        if (!Restricted)
            sel = Catalogue.IsValidIndex(before) ? before : 0;
        else
            for (std::size_t k = 0; k < AllowedModels.size(); ++k)
                if (AllowedModels[k] == before)
                    sel = int(k);
    }
    if (ModelCombo.GetCount() > 0)
        ModelCombo.SetCurSel(sel);
    OnSelchangeModel();
}

void CSelectModelDlg::OnOK()
{
    int index = IndexOfEntry(ModelCombo.GetCurSel());
    if (index < 0) {
        // No model chosen (or none to choose): the dialog stays open.
        MessageBeep(0);
        return;
    }
    ChosenIndex = index;
    // Points into the dialog's own catalogue, so it holds only while the dialog object exists and
    // Catalogue is not replaced.
    ChosenModel = &Catalogue.Records[std::size_t(index)];
    EndDialog(IDOK);
}

void CSelectModelDlg::OnCancel()
{
    // The caller paused the current view's timers around the dialog and
    // arms them again whatever the answer.
    EndDialog(IDCANCEL);
}

} // namespace fbd

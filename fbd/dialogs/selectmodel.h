// Select Model (template 153): the user chooses the model family and the
// relay model of a new diagram, or (restricted form) another model for an
// open diagram among those that can hold it.
#pragma once
#include "shell/modelcatalog.h"
#include "fbd/dialogs/msgdlg.h"

#include <deque>
#include <functional>

namespace fbd {

class CSelectModelDlg : public CDialog {
public:
    explicit CSelectModelDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSelchangeModel();
    void OnSelchangeFamily();

    CComboBox ModelCombo;     // control 1000
    CString Description;      // control 1001
    int Family = MODEL_FAMILY_FIRST;  // combo 1415
    CModelCatalogue Catalogue;        // the dialog's own catalogue (records and descriptions)
    int ModelCount = 0;
    const CModelType* ChosenModel = nullptr;
    int ChosenIndex = 0;
    std::deque<int> AllowedModels;
    int Restricted = 0;
    BYTE FamilyEnabled = 1;
    // Restricted form: the models of a catalogue that can hold the diagram,
    // asked again when the family changes, so that the list offers only
    // models of the new family that fit. Without it the allowed list stays.
    // The view's Select Model command sets it from its fitting analysis.
    std::function<std::deque<int>(const CModelCatalogue&)> FittingModels;

protected:
    // Fills the model combo from the catalogue (and the allowed list).
    void FillModelCombo();
    // The catalogue index of combo entry `sel`, -1 when there is none.
    int IndexOfEntry(int sel) const;
    DECLARE_MESSAGE_MAP()
};

} // namespace fbd

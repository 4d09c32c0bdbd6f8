// Select Model: the user chooses the model family and the relay model of a
// new diagram, or (restricted form) another model for an open diagram among
// those that can hold it.
#pragma once
#include "modelcatalog.h"
#include "msgdlg.h"

#include <deque>

class CSelectModelDlg {
public:
    explicit CSelectModelDlg(CWnd* pParent = nullptr);
    virtual ~CSelectModelDlg() = default;
    // IDOK when a model of the catalogue was chosen.
    INT_PTR DoModal();

    CString Description;      // the chosen model's description (control 1001)
    int Family = MODEL_FAMILY_FIRST;  // combo 1415
    CModelCatalogue Catalogue;        // the dialog's own catalogue
    int ModelCount = 0;
    const CModelType* ChosenModel = nullptr;
    int ChosenIndex = 0;
    std::deque<int> AllowedModels;
    int Restricted = 0;
    BYTE FamilyEnabled = 1;

protected:
    CWnd* m_pParent;
};

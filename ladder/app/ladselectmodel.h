// Select Model of the ladder editor (template 132): the relay model of a new
// program (File New) or of the open one (the view's Change Model), its
// extension modules and its catalogue family. The lists are read from the
// catalogue files each time the dialog opens.
#pragma once
#include "ladder/app/ladcatalog.h"
#include "shell/shelldlg.h"

namespace lad {

class CSelectModelDlg : public CDialog {
public:
    explicit CSelectModelDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSelectModel();
    void OnSelectExtension();

    // The text of the extension range for extension choice s.
    static CString ExtensionRangeText(int s);

    // In: the entry to select; out: the selected entry's position.
    int m_nModelIndex = 0;
    // Out: the text of the selected entry.
    CString m_strModelName;
    // In and out: the selected extension choice.
    int m_nExtension = 0;
    // In and out: the catalogue family (0 first, 1 second = small program).
    int m_nFamily = MODEL_FAMILY_FIRST;
    // In: when 0 the family cannot be changed.
    int m_bFamilyChoiceAllowed = 1;

    CComboBox m_cbModels;
    CComboBox m_cbExtension;
    CString m_strDescription;
    int m_nModelCount = 0;
    CStringArray m_strDescriptions;
    std::vector<CModelType> m_Catalogue;

protected:
    DECLARE_MESSAGE_MAP()
};

} // namespace lad

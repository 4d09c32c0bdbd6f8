/*
 * Fills the model and extension lists from the catalogue when the dialog opens, and hands the
 * choice back through public members. The caller sets those members before DoModal and reads them
 * after IDOK. One list position ties the parts together: it selects the model, indexes its
 * description and becomes m_nModelIndex.
 */
#include "ladder/app/ladselectmodel.h"

#include "ladder/view/ladres.h"
#include "ladder/app/rq7ladderapp.h"
#include "ladder/view/rq7ladderview.h"

namespace lad {

BEGIN_MESSAGE_MAP(CSelectModelDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_LAD_MODEL_LIST, &CSelectModelDlg::OnSelectModel)
    ON_CBN_SELCHANGE(IDC_LAD_EXTENSION, &CSelectModelDlg::OnSelectExtension)
END_MESSAGE_MAP()

CSelectModelDlg::CSelectModelDlg(CWnd* pParent) : CDialog(IDD_LAD_SELECT_MODEL, pParent) {}

void CSelectModelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LAD_MODEL_LIST, m_cbModels);
    DDX_Control(pDX, IDC_LAD_EXTENSION, m_cbExtension);
    DDX_Text(pDX, IDC_LAD_DESCRIPTION, m_strDescription);
    DDX_Radio(pDX, IDC_LAD_FAMILY, m_nFamily);
}

// Each module adds four points, printed as two-digit hex: s = 3 gives 4 * 3 = 12, so "X:01-0C" and
// the same for Y. Zero, or -1 for no selection, gives 00-00.
CString CSelectModelDlg::ExtensionRangeText(int s)
{
    CString text;
    if (s <= 0)
        text.Format("X:%.2X-%.2X\r\nY:%.2X-%.2X", 0, 0, 0, 0);
    else
        text.Format("X:%.2X-%.2X\r\nY:%.2X-%.2X", 1, 4 * s, 1, 4 * s);
    return text;
}

BOOL CSelectModelDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the combo boxes; they cannot be filled
    // before it.
    CDialog::OnInitDialog();
    // Extension choices: none, or one to three modules of four X and Y each.
    for (int s = 0; s < 4; ++s) {
        CString entry;
        entry.Format("%d", s);
        m_cbExtension.AddString(entry);
    }
    m_cbExtension.SetCurSel(m_nExtension);

    LadCatalogue c = ReadLadCatalogue(m_nFamily);
    m_nModelCount = c.ModelCount();
    m_strDescriptions.Copy(c.Descriptions);
    if (c.Result != CATALOGUE_OK) {
        // The list stays empty; OK is refused until a model is chosen.
        CMessageDlg dlg;
        dlg.ShowText(IDS_LAD_MISSING_FILES);
    } else {
        m_Catalogue = std::move(c.Records);
        for (const CModelType& m : m_Catalogue)
            m_cbModels.AddString(m.Mode);
    }
    m_cbModels.SetCurSel(m_nModelIndex);
    // SetCurSel sends no CBN_SELCHANGE, so both handlers are called by hand to fill the texts.
    OnSelectModel();
    auto* shown = dynamic_cast<CStatic*>(GetDlgItem(IDC_LAD_PICTURE_SHOWN));
    auto* source = dynamic_cast<CStatic*>(GetDlgItem(IDC_LAD_PICTURE_1));
    if (shown && source && source->GetIcon())
        shown->SetIcon(source->GetIcon());
    OnSelectExtension();
    if (!m_bFamilyChoiceAllowed)
        for (UINT id : {IDC_LAD_FAMILY, IDC_LAD_FAMILY_SECOND})
            if (CWnd* w = GetDlgItem(id))
                w->EnableWindow(FALSE);
    return TRUE;
}

void CSelectModelDlg::OnSelectModel()
{
    const int sel = m_cbModels.GetCurSel();
    m_strDescription.Empty();
    m_strModelName.Empty();
    if (sel >= 0) {
        if (sel < m_strDescriptions.GetSize())
            m_strDescription = m_strDescriptions[sel];
        m_cbModels.GetLBText(sel, m_strModelName);
    }
    CString shown = m_strDescription;
    // Reducing to "\n" first keeps an existing "\r\n" from becoming "\r\r\n".
    shown.Replace("\r\n", "\n");
    shown.Replace("\n", "\r\n");
    SetDlgItemText(IDC_LAD_DESCRIPTION, shown);
}

void CSelectModelDlg::OnSelectExtension()
{
    SetDlgItemText(IDC_LAD_EXTENSION_RANGE, ExtensionRangeText(m_cbExtension.GetCurSel()));
}

void CSelectModelDlg::OnOK()
{
    // A model must be chosen: with none (an empty or unread list) OK does
    // nothing and the dialog stays.
    if (m_cbModels.GetCurSel() < 0) {
        MessageBeep(0);
        return;
    }
    CRQ7LADDERApp* app = LadApp();
    CRQ7LADDERView* view = app && app->m_bDocumentCreated ? app->ActiveLadderView() : nullptr;
    // A refusal returns before m_nModelIndex and m_nExtension are stored, and the dialog stays
    // open.
    if (view && !view->AskLeaveRunningModes())
        return;
    m_nModelIndex = m_cbModels.GetCurSel();
    m_cbModels.GetLBText(m_nModelIndex, m_strModelName);
    m_nExtension = m_cbExtension.GetCurSel();
    m_Catalogue.clear();
    // The base call runs DoDataExchange again, this time storing the chosen radio button in
    // m_nFamily, then closes the dialog with IDOK.
    CDialog::OnOK();
}

void CSelectModelDlg::OnCancel()
{
    m_Catalogue.clear();
    CDialog::OnCancel();
}

} // namespace lad

/*
 * Lets the user pick the relay's display language and keeps the choice in the view. OK stores it
 * there first, then, with the link open, reads the relay's settings and writes them back with the
 * new language. If an exchange fails the dialog stays open, and Cancel puts the old language back.
 */
#include "link/languagedlg.h"

#include "link/linkdlgres.h"

namespace {
const char kListLanguages[] = "Japanese\nPortugues\nPolski\nTurkce\nNederlands\nSvenska\nCestina\nMagyar";
} // namespace

int RelayLanguageValue(int code, bool listChoice, const CString& editionMarker, float firmware)
{
    if (code == 8 && editionMarker != "OVK" && CompareFirmware(firmware, 3.2) < 0)
        return 0;
    // List position 0 is code 9: firmware 3.0 is sent 0 for it, firmware 3.1 is sent 9.
    if (listChoice && CompareFirmware(firmware, 3.099) < 0)
        return 0;
    return code;
}

CModuleLanguageDlg::CModuleLanguageDlg(CWnd* pParent) : CRelayDialog(IDD_MODULE_LANGUAGE, pParent) {}

void CModuleLanguageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_LANG_FIRST, m_nChoice);
    DDX_CBIndex(pDX, IDC_LANG_LIST, m_nListPos);
}

BOOL CModuleLanguageDlg::OnInitDialog()
{
    // An editor's own list names no resource text (id 0 loads none).
    FillCombo(IDC_LANG_LIST, m_pListTexts ? 0 : IDS_LINK_LANGUAGES, m_pListTexts ? m_pListTexts : kListLanguages);
    if (m_pButtonTexts)
        for (int i = 0; i < 8; ++i)
            SetDlgItemText(int(IDC_LANG_FIRST) + i, m_pButtonTexts[i]);
    CLinkView* view = View();
    // Codes count from 1 and buttons from 0. Code 11 gives 10, cut to 8, the list button; code 0
    // gives -1, raised to 0.
    m_nChoice = view->Language() - 1;
    if (m_nChoice > 8)
        m_nChoice = 8;
    if (m_nChoice < 0)
        m_nChoice = 0;
    m_nListPos = view->LcdCharSet();
    m_nOldLanguage = view->Language();
    m_nOldCharSet = view->LcdCharSet();
    m_bSendFailed = false;
    // Comes last because the base call moves m_nChoice and m_nListPos into the controls, and the
    // list must be filled before a position can be selected.
    return CDialog::OnInitDialog();
}

void CModuleLanguageDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    CLinkView* view = View();
    const bool listChoice = m_nChoice == 8;
    // The third button (index 2) gives code 3; list position 2 gives code 11.
    const int code = listChoice ? m_nListPos + 9 : m_nChoice + 1;
    view->SetLanguage(code);
    view->SetLcdCharSet(m_nListPos);
    view->RebuildLcdCharMap();
    if (!view->LinkOpen()) {
        EndDialog(IDOK);
        return;
    }
    const int value = RelayLanguageValue(code, listChoice, view->EditionMarker(), view->Firmware());
    BYTE f[40];
    BYTE r[128];
    // A failed exchange leaves the dialog open; Cancel then restores the language.
    m_bSendFailed = true;
    BuildSRFrame(f);
    if (!RelayExchange(f, MCI_READ_SETTINGS, r))
        return;
    // The relay's own settings go back unchanged.
    auto digit = [&r](int k) { return IsDecDigit(r[k]) ? r[k] - '0' : 0; };
    // A reply byte that is not a decimal digit is written back as 0.
    BuildSWFrame(f, value, digit(9), digit(10), digit(11), digit(12));
    if (!RelayExchange(f, MCI_WRITE_SETTINGS, r))
        return;
    if (CompareFirmware(view->Firmware(), 3.099) > 0) {
        BuildSWExFrame(f, 'U', value, m_nListPos, view->EditionFlag() * 16, view->ExtSetting(), 0, 0);
        if (!RelayExchange(f, MCI_WRITE_SETTINGS_EX, r))
            return;
    }
    m_bSendFailed = false;
    EndDialog(IDOK);
}

void CModuleLanguageDlg::OnCancel()
{
    // The view changes only in OnOK, so a plain Cancel has nothing to restore.
    if (m_bSendFailed) {
        CLinkView* view = View();
        view->SetLanguage(m_nOldLanguage);
        view->SetLcdCharSet(m_nOldCharSet);
        view->RebuildLcdCharMap();
    }
    CDialog::OnCancel();
}

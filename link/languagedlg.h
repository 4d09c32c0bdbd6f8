// CModuleLanguageDlg (template 756): the language of the relay's display:
// eight buttons, and a ninth whose language is chosen from a list. The view
// keeps the choice (the front panel shows it too); with the link open, OK
// sends it to the relay with the system setting frames.
#pragma once
#include "link/relaydlg.h"

class CModuleLanguageDlg : public CRelayDialog {
public:
    explicit CModuleLanguageDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // After a send that failed the view has its language back.
    void OnCancel() override;

    int m_nChoice = 0;    // radio group 1285, nine buttons
    int m_nListPos = -1;  // combo 1414
    // An editor whose relays number their languages otherwise names the
    // eight buttons and the list (lines) itself.
    const char* const* m_pButtonTexts = nullptr;
    const char* m_pListTexts = nullptr;

private:
    int m_nOldLanguage = 1, m_nOldCharSet = 0;
    bool m_bSendFailed = false;
};

// The language value sent to the relay for a language code: 0 where the
// relay's firmware cannot show that language (code 8 before firmware 3.2 on
// other editions than OVK; a list language before 3.099).
int RelayLanguageValue(int code, bool listChoice, const CString& editionMarker, float firmware);

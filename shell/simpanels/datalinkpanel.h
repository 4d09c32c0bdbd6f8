// The data-link panel (template 569): one button per data-link bit of the
// simulation, button 1145 + n showing bit n + 1 as "1" or "0". A click
// negates the bit, except while the editor is online (then the relay's
// program owns the link and nothing changes). Both editors show it; the
// bits are the editor's, reached through its panel host.
#pragma once
#include "shell/simpanels/inputpanels.h"

class CDataLinkPanel : public CSimToolPanel {
public:
    enum { IDD = 569, FIRST_BUTTON = 1145, BITS = 64, IDC_CAPTION = 1361 };
    CDataLinkPanel() : CSimToolPanel(IDD) {}
    BOOL Create(CWnd* pParent = nullptr) { return CDialog::Create(IDD, pParent); }
    // The buttons show the editor's bits.
    void RefreshButtons();
    // A click: bit n is negated in the panel and in the editor.
    void ToggleBit(UINT id);

    CSimPanelHost* m_pHost = nullptr;
    int m_anState[BITS] = {};

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
};

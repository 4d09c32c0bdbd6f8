// The menu mask dialog: one check box per bit of the status-page hide mask;
// a ticked box shows its page on the relay's LCD.
#pragma once
#include "platform/gui/dialog.h"

constexpr UINT IDD_MENU_MASK = 2036;
constexpr UINT IDC_MENU_MASK_FIRST = 1298; // boxes 1298 to 1310: mask bits 1 to 13

class CMenuMaskDlg : public CDialog {
public:
    enum { BOXES = 13 };
    // The ladder editor shows the same dialog from its own template.
    explicit CMenuMaskDlg(CWnd* pParent = nullptr, UINT nIDTemplate = IDD_MENU_MASK);

    // The mask in and out: bit n + 1 set hides what box n stands for; bit 0
    // has no box and comes back clear.
    int m_nMask = 0;
    int m_nCheck[BOXES] = {};

    // The mask the ticks give.
    static int MaskFromChecks(const int (&checks)[BOXES]);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

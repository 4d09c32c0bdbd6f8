// The Q, Y, M and N coil pages.
#include "ladder/editors/coilpages.h"

#include "ladder/editors/ladderpagehost.h"

namespace {
// The radios of the modes 0 .. 3, in mode order.
const UINT kModeRadio[4] = {IDC_MODE_NORMAL, IDC_MODE_SET, IDC_MODE_RESET, IDC_MODE_TOGGLE};
// Indexed by mode like kModeRadio, so both arrays must keep the same order.
const int kModeCode[4] = {0x07, 0xE2, 0xE3, 0x50};
} // namespace

int CoilFunctionCode(int mode)
{
    // A mode outside 0 to 3 gives the code of the normal coil.
    return mode >= 0 && mode < 4 ? kModeCode[mode] : 0x07;
}

int CoilModeOfCode(int code)
{
    for (int m = 0; m < 4; ++m)
        if (kModeCode[m] == (code & 0xFF))
            return m;
    return -1;
}

BEGIN_MESSAGE_MAP(CBitCoilPage, CElementPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MODE_NORMAL, IDC_MODE_TOGGLE, &CBitCoilPage::OnModeClicked)
END_MESSAGE_MAP()

int CBitCoilPage::NumberLimit() const
{
    switch (m_nKind) {
    case LK_Q: return 8;
    case LK_Y: return 12;
    // Without a view the larger range applies.
    default: return m_pView && m_pView->ModelVariant() == 1 ? 15 : 63;
    }
}

BOOL CBitCoilPage::OnInitDialog()
{
    CElementPage::OnInitDialog();
    if (m_nKind == LK_M || m_nKind == LK_N) {
        FillNumberList();
        ShowNumberRange();
    } else if (NumberList() && NumberList()->GetCount() == 0) {
        FillNumberList();
    }
    return TRUE;
}

void CBitCoilPage::SetMode(int mode)
{
    // May be called before the window exists; the mode is kept and FillFields checks its radio
    // later.
    m_nMode = mode >= 0 && mode < 4 ? mode : 0;
    if (GetSafeHwnd())
        CheckRadioButton(int(IDC_MODE_NORMAL), int(IDC_MODE_TOGGLE), int(kModeRadio[m_nMode]));
}

void CBitCoilPage::FillFields()
{
    CheckRadioButton(int(IDC_MODE_NORMAL), int(IDC_MODE_TOGGLE), int(kModeRadio[m_nMode]));
}

void CBitCoilPage::LockFields(BOOL locked)
{
    // Works in both directions, since FillFields does not enable the radios.
    for (UINT id : kModeRadio)
        if (CWnd* w = GetDlgItem(int(id)))
            w->EnableWindow(!locked);
}

void CBitCoilPage::OnModeClicked(UINT id)
{
    for (int m = 0; m < 4; ++m)
        if (kModeRadio[m] == id)
            m_nMode = m;
}

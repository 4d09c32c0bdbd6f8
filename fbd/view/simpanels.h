// The simulation's tool windows: small modeless windows of the diagram view
// through which the user feeds a running simulation its inputs and watches
// its bit operands (the input panels both editors share are in
// inputpanels.h). Each object lives as long as the view; its window exists
// while it is shown (the temperature panel's from the view's first update).
// Every change a window makes is written straight into the view's simulated
// images, value tables and blocks, so the next scan reads it.
#pragma once
#include "platform/gui/dialog.h"
#include "platform/gui/controls.h"
#include "shell/simpanels/datalinkpanel.h"
#include "shell/simpanels/inputpanels.h"
#include "controls/numberfield.h"

class CVorloPCView;

// Ids of the windows and their controls (templates in simpanels.vrc).
enum : UINT {
    IDD_VALUE_SLIDER = 568,
    IDD_DATA_LINK_PANEL = 569,
    // Commands of the view.
    ID_INPUT_SWITCH_PANEL = 32821,
    ID_DATA_LINK_PANEL = 32970,
    ID_ANALOG_SIM_PANEL = 33046,
};

// The value 0..1000 of one high-speed input block, opened by a click on it.
class CValueSliderDlg : public CDialog {
public:
    enum { IDC_VALUE = 1234, IDC_SPIN = 1231, IDC_SLIDER = 1146, IDC_RANGE_END = 1233 };
    CValueSliderDlg() : CDialog(IDD_VALUE_SLIDER) {}
    BOOL Create(CWnd* pParent = nullptr) { return CDialog::Create(IDD_VALUE_SLIDER, pParent); }
    BOOL OnInitDialog() override;
    void SetupRange();
    void Refresh();
    void StoreValue();
    void OnValueChanged();
    CVorloPCView* m_pView = nullptr;
    int m_nPosition = 0;
    float m_fValue = 0;
    int m_nBlockType = 0;
    int m_nBlockIndex = -1;
    CNumberField m_Field;
    CSliderCtrl m_Slider;
    CSpinButtonCtrl m_Spin;

protected:
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()
    int m_nStoring = 0;
};


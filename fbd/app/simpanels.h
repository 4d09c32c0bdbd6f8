// The simulation's tool windows: small modeless windows of the diagram view
// through which the user feeds a running simulation its inputs and watches
// its bit operands. Each object lives as long as the view; its window exists
// while it is shown (the temperature panel's from the view's first update).
// Every change a window makes is written straight into the view's simulated
// images, value tables and blocks, so the next scan reads it.
#pragma once
#include "dialog.h"
#include "controls.h"
#include "maskedits.h"
#include "hoverbutton.h"

class CVorloPCView;

// Ids of the windows and their controls (templates in simpanels.vrc).
enum : UINT {
    IDD_INPUT_SWITCH_PANEL = 555,
    IDD_VALUE_SLIDER = 568,
    IDD_DATA_LINK_PANEL = 569,
    IDD_ANALOG_SIM_PANEL = 846,
    IDD_TEMP_SIM_PANEL = 892,
    IDD_ANALOG_INPUT_PANEL = 2000,
    // Commands of the view.
    ID_INPUT_SWITCH_PANEL = 32821,
    ID_DATA_LINK_PANEL = 32970,
    ID_ANALOG_SIM_PANEL = 33046,
    // Mode button captions of the analog simulation panel.
    IDS_ANALOG_PLAIN_MODE = 62326,
    IDS_ANALOG_SCALED_MODE = 62327,
};

// The 64 data-link bits, one button each (1145 + n shows bit n).
class CDataLinkPanel : public CDialog {
public:
    enum { FIRST_BUTTON = 1145, BITS = 64, IDC_CAPTION = 1361 };
    CDataLinkPanel() : CDialog(IDD_DATA_LINK_PANEL) {}
    BOOL Create(CWnd* pParent = nullptr) { return CDialog::Create(IDD_DATA_LINK_PANEL, pParent); }
    BOOL OnInitDialog() override;
    // The buttons show the view's bits.
    void RefreshButtons();
    // A click: bit n is negated in the panel and in the view (not while online).
    void ToggleBit(UINT id);
    CVorloPCView* m_pView = nullptr;
    int m_anState[BITS] = {};

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
};

// Buttons for I, X, Z and one page of M and N; lamps for Q and Y.
class CInputSwitchPanel : public CDialog {
public:
    enum { FIRST_I = 1145, FIRST_X = 1157, FIRST_M = 1216, FIRST_N = 3100, FIRST_Z = 1184, FIRST_Q = 1245,
           FIRST_Y = 1253, IDC_M_PAGE = 1407, IDC_N_PAGE = 1408, IMG_BUTTON_ON = 1265, IMG_BUTTON_OFF = 1266,
           IMG_LAMP_ON = 1267, IMG_LAMP_OFF = 1268 };
    CInputSwitchPanel() : CDialog(IDD_INPUT_SWITCH_PANEL) {}
    BOOL Create(CWnd* pParent) { return CDialog::Create(IDD_INPUT_SWITCH_PANEL, pParent); }
    BOOL OnInitDialog() override;
    // Every button and lamp from the view's images.
    void UpdateFromView(CVorloPCView* view);
    // How many I buttons the document's model uses.
    static int UsableInputs(int modelCode);
    void OnMPage();
    void OnNPage();
    CVorloPCView* m_pView = nullptr;
    int m_nMPage = 0, m_nNPage = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A button or lamp shows the text of one of the four look statics.
    void ShowLook(UINT id, int on, BOOL lamp);
    DECLARE_MESSAGE_MAP()
};

// Temperatures AT01..AT04, -100.0 to 600.0 degrees.
class CTempSimPanel : public CDialog {
public:
    CTempSimPanel() : CDialog(IDD_TEMP_SIM_PANEL) {}
    BOOL Create(CWnd* pParent) { return CDialog::Create(IDD_TEMP_SIM_PANEL, pParent); }
    BOOL OnInitDialog() override;
    void ShowChannel(int c, float value);
    void StoreChannel(int c, float value);
    void OnFieldChanged(UINT id);
    CVorloPCView* m_pView = nullptr;
    float m_afValue[4] = {};
    int m_bReady = 0;
    CMultiMaskEdit m_Field[4];
    CSliderCtrl m_Slider[4];
    CSpinButtonCtrl m_Spin[4];

protected:
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()
};

// Ai01..Ai04 and the inputs I09..I0C they drive (on at 9.80 V, off below 5.00 V).
class CAnalogInputPanel : public CDialog {
public:
    CAnalogInputPanel() : CDialog(IDD_ANALOG_INPUT_PANEL) {}
    BOOL Create(CWnd* pParent = nullptr) { return CDialog::Create(IDD_ANALOG_INPUT_PANEL, pParent); }
    BOOL OnInitDialog() override;
    void SetChannelValue(int c, float value);
    // The hysteresis on a position in hundredths of a volt.
    void UpdateChannelState(int c, int position);
    void StoreChannel(int c, float value);
    void OnFieldChanged(UINT id);
    CVorloPCView* m_pView = nullptr;
    float m_afValue[4] = {};
    int m_anState[4] = {};
    CMaskEdit m_Field[4];
    CSliderCtrl m_Slider[4];
    CSpinButtonCtrl m_Spin[4];
    CHoverButton m_Indicator[8];

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()
};

// Ai05..Ai08, with a column of four times the value.
class CAnalogSimPanel : public CDialog {
public:
    CAnalogSimPanel() : CDialog(IDD_ANALOG_SIM_PANEL) {}
    BOOL Create(CWnd* pParent) { return CDialog::Create(IDD_ANALOG_SIM_PANEL, pParent); }
    BOOL OnInitDialog() override;
    void ShowChannel(int c, float value);
    void StoreChannel(int c, float value);
    void OnFieldChanged(UINT id);
    void OnScaledChanged(UINT id);
    void OnModeButton();
    CVorloPCView* m_pView = nullptr;
    float m_afValue[4] = {};
    int m_nScaledMode = 0;
    CRect m_FullRect, m_ReducedRect;
    CMaskEdit m_Field[4];
    CMaskEdit m_Scaled[4];
    CSliderCtrl m_Slider[4];
    CSpinButtonCtrl m_Spin[4];

protected:
    void ApplyMode();
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()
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
    CMaskEdit m_Field;
    CSliderCtrl m_Slider;
    CSpinButtonCtrl m_Spin;

protected:
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()
    int m_nStoring = 0;
};

// Text read as a number the way the panels read their fields: what does not
// read counts as 0.
float PanelFieldNumber(const CString& text);

// The simulation's input panels that both editors show: small modeless
// windows through which the user feeds a running simulation (or a monitored
// relay) its inputs. Each panel object lives as long as its editor's view;
// its window exists while it is shown. A panel keeps only its controls:
// every value it sets goes to its editor through the editor's adapter
// (CSimPanelHost), so the next scan reads it.
#pragma once
#include "platform/gui/controls.h"
#include "controls/hoverbutton.h"
#include "controls/numberfield.h"
#include "shell/simpanels/simtoolpanel.h"

#include <optional>
#include <vector>

class CInputSwitchPanel;
class CAnalogInputPanel;

// Ids of the windows and their controls (templates in the resource
// libraries of both editors).
enum : UINT {
    IDD_INPUT_SWITCH_PANEL = 555,
    IDD_ANALOG_SIM_PANEL = 846,
    IDD_TEMP_SIM_PANEL = 892,
    IDD_ANALOG_INPUT_PANEL = 2000,
    // Mode button captions of the analog simulation panel.
    IDS_ANALOG_PLAIN_MODE = 62326,
    IDS_ANALOG_SCALED_MODE = 62327,
};

// How many of each switched or shown operand row the panel shows: the
// diagram editor gives its model's counts (the capacity record), the ladder
// editor all twelve X and four Z buttons and no Q or Y lamps. The I buttons
// follow the model code's rules: the diagram editor hides those that switch
// nothing (CInputSwitchPanel::InputLive), the ladder editor shows all twelve
// and disables those the module lacks (CInputSwitchPanel::InputOnModule).
struct SimOperandCounts {
    int X = 12, Z = 4, Q = 8, Y = 12;
    bool LackingInputsDisabled = false;
};

// What a panel needs of its editor. Bit operands are named by their letter
// ('I', 'X', 'Z', 'M', 'N', 'Q', 'Y') and 0-based index.
class CSimPanelHost {
public:
    virtual ~CSimPanelHost() = default;
    // The document's model code and the editor's modes.
    virtual int PanelModelCode() const = 0;
    // The operands of the document's model. An editor that does not tell
    // them gets the panel's full set.
    virtual SimOperandCounts PanelOperandCounts() const { return {}; }
    virtual bool PanelOnline() const = 0;
    virtual bool PanelSimulating() const = 0;
    virtual int BitState(char letter, int index) const = 0;
    // A switched bit: stored in the editor's states.
    virtual void SetBitState(char letter, int index, int state) = 0;
    // Online, the switched bit is forced in the relay as well.
    virtual void ForceBit(char letter, int index, int state) = 0;
    // An analog input switched on or off from the input switch panel
    // (channel 0..3 of A01..A04): its voltage only.
    virtual void SetAnalogSwitchVolts(int channel, float volts) = 0;
    // After the analog input panel has taken it: the switch's own record.
    virtual void AnalogSwitched(int channel, int state) = 0;
    // A01..A04 with the digital input each drives (I09..I0C).
    virtual float AnalogInputVolts(int channel) const = 0;
    virtual void StoreAnalogInput(int channel, float volts, int digitalState) = 0;
    // A05..A08 of the analog slider panel.
    virtual float AnalogSliderVolts(int channel) const = 0;
    virtual void StoreAnalogSlider(int channel, float volts) = 0;
    // The temperatures AT01..AT04 in degrees.
    virtual void StoreTemperature(int channel, float degrees) = 0;
    // The 64 data-link bits (1-based) of the data-link panel.
    virtual int DataLinkBit(int n) const = 0;
    virtual void SetDataLinkBit(int n, int state) = 0;
    // The analog slider panel's form (voltage or current), kept by the editor.
    virtual int& AnalogCurrentForm() = 0;
    // The other panels of the editor, when their windows exist.
    virtual CInputSwitchPanel* SwitchPanel() = 0;
    virtual CAnalogInputPanel* AnalogPanel() = 0;
    virtual void RedrawEditor(BOOL erase) = 0;
};

// Buttons for I, X, Z and one page of M and N; lamps for Q and Y.
class CInputSwitchPanel : public CSimToolPanel {
public:
    enum { FIRST_I = 1145, FIRST_X = 1157, FIRST_M = 1216, FIRST_N = 3100, FIRST_Z = 1184, FIRST_Q = 1245,
           FIRST_Y = 1253, IDC_M_PAGE = 1407, IDC_N_PAGE = 1408, IMG_BUTTON_ON = 1265, IMG_BUTTON_OFF = 1266,
           IMG_LAMP_ON = 1267, IMG_LAMP_OFF = 1268 };
    // The buttons of I09 to I0C, the inputs an analog input may drive: the
    // first two, and the last two that only a wide model has.
    enum { FIRST_ANALOG_I = FIRST_I + 8, FIRST_WIDE_I = FIRST_I + 10, LAST_ANALOG_I = FIRST_I + 11 };
    // The labels above the buttons and lamps (the first of each row) and the
    // row titles, in the order I, X, Z, Q, Y.
    enum { FIRST_I_LABEL = 3240, FIRST_X_LABEL = 3260, FIRST_Z_LABEL = 3280, FIRST_Q_LABEL = 3290,
           FIRST_Y_LABEL = 3300, FIRST_ROW_TITLE = 3320 };
    explicit CInputSwitchPanel(bool destroyOnHide = false) : CSimToolPanel(IDD_INPUT_SWITCH_PANEL, destroyOnHide) {}
    BOOL Create(CWnd* pParent) { return CDialog::Create(IDD_INPUT_SWITCH_PANEL, pParent); }
    BOOL OnInitDialog() override;
    // The buttons and lamps whose operand changed since they were last shown,
    // from the editor's states; nothing while the panel has no window.
    void UpdateFromView();
    // How many I buttons the document's model uses.
    static int UsableInputs(int modelCode);
    // Whether the I button of input `index` (0-based) switches anything for
    // the model: the usable inputs and the inputs its analog inputs drive.
    static bool InputLive(int modelCode, int index);
    // Whether input `index` (0-based) is one of the module's own: all twelve
    // on a wide model; without analog inputs (and not the eight-input kind)
    // I01..I06; else all but I07, I08, I0B and I0C.
    static bool InputOnModule(int modelCode, int index);
    void OnMPage();
    void OnNPage();
    CSimPanelHost* m_pHost = nullptr;
    int m_nMPage = 0, m_nNPage = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnDestroy() override;
    // A button or lamp shows the text of one of the four looks.
    void ShowLook(UINT id, int on, BOOL lamp);
    // Hides what the model lacks and closes up the rows left empty.
    void FitToModel();
    DECLARE_MESSAGE_MAP()

private:
    // The texts of the four looks (button on, button off, lamp on, lamp off),
    // taken from the template's hidden statics when the window is made.
    CString m_Look[4];
    // One shown button or lamp: its control, its operand and what it shows
    // (-1 before it is first drawn).
    struct Shown {
        CWnd* control;
        char letter;
        int index;
        BOOL lamp;
        int state;
    };
    std::vector<Shown> m_Shown;
    // The M and N buttons of the pages shown; their operand changes with the page.
    std::vector<Shown> m_Paged;
    void BindPage(std::vector<Shown>& into, UINT firstButton, char letter, int page);
    static void Refresh(std::vector<Shown>& controls, const CSimPanelHost& host, const CString (&looks)[4]);
};

// The value fields, sliders and spin buttons of the temperature and analog
// simulation panels, channel by channel (the first field's id stands apart).
inline constexpr UINT kChannelFieldIds[4] = {1366, 1004, 1005, 1006};
inline constexpr UINT kFirstChannelSlider = 1146, kFirstChannelSpin = 1362;

// Temperatures AT01..AT04, -100.0 to 600.0 degrees.
class CTempSimPanel : public CSimToolPanel {
public:
    explicit CTempSimPanel(bool destroyOnHide = false) : CSimToolPanel(IDD_TEMP_SIM_PANEL, destroyOnHide) {}
    BOOL Create(CWnd* pParent) { return CDialog::Create(IDD_TEMP_SIM_PANEL, pParent); }
    BOOL OnInitDialog() override;
    void ShowChannel(int c, float value);
    void StoreChannel(int c, float value);
    void OnFieldChanged(UINT id);
    CSimPanelHost* m_pHost = nullptr;
    float m_afValue[4] = {};
    int m_bReady = 0;
    CNumberField m_Field[4];
    CSliderCtrl m_Slider[4];
    CSpinButtonCtrl m_Spin[4];

protected:
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()
};

// A01..A04 and the inputs I09..I0C they drive (on at 9.80 V, off below 5.00 V).
class CAnalogInputPanel : public CSimToolPanel {
public:
    explicit CAnalogInputPanel(bool destroyOnHide = false) : CSimToolPanel(IDD_ANALOG_INPUT_PANEL, destroyOnHide) {}
    BOOL Create(CWnd* pParent = nullptr) { return CDialog::Create(IDD_ANALOG_INPUT_PANEL, pParent); }
    BOOL OnInitDialog() override;
    void SetChannelValue(int c, float value);
    // The hysteresis on a position in hundredths of a volt.
    void UpdateChannelState(int c, int position);
    void StoreChannel(int c, float value);
    void OnFieldChanged(UINT id);
    CSimPanelHost* m_pHost = nullptr;
    float m_afValue[4] = {};
    int m_anState[4] = {};
    CNumberField m_Field[4];
    CSliderCtrl m_Slider[4];
    CSpinButtonCtrl m_Spin[4];
    CHoverButton m_Indicator[8];
    // The value fields, spin buttons and sliders of the channels, and the state
    // pictures: an on and an off button per channel, in channel order.
    enum { FIRST_FIELD = 2001, FIRST_SPIN = 2005, FIRST_SLIDER = 2009, FIRST_INDICATOR = 2013 };

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()
};

// A05..A08, with a column of four times the value (the current form).
class CAnalogSimPanel : public CSimToolPanel {
public:
    // The button that switches the scaled column, and the first scaled field.
    enum { IDC_MODE_BUTTON = 1384, FIRST_SCALED = 1385 };
    explicit CAnalogSimPanel(bool destroyOnHide = false) : CSimToolPanel(IDD_ANALOG_SIM_PANEL, destroyOnHide) {}
    BOOL Create(CWnd* pParent) { return CDialog::Create(IDD_ANALOG_SIM_PANEL, pParent); }
    BOOL OnInitDialog() override;
    void ShowChannel(int c, float value);
    void StoreChannel(int c, float value);
    void OnFieldChanged(UINT id);
    void OnScaledChanged(UINT id);
    void OnModeButton();
    CSimPanelHost* m_pHost = nullptr;
    float m_afValue[4] = {};
    int m_nScaledMode = 0;
    CRect m_FullRect, m_ReducedRect;
    CNumberField m_Field[4];
    CNumberField m_Scaled[4];
    CSliderCtrl m_Slider[4];
    CSpinButtonCtrl m_Spin[4];

protected:
    void ApplyMode();
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()
};

// The value of a panel's number field in its unit (volts, degrees), when
// the field holds a whole value; a half-typed text gives nothing, so that
// the simulation sees whole values only.
std::optional<float> PanelFieldValue(const CNumberField& field);
// A voltage in hundredths of a volt, rounded to the nearest, so that a value
// set as 4.80 V is 480 however the float holds it.
int VoltsToHundredths(double volts);
// Hundredths of a volt as the float nearest to that voltage.
float HundredthsToVolts(int hundredths);

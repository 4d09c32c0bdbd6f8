// CTimerDlg: the property dialog of the timer block (template 232): mode,
// one or two time bases and presets, the timer number, the label and, while
// the diagram runs, the current times. A preset keeps its digits when its
// time base changes: the decimal point moves.
#pragma once
#include "fbd/dialogs/labelid.h"
#include "fbd/dialogs/funcblockdlg.h"

class CTimerDlg : public CFuncBlockDlg {
public:
    enum {
        IDD = 232,
        IDC_MODE = 1002,
        IDC_NUMBER = 1003,
        IDC_CURRENT2 = 1004,
        IDC_BASE1 = 1006,
        IDC_CURRENT1 = 1007,
        IDC_PRESET1 = 1008,
        IDC_BASE2 = 1009,
        IDC_PRESET2 = 1011,
        IDC_MODE_TEXT = 1094,
        IDC_UNIT1A = 1096,
        IDC_UNIT1B = 1097,
        IDC_UNIT2A = 1098,
        IDC_UNIT2B = 1099,
        IDC_CAPTION2A = 1343,
        IDC_CAPTION2B = 1344,
    };
    // Resource strings.
    enum : UINT {
        IDS_UNIT_SEC = 61471,
        IDS_UNIT_MIN = 61479,
        IDS_DUPLICATE = 62380,      // "%.2X ..." after "T "
        IDS_MODE6_NO_TIMER = 62158, // "The number of Timer is over ranged,mode can not be changed!"
    };

    explicit CTimerDlg(CWnd* pParent = nullptr);

    // The description of a timer mode (code 0 to 7).
    static UINT ModeTextId(int mode);
    // A preset typed at time base `from` shown at base `to`: the same digits
    // with the point moved (05.00 at base 0 is 050.0 at base 1).
    static CString ConvertPreset(float preset, int from, int to);

    int m_nOldNumber1 = 0;
    int m_nOldNumber2 = 0;
    CNumberField m_Preset2Edit;
    CNumberField m_Preset1Edit;
    // The current times: 0.00 to 9999.99 in the unit of either time base.
    CNumberField m_Current1Edit, m_Current2Edit;
    float m_fCurrent1 = 0;
    float m_fCurrent2 = 0;
    int m_nMode = 0;
    int m_nOldMode = -1; // -1: a block being placed
    int m_nTimeBase1 = 0;
    int m_nTimeBase2 = 0;
    float m_fPreset1 = 0;
    float m_fPreset2 = 0;
    int m_bPreset1Wired = 0;
    int m_bPreset2Wired = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void OnModeChange();
    void OnBase1Change();
    void OnBase2Change();
    void OnPreset1Change();
    void OnPreset2Change();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void BaseChange(int timing);
    // Shows a preset text in its field, typed by the rules of `base`.
    void ShowPreset(CNumberField& edit, int base, const CString& text);
    // The working preset of a timing from its field, when that is whole.
    void TakePreset(int timing);
    // The working copies the handlers change; OK hands them out.
    int m_nWorkBase[2] = {0, 0};
    float m_fWorkPreset[2] = {0, 0};
};

// CCounterDlg: the property dialog of the counter block (template 240):
// mode, preset count or, for the 1 kHz compare mode, fixed time with upper
// and lower limits, the counter number, the label and the current count.
// A diagram holds at most two counters in the 1 kHz modes.
#pragma once
#include "fbd/dialogs/labelid.h"
#include "fbd/dialogs/funcblockdlg.h"

class CCounterDlg : public CFuncBlockDlg {
public:
    enum {
        IDD = 240,
        IDC_NUMBER = 1003,
        IDC_MODE = 1006,
        IDC_PRESET = 1007,
        IDC_LOWER = 1008,
        IDC_UPPER = 1010,
        IDC_CURRENT = 1100,
        IDC_MODE_TEXT = 1094,
        IDC_FIXED_TIME = 1144,
        IDC_PRESET_CAPTION = 3003,
        IDC_PRESET_HINT = 3004,
        IDC_PRESET_RANGE = 3005,
        IDC_FIXED_CAPTION = 3006,
        IDC_UPPER_CAPTION = 3007,
        IDC_LOWER_CAPTION = 3008,
    };
    enum : UINT { IDS_DUPLICATE = 63170 }; // "Counter %.2X double used!"

    explicit CCounterDlg(CWnd* pParent = nullptr);

    // The description of a counter mode (code 0 to 8).
    static UINT ModeTextId(int mode);

    int m_nOldNumber = 0;
    CNumberField m_UpperEdit;
    CNumberField m_FixedTimeEdit;
    CNumberField m_PresetEdit;
    CNumberField m_LowerEdit;
    CNumberField m_CurrentEdit; // the current count, 0 to 999999
    int m_nCurrent = 0;
    int m_nMode = 0;
    int m_nPreset = 0;
    float m_fFixedTime = 0;
    int m_nUpper = 0;
    int m_nLower = 0;
    int m_nFastCounters = 0; // counters of the diagram in the 1 kHz modes 6 and 7
    int m_nModelCode = 0;    // bit 3: the model has no 1 kHz counters
    int m_bSetWired1 = 0;    // preset (mode 7: fixed time) input wired
    int m_bSetWired2 = 0;    // upper limit input wired
    int m_bSetWired3 = 0;    // lower limit input wired

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void OnModeChange();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void FillPresetText();
    // The fixed time, upper and lower limits into their fields.
    void ShowLimits();
};

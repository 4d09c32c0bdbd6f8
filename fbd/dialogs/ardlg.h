// CARDlg: the property dialog of the analog ramp block (template 889): the
// block's form (mode 1: two levels with rate, gain and offset; mode 2: four
// levels, a maximum and a ramp time), its AR number, the parameters, the
// current value and the label. Every parameter field is a number field of
// the ranges of the form shown; each form keeps the texts it had when the
// other form is chosen and shows them again when it comes back.
#pragma once
#include "fbd/dialogs/funcblockdlg.h"

class CARDlg : public CFuncBlockDlg {
public:
    enum {
        IDD = 889,
        IDC_MODE = 1002,
        IDC_NUMBER = 1003,
        IDC_LABEL = 1008,
        IDC_LEVEL1 = 1014,
        IDC_LEVEL2 = 1015,
        IDC_MAX_LEVEL = 1016,
        IDC_START_LEVEL = 1017,
        IDC_RATE = 1018,
        IDC_GAIN = 1020,
        IDC_OFFSET = 1021,
        IDC_CHOICE = 1404,
        IDC_CURRENT = 1408,
        IDC_LEVEL1_CAPTION = 1410,
        IDC_LEVEL2_CAPTION = 1416,
        IDC_MAX_CAPTION = 1417,
        IDC_START_CAPTION = 1418,
        IDC_RATE_CAPTION = 1419,
        IDC_GAIN_CAPTION = 1420,
        IDC_OFFSET_CAPTION = 1421,
        IDC_TIME = 1422,
    };
    enum : UINT {
        IDS_LEVEL = 62436,
        IDS_MAX_LEVEL = 62437,
        IDS_START_LEVEL = 62438,
        IDS_RATE = 62439,
        IDS_GAIN = 62440,
        IDS_OFFSET = 62441,
        IDS_RAMP_TIME = 62442,
        IDS_DUPLICATE = 63190, // "Analog ramp %.2X double used!"
    };

    explicit CARDlg(CWnd* pParent = nullptr);

    int m_nChoice = 0;
    int m_nOldNumber = 0;
    int m_nCurrent = 0;
    CString m_strLevel1;
    CString m_strLevel2;
    CString m_strMaxLevel;
    CString m_strOffset;
    CString m_strRate;
    CString m_strStartLevel;
    CString m_strGain;
    int m_nModeIndex = -1; // mode - 1
    CString m_strTime;
    // Inputs 4 to 10 of the block are wired (index 0 is input 4).
    int m_bWired[7] = {};

    // The number format of a parameter field in a mode index (0 or 1).
    static NumberFormat FieldFormat(UINT id, int modeIndex);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void OnModeChange();

protected:
    DECLARE_MESSAGE_MAP()

private:
    static constexpr int kParameters = 8;
    // The parameter texts, in the order of kParameterFields.
    CString* Parameter(int i);
    // Captions and fields of the mode index shown, the fields typed by the
    // mode's ranges.
    void ShowModeFields(int modeIndex);
    // The parameter texts each mode index had when last shown; a mode not
    // shown yet starts from its defaults.
    CString m_ModeTexts[2][kParameters];
};

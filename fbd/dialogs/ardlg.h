// CARDlg: the property dialog of the analog ramp block (template 889): the
// block's form (mode 1: two levels with rate, gain and offset; mode 2: four
// levels, a maximum and a ramp time), its AR number, the parameters, the
// current value and the label. Every parameter field is checked on every
// change against the ranges of the form shown; a refused change brings the
// previous text back.
#pragma once
#include "fbd/dialogs/funcblockdlg.h"
#include "controls/maskedits.h"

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
    CMaskEdit m_editTime;
    CMaskEdit m_editGain;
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

    // The checks of the fields while typed, for a mode index (0 or 1).
    static bool IsLevelText(const CString& text, int modeIndex);
    static bool IsStartLevelText(const CString& text, int modeIndex);
    static bool IsRateText(const CString& text, int modeIndex);
    static bool IsOffsetText(const CString& text);
    static bool IsGainText(const CString& text);
    static bool IsTimeText(const CString& text);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void OnModeChange();
    void OnLevelChange(UINT id);
    void OnLevel1Change() { OnLevelChange(IDC_LEVEL1); }
    void OnLevel2Change() { OnLevelChange(IDC_LEVEL2); }
    void OnMaxLevelChange() { OnLevelChange(IDC_MAX_LEVEL); }
    void OnStartLevelChange();
    void OnRateChange();
    void OnGainChange();
    void OnOffsetChange();
    void OnTimeChange();
    void OnNumberChange() { OnNumberTextChange(); }

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Captions and fields of the mode index shown.
    void ShowModeFields(int modeIndex);
    // Runs one field's check: the field's text is taken, checked by `ok`,
    // and on refusal the previous text comes back with the rest of the text
    // after the caret selected.
    template <class Check>
    void FilterField(UINT id, CString& member, Check ok, bool alwaysPutBack = false);
    bool m_bFiltering = false;
};

// The property dialogs of the analog function blocks that take constants:
// add/subtract (CASDlg), multiply/divide (CMDDlg), multiplexer (CMXDlg),
// data register (CDRDlg) and PID controller (CPIDDlg). Each shows the
// block's number, label, current value and its constants; a constant whose
// input is wired is shown but cannot be typed, and while the view simulates
// or monitors (m_bEditable 0) the number and the constants are shown only.
//
// The caller (the view's property dispatcher or the placement) fills the
// members, runs the dialog and on OK reads them back.
#pragma once
#include "fbd/dialogs/numbereddlg.h"

// The AS and MD dialogs: three operands, the result.
class CThreeOperandDlg : public CNumberedBlockDlg {
public:
    enum : UINT {
        IDC_VALUE1 = 1400,
        IDC_VALUE2 = 1401,
        IDC_VALUE3 = 1402,
        IDC_LABEL = 1008,
        IDC_CURRENT = 1408,
    };

    CThreeOperandDlg(UINT nIDTemplate, int kind, const char* duplicatePrefix, CWnd* pParent);

    int m_nCurrent = 0;
    CString m_strValue1, m_strValue2, m_strValue3;
    // Inputs 2, 3 and 4 of the block (the operands) are wired.
    int m_bWired[3] = {0, 0, 0};

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

// Add/subtract: V1 + V2 - V3 (template 884).
class CASDlg : public CThreeOperandDlg {
public:
    enum { IDD = 884 };
    explicit CASDlg(CWnd* pParent = nullptr) : CThreeOperandDlg(IDD, OK_AS, nullptr, pParent) {}
};

// Multiply/divide: V1 x V2 / V3 (template 885).
class CMDDlg : public CThreeOperandDlg {
public:
    enum { IDD = 885 };
    explicit CMDDlg(CWnd* pParent = nullptr) : CThreeOperandDlg(IDD, OK_MD, "MD ", pParent) {}
};

// Multiplexer: four presets, one passed on by the selector inputs (template 888).
class CMXDlg : public CNumberedBlockDlg {
public:
    enum : UINT {
        IDD = 888,
        IDC_VALUE1 = 1400,
        IDC_VALUE2 = 1401,
        IDC_VALUE3 = 1402,
        IDC_VALUE4 = 1022,
        IDC_MODE = 1404,
        IDC_LABEL = 1008,
        IDC_CURRENT = 1408,
        IDS_MODE_FIRST = 63300, // the mode list's items
    };
    enum { MODES = 2 };

    explicit CMXDlg(CWnd* pParent = nullptr);

    int m_nCurValue = 0;
    int m_nMode = 0;
    CString m_strValue1, m_strValue2, m_strValue3, m_strValue4;
    // Inputs 4 to 7 of the block (the presets) are wired.
    int m_bWired[4] = {0, 0, 0, 0};

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

// Data register: the preset loaded while the block is enabled (template 2035).
class CDRDlg : public CNumberedBlockDlg {
public:
    enum : UINT {
        IDD = 2035,
        IDC_PRESET = 1409,
        IDC_LABEL = 1008,
        IDC_CURRENT = 1408,
        IDC_RANGE = 1410, // the range the preset takes, by the sign setting
    };

    explicit CDRDlg(CWnd* pParent = nullptr);

    int m_nCurValue = 0;
    CString m_strPreset;
    // 1: register values are signed (-32768 to 32767), 0: 0 to 65535.
    int m_bSigned = 0;
    int m_bIn2Wired = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

// PID controller (template 886).
class CPIDDlg : public CNumberedBlockDlg {
public:
    enum : UINT {
        IDD = 886,
        IDC_SV = 1009,
        IDC_PV = 1010,
        IDC_TS = 1011,
        IDC_KP = 1012,
        IDC_TI = 1013,
        IDC_TD = 1014,
        IDC_MODE = 1404,
        IDC_LABEL = 1008,
        IDC_CURRENT = 1408,
        IDS_MODE_FIRST = 63302, // the mode list's items
    };
    enum { MODES = 2 };

    explicit CPIDDlg(CWnd* pParent = nullptr);

    int m_nCurrent = 0;
    int m_nMode = 0;
    CString m_strSV, m_strPV, m_strTs, m_strKp, m_strTi, m_strTd;
    // Inputs 2 to 7 of the block are wired.
    int m_bSVWired = 0, m_bPVWired = 0, m_bTsWired = 0, m_bKpWired = 0, m_bTiWired = 0, m_bTdWired = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

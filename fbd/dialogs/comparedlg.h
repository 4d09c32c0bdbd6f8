// CAnalogCompareDlg: the property dialog of the analog comparator block
// (template 246): mode, the Ax and Ay constants, the reference value, the
// three-digit auxiliary value, the comparator number, the label and the
// current values. An operand that a wire supplies has no constant to edit.
#pragma once
#include "fbd/dialogs/labelid.h"
#include "fbd/dialogs/funcblockdlg.h"

class CAnalogCompareDlg : public CFuncBlockDlg {
public:
    enum {
        IDD = 246,
        IDC_MODE = 1002,
        IDC_AX = 1003,
        IDC_AY = 1004,
        IDC_CURRENT2 = 1007,
        IDC_REFERENCE = 1008,
        IDC_NUMBER = 1010,
        IDC_MODE_TEXT = 1094,
        IDC_CURRENT1 = 1102,
        IDC_AUX = 1133,
        IDC_CURRENT2_CAPTION = 1297,
        IDC_AY_CAPTION = 1298,
    };
    enum : UINT { IDS_DUPLICATE = 63172 }; // "Analog comparator %.2X double used!"

    explicit CAnalogCompareDlg(CWnd* pParent = nullptr);

    // The description of a comparator mode (code 0 to 7).
    static UINT ModeTextId(int mode);
    // The list entry that shows a mode (mode 5 is shown as 0), and back.
    static int ModeEntry(int mode);
    static int EntryMode(int entry);

    int m_nOldNumber = 0;
    CNumberField m_AxEdit;
    CNumberField m_AyEdit;
    CNumberField m_RefEdit;
    CNumberField m_AuxEdit;
    // The current values: -999.99 to 999.99, whatever the simulation left.
    CNumberField m_Current1Edit, m_Current2Edit;
    float m_fCurValue1 = 0;
    float m_fCurValue2 = 0;
    float m_fAxConst = 0;
    float m_fAyConst = 0;
    float m_fRefValue = 0;
    int m_nAuxParam = 1;
    int m_nMode = 0;
    int m_nModelFamily = 0; // 1: the second model family (modes 0 to 5, constants locked)
    int m_bAxWired = 0;
    int m_bRefWired = 0;
    int m_bAyWired = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void OnModeChange();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void ApplyEnabling();
};

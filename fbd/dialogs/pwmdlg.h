// CPWMDlg: the property dialog of the PWM block (template 229). In PWM mode
// the block has eight entries, each a period T and a pulse width t, chosen
// at run time by inputs 2 to 4; in PPM mode (channel P01 only) one PN and
// one PF value. Each value is a constant or the number of a value source
// (V, Ai, AT, AQ or a function block B). The channel list shows the two
// digits after "P" of the free channels and the block's own.
#pragma once
#include "platform/gui/gdi.h"
#include "controls/numberfield.h"
#include "fbd/dialogs/operanddlgs.h"

class CPWMDlg : public COperandNameDlg {
public:
    enum {
        IDD = 229,
        IDC_CHANNEL = 1002,
        IDC_PERIOD_NUMBER = 1003,
        IDC_PN = 1004,
        IDC_OPTION = 1018,
        IDC_PERIOD = 1020,
        IDC_PERIOD_SOURCE = 1026,
        IDC_WIDTH_NUMBER = 1029,
        IDC_WIDTH = 1036,
        IDC_WIDTH_SOURCE = 1037,
        IDC_MODE = 1394,
        IDC_PREVIEW = 1400,
        IDC_PF = 1401,
        IDC_ENTRY = 1412,
    };
    enum : UINT { IDS_PWM_RANGE = 62231, IDS_PPM_RANGE = 62379, IDB_PWM_PREVIEW = 228, IDB_PPM_PREVIEW = 3014 };
    // Source list entries: 0 constant, 1 V, 2 Ai, 3 AT, 4 AQ, 5 function
    // block; entry k > 0 stands for the operand code kind k + 1.
    enum { SOURCE_CONSTANT = 0, SOURCE_BLOCK = 5 };

    explicit CPWMDlg(CWnd* pParent = nullptr);

    // The text of a source number: "%.3d" for a function block (kind 6),
    // "%.2X" for the other kinds.
    static CString SourceNumberText(int kind, int number);
    // What a source number field of a source entry takes: V and Ai 01 to 08,
    // AT and AQ 01 to 04 (hexadecimal), B 001 to blockLimit - 1 (decimal).
    static NumberFormat SourceNumberFormat(int source, int blockLimit);

    CNumberField m_editWidth;
    CNumberField m_editPeriod;
    CNumberField m_editPN;
    CNumberField m_editPF;
    int m_nMode = 0;   // 0 PWM, 1 PPM
    int m_nOption = 0; // the block's option - 1
    CString m_strPeriodNumber;
    CString m_strWidthNumber;
    int m_nEntry = 0;
    int m_nPeriodSource = 0;
    int m_nWidthSource = 0;
    CString m_strOldName;
    int m_nWidth[8] = {};
    int m_nPeriod[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    int m_nWidthKind[8] = {};
    int m_nPeriodKind[8] = {};
    // 1: the second model family (PWM only, fixed channel and sources).
    int m_nModelFamily = 0;
    // The function block limit of the model: B sources go up to one below.
    int m_nBlockLimit = 260;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnSelChangeNameCombo() override;
    void OnModeChange();
    void OnTakeData() { UpdateData(TRUE); }
    void OnEntryChange();
    void OnPeriodSourceChange();
    void OnWidthSourceChange();
    DECLARE_MESSAGE_MAP()

private:
    void FillChannels();
    // The channel list, masks, entry and mode list as they follow the channel.
    void SetUpChannel();
    void ShowEntry();
    void StoreShownEntry();
    void ShowPreview();
    // A refused entry: the message, the entry shown and the edit focused.
    void Refuse(UINT textId, CNumberField& edit);
    void PutData();
    int ShownMode() const;

    bool m_bFiltering = false;
    int m_nShownMode = 0;
    CBitmap m_preview;
    // The source number fields of the period and the width.
    CNumberField m_PeriodNumber, m_WidthNumber;
};

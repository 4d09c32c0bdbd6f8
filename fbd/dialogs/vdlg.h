// CVDlg: the property dialog of the analog value block (template 858).
// V n = gain n x Ai n + offset n for the channel n named by the block; the
// dialog shows and edits the channel's analog value, gain and offset, which
// the view keeps per channel and every reader of the channel shares.
#pragma once
#include "controls/numberfield.h"
#include "fbd/dialogs/operanddlgs.h"

class CVDlg : public COperandNameDlg {
public:
    enum { IDD = 858, IDC_OFFSET = 1004, IDC_VALUE = 1008, IDC_GAIN = 1010, IDC_SOURCE = 1371,
           IDC_V_NAME = 1372, IDC_ANALOG = 1373 };

    // The channel state the dialog edits: index = channel number (1 to
    // CHANNELS), as the view keeps it.
    enum { CHANNELS = 16 };
    struct Channel {
        float fAnalog = 0;
        int nGain = 0;
        int nOffset = 0; // signed
        int bPlus = 1;   // 0 when the offset was entered with a leading "-"
        float fValue = 0;
    };

    explicit CVDlg(CWnd* pParent = nullptr);

    // Ai n 0.00 to 9.99, the gain 0 to 999, the offset -50 to +50 with its
    // sign.
    CNumberField m_editAnalog;
    CString m_strSource;
    int m_nGain = 0;
    CString m_strOffset;
    CString m_strValue;
    CString m_strAnalog;
    float m_fAnalog = 0;
    // The view's channel states in; on OK the chosen channel's comes back
    // changed.
    Channel m_Channels[CHANNELS + 1];

    // The channel of a V name: the decimal value of its second and third
    // characters; 0 when that is no channel.
    static int ChannelOf(const CString& name);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnSelChangeNameCombo() override;
    void OnChannelChange() { OnSelChangeNameCombo(); }
    DECLARE_MESSAGE_MAP()

private:
    CNumberField m_editGain, m_editOffset;
};

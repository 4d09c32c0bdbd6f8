// CSetAnalogDlg (template 771): gain (0 or 1 to 999, by the opener) and offset (-50 to 50, with
// its sign) of the relay's eight analog input channels. The values live in
// the view; with the link open, OK writes them into the relay, one "AW"
// request per channel (four channels up to firmware 1.6).
#pragma once
#include "controls/numberfield.h"
#include "link/relaydlg.h"

class CSetAnalogDlg : public CRelayDialog {
public:
    explicit CSetAnalogDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    int m_nGain[8] = {10, 10, 10, 10, 10, 10, 10, 10};
    // The ladder editor sends only the channels that differ from the
    // default (gain 10, offset +0); the diagram editor sends all of them.
    bool m_bChangedChannelsOnly = false;
    // The lowest gain a box takes: the ladder editor's relays take no gain 0.
    int m_nLowestGain = 0;
    CString m_strOffset[8];

protected:
    // The gains (m_nLowestGain to 999) and offsets, number fields.
    CNumberFieldSet m_Fields;
};

// An analog input's offset: -50 to +50, shown with its sign.
NumberFormat AnalogOffsetFormat();

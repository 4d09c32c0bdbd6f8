// CAQDlg: the property dialog of the analog output block (template 2034):
// the AQ channel, its output range and the constant the block outputs while
// its input is not wired, typed as the raw 12-bit value of the channel. A
// description line names the channel's data register and the value.
#pragma once
#include "controls/numberfield.h"
#include "fbd/dialogs/operanddlgs.h"

class CAQDlg : public COperandNameDlg {
public:
    enum { IDD = 2034, IDC_AQ_NAME = 1002, IDC_AQ_LABEL = 1004, IDC_RANGE = 1006, IDC_INFO = 1094, IDC_RAW = 1404 };
    enum : UINT { IDS_RANGE0 = 62409, IDS_REGISTER_VALUE = 62429 };
    enum { CHANNELS = 4 };

    explicit CAQDlg(CWnd* pParent = nullptr);

    // Hundredths of a raw value: r x 1000 / 4095 rounded to the nearest.
    static int RawToHundredths(int raw);
    // The value text of a raw value: "%.4d" of the hundredths with a point
    // after the first two digits (4095 gives "10.00").
    static CString ValueText(int raw);
    // The largest raw value of a range: 2047 in ranges 1 and 3, else 4095.
    static int RawLimit(int range) { return range == 1 || range == 3 ? 2047 : 4095; }
    // The channel of an AQ name (the digits after "AQ"); 0 when none.
    static int ChannelOf(const CString& name);

    CComboBox m_cbRange;
    // The raw value: 0 to RawLimit of the range shown, four digits.
    CNumberField m_editRaw;
    CString m_strRawValue;
    CString m_strInfo;
    int m_anRange[CHANNELS] = {};
    int m_anRaw[CHANNELS] = {};
    int m_nRawValue = 0;
    int m_bInputWired = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnSelChangeNameCombo() override;
    void OnRangeChange();
    void OnValueChange();
    DECLARE_MESSAGE_MAP()

private:
    // "   DR%.2X" of the selected channel's register, the register text and
    // the value text of `raw`.
    CString RegisterText(int raw) const;
    int SelectedChannel() const;
    // The raw value field typed by the range shown.
    void SetRawFormat();
    bool m_bFiltering = false;
};

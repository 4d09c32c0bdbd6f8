// The analog output settings: for each of the relay's four analog outputs
// its type (voltage or current), where its value comes from (a constant or
// a register operand) and the constant or the register number, with the
// resulting value shown in volts or milliamperes.
#pragma once
#include "controls/numberfield.h"
#include "platform/gui/dialog.h"

class CAnalogOutputDlg : public CDialog {
public:
    enum { OUTPUTS = 4, TABLE_BYTES = 50 };
    explicit CAnalogOutputDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // A leading byte, then a 10-byte record per output (bytes 1 .. 3 used).
    BYTE AqTable[TABLE_BYTES] = {};
    int RawValue[OUTPUTS] = {0, 0, 0, 0};
    int SourceIndex[OUTPUTS] = {0, 0, 0, 0};
    int OutputType[OUTPUTS] = {-1, -1, -1, -1};
    CString ValueText[OUTPUTS];
    CString RegisterText[OUTPUTS];
    CString FocusDescription;

    // Controls of output i.
    static UINT SourceCombo(int i);
    static UINT ValueEdit(int i);
    static UINT RegisterEdit(int i);
    static UINT TypeCombo(int i);
    static UINT DescriptionText(int i);

    // The constant of an output's record (four BCD digits), 0 .. 9999.
    int ConstantOf(int i) const;
    // The description of a constant output: its label, the value and its unit.
    CString Describe(int i) const;
    CString TypeText(int i) const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A value or register number left half-typed is refused first.
    void OnOK() override;
    void Refresh();
    void OnSourceChanged(int i);
    void OnValueChanged(int i);
    void OnRegisterChanged(int i);
    void OnTypeChanged(int i);
    // Bytes 1 .. 3 of output i's record (byte 0 holds the record's number).
    BYTE* Record(int i) { return AqTable + 2 + 10 * i; }
    const BYTE* Record(int i) const { return AqTable + 2 + 10 * i; }
    // The output whose control has the keyboard focus, -1 for none.
    int FocusedOutput() const;
    bool m_bReady = false;
    // The value edits (a raw value of 0 to 4095, 0 to 2047 on a current
    // output) and register edits (the register numbers of the source).
    CNumberFieldSet m_Fields;
};

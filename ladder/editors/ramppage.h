// The analog ramp page of the coil and function-block editor: the ramp's
// form (mode 1 or 2), a selector value, seven parameters that are each a
// constant or an operand, two input contacts and an optional marker.
#pragma once
#include "ladder/editors/blockpageres.h"
#include "ladder/editors/valuefield.h"

// The constant range of ramp parameter k (0-based) in a mode (1 or 2); for
// parameter 6 (k 5) in hundredths (mode 1) or tenths (mode 2).
void RampParameterRange(int mode, int k, int& low, int& high);
// A ramp's parameter 6 of mode 2 typed into "####.#": tenths. A text
// without a point, or ending in it, is whole units. -1 for no number.
int RampTenthsOfText(const CString& text);
// Parameter 6 of mode 1 typed into "##.##": hundredths ("3" is 3.00).
int RampHundredthsOfText(const CString& text);

class CARPage : public CValueFieldPage {
public:
    CARPage();
    int NumberLimit() const override { return 15; }

    CString m_strInput[2]; // 1242, 1244
    CString m_strMarker;   // 1232

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnValueConstantChange(int k) override;
    CString ConstantText(int k, int value) const override;
    void OnModeChange();
    void OnSelectorChange();
    void OnRateChange();
    int RecordMode();
    void ShowBlockModeText(int selector);

    COperandCombo m_Kind[7];
    CIntegerEdit m_Constant[6]{CIntegerEdit(9), CIntegerEdit(9), CIntegerEdit(9), CIntegerEdit(9), CIntegerEdit(9), CIntegerEdit(9)};
    CDecimalMaskEdit m_Rate1; // 1257, "##.##"
    CDecimalMaskEdit m_Rate2; // 1299, "####.#"
    int m_nInputEntry[2] = {-1, -1};
    int m_nMarkerEntry = -1;
};

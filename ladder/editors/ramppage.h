// The analog ramp page of the coil and function-block editor: the ramp's
// form (mode 1 or 2), a selector value, seven parameters that are each a
// constant or an operand, two input contacts and an optional marker.
#pragma once
#include "ladder/editors/blockpageres.h"
#include "ladder/editors/valuefield.h"

// The constant field of ramp parameter k (0-based) in a mode (1 or 2):
// whole numbers with five digits, but parameter 6 (k 5), 0.00 to 10.00
// ("01.00") in mode 1 and 0.1 to 3276.7 ("0010.0") in mode 2.
NumberFormat RampParameterFormat(int mode, int k);

class CARPage : public CValueFieldPage {
public:
    CARPage();
    int NumberLimit() const override { return 15; }

    CString m_strInput[2]; // 1242, 1244
    CString m_strMarker;   // 1232

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    NumberFormat ConstantFormat(int k) const override;
    CString ConstantText(int k, int value) const override;
    void OnModeChange();
    void OnSelectorChange();
    int RecordMode() const;
    void ShowBlockModeText(int selector);

    // Parameter 6 is typed into 1257 in mode 1 and into 1299 in mode 2.
    COperandCombo m_Kind[7];
    int m_nInputEntry[2] = {-1, -1};
    int m_nMarkerEntry = -1;
};

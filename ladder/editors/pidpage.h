// The PID page of the coil and function-block editor: the controller's mode,
// its set value SV and process value PV (signed), its sample time Ts and its
// gains Kp, Ti and Td (unsigned), each a constant or an operand, and an
// optional output marker.
#pragma once
#include "ladder/editors/blockpageres.h"
#include "ladder/editors/valuefield.h"

class CPIDPage : public CValueFieldPage {
public:
    CPIDPage();
    int NumberLimit() const override { return 15; }

    CString m_strOutput; // 1232

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    // SV and PV -32768 to 32767; Ts, Kp, Td and Ti 0 to 32767.
    NumberFormat ConstantFormat(int k) const override;
    void OnModeChange();

    // Roles 1-6: SV, PV, Ts, Kp, Td, Ti.
    COperandCombo m_Kind[6];
    int m_nOutputEntry = -1;
};

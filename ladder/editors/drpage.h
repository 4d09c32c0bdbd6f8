// The data register page of the coil and function-block editor: the value of
// a register, a 16-bit constant (signed or unsigned as the program's
// signed-data setting says) typed in decimal or hexadecimal, or an operand.
#pragma once
#include "ladder/editors/blockpageres.h"
#include "ladder/editors/valuefield.h"

class CDRPage : public CValueFieldPage {
public:
    CDRPage();
    int NumberLimit() const override { return 240; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    // The decimal constant: -32768 to 32767, or 0 to 65535 while the data
    // registers are unsigned.
    NumberFormat ConstantFormat(int k) const override;
    void OnValueConstantChange(int k) override;
    void OnHexChange();
    bool Signed() const;
    // Stores a constant typed into one edit and shows it in the other;
    // `fromHex` tells which edit the value came from.
    void StoreTyped(int value, bool fromHex);

    COperandCombo m_Kind; // 1026; the decimal constant 1009, the hexadecimal 1036
};

// The "%.4X" text of a register constant (a negative one as its 16-bit
// two's complement).
CString RegisterHexText(int value);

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
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnValueConstantChange(int k) override;
    void OnHexChange();
    bool Signed() const;
    // Stores an accepted constant, or puts the stored one back into the
    // decimal edit; `fromHex` tells which edit the value came from.
    void StoreTyped(int value, bool fromHex);

    COperandCombo m_Kind;   // 1026
    CIntegerEdit m_Decimal{9}; // 1009
    CHexMaskEdit m_Hex;     // 1036
};

// The "%.4X" text of a register constant (a negative one as its 16-bit
// two's complement).
CString RegisterHexText(int value);

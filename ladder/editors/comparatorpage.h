// The analog comparator page of the coil and function-block editor: mode,
// option and the three values Ax, Ay and Ref, each a constant with two
// decimals or an operand.
#pragma once
#include "ladder/editors/operandcombo.h"
#include "ladder/editors/timerpage.h"

class CComparatorPage : public CElementPage {
public:
    CComparatorPage();
    int NumberLimit() const override;

    CString m_strAx, m_strAy, m_strRef; // numbers 1010, 1007, 1004

protected:
    BOOL OnInitDialog() override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnPaint();
    void OnModeChange();
    void OnOptionChange();
    void OnAxKindChange();
    void OnAyKindChange();
    void OnRefKindChange();
    void OnAxNumberChange();
    void OnAyNumberChange();
    void OnRefNumberChange();
    void OnAxConstantChange();
    void OnAyConstantChange();
    void OnRefConstantChange();

    void ShowOperand(BYTE code, BYTE number, UINT kindId, UINT numberId, UINT constantId, CString& numberText);
    void OperandKindChanged(UINT kindId, int codeByte, int numberByte);
    void OperandNumberChanged(UINT kindId, UINT numberId, int numberByte);
    // A constant of 0.00 to 99.99: its BCD whole part and hundredths.
    void ConstantChanged(UINT constantId, int wholeByte, int hundredthsByte);

    void OnKindField(int field) override;
    void OnPickerField(int field) override;
    void PickerChanged(COperandCombo& combo, int codeByte, int numberByte);

    // Their constants: 1003, 1230 and 1009, 00.00 to 99.99.
    COperandCombo m_AxKind;  // 1025, field 1
    COperandCombo m_AyKind;  // 1034, field 2
    COperandCombo m_RefKind; // 1026, field 3

    DECLARE_MESSAGE_MAP()
};

// The counter page of the coil and function-block editor: mode 0 to 8, the
// preset and (mode 8) two further values, each a constant or an operand, the
// contact operands of modes 1 to 7 and the counted input of modes 7 and 8.
#pragma once
#include "ladder/editors/operandcombo.h"
#include "ladder/editors/timerpage.h"

class CCounterPage : public CElementPage {
public:
    CCounterPage();
    int NumberLimit() const override;

    CString m_strNumber1, m_strNumber2, m_strNumber3; // 1003, 1007, 1230
    CString m_strLetter1, m_strLetter2;                // 1032, 1030

protected:
    BOOL OnInitDialog() override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnPaint();
    void OnModeChange();
    void OnKind1Change();
    void OnKind2Change();
    void OnKind3Change();
    void OnNumber1Change();
    void OnNumber2Change();
    void OnNumber3Change();
    void OnConstant1Change();
    void OnConstant2Change();
    void OnConstant3Change();
    void OnLetter1Change();
    void OnLetter2Change();
    void OnLetter1NumberChange();
    void OnLetter2NumberChange();

    // The three bytes of value 1, 2 or 3 of the shown record (null without one).
    bool ValueBytes(int value, BYTE*& a, BYTE*& b, BYTE*& c);
    CString DecodeValue(int value, UINT kindId, UINT numberId, CString& numberText);
    void KindChanged(int value, UINT kindId);
    void NumberChanged(int value, UINT kindId, UINT numberId);
    void LetterChanged(UINT listId, int letterByte);
    void SixDigitConstant(int value, UINT kindId, UINT constantId);
    int RecordMode() const;
    // The last number of the contact letter of record byte `letterByte`.
    int LetterLastNumber(int letterByte) const;

    void OnKindField(int field) override;
    void OnPickerField(int field) override;
    void PickerChanged(COperandCombo& combo, int value);

    // The constants beside them: 1009 and 1036 six digits, 1045 00.00.
    COperandCombo m_Kind3; // 1025, field 1
    COperandCombo m_Kind1; // 1026, field 2
    COperandCombo m_Kind2; // 1037, field 3

    DECLARE_MESSAGE_MAP()
};

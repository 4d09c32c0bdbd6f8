// The PWM page of the coil and function-block editor: eight (period, pulse
// width) pairs chosen by three selector contacts (mode 1), or a pulse train
// of a frequency and a pulse count (mode 2); each value a constant or an
// operand.
#pragma once
#include "ladder/editors/operandcombo.h"
#include "ladder/editors/timerpage.h"

class CPwmPage : public CElementPage {
public:
    CPwmPage();
    int NumberLimit() const override;

    CString m_strNumber1, m_strNumber2; // 1003, 1007
    CString m_strConst1, m_strConst2;   // the constant texts shown
    CString m_strSelector[3];           // 1068, 1066, 1064

protected:
    BOOL OnInitDialog() override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnModeChange();
    void OnPairChange();
    void OnKind1Change();
    void OnKind2Change();
    void OnNumber1Change();
    void OnNumber2Change();
    void OnConst1Change();
    void OnConst2Change();
    void OnSelector1();
    void OnSelector2();
    void OnSelector3();
    void OnSelector1Number();
    void OnSelector2Number();
    void OnSelector3Number();

    // The three bytes of the first (0) or second (1) value of the pair shown.
    BYTE* ValueAt(int which);
    void ShowValue(const BYTE* v, UINT kindId, UINT numberId, UINT constantId, CString& numberText, CString& constText);
    void KindChanged(int which, UINT kindId);
    void NumberChanged(int which, UINT kindId, UINT numberId);
    // A constant of 0 to 32767 (the pulse train's frequency 0 to 1000),
    // stored as it is typed.
    void ConstantChanged(int which, UINT constantId);
    NumberFormat ConstantFormat(int which) const;
    void SelectorChanged(int s);
    void SelectorNumberChanged(int s);

    void OnKindField(int field) override;
    void OnPickerField(int field) override;
    void PickerChanged(COperandCombo& combo, int which);

    COperandCombo m_Kind1; // 1026; its constant 1009
    COperandCombo m_Kind2; // 1037; its constant 1036

    DECLARE_MESSAGE_MAP()
};

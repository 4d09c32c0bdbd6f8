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
    CString m_strConst1, m_strConst2;   // the accepted constant texts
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
    void OnConst1Leave();
    void OnConst2Leave();
    void OnSelector1();
    void OnSelector2();
    void OnSelector3();
    void OnSelector1Number();
    void OnSelector2Number();
    void OnSelector3Number();

    // The three bytes of the first (0) or second (1) value of the pair shown.
    BYTE* ValueAt(int which);
    void ShowValue(const BYTE* v, UINT kindId, UINT numberId, CMaskEdit& constant, CString& numberText, CString& constText);
    void KindChanged(int which, UINT kindId);
    void NumberChanged(int which, UINT kindId, UINT numberId, CString& previous);
    void ConstantChanged(int which, CMaskEdit& edit, CString& previous);
    void ConstantLeft(int which, CMaskEdit& edit);
    void SelectorChanged(int s);
    void SelectorNumberChanged(int s);

    void OnKindField(int field) override;
    void OnPickerField(int field) override;
    void PickerChanged(COperandCombo& combo, int which);

    COperandCombo m_Kind1; // 1026
    COperandCombo m_Kind2; // 1037
    CMaskEdit m_Constant1; // 1009
    CMaskEdit m_Constant2; // 1036

    DECLARE_MESSAGE_MAP()
};

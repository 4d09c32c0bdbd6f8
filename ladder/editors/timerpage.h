// The timer page of the coil and function-block editor: mode, time base,
// preset (a constant or an operand), the reset operand of the modes that
// have one, and two consecutive timers joined into one flashing pair.
#pragma once
#include "ladder/editors/elementpage.h"
#include "ladder/model/ladderprogram.h"
#include "ladder/editors/operandcombo.h"

// A value in encoding 1 (first byte a, second b, third c) as the kind list
// entry and operand number, and back; entry 0 (a constant) leaves the bytes.
void DecodeOperandValue(BYTE a, BYTE b, BYTE c, int& entry, int& number);
void EncodeOperandValue(int entry, int number, BYTE& a, BYTE& b, BYTE& c);

// The step pictures of the element modes: levels of the input, the reset
// input (empty: none) and the output over ten time steps, and the mark of the
// span from the input's change to the output's.
struct ModePicture {
    const char* input;
    const char* reset;
    const char* output;
    const char* mark;
};
class CDC;
void DrawModePicture(CDC& dc, const CRect& box, const ModePicture& p, const char* outputName, bool markTime, bool fromFall);

// The preset bytes 2, 3 and 6 of a timer or counter record as the kind list
// entry (0 constant, 1 V, 2 A, 3 T, 4 C, 5.. the register sub-kinds + 4) and
// the operand number; a constant gives entry 0 and number 0.
void DecodePresetOperand(const BYTE* record, int& entry, int& number);
// Writes operand `number` of kind list entry `entry` into the preset bytes;
// entry 0 leaves them.
void EncodePresetOperand(BYTE* record, int entry, int number);
// A BCD byte holds two decimal digits: a value's next byte to the left is
// the value divided by this.
constexpr long kBcdPair = 100;
// A count of 0 to 9999 as four BCD digits (1200 gives 0x12, 0x00).
void CountBcdDigits(long count, BYTE& high, BYTE& low);
// The preset field of a time base: a count of 0 to 9999 steps, shown 1
// "00.00", 2 "000.0", 3 and 4 "0000".
NumberFormat TimeBaseFormat(int base);

class CTimerPage : public CElementPage {
public:
    CTimerPage();
    int NumberLimit() const override;
    // The single/pair selection: 0 single, 3 pair.
    void SetMode(int mode) override { m_nMode = mode; }

    CString m_strSecondNumber; // 1032
    CString m_strPresetNumber; // 1003
    CString m_strPresetNumber2; // 1007

protected:
    BOOL OnInitDialog() override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnPaint();
    void OnSingle();
    void OnPair();
    void OnModeChange();
    void OnBaseChange();
    void OnBase2Change();
    void OnKindChange();
    void OnKind2Change();
    void OnLetterChange();
    void OnLetterNumberChange();
    void OnPresetNumberChange();
    void OnPresetNumber2Change();
    void OnConstantChange();
    void OnConstant2Change();

    // Shows the preset of `record` in a kind list, a constant edit and a number edit.
    void ShowPreset(const BYTE* record, UINT kindId, UINT constantId, UINT numberId, CString& numberText);
    void KindChanged(BYTE* record, UINT kindId);
    void PresetNumberChanged(BYTE* record, UINT kindId, UINT numberId);
    void ReadTimeConstant(BYTE* record, UINT constantId);
    BYTE* SecondRecord();
    void Reload();

    void OnKindField(int field) override;
    void OnPickerField(int field) override;
    void PickerChanged(COperandCombo& combo, BYTE* record);

    COperandCombo m_Kind1; // 1026; its constant 1009
    COperandCombo m_Kind2; // 1037; its constant 1036

    DECLARE_MESSAGE_MAP()
};

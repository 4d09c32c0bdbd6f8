// The page of the shift block: which consecutive output or marker bits form
// the register, how many, and which operand feeds it.
#pragma once
#include "ladder/editors/elementpage.h"
#include "ladder/model/ladderprogram.h"

class CShiftPage : public CElementPage {
public:
    CShiftPage() : CElementPage(IDD_PAGE_SHIFT, LK_SHIFT) {}
    int NumberLimit() const override { return 1; }

    CString m_strFirst;
    CString m_strInput;

protected:
    BOOL OnInitDialog() override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnKindChange();
    void OnBitsChange();
    void OnInputChange();
    void OnFirstNumberChange();
    void OnInputNumberChange();

    DECLARE_MESSAGE_MAP()
};

// The last number of a shift register's output kind ('Q' 8, 'Y' 12, 'M' and
// 'N' 63), 0 for any other letter.
int ShiftKindLastNumber(int letter);
// The highest number of a contact letter on a model with N markers (upper
// or lower case): I, X, Y 0x0C; Z 4; Q 8; M, N 0x3F; T, C, R, G 0x1F; 0 else.
int ContactLetterLastNumber(int letter, int modelVariant = 0);

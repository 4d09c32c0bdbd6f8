// The data link page of the coil and function-block editor: a run of one to
// eight bit operands of one kind tied to one block of the link bits W01-W64,
// the block of this relay's station (mode 1) or one chosen (mode 2).
#pragma once
#include "ladder/editors/elementpage.h"
#include "ladder/model/ladderprogram.h"

class CLinkPage : public CElementPage {
public:
    CLinkPage() : CElementPage(IDD_PAGE_L, LK_L) {}
    int NumberLimit() const override { return 8; }

protected:
    BOOL OnInitDialog() override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnModeChange();
    void OnFirstOperand();
    void OnBitCount();
    void OnFirstList();
    void OnSecondList();
    // Fills the operand ranges into `target` and the bit count and first
    // operand lists from record `r`.
    void BuildOperandList(UINT target, const BYTE* r);
    int ModeEntry();

    DECLARE_MESSAGE_MAP()
};

// The highest operand number of a data link letter (I, X, Y 12; Q 8; M 63,
// 15 on the small model; N 63); 1 for any other letter.
int LinkOperandLimit(char letter, bool small);

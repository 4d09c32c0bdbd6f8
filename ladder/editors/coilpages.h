// The pages of the bit coils Q, Y, M and N: element number, coil mode and
// comment; no parameter record.
#pragma once
#include "ladder/editors/elementpage.h"
#include "ladder/model/ladderprogram.h"

// Coil modes and the function codes the cell stores for them.
enum CoilMode { COIL_NORMAL = 0, COIL_SET = 1, COIL_RESET = 2, COIL_TOGGLE = 3 };
// The function code of a coil mode (0x07, 0xE2, 0xE3, 'P').
int CoilFunctionCode(int mode);
// The mode of a function code; -1 for a code that names none.
int CoilModeOfCode(int code);

class CBitCoilPage : public CElementPage {
public:
    CBitCoilPage(UINT idTemplate, int kind) : CElementPage(idTemplate, kind) {}
    void SetMode(int mode) override;
    int NumberLimit() const override;

protected:
    BOOL OnInitDialog() override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnModeClicked(UINT id);

    DECLARE_MESSAGE_MAP()
};

class COutputPage : public CBitCoilPage {
public:
    COutputPage() : CBitCoilPage(IDD_PAGE_Q, LK_Q) {}
};
class CYOutputPage : public CBitCoilPage {
public:
    CYOutputPage() : CBitCoilPage(IDD_PAGE_Y, LK_Y) {}
};
class CMarkerPage : public CBitCoilPage {
public:
    CMarkerPage() : CBitCoilPage(IDD_PAGE_M, LK_M) {}
};
class CNMarkerPage : public CBitCoilPage {
public:
    CNMarkerPage() : CBitCoilPage(IDD_PAGE_N, LK_N) {}
};

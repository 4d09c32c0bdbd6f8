// The add/subtract and multiply/divide pages of the coil and function-block
// editor: three values V1, V2 and V3, each a signed constant or an operand,
// and a flag marker (M or N).
#pragma once
#include "ladder/editors/blockpageres.h"
#include "ladder/editors/valuefield.h"

class CASPage : public CValueFieldPage {
public:
    CASPage() : CASPage(IDD_PAGE_AS, LK_AS) {}
    int NumberLimit() const override { return 31; }

    CString m_strFlag; // 1232

protected:
    CASPage(UINT idTemplate, int kind);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnFlagKindChange();
    void OnFlagNumberChange();
    void OnSecondFlagNumberChange();
    // List 1229: nothing on this page.
    virtual void OnFlagListChange() {}
    const std::int32_t* LiveValues() const;

    COperandCombo m_Kind[3]; // 1222, 1223, 1224; constants 1226, 1227, 1228
    int m_nFlagEntry = 0;
    CString m_strSecondFlag; // 1230
};

class CMDPage : public CASPage {
public:
    CMDPage() : CASPage(IDD_PAGE_MD, LK_MD) {}

protected:
    BOOL OnInitDialog() override;
    int ConstantDefault(int) const override { return 1; }
    CString ReferenceText() const override { return "00001"; }
    void OnFlagListChange() override;
};

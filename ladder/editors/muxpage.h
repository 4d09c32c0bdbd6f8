// The multiplexer page of the coil and function-block editor: a mode, four
// values V0 to V3 and the two selector contacts S1 and S2 that choose one
// of them.
#pragma once
#include "ladder/editors/blockpageres.h"
#include "ladder/editors/valuefield.h"

class CMXPage : public CValueFieldPage {
public:
    CMXPage();
    int NumberLimit() const override { return 15; }

    CString m_strSelector[2]; // 1242, 1244

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnModeChange();
    void OnSelectorKindChange(int s);
    void OnSelectorNumberChange(int s);

    COperandCombo m_Kind[4]; // 1026, 1037, 1238, 1236; constants 1009, 1036, 1230, 1239
    int m_nSelectorEntry[2] = {-1, -1};
};

// Fills a list with the modes 0-3 and shows a mode's text (string 61659 +
// mode, empty for any other mode) in a static.
void FillBlockModeList(CComboBox* list);
void ShowBlockMode(CWnd* page, UINT listId, UINT textId, int mode);

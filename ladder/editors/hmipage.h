// The text display page of the coil and function-block editor: the mode of
// a text display element H01-H1F (its text screen shown or not) and the
// button that opens the text-screen editor.
#pragma once
#include "ladder/editors/elementpage.h"
#include "ladder/model/ladderprogram.h"

class CHmiPage : public CElementPage {
public:
    CHmiPage() : CElementPage(IDD_PAGE_H, LK_H) {}
    int NumberLimit() const override;

protected:
    BOOL OnInitDialog() override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnPaint();
    void OnModeChange();
    void OnTextEditor();

    DECLARE_MESSAGE_MAP()
};

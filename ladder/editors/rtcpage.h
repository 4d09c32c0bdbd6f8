// The real-time-clock page of the coil and function-block editor: the
// schedule of one clock element R01-R1F (daily, weekly, yearly or a pulse)
// with the record check that the editor runs before it takes the page back.
#pragma once
#include "ladder/editors/elementpage.h"
#include "ladder/model/ladderprogram.h"
#include "controls/maskedits.h"

class CRtcPage : public CElementPage {
public:
    CRtcPage() : CElementPage(IDD_PAGE_R, LK_R) {}
    int NumberLimit() const override;

    // 0 when the fields of the record shown are acceptable; 1 after a
    // refusal (message shown, the bad field focused and selected).
    int CheckRecord();

    CString m_strClock; // static 1008

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillFields() override;
    void LockFields(BOOL locked) override;
    void OnPaint();
    void OnModeChange();
    void OnFirstWeekday();
    void OnLastWeekday();
    // EN_CHANGE and EN_UPDATE of the seven two-digit fields.
    void OnFieldChange(UINT id);
    void StoreWeekday(UINT listId, int byte);
    CMaskEdit* Field(UINT id);

    CMaskEdit m_YearOff;   // 1045
    CMaskEdit m_YearOn;    // 1056
    CMaskEdit m_Field7;    // 1051
    CMaskEdit m_Field6;    // 1050
    CMaskEdit m_Second;    // 1052
    CMaskEdit m_Field5;    // 1049
    CMaskEdit m_Field4;    // 1048

    DECLARE_MESSAGE_MAP()
};

// The real-time-clock page of the coil and function-block editor: the
// schedule of one clock element R01-R1F (daily, weekly, yearly or a pulse)
// with the record check that the editor runs before it takes the page back.
#pragma once
#include "ladder/editors/elementpage.h"
#include "ladder/model/ladderprogram.h"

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
    // The seven two-digit fields (years 1045, 1056; 1048 to 1051; the
    // second 1052): number fields of the record's mode, hours 0-23 and
    // minutes and seconds 0-59, or in the date mode years 0-99, months 1-12
    // and days 1-31.
    CNumberField* Field(UINT id) { return m_NumberFields.Find(id); }
    NumberFormat FieldFormat(UINT id) const;

    DECLARE_MESSAGE_MAP()
};

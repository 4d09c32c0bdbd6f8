// CSetRTCDlg (template 752): the relay's clock. Linked, it starts from the
// relay's own clock (and, above firmware 2.5, its clock rule) and OK writes the
// clock into the relay; not linked, it shows the PC's clock with the date and
// time edits disabled and OK only keeps the values. A modeless member of the
// view, created anew by each Set RTC command. Its date and time edits are
// number fields (hours 0-23, minutes 0-59, months 1-12, days 1-31, years
// 0-99); OK refuses a half-typed one with its range, and a date the month
// does not have with a message.
#pragma once
#include "controls/numberfield.h"
#include "link/relaydlg.h"

class CSetRTCDlg : public CRelayDialog {
public:
    explicit CSetRTCDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnChangeHour();
    void OnChangeMinute();
    void OnChangeMonth();
    void OnChangeDay();
    void OnChangeYear();
    void OnSelchangeRuleMode();
    void OnPcClock();

    int m_nWeekday = -1;   // combo 1006
    int m_nDay = 1;        // 1014
    int m_nMinute = 0;     // 1013
    int m_nHour = 0;       // 1278
    int m_nMonth = 1;      // 1015
    int m_nYear = 0;       // 1009
    int m_nRule1 = -1;     // 1270: value 1 - 1
    int m_nRule3 = -1;     // 1272: value 3 - 1
    int m_nRule2 = -1;     // 1271: value 2
    int m_nRule4 = -1;     // 1273: value 4 - 1
    int m_nRule5 = -1;     // 1274: value 5
    int m_nRuleMode = -1;  // 1269: 0 none, 1 and 2 the presets, 3 the user's set

protected:
    // The number format of a date or time edit.
    static NumberFormat FieldFormat(UINT id);
    static int MonthLength(int month, int year);
    // Typing into a date or time edit: TRUE when it holds a whole value (and
    // `member` took it).
    bool TypeField(UINT id, int& member);
    // The day is one the month has.
    bool DateIsWhole() const;
    // The weekday of a whole date.
    void DayCheck();
    void ShowRuleSet(const int* values); // five values as list positions
    void EnableRuleLists(BOOL enable);
    void TakePcClock();

    CNumberFieldSet m_Fields; // day, minute, hour, month, year
    DECLARE_MESSAGE_MAP()
};

// The calendar rules the clock dialog follows; years are two digits (2000 on).
bool RtcIsLeapYear(int year);
int RtcDayOfWeek(int year, int month, int day); // 0 Sunday .. 6 Saturday

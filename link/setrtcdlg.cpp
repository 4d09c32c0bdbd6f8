/*
 * Runs the dialog that sets the relay's clock and its daylight saving rule. OnInitDialog takes the
 * starting time from the relay through the shared ModuleClock, or from the PC without a link, and
 * the rule from the view's setting values. While the user types, the change handlers copy whole
 * values into the members and DayCheck moves the weekday to match the date. OnOK checks the date,
 * stores the rule in the view and the time in ModuleClock, and then, with the link open, calls
 * WriteClock. Stored months and weekdays count from 1 but list positions from 0, so ShowRuleSet
 * and OnOK convert in opposite directions.
 */
#include "link/setrtcdlg.h"

#include "link/linkdlgres.h"
#include "link/linkglobals.h"
#include "link/linkui.h"
#include "platform/core/timeutil.h"

#include <iterator>
#include <utility>

namespace {
const UINT kTimeEdits[] = {IDC_RTC_DAY, IDC_RTC_MINUTE, IDC_RTC_HOUR, IDC_RTC_MONTH, IDC_RTC_YEAR};
const UINT kRuleLists[] = {IDC_RTC_RULE1, IDC_RTC_RULE2, IDC_RTC_RULE3, IDC_RTC_RULE4, IDC_RTC_RULE5};
constexpr int kMonthsInYear = 12, kFebruary = 2, kLongestMonth = 31;
const int kCommonMonthDays[kMonthsInYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Each field takes two digits: hours 0 to 23, minutes 0 to 59, years 0 to 99
// of this century.
constexpr int kLastHour = 23, kLastMinute = 59, kLastYear = 99;

const char kBadDateText[] = "Over range:\nMonth(1~12),Day(1~31(30,29,28))";
const char kWeekdays[] = "Sunday\nMonday\nTuesday\nWednesday\nThursday\nFriday\nSaturday";
const char kRuleModes[] = "None\nEurope\nUSA\nUser defined";
const char kMonths[] = "January\nFebruary\nMarch\nApril\nMay\nJune\nJuly\nAugust\nSeptember\nOctober\nNovember\nDecember";
const char kWeeks[] = "First\nSecond\nThird\nFourth\nLast";
// The relay keeps the year as two digits of this century.
constexpr int kRtcCentury = 2000;
} // namespace

bool RtcIsLeapYear(int year)
{
    return IsLeapYear(kRtcCentury + year);
}

// Sums the shifts of year, leap days and month and takes the remainder by 7. For 29 February 2024
// (24, 2, 29) y becomes 2023, and 2023 + 505 - 20 + 5 + 3 + 29 = 2545, which leaves 4, Thursday.
// An impossible month gives 0, the same as Sunday, so DayCheck tests the date before it calls.
int RtcDayOfWeek(int year, int month, int day)
{
    static const int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = kRtcCentury + year;
    if (month < 1 || month > 12)
        return 0;
    // January and February count with the year before, so a leap day enters the sum only from
    // March on.
    if (month < 3)
        y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[month - 1] + day) % 7;
}

BEGIN_MESSAGE_MAP(CSetRTCDlg, CDialog)
    ON_EN_CHANGE(IDC_RTC_HOUR, &CSetRTCDlg::OnChangeHour)
    ON_EN_CHANGE(IDC_RTC_MINUTE, &CSetRTCDlg::OnChangeMinute)
    ON_EN_CHANGE(IDC_RTC_MONTH, &CSetRTCDlg::OnChangeMonth)
    ON_EN_CHANGE(IDC_RTC_DAY, &CSetRTCDlg::OnChangeDay)
    ON_EN_CHANGE(IDC_RTC_YEAR, &CSetRTCDlg::OnChangeYear)
    ON_CBN_SELCHANGE(IDC_RTC_RULE_MODE, &CSetRTCDlg::OnSelchangeRuleMode)
    ON_BN_CLICKED(IDC_RTC_PC_CLOCK, &CSetRTCDlg::OnPcClock)
END_MESSAGE_MAP()

CSetRTCDlg::CSetRTCDlg(CWnd* pParent) : CRelayDialog(IDD_SET_RTC, pParent)
{
    // The weekday is not taken here; it stays -1 until OnInitDialog sets it.
    m_nDay = ModuleClock.day;
    m_nMinute = ModuleClock.minute;
    m_nHour = ModuleClock.hour;
    m_nMonth = ModuleClock.month;
    m_nYear = ModuleClock.year;
}

void CSetRTCDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_RTC_WEEKDAY, m_nWeekday);
    // This runs on each UpdateData, in both directions, so Attach meets the same edits again.
    // TypeField and OnPcClock look the edits up in m_Fields and depend on this step.
    for (UINT id : kTimeEdits)
        m_Fields.Attach(this, id, FieldFormat(id));
    DDX_Number(pDX, IDC_RTC_DAY, m_nDay);
    DDX_Number(pDX, IDC_RTC_MINUTE, m_nMinute);
    DDX_Number(pDX, IDC_RTC_HOUR, m_nHour);
    DDX_Number(pDX, IDC_RTC_MONTH, m_nMonth);
    DDX_Number(pDX, IDC_RTC_YEAR, m_nYear);
    DDX_CBIndex(pDX, IDC_RTC_RULE1, m_nRule1);
    DDX_CBIndex(pDX, IDC_RTC_RULE3, m_nRule3);
    DDX_CBIndex(pDX, IDC_RTC_RULE2, m_nRule2);
    DDX_CBIndex(pDX, IDC_RTC_RULE4, m_nRule4);
    DDX_CBIndex(pDX, IDC_RTC_RULE5, m_nRule5);
    DDX_CBIndex(pDX, IDC_RTC_RULE_MODE, m_nRuleMode);
}

// Turns five stored values (month, week, weekday, month, week) into list positions. Weeks are
// stored from 0, the others from 1: {3, 4, 1, 10, 4} becomes 2, 4, 0, 9, 4. The lists themselves
// change at the next UpdateData(FALSE).
void CSetRTCDlg::ShowRuleSet(const int* v)
{
    m_nRule1 = v[0] - 1;
    m_nRule2 = v[1];
    m_nRule3 = v[2] - 1;
    m_nRule4 = v[3] - 1;
    m_nRule5 = v[4];
}

void CSetRTCDlg::EnableRuleLists(BOOL enable)
{
    for (UINT id : kRuleLists)
        EnableDlgItem(int(id), enable);
}

void CSetRTCDlg::TakePcClock()
{
    CTime now = CTime::GetCurrentTime();
    // CTime counts weekdays from 1 for Sunday, the list from 0.
    m_nWeekday = now.GetDayOfWeek() - 1;
    m_nHour = now.GetHour();
    m_nMinute = now.GetMinute();
    m_nYear = now.GetYear() % 100;
    m_nMonth = now.GetMonth();
    m_nDay = now.GetDay();
}

BOOL CSetRTCDlg::OnInitDialog()
{
    // The base call exchanges data while the lists are still empty, so the UpdateData(FALSE) at
    // the end is what selects their entries.
    CDialog::OnInitDialog();
    FillCombo(IDC_RTC_WEEKDAY, IDS_LINK_WEEKDAYS, kWeekdays);
    FillCombo(IDC_RTC_RULE_MODE, IDS_LINK_RULE_MODES, kRuleModes);
    FillCombo(IDC_RTC_RULE1, IDS_LINK_MONTHS, kMonths);
    FillCombo(IDC_RTC_RULE2, IDS_LINK_WEEKS, kWeeks);
    FillCombo(IDC_RTC_RULE3, IDS_LINK_WEEKDAYS, kWeekdays);
    FillCombo(IDC_RTC_RULE4, IDS_LINK_MONTHS, kMonths);
    FillCombo(IDC_RTC_RULE5, IDS_LINK_WEEKS, kWeeks);

    CLinkView* view = View();
    if (view->LinkOpen()) {
        // The constructor copied ModuleClock before this read, so the members are taken from it
        // again below.
        ReadClock();
        if (CompareFirmware(view->Firmware(), 2.5) > 0)
            ReadSRN();
        else
            view->SetSettingValue(0, 0);
        for (UINT id : kTimeEdits)
            EnableDlgItem(int(id), TRUE);
        m_nWeekday = ModuleClock.weekday;
        m_nHour = ModuleClock.hour;
        m_nMinute = ModuleClock.minute;
        m_nYear = ModuleClock.year;
        m_nMonth = ModuleClock.month;
        m_nDay = ModuleClock.day;
    } else {
        for (UINT id : kTimeEdits)
            EnableDlgItem(int(id), FALSE);
        TakePcClock();
    }

    const int* set = view->SettingValues(); // value n at [n - 1]
    // The mode is followed by three blocks of five values: preset 1 from index 1, preset 2 from 6,
    // the user's set from 11.
    m_nRuleMode = set[0];
    // LinkOpen decided where the time comes from; Online decides whether the rule may be edited.
    const BOOL online = view->Online() != 0;
    static const int kZero[5] = {1, 0, 1, 1, 0};
    switch (m_nRuleMode) {
    case 1:
    case 2:
        EnableDlgItem(IDC_RTC_RULE_MODE, !online);
        EnableRuleLists(FALSE);
        ShowRuleSet(m_nRuleMode == 1 ? set + 1 : set + 6);
        break;
    case 3:
        EnableDlgItem(IDC_RTC_RULE_MODE, !online);
        EnableRuleLists(!online);
        ShowRuleSet(set + 11);
        break;
    default:
        EnableDlgItem(IDC_RTC_RULE_MODE, !online);
        EnableRuleLists(FALSE);
        ShowRuleSet(kZero);
        break;
    }
    UpdateData(FALSE);
    return TRUE;
}

// The default case is the day edit. Its range runs to 31 whatever the month, so 31 April gets past
// the field and is left to DateIsWhole.
NumberFormat CSetRTCDlg::FieldFormat(UINT id)
{
    switch (id) {
    case IDC_RTC_HOUR: return NumberFormat::Whole(0, kLastHour);
    case IDC_RTC_MINUTE: return NumberFormat::Whole(0, kLastMinute);
    case IDC_RTC_MONTH: return NumberFormat::Whole(1, kMonthsInYear);
    case IDC_RTC_YEAR: return NumberFormat::Whole(0, kLastYear);
    default: return NumberFormat::Whole(1, kLongestMonth);
    }
}

// An impossible month gets 31 days and stays out of the table. February gives 29 for year 24 and
// 28 for year 23.
int CSetRTCDlg::MonthLength(int month, int year)
{
    if (month < 1 || month > kMonthsInYear)
        return kLongestMonth;
    if (month == kFebruary && RtcIsLeapYear(year))
        return kCommonMonthDays[month - 1] + 1;
    return kCommonMonthDays[month - 1];
}

// An edit without a whole value leaves `member` as it was, so the members keep the last whole
// value while the user types.
bool CSetRTCDlg::TypeField(UINT id, int& member)
{
    const CNumberField* field = m_Fields.Find(id);
    const std::optional<long> value = field ? field->Value() : std::nullopt;
    if (!value)
        return false;
    member = int(*value);
    return true;
}

void CSetRTCDlg::OnChangeHour()
{
    TypeField(IDC_RTC_HOUR, m_nHour);
}

void CSetRTCDlg::OnChangeMinute()
{
    TypeField(IDC_RTC_MINUTE, m_nMinute);
}

void CSetRTCDlg::OnChangeMonth()
{
    if (TypeField(IDC_RTC_MONTH, m_nMonth))
        DayCheck();
}

void CSetRTCDlg::OnChangeDay()
{
    if (TypeField(IDC_RTC_DAY, m_nDay))
        DayCheck();
}

void CSetRTCDlg::OnChangeYear()
{
    if (TypeField(IDC_RTC_YEAR, m_nYear))
        DayCheck();
}

bool CSetRTCDlg::DateIsWhole() const
{
    return m_nMonth >= 1 && m_nMonth <= kMonthsInYear && m_nDay >= 1 && m_nDay <= MonthLength(m_nMonth, m_nYear);
}

void CSetRTCDlg::DayCheck()
{
    // The weekday follows a whole date; a half-typed or impossible one
    // leaves it until the date is whole (OK refuses an impossible one).
    if (!DateIsWhole())
        return;
    m_nWeekday = RtcDayOfWeek(m_nYear, m_nMonth, m_nDay);
    // Just the list is changed here: UpdateData(FALSE) would also rewrite the edit in which the
    // user is typing.
    if (auto* week = dynamic_cast<CComboBox*>(GetDlgItem(IDC_RTC_WEEKDAY)))
        week->SetCurSel(m_nWeekday);
}

void CSetRTCDlg::OnSelchangeRuleMode()
{
    auto* mode = dynamic_cast<CComboBox*>(GetDlgItem(IDC_RTC_RULE_MODE));
    m_nRuleMode = mode ? mode->GetCurSel() : 0;
    EnableRuleLists(m_nRuleMode == 3);
    static const int kPositions[4][5] = {{0, 0, 0, 0, 0}, {2, 0, 0, 9, 0}, {2, 2, 1, 10, 1}, {0, 0, 0, 0, 0}};
    // GetCurSel gives -1 when nothing is selected; the index then falls back to row 0.
    const int* p = kPositions[m_nRuleMode >= 0 && m_nRuleMode < 4 ? m_nRuleMode : 0];
    for (int i = 0; i < 5; ++i)
        if (auto* c = dynamic_cast<CComboBox*>(GetDlgItem(int(kRuleLists[i]))))
            c->SetCurSel(p[i]);
}

void CSetRTCDlg::OnPcClock()
{
    TakePcClock();
    if (auto* week = dynamic_cast<CComboBox*>(GetDlgItem(IDC_RTC_WEEKDAY)))
        week->SetCurSel(m_nWeekday);
    // The pairs copy the members first, so a change handler that runs during SetValue cannot alter
    // the values still to be shown.
    const std::pair<UINT, int> shown[] = {
        {IDC_RTC_HOUR, m_nHour}, {IDC_RTC_MINUTE, m_nMinute}, {IDC_RTC_YEAR, m_nYear},
        {IDC_RTC_MONTH, m_nMonth}, {IDC_RTC_DAY, m_nDay}};
    for (const auto& [id, value] : shown)
        if (CNumberField* field = m_Fields.Find(id))
            field->SetValue(value);
}

void CSetRTCDlg::OnOK()
{
    // UpdateData fills the members that DateIsWhole reads, so the date test has to come after it.
    if (!CheckNumberFields(this) || !UpdateData(TRUE))
        return;
    // A month or day left half typed ("0"), or a day the month does not
    // have, is not written: the user is told and the dialog stays.
    if (!DateIsWhole()) {
        LinkUi().ShowMessage(RelayText(IDS_LINK_BAD_DATE, kBadDateText));
        // A month in range means the day is at fault: 31 April puts the focus in the day edit,
        // month 0 in the month edit.
        if (CWnd* day = GetDlgItem(m_nMonth >= 1 && m_nMonth <= kMonthsInYear ? IDC_RTC_DAY : IDC_RTC_MONTH))
            day->SetFocus();
        return;
    }
    CLinkView* view = View();
    view->SetSettingValue(0, m_nRuleMode < 0 ? 0 : m_nRuleMode);
    // In the other modes the stored user's set stays untouched. Adding 1 undoes ShowRuleSet:
    // March, at position 2, is stored as 3.
    if (m_nRuleMode == 3) {
        view->SetSettingValue(11, m_nRule1 + 1);
        view->SetSettingValue(12, m_nRule2);
        view->SetSettingValue(13, m_nRule3 + 1);
        view->SetSettingValue(14, m_nRule4 + 1);
        view->SetSettingValue(15, m_nRule5);
    }
    view->DaylightSavingChanged();
    // WriteClock takes no arguments, so ModuleClock has to be filled before it is called.
    ModuleClock.weekday = m_nWeekday < 0 ? 0 : m_nWeekday;
    ModuleClock.hour = m_nHour;
    ModuleClock.minute = m_nMinute;
    ModuleClock.year = m_nYear;
    ModuleClock.month = m_nMonth;
    ModuleClock.day = m_nDay;
    if (view->LinkOpen())
        WriteClock();
    EndDialog(IDOK);
}

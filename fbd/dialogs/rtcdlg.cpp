/*
 * Edits the settings of a clock block through one set of fields that serves five modes.
 * OnInitDialog fills the lists, gives the edits their ranges from kTimeFields and calls
 * OnModeChange, which captions, shows and fills the fields for the current mode from the members.
 * Times and dates go back to the members in OnOK only, by way of EditValue, while weekdays, label
 * and number travel by the data exchange. A change of mode therefore puts the stored times or
 * dates back into the fields it fills.
 */
#include "fbd/dialogs/rtcdlg.h"
#include "fbd/dialogs/blocknumber.h"
#include "platform/core/timeutil.h"

namespace {
// Inclusive upper limits for kTimeFields. The day limit of 31 is the same for all months, so a day
// that its month lacks is caught only by IsValidDate.
constexpr long kLastHour = 23, kLastMinute = 59, kLastMonth = 12, kLastDay = 31, kLastYear = 99;
// Captions over the on/off days and the preset fields, by the kind of mode:
// weekday modes, the date mode, the modes with seconds.
struct RtcCaptionIds {
    UINT week, preset;
};
constexpr RtcCaptionIds kWeekCaptions = {61570, 62208}, kDateCaptions = {62205, 62236},
                        kSecondCaptions = {62318, 62319};
} // namespace

BEGIN_MESSAGE_MAP(CRTCDlg, CFuncBlockDlg)
    ON_CBN_SELCHANGE(IDC_MODE, &CRTCDlg::OnModeChange)
    ON_CBN_SELCHANGE(IDC_ON_WEEKDAY, &CRTCDlg::OnTakeData)
    ON_CBN_SELCHANGE(IDC_OFF_WEEKDAY, &CRTCDlg::OnTakeData)
    ON_EN_CHANGE(IDC_LABEL, &CRTCDlg::OnTakeData)
END_MESSAGE_MAP()

// The second of mode 3 stands in the off minute's field: 0 to 59 as well.
const CRTCDlg::TimeField CRTCDlg::kTimeFields[10] = {
    {&CRTCDlg::m_OffHourEdit, 0, kLastHour},   {&CRTCDlg::m_OnYearEdit, 0, kLastYear},
    {&CRTCDlg::m_OnMonthEdit, 1, kLastMonth},  {&CRTCDlg::m_OnMinuteEdit, 0, kLastMinute},
    {&CRTCDlg::m_OnHourEdit, 0, kLastHour},    {&CRTCDlg::m_OnDayEdit, 1, kLastDay},
    {&CRTCDlg::m_OffMonthEdit, 1, kLastMonth}, {&CRTCDlg::m_OffMinuteEdit, 0, kLastMinute},
    {&CRTCDlg::m_OffDayEdit, 1, kLastDay},     {&CRTCDlg::m_OffYearEdit, 0, kLastYear},
};

CRTCDlg::CRTCDlg(CWnd* pParent) : CFuncBlockDlg(IDD, OK_R, IDC_NUMBER, pParent) {}

// A code outside 0 to 4 gets the text of mode 0, so the table is not read out of bounds.
UINT CRTCDlg::ModeTextId(int mode)
{
    static const UINT kText[5] = {61999, 61458, 62001, 62317, 62325};
    return mode >= 0 && mode < 5 ? kText[mode] : kText[0];
}

bool CRTCDlg::IsValidDate(int year, int month, int day)
{
    if (month < 1 || month > 12)
        return false;
    // Example: year 24, month 2 gives 24 % 4 = 0 and 29 days, so day 29 passes; year 23 leaves 3,
    // gives 28 days, and day 29 fails.
    int days = 31;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        days = 30;
    else if (month == 2)
        days = year % 4 == 0 ? 29 : 28;
    return day >= 1 && day <= days;
}

// A field without a value reads as 0. That passes as an hour, a minute or a year, but as a month
// or a day it fails in IsValidDate.
int CRTCDlg::EditValue(const CNumberField& edit) const
{
    return int(edit.Value().value_or(0));
}

// The ten number edits are only bound here; OnModeChange writes their values and OnOK reads them.
// The mode list is not exchanged at all, so m_nMode changes only in OnModeChange.
void CRTCDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_OFF_HOUR, m_OffHourEdit);
    DDX_Control(pDX, IDC_ON_YEAR, m_OnYearEdit);
    DDX_Control(pDX, IDC_ON_MONTH, m_OnMonthEdit);
    DDX_Control(pDX, IDC_ON_MINUTE, m_OnMinuteEdit);
    DDX_Control(pDX, IDC_ON_HOUR, m_OnHourEdit);
    DDX_Control(pDX, IDC_ON_DAY, m_OnDayEdit);
    DDX_Control(pDX, IDC_OFF_MONTH, m_OffMonthEdit);
    DDX_Control(pDX, IDC_OFF_MINUTE, m_OffMinuteEdit);
    DDX_Control(pDX, IDC_OFF_DAY, m_OffDayEdit);
    DDX_Control(pDX, IDC_OFF_YEAR, m_OffYearEdit);
    DDX_Text(pDX, IDC_MODE_TEXT, m_strModeText);
    DDX_CBIndex(pDX, IDC_OFF_WEEKDAY, m_nOffWeekday);
    DDX_CBIndex(pDX, IDC_ON_WEEKDAY, m_nOnWeekday);
    DDX_Text(pDX, IDC_CLOCK, m_strClock);
    DDX_Text(pDX, IDC_LABEL, m_strLabel);
    DDX_Text(pDX, IDC_NUMBER, m_strNumber);
}

BOOL CRTCDlg::OnInitDialog()
{
    // The lists are filled before the first exchange selects their entries.
    std::vector<CString> days;
    // Seven consecutive string ids, one for each weekday. The exchange stores the list position as
    // the weekday, so the order of the entries is part of the data.
    for (UINT id = 61483; id <= 61489; ++id)
        days.push_back(ResText(id));
    FillList(IDC_ON_WEEKDAY, days, -1);
    FillList(IDC_OFF_WEEKDAY, days, -1);
    std::vector<CString> modes;
    for (const char* m : {"0", "1", "2", "3", "4"})
        modes.push_back(m);
    // Entry 0 stands for mode 4 and entry k for mode k - 1, so mode 2 selects entry 3.
    // OnModeChange applies the reverse and must be kept in step.
    FillList(IDC_MODE, modes, m_nMode == 4 ? 0 : m_nMode + 1);
    CFuncBlockDlg::OnInitDialog();

    // The number the block came in with, kept so that OnOK can hand it to AcceptNumber after the
    // user has typed another.
    m_nOldNumber = BlockNumberFromText(m_strNumber);
    for (const TimeField& f : kTimeFields)
        (this->*f.edit).SetFormat(NumberFormat::Whole(f.first, f.last));
    OnModeChange();
    EnableItem(IDC_MODE, m_bEditable);
    // Has to follow OnModeChange, which enables the weekday and time controls by mode and would
    // undo this. With the mode list disabled, the user cannot set it off again.
    if (!m_bEditable) {
        for (const TimeField& f : kTimeFields)
            (this->*f.edit).EnableWindow(FALSE);
        for (UINT id : {IDC_NUMBER, IDC_MODE, IDC_ON_WEEKDAY, IDC_OFF_WEEKDAY})
            EnableItem(id, FALSE);
    }
    return TRUE;
}

void CRTCDlg::OnModeChange()
{
    // Takes over the number, label and weekdays first: the UpdateData(FALSE) at the end writes the
    // members back and would otherwise wipe out newer input.
    UpdateData(TRUE);
    const int entry = ListSelection(IDC_MODE);
    // With nothing selected the mode stays as it was. Entry 0 gives 4, entry 3 gives 2.
    if (entry >= 0)
        m_nMode = entry == 0 ? 4 : entry - 1;
    m_strModeText = ResText(ModeTextId(m_nMode));

    const bool week = m_nMode == 0 || m_nMode == 1;
    const bool date = m_nMode == 2;
    const CTime now = CTime::GetCurrentTime();
    const RtcCaptionIds& captions = week ? kWeekCaptions : date ? kDateCaptions : kSecondCaptions;
    SetDlgItemText(IDC_CAPTION_WEEK, ResText(captions.week));
    SetDlgItemText(IDC_CAPTION_PRESET, ResText(captions.preset));
    m_strClock = now.Format(week ? "%H:%M" : date ? "%y.%m.%d" : "%H:%M:%S");
    SetDlgItemText(IDC_SEPARATOR1, date ? "." : ":");
    SetDlgItemText(IDC_SEPARATOR2, date ? "." : ":");
    const bool arrows = week || date;
    SetDlgItemText(IDC_ARROW_TEXT, arrows ? "-->" : "");
    SetDlgItemText(IDC_ON_CAPTION, arrows ? "On" : "");
    SetDlgItemText(IDC_OFF_CAPTION, arrows ? "Off" : "");

    const bool onTime = m_nMode != 2;
    // Mode 3 has no off time, yet it needs the off minute's field for its second. That is why
    // IDC_OFF_MINUTE is shown with the on fields below and not with the off hour.
    const bool offTime = m_nMode == 0 || m_nMode == 1 || m_nMode == 4;
    for (UINT id : {IDC_ON_WEEKDAY, IDC_ON_HOUR, IDC_ON_MINUTE, IDC_OFF_MINUTE})
        ShowItem(id, onTime);
    for (UINT id : {IDC_OFF_WEEKDAY, IDC_OFF_HOUR})
        ShowItem(id, offTime);
    for (UINT id : {IDC_ON_YEAR, IDC_ON_MONTH, IDC_ON_DAY, IDC_OFF_YEAR, IDC_OFF_MONTH, IDC_OFF_DAY})
        ShowItem(id, date);
    // Mode 4 still shows its weekdays and times but does not let them be changed.
    for (UINT id : {IDC_ON_WEEKDAY, IDC_OFF_WEEKDAY, IDC_ON_HOUR, IDC_ON_MINUTE, IDC_OFF_HOUR, IDC_OFF_MINUTE})
        EnableItem(id, m_nMode != 4);

    auto put = [](CNumberField& edit, int value) {
        CString text;
        text.Format("%d", value);
        edit.SetWindowText(text);
    };
    if (week) {
        put(m_OnHourEdit, m_nOnHour);
        put(m_OnMinuteEdit, m_nOnMinute);
        put(m_OffHourEdit, m_nOffHour);
        put(m_OffMinuteEdit, m_nOffMinute);
    } else if (date) {
        // The years are kept as two-digit text, so year 9 shows as "09"; put would write "9".
        m_OnYearEdit.SetWindowText(m_strOnYear);
        m_OffYearEdit.SetWindowText(m_strOffYear);
        put(m_OnMonthEdit, m_nOnMonth);
        put(m_OnDayEdit, m_nOnDay);
        put(m_OffMonthEdit, m_nOffMonth);
        put(m_OffDayEdit, m_nOffDay);
    } else {
        put(m_OnHourEdit, m_nOnHour);
        put(m_OnMinuteEdit, m_nOnMinute);
        put(m_OffMinuteEdit, m_nOffMinute);
    }
    UpdateData(FALSE);
}

void CRTCDlg::OnOK()
{
    if (!FieldsWhole())
        return;
    if (m_nMode == 2) {
        const int onYear = EditValue(m_OnYearEdit), offYear = EditValue(m_OffYearEdit);
        m_strOnYear.Format("%02d", onYear);
        m_strOffYear.Format("%02d", offYear);
        m_nOnMonth = EditValue(m_OnMonthEdit);
        m_nOnDay = EditValue(m_OnDayEdit);
        m_nOffMonth = EditValue(m_OffMonthEdit);
        m_nOffDay = EditValue(m_OffDayEdit);
        // The field ranges alone let month 4, day 31 through; here the month has 30 days and the
        // date is refused. The dialog stays open for a correction.
        if (!IsValidDate(onYear, m_nOnMonth, m_nOnDay) || !IsValidDate(offYear, m_nOffMonth, m_nOffDay)) {
            ShowMessageId(IDS_BAD_DATE);
            return;
        }
    } else {
        // All four are read in each mode but 2, shown or not, so a hidden field has to pass the
        // check as well. In mode 3 the off minute carries the second.
        m_nOnHour = EditValue(m_OnHourEdit);
        m_nOnMinute = EditValue(m_OnMinuteEdit);
        m_nOffHour = EditValue(m_OffHourEdit);
        m_nOffMinute = EditValue(m_OffMinuteEdit);
        auto hourOk = [](int h) { return h >= 0 && h <= 23; };
        auto minuteOk = [](int m) { return m >= 0 && m <= 59; };
        if (!hourOk(m_nOnHour) || !hourOk(m_nOffHour) || !minuteOk(m_nOnMinute) || !minuteOk(m_nOffMinute)) {
            ShowMessageId(IDS_BAD_TIME);
            return;
        }
    }
    if (!UpdateData(TRUE))
        return;
    // Comes after the exchange, so that the number now typed is in m_strNumber. A refusal leaves
    // the dialog open.
    if (!AcceptNumber(IDS_DUPLICATE, m_nOldNumber))
        return;
    EndDialog(IDOK);
}

// CRTCDlg: the property dialog of the real-time clock block (template 242):
// mode, on and off weekdays and times, or on and off dates, the clock number
// and the label. Dates and times are checked on OK.
#pragma once
#include "fbd/dialogs/labelid.h"
#include "fbd/dialogs/funcblockdlg.h"

class CRTCDlg : public CFuncBlockDlg {
public:
    enum {
        IDD = 242,
        IDC_MODE = 1002,
        IDC_NUMBER = 1003,
        IDC_ON_WEEKDAY = 1006,
        IDC_ON_HOUR = 1007,
        IDC_OFF_YEAR = 1008,
        IDC_OFF_WEEKDAY = 1009,
        IDC_ON_MINUTE = 1010,
        IDC_ON_MONTH = 1011,
        IDC_OFF_MINUTE = 1012, // mode 3: the second of the switching time
        IDC_ON_DAY = 1013,
        IDC_OFF_DAY = 1014,
        IDC_MODE_TEXT = 1094,
        IDC_CLOCK = 1101,
        IDC_ON_YEAR = 1134,
        IDC_OFF_HOUR = 1135,
        IDC_SEPARATOR1 = 1136,
        IDC_SEPARATOR2 = 1137,
        IDC_OFF_MONTH = 1138,
        IDC_CAPTION_WEEK = 1139,
        IDC_CAPTION_PRESET = 1140,
        IDC_ARROW_TEXT = 1377,
        IDC_ON_CAPTION = 1378,
        IDC_OFF_CAPTION = 1379,
    };
    enum : UINT {
        IDS_BAD_DATE = 62131, // "Over range:\nMonth(1~12),Day(1~31(30,29,28))"
        IDS_BAD_TIME = 62132, // "Over range:\nHour(0~23):Minute(0~59)"
        IDS_DUPLICATE = 63171,
    };

    explicit CRTCDlg(CWnd* pParent = nullptr);

    // The description of a clock mode (code 0 to 4).
    static UINT ModeTextId(int mode);
    // A month of 1 to 12 and a day within it; February has 29 days in the
    // years (two digits) divisible by 4.
    static bool IsValidDate(int year, int month, int day);

    int m_nOldNumber = 0;
    CNumberField m_OffHourEdit, m_OnYearEdit, m_OnMonthEdit, m_OnMinuteEdit, m_OnHourEdit, m_OnDayEdit, m_OffMonthEdit,
        m_OffMinuteEdit, m_OffDayEdit, m_OffYearEdit;
    int m_nOffWeekday = 0;
    int m_nOnWeekday = 0;
    CString m_strClock;
    int m_nMode = 0;
    int m_nOffDay = 1, m_nOffHour = 0, m_nOffMinute = 0, m_nOffMonth = 1;
    int m_nOnDay = 1, m_nOnHour = 0, m_nOnMinute = 0, m_nOnMonth = 1;
    CString m_strOffYear = "09";
    CString m_strOnYear = "09";

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    void OnModeChange();
    void OnTakeData() { UpdateData(TRUE); }

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The ten time and date fields, each with its range.
    struct TimeField {
        CNumberField CRTCDlg::*edit;
        long first, last;
    };
    static const TimeField kTimeFields[10];
    int EditValue(const CNumberField& edit) const;
};

// The real-time clock's property dialog opened from the view: the mode list
// and its layouts, the date and time checks, the second of mode 3, the
// duplicate number and what each mode writes back.
#include "tests/fbd-dialogs/funcdlg_fixture.h"

#include "fbd/dialogs/rtcdlg.h"

namespace dlgtest::rtcdlg {
namespace {

using D = CRTCDlg;

const char* const kBadDate = "Over range:\nMonth(1~12),Day(1~31(30,29,28))";

class ClockDlgTest : public FuncDlgTest {};

// A date typed into the clock's on fields; `message` is what OK shows
// (null: accepted), and an accepted date is stored as `month` and `day`.
// A key that leaves a field's range is refused as it is typed, so 13 in the
// month gives 1; a half-typed field (00 may become 01) is refused at OK
// naming its range; a day the month does not have is refused at OK.
struct DateCase {
    const char *onYear, *onMonth, *onDay;
    const char* message;
    int month, day;
};

TEST_F(ClockDlgTest, DatesAreCheckedOnOk)
{
    const DateCase cases[] = {
        {"00", "02", "29", nullptr, 2, 29},  {"01", "02", "29", kBadDate, 0, 0},
        {"01", "02", "28", nullptr, 2, 28},  {"03", "04", "31", kBadDate, 0, 0},
        {"03", "04", "30", nullptr, 4, 30},  {"03", "00", "10", "Please enter a number between 1 and 12.", 0, 0},
        {"03", "13", "10", nullptr, 1, 10},  {"03", "05", "00", "Please enter a number between 1 and 31.", 0, 0},
        {"03", "12", "31", nullptr, 12, 31},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onYear << "." << c.onMonth << "." << c.onDay);
        CRTC* r = Place<CRTC>(BT_RTC, "B001", 2, 1);
        messages.clear();
        rounds = 0;
        user = [&](CDialog& d, int round) {
            if (round > 1)
                return IDCANCEL;
            Type(d, D::IDC_ON_YEAR, c.onYear);
            Type(d, D::IDC_ON_MONTH, c.onMonth);
            Type(d, D::IDC_ON_DAY, c.onDay);
            Type(d, D::IDC_OFF_YEAR, "09");
            Type(d, D::IDC_OFF_MONTH, "6");
            Type(d, D::IDC_OFF_DAY, "30");
            return IDOK;
        };
        Edit(r);
        if (!c.message) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(r->m_strOnYear, c.onYear);
            EXPECT_EQ(r->m_nOnMonth, c.month);
            EXPECT_EQ(r->m_nOnDay, c.day);
            EXPECT_EQ(r->m_strOffYear, "09");
            EXPECT_EQ(r->m_nOffMonth, 6);
            EXPECT_EQ(r->m_nOffDay, 30);
        } else {
            EXPECT_EQ(messages, std::vector<CString>{c.message});
            EXPECT_EQ(rounds, 2);
            // Refused: the block keeps its dates.
            EXPECT_EQ(r->m_strOnYear, "03");
            EXPECT_EQ(r->m_nOnMonth, 1);
            EXPECT_EQ(r->m_nOnDay, 1);
            EXPECT_EQ(r->m_nOffMonth, 1);
        }
        view->Diagram().DeleteBlock(view->Diagram().FindBlock("B001"));
        ops->ClearUsage();
    }
}

// Times typed into a clock of a mode: a key past 23 hours or 59 minutes is
// refused as typed (24 gives 2, 60 gives 6), so OK stores what the fields
// show; an empty field is refused at OK naming its range.
struct TimeCase {
    int mode;
    const char *onHour, *onMinute, *offHour, *offMinute;
    const char* message;
    int hour, minute, storedOffMinute;
};

TEST_F(ClockDlgTest, TimesAreCheckedOnOk)
{
    const TimeCase cases[] = {
        {0, "08", "30", "23", "59", nullptr, 8, 30, 59},
        {0, "08", "30", "24", "00", nullptr, 8, 30, 0},
        {1, "24", "00", "10", "00", nullptr, 2, 0, 0},
        {1, "00", "60", "10", "00", nullptr, 0, 6, 0},
        {3, "07", "15", "", "59", nullptr, 7, 15, 59},
        {3, "07", "15", "", "60", nullptr, 7, 15, 6},
        {1, "", "30", "10", "00", "Please enter a number between 0 and 23.", 0, 0, 0},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.onHour << ":" << c.onMinute << " " << c.offHour << ":"
                                        << c.offMinute);
        CRTC* r = Place<CRTC>(BT_RTC, "B001", c.mode, 1);
        messages.clear();
        rounds = 0;
        user = [&](CDialog& d, int round) {
            if (round > 1)
                return IDCANCEL;
            EXPECT_EQ(Shown(d, D::IDC_OFF_HOUR), c.mode != 3);
            EXPECT_FALSE(Shown(d, D::IDC_ON_YEAR));
            Type(d, D::IDC_ON_HOUR, c.onHour);
            Type(d, D::IDC_ON_MINUTE, c.onMinute);
            if (*c.offHour)
                Type(d, D::IDC_OFF_HOUR, c.offHour);
            Type(d, D::IDC_OFF_MINUTE, c.offMinute);
            Choose(d, D::IDC_ON_WEEKDAY, 1);
            return IDOK;
        };
        Edit(r);
        if (!c.message) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(r->m_nOnHour, c.hour);
            EXPECT_EQ(r->m_nOnMinute, c.minute);
            // Mode 3 keeps the second of its switching time in the off minute.
            EXPECT_EQ(r->m_nOffMinute, c.storedOffMinute);
            EXPECT_EQ(r->m_nOnWeekday, 1);
        } else {
            EXPECT_EQ(messages, std::vector<CString>{c.message});
            EXPECT_EQ(r->m_nOnHour, 0);
            EXPECT_EQ(r->m_nOnWeekday, 0);
        }
        view->Diagram().DeleteBlock(view->Diagram().FindBlock("B001"));
        ops->ClearUsage();
    }
}

TEST_F(ClockDlgTest, ModeListMapsEntriesToModesAndLayouts)
{
    struct Case {
        int entry, mode;
        const char* text; // nullptr: the resource's own words
        const char* clockShape;
    };
    const Case cases[] = {{0, 4, nullptr, "##:##:##"},
                          {1, 0, "Every day action mode", "##:##"},
                          {2, 1, "interval time action mode", "##:##"},
                          {3, 2, "interval month action mode", "##.##.##"},
                          {4, 3, nullptr, "##:##:##"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        CRTC* r = Place<CRTC>(BT_RTC, "B001", 0, 1);
        user = [&](CDialog& d, int) {
            EXPECT_EQ(Entries(d, D::IDC_MODE), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
            EXPECT_EQ(Entries(d, D::IDC_ON_WEEKDAY),
                      (std::vector<std::string>{"SU", "MO", "TU", "WN", "TH", "FR", "SA"}));
            Choose(d, D::IDC_MODE, c.entry);
            if (c.text)
                EXPECT_EQ(TextOf(d, D::IDC_MODE_TEXT), c.text);
            else
                EXPECT_EQ(TextOf(d, D::IDC_MODE_TEXT), Text(c.mode == 4 ? 62325 : 62317));
            std::string clock = TextOf(d, D::IDC_CLOCK).GetString();
            for (char& ch : clock)
                if (ch >= '0' && ch <= '9')
                    ch = '#';
            EXPECT_EQ(clock, c.clockShape);
            EXPECT_EQ(Shown(d, D::IDC_ON_MONTH), c.mode == 2);
            EXPECT_EQ(Shown(d, D::IDC_ON_WEEKDAY), c.mode != 2);
            EXPECT_EQ(Enabled(d, D::IDC_ON_HOUR), c.mode != 4);
            EXPECT_EQ(TextOf(d, D::IDC_SEPARATOR1), c.mode == 2 ? "." : ":");
            return IDOK;
        };
        Edit(r);
        EXPECT_EQ(r->m_nMode, c.mode);
        view->Diagram().DeleteBlock(view->Diagram().FindBlock("B001"));
        ops->ClearUsage();
    }
}

TEST_F(ClockDlgTest, DatesOfANewModeTwoClockStartAtTheDialogsDefaults)
{
    // A clock in mode 0 has only its times filled in; switched to mode 2 it
    // shows the dialog's own default dates until the user enters some.
    CRTC* r = Place<CRTC>(BT_RTC, "B001", 0, 1);
    r->m_nOnHour = 6;
    CString year, hour;
    user = [&](CDialog& d, int) {
        hour = TextOf(d, D::IDC_ON_HOUR);
        Choose(d, D::IDC_MODE, 3);
        year = TextOf(d, D::IDC_ON_YEAR);
        return IDOK;
    };
    Edit(r);
    EXPECT_EQ(hour, "6");
    EXPECT_EQ(year, "09");
    EXPECT_EQ(r->m_nMode, 2);
    EXPECT_EQ(r->m_strOnYear, "09");
    EXPECT_EQ(r->m_nOnHour, 6); // the times are not written back in mode 2
}

TEST_F(ClockDlgTest, DuplicateNumberNamesTheClock)
{
    Place<CRTC>(BT_RTC, "B001", 0, 2);
    CRTC* r = Place<CRTC>(BT_RTC, "B002", 0, 1, 300, 200);
    user = [&](CDialog& d, int round) {
        if (round > 1)
            return IDCANCEL;
        Type(d, D::IDC_NUMBER, "2");
        Type(d, IDC_LABEL, "changed");
        return IDOK;
    };
    Edit(r);
    EXPECT_EQ(messages, std::vector<CString>{"RTC 02 double used!"});
    EXPECT_EQ(r->m_nNumber, 1);
    EXPECT_EQ(r->m_strLabel, "");
    // 8 clocks: the 9 of "09" is above the model's count and refused as typed.
    CString shown;
    user = [&](CDialog& d, int) {
        Type(d, D::IDC_NUMBER, "09");
        shown = TextOf(d, D::IDC_NUMBER);
        Type(d, D::IDC_NUMBER, "08");
        return IDOK;
    };
    rounds = 0;
    Edit(r);
    EXPECT_EQ(shown, "0");
    EXPECT_EQ(r->m_nNumber, 8);
    EXPECT_TRUE(ops->IsUsed(OK_R, 8));
    EXPECT_FALSE(ops->IsUsed(OK_R, 1));
}

TEST_F(ClockDlgTest, PlacementDialogFillsANewClock)
{
    CItemBase* b = view->Diagram().CreateBlock(BT_RTC);
    CString number = "01";
    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_OFF_WEEKDAY, 5);
        Type(d, D::IDC_ON_HOUR, "7");
        Type(d, D::IDC_OFF_HOUR, "19");
        return IDOK;
    };
    EXPECT_EQ(view->RunPlacementDialog(b, number), IDOK);
    CRTC* r = dynamic_cast<CRTC*>(b);
    EXPECT_EQ(r->m_nMode, 0);
    EXPECT_EQ(r->m_nOffWeekday, 5);
    EXPECT_EQ(r->m_nOnHour, 7);
    EXPECT_EQ(r->m_nOffHour, 19);
    EXPECT_EQ(r->m_strOnYear, "03"); // the block's own default stays
    view->Diagram().ForgetPlacingBlock();
    delete b;
}

TEST_F(ClockDlgTest, Screenshots)
{
    CRTC* r = Place<CRTC>(BT_RTC, "B001", 0, 1);
    r->m_nOnWeekday = 1;
    r->m_nOffWeekday = 5;
    r->m_nOnHour = 7;
    r->m_nOnMinute = 30;
    r->m_nOffHour = 18;
    r->m_strLabel = "Office hours";
    user = [&](CDialog& d, int) {
        Shoot(d, "rtc-week", {"Office hours"});
        Choose(d, D::IDC_MODE, 3);
        Shoot(d, "rtc-date", {"Office hours"});
        return IDCANCEL;
    };
    Edit(r);
}

} // namespace
} // namespace dlgtest::rtcdlg

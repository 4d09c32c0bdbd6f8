// Time: the settable clock drives CTime, GetTickCount, the performance counter
// and GetLocalTime; CTime and COleDateTime format and validate dates.
#include "platform/core/timeutil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Every case runs in UTC+2 without summer time so the results do not depend
// on the machine's zone; the clock is left as found.
class TimeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The sign in a POSIX TZ string is reversed: "XXX-2" is a zone two hours ahead of UTC.
        // tzset() makes the C library take up the new value.
        setenv("TZ", "XXX-2", 1);
        tzset();
    }
    void TearDown() override
    {
        // The clock and the zone are process-wide, so leaving either set would change the results
        // of tests that run later.
        vlm::TestClock::Reset();
        unsetenv("TZ");
        tzset();
    }
};

TEST_F(TimeTest, SetClockDrivesCTimeAndLocalTime)
{
    vlm::TestClock::Set(2024, 2, 29, 23, 59, 58);
    CTime now = CTime::GetCurrentTime();
    EXPECT_EQ(now.GetYear(), 2024);
    EXPECT_EQ(now.GetMonth(), 2);
    EXPECT_EQ(now.GetDay(), 29);
    EXPECT_EQ(now.GetHour(), 23);
    EXPECT_EQ(now.GetMinute(), 59);
    EXPECT_EQ(now.GetSecond(), 58);
    EXPECT_EQ(now.GetDayOfWeek(), 5); // Thursday; 1 = Sunday
    // The clock is set in local time, and the stored value is UTC: 23:59:58 minus two hours is
    // 21:59:58 on the same day.
    EXPECT_EQ(now.GetTime(), std::time_t(1709243998)); // 21:59:58 UTC
    EXPECT_EQ(now.FormatGmt("%H:%M"), "21:59");

    vlm::TestClock::Advance(2000); // over midnight into March
    now = CTime::GetCurrentTime();
    // 58 seconds plus 2 carry through the minute, hour, day and month. The %w field counts from 0
    // for Sunday, so this 5 is Friday, while the 5 from GetDayOfWeek above was Thursday.
    EXPECT_EQ(now.Format("%y%m%d %w %H%M%S"), "240301 5 000000");
    SYSTEMTIME st{};
    GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 1);
    // SYSTEMTIME also counts from 0 for Sunday, so it agrees with %w and not with GetDayOfWeek.
    EXPECT_EQ(st.wDayOfWeek, 5);
    EXPECT_EQ(st.wHour, 0);
    GetSystemTime(&st);
    // Local midnight on 1 March is 22:00 UTC on the day before, so the two calls must disagree on
    // both day and hour.
    EXPECT_EQ(st.wDay, 29);
    EXPECT_EQ(st.wHour, 22);
    COleDateTime ole = COleDateTime::GetCurrentTime();
    EXPECT_EQ(ole.Format("%Y-%m-%d %H:%M:%S"), "2024-03-01 00:00:00");
}

TEST_F(TimeTest, TickCountAndPerformanceCounterFollowTheSetClock)
{
    vlm::TestClock::Set(2030, 1, 1);
    DWORD t0 = GetTickCount();
    LARGE_INTEGER c0, c1, f;
    ASSERT_TRUE(QueryPerformanceCounter(&c0));
    ASSERT_TRUE(QueryPerformanceFrequency(&f));
    EXPECT_EQ(GetTickCount(), t0); // frozen
    vlm::TestClock::Advance(1500);
    // The subtraction is unsigned, so the difference stays right even if the tick count wraps
    // between the two readings.
    EXPECT_EQ(GetTickCount() - t0, 1500u);
    QueryPerformanceCounter(&c1);
    // Dividing by the frequency makes the check independent of the counter's unit. Multiplying by
    // 1000 first keeps the milliseconds that integer division would drop.
    EXPECT_EQ((c1.QuadPart - c0.QuadPart) * 1000 / f.QuadPart, 1500);
    // CTime holds whole seconds, so 1500 ms after the start counts as 1 second.
    EXPECT_EQ(CTime::GetCurrentTime() - CTime(2030, 1, 1, 0, 0, 0), CTimeSpan(1));
    vlm::TestClock::Reset();
    EXPECT_FALSE(vlm::TestClock::IsSet());
    // After the reset the real clock is back. The few seconds of tolerance allow for time passing
    // between the two readings.
    EXPECT_LT(std::llabs((long long)CTime::GetCurrentTime().GetTime() - (long long)std::time(nullptr)), 5);
}

TEST_F(TimeTest, CTimeArithmeticAndSpans)
{
    CTime a(2023, 12, 31, 22, 30, 0);
    CTime b = a + CTimeSpan(0, 3, 45, 10);
    // 22:30:00 plus 3:45:10 is 26:15:10, which carries into 02:15:10 of the next day and here also
    // into the next year.
    EXPECT_EQ(b.Format("%Y-%m-%d %H:%M:%S"), "2024-01-01 02:15:10");
    CTimeSpan d = b - a;
    EXPECT_EQ(d.GetTotalSeconds(), 3 * 3600 + 45 * 60 + 10);
    EXPECT_EQ(d.Format("%D %H:%M:%S"), "0 03:45:10");
    CTimeSpan week(7, 1, 2, 3);
    EXPECT_EQ(week.GetDays(), 7);
    EXPECT_EQ(week.GetHours(), 1);
    EXPECT_EQ(week.GetMinutes(), 2);
    EXPECT_EQ(week.GetSeconds(), 3);
    // The total counts the days too: 7 * 24 + 1 = 169, where GetHours gives just the 1 left over.
    EXPECT_EQ(week.GetTotalHours(), 169);
    EXPECT_LT(a, b);
    // Parts beyond their range are carried over, as mktime does.
    EXPECT_EQ(CTime(2023, 1, 32, 0, 0, 0).Format("%m-%d"), "02-01");
    EXPECT_EQ(CTime(2023, 1, 1, 0, 0, 0).Format(""), "");
}

TEST_F(TimeTest, OleDateTimeValidity)
{
    // The table holds dates on both sides of each limit: years 100 and 9999, leap days (2000 has
    // one, 1900 does not), months 0 and 13, and an hour of 24. Unlike CTime, which carries an
    // excess over, these must be refused.
    struct Case {
        int y, mo, d, h, mi, s;
        bool valid;
    } cases[] = {
        {2024, 2, 29, 0, 0, 0, true},     {2023, 2, 29, 0, 0, 0, false},  {2000, 2, 29, 12, 0, 0, true},
        {1900, 2, 29, 0, 0, 0, false},    {2024, 4, 31, 0, 0, 0, false},  {2024, 13, 1, 0, 0, 0, false},
        {2024, 0, 1, 0, 0, 0, false},     {2024, 1, 0, 0, 0, 0, false},   {2024, 1, 1, 24, 0, 0, false},
        {2024, 1, 1, 23, 60, 0, false},   {2024, 1, 1, 23, 59, 60, false}, {9999, 12, 31, 23, 59, 59, true},
        {10000, 1, 1, 0, 0, 0, false},    {100, 1, 1, 0, 0, 0, true},     {99, 12, 31, 0, 0, 0, false},
        {1899, 12, 29, 6, 0, 0, true},
    };
    for (const Case& c : cases) {
        COleDateTime dt;
        // SetDateTime returns 0 on success, and the status must agree with that result.
        int r = dt.SetDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s);
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s);
        EXPECT_EQ(r == 0, c.valid);
        EXPECT_EQ(dt.GetStatus() == COleDateTime::valid, c.valid);
        if (c.valid) {
            EXPECT_EQ(dt.GetYear(), c.y);
            EXPECT_EQ(dt.GetMonth(), c.mo);
            EXPECT_EQ(dt.GetDay(), c.d);
            EXPECT_EQ(dt.GetHour(), c.h);
            EXPECT_EQ(dt.GetMinute(), c.mi);
            EXPECT_EQ(dt.GetSecond(), c.s);
        } else {
            // An invalid date gives -1 from its getters and an empty string from Format, so it
            // cannot pass for a real date.
            EXPECT_EQ(dt.GetYear(), -1);
            EXPECT_EQ(dt.Format("%Y"), "");
        }
    }
}

TEST_F(TimeTest, OleDateTimeSerialNumbersAndFormat)
{
    COleDateTime epoch(1899, 12, 30, 0, 0, 0);
    EXPECT_DOUBLE_EQ(DATE(epoch), 0.0);
    COleDateTime y2k(2000, 1, 1, 18, 0, 0);
    // The whole part counts days from 30 December 1899 and the fraction is the share of a day: 18
    // of 24 hours is .75.
    EXPECT_DOUBLE_EQ(DATE(y2k), 36526.75);
    EXPECT_EQ(y2k.GetDayOfWeek(), 7); // Saturday
    EXPECT_EQ(y2k.GetDayOfYear(), 1);
    // Before the epoch the time of day counts forward from the day's start.
    COleDateTime before(1899, 12, 29, 6, 0, 0);
    // Day -1 with 6 hours is written -1.25, although the moment lies just 0.75 days before the
    // epoch.
    EXPECT_DOUBLE_EQ(DATE(before), -1.25);
    COleDateTime fromSerial(-1.25);
    EXPECT_EQ(fromSerial.Format("%Y-%m-%d %H:%M"), "1899-12-29 06:00");
    // The span cannot simply be added to the serial number. -1.25 + 0.75 is -0.5, which stands for
    // noon on 30 December, while the right answer is midnight.
    EXPECT_EQ((fromSerial + COleDateTimeSpan(0, 18, 0, 0)).Format("%Y-%m-%d %H:%M"), "1899-12-30 00:00");
    EXPECT_EQ((y2k - COleDateTimeSpan(1.0)).Format("%d/%m/%Y %a"), "31/12/1999 Fri");
    EXPECT_DOUBLE_EQ((y2k - epoch).GetTotalDays(), 36526.75);
    EXPECT_TRUE(epoch < y2k);
    EXPECT_TRUE(before < epoch);
    // A serial number a hair before midnight rounds to the next day's second.
    COleDateTime nearly(36526.0 - 0.1 / 86400);
    EXPECT_EQ(nearly.Format("%Y-%m-%d %H:%M:%S"), "2000-01-01 00:00:00");
    // Out of range serial numbers are not shown.
    EXPECT_EQ(COleDateTime(3.0e6).Format("%Y"), "");
    EXPECT_EQ(COleDateTime(2024, 2, 30, 0, 0, 0).Format(), "");
    EXPECT_EQ(COleDateTime(2024, 2, 3, 0, 0, 0).Format(), "02/03/24"); // C locale's date
}

} // namespace

// Time: CTime / CTimeSpan (seconds, local time), COleDateTime (days since
// 1899-12-30 with a validity status), GetTickCount, the performance counter and
// GetLocalTime. All of them read one clock that tests can set
// (vlm::TestClock), so a clock display or a time-out can be tested without
// waiting.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/vlmtypes.h"

#include <ctime>

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};

typedef double DATE;

// Leap years of the Gregorian calendar.
bool IsLeapYear(int year);

void GetLocalTime(SYSTEMTIME* st);
void GetSystemTime(SYSTEMTIME* st); // UTC
DWORD GetTickCount();               // milliseconds since the machine started, wraps after 49.7 days
ULONGLONG GetTickCount64();
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

namespace vlm {

// The clock behind every call above. Normally the system's clocks; once a
// test sets it, time stands still except when the test advances it.
class TestClock {
public:
    // Freezes the clock at a local date and time.
    static void Set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Freezes the clock at seconds since 1970 (UTC).
    static void SetUnix(std::int64_t seconds);
    // Moves a frozen clock (wall time, tick count and performance counter) on.
    static void Advance(std::int64_t milliseconds);
    // Back to the system's clocks.
    static void Reset();
    static bool IsSet();
};

// Wall time in milliseconds since 1970 (UTC), and monotonic nanoseconds.
std::int64_t NowUnixMs();
std::int64_t MonotonicNs();

} // namespace vlm

class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(std::int64_t seconds) : m_span(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds)
        : m_span(((std::int64_t(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}

    LONGLONG GetDays() const { return m_span / 86400; }
    LONGLONG GetTotalHours() const { return m_span / 3600; }
    LONG GetHours() const { return LONG(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const { return m_span / 60; }
    LONG GetMinutes() const { return LONG(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const { return m_span; }
    LONG GetSeconds() const { return LONG(m_span - GetTotalMinutes() * 60); }
    std::int64_t GetTimeSpan() const { return m_span; }
    // %D days, %H hours, %M minutes, %S seconds, %% a percent sign.
    CString Format(const char* format) const;

    CTimeSpan operator+(CTimeSpan o) const { return CTimeSpan(m_span + o.m_span); }
    CTimeSpan operator-(CTimeSpan o) const { return CTimeSpan(m_span - o.m_span); }
    CTimeSpan& operator+=(CTimeSpan o) { m_span += o.m_span; return *this; }
    CTimeSpan& operator-=(CTimeSpan o) { m_span -= o.m_span; return *this; }
    auto operator<=>(const CTimeSpan&) const = default;

private:
    std::int64_t m_span = 0;
};

class CTime {
public:
    CTime() = default;
    CTime(std::time_t t) : m_time(t) {}
    // Local date and time; out-of-range parts are carried over as mktime does.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
    CTime(const SYSTEMTIME& st, int dst = -1);

    static CTime GetCurrentTime();

    std::time_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;     // 1..12
    int GetDay() const;       // 1..31
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday .. 7 = Saturday
    bool GetLocalTm(std::tm* out) const;
    bool GetGmtTm(std::tm* out) const;
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;

    // strftime codes in local time (FormatGmt: UTC). An empty text comes back
    // for a time that cannot be shown.
    CString Format(const char* format) const;
    CString FormatGmt(const char* format) const;

    CTime operator+(CTimeSpan s) const { return CTime(m_time + s.GetTimeSpan()); }
    CTime operator-(CTimeSpan s) const { return CTime(m_time - s.GetTimeSpan()); }
    CTimeSpan operator-(CTime o) const { return CTimeSpan(std::int64_t(m_time - o.m_time)); }
    CTime& operator+=(CTimeSpan s) { m_time += s.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan s) { m_time -= s.GetTimeSpan(); return *this; }
    auto operator<=>(const CTime&) const = default;

private:
    std::time_t m_time = 0;
};

class COleDateTimeSpan {
public:
    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(long days, int hours, int minutes, int seconds)
        : m_span(days + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0) {}
    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 1440; }
    double GetTotalSeconds() const { return m_span * 86400; }
    long GetDays() const { return long(m_span); }
    auto operator<=>(const COleDateTimeSpan&) const = default;

    double m_span = 0;
};

// A date and time as days since 1899-12-30 00:00 (the fraction is the time of
// day). Valid from year 100 to 9999; a part that does not exist (31 April,
// hour 24) makes the value invalid, and an invalid value formats as an empty
// text and reports -1 for its parts.
class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(DATE date) : m_dt(date) {}
    COleDateTime(std::time_t t) { *this = t; }
    COleDateTime(const SYSTEMTIME& st);
    COleDateTime(int year, int month, int day, int hour, int minute, int second)
    {
        SetDateTime(year, month, day, hour, minute, second);
    }
    COleDateTime& operator=(std::time_t t);
    COleDateTime& operator=(DATE date)
    {
        m_dt = date;
        m_status = valid;
        return *this;
    }

    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus s) { m_status = s; }
    operator DATE() const { return m_dt; }

    // 0 on success; 1 (and status invalid) when the date or time does not exist.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const; // 1 = Sunday
    int GetDayOfYear() const; // 1 = 1 January
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    // strftime codes; without a format, the date and time in the locale's form
    // ("%x %X", the time left out when it is midnight).
    CString Format(const char* format = nullptr) const;

    COleDateTime operator+(COleDateTimeSpan s) const;
    COleDateTime operator-(COleDateTimeSpan s) const;
    COleDateTimeSpan operator-(const COleDateTime& o) const { return COleDateTimeSpan(LinearDays() - o.LinearDays()); }
    bool operator==(const COleDateTime& o) const { return m_status == o.m_status && m_dt == o.m_dt; }
    bool operator<(const COleDateTime& o) const { return LinearDays() < o.LinearDays(); }
    bool operator>(const COleDateTime& o) const { return o < *this; }
    bool operator<=(const COleDateTime& o) const { return !(o < *this); }
    bool operator>=(const COleDateTime& o) const { return !(*this < o); }

    DATE m_dt = 0;
    DateTimeStatus m_status = valid;

private:
    bool Parts(int& y, int& mo, int& d, int& h, int& mi, int& s) const;
    double LinearDays() const; // days since 1899-12-30 on a continuous scale (before it too)
};

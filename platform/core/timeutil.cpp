/*
 * Supplies the current time, tick counters and two date classes. A shared clock state, guarded by
 * one mutex, either passes the real clocks through or holds a frozen time set by TestClock; the
 * Win32-style calls and both GetCurrentTime methods read it through NowUnixMs or MonotonicNs, so
 * they all follow a frozen clock. CTime keeps Unix seconds and leaves calendar and time zone work
 * to the C library. COleDateTime keeps a fractional day count from 1899-12-30 and does its own
 * calendar arithmetic, with no time zone in it. Both classes format through FormatTm.
 */
#include "platform/core/timeutil.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <langinfo.h>
#include <mutex>
#include <vector>

namespace {

// While fixed is true, wallMs and monoNs are the time; while it is false they are leftovers that
// nobody reads.
struct ClockState {
    // Not recursive: code holding it may call RealUnixMs and RealMonotonicNs, but not NowUnixMs or
    // MonotonicNs, which would lock it again.
    std::mutex m;
    bool fixed = false;
    std::int64_t wallMs = 0;
    std::int64_t monoNs = 0;
};

ClockState& Clock()
{
    // Allocated once and never freed, so destructors of globals can still ask for the time while
    // the process ends.
    static ClockState* c = new ClockState;
    return *c;
}

// The monotonic clock counts from the machine's start, as the original tick
// count does, so a tick value of 0 never turns up in practice.
std::int64_t RealMonotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The wall clock can jump when the system time is changed, so durations belong to the monotonic
// clock.
std::int64_t RealUnixMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, which puts the leap day at the very end: January and February
    // belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the March-based year, from 0. The month becomes 0 for March up to 11 for February,
    // and (153 * month + 2) / 5 gives the days before it: 0, 31, 61, 92 and so on.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days. For 1970-01-01, era 4 and day 135080 within it give
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + std::int64_t(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    // Rounds towards minus infinity, so the day within the era stays in 0 to 146096 for dates
    // before the first era too.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days passed so far before dividing by 365; otherwise they would add up
    // and push late days of the era into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(std::int64_t(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, since it indexes the table unchecked.
    return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

// Adding this turns a stored day number into days since 1970, subtracting it goes back: 1970-01-01
// is stored as 25569.
constexpr std::int64_t kOleEpochFrom1970 = -25569; // 1899-12-30
constexpr double kMinDate = -657434.0;             // 0100-01-01
constexpr double kMaxDate = 2958465.999995;        // 9999-12-31 23:59:59

// strftime into a CString. Text the locale writes in UTF-8 (month and day
// names) is brought into the program's code page.
CString FormatTm(const char* format, const std::tm& tm)
{
    if (!format || !*format)
        return CString();
    std::vector<char> buf(256);
    for (;;) {
        std::size_t n = std::strftime(buf.data(), buf.size(), format, &tm);
        // strftime returns 0 both when the buffer is too small and when the text is really empty.
        // The buffer therefore grows fourfold up to 65536 bytes, and a 0 at that size is taken as
        // empty text.
        if (n > 0 || buf.size() >= 65536) {
            std::string out(buf.data(), n);
            bool ascii = true;
            for (unsigned char c : out)
                ascii = ascii && c < 0x80;
            // Plain ASCII is the same in both encodings, and under a locale that is not UTF-8 the
            // bytes are passed on as they are.
            if (!ascii && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
                out = vlm::Utf8ToGb(out);
            return CString(std::move(out));
        }
        buf.resize(buf.size() * 4);
    }
}

} // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

namespace vlm {

void TestClock::Set(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // The fields are local time; -1 lets mktime work out whether daylight saving applies on that
    // date.
    tm.tm_isdst = -1;
    SetUnix(std::int64_t(std::mktime(&tm)));
}

void TestClock::SetUnix(std::int64_t seconds)
{
    std::lock_guard<std::mutex> lk(Clock().m);
    // The monotonic value is captured only on the change from running to frozen. Setting another
    // wall time later, even an earlier one, leaves it alone, so tick counts do not jump back.
    if (!Clock().fixed)
        Clock().monoNs = RealMonotonicNs();
    Clock().fixed = true;
    Clock().wallMs = seconds * 1000;
}

void TestClock::Advance(std::int64_t ms)
{
    std::lock_guard<std::mutex> lk(Clock().m);
    // On a running clock this freezes it at the present moment first, then moves both values by
    // the same amount: 5 ms adds 5 to wallMs and 5000000 to monoNs.
    if (!Clock().fixed) {
        Clock().fixed = true;
        Clock().wallMs = RealUnixMs();
        Clock().monoNs = RealMonotonicNs();
    }
    Clock().wallMs += ms;
    Clock().monoNs += ms * 1000000;
}

void TestClock::Reset()
{
    std::lock_guard<std::mutex> lk(Clock().m);
    // Clearing the flag is enough, because the next SetUnix or Advance fills both values again.
    Clock().fixed = false;
}

bool TestClock::IsSet()
{
    std::lock_guard<std::mutex> lk(Clock().m);
    return Clock().fixed;
}

std::int64_t NowUnixMs()
{
    std::lock_guard<std::mutex> lk(Clock().m);
    return Clock().fixed ? Clock().wallMs : RealUnixMs();
}

std::int64_t MonotonicNs()
{
    std::lock_guard<std::mutex> lk(Clock().m);
    return Clock().fixed ? Clock().monoNs : RealMonotonicNs();
}

} // namespace vlm

// ---- Win32-style calls -------------------------------------------------------

namespace {
void FillSystemTime(SYSTEMTIME* st, bool local)
{
    if (!st)
        return;
    std::int64_t ms = vlm::NowUnixMs();
    // Division in C++ rounds towards zero, so times before 1970 need the shift to round down: -1
    // ms gives second -1, and the milliseconds below become -1 + 1000 = 999, never negative.
    std::int64_t secs = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    std::time_t t = std::time_t(secs);
    std::tm tm{};
    if (local)
        localtime_r(&t, &tm);
    else
        gmtime_r(&t, &tm);
    st->wYear = WORD(tm.tm_year + 1900);
    st->wMonth = WORD(tm.tm_mon + 1);
    st->wDayOfWeek = WORD(tm.tm_wday);
    st->wDay = WORD(tm.tm_mday);
    st->wHour = WORD(tm.tm_hour);
    st->wMinute = WORD(tm.tm_min);
    st->wSecond = WORD(tm.tm_sec);
    st->wMilliseconds = WORD(ms - secs * 1000);
}
} // namespace

void GetLocalTime(SYSTEMTIME* st) { FillSystemTime(st, true); }
void GetSystemTime(SYSTEMTIME* st) { FillSystemTime(st, false); }

// Keeps the low 32 bits, so it wraps to 0 after about 49.7 days; unsigned subtraction of two
// values still gives the right interval across one wrap.
DWORD GetTickCount() { return DWORD(GetTickCount64()); }
ULONGLONG GetTickCount64() { return ULONGLONG(vlm::MonotonicNs() / 1000000); }

// The counter runs in units of 100 ns, as on the original platform, so the
// callers' "ticks * 1000 / frequency" stays far from overflowing.
BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    count->QuadPart = vlm::MonotonicNs() / 100;
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    // Must match the division by 100 in QueryPerformanceCounter: 1000000000 ns / 100 = 10000000
    // counts a second.
    frequency->QuadPart = 10000000;
    return TRUE;
}

// ---- CTimeSpan ----------------------------------------------------------------

CString CTimeSpan::Format(const char* format) const
{
    std::string out;
    char num[32];
    for (const char* p = format ? format : ""; *p; ++p) {
        // A lone % at the end is copied as it stands, which also keeps the step below from running
        // past the terminator.
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        ++p;
        switch (*p) {
        case 'D': std::snprintf(num, sizeof num, "%lld", (long long)GetDays()); out += num; break;
        case 'H': std::snprintf(num, sizeof num, "%02ld", (long)GetHours()); out += num; break;
        case 'M': std::snprintf(num, sizeof num, "%02ld", (long)GetMinutes()); out += num; break;
        case 'S': std::snprintf(num, sizeof num, "%02ld", (long)GetSeconds()); out += num; break;
        case '%': out += '%'; break;
        // Unknown letters come out unchanged with their %, so "%x" stays "%x".
        default: out += '%'; out += *p; break;
        }
    }
    return CString(std::move(out));
}

// ---- CTime --------------------------------------------------------------------

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = dst < 0 ? -1 : (dst > 0 ? 1 : 0);
    // mktime normalises fields out of range instead of refusing them: month 13 of 2023 becomes
    // January 2024. COleDateTime::SetDateTime rejects such input.
    m_time = std::mktime(&tm);
}

// The milliseconds and the day of the week in the structure are not used.
CTime::CTime(const SYSTEMTIME& st, int dst)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, dst)
{
}

CTime CTime::GetCurrentTime()
{
    std::int64_t ms = vlm::NowUnixMs();
    return CTime(std::time_t(ms >= 0 ? ms / 1000 : (ms - 999) / 1000));
}

bool CTime::GetLocalTm(std::tm* out) const { return out && localtime_r(&m_time, out) != nullptr; }
bool CTime::GetGmtTm(std::tm* out) const { return out && gmtime_r(&m_time, out) != nullptr; }

namespace {
std::tm LocalTm(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}
} // namespace

int CTime::GetYear() const { return LocalTm(m_time).tm_year + 1900; }
int CTime::GetMonth() const { return LocalTm(m_time).tm_mon + 1; }
int CTime::GetDay() const { return LocalTm(m_time).tm_mday; }
int CTime::GetHour() const { return LocalTm(m_time).tm_hour; }
int CTime::GetMinute() const { return LocalTm(m_time).tm_min; }
int CTime::GetSecond() const { return LocalTm(m_time).tm_sec; }
// Counts from 1 for Sunday, whereas tm_wday and the SYSTEMTIME field count from 0.
int CTime::GetDayOfWeek() const { return LocalTm(m_time).tm_wday + 1; }

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    std::tm tm{};
    if (!GetLocalTm(&tm))
        return FALSE;
    st.wYear = WORD(tm.tm_year + 1900);
    st.wMonth = WORD(tm.tm_mon + 1);
    st.wDayOfWeek = WORD(tm.tm_wday);
    st.wDay = WORD(tm.tm_mday);
    st.wHour = WORD(tm.tm_hour);
    st.wMinute = WORD(tm.tm_min);
    st.wSecond = WORD(tm.tm_sec);
    // m_time holds whole seconds, so there is no fraction to report.
    st.wMilliseconds = 0;
    return TRUE;
}

CString CTime::Format(const char* format) const
{
    std::tm tm{};
    if (!GetLocalTm(&tm))
        return CString();
    return FormatTm(format, tm);
}

CString CTime::FormatGmt(const char* format) const
{
    std::tm tm{};
    if (!GetGmtTm(&tm))
        return CString();
    return FormatTm(format, tm);
}

// ---- COleDateTime -------------------------------------------------------------

COleDateTime::COleDateTime(const SYSTEMTIME& st)
{
    // The return value is dropped; a bad date shows only in m_status.
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
}

COleDateTime& COleDateTime::operator=(std::time_t t)
{
    std::tm tm{};
    if (!localtime_r(&t, &tm)) {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    SetDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return *this;
}

COleDateTime COleDateTime::GetCurrentTime()
{
    std::int64_t ms = vlm::NowUnixMs();
    return COleDateTime(std::time_t(ms >= 0 ? ms / 1000 : (ms - 999) / 1000));
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    // The order matters: the month is checked before DaysInMonth uses it as an index.
    bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
              day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
              second >= 0 && second <= 59;
    if (!ok) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    double days = double(DaysFromCivil(year, unsigned(month), unsigned(day)) - kOleEpochFrom1970);
    double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before the epoch the time is subtracted, so the whole part still names the day: 28 Dec 1899,
    // 18:00 is day -2 and is stored as -2.75, not -1.25.
    m_dt = days >= 0 ? days + time : days - time;
    m_status = valid;
    return 0;
}

// The stored value counts whole days from the epoch date with the time of day
// as an unsigned fraction, also before it (-1.25 is 29 Dec 1899, 06:00); this
// is the same instant on one continuous scale.
double COleDateTime::LinearDays() const
{
    double whole = std::trunc(m_dt);
    return whole + std::fabs(m_dt - whole);
}

bool COleDateTime::Parts(int& y, int& mo, int& d, int& h, int& mi, int& s) const
{
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (m_status != valid || !(m_dt >= kMinDate && m_dt <= kMaxDate))
        return false;
    // Rounds to whole seconds before splitting, because a fraction of a day is rarely exact in
    // binary and cutting it off could show 10:20:29 for 10:20:30.
    long long total = std::llround(LinearDays() * 86400.0);
    // Rounds the day down so the second of the day stays in 0 to 86399. A stored -1.25 is -0.75
    // linear, or -64800 s: day -1 and second 21600, which is 06:00.
    long long day = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    long long sod = total - day * 86400;
    CivilFromDays(day + kOleEpochFrom1970, y, mo, d);
    h = int(sod / 3600);
    mi = int(sod / 60 % 60);
    s = int(sod % 60);
    return true;
}

// Each getter splits the value afresh and returns -1 when it is invalid or out of range.
#define VLM_OLE_PART(name, expr)                                                                               \
    int COleDateTime::name() const                                                                              \
    {                                                                                                           \
        int y, mo, d, h, mi, s;                                                                                 \
        if (!Parts(y, mo, d, h, mi, s))                                                                         \
            return -1;                                                                                          \
        return expr;                                                                                            \
    }
// For GetDayOfWeek, day 0 (1970-01-01) was a Thursday: (0 + 11) % 7 + 1 = 5, with Sunday as 1.
// Adding 11 rather than 4 keeps the sum positive for dates before 1970, where the remainder can be
// as low as -6.
VLM_OLE_PART(GetYear, y)
VLM_OLE_PART(GetMonth, mo)
VLM_OLE_PART(GetDay, d)
VLM_OLE_PART(GetHour, h)
VLM_OLE_PART(GetMinute, mi)
VLM_OLE_PART(GetSecond, s)
VLM_OLE_PART(GetDayOfWeek, int(((DaysFromCivil(y, unsigned(mo), unsigned(d)) % 7) + 11) % 7) + 1)
VLM_OLE_PART(GetDayOfYear, int(DaysFromCivil(y, unsigned(mo), unsigned(d)) - DaysFromCivil(y, 1, 1)) + 1)
#undef VLM_OLE_PART

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    int y, mo, d, h, mi, s;
    if (!Parts(y, mo, d, h, mi, s))
        return false;
    st.wYear = WORD(y);
    st.wMonth = WORD(mo);
    st.wDay = WORD(d);
    st.wHour = WORD(h);
    st.wMinute = WORD(mi);
    st.wSecond = WORD(s);
    // Cannot see the -1 of a failed getter, since Parts has just succeeded on the same value.
    st.wDayOfWeek = WORD(GetDayOfWeek() - 1);
    st.wMilliseconds = 0;
    return true;
}

CString COleDateTime::Format(const char* format) const
{
    int y, mo, d, h, mi, s;
    if (!Parts(y, mo, d, h, mi, s))
        return CString();
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // strftime reads the weekday and day of the year as given and does not derive them from the
    // date, so both are filled in here.
    tm.tm_wday = GetDayOfWeek() - 1;
    tm.tm_yday = GetDayOfYear() - 1;
    tm.tm_isdst = -1;
    // Without a format, the locale's date is used, with the time added unless it is midnight.
    // CTime::Format returns empty text in that case.
    if (!format)
        format = (h == 0 && mi == 0 && s == 0) ? "%x" : "%x %X";
    return FormatTm(format, tm);
}

namespace {
// Reverses LinearDays: linear -1.25 has floor -2 and fraction 0.75, so it is stored as -2.75. An
// operand's invalid status is carried over, and a result outside the date range becomes invalid.
COleDateTime FromLinear(double linear, COleDateTime::DateTimeStatus status)
{
    COleDateTime r;
    double whole = std::floor(linear);
    double frac = linear - whole;
    r.m_dt = whole >= 0 ? linear : whole - frac;
    r.m_status = status;
    if (status == COleDateTime::valid && !(r.m_dt >= kMinDate && r.m_dt <= kMaxDate))
        r.m_status = COleDateTime::invalid;
    return r;
}
} // namespace

COleDateTime COleDateTime::operator+(COleDateTimeSpan span) const
{
    // Spans are added on the linear scale because the stored form is not continuous before the
    // epoch: adding 0.5 straight to -1.25 would move the time backwards from 06:00 to -0.75.
    return FromLinear(LinearDays() + span.m_span, m_status);
}

COleDateTime COleDateTime::operator-(COleDateTimeSpan span) const
{
    return FromLinear(LinearDays() - span.m_span, m_status);
}

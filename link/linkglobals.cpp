/*
 * Holds the link's program-wide values and the decoders for item names and clock replies. Code
 * that needs the current link state goes through LinkHolder, which always returns an object, so
 * its callers need no null test.
 */
#include "link/linkglobals.h"
#include "link/linkview.h"
#include "platform/core/hexdigit.h"

#include <cstring>

CString BrandCode;
int g_bIdSearch = 0;
int g_bRelink = 0;
CLinkView* g_pLinkView = nullptr;
ModuleClockValues ModuleClock;

CLinkView& LinkHolder()
{
    // Built on first use and shared by every call made while no view is set, so a change made to
    // it is still there at the next call.
    static CLinkView none;
    return g_pLinkView ? *g_pLinkView : none;
}

UINT LabelToNumber(const char* name)
{
    if (!name)
        return 0;
    UINT v = 0;
    if (name[0] == 'B') {
        for (const char* p = name + 1; *p >= '0' && *p <= '9'; ++p)
            v = v * 10 + UINT(*p - '0');
        return v;
    }
    std::size_t n = std::strlen(name);
    // Only the last two characters count: X123 reads 23, which is 2 * 16 + 3 = 35.
    for (const char* p = name + (n > 2 ? n - 2 : 0); *p; ++p) {
        const int d = HexDigitValue(*p);
        if (d < 0)
            break;
        v = v * 16 + UINT(d);
    }
    return v;
}

namespace {

// Fields of a clock reply ("BRR01").
constexpr int CLOCK_WEEKDAY = 8; // one digit
constexpr int CLOCK_HOUR = 9;    // this and the fields below: two digits
constexpr int CLOCK_MINUTE = 11;
constexpr int CLOCK_SECOND = 13;
constexpr int CLOCK_YEAR = 15;
constexpr int CLOCK_MONTH = 17;
constexpr int CLOCK_DAY = 19;

} // namespace

void TakeClockFields(const BYTE* reply, ModuleClockValues& clock)
{
    // Weekday, hour, minute, second, year, month, day from byte 8 on.
    struct Field {
        int first, digits, lo, hi;
        int* target;
    } fields[] = {
        {CLOCK_WEEKDAY, 1, 0, 6, &clock.weekday},
        {CLOCK_HOUR, 2, 0, 23, &clock.hour},
        {CLOCK_MINUTE, 2, 0, 59, &clock.minute},
        {CLOCK_SECOND, 2, 0, 59, &clock.second},
        {CLOCK_YEAR, 2, 0, 99, &clock.year},
        {CLOCK_MONTH, 2, 0, 12, &clock.month},
        {CLOCK_DAY, 2, 0, 31, &clock.day},
    };
    for (const Field& f : fields) {
        // A weekday that is no digit gives -1, below the lowest value allowed, so the range test
        // rejects it and the old value stays.
        const int v = f.digits == 1 ? (IsDecDigit(reply[f.first]) ? reply[f.first] - '0' : -1) : Dec2(reply + f.first);
        if (v >= f.lo && v <= f.hi)
            *f.target = v;
    }
}

#include "link/linkglobals.h"
#include "platform/core/hexdigit.h"

#include <cstring>

int StationId = 0;
CString BrandCode;
int g_bIdSearch = 0;
int g_bRelink = 0;
CLinkView* g_pLinkView = nullptr;
ModuleClockValues ModuleClock;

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
    for (const char* p = name + (n > 2 ? n - 2 : 0); *p; ++p) {
        const int d = HexDigitValue(*p);
        if (d < 0)
            break;
        v = v * 16 + UINT(d);
    }
    return v;
}

#include "link/linkglobals.h"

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
        int d;
        if (*p >= '0' && *p <= '9')
            d = *p - '0';
        else if (*p >= 'A' && *p <= 'F')
            d = *p - 'A' + 10;
        else if (*p >= 'a' && *p <= 'f')
            d = *p - 'a' + 10;
        else
            break;
        v = v * 16 + UINT(d);
    }
    return v;
}

// Program-wide values of the relay link (one copy each, living as long as the
// program).
#pragma once

#include "platform/core/cstring.h"

class CLinkView;

// Its first character is the edition character of every request.
extern CString BrandCode;
// 1 when the user chose the station search in the link dialog.
extern int g_bIdSearch;
// Set while a freshly opened document is to be linked without the dialog.
extern int g_bRelink;
// The view that last linked a relay (null before the first link).
extern CLinkView* g_pLinkView;
// The link state of that view; a neutral one while no view holds the link.
// Its Station() is the one the requests go to.
CLinkView& LinkHolder();

// The relay's clock as last read or as to be written.
struct ModuleClockValues {
    int year = 0;    // two digits
    int month = 1;
    int day = 1;
    int weekday = 0; // 0..6, 0 Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
};
extern ModuleClockValues ModuleClock;
// Takes the clock of a "BR" clock reply into `clock`: each field only when
// its digits are digits and within the field's range.
void TakeClockFields(const BYTE* reply, ModuleClockValues& clock);

// The number of an item from its name: after a leading 'B' the decimal number
// that follows; otherwise the last two characters (the whole text when shorter)
// as a hexadecimal number. Each reading stops at the first character that is
// not a digit of its base; an empty text gives 0. B012 gives 12, Q0A 10, H1F 31.
UINT LabelToNumber(const char* name);

// Locale information the controls need: decimal and group separators, the
// short-date order and its separator, through GetLocaleInfo as the code calls
// it. Taken from the user's locale settings (LC_NUMERIC, LC_TIME; LC_ALL and
// LANG as usual) and overridable by tests.
//
// (Named localeinfo.h: a header called locale.h in this folder would hide the
// C library's <locale.h> from every file that includes <clocale>.)
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/vlmtypes.h"

typedef DWORD LCID;
typedef DWORD LCTYPE;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

constexpr LCTYPE LOCALE_SDECIMAL = 0x0E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x0F;
constexpr LCTYPE LOCALE_SDATE = 0x1D;
constexpr LCTYPE LOCALE_STIME = 0x1E;
constexpr LCTYPE LOCALE_SSHORTDATE = 0x1F;
constexpr LCTYPE LOCALE_IDATE = 0x21; // "0" month-day-year, "1" day-month-year, "2" year-month-day
constexpr LCTYPE LOCALE_SPOSITIVESIGN = 0x50;
constexpr LCTYPE LOCALE_SNEGATIVESIGN = 0x51;

// Copies the value with its terminator into data (at most cchData bytes) and
// returns the bytes written; with cchData 0, returns the size needed. 0 when
// the locale supplies no value for the item, the item is unknown, or the
// buffer is too small.
int GetLocaleInfo(LCID locale, LCTYPE type, LPTSTR data, int cchData);
// The system's language id: 1028 for Traditional Chinese (zh_TW, zh_HK,
// zh_MO), 2052 for Simplified Chinese (other zh locales), 1033 otherwise;
// from LC_ALL, LC_MESSAGES or LANG, or what a test set.
typedef WORD LANGID;
LANGID GetSystemDefaultLangID();

namespace vlm {

enum class DateOrder { MonthFirst = 0, DayFirst = 1, YearFirst = 2 };

struct LocaleSettings {
    std::string decimal = ".";       // one character
    std::string group;               // one character, or empty when the locale groups no digits
    std::string negativeSign = "-";
    std::string dateSeparator = "/"; // one character
    std::string timeSeparator = ":";
    DateOrder dateOrder = DateOrder::MonthFirst;
    std::string shortDate = "MM/dd/yy"; // in the "yyyy MM dd" picture form
};

// What the calls report now: a test's settings when set, else the user's locale.
LocaleSettings CurrentLocaleSettings();
// The user's locale as the environment gives it.
LocaleSettings SystemLocaleSettings();
// For tests: report these settings until ResetLocaleSettings.
void SetLocaleSettings(const LocaleSettings& settings);
void ResetLocaleSettings();
// For tests: report this language id (0: the environment's again).
void SetSystemLangId(LANGID id);

// Reads a strftime date format (the locale's "%d.%m.%Y") into the date order,
// separator and picture of `out`; a format without day, month and year
// leaves them as they are.
void ApplyDateFormat(const char* strftimeFormat, LocaleSettings& out);

} // namespace vlm

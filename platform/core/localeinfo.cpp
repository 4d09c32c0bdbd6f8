/*
 * Answers Windows-style locale queries from the C library's locale data. GetLocaleInfo takes a
 * fresh copy of the settings on each call: the stored override when there is one, else values read
 * from the environment's locale, with separators cut to one character and the date format turned
 * into an order and a picture. One mutex guards the override. The language id takes a separate
 * path, with its own atomic override and its own look at the environment variables.
 */
#include "platform/core/localeinfo.h"

#include <atomic>
#include <cstdlib>

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <mutex>
#include <optional>

namespace {

std::mutex& OverrideLock()
{
    // Allocated once and never freed, so the lock stays usable while other statics are destroyed
    // at exit.
    static std::mutex* m = new std::mutex;
    return *m;
}
std::optional<vlm::LocaleSettings>& Override()
{
    static auto* o = new std::optional<vlm::LocaleSettings>;
    return *o;
}

// The controls use one character of each separator. Separators the locale
// writes as several bytes (a no-break space, a typographic apostrophe) become
// their plain ASCII look-alike; anything else is reported as not supplied.
std::string OneChar(const char* s)
{
    if (!s || !*s)
        return std::string();
    // A lone byte is kept only when it is ASCII; 0xA0, the no-break space of the Latin-1 family,
    // becomes a plain space.
    if (s[1] == '\0')
        return (unsigned char)s[0] == 0xA0 ? std::string(" ") : ((unsigned char)s[0] < 0x80 ? std::string(s) : std::string());
    if (!std::strcmp(s, "\xC2\xA0") || !std::strcmp(s, "\xE2\x80\xAF") || !std::strcmp(s, "\xE2\x80\x89"))
        return " ";
    if (!std::strcmp(s, "\xE2\x80\x99"))
        return "'";
    return std::string();
}

// Reads a strftime date format ("%d.%m.%Y") into the day/month/year order,
// its separator and the picture form ("dd.MM.yyyy").
void ParseDateFormat(const char* fmt, vlm::LocaleSettings& out)
{
    // The composite codes are spelled out first, so the loop below meets one field per code.
    std::string expanded;
    for (const char* p = fmt ? fmt : ""; *p; ++p) {
        if (p[0] == '%' && p[1] == 'D') {
            expanded += "%m/%d/%y";
            ++p;
        } else if (p[0] == '%' && p[1] == 'F') {
            expanded += "%Y-%m-%d";
            ++p;
        } else {
            expanded += *p;
        }
    }
    std::string picture, order, separator, literal;
    bool sepTaken = false;
    for (std::size_t i = 0; i < expanded.size(); ++i) {
        char c = expanded[i];
        // A '%' that ends the format has no code after it and counts as plain text.
        if (c != '%' || i + 1 >= expanded.size()) {
            literal += c;
            picture += c;
            continue;
        }
        char code = expanded[++i];
        // Flags and modifiers change how a field is padded or written, not which field it is, so
        // "%-d" reads as "%d".
        if (code == 'E' || code == 'O' || code == '-' || code == '_' || code == '0') {
            if (i + 1 >= expanded.size())
                break;
            code = expanded[++i];
        }
        const char* field = nullptr;
        char kind = 0;
        switch (code) {
        case 'd': field = "dd"; kind = 'd'; break;
        case 'e': field = "d"; kind = 'd'; break;
        case 'm': field = "MM"; kind = 'm'; break;
        case 'y': field = "yy"; kind = 'y'; break;
        case 'Y': field = "yyyy"; kind = 'y'; break;
        default: break;
        }
        if (!field)
            continue;
        // The separator is the text between the first and second fields only: "%d.%m.%Y" gives
        // ".".
        if (order.size() == 1 && !sepTaken) {
            separator = literal;
            sepTaken = true;
        }
        literal.clear();
        picture += field;
        order += kind;
    }
    if (order.size() != 3)
        return; // keep the defaults
    out.dateOrder = order[0] == 'd' ? vlm::DateOrder::DayFirst
                    : order[0] == 'y' ? vlm::DateOrder::YearFirst
                                      : vlm::DateOrder::MonthFirst;
    std::string sep = OneChar(separator.c_str());
    // "%d. %m. %Y" comes here: its separator ". " is two characters, OneChar returns nothing, and
    // the picture becomes "dd/MM/yyyy".
    if (sep.empty() || sep == " " ) {
        // A separator the controls cannot use (a CJK character, none at all):
        // the picture is rebuilt around '/'.
        sep = "/";
        // Indexed by the numeric value of DateOrder, so both must keep the same order.
        const char* pictures[] = {"MM/dd/yyyy", "dd/MM/yyyy", "yyyy/MM/dd"};
        picture = pictures[int(out.dateOrder)];
    }
    out.dateSeparator = sep;
    out.shortDate = picture;
}

} // namespace

namespace vlm {

LocaleSettings SystemLocaleSettings()
{
    LocaleSettings s;
    // A private locale object leaves the process's own locale unchanged. If the environment names
    // a locale that is not installed, "C" is used.
    locale_t loc = newlocale(LC_NUMERIC_MASK | LC_TIME_MASK, "", nullptr);
    if (!loc)
        loc = newlocale(LC_NUMERIC_MASK | LC_TIME_MASK, "C", nullptr);
    if (!loc)
        return s;
    std::string dec = OneChar(nl_langinfo_l(RADIXCHAR, loc));
    if (!dec.empty())
        s.decimal = dec;
    s.group = OneChar(nl_langinfo_l(THOUSEP, loc));
    // With the same character for both, a number could not be read back unambiguously, so grouping
    // gives way.
    if (s.group == s.decimal)
        s.group.clear();
    ApplyDateFormat(nl_langinfo_l(D_FMT, loc), s);
    std::string t = nl_langinfo_l(T_FMT, loc);
    // Skips conversion codes to reach the first real separator: "%H:%M:%S" stops at the first ':'.
    // "%T" or "%r" alone has none, and the default stays.
    std::size_t colon = t.find_first_not_of("%HIMSTRpklr0123456789 ");
    if (colon != std::string::npos && (unsigned char)t[colon] < 0x80)
        s.timeSeparator = t.substr(colon, 1);
    // Strings from nl_langinfo_l may not outlive the locale object; everything needed has been
    // copied by now.
    freelocale(loc);
    return s;
}

void ApplyDateFormat(const char* fmt, LocaleSettings& out) { ParseDateFormat(fmt, out); }

LocaleSettings CurrentLocaleSettings()
{
    {
        // The inner block copies the override under the lock and releases it before the slower
        // locale lookup.
        std::lock_guard<std::mutex> lk(OverrideLock());
        if (Override())
            return *Override();
    }
    return SystemLocaleSettings();
}

void SetLocaleSettings(const LocaleSettings& settings)
{
    std::lock_guard<std::mutex> lk(OverrideLock());
    Override() = settings;
}

void ResetLocaleSettings()
{
    std::lock_guard<std::mutex> lk(OverrideLock());
    Override().reset();
}

} // namespace vlm

namespace {
std::atomic<LANGID> g_langOverride{0};
}

void vlm::SetSystemLangId(LANGID id) { g_langOverride = id; }

LANGID GetSystemDefaultLangID()
{
    if (LANGID id = g_langOverride)
        return id;
    // In order of precedence; a variable set to an empty text counts as unset.
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    for (const char* v : vars)
        if (const char* value = std::getenv(v); value && *value) {
            locale = value;
            break;
        }
    if (locale.rfind("zh", 0) != 0)
        return 1033;
    // Compared as prefixes, so an encoding suffix as in "zh_TW.UTF-8" does not matter.
    for (const char* traditional : {"zh_TW", "zh_HK", "zh_MO"})
        if (locale.rfind(traditional, 0) == 0)
            return 1028;
    return 2052;
}

int GetLocaleInfo(LCID, LCTYPE type, LPTSTR data, int cchData)
{
    vlm::LocaleSettings s = vlm::CurrentLocaleSettings();
    std::string value;
    switch (type) {
    case LOCALE_SDECIMAL: value = s.decimal; break;
    case LOCALE_STHOUSAND: value = s.group; break;
    case LOCALE_SDATE: value = s.dateSeparator; break;
    case LOCALE_STIME: value = s.timeSeparator; break;
    case LOCALE_SSHORTDATE: value = s.shortDate; break;
    case LOCALE_IDATE: value = std::to_string(int(s.dateOrder)); break;
    // The empty text is a valid answer here, so it returns 1 for the terminator instead of
    // reaching the empty check below, which means "not supplied".
    case LOCALE_SPOSITIVESIGN: return cchData == 0 ? 1 : (data && cchData >= 1 ? (data[0] = '\0', 1) : 0);
    case LOCALE_SNEGATIVESIGN: value = s.negativeSign; break;
    default: return 0;
    }
    if (value.empty())
        return 0;
    // The size includes the terminator: "." needs 2, so a buffer of 1 gets 0 and stays untouched.
    int need = int(value.size()) + 1;
    if (cchData == 0)
        return need;
    if (!data || cchData < need)
        return 0;
    std::memcpy(data, value.c_str(), std::size_t(need));
    return need;
}

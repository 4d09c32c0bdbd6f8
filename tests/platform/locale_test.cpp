// Locale information through GetLocaleInfo: what the test environment's
// locale (C) supplies, and the settings a test sets.
#include "platform/core/localeinfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Info(LCTYPE type, int* result = nullptr)
{
    // Filled beforehand so that a call claiming success without writing shows up as "untouched" in
    // the failed comparison.
    char buf[260] = "untouched";
    int r = GetLocaleInfo(LOCALE_USER_DEFAULT, type, buf, int(sizeof buf));
    if (result)
        *result = r;
    return r > 0 ? std::string(buf) : std::string("<none>");
}

TEST(Locale, CLocaleSuppliesPointNoGroupingAndMonthFirstDates)
{
    // The settings belong to the whole process, so any left by an earlier test must go before the
    // locale's own values can be seen.
    vlm::ResetLocaleSettings();
    EXPECT_EQ(Info(LOCALE_SDECIMAL), ".");
    EXPECT_EQ(Info(LOCALE_STHOUSAND), "<none>"); // the C locale groups no digits
    EXPECT_EQ(Info(LOCALE_SDATE), "/");
    EXPECT_EQ(Info(LOCALE_SSHORTDATE), "MM/dd/yy");
    EXPECT_EQ(Info(LOCALE_IDATE), "0");
    EXPECT_EQ(Info(LOCALE_SNEGATIVESIGN), "-");
    // A type number the function has no value for must fail, not give an empty text.
    EXPECT_EQ(Info(0x7777), "<none>");
}

TEST(Locale, SizeQueryAndShortBuffer)
{
    vlm::LocaleSettings s;
    s.shortDate = "dd.MM.yyyy";
    vlm::SetLocaleSettings(s);
    // With no buffer and size 0 the call returns the size needed: ten characters of "dd.MM.yyyy"
    // and the terminator make 11.
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, nullptr, 0), 11);
    char small[4] = {'x', 'x', 'x', 'x'};
    // Four bytes cannot hold those 11, so the call returns 0 and must leave the buffer as it was.
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, small, 4), 0);
    EXPECT_EQ(small[0], 'x'); // nothing half-written
    vlm::ResetLocaleSettings();
}

TEST(Locale, TestSettingsReplaceTheLocale)
{
    struct Case {
        const char* decimal;
        const char* group;
        const char* sep;
        vlm::DateOrder order;
        const char* picture;
        const char* idate;
    } cases[] = {
        {",", ".", ".", vlm::DateOrder::DayFirst, "dd.MM.yyyy", "1"},
        {".", ",", "-", vlm::DateOrder::YearFirst, "yyyy-MM-dd", "2"},
        {".", ",", "/", vlm::DateOrder::MonthFirst, "M/d/yyyy", "0"},
    };
    for (const Case& c : cases) {
        vlm::LocaleSettings s;
        s.decimal = c.decimal;
        s.group = c.group;
        s.dateSeparator = c.sep;
        s.dateOrder = c.order;
        s.shortDate = c.picture;
        vlm::SetLocaleSettings(s);
        EXPECT_EQ(Info(LOCALE_SDECIMAL), c.decimal);
        EXPECT_EQ(Info(LOCALE_STHOUSAND), c.group);
        EXPECT_EQ(Info(LOCALE_SDATE), c.sep);
        EXPECT_EQ(Info(LOCALE_SSHORTDATE), c.picture);
        // The digit follows dateOrder alone: 0 for month first, 1 for day first, 2 for year first.
        EXPECT_EQ(Info(LOCALE_IDATE), c.idate);
    }
    // Without this the last case's settings would stay in force for later tests.
    vlm::ResetLocaleSettings();
    EXPECT_EQ(Info(LOCALE_SDECIMAL), ".");
}

TEST(Locale, DateFormatsOfLocalesGiveOrderSeparatorAndPicture)
{
    struct Case {
        const char* format;
        vlm::DateOrder order;
        const char* sep;
        const char* picture;
    } cases[] = {
        {"%m/%d/%y", vlm::DateOrder::MonthFirst, "/", "MM/dd/yy"},
        {"%d.%m.%Y", vlm::DateOrder::DayFirst, ".", "dd.MM.yyyy"},
        {"%Y-%m-%d", vlm::DateOrder::YearFirst, "-", "yyyy-MM-dd"},
        {"%F", vlm::DateOrder::YearFirst, "-", "yyyy-MM-dd"},
        {"%D", vlm::DateOrder::MonthFirst, "/", "MM/dd/yy"},
        {"%e/%m/%Y", vlm::DateOrder::DayFirst, "/", "d/MM/yyyy"},
        // A separator the date edit cannot use (CJK, UTF-8) becomes '/'.
        {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", vlm::DateOrder::YearFirst, "/", "yyyy/MM/dd"},
        {"%d %B %Y", vlm::DateOrder::MonthFirst, "/", "MM/dd/yy"}, // no month number: defaults stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // A fresh object for each case: a format that changes nothing, such as "%d %B %Y", must
        // show the defaults and not the values of the case before.
        vlm::LocaleSettings s;
        vlm::ApplyDateFormat(c.format, s);
        EXPECT_EQ(s.dateOrder, c.order);
        EXPECT_EQ(s.dateSeparator, c.sep);
        EXPECT_EQ(s.shortDate, c.picture);
    }
}

} // namespace

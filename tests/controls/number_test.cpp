// The number rule: whole digits, decimals, sign, grouping and prefix while
// typing, deleting and pasting.
#include "tests/controls/driver.h"
#include "tests/controls/locale_fixture.h"
#include "controls/maskedits.h"

#include <memory>

namespace {

auto Multi(const char* mask)
{
    return [=] {
        auto e = std::make_unique<CMultiMaskEdit>();
        e->SetMask(mask);
        return e;
    };
}

} // namespace

using NumberRule = LocaleTest;

TEST_F(NumberRule, SignAndDecimalsUnderTenthsMask)
{
    MonthFirst();
    const TypingCase cases[] = {
        {"", 0, 0, "1234", "123", 3, 3},
        {"", 0, 0, "1234.56", "123.5", 5, 5},
        {"123.5", 5, 5, "-", "-123.5", 6, 6},
        {"123.5", 5, 5, "--", "123.5", 5, 5},
        // The sign toggles from anywhere; the caret stays beside the same digit.
        {"123.5", 2, 2, "-", "-123.5", 3, 3},
        {"-123.5", 3, 3, "-", "123.5", 2, 2},
        {"-123.5", 0, 0, "-", "-123.5", 1, 1},
        // The point jumps behind the existing separator.
        {"123.5", 1, 1, ".", "123.5", 4, 4},
        // A full whole part takes a digit over the one at the caret, never over the sign.
        {"123.5", 0, 0, "9", "923.5", 1, 1},
        {"-123.5", 0, 0, "9", "-923.5", 2, 2},
        {"123.5", 3, 3, "9", "123.5", 3, 3},
        {"123.5", 4, 4, "9", "123.9", 5, 5},
        {"", 0, 0, "-5", "-5", 2, 2},
        {"", 0, 0, "x!", "", 0, 0},
    };
    CheckTable(Multi("###.#"), cases, std::size(cases));

    CMultiMaskEdit e;
    e.SetMask("###.#");
    EXPECT_EQ(e.m_numberRule.GetMaxWhole(), 3);
    EXPECT_EQ(e.m_numberRule.GetMaxDecimals(), 1);
    EXPECT_TRUE(e.m_numberRule.GetNegativeAllowed());
}

TEST_F(NumberRule, Grouping)
{
    MonthFirst();
    const TypingCase cases[] = {
        {"", 0, 0, "1234", "1,234", 5, 5},
        {"", 0, 0, "12345", "1,234", 5, 5},
        {"1,234", 0, 0, "{DEL}", "234", 0, 0},
        {"1,234", 1, 1, "{BS}", "234", 0, 0},
        {"1,234", 1, 1, "5", "1,534", 3, 3},
        {"234", 0, 0, "1", "1,234", 2, 2},
        {"1,234", 0, 5, "{DEL}", "", 0, 0},
    };
    CheckTable(Multi("#,###"), cases, std::size(cases));

    CNumberRule probe(nullptr, 0, 0);
    probe.SetFromMask("#,###.##");
    EXPECT_EQ(probe.GetMaxWhole(), 4);
    EXPECT_EQ(probe.GetMaxDecimals(), 2);
    EXPECT_EQ(probe.GetGroupSize(), 3);
}

TEST_F(NumberRule, NoSignNoDecimals)
{
    MonthFirst();
    auto make = [] { return std::make_unique<CNumberEdit>(-3, 0); };
    const TypingCase cases[] = {
        {"12", 2, 2, "-", "12", 2, 2},
        {"12", 2, 2, ".", "12", 2, 2},
        {"", 0, 0, "1-2.3", "123", 3, 3},
    };
    CheckTable(make, cases, std::size(cases));
}

TEST_F(NumberRule, PasteKeepsDigitsWithinTheLimits)
{
    MonthFirst();
    CMultiMaskEdit e;
    e.SetMask("###.#");
    EXPECT_EQ(SimulatePaste(e, "", 0, 0, "1a2b3c4.56").text, "123.5");
    EXPECT_EQ(SimulatePaste(e, "", 0, 0, "abc").text, "");
    EXPECT_EQ(SimulatePaste(e, "", 0, 0, "-7.25").text, "-7.2");
}

TEST_F(NumberRule, Prefix)
{
    MonthFirst();
    const TypingCase cases[] = {
        // A digit typed inside the prefix lands behind it.
        {"", 0, 0, "5", "V5", 2, 2},
        {"V123", 0, 0, "4", "V423", 2, 2},
        // Delete inside the prefix only acts when the selection reaches the end.
        {"V12", 0, 0, "{DEL}", "V12", 0, 0},
        {"V12", 0, 3, "{DEL}", "", 0, 0},
        // A deletion behind the prefix that empties the number keeps the prefix.
        {"V5", 1, 2, "{DEL}", "V", 1, 1},
        {"V5", 2, 2, "{BS}", "V", 1, 1},
    };
    CheckTable(Multi("V###"), cases, std::size(cases));
}

TEST_F(NumberRule, LocaleSeparators)
{
    DayFirst(); // ',' decimal, '.' groups
    auto make = [] { return std::make_unique<CNumberEdit>(5, 2); };
    const TypingCase cases[] = {
        {"", 0, 0, "12,5", "12,5", 4, 4},
        {"", 0, 0, "1.2,345", "12,34", 5, 5},
        {"12,5", 4, 4, "-", "-12,5", 5, 5},
    };
    CheckTable(make, cases, std::size(cases));

    // A separator the field cannot hold, or one that clashes with the
    // decimal separator, leaves a plain one in its place.
    vlm::LocaleSettings s;
    s.decimal = ",";
    s.group = ",";
    vlm::SetLocaleSettings(s);
    CNumberRule clash(nullptr, 3, 1);
    EXPECT_EQ(clash.GetDecimalSeparator(), ',');
    EXPECT_NE(clash.GetGroupSeparator(), ',');
    s.decimal = "\xA3\xAE"; // a double-byte full stop
    s.group = "";
    vlm::SetLocaleSettings(s);
    CNumberRule wide(nullptr, 3, 1);
    EXPECT_EQ(wide.GetDecimalSeparator(), '.');
    EXPECT_EQ(wide.GetGroupSeparator(), ',');
}

TEST_F(NumberRule, LadderTypingInsertsAfterDelete)
{
    MonthFirst();
    auto make = [] {
        auto e = std::make_unique<CNumberEdit>(4, 0);
        e->m_rule.SetLadderTyping(true);
        return e;
    };
    const TypingCase cases[] = {
        {"1234", 1, 1, "5", "1534", 2, 2},
        {"1234", 0, 0, "9", "9234", 1, 1},
    };
    CheckTable(make, cases, std::size(cases));
}

TEST_F(NumberRule, IntegerEdit)
{
    MonthFirst();
    struct Row {
        const char* text;
        int value;
    } rows[] = {{"-12", -12}, {"", 0}, {"7x", 7}, {"  42", 42}, {"99999999999", 2147483647}};
    for (const Row& r : rows) {
        CIntegerEdit e(5);
        CEditModel model;
        model.SetRawText(r.text);
        e.AttachSurface(&model);
        EXPECT_EQ(e.GetValue(), r.value) << r.text;
        e.AttachSurface(nullptr);
    }
    // Delete acts as in a plain edit.
    CIntegerEdit e(5);
    EXPECT_EQ(SimulateKey(e, "123", 0, 0, VK_DELETE).text, "23");
}

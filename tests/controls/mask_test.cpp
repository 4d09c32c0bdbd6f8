// The mask rule and the masked edit: typing, deleting, cutting and pasting
// against a mask of digit positions and literals.
#include "tests/controls/driver.h"
#include "controls/maskedits.h"

#include <memory>

namespace {

auto MaskEdit(const char* mask, UINT style = 0)
{
    return [=] {
        auto e = std::make_unique<CMaskEdit>("");
        e->m_rule.StoreMask(mask);
        e->m_rule.SetStyle(style);
        return e;
    };
}

} // namespace

TEST(MaskRule, DateMaskTyping)
{
    const TypingCase cases[] = {
        // The separators come from the digit typed at a literal, which comes again at the next digit position.
        {"", 0, 0, "12252023", "12/25/2023", 10, 10},
        {"", 0, 0, "12/25/2023", "12/25/2023", 10, 10},
        // Typing over a full text overwrites; at the end it is dropped.
        {"12/25/2023", 0, 0, "9", "92/25/2023", 1, 1},
        {"12/25/2023", 10, 10, "5", "12/25/2023", 10, 10},
        {"12", 2, 2, "/", "12/", 3, 3},
        {"12/25/2023", 2, 2, "/", "12/25/2023", 3, 3},
        {"12/25/2023", 2, 2, "7", "12/75/2023", 4, 4},
        // Letters are dropped anywhere.
        {"12/25/2023", 0, 0, "a", "12/25/2023", 0, 0},
        {"12", 2, 2, "a", "12", 2, 2},
        // A digit inside a short text overwrites too: inserting it would push '/' off its position.
        {"12/2", 0, 0, "9", "92/2", 1, 1},
        // Over a selection inside the text only the character at the caret is written.
        {"12/25/2023", 0, 4, "9", "92/25/2023", 1, 1},
        // A selection reaching the end goes, and the digit takes its place.
        {"12/25/2023", 6, 10, "7", "12/25/7", 7, 7},
        // Backspace inside the text only steps left; at the end it deletes.
        {"12/25/2023", 4, 4, "{BS}", "12/25/2023", 3, 3},
        {"12/25/2023", 10, 10, "{BS}", "12/25/202", 9, 9},
        {"12/25/2023", 6, 10, "{BS}", "12/25/", 6, 6},
    };
    CheckTable(MaskEdit("##/##/####"), cases, std::size(cases));
}

TEST(MaskRule, DeletePolicyAndClipboard)
{
    const TypingCase cases[] = {
        {"12345", 1, 1, "{DEL}", "12345", 1, 1},
        {"12345", 4, 4, "{DEL}", "1234", 4, 4},
        {"12345", 0, 5, "{DEL}", "", 0, 0},
        {"12345", 2, 5, "{DEL}", "12", 2, 2},
        {"12345", 1, 3, "{DEL}", "12345", 1, 3},
        {"12345", 0, 5, "{CUT}", "", 0, 0},
        {"12345", 1, 3, "{CUT}", "12345", 1, 3},
        {"12345", 0, 5, "{CLEAR}", "", 0, 0},
        {"12345", 1, 3, "{CLEAR}", "12345", 1, 3},
    };
    CheckTable(MaskEdit("#####"), cases, std::size(cases));
    // The policy does not look at the mask: it holds with none.
    CheckTable(MaskEdit(""), cases, std::size(cases));

    CMaskEdit edit("#####");
    CEditModel model("12345", 1, 3);
    edit.AttachSurface(&model);
    edit.DoCut();
    EXPECT_EQ(model.m_clipboard, "23"); // copied even where nothing may go
    edit.AttachSurface(nullptr);
}

TEST(MaskRule, DecimalPointFillsLeadingZeros)
{
    const TypingCase cases[] = {
        {"5", 1, 1, ".", "05.", 3, 3},
        {"", 0, 0, "5.2", "05.2", 4, 4},
        {"12.34", 2, 2, ".", "12.34", 3, 3},
        // Inside the whole digits the point would push them across: dropped.
        {"12", 1, 1, ".", "12", 1, 1},
        {"12", 0, 2, ".", "12", 0, 2},
        // A point behind the mask's point has nowhere to go.
        {"12.3", 4, 4, ".", "12.3", 4, 4},
    };
    CheckTable(MaskEdit("##.##"), cases, std::size(cases));
    const TypingCase tenths[] = {
        {"", 0, 0, "1.", "001.", 4, 4},
        {"", 0, 0, "12.5", "012.5", 5, 5},
        {"", 0, 0, "1234", "123.4", 5, 5},
        {"", 0, 0, "12345", "123.4", 5, 5},
    };
    CheckTable(MaskEdit("###.#"), tenths, std::size(tenths));
}

TEST(MaskRule, EmptyMaskTypesAsAPlainEdit)
{
    const TypingCase cases[] = {
        {"", 0, 0, "ab:1", "ab:1", 4, 4},
        {"abcd", 1, 1, "x", "axbcd", 2, 2},
        {"abcd", 1, 1, "{DEL}", "abcd", 1, 1},
        {"abcd", 3, 3, "{DEL}", "abc", 3, 3},
    };
    CheckTable(MaskEdit(""), cases, std::size(cases));
}

TEST(MaskRule, PasteKeepsTheConformingText)
{
    CMaskEdit edit("##");
    EXPECT_EQ(SimulatePaste(edit, "", 0, 0, "1a2").text, "1");
    EXPECT_EQ(SimulatePaste(edit, "", 0, 0, "123").text, "12");

    CMaskEdit date("##/##/####");
    EditOutcome out = SimulatePaste(date, "", 0, 0, "12252023");
    EXPECT_EQ(out.text, "12/25/2023");
    EXPECT_EQ(SimulatePaste(date, "", 0, 0, "12-25").text, "12");
}

TEST(MaskRule, RefusedInputIsSilent)
{
    CMaskEdit edit("##/##/####");
    for (const char* keys : {"a", "x", "/", "\xD6\xC3"}) {
        EditOutcome out = SimulateChars(edit, "12/25/2023", 0, 0, keys);
        EXPECT_TRUE(out.unchanged) << keys;
        EXPECT_EQ(out.beeps, 0) << keys;
    }
}

TEST(MaskRule, SettingTheTextConformsIt)
{
    CMaskEdit edit("");
    edit.m_rule.StoreMask("##/##/####");
    CEditModel model;
    edit.AttachSurface(&model);
    edit.SetText("12252023");
    EXPECT_EQ(model.GetText(), "12/25/2023");
    edit.DoSetWindowText("1225");
    EXPECT_EQ(model.GetText(), "12/25");
    edit.DoSetWindowText("12x25");
    EXPECT_EQ(model.GetText(), "12");

    // A new mask re-applies at once; the same mask again changes nothing.
    CMaskEdit number("");
    CEditModel m2("12345", 0, 0);
    number.AttachSurface(&m2);
    number.m_rule.SetMask("##.##");
    EXPECT_EQ(m2.GetText(), "12.34");
    edit.AttachSurface(nullptr);
    number.AttachSurface(nullptr);
}

TEST(MaskRule, RulesChangeSafelyBeforeTheWindowExists)
{
    CMaskEdit edit("");
    edit.m_rule.SetMask("###");
    edit.SetText("12345");
    EXPECT_EQ(edit.GetText(), "");
    EXPECT_EQ(edit.m_rule.GetMask(), "###");
}

TEST(MaskRule, ConformTable)
{
    struct Row {
        const char* text;
        const char* mask;
        const char* want;
    } rows[] = {
        {"12252023", "##/##/####", "12/25/2023"},
        {"12/25/2023", "##/##/####", "12/25/2023"},
        {"12/2a/2023", "##/##/####", "12/2"},
        {"1234567", "###.#", "123.4"},
        {"12.5", "###.#", "12"}, // '.' meets '#': the text ends there
        {"abc", "", "abc"},
        {"", "##", ""},
        {"123", "##.", "12."},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CMaskRule::Conform(r.text, r.mask), r.want) << r.text << " / " << r.mask;
    EXPECT_EQ(CMaskRule::Conform("1aF0", "####", true), "1aF0");
    EXPECT_EQ(CMaskRule::Conform("1aF0", "####", false), "1");
}

TEST(MaskRule, LadderTyping)
{
    const TypingCase cases[] = {
        // Overwriting the digit before the point leaves the caret behind the point.
        {"12.34", 1, 1, "5", "15.34", 3, 3},
        {"12.34", 0, 0, "5", "52.34", 1, 1},
        // A point at a digit position changes nothing.
        {"5", 1, 1, ".", "5", 1, 1},
        {"12.34", 0, 0, ".", "12.34", 0, 0},
        // The literal already at the caret is stepped over, also in a short text.
        {"12.3", 2, 2, ".", "12.3", 3, 3},
        {"12.3", 1, 1, "5", "15.3", 3, 3},
    };
    CheckTable(MaskEdit("##.##", MRS_LADDER), cases, std::size(cases));
}

// The hex mask edit, the hex helpers and the multi-mask edit's choice of rule.
#include "tests/controls/driver.h"
#include "platform/core/hexdigit.h"
#include "tests/controls/locale_fixture.h"
#include "controls/maskedits.h"

#include <climits>
#include <memory>

// Covers the hex mask edit, the conversion of hex text to numbers, and an edit that picks its
// text, mask or date rule from the mask it is given. Typing tables run through CheckTable with a
// factory for each kind of edit, while the remaining tests simulate input or attach a model
// themselves. The multi-mask tests set the month-first locale before building an edit, because one
// of the masks leads to the date rule.
TEST(HexMaskEdit, Typing)
{
    auto make = [] { return std::make_unique<CHexMaskEdit>("####"); };
    // A digit typed inside a full text replaces the one at the caret, but 12 still has room, so A
    // is inserted and gives A12. Backspace and Delete remove only the last character; further
    // inside, Backspace just moves the caret and Delete does nothing.
    const TypingCase cases[] = {
        {"", 0, 0, "1aF0", "1aF0", 4, 4},
        {"1aF0", 4, 4, "5", "1aF0", 4, 4},
        {"1aF0", 2, 2, "{BS}", "1aF0", 1, 1},
        {"1aF0", 4, 4, "{BS}", "1aF", 3, 3},
        {"1aF0", 0, 0, "b", "baF0", 1, 1},
        {"1aF0", 0, 0, "g.", "1aF0", 0, 0},
        {"12", 0, 0, "A", "A12", 1, 1},
        {"1aF0", 1, 1, "{DEL}", "1aF0", 1, 1},
        {"1aF0", 3, 3, "{DEL}", "1aF", 3, 3},
    };
    CheckTable(make, cases, std::size(cases));

    auto dashed = [] { return std::make_unique<CHexMaskEdit>("##-##"); };
    // With a literal in the mask, 12-3 is overwritten although a place is free, because inserting
    // would push digits across the dash. A typed dash steps over the one already there.
    const TypingCase withLiteral[] = {
        {"", 0, 0, "1234", "12-34", 5, 5},
        {"", 0, 0, "12-ab", "12-ab", 5, 5},
        {"12", 2, 2, "b", "12", 2, 2},
        {"12-34", 0, 0, "a", "a2-34", 1, 1},
        {"12-3", 0, 0, "f", "f2-3", 1, 1},
        {"12-34", 2, 2, "-", "12-34", 3, 3},
    };
    CheckTable(dashed, withLiteral, std::size(withLiteral));

    auto ladder = [] {
        auto e = std::make_unique<CHexMaskEdit>("####");
        e->SetLadderTyping(true);
        return e;
    };
    // A fully selected text is replaced by the typed digit, leaving c alone.
    const TypingCase ladderCases[] = {
        {"1aF0", 0, 0, "b", "baF0", 1, 1},
        {"1aF0", 0, 4, "c", "c", 1, 1},
        {"12", 0, 0, "A", "A12", 1, 1},
    };
    CheckTable(ladder, ladderCases, std::size(ladderCases));
}

TEST(HexMaskEdit, SettingTheText)
{
    CHexMaskEdit e("####");
    CEditModel model;
    e.AttachSurface(&model);
    // The plain text setting leaves the text as it is; SetText brings it into form.
    SetCtrlText(&e, "zz");
    EXPECT_EQ(model.GetText(), "zz");
    e.SetText("1aF0x");
    EXPECT_EQ(model.GetText(), "1aF0");
    // Six digits for four places: the surplus is cut from the end.
    e.SetText("ab12ab");
    EXPECT_EQ(model.GetText(), "ab12");
    EXPECT_EQ(SimulatePaste(e, "", 0, 0, "c0de!").text, "c0de");
    e.AttachSurface(nullptr);
}

TEST(HexText, Values)
{
    // A character that is no hex digit counts as -1 in its place, so 1G is 1*16 - 1 = 15. Sums too
    // large or too small for an int stop at its limits instead of wrapping, which is why twelve G
    // end at INT_MIN.
    struct Row {
        const char* text;
        int want;
    } rows[] = {
        {"1aF0", 6896}, {"", 0}, {"FF", 255}, {"ff", 255}, {"0", 0}, {"G", -1}, {"1G", 15},
        {"7FFFFFFF", INT_MAX}, {"FFFFFFFFFFFF", INT_MAX}, {"GGGGGGGGGGGG", INT_MIN},
        {"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFG", INT_MAX},
    };
    for (const Row& r : rows)
        EXPECT_EQ(HexTextToInt(r.text), r.want) << r.text;

    EXPECT_EQ(HexDigitValue('f'), 15);
    EXPECT_EQ(HexDigitValue('F'), 15);
    EXPECT_EQ(HexDigitValue('9'), 9);
    EXPECT_EQ(HexDigitValue('G'), -1);
    EXPECT_EQ(HexDigitValue(' '), -1);
    // Where char is signed this byte is negative, and it must still come out as no digit.
    EXPECT_EQ(HexDigitValue('\xC1'), -1);
}

using MultiMaskEdit = LocaleTest;

// Only the full date mask leads to the date rule; other masks made of # and separators go to the
// mask rule. A mask without any # selects the text rule, and its length becomes the limit, 3 for
// abc.
TEST_F(MultiMaskEdit, MaskChoosesTheRule)
{
    MonthFirst();
    CMultiMaskEdit e;
    EXPECT_EQ(e.GetActiveRule(), &e.m_textRule);
    // A number is no masked text: "###.#" is a mask like any other.
    e.SetMask("###.#");
    EXPECT_EQ(e.GetActiveRule(), &e.m_maskRule);
    e.SetMask("##/##/####");
    EXPECT_EQ(e.GetActiveRule(), &e.m_dateRule);
    e.SetMask("##-##");
    EXPECT_EQ(e.GetActiveRule(), &e.m_maskRule);
    EXPECT_EQ(e.m_maskRule.GetMask(), "##-##");
    e.SetMask("abc");
    EXPECT_EQ(e.GetActiveRule(), &e.m_textRule);
    EXPECT_EQ(e.m_textRule.GetMaxLength(), 3);
    e.SetMask("##.#-");
    EXPECT_EQ(e.GetActiveRule(), &e.m_maskRule);
}

TEST_F(MultiMaskEdit, TypingUnderEachRule)
{
    MonthFirst();
    auto with = [](const char* mask) {
        // CheckTable calls its factory without arguments, so the mask is captured by value in the
        // inner lambda.
        return [=] {
            auto e = std::make_unique<CMultiMaskEdit>();
            e->SetMask(mask);
            return e;
        };
    };
    // Only the length of xyz matters. At the limit a character inside the text replaces the next
    // one, abc becoming axc, while one typed at the end is refused.
    const TypingCase text[] = {
        {"", 0, 0, "abcd", "abc", 3, 3},
        {"abc", 1, 1, "x", "axc", 2, 2},
        {"abc", 3, 3, "x", "abc", 3, 3},
        {"ab", 2, 2, ":", "ab", 2, 2},
    };
    CheckTable(with("xyz"), text, std::size(text));
    const TypingCase mask[] = {{"", 0, 0, "1234", "12-34", 5, 5}};
    CheckTable(with("##-##"), mask, std::size(mask));
    const TypingCase date[] = {{"", 0, 0, "13", "1", 1, 1}, {"", 0, 0, "02292023", "02/28/2023", 10, 10}};
    CheckTable(with("##/##/####"), date, std::size(date));
}

TEST_F(MultiMaskEdit, TextRuleBeforeAnyMask)
{
    MonthFirst();
    CMultiMaskEdit e;
    EditOutcome out = SimulateChars(e, "", 0, 0, "a long text with no limit");
    EXPECT_EQ(out.text, "a long text with no limit");
    for (const char* bad : {"%", "'", "*", "\"", "+", "?", ">", "<", ":", "\\"}) {
        EditOutcome refused = SimulateChars(e, "ab", 2, 2, bad);
        EXPECT_EQ(refused.text, "ab") << bad;
        EXPECT_EQ(refused.beeps, 1) << bad;
    }
    // Typing a forbidden character is refused with a beep, but a paste only loses such characters
    // and keeps the rest.
    EXPECT_EQ(SimulatePaste(e, "", 0, 0, "a:b\\c").text, "abc");
}

// Each change of mask runs the present text through the new rule at once. The limit of 3 cuts
// abcdef to abc, and ##-## then leaves nothing, since abc holds no decimal digit. Going back to
// abc must bring the limit of 3 with it.
TEST_F(MultiMaskEdit, SwitchingMasksKeepsRuleSettingsAndReappliesText)
{
    MonthFirst();
    CMultiMaskEdit e;
    CEditModel model("abcdef", 6, 6);
    e.AttachSurface(&model);
    e.SetMask("abc");
    EXPECT_EQ(model.GetText(), "abc");
    e.SetMask("##-##");
    EXPECT_EQ(model.GetText(), "");
    e.SetText("1234");
    EXPECT_EQ(model.GetText(), "12-34");
    e.SetMask("abc");
    EXPECT_EQ(e.m_textRule.GetMaxLength(), 3);
    e.AttachSurface(nullptr);
}

TEST_F(MultiMaskEdit, DoubleByteCharactersGoWholeOrNotAtAll)
{
    MonthFirst();
    const UINT zhi = 0xD6C3; // GB2312 D6 C3
    CMultiMaskEdit e;
    EXPECT_EQ(SimulateChars(e, "", 0, 0, "").text, "");
    // Both bytes arrive in a single DoChar call. The model lives only for this call, so the edit
    // is detached before returning.
    auto typeZhi = [&](CFilterEdit& edit, const char* text, int caret) {
        CEditModel model(text, caret, caret);
        edit.AttachSurface(&model);
        edit.DoChar(zhi);
        edit.AttachSurface(nullptr);
        return model.GetText();
    };
    EXPECT_EQ(typeZhi(e, "a", 1), "a\xD6\xC3");
    e.SetMask("xyz"); // three bytes at most
    // One byte plus two just fills the limit of three; with ab it would take four, so neither byte
    // goes in. In the full abc the character is refused even in the middle, where a single byte
    // would replace its neighbour.
    EXPECT_EQ(typeZhi(e, "a", 1), "a\xD6\xC3");
    EXPECT_EQ(typeZhi(e, "ab", 2), "ab");
    EXPECT_EQ(typeZhi(e, "abc", 1), "abc");
    // The digit-only rules refuse the character as a whole, so no stray half is left in the text.
    CMaskEdit mask("###");
    EXPECT_EQ(typeZhi(mask, "1", 1), "1");
    CHexMaskEdit hex("####");
    EXPECT_EQ(typeZhi(hex, "1", 1), "1");
    CDateEdit date;
    EXPECT_EQ(typeZhi(date, "12", 2), "12");
}

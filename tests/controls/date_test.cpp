// The date rule and the date edit in month-first and day-first locales.
#include "tests/controls/driver.h"
#include "tests/controls/locale_fixture.h"
#include "controls/maskedits.h"

#include <memory>

namespace {
// Checks how a date edit answers typed keys, pastes, assigned texts, a narrowed range and the loss
// of focus. The tables hand a factory such as DateEdit to CheckTable, which builds a fresh edit
// and text model for each row, plays the script and compares text and selection, so no row depends
// on the one before. Other tests attach a model by hand and detach it again. The locale is chosen
// before an edit or rule is built, and the clock is fixed where today's date can be filled in.
auto DateEdit()
{
    return [] { return std::make_unique<CDateEdit>(); };
}
} // namespace

using DateRule = LocaleTest;

TEST_F(DateRule, MonthFirstTyping)
{
    MonthFirst();
    // The last two numbers are the selection left behind. Equal numbers are a plain caret, an
    // unequal pair covers digits that the rule rewrote. With 12/25/2023 and a 1 typed at 6 the
    // year would be 1023, below the lowest year, so the three digits after the 1 become 900 and 7
    // to 10 is selected.
    const TypingCase cases[] = {
        // After a 1 the month's second digit goes no higher than 2.
        {"", 0, 0, "13", "1", 1, 1},
        // February has no day in the thirties.
        {"", 0, 0, "02/3", "02/", 3, 3},
        // 29 is accepted while the year is open; the year 2023 brings it to 28.
        {"", 0, 0, "02292023", "02/28/2023", 10, 10},
        {"", 0, 0, "02292024", "02/29/2024", 10, 10},
        {"", 0, 0, "12/25/2023", "12/25/2023", 10, 10},
        // A new month that the day does not fit: the day becomes the month's last and is selected.
        {"01/31/2024", 1, 1, "4", "04/30/2024", 3, 5},
        // A first month digit that makes the month impossible brings the second one down.
        {"10/31/2023", 0, 0, "0", "01/31/2023", 1, 2},
        {"01/09/2024", 3, 3, "3", "01/30/2024", 4, 5},
        {"02/19/2024", 3, 3, "3", "02/19/2024", 3, 3},
        // The separator, or a digit, at a separator position.
        {"12", 2, 2, "/", "12/", 3, 3},
        {"12", 2, 2, "3", "12/3", 4, 4},
        {"12", 2, 2, "4", "12", 2, 2},
        {"12/31", 5, 5, "2", "12/31/2", 7, 7},
        {"12/31", 5, 5, "0", "12/31", 5, 5},
        // A year digit that leaves the range brings the later digits to the lowest allowed.
        {"12/25/2023", 6, 6, "1", "12/25/1900", 7, 10},
        {"12/25/2023", 10, 10, "1", "12/25/2023", 10, 10},
        // Backspace inside the text steps left.
        {"12/31/2023", 4, 4, "{BS}", "12/31/2023", 3, 3},
        {"12/31/2023", 10, 10, "{BS}", "12/31/202", 9, 9},
        {"12/31/2023", 0, 0, "x", "12/31/2023", 0, 0},
    };
    CheckTable(DateEdit(), cases, std::size(cases));
}

// The caret picks the field to step, and it stays where it was. A step stops at the end of its
// field and carries nothing over: day 31 of December does not run into January, and month 12 does
// not run into the next year. A step that leaves the day too large for the new month or year
// lowers the day, as 01/31 going to 02/28.
TEST_F(DateRule, ArrowKeysStepFields)
{
    MonthFirst();
    const TypingCase cases[] = {
        {"12/31/2023", 7, 7, "{UP}", "12/31/2024", 7, 7},
        {"12/31/2023", 10, 10, "{DOWN}", "12/31/2022", 10, 10},
        {"02/29/2024", 7, 7, "{UP}", "02/28/2025", 7, 7},
        {"01/01/1900", 7, 7, "{DOWN}", "01/01/1900", 7, 7},
        {"01/01/1900", 0, 0, "{DOWN}", "01/01/1900", 0, 0},
        {"01/01/1900", 3, 3, "{DOWN}", "01/01/1900", 3, 3},
        {"11/30/2023", 0, 0, "{UP}", "12/30/2023", 0, 0},
        {"12/30/2023", 1, 1, "{UP}", "12/30/2023", 1, 1},
        {"01/31/2023", 1, 1, "{UP}", "02/28/2023", 1, 1},
        {"12/31/2023", 3, 3, "{DOWN}", "12/30/2023", 3, 3},
        {"12/31/2023", 4, 4, "{UP}", "12/31/2023", 4, 4},
        {"12/31/9999", 8, 8, "{UP}", "12/31/9999", 8, 8},
        // Delete only at the end.
        {"12/31/2023", 3, 3, "{DEL}", "12/31/2023", 3, 3},
        {"12/31/2023", 9, 9, "{DEL}", "12/31/202", 9, 9},
    };
    CheckTable(DateEdit(), cases, std::size(cases));
}

// A paste is taken whole or not at all: a refused one puts back the old text and caret and beeps
// once. The trailing xyz is enough for refusal here, whereas Conform cuts the same tail off and
// keeps the date.
TEST_F(DateRule, PasteOfAnInvalidDateIsUndone)
{
    MonthFirst();
    CDateEdit e;
    EditOutcome bad = SimulatePaste(e, "12/3", 2, 2, "13/45/2023");
    EXPECT_EQ(bad.text, "12/3");
    EXPECT_EQ(bad.start, 2);
    EXPECT_EQ(bad.beeps, 1);
    EditOutcome junk = SimulatePaste(e, "", 0, 0, "12/25/2023xyz");
    EXPECT_EQ(junk.text, "");
    EXPECT_EQ(junk.beeps, 1);
    EditOutcome good = SimulatePaste(e, "", 0, 0, "12/25/2023");
    EXPECT_EQ(good.text, "12/25/2023");
    EXPECT_EQ(good.beeps, 0);
}

TEST_F(DateRule, ConformingText)
{
    MonthFirst();
    // Two rows below expect today's date, so the clock must stand still.
    vlm::TestClock::Set(2026, 3, 14, 10, 0, 0);
    CDateRule rule(nullptr);
    // Empty text stays empty, but a blank or an all-zero date becomes today. Parts that are
    // present are repaired one by one: in 02/2 the unfinished day turns into 01 and the missing
    // year into 1900, month 13 drops to 12, and year 0099 rises to 1900.
    struct Row {
        const char* text;
        const char* want;
    } rows[] = {
        {"", ""},
        {"12/25/2023", "12/25/2023"},
        {" ", "03/14/2026"},
        {"00/00/0000", "03/14/2026"},
        {"02/2", "02/01/1900"},
        {"02/30/2023", "02/28/2023"},
        {"13/01/2023", "12/01/2023"},
        {"12/25/2023xyz", "12/25/2023"},
        {"12/25/0099", "12/25/1900"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(rule.Conform(r.text), r.want) << r.text;

    // Both ways of setting the text of an attached edit must give the same results as calling
    // Conform directly.
    CDateEdit e;
    CEditModel model;
    e.AttachSurface(&model);
    e.SetText("02/30/2023");
    EXPECT_EQ(model.GetText(), "02/28/2023");
    e.DoSetWindowText(" ");
    EXPECT_EQ(model.GetText(), "03/14/2026");
    // The model is declared after the edit and so is destroyed before it. Detaching keeps the edit
    // from holding a pointer to a dead model.
    e.AttachSurface(nullptr);
}

TEST_F(DateRule, DayFirstLocale)
{
    DayFirst();
    CDateRule probe(nullptr);
    EXPECT_TRUE(probe.IsDayFirst());
    EXPECT_EQ(probe.GetSeparator(), '.');
    // With the day first, 31 is accepted while the month is still unknown, and the later digits
    // correct it: 31022023 ends as 28.02.2023. Where typing a month changes the day, the selection
    // moves back to the day, 0 to 2. A slash does not stand in for this locale's dot.
    const TypingCase cases[] = {
        {"", 0, 0, "31122023", "31.12.2023", 10, 10},
        {"", 0, 0, "32", "3", 1, 1},
        {"", 0, 0, "31.13", "31.1", 4, 4},
        {"", 0, 0, "31022023", "28.02.2023", 10, 10},
        {"", 0, 0, "29022024", "29.02.2024", 10, 10},
        {"31.01.2024", 4, 4, "4", "30.04.2024", 0, 2},
        {"31.12.2023", 0, 0, "{UP}", "31.12.2023", 0, 0},
        {"30.12.2023", 0, 0, "{UP}", "31.12.2023", 0, 0},
        {"31.12.2023", 3, 3, "{DOWN}", "30.11.2023", 3, 3},
        {"31", 2, 2, "/", "31", 2, 2},
    };
    CheckTable(DateEdit(), cases, std::size(cases));
}

TEST_F(DateRule, NarrowRange)
{
    MonthFirst();
    auto make = [] {
        auto e = std::make_unique<CDateEdit>();
        // The range belongs to the edit's own rule, so the factory has to set it anew for each
        // row.
        e->m_rule.SetRange(COleDateTime(2020, 3, 15, 0, 0, 0), COleDateTime(2030, 10, 20, 0, 0, 0));
        return e;
    };
    // Values outside the range are brought to its nearest end.
    CDateEdit probe;
    probe.m_rule.SetRange(COleDateTime(2020, 3, 15, 0, 0, 0), COleDateTime(2030, 10, 20, 0, 0, 0));
    // The day is kept if it fits: February 2020 lies before the range, but raising the month to
    // March already gives a date past the 15th, so the 20 remains.
    EXPECT_EQ(probe.m_rule.Conform("02/20/2020"), "03/20/2020");
    EXPECT_EQ(probe.m_rule.Conform("12/31/2031"), "10/20/2030");
    EXPECT_EQ(probe.m_rule.Conform("01/10/2019"), "03/15/2020");
    EXPECT_TRUE(probe.m_rule.IsValidText("03/15/2020"));
    EXPECT_FALSE(probe.m_rule.IsValidText("03/14/2020"));
    // The scripts press more often than the range allows. From the 20th, five steps down reach the
    // 15th and the sixth does nothing. In the last row October is allowed but the 30th is not, so
    // the day drops to 20.
    const TypingCase cases[] = {
        {"03/20/2020", 4, 4, "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}", "03/15/2020", 4, 4},
        {"10/18/2030", 4, 4, "{UP}{UP}{UP}{UP}", "10/20/2030", 4, 4},
        {"09/30/2030", 1, 1, "{UP}", "10/20/2030", 1, 1},
    };
    CheckTable(make, cases, std::size(cases));
}

TEST_F(DateRule, FocusLossChecks)
{
    MonthFirst();
    vlm::TestClock::Set(2026, 3, 14, 10, 0, 0);
    // Unfinished and empty texts answer to different bits. With 0x01, 0x10 and 0x40 set, 02/2
    // causes a beep, a message and a return of the focus, while empty text passes silently; 0x02,
    // 0x20 and 0x80 do the same for empty text. In the rows with 0x800 nothing happens, whatever
    // else is set.
    struct Row {
        int options;
        const char* text;
        const char* wantText;
        int beeps, messages, focus;
    } rows[] = {
        {0x01 | 0x10 | 0x40, "02/2", "02/2", 1, 1, 1},
        {0x01 | 0x04 | 0x10 | 0x40, "02/2", "02/01/1900", 1, 1, 1},
        {0x01, "02/2", "02/2", 1, 0, 0},
        {0x10, "02/2", "02/2", 0, 0, 1},
        {0x40, "02/2", "02/2", 0, 0, 0},
        {0x01 | 0x10 | 0x40, "12/25/2023", "12/25/2023", 0, 0, 0},
        {0x01 | 0x10 | 0x40, "", "", 0, 0, 0},
        {0x02 | 0x20 | 0x80, "", "", 1, 1, 1},
        {0x08, "", "03/14/2026", 0, 0, 0},
        {0x800 | 0x01 | 0x10 | 0x40, "02/2", "02/2", 0, 0, 0},
        {0x800 | 0x08, "", "", 0, 0, 0},
    };
    for (const Row& r : rows) {
        CDateEdit e;
        e.m_rule.ModifyOptions(0xFFF, r.options);
        CEditModel model;
        // The raw text goes in before the edit is attached, so that an unfinished date is still
        // unfinished when the focus leaves.
        model.SetRawText(r.text);
        e.AttachSurface(&model);
        e.DoKillFocus();
        EXPECT_EQ(model.GetText(), r.wantText) << r.options << " " << r.text;
        EXPECT_EQ(model.m_nBeeps, r.beeps) << r.options << " " << r.text;
        EXPECT_EQ(int(model.m_messages.size()), r.messages) << r.options << " " << r.text;
        EXPECT_EQ(model.m_nFocusTaken, r.focus) << r.options << " " << r.text;
        // Rows without a message have no first element to read.
        if (!model.m_messages.empty()) {
            EXPECT_EQ(model.m_messages[0], "Please specify a date between 01/01/1900 and 12/31/9999.");
        }
        e.AttachSurface(nullptr);
    }
}

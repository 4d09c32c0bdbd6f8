// The PWM block's property dialog opened from the view: the entries' checks
// (T at least t), value sources, PPM on the first channel, the channel list
// and the inputs a mode change re-lays.
#include "tests/fbd-dialogs/pulseanalog_fixture.h"

#include "fbd/dialogs/pwmdlg.h"

namespace dlgtest::pwmdlg {
namespace {

using D = CPWMDlg;

class PwmDlgTest : public PulseAnalogDlgTest {};

TEST_F(PwmDlgTest, PeriodSmallerThanWidthIsRefusedOnItsEntry)
{
    CPWM* p = PlaceOperand<CPWM>(BT_PWM, "P01", OK_P);
    bool refocused = false;
    int shownAgain = -1;
    user = [&](CDialog& d, int round) {
        if (round == 1) {
            EXPECT_EQ(Entries(d, D::IDC_CHANNEL), (std::vector<std::string>{"01", "02"}));
            EXPECT_EQ(Selected(d, D::IDC_ENTRY), 0);
            EXPECT_EQ(TextOf(d, D::IDC_PERIOD), "1");
            EXPECT_EQ(TextOf(d, D::IDC_WIDTH), "0");
            Choose(d, D::IDC_ENTRY, 3);
            Type(d, D::IDC_PERIOD, "5");
            Type(d, D::IDC_WIDTH, "6");
            Choose(d, D::IDC_ENTRY, 5); // stores entry 3
            Type(d, D::IDC_PERIOD, "100");
            Type(d, D::IDC_WIDTH, "40");
            return IDOK;
        }
        // The dialog stayed open on entry 3 with its period selected.
        shownAgain = Selected(d, D::IDC_ENTRY);
        refocused = Focused(d, D::IDC_PERIOD);
        EXPECT_EQ(TextOf(d, D::IDC_PERIOD), "5");
        Type(d, D::IDC_PERIOD, "6"); // equal is enough
        return IDOK;
    };
    Edit(p);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(messages, std::vector<CString>{"Error:\nT(1~32767),t(0~32767) and T must be  larger than t!"});
    EXPECT_EQ(shownAgain, 3);
    EXPECT_TRUE(refocused);
    EXPECT_EQ(p->m_nPeriod[3], 6);
    EXPECT_EQ(p->m_nWidth[3], 6);
    EXPECT_EQ(p->m_nPeriod[5], 100);
    EXPECT_EQ(p->m_nWidth[5], 40);
    EXPECT_EQ(p->m_nPeriod[0], 1); // the other entries as they were
    EXPECT_EQ(p->m_nWidth[0], 0);
    EXPECT_EQ(p->m_nEntry, 3);      // the entry shown on OK
    EXPECT_EQ(p->m_nMode, 1);
}

// Switching entries with a value half-typed is refused as OK refuses it:
// the range message, the entry stays shown with the field focused, and the
// value typed after it is the one stored.
TEST_F(PwmDlgTest, EntrySwitchRefusesAHalfTypedValue)
{
    struct Case {
        const char* name;
        int periodSource; // list index of the period's source
        UINT field;
        const char* message;
        const char* storedText; // how the stored 7 is shown again
    };
    const Case cases[] = {
        {"period", 0, D::IDC_PERIOD, "Please enter a number between 1 and 32767.", "7"},
        {"width", 0, D::IDC_WIDTH, "Please enter a number between 0 and 32767.", "7"},
        {"period from V", 1, D::IDC_PERIOD_NUMBER, "Please enter a number between 01 and 08.", "07"},
    };
    CPWM* p = PlaceOperand<CPWM>(BT_PWM, "P01", OK_P);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        int shownAfterRefusal = -1;
        bool focused = false;
        user = [&](CDialog& d, int) {
            if (c.periodSource != 0)
                Choose(d, D::IDC_PERIOD_SOURCE, c.periodSource);
            Type(d, c.field, "");
            Choose(d, D::IDC_ENTRY, 4);
            shownAfterRefusal = Selected(d, D::IDC_ENTRY);
            focused = Focused(d, c.field);
            Type(d, c.field, "7");
            Choose(d, D::IDC_ENTRY, 4);
            Choose(d, D::IDC_ENTRY, 0);
            EXPECT_EQ(TextOf(d, c.field), c.storedText);
            return IDOK;
        };
        rounds = 0;
        Edit(p);
        EXPECT_EQ(messages, std::vector<CString>{c.message});
        EXPECT_EQ(shownAfterRefusal, 0);
        EXPECT_TRUE(focused);
        EXPECT_EQ(c.field == D::IDC_WIDTH ? p->m_nWidth[0] : p->m_nPeriod[0], 7);
    }
}

TEST_F(PwmDlgTest, SourcesTakeNumbersInTheirRangeAndAreExemptFromTheComparison)
{
    CPWM* p = PlaceOperand<CPWM>(BT_PWM, "P02", OK_P);
    std::vector<std::string> typed;
    user = [&](CDialog& d, int) {
        // Pulse-pause modulation is for P01 only.
        EXPECT_FALSE(Enabled(d, D::IDC_MODE));
        EXPECT_FALSE(Enabled(d, D::IDC_OPTION));
        EXPECT_FALSE(Enabled(d, D::IDC_PERIOD_NUMBER));
        Choose(d, D::IDC_ENTRY, 2);
        Choose(d, D::IDC_PERIOD_SOURCE, 3); // AT
        EXPECT_FALSE(Enabled(d, D::IDC_PERIOD));
        EXPECT_TRUE(Enabled(d, D::IDC_PERIOD_NUMBER));
        typed.push_back(TextOf(d, D::IDC_PERIOD_NUMBER).GetString());
        for (const char* t : {"5", "4", "G"}) {
            Type(d, D::IDC_PERIOD_NUMBER, t);
            typed.push_back(TextOf(d, D::IDC_PERIOD_NUMBER).GetString());
        }
        Type(d, D::IDC_WIDTH, "30000"); // above a sourced period: no comparison
        Choose(d, D::IDC_ENTRY, 4);
        Choose(d, D::IDC_WIDTH_SOURCE, 5); // a function block
        for (const char* t : {"0", "260", "259", "12A"}) {
            Type(d, D::IDC_WIDTH_NUMBER, t);
            typed.push_back(TextOf(d, D::IDC_WIDTH_NUMBER).GetString());
        }
        Choose(d, D::IDC_PERIOD_SOURCE, 1); // V
        Type(d, D::IDC_PERIOD_NUMBER, "8");
        Choose(d, D::IDC_ENTRY, 2); // back: entry 2 as stored
        typed.push_back(TextOf(d, D::IDC_PERIOD_NUMBER).GetString());
        typed.push_back(TextOf(d, D::IDC_WIDTH).GetString());
        return IDOK;
    };
    Edit(p);
    EXPECT_TRUE(messages.empty());
    // AT 1 to 4: 5 and G refused; a block 1 to 259: 0 may become 01 to 09,
    // the 0 of 260 and the A of 12A refused. Entry 2 shows its stored source again.
    EXPECT_EQ(typed, (std::vector<std::string>{"01", "01", "4", "4", "0", "26", "259", "12", "04", "30000"}));
    EXPECT_EQ(p->m_nPeriodKind[2], 4); // AT
    EXPECT_EQ(p->m_nPeriod[2], 4);
    EXPECT_EQ(p->m_nWidthKind[2], 0);
    EXPECT_EQ(p->m_nWidth[2], 30000);
    EXPECT_EQ(p->m_nPeriodKind[4], 2); // V08
    EXPECT_EQ(p->m_nPeriod[4], 8);
    EXPECT_EQ(p->m_nWidthKind[4], 6); // B012
    EXPECT_EQ(p->m_nWidth[4], 12);
    EXPECT_EQ(p->m_nPeriodKind[0], 0);
}

TEST_F(PwmDlgTest, PpmOnTheFirstChannelKeepsInputOneAndChecksItsValues)
{
    CPWM* p = PlaceOperand<CPWM>(BT_PWM, "P01", OK_P, 200, 100);
    p->m_nPeriod[6] = 50;
    p->m_nWidth[6] = 20;
    for (int i = 1; i <= 4; ++i) {
        CString src;
        src.Format("I%.2X", i);
        Source(src, 40 + 60 * i);
        Wire(src, "P01", std::to_string(i).c_str());
    }
    user = [&](CDialog& d, int round) {
        if (round == 1) {
            Choose(d, D::IDC_MODE, 1);
            EXPECT_FALSE(Shown(d, D::IDC_ENTRY));
            EXPECT_TRUE(Shown(d, D::IDC_PN));
            EXPECT_EQ(TextOf(d, D::IDC_PN), "0");
            EXPECT_EQ(TextOf(d, D::IDC_PF), "100");
            Type(d, D::IDC_PF, "0"); // may still become 01 to 09: refused at OK
            return IDOK;
        }
        EXPECT_TRUE(Focused(d, D::IDC_PF));
        Type(d, D::IDC_PF, "1000");
        Type(d, D::IDC_PN, "250");
        return IDOK;
    };
    Edit(p);
    EXPECT_EQ(messages, std::vector<CString>{"Please enter a number between 1 and 1000."});
    EXPECT_EQ(p->m_nMode, 2);
    EXPECT_EQ(p->m_nPeriod[0], 250);
    EXPECT_EQ(p->m_nWidth[0], 1000);
    EXPECT_EQ(p->m_nPeriod[6], 1); // switching modes resets the entries
    EXPECT_EQ(p->m_nPinCount, 1);
    EXPECT_EQ(Pins("P01", 0), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Feeder("P01", "1"), "I01");
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 1);
    EXPECT_EQ(Pin("P01", "1", 0)->m_nY, 130); // alone, in the middle

    // Another channel is PWM only: choosing it leaves PPM, and the block
    // takes the new channel's name.
    user = [&](CDialog& d, int) {
        EXPECT_EQ(Selected(d, D::IDC_MODE), 1);
        Choose(d, D::IDC_CHANNEL, 1);
        EXPECT_EQ(Selected(d, D::IDC_MODE), 0);
        EXPECT_FALSE(Enabled(d, D::IDC_MODE));
        EXPECT_EQ(TextOf(d, D::IDC_PERIOD), "1");
        EXPECT_EQ(TextOf(d, D::IDC_WIDTH), "0");
        return IDOK;
    };
    rounds = 0;
    Edit(p);
    EXPECT_EQ(p->m_strName, "P02");
    EXPECT_EQ(p->m_nMode, 1);
    EXPECT_EQ(p->m_nPinCount, 4);
    EXPECT_EQ(Pins("P02", 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Feeder("P02", "1"), "I01");
    for (const char* n : {"2", "3", "4"})
        EXPECT_EQ(Feeder("P02", n), "") << n;
    EXPECT_EQ(Pin("P02", "4", 0)->m_nY, 148);
    EXPECT_FALSE(ops->IsUsed(OK_P, 1));
    EXPECT_TRUE(ops->IsUsed(OK_P, 2));
}

TEST_F(PwmDlgTest, CancelAndTheSecondFamilyChangeNothingTheyMayNot)
{
    CPWM* p = PlaceOperand<CPWM>(BT_PWM, "P01", OK_P);
    doc->Family = 1;
    user = [&](CDialog& d, int) {
        for (UINT id : {D::IDC_MODE, D::IDC_CHANNEL, D::IDC_PERIOD_SOURCE, D::IDC_WIDTH_SOURCE})
            EXPECT_FALSE(Enabled(d, id)) << id;
        Type(d, D::IDC_PERIOD, "77");
        return IDCANCEL;
    };
    Edit(p);
    EXPECT_EQ(p->m_nPeriod[0], 1);
    // A block read from a file with an entry the lists cannot show opens on entry 1.
    doc->Family = 0;
    p->m_nEntry = -1;
    p->m_nPeriodKind[0] = 9;
    user = [&](CDialog& d, int) {
        EXPECT_EQ(Selected(d, D::IDC_ENTRY), 0);
        EXPECT_EQ(Selected(d, D::IDC_PERIOD_SOURCE), 0);
        return IDCANCEL;
    };
    Edit(p);
}

TEST_F(PwmDlgTest, Screenshot)
{
    CPWM* p = PlaceOperand<CPWM>(BT_PWM, "P01", OK_P);
    p->m_nPeriod[0] = 100;
    p->m_nWidth[0] = 25;
    p->m_nWidthKind[1] = 2;
    p->m_nWidth[1] = 3;
    p->m_strLabel = "Heater";
    user = [&](CDialog& d, int) {
        Shoot(d, "pwm", {"Heater"});
        Choose(d, D::IDC_MODE, 1);
        Shoot(d, "ppm", {"Heater"});
        return IDCANCEL;
    };
    Edit(p);
}

} // namespace
} // namespace dlgtest::pwmdlg

// The timer's property dialog opened from the view: presets between time
// bases, the mode list and its texts, the number checks, mode 6 and its
// second timer, the read-only form while simulating, and the pins a mode
// change re-lays.
#include "tests/fbd-dialogs/funcdlg_fixture.h"

#include "fbd/model/blocks.h"
#include "fbd/dialogs/timerdlg.h"

namespace dlgtest::timerdlg {
namespace {

using D = CTimerDlg;

// Each test sets `user`, which plays the user inside the dialog, and then calls Edit. An OK that
// the dialog refuses brings `user` back with the next round number, so tests of refusals answer
// IDCANCEL from round 2 on; otherwise the dialog would not end.
class TimerDlgTest : public FuncDlgTest {};

// A base change keeps the four digits and moves the decimal point, so the value changes. Base 0
// shows two decimals, base 1 one, bases 2 and 3 none. 5.0 in base 0 is "05.00"; the digits 0500
// read in base 1 are "050.0", stored as 50.0. Going back, 0.5 in base 1 is "000.5" and becomes
// "00.05" in base 0.
struct BaseCase {
    int from;
    float preset;
    int to;
    const char* shown;  // the preset field after the base change
    const char* unit;   // its unit word
    float stored;       // the preset the block keeps on OK
};

TEST_F(TimerDlgTest, PresetKeepsItsDigitsWhenTheTimeBaseChanges)
{
    const BaseCase cases[] = {
        {0, 5.0f, 1, "050.0", "Sec", 50.0f},   {1, 123.4f, 3, "1234", "Min", 1234.0f},
        {3, 1234.0f, 0, "12.34", "Sec", 12.34f}, {0, 5.0f, 2, "0500", "Sec", 500.0f},
        {2, 500.0f, 0, "05.00", "Sec", 5.0f},   {1, 0.5f, 0, "00.05", "Sec", 0.05f},
        {0, 99.99f, 3, "9999", "Min", 9999.0f},
    };
    for (const BaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        CTimer* t = Place<CTimer>(BT_TIMER, "B001", 0, 1);
        t->m_nTimeBase1 = c.from;
        t->m_fPreset1 = c.preset;
        CString shown, unit;
        user = [&](CDialog& d, int) {
            Choose(d, D::IDC_BASE1, c.to);
            shown = TextOf(d, D::IDC_PRESET1);
            unit = TextOf(d, D::IDC_UNIT1A);
            return IDOK;
        };
        Edit(t);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(unit, c.unit);
        EXPECT_EQ(t->m_nTimeBase1, c.to);
        // Compared with a tolerance because values such as 12.34 and 0.05 have no exact float
        // form.
        EXPECT_NEAR(t->m_fPreset1, c.stored, 0.001);
        // The next case places a block of the same name again.
        view->Diagram().DeleteBlock(view->Diagram().FindBlock("B001"));
    }
}

TEST_F(TimerDlgTest, SecondTimingOfFlashMode3ConvertsAndTypedPresetsAreKept)
{
    // Place marks the first number as used. The second number of a mode 6 timer has to be set on
    // the block and marked in the table by hand, or the two would disagree.
    CTimer* t = Place<CTimer>(BT_TIMER, "B001", 6, 1);
    t->m_nNumber2 = 2;
    ops->Use(OK_T, 2);
    t->m_nTimeBase2 = 1;
    t->m_fPreset2 = 12.5f;
    CString shown2;
    user = [&](CDialog& d, int) {
        EXPECT_TRUE(Shown(d, D::IDC_BASE2));
        EXPECT_EQ(TextOf(d, D::IDC_PRESET2), "012.5");
        // From one decimal to none: the digits of "012.5" become "0125", so 12.5 turns into 125.
        Choose(d, D::IDC_BASE2, 2);
        shown2 = TextOf(d, D::IDC_PRESET2);
        Type(d, D::IDC_PRESET1, "12.34");
        return IDOK;
    };
    Edit(t);
    EXPECT_EQ(shown2, "0125");
    EXPECT_EQ(t->m_nTimeBase2, 2);
    EXPECT_NEAR(t->m_fPreset2, 125.0f, 0.001);
    EXPECT_NEAR(t->m_fPreset1, 12.34f, 0.001); // typed "12.34" into 0.00 .. 99.99
    EXPECT_EQ(t->m_nNumber1, 1);
    EXPECT_EQ(t->m_nNumber2, 2);
    EXPECT_TRUE(ops->IsUsed(OK_T, 1));
    EXPECT_TRUE(ops->IsUsed(OK_T, 2)); // unchanged mode 6: both numbers stay used
}

TEST_F(TimerDlgTest, ModeListShowsModeZeroFirstAndEachModesText)
{
    // Entry k of the list and the description the user then reads.
    const char* texts[8] = {nullptr,
                            "On delay timer mode 1 ",
                            "On delay timer mode 2",
                            "Off delay timer mode 1 ",
                            "Off delay timer mode 2",
                            "Flash timer mode 1",
                            "Flash timer mode 2",
                            "Flash timer mode 3"};
    // The list shows code 7 as entry 0 and code n as entry n + 1. Tests that choose an entry
    // therefore expect a code one lower in the block: entry 7 is code 6, the mode with two timers.
    const int modeOfEntry[8] = {7, 0, 1, 2, 3, 4, 5, 6};
    for (int entry = 0; entry < 8; ++entry) {
        SCOPED_TRACE(entry);
        CTimer* t = Place<CTimer>(BT_TIMER, "B001", 0, 1);
        user = [&](CDialog& d, int) {
            EXPECT_EQ(Entries(d, D::IDC_MODE), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
            EXPECT_EQ(Selected(d, D::IDC_MODE), 1); // mode code 0 is shown as 1
            Choose(d, D::IDC_MODE, entry);
            // The texts are compared exactly, including the blank that ends two of them. Entry 0
            // takes its words from the resource instead.
            if (texts[entry])
                EXPECT_EQ(TextOf(d, D::IDC_MODE_TEXT), texts[entry]);
            else
                EXPECT_EQ(TextOf(d, D::IDC_MODE_TEXT), Text(62324));
            // The second time base and preset are there for entry 7 alone, the one mode that runs
            // a second timer.
            EXPECT_EQ(Shown(d, D::IDC_BASE2), entry == 7);
            EXPECT_EQ(Shown(d, D::IDC_PRESET2), entry == 7);
            // Mode 0 takes its preset at the relay.
            EXPECT_EQ(Enabled(d, D::IDC_BASE1), entry != 0);
            EXPECT_EQ(Enabled(d, D::IDC_PRESET1), entry != 0);
            return IDOK;
        };
        Edit(t);
        EXPECT_EQ(t->m_nMode, modeOfEntry[entry]);
        // Read as a chain: entry 7 has six pins; entries 2, 3, 4 and 6 have five; entries 0, 1 and
        // 5 have four.
        EXPECT_EQ(t->m_nPinCount, entry == 7 ? 6 : (entry >= 2 && entry <= 4) || entry == 6 ? 5 : 4);
        view->Diagram().DeleteBlock(view->Diagram().FindBlock("B001"));
        // Entry 7 takes a second number as well, so the table is emptied before the next round
        // places timer 1 again.
        ops->ClearUsage();
    }
}

TEST_F(TimerDlgTest, NumberFieldRefusesWhatIsNoTimerNumberWhileTyped)
{
    CTimer* t = Place<CTimer>(BT_TIMER, "B001", 0, 3);
    std::vector<std::string> seen;
    user = [&](CDialog& d, int) {
        // Each text replaces what the field held before, so the results do not build on one
        // another. Numbers are hexadecimal.
        for (const char* typed : {"1G", "123", "11", "", "a", "10"}) {
            Type(d, D::IDC_NUMBER, typed);
            seen.push_back(TextOf(d, D::IDC_NUMBER).GetString());
        }
        return IDCANCEL;
    };
    Edit(t);
    // 16 timers: G, 12 (18) and 11 (17) are refused as typed, so the first
    // digit stays; "a" becomes "A"; 10 is timer 16.
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "1", "1", "", "A", "10"}));
    // Cancelled, so the last valid entry, 10, is not stored either.
    EXPECT_EQ(t->m_nNumber1, 3);
}

TEST_F(TimerDlgTest, DuplicateNumberIsRefusedAndCancelLeavesTheBlockAsItWas)
{
    Place<CTimer>(BT_TIMER, "B001", 0, 1);
    CTimer* t = Place<CTimer>(BT_TIMER, "B002", 0, 2, 300, 200);
    t->m_fPreset1 = 3.0f;
    std::vector<CString> numberAfterRefusal;
    user = [&](CDialog& d, int round) {
        if (round == 1) {
            // Number, mode and preset are all changed in the refused round, so a dialog that wrote
            // some of them before checking the number would be caught below.
            Type(d, D::IDC_NUMBER, "01");
            Choose(d, D::IDC_MODE, 2);
            Type(d, D::IDC_PRESET1, "0700");
            return IDOK;
        }
        numberAfterRefusal.push_back(TextOf(d, D::IDC_NUMBER));
        return IDCANCEL;
    };
    Edit(t);
    EXPECT_EQ(rounds, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "T 01 double used!");
    // The refusal leaves the typed number in the field for the user to correct.
    EXPECT_EQ(numberAfterRefusal, std::vector<CString>{"01"});
    EXPECT_EQ(t->m_nNumber1, 2);
    EXPECT_EQ(t->m_nMode, 0);
    EXPECT_EQ(t->m_nPinCount, 4);
    EXPECT_FLOAT_EQ(t->m_fPreset1, 3.0f);
    EXPECT_TRUE(ops->IsUsed(OK_T, 1));
    EXPECT_TRUE(ops->IsUsed(OK_T, 2));
    // 16 timers less the two placed: the refused OK neither took nor released a number.
    EXPECT_EQ(ops->m_nFree[OK_T], 14);
}

TEST_F(TimerDlgTest, NumberZeroBecomesOneAndOwnNumberIsNoDuplicate)
{
    CTimer* t = Place<CTimer>(BT_TIMER, "B001", 0, 2);
    user = [&](CDialog& d, int) {
        Type(d, D::IDC_NUMBER, "00");
        return IDOK;
    };
    Edit(t);
    EXPECT_EQ(t->m_nNumber1, 1);
    EXPECT_TRUE(ops->IsUsed(OK_T, 1));
    // The old number is released when the new one is stored, so 2 can be given to another timer.
    EXPECT_FALSE(ops->IsUsed(OK_T, 2));
    // Its own number again after a mode change: not a duplicate.
    user = [&](CDialog& d, int) {
        // The table already lists 1 as used, by this very block. The duplicate check must leave
        // the block's own number out, also when the mode changes in the same OK.
        Choose(d, D::IDC_MODE, 5);
        Type(d, D::IDC_NUMBER, "01");
        return IDOK;
    };
    Edit(t);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(t->m_nMode, 4);
    EXPECT_EQ(t->m_nNumber1, 1);
    // One timer, one number: storing the same number again must not count it twice.
    EXPECT_EQ(ops->m_nFree[OK_T], 15);
}

TEST_F(TimerDlgTest, FlashMode3WithoutASecondFreeTimerIsRefusedAndChangesNothing)
{
    CTimer* t = Place<CTimer>(BT_TIMER, "B001", 2, 1);
    // Takes the other 15 numbers without placing blocks for them, so that no second number is left
    // for mode 6.
    for (int n = 2; n <= 16; ++n)
        ops->Use(OK_T, n);
    // Without this the refusal below could not be put down to a full table.
    ASSERT_EQ(ops->m_nFree[OK_T], 0);
    user = [&](CDialog& d, int round) {
        if (round == 1) {
            Choose(d, D::IDC_MODE, 7);
            return IDOK;
        }
        return IDCANCEL;
    };
    Edit(t);
    EXPECT_EQ(rounds, 2);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The number of Timer is over ranged,mode can not be changed!");
    EXPECT_EQ(t->m_nMode, 2);
    // The five pins of mode code 2 and its two outputs are still there, so the check comes before
    // any pin is re-laid.
    EXPECT_EQ(t->m_nPinCount, 5);
    EXPECT_EQ(Pins("B001", 1), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(ops->m_nFree[OK_T], 0);
}

TEST_F(TimerDlgTest, FlashMode3TimerMayChangeItsNumberWithNoTimerFree)
{
    CTimer* t = Place<CTimer>(BT_TIMER, "B001", 6, 1);
    t->m_nNumber2 = 2;
    ops->Use(OK_T, 2);
    for (int n = 4; n <= 16; ++n)
        ops->Use(OK_T, n);
    // Shows that a timer already in mode 6 is not asked for another free timer: it owns its second
    // number, and the free count matters when entering the mode.
    ops->m_nFree[OK_T] = 0; // number 3 is spare, but the table counts none free
    user = [&](CDialog& d, int) {
        Type(d, D::IDC_NUMBER, "03");
        return IDOK;
    };
    Edit(t);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(t->m_nMode, 6);
    EXPECT_EQ(t->m_nNumber1, 3);
    EXPECT_TRUE(ops->IsUsed(OK_T, 3));
    // Number 1 is given back and 3 is taken, so the count ends where it began.
    EXPECT_EQ(ops->m_nFree[OK_T], 0);
}

TEST_F(TimerDlgTest, FlashMode3TakesTheNextFreeNumberAndLeavingItFreesIt)
{
    Place<CTimer>(BT_TIMER, "B001", 0, 1);
    CTimer* t = Place<CTimer>(BT_TIMER, "B002", 0, 3, 300, 200);
    // With 1, 3 and 4 taken, 13 numbers are free and 2 is the lowest of them. Taking it as the
    // second number leaves 12.
    ops->Use(OK_T, 4);
    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 7);
        return IDOK;
    };
    Edit(t);
    EXPECT_EQ(t->m_nMode, 6);
    EXPECT_EQ(t->m_nNumber1, 3);
    EXPECT_EQ(t->m_nNumber2, 2); // 4 is taken: the lowest free one
    EXPECT_TRUE(ops->IsUsed(OK_T, 2));
    EXPECT_EQ(ops->m_nFree[OK_T], 12);
    EXPECT_EQ(t->m_nPinCount, 6);
    EXPECT_EQ(Pins("B002", 1), (std::vector<std::string>{"0", "1", "2"}));

    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 1);
        return IDOK;
    };
    Edit(t);
    EXPECT_EQ(t->m_nMode, 0);
    // Leaving the mode gives back the second number alone; 3 remains the timer's own and the count
    // returns to 13.
    EXPECT_FALSE(ops->IsUsed(OK_T, 2));
    EXPECT_TRUE(ops->IsUsed(OK_T, 3));
    EXPECT_EQ(ops->m_nFree[OK_T], 13);
    EXPECT_EQ(Pins("B002", 1), (std::vector<std::string>{"0", "1"}));
}

// The typed number is the block's own second one, so it is no duplicate. It becomes the first
// number in the same OK that gives up the second, and releasing the old second number must not
// free it again. Of 1 and 2 just 2 stays used, which leaves 15 free.
TEST_F(TimerDlgTest, LeavingFlashMode3WithTheSecondNumberAsFirstKeepsItUsed)
{
    CTimer* t = Place<CTimer>(BT_TIMER, "B001", 6, 1);
    t->m_nNumber2 = 2;
    ops->Use(OK_T, 2);
    user = [&](CDialog& d, int) {
        Type(d, D::IDC_NUMBER, "02");
        Choose(d, D::IDC_MODE, 2);
        return IDOK;
    };
    Edit(t);
    EXPECT_EQ(t->m_nMode, 1);
    EXPECT_EQ(t->m_nNumber1, 2);
    EXPECT_TRUE(ops->IsUsed(OK_T, 2));
    EXPECT_FALSE(ops->IsUsed(OK_T, 1));
    EXPECT_EQ(ops->m_nFree[OK_T], 15);
}

TEST_F(TimerDlgTest, WhileSimulatingOnlyLabelAndCurrentTimesCanBeEdited)
{
    CTimer* t = Place<CTimer>(BT_TIMER, "B001", 0, 1);
    t->m_fCurrent1 = 2.5f;
    t->m_fPreset1 = 4.0f;
    // The dialog is opened with simulation already on, which decides which fields are enabled. It
    // is switched off again before the block is checked.
    view->Diagram().SetSimulating(1);
    user = [&](CDialog& d, int) {
        for (UINT id : std::initializer_list<UINT>{D::IDC_NUMBER, D::IDC_MODE, D::IDC_BASE1, D::IDC_PRESET1})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_TRUE(Enabled(d, D::IDC_CURRENT1));
        EXPECT_TRUE(Enabled(d, IDC_LABEL));
        EXPECT_EQ(TextOf(d, D::IDC_CURRENT1), "2.50"); // a number field of two decimals
        Type(d, D::IDC_CURRENT1, "1");
        Type(d, IDC_LABEL, "pump delay");
        return IDOK;
    };
    Edit(t);
    view->Diagram().SetSimulating(0);
    EXPECT_EQ(t->m_strLabel, "pump delay");
    // Of the two entries typed, the label is the one expected in the block; the current time and
    // the preset keep their values.
    EXPECT_FLOAT_EQ(t->m_fCurrent1, 2.5f);
    EXPECT_FLOAT_EQ(t->m_fPreset1, 4.0f);
}

TEST_F(TimerDlgTest, ModeChangeKeepsTheWiresThatStillFit)
{
    CTimer* t = Place<CTimer>(BT_TIMER, "B001", 0, 1, 200, 100);
    Source("I01", 100);
    Source("I02", 200);
    Wire("I01", "B001", "1");
    Wire("I02", "B001", "2");

    user = [&](CDialog& d, int) {
        // The new input takes the place of number 2, and the old input 2 becomes 3. A wire
        // therefore has to follow its input and not the pin's number: I02 moves from 2 to 3, and 2
        // is left open.
        Choose(d, D::IDC_MODE, 2); // mode code 1: a second control input
        return IDOK;
    };
    Edit(t);
    EXPECT_EQ(t->m_nPinCount, 5);
    EXPECT_EQ(Pins("B001", 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Feeder("B001", "1"), "I01");
    EXPECT_EQ(Feeder("B001", "2"), "");
    EXPECT_EQ(Feeder("B001", "3"), "I02");
    // Still two wires: re-laying the pins neither lost one nor drew one twice.
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 2);

    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 1);
        return IDOK;
    };
    Edit(t);
    EXPECT_EQ(t->m_nPinCount, 4);
    EXPECT_EQ(Pins("B001", 0), (std::vector<std::string>{"1", "2"}));
    // Back in the four-pin layout, input 3 is 2 again and I02 returns with it.
    EXPECT_EQ(Feeder("B001", "1"), "I01");
    EXPECT_EQ(Feeder("B001", "2"), "I02");
    // Every pin sits where the four-pin layout puts it, and the wires end there.
    const CPin* in2 = Pin("B001", "2", 0);
    // ASSERT, because the next line reads through the pointer.
    ASSERT_NE(in2, nullptr);
    // The block stands at (200, 100); its second input lies on the same x, 40 below.
    EXPECT_EQ(CPoint(in2->m_nX, in2->m_nY), CPoint(200, 140));
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 2);
}

TEST_F(TimerDlgTest, OkWithoutAModeChangeLeavesPinsAndWiresExceptInModeZero)
{
    CTimer* t = Place<CTimer>(BT_TIMER, "B001", 1, 1, 300, 100);
    Source("I01", 100);
    Source("I02", 200);
    Wire("I01", "B001", "1");
    Wire("I02", "B001", "2");
    // A copy, not a reference into the list, so that it keeps the pin ids from before the dialog
    // ran.
    const CWire before = view->Diagram().m_WireList.GetAt(0);
    user = [&](CDialog& d, int) {
        Type(d, IDC_LABEL, "same mode");
        return IDOK;
    };
    Edit(t);
    ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 2);
    // Equal ids at both ends mean that the pins were left alone, not removed and laid out anew.
    EXPECT_EQ(view->Diagram().m_WireList.GetAt(0).m_nSourcePin, before.m_nSourcePin);
    EXPECT_EQ(view->Diagram().m_WireList.GetAt(0).m_nTargetPin, before.m_nTargetPin);
    EXPECT_EQ(Feeder("B001", "2"), "I02");

    // Mode 0 (code 7) has no preset input: its wire goes on every OK.
    CTimer* z = Place<CTimer>(BT_TIMER, "B002", 7, 2, 300, 300);
    Wire("I01", "B002", "1");
    Wire("I02", "B002", "2");
    // `user` is still the function set above, so here too just a label is typed and OK pressed.
    // The wire at input 2 goes although the mode was not changed.
    Edit(z);
    EXPECT_EQ(Feeder("B002", "1"), "I01");
    EXPECT_EQ(Feeder("B002", "2"), "");
    EXPECT_EQ(z->m_nMode, 7);
}

// Input 1 is fed by half of a split pair and not by an ordinary block. The re-laid pin must be
// wired to 1002 again, and both halves must outlive the change.
TEST_F(TimerDlgTest, AWireFromASplitPairSurvivesTheReRouting)
{
    CTimer* t = Place<CTimer>(BT_TIMER, "B001", 0, 1, 300, 100);
    // A split pair 1001 (cut end) / 1002 (feeding end) in front of input 1.
    for (int half = 0; half < 2; ++half) {
        auto* s = dynamic_cast<CSplitBlock*>(NewBlockObject(BT_SPLIT));
        ASSERT_NE(s, nullptr);
        s->m_nType = BT_SPLIT;
        s->m_nPinCount = 1;
        s->m_nHalf = half;
        s->m_strName = half ? "1002" : "1001";
        s->m_strLabel = "I01";
        s->m_nX = 150;
        s->m_nY = 100 + 40 * half;
        view->Diagram().AddBlockWithPins(s);
    }
    const CPin* out = Pin("1002", "", 1);
    const CPin* in1 = Pin("B001", "1", 0);
    ASSERT_TRUE(out && in1);
    // Joined pin to pin, as both ends were looked up above. The mode change then replaces the
    // four-pin layout that this wire ends on.
    view->Diagram().ConnectPins(*out, *in1, 1);

    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 2);
        return IDOK;
    };
    Edit(t);
    EXPECT_EQ(Feeder("B001", "1"), "1002");
    // FindBlock gives an index, so 0 is a valid find.
    EXPECT_GE(view->Diagram().FindBlock("1001"), 0);
    EXPECT_GE(view->Diagram().FindBlock("1002"), 0);
}

// Output 2 exists in mode 6 but not in the mode chosen here. It feeds three blocks, so removing
// just the first wire found would leave two behind with no pin to start from.
TEST_F(TimerDlgTest, LeavingFlashMode3DropsTheWiresOfItsThirdOutput)
{
    CTimer* t = Place<CTimer>(BT_TIMER, "B001", 6, 1, 100, 100);
    t->m_nNumber2 = 2;
    ops->Use(OK_T, 2);
    for (int i = 0; i < 3; ++i) {
        CItemBase* q = view->Diagram().CreateBlock(BT_OUTPUT);
        q->m_strName.Format("Q0%d", i + 1);
        q->m_nX = 400;
        q->m_nY = 100 + 80 * i;
        view->Diagram().AddBlockWithPins(q);
        WireOut("B001", "2", q->m_strName);
    }
    ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 3);
    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 1);
        return IDOK;
    };
    Edit(t);
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 0);
    EXPECT_EQ(Pins("B001", 1), (std::vector<std::string>{"0", "1"}));
    // -1 marks a timer without a second number.
    EXPECT_EQ(t->m_nNumber2, -1);
}

// The new block is not in the diagram yet. The number travels in and out through the string
// argument, while the mode, preset and label go into the block itself.
TEST_F(TimerDlgTest, PlacementDialogFillsANewTimerAndReturnsTheChosenNumber)
{
    CItemBase* b = view->Diagram().CreateBlock(BT_TIMER);
    CString number = "01";
    user = [&](CDialog& d, int) {
        EXPECT_EQ(TextOf(d, D::IDC_NUMBER), "01");
        Choose(d, D::IDC_MODE, 3);
        // A letter is turned to upper case as it is typed, so "0a" comes back as "0A", timer 10.
        Type(d, D::IDC_NUMBER, "0a");
        // Typed without a point into a field of two decimals: 1500 is read as 15.00.
        Type(d, D::IDC_PRESET1, "1500");
        Type(d, IDC_LABEL, "fan");
        return IDOK;
    };
    EXPECT_EQ(view->RunPlacementDialog(b, number), IDOK);
    CTimer* t = dynamic_cast<CTimer*>(b);
    EXPECT_EQ(number, "0A");
    EXPECT_EQ(t->m_nMode, 2);
    EXPECT_NEAR(t->m_fPreset1, 15.0f, 0.001);
    EXPECT_EQ(t->m_strLabel, "fan");

    // Cancel places nothing; mode 6 with only one free timer is refused.
    user = [&](CDialog&, int) { return IDCANCEL; };
    EXPECT_EQ(view->RunPlacementDialog(b, number), IDCANCEL);
    // Leaves timer 16, hexadecimal 10, as the one free number. It serves as the first number, so
    // nothing remains for the second.
    for (int n = 1; n <= 15; ++n)
        ops->Use(OK_T, n);
    number = "10";
    user = [&](CDialog& d, int round) {
        if (round > 1)
            return IDCANCEL;
        Choose(d, D::IDC_MODE, 7);
        return IDOK;
    };
    // Reset so that the first call counts as round 1 and chooses the mode instead of cancelling at
    // once.
    rounds = 0;
    EXPECT_EQ(view->RunPlacementDialog(b, number), IDCANCEL);
    EXPECT_EQ(messages, std::vector<CString>{"The number of Timer is over ranged,mode can not be changed!"});
    // Still the mode stored by the first OK; neither the cancel nor the refusal touched the block.
    EXPECT_EQ(t->m_nMode, 2);
    // The test owns the block, since it was never placed. The diagram must let go of it before it
    // is deleted, or it would keep a dangling pointer.
    view->Diagram().ForgetPlacingBlock();
    delete b;
}

TEST_F(TimerDlgTest, Screenshot)
{
    // Mode 6 brings up the second timing as well, so the picture shows the fullest form. The
    // cancel leaves the block as it is.
    CTimer* t = Place<CTimer>(BT_TIMER, "B001", 6, 1);
    t->m_nNumber2 = 2;
    t->m_fPreset1 = 2.5f;
    t->m_nTimeBase2 = 3;
    t->m_fPreset2 = 15;
    t->m_strLabel = "Lamp flasher";
    user = [&](CDialog& d, int) {
        Shoot(d, "timer", {"Lamp flasher"});
        return IDCANCEL;
    };
    Edit(t);
}

} // namespace
} // namespace dlgtest::timerdlg

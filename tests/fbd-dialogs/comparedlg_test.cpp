// The analog comparator's property dialog opened from the view: the mode
// list and its texts, constants of wired operands, the second model family,
// the number checks, and the inputs a mode change re-lays.
#include "tests/fbd-dialogs/funcdlg_fixture.h"

#include "fbd/dialogs/comparedlg.h"
#include "tests/fbd-sim/sim_diagram.h"
#include "tests/fbd-dialogs/comparetexts.h"

#include <string>

namespace dlgtest::comparedlg {
namespace {

using D = CAnalogCompareDlg;

// Adds nothing to the shared fixture but gives these tests a suite name of their own.
class CompareDlgTest : public FuncDlgTest {};

// The list position and the stored code differ: entry 0 is code 5, entries 1 to 5 are codes 0 to
// 4, and 6 and 7 are the same in both. Choosing entry 4 therefore stores 3.
TEST_F(CompareDlgTest, ModeListShowsModeFiveAsZeroAndEachModesText)
{
    struct Case {
        int entry, mode;
        const char* text; // nullptr: the resource's own words
        bool ay;          // the Ay operand is shown
    };
    const Case cases[] = {{0, 5, nullptr, true},
                          {1, 0, "(Ay-Reference value)<=Ax<=(Ay+Reference value)", true},
                          {2, 1, "Ax<=Ay", true},
                          {3, 2, "Ax>=Ay", true},
                          {4, 3, "Reference value >=Ax", false},
                          {5, 4, "Reference value <=Ax", false},
                          {6, 6, nullptr, false},
                          {7, 7, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Starts from mode 3 in each case, so that every entry is chosen from the same state.
        CAnalogCompare* g = Place<CAnalogCompare>(BT_COMPARE, "B001", 3, 1);
        user = [&](CDialog& d, int) {
            EXPECT_EQ(Entries(d, D::IDC_MODE).size(), 8u);
            EXPECT_EQ(Selected(d, D::IDC_MODE), 4); // mode 3 is shown as 4
            Choose(d, D::IDC_MODE, c.entry);
            if (c.text)
                EXPECT_EQ(TextOf(d, D::IDC_MODE_TEXT), c.text);
            else
                EXPECT_EQ(TextOf(d, D::IDC_MODE_TEXT), Text(c.mode == 5 ? 61464 : c.mode == 6 ? 61465 : 62358));
            // The Ay operand and its current value appear and disappear together.
            EXPECT_EQ(Shown(d, D::IDC_AY), c.ay);
            EXPECT_EQ(Shown(d, D::IDC_CURRENT2), c.ay);
            // Mode 0 (code 5) locks its operands.
            EXPECT_EQ(Enabled(d, D::IDC_AX), c.mode != 5);
            EXPECT_EQ(Enabled(d, D::IDC_REFERENCE), c.mode != 5);
            return IDOK;
        };
        Edit(g);
        EXPECT_EQ(g->m_nMode, c.mode);
        // The count includes the output: four inputs and the output with Ay, one input fewer
        // without it.
        EXPECT_EQ(g->m_nPinCount, c.ay ? 5 : 4);
        // Frees the name B001 and number 1, which the next case places again.
        view->Diagram().DeleteBlock(view->Diagram().FindBlock("B001"));
        ops->ClearUsage();
    }
}

// Each entry of the mode list: its text, read as a user reads it, says what
// the simulation does at Ax below, at and above the value compared with, and
// both agree with the relay (Ay 5.00; R 0.50 for the band of entry 1, else
// 5.00; in entry 0 Ay is locked at 0).
TEST_F(CompareDlgTest, ModeTextsSayWhatTheSimulationDoes)
{
    // Both sides of every edge are covered: 5.00 for the plain comparisons, 4.50 and 5.50 for the
    // band of 5.00 plus or minus 0.50. These values are exact in binary floating point, so the
    // equal cases are not blurred by rounding.
    const double kAx[] = {4.00, 4.50, 5.00, 5.50, 6.00};
    const struct {
        int entry;
        double ay, ref;
        const char* relay; // the output at each Ax
    } cases[] = {
        {0, 0, 5.00, "11100"}, {1, 5.00, 0.50, "01110"}, {2, 5.00, 5.00, "11100"}, {3, 5.00, 5.00, "00111"},
        {4, 5.00, 5.00, "11100"}, {5, 5.00, 5.00, "00111"}, {6, 5.00, 5.00, "00100"}, {7, 5.00, 5.00, "11011"},
    };
    // The dialog supplies the text and the mode code, and the block is then deleted. The
    // simulation runs on a block of its own with that code. For entry 1 the text says 4.50 <= Ax
    // <= 5.50, so both results must be "01110".
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "entry " << c.entry);
        CAnalogCompare* g = Place<CAnalogCompare>(BT_COMPARE, "B001", 3, 1);
        CString text;
        user = [&](CDialog& d, int) {
            Choose(d, D::IDC_MODE, c.entry);
            text = TextOf(d, D::IDC_MODE_TEXT);
            return IDOK;
        };
        Edit(g);
        const int mode = g->m_nMode;
        view->Diagram().DeleteBlock(view->Diagram().FindBlock("B001"));
        ops->ClearUsage();

        std::string said, simulated;
        for (double ax : kAx) {
            // A text that cannot be read gives a negative result. The question mark then spoils
            // the comparison instead of passing as a 0 or 1.
            const int o = comparetexts::SaidOutput(text.GetString(), ax, c.ay, c.ref);
            said += o < 0 ? '?' : char('0' + o);
            // A new diagram for each Ax, so that nothing is carried over from the value before.
            SimDiagram sim;
            sim.Add(BT_HIGH, "B090");
            // Modes 0, 1, 2 and 5 have the Ay input and so five pins; the others have four.
            auto* b = sim.Add<CAnalogCompare>(BT_COMPARE, "B001", mode <= 2 || mode == 5 ? 5 : 4, mode);
            sim.Wire("B090", "B001", 1);
            b->m_fAxConst = float(ax);
            b->m_fAyConst = float(c.ay);
            b->m_fRefValue = float(c.ref);
            sim.Start();
            sim.Scan();
            sim.Scan();
            simulated += char('0' + b->m_nOutput);
        }
        EXPECT_EQ(said, c.relay) << text.GetString();
        EXPECT_EQ(simulated, c.relay);
    }
}

TEST_F(CompareDlgTest, ConstantsShowTwoWholeDigitsAndWiredOperandsResetToZero)
{
    CAnalogCompare* g = Place<CAnalogCompare>(BT_COMPARE, "B001", 0, 1, 200, 100);
    g->m_fAxConst = 5;
    g->m_fAyConst = 12.34f;
    // As a float, 0.29 is slightly less than 0.29, so cutting it to hundredths instead of rounding
    // would show 00.28.
    g->m_fRefValue = 0.29f;
    g->m_nAuxParam = 7;
    Source("I02", 180);
    Wire("I02", "B001", "3"); // Ay comes from a wire
    user = [&](CDialog& d, int) {
        EXPECT_EQ(TextOf(d, D::IDC_AX), "05.00");
        EXPECT_EQ(TextOf(d, D::IDC_AY), "00.00");
        EXPECT_FALSE(Enabled(d, D::IDC_AY));
        EXPECT_EQ(TextOf(d, D::IDC_REFERENCE), "00.29");
        EXPECT_EQ(TextOf(d, D::IDC_AUX), "7");
        Type(d, D::IDC_REFERENCE, "01.50");
        Type(d, D::IDC_AUX, "123");
        return IDOK;
    };
    Edit(g);
    EXPECT_FLOAT_EQ(g->m_fAxConst, 5.0f);
    EXPECT_FLOAT_EQ(g->m_fAyConst, 0.0f);
    EXPECT_NEAR(g->m_fRefValue, 1.5f, 0.0001);
    EXPECT_EQ(g->m_nAuxParam, 123);
    EXPECT_EQ(Feeder("B001", "3"), "I02");
}

TEST_F(CompareDlgTest, SecondModelFamilyOffersModesZeroToFiveWithLockedConstants)
{
    // Set before the dialog opens, because the family decides how many modes are listed and which
    // fields are locked.
    doc->Family = MODEL_FAMILY_SECOND;
    CAnalogCompare* g = Place<CAnalogCompare>(BT_COMPARE, "B001", 1, 1);
    user = [&](CDialog& d, int) {
        EXPECT_EQ(Entries(d, D::IDC_MODE), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
        EXPECT_FALSE(Enabled(d, D::IDC_AX));
        EXPECT_FALSE(Enabled(d, D::IDC_AY));
        // Six entries remain, but the shift by one is the same: entry 3 stores code 2. Ax stays
        // locked after the change and the reference can be edited.
        Choose(d, D::IDC_MODE, 3);
        EXPECT_FALSE(Enabled(d, D::IDC_AX));
        EXPECT_TRUE(Enabled(d, D::IDC_REFERENCE));
        return IDOK;
    };
    Edit(g);
    EXPECT_EQ(g->m_nMode, 2);
}

TEST_F(CompareDlgTest, NumberChecksNameTheComparator)
{
    Place<CAnalogCompare>(BT_COMPARE, "B001", 0, 1);
    CAnalogCompare* g = Place<CAnalogCompare>(BT_COMPARE, "B002", 0, 2, 300, 200);
    std::vector<std::string> typed;
    user = [&](CDialog& d, int round) {
        // The duplicate number brings the handler back for a second round, where Cancel ends the
        // dialog and the block keeps number 2.
        if (round > 1)
            return IDCANCEL;
        // The digits are hexadecimal. In "123" the 3 is refused as well as the 2, since 13 hex is
        // 19 and also above 16.
        for (const char* t : {"1G", "123", "11"}) {
            Type(d, D::IDC_NUMBER, t);
            typed.push_back(TextOf(d, D::IDC_NUMBER).GetString());
        }
        Type(d, D::IDC_NUMBER, "1");
        return IDOK;
    };
    Edit(g);
    // 16 comparators: G, 12 (18) and 11 (17) are refused as typed.
    EXPECT_EQ(typed, (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(messages, std::vector<CString>{"Analog comparator 01 double used!"});
    EXPECT_EQ(g->m_nNumber, 2);

    Place<CAnalogCompare>(BT_COMPARE, "B003", 0, 3, 400, 200);
    // Number 1 has to be free in the table and in the diagram before it can be taken, so its flag
    // is released and B001 deleted.
    ops->Release(OK_G, 1);
    view->Diagram().DeleteBlock(view->Diagram().FindBlock("B001"));
    user = [&](CDialog& d, int) {
        Type(d, D::IDC_NUMBER, "0");
        return IDOK;
    };
    // Reset so that the checks below concern the second edit alone.
    rounds = 0;
    messages.clear();
    Edit(g);
    EXPECT_TRUE(messages.empty());
    // "0" is stored as 1, and the old number 2 is given back.
    EXPECT_EQ(g->m_nNumber, 1);
    EXPECT_TRUE(ops->IsUsed(OK_G, 1));
    EXPECT_FALSE(ops->IsUsed(OK_G, 2));
}

// In mode 0 input 3 is Ay and input 4 the reference. Without Ay the reference moves up to input 3
// and must bring its wire along, while inputs 1 and 2 stay as they are.
TEST_F(CompareDlgTest, ModeChangesRebuildInputsThreeAndFourKeepingTheirWires)
{
    CAnalogCompare* g = Place<CAnalogCompare>(BT_COMPARE, "B001", 0, 1, 200, 100);
    Source("I01", 60);
    Source("I02", 120);
    Source("I03", 180);
    Source("I04", 240);
    Wire("I01", "B001", "1");
    Wire("I02", "B001", "2");
    Wire("I03", "B001", "3");
    Wire("I04", "B001", "4");
    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 4); // mode 3: Ax against the reference
        return IDOK;
    };
    Edit(g);
    EXPECT_EQ(g->m_nPinCount, 4);
    EXPECT_EQ(Pins("B001", 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Feeder("B001", "1"), "I01");
    EXPECT_EQ(Feeder("B001", "2"), "I02");
    EXPECT_EQ(Feeder("B001", "3"), "I04"); // the reference input, renumbered
    // Of the four wires, the one from I03 goes with the Ay input.
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 3);
    const CPin* ref = Pin("B001", "3", 0);
    ASSERT_NE(ref, nullptr);
    // The block's top is at 100, and 100 + 3 x 60 / 4 is 145.
    EXPECT_EQ(ref->m_nY, 145); // 3 x 60 / 4 below the top

    // The reference goes back to input 4 with its wire from I04, but the removed wire from I03
    // does not return.
    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 1); // back to mode 0: a new, unwired Ay input
        return IDOK;
    };
    Edit(g);
    EXPECT_EQ(g->m_nPinCount, 5);
    EXPECT_EQ(Pins("B001", 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Feeder("B001", "3"), "");
    EXPECT_EQ(Feeder("B001", "4"), "I04");
    EXPECT_EQ(Feeder("B001", "2"), "I02");

    // The pins are kept in this mode but their wires are not: inputs 2 to 4 lose theirs, and the
    // one wire left is I01 on input 1.
    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 0); // mode 0 (code 5): operands set at the relay
        return IDOK;
    };
    Edit(g);
    EXPECT_EQ(g->m_nMode, 5);
    EXPECT_EQ(Feeder("B001", "1"), "I01");
    for (const char* n : {"2", "3", "4"})
        EXPECT_EQ(Feeder("B001", n), "") << n;
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 1);
}

TEST_F(CompareDlgTest, PlacementDialogFillsANewComparator)
{
    CItemBase* b = view->Diagram().CreateBlock(BT_COMPARE);
    CString number = "02";
    user = [&](CDialog& d, int) {
        Choose(d, D::IDC_MODE, 6);
        // Typed without a point: the field has two whole digits and two decimals, so "2500" is
        // 25.00 and "1000" is 10.00.
        Type(d, D::IDC_AX, "2500");
        Type(d, D::IDC_REFERENCE, "1000");
        return IDOK;
    };
    EXPECT_EQ(view->RunPlacementDialog(b, number), IDOK);
    CAnalogCompare* g = dynamic_cast<CAnalogCompare*>(b);
    EXPECT_EQ(number, "02");
    EXPECT_EQ(g->m_nMode, 6);
    EXPECT_NEAR(g->m_fAxConst, 25.0f, 0.001);
    EXPECT_NEAR(g->m_fRefValue, 10.0f, 0.001);
    EXPECT_EQ(g->m_nAuxParam, 1);
    // The block is not part of the diagram, so the test has to delete it, once the diagram no
    // longer refers to it.
    view->Diagram().ForgetPlacingBlock();
    delete b;
}

// Uses different values for Ax, Ay and the reference, so that they can be told apart in the
// picture. Cancel closes the dialog because nothing is to be stored.
TEST_F(CompareDlgTest, Screenshot)
{
    CAnalogCompare* g = Place<CAnalogCompare>(BT_COMPARE, "B001", 0, 1);
    g->m_fAxConst = 5;
    g->m_fAyConst = 20;
    g->m_fRefValue = 2.5f;
    g->m_strLabel = "Tank level";
    user = [&](CDialog& d, int) {
        Shoot(d, "compare", {"Tank level"});
        return IDCANCEL;
    };
    Edit(g);
}

} // namespace
} // namespace dlgtest::comparedlg

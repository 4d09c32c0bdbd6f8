// Simulated input responses (entry records) and the chains of parameter
// references.
#include "tests/ladder-sim/simfixture.h"

using namespace simtest;

namespace {

struct ResponseTest : SimFixture {
    EntryRecord& Add(int source, int whenOff, int delay, int target, int targetOff)
    {
        EntryRecord e;
        e.Value1 = source;
        e.Value2 = whenOff;
        e.Value6 = delay;
        e.Value7 = target;
        e.Value8 = targetOff;
        program.EntryRecords.push_back(e);
        return program.EntryRecords.back();
    }
};

TEST_F(ResponseTest, OutputChangeSwitchesAnInputAfterItsDelay)
{
    Row(0, {"I01", "-", "-"}, "Q01");
    Row(1, {"I02", "-", "-"}, "Q02");
    Add(0, 0, 800, 1, 0); // Q01 on: I02 on after 800 ms
    Start();
    I(1) = 1;
    std::string q2;
    for (int k = 0; k < 5; ++k) {
        Scan();
        q2 += char('0' + Q(2));
    }
    // Armed at 400 ms, fires at 1200 ms after that scan: seen by the fourth.
    EXPECT_EQ(q2, "00011");
    EXPECT_FALSE(host.IsArmed(LST_RESPONSE));
}

TEST_F(ResponseTest, TargetsByKindAndModel)
{
    struct Case {
        int model, target, targetOff;
        int kind, number, value;
    } cases[] = {
        {0, 0, 0, LK_I, 1, 1},     {0, 5, 0, LK_I, 6, 1},     {0, 12, 0, LK_X, 1, 1},
        {0, 23, 0, LK_X, 12, 1},   {0, 8, 0, LK_I, 9, 1},     {0, 6, 0, LK_I, 7, 0},
        {0x08, 6, 0, LK_I, 7, 1},  {0x08, 11, 0, LK_I, 12, 1}, {0x24, 9, 0, LK_I, 10, 1},
        {0x0A, 7, 0, LK_I, 8, 1},  {0x02, 8, 0, LK_I, 9, 0},  {0, 24, 0, LK_X, 13, 0},
    };
    for (const Case& c : cases) {
        program.EntryRecords.clear();
        Add(0, 0, 0, c.target, c.targetOff);
        sim.ModelCode = c.model;
        Start();
        sim.ApplyInputResponse(0);
        EXPECT_EQ(State(c.kind, c.number), c.value) << "model " << c.model << " target " << c.target;
        sim.Stop();
    }
    // An analog input target also sets its voltage and the panel's state.
    program.EntryRecords.clear();
    Add(0, 0, 0, 9, 0);
    sim.ModelCode = 0;
    Start();
    sim.ApplyInputResponse(0);
    EXPECT_FLOAT_EQ(sim.AnalogInputValues[1], 9.8f);
    EXPECT_EQ(sim.AnalogInputStates[1], 1);
    program.EntryRecords[0].Value8 = 1;
    sim.ApplyInputResponse(0);
    EXPECT_EQ(I(10), 0);
    EXPECT_FLOAT_EQ(sim.AnalogInputValues[1], 4.99f);
}

TEST_F(ResponseTest, SecondConditionAndRecordsOnTheSameOutput)
{
    Row(0, {"I01", "-", "-"}, "Q01");
    Row(1, {"I02", "-", "-"}, "Y01");
    EntryRecord& both = Add(0, 0, 0, 2, 0); // Q01 on and Y01 off: I03
    both.Value3 = 1;
    both.Value4 = 8;
    both.Value5 = 1;
    Add(0, 0, 0, 3, 0); // Q01 on: I04
    Add(0, 1, 0, 4, 0); // Q01 off: I05
    Start();
    I(2) = 1;
    Scan();
    Scan();
    EXPECT_EQ(I(3), 0);
    I(1) = 1;
    Scan();
    EXPECT_EQ(I(3), 0) << "Y01 is on";
    EXPECT_EQ(I(4), 1);
    I(2) = 0;
    Scan(); // Y01 turned off with Q01 on
    EXPECT_EQ(I(3), 1);
    I(1) = 0;
    Scan();
    EXPECT_EQ(I(5), 1);
}

// The timer of a record that no longer exists is killed on its first tick.
TEST_F(ResponseTest, TimerOfARemovedRecordStops)
{
    Row(0, {"I01", "-", "-"}, "Q01");
    Add(0, 0, 2000, 1, 0);
    Start();
    I(1) = 1;
    Scan();
    ASSERT_TRUE(host.IsArmed(LST_RESPONSE));
    program.EntryRecords.clear();
    host.Advance(2000);
    EXPECT_FALSE(host.IsArmed(LST_RESPONSE));
    EXPECT_EQ(I(2), 0);
}

TEST_F(ResponseTest, SourceOutsideTheOutputsArmsNothing)
{
    Row(0, {"-", "-", "-"}, "Q01");
    Add(20, 0, 0, 1, 0);
    Add(-1, 0, 0, 1, 0);
    Start();
    Scan();
    EXPECT_FALSE(host.IsArmed(LST_RESPONSE));
    EXPECT_FALSE(host.IsArmed(LST_RESPONSE + 1));
}

struct ChainTest : SimFixture {};

TEST_F(ChainTest, AnalogOutputsReferringInACircleResolveToZero)
{
    Reference2(Aq(1), 7, 1); // names itself
    EXPECT_EQ(sim.ResolveLinkedValue(Aq(1)), 0);
    Reference2(Aq(1), 7, 2);
    Reference2(Aq(2), 7, 1);
    EXPECT_EQ(sim.ResolveLinkedValue(Aq(1)), 0);
    // A chain within six levels resolves.
    Reference2(Aq(2), 7, 3);
    Reference2(Aq(3), 7, 4);
    Constant2(Aq(4), 123);
    EXPECT_EQ(sim.ResolveLinkedValue(Aq(1)), 123);
    // The scan survives the circle, too.
    Reference2(Aq(4), 7, 1);
    Row(0, {"-", "-", "-"}, "Q01");
    Start();
    Scan();
    EXPECT_EQ(sim.AqValues[0], 0);
}

TEST_F(ChainTest, RunCheckFindsTooDeepReferences)
{
    CString name;
    int number = 0;
    Row(0, {"-", "-", "-"}, "AS01");
    Row(1, {"-", "-", "-"}, "T01");
    // AS01 -> DR01 -> ... -> DR06 -> constant: six levels.
    Reference2(Rec(PT_AS, 1) + 1, 8, 1);
    for (int n = 1; n < 6; ++n)
        Reference2(Rec(PT_DR, n) + 1, 8, n + 1);
    Constant2(Rec(PT_DR, 6) + 1, 5);
    EXPECT_FALSE(sim.FindTooDeepReference(name, number));
    // One more level is too deep.
    Reference2(Rec(PT_DR, 6) + 1, 8, 7);
    ASSERT_TRUE(sim.FindTooDeepReference(name, number));
    EXPECT_EQ(std::string(name), "AS");
    EXPECT_EQ(number, 1);
    // A data register naming itself.
    Reference2(Rec(PT_DR, 6) + 1, 8, 6);
    Row(0, {"-", "-", "-"}, "DR06");
    ASSERT_TRUE(sim.FindTooDeepReference(name, number));
    EXPECT_EQ(std::string(name), "DR");
    EXPECT_EQ(number, 6);
    // The analog outputs are checked whether or not a coil names them.
    Constant2(Rec(PT_DR, 6) + 1, 5);
    Row(0, {" ", " ", " "}, " ");
    Reference2(Aq(3), 7, 3);
    ASSERT_TRUE(sim.FindTooDeepReference(name, number));
    EXPECT_EQ(std::string(name), "AQ");
    EXPECT_EQ(number, 3);
}

// References to operands outside their tables read 0.
TEST_F(ChainTest, ReferencesOutsideTheirTablesReadZero)
{
    BYTE v[3];
    for (int kind = 2; kind <= 13; ++kind) {
        Reference2(v, kind, 0xF1);
        EXPECT_EQ(sim.ResolveLinkedValue(v), 0) << kind;
        Reference2(v, kind, 0);
        EXPECT_EQ(sim.ResolveLinkedValue(v), 0) << kind;
    }
    const BYTE e1[3] = {0xA0, 3, 0xF1};
    EXPECT_EQ(sim.ResolveParamValue(e1, 3), 0);
    const BYTE e2[3] = {0xA0, 9, 1};
    EXPECT_EQ(sim.ResolveParamValue(e2, 3), 0);
}

} // namespace

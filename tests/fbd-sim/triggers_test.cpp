// Input triggers of the stimulus records, the stop of the simulation and
// the timers it leaves behind.
#include "tests/fbd-sim/sim_diagram.h"

namespace {

// I01 -> Q01, I03 -> Y01; I02 and X02 wait for the triggers.
void Plant(SimDiagram& d)
{
    d.Add(BT_INPUT, "I01");
    d.Add(BT_INPUT, "I02");
    d.Add(BT_INPUT, "I03");
    d.Add(BT_X, "X02");
    d.Add(BT_OUTPUT, "Q01");
    d.Add(BT_Y, "Y01");
    d.Wire("I01", "Q01", 1);
    d.Wire("I03", "Y01", 1);
}

SimTriggerRecord Record(int out, int level, int target, int set, int delay = 1000)
{
    SimTriggerRecord r;
    r.FirstOutput = out;
    r.FirstLevel = level;
    r.TargetInput = target;
    r.SetLevel = set;
    r.Delay = delay;
    return r;
}

} // namespace

TEST(SimTriggers, AnOutputEdgeArmsTheRecordsTimerAndItsTickSetsTheInput)
{
    SimDiagram d;
    Plant(d);
    d.s.TriggerRecords = {Record(0, 0, 1, 0)}; // Q1 on -> I2 := 1 after 1 s
    d.Start();
    d.Scan();
    EXPECT_FALSE(d.s.IsSimTimerSet(1000));
    d.Set("I01", 1);
    d.Scan();
    ASSERT_TRUE(d.s.IsSimTimerSet(1000));
    EXPECT_EQ(d.s.SimTimers().at(1000), 1000u);
    d.Scan(); // no new edge: nothing more
    EXPECT_TRUE(d.Tick(1000));
    EXPECT_FALSE(d.s.IsSimTimerSet(1000)) << "one-shot";
    EXPECT_EQ(d.s.OperandImage.I[2], 1);
    EXPECT_EQ(d.Out("I02"), 1);
    // Q1 going back to 0 does not arm it.
    d.Set("I01", 0);
    d.Scan();
    EXPECT_FALSE(d.s.IsSimTimerSet(1000));
}

TEST(SimTriggers, LevelsSecondConditionAndTargets)
{
    struct Case {
        const char* what;
        SimTriggerRecord r;
        std::vector<std::pair<int, int>> i1i3; // I01 (Q1), I03 (Y1) per scan
        bool armed;
    };
    SimTriggerRecord both = Record(0, 0, 13, 0);
    both.SecondCondition = 1;
    both.SecondOutput = 8; // Y1
    both.SecondLevel = 0;
    SimTriggerRecord outside = Record(20, 0, 1, 0);
    const Case cases[] = {
        {"falling level", Record(0, 1, 1, 0), {{1, 0}, {0, 0}}, true},
        {"rising, wants falling", Record(0, 1, 1, 0), {{0, 0}, {1, 0}}, false},
        {"both, Y1 off", both, {{0, 0}, {1, 0}}, false},
        {"both, second changes", both, {{1, 0}, {1, 1}}, true},
        {"both at once", both, {{0, 0}, {1, 1}}, true},
        {"output outside the table", outside, {{0, 0}, {1, 1}}, false},
    };
    for (const Case& c : cases) {
        SimDiagram d;
        Plant(d);
        d.s.TriggerRecords = {c.r};
        d.Start();
        d.Scan();
        for (auto [i1, i3] : c.i1i3) {
            d.Set("I01", i1);
            d.Set("I03", i3);
            d.Scan();
        }
        EXPECT_EQ(d.s.IsSimTimerSet(1000), c.armed) << c.what;
    }
    // Target 13 sets X2; set level 1 sets it to 0.
    SimDiagram d;
    Plant(d);
    d.s.TriggerRecords = {Record(0, 0, 13, 0), Record(0, 0, 13, 1)};
    d.Start();
    d.s.FireTrigger(0);
    EXPECT_EQ(d.s.OperandImage.X[2], 1);
    EXPECT_EQ(d.Out("X02"), 1);
    d.s.FireTrigger(1);
    EXPECT_EQ(d.s.OperandImage.X[2], 0);
}

TEST(SimTriggers, AnalogInputsFollowByTheModelCode)
{
    struct Case {
        int modelCode, target;
        int i, analog; // image I[target + 1]; Ai channel value x 100 (0: untouched)
    } cases[] = {
        {0x00, 8, 1, 980},   // bits 0x18 clear: I09 and Ai01 at 9.8 V
        {0x00, 6, 0, 0},     // I07 is no input of that model
        {0x10, 6, 1, 0},
        {0x10, 10, 1, 980},  // I0B and Ai03
        {0x48, 8, 1, 0},
        {0x0A, 11, 1, 0},
        {0x08, 9, 0, 0},     // none of the checks holds
    };
    for (const Case& c : cases) {
        SimDiagram d;
        d.s.ModelCode = c.modelCode;
        d.Add<CAinput>(BT_AINPUT, "Ai01");
        d.s.TriggerRecords = {Record(0, 0, c.target, 0)};
        d.Start();
        d.s.FireTrigger(0);
        EXPECT_EQ(d.s.OperandImage.I[c.target + 1], c.i) << c.modelCode << " target " << c.target;
        const int ch = c.target - 7;
        const int analog = ch >= 1 ? int(d.s.Diagram.m_afAnalogInput[ch] * 100 + 0.5f) : 0;
        EXPECT_EQ(analog, c.analog) << c.modelCode << " target " << c.target;
    }
    // Resetting sets 4.99 V, and the Ai block takes the value.
    SimDiagram d;
    auto* ai = d.Add<CAinput>(BT_AINPUT, "Ai01");
    d.s.TriggerRecords = {Record(0, 0, 8, 1)};
    d.Start();
    d.s.FireTrigger(0);
    EXPECT_FLOAT_EQ(d.s.Diagram.m_afAnalogInput[1], 4.99f);
    EXPECT_FLOAT_EQ(ai->m_fValue, 4.99f);
}

// The inputs I09 to I0C follow their analog inputs from the first scan: a
// diagram kept with Ai01 at 9.99 V starts with I09 on (on from 9.80 V).
TEST(SimTriggers, AnalogInputsSwitchTheirInputsFromTheStart)
{
    struct Case {
        int modelCode;
        float volts[4];
        int on[4]; // I09 to I0C
    } cases[] = {
        {0x10, {9.99f, 9.80f, 9.79f, 7.00f}, {1, 1, 0, 0}}, // four analog inputs
        {0x00, {9.99f, 9.99f, 9.99f, 9.99f}, {1, 1, 0, 0}}, // two: I0B and I0C are none of theirs
        {0x18, {9.99f, 9.99f, 9.99f, 9.99f}, {0, 0, 0, 0}}, // no analog inputs: plain inputs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelCode);
        SimDiagram d;
        d.s.ModelCode = c.modelCode;
        for (int k = 0; k < 4; ++k) {
            const std::string in = "I0" + std::string(1, "9ABC"[k]), q = "Q0" + std::to_string(k + 1);
            d.Add(BT_INPUT, in.c_str());
            d.Add(BT_OUTPUT, q.c_str());
            d.Wire(in.c_str(), q.c_str(), 1);
            d.s.Diagram.m_afAnalogInput[k + 1] = c.volts[k];
        }
        d.Start();
        d.Scan();
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(d.s.OperandImage.I[9 + k], c.on[k]) << "channel " << k + 1;
            EXPECT_EQ(d.Out(("Q0" + std::to_string(k + 1)).c_str()), c.on[k]) << "channel " << k + 1;
        }
        d.Stop();
    }
}

TEST(SimTriggers, StopKillsEveryTimerOfTheSimulationAndClearsTheImages)
{
    SimDiagram d;
    Plant(d);
    d.Add(BT_INPUT, "I04");
    auto* w = d.Add<CPWM>(BT_PWM, "P01", 6, 1);
    w->m_nPeriod[0] = 1000;
    w->m_nWidth[0] = 400;
    d.Wire("I04", "P01", 1);
    d.s.TriggerRecords = {Record(0, 0, 1, 0, 5000)};
    d.Start();
    d.Set("I01", 1);
    d.Set("I04", 1);
    d.Scan();
    EXPECT_TRUE(d.s.IsSimTimerSet(1000));
    EXPECT_TRUE(d.s.IsSimTimerSet(16));
    EXPECT_EQ(d.s.OperandImage.Q[1], 1);
    d.Stop();
    EXPECT_TRUE(d.s.SimTimers().empty());
    EXPECT_EQ(d.s.OperandImage.Q[1], 0);
    EXPECT_EQ(d.s.OperandImage.I[1], 0);
    EXPECT_EQ(d.Out("Q01"), 0);
    EXPECT_EQ(d.Out("I01"), 0);
    EXPECT_EQ(d.s.SimulationMode, 0);
    EXPECT_FALSE(d.s.Diagram.IsSimulating());
}

TEST(SimTriggers, ATriggerWhoseRecordIsGoneEndsOnItsFirstTick)
{
    SimDiagram d;
    Plant(d);
    d.s.TriggerRecords = {Record(0, 0, 1, 0), Record(0, 0, 2, 0)};
    d.Start();
    d.Set("I01", 1);
    d.Scan();
    ASSERT_TRUE(d.s.IsSimTimerSet(1001));
    d.s.TriggerRecords.resize(1); // the table was shortened
    EXPECT_TRUE(d.Tick(1001));
    EXPECT_FALSE(d.s.IsSimTimerSet(1001));
    EXPECT_EQ(d.s.OperandImage.I[3], 0);
}

TEST(SimTriggers, UnknownTimerIdsAreNotTheSimulations)
{
    SimDiagram d;
    d.Start();
    for (UINT id : {0u, 3u, 4u, 6u, 9u, 14u, 18u, 99u, 999u}) EXPECT_FALSE(d.s.DispatchSimTimer(id)) << id;
}

TEST(SimTriggers, ClickToggleRefusesInputsTheModelLacksAndLockedBlocks)
{
    SimDiagram d;
    d.Add(BT_INPUT, "I07");
    d.Add(BT_INPUT, "I09");
    d.Add(BT_MARKER, "M05");
    d.Add(BT_DR, "B001");
    d.Add(BT_AND, "B002");
    d.Start();
    d.s.ModelCode = 0x08;
    EXPECT_EQ(d.s.ToggleSimBlock(d.s.Diagram.FindBlock("I07")), -1);
    EXPECT_EQ(d.s.ToggleSimBlock(d.s.Diagram.FindBlock("I09")), 1);
    EXPECT_EQ(d.s.OperandImage.I[9], 1);
    d.s.ModelCode = 0x10;
    EXPECT_EQ(d.s.ToggleSimBlock(d.s.Diagram.FindBlock("I07")), 1);
    EXPECT_EQ(d.s.ToggleSimBlock(d.s.Diagram.FindBlock("M05")), 1);
    EXPECT_EQ(d.s.OperandImage.M[5], 1);
    EXPECT_EQ(d.s.ToggleSimBlock(d.s.Diagram.FindBlock("B001")), 1);
    EXPECT_EQ(d.s.ToggleSimBlock(d.s.Diagram.FindBlock("B002")), -1);
    d.Block("M05")->m_bEdge = 1;
    EXPECT_EQ(d.s.ToggleSimBlock(d.s.Diagram.FindBlock("M05")), -1);
    EXPECT_EQ(d.s.ToggleSimBlock(99), -1);
}

TEST(SimTriggers, CtrlReleaseClearsTheZKeysOnTheStatusScreen)
{
    SimDiagram d;
    d.Add(BT_Z, "Z01");
    d.Add(BT_OUTPUT, "Q01");
    d.Wire("Z01", "Q01", 1);
    d.Start();
    d.Scan();
    d.s.OnCtrlKeyDown(TRUE); // all Z keys off: the release will clear them
    d.Set("Z01", 1);
    d.Scan();
    EXPECT_EQ(d.Out("Q01"), 1);
    d.s.OnCtrlKeyUp(TRUE);
    EXPECT_EQ(d.Out("Z01"), 0);
    EXPECT_EQ(d.s.OperandImage.Z[1], 0);
    d.Scan();
    EXPECT_EQ(d.Out("Q01"), 0);
    // Outside the status screen nothing happens.
    d.Set("Z01", 1);
    d.s.OnCtrlKeyDown(FALSE);
    d.s.OnCtrlKeyUp(FALSE);
    EXPECT_EQ(d.Out("Z01"), 1);
}

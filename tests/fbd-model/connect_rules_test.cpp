// The connection rules: which pin pairs may be wired, the high-speed rule,
// and the feedback-loop test with its flag.
#include "tests/fbd-model/connect_diagram.h"

namespace {

// One of each pin kind, nothing wired.
struct FbdConnectRules : ::testing::Test, TestDiagram {
    void SetUp() override
    {
        Add(BT_INPUT, "I01");
        Add(BT_AND, "B001");
        Add(BT_AND, "B002");
        Add(BT_TIMER, "B010", 0, 4);  // outputs 0 1, inputs 1 2 (preset on 2)
        Add(BT_TIMER, "B011", 7, 4);  // output 1 dead, input 2 closed
        Add(BT_TIMER, "B012", 6, 6);  // outputs 0 1 2, inputs 1 2 3
        Add(BT_COUNTER, "B020", 0, 6); // outputs 0 1, inputs 1..4 (4 value)
        Add(BT_COUNTER, "B021", 6, 6); // input 1 high-speed
        Add(BT_COUNTER, "B022", 6, 6);
        Add(BT_COUNTER, "B023", 8, 6); // inputs 2..4 closed, output 1 dead
        Add(BT_COMPARE, "B030", 0, 5); // inputs 2..4 value
        Add(BT_COMPARE, "B031", 5, 5); // inputs 2..4 closed
        Add(BT_AS, "B040");            // outputs 0 1, inputs 1..4 (2..4 value)
        Add(BT_AINPUT, "Ai03");
        Add(BT_V, "V01");
        Add(BT_AQ, "AQ01");
        Add(BT_HSINPUT, "HS-I01");
        Add(BT_OUTPUT, "Q01");
        Add(BT_MARKER, "M01");
        AddSplitPair("1001", "1002", "B001");
    }
};

struct RuleCase {
    const char* what;
    const char* out;
    int outPin;
    const char* in;
    int inPin;
    bool allowed;
};

} // namespace

TEST_F(FbdConnectRules, PairsByKindInEitherOrder)
{
    const RuleCase cases[] = {
        {"gate into gate", "B001", 0, "B002", 1, true},
        {"gate into its own input", "B001", 0, "B001", 1, false},
        {"counter value output into its own preset", "B020", 1, "B020", 4, true},
        {"gate into a timer's preset", "B001", 0, "B010", 2, false},
        {"gate into a timer's trigger", "B001", 0, "B010", 1, true},
        {"counter value into a timer's preset", "B020", 1, "B010", 2, true},
        {"counter value into a gate", "B020", 1, "B001", 1, false},
        {"counter value into an output block", "B020", 1, "Q01", 1, false},
        {"analog input into a comparator mode 0 value input", "Ai03", 0, "B030", 2, true},
        {"analog input into a comparator mode 5", "Ai03", 0, "B031", 2, false},
        {"analog input into a timer mode 7 input 1", "Ai03", 0, "B011", 1, false},
        {"analog input into a timer mode 7 input 2", "Ai03", 0, "B011", 2, false},
        {"analog input into a gate", "Ai03", 0, "B001", 1, false},
        {"V into AS value input", "V01", 0, "B040", 2, true},
        {"AQ into AS value input", "AQ01", 0, "B040", 3, true},
        {"AQ into a gate", "AQ01", 0, "B002", 1, false},
        {"high-speed input into counter mode 6 input 1", "HS-I01", 0, "B021", 1, true},
        {"high-speed input into a gate", "HS-I01", 0, "B001", 1, false},
        {"high-speed input into counter mode 0 input 1", "HS-I01", 0, "B020", 1, false},
        {"gate into the high-speed input of a counter", "B001", 0, "B021", 1, false},
        {"counter output 0 into timer mode 7 input 1", "B020", 0, "B011", 1, true},
        {"counter output 0 into timer mode 7 input 2", "B020", 0, "B011", 2, false},
        {"dead timer output", "B011", 1, "B040", 2, false},
        {"dead counter output", "B023", 1, "B001", 1, false},
        {"gate into a closed counter input", "B001", 0, "B023", 2, false},
        {"timer mode 6 output 2 into a value input", "B012", 2, "B040", 4, true},
        {"timer mode 6 output 2 into a gate", "B012", 2, "B001", 2, false},
        {"value output into AQ", "B040", 1, "AQ01", 1, true},
        {"gate into AQ", "B001", 0, "AQ01", 1, false},
        {"split point output", "1002", -1, "B002", 1, false},
        {"into a split point", "B001", 0, "1001", 1, false},
        {"input into a marker, marker into a gate", "M01", 0, "B001", 3, true},
    };
    for (const RuleCase& c : cases) {
        const CPin out = Pin(c.out, c.outPin, 1);
        const CPin in = Pin(c.in, c.inPin, 0);
        EXPECT_EQ(bool(m.CheckConnection(out, in, 0, 0)), c.allowed) << c.what;
        EXPECT_EQ(m.m_nLoopFound, 0) << c.what;
        EXPECT_EQ(bool(m.CheckConnection(in, out, 0, 0)), c.allowed) << c.what << " (input clicked first)";
    }
    EXPECT_EQ(m.m_WireList.GetCount(), 0) << "the rules change nothing";
}

TEST_F(FbdConnectRules, SameDirectionOccupiedInputAndSplitPins)
{
    EXPECT_FALSE(m.CheckConnection(Out("B001"), Out("B002"), 0, 0));
    EXPECT_FALSE(m.CheckConnection(In("B001", 1), In("B002", 1), 0, 0));
    ASSERT_TRUE(Connect(Out("I01"), In("B002", 1)));
    EXPECT_FALSE(m.CheckConnection(Out("B001"), In("B002", 1), 0, 0)) << "input already wired";
    // A stale copy that still shows the input free does not get past the rule.
    CPin stale = In("B002", 1);
    stale.m_bConnected = 0;
    EXPECT_FALSE(m.CheckConnection(Out("B001"), stale, 0, 0));
    EXPECT_EQ(m.m_nLoopFound, 0);
}

TEST_F(FbdConnectRules, HighSpeedInputFeedsOneCounterOnly)
{
    ASSERT_TRUE(Connect(Out("HS-I01"), In("B021", 1)));
    EXPECT_FALSE(Connect(Out("HS-I01"), In("B022", 1)));
    EXPECT_EQ(Out("HS-I01").m_nFanOut, 1);
    // Once the first wire is gone the second counter may take it, even from
    // a copy of the output taken before the removal.
    const CPin before = Out("HS-I01");
    m.DisconnectPin(m.GetBlock("B021"), 1, 0);
    EXPECT_TRUE(Connect(before, In("B022", 1)));
}

TEST_F(FbdConnectRules, FeedbackLoopIsRefusedAndFlagged)
{
    ASSERT_TRUE(Connect(Out("B001"), In("B002", 1)));
    EXPECT_FALSE(m.CheckConnection(Out("B002"), In("B001", 2), 0, 0));
    EXPECT_EQ(m.m_nLoopFound, 1);
    // The flag is cleared by the next check.
    EXPECT_TRUE(m.CheckConnection(Out("I01"), In("B001", 2), 0, 0));
    EXPECT_EQ(m.m_nLoopFound, 0);
    // A refused loop through ConnectPins leaves the lists alone.
    EXPECT_FALSE(Connect(In("B001", 2), Out("B002")));
    EXPECT_EQ(m.m_nLoopFound, 1);
    EXPECT_EQ(m.m_WireList.GetCount(), 1);
}

TEST_F(FbdConnectRules, MarkerBetweenEndsTheLoop)
{
    ASSERT_TRUE(Connect(Out("B001"), In("B002", 1)));
    ASSERT_TRUE(Connect(Out("B002"), In("M01", 1)));
    EXPECT_TRUE(Connect(Out("M01"), In("B001", 2)));
    EXPECT_EQ(m.m_nLoopFound, 0);
}

TEST_F(FbdConnectRules, LoopThroughASplitPairIsFound)
{
    // B001 -> 1001 | 1002 -> B002, as the cutting tool leaves it.
    Wire(Out("B001"), In("1001", 1));
    Wire(Pin("1002", -1, 1), In("B002", 1));
    EXPECT_FALSE(m.CheckConnection(Out("B002"), In("B001", 2), 0, 0));
    EXPECT_EQ(m.m_nLoopFound, 1);
}

TEST_F(FbdConnectRules, ValueOutputsAreNotTraced)
{
    // B040 (AS) output 1 feeds the counter's preset; the counter's output 1
    // back into AS is no loop because value connections are never traced.
    ASSERT_TRUE(Connect(Out("B040", 1), In("B020", 4)));
    EXPECT_TRUE(m.CheckConnection(Out("B020", 1), In("B040", 2), 0, 0));
}

TEST_F(FbdConnectRules, MovingAnOutputEndOntoAValueOutputIntoAGate)
{
    ASSERT_TRUE(Connect(Out("B001"), In("B002", 1)));
    const int wire = 0;
    const int timerOut = PinIndex("B010", 1, 1);
    m.ReconnectWireEnd(wire, 0, timerOut, 0);
    EXPECT_EQ(m.m_WireList.GetAt(wire).m_strSource, "B010");
    // A new wire from that output to a free gate input is refused.
    EXPECT_FALSE(m.CheckConnection(Out("B010", 1), In("B002", 2), 0, 0));
    ExpectConsistent();
}

TEST(FbdConnectLoop, CycleMadeByAFileEndsTheTest)
{
    // Three gates in a ring, wired without the rules as a file or a relay
    // read may leave them, plus a ring through a split pair.
    TestDiagram d;
    d.Add(BT_OR, "B001");
    d.Add(BT_OR, "B002");
    d.Add(BT_OR, "B003");
    d.Add(BT_OR, "B004");
    d.Add(BT_INPUT, "I01");
    d.AddSplitPair("1001", "1002", "B003");
    d.Wire(d.Out("B001"), d.In("B002", 1));
    d.Wire(d.Out("B002"), d.In("B003", 1));
    d.Wire(d.Out("B003"), d.In("B001", 1));
    d.Wire(d.Out("B003"), d.In("1001", 1));
    d.Wire(d.Pin("1002", -1, 1), d.In("B002", 2));
    // Connecting into the ring from B004 asks the test to walk the ring,
    // which never leads back to B004.
    EXPECT_TRUE(d.m.CheckConnection(d.Out("B001"), d.In("B004", 1), 0, 0));
    EXPECT_TRUE(d.m.CheckConnection(d.Out("B004"), d.In("B001", 2), 0, 0));
    EXPECT_TRUE(d.m.CheckConnection(d.Out("I01"), d.In("B002", 3), 0, 0));
    // A real loop is still found from inside the ring.
    EXPECT_FALSE(d.m.CheckConnection(d.Out("B002"), d.In("B001", 2), 0, 0));
    EXPECT_EQ(d.m.m_nLoopFound, 1);
    // And the value queries answer over the ring as well.
    EXPECT_EQ(d.m.GetInputValue("B002", 2, 6), -1);
}

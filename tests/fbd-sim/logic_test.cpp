// The scan and the evaluator with the input, output and logic kinds:
// defaults of unwired inputs, edges, set/reset, feedback through markers and
// through gates alone, the first scan, the order of evaluation.
#include "tests/fbd-sim/sim_diagram.h"

namespace {

// Drives I01 (and I02) through a list of scans and checks Q01 after each.
struct Step {
    int i1;
    int i2;
    int q;
};

void RunSteps(SimDiagram& d, const std::vector<Step>& steps, const char* what)
{
    int n = 0;
    for (const Step& st : steps) {
        d.Set("I01", st.i1);
        if (d.s.Diagram.GetBlock("I02")) d.Set("I02", st.i2);
        d.Scan();
        EXPECT_EQ(d.Out("Q01"), st.q) << what << ", scan " << n;
        EXPECT_EQ(d.s.OperandImage.Q[1], st.q) << what << ", image, scan " << n;
        ++n;
    }
}

// I01 -> gate input 1, I02 -> gate input 2 (when wanted), gate -> Q01.
SimDiagram* Gate(SimDiagram& d, int type, bool second, int pins = -1)
{
    d.Add(BT_INPUT, "I01");
    d.Add(BT_INPUT, "I02");
    d.Add(type, "B001", pins);
    d.Add(BT_OUTPUT, "Q01");
    d.Wire("I01", "B001", 1);
    if (second) d.Wire("I02", "B001", 2);
    d.Wire("B001", "Q01", 1);
    d.Start();
    return &d;
}

} // namespace

TEST(SimLogic, GatesByTheirTruthTablesWithUnwiredDefaults)
{
    struct Case {
        const char* name;
        int type;
        bool second;
        std::vector<Step> steps;
    } cases[] = {
        // One wired input of an AND: the two unwired inputs count as 1.
        {"AND", BT_AND, false, {{0, 0, 0}, {1, 0, 1}, {0, 0, 0}}},
        {"NAND", BT_NAND, true, {{1, 1, 0}, {1, 0, 1}, {0, 0, 1}}},
        // An OR with one input wired; unwired count as 0.
        {"OR", BT_OR, false, {{0, 0, 0}, {1, 0, 1}}},
        {"NOR", BT_NOR, true, {{0, 0, 1}, {0, 1, 0}, {1, 1, 0}}},
        {"XOR", BT_XOR, true, {{1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {0, 0, 0}}},
        {"NOT", BT_NOT, false, {{0, 0, 1}, {1, 0, 0}}},
        // RS: set, hold, reset wins over set.
        {"RS", BT_RS, true, {{1, 0, 1}, {0, 0, 1}, {1, 1, 0}, {0, 0, 0}}},
        // Pulse relay: 0 -> 1 -> 1 -> 0 -> 1 toggles twice.
        {"pulse", BT_PULSE, false, {{0, 0, 0}, {1, 0, 1}, {1, 0, 1}, {0, 0, 1}, {1, 0, 0}}},
        // D: one scan after a rising edge; d: one scan after a falling edge.
        {"D", BT_DIF, false, {{0, 0, 0}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}}},
        {"d", BT_DDIF, false, {{1, 0, 0}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}}},
        // AND edge: 1 in the scan in which all inputs become on.
        {"AND edge", BT_ANDEDGE, true, {{1, 0, 0}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}, {1, 1, 1}}},
        // NAND edge: 1 in the scan in which an input falls from all on.
        {"NAND edge", BT_NANDEDGE, true, {{1, 1, 0}, {1, 0, 1}, {1, 0, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SimDiagram d;
        Gate(d, c.type, c.second);
        RunSteps(d, c.steps, c.name);
    }
}

TEST(SimLogic, NotWithoutInputAndOrWithoutInputsGiveZero)
{
    SimDiagram d;
    d.Add(BT_NOT, "B001", 1 + 0); // output only
    d.Add(BT_OR, "B002");
    d.Add(BT_OUTPUT, "Q01");
    d.Add(BT_OUTPUT, "Q02");
    d.Wire("B001", "Q01", 1);
    d.Wire("B002", "Q02", 1);
    d.Start();
    d.Scan();
    EXPECT_EQ(d.Out("Q01"), 0);
    EXPECT_EQ(d.Out("Q02"), 0);
}

TEST(SimLogic, AndEdgeWithInputsOnAtTheStartGivesZeroInTheFirstScan)
{
    SimDiagram d;
    d.Add(BT_HIGH, "B010");
    d.Add(BT_ANDEDGE, "B001");
    d.Add(BT_OUTPUT, "Q01");
    d.Wire("B010", "B001", 1);
    d.Wire("B001", "Q01", 1);
    d.Start();
    d.Scan();
    EXPECT_EQ(d.Out("Q01"), 0);
}

// The edge relays D and d run on the relay as the edge gates AND with edge
// and NAND with edge whose other inputs are held on. Scan by scan, from an
// input that is on or off when the simulation starts, each gives what that
// gate gives: a D whose input is on from the start gives no pulse.
TEST(SimLogic, EdgeRelaysRunAsTheEdgeGatesTheRelayRunsThemAs)
{
    const struct {
        int relay, gate;
    } pairs[] = {{BT_DIF, BT_ANDEDGE}, {BT_DDIF, BT_NANDEDGE}};
    // Input 1 scan by scan, and what D and d give for it.
    const struct {
        const char* what;
        std::vector<int> in, rising, falling;
    } inputs[] = {
        {"on from the start", {1, 1, 0, 1, 1}, {0, 0, 0, 1, 0}, {0, 0, 1, 0, 0}},
        {"off at the start", {0, 1, 1, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 0, 1, 0}},
        {"on for one scan", {0, 0, 1, 0, 1}, {0, 0, 1, 0, 1}, {0, 0, 0, 1, 0}},
    };
    for (const auto& pair : pairs) {
        for (const auto& in : inputs) {
            SCOPED_TRACE(std::string(in.what) + (pair.relay == BT_DIF ? ", D" : ", d"));
            SimDiagram relay, gate;
            Gate(relay, pair.relay, false);
            Gate(gate, pair.gate, false);
            const std::vector<int>& expected = pair.relay == BT_DIF ? in.rising : in.falling;
            for (std::size_t k = 0; k < in.in.size(); ++k) {
                relay.Set("I01", in.in[k]);
                gate.Set("I01", in.in[k]);
                relay.Scan();
                gate.Scan();
                EXPECT_EQ(relay.Out("Q01"), expected[k]) << "scan " << k;
                EXPECT_EQ(gate.Out("Q01"), expected[k]) << "the gate, scan " << k;
            }
        }
    }
}

TEST(SimLogic, XorComparesRawValuesAndTruthTableReadsInputsAsBits)
{
    // Two 1 kHz inputs carry 2 and 1: XOR sees different values.
    SimDiagram d;
    d.Add<CHSInput>(BT_HSINPUT, "HS-I01")->m_nValue = 2;
    d.Add<CHSInput>(BT_HSINPUT, "HS-I02")->m_nValue = 1;
    d.Add(BT_XOR, "B001");
    d.Add(BT_OUTPUT, "Q01");
    d.Wire("HS-I01", "B001", 1);
    d.Wire("HS-I02", "B001", 2);
    d.Wire("B001", "Q01", 1);
    // BL with inputs 1, 0, 0, 1 reads bit 9; a value 3 on input 1 is a 1.
    auto* bl = d.Add<CBL>(BT_BL, "B002");
    bl->m_nTable = 1 << 9;
    d.Add(BT_HIGH, "B003");
    d.Add<CHSInput>(BT_HSINPUT, "HS-I03")->m_nValue = 3;
    d.Add(BT_OUTPUT, "Q02");
    d.Wire("HS-I03", "B002", 1);
    d.Wire("B003", "B002", 4);
    d.Wire("B002", "Q02", 1);
    d.Start();
    d.Scan();
    EXPECT_EQ(d.Out("Q01"), 1);
    EXPECT_EQ(d.Out("Q02"), 1);
    bl->m_nTable = ~(1 << 9) & 0xFFFF;
    d.Scan();
    EXPECT_EQ(d.Out("Q02"), 0);
}

TEST(SimLogic, MarkerFeedbackLatchesAndMarkersAreZeroAfterTheFirstScan)
{
    // I01 -> OR(1), M01 -> OR(2), OR -> M01 -> Q01: a self-holding marker.
    SimDiagram d;
    d.Add(BT_INPUT, "I01");
    d.Add(BT_OR, "B001");
    d.Add(BT_MARKER, "M01");
    d.Add(BT_OUTPUT, "Q01");
    d.Add(BT_HIGH, "B002");
    d.Add(BT_MARKER, "M02");
    d.Wire("I01", "B001", 1);
    d.Wire("M01", "B001", 2);
    d.Wire("B001", "M01", 1);
    d.Wire("M01", "Q01", 1);
    d.Wire("B002", "M02", 1);
    d.Start();
    d.Scan();
    // Logic true from the start: the marker reads 0 after the first scan.
    EXPECT_EQ(d.Out("M02"), 0);
    EXPECT_EQ(d.s.OperandImage.M[2], 0);
    d.Scan();
    EXPECT_EQ(d.Out("M02"), 1);
    EXPECT_EQ(d.s.OperandImage.M[2], 1);
    EXPECT_EQ(d.Out("Q01"), 0);
    d.Set("I01", 1);
    d.Scan();
    EXPECT_EQ(d.Out("M01"), 1);
    d.Set("I01", 0);
    d.Scan();
    d.Scan();
    EXPECT_EQ(d.Out("M01"), 1) << "held through its own output";
    EXPECT_EQ(d.Out("Q01"), 1);
    EXPECT_EQ(d.s.OperandImage.M[1], 1);
}

TEST(SimLogic, LoopOfGatesWithoutMarkerEndsWithThePreviousScansValue)
{
    // B001 (OR) and B002 (OR) feed each other; I01 feeds B001. A file can
    // hold such a loop although the editor refuses to draw it.
    SimDiagram d;
    d.Add(BT_INPUT, "I01");
    d.Add(BT_OR, "B001");
    d.Add(BT_OR, "B002");
    d.Add(BT_OUTPUT, "Q01");
    d.Wire("I01", "B001", 1);
    d.Wire("B002", "B001", 2);
    d.Wire("B001", "B002", 1);
    d.Wire("B002", "Q01", 1);
    d.Start();
    d.Scan();
    EXPECT_EQ(d.Out("Q01"), 0);
    d.Set("I01", 1);
    d.Scan();
    EXPECT_EQ(d.Out("Q01"), 1);
    d.Set("I01", 0);
    d.Scan();
    EXPECT_EQ(d.Out("Q01"), 1) << "the loop keeps the value it had";
}

TEST(SimLogic, SystemMarkersM31OnInTheFirstScanAndM32Alternates)
{
    SimDiagram d;
    d.Add(BT_MARKER, "M31");
    d.Add(BT_MARKER, "M32");
    d.Add(BT_OUTPUT, "Q01");
    d.Add(BT_OUTPUT, "Q02");
    d.Wire("M31", "Q01", 1);
    d.Wire("M32", "Q02", 1);
    d.Start();
    d.Scan();
    EXPECT_EQ(d.Out("Q01"), 1) << "M31 during the first scan";
    std::vector<int> m32;
    for (int k = 0; k < 4; ++k) {
        d.Scan();
        EXPECT_EQ(d.Out("Q01"), 0);
        m32.push_back(d.Out("Q02"));
    }
    EXPECT_NE(m32[0], m32[1]);
    EXPECT_NE(m32[1], m32[2]);
    EXPECT_NE(m32[2], m32[3]);
}

TEST(SimLogic, EvaluationOrderMarkersOutputsThenUnwiredOutputs)
{
    SimDiagram d;
    d.Add(BT_OUTPUT, "Q02");
    d.Add(BT_INPUT, "I01");     // feeds nothing: in the order
    d.Add(BT_MARKER, "M1F");
    d.Add(BT_OUTPUT, "Q01");
    d.Add(BT_N, "N01");
    d.Add(BT_MARKER, "M02");
    d.Add(BT_Y, "Y01");
    d.Add(BT_AND, "B001");      // feeds Q01: not in the order
    d.Add(BT_SHIFT, "S01");     // no outputs at all, in by kind
    d.Wire("B001", "Q01", 1);
    d.Start();
    std::vector<CString> names;
    for (int i : d.s.EvaluationOrder) names.push_back(d.s.Diagram.m_BlockList.GetAt(i)->m_strName);
    std::vector<CString> expected = {"M02", "M1F", "N01", "Q01", "Q02", "Y01", "I01", "S01"};
    EXPECT_EQ(names, expected);
}

TEST(SimLogic, EmptyDiagramScansWithoutEvaluating)
{
    SimDiagram d;
    vlm::TestClock::Set(2024, 6, 2, 13, 14, 15); // a Sunday
    d.Start();
    EXPECT_TRUE(d.s.EvaluationOrder.empty());
    d.Scan();
    EXPECT_EQ(d.s.SimClock.hour, 13);
    EXPECT_EQ(d.s.SimClock.weekday, 0);
    EXPECT_EQ(d.s.SimClock.year, 2024);
}

TEST(SimLogic, SplitPointsPassValuesAndANameWithoutNumberGivesNone)
{
    SimDiagram d;
    d.Add(BT_INPUT, "I01");
    auto* first = new CSplitBlock;
    first->m_nType = BT_SPLIT;
    first->m_nPinCount = 1;
    first->m_strName = "201";
    d.s.Diagram.AddBlockWithPins(first);
    auto* second = new CSplitBlock;
    second->m_nType = BT_SPLIT;
    second->m_nPinCount = 1;
    second->m_nHalf = 1;
    second->m_strName = "202";
    d.s.Diagram.AddBlockWithPins(second);
    d.Add(BT_OUTPUT, "Q01");
    d.Wire("I01", "201", 1);
    d.s.Diagram.AddWire(d.PinIndex("202", -1, 1), d.PinIndex("Q01", 1, 0));
    d.Start();
    d.Set("I01", 1);
    d.Scan();
    EXPECT_EQ(d.Out("Q01"), 1);
    second->m_strName = "2x";
    second->m_bEvaluated = 0;
    d.s.InvalidateSimCache();
    EXPECT_EQ(d.s.EvaluateBlock("2x"), 0.0f);
    EXPECT_EQ(d.s.EvaluateBlock("no such block"), 0.0f);
}

TEST(SimLogic, WiresShowTheirSourcesStateWhileSimulating)
{
    SimDiagram d;
    d.Add(BT_INPUT, "I01");
    d.Add(BT_OUTPUT, "Q01");
    d.Wire("I01", "Q01", 1);
    d.Start();
    const CWire& w = d.s.Diagram.m_WireList.GetAt(0);
    EXPECT_TRUE(w.m_bLive);
    d.Scan();
    EXPECT_EQ(w.m_nValue, 0);
    EXPECT_EQ(w.PenColor(), RGB(255, 0, 0));
    d.Set("I01", 1);
    d.Scan();
    EXPECT_EQ(w.m_nValue, 1);
    EXPECT_EQ(w.PenColor(), RGB(0, 250, 0));
    d.Stop();
    EXPECT_FALSE(w.m_bLive);
    EXPECT_EQ(w.PenColor(), RGB(0, 0, 0));
}

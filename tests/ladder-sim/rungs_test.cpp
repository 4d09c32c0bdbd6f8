// Rung evaluation scan by scan: contacts, links, edge contacts and coils.
#include "tests/ladder-sim/simfixture.h"

using namespace simtest;

namespace {

struct RungTest : SimFixture {};

TEST_F(RungTest, ContactsAndLinksCarryPowerToTheCoil)
{
    Row(0, {"-", "-", "-"}, "Q01");   // from the rail
    Row(1, {"I01", "-", "-"}, "Q02");
    Row(2, {"i01", "-", "-"}, "Q03"); // negated
    Row(3, {"I01", "I02", "-"}, "Q04");
    Start();
    EXPECT_EQ(Drive({{&I(1), "0110"}, {&I(2), "0011"}}, [&] { return Q(1); }), "1111");
    Start();
    EXPECT_EQ(Drive({{&I(1), "0110"}, {&I(2), "0011"}}, [&] { return Q(2); }), "0110");
    Start();
    EXPECT_EQ(Drive({{&I(1), "0110"}, {&I(2), "0011"}}, [&] { return Q(3); }), "1001");
    Start();
    EXPECT_EQ(Drive({{&I(1), "0110"}, {&I(2), "0011"}}, [&] { return Q(4); }), "0010");
}

TEST_F(RungTest, VerticalLinkJoinsTheRowsBehindTheirFirstContacts)
{
    Row(0, {"I01", "-", "-"}, "Q01");
    Row(1, {"I02", "-", "-"}, "Q02");
    Link(0, 0);
    Start();
    struct Case {
        int i1, i2, q1, q2;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        I(1) = c.i1;
        I(2) = c.i2;
        Scan();
        EXPECT_EQ(Q(1), c.q1) << c.i1 << c.i2;
        EXPECT_EQ(Q(2), c.q2) << c.i1 << c.i2;
    }
}

TEST_F(RungTest, EdgeContactsPassForExactlyOneScan)
{
    Row(0, {"I01", "D", "-"}, "Q01");
    Row(1, {"I01", "d", "-"}, "Q02");
    Row(2, {"D", "-", "-"}, "Q03"); // an edge contact in the first column never passes
    Row(3, {"d", "-", "-"}, "Q04");
    Start();
    std::string q1, q2, q34;
    for (char c : std::string("0111001100")) {
        I(1) = c == '1';
        Scan();
        q1 += char('0' + Q(1));
        q2 += char('0' + Q(2));
        q34 += char('0' + (Q(3) | Q(4)));
    }
    EXPECT_EQ(q1, "0100001000");
    EXPECT_EQ(q2, "0000100010");
    EXPECT_EQ(q34, "0000000000");
}

TEST_F(RungTest, FallingEdgeSeesNoEdgeInTheFirstScan)
{
    // The input is off from the start: no power went away.
    Row(0, {"I01", "d", "-"}, "Q01");
    Start();
    EXPECT_EQ(Drive({{&I(1), "000"}}, [&] { return Q(1); }), "000");
}

TEST_F(RungTest, SetResetAndAlternateCoils)
{
    Row(0, {"I01", "-", "-"}, "\xE2Q01");
    Row(1, {"I02", "-", "-"}, "\xE3Q01");
    Row(2, {"I03", "-", "-"}, "PQ02");
    Start();
    std::string q1, q2;
    const std::string i1 = "100000", i2 = "001000", i3 = "110110";
    for (std::size_t k = 0; k < i1.size(); ++k) {
        I(1) = i1[k] == '1';
        I(2) = i2[k] == '1';
        I(3) = i3[k] == '1';
        Scan();
        q1 += char('0' + Q(1));
        q2 += char('0' + Q(2));
    }
    EXPECT_EQ(q1, "110000");
    // Inverted in the first scan (input on), then on each rising edge.
    EXPECT_EQ(q2, "111000");
}

TEST_F(RungTest, LowerRowWinsAndCoilsAreSeenInTheNextScan)
{
    Row(0, {"Q03", "-", "-"}, "Q04"); // reads Q03 before row 1 writes it
    Row(1, {"I01", "-", "-"}, "Q01");
    Row(2, {"I02", "-", "-"}, "Q01");
    Row(3, {"I01", "-", "-"}, "Q03");
    Start();
    I(1) = 1;
    Scan();
    EXPECT_EQ(Q(1), 0) << "the lower row's coil wins";
    EXPECT_EQ(Q(3), 1);
    EXPECT_EQ(Q(4), 0);
    Scan();
    EXPECT_EQ(Q(4), 1);
}

TEST_F(RungTest, FirstScanMarkerAndBlinkMarker)
{
    Row(0, {"M31", "-", "-"}, "Q01");
    Row(1, {"M32", "-", "-"}, "Q02");
    Start();
    std::string q1, q2;
    for (int k = 0; k < 4; ++k) {
        Scan();
        q1 += char('0' + Q(1));
        q2 += char('0' + Q(2));
    }
    EXPECT_EQ(q1, "1000");
    EXPECT_EQ(q2, "1010");
}

TEST_F(RungTest, CellsShowOperandStatesAfterTheScan)
{
    Row(0, {"I01", "i02", "-"}, "Q01");
    Start();
    I(1) = 1;
    Scan();
    const int* cells = program.CellDisplayStates;
    EXPECT_EQ(cells[0], 1);
    EXPECT_EQ(cells[1], 1);
    EXPECT_EQ(cells[2], 1);
    EXPECT_EQ(cells[3], 1) << "the coil cell shows its operand";
    EXPECT_EQ(program.OperandStateStrings[US_I][2], '*');
    EXPECT_EQ(program.OperandStateStrings[US_Q][2], '*');
    EXPECT_EQ(program.OperandStateStrings[US_I][3], ' ');
}

TEST_F(RungTest, ContactStateOfTheFunctionElements)
{
    State(LK_L, 1) = 1;
    State(LK_T, 2) = 1;
    State(LK_X, 3) = 0;
    EXPECT_EQ(sim.GetContactState('L', 0), 0);
    EXPECT_EQ(sim.GetContactState('T', 1), 1);
    EXPECT_EQ(sim.GetContactState('t', 1), 0);
    EXPECT_EQ(sim.GetContactState('x', 2), 1);
    EXPECT_EQ(sim.GetContactState('I', 12), 0) << "I0D does not exist";
}

// Numbers outside their tables do nothing (and read nothing).
TEST_F(RungTest, IndexesOutsideTheirTablesDoNothing)
{
    Row(0, {"-", "-", "-"}, "L09");
    Row(1, {"-", "-", "-"}, "Q09");
    Row(2, {"-", "-", "-"}, "DRF1");  // DR241
    Row(3, {"-", "-", "-"}, "T20");   // T32
    Row(4, {"-", "-", "-"}, "C00");   // no element 0
    Row(5, {"I0D", "-", "-"}, "Q01"); // I13
    Row(6, {"-", "-", "-"}, "PI10");  // PI16
    Start();
    Scan();
    Scan();
    EXPECT_EQ(State(LK_L, 9), 0);
    EXPECT_EQ(State(LK_Q, 9), 0);
    EXPECT_EQ(State(LK_T, 32), 0);
    EXPECT_EQ(State(LK_PI, 16), 0);
    EXPECT_EQ(Q(1), 0);
}

// The COIL REC. setting chooses a marker range (1..4: M01 up to M10, M20,
// M30, M3F; 5..8 the same of N); each scan takes the number of the highest
// marker of the range that is on. None on, or the setting 0, keeps the word.
TEST_F(RungTest, CoilRecordWordTakesTheHighestMarkerOnInItsRange)
{
    Start();
    M(0x05) = 1;
    M(0x12) = 1;
    M(0x3F) = 1;
    std::int32_t& n1F = State(LK_N, 0x1F);
    std::int32_t& n21 = State(LK_N, 0x21);
    const struct {
        int setting;
        std::int32_t* on; // one more operand on before the scan, or none
        int highest;
    } steps[] = {
        {1, nullptr, 0x05}, {2, nullptr, 0x12}, {3, nullptr, 0x12}, {4, nullptr, 0x3F},
        {6, nullptr, 0x3F}, // no N of N01..N20 on: kept
        {6, &n21, 0x3F},    // N21 lies outside N01..N20
        {6, &n1F, 0x1F},    {7, nullptr, 0x21}, {0, nullptr, 0x21}, {9, nullptr, 0x21},
    };
    for (const auto& step : steps) {
        sim.CoilRec = step.setting;
        if (step.on)
            *step.on = 1;
        Scan();
        EXPECT_EQ(sim.CoilRecHighest, step.highest) << step.setting;
    }
    // Outside the PC's run (the monitor's evaluation) the word stays.
    sim.Stop();
    M(0x3F) = 1;
    sim.CoilRec = 4;
    sim.EvaluateRungs(2);
    EXPECT_EQ(sim.CoilRecHighest, 0x21);
}

} // namespace

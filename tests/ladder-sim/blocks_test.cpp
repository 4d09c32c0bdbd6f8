// Pulse outputs, data link, shift register and the arithmetic and data
// elements, scan by scan.
#include "tests/ladder-sim/simfixture.h"

using namespace simtest;

namespace {

struct BlockTest : SimFixture {};

// PWM of period 1000 ms and width 250 ms: on in the first quarter of every
// second of its time base (which grows by 0.4 s after each scan from the
// second scan on).
TEST_F(BlockTest, PwmKeepsItsPeriod)
{
    Row(0, {"I01", "-", "-"}, "P01");
    BYTE* r = Rec(PT_P, 1);
    r[1] = 0x11;
    for (int s = 0; s < 3; ++s)
        r[50 + 2 * s] = 'L', r[51 + 2 * s] = 'o';
    Constant2(r + 2, 1000);
    Constant2(r + 5, 250);
    Start();
    // Time base seen: 0, 0, 400, 800, 1200 (200), 600, 1000, 1400 (400), 1800 (800), 2200 (200) ms.
    EXPECT_EQ(Drive({{&I(1), "1111111111"}}, [&] { return Q(1); }), "1100100001");
    EXPECT_TRUE(host.IsArmed(LST_PWM1));
    I(1) = 0;
    Scan();
    EXPECT_EQ(Q(1), 0);
    EXPECT_FALSE(host.IsArmed(LST_PWM1));
}

TEST_F(BlockTest, PwmWidthNotBelowPeriodIsAlwaysOn)
{
    Row(0, {"I01", "-", "-"}, "P02");
    BYTE* r = Rec(PT_P, 2);
    r[1] = 0x11;
    for (int s = 0; s < 3; ++s)
        r[50 + 2 * s] = 'L', r[51 + 2 * s] = 'o';
    Constant2(r + 2, 500);
    Constant2(r + 5, 500);
    Start();
    EXPECT_EQ(Drive({{&I(1), "111111"}}, [&] { return Q(2); }), "111111");
    EXPECT_TRUE(host.IsArmed(LST_PWM2));
}

TEST_F(BlockTest, PwmSelectsItsPairByItsOperands)
{
    Row(0, {"I01", "-", "-"}, "P01");
    BYTE* r = Rec(PT_P, 1);
    r[1] = 0x11;
    r[50] = 'I', r[51] = 2;
    r[52] = 'L', r[53] = 'o';
    r[54] = 'L', r[55] = 'o';
    Constant2(r + 2, 1000); // pair 1: 1000 / 0 (off)
    Constant2(r + 5, 0);
    Constant2(r + 8, 1000); // pair 2: 1000 / 1000 (on)
    Constant2(r + 11, 1000);
    Start();
    EXPECT_EQ(Drive({{&I(1), "1111"}, {&I(2), "0011"}}, [&] { return Q(1); }), "0011");
    EXPECT_EQ(live.P[1][2], 2);
}

// Pulse train of 5 pulses per second, 3 pulses: every pulse is one scan on
// and one scan off, and the train ends with its output off.
TEST_F(BlockTest, PulseTrainEndsOff)
{
    Row(0, {"I01", "-", "-"}, "P01");
    BYTE* r = Rec(PT_P, 1);
    r[1] = 0x21;
    Constant2(r + 2, 5);
    Constant2(r + 5, 3);
    Start();
    EXPECT_EQ(Drive({{&I(1), "111111111"}}, [&] { return Q(1); }), "001010100");
    EXPECT_EQ(live.P[1][4], 3);
    // Falling in the middle of a pulse ends it.
    sim.Stop();
    Start();
    EXPECT_EQ(Drive({{&I(1), "111110"}}, [&] { return Q(1); }), "001010");
    EXPECT_FALSE(host.IsArmed(LST_PWM1));
}

TEST_F(BlockTest, DataLinkSendsAndReceives)
{
    Row(0, {"I05", "-", "-"}, "L01");
    Row(1, {"I05", "-", "-"}, "L02");
    Row(2, {"I05", "-", "-"}, "L03");
    Row(3, {"I05", "-", "-"}, "L04");
    BYTE* send = Rec(PT_L, 1);
    send[1] = 0x41; // four operands, send
    send[2] = 'I';
    send[3] = 1;
    BYTE* receive = Rec(PT_L, 2);
    receive[1] = 0x30; // three bits, receive
    receive[2] = 'M';
    receive[3] = 5;
    receive[4] = Bcd(9);
    // Runs past the last link bit and past the last output: cut at their ends.
    BYTE* pastBits = Rec(PT_L, 3);
    pastBits[1] = 0x40;
    pastBits[2] = 'M';
    pastBits[3] = 0x20;
    pastBits[4] = Bcd(63);
    BYTE* pastOutputs = Rec(PT_L, 4);
    pastOutputs[1] = 0x40;
    pastOutputs[2] = 'Q';
    pastOutputs[3] = 7;
    pastOutputs[4] = Bcd(1);
    sim.StationNumber = 2;
    Start();
    sim.LinkBits[9] = 1;
    sim.LinkBits[11] = 1;
    sim.LinkBits[63] = 1;
    sim.LinkBits[64] = 1;
    sim.LinkBits[1] = 1;
    sim.LinkBits[2] = 1;
    sim.LinkBits[3] = 1;
    sim.LinkBits[4] = 1;
    I(1) = 1;
    I(3) = 1;
    I(5) = 1;
    Scan();
    // Station 2 sends into bits 17 to 20.
    EXPECT_EQ(sim.LinkBits[17], 1);
    EXPECT_EQ(sim.LinkBits[18], 0);
    EXPECT_EQ(sim.LinkBits[19], 1);
    EXPECT_EQ(sim.LinkBits[20], 0);
    EXPECT_EQ(M(5), 1);
    EXPECT_EQ(M(6), 0);
    EXPECT_EQ(M(7), 1);
    EXPECT_EQ(M(0x20), 1);
    EXPECT_EQ(M(0x21), 1);
    EXPECT_EQ(M(0x22), 0) << "no bit 65";
    EXPECT_EQ(Q(7), 1);
    EXPECT_EQ(Q(8), 1);
    EXPECT_EQ(State(LK_Q, 9), 0) << "no Q09";
    EXPECT_EQ(State(LK_L, 1), 1);
}

TEST_F(BlockTest, ShiftRegisterStepsOnPulses)
{
    Row(0, {"I01", "-", "-"}, "S01");
    BYTE* r = Rec(PT_SHIFT, 1);
    r[1] = 4;
    r[2] = 'M';
    r[3] = 1;
    r[4] = 'I';
    r[5] = 2;
    Start();
    std::string lit;
    const std::string pulses = "0101010100";
    const std::string power = "1111111110";
    for (std::size_t k = 0; k < pulses.size(); ++k) {
        I(1) = power[k] == '1';
        I(2) = pulses[k] == '1';
        Scan();
        int on = 0;
        for (int n = 1; n <= 4; ++n)
            if (M(n))
                on = on * 10 + n;
        lit += char('0' + on);
    }
    EXPECT_EQ(lit, "1223344110");
}

TEST_F(BlockTest, ShiftOutputsStopAtTheLastOutput)
{
    Row(0, {"I01", "-", "-"}, "S01");
    BYTE* r = Rec(PT_SHIFT, 1);
    r[1] = 4;
    r[2] = 'Q';
    r[3] = 7;
    r[4] = 'I';
    r[5] = 2;
    Start();
    I(1) = 1;
    for (const char* p : {"0", "1", "0", "1", "0", "1"}) {
        I(2) = p[0] == '1';
        Scan();
        EXPECT_EQ(State(LK_Q, 9), 0);
        EXPECT_EQ(State(LK_Q, 10), 0);
    }
}

struct ArithCase {
    const char* name;
    int p1, p2, p3;
    int result, marker;
};

// AS gives p2 - p3 + p1, MD gives p2 x p1 / p3, both limited to a word with
// the error marker M05.
TEST_F(BlockTest, AddSubtractAndMultiplyDivide)
{
    const ArithCase as[] = {
        {"plain", 100, 50, 30, 120, 0},
        {"above a word", 30000, 30000, 0, 32767, 1},
        {"below a word", -30000, -30000, 30000, -32768, 1},
    };
    const ArithCase md[] = {
        {"plain", 300, 200, 100, 600, 0},
        {"negative", -300, 200, 100, -600, 0},
        {"division by zero", 300, 200, 0, 0, 1},
        {"product beyond 32 bits", 65536, 65536, 1, 32767, 1},
        {"smallest over minus one", -65536, 32768, -1, 32767, 1},
        {"below a word", -100, 1000, 1, -32768, 1},
    };
    Row(0, {"I01", "-", "-"}, "AS01");
    Row(1, {"I01", "-", "-"}, "MD01");
    BYTE* a = Rec(PT_AS, 1);
    BYTE* m = Rec(PT_MD, 1);
    a[10] = 1, a[11] = 5;
    m[10] = 1, m[11] = 6;
    Start();
    I(1) = 1;
    for (const ArithCase& c : as) {
        Constant2(a + 1, c.p1);
        Constant2(a + 4, c.p2);
        Constant2(a + 7, c.p3);
        M(5) = 0;
        Scan();
        EXPECT_EQ(sim.As[0].Result, c.result) << c.name;
        EXPECT_EQ(M(5), c.marker) << c.name;
        EXPECT_EQ(live.AS[1][0], c.result) << c.name;
    }
    for (const ArithCase& c : md) {
        Constant2(m + 1, c.p1);
        Constant2(m + 4, c.p2);
        Constant2(m + 7, c.p3);
        M(6) = 0;
        Scan();
        EXPECT_EQ(sim.Md[0].Result, c.result) << c.name;
        EXPECT_EQ(M(6), c.marker) << c.name;
    }
    // Input off clears the markers and keeps the results.
    I(1) = 0;
    Scan();
    EXPECT_EQ(M(5), 0);
    EXPECT_EQ(M(6), 0);
    EXPECT_EQ(sim.Md[0].Result, -32768);
}

TEST_F(BlockTest, MultiplexerChoosesByItsOperands)
{
    Row(0, {"I01", "-", "-"}, "MX01");
    BYTE* r = Rec(PT_MX, 1);
    for (int k = 0; k < 4; ++k)
        Constant2(r + 2 + 3 * k, 10 * (k + 1));
    r[14] = 'I', r[15] = 2; // first
    r[16] = 'I', r[17] = 3; // second
    Start();
    struct Case {
        int in, first, second, result;
    } cases[] = {{1, 0, 0, 10}, {1, 0, 1, 20}, {1, 1, 0, 30}, {1, 1, 1, 40}, {0, 1, 1, 0}};
    for (const Case& c : cases) {
        I(1) = c.in;
        I(2) = c.first;
        I(3) = c.second;
        Scan();
        EXPECT_EQ(sim.Mx[0].Result, c.result) << c.first << c.second;
    }
}

TEST_F(BlockTest, DataRegisterTakesItsValueInItsRange)
{
    Row(0, {"I01", "-", "-"}, "DR01");
    BYTE* r = Rec(PT_DR, 1) + 1;
    Start();
    struct Case {
        int value, signedRegisters, result;
    } cases[] = {{1234, 0, 1234}, {-5, 0, 0}, {70000, 0, 65535}, {-5, 1, -5}, {40000, 1, 32767}};
    I(1) = 1;
    for (const Case& c : cases) {
        Constant2(r, c.value);
        program.SignedData = c.signedRegisters;
        Scan();
        EXPECT_EQ(sim.Dr[0].Value, c.result) << c.value;
    }
    // Without power it keeps its value.
    Constant2(r, 7);
    I(1) = 0;
    Scan();
    EXPECT_EQ(sim.Dr[0].Value, 32767);
    EXPECT_EQ(live.DR[1][0], 32767);
    // What it would take is shown as its preset, with or without power.
    EXPECT_EQ(live.DR[1][1], 7);
    program.SignedData = 0;
    Constant2(r, 70000);
    Scan();
    EXPECT_EQ(live.DR[1][1], 65535);
}

// Incremental PID: set value 1000, process value A01, sample time 1.00 s,
// gain 100 %. The first step takes the proportional part; later samples add
// the change of the error, the integral and the derivative parts.
TEST_F(BlockTest, PidStepsOncePerSample)
{
    Row(0, {"I01", "-", "-"}, "PI01");
    BYTE* r = Rec(PT_PI, 1);
    Constant2(r + 2, 1000);
    Reference2(r + 5, 3, 1); // A01
    Constant2(r + 8, 100);
    Constant2(r + 11, 100);
    Constant2(r + 14, 0);
    Constant2(r + 17, 0);
    r[20] = 1, r[21] = 7;
    Start();
    sim.AnalogInputValues[0] = 4.0f;
    I(1) = 1;
    Scan(); // t 400: first step, output 600
    EXPECT_EQ(sim.Pi[0].Result, 0);
    Scan();
    Scan();
    Scan(); // t 1600: a sample, no change of the error
    EXPECT_EQ(sim.Pi[0].Result, 600);
    sim.AnalogInputValues[0] = 5.0f;
    Scan(); // t 2000: before the next sample
    EXPECT_EQ(sim.Pi[0].Result, 600);
    Scan();
    Scan(); // t 2800: error 500, change -100
    EXPECT_EQ(sim.Pi[0].Result, 500);
    EXPECT_EQ(M(7), 0);
    // With an integral time of 1.0 s the integral part adds e every sample.
    sim.Stop();
    Constant2(r + 14, 10);
    Start();
    sim.AnalogInputValues[0] = 4.0f;
    I(1) = 1;
    for (int k = 0; k < 4; ++k)
        Scan();
    EXPECT_EQ(sim.Pi[0].Result, 1800);
    // A gain of 0 is invalid: the marker is on while powered.
    Constant2(r + 11, 0);
    Scan();
    EXPECT_EQ(M(7), 1);
}

// Ramp (not mode 1): from 0 toward the selected level once 100 ms have
// passed, by maximum / rate x 0.1 per step, the rate being the page's
// seconds (parameter 6 in tenths); a step below 1 still moves it.
TEST_F(BlockTest, RampMovesTowardItsLevelAtThePagesRate)
{
    Row(0, {"I01", "-", "-"}, "AR01");
    BYTE* r = Rec(PT_AR, 1);
    r[1] = 0x20;
    const int levels[7] = {1000, 2000, 3000, 4000, 4000, 20, 0}; // rate 2.0 s
    for (int k = 0; k < 7; ++k)
        Constant2(r + 2 + 3 * k, levels[k]);
    r[23] = 'L', r[24] = 'o', r[25] = 'L', r[26] = 'o';
    r[27] = 1, r[28] = 8;
    Start();
    I(1) = 1;
    Scan();
    EXPECT_EQ(sim.Ar[0].Output, 0);
    Scan();
    EXPECT_EQ(sim.Ar[0].Output, 200) << "4000 / 2.0 s x 0.1";
    Scan();
    EXPECT_EQ(sim.Ar[0].Output, 400);
    for (int k = 0; k < 30; ++k)
        Scan();
    EXPECT_EQ(sim.Ar[0].Output, 1000) << "stops at its level";
    // A maximum of 4 over 10.0 s: 0.04 per step.
    sim.Stop();
    const int slow[7] = {1, 2, 3, 4, 4, 100, 0};
    for (int k = 0; k < 7; ++k)
        Constant2(r + 2 + 3 * k, slow[k]);
    Start();
    I(1) = 1;
    for (int k = 0; k < 10; ++k)
        Scan();
    EXPECT_EQ(sim.Ar[0].Output, 0);
    for (int k = 0; k < 30; ++k)
        Scan();
    EXPECT_EQ(sim.Ar[0].Output, 1);
    // A rate of 0 is an error.
    Constant2(r + 17, 0);
    Scan();
    EXPECT_EQ(sim.Ar[0].Output, 0);
    EXPECT_EQ(M(8), 1);
}

// Analog outputs: hundredths of a volt up to 10.00 V, of a current output
// up to 500, constants and references alike; scaled analog values by gain
// and offset.
TEST_F(BlockTest, AnalogOutputsAndScaledValues)
{
    Row(0, {"I01", "-", "-"}, "DR01");
    Constant2(Rec(PT_DR, 1) + 1, 700);
    Constant2(Aq(1), 1500);
    Constant2(Aq(2), 1500);
    Reference2(Aq(3), 8, 1); // DR01
    Reference2(Aq(4), 8, 1);
    program.SettingsBlock[6][0] = 0;
    program.SettingsBlock[7][0] = 1;
    program.SettingsBlock[8][0] = 0;
    program.SettingsBlock[9][0] = 3;
    BYTE* a = Rec(PT_ANALOG, 1);
    a[1] = 0;
    a[2] = Bcd(2);
    a[3] = 0x10; // offset negative
    a[4] = Bcd(3);
    Start();
    sim.AnalogInputValues[0] = 5.0f;
    I(1) = 1;
    Scan();
    EXPECT_EQ(sim.AqValues[0], 1000);
    EXPECT_EQ(sim.AqValues[1], 500);
    EXPECT_EQ(sim.AqValues[2], 700);
    EXPECT_EQ(sim.AqValues[3], 500);
    EXPECT_FLOAT_EQ(sim.AnalogOutputValues[0], 10.005f);
    EXPECT_EQ(sim.ScaledAnalogValues[0], 700);
}

// The analog output page keeps an output's value behind the record's number
// byte (0x81 .. 0x84): a constant, or a register as source kind and number.
// The outputs and the values that name them read those bytes.
TEST_F(BlockTest, AnalogOutputsReadTheirValueBehindTheNumberByte)
{
    Row(0, {"I01", "-", "-"}, "DR01");
    Row(1, {"I01", "-", "-"}, "DR02");
    Constant2(Rec(PT_DR, 1) + 1, 700);
    Constant2(Rec(PT_DR, 128) + 1, 333); // what the number byte 0x82 would name
    Reference2(Rec(PT_DR, 2) + 1, 7, 1); // DR02 := AQ01
    BYTE* aq1 = Aq(1);
    aq1[0] = 0, aq1[1] = Bcd(5), aq1[2] = Bcd(0); // 5.00 V
    BYTE* aq2 = Aq(2);
    aq2[0] = 0x80, aq2[1] = 1, aq2[2] = 0; // DR01
    ASSERT_EQ(Rec(PT_AQ, 1)[0], 0x81);
    ASSERT_EQ(Rec(PT_AQ, 2)[0], 0x82);
    Start();
    I(1) = 1;
    Scan();
    Scan();
    EXPECT_EQ(sim.AqValues[0], 500);
    EXPECT_FLOAT_EQ(sim.AnalogOutputValues[0], 5.005f);
    EXPECT_EQ(sim.AqValues[1], 700);
    EXPECT_FLOAT_EQ(sim.AnalogOutputValues[1], 7.005f);
    EXPECT_EQ(sim.Dr[1].Value, 500) << "a register that names AQ01 reads its value";
    // A chain through the outputs is measured on the same bytes.
    CString name;
    int number = 0;
    EXPECT_FALSE(sim.FindTooDeepReference(name, number));
    aq2[0] = 0x70, aq2[1] = 2; // AQ02 names itself
    ASSERT_TRUE(sim.FindTooDeepReference(name, number));
    EXPECT_EQ(std::string(name), "AQ");
    EXPECT_EQ(number, 2);
}

} // namespace

// Timer elements scan by scan: every mode and time unit. The element time
// grows by 4 tenths after every scan.
#include "tests/ladder-sim/simfixture.h"

using namespace simtest;

namespace {

struct TimerTest : SimFixture {
    // Timer n: mode, unit, a four-digit preset, reset operand I02.
    void SetTimer(int n, int mode, int unit, int preset)
    {
        BYTE* r = Rec(PT_T, n);
        r[1] = BYTE(mode << 4 | unit);
        r[2] = Bcd(preset / 100);
        r[3] = Bcd(preset % 100);
        r[4] = 'I';
        r[5] = 2;
    }
};

struct TimerCase {
    const char* name;
    int mode, unit, preset;
    const char* in;    // I01 per scan
    const char* reset; // I02 per scan
    const char* out;   // T01 after each scan
};

TEST_F(TimerTest, ModesScanByScan)
{
    const TimerCase cases[] = {
        {"mode 0 follows its input", 0, 2, 10, "0110", "0000", "0110"},
        // 1.0 s: on in the first scan that sees 12 tenths; off with the input.
        {"mode 1 on delay", 1, 2, 10, "1111110", "0000000", "0001110"},
        {"mode 1 in hundredths", 1, 1, 100, "11111", "00000", "00011"},
        {"mode 1 in seconds", 1, 3, 1, "11111", "00000", "00011"},
        // Accumulates across the pause, holds with the input off, reset clears.
        {"mode 2 accumulating", 2, 2, 10, "110011100", "000000001", "000001110"},
        {"mode 3 off delay", 3, 2, 10, "11000000", "00000000", "11111000"},
        {"mode 3 reset ends the delay", 3, 2, 10, "110000", "000100", "111000"},
        {"mode 4 pulse after the input", 4, 2, 10, "1100000", "0000000", "0011100"},
        {"mode 5 flasher while on", 5, 2, 8, "1111110", "0000000", "1100110"},
        {"mode 6 flasher until reset", 6, 2, 8, "1000000", "0000010", "1100100"},
    };
    Row(0, {"I01", "-", "-"}, "T01");
    for (const TimerCase& c : cases) {
        SetTimer(1, c.mode, c.unit, c.preset);
        Start();
        EXPECT_EQ(Drive({{&I(1), c.in}, {&I(2), c.reset}}, [&] { return State(LK_T, 1); }), c.out) << c.name;
        sim.Stop();
    }
}

TEST_F(TimerTest, OnDelayHoldsAtItsPresetInItsUnit)
{
    Row(0, {"I01", "-", "-"}, "T01");
    SetTimer(1, 1, 2, 10);
    Start();
    I(1) = 1;
    const int expected[] = {0, 4, 8, 10, 10};
    for (int e : expected) {
        Scan();
        EXPECT_EQ(live.Timer[1][0], e);
        EXPECT_EQ(live.Timer[1][1], 10);
    }
}

TEST_F(TimerTest, MinutesShowZeroUntilAMinuteHasPassed)
{
    Row(0, {"I01", "-", "-"}, "T01");
    SetTimer(1, 1, 4, 1);
    Start();
    I(1) = 1;
    for (int k = 1; k <= 150; ++k) {
        Scan();
        ASSERT_EQ(State(LK_T, 1), 0) << k;
        ASSERT_EQ(sim.Timers[0].Current, 0) << k;
    }
    Scan(); // 600 tenths
    EXPECT_EQ(State(LK_T, 1), 1);
    EXPECT_EQ(sim.Timers[0].Current, 1);
}

// An input that falls before the preset stops the timer: the next start
// counts from 0, not from what the element time added in between.
TEST_F(TimerTest, OnDelayRestartsFromZeroAfterAnEarlyFall)
{
    Row(0, {"I01", "-", "-"}, "T01");
    SetTimer(1, 1, 2, 10);
    Start();
    EXPECT_EQ(Drive({{&I(1), "1100111111"}}, [&] { return State(LK_T, 1); }), "0000000111");
}

TEST_F(TimerTest, OnAndOffTimePair)
{
    Row(0, {"I01", "-", "-"}, "T01");
    SetTimer(1, 7, 2, 8); // on 0.8 s
    SetTimer(2, 0, 2, 4); // off 0.4 s
    Start();
    std::string t1, t2;
    I(1) = 1;
    for (int k = 0; k < 7; ++k) {
        Scan();
        t1 += char('0' + State(LK_T, 1));
        t2 += char('0' + State(LK_T, 2));
    }
    EXPECT_EQ(t1, "1101101");
    EXPECT_EQ(t2, "0001001");
    I(1) = 0;
    Scan();
    EXPECT_EQ(State(LK_T, 1), 0);
}

// The last timer has no record after it for the off time: it runs as an
// on delay.
TEST_F(TimerTest, PairOnTheLastTimerRunsAsOnDelay)
{
    Row(0, {"I01", "-", "-"}, "T1F");
    SetTimer(31, 7, 2, 10);
    Start();
    EXPECT_EQ(Drive({{&I(1), "111110"}}, [&] { return State(LK_T, 31); }), "000110");
}

TEST_F(TimerTest, PausedScanKeepsTheElementTime)
{
    Row(0, {"I01", "-", "-"}, "T01");
    SetTimer(1, 1, 2, 10);
    Start();
    I(1) = 1;
    Scan();
    Scan();
    sim.SetPaused(true);
    EXPECT_FALSE(host.IsArmed(LST_SCAN));
    host.Advance(4000);
    EXPECT_EQ(live.Timer[1][0], 4);
    sim.SetPaused(false);
    EXPECT_TRUE(host.IsArmed(LST_SCAN));
    Scan();
    EXPECT_EQ(live.Timer[1][0], 8);
}

} // namespace

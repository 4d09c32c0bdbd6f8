// Counter elements scan by scan: modes 0 to 8.
#include "tests/ladder-sim/simfixture.h"

using namespace simtest;

namespace {

struct CounterTest : SimFixture {
    // Counter n: mode, a six-digit preset, direction I02, reset I03.
    void SetCounter(int n, int mode, int preset, int input = 0)
    {
        BYTE* r = Rec(PT_C, n);
        r[1] = BYTE(mode << 4 | input);
        r[2] = Bcd(preset / 10000);
        r[3] = Bcd(preset / 100 % 100);
        r[8] = Bcd(preset % 100);
        r[4] = 'I';
        r[5] = 2;
        r[6] = 'I';
        r[7] = 3;
    }
    void SetFrequency(int n, int on, int off, int hundredths, int input = 1)
    {
        BYTE* r = Rec(PT_C, n);
        r[1] = BYTE(0x80 | input);
        r[2] = Bcd(on / 10000);
        r[3] = Bcd(on / 100 % 100);
        r[6] = Bcd(on % 100);
        r[4] = Bcd(off / 10000);
        r[5] = Bcd(off / 100 % 100);
        r[7] = Bcd(off % 100);
        r[8] = Bcd(hundredths / 100);
        r[9] = Bcd(hundredths % 100);
    }
};

struct CounterCase {
    const char* name;
    int mode, preset;
    const char* in, *down, *reset;
    const char* out;
    const char* counts; // count after each scan, one digit
};

TEST_F(CounterTest, ModesScanByScan)
{
    const CounterCase cases[] = {
        {"mode 0 follows its input", 0, 3, "0110", "0000", "0000", "0110", "0000"},
        // No count in the first scan; on in the scan after reaching the preset.
        {"mode 1 up", 1, 3, "1010101000", "0000000000", "0000000001", "0000000110", "0011223330"},
        {"mode 3 up", 3, 3, "0101010100", "0000000000", "0000000001", "0000001110", "0112233330"},
        // Reset while counting down reloads the preset; on at 0.
        {"mode 1 down", 1, 3, "000101010", "111111111", "010000000", "000000001", "033221100"},
        {"mode 2 counts on past its preset", 2, 2, "01010101", "00000000", "00000000", "00001111", "01122334"},
        {"mode 4 down stops while on", 4, 2, "00101010", "11111111", "01000000", "00000111", "02110000"},
        {"mode 5 up, reset clears", 5, 2, "01010100", "00000000", "00000010", "00001100", "01122300"},
        {"mode 6 counts by its direction", 6, 1, "0101", "0011", "0000", "0011", "0110"},
    };
    Row(0, {"I01", "-", "-"}, "C01");
    for (const CounterCase& c : cases) {
        SetCounter(1, c.mode, c.preset);
        Start();
        std::string counts;
        EXPECT_EQ(Drive({{&I(1), c.in}, {&I(2), c.down}, {&I(3), c.reset}},
                        [&] {
                            counts += char('0' + sim.Counters[0].Count);
                            return State(LK_C, 1);
                        }),
                  c.out)
            << c.name;
        EXPECT_EQ(counts, c.counts) << c.name;
        sim.Stop();
    }
}

// The high-speed counter counts the edges of its input while enabled, by
// the pulses each edge stands for; input number 0 reads I01.
TEST_F(CounterTest, HighSpeedCounter)
{
    for (int input : {1, 0}) {
        Row(0, {"I04", "-", "-"}, "C01");
        SetCounter(1, 7, 5, input);
        sim.HsPulseCount[1] = 3;
        Start();
        std::string counts;
        const std::string out = Drive({{&I(1), "0101010"}, {&I(4), "1111001"}, {&I(3), "0000000"}}, [&] {
            counts += char('0' + sim.Counters[0].Count);
            return State(LK_C, 1);
        });
        EXPECT_EQ(out, "0001111") << input;
        EXPECT_EQ(counts, "0335555") << input;
        sim.Stop();
    }
}

// A window of 0.5 s ends at the first scan after its time base has run 0.5 s;
// the count of that window decides against the on and off levels.
TEST_F(CounterTest, FrequencyWindowEnds)
{
    Row(0, {"-", "-", "-"}, "C01");
    SetFrequency(1, 5, 3, 50);
    sim.HsPulseCount[1] = 5;
    Start();
    EXPECT_EQ(Drive({{&I(1), "01000000"}}, [&] { return State(LK_C, 1); }), "00010000");
    EXPECT_TRUE(host.IsArmed(LST_COUNTER_BASE));
}

// Each frequency counter keeps its own window: one that is disabled does
// not stop or reset another's.
TEST_F(CounterTest, FrequencyCountersKeepTheirOwnWindows)
{
    Row(0, {"-", "-", "-"}, "C01");
    Row(1, {"I03", "-", "-"}, "C02");
    SetFrequency(1, 5, 3, 50);
    SetFrequency(2, 5, 3, 50);
    sim.HsPulseCount[1] = 5;
    Start();
    EXPECT_EQ(Drive({{&I(1), "01000000"}, {&I(3), "00000000"}}, [&] { return State(LK_C, 1); }), "00010000");
    // The disabled one stops the common time base only when it is the last.
    Row(0, {" ", "-", "-"}, "C01");
    Scan();
    Scan();
    EXPECT_FALSE(host.IsArmed(LST_COUNTER_BASE));
}

} // namespace

// Clock switches under a set clock, and analog comparators at their
// thresholds.
#include "tests/ladder-sim/simfixture.h"

using namespace simtest;

namespace {

// Cases rewrite record 1 of R01 in place while the simulation runs. SetClock only stores bytes;
// the scan inside At evaluates them, so SetClock has to come first.
struct ClockTest : SimFixture {
    void SetClock(int mode, int d1, int d2, int onH, int onM, int offH, int offM)
    {
        BYTE* r = Rec(PT_R, 1);
        // The mode sits in the upper four bits, so mode 2 is stored as 0x20. The days that follow
        // are plain numbers, while hours and minutes go through Bcd.
        r[1] = BYTE(mode << 4);
        r[2] = BYTE(d1);
        r[3] = BYTE(d2);
        r[4] = Bcd(onH);
        r[5] = Bcd(onM);
        r[6] = Bcd(offH);
        r[7] = Bcd(offM);
    }
    // Sets only the weekday and the time of day, runs one scan and returns the state R01 has after
    // it. The host's date stays as it was, so date intervals have to set it themselves.
    int At(int weekday, int hour, int minute, int second = 0)
    {
        host.Time.Weekday = weekday;
        host.Time.Hour = hour;
        host.Time.Minute = minute;
        host.Time.Second = second;
        Scan();
        return State(LK_R, 1);
    }
};

// The host's weekdays count from Sunday as 0, while the records below write Sunday as 7. Monday to
// Saturday are 1 to 6 in both.
enum { SUN, MON, TUE, WED, THU, FRI, SAT };

// The first seven values are SetClock's arguments in its order, the next three the moment passed
// to At, and out is the state expected of R01.
struct ClockCase {
    int mode, d1, d2, onH, onM, offH, offM;
    int weekday, hour, minute;
    int out;
};

TEST_F(ClockTest, WeekdayWindowsAndWeeklyIntervals)
{
    // In both modes the on time belongs to the window and the off time does not: 08:00 gives 1 and
    // 17:00 gives 0. Mode 1 repeats its hours on each day of the range, whereas mode 2 is one
    // stretch from the first day's on time to the last day's off time, so Thursday 03:00 lies
    // inside Wednesday 10:00 to Friday 12:00.
    const ClockCase cases[] = {
        // Daily 22:00-06:00, Monday to Friday: Monday from midnight, every
        // night up to Saturday 06:00.
        {1, 1, 5, 22, 0, 6, 0, MON, 0, 0, 1},
        {1, 1, 5, 22, 0, 6, 0, MON, 5, 59, 1},
        {1, 1, 5, 22, 0, 6, 0, MON, 6, 0, 0},
        {1, 1, 5, 22, 0, 6, 0, MON, 21, 59, 0},
        {1, 1, 5, 22, 0, 6, 0, MON, 22, 0, 1},
        {1, 1, 5, 22, 0, 6, 0, WED, 3, 0, 1},
        {1, 1, 5, 22, 0, 6, 0, FRI, 23, 0, 1},
        {1, 1, 5, 22, 0, 6, 0, SAT, 5, 59, 1},
        {1, 1, 5, 22, 0, 6, 0, SAT, 6, 0, 0},
        {1, 1, 5, 22, 0, 6, 0, SAT, 22, 0, 0},
        {1, 1, 5, 22, 0, 6, 0, SUN, 1, 0, 0},
        {1, 1, 5, 22, 0, 6, 0, SUN, 23, 0, 0},
        // Daily 08:00-17:00 on working days.
        {1, 1, 5, 8, 0, 17, 0, MON, 8, 0, 1},
        {1, 1, 5, 8, 0, 17, 0, FRI, 16, 59, 1},
        {1, 1, 5, 8, 0, 17, 0, FRI, 17, 0, 0},
        {1, 1, 5, 8, 0, 17, 0, SAT, 10, 0, 0},
        // Same from and to day: every day. On equal to off: never.
        {1, 3, 3, 8, 0, 17, 0, SUN, 9, 0, 1},
        {1, 1, 5, 8, 0, 8, 0, MON, 8, 0, 0},
        // Sunday is stored as 7: a range ending on Sunday includes it ...
        {1, 1, 7, 8, 0, 17, 0, SUN, 10, 0, 1},
        {1, 1, 7, 8, 0, 17, 0, SAT, 10, 0, 1},
        // ... and across midnight the night into Sunday belongs to Saturday's window.
        {1, 1, 6, 22, 0, 6, 0, SUN, 5, 0, 1},
        {1, 1, 6, 22, 0, 6, 0, SUN, 7, 0, 0},
        // Weekly from Wednesday 10:00 to Friday 12:00.
        {2, 3, 5, 10, 0, 12, 0, WED, 9, 59, 0},
        {2, 3, 5, 10, 0, 12, 0, WED, 10, 0, 1},
        {2, 3, 5, 10, 0, 12, 0, THU, 3, 0, 1},
        {2, 3, 5, 10, 0, 12, 0, FRI, 11, 59, 1},
        {2, 3, 5, 10, 0, 12, 0, FRI, 12, 0, 0},
        // Weekly from Friday 18:00 over the week end to Monday 06:00.
        {2, 5, 1, 18, 0, 6, 0, SAT, 12, 0, 1},
        {2, 5, 1, 18, 0, 6, 0, MON, 5, 59, 1},
        {2, 5, 1, 18, 0, 6, 0, MON, 6, 0, 0},
        {2, 5, 1, 18, 0, 6, 0, WED, 12, 0, 0},
        // A range starting on Sunday (7) runs into the days after it.
        {2, 7, 2, 8, 0, 17, 0, SUN, 7, 0, 0},
        {2, 7, 2, 8, 0, 17, 0, SUN, 9, 0, 1},
        {2, 7, 2, 8, 0, 17, 0, MON, 12, 0, 1},
        {2, 7, 2, 8, 0, 17, 0, TUE, 17, 0, 0},
        // One day: inside its window; with on after off, off only inside the gap.
        {2, 3, 3, 10, 0, 12, 0, WED, 11, 0, 1},
        {2, 3, 3, 10, 0, 12, 0, THU, 11, 0, 0},
        {2, 3, 3, 12, 0, 10, 0, WED, 11, 0, 0},
        {2, 3, 3, 12, 0, 10, 0, WED, 9, 0, 1},
        {2, 3, 3, 12, 0, 10, 0, THU, 11, 0, 1},
    };
    // No contact stands in the row, so the clock record alone decides the output.
    Row(0, {"-", "-", "-"}, "R01");
    Start();
    for (const ClockCase& c : cases) {
        SetClock(c.mode, c.d1, c.d2, c.onH, c.onM, c.offH, c.offM);
        EXPECT_EQ(At(c.weekday, c.hour, c.minute), c.out)
            << "mode " << c.mode << " days " << c.d1 << "-" << c.d2 << " at " << c.weekday << " " << c.hour << ":" << c.minute;
    }
}

TEST_F(ClockTest, DateIntervals)
{
    // The from date counts and the to date does not: 2024-12-24 gives 1, 2025-01-02 gives 0, and
    // equal dates never switch on. With from later than to, the outside of the gap is on: for
    // 25-12-01 to 25-02-01, January 15 and December 1 give 1 and June 1 gives 0.
    struct Case {
        int fromY, fromM, fromD, toY, toM, toD, y, m, d, out;
    } cases[] = {
        {24, 12, 24, 25, 1, 2, 2024, 12, 31, 1}, {24, 12, 24, 25, 1, 2, 2024, 12, 24, 1},
        {24, 12, 24, 25, 1, 2, 2025, 1, 2, 0},   {24, 12, 24, 25, 1, 2, 2024, 12, 23, 0},
        {25, 12, 1, 25, 2, 1, 2025, 1, 15, 1},   {25, 12, 1, 25, 2, 1, 2025, 12, 1, 1},
        {25, 12, 1, 25, 2, 1, 2025, 6, 1, 0},    {25, 6, 1, 25, 6, 1, 2025, 6, 1, 0},
    };
    Row(0, {"-", "-", "-"}, "R01");
    Start();
    for (const Case& c : cases) {
        BYTE* r = Rec(PT_R, 1);
        r[1] = 0x30;
        // The years lie side by side in bytes 2 and 3, where the weekday modes keep their days;
        // month and day follow as pairs, from in 4 and 5, to in 6 and 7. The record holds two year
        // digits, the host's clock all four.
        r[2] = Bcd(c.fromY);
        r[4] = Bcd(c.fromM);
        r[5] = Bcd(c.fromD);
        r[3] = Bcd(c.toY);
        r[6] = Bcd(c.toM);
        r[7] = Bcd(c.toD);
        host.Time.Year = c.y;
        host.Time.Month = c.m;
        host.Time.Day = c.d;
        Scan();
        EXPECT_EQ(State(LK_R, 1), c.out) << c.y << "-" << c.m << "-" << c.d;
    }
}

// A moment of the week: its second is byte 7 of the record, Sunday is 7.
TEST_F(ClockTest, MomentOfTheWeek)
{
    Row(0, {"-", "-", "-"}, "R01");
    BYTE* r = Rec(PT_R, 1);
    r[1] = 0x40;
    r[3] = 7;
    r[4] = Bcd(8);
    r[5] = Bcd(30);
    r[6] = 0;
    r[7] = Bcd(15);
    Start();
    // The output is on only in a scan that sees exactly this second; one second later, or at the
    // start of the same minute, it is off.
    EXPECT_EQ(At(SUN, 8, 30, 15), 1);
    EXPECT_EQ(At(SUN, 8, 30, 16), 0);
    EXPECT_EQ(At(SUN, 8, 30, 0), 0);
    EXPECT_EQ(At(MON, 8, 30, 15), 0);
}

TEST_F(ClockTest, ModeZeroPowerAndTheRelayClock)
{
    Row(0, {"I01", "-", "-"}, "R01");
    SetClock(1, 1, 5, 8, 0, 17, 0);
    Start();
    I(1) = 0;
    // Monday 09:00 lies inside the window, so only the missing power can keep the output off.
    EXPECT_EQ(At(MON, 9, 0), 0) << "no power, no output";
    I(1) = 1;
    EXPECT_EQ(At(MON, 9, 0), 1);
    // With the link open the relay's clock counts.
    LadderClock relay;
    // Saturday is outside Monday to Friday while the host is still set to Monday 09:00. The two
    // clocks therefore give different results, and a 0 shows that the relay's was read.
    relay.Weekday = SAT;
    relay.Hour = 9;
    sim.ModuleClock = &relay;
    sim.LinkOpen = 1;
    EXPECT_EQ(At(MON, 9, 0), 0);
    sim.LinkOpen = 0;
    // Mode 0 has no window: with I01 still on, the output is on even on Sunday at 03:00.
    SetClock(0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(At(SUN, 3, 0), 1);
}

struct CompareTest : SimFixture {};

TEST_F(CompareTest, ModesAtTheirThresholds)
{
    // The inputs a and c are in volts, b is in hundredths of a volt. Mode 1 asks whether a lies
    // within b of c, limits included: with 5.00 and 20, both 4.80 and 5.20 give 1, 4.79 and 5.21
    // give 0. Modes 2 and 3 compare a with c, 4 to 7 compare a with b. Modes 5 and 7 differ at
    // equality: 3.00 against 300 is on in 5 and off in 7.
    struct Case {
        int mode;
        float a, c;
        int b;
        int out;
    } cases[] = {
        {1, 4.79f, 5.00f, 20, 0}, {1, 4.80f, 5.00f, 20, 1}, {1, 5.20f, 5.00f, 20, 1}, {1, 5.21f, 5.00f, 20, 0},
        {2, 5.00f, 5.00f, 0, 1},  {2, 5.01f, 5.00f, 0, 0},  {3, 5.00f, 5.00f, 0, 1},  {3, 4.99f, 5.00f, 0, 0},
        {4, 3.00f, 0, 300, 1},    {4, 3.01f, 0, 300, 0},    {5, 3.00f, 0, 300, 1},    {5, 2.99f, 0, 300, 0},
        {6, 3.00f, 0, 300, 1},    {6, 3.01f, 0, 300, 0},    {7, 3.00f, 0, 300, 0},    {7, 3.01f, 0, 300, 1},
        {0, 0, 0, 0, 1},          {8, 3.00f, 0, 300, 0},
    };
    Row(0, {"I01", "-", "-"}, "G01");
    BYTE* r = Rec(PT_G, 1);
    // Each operand is split over two bytes: bytes 6 and 4 belong to the first, bytes 7 and 5 to
    // the second, with the input's number in the lower one.
    r[6] = 0xF3; // A01
    r[4] = 1;
    r[7] = 0xF3; // A02
    r[5] = 2;
    Start();
    I(1) = 1;
    for (const Case& c : cases) {
        r[1] = BYTE(c.mode << 4);
        // Whole volts and hundredths are stored separately: 300 becomes 3 and 0, 20 becomes 0 and
        // 20. Two digits each limit b to 0 through 9999.
        r[2] = Bcd(c.b / 100);
        r[3] = Bcd(c.b % 100);
        sim.AnalogInputValues[0] = c.a;
        sim.AnalogInputValues[1] = c.c;
        Scan();
        EXPECT_EQ(State(LK_G, 1), c.out) << "mode " << c.mode << " A " << c.a << " C " << c.c << " B " << c.b;
    }
    // The live value is b joined again from its two bytes, here the 300 of the last case, and it
    // is shown although that case leaves the output off.
    EXPECT_EQ(live.G[1][0], 300);
    I(1) = 0;
    Scan();
    EXPECT_EQ(State(LK_G, 1), 0);
}

} // namespace

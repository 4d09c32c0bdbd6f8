// The PID and ramp steps that the simulation calls once per scan, on a clock
// the test moves.
#include "fbd/model/funcblocks.h"

#include <gtest/gtest.h>

namespace {
struct Clocked : ::testing::Test {
    void SetUp() override { vlm::TestClock::Set(2026, 1, 1, 12, 0, 0); }
    void TearDown() override { vlm::TestClock::Reset(); }
};
} // namespace

using FbdPidStep = Clocked;
using FbdRampStep = Clocked;

TEST_F(FbdPidStep, InitialisesOnEnableThenStepsPerSampleTime)
{
    CPID pid;
    pid.m_nSV = 100;
    pid.m_nPV = 0;
    pid.m_nKp = 100;  // gain 1.00
    pid.m_nTs = 50;   // 0.5 s
    pid.m_nTi = 0;    // no integral action
    pid.m_nTd = 0;
    int result = -1;
    pid.PidStep(1, 0, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(pid.m_nCurrent, 0);          // initialising changes no output
    EXPECT_FLOAT_EQ(pid.m_fOutput, 100.0f);  // Kp x e
    vlm::TestClock::Advance(400);
    pid.PidStep(1, 1, &result);
    EXPECT_EQ(pid.m_nCurrent, 0);  // the sample time has not passed
    vlm::TestClock::Advance(100);
    pid.m_nPV = 40;
    pid.PidStep(1, 1, &result);
    // D = (2*0 - 40 - 0) * 0 / 0.5 = 0; delta = e - prev e = 60 - 100 = -40.
    EXPECT_EQ(pid.m_nCurrent, 60);
    EXPECT_EQ(pid.m_nPrevPV1, 40);
    // Disabled, the controller holds.
    pid.PidStep(0, 1, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(pid.m_nCurrent, 60);
    // A sample time or gain of 0 reports 1 while enabled.
    pid.m_nTs = 0;
    pid.PidStep(1, 1, &result);
    EXPECT_EQ(result, 1);
    pid.m_nTs = 10;
    pid.m_nKp = 0;
    pid.PidStep(1, 1, &result);
    EXPECT_EQ(result, 1);
}

TEST_F(FbdRampStep, LevelFormHoldsRampsAndStops)
{
    CAR ar;
    ar.m_nMode = 1;
    ar.m_fGain = 1.0f;
    ar.m_nOffset = 0;
    ar.m_nStartLevel = 100;
    ar.m_nLevel1 = 1000;
    ar.m_nRate = 500;
    ar.RampStep(1, 0, 0, 0, 0);
    EXPECT_EQ(ar.m_nCurrent, 100);
    vlm::TestClock::Advance(100);
    ar.RampStep(1, 0, 0, 1, 0);  // ends the hold
    EXPECT_EQ(ar.m_nCurrent, 100);
    int last = 100;
    for (int scan = 0; scan < 6; ++scan) {
        vlm::TestClock::Advance(400);
        ar.RampStep(1, 0, 0, 1, 0);
        EXPECT_EQ(ar.m_nCurrent, std::min(1000, last + 200));
        last = ar.m_nCurrent;
    }
    EXPECT_EQ(ar.m_nCurrent, 1000);
    // A stop input of 2 is no rising stop; 1 is.
    vlm::TestClock::Advance(400);
    ar.RampStep(1, 0, 2, 1, 0);
    EXPECT_EQ(ar.m_bStopping, 0);
    ar.RampStep(1, 0, 1, 1, 0);
    EXPECT_EQ(ar.m_bStopping, 1);
    for (int scan = 0; scan < 5; ++scan) {
        vlm::TestClock::Advance(400);
        ar.RampStep(1, 0, 1, 1, 1);
    }
    EXPECT_EQ(ar.m_nCurrent, 100);  // reached the stop level, holding
    vlm::TestClock::Advance(150);
    ar.RampStep(1, 0, 1, 1, 1);
    EXPECT_EQ(ar.m_nCurrent, 0);  // settled at B / A
    ar.RampStep(0, 0, 0, 1, 1);
    EXPECT_EQ(ar.m_nCurrent, 0);
    // A gain of 0 leaves the value and reports 1.
    ar.m_fGain = 0;
    ar.m_nCurrent = 7;
    ar.RampStep(1, 0, 0, 1, 0);
    EXPECT_EQ(ar.m_nOutput, 1);
    EXPECT_EQ(ar.m_nCurrent, 7);
}

TEST_F(FbdRampStep, FourLevelFormReachesTheMaximumInTheRampTime)
{
    // The value moves from 0 to the maximum level in the ramp time, each
    // step by the time since the step before: at 0.4 s a scan, by
    // maximum x 0.4 / ramp time.
    struct Case {
        int maximum;
        float rampTime;
        int afterOneScan, scansToMaximum;
    } const cases[] = {
        {2000, 2.0f, 400, 5},     // 1000 a second
        {1000, 10.0f, 40, 25},    // 100 a second
        {1000, 1000.0f, 0, 2500}, // 0.4 a scan: the fractions add up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rampTime);
        CAR ar;
        ar.m_nMode = 2;
        ar.m_nRate = c.maximum;
        ar.m_fGain = c.rampTime;
        ar.m_nStartLevel = 3 * c.maximum; // level 3, above the maximum
        ar.RampStep(1, 1, 1, 0, 0);       // both selects: level 3, cut to the maximum
        EXPECT_EQ(ar.m_nCurrent, 0);
        vlm::TestClock::Advance(50);
        ar.RampStep(1, 1, 1, 1, 1);
        EXPECT_EQ(ar.m_nCurrent, 0); // the first 100 ms
        vlm::TestClock::Advance(350);
        ar.RampStep(1, 1, 1, 1, 1);
        EXPECT_EQ(ar.m_nCurrent, c.afterOneScan);
        int scans = 1;
        while (ar.m_nCurrent < c.maximum && scans < 100000) {
            vlm::TestClock::Advance(400);
            ar.RampStep(1, 1, 1, 1, 1);
            ++scans;
        }
        EXPECT_EQ(scans, c.scansToMaximum);
        EXPECT_EQ(ar.m_nCurrent, c.maximum);
        // Disabled, the value is 0.
        ar.RampStep(0, 1, 1, 1, 1);
        EXPECT_EQ(ar.m_nCurrent, 0);
        EXPECT_EQ(ar.m_nOutput, 0);
    }
}

TEST_F(FbdRampStep, FourLevelFormTurnsTowardsTheChosenLevel)
{
    CAR ar;
    ar.m_nMode = 2;
    ar.m_nRate = 2000; // maximum level
    ar.m_fGain = 2.0f; // ramp time: 1000 a second
    ar.m_nLevel1 = 100;
    ar.m_nLevel2 = 500;
    ar.m_nMaxLevel = 1500;
    ar.m_nStartLevel = 3000;
    auto scan = [&](int select, int stop) {
        vlm::TestClock::Advance(400);
        ar.RampStep(1, select, stop, 1, 1);
        return ar.m_nCurrent;
    };
    ar.RampStep(1, 1, 0, 0, 0); // level 2
    EXPECT_EQ(scan(1, 0), 400);
    EXPECT_EQ(scan(1, 0), 800);
    EXPECT_EQ(scan(0, 1), 500); // level 1: down, and no further
    EXPECT_EQ(scan(0, 0), 100); // level 0
    EXPECT_EQ(scan(1, 1), 500); // level 3, cut to the maximum
    // A value set from outside the step is where the next step starts.
    ar.m_nCurrent = 1995;
    EXPECT_EQ(scan(1, 1), 2000);
    // A ramp time of 0 reports 1 with the value 0.
    ar.m_fGain = 0;
    ar.RampStep(1, 0, 0, 1, 0);
    EXPECT_EQ(ar.m_nOutput, 1);
    EXPECT_EQ(ar.m_nCurrent, 0);
}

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

TEST_F(FbdRampStep, FourLevelFormStepsByATenthOfTheUnit)
{
    CAR ar;
    ar.m_nMode = 2;
    ar.m_nRate = 1000;  // maximum level
    ar.m_fGain = 10.0f; // ramp time
    ar.m_nLevel1 = 500;
    ar.m_nStartLevel = 5000;  // level 3, above the maximum
    ar.RampStep(1, 0, 0, 0, 0);
    EXPECT_EQ(ar.m_nCurrent, 0);
    ar.RampStep(1, 0, 0, 1, 0);
    EXPECT_EQ(ar.m_nCurrent, 0);  // the first 100 ms
    vlm::TestClock::Advance(400);
    ar.RampStep(1, 0, 0, 1, 0);
    EXPECT_EQ(ar.m_nCurrent, 10);
    ar.RampStep(1, 1, 1, 1, 1);  // both selects: level 3, cut to the maximum
    EXPECT_EQ(ar.m_nCurrent, 20);
    ar.m_nCurrent = 995;
    ar.RampStep(1, 1, 1, 1, 1);
    EXPECT_EQ(ar.m_nCurrent, 1000);
    ar.m_fGain = 2000.0f;  // 0.05 a scan truncates to nothing
    ar.m_nCurrent = 0;
    ar.RampStep(1, 0, 0, 1, 0);
    EXPECT_EQ(ar.m_nCurrent, 0);
    ar.m_fGain = 0;
    ar.RampStep(1, 0, 0, 1, 0);
    EXPECT_EQ(ar.m_nOutput, 1);
    ar.RampStep(0, 0, 0, 1, 0);
    EXPECT_EQ(ar.m_nCurrent, 0);
    EXPECT_EQ(ar.m_nOutput, 0);
}

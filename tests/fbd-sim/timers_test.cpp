// Timer, counter and clock blocks under simulated time: every timer mode
// across its edges and time bases, counting up, down, reset and the
// frequency modes, the clock's windows on a set clock.
#include "tests/fbd-sim/sim_diagram.h"

namespace {

// I01 trigger, I02 reset -> timer B001 (mode, base, preset) -> Q01.
CTimer* TimerDiagram(SimDiagram& d, int mode, int base, float preset, float preset2 = 0, int base2 = 1)
{
    const bool reset = mode == 1 || mode == 2 || mode == 3 || mode == 5;
    d.Add(BT_INPUT, "I01");
    d.Add(BT_INPUT, "I02");
    auto* t = d.Add<CTimer>(BT_TIMER, "B001", mode == 6 ? 6 : reset ? 5 : 4, mode);
    t->m_nTimeBase1 = base;
    t->m_nTimeBase2 = base2;
    t->m_fPreset1 = preset;
    t->m_fPreset2 = preset2;
    d.Add(BT_OUTPUT, "Q01");
    d.Wire("I01", "B001", 1);
    if (reset) d.Wire("I02", "B001", 2);
    d.Wire("B001", "Q01", 1);
    d.Start();
    return t;
}

struct TimerCase {
    const char* what;
    int mode, base;
    float preset, preset2;
    std::vector<int> trigger, reset, out; // per 400 ms period
};

} // namespace

TEST(SimTimers, EveryModeAcrossItsEdges)
{
    const TimerCase cases[] = {
        // On-delay, 0.1 s base, 1.0 s: on in the scan after the third tick.
        {"on-delay", 0, 1, 1.0f, 0, {1, 1, 1, 1, 1, 0, 1}, {}, {0, 0, 0, 1, 1, 0, 0}},
        {"mode 7 as on-delay", 7, 1, 1.0f, 0, {1, 1, 1, 1}, {}, {0, 0, 0, 1}},
        // 0.01 s base, 0.5 s: 0.4 s is short, 0.8 s is over.
        {"on-delay 0.01 s", 0, 0, 0.5f, 0, {1, 1, 1}, {}, {0, 0, 1}},
        // 1 s base, 2 s.
        {"on-delay 1 s", 0, 2, 2.0f, 0, {1, 1, 1, 1, 1, 1}, {}, {0, 0, 0, 0, 0, 1}},
        // A preset of 0 finishes in the first scan the trigger is on.
        {"on-delay 0", 0, 1, 0.0f, 0, {0, 1}, {}, {0, 1}},
        // Retentive: the count survives the trigger going off; reset clears.
        {"retentive", 1, 1, 1.0f, 0, {1, 0, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 1, 0, 0}},
        // Off-delay: on with the trigger, 1.0 s after it falls.
        {"off-delay", 2, 1, 1.0f, 0, {1, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0}},
        {"off-delay reset", 2, 1, 1.0f, 0, {1, 1, 0}, {0, 1, 1}, {1, 0, 0}},
        // Off-delay 2: off while the trigger is on.
        {"off-delay 2", 3, 1, 1.0f, 0, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 1, 1, 1, 0}},
        // Flasher: starts with 1, toggles every 0.8 s while the trigger is on.
        {"flash", 4, 1, 0.8f, 0, {1, 1, 1, 1, 1, 1, 0}, {}, {1, 1, 0, 0, 1, 1, 0}},
        // Flash 2 goes on after the trigger falls, until the reset.
        {"flash 2", 5, 1, 0.8f, 0, {1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 0}, {1, 1, 0, 0, 1, 0, 0}},
        // Flash 3: on time 0.8 s, off time 0.8 s: as the flasher of mode 4,
        // the first on phase as long as every later one.
        {"flash 3", 6, 1, 0.8f, 0.8f, {1, 1, 1, 1, 1, 1, 0}, {}, {1, 1, 0, 0, 1, 1, 0}},
        // On 1.2 s, off 0.8 s: three scans on, two off, from the first.
        {"flash 3 1.2/0.8", 6, 1, 1.2f, 0.8f, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {}, {1, 1, 1, 0, 0, 1, 1, 1, 0, 0}},
        // Times below one scan count as 0.5 s.
        {"flash 3 short", 6, 1, 0.2f, 0.2f, {1, 1, 1, 1, 1, 1}, {}, {1, 1, 0, 0, 1, 1}},
        {"flash 3 half", 6, 1, 0.5f, 0.5f, {1, 1, 1, 1, 1, 1}, {}, {1, 1, 0, 0, 1, 1}},
        {"flash 3 no on time", 6, 1, 0.0f, 0.5f, {1, 1, 1, 1, 1, 1}, {}, {0, 0, 0, 0, 0, 0}},
    };
    for (const TimerCase& c : cases) {
        SimDiagram d;
        TimerDiagram(d, c.mode, c.base, c.preset, c.preset2);
        for (std::size_t k = 0; k < c.out.size(); ++k) {
            d.Set("I01", c.trigger[k]);
            d.Set("I02", k < c.reset.size() ? c.reset[k] : 0);
            d.Cycle();
            EXPECT_EQ(d.Out("Q01"), c.out[k]) << c.what << ", period " << k;
        }
    }
}

TEST(SimTimers, MinuteBaseCountsWholeMinutesAndDisplayedValueStopsAtThePreset)
{
    SimDiagram d;
    CTimer* t = TimerDiagram(d, 0, 3, 1.0f);
    d.Set("I01", 1);
    for (int k = 0; k < 150; ++k) {
        d.Cycle();
        ASSERT_EQ(d.Out("Q01"), 0) << "period " << k;
    }
    d.Cycle(); // 600 tenths: one minute
    EXPECT_EQ(d.Out("Q01"), 1);
    EXPECT_FLOAT_EQ(t->m_fCurrent1, 1.0f);
    EXPECT_FLOAT_EQ(TenthsToTimeUnits(59, 3), 0.0f);
    EXPECT_FLOAT_EQ(TenthsToTimeUnits(1250, 3), 2.0f);
    EXPECT_FLOAT_EQ(TenthsToTimeUnits(12, 1), 1.2f);
}

TEST(SimTimers, PresetFromAWireScaledByTheTimeBase)
{
    // A counter's count (15) at the preset pin of a 0.1 s timer: 1.5 s.
    SimDiagram d;
    d.s.RetainSetting = 1;
    auto* c = d.Add<CCounter>(BT_COUNTER, "B002", 7, 3);
    c->m_nCurrent = 15;
    c->m_nPreset = 99;
    CTimer* t = TimerDiagram(d, 0, 1, 9.0f);
    d.Wire("B002", 1, "B001", 2);
    d.Scan();
    EXPECT_FLOAT_EQ(t->m_fActivePreset1, 1.5f);
}

TEST(SimTimers, PauseKeepsElapsedTimeAndResumeGoesOn)
{
    SimDiagram d;
    CTimer* t = TimerDiagram(d, 0, 1, 1.0f);
    d.Set("I01", 1);
    d.Cycle();
    d.Cycle();
    EXPECT_EQ(t->m_nElapsed1, 8);
    d.s.SetSimulationPaused(TRUE);
    EXPECT_FALSE(d.s.IsSimTimerSet(CDiagramSimulation::TIMER_SCAN));
    EXPECT_FALSE(d.Tick(CDiagramSimulation::TIMER_TIME_BASE));
    EXPECT_EQ(t->m_nElapsed1, 8);
    d.s.SetSimulationPaused(FALSE);
    EXPECT_TRUE(d.s.IsSimTimerSet(CDiagramSimulation::TIMER_SCAN));
    d.Cycle();
    d.Scan();
    EXPECT_EQ(d.Out("Q01"), 1);
}

namespace {

// I01 count, I02 direction, I03 reset -> counter B001 -> Q01.
CCounter* CounterDiagram(SimDiagram& d, int mode, int preset)
{
    d.Add(BT_INPUT, "I01");
    d.Add(BT_INPUT, "I02");
    d.Add(BT_INPUT, "I03");
    auto* c = d.Add<CCounter>(BT_COUNTER, "B001", 7, mode);
    c->m_nPreset = preset;
    d.Add(BT_OUTPUT, "Q01");
    d.Wire("I01", "B001", 1);
    d.Wire("I02", "B001", 2);
    d.Wire("I03", "B001", 3);
    d.Wire("B001", "Q01", 1);
    return c;
}

} // namespace

TEST(SimCounters, UpDownResetAndOvertaking)
{
    struct Step {
        int count, down, reset, n, q;
    };
    struct Case {
        const char* what;
        int mode;
        std::vector<Step> steps;
    } cases[] = {
        // Up to the preset 3; the result follows the count of the scan before.
        {"up", 0, {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 0, 0, 1, 0}, {1, 0, 0, 2, 0}, {0, 0, 0, 2, 0},
                   {1, 0, 0, 3, 0}, {0, 0, 0, 3, 1}, {1, 0, 0, 3, 1}, {0, 0, 1, 0, 0}}},
        // Overtaking: counts past the preset.
        {"up overtaking", 1, {{1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 0, 0, 1, 0}, {1, 0, 0, 2, 0},
                              {0, 0, 0, 2, 0}, {1, 0, 0, 3, 0}, {0, 0, 0, 3, 1}, {1, 0, 0, 4, 1}}},
        // Down from the preset (the direction is on at the start).
        {"down", 0, {{0, 1, 0, 3, 0}, {1, 1, 0, 2, 0}, {0, 1, 0, 2, 0}, {1, 1, 0, 1, 0}, {0, 1, 0, 1, 0},
                     {1, 1, 0, 0, 0}, {0, 1, 0, 0, 1}, {0, 1, 1, 3, 0}}},
        // Mode 8 passes the count input.
        {"pass", 8, {{1, 0, 0, 0, 1}, {0, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SimDiagram d;
        CCounter* k = CounterDiagram(d, c.mode, 3);
        d.Start();
        int n = 0;
        for (const Step& st : c.steps) {
            d.Set("I01", st.count);
            d.Set("I02", st.down);
            d.Set("I03", st.reset);
            d.Scan();
            EXPECT_EQ(k->m_nCurrent, st.n) << c.what << ", scan " << n;
            EXPECT_EQ(d.Out("Q01"), st.q) << c.what << ", scan " << n;
            ++n;
        }
    }
}

TEST(SimCounters, CountInputOnAtTheStartIsNoEdge)
{
    SimDiagram d;
    CCounter* k = CounterDiagram(d, 0, 3);
    d.Set("I01", 1);
    d.Start();
    d.Scan();
    EXPECT_EQ(k->m_nCurrent, 0);
}

TEST(SimCounters, StopKeepsTheCountOnlyWithRetainInModes2And3And5)
{
    for (int retain : {0, 1})
        for (int mode : {0, 1, 2, 3, 4, 5}) {
            SimDiagram d;
            d.s.RetainSetting = retain;
            CCounter* k = CounterDiagram(d, mode, 9);
            d.Start();
            d.Scan();
            d.Set("I01", 1);
            d.Scan();
            ASSERT_EQ(k->m_nCurrent, 1) << mode;
            d.Stop();
            const bool keeps = retain == 1 && (mode == 2 || mode == 3 || mode == 5);
            EXPECT_EQ(k->m_nCurrent, keeps ? 1 : 0) << "mode " << mode << " retain " << retain;
            EXPECT_TRUE(k->m_bRestart);
            d.Set("I01", 0);
            d.Start();
            d.Scan();
            EXPECT_EQ(k->m_nCurrent, keeps ? 1 : 0) << "after a new start, mode " << mode << " retain " << retain;
        }
}

TEST(SimCounters, FrequencyCountersMeasureOverTheirGateEachWithItsOwnGate)
{
    // 100 Hz at two mode-7 counters with a 1 s gate; I02 and I03 enable.
    SimDiagram d;
    d.Add<CHSInput>(BT_HSINPUT, "HS-I01")->m_nValue = 100;
    d.Add(BT_INPUT, "I02");
    d.Add(BT_INPUT, "I03");
    CCounter* k[2];
    const char* names[2] = {"B001", "B002"};
    const char* enables[2] = {"I02", "I03"};
    for (int j = 0; j < 2; ++j) {
        k[j] = d.Add<CCounter>(BT_COUNTER, names[j], 7, 7);
        k[j]->m_fFixedTime = 1.0f;
        k[j]->m_nUpper = 0;
        k[j]->m_nLower = 50;
        d.Wire("HS-I01", names[j], 1);
        d.Wire(enables[j], names[j], 2);
    }
    d.Add(BT_OUTPUT, "Q01");
    d.Wire("B001", "Q01", 1);
    d.Start();
    d.Set("I02", 1);
    d.Set("I03", 1);
    d.Scan();
    EXPECT_TRUE(d.s.IsSimTimerSet(CDiagramSimulation::TIMER_GATE));
    EXPECT_EQ(d.s.SimTimers().at(CDiagramSimulation::TIMER_GATE), 500u);
    EXPECT_TRUE(d.Tick(CDiagramSimulation::TIMER_GATE));
    d.Set("I03", 0); // the second counter's enable falls
    d.Scan();
    EXPECT_EQ(k[0]->m_nCurrent, 50);
    EXPECT_EQ(k[1]->m_nCurrent, 0);
    EXPECT_TRUE(d.s.IsSimTimerSet(CDiagramSimulation::TIMER_GATE)) << "the first counter still measures";
    EXPECT_TRUE(d.Tick(CDiagramSimulation::TIMER_GATE));
    d.Scan();
    EXPECT_EQ(k[0]->m_nCurrent, 100) << "measured count after two gate ticks";
    EXPECT_EQ(d.Out("Q01"), 1) << "100 is above the lower threshold";
    EXPECT_FLOAT_EQ(k[1]->m_fCurrentFixedTime, 0.0f);
    d.Set("I02", 0);
    d.Scan();
    EXPECT_FALSE(d.s.IsSimTimerSet(CDiagramSimulation::TIMER_GATE));
}

TEST(SimCounters, FrequencyCounterHysteresisAndThe1kHzCounter)
{
    SimDiagram d;
    auto* hs = d.Add<CHSInput>(BT_HSINPUT, "HS-I01");
    d.Add(BT_INPUT, "I02");
    auto* k = d.Add<CCounter>(BT_COUNTER, "B001", 7, 7);
    k->m_fFixedTime = 0.5f;
    k->m_nUpper = 40;
    k->m_nLower = 20;
    d.Wire("HS-I01", "B001", 1);
    d.Wire("I02", "B001", 2);
    // Mode 6: C hertz give C x 0.4 pulses a scan, up to the preset.
    auto* f = d.Add<CCounter>(BT_COUNTER, "B002", 7, 6);
    f->m_nPreset = 100;
    d.Wire("HS-I01", "B002", 1);
    d.Wire("I02", "B002", 2);
    d.Start();
    d.Set("I02", 1);
    struct Step {
        int hz, q;
    } steps[] = {{100, 1}, {60, 1}, {30, 0}, {60, 0}, {100, 1}};
    // Measured m = hz x 0.5: 50 on; 30 stays on (above 20); 15 off; 30 stays off (below 40); 50 on.
    int n = 0;
    for (const Step& st : steps) {
        hs->m_nValue = st.hz;
        d.Scan();
        d.Tick(CDiagramSimulation::TIMER_GATE);
        d.Scan();
        EXPECT_EQ(k->m_nOutput, st.q) << "step " << n;
        ++n;
    }
    EXPECT_EQ(f->m_nCurrent, 100);
    EXPECT_EQ(f->m_nOutput, 1);
}

namespace {

// HIGH -> clock B001 -> Q01.
CRTC* ClockDiagram(SimDiagram& d, int mode)
{
    d.Add(BT_HIGH, "B010");
    auto* r = d.Add<CRTC>(BT_RTC, "B001", 2, mode);
    d.Add(BT_OUTPUT, "Q01");
    d.Wire("B010", "B001", 1);
    d.Wire("B001", "Q01", 1);
    d.Start();
    return r;
}

struct ClockCase {
    int year, month, day, hour, minute, second;
    int q;
};

void RunClock(SimDiagram& d, const std::vector<ClockCase>& cases, const char* what)
{
    for (const ClockCase& c : cases) {
        vlm::TestClock::Set(c.year, c.month, c.day, c.hour, c.minute, c.second);
        d.Scan();
        EXPECT_EQ(d.Out("Q01"), c.q) << what << " at " << c.year << "-" << c.month << "-" << c.day << " " << c.hour
                                     << ":" << c.minute << ":" << c.second;
    }
}

} // namespace

TEST(SimClock, DailyWindowAcrossMidnightOnWeekdays)
{
    // On 22:00, off 06:00, Monday to Friday. 20 December 2024 is a Friday.
    SimDiagram d;
    CRTC* r = ClockDiagram(d, 0);
    r->m_nOnWeekday = 1;
    r->m_nOffWeekday = 5;
    r->m_nOnHour = 22;
    r->m_nOffHour = 6;
    RunClock(d,
             {{2024, 12, 21, 3, 0, 0, 1},   // Saturday 03:00: the night after Friday
              {2024, 12, 21, 6, 0, 0, 0},   // Saturday 06:00: off
              {2024, 12, 22, 23, 0, 0, 0},  // Sunday 23:00
              {2024, 12, 23, 3, 0, 0, 0},   // Monday 03:00: before the first night
              {2024, 12, 23, 22, 0, 0, 1},  // Monday 22:00
              {2024, 12, 24, 5, 59, 0, 1},  // Tuesday 05:59
              {2024, 12, 24, 12, 0, 0, 0}}, // Tuesday noon
             "across midnight");
}

TEST(SimClock, DailyWindowWithinADayAndTheClockInputOff)
{
    SimDiagram d;
    CRTC* r = ClockDiagram(d, 0);
    r->m_nOnWeekday = 5; // Friday to Monday
    r->m_nOffWeekday = 1;
    r->m_nOnHour = 8;
    r->m_nOffHour = 17;
    r->m_nOffMinute = 30;
    RunClock(d,
             {{2024, 12, 20, 8, 0, 0, 1},   // Friday 08:00
              {2024, 12, 20, 17, 30, 0, 0}, // Friday 17:30
              {2024, 12, 22, 12, 0, 0, 1},  // Sunday
              {2024, 12, 24, 12, 0, 0, 0}}, // Tuesday
             "daily");
    // Without the clock input the block is off.
    d.s.Diagram.m_PinList.GetAt(d.PinIndex("B001", 1, 0)).m_bConnected = 0;
    vlm::TestClock::Set(2024, 12, 20, 9, 0, 0);
    d.Scan();
    EXPECT_EQ(d.Out("Q01"), 0);
}

TEST(SimClock, WeeklyPairDateRangeWithYearTextsAndExactMoment)
{
    {
        SimDiagram d;
        CRTC* r = ClockDiagram(d, 1); // Monday 08:00 to Friday 17:00
        r->m_nOnWeekday = 1;
        r->m_nOffWeekday = 5;
        r->m_nOnHour = 8;
        r->m_nOffHour = 17;
        RunClock(d, {{2024, 12, 23, 7, 59, 0, 0}, {2024, 12, 23, 8, 0, 0, 1}, {2024, 12, 25, 2, 0, 0, 1},
                     {2024, 12, 27, 17, 0, 0, 0}, {2024, 12, 28, 10, 0, 0, 0}},
                 "weekly");
    }
    {
        SimDiagram d;
        CRTC* r = ClockDiagram(d, 2); // 24/12/20 up to 24/12/27
        r->m_strOnYear = "24";
        r->m_nOnMonth = 12;
        r->m_nOnDay = 20;
        r->m_strOffYear = "24";
        r->m_nOffMonth = 12;
        r->m_nOffDay = 27;
        RunClock(d, {{2024, 12, 19, 23, 59, 0, 0}, {2024, 12, 20, 0, 0, 0, 1}, {2024, 12, 26, 23, 0, 0, 1},
                     {2024, 12, 27, 0, 0, 0, 0}},
                 "date range");
        // Over the new year, and a year text that holds no number.
        r->m_nOnDay = 30;
        r->m_strOffYear = "25";
        r->m_nOffMonth = 1;
        r->m_nOffDay = 2;
        RunClock(d, {{2025, 1, 1, 12, 0, 0, 1}, {2025, 1, 2, 12, 0, 0, 0}}, "over the new year");
        // A text without a number reads as year 0: 00/12/30 up to 00/01/02
        // wraps, so every later date is inside.
        r->m_strOnYear = "x";
        r->m_strOffYear = "";
        RunClock(d, {{2025, 1, 1, 12, 0, 0, 1}}, "no year");
    }
    {
        SimDiagram d;
        CRTC* r = ClockDiagram(d, 3); // Saturday 03:00:05
        r->m_nOnWeekday = 6;
        r->m_nOnHour = 3;
        r->m_nOffMinute = 5;
        RunClock(d, {{2024, 12, 21, 3, 0, 4, 0}, {2024, 12, 21, 3, 0, 5, 1}, {2024, 12, 21, 3, 0, 6, 0},
                     {2024, 12, 28, 3, 0, 5, 1}},
                 "exact");
    }
    {
        SimDiagram d;
        ClockDiagram(d, 4);
        RunClock(d, {{2024, 1, 1, 0, 0, 0, 1}}, "always");
    }
}

TEST(SimClock, WhileLinkedTheWeeklyDateAndExactModesReadTheRelaysClock)
{
    // A simulation whose link is open: the relay's clock says Monday
    // 24/12/23 08:30:00 whatever the PC's clock says.
    struct Linked : CSimulationLink {
        const CDiagramModel& diagram;
        explicit Linked(const CDiagramModel& d) : diagram(d) {}
        BOOL SimOnline() const override { return diagram.m_bOnline; }
        BOOL SimRelayClock(SimClockValues& c) const override
        {
            c = SimClockValues{24, 12, 23, 8, 30, 0, 1};
            return TRUE;
        }
    };
    CDiagramModel diagram;
    CDiagramSimulation s{diagram};
    Linked link{diagram};
    s.LinkState = &link;
    s.Diagram.AddBlockWithPins([&] {
        CItemBase* b = s.Diagram.CreateBlock(BT_HIGH);
        b->m_strName = "B010";
        return b;
    }());
    auto* r = static_cast<CRTC*>(s.Diagram.CreateBlock(BT_RTC));
    r->m_strName = "B001";
    r->m_nPinCount = 2;
    s.Diagram.AddBlockWithPins(r);
    CString one("1"), zero("0");
    s.Diagram.AddWire(s.Diagram.m_PinList.FindPin("B010", zero, 1), s.Diagram.m_PinList.FindPin("B001", one, 0));
    vlm::TestClock::Set(2030, 6, 1, 20, 0, 0); // a Saturday evening on the PC
    struct Case {
        int mode;
        int q;
    } cases[] = {{1, 1}, {2, 1}, {3, 0}, {0, 0}};
    for (const Case& c : cases) {
        r->m_nMode = c.mode;
        r->m_nOnWeekday = 1, r->m_nOffWeekday = 1, r->m_nOnHour = 8, r->m_nOffHour = 9; // modes 0, 1
        r->m_strOnYear = "24", r->m_nOnMonth = 12, r->m_nOnDay = 20;                   // mode 2
        r->m_strOffYear = "24", r->m_nOffMonth = 12, r->m_nOffDay = 27;
        if (c.mode == 3) r->m_nOnMinute = 31;
        s.StartSimulationCore();
        s.Scan();
        EXPECT_EQ(r->m_nOutput, c.q) << "mode " << c.mode;
        s.StopSimulationCore();
    }
    vlm::TestClock::Reset();
}

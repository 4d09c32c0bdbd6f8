// Analog, arithmetic, register, shift, PWM, PID, ramp and data-link blocks
// in the simulation.
#include "tests/fbd-sim/sim_diagram.h"

#include "fbd/model/programfile.h"

#include <climits>

namespace {

// HIGH (B090) -> input 1 of the block; the block's output 0 -> Q01.
template <class T>
T* Enabled(SimDiagram& d, int type, const char* name, int pins = -1, int mode = -1)
{
    if (!d.s.Diagram.GetBlock("B090")) d.Add(BT_HIGH, "B090");
    T* b = d.Add<T>(type, name, pins, mode);
    d.Wire("B090", name, 1);
    return b;
}

} // namespace

TEST(SimFunctions, ComparatorAtItsThresholds)
{
    struct Case {
        int mode;
        float ax, ay, ref;
        int q;
    } cases[] = {
        {0, 5.00f, 5.50f, 0.50f, 1}, {0, 5.00f, 5.51f, 0.50f, 0}, {0, 6.00f, 5.50f, 0.50f, 1},
        {1, 5.50f, 5.50f, 0, 1},     {1, 5.51f, 5.50f, 0, 0},     {2, 5.50f, 5.50f, 0, 1},
        {2, 5.49f, 5.50f, 0, 0},     {3, 3.00f, 0, 3.00f, 1},     {3, 3.01f, 0, 3.00f, 0},
        {4, 3.00f, 0, 3.00f, 1},     {4, 2.99f, 0, 3.00f, 0},
        {6, 12.34f, 0, 12.34f, 1},   {6, 12.35f, 0, 12.34f, 0},   {7, 12.34f, 0, 12.34f, 0},
        {7, 12.35f, 0, 12.34f, 1},
    };
    for (const Case& c : cases) {
        SimDiagram d;
        d.Add(BT_AINPUT, "Ai01");
        auto* g = Enabled<CAnalogCompare>(d, BT_COMPARE, "B001", c.mode <= 2 ? 5 : 4, c.mode);
        g->m_fAyConst = c.ay; // Ay unwired: the constant
        g->m_fRefValue = c.ref;
        d.Add(BT_OUTPUT, "Q01");
        d.Wire("Ai01", "B001", 2);
        d.Wire("B001", "Q01", 1);
        d.s.Diagram.m_afAnalogInput[1] = c.ax;
        d.Start();
        d.Scan();
        d.Scan();
        EXPECT_EQ(d.Out("Q01"), c.q) << "mode " << c.mode << " Ax " << c.ax << " Ay " << c.ay << " Ref " << c.ref;
    }
    // Without the enable input the comparator is off.
    SimDiagram d;
    auto* g = d.Add<CAnalogCompare>(BT_COMPARE, "B001", 4, 4);
    g->m_fAxConst = 5;
    d.Start();
    d.Scan();
    EXPECT_EQ(g->m_nOutput, 0);
}

// One diagram, one result: a comparator whose mode was changed compares as
// one placed in that mode, and as the same diagram read back from its file,
// whatever mode it had and whatever it showed before. Ax 0.00, Ay 5.00 and
// reference 0.50 as constants; the outputs are the modes' conditions (mode 5
// compares as mode 0 with Ay 0).
TEST(SimFunctions, ComparatorGivesOneResultWhateverModeItHadBefore)
{
    const int expected[8] = {0, 1, 0, 1, 0, 1, 0, 1};
    auto configure = [](CAnalogCompare* g, int mode) {
        g->m_nMode = mode;
        g->m_fAxConst = 0.0f;
        g->m_fAyConst = 5.0f;
        g->m_fRefValue = 0.5f;
    };
    auto simulate = [](SimDiagram& d) {
        d.Start();
        d.Scan();
        d.Scan();
        const int q = d.Out("Q01");
        d.Stop();
        return q;
    };
    auto threeOperands = [](int mode) { return mode <= 2 || mode == 5; };
    for (int before = 0; before < 8; ++before)
        for (int after = 0; after < 8; ++after) {
            SCOPED_TRACE(testing::Message() << "mode " << before << " -> " << after);
            // The diagram as edited: a run in the first mode, then the mode
            // changed as the dialog changes it (its constants stay).
            SimDiagram edited;
            auto* g = Enabled<CAnalogCompare>(edited, BT_COMPARE, "B001", threeOperands(before) ? 5 : 4, before);
            configure(g, before);
            edited.Add(BT_OUTPUT, "Q01");
            edited.Wire("B001", "Q01", 1);
            EXPECT_EQ(simulate(edited), expected[before]);
            g->m_nMode = after;
            // The dialog stores the current values it shows: Ay as it was.
            g->m_fCurValue2 = g->m_fAyConst;
            const int q = simulate(edited);
            // A run leaves nothing behind: once more, the same.
            EXPECT_EQ(simulate(edited), q);

            // The same diagram as its file gives it back: the fields the file
            // keeps, in a comparator placed fresh.
            SimDiagram reopened;
            auto* f = Enabled<CAnalogCompare>(reopened, BT_COMPARE, "B001", threeOperands(after) ? 5 : 4, after);
            int slots = 0;
            const BlockSlot* table = BlockSlotTable(BT_COMPARE, &slots);
            for (int k = 0; k < slots; ++k) {
                if (table[k].Kind == SLOT_INT)
                    *SlotInt(f, table[k].Slot) = *SlotInt(g, table[k].Slot);
                else if (table[k].Kind == SLOT_FLOAT)
                    *SlotFloat(f, table[k].Slot) = *SlotFloat(g, table[k].Slot);
            }
            reopened.Add(BT_OUTPUT, "Q01");
            reopened.Wire("B001", "Q01", 1);
            EXPECT_EQ(q, expected[after]);
            EXPECT_EQ(simulate(reopened), q);
        }
}

TEST(SimFunctions, AddSubtractAndMultiplyDivideClampAndReportErrors)
{
    struct Case {
        int type;
        int v1, v2, v3;
        int value, q;
    } cases[] = {
        {BT_AS, 30000, 10000, 0, 32767, 1},
        {BT_AS, -30000, 0, 10000, -32768, 1},
        {BT_AS, 100, 20, 30, 90, 0},
        {BT_MD, 300, 200, 7, 8571, 0},       // 200 x 300 / 7
        {BT_MD, -7, 3, 2, -10, 0},            // truncates toward zero
        {BT_MD, 1000, 1000, 1, 32767, 1},
        {BT_MD, 5, 6, 0, 1234, 1},            // division by zero: the value stays
        // Operands from a file outside the register range are clamped first.
        {BT_MD, INT_MIN, 1, -1, 32767, 1},
        {BT_AS, INT_MAX, INT_MAX, INT_MIN, 32767, 1},
    };
    for (const Case& c : cases) {
        SimDiagram d;
        CItemBase* b = Enabled<CItemBase>(d, c.type, "B001");
        if (auto* a = dynamic_cast<CAS*>(b)) {
            a->m_nValue1 = c.v1, a->m_nValue2 = c.v2, a->m_nValue3 = c.v3;
        } else if (auto* m = dynamic_cast<CMD*>(b)) {
            m->m_nValue1 = c.v1, m->m_nValue2 = c.v2, m->m_nValue3 = c.v3;
            m->m_nCurValue = 1234;
        }
        d.Start();
        d.Scan();
        int value = c.type == BT_AS ? static_cast<CAS*>(b)->m_nCurrent : static_cast<CMD*>(b)->m_nCurValue;
        EXPECT_EQ(value, c.value) << c.type << ": " << c.v1 << ", " << c.v2 << ", " << c.v3;
        EXPECT_EQ(b->m_nOutput, c.q) << c.type << ": " << c.v1 << ", " << c.v2 << ", " << c.v3;
    }
}

TEST(SimFunctions, AddSubtractTakesWiredOperandsAndDisabledKeepsItsValue)
{
    SimDiagram d;
    d.Add(BT_INPUT, "I01");
    auto* a = d.Add<CAS>(BT_AS, "B001");
    a->m_nValue1 = 1;
    d.Add(BT_AINPUT, "Ai01");
    d.s.Diagram.m_afAnalogInput[1] = 2.5f; // 250 hundredths at operand 2
    d.Wire("I01", "B001", 1);
    d.Wire("Ai01", "B001", 3);
    d.Start();
    d.Set("I01", 1);
    d.Scan();
    EXPECT_EQ(a->m_nValue2, 250);
    EXPECT_EQ(a->m_nCurrent, 251);
    d.Set("I01", 0);
    a->m_nValue1 = 10;
    d.Scan();
    EXPECT_EQ(a->m_nCurrent, 251);
    EXPECT_EQ(a->m_nOutput, 0);
}

TEST(SimFunctions, MultiplexerSelectsByItsTwoInputs)
{
    for (int sel = 0; sel < 4; ++sel) {
        SimDiagram d;
        d.Add(BT_INPUT, "I01");
        d.Add(BT_INPUT, "I02");
        auto* x = Enabled<CMX>(d, BT_MX, "B001");
        x->m_nValue1 = 11, x->m_nValue2 = 22, x->m_nValue3 = 33, x->m_nValue4 = 44;
        d.Wire("I01", "B001", 2);
        d.Wire("I02", "B001", 3);
        d.Start();
        d.Set("I01", sel & 1);
        d.Set("I02", sel >> 1);
        d.Scan();
        // S1 = 1, S2 = 0 outputs value 3.
        const int expected[4] = {11, 33, 22, 44};
        EXPECT_EQ(x->m_nCurValue, expected[sel]) << sel;
        EXPECT_EQ(x->m_nOutput, 1);
    }
}

TEST(SimFunctions, DataRegisterClampsByFormatAndKeepsItsConstantPreset)
{
    for (int format : {0, 1, 2}) {
        SimDiagram d;
        d.s.Diagram.m_nRegisterSign = format;
        auto* r = Enabled<CDR>(d, BT_DR, "B001");
        r->m_nPreset = 70000; // preset pin not wired: the constant
        d.Start();
        d.Scan();
        const int expected[3] = {65535, 32767, 70000};
        EXPECT_EQ(r->m_nCurValue, expected[format]) << format;
        EXPECT_EQ(r->m_nOutput, 1);
        EXPECT_EQ(r->m_nPreset, 70000) << "the constant preset is kept";
    }
    // Wired preset (pin 2) from a counter; unwired enable leaves it alone.
    SimDiagram d;
    d.s.RetainSetting = 1;
    auto* c = d.Add<CCounter>(BT_COUNTER, "B002", 7, 3);
    c->m_nCurrent = 123;
    c->m_nPreset = 999;
    auto* r = Enabled<CDR>(d, BT_DR, "B001");
    auto* idle = d.Add<CDR>(BT_DR, "B003");
    idle->m_nPreset = 9;
    d.Wire("B002", 1, "B001", 2);
    d.Start();
    d.Scan();
    EXPECT_EQ(r->m_nCurValue, 123);
    EXPECT_EQ(idle->m_nCurValue, 0);
    EXPECT_EQ(idle->m_nOutput, 0);
}

// A driven preset input becomes the block's preset as it comes, whether the
// block is enabled or not; the register takes it within the sign setting's
// range, and the block's text shows the preset.
TEST(SimFunctions, DataRegisterTakesTheValueAtItsPresetInputAsItsPreset)
{
    const struct {
        int sign;
        int expected;
    } cases[] = {{0, 65535}, {1, 32767}};
    for (const auto& c : cases) {
        SimDiagram d;
        d.s.Diagram.m_nRegisterSign = c.sign;
        d.s.RetainSetting = 1;
        auto* counter = d.Add<CCounter>(BT_COUNTER, "B002", 7, 3);
        counter->m_nCurrent = 70000;
        auto* r = Enabled<CDR>(d, BT_DR, "B001");
        auto* idle = d.Add<CDR>(BT_DR, "B003");
        d.Wire("B002", 1, "B001", 2);
        d.Wire("B002", 1, "B003", 2);
        d.Start();
        d.Scan();
        EXPECT_EQ(r->m_nCurValue, c.expected) << c.sign;
        EXPECT_EQ(r->m_nPreset, 70000) << c.sign;
        EXPECT_NE(r->MakeValueText().Find("Pre Value: 70000\n"), -1) << r->MakeValueText().GetString();
        EXPECT_EQ(idle->m_nPreset, 70000) << "taken while the block is not enabled";
        EXPECT_EQ(idle->m_nCurValue, 0);
    }
}

TEST(SimFunctions, ShiftLightsItsOperandsInTurn)
{
    SimDiagram d;
    d.Add(BT_INPUT, "I01");
    auto* s = Enabled<CShift>(d, BT_SHIFT, "S01", 2);
    s->m_nTarget = 0;
    s->m_nCount = 4;
    s->m_nStart = 3;
    d.Add(BT_OUTPUT, "Q03");
    d.Add(BT_OUTPUT, "Q07");
    d.Wire("I01", "S01", 2);
    d.Start();
    d.Scan();
    std::vector<int> lit;
    for (int edge = 0; edge < 5; ++edge) {
        d.Set("I01", 1);
        d.Scan();
        d.Set("I01", 0);
        d.Scan(); // the drive writes the operands at the start of a scan
        int on = 0, count = 0;
        for (int q = 1; q <= 8; ++q)
            if (d.s.OperandImage.Q[q]) {
                on = q;
                ++count;
            }
        EXPECT_EQ(count, 1) << "edge " << edge;
        lit.push_back(on);
        EXPECT_EQ(d.Out("Q03"), on == 3 ? 1 : 0);
        EXPECT_EQ(d.Out("Q07"), 0);
    }
    EXPECT_EQ(lit, (std::vector<int>{3, 4, 5, 6, 3}));
}

TEST(SimFunctions, PwmPeriodAndWidthInSimulatedTime)
{
    SimDiagram d;
    d.Add(BT_INPUT, "I01");
    auto* w = d.Add<CPWM>(BT_PWM, "P01", 6, 1);
    w->m_nPeriod[0] = 1000;
    w->m_nWidth[0] = 400;
    w->m_nPeriodKind[0] = w->m_nWidthKind[0] = 0;
    w->m_nEntry = 0;
    d.Add(BT_OUTPUT, "Q01");
    d.Wire("I01", "P01", 1);
    d.Start();
    d.Set("I01", 1);
    std::vector<int> q;
    for (int k = 0; k < 6; ++k) {
        d.Scan();
        q.push_back(d.s.OperandImage.Q[1]);
        EXPECT_EQ(d.Out("Q01"), q.back());
        d.Tick(CDiagramSimulation::TIMER_PWM1);
    }
    // 1 at once, 0 from 0.4 s, again 1 after 1.2 s (0.4 s steps).
    EXPECT_EQ(q, (std::vector<int>{1, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(d.s.IsSimTimerSet(CDiagramSimulation::TIMER_PWM1));
    d.Set("I01", 0);
    d.Scan();
    EXPECT_EQ(d.s.OperandImage.Q[1], 0);
    EXPECT_FALSE(d.s.IsSimTimerSet(CDiagramSimulation::TIMER_PWM1));
}

// In PWM mode a period runs up to 32767 ms; only the pulse train's frequency
// stops at 1000.
TEST(SimFunctions, PwmModePeriodAboveOneSecondKeepsItsLength)
{
    struct Case {
        int period, width;
        std::vector<int> q; // Q01 in the scans 0.4 s apart
    };
    const Case cases[] = {
        {2000, 1200, {1, 1, 1, 0, 0, 0, 1, 1}},
        {1600, 400, {1, 0, 0, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SimDiagram d;
        d.Add(BT_INPUT, "I01");
        auto* w = d.Add<CPWM>(BT_PWM, "P01", 6, 1);
        w->m_nPeriod[0] = c.period;
        w->m_nWidth[0] = c.width;
        w->m_nPeriodKind[0] = w->m_nWidthKind[0] = 0;
        w->m_nEntry = 0;
        d.Add(BT_OUTPUT, "Q01");
        d.Wire("I01", "P01", 1);
        d.Start();
        d.Set("I01", 1);
        std::vector<int> q;
        for (std::size_t k = 0; k < c.q.size(); ++k) {
            d.Scan();
            q.push_back(d.s.OperandImage.Q[1]);
            d.Tick(CDiagramSimulation::TIMER_PWM1);
        }
        EXPECT_EQ(w->m_nCurPeriod, c.period);
        EXPECT_EQ(q, c.q) << "period " << c.period << " width " << c.width;
    }
}

TEST(SimFunctions, DisabledPwmSwitchesItsOutputOffAndPulseTrainCountsIntoDr201)
{
    SimDiagram d;
    d.Add(BT_INPUT, "I01");
    auto* w = d.Add<CPWM>(BT_PWM, "P01", 6, 2);
    // The pulse train takes the frequency at the period pin (6) and the
    // number of pulses at the width pin (5) from the first stage.
    w->m_nWidth[0] = 5;  // 5 Hz
    w->m_nPeriod[0] = 3; // 3 pulses
    w->m_nPeriodKind[0] = w->m_nWidthKind[0] = 0;
    d.Add(BT_OUTPUT, "Q01");
    d.Wire("I01", "P01", 1);
    d.Start();
    d.Set("I01", 1);
    std::vector<int> q;
    for (int k = 0; k < 8; ++k) {
        d.Scan();
        q.push_back(d.s.OperandImage.Q[1]);
        d.Tick(CDiagramSimulation::TIMER_PWM1);
    }
    EXPECT_EQ(q, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(d.s.Diagram.m_anRegister[201], 3);
    EXPECT_EQ(d.s.GetDrValue(201), 3);
    d.Set("I01", 0);
    d.Scan();
    EXPECT_EQ(d.s.OperandImage.Q[1], 0);
    EXPECT_EQ(d.Out("Q01"), 0);
}

TEST(SimFunctions, PidStartsOnTheEnableAndStepsAfterItsSampleTime)
{
    vlm::TestClock::Set(2024, 1, 1, 12, 0, 0);
    SimDiagram d;
    d.Add(BT_INPUT, "I01");
    auto* p = d.Add<CPID>(BT_PID, "B001");
    p->m_nSV = 100;
    p->m_nPV = 0;
    p->m_nKp = 100; // gain 1
    p->m_nTs = 10;  // 0.1 s
    p->m_nTi = 0;
    p->m_nTd = 0;
    d.Wire("I01", "B001", 1);
    d.Start();
    d.Set("I01", 1);
    d.Scan();
    EXPECT_EQ(p->m_nCurrent, 0);
    vlm::TestClock::Advance(400);
    d.Scan();
    EXPECT_EQ(p->m_nCurrent, 100);
    EXPECT_EQ(p->m_nOutput, 0);
    p->m_nTs = 0; // a sample time of 0 is an error
    d.Scan();
    EXPECT_EQ(p->m_nOutput, 1);
}

TEST(SimFunctions, RampRisesToItsLevelAndSettlesAfterTheStop)
{
    vlm::TestClock::Set(2024, 1, 1, 12, 0, 0);
    SimDiagram d;
    d.Add(BT_INPUT, "I01");
    d.Add(BT_INPUT, "I03");
    auto* r = d.Add<CAR>(BT_AR, "B001", -1, 1);
    r->m_fGain = 1.0f;
    r->m_nOffset = 0;
    r->m_nStartLevel = 100;
    r->m_nLevel1 = 500;
    r->m_nRate = 1000; // level units a second
    d.Wire("I01", "B001", 1);
    d.Wire("I03", "B001", 3);
    d.Start();
    d.Set("I01", 1);
    std::vector<int> values;
    auto step = [&] {
        d.Scan();
        values.push_back(r->m_nCurrent);
        vlm::TestClock::Advance(400);
    };
    step();          // start level, held
    step();          // hold over: the ramp starts
    step();          // 400 units in 0.4 s: 500
    step();
    d.Set("I03", 1); // stop
    step();
    step();          // down to the stop level
    step();          // held, then settled at the offset
    for (int k = 0; k < 4; ++k) step();
    EXPECT_EQ(values, (std::vector<int>{100, 100, 500, 500, 500, 100, 0, 0, 0, 0, 0}));
}

// The four-level ramp moves from 0 to its maximum level in its ramp time:
// levels 100, 500, 1500 and 3000, maximum 2000, ramp time 2.0 s give 1000
// a second, 400 a scan of 0.4 s, and 2000 two seconds after the enable.
TEST(SimFunctions, FourLevelRampCoversItsMaximumInItsRampTime)
{
    vlm::TestClock::Set(2024, 1, 1, 12, 0, 0);
    SimDiagram d;
    d.Add(BT_INPUT, "I01");
    d.Add(BT_INPUT, "I02");
    d.Add(BT_INPUT, "I03");
    auto* r = d.Add<CAR>(BT_AR, "B001", 11, 2);
    r->m_nLevel1 = 100;
    r->m_nLevel2 = 500;
    r->m_nMaxLevel = 1500;
    r->m_nStartLevel = 3000;
    r->m_nRate = 2000; // the maximum level
    r->m_fGain = 2.0f; // the ramp time
    for (int in = 1; in <= 3; ++in)
        d.Wire(("I0" + std::to_string(in)).c_str(), "B001", in);
    d.Start();
    d.Set("I02", 1);
    d.Set("I03", 1); // level 3, cut to the maximum
    d.Set("I01", 1);
    std::vector<int> values;
    for (int scan = 0; scan < 7; ++scan) {
        d.Scan();
        values.push_back(r->m_nCurrent);
        vlm::TestClock::Advance(400);
    }
    EXPECT_EQ(values, (std::vector<int>{0, 400, 800, 1200, 1600, 2000, 2000}));
    // Level 0 from there: down at the same rate.
    d.Set("I02", 0);
    d.Set("I03", 0);
    d.Scan();
    EXPECT_EQ(r->m_nCurrent, 1600);
}

TEST(SimFunctions, DataLinksSendAndReceiveButNotWhileOnline)
{
    SimDiagram d;
    d.Add(BT_INPUT, "I01");
    auto* send = Enabled<CLink>(d, BT_LINK, "L01");
    send->m_nStartMode = 0; // follows the station: sends
    send->m_nKind = 0;      // I
    send->m_nFirst = 1;
    send->m_nMemStart = 9;
    send->m_nBits = 2;
    auto* recv = Enabled<CLink>(d, BT_LINK, "L02");
    recv->m_nStartMode = 1; // chosen bit: receives
    recv->m_nKind = 2;      // Q
    recv->m_nFirst = 2;
    recv->m_nMemStart = 9;
    recv->m_nBits = 1;
    d.Add(BT_OUTPUT, "Q02");
    d.Start();
    d.Set("I01", 1);
    d.s.OperandImage.I[1] = 1;
    d.Scan(); // the links' outputs come on
    d.Scan(); // exchange: I01 -> bit 9 -> Q02
    EXPECT_EQ(d.s.DataLinkBits[9], 1);
    EXPECT_EQ(d.s.DataLinkBits[10], 0);
    d.Scan();
    EXPECT_EQ(d.Out("Q02"), 1);
    EXPECT_EQ(d.s.OperandImage.Q[2], 1);

    d.s.Diagram.m_bOnline = 1;
    d.s.DataLinkBits[9] = 0;
    d.s.OperandImage.I[1] = 0;
    d.Set("I01", 0);
    d.Scan();
    d.s.DataLinkBits[9] = 1; // another station's bit
    d.Scan();
    EXPECT_EQ(d.Out("Q02"), 1) << "nothing received while online";
}

TEST(SimFunctions, AnalogOutputFollowsItsWireWithinItsRange)
{
    SimDiagram d;
    d.Add(BT_AINPUT, "Ai01");
    auto* q = d.Add<CAQ>(BT_AQ, "AQ01");
    d.Wire("Ai01", "AQ01", 1);
    d.s.Diagram.m_afAnalogInput[1] = 8.0f; // 800 hundredths
    d.Start();
    d.Scan();
    EXPECT_EQ(q->m_nOutputValue, 800);
    EXPECT_EQ(d.s.Diagram.m_anAQOutput[1], 800);
    EXPECT_EQ(d.s.Diagram.m_anAQRaw[1], 800 * 4095 / 1000);
    d.s.Diagram.m_anAQRange[1] = 1; // output mode 1: up to 500
    d.Scan();
    EXPECT_EQ(q->m_nOutputValue, 500);
}

TEST(SimFunctions, TemperatureOfZeroIsStoredAsZero)
{
    SimDiagram d;
    auto* t = d.Add<CAT>(BT_AT, "AT01");
    d.s.StoreTemperature(1, 25.3f);
    EXPECT_EQ(d.s.Diagram.m_anTemperature[1], 253);
    EXPECT_EQ(t->m_nValue, 253);
    d.s.StoreTemperature(1, 0.0f);
    EXPECT_EQ(d.s.Diagram.m_anTemperature[1], 0);
    EXPECT_EQ(t->m_nValue, 0);
    d.s.StoreTemperature(1, -12.5f);
    EXPECT_EQ(d.s.Diagram.m_anTemperature[1], -125);
}

TEST(SimFunctions, MarkerEncodingWritesTheHighestMarkerOnIntoTheRegister)
{
    struct Case {
        int setting;
        std::vector<int> markersOn;
        int value;
    } cases[] = {
        {1, {3, 9}, 9}, {1, {17}, 42}, {2, {17, 32}, 32}, {3, {5, 63}, 63}, {0, {5}, 42}, {5, {}, 42},
    };
    for (const Case& c : cases) {
        SimDiagram d;
        auto* r = d.Add<CDR>(BT_DR, "B001");
        r->m_nCurValue = 42;
        d.s.MarkerEncodeSetting = c.setting;
        d.Start();
        d.Scan();
        d.s.OperandImage = {};
        for (int m : c.markersOn) d.s.OperandImage.M[m] = 1;
        r->m_nCurValue = 42;
        d.Scan();
        EXPECT_EQ(r->m_nCurValue, c.value) << "setting " << c.setting;
    }
}

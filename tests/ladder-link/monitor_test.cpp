// The ladder monitor against the fake relay: one real worker per poll, as the
// view's timer 6 starts it; what the relay reports shows in the result the
// view takes after the poll.
#include "tests/ladder-link/ladlink_fixture.h"
#include "tests/ladder-link/ladprogram_samples.h"
#include "tests/ladder-link/monitoredrelay.h"

#include "ladder/link/laddermonitor.h"
#include "ladder/link/onlinerules.h"

#include <chrono>
#include <thread>

class LadderMonitorTest : public LadLinkTest {
protected:
    CLadderProgram program{CLadderProgramContext()};
    CLadderMonitor monitor;
    LadderOperandStates states;
    LadderLiveValues live;
    LadderMonitorValues values;
    LadderMonitorResult result;
    int modelCode = 0x4A;

    void SetUp() override
    {
        LadLinkTest::SetUp();
        program.ApplyRowLayout();
        view.SetOnline(1);
        OpenPty();
        relay.Update([](fakerelay::RelayState& s) {
            s.running = true;
            s.fwMajor = 3;
            s.fwMinor = 1;
            ladmon::AllOperandsOff(s);
        });
        monitor.BeginOnline();
    }

    // Row r of the 4-element layout: three contact cells ("I01", "-", "D", " ")
    // and a coil ("Q01", or with its first letter "AS01").
    void Row(int r, std::initializer_list<const char*> contacts, const char* coil)
    {
        BYTE* row = program.LadderTextGrid + r * 16;
        std::memset(row, ' ', 16);
        int c = 0;
        for (const char* cell : contacts) {
            const std::size_t n = std::strlen(cell);
            row[4 * c] = BYTE(cell[0]);
            row[4 * c + 1] = n > 1 ? BYTE(cell[1]) : BYTE(cell[0] == '-' ? '-' : ' ');
            row[4 * c + 2] = n > 2 ? BYTE(cell[2]) : BYTE(cell[0] == '-' ? '-' : ' ');
            ++c;
        }
        if (std::strlen(coil) == 3)
            std::memcpy(row + 13, coil, 3);
        else
            std::memcpy(row + 12, coil, 4);
        program.ResetCellLiveStates();
    }

    // One poll on a worker thread, as a tick of timer 6 runs it; true when
    // it left a result, which is then in `result` and the start of the next.
    bool PollOnce(float firmware = 3.1f, const char* firmwareText = "3.1")
    {
        view.SetFirmware(firmware);
        monitor.Prepare(program, states, live, values, modelCode, firmware, firmwareText, 0, 620);
        EXPECT_TRUE(monitor.StartWorker());
        monitor.StopWorker();
        if (!monitor.TakeResult(result))
            return false;
        if (result.StatesRead) {
            states = result.States;
            std::memcpy(program.CellDisplayStates, result.CellDisplayStates, sizeof program.CellDisplayStates);
            std::memcpy(program.CellPowerPairs, result.CellPowerPairs, sizeof program.CellPowerPairs);
        }
        live = result.Live;
        values = result.Values;
        return true;
    }

    int Cell(int r, int c) const { return program.CellDisplayStates[r * LAD_CELLS_PER_ROW_MAX + c]; }
    int Posts(UINT message)
    {
        int n = 0;
        for (const auto& p : ui.Posts())
            n += p.message == message;
        return n;
    }
    std::vector<std::string> Commands()
    {
        std::vector<std::string> out;
        for (const std::string& f : relay.Frames())
            out.push_back(f.substr(5, f.size() - 8));
        return out;
    }
};

TEST_F(LadderMonitorTest, InputsTheRelayChangesShowWithinOnePoll)
{
    Row(0, {"I01", "-", "-"}, "Q01");
    Row(1, {"I02", "-", "-"}, "T01");
    Row(2, {"i03", "-", "-"}, "C02");
    relay.Update([](fakerelay::RelayState& s) {
        s.operands['I'] = Bits(12, {1, 3});
        s.operands['Q'] = Bits(8, {1});
        s.operands['M'] = Bits(63, {63});
        s.timerValues[1] = 1234;
        s.counterValues[2] = 98765;
    });
    ASSERT_TRUE(PollOnce());
    EXPECT_EQ(states.Of(LK_I, 1), 1);
    EXPECT_EQ(states.Of(LK_I, 2), 0);
    EXPECT_EQ(states.Of(LK_Q, 1), 1);
    EXPECT_EQ(states.Of(LK_M, 63), 1);
    EXPECT_EQ(Cell(0, 0), 1) << "I01 conducts";
    EXPECT_EQ(Cell(1, 0), 0) << "I02 is off";
    EXPECT_EQ(Cell(2, 0), 0) << "i03 with I03 on does not conduct";
    EXPECT_EQ(Cell(0, 3), 1) << "the coil Q01 is on";
    EXPECT_EQ(live.Timer[1][0], 1234);
    EXPECT_EQ(live.Counter[2][0], 98765);

    relay.Update([](fakerelay::RelayState& s) {
        s.operands['I'] = Bits(12, {2});
        s.timerValues[1] = 7;
    });
    ASSERT_TRUE(PollOnce());
    EXPECT_EQ(states.Of(LK_I, 1), 0);
    EXPECT_EQ(states.Of(LK_I, 2), 1);
    EXPECT_EQ(Cell(0, 0), 0);
    EXPECT_EQ(Cell(1, 0), 1);
    EXPECT_EQ(Cell(2, 0), 1);
    EXPECT_EQ(live.Timer[1][0], 7);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(LockFree());
}

TEST_F(LadderMonitorTest, RowsOutOfSightGetNoValueRead)
{
    Row(0, {"I01", "-", "-"}, "T01");
    Row(40, {"I01", "-", "-"}, "T02");
    ASSERT_TRUE(PollOnce());
    int t1 = 0, t2 = 0;
    for (const std::string& c : Commands()) {
        t1 += c == "BRT01";
        t2 += c == "BRT02";
    }
    EXPECT_EQ(t1, 1) << "the value poll of the visible row (its set value is a constant)";
    EXPECT_EQ(t2, 0) << "row 40 lies below the visible rows";
}

// A data-register coil shows its register's value whatever its number:
// registers run to 240 (F0), other elements to 31, and the relay is asked for
// each register in sight with its own frame.
TEST_F(LadderMonitorTest, DataRegisterCoilsOfEveryNumberGetTheirValue)
{
    Row(0, {"I01", "-", "-"}, "DR05");
    Row(1, {"I02", "-", "-"}, "DR30");
    Row(2, {"I03", "-", "-"}, "DRF0");
    relay.Update([](fakerelay::RelayState& s) {
        s.registerValues["DR05"] = 5;
        s.registerValues["DR30"] = -1234;
        s.registerValues["DRF0"] = 30000;
    });
    ASSERT_TRUE(PollOnce());
    EXPECT_EQ(live.DR[5][0], 5);
    EXPECT_EQ(live.DR[0x30][0], -1234);
    EXPECT_EQ(live.DR[0xF0][0], 30000);
    for (const char* read : {"HRDR0501", "HRDR3001", "HRDRF001"})
        EXPECT_EQ(relay.FrameCount(read), 1) << read;
}

// The effective parameter values of the comparator, analog ramp, Modbus and
// PWM elements in sight: operands read from the relay and held to their
// ranges, constants as they stand.
TEST_F(LadderMonitorTest, EffectiveValuesOfComparatorRampModbusAndPwm)
{
    Row(0, {"I01"}, "G01");
    Row(1, {"I01"}, "AR01");
    Row(2, {"I01"}, "AR02");
    Row(3, {"I01"}, "MU01");
    Row(4, {"I01"}, "P01");
    auto put = [](BYTE* rec, int at, std::initializer_list<int> bytes) {
        for (int b : bytes)
            rec[at++] = BYTE(b);
    };
    // G01, mode 2: the reference is AS02 (first encoding, register kind 4),
    // the first compared value AS01 (0xF0 with the second encoding's kind
    // 9), the second the constant 05.00.
    BYTE* g = program.Params.Record(PT_G, 1);
    put(g, 1, {0x20, 0xA0, 0x04, 0x01, 0x00, 0xF9, 0x05, 0x02});
    // AR01, mode 1: MD02, -3, 0, 0, 0, then the rate from AT01 and the constant 12345.
    BYTE* ar = program.Params.Record(PT_AR, 1);
    put(ar, 1, {0x10, 0xA0, 0x02, 0x00, 0x10, 0x00, 0x03});
    put(ar, 17, {0x60, 0x01, 0x00, 0x01, 0x23, 0x45});
    // AR02, mode 2: the rate as the constant 25 (tenths).
    BYTE* ar2 = program.Params.Record(PT_AR, 2);
    put(ar2, 1, {0x20});
    put(ar2, 17, {0x00, 0x00, 0x25});
    // MU01: address 4660, data AS03, station 247.
    BYTE* mu = program.Params.Record(PT_MU, 1);
    put(mu, 1, {0x10, 0x00, 0x46, 0x60, 0x90, 0x03, 0x00, 0x02, 0x47});
    // P01, mode 1: pair k (1 .. 8) holds 100 + k and 200 + k (five BCD digits each).
    BYTE* p = program.Params.Record(PT_P, 1);
    p[1] = 0x13;
    for (int k = 1; k <= 8; ++k) {
        put(p, 2 + 6 * (k - 1), {0x00, 0x01, k});
        put(p, 5 + 6 * (k - 1), {0x00, 0x02, k});
    }
    relay.Update([](fakerelay::RelayState& s) {
        s.registerValues["AS01"] = 4321;
        s.registerValues["AS02"] = 12000;
        s.registerValues["AS03"] = -77;
        s.registerValues["MD02"] = 70000;
        s.registerValues["AT01"] = 1500;
        // The long form with step 0: the poll leaves the pair's values as they are.
        s.pwmShortForm = false;
        s.pwmStep[0] = '0';
    });
    live.P[1][2] = 3; // the step the poll before reported
    ASSERT_TRUE(PollOnce());

    EXPECT_EQ(live.G[1][2], 9999) << "the reference AS02 is held to 9999";
    EXPECT_EQ(live.G[1][0], 4321) << "AS01";
    EXPECT_EQ(live.G[1][1], 500);

    EXPECT_EQ(live.AR[1][1], 65535) << "MD02 is held to 65535";
    EXPECT_EQ(live.AR[1][2], -3);
    EXPECT_FLOAT_EQ(LadderLiveValues::AsFloat(live.AR[1][6]), 10.0f) << "an operand above 1000 in mode 1";
    EXPECT_EQ(live.AR[1][7], 12345) << "a constant keeps its value";
    EXPECT_FLOAT_EQ(LadderLiveValues::AsFloat(live.AR[2][6]), 2.5f) << "tenths outside mode 1";

    EXPECT_EQ(live.MU[1][0], 4660);
    EXPECT_EQ(live.MU[1][1], -77) << "AS03";
    EXPECT_EQ(live.MU[1][2], 247);

    EXPECT_EQ(live.P[1][0], 103) << "the pair of step 3";
    EXPECT_EQ(live.P[1][1], 203);
    EXPECT_EQ(live.P[1][2], 0) << "the relay now reports step 0";
    ASSERT_TRUE(PollOnce());
    EXPECT_EQ(live.P[1][0], 101) << "step 0 shows the first pair";
    EXPECT_EQ(live.P[1][1], 201);

    // Each operand was read with its own frame.
    for (const char* read : {"HRAS0101", "HRAS0201", "HRAS0301", "HRMD0201", "HRAT0101"})
        EXPECT_GE(relay.FrameCount(read), 1) << read;

    // An operand of mode 1 below 0 gives a rate of 0; one in range, its hundredths.
    for (const auto& [at, rate] : std::vector<std::pair<int, float>>{{-5, 0.0f}, {250, 2.5f}}) {
        relay.Update([at = at](fakerelay::RelayState& s) { s.registerValues["AT01"] = at; });
        ASSERT_TRUE(PollOnce());
        EXPECT_FLOAT_EQ(LadderLiveValues::AsFloat(live.AR[1][6]), rate) << at;
    }
}

TEST_F(LadderMonitorTest, RisingEdgeContactPassesForExactlyOnePoll)
{
    Row(0, {"I01", "D", "-"}, "Q01");
    std::string seen;
    for (int input : {0, 1, 1, 1, 0}) {
        relay.Update([&](fakerelay::RelayState& s) { s.operands['I'] = input ? Bits(12, {1}) : Bits(12); });
        ASSERT_TRUE(PollOnce());
        seen += char('0' + Cell(0, 1));
    }
    // The edge is seen in the poll after the input rose (the flow of the
    // cell on the left is that of the poll before).
    EXPECT_EQ(seen, "00100");
}

TEST_F(LadderMonitorTest, OpenVerticalLinkRunEndsAtTheLastRow)
{
    // A vertical link below the last row of the grid: the run ends there.
    Row(299, {"I01", "-", "-"}, "Q01");
    program.LadderLinkGrid[299 * 16 + 2] = 3;
    relay.Update([](fakerelay::RelayState& s) { s.operands['I'] = Bits(12, {1}); });
    ASSERT_TRUE(PollOnce());
    ASSERT_TRUE(PollOnce());
    EXPECT_EQ(Cell(299, 0), 1);
    EXPECT_EQ(program.CellPowerPairs[299 * LAD_CELLS_PER_ROW_MAX + 1][0], 1);
}

TEST_F(LadderMonitorTest, StoppedRelayEndsOnlineModeOnce)
{
    Row(0, {"I01", "-", "-"}, "Q01");
    relay.Update([](fakerelay::RelayState& s) {
        s.running = false;
        s.operands['I'] = Bits(12, {1});
    });
    EXPECT_FALSE(PollOnce());
    EXPECT_FALSE(PollOnce());
    EXPECT_EQ(Posts(kLinkLost), 1);
    EXPECT_EQ(states.Of(LK_I, 1), 0) << "no state changes";
    EXPECT_EQ(relay.FrameCount("CR"), 0);
    monitor.BeginOnline();
    EXPECT_FALSE(PollOnce());
    EXPECT_EQ(Posts(kLinkLost), 2) << "once more after online mode was entered again";
}

TEST_F(LadderMonitorTest, LostLinkPostsOneMessageAndLaterWorkersStayQuiet)
{
    EndWaitsOnSilence(relay);
    relay.QueueFault(MakeFault(fakerelay::Fault::NoReply), -1);
    EXPECT_FALSE(PollOnce());
    EXPECT_EQ(Posts(kLinkLost), 1);
    EXPECT_EQ(lad::g_bLinkErrorPosted, 1);
    relay.ClearFaults();
    relay.ClearFrames();
    EXPECT_FALSE(PollOnce());
    EXPECT_EQ(relay.FrameCount(), 0) << "a worker after the lost link sends nothing";
    EXPECT_EQ(Posts(kLinkLost), 1);
    EXPECT_TRUE(LockFree());
}

TEST_F(LadderMonitorTest, StoppingWaitsForARunningPoll)
{
    Row(0, {"I01", "-", "-"}, "Q01");
    fakerelay::Fault slow = MakeFault(fakerelay::Fault::Delay);
    slow.delayMs = 60;
    relay.QueueFault(slow, 3);
    monitor.Prepare(program, states, live, values, modelCode, 3.1f, "3.1", 0, 620);
    ASSERT_TRUE(monitor.StartWorker());
    EXPECT_FALSE(monitor.StartWorker()) << "no second worker while the first polls";
    monitor.StopWorker();
    EXPECT_EQ(monitor.Thread(), nullptr);
    EXPECT_FALSE(monitor.WorkerRunning());
    // The poll ran to its end before the wait returned; what it left is dropped on leaving.
    EXPECT_GE(relay.FrameCount("CRY"), 1);
    monitor.BeginOnline();
    EXPECT_FALSE(monitor.TakeResult(result));
}

TEST_F(LadderMonitorTest, GroupsPerFirmwareAndModel)
{
    const struct {
        float firmware;
        const char* text;
        int model;
        std::vector<std::string> expected;
    } cases[] = {
        {3.1f, "3.1", 0x4A,
         {"MR", "CRIFF", "CRQFF", "CRMFF", "CRNFF", "CRHFF", "CRTFF", "CRCFF", "CRGFF", "CRRFF", "CRSFF", "CRXFF",
          "CRZFF", "CRYFF"}},
        {2.6f, "2.6", 0x6E,
         {"MR", "CRIFF", "CRQFF", "CRMFF", "CRNFF", "CRHFF", "CRTFF", "CRCFF", "CRGFF", "CRRFF", "CRSFF", "CRPFF",
          "CRXFF", "CRZFF", "CRYFF", "CRLFF"}},
        {2.5f, "2.5", 0x40,
         {"MR", "CRIFF", "CRQFF", "CRMFF", "CRHFF", "CRTFF", "CRCFF", "CRGFF", "CRRFF", "CRXFF", "CRZFF", "CRYFF"}},
        {1.6f, "1.6", 0x4A,
         {"MR", "CRIFF", "CRQFF", "CRMFF", "CRHFF", "CRTFF", "CRCFF", "CRGFF", "CRRFF", "CRXFF", "CRYFF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        modelCode = c.model;
        relay.Update([&](fakerelay::RelayState& s) {
            s.fwMajor = c.text[0] - '0';
            s.fwMinor = c.text[2] - '0';
            const bool newer = c.firmware > 2.55f;
            for (char g : std::string("HTCGR"))
                s.operands[g] = Bits(newer ? 31 : 15, {1});
            s.operands['Z'] = Bits(4, {2});
        });
        relay.ClearFrames();
        ASSERT_TRUE(PollOnce(c.firmware, c.text));
        std::vector<std::string> got = Commands();
        got.resize(std::min(got.size(), c.expected.size()));
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(states.Of(LK_T, 1), 1);
        EXPECT_EQ(states.Of(LK_Z, 2), c.firmware > 1.65f ? 1 : 0) << "Z reads 0 without its frame";
        EXPECT_EQ(states.Of(LK_N, 1), 0);
    }
}

TEST_F(LadderMonitorTest, ForcingABitSetsItInTheRelay)
{
    SendCoilForce(proto, "I03", TRUE);
    EXPECT_EQ(relay.State().operands['I'], Bits(12, {3}));
    SendCoilForce(proto, "I03", FALSE);
    EXPECT_EQ(relay.State().operands['I'], Bits(12));
    EXPECT_EQ(relay.FrameCount("CWI03"), 2);
}

// The relay as the stand-alone fake_relay --ladder starts it (the operand
// groups a new fake relay holds), running, at the firmware versions tried by
// hand: every group of the poll reads and the user gets no message.
TEST_F(LadderMonitorTest, StandAloneFakeRelayAnswersEveryGroupOfThePoll)
{
    Row(0, {"T01", "C01", "G01"}, "Q01");
    Row(1, {"R01", "M01", "H01"}, "Q02");
    const fakerelay::FakeRelay fresh;
    const struct {
        int major, minor, third;
        float firmware;
        const char* text;
    } cases[] = {{3, 1, 0, 3.1f, "3.1"}, {3, 2, 1, 3.2f, "3.21"}, {2, 5, 0, 2.5f, "2.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        relay.Update([&](fakerelay::RelayState& s) {
            s.operands = fresh.State().operands;
            s.ladder = true;
            s.fwMajor = c.major;
            s.fwMinor = c.minor;
            s.fwThird = c.third;
        });
        relay.ClearFrames();
        const std::size_t postsBefore = ui.Posts().size();
        const bool polled = PollOnce(c.firmware, c.text);
        // The worker's messages reach the main window as posts.
        std::vector<std::string> told;
        const auto posts = ui.Posts();
        for (std::size_t i = postsBefore; i < posts.size(); ++i)
            told.push_back(posts[i].text.empty() ? "message " + std::to_string(posts[i].message) : posts[i].text);
        EXPECT_EQ(told, std::vector<std::string>());
        EXPECT_EQ(ui.messages, std::vector<std::string>());
        ASSERT_TRUE(polled);
        EXPECT_TRUE(result.StatesRead);
        for (const char* group : {"CRTFF", "CRCFF", "CRGFF", "CRRFF", "CRYFF"})
            EXPECT_EQ(relay.FrameCount(group), 1) << group;
        EXPECT_EQ(states.Of(LK_T, 1), 0);
    }
}

// The relay reports its analog inputs in hundredths of a volt; the scaled
// channel is gain x input + offset from exactly those hundredths: 4.80 V and
// 5.20 V with a gain of 10 give 48.00 and 52.00.
TEST_F(LadderMonitorTest, ScaledChannelsFromTheReportedHundredths)
{
    Row(0, {"I01", "-", "-"}, "Q01");
    for (int n : {1, 2}) {
        BYTE* a = program.Params.Record(PT_ANALOG, n);
        a[1] = 0x00, a[2] = 0x10, a[3] = 0x00, a[4] = 0x00;
    }
    relay.Update([](fakerelay::RelayState& s) {
        s.analogValue[0] = 480;
        s.analogValue[1] = 520;
    });
    ASSERT_TRUE(PollOnce());
    EXPECT_EQ(result.Values.Scaled[0], 4800);
    EXPECT_EQ(result.Values.Scaled[1], 5200);
}

TEST(LadderMonitorDecoders, RepliesAndScaledChannels)
{
    auto reply = [](const std::string& data) {
        static BYTE buf[200];
        std::memset(buf, 0, sizeof buf);
        const std::string f = fakerelay::Finish("\x02#01K" + data);
        std::memcpy(buf, f.data(), f.size());
        return buf;
    };
    int current = -1, second = -1;
    ASSERT_TRUE(CLadderMonitor::DecodeCounterReply(reply("BRC01000123"), &current, &second));
    EXPECT_EQ(current, 123);
    EXPECT_EQ(second, -1) << "a reply of 19 bytes has no second value";
    ASSERT_TRUE(CLadderMonitor::DecodeCounterReply(reply("BRC010045000123"), &current, &second));
    EXPECT_EQ(second, 45);
    EXPECT_EQ(current, 123);
    EXPECT_FALSE(CLadderMonitor::DecodeCounterReply(reply("BRC01000A23"), &current, &second));

    int v = 0;
    const BYTE negative[] = "-00123";
    ASSERT_TRUE(CLadderMonitor::SignedField(negative, &v));
    EXPECT_EQ(v, -123);
    const BYTE bad[] = "-0x123";
    EXPECT_FALSE(CLadderMonitor::SignedField(bad, &v));

    // Gain 1.23 (hundreds digit 1, BCD 23), offset -5: beyond the range the value stops.
    const BYTE rec[5] = {0x81, 0x01, 0x23, 0x10, 0x05};
    EXPECT_EQ(CLadderMonitor::ScaledChannel(rec, 2.0f), (123 * 2 - 5) * 100);
    EXPECT_EQ(CLadderMonitor::ScaledChannel(rec, 99.0f), 999999);
    EXPECT_EQ(CLadderMonitor::ScaledChannel(rec, -99.0f), -999999);
}

TEST(LadderOnlineRules, RunStopAndTheCommandStates)
{
    // Columns: link, online, run mode, busy; then Run's action and the
    // enabled/checked states of the commands.
    const struct {
        bool link, online, run, busy;
        LadderRunAction action;
        bool transferOn, settingsOn, runOn, runChecked, stopChecked, monitorOn, monitorChecked, simOn, simChecked;
    } rows[] = {
        {false, false, false, false, LRA_RUN_MODE, false, true, true, false, true, false, false, true, false},
        {false, false, true, false, LRA_NOTHING, false, true, true, true, false, false, false, true, true},
        {true, false, false, false, LRA_MONITOR, true, true, true, false, true, true, false, true, false},
        {true, true, false, false, LRA_NOTHING, false, false, false, true, false, true, true, false, false},
        {true, false, false, true, LRA_MONITOR, false, false, false, false, true, false, false, false, false},
    };
    for (const auto& r : rows) {
        LadderModeFlags f;
        f.Link = r.link;
        f.Online = r.online;
        f.RunMode = r.run;
        f.Busy = r.busy;
        SCOPED_TRACE(testing::Message() << r.link << r.online << r.run << r.busy);
        EXPECT_EQ(LadderRunActionOf(f), r.action);
        EXPECT_EQ(LadderCommandStateOf(LMC_TRANSFER, f).Enabled, r.transferOn);
        EXPECT_EQ(LadderCommandStateOf(LMC_MODULE_SETTINGS, f).Enabled, r.settingsOn);
        EXPECT_EQ(LadderCommandStateOf(LMC_RUN, f).Enabled, r.runOn);
        EXPECT_EQ(LadderCommandStateOf(LMC_RUN, f).Checked, r.runChecked);
        EXPECT_EQ(LadderCommandStateOf(LMC_STOP, f).Checked, r.stopChecked);
        EXPECT_EQ(LadderCommandStateOf(LMC_MONITOR, f).Enabled, r.monitorOn);
        EXPECT_EQ(LadderCommandStateOf(LMC_MONITOR, f).Checked, r.monitorChecked);
        EXPECT_EQ(LadderCommandStateOf(LMC_SIMULATOR, f).Enabled, r.simOn);
        EXPECT_EQ(LadderCommandStateOf(LMC_SIMULATOR, f).Checked, r.simChecked);
    }
}

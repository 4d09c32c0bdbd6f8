// The timing pictures of the help against the simulation: each picture with
// an example block is run through the diagram simulation, column by column,
// and the output the picture draws must be the output the simulation gives.
#include "tests/fbd-sim/sim_diagram.h"

#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

struct Trace {
    std::string name, kind;
    std::map<std::string, std::string> params;
    std::map<std::string, std::string> inputs; // pin ("in1") -> levels
    std::map<std::string, std::vector<float>> values; // pin -> a value per column
    std::string output;                        // levels of the last signal
    int line = 0;
};

std::string Expand(const std::string& levels)
{
    std::string r;
    char prev = '0';
    for (char c : levels)
        r += prev = (c == '.' ? prev : c);
    return r;
}

std::vector<Trace> ReadTraces()
{
    std::ifstream in(std::string(VLM_TEST_SOURCE_DIR) + "/../fbd/help/timing.txt");
    EXPECT_TRUE(in) << "the source of the timing pictures";
    std::vector<Trace> traces;
    Trace cur;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        if (word == "picture") {
            cur = Trace();
            ls >> cur.name;
            cur.line = n;
        } else if (word == "example") {
            ls >> cur.kind;
            for (std::string kv; ls >> kv;)
                if (auto eq = kv.find('='); eq != std::string::npos)
                    cur.params[kv.substr(0, eq)] = kv.substr(eq + 1);
        } else if (word == "signal") {
            std::string name, pin, levels;
            ls >> name >> pin >> levels;
            cur.inputs[pin] = Expand(levels);
            cur.output = Expand(levels); // the last signal is the output
        } else if (word == "value") {
            std::string name, pin;
            ls >> name >> pin;
            for (float v; ls >> v;)
                cur.values[pin].push_back(v);
        } else if (word == "end" && !cur.kind.empty()) {
            traces.push_back(cur);
        }
    }
    return traces;
}

float Param(const Trace& t, const char* key, float dflt = 0)
{
    auto it = t.params.find(key);
    return it == t.params.end() ? dflt : std::stof(it->second);
}

// The example diagram: inputs I01..I03 on the block's inputs 1..3, its
// output on Q01.
void Build(SimDiagram& d, const Trace& t)
{
    const int mode = int(Param(t, "mode"));
    for (const char* in : {"I01", "I02", "I03"})
        d.Add(BT_INPUT, in);
    int inputs = 1;
    if (t.kind == "timer") {
        const bool reset = mode == 1 || mode == 2 || mode == 3 || mode == 5;
        auto* b = d.Add<CTimer>(BT_TIMER, "B001", mode == 6 ? 6 : reset ? 5 : 4, mode);
        b->m_nTimeBase1 = b->m_nTimeBase2 = int(Param(t, "base", 1));
        b->m_fPreset1 = Param(t, "preset");
        b->m_fPreset2 = Param(t, "preset2");
        inputs = reset ? 2 : 1;
    } else if (t.kind == "counter") {
        auto* b = d.Add<CCounter>(BT_COUNTER, "B001", 7, mode);
        b->m_nPreset = int(Param(t, "preset"));
        inputs = 3;
        if (t.params.count("hz")) {
            // The 1 kHz counter counts the high-speed input at the frequency given.
            d.Add<CHSInput>(BT_HSINPUT, "HS-I01")->m_nValue = int(Param(t, "hz"));
            d.Wire("HS-I01", "B001", 1);
            d.Wire("I02", "B001", 2);
            d.Wire("I03", "B001", 3);
            d.Add(BT_OUTPUT, "Q01");
            d.Wire("B001", "Q01", 1);
            d.Start();
            return;
        }
    } else if (t.kind == "rtc") {
        auto* r = d.Add<CRTC>(BT_RTC, "B001", 2, mode);
        r->m_nOnWeekday = int(Param(t, "onday"));
        r->m_nOffWeekday = int(Param(t, "offday"));
        r->m_nOnHour = int(Param(t, "onh"));
        r->m_nOffHour = int(Param(t, "offh"));
        r->m_nOnMonth = int(Param(t, "onmonth", 1));
        r->m_nOnDay = int(Param(t, "ondate", 1));
        r->m_nOffMonth = int(Param(t, "offmonth", 1));
        r->m_nOffDay = int(Param(t, "offdate", 1));
        r->m_strOnYear = r->m_strOffYear = "26";
    } else if (t.kind == "compare") {
        // Ax from the analog input Ai01 (its value set per column), Ay and
        // the reference as constants.
        d.Add(BT_AINPUT, "Ai01");
        auto* g = d.Add<CAnalogCompare>(BT_COMPARE, "B001", mode <= 2 || mode == 5 ? 5 : 4, mode);
        g->m_fAyConst = Param(t, "ay");
        g->m_fRefValue = Param(t, "ref");
        if (mode != 5)
            d.Wire("Ai01", "B001", 2);
    } else if (t.kind == "pwm") {
        auto* w = d.Add<CPWM>(BT_PWM, "P01", 6, mode);
        w->m_nPeriod[0] = int(Param(t, "period"));
        w->m_nWidth[0] = int(Param(t, "width"));
        w->m_nPeriodKind[0] = w->m_nWidthKind[0] = 0;
        w->m_nEntry = 0;
        d.Add(BT_OUTPUT, "Q01");
        d.Wire("I01", "P01", 1);
        d.Start();
        return;
    } else if (t.kind == "ar") {
        // Enable and select on I01 and I02; the value is the picture's.
        auto* r = d.Add<CAR>(BT_AR, "AR01", mode == 2 ? 11 : 12, mode);
        r->m_nLevel1 = int(Param(t, "level1"));
        r->m_nLevel2 = int(Param(t, "level2"));
        r->m_nMaxLevel = int(Param(t, "maxlevel"));
        r->m_nStartLevel = int(Param(t, "start"));
        r->m_nRate = int(Param(t, "rate", 1));
        r->m_fGain = Param(t, "gain");
        r->m_nOffset = int(Param(t, "offset"));
        d.Wire("I01", "AR01", 1);
        d.Wire("I02", "AR01", 2);
        d.Start();
        return;
    } else if (t.kind == "pulse") {
        d.Add(BT_PULSE, "B001");
    } else if (t.kind == "rs") {
        d.Add(BT_RS, "B001");
        inputs = 2;
    } else {
        ADD_FAILURE() << t.name << ": no example diagram for " << t.kind;
    }
    d.Add(BT_OUTPUT, "Q01");
    for (int i = 1; i <= inputs; ++i)
        d.Wire(("I0" + std::to_string(i)).c_str(), "B001", i);
    d.Wire("B001", "Q01", 1);
    d.Start();
}

TEST(HelpTimingPictures, EachPictureIsWhatTheSimulationDoes)
{
    std::vector<Trace> traces = ReadTraces();
    // Every timer, counter but the frequency compare, clock and comparator
    // mode, PWM and PPM, both ramp modes, pulse and set/reset carry an example.
    EXPECT_GE(traces.size(), 36u);
    for (const Trace& t : traces) {
        SCOPED_TRACE(t.name + " (timing.txt line " + std::to_string(t.line) + ")");
        SimDiagram d;
        // The ramp runs on the clock: a column is 0.4 s of it.
        vlm::TestClock::Set(2026, 1, 1, 12, 0, 0);
        Build(d, t);
        if (t.kind == "ar") {
            const std::vector<float>& expected = t.values.at("AR01");
            std::vector<float> got;
            for (std::size_t k = 0; k < expected.size(); ++k) {
                for (int i = 1; i <= 2; ++i)
                    d.Set(("I0" + std::to_string(i)).c_str(), t.inputs.at("in" + std::to_string(i))[k] == '1');
                d.Cycle();
                got.push_back(float(static_cast<CAR*>(d.Block("AR01"))->m_nCurrent));
                vlm::TestClock::Advance(400);
            }
            EXPECT_EQ(got, expected) << "the ramp's value against the picture's";
            continue;
        }
        std::string got;
        for (std::size_t k = 0; k < t.output.size(); ++k) {
            if (t.kind == "rtc") {
                // The clock of column k: the start plus k steps.
                std::tm tm{};
                tm.tm_year = 2026 - 1900;
                tm.tm_mon = 11;
                tm.tm_mday = int(Param(t, "day"));
                tm.tm_hour = int(Param(t, "hour"));
                tm.tm_min = int(Param(t, "minute"));
                tm.tm_sec = int(Param(t, "second")) + int(k) * int(Param(t, "step"));
                tm.tm_isdst = -1;
                std::mktime(&tm);
                vlm::TestClock::Set(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
            }
            for (int i = 1; i <= 3; ++i) {
                auto it = t.inputs.find("in" + std::to_string(i));
                d.Set(("I0" + std::to_string(i)).c_str(), it != t.inputs.end() && k < it->second.size() && it->second[k] == '1');
            }
            if (auto ax = t.values.find("in2"); ax != t.values.end() && k < ax->second.size())
                d.s.Diagram.m_afAnalogInput[1] = ax->second[k];
            if (t.kind == "pwm") {
                // The pulse output is the relay output Q01 the block drives.
                d.Scan();
                got += d.s.OperandImage.Q[1] ? '1' : '0';
                d.Tick(CDiagramSimulation::TIMER_PWM1);
                d.Tick(CDiagramSimulation::TIMER_TIME_BASE);
                continue;
            }
            d.Cycle();
            got += d.Out("Q01") ? '1' : '0';
        }
        EXPECT_EQ(got, t.output) << "the simulation's output against the picture's";
    }
}

} // namespace

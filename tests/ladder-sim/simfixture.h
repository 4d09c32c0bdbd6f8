// A ladder program, its operand states and a simulation driven by a clock
// the test sets: timers fire in order of their deadlines (ties in the order
// they were armed), as the view's window timers do.
#pragma once
#include "ladder/sim/laddersim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>

namespace simtest {

inline CLadderProgramContext Context()
{
    CLadderProgramContext ctx;
    ctx.EditionWord = "KAV";
    ctx.ProgramHeader = "KAV LAD Ver:26";
    return ctx;
}

struct ClockHost : LadderSimHost {
    struct Armed {
        double Deadline;
        unsigned Period;
        long Sequence;
    };
    std::map<unsigned, Armed> Timers;
    double Now = 0;
    long Sequence = 0;
    LadderSimTime Time;
    CLadderSimulation* Sim = nullptr;
    int InputRefreshes = 0;

    void SetSimTimer(unsigned id, unsigned ms) override { Timers[id] = {Now + ms, ms, ++Sequence}; }
    void KillSimTimer(unsigned id) override { Timers.erase(id); }
    LadderSimTime LocalTime() override { return Time; }
    double Milliseconds() override { return Now; }
    void InputsChanged() override { ++InputRefreshes; }
    bool IsArmed(unsigned id) const { return Timers.count(id) != 0; }

    // Fires every timer due until `ms` from now.
    void Advance(double ms)
    {
        const double end = Now + ms;
        for (;;) {
            auto next = Timers.end();
            for (auto it = Timers.begin(); it != Timers.end(); ++it)
                if (it->second.Deadline <= end &&
                    (next == Timers.end() || it->second.Deadline < next->second.Deadline ||
                     (it->second.Deadline == next->second.Deadline && it->second.Sequence < next->second.Sequence)))
                    next = it;
            if (next == Timers.end())
                break;
            const unsigned id = next->first;
            Now = next->second.Deadline;
            next->second.Deadline += next->second.Period == 0 ? 1 : next->second.Period;
            Sim->OnTimer(id);
        }
        Now = end;
    }
};

// BCD of two decimal digits.
constexpr BYTE Bcd(int v) { return BYTE((v / 10) * 16 + v % 10); }

// A constant in the second encoding (up to 99999; negative with the sign nibble).
inline void Constant2(BYTE* v, int value)
{
    const int m = value < 0 ? -value : value;
    v[0] = BYTE((value < 0 ? 0x10 : 0) | (m / 10000));
    v[1] = Bcd(m / 100 % 100);
    v[2] = Bcd(m % 100);
}
// An operand reference in the second encoding: kind code (2 V .. 13 AR), number.
inline void Reference2(BYTE* v, int kind, int number)
{
    v[0] = BYTE(kind << 4);
    v[1] = BYTE(number);
    v[2] = 0;
}

struct SimFixture : ::testing::Test {
    CLadderProgram program{Context()};
    LadderOperandStates states;
    LadderLiveValues live;
    ClockHost host;
    CLadderSimulation sim{program, states, live, host};

    SimFixture()
    {
        host.Sim = &sim;
        program.ApplyRowLayout();
    }

    // Row r of the 4-element layout: up to three contact cells ("I01",
    // "i02", "-", "D", "d", " ") and a coil ("Q01" a normal coil, a
    // four-character coil starts with its code: "\xE2Q01", "PQ01", "AS01").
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
        const std::size_t n = std::strlen(coil);
        if (n == 3) {
            row[12] = 0x07;
            std::memcpy(row + 13, coil, 3);
        } else if (n == 4) {
            std::memcpy(row + 12, coil, 4);
        }
    }
    // A vertical link at the right end of cell c between rows r and r + 1.
    void Link(int r, int c) { program.LadderLinkGrid[(r + 1) * 16 + 4 * c + 2] = 3; }

    std::int32_t& State(int kind, int n) { return states.State[kind][n]; }
    std::int32_t& I(int n) { return states.State[LK_I][n]; }
    std::int32_t& Q(int n) { return states.State[LK_Q][n]; }
    std::int32_t& M(int n) { return states.State[LK_M][n]; }
    BYTE* Rec(ParamTable t, int n) { return program.Params.Record(t, n); }
    // The value of analog output n as the analog output page writes it:
    // the three bytes after the record's number byte.
    BYTE* Aq(int n) { return program.Params.Record(PT_AQ, n) + 1; }

    void Start() { sim.Start(false); }
    // One scan and its element time: 400 ms.
    void Scan() { host.Advance(400); }

    // Drives scans with inputs set before each scan from strings of '0' and
    // '1' (one character per scan), and returns what `read` gives after each.
    template <class Read>
    std::string Drive(std::initializer_list<std::pair<std::int32_t*, const char*>> inputs, Read read)
    {
        std::size_t scans = 0;
        for (const auto& in : inputs)
            scans = std::max(scans, std::strlen(in.second));
        std::string out;
        for (std::size_t k = 0; k < scans; ++k) {
            for (const auto& in : inputs)
                if (k < std::strlen(in.second))
                    *in.first = in.second[k] == '1';
            Scan();
            out += char('0' + (read() ? 1 : 0));
        }
        return out;
    }
};

} // namespace simtest

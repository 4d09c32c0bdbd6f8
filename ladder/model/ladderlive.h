// Live values of the ladder program: what the simulation scan and the
// monitoring poll write and the ladder picture shows (the function blocks'
// current values, the operands' on/off states, the relay's clock).
#pragma once
#include "ladder/model/ladderprogram.h"

#include <cstdint>
#include <cstring>

// Per function-block instance a record of 32-bit values, indexed by the
// instance number (1-based; index 0 is unused).
struct LadderLiveValues {
    std::int32_t Timer[32][9] = {};    // current value, set value, ...
    std::int32_t Counter[32][10] = {}; // current, set, -, B, A, C (mode 8)
    std::int32_t G[32][4] = {};        // first, second, reference (1/100 V)
    std::int32_t P[3][7] = {};         // A, B, active setting (-1 none), -, C
    std::int32_t AS[32][7] = {};       // result, values 1 .. 3
    std::int32_t MD[32][7] = {};
    std::int32_t DR[241][4] = {};      // current value, second value
    std::int32_t PI[16][18] = {};      // output, -, -, values 1 .. 6
    std::int32_t MX[16][8] = {};       // values 1 .. 4
    std::int32_t AR[16][20] = {};      // output, values 1 .. 5, value 6 (float), value 7
    std::int32_t MU[16][5] = {};       // values 1 .. 3

    // A field that holds the bits of a 32-bit float.
    static float AsFloat(std::int32_t bits)
    {
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    static std::int32_t FloatBits(float f)
    {
        std::int32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return bits;
    }
};

// On/off states of the operands (0 off, 1 on) by element kind code and
// instance number.
struct LadderOperandStates {
    std::int32_t State[40][64] = {};
    std::int32_t& Of(int kind, int n) { return State[kind][n]; }
    std::int32_t Of(int kind, int n) const
    {
        return kind >= 0 && kind < 40 && n >= 0 && n < 64 ? State[kind][n] : 0;
    }
};

// The relay's clock as last read over the link.
struct LadderClock {
    int Year = 0, Month = 1, Day = 1, Weekday = 0, Hour = 0, Minute = 0, Second = 0;
};

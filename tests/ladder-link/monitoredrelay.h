// The fake relay as the ladder monitoring tests arrange it: a relay in ladder
// mode of the program's model, and the operand groups a poll reads, all off.
#pragma once

#include "tests/relay/fakerelay.h"
#include "tests/ladder-link/ladprogram_samples.h"

#include <string>

namespace ladmon {

// Every operand group of the newer firmware, all off.
inline void AllOperandsOff(fakerelay::RelayState& s)
{
    for (char g : std::string("IXY"))
        s.operands[g] = Bits(12);
    s.operands['Q'] = Bits(8);
    s.operands['L'] = Bits(8);
    s.operands['M'] = Bits(63);
    s.operands['N'] = Bits(63);
    for (char g : std::string("HTCGR"))
        s.operands[g] = Bits(31);
    s.operands['S'] = "0";
    s.operands['P'] = "00";
    s.operands['Z'] = Bits(4);
}

// A stopped relay of model `modelCode` that holds a ladder program, firmware 3.1.0.
inline void StoppedLadderRelay(fakerelay::RelayState& s, int modelCode)
{
    s.modelCode = modelCode;
    s.running = false;
    s.diagramMode = false;
    s.fwThird = 0;
}

} // namespace ladmon

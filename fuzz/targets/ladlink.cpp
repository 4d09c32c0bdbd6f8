// The ladder editor's reply decoders, fed with whatever a line delivers:
// - "ladreply": the station of an identification reply, the clock reply and
//   the daylight-saving reply, each on the zero-filled 200-byte buffer the
//   link reads into. Input: the reply bytes (the rest of the buffer stays 0).
#include "fuzz/fuzztarget.h"

#include "tests/relay/fakerelay.h"
#include "ladder/link/ladprotocol.h"
#include "link/linkglobals.h"

#include <cstring>

namespace fuzz_ladlink {

using namespace vlmfuzz;

int Run(const std::uint8_t* data, std::size_t size)
{
    BYTE reply[200] = {};
    std::memcpy(reply, data, size < sizeof reply ? size : sizeof reply);

    int station = -1;
    if (lad::DecodeStationReply(reply, &station))
        Require(station >= 0 && station <= 99, "a decoded station has two digits");

    ModuleClockValues clock{20, 5, 6, 2, 7, 8, 9};
    const ModuleClockValues before = clock;
    if (lad::DecodeClockReply(reply, clock)) {
        Require(clock.weekday >= 0 && clock.weekday <= 6, "the weekday stays in range");
        Require(clock.hour >= 0 && clock.hour <= 23, "the hour stays in range");
        Require(clock.minute >= 0 && clock.minute <= 59 && clock.second >= 0 && clock.second <= 59,
            "minute and second stay in range");
        Require(clock.month >= 0 && clock.month <= 12 && clock.day >= 0 && clock.day <= 31, "the date stays in range");
    } else {
        Require(std::memcmp(&clock, &before, sizeof clock) == 0, "a refused clock reply changes nothing");
    }

    int values[16] = {};
    if (lad::DecodeSRNReply(reply, values))
        Require(values[0] >= 0 && values[0] <= 9 && values[11] >= 0 && values[11] <= 99, "decoded digits");
    return 0;
}

void Seeds(std::vector<std::string>& seeds)
{
    seeds.push_back(fakerelay::Finish("\x02#01KIR1200"));
    seeds.push_back(fakerelay::Finish("\x02#01KBR03123456261213"));
    seeds.push_back(fakerelay::Finish("\x02#01KBR09246061991332"));
    seeds.push_back(fakerelay::Finish(std::string("\x02#01KSRN2") + std::string(16, '7') + "035106" "45"));
    seeds.push_back(std::string("\x02%01KA0", 7));
}

const Registrar reg("ladreply", Run, Seeds);

} // namespace fuzz_ladlink

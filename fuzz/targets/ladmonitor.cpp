// The ladder monitor's reply decoders, fed with whatever a line delivers:
// - "ladmonitor": the state digits of a group reply, a counter reply, a PWM
//   reply, a signed value field and plain digit runs, each on the zero-filled
//   200-byte buffer the link reads into. Input: the reply bytes.
#include "fuzz/fuzztarget.h"

#include "tests/relay/fakerelay.h"
#include "ladder/link/laddermonitor.h"

#include <cstring>

namespace fuzz_ladmonitor {

using namespace vlmfuzz;

int Run(const std::uint8_t* data, std::size_t size)
{
    BYTE reply[200] = {};
    std::memcpy(reply, data, size < sizeof reply ? size : sizeof reply);

    for (int count : {1, 2, 4, 8, 12, 15, 31, 63}) {
        int states[64];
        std::memset(states, 0x55, sizeof states);
        if (CLadderMonitor::StateDigits(reply, count, states))
            for (int i = 0; i < count; ++i)
                Require(states[i] == 0 || states[i] == 1, "a state is 0 or 1");
    }
    int current = -7, second = -7;
    if (CLadderMonitor::DecodeCounterReply(reply, &current, &second)) {
        Require(current >= 0 && current <= 999999, "a counter value has six digits");
        Require(second == -7 || (second >= 0 && second <= 9999), "a second value has four digits");
    } else {
        Require(current == -7 && second == -7, "a refused counter reply stores nothing");
    }
    int a = -7, b = -7, c = -7, step = -7;
    if (CLadderMonitor::DecodePwmReply(reply, &a, &b, &c, &step))
        Require(step == -7 || (step >= 0 && step <= 9), "the step is one digit");
    for (int at = 0; at + 6 <= 200; at += 13) {
        int v = 0;
        if (CLadderMonitor::SignedField(reply + at, &v))
            Require(v >= -99999 && v <= 99999, "a signed field has five digits");
    }
    Require(CLadderMonitor::DecimalAt(reply, 7, 4) <= 9999, "four digits");
    return 0;
}

void Seeds(std::vector<std::string>& seeds)
{
    seeds.push_back(fakerelay::Finish("\x02#01KCRI100000000001"));
    seeds.push_back(fakerelay::Finish("\x02#01KBRC01000123"));
    seeds.push_back(fakerelay::Finish("\x02#01KBRC010045000123"));
    seeds.push_back(fakerelay::Finish("\x02#01KBRP0110012300456"));
    seeds.push_back(fakerelay::Finish("\x02#01KHRAT0104-00123000456-00001000000"));
}

const Registrar reg("ladmonitor", Run, Seeds);

} // namespace fuzz_ladmonitor

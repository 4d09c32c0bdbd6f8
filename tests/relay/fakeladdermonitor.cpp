/*
 * Builds a relay's answer to one value-read frame from the numbers held in a RelayState, which it
 * does not change. LadderMonitorAnswer first checks firmware and length, then picks the form by
 * frame length and command letters, looks the value up and closes the reply through Finish. An
 * element without a stored value reads as 0, and a frame that fits no form gives an empty string.
 */
#include "tests/relay/fakeladdermonitor.h"

#include <cstdio>

namespace fakerelay {

namespace {

// The sign is dropped because signed fields put their own sign character in front. The width is a
// minimum: 42 in width 5 gives 00042, and a longer number is not cut.
std::string UnsignedDec(int v, int width)
{
    char b[16];
    std::snprintf(b, sizeof b, "%0*d", width, v < 0 ? -v : v);
    return b;
}

int Hex2At(const std::string& f, std::size_t at)
{
    auto h = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -100; };
    const int v = h(f[at]) * 16 + h(f[at + 1]);
    return v < 0 ? -1 : v;
}

} // namespace

std::string LadderMonitorAnswer(const RelayState& st, const std::string& f)
{
    // Version 2.6 becomes 26 and passes, while 2.5 becomes 25 and does not.
    const bool newGen = st.fwMajor * 10 + st.fwMinor > 25;
    if (!newGen || f.size() < 13)
        return std::string();
    // Five header characters and three closing ones surround the command, hence the 8.
    const std::string cmd = f.substr(5, f.size() - 8);
    auto ok = [&](const std::string& data) {
        return Finish(std::string() + '\x02' + '#' + f.substr(2, 2) + st.replyByte4 + f.substr(5, 2) + data);
    };
    if (f.size() == 13 && (cmd.compare(0, 3, "BRT") == 0 || cmd.compare(0, 3, "BRC") == 0)) {
        // The element number is hexadecimal, so "0A" means element 10. Numbers outside 1 to 31 get
        // no answer.
        const int n = Hex2At(f, 8);
        if (n < 1 || n > 31)
            return std::string();
        if (cmd[2] == 'T') {
            auto it = st.timerValues.find(n);
            return ok(cmd.substr(2, 3) + "0" + UnsignedDec(it == st.timerValues.end() ? 0 : it->second, 4));
        }
        auto it = st.counterValues.find(n);
        return ok(cmd.substr(2, 3) + UnsignedDec(it == st.counterValues.end() ? 0 : it->second, 6));
    }
    if (f.size() == 16 && (cmd.compare(0, 8, "HRAQ0104") == 0 || cmd.compare(0, 8, "HRAT0104") == 0)) {
        std::string d = cmd.substr(2, 6);
        for (int k = 0; k < 4; ++k) {
            // The second four entries are sent with their sign reversed: a stored 25 goes out as
            // "-00025".
            const int v = cmd[3] == 'Q' ? st.analogValue[k] : -st.analogValue[4 + k];
            d += (v < 0 ? '-' : '0') + UnsignedDec(v, 5);
        }
        return ok(d);
    }
    if (f.size() == 16 && cmd.compare(0, 2, "HR") == 0 && cmd.compare(6, 2, "01") == 0) {
        // The key is the two letters and the two-character number from the request.
        auto it = st.registerValues.find(cmd.substr(2, 4));
        const int v = it == st.registerValues.end() ? 0 : it->second;
        return ok(cmd.substr(2, 6) + (v < 0 ? '-' : '0') + UnsignedDec(v, 5));
    }
    return std::string();
}

} // namespace fakerelay

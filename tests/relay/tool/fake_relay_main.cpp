// fake_relay: a fake relay for trying the programs without hardware.
//
//   fake_relay [--tcp] [--station N] [--firmware M.m[h]] [--model HH] [--password HHHH]
//              [--update 96|208] [--line-baud N] [--ladder]
//
// Serves on a new pseudo-terminal (default) or a loopback TCP port, prints the
// device path or port on its first line, and runs until its input closes.
// Put the device path into VLM_EXTRA_PORTS to see it in the link dialog.
// With --update the relay is in its firmware update mode and reports the
// capacity given (in pages); --line-baud makes its replies take the time the
// line would; --ladder makes it a relay in ladder edit mode that keeps the
// ladder program written into it and answers its reads.
#include "tests/relay/fakeladderprogram.h"
#include "tests/relay/fakerelay.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    fakerelay::FakeRelay relay;
    bool tcp = false;
    bool update = false;
    fakerelay::UpdateMode updateMode;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--tcp")
            tcp = true;
        else if (a == "--station" && next) {
            int s = std::atoi(argv[++i]);
            relay.Update([s](fakerelay::RelayState& st) { st.station = s; });
        } else if (a == "--firmware" && next) {
            // The version's digits: "3.2", or "3.21" with its hundredth.
            int major = 0, minor = 0, third = 0;
            std::sscanf(argv[++i], "%d.%1d%1d", &major, &minor, &third);
            relay.Update([=](fakerelay::RelayState& st) {
                st.fwMajor = major;
                st.fwMinor = minor;
                st.fwThird = third;
            });
        } else if (a == "--model" && next) {
            int m = int(std::strtol(argv[++i], nullptr, 16));
            relay.Update([m](fakerelay::RelayState& st) { st.modelCode = m; });
        } else if (a == "--password" && next) {
            int p = int(std::strtol(argv[++i], nullptr, 16));
            relay.Update([p](fakerelay::RelayState& st) { st.passwordSet = true; st.password = p; });
        } else if (a == "--update" && next) {
            update = true;
            updateMode.capacityCode = std::atoi(argv[++i]) == 96 ? 0 : 1;
        } else if (a == "--ladder") {
            relay.Update([](fakerelay::RelayState& st) { st.ladder = true; });
        } else if (a == "--line-baud" && next) {
            updateMode.lineBaud = unsigned(std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr,
                         "usage: %s [--tcp] [--station N] [--firmware M.m[h]] [--model HH] [--password HHHH]"
                         " [--update 96|208] [--line-baud N] [--ladder]\n",
                         argv[0]);
            return 2;
        }
    }
    if (update)
        relay.EnterUpdateMode(updateMode);
    std::shared_ptr<fakerelay::LadderImage> ladderProgram;
    if (relay.State().ladder)
        ladderProgram = fakerelay::InstallLadderProgram(relay);
    if (!(tcp ? relay.StartTcp() : relay.StartPty())) {
        std::perror("fake_relay");
        return 1;
    }
    if (tcp)
        std::printf("%d\n", relay.Port());
    else
        std::printf("%s\n", relay.DevicePath().c_str());
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    relay.Stop();
    return 0;
}

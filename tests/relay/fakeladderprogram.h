// The ladder program image of a fake relay: it keeps the last write frame of
// every record, answers each read request with the layout of that frame (or
// of the empty program's record when none was written), and forgets
// everything on "CL". Installed on a FakeRelay as responders. A relay of
// firmware 2.5 and older speaks the legacy image: the same letters with
// shorter frames, fifteen records a kind, and a shorter glyph acknowledgement.
#pragma once

#include "tests/relay/fakerelay.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fakerelay {

struct LadderImage {
    std::mutex lock;
    std::map<std::string, std::string> records; // key: letters and record number ("LW05", "FWT1A", "UW05")
    std::vector<std::string> writes;            // write frames in order of arrival
    bool ended = false;                         // "EW" arrived since the last "CL"
    int errorDigit = 0;                         // answered to "ER"
    int expansionUnits = 0;                     // answered to "ER" after the error digit
    bool sixElements = false;                   // the relay's rows (its "SRM" layout digit)
    bool legacy = false;                        // the legacy image (set from the firmware at installation)
};

// Installs the ladder image's responders; the image stays shared with the relay.
std::shared_ptr<LadderImage> InstallLadderProgram(FakeRelay& relay);

} // namespace fakerelay

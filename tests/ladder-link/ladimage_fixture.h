// VLMLAD linked to a stopped fake relay of the program's model that keeps a
// ladder program image: what the tests of reading and writing through the
// editor's commands start from.
#pragma once
#include "tests/ladder-link/ladapp_fixture.h"
#include "tests/ladder-link/monitoredrelay.h"

#include "tests/relay/fakeladderprogram.h"

#include <memory>

namespace ladlinkapp {

class LadderAppImageTest : public LadderAppLinkTest {
protected:
    std::shared_ptr<fakerelay::LadderImage> image;

    void SetUp() override
    {
        LadderAppLinkTest::SetUp();
        if (HasFatalFailure())
            return;
        image = fakerelay::InstallLadderProgram(relay);
        const int code = view->DocumentModelCode();
        relay.Update([code](fakerelay::RelayState& s) { ladmon::StoppedLadderRelay(s, code); });
    }
};

} // namespace ladlinkapp

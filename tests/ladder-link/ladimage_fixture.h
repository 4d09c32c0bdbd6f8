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

    // Write, its "the program in the relay will be lost" answered OK, and the
    // tick of the write timer that runs the whole write.
    void WriteToRelay()
    {
        answers = {IDOK};
        view->OnWrite();
        ASSERT_EQ(view->RelayState().ProgramWriteRunning(), 1);
        view->OnTransferTimer(12);
        ASSERT_TRUE(image->ended);
    }

    // Read, and the tick of the read timer that runs the whole read.
    void ReadFromRelay()
    {
        doc->SetModifiedFlag(FALSE);
        view->OnRead();
        ASSERT_EQ(view->RelayState().ProgramReadRunning(), 1);
        view->OnTransferTimer(11);
        ASSERT_EQ(view->RelayState().ProgramReadRunning(), 0);
    }

    // The link of the view on the fake relay again, as after Link Com Port.
    void OpenLink()
    {
        if (!g_LinkPort.IsOpen()) {
            ASSERT_EQ(g_LinkPort.Open(relay.DevicePath().c_str(), 19200, 2048, 2048), 0);
            g_LinkPort.Setup(19200, 8, 0, 0);
            g_LinkPort.SetupHandshaking(2);
            g_LinkPort.SetupReadTimer(19200, 300);
        }
        view->SetLinkOpen(1);
        view->LinkState().SetLinkOpen(1);
    }
};

// As LadderAppImageTest, with OK/Cancel questions and file dialogs taking
// the queued answers.
class LadderAppAnsweredImageTest : public LadderAppImageTest {
protected:
    void SetUp() override
    {
        LadderAppImageTest::SetUp();
        if (HasFatalFailure())
            return;
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return HookWithAnswers(r); });
    }
};

} // namespace ladlinkapp

// One message per failure in the ladder editor: every relay command, met by
// a relay that is silent from the start or stops answering part way, tells
// the user once. The exchange routine reports a relay that does not answer;
// the command adds no message of its own for that failure. The messages are
// counted through the message-box hook once the posted ones are delivered
// and the link's status tick has run.
#include "tests/ladder-link/ladimage_fixture.h"

#include "ladder/model/ladconstants.h"
#include "ladder/view/ladres.h"
#include "ladder/view/viewtoolres.h"
#include "link/linkdlgres.h"
#include "link/linkport.h"
#include "tests/relay/linkdialogtest.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace ladlinkapp;

const CString kCommError = "Communication Error!!!";

class LadderOneMessageTest : public LadderAppImageTest {
protected:
    void SetUp() override
    {
        vlm::SetManualTimers(true);
        LadderAppImageTest::SetUp();
        if (HasFatalFailure())
            return;
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return HookWithAnswers(r); });
        setenv("VLM_EXTRA_PORTS", relay.DevicePath().c_str(), 1);
        EndWaitsOnSilence(relay);
    }
    void TearDown() override
    {
        LadderAppImageTest::TearDown();
        unsetenv("VLM_EXTRA_PORTS");
        vlm::SetManualTimers(false);
    }

    // The relay answers `answered` requests, then none (-1: the case says when).
    void SilentAfter(int answered)
    {
        relay.ClearFaults();
        if (answered >= 0)
            FallSilentAfter(relay, answered);
    }

    // The view linked to an answering, stopped relay, nothing said yet.
    void Relink()
    {
        relay.ClearFaults();
        if (view->OnlineMode())
            view->OnLeaveOnline();
        if (!g_LinkPort.IsOpen())
            OpenLinkPort();
        view->SetLinkOpen(1);
        view->LinkState().SetLinkOpen(1);
        Firmware(3, 1);
        const int code = view->DocumentModelCode();
        relay.Update([code](fakerelay::RelayState& s) { ladmon::StoppedLadderRelay(s, code); });
        view->LinkState().LinkSetTimer(LAD_TIMER_STATUS_POLL, LINK_STATUS_MS);
        doc->SetModifiedFlag(FALSE);
        messages.clear();
        answers.clear();
        relay.ClearFrames();
    }

    void Unlink()
    {
        g_LinkPort.Close();
        view->SetLinkOpen(0);
        view->LinkState().ClearLinkOpen();
    }

    // What the user was told once everything queued has run: the posted
    // messages delivered, the link's timers still armed (the transfer a
    // command left armed, then the status tick) run once.
    std::vector<CString> Told()
    {
        vlm::PumpMessages();
        for (UINT timer : {LAD_TIMER_PROGRAM_WRITE, LAD_TIMER_PROGRAM_READ, LAD_TIMER_STATUS_POLL})
            if (vlm::TimerInterval(view, timer) >= 0)
                vlm::FireTimer(view, timer);
        vlm::PumpMessages();
        return messages;
    }
};

TEST_F(LadderOneMessageTest, EveryCommandTellsASilentOrStoppingRelayOnce)
{
    const CString lost = "The program in the relay will be lost. Do you want to continue?";
    auto write = [this] {
        answers = {IDOK}; // the program in the relay will be lost
        view->OnWrite();
        if (view->RelayState().ProgramWriteRunning())
            vlm::FireTimer(view, LAD_TIMER_PROGRAM_WRITE);
    };
    auto read = [this] {
        view->OnRead();
        if (view->RelayState().ProgramReadRunning())
            vlm::FireTimer(view, LAD_TIMER_PROGRAM_READ);
    };
    // The requests a whole write and a whole read send before the program.
    Relink();
    write();
    const std::vector<std::string> written = relay.Frames();
    const int writeFrames = int(written.size());
    const int writeStart = int(std::find_if(written.begin(), written.end(), [](const std::string& f) {
        return f.compare(5, 2, "CL") == 0;
    }) - written.begin()) + 1;
    ASSERT_GT(writeFrames, writeStart + 4);
    Relink();
    read();
    const int readFrames = relay.FrameCount();
    ASSERT_GT(readFrames, 8);

    auto command = [this](UINT id) { return [this, id] { Command(id); }; };
    struct Case {
        const char* what;
        int answered; // requests answered before the relay falls silent (-1: the case says when)
        std::function<void()> run;
        std::vector<CString> told{kCommError};
    } cases[] = {
        {"Link, a silent port", 0, [this] {
             Unlink();
             Command(ID_LAD_LINK_COM_PORT);
         }},
        {"Link, silent after the status", 1, [this] {
             Unlink();
             Command(ID_LAD_LINK_COM_PORT);
         }},
        {"Write, silent", 0, write},
        {"Write, silent after the clear", writeStart, write, {lost, kCommError}},
        {"Write, silent in the writer", writeStart + 4, write, {lost, kCommError}},
        {"Write, silent at its last requests", writeFrames - 2, write, {lost, kCommError}},
        {"Read, silent", 0, read},
        {"Read, silent in the reader", 8, read},
        {"Read, silent at its last requests", readFrames - 2, read},
        {"Compare, silent", 0, command(ID_LAD_READ_WITH_PROGRESS)},
        {"Compare, silent in the reading", 8, command(ID_LAD_READ_WITH_PROGRESS)},
        {"Monitor, silent", 0, command(ID_LAD_MONITOR)},
        {"Monitor, leaving on a silent relay", -1, [this] {
             Command(ID_LAD_MONITOR); // the read question: Cancel
             ASSERT_EQ(view->OnlineMode(), 1);
             messages.clear();
             SilentAfter(0);
             Command(ID_LAD_MONITOR);
             EXPECT_EQ(view->OnlineMode(), 0);
         }},
        {"Run, silent", 0, command(ID_LAD_RUN)},
        {"Stop, silent", 0, command(ID_LAD_STOP)},
        {"Set clock, silent", 0, [this] { Command(ID_LAD_SET_CLOCK); }},
        {"Password, silent", 0, command(ID_LAD_PASSWORD)},
        {"Module settings, silent", 0, command(ID_LAD_MODULE_SETTINGS)},
        {"System settings, silent", 0, command(ID_LAD_SYSTEM_SETTINGS)},
        {"Analog channels, silent", 0, command(ID_LAD_ANALOG_CHANNELS)},
        {"the status tick, silent", 0, [this] { vlm::FireTimer(view, LAD_TIMER_STATUS_POLL); }},
    };
    handlers[IDD_LINK_PORT] = [this](CDialog* dlg) {
        ChooseLinkPort(dlg, relay.DevicePath().c_str());
        return int(IDOK);
    };
    for (UINT settings : {IDD_MODULE_LANGUAGE, IDD_SYSTEM_SETTINGS})
        handlers[settings] = [](CDialog*) { return int(IDOK); };
    handlers[IDD_SET_ANALOG] = [](CDialog* dlg) {
        vlm::TypeDlgItemText(dlg, kAnalogGainIds[0], "250"); // a changed channel goes out
        return int(IDOK);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Relink();
        ASSERT_FALSE(HasFatalFailure());
        SilentAfter(c.answered);
        c.run();
        EXPECT_EQ(Told(), c.told) << TakeCommands().size() << " requests";
        EXPECT_EQ(view->LinkState().LinkOpen(), 0) << "the link is down";
        relay.ClearFaults();
    }
}

} // namespace

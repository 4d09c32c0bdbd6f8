// One message per failure: every relay command of the diagram editor, met by
// a relay that is silent from the start or stops answering part way, tells
// the user once. The exchange routine reports a relay that does not answer
// (or its refusal); the command adds no second message for that failure.
// The messages are counted through the message-box hook, after the posted
// ones have been delivered and the link's status tick has run.
#include "tests/fbd-link/write_fixture.h"

#include "fbd/dialogs/fbdres.h"
#include "link/linkdlgres.h"
#include "tests/relay/fakemodule.h"

#include <algorithm>

namespace onlinetest {
namespace {

const CString kCommError = "Communication Error!!!";

class OneMessageTest : public WriteTest {
protected:
    // The relay answers `answered` requests, then none (-1: the case says when).
    void SilentAfter(int answered)
    {
        relay.ClearFaults();
        if (answered >= 0)
            FallSilentAfter(relay, answered);
    }

    // The view linked to an answering relay, with nothing said yet.
    void Relink()
    {
        relay.ClearFaults();
        if (view->Online())
            Command(ID_LINK_MONITOR);
        if (!view->Link().LinkOpen()) {
            LinkOverPty();
            ASSERT_EQ(view->Link().LinkOpen(), 1);
        }
        relay.Update([](fakerelay::RelayState& st) { st.running = false; });
        messages.clear();
        relay.ClearFrames();
    }

    // What the user was told once everything queued has run: the posted
    // messages delivered, the link's timers still armed (the transfer a
    // command left armed, then the status tick) run once.
    std::vector<CString> Told()
    {
        vlm::PumpMessages();
        for (UINT timer : {LINK_TIMER_WRITE, LINK_TIMER_READ, LINK_TIMER_STATUS})
            if (vlm::TimerInterval(view, timer) >= 0)
                vlm::FireTimer(view, timer);
        vlm::PumpMessages();
        return messages;
    }
};

TEST_F(OneMessageTest, EveryCommandTellsASilentOrStoppingRelayOnce)
{
    EndWaitsOnSilence(relay);
    Add(BT_INPUT, "I01");
    Add(BT_AND, "B001");
    Add(BT_OUTPUT, "Q01");
    Wire("I01", "B001", 1);
    Wire("B001", "Q01", 1);
    auto command = [this](UINT id) { return [this, id] { Command(id); }; };
    auto write = [this] {
        Command(ID_LINK_WRITE);
        ASSERT_EQ(view->Link().Writing(), 1);
        vlm::FireTimer(view, LINK_TIMER_WRITE);
    };
    // The requests a whole write sends up to the station number, whose answer
    // the writer passes over ("IW", then the analog settings and "PA").
    Relink();
    write();
    const std::vector<std::string> whole = TakeRelayCommands(relay);
    const int beforeStation = int(std::find_if(whole.begin(), whole.end(), [](const std::string& c) {
        return c.compare(0, 2, "IW") == 0;
    }) - whole.begin());
    ASSERT_LT(beforeStation, int(whole.size()));
    // Write asks before it clears the relay's program.
    const CString lost = "The old data in Module will be lost.\ncontinue?";
    struct Case {
        const char* what;
        int answered; // requests answered before the relay falls silent (-1: the case says when)
        std::function<void()> run;
        std::vector<CString> told{kCommError};
    } cases[] = {
        {"Link, a silent port", 0, [this] {
             view->Link().ClearLinkOpen();
             g_LinkPort.Close();
             LinkOverPty();
         }},
        {"Link, silent after the status", 1, [this] {
             view->Link().ClearLinkOpen();
             g_LinkPort.Close();
             LinkOverPty();
         }},
        {"Link, silent after the settings", 2, [this] {
             view->Link().ClearLinkOpen();
             g_LinkPort.Close();
             LinkOverPty();
         }},
        {"Read, silent", 0, command(ID_LINK_READ)},
        {"Read, silent in the reader", 6, [this] {
             Command(ID_LINK_READ);
             ASSERT_EQ(view->Link().Reading(), 1);
             vlm::FireTimer(view, LINK_TIMER_READ);
         }},
        {"Write, silent", 0, command(ID_LINK_WRITE)},
        // "SRV", "MR", "SR", "CL", then the settings "SW" (whose refusal the
        // write passes over), "SWU", "SWM", "SWN", and "XW" (likewise).
        {"Write, silent after the clear", 4, command(ID_LINK_WRITE), {lost, kCommError}},
        {"Write, silent at the expansion settings", 8, command(ID_LINK_WRITE), {lost, kCommError}},
        {"Write, silent in the writer", 14, write, {lost, kCommError}},
        {"Write, silent from the station number", beforeStation, write, {lost, kCommError}},
        {"Monitor, silent", 0, command(ID_LINK_MONITOR)},
        {"Monitor, silent after the settings", 1, command(ID_LINK_MONITOR)},
        {"Monitor, leaving on a silent relay", -1, [this] {
             confirmAnswer = IDCANCEL; // monitoring without reading first
             Command(ID_LINK_MONITOR);
             confirmAnswer = IDOK;
             ASSERT_TRUE(view->Online());
             messages.clear(); // the read question
             SilentAfter(0);
             Command(ID_LINK_MONITOR);
             EXPECT_FALSE(view->Online());
         }},
        {"Run, silent", 0, command(ID_LINK_RUN)},
        {"Stop, silent", 0, command(ID_LINK_STOP)},
        {"Password, silent", 0, command(ID_LINK_PASSWORD)},
        {"Password, silent at the new password", 1, [this] {
             Command(ID_LINK_PASSWORD);
             ASSERT_TRUE(view->LinkDialogs().PasswordSet().IsWindowVisible());
             vlm::TypeDlgItemText(&view->LinkDialogs().PasswordSet(), IDC_PW_SET, "12");
             vlm::ClickDlgButton(&view->LinkDialogs().PasswordSet(), IDOK);
             view->LinkDialogs().PasswordSet().DestroyWindow();
         }},
        {"Set RTC, silent", 0, [this] {
             Command(ID_LINK_SET_RTC);
             if (view->LinkDialogs().SetRtc().GetSafeHwnd())
                 view->LinkDialogs().SetRtc().DestroyWindow();
         }},
        {"Language, silent", 0, command(ID_LINK_LANGUAGE)},
        {"System settings, silent", 0, command(ID_SET_ID)},
        {"Set Analog, silent", 0, command(ID_SET_ANALOG)},
        {"the status tick, silent", 0, [this] { vlm::FireTimer(view, LINK_TIMER_STATUS); }},
    };
    confirmAnswer = IDOK;
    handlers[IDD_CHOICE] = [](CDialog*) { return int(IDC_CHOICE_SECOND); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Relink();
        ASSERT_FALSE(HasFatalFailure());
        SilentAfter(c.answered);
        c.run();
        EXPECT_EQ(Told(), c.told) << TakeRelayCommands(relay).size() << " requests";
        EXPECT_EQ(view->Link().LinkOpen(), 0) << "the link is down";
        relay.ClearFaults();
    }
}

// Link over TCP/IP: a link module whose relay never answers, and one at an
// address where nothing takes the connection.
TEST_F(OneMessageTest, LinkingOverTcpToASilentPeerOrToNoPeerTellsItOnce)
{
    view->Link().ClearLinkOpen();
    g_LinkPort.Close();
    relay.Stop();
    ASSERT_TRUE(relay.StartTcp());
    EndWaitsOnSilence(relay);
    const unsigned char mac[6] = {0x00, 0x20, 0x4a, 0x0a, 0x0b, 0x0c};
    fakerelay::FakeLinkModule module(mac);
    ASSERT_TRUE(module.Start());
    DiscoverOnLoopback(module, 300);
    handlers[IDD_LINK_PORT] = [](CDialog* dlg) {
        ChooseLinkPort(dlg, "TCPIP");
        return int(IDOK);
    };

    g_LinkPort.SetModulePort(std::uint16_t(relay.Port()));
    relay.QueueFault(fakerelay::Fault{fakerelay::Fault::NoReply}, -1);
    Command(ID_LINK_COM_PORT);
    EXPECT_GT(relay.FrameCount("MR"), 0) << "the peer took the requests";
    EXPECT_EQ(Told(), (std::vector<CString>{kCommError}));
    EXPECT_EQ(view->Link().LinkOpen(), 0);
    EXPECT_FALSE(g_LinkPort.IsOpen());

    // Nothing listens at the module's port: the connection is refused.
    messages.clear();
    relay.Stop();
    Command(ID_LINK_COM_PORT);
    EXPECT_EQ(Told().size(), 1u);
    EXPECT_EQ(view->Link().LinkOpen(), 0);
    g_LinkPort.SetModulePort(CSerial::DEFAULT_MODULE_PORT);
}

// A relay that refuses a request: its own error text, and no second message.
TEST_F(OneMessageTest, ARefusalIsToldByItsOwnTextOnly)
{
    view->Link().ClearLinkOpen();
    g_LinkPort.Close();
    relay.QueueFault(fakerelay::Fault{fakerelay::Fault::ErrorReply, '2'}, -1);
    LinkOverPty();
    EXPECT_EQ(Told(), (std::vector<CString>{"Run mode and command disable"}));
    EXPECT_EQ(view->Link().LinkOpen(), 0);
}

} // namespace
} // namespace onlinetest

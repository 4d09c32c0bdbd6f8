// The link's user interface made as the shipped editors make theirs: as a
// member of a global object, built before main and before the link's own
// globals. It still knows the main thread as the one that may ask the user.
#include "tests/ladder-link/ladlink_fixture.h"
#include "tests/relay/silentrelay.h"

#include <thread>

namespace {

// Built during static initialisation, ahead of the link library's files.
RecordingUi g_uiMadeBeforeMain;

TEST_F(LadLinkTest, AnInterfaceMadeBeforeMainAsksOnTheMainThreadOnly)
{
    EXPECT_TRUE(g_uiMadeBeforeMain.IsUiThread());
    bool onWorker = true;
    std::thread worker([&] { onWorker = g_uiMadeBeforeMain.IsUiThread(); });
    worker.join();
    EXPECT_FALSE(onWorker);

    // The relay at another station: three silent "MR", the relay's own number,
    // and the question, which OK answers: the link goes to that station.
    EndWaitsOnSilence(relay);
    OpenPty();
    SetLinkUi(&g_uiMadeBeforeMain);
    g_uiMadeBeforeMain.confirmAnswer = true;
    relay.Update([](fakerelay::RelayState& s) { s.station = 5; });
    Load(Request(1, "MR", 10));
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_RECOVERED);
    EXPECT_EQ(g_uiMadeBeforeMain.questions.size(), 1u);
    EXPECT_EQ(view.GetDocStationId(), 5);
    EXPECT_EQ(view.LinkOpen(), 1);
    SetLinkUi(&ui);
}

} // namespace

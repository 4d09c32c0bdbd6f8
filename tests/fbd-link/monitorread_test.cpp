// Monitor on a stopped relay, with the program read first: the relay is
// started ("RU") only once the read has ended, also when the one tick of the
// run timer comes while the read still runs (the reader lets the timers tick
// while it waits for the relay). A relay with a password locks once it runs;
// a read request it refuses for its password is told as such, never as a
// lost link.
#include "tests/fbd-link/read_fixture.h"

#include "fbd/model/fbdconstants.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace onlinetest {
namespace {

constexpr char kLinkLostText[] = "Communication Error!!!";
// The relay's own reason for a refusal with code 3.
constexpr char kPasswordRefusal[] = "Secret mode and command disable";

class DiagramMonitorReadTest : public ReadTest {
protected:
    // A program of a few function blocks (one read request each) in the
    // relay, which is stopped; the editor's diagram is a new one.
    void SetUp() override
    {
        ReadTest::SetUp();
        if (HasFatalFailure())
            return;
        Add(BT_INPUT, "I01");
        const char* names[] = {"B001", "B002", "B003", "B004"};
        const char* prev = "I01";
        for (const char* name : names) {
            Add(BT_AND, name);
            Wire(prev, name, 1);
            prev = name;
        }
        Add(BT_OUTPUT, "Q01");
        Wire(prev, "Q01", 1);
        Write();
        ASSERT_TRUE(relay.State().programEnded);
        Command(ID_FILE_CLOSE);
        doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        view = doc->FirstView();
        LinkOverPty();
        ASSERT_EQ(view->Link().LinkOpen(), 1);
        messages.clear();
    }

    // Monitor, read first; the run timer's tick comes during the read (at
    // the reader's first wait for the relay), then after it. The messages
    // said after the read question are kept.
    void MonitorReadingFirst()
    {
        relay.ClearFrames();
        confirmAnswer = IDOK;
        Command(ID_LINK_MONITOR);
        ASSERT_EQ(messages.size(), 1u) << "the read question";
        messages.clear();
        ASSERT_TRUE(view->Link().Reading());
        ASSERT_GT(vlm::TimerInterval(view, TIMER_RELAY_RUN), 0);
        bool tickedDuringRead = false;
        QMetaObject::invokeMethod(
            qApp,
            [this, &tickedDuringRead] {
                tickedDuringRead = view->Link().Reading();
                vlm::FireTimer(view, TIMER_RELAY_RUN);
            },
            Qt::QueuedConnection);
        ASSERT_TRUE(vlm::FireTimer(view, LINK_TIMER_READ));
        ASSERT_TRUE(tickedDuringRead) << "the run timer's tick came after the read";
        EXPECT_FALSE(view->Link().Reading());
        vlm::FireTimer(view, TIMER_RELAY_RUN);
        // What the link posted to the main window (a lost link, its message).
        vlm::PumpMessages();
    }

    static bool IsRead(const std::string& command) { return command.compare(0, 3, "DRB") == 0; }
};

TEST_F(DiagramMonitorReadTest, TheRelayRunsOnlyOnceTheReadHasEnded)
{
    struct Case {
        const char* what;
        bool password;
    } cases[] = {{"no password", false}, {"a password, locked once it runs", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        relay.Update([&](fakerelay::RelayState& st) {
            st.running = false;
            st.passwordSet = c.password;
            st.password = 0xBEEF;
            st.unlocked = false;
            st.locksWhenRunning = true;
        });
        handlers[IDD_PASSWORD_PROMPT] = [](CDialog* dlg) {
            vlm::TypeDlgItemText(dlg, IDC_PW_PROMPT, "beef");
            return int(IDOK);
        };
        MonitorReadingFirst();
        if (HasFatalFailure())
            return;

        const std::vector<std::string> sent = TakeCommands();
        const auto run = std::find(sent.begin(), sent.end(), std::string("RU"));
        ASSERT_NE(run, sent.end()) << "the relay was not started";
        EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string("RU")), 1);
        EXPECT_TRUE(std::none_of(run, sent.end(), IsRead)) << "a read request after Run";
        EXPECT_GE(std::count_if(sent.begin(), run, IsRead), 4) << "the blocks' records read before Run";
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().GetString());
        EXPECT_TRUE(view->Online());
        EXPECT_TRUE(relay.State().running);
        EXPECT_NE(view->Diagram().GetBlock("B004"), nullptr) << "the relay's program was read";

        Command(ID_LINK_MONITOR); // leaves monitoring and stops the relay
        ASSERT_FALSE(view->Online());
        TakeCommands();
    }
}

// A relay that refuses the read's requests for its password: the user is told
// so, once; the editor keeps its link and its own diagram.
TEST_F(DiagramMonitorReadTest, AReadRefusedForThePasswordSaysSoAndNotCommunicationError)
{
    Add(BT_INPUT, "I07");
    relay.SetResponder("DRB", [](const std::string& request) {
        return fakerelay::Finish(std::string() + '\x02' + '%' + request.substr(2, 3) + '3' + '0');
    });
    MonitorReadingFirst();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_STREQ(messages.front().GetString(), kPasswordRefusal);
    EXPECT_FALSE(Said(kLinkLostText));
    EXPECT_TRUE(view->Link().LinkOpen());
    EXPECT_NE(view->Diagram().GetBlock("I07"), nullptr) << "the editor's own diagram came back";
    EXPECT_EQ(view->Diagram().GetBlock("B004"), nullptr);
}

} // namespace
} // namespace onlinetest

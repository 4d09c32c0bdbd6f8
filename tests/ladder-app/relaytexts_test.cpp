// What VLMLAD says about the relay and the program in its status bar, menus
// and titles, as a user meets it against the fake relay: Online > Password...
// is offered only while a relay is linked, the link-state pane says ONLINE
// while the message that the link is open shows, the run-state pane reads
// alike before and after a run, and a new program has one name whether it
// opens in an empty window or replaces the program on screen.
#include "tests/ladder-app/lad_fixture.h"
#include "tests/harness/menukeys.h"
#include "tests/relay/fakerelay.h"
#include "tests/relay/linkdialogtest.h"
#include "ladder/view/viewtoolres.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace ladtest {
namespace {

constexpr UINT kLinkOpenedText = 61706; // "The link to the relay is open."

class RelayTextsTest : public LadShellTest {
protected:
    fakerelay::FakeRelay relay;

    void SetUp() override
    {
        ASSERT_TRUE(relay.StartPty());
        relay.Update([](fakerelay::RelayState& s) {
            s.ladder = true;
            s.modelCode = 0x08; // the first model of the edition's list
        });
        setenv("VLM_EXTRA_PORTS", relay.DevicePath().c_str(), 1);
        ASSERT_TRUE(Start());
        frame->ShowWindow(SW_SHOWNORMAL);
        onAsk = [this](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_LINK_PORT)
                ChooseLinkPort(r.dialog, relay.DevicePath().c_str());
            // What the status bar says while a message is on screen.
            paneWhileAsked.push_back(frame->PaneText(3));
        };
    }
    void TearDown() override
    {
        g_LinkPort.Close();
        relay.Stop();
        LadShellTest::TearDown();
        unsetenv("VLM_EXTRA_PORTS");
    }

    // Whether the Online menu, opened with Alt+O as the user opens it, shows
    // the item of command `id` enabled.
    bool OnlineItemEnabled(UINT id)
    {
        frame->MainWindow()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame->MainWindow()));
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : frame->MainWindow();
        QTest::keyClick(at, Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        bool enabled = false, found = false;
        if (menu) {
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && !a->menu() && a->data().toUInt() == id) {
                    enabled = a->isEnabled();
                    found = true;
                }
            QTest::keyClick(menu, Qt::Key_Escape);
            (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; });
            if (QApplication::focusWidget() == frame->MainWindow()->menuBar())
                QTest::keyClick(frame->MainWindow()->menuBar(), Qt::Key_Escape);
        }
        EXPECT_TRUE(found) << id;
        return enabled;
    }

    std::vector<CString> paneWhileAsked;
};

TEST_F(RelayTextsTest, PasswordIsOfferedOnlyWhileARelayIsLinked)
{
    ASSERT_NE(NewProgram(0), nullptr);
    EXPECT_FALSE(OnlineItemEnabled(ID_LAD_PASSWORD));
    // Chosen anyway (a key, a stale menu): nothing is sent, nothing is said.
    Command(ID_LAD_PASSWORD);
    EXPECT_TRUE(TakeRelayCommands(relay).empty());
    EXPECT_TRUE(TakeTexts().empty()) << "no \"Communication Error!!!\" without a link";

    Command(ID_LAD_LINK_COM_PORT);
    ASSERT_EQ(View()->LinkOpen(), 1);
    EXPECT_TRUE(OnlineItemEnabled(ID_LAD_PASSWORD));
    // Linked, the command asks the relay whether it has a password.
    TakeRelayCommands(relay);
    Command(ID_LAD_PASSWORD);
    const std::vector<std::string> sent = TakeRelayCommands(relay);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "MR"), sent.end());
}

TEST_F(RelayTextsTest, TheLinkStatePaneSaysOnlineWhileTheLinkIsReportedOpen)
{
    ASSERT_NE(NewProgram(0), nullptr);
    EXPECT_NE(frame->PaneText(3).Find(Text(IDS_LAD_OFFLINE)), -1);
    asked.clear();
    paneWhileAsked.clear();
    Command(ID_LAD_LINK_COM_PORT);
    ASSERT_EQ(View()->LinkOpen(), 1);
    bool reported = false;
    for (std::size_t k = 0; k < asked.size(); ++k)
        if (asked[k].text == Text(kLinkOpenedText)) {
            reported = true;
            EXPECT_EQ(paneWhileAsked[k], " " + Text(IDS_LAD_LINKED));
        }
    EXPECT_TRUE(reported);
    EXPECT_EQ(frame->PaneText(3), " " + Text(IDS_LAD_LINKED));
}

TEST_F(RelayTextsTest, TheRunStatePaneReadsAlikeBeforeAndAfterARun)
{
    // Every pane shows its label and value as the program writes them later.
    const CString atStart = frame->PaneText(2);
    EXPECT_EQ(atStart, " Status:" + Text(IDS_LAD_STOPPED));
    EXPECT_EQ(frame->PaneText(1).Find(": "), -1) << frame->PaneText(1).str();
    EXPECT_EQ(frame->PaneText(4).Find(": "), -1) << frame->PaneText(4).str();
    ASSERT_NE(NewProgram(0), nullptr);
    EXPECT_EQ(frame->PaneText(2), atStart);
    // Simulator on and off from the Online menu's command.
    Command(ID_LAD_SIMULATOR);
    ASSERT_EQ(View()->SimulationRunning(), 1);
    EXPECT_EQ(frame->PaneText(2), " Status:" + Text(IDS_LAD_RUNNING));
    Command(ID_LAD_SIMULATOR);
    ASSERT_EQ(View()->SimulationRunning(), 0);
    EXPECT_EQ(frame->PaneText(2), atStart);
}

TEST_F(RelayTextsTest, ANewProgramHasOneNameInAnEmptyWindowAndInPlaceOfAnother)
{
    const CString name = Text(IDS_LAD_NEW_PROGRAM_NAME);
    CRQ7LADDERDoc* doc = NewProgram(0);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), name);
    EXPECT_EQ(frame->PaneText(0), " " + name);
    // The main window names the program and the maximised program window's document.
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, "VLMLAD - [" + name + "]");
    // File New again, with the program on screen: the same name.
    doc = NewProgram(1);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), name);
    EXPECT_EQ(frame->PaneText(0), " " + name);
}

} // namespace
} // namespace ladtest

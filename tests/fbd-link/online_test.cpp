// Going online from the diagram editor against the fake relay: the Link Com
// Port dialog and its choice file, the model check, the station search, and
// the link's user interface (messages posted by a worker).
#include "tests/fbd-link/online_fixture.h"

#include "tests/relay/fakemodule.h"
#include "tests/relay/silentrelay.h"
#include "link/idsearchdlg.h"
#include "link/linkchoice.h"
#include "link/linkportdlg.h"
#include "link/linkui.h"
#include "shell/modelcatalog.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <thread>

namespace onlinetest {
namespace {

// One run covers a whole link: the command is given twice, the first time to link and the second
// time to close. The dialog comes up inside Command, where Hook looks up the handler for its
// template and takes the handler's return value as the answer, so the checks after Command see the
// finished result.
TEST_F(OnlineTest, LinkComPortListsThePortsAndGoesOnlineAdoptingTheRelaysModel)
{
    relay.Update([](fakerelay::RelayState& s) {
        s.modelCode = 0x18; // KAV position 7
        s.fwThird = 2;      // firmware 3.12
    });
    // Filled by reference while the dialog is up. The list has to be copied there, since the
    // controls belong to the dialog and the checks run after it has ended.
    std::vector<CString> ports;
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        ports = Entries(Combo(dlg, IDC_LP_PORTS));
        Shot(dlg, "link-com-port-serial");
        ChoosePort(dlg, relay.DevicePath().c_str());
        return int(IDOK);
    };
    Command(ID_LINK_COM_PORT);

    // An assertion rather than an expectation, because back() on an empty vector is undefined.
    ASSERT_FALSE(ports.empty());
    EXPECT_EQ(ports.back(), "TCPIP");
    // The pseudo-terminal's path is in the list because SetUp put it into VLM_EXTRA_PORTS before
    // the program started.
    EXPECT_NE(std::find(ports.begin(), ports.end(), CString(relay.DevicePath().c_str())), ports.end());

    EXPECT_EQ(view->Link().LinkOpen(), 1);
    EXPECT_EQ(view->Link().TcpIpLink(), 0);
    // The global points at the link object inside this view, not at a copy. TearDown sets it back
    // to null so that it does not outlive the view.
    EXPECT_EQ(g_pLinkView, &view->Link());
    // Above 3.0 the version's hundredth is asked before the message.
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"MR", "SR", "MR", "SRV"}));
    EXPECT_TRUE(Contains(Pane(3), "ONLINE")) << Pane(3).str();
    EXPECT_TRUE(Contains(Pane(1), "3.12")) << Pane(1).str();
    EXPECT_EQ(doc->ModelIndex, 7);
    EXPECT_EQ(doc->ModelCode, 0x18);
    // Stops here if no catalogue entry was found, as the next check reads the model's Mode through
    // this pointer.
    ASSERT_TRUE(doc->CurrentModel);
    EXPECT_TRUE(Contains(Pane(4), doc->CurrentModel->Mode)) << Pane(4).str();
    // The exact count also guards the index below. versionAtMessage grows with message boxes
    // alone, while messages also takes the texts of message and confirmation dialogs, so the two
    // share an index only as long as no such dialog came first.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The link to the relay is established.");
    EXPECT_TRUE(Contains(versionAtMessage[0], "3.12")) << "the whole version while the message is up";
    EXPECT_FALSE(view->Online()) << "a stopped relay is not monitored";
    // Timer 6 drives the link's poll. It has to run although the relay is stopped and not
    // monitored.
    EXPECT_TRUE(view->Link().IsLinkTimerSet(6));
    frame->MoveWindow(0, 0, 1024, 700);
    vlm::PumpMessages(50);
    Shot(frame, "frame-online");

    // The choice is remembered: the port comes back selected next time.
    LinkChoice choice;
    // Reads the choice file itself, so the check does not depend on what the dialog shows.
    ASSERT_TRUE(ReadLinkChoice(choice));
    EXPECT_EQ(choice.port, relay.DevicePath().c_str());

    // With the link open the dialog only closes it; the panes follow.
    CString selected;
    bool okEnabled = true;
    // Replaces the handler of the first run, since the map holds one handler per template. The
    // lambda records what the dialog shows, because its controls can't be asked once Command has
    // returned.
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        Combo(dlg, IDC_LP_PORTS)->GetWindowText(selected);
        okEnabled = dlg->GetDlgItemEnabled(IDOK);
        Shot(dlg, "link-com-port-linked");
        // Ends the dialog with the close button's id as its result instead of IDOK, which is how
        // the command learns that the link is to be closed.
        return int(IDC_LP_CLOSE);
    };
    Command(ID_LINK_COM_PORT);
    EXPECT_EQ(selected, relay.DevicePath().c_str());
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(view->Link().LinkOpen(), 0);
    // The view's link state and the shared port are separate, so both are checked: a view could
    // report no link while the port was still held open.
    EXPECT_FALSE(g_LinkPort.IsOpen());
    EXPECT_TRUE(Contains(Pane(3), "OFFLINE")) << Pane(3).str();
    EXPECT_TRUE(Contains(Pane(1), "*.*")) << Pane(1).str();
}

// The status bar shows the relay's version as the relay tells it: to the
// hundredth once the link's poll asked a relay above 3.0 ("SRV").
TEST_F(OnlineTest, TheStatusBarShowsTheFirmwareToItsHundredth)
{
    // The texts are compared whole, with the leading space. With major 3, minor 2 and third 1 the
    // pane reads 3.21; with third 0 it reads 3.2, without a trailing zero; 2.6 is below the bound
    // for asking the hundredth.
    const struct {
        int major, minor, third;
        const char* shown;
    } cases[] = {{3, 2, 1, " Ver:3.21"}, {3, 2, 0, " Ver:3.2"}, {2, 6, 0, " Ver:2.6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The version is set before the link is made, because the relay is asked for it while
        // linking and again in the poll.
        relay.Update([&](fakerelay::RelayState& s) {
            s.fwMajor = c.major;
            s.fwMinor = c.minor;
            s.fwThird = c.third;
        });
        handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
            ChoosePort(dlg, relay.DevicePath().c_str());
            return int(IDOK);
        };
        Command(ID_LINK_COM_PORT);
        ASSERT_EQ(view->Link().LinkOpen(), 1);
        // Runs the poll at once instead of waiting for the timer's period, so the pane is checked
        // after a known number of polls.
        ASSERT_TRUE(vlm::FireTimer(view, 6)); // the link's poll
        EXPECT_EQ(Pane(1), c.shown);
        // Each round must end unlinked: with the link open the dialog offers only closing, and the
        // next round could not choose its port.
        handlers[IDD_LINK_PORT] = [](CDialog*) { return int(IDC_LP_CLOSE); };
        Command(ID_LINK_COM_PORT);
        ASSERT_EQ(view->Link().LinkOpen(), 0);
    }
}

// A choice an earlier version kept in ~/.config/vlm is the user's choice
// still: the dialog comes up with its port, and the file, with the modules'
// notes, moves into the one settings folder of all programs (where the
// registry's files are), leaving no lower-case folder beside it.
TEST_F(OnlineTest, AChoiceKeptInTheEarlierFolderIsKeptAndMovesIntoTheSettingsFolder)
{
    namespace fs = std::filesystem;
    const fs::path config = vlm::ConfigHomeOsPath();
    // The folder is the lower-case vlm, and the settings folder further down is VLM. The names
    // differ in case alone.
    const fs::path earlier = config / "vlm" / "rq7comfile.ini";
    fs::create_directories(earlier.parent_path());
    // For a serial port the second line is the count of saved modules, here 1, followed by a MAC
    // and a note for each. A TCPIP choice has the chosen module's MAC between the port and the
    // count.
    const std::string kept = relay.DevicePath() + "\n1\n00-00-00-00-00-09\nboiler\n";
    ASSERT_TRUE(testenv::WriteFile(earlier.string(), kept));

    CString selected;
    // Chooses no port, unlike the other handlers. The link made by OK therefore goes through the
    // port the dialog took from the earlier file.
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        Combo(dlg, IDC_LP_PORTS)->GetWindowText(selected);
        return int(IDOK);
    };
    Command(ID_LINK_COM_PORT);
    EXPECT_EQ(selected, relay.DevicePath().c_str());
    EXPECT_EQ(view->Link().LinkOpen(), 1);

    const fs::path settings = config / "VLM";
    EXPECT_EQ(fs::path(LinkChoiceFilePath()), settings / "rq7comfile.ini");
    // The content must be the same to the byte, even after linking through a serial port, which
    // has no use for the module's note.
    EXPECT_EQ(testenv::ReadFile((settings / "rq7comfile.ini").string()), kept);
    // Makes the registry write a value, so that its file exists and the next check can show that
    // both files share one folder.
    app->WriteProfileInt("Settings", "Kept", 1);
    EXPECT_TRUE(fs::exists(settings / "HKEY_CURRENT_USER.ini")) << "beside the registry's files";
    // This needs a file system that tells case apart. On one that does not, the name vlm would
    // find the VLM folder and the check would fail.
    EXPECT_FALSE(fs::exists(config / "vlm"));
}

TEST_F(OnlineTest, ARelayWhoseModelCannotHoldTheDiagramGetsANewLinkedDocument)
{
    view->SetDocumentModel(3, 1); // KAV code 04: the relay's 00 lacks bit 0x04
    // Makes sure the precondition holds: bit 0x04 is set in the document's code. If the catalogue
    // gave another code here, the relay's 0x00 might fit and no second document would be needed.
    ASSERT_EQ(doc->ModelCode, 0x04);
    relay.Update([](fakerelay::RelayState& s) { s.modelCode = 0x00; });
    LinkOverPty();

    auto docs = Documents();
    // Checked before back() is used. The document made last stands at the end of the list.
    ASSERT_EQ(docs.size(), 2u);
    CVorloPCDoc* fresh = docs.back();
    CVorloPCView* freshView = fresh->FirstView();
    EXPECT_EQ(view->Link().LinkOpen(), 0) << "the first document stays unlinked";
    // The document that did not fit keeps its own model. The relay's code 0x00 goes into the new
    // document, where it gives position 1.
    EXPECT_EQ(doc->ModelIndex, 3);
    EXPECT_EQ(freshView->Link().LinkOpen(), 1);
    EXPECT_EQ(fresh->ModelIndex, 1);
    EXPECT_EQ(fresh->ModelCode, 0x00);
    EXPECT_EQ(g_pLinkView, &freshView->Link());
    // The flag is a global and would outlive this link, so it must be down again once the second
    // document is linked.
    EXPECT_EQ(g_bRelink, 0);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"MR", "SR", "MR", "MR", "SR"}));
}

TEST_F(OnlineTest, TheStationSearchFindsTheRelaysStation)
{
    EndWaitsOnSilence(relay); // the other stations' requests go unanswered
    // The document asks for station 1 and the relay sits at 3, so the first request gets no answer
    // and the search has to start.
    relay.Update([](fakerelay::RelayState& s) { s.station = 3; });
    ASSERT_EQ(doc->StationNumber, 1);
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        ChoosePort(dlg, relay.DevicePath().c_str());
        vlm::ClickDlgButton(dlg, IDC_LP_SEARCH_RANGE);
        // The bounds are typed the wrong way round, 4 as the first and 0 as the last, to show that
        // the search runs from 0 to 4 all the same.
        vlm::TypeDlgItemText(dlg, IDC_LP_ID_FIRST, "4");
        vlm::TypeDlgItemText(dlg, IDC_LP_ID_LAST, "0");
        Shot(dlg, "link-com-port-search-range");
        return int(IDOK);
    };
    int searchFirst = -1, searchLast = -1;
    handlers[IDD_ID_SEARCH] = [&](CDialog* dlg) {
        auto* s = dynamic_cast<CIdSearchDlg*>(dlg);
        searchFirst = s->m_nFirst;
        searchLast = s->m_nLast;
        Shot(dlg, "station-search");
        return -1; // let it run
    };
    Command(ID_LINK_COM_PORT);

    EXPECT_EQ(searchFirst, 0) << "the smaller number first";
    EXPECT_EQ(searchLast, 4);
    EXPECT_EQ(view->Link().IdSearchFirst(), 0);
    EXPECT_EQ(view->Link().IdSearchLast(), 4);
    EXPECT_EQ(doc->StationNumber, 3);
    // The number found has to reach two places, the document and the shared link holder.
    EXPECT_EQ(LinkHolder().Station(), 3);
    EXPECT_EQ(view->Link().LinkOpen(), 1);
    EXPECT_EQ(g_bIdSearch, 1);
    // The document's number, then 0 to 3 until the relay answered.
    int mr = relay.FrameCount("MR");
    // A lower bound, because FrameCount counts retries too. Five different requests are the least:
    // one to the document's station 1, then 0, 1, 2 and 3.
    EXPECT_GE(mr, 5);
    // StatusStations drops only repeats that follow each other, so 01 appears twice: once as the
    // document's number and once within the range, with 00 between them. Station 4 is missing
    // because the search ends at 3.
    EXPECT_EQ(StatusStations(), (std::vector<std::string>{"01", "00", "01", "02", "03"}));
}

TEST_F(OnlineTest, EveryChoiceOfLinkComPortIsReachedByKeys)
{
    // Tab reaches each radio group at its checked button; the arrows move
    // through the group and check the button they reach.
    auto widget = [](CDialog* dlg, UINT id) { return dlg->GetDlgItem(int(id))->GetWidget(); };
    auto checked = [&](CDialog* dlg, UINT id) { return dlg->IsDlgButtonChecked(int(id)) != 0; };
    // All start as false and are set inside the dialog, so a handler that gives up early makes the
    // checks fail instead of passing unnoticed.
    bool kindByTab = false, searchByDown = false, backByUp = false;
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        ChoosePort(dlg, relay.DevicePath().c_str());
        // The hook meets the dialog before it shows: show it, as the user sees it.
        QWidget* window = dlg->GetWidget();
        window->show();
        window->activateWindow();
        // Qt gives keyboard focus to widgets of the active window, so the focus checks would mean
        // nothing before the window is active. Giving up here leaves the three flags false.
        if (!QTest::qWaitForWindowActive(window))
            return int(IDCANCEL);
        QWidget* ports = widget(dlg, IDC_LP_PORTS);
        ports->setFocus();
        QTest::keyClick(ports, Qt::Key_Tab);
        // Polls until the focus has arrived or the wait times out, since the Tab key may take
        // effect only after further events are handled.
        kindByTab = QTest::qWaitFor([&] { return QApplication::focusWidget() == widget(dlg, IDC_LP_KIND); });

        QWidget* useDoc = widget(dlg, IDC_LP_USE_DOC_ID);
        // Sets the focus directly, so the arrow keys are tried even if the Tab step before failed.
        useDoc->setFocus();
        QTest::keyClick(useDoc, Qt::Key_Down);
        searchByDown = QApplication::focusWidget() == widget(dlg, IDC_LP_SEARCH_RANGE) &&
                       checked(dlg, IDC_LP_SEARCH_RANGE) && !checked(dlg, IDC_LP_USE_DOC_ID);
        // Up is sent to the button that Down should have reached, which makes this the way back
        // within the same group.
        QTest::keyClick(widget(dlg, IDC_LP_SEARCH_RANGE), Qt::Key_Up);
        backByUp = QApplication::focusWidget() == useDoc && checked(dlg, IDC_LP_USE_DOC_ID) &&
                   !checked(dlg, IDC_LP_SEARCH_RANGE);
        // The window was shown by hand, so it is hidden by hand before the hook answers for the
        // dialog.
        window->hide();
        return int(IDCANCEL);
    };
    Command(ID_LINK_COM_PORT);
    EXPECT_TRUE(kindByTab) << "Tab from the port list reaches Serial / TCP/IP";
    EXPECT_TRUE(searchByDown) << "Down checks the station search";
    EXPECT_TRUE(backByUp) << "Up checks the document's station again";
}

TEST_F(OnlineTest, AnErrorReplyEndsLinkingAndAnErrorDuringTheSearchEndsTheSearch)
{
    // At the document's own number: the relay's error text, no second
    // message for the one failure, and no search.
    relay.Update([](fakerelay::RelayState& s) {
        // Station 7 differs from the document's 1, and with errorOnWrongStation the relay answers
        // the wrong number with an error instead of staying silent.
        s.station = 7;
        s.errorOnWrongStation = true;
    });
    bool searched = false;
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        ChoosePort(dlg, relay.DevicePath().c_str());
        vlm::ClickDlgButton(dlg, IDC_LP_SEARCH_RANGE);
        // The range is 0 to 9 and holds station 7, so a search would find the relay. That no
        // search starts is therefore due to the error reply and not to the range.
        vlm::TypeDlgItemText(dlg, IDC_LP_ID_LAST, "9");
        return int(IDOK);
    };
    handlers[IDD_ID_SEARCH] = [&](CDialog*) {
        // Notes that the search came up, and -1 lets it run. The second half uses this same
        // handler.
        searched = true;
        return -1;
    };
    Command(ID_LINK_COM_PORT);
    EXPECT_FALSE(searched);
    // Comparing the whole list shows both the text and that no second message followed it.
    EXPECT_EQ(messages, (std::vector<CString>{"ID Number error"}));
    EXPECT_EQ(view->Link().LinkOpen(), 0);
    EXPECT_FALSE(g_LinkPort.IsOpen());

    // Silent at the document's number, an error at 0: the search ends there.
    messages.clear();
    // Forgets the requests of the first attempt, as StatusStations reads the frames kept by the
    // relay.
    relay.ClearFrames();
    // Characters 2 and 3 of a request are the station. An empty string leaves the request
    // unanswered, which starts the search from station 1; for 00 the error reply repeats the
    // request's characters 2 to 4. The hex escape in "\x02%" ends at the percent sign, which is no
    // hex digit.
    relay.SetResponder("MR", [](const std::string& req) {
        if (req.compare(2, 2, "00") != 0)
            return std::string();
        return fakerelay::Finish(std::string("\x02%") + req.substr(2, 3) + "90");
    });
    // The handlers set above are still in place, so the port and the range are the same as before
    // and only the relay's behaviour differs.
    Command(ID_LINK_COM_PORT);
    EXPECT_TRUE(searched);
    EXPECT_EQ(view->Link().LinkOpen(), 0);
    // A search that ends in an error must not leave the last station tried in the document.
    EXPECT_EQ(doc->StationNumber, 1);
    EXPECT_EQ(StatusStations(), (std::vector<std::string>{"01", "00"}));
    EXPECT_EQ(messages, (std::vector<CString>{"ID Number error"}));
}

TEST_F(OnlineTest, ARunningRelayIsMonitoredAtOnceAndOldFirmwareTakesTheSecondCatalogue)
{
    relay.Update([](fakerelay::RelayState& s) {
        s.running = true;
        s.fwMajor = 2;
        s.fwMinor = 8;
        s.modelCode = 0x08;
    });
    // Refuses the confirmations that come up while linking. It must be set before the link is
    // made, as Hook reads it at the time of the question.
    confirmAnswer = IDCANCEL;
    LinkOverPty();
    EXPECT_EQ(view->Link().LinkOpen(), 1);
    EXPECT_TRUE(view->Online());
    EXPECT_EQ(doc->Family, MODEL_FAMILY_SECOND);
    // No SRV among the commands: version 2.8 is not above 3.0, so its hundredth is not asked for.
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"MR", "SR", "MR", "SR", "MR", "RU"}));
    EXPECT_TRUE(Contains(Pane(2), "Run")) << Pane(2).str();
    EXPECT_TRUE(Contains(Pane(1), "2.8")) << Pane(1).str();
}

TEST_F(OnlineTest, FirmwareTwoNineKeepsTheFirstCatalogue)
{
    // The other side of the bound: the same model code 0x08 under 2.9 stays in the first
    // catalogue, where 2.8 took the second.
    relay.Update([](fakerelay::RelayState& s) {
        s.fwMajor = 2;
        s.fwMinor = 9;
        s.modelCode = 0x08;
    });
    LinkOverPty();
    EXPECT_EQ(view->Link().LinkOpen(), 1);
    EXPECT_EQ(doc->Family, MODEL_FAMILY_FIRST);
}

TEST_F(OnlineTest, CancelledSearchLeavesTheViewUnlinked)
{
    // The relay at 50 does not answer for the document's station 1, so the search dialog comes up.
    relay.Update([](fakerelay::RelayState& s) { s.station = 50; });
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        ChoosePort(dlg, relay.DevicePath().c_str());
        vlm::ClickDlgButton(dlg, IDC_LP_SEARCH_RANGE);
        return int(IDOK);
    };
    // Answers for the dialog without letting it run, so no station of the range is asked.
    handlers[IDD_ID_SEARCH] = [](CDialog*) { return int(IDCANCEL); };
    Command(ID_LINK_COM_PORT);
    EXPECT_EQ(view->Link().LinkOpen(), 0);
    EXPECT_FALSE(g_LinkPort.IsOpen());
    EXPECT_TRUE(Contains(Pane(3), "OFFLINE"));
}

TEST_F(OnlineTest, AWorkersLinkErrorReachesTheUserOnceAndEndsOnlineMode)
{
    EndWaitsOnSilence(relay);
    LinkOverPty();
    confirmAnswer = IDCANCEL; // no read first
    Command(ID_LINK_RUN);
    // The relay has to be monitored before the fault, or the later check that online mode ended
    // would prove nothing.
    ASSERT_TRUE(view->Online());
    messages.clear();
    relay.ClearFrames();

    // Queued only now, because linking and the run command need their replies.
    relay.QueueFault(fakerelay::Fault{fakerelay::Fault::NoReply}, -1);
    // The worker uses its own protocol object and buffers. Its failure reaches the user as a
    // message posted to the user interface's thread.
    std::thread worker([] {
        CModuleProtocol poll;
        BYTE f[20];
        BYTE r[128];
        poll.BuildReadStatusFrame(f);
        poll.Transact(f, 3, r);
    });
    worker.join();
    // Checked after the join and before messages are pumped: the worker has finished, but nothing
    // it posted has been handled yet.
    EXPECT_TRUE(messages.empty()) << "the worker shows nothing itself";
    // Handles the posted error on this thread, where the message box comes up and Hook records it.
    vlm::PumpMessages(200);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Communication Error!!!");
    EXPECT_FALSE(view->Online());
    EXPECT_EQ(view->Link().LinkLost(), 1);
    EXPECT_EQ(relay.FrameCount("ST"), 0) << "a lost link is not told to stop";
}

TEST_F(OnlineTest, TcpipListsTheModulesFoundAndLinksThroughTheChosenOne)
{
    // The same fake relay is started again on a TCP port. Two fakes then share the work: the
    // module answers the discovery, and the relay takes the connection.
    relay.Stop();
    ASSERT_TRUE(relay.StartTcp());
    const unsigned char mac[6] = {0x00, 0x1a, 0x2b, 0xc3, 0x4d, 0xfe};
    fakerelay::FakeLinkModule module(mac);
    ASSERT_TRUE(module.Start());
    module.SetAnswer(40, 2, false); // it answers twice
    g_LinkPort.SetDiscoveryTarget("127.0.0.1", std::uint16_t(module.Port()));
    g_LinkPort.m_nDiscoveryTimeoutMs = 300;
    g_LinkPort.SetModulePort(std::uint16_t(relay.Port()));

    std::vector<CString> modules;
    CString button;
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        ChoosePort(dlg, "TCPIP");
        modules = Entries(Combo(dlg, IDC_LP_MODULES));
        dlg->GetDlgItem(IDC_LP_MODULE_BUTTON)->GetWindowText(button);
        Shot(dlg, "link-com-port-tcpip");
        return int(IDOK);
    };
    Command(ID_LINK_COM_PORT);
    EXPECT_EQ(modules, (std::vector<CString>{"00-1a-2b-c3-4d-fe"})) << "listed once";
    // The button shows the address and then the note in parentheses, which are empty for a module
    // without a note.
    EXPECT_EQ(button, "127.0.0.1()");
    EXPECT_EQ(view->Link().LinkOpen(), 1);
    EXPECT_EQ(view->Link().TcpIpLink(), 1);
    EXPECT_TRUE(g_LinkPort.IsTcpIp());

    LinkChoice choice;
    ASSERT_TRUE(ReadLinkChoice(choice));
    EXPECT_EQ(choice.port, "TCPIP");
    EXPECT_EQ(choice.module, "00-1a-2b-c3-4d-fe");
    ASSERT_EQ(choice.saved.size(), 1u);
    EXPECT_EQ(choice.saved[0].m_strNote, " ") << "an empty note is kept as one space";
    // g_LinkPort is a global shared by the tests, so the relay's port must not stay in it for the
    // next one.
    g_LinkPort.SetModulePort(CSerial::DEFAULT_MODULE_PORT);
}

// Link Com Port by keys: TCP/IP chosen with an arrow key in the link kind
// does what choosing TCPIP in the port list does (the modules are searched
// and listed), Serial chosen back shows the serial port again, and Link goes
// through the module found.
TEST_F(OnlineTest, TheLinkKindChosenByArrowKeysChoosesThePortAsTheListDoes)
{
    // A second relay for TCP. The fixture's relay stays on the pseudo-terminal, so the serial port
    // remains in the list and can be chosen back.
    fakerelay::FakeRelay tcpRelay;
    ASSERT_TRUE(tcpRelay.StartTcp());
    const unsigned char mac[6] = {0x00, 0x1a, 0x2b, 0xc3, 0x4d, 0xfd};
    fakerelay::FakeLinkModule module(mac);
    ASSERT_TRUE(module.Start());
    DiscoverOnLoopback(module, 300);
    g_LinkPort.SetModulePort(std::uint16_t(tcpRelay.Port()));
    const CString serialPort = relay.DevicePath().c_str();

    std::vector<CString> shown, modules;
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        ChooseLinkPort(dlg, serialPort);
        // Down, Up, Down gives TCPIP, the serial port and TCPIP again. Ending on TCPIP makes OK
        // link through the module.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) {
            ArrowLinkKind(dlg, key);
            shown.push_back(ShownLinkPort(dlg));
        }
        modules = Entries(Combo(dlg, IDC_LP_MODULES));
        return int(IDOK);
    };
    Command(ID_LINK_COM_PORT);
    EXPECT_EQ(shown, (std::vector<CString>{"TCPIP", serialPort, "TCPIP"}));
    EXPECT_EQ(modules, (std::vector<CString>{"00-1a-2b-c3-4d-fd"}));
    // Counts this one text instead of asking for an empty list, since a successful link brings a
    // message of its own.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), CString("no kx07!")), 0);
    EXPECT_EQ(view->Link().LinkOpen(), 1);
    EXPECT_EQ(view->Link().TcpIpLink(), 1);
    EXPECT_TRUE(g_LinkPort.IsTcpIp());
    EXPECT_GT(tcpRelay.FrameCount("SR"), 0) << "the relay behind the module was asked";
    g_LinkPort.SetModulePort(CSerial::DEFAULT_MODULE_PORT);
}

TEST_F(OnlineTest, AModuleIsShownWithItsAddressAndMacBeforeItIsReaddressed)
{
    const unsigned char mac[6] = {0x00, 0x20, 0x4a, 0x01, 0x02, 0x03};
    fakerelay::FakeLinkModule module(mac);
    ASSERT_TRUE(module.Start());
    g_LinkPort.SetDiscoveryTarget("127.0.0.1", std::uint16_t(module.Port()));
    g_LinkPort.m_nDiscoveryTimeoutMs = 200;
    CString shown, button;
    // This dialog opens from within the other handler: the click on the module button runs it, and
    // the click returns when it has ended.
    handlers[IDD_IP_ADDRESS] = [&](CDialog* dlg) {
        dlg->GetDlgItemText(IDC_IP_MAC, shown);
        Shot(dlg, "module-address");
        dynamic_cast<CIPAddressCtrl*>(dlg->GetDlgItem(IDC_IP_ADDRESS))->SetAddress(127, 0, 0, 9);
        vlm::TypeDlgItemText(dlg, IDC_IP_NOTE, "boiler room");
        return int(IDOK);
    };
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        // Choosing TCPIP runs the discovery, so the button stands for a found module before it is
        // clicked.
        ChoosePort(dlg, "TCPIP");
        vlm::ClickDlgButton(dlg, IDC_LP_MODULE_BUTTON);
        // Read after the address dialog has ended, so it shows the note just typed.
        dlg->GetDlgItem(IDC_LP_MODULE_BUTTON)->GetWindowText(button);
        return int(IDCANCEL);
    };
    Command(ID_LINK_COM_PORT);
    EXPECT_EQ(shown, "MAC 00-20-4a-01-02-03, now at 127.0.0.1");
    EXPECT_EQ(module.Address(), "127.0.0.9");
    EXPECT_EQ(button, "127.0.0.1(boiler room)") << "the fake keeps answering from loopback";
    EXPECT_FALSE(g_LinkPort.IsOpen());
}

TEST_F(OnlineTest, AModuleTakesAnAddressByItsMacAfterTheUserConfirms)
{
    const unsigned char mac[6] = {0x00, 0x20, 0x4a, 0x01, 0x02, 0x04};
    fakerelay::FakeLinkModule module(mac);
    ASSERT_TRUE(module.Start());
    g_LinkPort.SetDiscoveryTarget("127.0.0.1", std::uint16_t(module.Port()));
    g_LinkPort.m_nDiscoveryTimeoutMs = 200;
    handlers[IDD_IP_TEXT] = [&](CDialog* dlg) {
        vlm::TypeDlgItemText(dlg, IDC_IP_MAC, "00-20-4a-01-02-04");
        dynamic_cast<CIPAddressCtrl*>(dlg->GetDlgItem(IDC_IP_ADDRESS))->SetAddress(127, 0, 0, 7);
        Shot(dlg, "module-address-by-mac");
        return int(IDOK);
    };
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        ChoosePort(dlg, "TCPIP");
        dynamic_cast<CLinkPortDlg*>(dlg)->m_nSettleMs = 0;
        // The answer is changed between two clicks in the same dialog. The first click must leave
        // the module's address unset, and the second sets it.
        confirmAnswer = IDCANCEL;
        vlm::ClickDlgButton(dlg, IDC_LP_SET_BY_MAC);
        EXPECT_EQ(module.Address(), "") << "not without the user's word";
        confirmAnswer = IDOK;
        vlm::ClickDlgButton(dlg, IDC_LP_SET_BY_MAC);
        return int(IDCANCEL);
    };
    Command(ID_LINK_COM_PORT);
    // One confirmation per click, the refused one and the accepted one, and no further message for
    // success or failure.
    ASSERT_EQ(messages.size(), 2u) << messages.back().str();
    EXPECT_EQ(messages[0], "Give the link module 00-20-4a-01-02-04 (now at 127.0.0.1) the address 127.0.0.7?");
    EXPECT_EQ(module.Address(), "127.0.0.7");
}

TEST_F(OnlineTest, TheTransferProgressWindowShowsItsPhaseAndHidesWithTheTransfer)
{
    CTransferProgressDlg* p = view->TransferProgressWindow();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->GetSafeHwnd());
    // The window exists from the start and stays hidden until a phase is shown.
    EXPECT_FALSE(p->IsWindowVisible());
    // The phase texts are consecutive string resources, so an offset from the first picks the
    // caption. The range is 0 to 40, which makes step 30 three quarters of the bar.
    p->ShowPhase(view, IDS_LINK_PHASE_FIRST + 11, 0, 40); // "Write Q Coils"
    p->SetStep(30);
    EXPECT_TRUE(p->IsWindowVisible());
    EXPECT_EQ(p->m_strCaption, "Write Q Coils");
    EXPECT_EQ(p->m_Progress.GetPos(), 30);
    Shot(p, "transfer-progress");
    view->HideTransferProgress();
    EXPECT_FALSE(p->IsWindowVisible());
}

TEST_F(OnlineTest, TcpipWithoutAModuleIsNotOpened)
{
    const unsigned char mac[6] = {1, 2, 3, 4, 5, 6};
    fakerelay::FakeLinkModule module(mac);
    ASSERT_TRUE(module.Start());
    // The module is started just to get a port number, which is read before Stop. Nothing answers
    // there afterwards, so the discovery runs into its timeout.
    const int deadPort = module.Port();
    module.Stop();
    g_LinkPort.SetDiscoveryTarget("127.0.0.1", std::uint16_t(deadPort));
    g_LinkPort.m_nDiscoveryTimeoutMs = 200;
    CString button;
    BOOL moduleListEnabled = TRUE;
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        ChoosePort(dlg, "TCPIP");
        dlg->GetDlgItem(IDC_LP_MODULE_BUTTON)->GetWindowText(button);
        moduleListEnabled = dlg->GetDlgItemEnabled(IDC_LP_MODULES);
        // OK is answered although no module was found; the refusal has to come from the command,
        // as the one message "no kx07!".
        return int(IDOK);
    };
    Command(ID_LINK_COM_PORT);
    EXPECT_EQ(button, "No link module");
    EXPECT_FALSE(moduleListEnabled);
    EXPECT_EQ(messages, (std::vector<CString>{"no kx07!"}));
    EXPECT_FALSE(g_LinkPort.IsOpen());
    EXPECT_EQ(view->Link().LinkOpen(), 0);
}

TEST_F(OnlineTest, APortThatDoesNotOpenSaysWhy)
{
    const std::string missing = testenv::ScratchDir() + "/ttyGone0";
    // The variable takes several paths separated by a colon. It is set again before the dialog
    // opens, so the list holds the missing device beside the working one.
    setenv("VLM_EXTRA_PORTS", (relay.DevicePath() + ":" + missing).c_str(), 1);
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        ChoosePort(dlg, missing.c_str());
        return int(IDOK);
    };
    Command(ID_LINK_COM_PORT);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(Contains(messages[0], missing.c_str())) << messages[0].str();
    EXPECT_TRUE(Contains(messages[0], "cannot be opened")) << messages[0].str();
    EXPECT_EQ(view->Link().LinkOpen(), 0);

    // The text for a refused port is asked for directly with the error number, so neither a real
    // device nor particular access rights are needed.
    const CString denied = OpenFailureText("/dev/ttyS0", EACCES);
    EXPECT_TRUE(Contains(denied, "may not open /dev/ttyS0")) << denied.str();
    EXPECT_TRUE(Contains(denied, "dialout")) << denied.str();
}

TEST_F(OnlineTest, StationRangeEditsKeepTheirNumbersInRange)
{
    std::vector<CString> seen;
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        vlm::ClickDlgButton(dlg, IDC_LP_SEARCH_RANGE);
        CString t;
        // The keys arrive one by one: 1 and 5 give 15, and the 0 that would make 150 is refused.
        vlm::TypeDlgItemText(dlg, IDC_LP_ID_LAST, "150");
        dlg->GetDlgItemText(IDC_LP_ID_LAST, t);
        seen.push_back(t);
        vlm::TypeDlgItemText(dlg, IDC_LP_ID_LAST, "-3");
        dlg->GetDlgItemText(IDC_LP_ID_LAST, t);
        seen.push_back(t);
        vlm::TypeDlgItemText(dlg, IDC_LP_ID_FIRST, "-3");
        dlg->GetDlgItemText(IDC_LP_ID_FIRST, t);
        seen.push_back(t);
        return int(IDCANCEL);
    };
    Command(ID_LINK_COM_PORT);
    // Typed over the whole text: the key past 99 and the minus are refused,
    // the other digits kept.
    EXPECT_EQ(seen, (std::vector<CString>{"15", "3", "3"}));
}

// ---------------------------------------------------------------- windowless parts

TEST(LinkChoiceFile, RoundTripsPortModuleAndNotes)
{
    std::vector<LinkModuleInfo> found(3);
    found[0].m_strMac = "00-00-00-00-00-01";
    found[0].m_strNote = "boiler";
    found[1].m_strMac = "00-00-00-00-00-02"; // no note
    found[2].m_strMac = "00-00-00-00-00-03";
    found[2].m_strNote = "pump";
    LinkChoice choice;
    choice.port = "TCPIP";
    choice.module = "00-00-00-00-00-02";
    // Merging into an empty list takes over all three modules in the order they were found.
    MergeFoundModules(choice.saved, found);
    ASSERT_TRUE(WriteLinkChoice(choice));
    // The whole layout: the port, the chosen module, the count, then two lines per module. The
    // empty note of the second module is written as a line with one space.
    EXPECT_EQ(testenv::ReadFile(LinkChoiceFilePath()),
        "TCPIP\n00-00-00-00-00-02\n3\n00-00-00-00-00-01\nboiler\n00-00-00-00-00-02\n \n00-00-00-00-00-03\npump\n");
    // rfind with start position 0 matches only at the beginning, so a result of 0 means the path
    // starts with the settings home.
    EXPECT_EQ(LinkChoiceFilePath().rfind(vlm::ConfigHomeOsPath(), 0), 0u) << "in the user's own folder";

    LinkChoice back;
    ASSERT_TRUE(ReadLinkChoice(back));
    EXPECT_EQ(back.port, "TCPIP");
    EXPECT_EQ(back.module, "00-00-00-00-00-02");
    ASSERT_EQ(back.saved.size(), 3u);
    EXPECT_EQ(back.saved[1].m_strNote, " ") << "the space stays a space";

    // A module saved but not found again stays, with its note; one found
    // again takes the note it has now.
    std::vector<LinkModuleInfo> again(1);
    again[0].m_strMac = "00-00-00-00-00-03";
    again[0].m_strNote = "well";
    // Modules are matched by their MAC: 03 is already saved in third place, so its note changes
    // from pump to well there, and the list stays at three.
    MergeFoundModules(back.saved, again);
    ASSERT_EQ(back.saved.size(), 3u);
    EXPECT_EQ(back.saved[0].m_strNote, "boiler");
    EXPECT_EQ(back.saved[2].m_strNote, "well");
}

TEST(LinkChoiceFile, ADamagedFileReadsAsFarAsItGoes)
{
    LinkChoice choice;
    choice.port = "/dev/ttyS0";
    // Written the regular way first, so that the settings folder exists before the damaged text is
    // put in the file's place.
    ASSERT_TRUE(WriteLinkChoice(choice));
    // The count promises 99999 modules, but a single line follows: a MAC without a note, hence no
    // complete pair. Reading still succeeds and keeps the port.
    ASSERT_TRUE(testenv::WriteFile(LinkChoiceFilePath(), "/dev/ttyS1\n99999\nA\n"));
    LinkChoice back;
    ASSERT_TRUE(ReadLinkChoice(back));
    EXPECT_EQ(back.port, "/dev/ttyS1");
    EXPECT_TRUE(back.saved.empty());
    // The count says 2. The pair aa and note is complete, while bb has no note line and is
    // dropped.
    ASSERT_TRUE(testenv::WriteFile(LinkChoiceFilePath(), "TCPIP\nm\n2\naa\nnote\nbb\n"));
    ASSERT_TRUE(ReadLinkChoice(back));
    ASSERT_EQ(back.saved.size(), 1u) << "a pair cut short ends the list";
    EXPECT_EQ(back.saved[0].m_strNote, "note");
}

TEST(LinkPortList, ComPortsSortByNumberAndRepeatsGo)
{
    std::vector<CString> list;
    // COM2 is given twice and listed once. Numbers are compared as numbers, not as text: COM2
    // comes before COM10, and ttyS2 before ttyS10.
    for (const char* p : {"COM10", "COM2", "COM1", "COM2", "/dev/ttyUSB1", "/dev/ttyS10", "/dev/ttyS2"})
        CLinkPortDlg::InsertPortSorted(list, p);
    EXPECT_EQ(list, (std::vector<CString>{"COM1", "COM2", "COM10", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB1"}));
}

} // namespace
} // namespace onlinetest

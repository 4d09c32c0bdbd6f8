// VLMLAD against the fake relay in ladder mode, as a user meets it: Link Com
// Port through the link-port dialog on a pseudo-terminal and over loopback
// TCP (a matching relay, and a foreign model that switches the program's
// model and links again without the dialog), the Monitor command's
// refusals, the link's posted messages, and the high-speed input window.
#include "tests/ladder-app/lad_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "tests/relay/fakemodule.h"
#include "tests/relay/fakerelay.h"
#include "ladder/app/ladmainfrm.h"
#include "ladder/view/ladviewlink.h"
#include "ladder/link/ladprotocol.h"
#include "link/linkchoice.h"
#include "link/linkdlgres.h"
#include "tests/relay/linkdialogtest.h"
#include "tests/relay/linkfixture.h"
#include "tests/relay/silentrelay.h"
#include "link/linkportdlg.h"
#include "link/linkui.h"
#include "shell/simpanels/hsinputsetup.h"
#include "ladder/view/ladtools.h"
#include "ladder/view/viewtoolres.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include <unistd.h>

namespace {

using ladtest::LadShellTest;

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

// The descriptors of this process open on `path`.
std::set<int> DescriptorsOn(const std::string& path)
{
    std::set<int> fds;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const auto target = std::filesystem::read_symlink(entry.path(), ec);
        if (!ec && target == path)
            fds.insert(std::atoi(entry.path().filename().c_str()));
    }
    return fds;
}

// A picture that is not blank: more than one colour in it.
bool Varied(const QImage& img)
{
    if (img.isNull())
        return false;
    const QRgb first = img.pixel(0, 0);
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            if (img.pixel(x, y) != first)
                return true;
    return false;
}

// What an update handler said about its command.
struct RecordedCmdUI : CCmdUI {
    BOOL enabled = TRUE;
    int checked = 0;
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int check) override { checked = check; }
};

class LadLinkComPortTest : public LadShellTest {
protected:
    fakerelay::FakeRelay relay;
    CRQ7LADDERDoc* doc = nullptr;
    CRQ7LADDERView* view = nullptr;
    // Dialogs answered by template; the link-port dialog chooses `port`.
    std::map<UINT, std::function<void(CDialog*)>> handlers;
    CString port;

    void SetUp() override
    {
        ASSERT_TRUE(relay.StartPty());
        relay.Update([](fakerelay::RelayState& s) {
            s.ladder = true;
            s.modelCode = 0x08; // the first model of the edition's list
        });
        setenv("VLM_EXTRA_PORTS", relay.DevicePath().c_str(), 1);
        ASSERT_TRUE(Start());
        g_LinkPort.m_nReadTimeMs = kReadTimeMs;
        onAsk = [this](vlm::ModalRequest& r) {
            auto it = handlers.find(r.dialogId);
            if (r.kind == vlm::ModalRequest::Dialog && it != handlers.end())
                it->second(dynamic_cast<CDialog*>(r.dialog));
        };
        handlers[IDD_LINK_PORT] = [this](CDialog* dlg) { ChooseLinkPort(dlg, port); };
        port = relay.DevicePath().c_str();
        doc = NewProgram(0);
        ASSERT_NE(doc, nullptr);
        view = View();
        ASSERT_NE(view, nullptr);
        asked.clear();
    }

    void TearDown() override
    {
        g_LinkPort.Close();
        relay.Stop();
        LadShellTest::TearDown();
        unsetenv("VLM_EXTRA_PORTS");
        lad::g_bReconnect = 0;
        lad::g_IdSearchMode = 0;
        lad::g_pLinkView = nullptr;
        lad::g_pCurrentView = nullptr;
        ::g_pLinkView = nullptr;
    }

    // A status pane's text without the label the frame puts in front.
    CString Pane(int i)
    {
        CString text = frame->PaneText(i);
        const int colon = text.Find(':');
        text = text.Mid(colon + 1);
        text.Trim();
        return text;
    }
    std::vector<std::string> TakeCommands() { return TakeRelayCommands(relay); }
    // The program's model becomes the edition's model `index`, as File New would make it.
    void ProgramForModel(int index)
    {
        view->SetDocumentModel(index, doc->m_nStationId);
        ASSERT_EQ(doc->m_nModelIndex, index);
    }
};

TEST_F(LadLinkComPortTest, AMatchingRelayIsLinkedAndShownInTheStatusBar)
{
    relay.Update([](fakerelay::RelayState& s) { s.fwThird = 2; });
    Command(ID_LAD_LINK_COM_PORT);
    EXPECT_EQ(CountAsked(IDD_LINK_PORT), 1);
    EXPECT_EQ(view->LinkOpen(), 1);
    EXPECT_TRUE(g_LinkPort.IsOpen());
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"MR", "SR", "MR", "SRV"}));
    EXPECT_EQ(Pane(1), "3.12") << "the version to the hundredth the relay told";
    EXPECT_EQ(Pane(3), Trimmed(LoadText(IDS_LAD_LINKED)));
    EXPECT_EQ(Pane(5), "01");
    EXPECT_FLOAT_EQ(view->Program().FirmwareVersion, 3.12f);
    EXPECT_EQ(view->RelayState().LegacyFirmwareFlag(), 0);
    EXPECT_EQ(doc->m_nModelIndex, 0) << "the program's model fits the relay";
    EXPECT_EQ(TakeTexts(), (std::vector<CString>{"", "The link to the relay is open."}));
    EXPECT_EQ(lad::g_bReconnect, 0);

    // Linked, the dialog only offers to close the link; closing it says so in the panes.
    handlers[IDD_LINK_PORT] = [](CDialog* dlg) {
        EXPECT_FALSE(dlg->GetDlgItem(IDOK)->IsWindowEnabled());
        vlm::ClickDlgButton(dlg, IDC_LP_CLOSE);
    };
    Command(ID_LAD_LINK_COM_PORT);
    EXPECT_EQ(view->LinkOpen(), 0);
    EXPECT_FALSE(g_LinkPort.IsOpen());
    EXPECT_EQ(Pane(3), Trimmed(LoadText(IDS_LAD_OFFLINE)));
}

// The status bar shows the relay's version as the relay tells it: to the
// hundredth from firmware 3.0 on ("SRV"), the two digits of its status below;
// whole already while the message tells the link is open, also when the link
// first gives the program the relay's model and links again.
TEST_F(LadLinkComPortTest, TheStatusBarShowsTheFirmwareToItsHundredth)
{
    const struct {
        int major, minor, third;
        bool foreignModel;
        const char* shown;
    } cases[] = {{3, 2, 1, false, "3.21"}, {3, 2, 0, false, "3.2"}, {3, 7, 5, false, "3.75"},
                 {2, 6, 0, false, "2.6"},  {3, 2, 1, true, "3.21"}, {2, 6, 0, true, "2.6"}};
    CString duringMessage;
    onAsk = [&](vlm::ModalRequest& r) {
        auto it = handlers.find(r.dialogId);
        if (r.kind == vlm::ModalRequest::Dialog && it != handlers.end())
            it->second(dynamic_cast<CDialog*>(r.dialog));
        if (CString(r.text) == "The link to the relay is open.")
            duringMessage = Pane(1);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + (c.foreignModel ? " after a model change" : ""));
        relay.Update([&](fakerelay::RelayState& s) {
            s.fwMajor = c.major;
            s.fwMinor = c.minor;
            s.fwThird = c.third;
        });
        if (c.foreignModel)
            ProgramForModel(1); // lacks the relay's feature bit 08
        duringMessage = "";
        handlers[IDD_LINK_PORT] = [this](CDialog* dlg) { ChooseLinkPort(dlg, port); };
        Command(ID_LAD_LINK_COM_PORT);
        ASSERT_EQ(view->LinkOpen(), 1);
        EXPECT_EQ(duringMessage, c.shown);
        EXPECT_EQ(Pane(1), c.shown);
        // The link's poll keeps showing it.
        view->OnTimer(LAD_TIMER_STATUS_POLL);
        EXPECT_EQ(Pane(1), c.shown);
        handlers[IDD_LINK_PORT] = [](CDialog* dlg) { vlm::ClickDlgButton(dlg, IDC_LP_CLOSE); };
        Command(ID_LAD_LINK_COM_PORT);
        ASSERT_EQ(view->LinkOpen(), 0);
    }
}

// The relay's clock, language and station settings are offered only while
// a relay is linked (without one they had nothing to send their settings
// to), and after Close Link no firmware version is shown any more.
TEST_F(LadLinkComPortTest, RelaySettingsNeedALinkedRelayAndCloseLinkForgetsItsVersion)
{
    const UINT settings[] = {ID_LAD_SET_CLOCK, ID_LAD_MODULE_SETTINGS, ID_LAD_SYSTEM_SETTINGS};
    auto enabled = [this](UINT id) {
        struct Probe : CCmdUI {
            BOOL on = TRUE;
            void Enable(BOOL b = TRUE) override { on = b; }
        } probe;
        probe.m_nID = id;
        probe.DoUpdate(frame, FALSE);
        return probe.on != FALSE;
    };
    const CString noVersion = Pane(1);
    for (UINT id : settings) {
        EXPECT_FALSE(enabled(id)) << id;
        Command(id); // from the menu or a key: greyed, nothing opens
    }
    EXPECT_TRUE(asked.empty());

    Command(ID_LAD_LINK_COM_PORT);
    ASSERT_EQ(view->LinkOpen(), 1);
    EXPECT_EQ(Pane(1), "3.1");
    for (UINT id : settings)
        EXPECT_TRUE(enabled(id)) << id;

    handlers[IDD_LINK_PORT] = [](CDialog* dlg) { vlm::ClickDlgButton(dlg, IDC_LP_CLOSE); };
    Command(ID_LAD_LINK_COM_PORT);
    ASSERT_EQ(view->LinkOpen(), 0);
    EXPECT_EQ(Pane(1), noVersion) << "the relay's firmware went with the link";
    for (UINT id : settings)
        EXPECT_FALSE(enabled(id)) << id;
}

// A close that fails (the link's descriptor is gone under it) leaves the
// link flags as they were, and the panes say what the flags say.
TEST_F(LadLinkComPortTest, AFailedCloseLeavesThePanesSayingWhatTheFlagsSay)
{
    const std::set<int> relayOwn = DescriptorsOn(relay.DevicePath());
    Command(ID_LAD_LINK_COM_PORT);
    ASSERT_EQ(view->LinkOpen(), 1);
    std::set<int> link = DescriptorsOn(relay.DevicePath());
    for (int fd : relayOwn)
        link.erase(fd);
    ASSERT_EQ(link.size(), 1u) << "the link's own descriptor";
    const int fd = *link.begin();
    handlers[IDD_LINK_PORT] = [fd](CDialog* dlg) {
        ::close(fd);
        vlm::ClickDlgButton(dlg, IDC_LP_CLOSE);
    };
    Command(ID_LAD_LINK_COM_PORT);
    EXPECT_EQ(view->LinkOpen(), 1);
    EXPECT_EQ(view->LinkState().LinkOpen(), 1);
    EXPECT_EQ(Pane(3), Trimmed(LoadText(IDS_LAD_LINKED)));
}

TEST_F(LadLinkComPortTest, AForeignModelBecomesTheProgramsModelAndLinksAgainWithoutTheDialog)
{
    // The program's model (second of the list, code 00) lacks the relay's
    // feature bit 08 (first of the list).
    ProgramForModel(1);
    Command(ID_LAD_LINK_COM_PORT);
    EXPECT_EQ(CountAsked(IDD_LINK_PORT), 1) << "the second pass has no dialog";
    EXPECT_EQ(doc->m_nModelIndex, 0);
    EXPECT_EQ(doc->m_nModelCode, 0x08);
    EXPECT_EQ(view->LinkOpen(), 1);
    EXPECT_EQ(lad::g_bReconnect, 0);
    EXPECT_EQ(Pane(4), doc->m_pModelCatalogue[0].Mode);
    // The version's hundredth is asked before the message that the link is open.
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"MR", "SR", "MR", "MR", "SRV", "SR"}));
}

// A program made for an RQ7-20KR-D (inputs 7 and 8, outputs 5 to 7, a
// comparator on an analog input) linked to an RQ7-10KR-A (6 inputs, 4
// outputs, no analog inputs): the link gives the program the relay's model
// and says so, naming both, and the program is marked as changed; Write then
// refuses the first element the model lacks, naming its row, before any frame
// goes out. Without those elements the same program is written.
TEST_F(LadLinkComPortTest, AProgramOfAnotherModelIsToldTheRelaysModelAndWriteRefusesWhatItLacks)
{
    ProgramForModel(8);
    ASSERT_EQ(Trimmed(doc->m_pModelCatalogue[8].Mode), "RQ7-20KR-D");
    const char* const rows[] = {
        "I01---------\x07Q01", "I02-I07-----\x07Q02", "I08---------\x07Q05",
        "I03---------\x07Q06", "I04---------PQ07",    "I05---------\x07G01",
    };
    ShowChangedProgram(*view, [&](CLadderProgram& p) {
        for (std::size_t r = 0; r < std::size(rows); ++r)
            std::memcpy(p.LadderTextGrid + r * 16, rows[r], 16);
        BYTE* g = p.Params.Record(PT_G, 1);
        g[REC_MODE] = 0x10;                                            // mode 1: Ax and Ay against the reference
        g[REC_G_INPUT_KIND] = 0xF3, g[REC_G_INPUT_NUMBER] = 1;         // Ax: A01
        g[REC_G_INPUT_KIND + 1] = 0x05, g[REC_G_INPUT_NUMBER + 1] = 0; // Ay: 05.00
        p.RecountUsage();
    });
    doc->SetModifiedFlag(FALSE);

    Command(ID_LAD_LINK_COM_PORT);
    EXPECT_EQ(view->LinkOpen(), 1);
    EXPECT_EQ(doc->m_nModelIndex, 0);
    EXPECT_EQ(Pane(4), "RQ7-10KR-A");
    EXPECT_TRUE(doc->IsModified());
    std::vector<CString> texts = TakeTexts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_NE(texts[texts.size() - 2].Find("RQ7-10KR-A"), -1) << texts[texts.size() - 2].GetString();
    EXPECT_NE(texts[texts.size() - 2].Find("RQ7-20KR-D"), -1) << texts[texts.size() - 2].GetString();
    EXPECT_EQ(texts.back(), "The link to the relay is open.");

    // The relay's status poll stays out of the frames counted below.
    view->LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
    TakeCommands();
    const struct {
        const char* element;
        int row; // as the editor numbers rows
        std::function<void(CLadderProgram&)> remove;
    } lacks[] = {
        {"I07", 2, [](CLadderProgram& p) { std::memcpy(p.LadderTextGrid + 16 + 4, "----", 4); }},
        {"I08", 3, [](CLadderProgram& p) { std::memcpy(p.LadderTextGrid + 32, "I06-", 4); }},
        {"Q05", 3, [](CLadderProgram& p) { std::memcpy(p.LadderTextGrid + 32 + 12, "\x07Q03", 4); }},
        {"Q06", 4, [](CLadderProgram& p) { std::memcpy(p.LadderTextGrid + 48 + 12, "\x07Q04", 4); }},
        {"Q07", 5, [](CLadderProgram& p) { std::memcpy(p.LadderTextGrid + 64 + 12, "PM07", 4); }},
        {"G01 (A01)", 6, [](CLadderProgram& p) { p.Params.Record(PT_G, 1)[REC_G_INPUT_KIND] = 0x05; }},
    };
    for (const auto& lack : lacks) {
        SCOPED_TRACE(lack.element);
        Command(ID_LAD_WRITE);
        texts = TakeTexts();
        ASSERT_EQ(texts.size(), 1u);
        CString expected;
        expected.Format("Row %d holds %s, which the relay model RQ7-10KR-A does not have.", lack.row, lack.element);
        EXPECT_EQ(texts[0].Find(expected), 0) << texts[0].GetString();
        EXPECT_TRUE(TakeCommands().empty()) << "no frame before the refusal";
        ShowChangedProgram(*view, lack.remove);
    }
    // Nothing lacks now: the write goes on to the relay (up to the program
    // itself, which the test leaves unsent).
    answers = {IDOK}; // the program in the relay will be lost: continue
    Command(ID_LAD_WRITE);
    EXPECT_EQ(view->RelayState().ProgramWriteRunning(), 1) << ::testing::PrintToString(TakeTexts());
    view->LinkState().LinkKillTimer(LAD_TIMER_PROGRAM_WRITE);
    view->LinkState().LinkKillTimer(LAD_TIMER_STATUS_POLL);
    const std::vector<std::string> frames = TakeCommands();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), "MR");
}

// Whether one of the texts names both models.
bool NamesBothModels(const std::vector<CString>& texts, const char* relayModel, const char* programModel)
{
    return std::any_of(texts.begin(), texts.end(),
                       [&](const CString& t) { return t.Find(relayModel) != -1 && t.Find(programModel) != -1; });
}

// A new RQ7-10KR-A program with I01 placed in two rows by the I tool, changed
// to an RQ7-20KTL-D: the free cells are the new model's 1200 less the two
// placed, and the usage marks stay. Linked to an RQ7-10KR-A, the program
// takes the relay's model and says so.
TEST_F(LadLinkComPortTest, AfterChangeModelTheProgramCountsWhatItHoldsAndLinkingTellsTheAdoptedModel)
{
    constexpr int kSecondModel = 15; // RQ7-20KTL-D, 300 rows of 4 elements
    ASSERT_EQ(Trimmed(doc->m_pModelCatalogue[kSecondModel].Mode), "RQ7-20KTL-D");
    QWidget* client = view->GetClientWidget();
    const auto cell = [&](int column, int row) {
        const CPoint scroll = view->GetScrollPosition();
        return QPoint(view->LadderOriginX() + 11 + 62 * column - scroll.x, 51 + 62 * row - scroll.y);
    };
    Command(ID_LAD_TOOL_I);
    for (int row : {0, 1}) {
        QTest::mouseMove(client, cell(0, row));
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, cell(0, row));
        vlm::PumpMessages(0);
    }
    QTest::keyClick(client, Qt::Key_Escape);
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid + 16), 3), "I01");
    EXPECT_EQ(view->Program().FreeCellCount, 1198);

    onSelectModel = [](lad::CSelectModelDlg* dlg) { dlg->m_cbModels.SetCurSel(kSecondModel); };
    Command(ID_LAD_CHANGE_MODEL);
    onSelectModel = nullptr;
    ASSERT_EQ(doc->m_nModelIndex, kSecondModel);
    EXPECT_EQ(view->Program().FreeCellCount, 1198);
    EXPECT_EQ(view->Program().OperandUsageStrings[US_I][2], '*') << "I01 is still in use";

    doc->SetModifiedFlag(FALSE);
    TakeTexts();
    Command(ID_LAD_LINK_COM_PORT);
    EXPECT_EQ(view->LinkOpen(), 1);
    EXPECT_EQ(doc->m_nModelIndex, 0);
    EXPECT_TRUE(NamesBothModels(TakeTexts(), "RQ7-10KR-A", "RQ7-20KTL-D"));
    EXPECT_TRUE(doc->IsModified());
}

// Linked to a relay of another model, a program is told the relay's model
// whatever it holds; only a program that holds nothing takes the model
// silently. What it holds is read from the program itself: an element put
// there without its counts taken is something too.
TEST_F(LadLinkComPortTest, EveryProgramThatHoldsAnythingIsToldTheAdoptedModel)
{
    const struct {
        const char* holds;
        std::function<void(CLadderProgram&)> put;
        bool told;
    } cases[] = {
        {"nothing", [](CLadderProgram&) {}, false},
        {"an element, its counts not taken", [](CLadderProgram& p) { std::memcpy(p.LadderTextGrid, "I01", 3); }, true},
        {"a vertical link between rows 1 and 2",
         [](CLadderProgram& p) {
             p.LadderLinkGrid[16 + 2] = 3;
             p.LadderTextGrid[16 + 3] = 13;
             p.LadderTextGrid[3] = 3;
         },
         true},
        {"a comment row",
         [](CLadderProgram& p) {
             p.RowFlagTable[0] = 1;
             ++p.DisplayedRows;
         },
         true},
        {"an operand comment", [](CLadderProgram& p) { p.Notes()->TableOf(NOTE_I)->SetNote(0, "Start button"); }, true},
        {"a text screen's text", [](CLadderProgram& p) { std::memcpy(p.TextScreens[1], "PUMP", 4); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holds);
        doc = NewProgram(0); // closes the link of the case before
        ASSERT_NE(doc, nullptr);
        view = View();
        ProgramForModel(1); // RQ7-12KR-D; the relay is an RQ7-10KR-A
        ShowChangedProgram(*view, c.put);
        doc->SetModifiedFlag(FALSE);
        TakeTexts();
        Command(ID_LAD_LINK_COM_PORT);
        ASSERT_EQ(view->LinkOpen(), 1);
        EXPECT_EQ(doc->m_nModelIndex, 0);
        EXPECT_EQ(NamesBothModels(TakeTexts(), "RQ7-10KR-A", "RQ7-12KR-D"), c.told);
        EXPECT_EQ(doc->IsModified(), c.told);
    }
}

TEST_F(LadLinkComPortTest, AFailedReconnectLetsTheNextLinkShowTheDialogAgain)
{
    ProgramForModel(1);
    // The second pass finds no relay: every status request after the first two goes unanswered.
    int statusRequests = 0;
    relay.SetResponder("MR", [&](const std::string& f) {
        if (++statusRequests > 2)
            return std::string();
        fakerelay::FakeRelay other;
        other.Update([](fakerelay::RelayState& s) { s.modelCode = 0x08; s.ladder = true; });
        return other.Answer(f);
    });
    Command(ID_LAD_LINK_COM_PORT);
    EXPECT_EQ(view->LinkOpen(), 0);
    EXPECT_EQ(lad::g_bReconnect, 0);
    EXPECT_FALSE(g_LinkPort.IsOpen());

    relay.SetResponder("MR", nullptr);
    ProgramForModel(1);
    Command(ID_LAD_LINK_COM_PORT);
    EXPECT_EQ(CountAsked(IDD_LINK_PORT), 2) << "the dialog again, not a reconnect on a closed port";
    EXPECT_EQ(view->LinkOpen(), 1);
}

TEST_F(LadLinkComPortTest, OverLoopbackTcpThroughTheModuleFound)
{
    relay.Stop();
    ASSERT_TRUE(relay.StartTcp());
    const unsigned char mac[6] = {0x00, 0x1a, 0x2b, 0xc3, 0x4d, 0x5e};
    fakerelay::FakeLinkModule module(mac);
    ASSERT_TRUE(module.Start());
    DiscoverOnLoopback(module, 300);
    g_LinkPort.SetModulePort(std::uint16_t(relay.Port()));
    port = "TCPIP";
    Command(ID_LAD_LINK_COM_PORT);
    EXPECT_EQ(view->LinkOpen(), 1);
    EXPECT_TRUE(g_LinkPort.IsTcpIp());
    EXPECT_EQ(view->LinkState().TcpIpLink(), 1);
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"MR", "SR", "MR", "SRV"}));
    LinkChoice choice;
    ASSERT_TRUE(ReadLinkChoice(choice));
    EXPECT_EQ(choice.port, "TCPIP");
    g_LinkPort.SetModulePort(CSerial::DEFAULT_MODULE_PORT);
}

// Link Com Port by keys: TCP/IP chosen with an arrow key in the link kind
// does what choosing TCPIP in the port list does (the modules are searched),
// Serial chosen back shows the serial port again, and Link goes through the
// module found.
TEST_F(LadLinkComPortTest, TheLinkKindChosenByArrowKeysChoosesThePortAsTheListDoes)
{
    fakerelay::FakeRelay tcpRelay;
    tcpRelay.Update([](fakerelay::RelayState& s) {
        s.ladder = true;
        s.modelCode = 0x08;
    });
    ASSERT_TRUE(tcpRelay.StartTcp());
    const unsigned char mac[6] = {0x00, 0x1a, 0x2b, 0xc3, 0x4d, 0x61};
    fakerelay::FakeLinkModule module(mac);
    ASSERT_TRUE(module.Start());
    DiscoverOnLoopback(module, 300);
    g_LinkPort.SetModulePort(std::uint16_t(tcpRelay.Port()));

    std::vector<CString> shown;
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        ChooseLinkPort(dlg, port);
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) {
            ArrowLinkKind(dlg, key);
            shown.push_back(ShownLinkPort(dlg));
        }
    };
    Command(ID_LAD_LINK_COM_PORT);
    EXPECT_EQ(shown, (std::vector<CString>{"TCPIP", port, "TCPIP"}));
    EXPECT_EQ(view->LinkOpen(), 1);
    EXPECT_TRUE(g_LinkPort.IsTcpIp());
    EXPECT_EQ(view->LinkState().TcpIpLink(), 1);
    EXPECT_EQ(TakeRelayCommands(tcpRelay), (std::vector<std::string>{"MR", "SR", "MR", "SRV"}));
    EXPECT_TRUE(relay.Frames().empty()) << "nothing went to the serial port";
    g_LinkPort.SetModulePort(CSerial::DEFAULT_MODULE_PORT);
}

TEST_F(LadLinkComPortTest, NoModuleFoundOpensNoTcpLink)
{
    const unsigned char mac[6] = {0x00, 0x1a, 0x2b, 0xc3, 0x4d, 0x5f};
    fakerelay::FakeLinkModule module(mac);
    ASSERT_TRUE(module.Start());
    module.SetAnswer(10, 1, false); // too short to be an answer
    DiscoverOnLoopback(module, 200);
    port = "TCPIP";
    Command(ID_LAD_LINK_COM_PORT);
    EXPECT_FALSE(g_LinkPort.IsOpen());
    EXPECT_EQ(view->LinkOpen(), 0);
    EXPECT_TRUE(relay.Frames().empty());
}

// The link-port dialog as the user sees it: a picture of both layouts, with
// the network controls only in the TCP/IP one.
TEST_F(LadLinkComPortTest, LinkPortDialogPictures)
{
    const unsigned char mac[6] = {0x00, 0x1a, 0x2b, 0xc3, 0x4d, 0x60};
    fakerelay::FakeLinkModule module(mac);
    ASSERT_TRUE(module.Start());
    DiscoverOnLoopback(module, 200);
    QImage serial, tcp;
    handlers[IDD_LINK_PORT] = [&](CDialog* dlg) {
        ChooseLinkPort(dlg, relay.DevicePath().c_str());
        dlg->ShowWindow(SW_SHOW);
        serial = dlg->GetWidget()->grab().toImage();
        ChooseLinkPort(dlg, "TCPIP");
        tcp = dlg->GetWidget()->grab().toImage();
        serial.save(QString::fromStdString(testenv::OutputDir() + "/ladder-link-port-serial.png"));
        tcp.save(QString::fromStdString(testenv::OutputDir() + "/ladder-link-port-tcpip.png"));
        vlm::ClickDlgButton(dlg, IDCANCEL);
    };
    Command(ID_LAD_LINK_COM_PORT);
    ASSERT_FALSE(serial.isNull());
    ASSERT_FALSE(tcp.isNull());
    EXPECT_GT(tcp.height(), serial.height()) << "the network group makes the dialog taller";
    EXPECT_TRUE(Varied(serial));
    EXPECT_TRUE(Varied(tcp));
    EXPECT_FALSE(g_LinkPort.IsOpen());
}

// ---- Monitor ---------------------------------------------------------------------

class LadMonitorTest : public LadLinkComPortTest {
protected:
    void SetUp() override
    {
        LadLinkComPortTest::SetUp();
        Command(ID_LAD_LINK_COM_PORT);
        ASSERT_EQ(view->LinkOpen(), 1);
        asked.clear();
        relay.ClearFrames();
    }
};

TEST_F(LadMonitorTest, IsOfferedOnlyWhileLinked)
{
    RecordedCmdUI ui;
    ui.m_nID = ID_LAD_MONITOR;
    view->OnUpdateMonitor(&ui);
    EXPECT_TRUE(ui.enabled);
    EXPECT_EQ(ui.checked, 0);
    view->SetLinkOpen(0);
    view->OnUpdateMonitor(&ui);
    EXPECT_FALSE(ui.enabled);
    view->SetLinkOpen(1);
    view->RelayState().SetProgramWriteRunning(1);
    view->OnUpdateMonitor(&ui);
    EXPECT_FALSE(ui.enabled);
    view->RelayState().SetProgramWriteRunning(0);
}

TEST_F(LadMonitorTest, ARelayInDiagramModeIsRefused)
{
    relay.Update([](fakerelay::RelayState& s) { s.ladder = false; }); // the diagram editor's relay
    Command(ID_LAD_MONITOR);
    EXPECT_EQ(TakeTexts(), (std::vector<CString>{LoadText(61603)}));
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"SR"})) << "nothing sent after the refusal";
    EXPECT_EQ(view->OnlineMode(), 0);
}

TEST_F(LadMonitorTest, AProgramThatBreaksARuleIsRefusedBeforeAnythingIsSent)
{
    // Two coils of one timer: the program check refuses it with its message.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        std::memcpy(prog.LadderTextGrid + 12, "-T01", 4);
        std::memcpy(prog.LadderTextGrid + 16 + 12, "-T01", 4);
    });
    Command(ID_LAD_MONITOR);
    const std::vector<CString> texts = TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].Find("T01"), -1) << texts[0].str();
    EXPECT_TRUE(TakeCommands().empty());
    EXPECT_EQ(view->OnlineMode(), 0);
}

TEST_F(LadMonitorTest, ASilentRelayEndsTheCommandWithTheLinkError)
{
    EndWaitsOnSilence(relay);
    fakerelay::Fault silent;
    silent.kind = fakerelay::Fault::NoReply;
    relay.QueueFault(silent, -1);
    Command(ID_LAD_MONITOR);
    EXPECT_EQ(view->OnlineMode(), 0);
    const std::vector<CString> texts = TakeTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Communication Error!!!");
}

// ---- Messages the monitor worker posts ------------------------------------------------

TEST_F(LadLinkComPortTest, AWorkersRelayErrorIsShownByTheMainFrame)
{
    Command(ID_LAD_LINK_COM_PORT);
    ASSERT_EQ(view->LinkOpen(), 1);
    asked.clear();
    // A refused request on a thread of its own, as the monitor worker sends it.
    fakerelay::Fault refused;
    refused.kind = fakerelay::Fault::ErrorReply;
    refused.code = '3';
    relay.QueueFault(refused, 3);
    int result = -1;
    std::thread worker([&] {
        ::CModuleProtocol shared;
        BYTE f[64] = {}, r[200] = {};
        shared.BuildReadStatusFrame(f);
        result = view->Protocol().Transact(f, 3, r);
    });
    worker.join();
    EXPECT_EQ(result, lad::TRANSACT_FAILED);
    EXPECT_TRUE(asked.empty()) << "the worker showed nothing itself";
    vlm::PumpMessages(0);
    EXPECT_EQ(TakeTexts(), (std::vector<CString>{"Secret mode and command disable"}));
}

// ---- The high-speed input window -------------------------------------------------------

TEST_F(LadLinkComPortTest, HighSpeedInputWindowEditsTheViewsValues)
{
    doc->m_nModelCode = 0x00; // a model with high-speed inputs
    view->OnSimulator();
    ASSERT_TRUE(view->SimulationRunning());
    if (!view->Tools().HSInputPanel()->IsShown())
        Command(ID_LAD_HS_INPUT_PANEL);
    lad::CHSInputSetupDlg* dlg = view->Tools().HSInputPanel();
    ASSERT_TRUE(dlg->IsShown());
    CString text;
    dlg->GetDlgItemText(IDC_HS_FIRST_VALUE, text);
    EXPECT_EQ(text, "1");
    const QImage picture = dlg->GetWidget()->grab().toImage();
    picture.save(QString::fromStdString(testenv::OutputDir() + "/ladder-hs-input.png"));
    EXPECT_TRUE(Varied(picture));

    vlm::TypeDlgItemText(dlg, IDC_HS_FIRST_VALUE, "0");
    vlm::TypeDlgItemText(dlg, IDC_HS_SECOND_VALUE, "1000");
    ASSERT_TRUE(vlm::ClickDlgButton(dlg, IDC_LAD_HS_APPLY));
    EXPECT_EQ(view->Tools().HSInputValue(0), 0);
    EXPECT_EQ(view->Tools().HSInputValue(1), 1000);

    // The key past 1000 is refused while typing; an emptied field is
    // refused at Apply with its range, and the view keeps its values.
    vlm::TypeDlgItemText(dlg, IDC_HS_SECOND_VALUE, "1001");
    dlg->GetDlgItemText(IDC_HS_SECOND_VALUE, text);
    EXPECT_EQ(text, "100");
    asked.clear();
    vlm::TypeDlgItemText(dlg, IDC_HS_SECOND_VALUE, "");
    ASSERT_TRUE(vlm::ClickDlgButton(dlg, IDC_LAD_HS_APPLY));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_GE(asked[0].text.Find("1000"), 0) << asked[0].text.GetString();
    EXPECT_EQ(view->Tools().HSInputValue(1), 1000);

    // Enter applies and moves the focus on; Escape leaves the window open.
    vlm::TypeDlgItemText(dlg, IDC_HS_SECOND_VALUE, "7");
    MSG enter{};
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_TRUE(static_cast<CWnd*>(dlg)->PreTranslateMessage(&enter));
    EXPECT_EQ(view->Tools().HSInputValue(1), 7);
    MSG escape = enter;
    escape.wParam = VK_ESCAPE;
    EXPECT_TRUE(static_cast<CWnd*>(dlg)->PreTranslateMessage(&escape));
    EXPECT_TRUE(dlg->IsShown());

    // The command closes it; the next use brings it back where it was, with the view's values.
    Command(ID_LAD_HS_INPUT_PANEL);
    EXPECT_FALSE(dlg->IsShown());
    Command(ID_LAD_HS_INPUT_PANEL);
    ASSERT_TRUE(dlg->IsShown());
    dlg->GetDlgItemText(1007, text);
    EXPECT_EQ(text, "7");
    view->OnSimulator();
}

TEST_F(LadLinkComPortTest, AModelWithoutHighSpeedInputsHasNoWindow)
{
    doc->m_nModelCode = 0x08;
    view->OnHSInputPanel();
    EXPECT_FALSE(view->Tools().HSInputPanel()->GetSafeHwnd());
}

// New From Link: a second program window beside the open one, linked at once
// through the port dialog; the relay's model becomes the new program's, and
// the program before stays open and unlinked.
TEST_F(LadLinkComPortTest, NewFromLinkOpensAWindowForTheLinkedRelaysModel)
{
    relay.Update([](fakerelay::RelayState& s) { s.modelCode = 0x18; }); // KAV's eighth model
    ProgramForModel(3);
    Edit(view, "Q04");
    app->OnIdle(0);
    RecordedCmdUI state;
    state.m_nID = ID_LAD_NEW_WITH_LINK;
    state.enabled = FALSE;
    state.DoUpdate(frame, TRUE);
    EXPECT_TRUE(state.enabled) << "the command is there";

    Command(ID_LAD_NEW_WITH_LINK);
    EXPECT_EQ(CountAsked(IDD_LINK_PORT), 1);
    EXPECT_EQ(CountAsked(IDD_LAD_SELECT_MODEL), 0) << "no model is chosen: the relay names it";
    ASSERT_EQ(Documents().size(), 2u);
    CRQ7LADDERView* fresh = View();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, view);
    CLadderDocument* freshDoc = fresh->GetDocument();
    EXPECT_EQ(app->m_pCurrentDoc, freshDoc);
    EXPECT_EQ(freshDoc->m_bUntitled, 1);
    EXPECT_FALSE(freshDoc->IsModified());
    EXPECT_EQ(fresh->LinkOpen(), 1);
    EXPECT_TRUE(g_LinkPort.IsOpen());
    EXPECT_EQ(freshDoc->m_nModelIndex, 7);
    EXPECT_EQ(freshDoc->m_nModelCode, 0x18);
    EXPECT_EQ(Pane(4), Trimmed(freshDoc->m_pModelCatalogue[7].Mode));
    EXPECT_EQ(Pane(1), "3.1");
    EXPECT_EQ(Pane(5), "01");
    // The next program starts from the catalogue's first model.
    EXPECT_EQ(app->m_nNewModelIndex, 0);
    EXPECT_EQ(app->m_strNewModelName, freshDoc->m_pModelCatalogue.front().Mode);
    EXPECT_EQ(fresh->ExtensionSetting(), 0);

    // The program before keeps its model, its edits and its own link state.
    EXPECT_EQ(doc->m_nModelIndex, 3);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(view->LinkOpen(), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid), 3), "Q04");
}

// The program's station (3) is not the relay's (1) and the link goes to the
// program's: after the silent "MR"s the relay is asked for its own number
// ("IR" at 01), and the user asked whether to take it (string 61585). OK
// takes it and the link opens there; Cancel leaves it closed.
TEST_F(LadLinkComPortTest, ARelayAtAnotherStationIsOfferedAndTakenOnOk)
{
    EndWaitsOnSilence(relay);
    for (const int answer : {int(IDCANCEL), int(IDOK)}) {
        SCOPED_TRACE(answer);
        doc->m_nStationId = 3;
        handlers[IDD_LINK_PORT] = [this](CDialog* dlg) {
            ChooseLinkPort(dlg, port);
            vlm::ClickDlgButton(dlg, IDC_LP_USE_DOC_ID);
        };
        answers = {answer};
        TakeCommands();
        asked.clear();
        Command(ID_LAD_LINK_COM_PORT);
        const auto texts = TakeTexts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), lad::LadLinkText(lad::IDS_LAD_REPLACE_ID, kLinkReplaceIdText)), 1);
        const auto sent = TakeCommands();
        ASSERT_GE(sent.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 4),
                  (std::vector<std::string>{"MR", "MR", "MR", "IR"}));
        if (answer == IDOK) {
            EXPECT_EQ(view->LinkOpen(), 1);
            EXPECT_EQ(doc->m_nStationId, 1);
            EXPECT_EQ(Pane(5), "01");
            EXPECT_EQ(texts.back(), "The link to the relay is open.");
        } else {
            EXPECT_EQ(view->LinkOpen(), 0);
            EXPECT_EQ(doc->m_nStationId, 3);
            EXPECT_FALSE(g_LinkPort.IsOpen());
        }
    }
}

// The station search asks station after station; the silent ones say
// nothing, and the one that answers is linked. The link error shows only
// when no station answers.
TEST_F(LadLinkComPortTest, StationSearchTellsOfNoErrorBeforeTheStationThatAnswers)
{
    EndWaitsOnSilence(relay);
    vlm::SetModalHook([this](vlm::ModalRequest& r) {
        if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_ID_SEARCH) {
            asked.push_back({r.kind, r.dialogId, CString(), CString(), r.type});
            return -1; // the search runs
        }
        return Answer(r);
    });
    handlers[IDD_LINK_PORT] = [this](CDialog* dlg) {
        ChooseLinkPort(dlg, port);
        vlm::ClickDlgButton(dlg, IDC_LP_SEARCH_RANGE);
        vlm::TypeDlgItemText(dlg, IDC_LP_ID_FIRST, "0");
        vlm::TypeDlgItemText(dlg, IDC_LP_ID_LAST, "99");
    };
    const CString commError = lad::LadLinkText(lad::IDS_LAD_COMM_ERROR, kLinkCommErrorText);
    auto errors = [&](const std::vector<CString>& texts) {
        return std::count_if(texts.begin(), texts.end(), [&](const CString& t) {
            return t == commError || t == CString(kLinkCommErrorText);
        });
    };

    relay.Update([](fakerelay::RelayState& s) { s.station = 4; });
    Command(ID_LAD_LINK_COM_PORT);
    vlm::PumpMessages(1); // what the link posted to the main frame
    auto texts = TakeTexts();
    EXPECT_EQ(errors(texts), 0);
    EXPECT_EQ(view->LinkOpen(), 1);
    EXPECT_EQ(doc->m_nStationId, 4);
    EXPECT_EQ(Pane(5), "04");
    EXPECT_EQ(texts.back(), "The link to the relay is open.");

    // Closed again; now no station of 0..3 answers.
    handlers[IDD_LINK_PORT] = [](CDialog* dlg) { vlm::ClickDlgButton(dlg, IDC_LP_CLOSE); };
    Command(ID_LAD_LINK_COM_PORT);
    ASSERT_EQ(view->LinkOpen(), 0);
    relay.Update([](fakerelay::RelayState& s) { s.station = 9; });
    doc->m_nStationId = 0;
    handlers[IDD_LINK_PORT] = [this](CDialog* dlg) {
        ChooseLinkPort(dlg, port);
        vlm::ClickDlgButton(dlg, IDC_LP_SEARCH_RANGE);
        vlm::TypeDlgItemText(dlg, IDC_LP_ID_FIRST, "0");
        vlm::TypeDlgItemText(dlg, IDC_LP_ID_LAST, "3");
    };
    TakeTexts();
    Command(ID_LAD_LINK_COM_PORT);
    vlm::PumpMessages(1);
    texts = TakeTexts();
    EXPECT_EQ(errors(texts), 1) << "once, when no station answered";
    EXPECT_EQ(view->LinkOpen(), 0);
}

// File New closes the link: the status bar shows no relay version, and the
// new program has no operand in use, edge contacts included.
TEST_F(LadLinkComPortTest, FileNewClosesTheLinkAndStartsWithNothingInUse)
{
    const CString noVersion = Pane(1);
    Command(ID_LAD_LINK_COM_PORT);
    ASSERT_EQ(view->LinkOpen(), 1);
    ASSERT_EQ(Pane(1), "3.1");
    // An edge contact in the program before: "D: 1".
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        std::memcpy(prog.LadderTextGrid, "D   --- ---  Q01", 16);
        prog.RecountUsage();
    });
    ASSERT_EQ(view->Program().EdgeContactCount, 1);
    doc->SetModifiedFlag(FALSE);

    NewProgram(0);
    EXPECT_EQ(view->LinkOpen(), 0);
    EXPECT_FALSE(g_LinkPort.IsOpen());
    EXPECT_EQ(Pane(1), noVersion) << "no relay version";
    EXPECT_EQ(Pane(3), Trimmed(LoadText(IDS_LAD_OFFLINE)));
    EXPECT_EQ(view->Program().EdgeContactCount, 0);
    for (int i = 0; i < LAD_USAGE_STRINGS; ++i)
        EXPECT_EQ(Trimmed(view->Program().OperandUsageStrings[i]), "") << i;
}

} // namespace

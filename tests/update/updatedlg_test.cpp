// The update tool's dialog driven as a user drives it, against the fake relay
// in its update mode on a pseudo-terminal: choose the port and the image,
// press "UpDate", restart the relay, watch the pages go out.
#include "tests/relay/fakerelay.h"
#include "update/updateapp.h"
#include "update/updatedlg.h"

#include "platform/gui/modal.h"
#include "platform/core/paths.h"
#include "platform/core/resourcelib.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QProgressBar>
#include <QTest>
#include <QIcon>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char kNoResponse[] = "BRON05 no response, \r check RQ7 3rd update mode!";
const char kTypeError[] = "BRON05 3rd type error, can't update!";

// The message begins with the relay tool's own words and then says what
// happened, in every part given.
void ExpectMessage(const std::vector<std::string>& messages, const std::string& begins,
                   const std::vector<std::string>& says)
{
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].substr(0, begins.size()), begins) << messages[0];
    for (const std::string& part : says)
        EXPECT_NE(messages[0].find(part), std::string::npos) << "no \"" << part << "\" in: " << messages[0];
}

// A synthetic image: bytes of a simple generator, never 0xFF, so the padding
// of the last page is told apart from the image.
std::string SyntheticImage(int size, unsigned seed)
{
    std::string bytes(std::size_t(size), '\0');
    unsigned x = seed;
    for (char& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = char((x >> 16) % 0xFF);
    }
    return bytes;
}

class UpdateToolTest : public ::testing::Test {
protected:
    fakerelay::FakeRelay relay;
    HINSTANCE resources = nullptr;
    std::unique_ptr<CUpdateDlg> dlg;
    std::vector<std::string> messages; // message boxes, in order
    std::string fileAnswer;            // what the user picks in the file dialog

    void SetUp() override
    {
        vlm::SetProgramDir(testenv::BinDir().c_str());
        resources = LoadLibrary((testenv::BinDir() + "/VLMV3_UpDate.res").c_str());
        ASSERT_NE(resources, nullptr) << vlm::LastLoadLibraryError();
        AfxSetResourceHandle(resources);
        ASSERT_TRUE(relay.StartPty());
        setenv("VLM_EXTRA_PORTS", relay.DevicePath().c_str(), 1);
    }

    void TearDown() override
    {
        vlm::SetModalHook({});
        dlg.reset();
        relay.Stop();
        unsetenv("VLM_EXTRA_PORTS");
        AfxSetResourceHandle(nullptr);
        FreeLibrary(resources);
        vlm::SetProgramDir(nullptr);
    }

    // Runs the dialog modally, as the program does; `user` acts while it is up.
    void RunDialog(const std::function<void(CUpdateDlg&)>& user)
    {
        vlm::SetModalHook([this, user](vlm::ModalRequest& r) -> int {
            switch (r.kind) {
            case vlm::ModalRequest::Dialog:
                if (r.dialogId == IDD_VLMV3_UPDATE_DIALOG) {
                    auto* d = static_cast<CUpdateDlg*>(r.dialog);
                    d->GetWidget()->show();
                    QTest::qWait(20);
                    user(*d);
                    return IDCANCEL;
                }
                return IDCANCEL;
            case vlm::ModalRequest::MessageBox:
                messages.push_back(r.text.GetString());
                return IDOK;
            case vlm::ModalRequest::FileDialog:
                if (fileAnswer.empty())
                    return IDCANCEL;
                r.fileName = CString(fileAnswer.c_str());
                return IDOK;
            default:
                return IDCANCEL;
            }
        });
        dlg = std::make_unique<CUpdateDlg>();
        dlg->DoModal();
    }

    static QWidget* Widget(CUpdateDlg& d, int id)
    {
        CWnd* w = d.GetDlgItem(id);
        return w ? w->GetWidget() : nullptr;
    }
    static void Click(CUpdateDlg& d, int id)
    {
        QWidget* w = Widget(d, id);
        ASSERT_NE(w, nullptr) << id;
        QTest::mouseClick(w, Qt::LeftButton);
    }
    static CString Text(CUpdateDlg& d, int id)
    {
        CString s;
        d.GetDlgItemText(id, s);
        return s;
    }
    static bool Enabled(CUpdateDlg& d, int id) { return Widget(d, id)->isEnabled(); }
    static bool Visible(CUpdateDlg& d, int id) { return Widget(d, id)->isVisible(); }

    // Picks the fake relay's port from the list, as the user does.
    void ChooseRelayPort(CUpdateDlg& d)
    {
        auto* combo = qobject_cast<QComboBox*>(Widget(d, IDC_PORT_COMBO));
        ASSERT_NE(combo, nullptr);
        int at = combo->findText(QString::fromStdString(relay.DevicePath()));
        ASSERT_GE(at, 0) << "the fake relay's port is listed";
        combo->setCurrentIndex(at);
    }

    // Opens an image through the "Open..." button and the file dialog.
    std::string ChooseImage(CUpdateDlg& d, const std::string& bytes)
    {
        fileAnswer = testenv::ScratchDir() + "/firmware.bin";
        EXPECT_TRUE(testenv::WriteFile(fileAnswer, bytes));
        Click(d, IDC_OPEN_IMAGE);
        return fileAnswer;
    }

    // Lets the message loop run until `done` or `ms` have passed.
    static bool WaitFor(const std::function<bool()>& done, int ms)
    {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (Clock::now() > until)
                return false;
            QTest::qWait(5);
        }
        return true;
    }

    bool Said(const std::string& text) const
    {
        for (const std::string& m : messages)
            if (m == text)
                return true;
        return false;
    }

    // The user's round: port and image chosen, "UpDate" pressed with the
    // relay still off, then its power restarted; returns when a message came.
    void UpdateRound(CUpdateDlg& d, const std::string& image)
    {
        ChooseRelayPort(d);
        ChooseImage(d, image);
        Click(d, IDC_UPDATE_BUTTON);
        ASSERT_TRUE(WaitFor([&] { return relay.UpdateState().polls >= 2; }, 3000)) << "polls the silent relay";
        relay.ChangeUpdateMode([](fakerelay::UpdateMode& m) { m.powered = true; });
        ASSERT_TRUE(WaitFor([&] { return !messages.empty(); }, 20000));
    }

    // The idle look after a round: the restart window went with the round.
    static void ExpectIdle(CUpdateDlg& d)
    {
        EXPECT_FALSE(d.m_pWaitDlg->GetSafeHwnd() && d.m_pWaitDlg->IsWindowVisible());
        EXPECT_FALSE(Visible(d, IDC_PROGRESS));
        EXPECT_EQ(Text(d, IDC_PORT_LABEL), "Port Name");
        EXPECT_TRUE(Enabled(d, IDC_PORT_COMBO));
        EXPECT_TRUE(Enabled(d, IDC_UPDATE_BUTTON));
        EXPECT_EQ(vlm::TimerInterval(&d, CUpdateDlg::kPollTimer), -1);
        EXPECT_FALSE(d.m_Link.IsOpen());
    }
};

// Both relay sizes; the long poll reply; exact multiples and a partial last page.
TEST_F(UpdateToolTest, ImageOfEachSizeGoesOutPageByPage)
{
    struct Case {
        int capacityCode;
        bool longReply;
        int size;
        int pages;
        int capacity;
    } cases[] = {
        {1, false, 147456, 144, 208},  // the image size the relays ship with
        {0, false, 97281, 96, 96},     // a smaller relay, one byte in its last page
        {0x22, true, 1024, 1, 208},    // the 9-byte poll reply; any code but 0 is 208 pages
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        relay.Stop();
        ASSERT_TRUE(relay.StartPty());
        setenv("VLM_EXTRA_PORTS", relay.DevicePath().c_str(), 1);
        fakerelay::UpdateMode mode;
        mode.powered = false;
        mode.capacityCode = c.capacityCode;
        mode.longPollReply = c.longReply;
        relay.EnterUpdateMode(mode);
        messages.clear();
        const std::string image = SyntheticImage(c.size, unsigned(c.size));
        RunDialog([&](CUpdateDlg& d) {
            ChooseRelayPort(d);
            ChooseImage(d, image);
            EXPECT_NE(Text(d, IDC_IMAGE_TEXT).Find(std::to_string(c.pages).c_str()), -1);
            Click(d, IDC_UPDATE_BUTTON);
            EXPECT_EQ(vlm::TimerInterval(&d, CUpdateDlg::kPollTimer), 50);
            EXPECT_FALSE(Enabled(d, IDC_UPDATE_BUTTON));
            ASSERT_TRUE(d.m_pWaitDlg && d.m_pWaitDlg->GetSafeHwnd());
            EXPECT_TRUE(d.m_pWaitDlg->IsWindowVisible());
            CString waitText;
            d.m_pWaitDlg->GetDlgItemText(IDC_RESTART_TEXT, waitText);
            EXPECT_EQ(waitText, "Restart Power to Begin Firmware Upgrade");
            ASSERT_TRUE(WaitFor([&] { return relay.UpdateState().polls >= 3; }, 3000));
            EXPECT_TRUE(messages.empty()) << "a silent relay is no failure";
            relay.ChangeUpdateMode([](fakerelay::UpdateMode& m) { m.powered = true; });
            ASSERT_TRUE(WaitFor([&] { return !messages.empty(); }, 20000));
            EXPECT_EQ(messages, std::vector<std::string>{"Update Ok"});
            EXPECT_EQ(d.m_nCapacity, c.capacity);
            EXPECT_FALSE(d.m_pWaitDlg->IsWindowVisible());
            ExpectIdle(d);
        });
        const fakerelay::UpdateLog log = relay.UpdateState();
        std::vector<int> expectedPages;
        for (int i = 0; i < c.pages; ++i)
            expectedPages.push_back(i);
        EXPECT_EQ(log.pages, expectedPages);
        EXPECT_EQ(log.pageFrames, c.pages);
        EXPECT_EQ(log.badCrc, 0);
        EXPECT_EQ(log.endFrames, 1);
        // The relay's memory: the image, 0xFF to the end of its last page, the rest untouched.
        std::string expected = image + std::string(std::size_t(c.pages * 1024 - c.size), '\xFF');
        expected += std::string(std::size_t(c.capacity * 1024) - expected.size(), '\0');
        ASSERT_EQ(log.memory.size(), expected.size());
        EXPECT_TRUE(std::string(log.memory.begin(), log.memory.end()) == expected);
        // The frames on the line, written out by hand: polls, then the pages, the end last.
        const std::vector<std::string> frames = relay.Frames();
        ASSERT_FALSE(frames.empty());
        EXPECT_EQ(frames.front(), std::string("\x01\x6C\x00\x0D", 4));
        EXPECT_EQ(frames.back(), std::string("\x01\x10\x01\xEC", 4));
        const std::string& first = frames[frames.size() - 1 - std::size_t(c.pages)];
        ASSERT_EQ(first.size(), 1029u);
        EXPECT_EQ(first.substr(0, 3), std::string("\x01\x05\x00", 3));
        EXPECT_EQ(first.substr(3, 1024), expected.substr(0, 1024));
    }
}

TEST_F(UpdateToolTest, RelayThatGoesSilentEndsTheUpdateWithAMessage)
{
    fakerelay::UpdateMode mode;
    mode.powered = false;
    mode.silentFromPage = 5;
    relay.EnterUpdateMode(mode);
    const auto started = Clock::now();
    RunDialog([&](CUpdateDlg& d) {
        UpdateRound(d, SyntheticImage(20 * 1024, 3));
        // Pages 0 to 4 were taken, page 5 went unanswered.
        ExpectMessage(messages, kNoResponse, {"stopped answering after 5 of the image's 20 pages"});
        ExpectIdle(d);
    });
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(10)) << "every read ends at its time-out";
    const fakerelay::UpdateLog log = relay.UpdateState();
    EXPECT_EQ(log.pages, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(log.pageFrames, 6) << "no page after the one left unanswered";
    EXPECT_EQ(log.endFrames, 0);
}

TEST_F(UpdateToolTest, MissingEndReplyIsNoSuccess)
{
    fakerelay::UpdateMode mode;
    mode.powered = false;
    mode.answerEnd = false;
    relay.EnterUpdateMode(mode);
    RunDialog([&](CUpdateDlg& d) {
        UpdateRound(d, SyntheticImage(3000, 4));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0], "Update Ok");
        EXPECT_NE(messages[0].find("no end response"), std::string::npos) << messages[0];
        ExpectIdle(d);
    });
    EXPECT_EQ(relay.UpdateState().endFrames, 1);
}

TEST_F(UpdateToolTest, WrongPageEchoIsResentThenStopsTheUpdate)
{
    struct Case {
        int wrongEchoes;
        std::string message;
        int frames; // page frames the relay received
    } cases[] = {
        {1, "Update Ok", 6 + 1},           // one resend of page 3 puts it right
        {-1, "write 3 page error", 3 + 5}, // page 3 sent five times, nothing after it
                                           // (pages 0 to 2 were written)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        relay.Stop();
        ASSERT_TRUE(relay.StartPty());
        setenv("VLM_EXTRA_PORTS", relay.DevicePath().c_str(), 1);
        fakerelay::UpdateMode mode;
        mode.powered = false;
        mode.wrongEchoPage = 3;
        mode.wrongEchoTimes = c.wrongEchoes;
        relay.EnterUpdateMode(mode);
        messages.clear();
        RunDialog([&](CUpdateDlg& d) {
            UpdateRound(d, SyntheticImage(6 * 1024, 5));
            if (c.wrongEchoes > 0)
                EXPECT_EQ(messages, std::vector<std::string>{c.message});
            else
                ExpectMessage(messages, c.message, {"after 3 of the image's 6 pages"});
            ExpectIdle(d);
        });
        const fakerelay::UpdateLog log = relay.UpdateState();
        EXPECT_EQ(log.pageFrames, c.frames);
        EXPECT_EQ(log.endFrames, c.wrongEchoes > 0 ? 1 : 0);
    }
}

// An image one page or more too large for a relay of 96 pages is refused
// before any page, naming both sizes.
TEST_F(UpdateToolTest, ImageLargerThanTheRelayIsRefusedBeforeAnyPage)
{
    const struct {
        int pages;
        const char* image;
    } cases[] = {
        {97, "97 pages (99328 bytes)"},
        {144, "144 pages (147456 bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        relay.Stop();
        ASSERT_TRUE(relay.StartPty());
        setenv("VLM_EXTRA_PORTS", relay.DevicePath().c_str(), 1);
        fakerelay::UpdateMode mode;
        mode.powered = false;
        mode.capacityCode = 0; // 96 pages
        relay.EnterUpdateMode(mode);
        messages.clear();
        RunDialog([&](CUpdateDlg& d) {
            UpdateRound(d, SyntheticImage(c.pages * 1024, 6));
            ExpectMessage(messages, kTypeError, {c.image, "at most 96 pages (98304 bytes)"});
            EXPECT_EQ(d.m_nCapacity, 96);
            ExpectIdle(d);
        });
        EXPECT_EQ(relay.UpdateState().pageFrames, 0);
        EXPECT_EQ(relay.UpdateState().endFrames, 0);
    }
}

TEST_F(UpdateToolTest, ClosingTheWindowWhilePollingStopsTheTimer)
{
    fakerelay::UpdateMode mode;
    mode.powered = false;
    relay.EnterUpdateMode(mode);
    RunDialog([&](CUpdateDlg& d) {
        ChooseRelayPort(d);
        ChooseImage(d, SyntheticImage(4096, 7));
        Click(d, IDC_UPDATE_BUTTON);
        ASSERT_TRUE(WaitFor([&] { return relay.UpdateState().polls >= 2; }, 3000));
        // The wait window's OK only hides it; polling goes on.
        vlm::ClickDlgButton(d.m_pWaitDlg, IDOK);
        EXPECT_FALSE(d.m_pWaitDlg->IsWindowVisible());
        const int polls = relay.UpdateState().polls;
        ASSERT_TRUE(WaitFor([&] { return relay.UpdateState().polls > polls; }, 3000));
        // The user closes the window (Esc).
        QTest::keyClick(d.GetWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(vlm::TimerInterval(dlg.get(), CUpdateDlg::kPollTimer), -1);
    EXPECT_FALSE(dlg->m_Link.IsOpen());
    const int polls = relay.UpdateState().polls;
    QTest::qWait(300);
    EXPECT_EQ(relay.UpdateState().polls, polls) << "no poll after the window closed";
    EXPECT_TRUE(messages.empty());
}

TEST_F(UpdateToolTest, EnterWhilePollingEndsPollingWithTheTypeError)
{
    fakerelay::UpdateMode mode;
    mode.powered = false;
    relay.EnterUpdateMode(mode);
    RunDialog([&](CUpdateDlg& d) {
        ChooseRelayPort(d);
        ChooseImage(d, SyntheticImage(4096, 8));
        Click(d, IDC_UPDATE_BUTTON);
        ASSERT_TRUE(WaitFor([&] { return relay.UpdateState().polls >= 1; }, 3000));
        QTest::keyClick(d.GetWidget(), Qt::Key_Return);
        ExpectMessage(messages, kTypeError, {"No relay has answered"});
        ExpectIdle(d);
        const int polls = relay.UpdateState().polls;
        QTest::qWait(200);
        EXPECT_EQ(relay.UpdateState().polls, polls);
    });
}

TEST_F(UpdateToolTest, ImageChoiceIsCheckedAndNeededBeforeOpening)
{
    relay.EnterUpdateMode(fakerelay::UpdateMode());
    RunDialog([&](CUpdateDlg& d) {
        ChooseRelayPort(d);
        EXPECT_EQ(Text(d, IDC_IMAGE_TEXT), "No firmware image chosen (Open...)");
        // No image: the tool says which one is needed and opens nothing.
        Click(d, IDC_UPDATE_BUTTON);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("212992 bytes"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find("98304 bytes"), std::string::npos) << messages[0];
        EXPECT_FALSE(d.m_Link.IsOpen());
        EXPECT_EQ(vlm::TimerInterval(&d, CUpdateDlg::kPollTimer), -1);

        // Files no relay takes are refused and the choice stays as it was.
        for (const std::string& bytes : {std::string(), SyntheticImage(208 * 1024 + 1, 9)}) {
            messages.clear();
            ChooseImage(d, bytes);
            ASSERT_EQ(messages.size(), 1u) << bytes.size();
            EXPECT_EQ(Text(d, IDC_IMAGE_TEXT), "No firmware image chosen (Open...)");
        }
        // The largest image is taken; cancelling the file dialog keeps it.
        messages.clear();
        ChooseImage(d, SyntheticImage(208 * 1024, 10));
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(Text(d, IDC_IMAGE_TEXT), "firmware.bin: 212992 bytes, 208 pages");
        fileAnswer.clear();
        Click(d, IDC_OPEN_IMAGE);
        EXPECT_EQ(Text(d, IDC_IMAGE_TEXT), "firmware.bin: 212992 bytes, 208 pages");
    });
    EXPECT_EQ(relay.UpdateState().polls, 0);
}

TEST_F(UpdateToolTest, PortThatCannotBeOpenedIsNamed)
{
    RunDialog([&](CUpdateDlg& d) {
        auto* combo = qobject_cast<QComboBox*>(Widget(d, IDC_PORT_COMBO));
        ASSERT_NE(combo, nullptr);
        // The machine's ports come first, the test's port after them.
        EXPECT_EQ(combo->itemText(combo->count() - 1).toStdString(), relay.DevicePath());
        ChooseImage(d, SyntheticImage(1024, 11));
        combo->setEditText("/dev/vlm-no-such-port");
        Click(d, IDC_UPDATE_BUTTON);
        EXPECT_EQ(messages, std::vector<std::string>{"/dev/vlm-no-such-portnot exist or used by others"});
        EXPECT_EQ(d.m_bPortOpen, 0);
        EXPECT_TRUE(Enabled(d, IDC_UPDATE_BUTTON));
        EXPECT_EQ(vlm::TimerInterval(&d, CUpdateDlg::kPollTimer), -1);
    });
}

TEST(UpdateLinkLibrary, MissingLibraryIsSaidAndTheToolGoesOn)
{
    std::vector<std::string> said;
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        said.push_back(r.text.GetString());
        return IDOK;
    });
    vlm::SetProgramDir(testenv::ScratchDir().c_str()); // no libPortKit.so there
    {
        CUpdateLink link;
        EXPECT_FALSE(link.IsLibraryLoaded());
        EXPECT_EQ(link.InitComm("/dev/null", 38400, 8, 0, 1.0f, 30, 2048, 2048), 0) << "every call fails quietly";
    }
    vlm::SetProgramDir(nullptr);
    vlm::SetModalHook({});
    EXPECT_EQ(said, std::vector<std::string>{"fail to load dll"});
}

// A picture of the dialog while it waits for the relay, kept in the build tree.
TEST_F(UpdateToolTest, Screenshot)
{
    fakerelay::UpdateMode mode;
    mode.powered = false;
    relay.EnterUpdateMode(mode);
    RunDialog([&](CUpdateDlg& d) {
        ChooseRelayPort(d);
        ChooseImage(d, SyntheticImage(147456, 12));
        QTest::qWait(50);
        EXPECT_TRUE(d.GetWidget()->grab().save(QString::fromStdString(testenv::OutputDir() + "/update-dialog.png")));
        Click(d, IDC_UPDATE_BUTTON);
        QTest::qWait(100);
        EXPECT_TRUE(d.m_pWaitDlg->GetWidget()->grab().save(
            QString::fromStdString(testenv::OutputDir() + "/update-wait-window.png")));
        QTest::keyClick(d.GetWidget(), Qt::Key_Escape);
    });
}

} // namespace

namespace {

// The program's start: the application object loads the tool's library from
// the program directory and runs the dialog; the program ends with it.
TEST(UpdateApp, RunsTheDialogFromItsOwnLibraryAndEnds)
{
    vlm::SetProgramDir(testenv::BinDir().c_str());
    CString caption;
    CString combo;
    int dialogs = 0;
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_VLMV3_UPDATE_DIALOG) {
            ++dialogs;
            r.dialog->GetWindowText(caption);
            EXPECT_EQ(AfxGetMainWnd(), r.dialog);
            EXPECT_FALSE(r.dialog->GetWidget()->windowIcon().isNull());
            EXPECT_FALSE(r.dialog->GetDlgItem(IDC_PROGRESS)->IsWindowVisible());
        }
        return IDCANCEL;
    });
    {
        CUpdateApp app;
        EXPECT_FALSE(app.InitInstance()) << "a dialog program ends with its dialog";
        EXPECT_TRUE(app.m_bDialogRan);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
    }
    vlm::SetModalHook({});
    vlm::SetProgramDir(nullptr);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(caption, "VLMV3_UpDate V3.72");
}

} // namespace

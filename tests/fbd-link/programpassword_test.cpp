// Monitoring takes only the relay's language and memory keep into the program
// (below); the rest of this file is the password.
//
// The program's relay password travels with the program: the password
// dialogs and a password the relay accepted at Read or Monitor set it, the
// program file keeps it (the int32 after the header text), and Write sends it
// to the relay, before the program to unlock a protected relay and after the
// program as the relay's new password. Checked end to end: the frames the
// fake relay received, the password the relay keeps, the saved file, the
// reopened file and its next Write.
#include "tests/fbd-link/write_fixture.h"

#include "fbd/dialogs/fbdres.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace onlinetest {
namespace {

// The file's program password: the int32 (little-endian) right after the
// header text, which is a length-prefixed text (one length byte below 0xFF,
// else 0xFF and a 16-bit length).
std::int64_t FilePassword(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(bytes.at(i))); };
    std::size_t at = 0;
    std::size_t length = byte(at++);
    if (length == 0xFF) {
        length = byte(at) | byte(at + 1) << 8;
        at += 2;
    }
    at += length;
    if (bytes.size() < at + 4)
        return -1;
    return std::int32_t(byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24);
}

class ProgramPasswordTest : public WriteTest {
protected:
    std::string path;

    void SetUp() override
    {
        WriteTest::SetUp();
        if (HasFatalFailure())
            return;
        path = DocDir() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".vfb";
        // File dialogs take `path`; everything else as the fixture answers.
        vlm::SetModalHook([this](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::FileDialog) {
                r.fileName = CString(path.c_str());
                return int(IDOK);
            }
            return Hook(r);
        });
        relay.Update([](fakerelay::RelayState& st) { st.storesPassword = true; });
        // A complete program to write.
        Add(BT_INPUT, "I01");
        Add(BT_OUTPUT, "Q01");
        Wire("I01", "Q01", 1);
    }

    // The relay as a new session finds it: protected, not unlocked.
    void NewRelaySession()
    {
        relay.Update([](fakerelay::RelayState& st) { st.unlocked = false; });
    }

    // Saves the program, closes its window and opens the file again in a
    // window linked to the relay.
    void SaveCloseAndReopen()
    {
        Command(ID_FILE_SAVE);
        ASSERT_FALSE(doc->IsModified()) << (messages.empty() ? CString() : messages.back()).GetString();
        Command(ID_FILE_CLOSE);
        ASSERT_TRUE(Documents().empty());
        Command(ID_FILE_OPEN);
        ASSERT_EQ(Documents().size(), 1u);
        doc = Documents().front();
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
        LinkOverPty();
        ASSERT_EQ(view->Link().LinkOpen(), 1);
        messages.clear();
        relay.ClearFrames();
    }

    bool Said(const char* text) const { return std::find(messages.begin(), messages.end(), CString(text)) != messages.end(); }

    // The "PA" frames of a command list, in order.
    static std::vector<std::string> PasswordFrames(const std::vector<std::string>& commands)
    {
        std::vector<std::string> pa;
        for (const std::string& c : commands)
            if (c.compare(0, 2, "PA") == 0)
                pa.push_back(c);
        return pa;
    }
};

TEST_F(ProgramPasswordTest, APasswordSetOnTheRelayIsSavedWithTheProgramAndWrittenAgain)
{
    // Link > Password on a relay without one: the set dialog.
    Command(ID_LINK_PASSWORD);
    CPasswordSetDlg& dlg = view->LinkDialogs().PasswordSet();
    ASSERT_TRUE(dlg.IsWindowVisible());
    vlm::TypeDlgItemText(&dlg, IDC_PW_SET, "a1b2");
    ASSERT_TRUE(vlm::ClickDlgButton(&dlg, IDOK));
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"MR", "PAA1B2"}));
    EXPECT_TRUE(relay.State().passwordSet);
    EXPECT_EQ(relay.State().password, 0xA1B2);
    EXPECT_TRUE(doc->IsModified());
    // A settings screen of the front panel that commits an edit keeps it:
    // the panel shows the program's password, it holds no copy of its own.
    static_cast<CPanelDocument&>(*view).PanelSettingsChanged();

    SaveCloseAndReopen();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(FilePassword(path), 0xA1B2) << "the file keeps the program's password";

    // The next Write unlocks the relay with it and leaves it on the relay.
    NewRelaySession();
    Write();
    const std::vector<std::string> sent = TakeCommands();
    EXPECT_EQ(PasswordFrames(sent), (std::vector<std::string>{"PAA1B2", "PAA1B2"}));
    const auto clear = std::find(sent.begin(), sent.end(), "CL");
    const auto end = std::find(sent.begin(), sent.end(), "EW");
    ASSERT_NE(end, sent.end());
    EXPECT_LT(std::find(sent.begin(), sent.end(), "PAA1B2"), clear) << "unlocked before the clear";
    EXPECT_NE(std::find(end, sent.end(), "PAA1B2"), sent.end()) << "and set again after the program";
    EXPECT_FALSE(Said("Password error!!!"));
    EXPECT_TRUE(relay.State().programEnded);
    EXPECT_TRUE(relay.State().passwordSet) << "the relay keeps its password";
    EXPECT_EQ(relay.State().password, 0xA1B2);

    // Changed with the change dialog: the old one first, then the new one,
    // which the program keeps from then on.
    Command(ID_LINK_PASSWORD);
    CPasswordChangeDlg& change = view->LinkDialogs().PasswordChange();
    ASSERT_TRUE(change.IsWindowVisible());
    NewRelaySession();
    TakeCommands();
    vlm::TypeDlgItemText(&change, IDC_PW_OLD, "A1B2");
    vlm::TypeDlgItemText(&change, IDC_PW_NEW, "C3");
    ASSERT_TRUE(vlm::ClickDlgButton(&change, IDOK));
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PAA1B2", "PA00C3"}));
    EXPECT_EQ(relay.State().password, 0xC3);
    SaveCloseAndReopen();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(FilePassword(path), 0xC3);
    NewRelaySession();
    Write();
    EXPECT_EQ(PasswordFrames(TakeCommands()), (std::vector<std::string>{"PA00C3", "PA00C3"}));
    EXPECT_EQ(relay.State().password, 0xC3);
}

// A protected relay whose password the program does not know: the password
// the user gives at the prompt, which the relay accepts, becomes the
// program's, is saved with it and goes back to the relay with the next Write.
TEST_F(ProgramPasswordTest, APasswordAcceptedAtReadOrMonitorBecomesTheProgramsPassword)
{
    struct Case {
        const char* what;
        UINT command;
    } cases[] = {{"Read", ID_LINK_READ}, {"Monitor, reading first", ID_LINK_MONITOR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        path = DocDir() + "/" + c.what + ".vfb";
        relay.Update([](fakerelay::RelayState& st) {
            st.passwordSet = true;
            st.password = 0xBEEF;
            st.unlocked = false;
            st.running = false;
        });
        int prompts = 0;
        handlers[IDD_PASSWORD_PROMPT] = [&prompts](CDialog* dlg) {
            ++prompts;
            vlm::TypeDlgItemText(dlg, IDC_PW_PROMPT, "beef");
            return int(IDOK);
        };
        handlers[IDD_CHOICE] = [](CDialog*) { return int(IDC_CHOICE_SECOND); }; // read without saving
        confirmAnswer = IDOK;                                                   // read first
        relay.ClearFrames();
        Command(c.command);
        EXPECT_EQ(prompts, 1);
        EXPECT_EQ(PasswordFrames(TakeCommands()), (std::vector<std::string>{"PA0000", "PABEEF"}));
        if (view->Link().Reading())
            vlm::FireTimer(view, 11);
        if (view->Online())
            Command(ID_LINK_MONITOR); // leave monitoring
        ASSERT_FALSE(view->Online());
        EXPECT_FALSE(Said("Password error!!!"));

        SaveCloseAndReopen();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(FilePassword(path), 0xBEEF);
        NewRelaySession();
        relay.Update([](fakerelay::RelayState& st) { st.running = false; });
        Write();
        EXPECT_EQ(PasswordFrames(TakeCommands()), (std::vector<std::string>{"PABEEF", "PABEEF"}));
        EXPECT_EQ(relay.State().password, 0xBEEF) << "the relay keeps its password";

        // The next case starts from a program without a password.
        Command(ID_FILE_CLOSE);
        doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        view = doc->FirstView();
        LinkOverPty();
        Add(BT_INPUT, "I01");
        Add(BT_OUTPUT, "Q01");
        Wire("I01", "Q01", 1);
        messages.clear();
    }
}

// A file that marks "no password" as 0xFFFF: Write sends none, "PA0000"
// (never "PAFFFF", a password nobody set), and saving keeps the mark.
TEST_F(ProgramPasswordTest, AFileWithoutAPasswordWritesNoneAndKeepsItsMark)
{
    Command(ID_FILE_SAVE);
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_EQ(FilePassword(path), 0);
    const std::size_t at = 1 + static_cast<unsigned char>(bytes[0]);
    bytes.replace(at, 4, std::string("\xFF\xFF\x00\x00", 4));
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(FilePassword(path), 0xFFFF);
    Command(ID_FILE_CLOSE);
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Documents().size(), 1u);
    doc = Documents().front();
    view = doc->FirstView();
    LinkOverPty();
    relay.ClearFrames();
    Write();
    EXPECT_EQ(PasswordFrames(TakeCommands()), (std::vector<std::string>{"PA0000"}));
    EXPECT_FALSE(relay.State().passwordSet);
    doc->SetModifiedFlag(TRUE);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FilePassword(path), 0xFFFF);
}

} // namespace
} // namespace onlinetest

namespace onlinetest {
namespace {

// Entering monitoring takes the relay's language and memory keep (and from
// the extended "SR" U its character set); the program's remote I/O mode,
// backlight, fourth switch and extended setting stay the program's: held,
// saved with the file and written by the next Write's "SW" (language, '1',
// memory keep, remote I/O, backlight, fourth switch) and "SW" U (language,
// character set, edition flag, extended setting, 0, 0: two hex digits each).
// The file keeps all of these but the language and the character set.
TEST_F(ProgramPasswordTest, MonitoringTakesTheRelaysLanguageAndMemoryKeepOnly)
{
    view->Link().SetLanguage(1);
    view->Link().SetMemoryKeep(0);
    view->Link().SetRemoteIoMode(1);
    view->Link().SetBacklight(0);
    view->Link().SetSrSetting4(1);
    view->Link().SetExtSetting(2);
    relay.Update([](fakerelay::RelayState& st) {
        st.lcdCharSet = 4;
        st.extSetting = 6;
        st.language = 2;
        st.memoryKeep = 1;
        st.remoteIo = 3;
        st.backlight = 1;
        st.setting4 = 0;
    });
    confirmAnswer = IDCANCEL; // no program read first
    Command(ID_LINK_MONITOR);
    ASSERT_TRUE(view->Online());
    Command(ID_LINK_MONITOR);
    ASSERT_FALSE(view->Online());
    confirmAnswer = IDOK;
    EXPECT_EQ(view->Link().Language(), 2);
    EXPECT_EQ(view->Link().MemoryKeep(), 1);
    EXPECT_EQ(view->Link().RemoteIoMode(), 1);
    EXPECT_EQ(view->Link().Backlight(), 0);
    EXPECT_EQ(view->Link().SrSetting4(), 1);
    EXPECT_EQ(view->Link().LcdCharSet(), 4);
    EXPECT_EQ(view->Link().ExtSetting(), 2);

    SaveCloseAndReopen();
    ASSERT_FALSE(HasFatalFailure());
    Write();
    std::vector<std::string> settings, extended;
    for (const std::string& c : TakeCommands()) {
        if (c.compare(0, 3, "SWU") == 0)
            extended.push_back(c);
        else if (c.size() > 2 && c.compare(0, 2, "SW") == 0 && std::isdigit(static_cast<unsigned char>(c[2])))
            settings.push_back(c);
    }
    // "SW" after its language digit (the language is not kept in the file):
    // '1', memory keep 1, remote I/O 1, backlight 0, fourth switch 1.
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].substr(3), "11101");
    // "SW" U: the extended setting is its fourth value.
    ASSERT_EQ(extended.size(), 1u);
    EXPECT_EQ(extended[0].substr(9, 2), "02");
    EXPECT_TRUE(relay.State().programEnded);
}

} // namespace
} // namespace onlinetest

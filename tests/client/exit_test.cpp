// The launcher's end: File Exit, the window's close and the desktop's close
// request each end it with status 0, and the recent-file list, kept under the
// edition's key, is written then and shown in the File menu at the next start.
#include "tests/client/client_fixture.h"
#include "tests/harness/runtoend.h"

#include "platform/core/registry.h"

#include <cstring>
#include <ostream>

namespace clienttest {
namespace {

// Where the settings keep the launcher's recent files: the framework's list
// under the edition's key and the program's name.
const char kRecentListKey[] = "Software\\KAV\\VLM Client\\Recent File List";
// What the File menu's recent-file entry reads while the list is empty.
const char kEmptyRecentEntry[] = "Recent File";

// Entry `n` (from 1) of the stored list; "<none>" when there is none.
std::string StoredRecentFile(int n)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kRecentListKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<none>";
    char value[MAX_PATH + 1] = {};
    DWORD size = MAX_PATH;
    DWORD type = 0;
    const std::string entry = "File" + std::to_string(n);
    const LONG read = RegQueryValueEx(key, entry.c_str(), nullptr, &type, reinterpret_cast<LPBYTE>(value), &size);
    RegCloseKey(key);
    return read == ERROR_SUCCESS ? std::string(value, strnlen(value, size)) : "<none>";
}

// The File menu's first recent-file entry as the user sees it once the menu
// has opened.
struct RecentEntry {
    bool present = false;
    bool enabled = false;
    std::string text;
};

RecentEntry FirstRecentEntry(CFrameWnd* frame)
{
    RecentEntry entry;
    CMenu* bar = frame->GetMenu();
    for (int i = 0; bar && i < bar->GetMenuItemCount(); ++i) {
        CMenu* sub = bar->GetSubMenu(i);
        if (!sub || sub->GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) == 0xFFFFFFFFu)
            continue;
        frame->OnInitMenuPopup(sub, UINT(i), FALSE);
        const UINT state = sub->GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND);
        CString text;
        sub->GetMenuString(ID_FILE_MRU_FILE1, text, MF_BYCOMMAND);
        entry.present = true;
        entry.enabled = !(state & (MF_GRAYED | MF_DISABLED));
        entry.text = text.ToUtf8();
        break;
    }
    return entry;
}

struct ExitWay {
    const char* tag;
    std::function<void(CFrameWnd*)> exit;
};

void PrintTo(const ExitWay& way, std::ostream* os)
{
    *os << way.tag;
}

const ExitWay kExitWays[] = {
    {"FileExit", [](CFrameWnd* f) { f->SendMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0); }},
    {"CloseMessage", [](CFrameWnd* f) { f->SendMessage(WM_CLOSE); }},
    {"DesktopCloseRequest", [](CFrameWnd* f) { f->GetWidget()->close(); }},
};

class LauncherExitTest : public ClientTest, public ::testing::WithParamInterface<ExitWay> {};

TEST_P(LauncherExitTest, EndsWithStatusZeroAndTheNextStartShowsTheFileOpened)
{
    const std::string file = MakeFile("tank.vfb");
    // No list from an earlier test of the same process.
    RegDeleteKey(HKEY_CURRENT_USER, kRecentListKey);
    ASSERT_TRUE(Start());
    // Nothing opened yet: the entry is there, greyed.
    RecentEntry entry = FirstRecentEntry(frame);
    ASSERT_TRUE(entry.present);
    EXPECT_FALSE(entry.enabled);
    EXPECT_EQ(entry.text, kEmptyRecentEntry);

    app->OpenDocumentFile(CString::FromUtf8(file));
    ASSERT_EQ(Runs().size(), 1u);
    GetParam().exit(frame);
    frame = nullptr;
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(runtoend::RunToEnd(*app), 0);
    EXPECT_EQ(StoredRecentFile(1), file);
    const std::string second = StoredRecentFile(2);
    EXPECT_TRUE(second.empty() || second == "<none>") << second;

    // The next start: the file heads the list, and its entry can be chosen.
    app.reset();
    ASSERT_TRUE(Start());
    entry = FirstRecentEntry(frame);
    ASSERT_TRUE(entry.present);
    EXPECT_TRUE(entry.enabled);
    EXPECT_EQ(entry.text.substr(0, 3), "&1 ");
    EXPECT_EQ(entry.text.substr(entry.text.size() - std::strlen("tank.vfb")), "tank.vfb");
    Command(ID_FILE_MRU_FILE1);
    const std::vector<EditorRun> runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].program, ProgramDir() + "/VLMFBD");
    EXPECT_EQ(runs[1].handOff, "1\r\n" + file + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Exit, LauncherExitTest, ::testing::ValuesIn(kExitWays),
                         [](const ::testing::TestParamInfo<ExitWay>& info) { return std::string(info.param.tag); });

} // namespace
} // namespace clienttest

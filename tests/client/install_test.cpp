// cmake --install into a scratch prefix: the program directory holds every
// file the programs load, the desktop finds the programs and the program
// files' types, and the installed launcher starts the installed editor.
#include "platform/core/paths.h"
#include "platform/core/threads.h"

#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p)
{
    return testenv::ReadFile(p.string());
}

// The children of process `parent`, from /proc.
std::vector<int> ChildrenOf(int parent)
{
    std::vector<int> kids;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string stat = Slurp(entry.path() / "stat");
        std::size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(stat.substr(close + 2));
        char state = 0;
        int ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent)
            kids.push_back(std::stoi(name));
    }
    return kids;
}

class InstallTest : public ::testing::Test {
protected:
    static fs::path Prefix() { return fs::path(testenv::ScratchDir()) / "prefix with space"; }

    // Installs the build into the scratch prefix. Every rule belongs to the
    // default component; naming it keeps the user's own install_manifest.txt
    // (the list of an installation to remove) out of the tests' way.
    static void Install()
    {
        const std::string log = testenv::ScratchDir() + "/install.log";
        // Appended piece by piece: gcc 12 warns (-Warray-bounds) about its
        // own inlined copies in one long chain of literals.
        std::string cmd = "\"";
        cmd += VLM_CMAKE_COMMAND;
        cmd += "\" --install \"";
        cmd += VLM_BUILD_TREE;
        cmd += "\" --component Unspecified --prefix \"";
        cmd += Prefix().string();
        cmd += "\" >\"";
        cmd += log;
        cmd += "\" 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(log);
    }
};

TEST_F(InstallTest, TheProgramDirectoryHoldsEveryFileTheProgramsLoad)
{
    ASSERT_NO_FATAL_FAILURE(Install());
    const fs::path launcherLink = Prefix() / "bin" / "VLMClient";
    ASSERT_TRUE(fs::is_symlink(launcherLink));
    const fs::path dir = fs::canonical(launcherLink).parent_path();

    // Every file the build lays out beside the programs.
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(testenv::BinDir())) {
        if (!entry.is_regular_file())
            continue;
        const fs::path rel = fs::relative(entry.path(), testenv::BinDir());
        EXPECT_TRUE(fs::is_regular_file(dir / rel)) << rel;
        ++files;
    }
    EXPECT_GT(files, 10);
    // Those the programs open by name, listed by hand.
    for (const char* name : {"VLMClient", "VLMFBD", "VLMLAD", "VLMV3_UpDate", "libPortKit.so", "VLMDll.res",
                             "BlkRes.res", "BlkRes_Simplified.res", "BlkRes_Traditional.res", "RngLib.res", "CHS16.FON", "VORLO.spe",
                             "VORLO_Symplified.spe", "VORLO_Traditional.spe", "VORLO.typ", "VORLO2.typ", "b2g.dat", "VLM Client/index.html"})
        EXPECT_TRUE(fs::is_regular_file(dir / name)) << name;
    for (const char* program : {"VLMClient", "VLMFBD", "VLMLAD", "VLMV3_UpDate"}) {
        EXPECT_NE(fs::status(dir / program).permissions() & fs::perms::owner_exec, fs::perms::none) << program;
        EXPECT_EQ(fs::canonical(Prefix() / "bin" / program), dir / program);
    }

    // The desktop's menu and file manager: entries with the installed paths,
    // the program files' types and the icons.
    const fs::path apps = Prefix() / "share" / "applications";
    const std::string client = Slurp(apps / "vlm-client.desktop");
    const std::string fbd = Slurp(apps / "vlm-fbd.desktop");
    const std::string lad = Slurp(apps / "vlm-lad.desktop");
    EXPECT_NE(client.find("Name=VLM Client\n"), std::string::npos);
    EXPECT_NE(client.find("Exec=\"" + (dir / "VLMClient").string() + "\"\n"), std::string::npos) << client;
    EXPECT_NE(fbd.find("Exec=\"" + (dir / "VLMFBD").string() + "\" %f\n"), std::string::npos) << fbd;
    EXPECT_NE(fbd.find("MimeType=application/x-vlm-fbd.document;"), std::string::npos);
    EXPECT_NE(lad.find("Exec=\"" + (dir / "VLMLAD").string() + "\" %f\n"), std::string::npos) << lad;
    EXPECT_NE(lad.find("MimeType=application/x-vlm-lad.document;"), std::string::npos);
    const std::string mime = Slurp(Prefix() / "share" / "mime" / "packages" / "vlm.xml");
    EXPECT_NE(mime.find("<glob pattern=\"*.vfb\"/>"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.vor\"/>"), std::string::npos);
    for (const char* icon : {"vlm-client", "vlm-fbd", "vlm-lad"})
        EXPECT_TRUE(fs::is_regular_file(Prefix() / "share/icons/hicolor/scalable/apps" / (std::string(icon) + ".svg")))
            << icon;
}

// The installation's uninstall.sh takes away what the installation put in
// place, the folders it made, the caches made from its file types and the
// installed editors' registrations for the user, and nothing else.
TEST_F(InstallTest, UninstallRemovesWhatTheInstallationPutThereAndNothingElse)
{
    // The user's own file in a folder the installation also fills.
    const fs::path own = Prefix() / "share" / "applications" / "notes.desktop";
    fs::create_directories(own.parent_path());
    ASSERT_TRUE(testenv::WriteFile(own.string(), "[Desktop Entry]\nName=Notes\n"));
    // Installed twice: the second installation must not make the first one's files forgotten.
    ASSERT_NO_FATAL_FAILURE(Install());
    const fs::path dir = fs::canonical(Prefix() / "bin" / "VLMClient").parent_path();
    ASSERT_NO_FATAL_FAILURE(Install());
    // What an installed editor registers for its user, and an entry of another program.
    const fs::path userData = std::getenv("XDG_DATA_HOME");
    const fs::path userEntry = userData / "applications" / "vlm-VLMFBD.desktop";
    const fs::path userType = userData / "mime" / "packages" / "vlm-fbd.document.xml";
    const fs::path otherEntry = userData / "applications" / "vlm-Other.desktop";
    fs::create_directories(userType.parent_path());
    fs::create_directories(userEntry.parent_path());
    ASSERT_TRUE(testenv::WriteFile(userEntry.string(), "[Desktop Entry]\nExec=\"" + (dir / "VLMFBD").string() +
                                                           "\" %f\nMimeType=application/x-vlm-fbd.document;\n"));
    ASSERT_TRUE(testenv::WriteFile(userType.string(), "<mime-info/>\n"));
    ASSERT_TRUE(testenv::WriteFile(otherEntry.string(), "[Desktop Entry]\nExec=\"/elsewhere/Other\" %f\n"));

    const std::string log = testenv::ScratchDir() + "/uninstall.log";
    const std::string cmd = "\"" + (dir / "uninstall.sh").string() + "\" >\"" + log + "\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(log);

    // Left in the prefix: the user's file and its folders (with the cache of
    // the desktop's tool when it is installed).
    std::set<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(Prefix()))
        if (entry.path().filename() != "mimeinfo.cache")
            left.insert(fs::relative(entry.path(), Prefix()).string());
    EXPECT_EQ(left, (std::set<std::string>{"share", "share/applications", "share/applications/notes.desktop"}))
        << Slurp(log);
    EXPECT_FALSE(fs::exists(userEntry));
    EXPECT_FALSE(fs::exists(userType));
    EXPECT_TRUE(fs::exists(otherEntry));
}

// Every file under `root` with its bytes ("" for a folder), by its path
// below `root`.
std::map<std::string, std::string> TreeOf(const fs::path& root)
{
    std::map<std::string, std::string> tree;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec))
        tree[fs::relative(entry.path(), root).string()] = entry.is_regular_file() ? Slurp(entry.path()) : "";
    return tree;
}

// An installed editor whose entries the desktop does not read (the scratch
// prefix is none of the desktop's data folders) registers its file type for
// the user and brings the user's type and application databases up to date,
// so that a .vor file is its type at once; uninstall.sh then leaves the
// user's data folder as it was before: on a fresh account, and beside an
// entry of the user's own in a folder that had no application database.
TEST_F(InstallTest, AnInstalledEditorRefreshesTheUsersDatabasesAndUninstallLeavesThemAsBefore)
{
    for (const char* tool : {"update-mime-database", "update-desktop-database"})
        if (std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) != 0)
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    const fs::path data = std::getenv("XDG_DATA_HOME");
    const fs::path record = fs::path(std::getenv("XDG_CONFIG_HOME")) / "VLM" / "desktop-files.txt";
    struct Case {
        const char* account;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"fresh account", [] {}},
        {"an entry of the user's own",
         [&] {
             fs::create_directories(data / "applications");
             ASSERT_TRUE(testenv::WriteFile((data / "applications" / "notes.desktop").string(),
                                            "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes\n"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        fs::remove_all(data);
        fs::create_directories(data);
        c.before();
        const auto before = TreeOf(data);

        ASSERT_NO_FATAL_FAILURE(Install());
        const fs::path dir = fs::canonical(Prefix() / "bin" / "VLMLAD").parent_path();
        // Started as from the desktop's menu; it ends once its window has shown.
        const std::string log = testenv::ScratchDir() + "/editor.log";
        const std::string run = "VLM_QUIT_WHEN_SHOWN=1 \"" + (dir / "VLMLAD").string() + "\" >\"" + log + "\" 2>&1";
        ASSERT_EQ(std::system(run.c_str()), 0) << Slurp(log);

        // The user's databases know the type and the program that opens it.
        EXPECT_NE(Slurp(data / "mime" / "globs2").find("application/x-vlm-lad.document:*.vor"), std::string::npos);
        EXPECT_TRUE(fs::is_regular_file(data / "mime" / "mime.cache"));
        EXPECT_NE(Slurp(data / "applications" / "mimeinfo.cache")
                      .find("application/x-vlm-lad.document=vlm-VLMLAD.desktop;"),
                  std::string::npos);

        const std::string uninstallLog = testenv::ScratchDir() + "/uninstall.log";
        const std::string uninstall = "\"" + (dir / "uninstall.sh").string() + "\" >\"" + uninstallLog + "\" 2>&1";
        ASSERT_EQ(std::system(uninstall.c_str()), 0) << Slurp(uninstallLog);
        EXPECT_EQ(TreeOf(data), before) << Slurp(uninstallLog);
        EXPECT_FALSE(fs::exists(record));
    }
}

TEST_F(InstallTest, TheInstalledLauncherStartsTheInstalledEditor)
{
    ASSERT_NO_FATAL_FAILURE(Install());
    const fs::path dir = fs::canonical(Prefix() / "bin" / "VLMClient").parent_path();
    const std::string file = testenv::ScratchDir() + "/tank.vfb";
    ASSERT_TRUE(testenv::WriteFile(file, "not a diagram"));
    const std::string handOff = vlm::RuntimeFile("curfile.ini").ToUtf8();
    ASSERT_FALSE(handOff.empty());

    // Started as the desktop entry would, with the file named on the command line.
    std::string commandLine = "\"" + (dir / "VLMClient").string() + "\" \"" + file + "\"";
    STARTUPINFO startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION launcher = {};
    ASSERT_TRUE(CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                              nullptr, &startup, &launcher))
        << vlm::LastProcessError();

    // The launcher starts VLMFBD of its own directory, which takes the hand-off file.
    int editor = 0;
    fs::path editorExe;
    bool handedOver = false;
    for (int i = 0; i < 300 && !(editor && handedOver); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!editor)
            for (int kid : ChildrenOf(int(launcher.dwProcessId))) {
                std::error_code ec;
                editorExe = fs::read_symlink("/proc/" + std::to_string(kid) + "/exe", ec);
                // A child seen between its fork and its exec is still the launcher.
                if (!ec && editorExe != dir / "VLMClient") {
                    editor = kid;
                    break;
                }
            }
        handedOver = editor && !fs::exists(fs::symlink_status(handOff));
    }
    EXPECT_NE(editor, 0) << "no editor was started";
    EXPECT_EQ(editorExe, dir / "VLMFBD");
    EXPECT_TRUE(handedOver) << "the editor did not take the hand-off file";

    if (editor)
        ::kill(editor, SIGKILL);
    ::kill(pid_t(launcher.dwProcessId), SIGKILL);
    WaitForSingleObject(launcher.hProcess, INFINITE);
    CloseHandle(launcher.hProcess);
    CloseHandle(launcher.hThread);
}

} // namespace

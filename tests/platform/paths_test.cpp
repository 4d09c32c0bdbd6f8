// Paths: the temporary and program directories, path normalising, and the
// per-user runtime directory that refuses folders another user could reach.
#include "platform/core/paths.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using testenv::EnvGuard;

TEST(Paths, TempPathEndsWithSlashAndFollowsTmpdir)
{
    EnvGuard g("TMPDIR");
    std::string scratch = testenv::ScratchDir() + "/tmp";
    // The two slashes at the end must come back as one.
    setenv("TMPDIR", (scratch + "//").c_str(), 1);
    char buf[MAX_PATH];
    DWORD n = GetTempPath(MAX_PATH, buf);
    EXPECT_EQ(std::string(buf), scratch + "/");
    // On success the count leaves out the terminator: the folder's length plus one for the slash.
    EXPECT_EQ(n, scratch.size() + 1);
    char tiny[4];
    EXPECT_EQ(GetTempPath(4, tiny), scratch.size() + 2); // size needed, with the terminator
    // A TMPDIR naming a folder that does not exist counts as unset, so both cases give /tmp/.
    setenv("TMPDIR", (scratch + "/missing").c_str(), 1);
    EXPECT_EQ(vlm::TempDir(), "/tmp/");
    unsetenv("TMPDIR");
    EXPECT_EQ(vlm::TempDir(), "/tmp/");
}

TEST(Paths, ProgramDirIsTheExecutablesFolder)
{
    CString exe = vlm::ModuleFileName();
    EXPECT_EQ(fs::path(exe.str()).filename(), "test_platform");
    // The folder found from the executable has no slash at its end, so one is added here; a folder
    // set by hand keeps its own, as "/opt/vlm/" below shows.
    EXPECT_EQ(vlm::ProgramDir() + "/test_platform", exe);
    vlm::SetProgramDir("/opt\\vlm\\");
    EXPECT_EQ(vlm::ProgramDir(), "/opt/vlm/");
    // Null drops the folder set above, and the executable's folder is used again.
    vlm::SetProgramDir(nullptr);
    EXPECT_EQ(vlm::ProgramDir() + "/test_platform", exe);
}

TEST(Paths, NormaliseTurnsBackslashesIntoSingleSlashes)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"/tmp/\\curfile.ini", "/tmp/curfile.ini"},
        {"/opt/vlm\\VORLO.spe", "/opt/vlm/VORLO.spe"},
        {"a\\\\b//c", "a/b/c"},
        {"", ""},
        {"plain", "plain"},
        // GB18030 "\xD6\x5C" keeps its trail byte: it is a character, not a separator.
        {"/home/\xD6\x5C\\x.vfb", "/home/\xD6\x5C/x.vfb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vlm::NormalizePath(c.in), c.out) << c.in;
    // The slash ending the first part and the backslash opening the second collapse into one
    // separator.
    EXPECT_EQ(vlm::JoinPath("/tmp/", "\\curfile.ini"), "/tmp/curfile.ini");
}

TEST(RuntimeDir, UsesXdgRuntimeDirWhenPrivate)
{
    CString dir;
    std::string why;
    ASSERT_TRUE(vlm::RuntimeDir(dir, &why)) << why;
    // The test sets nothing itself: the variable must already name a private folder when the
    // program starts.
    EXPECT_EQ(dir, std::getenv("XDG_RUNTIME_DIR"));
    EXPECT_EQ(vlm::RuntimeFile("curfile.ini"), dir + "/curfile.ini");
}

// Steers RuntimeDir to its fallback, a folder named after the effective user id under TMPDIR. The
// fixture works out that path but does not create it, so each test decides what RuntimeDir finds
// there.
class OwnRuntimeDir : public testing::Test {
protected:
    void SetUp() override
    {
        unsetenv("XDG_RUNTIME_DIR");
        // The test's name in the path keeps one test's planted entries out of another's way.
        m_tmp = testenv::ScratchDir() + "/rt-" + testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(m_tmp);
        setenv("TMPDIR", m_tmp.c_str(), 1);
        m_own = m_tmp + "/vlm-" + std::to_string(geteuid());
    }
    // Members are built before SetUp runs, so both guards exist before it changes the variables.
    EnvGuard m_x{"XDG_RUNTIME_DIR"};
    EnvGuard m_t{"TMPDIR"};
    std::string m_tmp, m_own;
};

TEST_F(OwnRuntimeDir, CreatedPrivateUnderTempWithoutXdg)
{
    CString dir;
    std::string why;
    ASSERT_TRUE(vlm::RuntimeDir(dir, &why)) << why;
    EXPECT_EQ(dir, m_own);
    struct stat st;
    // lstat does not follow links, so a link to a folder would fail the check below.
    ASSERT_EQ(lstat(m_own.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_TRUE(vlm::RuntimeDir(dir, &why)) << why; // opened again
}

TEST_F(OwnRuntimeDir, PlantedSymlinkIsRefused)
{
    // Another user could point the name at a folder of theirs.
    std::string target = m_tmp + "/elsewhere";
    fs::create_directories(target);
    // The target is itself private and the user's own, which leaves the link as the only ground
    // for refusal.
    chmod(target.c_str(), 0700);
    fs::create_directory_symlink(target, m_own);
    CString dir;
    std::string why;
    EXPECT_FALSE(vlm::RuntimeDir(dir, &why));
    EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;
    // With no acceptable folder the file name comes back empty, so callers must check for that
    // before opening it.
    EXPECT_TRUE(vlm::RuntimeFile("curfile.ini").IsEmpty());
}

TEST_F(OwnRuntimeDir, FolderOthersMayEnterIsRefused)
{
    // Group access, access for others, both, and entering without listing: each is enough for
    // refusal.
    for (mode_t mode : {0750, 0705, 0777, 0711}) {
        fs::remove_all(m_own);
        ASSERT_EQ(mkdir(m_own.c_str(), 0700), 0);
        // chmod sets the exact mode, whereas the umask can take bits away from the mode given to
        // mkdir.
        chmod(m_own.c_str(), mode);
        CString dir;
        std::string why;
        EXPECT_FALSE(vlm::RuntimeDir(dir, &why)) << std::oct << mode;
        EXPECT_NE(why.find("0700"), std::string::npos) << why;
    }
    // A planted plain file in its place is refused too.
    fs::remove_all(m_own);
    ASSERT_TRUE(testenv::WriteFile(m_own, "x"));
    CString dir;
    EXPECT_FALSE(vlm::RuntimeDir(dir));
}

TEST_F(OwnRuntimeDir, FolderOfAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    ASSERT_EQ(mkdir(m_own.c_str(), 0700), 0);
    // The mode stays 0700, so only the owner can be the reason for the refusal.
    ASSERT_EQ(chown(m_own.c_str(), 65534, 65534), 0);
    CString dir;
    std::string why;
    EXPECT_FALSE(vlm::RuntimeDir(dir, &why));
    EXPECT_NE(why.find("another user"), std::string::npos) << why;
}

TEST_F(OwnRuntimeDir, UnsafeXdgRuntimeDirFallsBackToOwnFolder)
{
    std::string shared = m_tmp + "/shared-run";
    fs::create_directories(shared);
    chmod(shared.c_str(), 0777);
    setenv("XDG_RUNTIME_DIR", shared.c_str(), 1);
    CString dir;
    std::string why;
    // An XDG folder open to others is passed over, not reported as a failure: the call succeeds
    // with the fallback folder, which it has to create here.
    ASSERT_TRUE(vlm::RuntimeDir(dir, &why)) << why;
    EXPECT_EQ(dir, m_own);
}

} // namespace

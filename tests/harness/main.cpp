// The main of every test program. Each CTest test runs in its own process; this
// gives the process a fresh scratch folder with its own HOME, XDG folders and
// TMPDIR, so no test sees what another left, nor the user's real settings, and
// runs widgets on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string MakeScratch()
{
    std::string base = fs::temp_directory_path().string();
    std::string pattern = base + "/vlm-test-XXXXXX";
    char* dir = mkdtemp(pattern.data());
    if (!dir)
        std::abort();
    return dir;
}

void SetupEnvironment(const std::string& root)
{
    const char* folders[][2] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_STATE_HOME", "home/.local/state"},
        {"XDG_RUNTIME_DIR", "run"},
        {"TMPDIR", "tmp"},
    };
    for (auto& f : folders) {
        std::string path = root + "/" + f[1];
        fs::create_directories(path);
        setenv(f[0], path.c_str(), 1);
    }
    chmod((root + "/run").c_str(), 0700);
    // Like /tmp, the temporary folder takes every user's files: a test that
    // acts as another user finds its own runtime folder there.
    chmod((root + "/tmp").c_str(), 01777);
    setenv("VLM_TEST_SCRATCH", root.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("VLM_EXTRA_PORTS");
    // The link's reply time-outs stay those of the programs unless the run
    // asks for a share of them (VLM_LINK_TIME_PERCENT): shortened, a silent
    // relay's tests finish sooner, but a busy machine's late reply may then
    // be taken for silence.
    // Fonts and locale must not depend on the machine's desktop settings.
    setenv("LC_ALL", "C.UTF-8", 1);
}

} // namespace

int main(int argc, char** argv)
{
    std::string root = MakeScratch();
    SetupEnvironment(root);
    testing::InitGoogleTest(&argc, argv);
    int rc;
    {
        QApplication app(argc, argv);
        rc = RUN_ALL_TESTS();
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return rc;
}

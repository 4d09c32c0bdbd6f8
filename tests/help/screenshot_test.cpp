// Pictures of help pages as a browser engine renders them, kept in the test
// program's output folder (help-shots/) for a person to look at. Runs when
// the chromium package is installed; otherwise the test says why it did nothing.
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(HelpScreenshots, BlockPagesWithTheirTimingPictures)
{
    if (std::system("command -v chromium >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "chromium is not installed (Debian package 'chromium')";
    const fs::path bin = VLM_TEST_BIN_DIR;
    const fs::path shots = fs::path(testenv::OutputSubdir("help-shots"));
    fs::create_directories(shots);
    const struct {
        const char* page;
        const char* png;
    } pages[] = {
        {"DUD/Function%20Block/timer.htm", "fbd-timer.png"},
        {"DUD/Function%20Block/counter.htm", "fbd-counter.png"},
        {"DUD/index.html", "fbd-index.png"},
        {"LAD/FunctionBlock.htm", "lad-functionblock.png"},
    };
    for (const auto& p : pages) {
        const fs::path out = shots / p.png;
        fs::remove(out);
        const std::string cmd = "timeout 60 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
                                "--window-size=1000,1800 --screenshot='" +
                                out.string() + "' 'file://" + bin.string() + "/" + p.page + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        EXPECT_TRUE(fs::exists(out) && fs::file_size(out) > 10000) << out;
    }
}

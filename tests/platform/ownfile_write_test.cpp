// Writing a small private file (the launcher's hand-off file): the new file
// is the user's alone, takes the place of a file or a planted link without
// following it, and a failure leaves the old entry and no stray file behind.
#include "platform/core/paths.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string FreshDir(const char* name)
{
    fs::path d = fs::path(testenv::ScratchDir()) / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d.string();
}

int EntryCount(const std::string& dir)
{
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++n;
    return n;
}

TEST(OwnFileWrite, WritesTheBytesForTheUserAlone)
{
    const std::string dir = FreshDir("fresh");
    const std::string path = dir + "/curfile.ini";
    const std::string bytes("1\r\n/a b/\xb2\xe2\xca\xd4.vfb\r\n"); // a GB18030 file name
    std::string why;
    ASSERT_TRUE(vlm::WriteOwnFile(CString::FromUtf8(path), bytes, &why)) << why;
    EXPECT_EQ(testenv::ReadFile(path), bytes);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(EntryCount(dir), 1) << "no temporary file is left";
    // Written again: replaced, not appended.
    ASSERT_TRUE(vlm::WriteOwnFile(CString::FromUtf8(path), std::string("0\r\n", 3)));
    EXPECT_EQ(testenv::ReadFile(path), std::string("0\r\n", 3));
}

TEST(OwnFileWrite, APlantedLinkIsReplacedAndItsTargetLeftAlone)
{
    const std::string dir = FreshDir("planted");
    const std::string target = testenv::ScratchDir() + "/target.txt";
    testenv::WriteFile(target, "keep");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    const std::string path = dir + "/curfile.ini";
    fs::create_symlink(target, path);
    ASSERT_TRUE(vlm::WriteOwnFile(CString::FromUtf8(path), "0\r\n"));
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(testenv::ReadFile(path), "0\r\n");
    EXPECT_EQ(testenv::ReadFile(target), "keep");
    // A dangling link as well.
    fs::remove(path);
    fs::create_symlink(dir + "/nowhere", path);
    ASSERT_TRUE(vlm::WriteOwnFile(CString::FromUtf8(path), "0\r\n"));
    EXPECT_FALSE(fs::exists(dir + "/nowhere"));
    EXPECT_EQ(testenv::ReadFile(path), "0\r\n");
}

TEST(OwnFileWrite, AFailureSaysWhyAndLeavesNothingBehind)
{
    const std::string dir = FreshDir("failing");
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"a folder in the way", dir + "/curfile.ini"},
        {"a missing folder", dir + "/missing/curfile.ini"},
    };
    fs::create_directories(dir + "/curfile.ini");
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(vlm::WriteOwnFile(CString::FromUtf8(c.path), "0\r\n", &why)) << c.what;
        EXPECT_NE(why.find(c.path), std::string::npos) << c.what << ": " << why;
    }
    EXPECT_TRUE(fs::is_directory(dir + "/curfile.ini"));
    EXPECT_EQ(EntryCount(dir), 1) << "no temporary file is left";
}

} // namespace

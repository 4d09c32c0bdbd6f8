// How often the registry reads its files: a hive file is read once, however
// many values the programs look up while they start (a settings file of the
// largest size read holds ten thousand values), and read again only after it
// has changed: saved by another program, written in place by anything else.
// A settings file that is no regular file is set aside unread.
#include "platform/core/registry.h"
#include "tests/harness/largehive.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace registryreads {
namespace {

namespace fs = std::filesystem;

const char* const kRegistryKey = "KAV";
const char* const kApplication = "VLMFBD";
const char* const kSection = "Settings";
const std::string kSettingsKey = std::string("Software\\") + kRegistryKey + "\\" + kApplication + "\\" + kSection;
constexpr int kEveryNthValue = 97;
constexpr std::uintmax_t kLargestFileRead = std::uintmax_t(1) << 20;

std::string HiveFile()
{
    const std::string file = vlm::RegistryHiveFile(HKEY_CURRENT_USER);
    fs::create_directories(fs::path(file).parent_path());
    return file;
}

// Writes a file over the hive file as another program would: a new file
// renamed over it.
void ReplaceHiveFile(const std::string& text)
{
    const std::string file = HiveFile();
    ASSERT_TRUE(testenv::WriteFile(file + ".other", text));
    ASSERT_EQ(::rename((file + ".other").c_str(), file.c_str()), 0);
}

TEST(RegistryReads, ALargeSettingsFileIsReadOnceForAllTheValuesLookedUp)
{
    ReplaceHiveFile(testenv::LargeHiveText(kSettingsKey));
    const std::uintmax_t size = fs::file_size(HiveFile());
    ASSERT_LT(size, kLargestFileRead);
    ASSERT_GT(size, kLargestFileRead - kLargestFileRead / 64) << "just under the largest file read";

    const std::uint64_t before = vlm::RegistryFileReads();
    vlm::Profile profile(kRegistryKey, kApplication);
    int looked = 0;
    for (int k = 1; k <= testenv::kLargeHiveValues; k += kEveryNthValue, ++looked) {
        std::string name = testenv::LargeHiveValueName(k);
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c))); // names are found without regard to case
        EXPECT_EQ(profile.GetProfileString(kSection, name.c_str(), "missing"), testenv::LargeHiveValueText(k)) << k;
    }
    const std::string last = testenv::LargeHiveValueName(testenv::kLargeHiveValues);
    EXPECT_EQ(profile.GetProfileString(kSection, last.c_str(), "missing"),
              testenv::LargeHiveValueText(testenv::kLargeHiveValues));
    EXPECT_EQ(profile.GetProfileString(kSection, "Value00000", "missing"), "missing");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD values = 0;
    EXPECT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                              nullptr, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(values, DWORD(testenv::kLargeHiveValues));
    ASSERT_GT(looked, 100);
    EXPECT_EQ(vlm::RegistryFileReads() - before, 1u);
}

// After each change the value looked up three times is the file's; the file
// was read again for a change made by anything but this program, and not
// for this program's own save.
TEST(RegistryReads, AFileIsReadAgainOnlyAfterSomethingElseChangedIt)
{
    auto hive = [](const char* text) {
        return "; VLM registry hive HKEY_CURRENT_USER\n\n[" + kSettingsKey + "]\n\"Language\"=sz:\"" + text + "\"\n";
    };
    ReplaceHiveFile(hive("first"));
    vlm::Profile profile(kRegistryKey, kApplication);
    ASSERT_EQ(profile.GetProfileString(kSection, "Language"), "first");

    struct Change {
        const char* what;
        std::function<void()> make;
        const char* value;
        bool readAgain;
    } const changes[] = {
        {"another program's save",
         [&] {
             const pid_t child = fork();
             ASSERT_GE(child, 0);
             if (child == 0)
                 _exit(vlm::Profile(kRegistryKey, kApplication).WriteProfileString(kSection, "Language", "second") ? 0
                                                                                                                 : 1);
             int status = 0;
             ASSERT_EQ(waitpid(child, &status, 0), child);
             ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
         },
         "second", true},
        {"a new file renamed over it", [&] { ReplaceHiveFile(hive("third")); }, "third", true},
        // The same size, at once: the file's times may not tell it.
        {"written in place, the same size", [&] { ASSERT_TRUE(testenv::WriteFile(HiveFile(), hive("fifth"))); },
         "fifth", true},
        {"written in place, another size", [&] { ASSERT_TRUE(testenv::WriteFile(HiveFile(), hive("sixth!"))); },
         "sixth!", true},
        {"this program's own save",
         [&] { ASSERT_TRUE(profile.WriteProfileString(kSection, "Language", "seventh")); }, "seventh", false},
        {"written in place after this program's save",
         [&] { ASSERT_TRUE(testenv::WriteFile(HiveFile(), hive("eighth!"))); }, "eighth!", true},
        {"removed", [&] { ASSERT_TRUE(fs::remove(HiveFile())); }, "none", false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = vlm::RegistryFileReads();
        ASSERT_NO_FATAL_FAILURE(c.make());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(profile.GetProfileString(kSection, "Language", "none"), c.value);
        EXPECT_EQ(vlm::RegistryFileReads() - before, c.readAgain ? 1u : 0u);
    }
}

TEST(RegistryReads, ASettingsFileThatIsNoRegularFileIsSetAsideUnread)
{
    const std::string file = HiveFile();
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    vlm::Profile profile(kRegistryKey, kApplication);
    // Read as empty, without waiting for a writer of the pipe.
    EXPECT_EQ(profile.GetProfileString(kSection, "Language", "default"), "default");
    ASSERT_TRUE(profile.WriteProfileString(kSection, "Language", "kept"));
    struct stat st {};
    ASSERT_EQ(::stat((file + ".damaged").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe itself is set aside";
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(profile.GetProfileString(kSection, "Language", "default"), "kept");
}

TEST(RegistryReads, ADamagedFileIsKeptEvenWhereAPipeHoldsTheOldCopysPlace)
{
    const std::string file = HiveFile();
    fs::remove(file + ".damaged");
    ASSERT_EQ(::mkfifo((file + ".damaged").c_str(), 0600), 0);
    const std::string damaged = "[" + kSettingsKey + "]\n\"Language\"=sz:\"de\"\ngarbage line\n";
    ReplaceHiveFile(damaged);
    vlm::Profile profile(kRegistryKey, kApplication);
    EXPECT_EQ(profile.GetProfileString(kSection, "Language", "default"), "de");
    // The save must not wait for a reader of the pipe; the copy takes its place.
    ASSERT_TRUE(profile.WriteProfileString(kSection, "Window", "maximised"));
    struct stat st {};
    ASSERT_EQ(::stat((file + ".damaged").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(testenv::ReadFile(file + ".damaged"), damaged);
    EXPECT_EQ(profile.GetProfileString(kSection, "Window", ""), "maximised");
}

} // namespace
} // namespace registryreads

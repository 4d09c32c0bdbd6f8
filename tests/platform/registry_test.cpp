// The file-backed registry: round trips of every value kind, enumeration and
// deletion, key names without regard to case, isolation between test
// processes, writers in parallel (threads and processes), damaged files, the
// serial-device key, the application profile and the recent-file list.
#include "platform/core/registry.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Creates the key, or opens it if it exists, and hands back a handle that the caller must close.
// The root may itself be an open key, in which case the path is taken relative to it. After a
// failure the result is normally still null, so tests that cannot go on without the handle assert
// on it.
HKEY Create(HKEY root, const char* path)
{
    HKEY k = nullptr;
    DWORD disp = 0;
    // EXPECT is used because gtest's ASSERT macros need a function returning void, and this one
    // returns the handle.
    EXPECT_EQ(RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &k, &disp),
              ERROR_SUCCESS);
    return k;
}

// Reads a value in two steps: a call without a buffer learns the size, then a second call fetches
// the bytes. Text comes back with its terminator, so expectations count it. A failure becomes the
// error code in angle brackets, such as "<2>" for ERROR_FILE_NOT_FOUND or "<6>" for
// ERROR_INVALID_HANDLE, which lets one string comparison cover both outcomes.
std::string QueryBytes(HKEY k, const char* name, DWORD* typeOut = nullptr, LONG* result = nullptr)
{
    DWORD type = 0, size = 0;
    LONG r = RegQueryValueEx(k, name, nullptr, &type, nullptr, &size);
    std::string bytes(size, '\0');
    // The second call is skipped after a failed first one, so the code reported is that of the
    // first failure.
    if (r == ERROR_SUCCESS)
        r = RegQueryValueEx(k, name, nullptr, &type, reinterpret_cast<LPBYTE>(bytes.data()), &size);
    if (typeOut)
        *typeOut = type;
    if (result)
        *result = r;
    // The second call may have changed the size, so the result is cut to what it reported and not
    // to the buffer's length.
    return r == ERROR_SUCCESS ? bytes.substr(0, size) : std::string("<") + std::to_string(r) + ">";
}

// Stores text with its terminator: the length passed is one more than the characters. The ASSERT
// ends only this helper; the calling test records the failure and carries on.
void SetSz(HKEY k, const char* name, const std::string& text)
{
    ASSERT_EQ(RegSetValueEx(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), DWORD(text.size() + 1)),
              ERROR_SUCCESS);
}

TEST(Registry, ValuesRoundTripWithTheirTypesAndBytes)
{
    HKEY k = Create(HKEY_CURRENT_USER, "Software\\KAV\\VLMFBD\\Settings");
    ASSERT_NE(k, nullptr);
    // The bytes include what a line-based text file uses as syntax: quote, backslash, line break,
    // equals sign and brackets, besides a control character and double-byte text.
    const std::string gb = "\xD6\xC3\xB2\xE2\\x\"q\n\x01=[]"; // GB18030 text with bytes the file must escape
    SetSz(k, "Name", gb);
    DWORD dw = 0xDEADBEEF;
    ASSERT_EQ(RegSetValueEx(k, "Count", 0, REG_DWORD, reinterpret_cast<BYTE*>(&dw), 4), ERROR_SUCCESS);
    // Zero bytes stand at both ends, so handling the data as a C string would lose it.
    const BYTE bin[] = {0, 1, 0xFF, '\n', '"', 0};
    ASSERT_EQ(RegSetValueEx(k, "Blob", 0, REG_BINARY, bin, sizeof bin), ERROR_SUCCESS);
    // A null name addresses the key's default value, which is read back further down under the
    // empty name. The length 8 is seven letters and the terminator.
    ASSERT_EQ(RegSetValueEx(k, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("default"), 8), ERROR_SUCCESS);
    // A value with no data still exists: it must read back as an empty result and not as "<2>".
    ASSERT_EQ(RegSetValueEx(k, "Empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    RegCloseKey(k);

    // A fresh handle reads what the file holds.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\kav\\vlmfbd\\SETTINGS", 0, KEY_READ, &k), ERROR_SUCCESS);
    DWORD type = 0;
    EXPECT_EQ(QueryBytes(k, "name", &type), gb + '\0');
    EXPECT_EQ(type, REG_SZ);
    // The number is held low byte first, so 0xDEADBEEF reads as EF BE AD DE.
    EXPECT_EQ(QueryBytes(k, "Count", &type), std::string("\xEF\xBE\xAD\xDE", 4));
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(QueryBytes(k, "Blob", &type), std::string(reinterpret_cast<const char*>(bin), sizeof bin));
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(QueryBytes(k, ""), std::string("default", 8));
    EXPECT_EQ(QueryBytes(k, "Empty"), "");
    EXPECT_EQ(QueryBytes(k, "Missing"), "<2>");
    RegCloseKey(k);
    std::string file = testenv::ReadFile(vlm::RegistryHiveFile(HKEY_CURRENT_USER));
    // The section heading carries the spelling used when the key was created, although the later
    // open used other case.
    EXPECT_NE(file.find("[Software\\KAV\\VLMFBD\\Settings]"), std::string::npos) << file;
    EXPECT_NE(file.find("\"Count\"=dword:deadbeef"), std::string::npos) << file;
}

// Covers the size protocol that QueryBytes relies on: asking without a buffer, and offering one
// that is too small.
TEST(Registry, SizeQueryAndShortBuffer)
{
    HKEY k = Create(HKEY_CURRENT_USER, "Software\\Sizes");
    SetSz(k, "Path", "/opt/vlm");
    DWORD size = 0, type = 0;
    EXPECT_EQ(RegQueryValueEx(k, "Path", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    // Eight characters of "/opt/vlm" and the terminator.
    EXPECT_EQ(size, 9u);
    char small[4] = {'x', 'x', 'x', 'x'};
    size = sizeof small;
    // A buffer of 4 bytes cannot take 9, so the call fails, replaces the size with the 9 it needs
    // and leaves the buffer's first byte as it was.
    EXPECT_EQ(RegQueryValueEx(k, "Path", nullptr, &type, reinterpret_cast<LPBYTE>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 9u);
    EXPECT_EQ(small[0], 'x'); // nothing half-copied
    // A text stored without its terminator reads back with one.
    ASSERT_EQ(RegSetValueEx(k, "Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3), ERROR_SUCCESS);
    // Three bytes were stored and four come back, so code that treats the buffer as a C string
    // finds its end.
    EXPECT_EQ(QueryBytes(k, "Bare"), std::string("abc", 4));
    RegCloseKey(k);
}

TEST(Registry, EnumerationAndDeletion)
{
    HKEY k = Create(HKEY_CURRENT_USER, "Software\\Enum");
    SetSz(k, "First", "1");
    SetSz(k, "Second", "2");
    // The replaced value keeps its place and its first spelling: the enumeration below expects
    // "First" with the data "one".
    SetSz(k, "FIRST", "one"); // same name, other case: replaces
    HKEY sub = Create(k, "Beta");
    RegCloseKey(sub);
    // One call creates the missing parent "alpha" as well as "deep".
    sub = Create(k, "alpha\\deep");
    RegCloseKey(sub);

    std::vector<std::pair<std::string, std::string>> values;
    char name[64];
    BYTE data[64];
    for (DWORD i = 0;; ++i) {
        // The sizes are both input and output: they go in as capacities and come back as actual
        // lengths, so they must be set again on every pass.
        DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
        LONG r = RegEnumValue(k, i, name, &nameSize, nullptr, &type, data, &dataSize);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        // A name's length leaves out the terminator, while the data size of a text includes it.
        EXPECT_EQ(nameSize, std::strlen(name));
        values.emplace_back(name, std::string(reinterpret_cast<char*>(data), dataSize));
    }
    EXPECT_EQ(values, (std::vector<std::pair<std::string, std::string>>{{"First", std::string("one", 4)},
                                                                        {"Second", std::string("2", 2)}}));
    // Index 1 is "Second", whose six letters and terminator do not fit in three bytes.
    DWORD tiny = 3, type = 0;
    EXPECT_EQ(RegEnumValue(k, 1, name, &tiny, nullptr, &type, nullptr, nullptr), ERROR_MORE_DATA);

    std::vector<std::string> keys;
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof name;
        LONG r = RegEnumKeyEx(k, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        keys.push_back(name);
    }
    // Subkeys are listed in order without regard to case: creation order, and plain byte order
    // with 'B' before 'a', would both put "Beta" first. Only direct children appear, so "deep" is
    // absent.
    EXPECT_EQ(keys, (std::vector<std::string>{"alpha", "Beta"}));

    EXPECT_EQ(RegDeleteValue(k, "first"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValue(k, "first"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(QueryBytes(k, "Second"), std::string("2", 2));
    EXPECT_EQ(RegDeleteKey(k, "ALPHA"), ERROR_ACCESS_DENIED); // still has a subkey
    // Deleting by path removes the last key named and leaves its parent, which is now empty and
    // can go in the next step.
    EXPECT_EQ(RegDeleteKey(k, "Alpha\\Deep"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(k, "alpha"), ERROR_SUCCESS);
    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyEx(k, "alpha", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(gone, nullptr);
    // A handle to a key deleted meanwhile reports it.
    HKEY beta = nullptr;
    // The handle is opened before the deletion and stays open across it, which is the situation
    // the write below is about.
    ASSERT_EQ(RegOpenKeyEx(k, "beta", 0, KEY_ALL_ACCESS, &beta), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(k, "Beta"), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(beta, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1), ERROR_KEY_DELETED);
    RegCloseKey(beta);
    RegCloseKey(k);
    // The second close of one handle is reported as an error, and the query after it fails with
    // code 6, ERROR_INVALID_HANDLE.
    EXPECT_EQ(RegCloseKey(k), ERROR_INVALID_HANDLE);
    EXPECT_EQ(QueryBytes(k, "Second"), "<6>");
}

TEST(Registry, ManyValuesKeepTheirOrderAndAreFoundInAnyCaseAfterDeletions)
{
    HKEY k = Create(HKEY_CURRENT_USER, "Software\\Many");
    constexpr int kValues = 100; // past several growths of the name index
    for (int i = 0; i < kValues; ++i)
        SetSz(k, ("Name" + std::to_string(i)).c_str(), std::to_string(i).c_str());
    // Removes 0, 3, 6 and so on up to 99: 34 values go and 66 stay, which leaves gaps all through
    // the order that later lookups must cope with.
    for (int i = 0; i < kValues; i += 3)
        ASSERT_EQ(RegDeleteValue(k, ("NAME" + std::to_string(i)).c_str()), ERROR_SUCCESS);
    SetSz(k, "name7", "seven"); // replaces Name7 in its place
    SetSz(k, "Name0", "back");  // deleted before: comes back last
    for (int i = 0; i < kValues; ++i) {
        // The test for 0 must come first, because 0 is also a multiple of 3 and would otherwise be
        // expected missing. The other multiples of 3 were deleted, 7 was replaced, and the rest
        // hold their own number with a terminator.
        const std::string expected = i == 0       ? std::string("back", 5)
                                     : i % 3 == 0 ? std::string("<2>")
                                     : i == 7     ? std::string("seven", 6)
                                                  : std::to_string(i) + '\0';
        EXPECT_EQ(QueryBytes(k, ("nAmE" + std::to_string(i)).c_str()), expected) << i;
    }
    std::vector<std::string> order;
    char name[64];
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof name;
        // Any error ends the loop, not just the end of the list; stopping too early shows up as a
        // shorter list in the comparison below.
        if (RegEnumValue(k, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        order.push_back(name);
    }
    // The 66 survivors in their order of creation, with "Name7" keeping its first spelling,
    // followed by "Name0", which was added anew.
    std::vector<std::string> expectedOrder;
    for (int i = 1; i < kValues; ++i)
        if (i % 3 != 0)
            expectedOrder.push_back("Name" + std::to_string(i));
    expectedOrder.push_back("Name0");
    EXPECT_EQ(order, expectedOrder);
    RegCloseKey(k);
}

TEST(Registry, AccessRightsAndDefaultValues)
{
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, "DUD.Document\\shell\\open\\command", &k), ERROR_SUCCESS);
    RegCloseKey(k);
    // The length argument is 0, yet the whole text is stored: for REG_SZ the call goes by the
    // terminator.
    EXPECT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "DUD.Document\\shell\\open\\command", REG_SZ, "/opt/vlm/VLMFBD %1", 0),
              ERROR_SUCCESS);
    char buf[64];
    LONG size = sizeof buf;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "DUD.Document\\shell\\open\\command", buf, &size), ERROR_SUCCESS);
    EXPECT_STREQ(buf, "/opt/vlm/VLMFBD %1");
    // The text has 18 characters, and the size counts the terminator.
    EXPECT_EQ(size, 19);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "DUD.Document", 0, KEY_READ, &k), ERROR_SUCCESS);
    // Rights are fixed when the handle is opened: one opened with KEY_READ cannot write, even
    // though the key itself can be changed through another handle.
    EXPECT_EQ(RegSetValueEx(k, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("y"), 2), ERROR_ACCESS_DENIED);
    RegCloseKey(k);
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "DUD.Document", 0, KEY_SET_VALUE, &k), ERROR_SUCCESS);
    DWORD type, cb = 0;
    // The value "x" was never stored, so ERROR_ACCESS_DENIED instead of "not found" shows that the
    // handle's rights are checked before the value is looked up.
    EXPECT_EQ(RegQueryValueEx(k, "x", nullptr, &type, nullptr, &cb), ERROR_ACCESS_DENIED);
    RegCloseKey(k);
    // Each hive has its own file.
    EXPECT_TRUE(fs::exists(vlm::RegistryHiveFile(HKEY_CLASSES_ROOT)));
    // Holds as long as nothing has been written to the machine hive in this configuration folder.
    EXPECT_FALSE(fs::exists(vlm::RegistryHiveFile(HKEY_LOCAL_MACHINE)));
}

// The file a hive lives in is replaced whole on every save (a new file is
// renamed over it); a write that sets a value to what it already holds leaves
// the file as it was, while any real change (data, type, a new value) still
// reaches it.
ino_t HiveFileIdentity(HKEY root)
{
    // Zero-filled, so a failed stat gives inode 0 instead of an undefined number.
    struct stat st {};
    EXPECT_EQ(::stat(vlm::RegistryHiveFile(root).c_str(), &st), 0);
    // The new file exists beside the old one until the rename, so the two cannot share an inode
    // number, and a changed number means a save took place.
    return st.st_ino;
}

TEST(Registry, RewritingTheSameValueLeavesTheFileAloneAndAChangeReachesIt)
{
    HKEY k = Create(HKEY_CURRENT_USER, "Software\\Rewrite");
    SetSz(k, "Path", "/opt/vlm");
    const DWORD number = 7;
    ASSERT_EQ(RegSetValueEx(k, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
              ERROR_SUCCESS);
    // The cases run in order and build on each other: the type change needs "/opt/other" from the
    // case before it, and the repeated default value needs the one just stored.
    const struct {
        const char* what;
        const char* name;
        DWORD type;
        std::string bytes;
        bool rewritten;
    } cases[] = {
        {"the same text again", "Path", REG_SZ, std::string("/opt/vlm", 9), false},
        {"the same number again", "Number", REG_DWORD, std::string("\x07\0\0\0", 4), false},
        {"another text", "Path", REG_SZ, std::string("/opt/other", 11), true},
        {"the same bytes as another type", "Path", REG_EXPAND_SZ, std::string("/opt/other", 11), true},
        {"a new value", "Fresh", REG_SZ, std::string("", 1), true},
        {"the empty default value", "", REG_SZ, std::string("", 1), true},
        {"the empty default value again", "", REG_SZ, std::string("", 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken right before each write, because an inode number freed by an earlier save may be
        // given to a later file.
        const ino_t before = HiveFileIdentity(HKEY_CURRENT_USER);
        ASSERT_EQ(RegSetValueEx(k, c.name, 0, c.type, reinterpret_cast<const BYTE*>(c.bytes.data()),
                                DWORD(c.bytes.size())),
                  ERROR_SUCCESS);
        EXPECT_EQ(HiveFileIdentity(HKEY_CURRENT_USER) != before, c.rewritten);
        DWORD type = 0;
        // The value is read back in every case, so a skipped save must still leave the right data
        // and type.
        EXPECT_EQ(QueryBytes(k, c.name, &type), c.bytes);
        EXPECT_EQ(type, c.type);
    }
    RegCloseKey(k);
    // Removes the key so that another run in the same configuration folder starts without it.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Rewrite"), ERROR_SUCCESS);
}

// Each test process has its own configuration folder: a value written by one
// test is never seen by another. This test proves its hive lives in this
// process's scratch folder and starts empty; its twin below does the same.
void CheckIsolated(const char* mine, const char* theirs)
{
    // The variable has to be set before this runs, since a string cannot be built from the null
    // pointer that getenv gives for an unset name.
    std::string scratch = std::getenv("VLM_TEST_SCRATCH");
    std::string file = vlm::RegistryHiveFile(HKEY_CURRENT_USER);
    // Compares just the leading part: the hive file must lie under the scratch folder, at whatever
    // depth.
    EXPECT_EQ(file.compare(0, scratch.size(), scratch), 0) << file;
    HKEY k = Create(HKEY_CURRENT_USER, "Software\\Isolation");
    EXPECT_EQ(QueryBytes(k, theirs), "<2>");
    SetSz(k, mine, "here");
    EXPECT_EQ(QueryBytes(k, mine), std::string("here", 5));
    RegDeleteValue(k, mine); // leave nothing behind when all tests share one process
    RegCloseKey(k);
}

// The two tests swap their arguments, so each looks for the name that the other one writes.
TEST(RegistryIsolation, FirstTestSeesNothingOfTheSecond) { CheckIsolated("WrittenByFirst", "WrittenBySecond"); }
TEST(RegistryIsolation, SecondTestSeesNothingOfTheFirst) { CheckIsolated("WrittenBySecond", "WrittenByFirst"); }

TEST(RegistryConcurrency, TwoThreadsWritingLoseNothing)
{
    // Each pass opens, writes and closes, so the two threads interleave whole cycles on the same
    // key. The prefixes keep the names apart: every write adds a value, and a lost one lowers the
    // count.
    auto writer = [](const char* prefix) {
        for (int i = 0; i < 100; ++i) {
            HKEY k = nullptr;
            ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "Software\\Busy", &k), ERROR_SUCCESS);
            std::string name = prefix + std::to_string(i);
            DWORD v = DWORD(i);
            ASSERT_EQ(RegSetValueEx(k, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4), ERROR_SUCCESS);
            RegCloseKey(k);
        }
    };
    std::thread a(writer, "A"), b(writer, "B");
    a.join();
    b.join();
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Busy", 0, KEY_READ, &k), ERROR_SUCCESS);
    DWORD count = 0;
    // Only the number of values is asked for; the other results are declined with null pointers.
    ASSERT_EQ(RegQueryInfoKey(k, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr, nullptr,
                              nullptr, nullptr),
              ERROR_SUCCESS);
    // Two writers with 100 names each.
    EXPECT_EQ(count, 200u);
    // The last value of writer B is 99, which is 0x63.
    EXPECT_EQ(QueryBytes(k, "B99"), std::string("\x63\0\0\0", 4));
    RegCloseKey(k);
}

TEST(RegistryConcurrency, TwoProcessesWritingLoseNothing)
{
    // Reports by its return value and not by gtest assertions, because a failure recorded in the
    // child process would not reach the parent's results.
    auto write = [](const char* prefix) {
        for (int i = 0; i < 60; ++i) {
            HKEY k = nullptr;
            if (RegCreateKey(HKEY_CURRENT_USER, "Software\\Shared", &k) != ERROR_SUCCESS)
                return false;
            std::string name = prefix + std::to_string(i);
            bool ok = RegSetValueEx(k, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>("v"), 2) == ERROR_SUCCESS;
            RegCloseKey(k);
            if (!ok)
                return false;
        }
        return true;
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child here, so it neither goes on with the remaining tests nor runs the
    // parent's exit handlers. Its exit code carries the outcome.
    if (child == 0)
        _exit(write("Child") ? 0 : 1);
    EXPECT_TRUE(write("Parent"));
    int status = 0;
    // The count is taken after the child has ended; before that its writes could still be under
    // way.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_READ, &k), ERROR_SUCCESS);
    std::set<std::string> names;
    char name[64];
    for (DWORD i = 0;; ++i) {
        DWORD size = sizeof name;
        if (RegEnumValue(k, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.insert(name);
    }
    RegCloseKey(k);
    // Two processes with 60 names each.
    EXPECT_EQ(names.size(), 120u);
    // No temporary file is left behind.
    for (auto& e : fs::directory_iterator(fs::path(vlm::RegistryHiveFile(HKEY_CURRENT_USER)).parent_path())) {
        // A damaged copy is named by adding a suffix to the hive file's name, so it is left out of
        // the search for temporary names.
        if (e.path().extension() != ".damaged") {
            EXPECT_EQ(e.path().string().find(".ini."), std::string::npos) << e.path();
        }
    }
}

TEST(RegistryConcurrency, AReaderSeesEachValueWholeWhileAnotherProcessRewritesIt)
{
    // Readers take no lock: every read must still find the key and one of
    // the values written, never a file caught half way.
    const std::string first(200, 'a'), second(300, 'b');
    // The value is written before the fork, so the reader's very first query already finds one of
    // the two texts.
    HKEY k = Create(HKEY_CURRENT_USER, "Software\\Rewritten");
    SetSz(k, "Text", first);
    RegCloseKey(k);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        bool ok = true;
        for (int i = 0; i < 60 && ok; ++i) {
            HKEY w = nullptr;
            ok = RegCreateKey(HKEY_CURRENT_USER, "Software\\Rewritten", &w) == ERROR_SUCCESS;
            // Even passes write the second text and odd ones the first. The stored text starts as
            // the first, so every pass changes it; a repeated text would leave the file untouched
            // and test nothing.
            const std::string& text = i % 2 ? first : second;
            ok = ok && RegSetValueEx(w, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                     DWORD(text.size() + 1)) == ERROR_SUCCESS;
            RegCloseKey(w);
        }
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    int reads = 0;
    // waitpid with WNOHANG gives 0 while the child runs and its process id once it has ended. The
    // read comes after the poll, so there is one last read of the final state.
    for (pid_t done = 0; done == 0; ++reads) {
        done = waitpid(child, &status, WNOHANG);
        HKEY r = nullptr;
        ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Rewritten", 0, KEY_READ, &r), ERROR_SUCCESS);
        // Large enough for the longer text, which takes 301 bytes with its terminator.
        char buffer[512];
        DWORD type = 0, size = sizeof buffer;
        ASSERT_EQ(RegQueryValueEx(r, "Text", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size), ERROR_SUCCESS);
        RegCloseKey(r);
        const std::string value(buffer, size);
        // The texts differ in letter and length, so a mixture of old and new, or a cut one, equals
        // neither.
        ASSERT_TRUE(value == first + '\0' || value == second + '\0') << value;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // More than one pass means that the first poll found the writer still running.
    EXPECT_GT(reads, 1);
}

TEST(Registry, DamagedFileIsReadAsFarAsItGoesAndKept)
{
    std::string file = vlm::RegistryHiveFile(HKEY_CURRENT_USER);
    // The configuration folder may not exist yet if nothing has been stored before.
    fs::create_directories(fs::path(file).parent_path());
    // One sound value among several faults: a dword of two digits, a stray line, a heading without
    // its bracket, a hex byte of one digit and a text that ends without its quote. The section
    // "Good" comes twice, so reading must resume after the broken heading.
    const std::string damaged = "[Software\\Good]\n\"Kept\"=sz:\"yes\"\n\"Broken\"=dword:12\ngarbage line\n"
                                "[Software\\Half\n\"Lost\"=sz:\"x\"\n[Software\\Good]\n\"Also\"=hex(3):0a,0\n"
                                "\"Tail\"=sz:\"unterminated";
    ASSERT_TRUE(testenv::WriteFile(file, damaged));
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Good", 0, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
    EXPECT_EQ(QueryBytes(k, "Kept"), std::string("yes", 4));
    EXPECT_EQ(QueryBytes(k, "Broken"), "<2>");
    EXPECT_EQ(QueryBytes(k, "Also"), "<2>");
    EXPECT_EQ(QueryBytes(k, "Tail"), "<2>");
    // This first change writes the hive anew. The damaged file is set aside at that moment, and
    // "Kept" is carried over into the new one.
    SetSz(k, "New", "value");
    RegCloseKey(k);
    EXPECT_EQ(testenv::ReadFile(file + ".damaged"), damaged); // the original is kept
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Good", 0, KEY_READ, &k), ERROR_SUCCESS);
    EXPECT_EQ(QueryBytes(k, "Kept"), std::string("yes", 4));
    EXPECT_EQ(QueryBytes(k, "New"), std::string("value", 6));
    RegCloseKey(k);
}

TEST(Registry, AFileLargerThanAnyTheProgramsWriteIsSetAsideUnreadAndValuesAreTheirDefaults)
{
    // A damaged hive of 50 MB whose first lines are well formed: their value
    // is not taken, and the first change moves the file aside as it is.
    constexpr std::uintmax_t kDamagedSize = std::uintmax_t(50) << 20;
    const std::string file = vlm::RegistryHiveFile(HKEY_CURRENT_USER);
    fs::create_directories(fs::path(file).parent_path());
    const std::string head = "[Software\\KAV\\VLMFBD\\Settings]\n\"Language\"=sz:\"damaged\"\n";
    ASSERT_TRUE(testenv::WriteFile(file, head));
    // Growing the file keeps the head and fills up with zero bytes, without building 50 MB in
    // memory.
    fs::resize_file(file, kDamagedSize); // the rest: zero bytes

    vlm::Profile profile("KAV", "VLMFBD");
    EXPECT_EQ(profile.GetProfileString("Settings", "Language", "default"), "default");
    // Reading alone must not move or rewrite the file.
    EXPECT_EQ(fs::file_size(file), kDamagedSize) << "left alone until a change";

    ASSERT_TRUE(profile.WriteProfileString("Settings", "Window", "maximised"));
    EXPECT_EQ(fs::file_size(file + ".damaged"), kDamagedSize);
    std::ifstream kept(file + ".damaged", std::ios::binary);
    std::string keptHead(head.size(), '\0');
    // Reads back just the head; the size checked above covers the rest.
    kept.read(keptHead.data(), std::streamsize(keptHead.size()));
    EXPECT_EQ(keptHead, head);
    // The new file holds the new value and nothing of the old bulk.
    EXPECT_LT(fs::file_size(file), std::uintmax_t(4096));
    EXPECT_EQ(profile.GetProfileString("Settings", "Window", ""), "maximised");
    EXPECT_EQ(profile.GetProfileString("Settings", "Language", "default"), "default");
}

TEST(SerialComm, ListsExtraPortsAfterTheMachinesDevices)
{
    // A list separated by colons, with an empty entry and a repeated path. Two ports must come of
    // it, in the order of their first mention.
    setenv("VLM_EXTRA_PORTS", "/tmp/vlm-pty-a::/dev/pts/7:/tmp/vlm-pty-a", 1);
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Hardware\\DeviceMap\\SerialComm", 0, KEY_READ, &k), ERROR_SUCCESS);
    // The variable is removed before the enumeration, which still finds the ports: the extra ports
    // were taken in when the key was opened.
    unsetenv("VLM_EXTRA_PORTS");
    std::vector<std::string> ports;
    char name[256];
    BYTE data[256];
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
        LONG r = RegEnumValue(k, i, name, &nameSize, nullptr, &type, data, &dataSize);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(r, ERROR_SUCCESS);
        EXPECT_EQ(type, REG_SZ);
        EXPECT_STREQ(reinterpret_cast<char*>(data), name); // the data is the device path the program opens
        EXPECT_EQ(dataSize, std::strlen(name) + 1);
        ports.push_back(name);
    }
    ASSERT_GE(ports.size(), 2u);
    EXPECT_EQ(ports[ports.size() - 2], "/tmp/vlm-pty-a");
    // Were the repeated path kept, it would stand last here instead of /dev/pts/7.
    EXPECT_EQ(ports.back(), "/dev/pts/7");
    for (std::size_t i = 0; i + 2 < ports.size(); ++i)
        EXPECT_TRUE(ports[i].rfind("/dev/tty", 0) == 0) << ports[i];
    // Read only, and nothing of it is stored.
    EXPECT_EQ(RegSetValueEx(k, "x", 0, REG_SZ, reinterpret_cast<const BYTE*>("y"), 2), ERROR_ACCESS_DENIED);
    RegCloseKey(k);
    HKEY other = nullptr;
    // Refusal covers the whole hardware branch, in any case of its name, and not just the serial
    // key.
    EXPECT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, "HARDWARE\\Elsewhere", &other), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(fs::exists(vlm::RegistryHiveFile(HKEY_LOCAL_MACHINE)));
    // The machine hive's other keys are stored as usual.
    ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\KAV\\VLM Client.exe", &other),
              ERROR_SUCCESS);
    SetSz(other, "Path", "/opt/vlm");
    RegCloseKey(other);
}

TEST(SerialComm, EmptyWithoutDevicesOrExtras)
{
    unsetenv("VLM_EXTRA_PORTS");
    // The loop checks names and not their number, so the test passes on a machine with ports and
    // on one without.
    for (const std::string& p : vlm::SerialDevicePaths())
        EXPECT_TRUE(p.rfind("/dev/ttyS", 0) == 0 || p.rfind("/dev/ttyUSB", 0) == 0 || p.rfind("/dev/ttyACM", 0) == 0)
            << p;
}

TEST(Profile, StringsIntsBinaryAndDeletion)
{
    vlm::Profile p("KAV", "VLMFBD");
    EXPECT_EQ(p.AppKeyPath(), "Software\\KAV\\VLMFBD");
    EXPECT_EQ(p.GetProfileString("Settings", "Language", "BlkRes.dll"), "BlkRes.dll");
    EXPECT_EQ(p.GetProfileInt("Settings", "Zoom", 100), 100u);
    EXPECT_TRUE(p.WriteProfileString("Settings", "Language", "BlkRes_Simplified.dll"));
    // Stored as an unsigned 32-bit number, so -5 becomes 4294967291 and turns back into -5 through
    // the cast to int below.
    EXPECT_TRUE(p.WriteProfileInt("Settings", "Zoom", -5));
    const BYTE blob[] = {1, 0, 2};
    EXPECT_TRUE(p.WriteProfileBinary("Settings", "Window", blob, 3));
    EXPECT_EQ(p.GetProfileString("settings", "language"), "BlkRes_Simplified.dll");
    EXPECT_EQ(int(p.GetProfileInt("Settings", "Zoom", 100)), -5);
    EXPECT_EQ(p.GetProfileInt("Settings", "Language", 7), 7u); // not a number: the default
    std::vector<BYTE> got;
    EXPECT_TRUE(p.GetProfileBinary("Settings", "Window", got));
    EXPECT_EQ(got, std::vector<BYTE>(blob, blob + 3));
    // Stored where the class library keeps it.
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\KAV\\VLMFBD\\Settings", 0, KEY_READ, &k), ERROR_SUCCESS);
    RegCloseKey(k);
    // A null text deletes the entry, after which reads fall back to the caller's default.
    EXPECT_TRUE(p.WriteProfileString("Settings", "Language", nullptr));
    EXPECT_EQ(p.GetProfileString("Settings", "Language", "gone"), "gone");
    // A null entry name deletes the whole section; the open below confirms that its key is gone.
    EXPECT_TRUE(p.WriteProfileString("Settings", nullptr, nullptr));
    EXPECT_EQ(p.GetProfileInt("Settings", "Zoom", 100), 100u);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\KAV\\VLMFBD\\Settings", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
}

TEST(RecentFileList, NewestFirstDuplicatesMoveUpOldestFallsOff)
{
    vlm::RecentFileList list(4);
    // Four places for five files: after the loop the list is e, d, c, b, and /a.vfb has dropped
    // out.
    for (const char* f : {"/a.vfb", "/b.vfb", "/c.vfb", "/d.vfb", "/e.vfb"})
        list.Add(f);
    // Separators are made equal before comparing, so this moves /b.vfb to the front instead of
    // adding a fifth entry that would push out /c.vfb.
    list.Add("\\b.vfb"); // the same file, built with a backslash
    std::vector<std::string> got;
    for (int i = 0; i < list.GetSize(); ++i)
        got.push_back(list[i].str());
    EXPECT_EQ(got, (std::vector<std::string>{"/b.vfb", "/e.vfb", "/d.vfb", "/c.vfb"}));
    // Takes out /e.vfb; the later entries move up, leaving b, d, c.
    list.Remove(1);
    EXPECT_EQ(list.GetCount(), 3);
    // A free place within the list's size reads as empty text.
    EXPECT_EQ(list[3], "");

    vlm::Profile p("KAV", "VLM Client");
    list.WriteList(p);
    EXPECT_EQ(p.GetProfileString("Recent File List", "File1"), "/b.vfb");
    EXPECT_EQ(p.GetProfileString("Recent File List", "File3"), "/c.vfb");
    // Stored names count from File1, and places without a file are not stored.
    EXPECT_EQ(p.GetProfileString("Recent File List", "File4", "none"), "none");

    // Gaps in the stored list close up when it is read.
    p.WriteProfileString("Recent File List", "File2", nullptr);
    vlm::RecentFileList again(4);
    again.ReadList(p);
    // File1 and File3 remain in the store and become entries 0 and 1.
    EXPECT_EQ(again.GetCount(), 2);
    EXPECT_EQ(again[0], "/b.vfb");
    EXPECT_EQ(again[1], "/c.vfb");
}

} // namespace

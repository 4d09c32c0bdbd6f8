// The registry file: a user's hive file (HKEY_CURRENT_USER.ini) read through
// the registry calls the programs make: every key opened, its subkeys and
// values listed and each value queried. With the first input byte odd, a
// value is then written, which rewrites the file: no value read before may
// be lost, and the new one must read back.
#include "fuzz/fuzztarget.h"

#include "platform/core/registry.h"

#include <cstring>
#include <map>
#include <tuple>

namespace fuzz_registry {

using namespace vlmfuzz;

using Values = std::map<std::tuple<std::string, std::string>, std::pair<DWORD, std::string>>;

// Lists a key's values first, then opens each subkey and calls itself on it, gathering everything
// in one map keyed by lowercased path and value name. The budget is passed by reference, so the
// whole walk shares it, and entries that fail to list use it up too, which ends the loops even if
// no call ever reports the end.
void Walk(HKEY key, const std::string& path, int depth, Values& out, int& budget)
{
    char name[512];
    BYTE data[4096];
    for (DWORD i = 0; budget > 0; ++i, --budget) {
        DWORD nameSize = sizeof name, type = 0, dataSize = sizeof data;
        const LONG r = RegEnumValue(key, i, name, &nameSize, nullptr, &type, data, &dataSize);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        if (r != ERROR_SUCCESS)
            continue;
        // The returned name length leaves out the closing NUL, so it must stay below the buffer
        // size, while the data may fill its buffer exactly.
        Require(nameSize < sizeof name && dataSize <= sizeof data, "a listed value fits the buffers it was given");
        // The same value queried by its name (a name that holds a NUL byte,
        // which only a damaged file has, cannot be spelled by any caller).
        std::string lower(name, nameSize);
        if (std::strlen(name) == nameSize) {
            DWORD qType = 0, qSize = 0;
            // With no data buffer the call reports just the type and size, enough to compare with
            // the listing.
            Require(RegQueryValueEx(key, name, nullptr, &qType, nullptr, &qSize) == ERROR_SUCCESS,
                    "a listed value can be queried by name");
            Require(qType == type && qSize == dataSize, "a value queried by name is the one listed");
        }
        // Only ASCII letters are folded; names that differ in their case alone share one map
        // entry, and the later one replaces the earlier.
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        out[{path, lower}] = {type, std::string(reinterpret_cast<const char*>(data), dataSize)};
    }
    // Values at depth 8 are still read, but no subkeys below them, which bounds the recursion and
    // its stack buffers.
    if (depth >= 8)
        return;
    for (DWORD i = 0; budget > 0; ++i, --budget) {
        // Reset on every turn, because the call overwrites it with the length of the name it
        // returned.
        DWORD nameSize = sizeof name;
        const LONG r = RegEnumKeyEx(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        if (r != ERROR_SUCCESS)
            continue;
        HKEY sub = nullptr;
        if (RegOpenKeyEx(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS)
            continue;
        // The root's path is empty, so "Software" directly below it becomes "\software"; lookups
        // in the map need that leading backslash.
        std::string lower = path + "\\" + name;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        Walk(sub, lower, depth + 1, out, budget);
        RegCloseKey(sub);
    }
}

Values ReadAll()
{
    Values values;
    int budget = 2000;
    Walk(HKEY_CURRENT_USER, "", 0, values, budget);
    return values;
}

int Run(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const bool write = in.Byte() & 1;
    const std::string hive = vlm::RegistryHiveFile(HKEY_CURRENT_USER);
    std::remove((hive + ".damaged").c_str());
    WriteBytes(hive, in.Rest());
    // Runs for read-only inputs too, since the checks inside the walk are their whole test.
    const Values before = ReadAll();
    if (!write)
        return 0;
    HKEY key = nullptr;
    Require(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\KAV\\Fuzz", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           nullptr) == ERROR_SUCCESS,
            "a key can be created in any hive file");
    const BYTE value[] = "written";
    // The size counts the closing NUL, so 8 bytes are stored and the same 8 are compared below.
    Require(RegSetValueEx(key, "Fuzz", 0, REG_SZ, value, sizeof value) == ERROR_SUCCESS, "a value can be written");
    RegCloseKey(key);
    Values after = ReadAll();
    auto it = after.find({"\\software\\kav\\fuzz", "fuzz"});
    Require(it != after.end() && it->second.second == std::string(reinterpret_cast<const char*>(value), sizeof value),
            "a written value reads back");
    after.erase(it);
    for (const auto& [where, v] : before) {
        // The input may already have held this very value; the write replaced it, so its old data
        // is not expected back.
        if (std::get<0>(where) == "\\software\\kav\\fuzz" && std::get<1>(where) == "fuzz")
            continue;
        auto found = after.find(where);
        Require(found != after.end() && found->second == v, "writing a value keeps every value read before");
    }
    return 0;
}

void Seeds(std::vector<std::string>& seeds)
{
    const std::string hive = "; VLM registry hive HKEY_CURRENT_USER\n"
                             "\n[Software\\KAV\\VLMFBD\\Recent File List]\n"
                             "\"File1\"=sz:\"/home/user/a.vfb\"\n"
                             "\"Count\"=dword:0000002a\n"
                             "@=hex(3):01,02,ff\n"
                             "\n[Software\\KAV\\VLMFBD\\Settings%5D\\x%25]\n"
                             "\"Name \\\"q\\\" \\\\ \\x01\"=sz:\"text\\x7f\"\n";
    // The same hive is seeded twice: an even first byte only reads it, an odd one also writes.
    seeds.push_back(std::string(1, '\0') + hive);
    seeds.push_back(std::string(1, '\1') + hive);
}

const Registrar reg("registry", Run, Seeds);

} // namespace fuzz_registry

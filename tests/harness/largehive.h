// A settings file (the registry hive of the current user) of the largest size
// the programs read, just under 1 MiB: one key holding 10,011 text values. The
// registry's tests and the start-up benchmark write it.
#pragma once
#include <cstdio>
#include <string>

namespace testenv {

constexpr int kLargeHiveValues = 10011;
constexpr std::size_t kLargeHiveTextChars = 85; // each value's text

// Value k (1 to kLargeHiveValues): its name and its text.
inline std::string LargeHiveValueName(int k)
{
    char name[16];
    std::snprintf(name, sizeof name, "Value%05d", k);
    return name;
}
inline std::string LargeHiveValueText(int k)
{
    std::string text = "setting " + std::to_string(k) + " ";
    while (text.size() < kLargeHiveTextChars)
        text += char('a' + text.size() % 26);
    return text;
}

// The file: the key `keyPath` (names separated by '\') with every value.
inline std::string LargeHiveText(const std::string& keyPath)
{
    std::string text = "; VLM registry hive HKEY_CURRENT_USER\n\n[" + keyPath + "]\n";
    for (int k = 1; k <= kLargeHiveValues; ++k)
        text += "\"" + LargeHiveValueName(k) + "\"=sz:\"" + LargeHiveValueText(k) + "\"\n";
    return text;
}

} // namespace testenv

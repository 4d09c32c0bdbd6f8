// Helpers shared by every test program.
#pragma once
#include <string>
#include <vector>

namespace testenv {
// The build tree's program directory (programs, resource libraries, data files).
std::string BinDir();
// The folder of small committed fixtures.
std::string FixturesDir();
// This test program's own output folder in the build tree, for the pictures
// its tests save to be looked at: test-output/<program>/ (made when missing).
std::string OutputDir();
// A folder of that name inside the output folder, made when missing.
std::string OutputSubdir(const std::string& name);
// This test process's own fresh temporary folder (also HOME's parent and TMPDIR).
std::string ScratchDir();
// A folder of that name inside the scratch folder, made when missing.
std::string ScratchSubdir(const std::string& name);
// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes bytes to a file, creating or replacing it.
bool WriteFile(const std::string& path, const std::string& bytes);
// The names in a folder (without "." and ".."), sorted.
std::vector<std::string> FolderEntries(const std::string& dir);

// Restores an environment variable as it was when the guard goes.
class EnvGuard {
public:
    explicit EnvGuard(const char* name);
    ~EnvGuard();
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    const char* m_name;
    bool m_had = false;
    std::string m_value;
};
} // namespace testenv

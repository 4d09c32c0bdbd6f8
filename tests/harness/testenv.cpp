/*
 * Gives tests their folders, whole-file reads and writes, and scoped environment variables. The
 * sub-folder functions extend the path from OutputDir or ScratchDir, and hand it back whether or
 * not the folder could be made. A file or folder that cannot be opened shows as an empty result or
 * false.
 */
#include "tests/harness/testenv.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace testenv {

std::string BinDir() { return VLM_TEST_BIN_DIR; }
std::string FixturesDir() { return VLM_TEST_FIXTURES_DIR; }

std::string OutputDir()
{
    std::error_code ec;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).filename().string();
    // The running program's file name keeps the output of different test programs apart; when the
    // link cannot be read the name is empty and "unknown" stands in.
    const std::filesystem::path dir =
        std::filesystem::path(VLM_TEST_OUTPUT_DIR) / (program.empty() ? std::string("unknown") : program);
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

std::string OutputSubdir(const std::string& name)
{
    const std::filesystem::path dir = std::filesystem::path(OutputDir()) / name;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

std::string ScratchDir()
{
    const char* d = std::getenv("VLM_TEST_SCRATCH");
    return d ? d : "/tmp";
}

std::string ScratchSubdir(const std::string& name)
{
    std::string d = ScratchDir() + "/" + name;
    // Makes one level only, so the parent of a nested name has to exist already.
    mkdir(d.c_str(), 0755);
    return d;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

std::vector<std::string> FolderEntries(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        closedir(d);
    }
    // readdir promises no order, so sorting makes the result the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The name is kept as a pointer, so its text must outlive the guard.
EnvGuard::EnvGuard(const char* name) : m_name(name)
{
    const char* v = std::getenv(name);
    // Kept apart from the value so that a variable set to an empty text is not restored as unset.
    m_had = v != nullptr;
    if (v)
        m_value = v;
}

EnvGuard::~EnvGuard()
{
    if (m_had)
        setenv(m_name, m_value.c_str(), 1);
    else
        unsetenv(m_name);
}

} // namespace testenv

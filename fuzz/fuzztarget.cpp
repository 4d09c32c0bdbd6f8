/*
 * Keeps the process-wide list of fuzz targets and the helpers their runs share. Registrar objects
 * fill the list, and FindTarget searches it by name. A broken property ends the process in
 * Require, which RequireSame reaches after reporting where two byte strings part. Input hands out
 * its bytes from the front, and the file helpers serve readers that take a path.
 */
#include "fuzz/fuzztarget.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vlmfuzz {

std::vector<Target>& Targets()
{
    // Built on the first call, so a Registrar in another source finds it ready whatever the order
    // of static initialization.
    static std::vector<Target> targets;
    return targets;
}

const Target* FindTarget(const std::string& name)
{
    for (const Target& t : Targets())
        if (name == t.name)
            return &t;
    return nullptr;
}

Registrar::Registrar(const char* name, RunFn run, SeedFn seeds)
{
    Targets().push_back(Target{name, run, seeds});
}

void Require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

void RequireSame(const std::string& a, const std::string& b, const char* what)
{
    if (a == b)
        return;
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    std::fprintf(stderr, "%zu and %zu bytes, first difference at byte %zu\n", a.size(), b.size(), at);
    // VLM_FUZZ_DUMP=<folder> keeps both for a closer look.
    if (const char* dump = std::getenv("VLM_FUZZ_DUMP")) {
        // Written before Require, which does not return from here.
        WriteBytes(std::string(dump) + "/first", a);
        WriteBytes(std::string(dump) + "/second", b);
    }
    Require(false, what);
}

std::string Input::Take(std::size_t n)
{
    // With 10 bytes and the position at 8, Take(5) gives 2 bytes. The inner min keeps the unsigned
    // subtraction from wrapping.
    n = std::min(n, m_size - std::min(m_pos, m_size));
    std::string s(reinterpret_cast<const char*>(m_data) + m_pos, n);
    m_pos += n;
    return s;
}

std::string ScratchPath(const char* name)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name;
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SourceDir() { return VLM_FUZZ_SOURCE_DIR; }

} // namespace vlmfuzz

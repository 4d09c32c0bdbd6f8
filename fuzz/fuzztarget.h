// The fuzz targets: one per reader of outside input, each handing the bytes to
// the same function the programs call. A target registers itself by name with
// the function that runs one input and the function that makes its seeds (the
// project's own files and the fake relay's replies, built in memory).
//
// The same target sources serve two programs: the libFuzzer binaries of the
// sanitizer build (one target each, fuzz/libfuzzer_main.cpp) and the replay
// test of the normal build (tests/fuzz), which runs every kept input of
// tests/fixtures/fuzz/<target>/ and every seed through its target.
//
// The normal build compiles the target sources together: each keeps its
// helpers in a namespace of its own, named after the source (fuzz_<source>).
#pragma once

#include "tests/harness/bytesfile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vlmfuzz {

using RunFn = int (*)(const std::uint8_t* data, std::size_t size);
using SeedFn = void (*)(std::vector<std::string>& seeds);

struct Target {
    const char* name;
    RunFn run;
    SeedFn seeds; // may be null
};

// Every target linked into this program, in no fixed order.
std::vector<Target>& Targets();
const Target* FindTarget(const std::string& name);

struct Registrar {
    Registrar(const char* name, RunFn run, SeedFn seeds);
};

// A property the reader must keep (a saved file reloads, ...): reports
// `what` on standard error and aborts, so the fuzzer keeps the input.
void Require(bool condition, const char* what);
// Require(a == b), telling the sizes and the first byte that differs.
void RequireSame(const std::string& a, const std::string& b, const char* what);

// Consumes an input from its front: small choices first, the rest as bytes.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool Empty() const { return m_pos >= m_size; }
    // Up to n bytes.
    std::string Take(std::size_t n);
    std::string Rest() { return Take(m_size - m_pos); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// A file held in memory, for the readers that take a CArchive.
using vlmtest::CBytesFile;

// A scratch file path of this process (under TMPDIR), for readers that take
// a path; the name keeps the reader's own file name where one is expected.
std::string ScratchPath(const char* name);
bool WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

// The source tree's folders (set at build time): the catalogue files and the
// fixtures seeds come from there.
std::string SourceDir();

} // namespace vlmfuzz

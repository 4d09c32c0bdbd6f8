// The libFuzzer entry of one target binary: the target named by
// VLM_FUZZ_TARGET_NAME (a source may hold several). Before the first input it gets a private scratch folder as HOME,
// the XDG folders and TMPDIR (the registry, the link choice file and the
// hand-off file live there), removed again when the fuzzer ends.
//
// With VLM_FUZZ_WRITE_SEEDS=<folder> in the environment it only writes its
// target's seeds there (one file each) and ends.
#include "fuzz/fuzztarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string g_scratch;
const vlmfuzz::Target* g_target = nullptr;

void RemoveScratch()
{
    std::error_code ec;
    if (!g_scratch.empty())
        fs::remove_all(g_scratch, ec);
}

void PrivateEnvironment()
{
    std::string pattern = fs::temp_directory_path().string() + "/vlm-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    g_scratch = pattern;
    const char* folders[][2] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_STATE_HOME", "home/.local/state"},
        {"XDG_RUNTIME_DIR", "run"},
        {"TMPDIR", "tmp"},
    };
    for (auto& f : folders) {
        const std::string path = g_scratch + "/" + f[1];
        fs::create_directories(path);
        setenv(f[0], path.c_str(), 1);
    }
    chmod((g_scratch + "/run").c_str(), 0700);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::atexit(RemoveScratch);
}

int WriteSeeds(const vlmfuzz::Target& t, const std::string& dir)
{
    std::vector<std::string> seeds;
    if (t.seeds)
        t.seeds(seeds);
    fs::create_directories(dir);
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        const std::string path = dir + "/seed-" + std::to_string(i);
        if (!vlmfuzz::WriteBytes(path, seeds[i]))
            return 1;
    }
    std::printf("%s: %zu seeds written to %s\n", t.name, seeds.size(), dir.c_str());
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_target = vlmfuzz::FindTarget(VLM_FUZZ_TARGET_NAME);
    if (!g_target) {
        std::fprintf(stderr, "no fuzz target %s in this binary\n", VLM_FUZZ_TARGET_NAME);
        std::abort();
    }
    const char* seedDir = std::getenv("VLM_FUZZ_WRITE_SEEDS");
    const std::string seeds = seedDir ? seedDir : "";
    PrivateEnvironment();
    if (!seeds.empty())
        std::exit(WriteSeeds(*g_target, seeds));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return g_target->run(data, size);
}

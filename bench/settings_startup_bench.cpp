// Start-up with the largest settings file read (just under 1 MiB: one key of
// 10,011 values, tests/harness/largehive.h) against no settings file.
//
// - RegistryStartupReads: the registry work of a start in this process: the
//   hive file, new to the process, and one profile look-up or as many as a
//   start makes.
// - ProgramStart: VLMFBD and VLMLAD started as processes with
//   VLM_QUIT_WHEN_SHOWN=1 (each ends once its window has painted), each with
//   a HOME of its own holding the settings file or none; the wall time from
//   start to end. Each HOME gets one start before the timed ones, so the first
//   run's work (registering desktop entries) is not counted.
//
// Goal: the large file's time within 1.2 times the empty one's, in both.
// Run from the build tree:
//
//     QT_QPA_PLATFORM=offscreen build/bench-bin/bench_settings_startup
//
// VLM_BENCH_PROGRAM_DIR=<a build's bin folder> starts that build's programs
// instead (for example one of main, to compare).
#include "platform/core/registry.h"
#include "tests/harness/largehive.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The section the large file fills, and what a start reads from it.
const char* const kRegistryKey = "KAV";
const char* const kApplication = "VLMFBD";
const char* const kSection = "Settings";
constexpr int kStartLookups = 300;
constexpr std::chrono::milliseconds kFileAge(50);

enum Settings { kNone = 0, kLarge = 1 };

const char* const kSectionKey = "Software\\KAV\\VLMFBD\\Settings"; // the three above

std::string LargeHive()
{
    static const std::string text = testenv::LargeHiveText(kSectionKey);
    return text;
}

std::string ScratchRoot()
{
    static const std::string root = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vlm-settings-bench-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        return std::string(made ? made : "");
    }();
    return root;
}

bool WriteText(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    return bool(out);
}

// A HOME whose settings folder holds the large hive file, or no file.
std::string MakeHome(const std::string& name, Settings settings)
{
    const std::string home = ScratchRoot() + "/" + name;
    fs::remove_all(home);
    fs::create_directories(home);
    fs::permissions(home, fs::perms::owner_all);
    if (settings == kLarge)
        WriteText(home + "/.config/VLM/HKEY_CURRENT_USER.ini", LargeHive());
    return home;
}

// ---- The registry work of a start, in this process ---------------------------------

void RegistryStartupReads(benchmark::State& state)
{
    const Settings settings = Settings(state.range(0));
    const int lookups = int(state.range(1));
    const std::string home = MakeHome(settings == kLarge ? "reads-large" : "reads-none", settings);
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    const std::string hive = vlm::RegistryHiveFile(HKEY_CURRENT_USER);
    const std::string fresh = hive + ".fresh";
    std::uint64_t reads = 0;
    for (auto _ : state) {
        // The file is new to the process, as at a start, and as old as a
        // start finds it: not changed within the file clock's last ticks.
        state.PauseTiming();
        if (settings == kLarge) {
            WriteText(fresh, LargeHive());
            fs::rename(fresh, hive);
            std::this_thread::sleep_for(kFileAge);
        }
        const std::uint64_t before = vlm::RegistryFileReads();
        state.ResumeTiming();
        vlm::Profile profile(kRegistryKey, kApplication);
        for (int i = 0; i < lookups; ++i) {
            const std::string name = testenv::LargeHiveValueName(1 + i * (testenv::kLargeHiveValues / lookups));
            benchmark::DoNotOptimize(profile.GetProfileString(kSection, name.c_str(), ""));
        }
        reads += vlm::RegistryFileReads() - before;
    }
    state.counters["file reads per start"] = benchmark::Counter(double(reads) / double(state.iterations()));
}
BENCHMARK(RegistryStartupReads)
    ->ArgNames({"large", "lookups"})
    ->ArgsProduct({{kNone, kLarge}, {1, kStartLookups}})
    ->Unit(benchmark::kMillisecond);

// ---- The programs -------------------------------------------------------------------

std::string ProgramDir()
{
    const char* dir = std::getenv("VLM_BENCH_PROGRAM_DIR");
    return dir && *dir ? dir : BENCH_BIN_DIR;
}

// Starts the program with its window's first paint as its end; false when it
// could not be started or failed.
bool StartOnce(const std::string& program, const std::string& home)
{
    auto setHere = [](const std::string& entry) {
        for (const char* own : {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_RUNTIME_DIR=", "QT_QPA_PLATFORM=",
                                "VLM_QUIT_WHEN_SHOWN="})
            if (entry.rfind(own, 0) == 0)
                return true;
        return false;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!setHere(*e))
            env.push_back(*e);
    env.push_back("HOME=" + home);
    env.push_back("XDG_CONFIG_HOME=" + home + "/.config");
    env.push_back("XDG_DATA_HOME=" + home + "/.local/share");
    env.push_back("XDG_RUNTIME_DIR=" + home);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("VLM_QUIT_WHEN_SHOWN=1");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const char* const kPrograms[] = {"VLMFBD", "VLMLAD"};

void ProgramStart(benchmark::State& state)
{
    const std::string name = kPrograms[state.range(0)];
    const Settings settings = Settings(state.range(1));
    const std::string program = ProgramDir() + "/" + name;
    const std::string home = MakeHome(name + (settings == kLarge ? "-large" : "-none"), settings);
    if (!StartOnce(program, home)) {
        state.SkipWithError((program + " did not start and show its window").c_str());
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!StartOnce(program, home)) {
            state.SkipWithError((program + " failed").c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(ProgramStart)
    ->ArgNames({"program", "large"})
    ->ArgsProduct({{0, 1}, {kNone, kLarge}})
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

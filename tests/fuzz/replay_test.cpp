// The fuzz targets' regression replay: every input kept in
// tests/fixtures/fuzz/<target>/ (each once made a reader fail) and every seed
// of the target runs through it, in the normal build. A target reports a
// broken property by aborting, which fails the test.
#include "fuzz/fuzztarget.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> TargetNames()
{
    std::vector<std::string> names;
    for (const vlmfuzz::Target& t : vlmfuzz::Targets())
        names.push_back(t.name);
    std::sort(names.begin(), names.end());
    return names;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

void RunOne(const vlmfuzz::Target& t, const std::string& bytes)
{
    t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST_P(FuzzReplay, KeptInputsAndSeedsRunThrough)
{
    const vlmfuzz::Target* t = vlmfuzz::FindTarget(GetParam());
    ASSERT_NE(t, nullptr);
    std::vector<std::string> seeds;
    if (t->seeds)
        t->seeds(seeds);
    EXPECT_FALSE(seeds.empty()) << "a target starts from seeds of its own";
    for (const std::string& s : seeds)
        RunOne(*t, s);

    const fs::path dir = fs::path(testenv::FixturesDir()) / "fuzz" / GetParam();
    int kept = 0;
    if (fs::is_directory(dir)) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file())
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            SCOPED_TRACE(f.string());
            RunOne(*t, testenv::ReadFile(f.string()));
            ++kept;
        }
    }
    RecordProperty("kept_inputs", kept);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Every reader the fuzzing covers has its target here.
TEST(FuzzTargets, EveryReaderHasATarget)
{
    const std::vector<std::string> want = {
        "b2g",      "blockrecords", "discovery",  "editrules",  "font", "handoff",    "ladimage",    "ladmonitor",
        "ladreply", "layout",       "legacypoll", "legacyread", "link", "linkchoice", "monitorpoll", "numbertext",
        "registry", "reslib",       "spe",        "typ",        "vfb",  "vor"};
    EXPECT_EQ(TargetNames(), want);
}

} // namespace

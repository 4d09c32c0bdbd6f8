// Every text a program shows by id must be in its resource library (or in the
// program's own string table): an id that is missing shows as an empty message
// box. The sources of each program are read for the ids they name:
//  - the constants of string ids (names beginning IDS_, IDP_ or kIds), however
//    they are defined (#define, constexpr, enum);
//  - numbers handed straight to a text loader (LoadText(62117), ShowText(...)).
// Each id found must resolve in that program's library as it is built.
#include "platform/core/resourcelib.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Program {
    const char* name;
    const char* library; // in the program directory
    std::vector<const char*> folders; // its sources, from the top of the tree
    bool loadsTexts; // its code loads texts by id (the launcher and the update tool hold theirs in code)
};

// The ladder editor also runs the diagram editor's link code, which looks its
// texts up with a text of its own to fall back on; its ids are the diagram
// editor's and are checked there.
const Program kPrograms[] = {
    {"VLMFBD", "BlkRes.res", {"fbd", "shell", "controls"}, true},
    {"VLMFBD (Simplified Chinese)", "BlkRes_Simplified.res", {"fbd", "shell", "controls"}, true},
    {"VLMLAD", "RngLib.res", {"ladder", "controls"}, true},
    {"VLM Client", "VLMDll.res", {"client"}, false},
    {"VLMV3_UpDate", "VLMV3_UpDate.res", {"update"}, false},
};

std::string TopDir()
{
    return fs::path(VLM_TEST_SOURCE_DIR).parent_path().string();
}

std::vector<fs::path> SourcesOf(const Program& p)
{
    std::vector<fs::path> out;
    for (const char* f : p.folders) {
        fs::path dir = fs::path(TopDir()) / f;
        if (!fs::is_directory(dir))
            continue;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                out.push_back(e.path());
        }
    }
    return out;
}

// Comments hold ids of other things ("string 62117 of the Parts' table") and
// texts: only code counts.
std::string WithoutComments(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') { // a string literal, kept whole
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != '"' && text[j] != '\n')
                j += text[j] == '\\' ? 2 : 1;
            out.append(text, i, j - i + 1);
            i = j;
        } else if (text.compare(i, 2, "//") == 0) {
            while (i < text.size() && text[i] != '\n')
                ++i;
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct Ids {
    std::map<std::string, long> named;          // name -> id
    std::map<long, std::string> used;           // id -> where it was found
    std::set<long> programOwn;                  // the program's own string table
};

Ids Scan(const Program& p)
{
    Ids ids;
    static const std::regex define(R"(#define\s+((?:IDS_|IDP_|kIds)\w*)\s+\(?(\d+)\)?)");
    static const std::regex assign(R"(\b((?:IDS_|IDP_|kIds)\w*)\s*=\s*(\d+)\b)");
    static const std::regex call(
        R"(\b(LoadText|LoadString|ShowText|AskText|AfxMessageBox|ShowMessageId|PanelShowMessage)\s*\(\s*(\d{3,5})\s*[,)])");
    static const std::regex own(R"(\{\s*(\d{3,5})\s*,\s*")");
    for (const fs::path& file : SourcesOf(p)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string code = WithoutComments(ss.str());
        const std::string where = fs::relative(file, TopDir()).string();
        for (const std::regex* r : {&define, &assign})
            for (auto it = std::sregex_iterator(code.begin(), code.end(), *r); it != std::sregex_iterator(); ++it) {
                const long id = std::stol((*it)[2]);
                ids.named[(*it)[1]] = id;
                ids.used.emplace(id, where + ": " + std::string((*it)[1]));
            }
        for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it)
            ids.used.emplace(std::stol((*it)[2]), where + ": " + std::string((*it)[0]));
        if (code.find("ProgramString") != std::string::npos)
            for (auto it = std::sregex_iterator(code.begin(), code.end(), own); it != std::sregex_iterator(); ++it)
                ids.programOwn.insert(std::stol((*it)[1]));
    }
    return ids;
}

} // namespace

TEST(StringIds, EveryIdTheCodeNamesIsInItsProgramsLibrary)
{
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.name);
        std::string error;
        auto lib = vlm::ResourceLibrary::Open(testenv::BinDir() + "/" + p.library, &error);
        ASSERT_NE(lib, nullptr) << p.library << ": " << error;
        const Ids ids = Scan(p);
        // The scan sees the code: a program without any id would mean it
        // looked in the wrong place.
        ASSERT_EQ(!ids.used.empty(), p.loadsTexts);
        std::vector<std::string> missing;
        for (const auto& [id, where] : ids.used) {
            if (ids.programOwn.count(id) || lib->String(UINT(id)))
                continue;
            missing.push_back(std::to_string(id) + " (" + where + ")");
        }
        std::string list;
        for (const std::string& m : missing)
            list += "\n  " + m;
        EXPECT_TRUE(missing.empty()) << missing.size() << " string ids without a text:" << list;
    }
}

TEST(StringIds, TheKeyPadsNoLinkMessageHasItsText)
{
    // The READ and WRITE keys of the emulated relay panel say this without a
    // link; an empty box told the user nothing.
    std::string error;
    auto lib = vlm::ResourceLibrary::Open(testenv::BinDir() + "/BlkRes.res", &error);
    ASSERT_NE(lib, nullptr) << error;
    const std::string* text = lib->String(62117);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "RQ7 Not Link With PC!!!");
}

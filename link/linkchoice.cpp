#include "link/linkchoice.h"

#include "platform/core/paths.h"
#include "platform/core/settingsdir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr int kMaxModules = 256;

// A line without its end: LF, CR LF, or the CR CR LF of a file whose line
// ends were converted twice. A NUL byte ends the text, as the text it goes
// into would end there; every CR before that end goes, so that what is
// written back reads back the same.
bool NextLine(std::istringstream& in, std::string& line)
{
    if (!std::getline(in, line))
        return false;
    const std::size_t nul = line.find('\0');
    if (nul != std::string::npos)
        line.resize(nul);
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}
} // namespace

constexpr const char* kLinkChoiceName = "rq7comfile.ini";
// The folder of the file in earlier versions, beside the settings folder.
constexpr const char* kEarlierFolder = "/vlm";

std::string LinkChoiceFilePath()
{
    const std::string dir = vlm::SettingsDirOsPath();
    if (dir.empty())
        return std::string();
    return dir + "/" + kLinkChoiceName;
}

namespace {

// A choice kept where earlier versions kept it moves into the settings
// folder, so the user's port and module notes stay; its folder goes when it
// is left empty. A choice kept in the settings folder wins over an old one.
// Only a plain file of the user's own moves: a link planted there does not.
// Returns the file to read: `path`, or the old file when it cannot move.
std::string MoveEarlierChoice(const std::string& path)
{
    const std::string config = vlm::ConfigHomeOsPath();
    if (config.empty())
        return path;
    namespace fs = std::filesystem;
    const fs::path earlierDir = config + kEarlierFolder;
    const fs::path earlier = earlierDir / kLinkChoiceName;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(earlier, ec)) || fs::equivalent(earlier, path, ec))
        return path; // nothing there, or the same file (a folder name without case)
    if (!fs::exists(fs::symlink_status(path, ec))) {
        vlm::MakeSettingsDir();
        fs::rename(earlier, path, ec);
        if (ec)
            return earlier.string();
        vlm::KeepSettingsFilePrivate(path);
    }
    fs::remove(earlier, ec);
    fs::remove(earlierDir, ec); // only when empty
    return path;
}

} // namespace

BOOL ReadLinkChoice(LinkChoice& choice)
{
    choice = LinkChoice();
    const std::string path = LinkChoiceFilePath();
    if (path.empty())
        return FALSE;
    const std::string file = MoveEarlierChoice(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return FALSE;
    std::ifstream f(file, std::ios::binary);
    if (!f)
        return FALSE;
    std::string bytes(kMaxFileBytes + 1, '\0');
    f.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(f.gcount()));
    if (bytes.size() > kMaxFileBytes)
        return FALSE;
    std::istringstream in(bytes);
    std::string line;
    if (!NextLine(in, line))
        return TRUE;
    choice.port = line.c_str();
    if (bytes.size() <= 3)
        return TRUE;
    if (choice.port == "TCPIP") {
        if (!NextLine(in, line))
            return TRUE;
        choice.module = line.c_str();
    }
    if (!NextLine(in, line))
        return TRUE;
    int n = std::atoi(line.c_str());
    if (n < 0 || n > kMaxModules)
        n = 0;
    for (int i = 0; i < n; ++i) {
        std::string mac, note;
        if (!NextLine(in, mac) || !NextLine(in, note))
            break;
        LinkModuleInfo m;
        m.m_strMac = mac.c_str();
        m.m_strNote = note.c_str(); // a lone space stays a space
        choice.saved.push_back(m);
    }
    return TRUE;
}

BOOL WriteLinkChoice(const LinkChoice& choice)
{
    const std::string path = LinkChoiceFilePath();
    if (path.empty())
        return FALSE;
    if (!vlm::MakeSettingsDir())
        return FALSE;
    std::string text = std::string(choice.port.GetString()) + "\n";
    if (choice.port == "TCPIP")
        text += std::string(choice.module.GetString()) + "\n";
    if (!choice.saved.empty()) {
        text += std::to_string(choice.saved.size()) + "\n";
        for (const LinkModuleInfo& m : choice.saved) {
            text += std::string(m.m_strMac.GetString()) + "\n";
            text += (m.m_strNote.IsEmpty() ? std::string(" ") : std::string(m.m_strNote.GetString())) + "\n";
        }
    }
    // Written as the user's alone, like everything in the settings folder.
    return vlm::WriteOwnFile(CString::FromUtf8(path), text) ? TRUE : FALSE;
}

void MergeFoundModules(std::vector<LinkModuleInfo>& saved, const std::vector<LinkModuleInfo>& found)
{
    for (const LinkModuleInfo& f : found) {
        bool known = false;
        for (LinkModuleInfo& s : saved)
            if (s.m_strMac == f.m_strMac) {
                s.m_strNote = f.m_strNote;
                known = true;
            }
        if (!known) {
            LinkModuleInfo m;
            m.m_strMac = f.m_strMac;
            m.m_strNote = f.m_strNote;
            saved.push_back(m);
        }
    }
}

#include "shell/handoff.h"

#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/paths.h"

#include <filesystem>
#include <system_error>

namespace {
const char kHandOffName[] = "curfile.ini";
constexpr std::size_t kHandOffMaxBytes = 64 * 1024;
} // namespace

HandOffRequest ParseHandOff(const std::string& text)
{
    HandOffRequest r;
    std::size_t end1 = text.find('\n');
    std::string line1 = text.substr(0, end1);
    if (!line1.empty() && line1.back() == '\r')
        line1.pop_back();
    if (line1 == "0") {
        r.kind = HandOffRequest::NEW_PROGRAM;
    } else if (line1 == "1" && end1 != std::string::npos) {
        std::size_t start2 = end1 + 1;
        std::size_t end2 = text.find('\n', start2);
        std::string line2 = text.substr(start2, end2 == std::string::npos ? std::string::npos : end2 - start2);
        if (!line2.empty() && line2.back() == '\r')
            line2.pop_back();
        // A NUL byte ends no path: such a line names no file to open.
        if (!line2.empty() && line2.find('\0') == std::string::npos) {
            r.kind = HandOffRequest::OPEN_FILE;
            r.path = CString(line2.c_str());
        }
    }
    return r;
}

std::string HandOffBytes(int mode, const char* path)
{
    if (mode == 0)
        return "0\r\n";
    return std::string("1\r\n") + (path ? path : "") + "\r\n";
}

CString HandOffFilePath()
{
    return vlm::RuntimeFile(kHandOffName);
}

HandOffRequest TakeHandOffRequest()
{
    CString path = HandOffFilePath();
    // Most starts find no hand-off: they neither read nor remove it (a
    // removal that fails throws, which is dear for nothing). A link counts as
    // there, even one that leads nowhere: it is removed, never followed.
    std::error_code missing;
    if (path.IsEmpty() || !std::filesystem::exists(std::filesystem::symlink_status(vlm::OsPath(path), missing)))
        return {};
    std::string text;
    bool read = vlm::ReadOwnFile(path, text, kHandOffMaxBytes);
    try {
        CFile::Remove(path);
    } catch (CFileException* e) {
        e->Delete();
    }
    return read ? ParseHandOff(text) : HandOffRequest{};
}

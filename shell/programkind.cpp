/*
 * Reads the start of a file and matches it against two header layouts, the ladder's first and then
 * the diagram's. ProgramFileKindOf does the file access and passes the bytes to
 * ProgramFileKindOfStart, which needs no file. Bytes that match neither layout, and files that
 * cannot be read, come out as Other.
 */
#include "shell/programkind.h"

#include <algorithm>

namespace shell {

namespace {

// The ladder program's header.
constexpr std::size_t kLadderHeaderBytes = 14;
// The mark's 9 characters fill bytes 3 to 11, which puts the version digits at 12 and 13.
constexpr std::size_t kLadderMarkAt = 3; // after the edition word
constexpr char kLadderMark[] = " LAD Ver:";
constexpr std::size_t kLadderDigitsAt = 12;
// The diagram's header text: its length byte, then the text.
constexpr char kDiagramMark[] = " Ver:";
constexpr unsigned char kLongTextLength = 0xFF; // a longer length follows: no header text
// Enough of a file to hold either header.
constexpr UINT kStartBytes = 256;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLadderHeader(const std::string& b)
{
    if (b.size() < kLadderHeaderBytes)
        return false;
    return b.compare(kLadderMarkAt, sizeof kLadderMark - 1, kLadderMark) == 0 && IsDigit(b[kLadderDigitsAt]) &&
           IsDigit(b[kLadderDigitsAt + 1]);
}

bool IsDiagramHeader(const std::string& b)
{
    if (b.empty())
        return false;
    // Unsigned, so that lengths above 127 do not turn negative. "KAV Ver:3.6" has length 11 and
    // needs 12 bytes in all.
    const std::size_t length = static_cast<unsigned char>(b[0]);
    if (length == 0 || length == kLongTextLength || b.size() < 1 + length)
        return false;
    const std::string text = b.substr(1, length);
    const bool printable = std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
    // The ladder mark itself contains " Ver:", so it has to be ruled out separately.
    return printable && text.find(kDiagramMark) != std::string::npos && text.find(kLadderMark) == std::string::npos;
}

} // namespace

ProgramFileKind ProgramFileKindOfStart(const std::string& firstBytes)
{
    if (IsLadderHeader(firstBytes))
        return ProgramFileKind::Ladder;
    if (IsDiagramHeader(firstBytes))
        return ProgramFileKind::Diagram;
    return ProgramFileKind::Other;
}

ProgramFileKind ProgramFileKindOf(const CString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return ProgramFileKind::Other;
    std::string bytes(kStartBytes, '\0');
    try {
        // Shrinks to the count really read, so the size checks on a short file do not count
        // padding zeros.
        bytes.resize(file.Read(bytes.data(), kStartBytes));
        file.Close();
    } catch (CException* e) {
        e->Delete();
        // Abort closes the file without throwing, unlike Close.
        file.Abort();
        return ProgramFileKind::Other;
    }
    return ProgramFileKindOfStart(bytes);
}

} // namespace shell

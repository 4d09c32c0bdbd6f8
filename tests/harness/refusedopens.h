// Files an editor cannot open at all, each with the message both editors
// give for it (the file, then why), for the tests of how a refused open is
// told: a missing file, a folder, a named pipe and, for an ordinary user, a
// file without read permission.
#pragma once
#include "platform/gui/app.h"
#include "tests/harness/fifoguard.h"
#include "tests/harness/testenv.h"

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace refusedopens {

struct RefusedFile {
    std::string path;
    std::string message;
};

// The pipe among the files Make makes.
inline std::string PipeIn(const std::string& dir, const std::string& ext)
{
    return dir + "/pipe" + ext;
}

// Makes the files in `dir`, named with the extension `ext` (".vfb").
inline std::vector<RefusedFile> Make(const std::string& dir, const std::string& ext)
{
    std::filesystem::create_directories(dir + "/folder" + ext);
    EXPECT_TRUE(fifoguard::MakeFifo(PipeIn(dir, ext)));
    const std::string locked = dir + "/locked" + ext;
    EXPECT_TRUE(testenv::WriteFile(locked, "x"));
    EXPECT_EQ(::chmod(locked.c_str(), 0), 0);
    const std::string why = "\n\nThis file cannot be opened: ";
    std::vector<RefusedFile> files = {
        {dir + "/missing" + ext, why + "it does not exist."},
        {dir + "/folder" + ext, why + "it is a folder."},
        {PipeIn(dir, ext), why + "it is not a regular file."},
    };
    // Only an ordinary user is refused a file without read permission.
    if (::geteuid() != 0)
        files.push_back({locked, why + "you may not read it."});
    for (RefusedFile& f : files)
        f.message = f.path + f.message;
    return files;
}

// The ways a file reaches an editor: File > Open, the command line, the
// recent-file list and the launcher's hand-off.
enum class OpenPath { FileOpen, CommandLine, RecentList, HandOff };
struct NamedPath {
    OpenPath path;
    const char* name;
};
inline constexpr NamedPath kOpenPaths[] = {
    {OpenPath::FileOpen, "File > Open"},
    {OpenPath::CommandLine, "command line"},
    {OpenPath::RecentList, "recent list"},
    {OpenPath::HandOff, "launcher"},
};

// A program of the other editor: `bytes` under that editor's extension
// `ext` and under another one, and a file that holds no program; each with
// the editor the one message about it names (empty: none).
struct OtherFile {
    std::string path;
    std::string editor;
};
inline std::vector<OtherFile> MakeOtherFiles(const std::string& dir, const std::string& bytes, const std::string& ext,
                                             const std::string& editor)
{
    std::filesystem::create_directories(dir);
    const std::vector<OtherFile> files = {
        {dir + "/plant" + ext, editor},
        {dir + "/plant.prg", editor},
        {dir + "/notes.txt", ""},
    };
    for (const OtherFile& f : files)
        EXPECT_TRUE(testenv::WriteFile(f.path, f.editor.empty() ? "just some notes, not a program" : bytes));
    return files;
}

// Whether the program's main window shows now: a message about a file stands
// over it then, not alone on the screen.
inline bool MainWindowShown()
{
    CWnd* main = AfxGetMainWnd();
    return main && main->IsWindowVisible();
}

} // namespace refusedopens

// The safety copy of a save written over its file in place (where the file
// may not be replaced: its folder takes no new file, or will not let a new
// one take the old one's place). Before the first byte of the file is
// written, the new content is kept complete in a copy in a folder of the
// user's own, with a note that names the file; both go once the file holds
// all of it. A program killed at any moment of such a save thus leaves the
// file as it was, or as saved, or, when the kill cut the writing short, the
// content as saved in the copy, which the next start or open of the file
// names to the user.
//
// The folder is "interrupted-saves" in the settings folder, or in the
// per-user runtime folder when the settings folder cannot take it (it cannot
// be made, or its disk has no room for the copy); only this user may enter it. A running save holds its copy and note locked, so a
// note that no save holds is one a killed save left behind.
#pragma once

#include "platform/core/cstring.h"

#include <string>
#include <vector>

namespace vlm {

class InPlaceSaveCopy {
public:
    InPlaceSaveCopy() = default;
    // A copy that was kept and not let go stays with its note: the file may
    // have been written in part, and the next start or open tells the user.
    ~InPlaceSaveCopy();
    InPlaceSaveCopy(const InPlaceSaveCopy&) = delete;
    InPlaceSaveCopy& operator=(const InPlaceSaveCopy&) = delete;

    // Keeps `content`, the whole new content of the file `target`: the copy,
    // on the disk, then the note. 0 when kept, else the errno, or
    // kNoRoomForCopyError when no folder that could take the copy had room
    // for it (nothing is left behind then, and the file must not be written).
    int Keep(const std::string& content, const std::string& target);
    // The file holds all of the content, or was never touched: the note and
    // the copy go.
    void LetGo();

    // The folders that keep such copies, the settings folder's first: those
    // there are, as a refusal for lack of room names them.
    static std::vector<std::string> Folders();

private:
    int KeepIn(const std::string& folder, const std::string& content, const std::string& target);
    void Close();
    int m_copyFd = -1;
    int m_noteFd = -1;
    std::string m_copyPath;
    std::string m_notePath;
};

// A save in place that was cut short, as the next start or open finds it.
struct InterruptedSave {
    CString File; // the file that was being written
    CString Copy; // what was being saved, complete
};

// The saves in place that killed programs left unfinished, each found once:
// for the file `file` only, or for every file when it is empty. A file that
// holds all its copy was saved after all: its note and copy go without a
// word. Otherwise the copy stays, under a name the user sees (the file's own
// name with the note's digits before its extension), and the save is
// returned. Copies of saves that were killed before their file was touched
// go too.
std::vector<InterruptedSave> TakeInterruptedSaves(const CString& file = CString());

// After a complete save of `target` (its path as the operating system names
// it): what unfinished saves of it kept is of no use any more and goes.
void ForgetInterruptedSaves(const std::string& target);

} // namespace vlm

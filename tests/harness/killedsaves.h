// Saves killed for real: a child process saves a file as a document does and
// is killed with SIGKILL at a chosen step of the save (each write, sync,
// truncation, rename and removal; the platform's save-step hook names them),
// at steps spread over the whole save. After each kill another child of the
// same user does what the next open of the file does (it asks for the saves
// that were left unfinished and clears what killed saves left beside the
// file), and the file, the copy that open named and the folders are looked at.
#pragma once

#include <functional>
#include <string>

class CArchive;

namespace testenv {

// Saves to `path` as a document saves itself: `write` stores the content
// through an archive over the file, which the file's Close puts in place.
void SaveAsADocument(const std::string& path, const std::function<void(CArchive&)>& write);

// How the save reaches its file.
enum class SaveWay {
    Replaced,     // a new file renamed over the old one
    StickyFolder, // in place: a folder with the sticky bit, the file another user's
    ClosedFolder, // in place: a folder that takes no new file
};
const char* SaveWayName(SaveWay way);

// Saves the program's new content to `path`, as the editor's document does.
using SaveToPath = std::function<void(const std::string& path)>;

// What the kills left, counted after the next open of the file.
struct KillTally {
    int Steps = 0; // the steps of one whole save; 0 when the way cannot be set up here
    int Kills = 0;
    int Old = 0;      // the file as it was
    int New = 0;      // the file as saved
    int Kept = 0;     // the file cut short, and what was saved kept whole in the copy the open named
    int Damaged = 0;  // the file cut short, and no whole copy named: the user lost the content
    int Told = 0;     // opens that named a copy of an unfinished save
    int LeftOver = 0; // opens after which temporary files or unfinished copies were left
    std::string Why;  // why the way could not be set up, or what went wrong
    std::string Row() const;
};

// Writes `oldContent` to a file named `name` in a fresh folder set up for
// `way`, saves it once whole (to learn the new content and the number of
// steps), then `kills` times from the old content again, each save killed at
// the next of `kills` steps spread evenly from the first step to the last.
KillTally KillSaves(SaveWay way, const std::string& name, const std::string& oldContent, const SaveToPath& save,
                    int kills);

// KillSaves each way (the sticky folder only where the test runs as root,
// which it needs to give the file to another user), with each way's tally
// printed under `program`; expects every kill to have left the old content,
// the new one, or the new one whole in a copy that the next open named, and
// that open to have left nothing of the killed save behind.
void ExpectKilledSavesLeaveOldOrNew(const std::string& program, const std::string& name, const std::string& oldContent,
                                    const SaveToPath& save, int kills);

} // namespace testenv

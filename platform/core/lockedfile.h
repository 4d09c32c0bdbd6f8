// The files a running save keeps for a while (the temporary file beside its
// target, the copy and note of a save written in place): each made under a
// fresh name, prefix + six lowercase hexadecimal digits + suffix, and held
// locked (flock) by its save to the end. A file of such a name that no save
// holds locked was left behind by a save that was killed.
#pragma once

#include <string>

namespace vlm {

// Creates a new file `prefix` + digits + `suffix` (the prefix starts with its
// folder), open for reading and writing with `mode` less the umask, and
// locked. The descriptor, with the name in `path`; -1 with errno when no file
// can be made there.
int CreateLockedFile(const std::string& prefix, const std::string& suffix, unsigned mode, std::string& path);

// Creates the new file `path` as CreateLockedFile does, under that very name;
// -1 with errno (EEXIST when there is a file of that name).
int OpenNewLocked(const std::string& path, unsigned mode);

// Whether `name` (a folder entry) is prefix + six lowercase hexadecimal
// digits + suffix; the digits in *digits when it is.
bool IsLockedFileName(const std::string& name, const std::string& prefix, const std::string& suffix,
                      std::string* digits = nullptr);

// Opens `path` when it is a regular file of this user, not a link, that no
// running save holds: the descriptor, locked, so that nothing takes it while
// the caller reads or removes it; -1 otherwise.
int TakeLeftFile(const std::string& path);

} // namespace vlm
